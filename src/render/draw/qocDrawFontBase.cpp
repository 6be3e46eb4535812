/*
 * Supplies the starting engraving values for a 4 x 4 step and answers geometry questions from the
 * current step and the glyph records. A head kind and note value first select a glyph code; the
 * stem and head-column methods then read that glyph's width, anchors and extents. Where no glyph
 * is found, they answer false before touching their outputs. Beam sizes are computed from the step
 * on each call, whereas the multi-rest, key-signature and rehearsal values are stored and must be
 * recomputed when the step changes.
 */
#include "qocDrawFontBase.h"

#include "qoDraw.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocHeadColumn.h"
#include "qocNoteColumn.h"

// The step every font starts with; the screen keeps it.
static const int kStepX = 4;
static const int kStepY = 4;

// The divisions are whole-number ones: at a step of 4, headGap is 12 / 4 = 3 and printValue2 is 4
// / 8 = 0.
qocDrawFontBase::qocDrawFontBase()
    : kind(0),
      dashText("-"),
      openParenText("("),
      closeParenText(")"),
      stemWidth(1),
      staffLineWidth(1),
      ledgerLineWidth(1),
      barlineWidth(1),
      heavyBarlineWidth(2),
      thickBarlineWidth(3),
      barlineGap(2),
      frameLineWidth(1),
      printLineWidth1(1),
      printLineWidth2(1),
      repeatDotOffset(3),
      printValue1(kStepX / 2),
      printValue2(kStepX / 8),
      headGap(3 * kStepX / 4),
      printValue4(kStepX / 2),
      printValue5(8 * kStepX),
      printValue6(kStepX),
      layoutValue1(kStepX),
      layoutValue2(2 * kStepX),
      layoutValue3(0),
      layoutValue4(0),
      layoutValue5(kStepX),
      layoutValue6(kStepX),
      layoutValue7(0),
      chevronStroke(1),
      chevronArm(2 * kStepY),
      multiRestValue1(0),
      multiRestValue2(0),
      multiRestValue3(0),
      multiRestValue4(0),
      keySigValue1(0),
      keySigValue2(0),
      keySigValue3(0),
      rehearsalBoxHeight(6 * kStepY),
      layoutValue8(kStepY / 2),
      textGap1(kStepY / 2 + 1),
      textGap2(kStepY),
      textGap3(1),
      textGap4(1),
      pageNumberScale(1.0),
      titleScale(1.0),
      bracketNameScale(1.0),
      rehearsalScale(1.0),
      printTextScale(1.0),
      memoScale(1.0) {
  size.x = kStepX;
  size.y = kStepY;
  symbolLinePen1.set(1, 1);
  rendererLinePen.set(1, 1);
  octaveDash.set(2, 2);
  rehearsalFont1.set("Bookman Old Style", 14, 1, 0, 0);
  rehearsalFont2.set("Bookman Old Style", 14, 1, 0, 0);
  // Both calls need size to be set already. Being made from a constructor, they run this class's
  // versions even when a derived font overrides them.
  updateMultiRest(size);
  updateKeySig(size);
}

qocDrawFontBase::~qocDrawFontBase() {}

// Works from the step passed in and leaves size alone. A step of 4 x 4 gives 16, 1, 8 and 1; the
// second value drops to 0 for a step height below 3.
bool qocDrawFontBase::updateMultiRest(qocScaledSize s) {
  multiRestValue1 = 4 * s.x;
  multiRestValue2 = s.y / 3;
  multiRestValue3 = 2 * s.y;
  multiRestValue4 = s.x / 4;
  return true;
}

bool qocDrawFontBase::updateKeySig(qocScaledSize s) {
  keySigValue1 = s.x / 2;
  keySigValue2 = s.x / 4;
  keySigValue3 = s.x / 4;
  return true;
}

bool qocDrawFontBase::measureRehearsalLine(qoDraw* target, int points1, int points2) {
  rehearsalFont1.points = points1;
  rehearsalFont2.points = points2;
  // Without a target the new point sizes are still stored, but rehearsalBoxHeight keeps its
  // earlier value.
  if (!target) return true;
  // Only the second font is measured, with its scale applied, so the box height follows points2
  // and not points1.
  target->setFontScaled(rehearsalFont2, rehearsalScale);
  int tallest = 0;
  for (int c = 'A'; c <= 'Z'; ++c) {
    int h = target->textSize(strFormat("%c", c)).height;
    if (h > tallest) tallest = h;
  }
  for (int c = '0'; c <= '9'; ++c) {
    int h = target->textSize(strFormat("%c", c)).height;
    if (h > tallest) tallest = h;
  }
  rehearsalBoxHeight = tallest + size.y;
  return true;
}

int qocDrawFontBase::clefStepOffset(int clefType) {
  switch (clefType) {
    case 1: case 5: case 6: return 2;
    case 2: case 7: case 8: return -2;
    default: return 0;
  }
}

// At a step width of 4 the results are 10 for kinds 1 and 2, 18 for 3 and 4, 14 for 5 and 6, and 4
// otherwise.
int qocDrawFontBase::kindOffset(int k) {
  int x = size.x;
  switch (k) {
    case 1: case 2: return x / 2 + 2 * x;
    case 3: case 4: return x / 2 + 4 * x;
    case 5: case 6: return x / 2 + 3 * x;
    default: return x;
  }
}

int qocDrawFontBase::doubledStepSpan(int& low, int& high, int lowSteps, int highSteps,
                                     unsigned char inset) {
  low = -2 * lowSteps;
  high = 2 * highSteps;
  if (inset) {
    low += 1;
    high -= 1;
  }
  return 1;
}

bool qocDrawFontBase::headColumnWidths(int& total, int& stemOffset, const qocHeadColumn& column,
                                       int value, int direction) {
  qoGlyphMetrics* head = noteGlyph(column.headKind, value);
  if (!head) return false;
  int w = head->mapWidth;
  // With headGap 3 and a head 10 wide, a one-sided column is 16 wide with its stem at 8. A
  // two-sided one is 26 wide, with the stem at 8 for direction -1 and at 18 otherwise.
  if (column.twoSided) {
    total = headGap + 2 * w + headGap;
    stemOffset = headGap + w / 2 + (direction == -1 ? 0 : w);
  } else {
    total = headGap + w + headGap;
    stemOffset = headGap + w / 2;
  }
  return true;
}

// A step height of 4 gives width 32 / 6 = 5 and gap 16 / 6 = 2, so extra is 7 for a 32nd and 14
// for a 64th. The minimums keep beams visible and apart at very small steps.
bool qocDrawFontBase::beamMetrics(int& width, int& gap, int& extra, int value) {
  int h = size.y;
  width = 8 * h / 6;
  if (width < 2) width = 2;
  gap = 4 * h / 6;
  if (gap < 1) gap = 1;
  extra = value == 32 ? width + gap : value == 64 ? 2 * (width + gap) : 0;
  return true;
}

int qocDrawFontBase::beamStackHeight(int value) {
  if (value < 8) return 0;
  int width = 0, gap = 0, extra = 0;
  beamMetrics(width, gap, extra, value);
  int n = value == 8 ? 1 : value == 16 ? 2 : value == 32 ? 3 : value == 64 ? 4 : value;
  // The last beam has no gap after it: for a 16th at step 4 this is 2 * (5 + 2) - 2 = 12.
  return n * (width + gap) - gap;
}

bool qocDrawFontBase::stemAttachPoint(int& outX, int& outY, int x, int y,
                                      const qocNoteColumn& column, int direction) {
  bool down = direction == -1;
  qoGlyphMetrics* head = noteGlyph(down ? column.secondHeadKind : column.firstHeadKind,
                                   column.value);
  if (!head) return false;
  if (down) {
    outX = x + column.offset + head->anchor1.x - stemWidth;
    // Cancels the subtraction for a stem of width 1, which then stands exactly on the anchor; a
    // stem of width 2 starts 2 to the left of it.
    if (stemWidth <= 1) outX += 1;
    outY = y + column.secondStep * size.y + head->anchor1.y;
  } else {
    outX = x + column.offset + head->anchor2.x;
    outY = y + column.firstStep * size.y + head->anchor2.y;
  }
  return true;
}

bool qocDrawFontBase::stemEndPoint(int& outX, int& outY, int x, int y,
                                   const qocNoteColumn& column, int direction) {
  bool down = direction == -1;
  // The head choice is the reverse of stemAttachPoint, because this is the far end of the column.
  // The x formula is the same in both and must stay so, or the stem would slant.
  qoGlyphMetrics* head = noteGlyph(down ? column.firstHeadKind : column.secondHeadKind,
                                   column.value);
  if (!head) return false;
  if (down) {
    outX = x + column.offset + head->anchor1.x - stemWidth;
    if (stemWidth <= 1) outX += 1;
    // The extents are measured from the head's row, so the top is subtracted and the bottom added,
    // y growing downward.
    outY = y + column.firstStep * size.y - head->topExtent;
  } else {
    outX = x + column.offset + head->anchor2.x;
    outY = y + column.secondStep * size.y + head->bottomExtent;
  }
  return true;
}

int qocDrawFontBase::wholeHeadWidth() {
  qoGlyphMetrics* g = glyph(58);
  return g ? g->mapWidth : 0;
}

int qocDrawFontBase::blackHeadWidth() {
  qoGlyphMetrics* g = glyph(60);
  return g ? g->mapWidth : 0;
}

int qocDrawFontBase::letterBase(int sizeKind) { return sizeKind == 1 ? 122 : 94; }

bool qocDrawFontBase::isRestCode(int code) { return code >= 50 && code <= 56; }

bool qocDrawFontBase::isShapeCode(int code) { return code >= 63 && code <= 67; }

// The value's place among 1, 2, 4 ... 64; -1 for any other value.
static int valueIndex(int value) {
  // The index is the power of two: 8 gives 3 and 64 gives 6, while 0, 3 or 128 give -1.
  for (int i = 0; i <= 6; ++i)
    if (value == 1 << i) return i;
  return -1;
}

qoGlyphMetrics* qocDrawFontBase::noteGlyph(int headKind, int value) {
  int index = valueIndex(value);
  switch (headKind) {
    // An unknown value falls back to the quarter rest here, whereas restGlyph answers null for it.
    case 1: return glyph(index >= 0 ? 50 + index : 52);
    case 2: return glyph(value == 1 ? 58 : value == 2 ? 59 : 60);
    case 3: return glyph(value == 1 || value == 2 ? 61 : 62);
    case 4: return glyph(value == 1 ? 63 : value == 2 ? 64 : 65);
    case 5: return glyph(value == 1 || value == 2 ? 66 : 67);
    default: return nullptr;
  }
}

qoGlyphMetrics* qocDrawFontBase::flagGlyph(int value, int direction, int grace) {
  int index = valueIndex(value);
  // Flags exist for 8 (index 3) to 64 (index 6).
  if (index < 3) return nullptr;
  // Grace flags share one set for both directions. A 32nd (index 5) gives 78 with grace, else 70
  // for direction -1 and 74 for 1; any other direction ends in null.
  if (grace && (direction == -1 || direction == 1)) return glyph(76 + index - 3);
  if (direction == -1) return glyph(68 + index - 3);
  if (direction == 1) return glyph(72 + index - 3);
  return nullptr;
}

qoGlyphMetrics* qocDrawFontBase::restGlyph(int value) {
  int index = valueIndex(value);
  return index >= 0 ? glyph(50 + index) : nullptr;
}

qoGlyphMetrics* qocDrawFontBase::tempoNoteGlyph(int value) {
  int index = valueIndex(value);
  // The tempo set stops at index 4, so a 16th gives glyph 19 and a 32nd gives null.
  return index >= 0 && index <= 4 ? glyph(15 + index) : nullptr;
}
