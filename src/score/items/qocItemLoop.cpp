/*
 * Holds a loop instruction as three texts and two flags and shows it as one short label. draw asks
 * label for the words each time, so a changed field shows at the next drawing without further
 * steps. The play flag steers both the label and the list of rows: at 0 the loop pattern and track
 * group are left out of each. Their values stay stored, and writeBinary and readBinary still carry
 * them.
 */
#include "qocItemLoop.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"
#include "qocPropText.h"

// Log numbers of this class (ours).
static const int kLoopCloneFailed = 1;
static const int kLoopRecordShort = 2;
static const int kLoopFieldAllocFailed = 3;

qocItemLoop::qocItemLoop() : loopSwitch(1), play(1) {
  typeCode = 44;
}

qocItemLoop::~qocItemLoop() {}

bool qocItemLoop::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemLoop* from = dynamic_cast<const qocItemLoop*>(&source);
  if (!from) return true;
  text = from->text;
  loopSwitch = from->loopSwitch;
  loopPattern = from->loopPattern;
  trackGroup = from->trackGroup;
  play = from->play;
  return true;
}

qocItem* qocItemLoop::clone() const {
  qocItemLoop* copy = new (std::nothrow) qocItemLoop();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemLoop", kLoopCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemLoop::isFreeIncompatible() const {
  return true;
}

// The first match wins: the item's own text, then STOP when play is 0, then the pattern with the
// group after a space. Pattern "A" and group "2" give "SQ:A 2"; with the text "Intro" the same
// item shows "SQ:Intro", even when play is 0.
qoStr qocItemLoop::label() const {
  qoStr shown("SQ:");
  if (text.length() > 0) return shown + text;
  if (play == 0) return shown + "STOP";
  shown += loopPattern;
  if (trackGroup.length() > 0) {
    shown += " ";
    shown += trackGroup;
  }
  return shown;
}

int qocItemLoop::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // The music font's text scale: 1 on the screen, its own when printing.
  double scale = font ? font->printTextScale : 1.0;
  drawing.addFont(qoFontSpec("ＭＳ Ｐゴシック", 8, 0, 0, 1), scale);
  drawing.addText(x, y, label(), 1, 4);
  return 0;
}

qocPropField* qocItemLoop::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  // All three rows are text fields, so the switch picks only the label. An unknown number returns
  // before anything is allocated or logged.
  const char* rowLabel = nullptr;
  switch (number) {
    case 1: rowLabel = "ﾃｷｽﾄ"; break;
    case 2: rowLabel = "ﾙｰﾌﾟﾊﾟﾀｰﾝ"; break;
    case 3: rowLabel = "ﾄﾗｯｸｸﾞﾙｰﾌﾟ"; break;
    default: return nullptr;
  }
  qocPropField* field = new (std::nothrow) qocPropText(&panel, nextId, this, number, qoStr(rowLabel));
  if (!field) traceLog("E:%s:%d\n", "qocItemLoop", kLoopFieldAllocFailed);
  return field;
}

int qocItemLoop::propertyGroup(int number) const {
  return number >= 1 && number <= 3 ? 1 : 0;
}

bool qocItemLoop::listGroupedProperties(qoPtrList<int>& numbers) const {
  return listProperties(numbers);
}

bool qocItemLoop::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  // With play at 0 only the text is offered, since label shows neither pattern nor group then.
  // listGroupedProperties calls this method, so both lists shrink together.
  if (play == 0) return true;
  numbers.append(2);
  numbers.append(3);
  return true;
}

bool qocItemLoop::setParamSwitch(int number, unsigned char on) {
  if (number == 2) loopSwitch = (signed char)on;
  return true;
}

unsigned char qocItemLoop::paramSwitch(int number) const {
  // loopSwitch is kept signed, so it is cast back to the unsigned type of the interface. Numbers
  // other than 2 are answered by the base.
  return number == 2 ? (unsigned char)loopSwitch : qocItem::paramSwitch(number);
}

bool qocItemLoop::setParamText(int number, qoStr value) {
  if (number == 1) text = value;
  else if (number == 2) loopPattern = value;
  else if (number == 3) trackGroup = value;
  return true;
}

qoStr qocItemLoop::paramText(int number) const {
  if (number == 1) return text;
  if (number == 2) return loopPattern;
  if (number == 3) return trackGroup;
  return qoStr("");
}

bool qocItemLoop::writeBinary(qoByteBuffer& out) const {
  // The texts vary in length, so a field can be found only by reading those before it; readBinary
  // has to follow this exact order.
  out.appendUInt8(0);
  out.appendShortString(text);
  out.appendInt8(loopSwitch);
  out.appendShortString(loopPattern);
  out.appendShortString(trackGroup);
  out.appendInt8(play);
  return !out.failure();
}

bool qocItemLoop::readBinary(qoMemReader& in) {
  in.readUInt8();  // every version has the same record
  qoStr storedText = in.readShortString();
  signed char storedSwitch = (signed char)in.readUInt8();
  qoStr storedPattern = in.readShortString();
  qoStr storedGroup = in.readShortString();
  signed char storedPlay = (signed char)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemLoop", kLoopRecordShort);
    return false;
  }
  text = storedText;
  loopSwitch = storedSwitch;
  loopPattern = storedPattern;
  trackGroup = storedGroup;
  play = storedPlay;
  return true;
}

bool qocItemLoop::setProperty(qoStr key, qoStr value) {
  if (key == "sw") {
    loopSwitch = (signed char)value.toInt();
  } else if (key == "play") {
    play = (signed char)value.toInt();
  } else if (key == "loop") {
    loopPattern = value;
  } else if (key == "tr") {
    trackGroup = value;
  } else if (key == "text") {
    text = value;
  } else {
    // The base's own result is returned here, while each key handled above gives true.
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemLoop::getProperty(qoStr key) const {
  // This is the stored text without the "SQ:" that label puts in front. An item with no text gives
  // an empty string here, not the label it shows.
  if (key == "text") return text;
  if (key == "loop") return loopPattern;
  if (key == "tr") return trackGroup;
  return qocItem::getProperty(key);
}
