/*
 * Holds a dynamic mark's letters and bracket flag, draws them and stores them. Text set by key or
 * by parameter goes through setDynamicText, which filters it, while readBinary and copyFrom take
 * it over as it is. The bracket flag is reached through parameter 2 and has no text key in this
 * class.
 */
#include "qocItemDynamic.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocPropCheck.h"
#include "qocPropText.h"

// Error numbers of this class (none are given for the mark: ours).
static const int kDynamicCloneFailed = 1;
static const int kDynamicFieldFailed = 2;
static const int kDynamicRecordShort = 3;
static const int kDynamicOpenBracket = 84;
static const int kDynamicCloseBracket = 85;

qocItemDynamic::qocItemDynamic() : showBrackets(0) {
  typeCode = 35;
}

qocItemDynamic::~qocItemDynamic() {}

// The base part is copied whatever the source is; text and flag follow when it is a dynamic mark
// too. clone depends on this for its contents.
bool qocItemDynamic::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemDynamic* other = dynamic_cast<const qocItemDynamic*>(&source);
  if (other) {
    text = other->text;
    showBrackets = other->showBrackets;
  }
  return true;
}

qocItem* qocItemDynamic::clone() const {
  qocItemDynamic* copy = new (std::nothrow) qocItemDynamic();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemDynamic", kDynamicCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemDynamic::placementGroup() const {
  return 8;
}

int qocItemDynamic::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  drawing.addDynamics(x, y, text, font, 1, 11);
  // The drawing keeps its extents current; the brackets stand outside them.
  int left = drawing.leftExtent;
  // Both extents are read before the first bracket is added, since that glyph would change them
  // and push the second one out of place.
  int right = drawing.rightExtent;
  if (showBrackets == 0) return 0;
  // With a unit width of 10, x 100, a left extent of 0 and a right extent of 24, the brackets
  // stand at 95 and 129.
  int g = font ? font->unitWidth() / 2 : 0;
  drawing.addGlyph(x - left - g, y, font, kDynamicOpenBracket, 2, 11, 0);
  drawing.addGlyph(x + right + g, y, font, kDynamicCloseBracket, 1, 11, 0);
  return 0;
}

qocPropField* qocItemDynamic::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  if (number == 1) {
    field = new (std::nothrow) qocPropText(&panel, nextId, this, 1, qoStr("ﾃｷｽﾄ"));
  } else if (number == 2) {
    field = new (std::nothrow) qocPropCheck(&panel, nextId, this, 2, qoStr("括弧を表示"), false);
  } else {
    return nullptr;
  }
  // An unknown number has returned null above without a log line; here null means the allocation
  // failed.
  if (!field) traceLog("E:%s:%d\n", "qocItemDynamic", kDynamicFieldFailed);
  return field;
}

int qocItemDynamic::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 1 : 0;
}

bool qocItemDynamic::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemDynamic::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemDynamic::setParam(int number, int value) {
  // Any nonzero low byte turns the brackets on, but 256 turns them off because its low byte is 0.
  if (number == 2) showBrackets = (signed char)(value & 0xFF);
  return true;
}

int qocItemDynamic::param(int number) const {
  return number == 2 ? showBrackets : 0;
}

bool qocItemDynamic::setParamText(int number, qoStr value) {
  if (number == 1) setDynamicText(value);
  return true;
}

qoStr qocItemDynamic::paramText(int number) const {
  return number == 1 ? text : qoStr("");
}

bool qocItemDynamic::writeBinary(qoByteBuffer& out) const {
  // The flag comes last because a version-0 record ends after the text; readBinary uses this byte
  // to tell the two apart.
  out.appendUInt8(1);
  out.appendShortString(text);
  out.appendInt8(showBrackets);
  return !out.failure();
}

bool qocItemDynamic::readBinary(qoMemReader& in) {
  int version = in.readUInt8();
  qoStr stored = in.readShortString();
  // Preset with the current flag, so a version-0 record leaves the brackets as they are. Both
  // values wait in locals until the failure check has passed.
  signed char brackets = showBrackets;
  if (version >= 1) brackets = (signed char)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemDynamic", kDynamicRecordShort);
    return false;
  }
  text = stored;
  showBrackets = brackets;
  return true;
}

bool qocItemDynamic::setProperty(qoStr key, qoStr value) {
  if (key == "text") return setDynamicText(value);
  return qocItem::setProperty(key, value);
}

qoStr qocItemDynamic::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}

bool qocItemDynamic::setDynamicText(qoStr value) {
  qoStr kept("");
  // "sfz" leaves "f" and "piano" leaves "p", while "xyz" leaves nothing and becomes "mf". Spaces
  // count as kept, so a text of one space stays a space.
  for (const char* p = value.text(); p && *p; ++p) {
    if (*p == ' ' || *p == 'f' || *p == 'p' || *p == 'm') kept += *p;
  }
  text = kept.length() > 0 ? kept : qoStr("mf");
  return true;
}

int qocItemDynamic::styleCode() const {
  return 11;
}
