/*
 * Implements a mark that lists the passes it applies to, separated by glyphs and closed by an end
 * glyph, or shows a fixed "n" form instead. The passes live in one bit mask, edited by keys,
 * parameters and the property row through the shared qocJumpPasses helpers. After each edit
 * keepAPass makes sure the mask is not empty, falling back to pass 2. Apart from being drawn, the
 * mark acts on the music through markTarget, which sets a flag in the part's bar and does not pass
 * on the mask.
 */
#include "qocItemX.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"
#include "qocPartBar.h"
#include "qocPropPassChoice.h"

static const int kXCloneFailed = 65;
// Ours: a short block and a row that cannot be made.
static const int kXRecordPastEnd = 2;
static const int kXFieldAllocFailed = 3;

static const int kXPassCount = 8;
static const int kXPassBase = 203;  // pass k is glyph 203 + k
static const int kXNGlyph = 213;
static const int kXEndGlyph = 214;
static const int kXSeparatorGlyph = 215;
static const unsigned int kXPass2 = 1u << 1;

qocItemX::qocItemX() : passMask(0) {
  typeCode = 23;
}

qocItemX::~qocItemX() {}

bool qocItemX::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemX* other = dynamic_cast<const qocItemX*>(&source);
  // Another item class as source leaves the mask unchanged; only the base fields are taken over.
  if (other) passMask = other->passMask;
  return true;
}

qocItem* qocItemX::clone() const {
  qocItemX* copy = new (std::nothrow) qocItemX();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemX", kXCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

void qocItemX::keepAPass() {
  // An empty mask becomes pass 2, not pass 1. The "n" flag counts as content, so an item with "n"
  // alone is left as it is.
  if (passMask == 0) passMask = kXPass2;
}

int qocItemX::placementGroup() const {
  return 11;
}

bool qocItemX::markTarget(qocPartBar* target) {
  // The flag is only ever set here, so several marks on one bar give the same result as one, and a
  // missing bar is passed over.
  if (target) target->partFlag = 1;
  return true;
}

bool qocItemX::isFreeIncompatible() const {
  // Passes 2, 3 and 4 (and the "n" form) fit the free formats.
  return (passMask & 0xF1u) != 0;
}

int qocItemX::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int g = (font ? font->unitWidth() : 0) / 2;
  // The "n" form returns early and hides any passes that are also set, though they stay in the
  // mask.
  if (passMask & qocJumpPasses::kNFlag) {
    drawing.addGlyph(x, y, font, kXNGlyph, 1, 6, 0);
    x += qocJumpPasses::glyphWidth(font, kXNGlyph) + g;
    drawing.addGlyph(x, y, font, kXEndGlyph, 1, 6, 0);
    return 0;
  }
  bool first = true;
  for (int pass = 1; pass <= kXPassCount; ++pass) {
    if (!qocJumpPasses::hasPass(passMask, pass)) continue;
    // The separator goes before each pass except the first one drawn, so none trails the list.
    // Passes 2 and 3 give glyphs 205, 215, 206 and then 214, each half a unit after the one
    // before.
    if (!first) {
      drawing.addGlyph(x, y, font, kXSeparatorGlyph, 1, 6, 0);
      x += qocJumpPasses::glyphWidth(font, kXSeparatorGlyph) + g;
    }
    first = false;
    drawing.addGlyph(x, y, font, kXPassBase + pass, 1, 6, 0);
    x += qocJumpPasses::glyphWidth(font, kXPassBase + pass) + g;
  }
  // The end glyph is drawn even for an empty mask, as a newly made item has; it then stands alone
  // at (x, y).
  drawing.addGlyph(x, y, font, kXEndGlyph, 1, 6, 0);
  return 0;
}

qocPropField* qocItemX::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const int kXPassParams[8] = {2, 3, 4, 5, 6, 7, 8, 9};
  if (number != 1) return nullptr;
  // The one row edits all eight passes through parameters 2 to 9, so a change made there goes
  // through the numbers setParam handles.
  qocPropField* field = new (std::nothrow) qocPropPassChoice8(&panel, nextId, this, kXPassParams, 8);
  if (!field) traceLog("E:%s:%d\n", "qocItemX", kXFieldAllocFailed);
  return field;
}

int qocItemX::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}

bool qocItemX::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemX::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemX::setParam(int number, int value) {
  if (number >= 2 && number <= 9) {
    // Parameter n is pass n - 1. Clearing the only pass brings back pass 2, so clearing parameter
    // 3 on an item with just pass 2 changes nothing.
    qocJumpPasses::applyPassValue(passMask, number - 1, value);
    keepAPass();
  }
  return true;
}

int qocItemX::param(int number) const {
  if (number >= 2 && number <= 9) return qocJumpPasses::hasPass(passMask, number - 1) ? 1 : 0;
  return 0;
}

bool qocItemX::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  qocJumpPasses::writeFlags(out, passMask, kXPassCount);
  return !out.failure();
}

bool qocItemX::readBinary(qoMemReader& in) {
  // The version byte is not checked but must still be consumed, or the flags would be read one
  // byte too early.
  in.readUInt8();  // version 0 is the only form
  // The flags only add passes, so they go into an empty mask: an item
  // that already had passes must not keep them.
  unsigned int mask = 0;
  qocJumpPasses::readFlags(in, mask, kXPassCount);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemX", kXRecordPastEnd);
    return false;
  }
  passMask = mask;
  return true;
}

bool qocItemX::setProperty(qoStr key, qoStr value) {
  int pass = qocJumpPasses::passOfKey(key, kXPassCount);
  if (pass > 0) {
    qocJumpPasses::applyPassText(passMask, pass, value);
  } else if (key == "n") {
    passMask |= qocJumpPasses::kNFlag;
  } else {
    // The base's answer is dropped: the result is true even for a key that the base does not know.
    qocItem::setProperty(key, value);
  }
  // Keys that do not concern passes get here too, so any key set on a new item gives it pass 2
  // unless it sets a pass or "n" itself.
  keepAPass();
  return true;
}

qoStr qocItemX::getProperty(qoStr key) const {
  int pass = qocJumpPasses::passOfKey(key, kXPassCount);
  if (pass > 0) return qoStr(qocJumpPasses::hasPass(passMask, pass) ? "1" : "0");
  return qocItem::getProperty(key);
}
