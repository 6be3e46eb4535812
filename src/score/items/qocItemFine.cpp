/*
 * Implements the mark that ends the performance on chosen passes, all of its own state being one
 * bit mask. Text keys add bits to the mask, the record replaces it whole, and drawing shows it as
 * a row of numbers after the word. qocJumpPasses does the work on the bits, and the count 4 given
 * to it must be the same for writing, reading and keys.
 */
#include "qocItemFine.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"

// Ours: the fine mark's checks have no numbers of their own.
static const int kFineCloneFailed = 1;
static const int kFineRecordPastEnd = 2;

static const int kFineWordGlyph = 188;

qocItemFine::qocItemFine() : passMask(0) {
  typeCode = 13;
}

qocItemFine::~qocItemFine() {}

bool qocItemFine::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemFine* from = dynamic_cast<const qocItemFine*>(&source);
  if (from) passMask = from->passMask;
  return true;
}

qocItem* qocItemFine::clone() const {
  qocItemFine* copy = new (std::nothrow) qocItemFine();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemFine", kFineCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemFine::placementGroup() const {
  return 3;
}

bool qocItemFine::onConductorPart() const {
  return true;
}

int qocItemFine::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  drawing.addGlyph(x, y, font, kFineWordGlyph, 1, 6, 0);
  // The row starts half a unit after the word: with a unit of 4 and a word 30 wide, at x + 32.
  qocJumpPasses::drawRow(drawing, x + u / 2 + qocJumpPasses::glyphWidth(font, kFineWordGlyph), y,
                         font, passMask, u / 2);
  return 0;
}

bool qocItemFine::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  qocJumpPasses::writeFlags(out, passMask, 4);
  return !out.failure();
}

bool qocItemFine::readBinary(qoMemReader& in) {
  in.readUInt8();  // every version has the same record
  unsigned int mask = 0;
  qocJumpPasses::readFlags(in, mask, 4);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemFine", kFineRecordPastEnd);
    return false;
  }
  passMask = mask;
  return true;
}

bool qocItemFine::setProperty(qoStr key, qoStr value) {
  (void)value;  // fine reads no values
  int pass = qocJumpPasses::passOfKey(key, 4);
  // Keys add up: "1" and then "3" on an empty mask give bits 0 and 2, so 5. An unknown key changes
  // nothing and still returns true.
  if (pass > 0) {
    qocJumpPasses::applyPassValue(passMask, pass, 1);
  } else if (key == "n") {
    passMask |= qocJumpPasses::kNFlag;
  }
  return true;
}
