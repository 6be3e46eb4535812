#include "qocLayoutChord.h"

#include "qocCurveShape.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutBox.h"
#include "qocLayoutBoxList.h"
#include "qocLayoutChordElement.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutSymbol.h"

qocLayoutChord::qocLayoutChord()
    : key(nullptr),
      barIndex(0),
      column(nullptr),
      tick(0),
      previousTick(0),
      sorterTick(0),
      nearLimitAbove(0),
      nearLimitBelow(0),
      shapeA(2),
      shapeB(2),
      direction(-1),
      size(4),
      beamed(0),
      flagged(0),
      firstSide(0),
      secondSide(0),
      endFirst(0),
      endSecond(0),
      clef(nullptr),
      keySignature(nullptr),
      hasPart(0),
      spaceAbove(3),
      spaceBelow(3),
      single1(nullptr),
      single2(nullptr),
      leftElement(nullptr),
      topElement(nullptr),
      bottomElement(nullptr),
      leading(nullptr),
      arpeggio(nullptr),
      tremolo(nullptr),
      breathNegative(nullptr),
      breathPositive(nullptr),
      leftExtent(0),
      rightExtent(0),
      headOffset(0),
      headLeft(0),
      headRight(0),
      ledgerLeft(0),
      ledgerRight(0),
      edgeFirst(0),
      edgeSecond(0),
      markMin(0),
      markMax(0),
      groupValue1(0),
      groupValue2(0),
      rangeLow{0, 0, 0},
      rangeHigh{0, 0, 0},
      rangeUsed{0, 0, 0} {}

static void deleteAll(qoPtrList<qocLayoutChordElement*>& list) {
  for (int i = 0; i < list.count(); ++i) delete list.get(i);
  list.clear();
}

qocLayoutChord::~qocLayoutChord() {
  clearTies();
  deleteAll(perNoteLeft);
  deleteAll(leftAligned);
  deleteAll(leftSingles);
  delete single1;
  delete single2;
  delete leftElement;
  delete topElement;
  delete bottomElement;
  delete leading;
  for (int i = 0; i < attachments.count(); ++i) delete attachments.get(i);
  attachments.clear();
}

bool qocLayoutChord::clearTies() {
  for (int i = 0; i < ties.count(); ++i) delete ties.get(i);
  ties.clear();
  return true;
}

int qocLayoutChord::stackLeftAligned(int x, int b, int c, qocDrawFontVect& font) {
  if (leftAligned.count() == 0) return x;
  int w = 0, m = 0;
  for (int i = 0; i < leftAligned.count(); ++i) {
    qocLayoutChordElement* e = leftAligned.get(i);
    if (!e) continue;
    e->prepare(font, font.unitWidth());
    if (e->width > w) w = e->width;
    if (e->leftExtension > m) m = e->leftExtension;
  }
  for (int i = 0; i < leftAligned.count(); ++i) {
    qocLayoutChordElement* e = leftAligned.get(i);
    if (!e) continue;
    e->x = x - w;
    e->y = e->noteStep * font.unitHeight();
    e->finish(b, c);
  }
  return x - w - m;
}

static bool elementBefore(const qocLayoutChordElement* a, const qocLayoutChordElement* b) {
  if (a->groupKey != b->groupKey) return a->groupKey < b->groupKey;
  if (a->noteStep != b->noteStep) return a->noteStep < b->noteStep;
  return a->secondKey > b->secondKey;
}

static void sortElements(qoPtrList<qocLayoutChordElement*>& list) {
  // Insertion sort: stable, and a chord has few symbols.
  for (int i = 1; i < list.count(); ++i) {
    qocLayoutChordElement* e = list.get(i);
    int j = i;
    while (j > 0 && elementBefore(e, list.get(j - 1))) {
      *list.at(j) = list.get(j - 1);
      --j;
    }
    *list.at(j) = e;
  }
}

int qocLayoutChord::stackPerNoteLeft(int x, int b, int c, qocDrawFontVect& font) {
  int answer = x;
  sortElements(perNoteLeft);
  qoPtrList<qocLayoutChordElement*> placed;
  const int step = font.unitWidth() / 4 > 1 ? font.unitWidth() / 4 : 1;
  for (int i = 0; i < perNoteLeft.count(); ++i) {
    qocLayoutChordElement* e = perNoteLeft.get(i);
    if (!e) continue;
    e->prepare(font, font.unitWidth());
    e->y = e->noteStep * font.unitHeight();
    e->x = x - e->width;
    // A walk one step at a time would take billions of steps past a
    // damaged glyph of huge extent: jump straight past each symbol met, in
    // whole steps, which lands on the x the walk stops at.
    for (bool moved = true; moved;) {
      moved = false;
      for (int k = 0; k < placed.count(); ++k) {
        const qocLayoutChordElement* p = placed.get(k);
        if (!e->meets(*p)) continue;
        const long long over = (long long)e->x + e->width - p->leftEdge();
        const long long steps = (over + step - 1) / step;
        const long long to = (long long)e->x - steps * step;
        e->x = to < -0x3fffffff ? -0x3fffffff : (int)to;
        moved = true;
      }
    }
    if (e->leftEdge() < answer) answer = e->leftEdge();
    e->finish(b, c);
    placed.append(e);
  }
  return answer;
}

int qocLayoutChord::placeLeftSingle(int x, int b, int c, int d, int e,
                                    qocLayoutChordElement* element, qocDrawFontVect& font) {
  if (!element) return x;
  element->prepare(font, font.unitWidth());
  element->y = 0;
  element->x = x - (font.headGap + c + element->width);
  element->finish(d, e);
  return element->x - element->leftExtension - b;
}

int qocLayoutChord::stackLeftSingles(int x, int b, int c, int d,
                                     const qoPtrList<qocLayoutChordElement*>& list,
                                     qocDrawFontVect& font) {
  for (int i = list.count() - 1; i >= 0; --i)
    x = placeLeftSingle(x, b, c, d, 0, list.get(i), font);
  return x;
}

int qocLayoutChord::placeLeftElement(int x, int b, int c, int d, qocLayoutChordElement* element) {
  if (!element) return x;
  element->shape(endFirst, endSecond, shapeA, shapeB, d);
  element->x = x - (c + element->width);
  return element->x - element->leftExtension - b;
}

int qocLayoutChord::sideOf(int first, int second, int value) const {
  if (value < first) return -1;
  if (value > second) return 1;
  const long long toFirst = (long long)value - first, toSecond = (long long)second - value;
  if (toFirst < toSecond) return -1;
  if (toFirst > toSecond) return value == second ? 0 : 1;
  return 0;
}

int qocLayoutChord::topLimit(const qocLayoutBoxList& boxes, int a, int b,
                             const qocLayoutChordElement& element, qocDrawFontVect& font) const {
  const qocLayoutBox* found = nullptr;
  const int low = a < b ? a : b, high = a < b ? b : a;
  for (int i = 0; i < boxes.count(); ++i) {
    const qocLayoutBox* box = boxes.box(i);
    if (box->side != qocLayoutBox::kLeft || box->anchor != column) continue;
    if (!box->coversBand(low, high)) continue;
    if (!found || box->level < found->level) found = box;
  }
  if (!found) return -headOffset;
  const int limit = found->level - font.headGap - element.width;
  return limit < -headOffset ? limit : -headOffset;
}

int qocLayoutChord::placeTopElement(int x, int b, int c, qocLayoutBoxList& boxes,
                                    qocDrawFontVect& font, qocLayoutChordElement* element) {
  if (!element) return x;
  element->y = 0;
  element->prepare(font, font.unitWidth());
  if (!hasPart) return x;
  const int d = spaceAbove * -2 * font.unitHeight();
  element->x = topLimit(boxes, d - element->topExtent, d, *element, font);
  const int answer = element->x - element->leftExtension - font.unitWidth();
  addBox(boxes, qocLayoutBox::kLeft, answer, 0, 0);
  element->finish(b, c);
  return answer;
}

int qocLayoutChord::placeBottomElement(int x, int b, int c, qocLayoutBoxList& boxes,
                                       qocDrawFontVect& font, qocLayoutChordElement* element) {
  if (!element) return x;
  element->y = 0;
  element->prepare(font, font.unitWidth());
  if (!hasPart) return x;
  const int d = spaceBelow * 2 * font.unitHeight();
  element->x = topLimit(boxes, d, d + element->bottomExtent, *element, font);
  const int answer = element->x - element->leftExtension - font.unitWidth();
  addBox(boxes, qocLayoutBox::kLeft, answer, 0, 0);
  element->finish(b, c);
  return answer;
}

bool qocLayoutChord::sortMarks() {
  nearFirst.clear();
  nearSecond.clear();
  farFirst.clear();
  farSecond.clear();
  for (int i = 0; i < marks.count(); ++i) {
    qocLayoutSymbol* mark = marks.get(i);
    if (!mark || !mark->item) continue;
    const qocItem* item = mark->item;
    const bool second = sideOf(endFirst, endSecond, item->startPos) > 0;
    const int type = item->typeCode;
    if (type == 28) {
      farFirst.append(mark);
    } else if (type == 45 || type == 47 || type == 49 || (type == 46 && item->variant() == 6)) {
      (second ? farSecond : farFirst).append(mark);
    } else if (type == 46) {
      (second ? nearSecond : nearFirst).append(mark);
    }
  }
  firstSide = (nearFirst.count() || farFirst.count()) ? 1 : 0;
  secondSide = (nearSecond.count() || farSecond.count()) ? 1 : 0;
  return true;
}

bool qocLayoutChord::distributeTieDirections() {
  const int n = ties.count();
  if (n < 2) return true;
  for (int i = 0; i < n; ++i) ties.get(i)->direction = i < n / 2 ? -1 : 1;
  if (n % 2) {
    if (direction == 1) {
      ties.get(0)->direction = -1;
      ties.get(n / 2)->direction = -1;
    } else {
      ties.get(n - 1)->direction = 1;
      ties.get(n / 2)->direction = 1;
    }
  }
  return true;
}

bool qocLayoutChord::extendRange(int which, int a, int b) {
  if (!rangeUsed[which]) {
    rangeLow[which] = a;
    rangeHigh[which] = b;
    rangeUsed[which] = 1;
    return true;
  }
  if (a < rangeLow[which]) rangeLow[which] = a;
  if (b > rangeHigh[which]) rangeHigh[which] = b;
  return true;
}

bool qocLayoutChord::extendRangeA(int a, int b) {
  return extendRange(0, a, b);
}
bool qocLayoutChord::extendRangeB(int a, int b) {
  return extendRange(1, a, b);
}
bool qocLayoutChord::extendRangeC(int a, int b) {
  return extendRange(2, a, b);
}

int qocLayoutChord::chordFlags() const {
  return key ? key->spareInt1 : 0;
}

bool qocLayoutChord::addBox(qocLayoutBoxList& boxes, int side, int level, int low, int high) {
  qocLayoutBox* box = side == qocLayoutBox::kLeft ? boxes.addLeftBox(column, 2, level, low, high)
                                                  : boxes.addRightBox(column, 2, level, low, high);
  return box != nullptr;
}

static int boxTop(const qocLayoutChordElement& e) {
  return e.y + e.offset - e.topExtent;
}
static int boxBottom(const qocLayoutChordElement& e) {
  return e.y + e.offset + e.bottomExtent;
}

bool qocLayoutChord::addBoxesBoth(qocLayoutBoxList& boxes, const qocLayoutChordElement& e,
                                  qocDrawFontVect& font) {
  const int m = font.boxMargin;
  return addBox(boxes, qocLayoutBox::kLeft, e.leftEdge() - m, boxTop(e), boxBottom(e)) &&
         addBox(boxes, qocLayoutBox::kRight, e.x + e.width + m, boxTop(e), boxBottom(e));
}

bool qocLayoutChord::addBoxLeft(qocLayoutBoxList& boxes, const qocLayoutChordElement& e,
                                qocDrawFontVect& font) {
  return addBox(boxes, qocLayoutBox::kLeft, e.leftEdge() - font.boxMargin, boxTop(e),
                boxBottom(e));
}

bool qocLayoutChord::addBoxesShortened(qocLayoutBoxList& boxes, const qocLayoutChordElement& e,
                                       qocDrawFontVect& font) {
  const int m = font.boxMargin, half = font.unitHeight() / 2;
  return addBox(boxes, qocLayoutBox::kLeft, e.leftEdge() - m, boxTop(e) + half, boxBottom(e)) &&
         addBox(boxes, qocLayoutBox::kRight, e.x + e.width + m, boxTop(e), boxBottom(e) - half);
}

bool qocLayoutChord::addBoxLeftAt(qocLayoutBoxList& boxes, const qocLayoutChordElement& e,
                                  qocDrawFontVect& font) {
  return addBox(boxes, qocLayoutBox::kLeft, e.x - e.width - font.boxMargin, boxTop(e),
                boxBottom(e));
}

bool qocLayoutChord::publishBoxes(qocLayoutBoxList& boxes, qocDrawFontVect& font) {
  bool ok = true;
  if (single1) ok = addBoxesBoth(boxes, *single1, font) && ok;
  if (single2) ok = addBoxesBoth(boxes, *single2, font) && ok;
  if (leading) ok = addBoxesShortened(boxes, *leading, font) && ok;
  for (int i = 0; i < perNoteLeft.count(); ++i)
    if (perNoteLeft.get(i)) ok = addBoxLeft(boxes, *perNoteLeft.get(i), font) && ok;
  for (int i = 0; i < leftAligned.count(); ++i)
    if (leftAligned.get(i)) ok = addBoxLeft(boxes, *leftAligned.get(i), font) && ok;
  return ok;
}

bool qocLayoutChord::addFullHeightBox(qocLayoutBoxList& boxes, qocDrawFontVect& font) {
  if (extraItems.count() == 0) return true;
  return addBox(boxes, qocLayoutBox::kLeft, -headOffset - leftExtent - font.fullBoxMargin, 0, 0);
}

bool qocLayoutChord::layoutLeft(qocLayoutBoxList& boxes, int x, qocDrawFontVect& font) {
  edgeFirst = edgeSecond = leftExtent = 0;
  if (leading) {
    edgeFirst = leading->leftEdge();
    edgeSecond = leading->x + leading->width;
  }
  x = stackLeftAligned(x, 0, 0, font);
  x = stackPerNoteLeft(x, 0, 0, font);
  x = placeLeftElement(x, 0, 0, 0, leftElement);
  x = stackLeftSingles(x, 0, 0, 0, leftSingles, font);
  x = placeLeftSingle(x, 0, 0, 0, 0, single1, font);
  x = placeLeftSingle(x, 0, 0, 0, 0, single2, font);
  leftExtent = -x - headOffset;
  if (topElement || bottomElement) {
    const int top = placeTopElement(x, 0, 0, boxes, font, topElement);
    const int bottom = placeBottomElement(x, 0, 0, boxes, font, bottomElement);
    x = top < bottom ? top : bottom;
    leftExtent = -x - headOffset;
  }
  bool ok = publishBoxes(boxes, font);
  return addFullHeightBox(boxes, font) && ok;
}
