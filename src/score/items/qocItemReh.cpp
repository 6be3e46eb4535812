/*
 * Implements a rehearsal mark that is either free text or a boxed letter or digit with primes. The
 * mode picks the form, while number and sub hold the figure to show. drawWithFont and
 * drawForLayout first store number and sub in the item and then call draw, which only reads them.
 * The layout works them out again from the bar on each call, so values set through keys or
 * parameters last only until the next layout with a bar.
 */
#include "qocItemReh.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrawFontBase.h"
#include "qocPagePartRef.h"
#include "qocPropCheck.h"
#include "qocPropChoice.h"
#include "qocPropText.h"
#include "qocScore.h"
#include "qofCodec.h"

// Error numbers of this class (ours).
static const int kRehCloneFailed = 1;
static const int kRehFieldFailed = 2;
static const int kRehRecordShort = 3;

// Drawing, placement and lead offset test only for kRehFigure, so a mode that is neither value,
// such as the 0 an unknown record byte is mapped to, behaves as a text mark.
static const int kRehTextMark = 1;
static const int kRehFigure = 2;

namespace {

// The score's rehearsal style (1 letters, 2 digits); letters without a
// score.
int rehStyle() {
  qocScore* score = qocScore::instance();
  return score ? score->rehearsalStyle : 1;
}

}  // namespace

qocItemReh::qocItemReh() : mode(kRehFigure), subSwitch(0), number(1), sub(0) {
  typeCode = 7;
}

qocItemReh::~qocItemReh() {}

bool qocItemReh::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  // A source of another class still passes on its base fields. The cast then gives null, the
  // mark's own fields stay as they are, and the result is true all the same.
  const qocItemReh* other = dynamic_cast<const qocItemReh*>(&source);
  if (!other) return true;
  mode = other->mode;
  subSwitch = other->subSwitch;
  text = other->text;
  number = other->number;
  sub = other->sub;
  return true;
}

qocItem* qocItemReh::clone() const {
  qocItemReh* copy = new (std::nothrow) qocItemReh();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemReh", kRehCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemReh::placementGroup() const {
  return mode == kRehFigure ? 2 : 1;
}

bool qocItemReh::isFreeIncompatible() const {
  return true;
}

bool qocItemReh::onConductorPart() const {
  return true;
}

int qocItemReh::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  // Clearing comes before the font check, so a call without a font leaves an empty drawing and not
  // the previous picture.
  drawing.clear();
  if (!font) return 0;
  int hu = font->unitWidth();
  // The rehearsal fonts' own scale: the box height was measured in it.
  double scale = font->rehearsalScale;
  if (mode != kRehFigure) {
    drawing.addFont(font->rehearsalFont1, scale);
    drawing.addText(x, y, text.length() > 0 ? text : qoStr("Intro."), 1, 6);
    return 0;
  }
  qoStr figure;
  int style = rehStyle();
  // Number 1 gives 64 + 1 = 65, the character A, and 26 gives 90, the character Z. A number below
  // 1, or above 26 in letter style, leaves the figure empty, so the box then holds the primes
  // alone or nothing.
  if (style == 1 && number >= 1 && number <= 26) figure = strFormat("%c", 64 + number);
  else if (style == 2 && number > 0) figure = qoStr(number);
  if (sub != 0) figure = figure + subText(sub);
  // The box font is the one its height was measured in.
  drawing.addFont(font->rehearsalFont2, scale);
  int h = font->rehearsalBoxHeight;
  // With a box height of 30 and a unit of 4, a figure 18 wide gives 22, which is raised to 30 and
  // makes the box square. A figure 40 wide gives 44 and keeps it.
  int w = drawing.measureText(figure).width + hu;
  if (w < h) w = h;
  drawing.addRect(x - w / 2, y - h, w, h, font->frameLineWidth, 0, 0);
  if (figure.length() > 0) drawing.addText(x, y - h / 2, figure, 4, 4);
  drawing.addFont(font->rehearsalFont1, scale);
  if (text.length() > 0) drawing.addText(x + w / 2 + hu, y, text, 1, 6);
  return 0;
}

// There is no bar to count from here, so the number is fixed. The switch byte itself becomes the
// count of primes: 1 shows the first figure with one prime. The values stay in the item after the
// call, until something numbers it again.
bool qocItemReh::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  if (mode == kRehFigure) {
    number = 1;
    sub = subSwitch;
  } else {
    number = 0;
    sub = 0;
  }
  draw(drawing, 0, 0, font);
  return true;
}

bool qocItemReh::drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) {
  qocBar* bar = context.bar();
  // Without a bar there is nothing to number from, so number and sub keep their earlier values.
  if (!bar) {
    drawing.clear();
    return false;
  }
  if (mode != kRehFigure) {
    number = 0;
    sub = 0;
  } else if (bar->rehearsalFlag) {
    // A flagged bar's counts are used as they stand, otherwise the mark is the next one after
    // them. With a letter count of 2 and a sub-number of 1 in letter style, a flagged bar shows
    // B', an unflagged one B'' when the switch is on and C when it is off.
    number = bar->rehearsalLetterCount;
    sub = (unsigned char)bar->rehearsalSubNumber;
  } else if (subSwitch) {
    number = bar->rehearsalLetterCount;
    sub = (unsigned char)(bar->rehearsalSubNumber + 1);
  } else {
    number = bar->rehearsalLetterCount + 1;
    sub = 0;
  }
  draw(drawing, 0, 0, context.font);
  return true;
}

int qocItemReh::leadOffset(int, qocPagePartRef* layout) {
  if (mode != kRehFigure || !layout) return 0;
  return layout->barWidth / 2;
}

qocPropField* qocItemReh::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  if (number == 1) {
    qoCellChoice* choice = addChoiceField(panel, nextId, 1, "表示方法", &field);
    if (choice) {
      choice->addEntry("1", "テキスト");
      choice->addEntry("2", "記号");
    }
  } else if (number == 2) {
    field = new (std::nothrow) qocPropText(&panel, nextId, this, 2, qoStr("ﾃｷｽﾄ"));
  } else if (number == 3) {
    field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 3, qoStr("枝番"), false);
  } else {
    // An unknown row number is a normal answer and leaves before the check below, so it is not
    // logged as a failure.
    return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemReh", kRehFieldFailed);
  return field;
}

int qocItemReh::propertyGroup(int number) const {
  return number >= 1 && number <= 3 ? 1 : 0;
}

bool qocItemReh::listGroupedProperties(qoPtrList<int>& numbers) const {
  return listProperties(numbers);
}

bool qocItemReh::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  numbers.append(3);
  return true;
}

// The argument hides the member of the same name, hence this->number. Parameter 2 is a text and
// passes through here without effect, as do unknown numbers. The switch and the sub-number keep
// only the low byte, so 256 is stored as 0.
bool qocItemReh::setParam(int number, int value) {
  switch (number) {
    case 1: mode = value; break;
    case 3: subSwitch = (unsigned char)value; break;
    case 4: this->number = value; break;
    case 5: sub = (unsigned char)value; break;
  }
  return true;
}

int qocItemReh::param(int number) const {
  switch (number) {
    case 1: return mode;
    case 3: return subSwitch;
    case 4: return this->number;
    case 5: return sub;
  }
  return 0;
}

bool qocItemReh::setParamText(int number, qoStr value) {
  if (number == 2) text = value;
  else if (number == 4 || number == 5) setParam(number, value.toInt());
  return true;
}

qoStr qocItemReh::paramText(int number) const {
  if (number == 2) return text;
  if (number == 4 || number == 5) return qoStr(param(number));
  return qoStr("");
}

bool qocItemReh::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  // The mode is mapped both here and on reading, so a value outside 1 and 2 neither enters a
  // record nor comes out of one.
  out.appendUInt8((unsigned int)qofCodec::mapKeep12(mode));
  out.appendUInt8(subSwitch);
  out.appendShortString(text);
  return !out.failure();
}

bool qocItemReh::readBinary(qoMemReader& in) {
  in.readUInt8();
  int storedMode = qofCodec::mapKeep12(in.readUInt8());
  unsigned char storedSwitch = in.readUInt8();
  qoStr storedText = in.readShortString();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemReh", kRehRecordShort);
    return false;
  }
  // The fields are set only after the whole record has been read, because in.failed is tested once
  // for all the reads above. Assigning earlier would leave a half-changed mark after a short
  // record.
  mode = storedMode;
  subSwitch = storedSwitch;
  text = storedText;
  number = 1;
  sub = 0;
  return true;
}

// A known key returns true even when its value is not recognised; an unknown "disp" word simply
// leaves the mode alone. Only keys not named here reach the base.
bool qocItemReh::setProperty(qoStr key, qoStr value) {
  if (key == "disp") {
    if (value == "text") mode = kRehTextMark;
    else if (value == "fig") mode = kRehFigure;
  } else if (key == "sub.sw") {
    subSwitch = (unsigned char)value.toInt();
  } else if (key == "no") {
    number = value.toInt();
  } else if (key == "sub") {
    sub = (unsigned char)value.toInt();
  } else if (key == "text") {
    text = value;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemReh::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}

bool qocItemReh::fillSubChoices(qoCellChoice& list) {
  list.clearEntries();
  list.addEntry("0", "なし");
  // The entry value equals the sub-number it stands for, so entry 3 is shown as three primes, just
  // as draw would append them.
  for (int n = 1; n <= 4; ++n) list.addEntry(qoStr(n), subText(n));
  return true;
}

qoStr qocItemReh::subText(int n) {
  qoStr primes("");
  for (int i = 0; i < n; ++i) primes += "'";
  return primes;
}
