/*
 * Lays out what stands around one chord: the symbols stacked to its left, their collision boxes,
 * the marks above and below, and the ties. layoutLeft drives the left side by passing a running x
 * from helper to helper; what it ends at becomes leftExtent. The box list is shared state:
 * grouped, top and bottom symbols both read it and add to it, so the order of the stages decides
 * which symbol gives way. sortMarks must fill the mark lists before placeNearMarks and
 * placeFarMarks rest them on the contours, and distributeTieDirections must run before
 * layoutTieShapes, which reads the directions.
 */
#include "qocLayoutChord.h"

#include "qocCurveShape.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutBox.h"
#include "qocLayoutBoxList.h"
#include "qocLayoutChordElement.h"
#include "qocLayoutColumn.h"
#include "qocLayoutColumnValue.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutLineObject.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSymbol.h"

// Owned pointers start null so that a chord whose lists and elements were never filled can still
// be destroyed. rangeUsed starts at 0 so that the first extendRange call sets a range instead of
// widening the zeros.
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

// tiesNegative and tiesPositive point to the same ties that clearTies frees here, so they are not
// deleted a second time. Marks, symbols and items belong to others and are left alone.
qocLayoutChord::~qocLayoutChord() {
  clearTies();
  deleteAll(perNoteLeft);
  deleteAll(leftAligned);
  deleteAll(groupedLeft);
  deleteAll(leftSingles);
  delete single1;
  delete single2;
  delete leftElement;
  delete topElement;
  delete bottomElement;
  delete leading;
  for (int i = 0; i < attachments.count(); ++i) delete attachments.get(i);
  attachments.clear();
  for (int i = 0; i < values.count(); ++i) delete values.get(i);
  values.clear();
}

bool qocLayoutChord::clearTies() {
  for (int i = 0; i < ties.count(); ++i) delete ties.get(i);
  ties.clear();
  return true;
}

// Works in two passes because the common x depends on the widest element, known only once all are
// prepared. With x 0, widths 10 and 14 and left extensions 2 and 3, both elements stand at -14 and
// the answer is -17.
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
    // All share one left edge, so a narrower element leaves its spare width on the side towards
    // the heads.
    e->x = x - w;
    e->y = e->noteStep * font.unitHeight();
    e->finish(b, c);
  }
  return x - w - m;
}

// Strict order: group key rising, then note step rising, then second key falling. Equal elements
// compare false both ways, which is what keeps the insertion sort stable.
static bool elementBefore(const qocLayoutChordElement* a, const qocLayoutChordElement* b) {
  if (a->groupKey != b->groupKey) return a->groupKey < b->groupKey;
  if (a->noteStep != b->noteStep) return a->noteStep < b->noteStep;
  return a->secondKey > b->secondKey;
}

static void sortElements(qoPtrList<qocLayoutChordElement*>& list) {
  // Insertion sort: stable, and a chord has few symbols.
  for (int i = 1; i < list.count(); ++i) {
    // Held aside while larger entries move one slot up; the slot it finally takes is the one the
    // last move left free.
    qocLayoutChordElement* e = list.get(i);
    int j = i;
    while (j > 0 && elementBefore(e, list.get(j - 1))) {
      *list.at(j) = list.get(j - 1);
      --j;
    }
    *list.at(j) = e;
  }
}

// Sorting first fixes who gets the place nearest x: an earlier element stays put and a later one
// gives way to it.
int qocLayoutChord::stackPerNoteLeft(int x, int b, int c, qocDrawFontVect& font) {
  int answer = x;
  sortElements(perNoteLeft);
  qoPtrList<qocLayoutChordElement*> placed;
  // The floor of 1 matters for narrow fonts: a unit width of 3 gives 3 / 4 = 0, and step is a
  // divisor below.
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
      // After a jump the element may meet one that was already checked, so the scan over placed
      // repeats until a full pass moves nothing.
      moved = false;
      for (int k = 0; k < placed.count(); ++k) {
        const qocLayoutChordElement* p = placed.get(k);
        if (!e->meets(*p)) continue;
        // The overlap is the distance from the left edge of p to the right edge of e, rounded up
        // to whole steps. With step 2 and an overlap of 5, (5 + 1) / 2 = 3 steps move e left by 6.
        // The 64-bit arithmetic keeps huge extents from overflowing before the result is narrowed.
        const long long over = (long long)e->x + e->width - p->leftEdge();
        const long long steps = (over + step - 1) / step;
        const long long to = (long long)e->x - steps * step;
        e->x = to < -0x3fffffff ? -0x3fffffff : (int)to;
        moved = true;
      }
    }
    // The last element need not reach furthest left, since one that meets nothing stays near x, so
    // the minimum is taken over all of them.
    if (e->leftEdge() < answer) answer = e->leftEdge();
    e->finish(b, c);
    placed.append(e);
  }
  return answer;
}

// The leftmost left box of column other than heads and stems (value 1),
// not right of x: parentheses and the like the left symbols must clear.
static int leftOfColumnBoxes(const qocLayoutBoxList& boxes, const qocLayoutColumn* column, int x) {
  for (int i = 0; i < boxes.count(); ++i) {
    const qocLayoutBox* box = boxes.box(i);
    // The list holds boxes of other columns too, so the anchor test is what limits the scan to
    // this chord's column.
    if (box->side != qocLayoutBox::kLeft || box->anchor != column || box->value == 1) continue;
    if (box->level < x) x = box->level;
  }
  return x;
}

// One pass over the boxes is enough: the shift is purely horizontal, so the set of boxes met in
// height does not change, and the most negative gap clears them all at once.
int qocLayoutChord::placeGroupMember(qocLayoutChordElement* member, int x, int b, int c,
                                     qocLayoutBoxList& boxes, qocDrawFontVect& font) {
  if (!member) return x;
  member->prepare(font, font.unitWidth());
  member->y = member->noteStep * font.unitHeight();
  // A temporary list keeps the member's own boxes out of the comparison. It deletes them on
  // return, which is fine because mergeShifted adds copies to boxes.
  qocLayoutBoxList own;
  // If the boxes cannot be added the member gets no x, finish is not called, and the caller's x
  // stands.
  if (!member->addBoxes(own, column, x - member->width, member->y, font.boxMargin)) return x;
  // The member jumps left past every left box of the column its right box
  // meets in height; a box without range meets every height.
  long long shift = 0;
  for (int i = 0; i < own.count(); ++i) {
    const qocLayoutBox* right = own.box(i);
    if (right->side != qocLayoutBox::kRight) continue;
    for (int k = 0; k < boxes.count(); ++k) {
      const qocLayoutBox* left = boxes.box(k);
      if (left->side != qocLayoutBox::kLeft || left->anchor != column) continue;
      // Ranges that merely touch count as meeting, because a box is skipped only when one range
      // ends strictly before the other begins.
      if (!left->isUnbounded() && (left->high < right->low || right->high < left->low)) continue;
      // Negative when the member reaches over the left box. With the member's right box at -2 and
      // left boxes at -12 and -7, the gaps are -10 and -5, and the shift becomes -10.
      const long long gap = (long long)left->level - right->level;
      if (gap < shift) shift = gap;
    }
  }
  if (shift < -0x3fffffff) shift = -0x3fffffff;
  // Recording the shifted boxes now is what makes the members placed after this one keep clear of
  // it.
  boxes.mergeShifted((int)shift, 0, own);
  member->x = x - member->width + (int)shift;
  member->finish(b, c);
  return member->leftEdge();
}

// Every member starts from the same x, not from the edge of the one before; the boxes recorded by
// placeGroupMember keep them apart. An empty range answers x.
int qocLayoutChord::placeLeftGroup(int first, int end, int x, int b, int c,
                                   qocLayoutBoxList& boxes, qocDrawFontVect& font) {
  if (first < 0) first = 0;
  if (end > groupedLeft.count()) end = groupedLeft.count();
  if (first >= end) return x;
  // The outermost notes first: their symbols take the places nearest the
  // heads, the inner ones fit around them.
  int answer = x;
  const int order[2] = {first, end - 1};
  // In a run of one, first and end - 1 are the same member, so the loop runs once to avoid placing
  // it twice. For first 3 and end 7 the members go in the order 3, 6, 4, 5.
  for (int k = 0; k < (end - first > 1 ? 2 : 1); ++k) {
    const int edge = placeGroupMember(groupedLeft.get(order[k]), x, b, c, boxes, font);
    if (edge < answer) answer = edge;
  }
  for (int i = first + 1; i < end - 1; ++i) {
    const int edge = placeGroupMember(groupedLeft.get(i), x, b, c, boxes, font);
    if (edge < answer) answer = edge;
  }
  return answer;
}

// The sort puts equal group keys next to each other, which the run search relies on. Keys 1, 1, 2
// give the runs [0, 2) and [2, 3), and the second starts from the edge the first one answered.
int qocLayoutChord::stackGroupedLeft(int x, int b, int c, qocLayoutBoxList& boxes,
                                     qocDrawFontVect& font) {
  sortElements(groupedLeft);
  int start = 0;
  while (start < groupedLeft.count()) {
    const qocLayoutChordElement* head = groupedLeft.get(start);
    int end = start + 1;
    while (end < groupedLeft.count() && groupedLeft.get(end) && head &&
           groupedLeft.get(end)->groupKey == head->groupKey) {
      ++end;
    }
    x = placeLeftGroup(start, end, x, b, c, boxes, font);
    start = end;
  }
  return x;
}

// The font's head gap and c separate the element from what lies to its right, while b is added
// beyond its left edge for the next one. With x -20, head gap 3, width 8, left extension 2 and b
// and c 0, the element stands at -31 and the answer is -33.
int qocLayoutChord::placeLeftSingle(int x, int b, int c, int d, int e,
                                    qocLayoutChordElement* element, qocDrawFontVect& font) {
  if (!element) return x;
  element->prepare(font, font.unitWidth());
  element->y = 0;
  element->x = x - (font.headGap + c + element->width);
  element->finish(d, e);
  return element->x - element->leftExtension - b;
}

// Going backwards puts the last element nearest the heads and the first one outermost.
int qocLayoutChord::stackLeftSingles(int x, int b, int c, int d,
                                     const qoPtrList<qocLayoutChordElement*>& list,
                                     qocDrawFontVect& font) {
  for (int i = list.count() - 1; i >= 0; --i)
    x = placeLeftSingle(x, b, c, d, 0, list.get(i), font);
  return x;
}

int qocLayoutChord::placeLeftElement(int x, int b, int c, int d, qocLayoutChordElement* element) {
  if (!element) return x;
  // Called before width and leftExtension are read, so that whatever it changes in them counts in
  // the placement.
  element->shape(endFirst, endSecond, shapeA, shapeB, d);
  element->x = x - (c + element->width);
  return element->x - element->leftExtension - b;
}

// The two ends are not treated alike: a value on first gives -1, one on second gives 0. With first
// 0 and second 8, 3 gives -1, 4 gives 0, 5 gives 1, 8 gives 0 and 9 gives 1.
int qocLayoutChord::sideOf(int first, int second, int value) const {
  if (value < first) return -1;
  if (value > second) return 1;
  const long long toFirst = (long long)value - first, toSecond = (long long)second - value;
  if (toFirst < toSecond) return -1;
  if (toFirst > toSecond) return value == second ? 0 : 1;
  return 0;
}

// Takes the leftmost of the column's left boxes in the band and puts the element's right edge one
// head gap before it. With head offset 6, a box at -10, head gap 2 and width 5 the limit is -17;
// without a box it is -6.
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

// With a part, the position comes from the boxes in the list and not from x, which is only the
// answer when nothing is placed. The prepare call must come first, since topExtent and width feed
// topLimit.
int qocLayoutChord::placeTopElement(int x, int b, int c, qocLayoutBoxList& boxes,
                                    qocDrawFontVect& font, qocLayoutChordElement* element) {
  if (!element) return x;
  element->y = 0;
  element->prepare(font, font.unitWidth());
  if (!hasPart) return x;
  // Two unit heights make one staff space and y grows downward: a spacing of 3 with unit height 4
  // gives -24.
  const int d = spaceAbove * -2 * font.unitHeight();
  element->x = topLimit(boxes, d - element->topExtent, d, *element, font);
  const int answer = element->x - element->leftExtension - font.unitWidth();
  // The range 0, 0 stands for every height, so a bottom element placed afterwards also has to
  // clear this box.
  addBox(boxes, qocLayoutBox::kLeft, answer, 0, 0);
  element->finish(b, c);
  return answer;
}

// Mirrors placeTopElement below the staff: the band starts at d and runs down by bottomExtent.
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

// The lists are emptied first, so a repeated call does not file a mark twice. Marks of other type
// codes land in no list.
bool qocLayoutChord::sortMarks() {
  nearFirst.clear();
  nearSecond.clear();
  farFirst.clear();
  farSecond.clear();
  for (int i = 0; i < marks.count(); ++i) {
    qocLayoutSymbol* mark = marks.get(i);
    if (!mark || !mark->item) continue;
    const qocItem* item = mark->item;
    // A result of 0 counts as the first side. With ends -2 and 6, row 2 lies in the exact middle
    // and goes first, while row 3 is nearer the second end and goes second.
    const bool second = sideOf(endFirst, endSecond, item->startRow) > 0;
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

// placeNearMarks starts both limits at 0, so the reach always includes 0: marks between -30 and
// -20 give markMin -30 and markMax 0.
bool qocLayoutChord::noteMarkExtent(const qocLayoutOutline& shape) {
  for (int i = 0; i < shape.count(); ++i) {
    const qocLayoutOutlineSegment* segment = shape.segment(i);
    const int ys[2] = {segment->start.y, segment->end.y};
    for (int k = 0; k < 2; ++k) {
      if (ys[k] < markMin) markMin = ys[k];
      if (ys[k] > markMax) markMax = ys[k];
    }
  }
  return true;
}

bool qocLayoutChord::notifyLineObjects(int value) {
  for (int i = 0; i < lineObjects.count(); ++i)
    if (lineObjects.get(i)) lineObjects.get(i)->takeLineValue(value);
  return true;
}

static void moveShape(qocLayoutOutline& shape, int dy) {
  for (int i = 0; i < shape.count(); ++i) {
    qocLayoutOutlineSegment* segment = shape.segment(i);
    segment->start.y += dy;
    segment->end.y += dy;
  }
}

// Marks stack in list order, because each placed shape joins the contour the next one rests on.
// The push points outward, negative above and positive below, as y grows downward. A failed step
// is remembered in ok but does not stop the remaining marks.
bool qocLayoutChord::placeMarks(qoPtrList<qocLayoutSymbol*>& list, qocLayoutOutline& contour,
                                bool above, int floor, int push, bool measure,
                                const qocBarLayout* bar, qocPagePartRef& context,
                                qocDrawFontVect& font) {
  bool ok = true;
  for (int i = 0; i < list.count(); ++i) {
    qocLayoutSymbol* mark = list.get(i);
    if (!mark || !mark->item) continue;
    // The glyph is measured and the offset reset before the edges are taken, so a repeated layout
    // starts from the mark's own place instead of adding to the earlier shift.
    mark->measureGlyph(context, 0, 0);
    mark->yOffset = 0;
    mark->placeInBar(bar);
    // The shape is the mark's top and bottom edge widened by a quarter
    // unit: its bottom rests on the contour, its top joins it for the next.
    qocLayoutOutline shape, edge;
    const int margin = font.unitWidth() / 4;
    ok = mark->setTopSegmentWide(edge, margin) && shape.merge(edge) && ok;
    ok = mark->setBottomSegmentWide(edge, margin) && shape.merge(edge) && ok;
    const int shift = above ? contour.shiftAbove(shape, floor, 1) - push
                            : contour.shiftBelow(shape, floor, 1) + push;
    // A near mark records its placement as the chord's note-side limit on
    // its side, so the last one placed (the outermost) leaves its own.
    if (measure) (above ? nearLimitAbove : nearLimitBelow) = shift;
    mark->yOffset += shift;
    mark->absoluteY += shift;
    // The shape was built at the unshifted height; it has to move with the mark before it is
    // merged, or the next mark would rest on the wrong edge.
    moveShape(shape, shift);
    ok = contour.merge(shape) && ok;
    if (measure) noteMarkExtent(shape);
  }
  return ok;
}

bool qocLayoutChord::placeNearMarks(qocLayoutOutline& upper, qocLayoutOutline& lower,
                                    const qocBarLayout* bar, qocPagePartRef& context,
                                    qocDrawFontVect& font) {
  markMin = markMax = 0;
  // A layout of the line again starts from no near mark.
  nearLimitAbove = nearLimitBelow = 0;
  bool ok = placeMarks(nearFirst, upper, true, 0, 0, true, bar, context, font);
  // The call stands before ok so that the lower marks are placed even when the upper ones failed.
  return placeMarks(nearSecond, lower, false, 0, 0, true, bar, context, font) && ok;
}

// Given the contours that placeNearMarks has already grown, the far marks land outside the near
// ones. The push applies to each mark, so stacked far marks also keep one unit width between them.
// Measuring is off, which leaves markMin, markMax and the near limits describing the near marks
// alone.
bool qocLayoutChord::placeFarMarks(qocLayoutOutline& upper, qocLayoutOutline& lower,
                                   const qocBarLayout* bar, int baseAbove, int baseBelow,
                                   qocPagePartRef& context, qocDrawFontVect& font) {
  const int h = font.unitWidth();
  bool ok = placeMarks(farFirst, upper, true, baseAbove, h, false, bar, context, font);
  return placeMarks(farSecond, lower, false, baseBelow, h, false, bar, context, font) && ok;
}

// above and below go in through the request and come back from it, even when measuring fails, so
// successive ties build on each other's reach. endDistance and direction must be set beforehand.
static bool shapeTie(qocCurveShape& tie, int& above, int& below, qocDrawFontVect& font) {
  qocCurveRequest request;
  request.step = font.unitHeight();
  request.size = tie.endDistance;
  request.flag = tie.direction == 1 ? 0 : 1;
  request.above = above;
  request.below = below;
  const bool ok = tie.measureCurve(request);
  above = request.above;
  below = request.below;
  return ok;
}

bool qocLayoutChord::layoutTieShapes(int& above, int& below, qocDrawFontVect& font) {
  const int n = ties.count();
  if (n == 0) return true;
  const int distance = 2 * font.unitHeight();
  qocCurveShape* lone = ties.get(0);
  if (n == 1 && lone && lone->continuing) {
    // Arriving from an earlier line: neither end stands at this chord.
    lone->endDistance = distance;
    lone->startEnd.value1 = 0;
    lone->endEnd.value1 = 0;
    lone->prepareEnds();
    return shapeTie(*lone, above, below, font);
  }
  for (int i = 0; i < n; ++i) {
    qocCurveShape* tie = ties.get(i);
    if (!tie) continue;
    tie->chordTie = 1;
    tie->startEnd.value1 = 1;
    tie->endEnd.value1 = 1;
    tie->endDistance = distance;
  }
  // Only the outermost two ties get their ends prepared, after the loop has set their distance and
  // end values; a single tie is prepared once.
  if (ties.get(0)) ties.get(0)->prepareEnds();
  if (n > 1 && ties.get(n - 1)) ties.get(n - 1)->prepareEnds();
  bool ok = true;
  for (int i = 0; i < n; ++i)
    if (ties.get(i)) ok = shapeTie(*ties.get(i), above, below, font) && ok;
  return ok;
}

// A lone tie keeps its direction. Otherwise the middle one of an odd count follows direction: five
// ties become -1, -1, -1, 1, 1 when it is 1, and -1, -1, 1, 1, 1 when it is not.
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

// Expects which from 0 to 2 and a not above b, as the two are not swapped. A first call with 5, 9
// and a second with 7, 12 leave [5, 12].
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

// Value 2 and the column as anchor make these boxes visible to leftOfColumnBoxes and topLimit,
// which filter on them. Passing 0, 0 as the range asks for a box over every height.
bool qocLayoutChord::addBox(qocLayoutBoxList& boxes, int side, int level, int low, int high) {
  qocLayoutBox* box = side == qocLayoutBox::kLeft ? boxes.addLeftBox(column, 2, level, low, high)
                                                  : boxes.addRightBox(column, 2, level, low, high);
  return box != nullptr;
}

// Extents are measured away from y + offset: y 20, offset -2, top extent 7 and bottom extent 5
// cover 11 to 23.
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

// Cutting the top of the left box and the bottom of the right one leaves room at two opposite
// corners. With unit height 4, an element from 10 to 30 gets a left box over 12 to 30 and a right
// box over 10 to 28.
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

// Reads the elements' final x, so it has to follow all the placing. One failed box makes the
// answer false, but the other elements still get theirs.
bool qocLayoutChord::publishBoxes(qocLayoutBoxList& boxes, qocDrawFontVect& font) {
  bool ok = true;
  if (single1) ok = addBoxesBoth(boxes, *single1, font) && ok;
  if (single2) ok = addBoxesBoth(boxes, *single2, font) && ok;
  if (leading) ok = addBoxesShortened(boxes, *leading, font) && ok;
  for (int i = 0; i < groupedLeft.count(); ++i)
    if (groupedLeft.get(i)) ok = addBoxesBoth(boxes, *groupedLeft.get(i), font) && ok;
  for (int i = 0; i < perNoteLeft.count(); ++i)
    if (perNoteLeft.get(i)) ok = addBoxLeft(boxes, *perNoteLeft.get(i), font) && ok;
  for (int i = 0; i < leftAligned.count(); ++i)
    if (leftAligned.get(i)) ok = addBoxLeft(boxes, *leftAligned.get(i), font) && ok;
  return ok;
}

bool qocLayoutChord::addFullHeightBox(qocLayoutBoxList& boxes, qocDrawFontVect& font) {
  if (extraItems.count() == 0) return true;
  // leftExtent must be final here. With head offset 5, left extent 20 and margin 3 the box stands
  // at -28.
  return addBox(boxes, qocLayoutBox::kLeft, -headOffset - leftExtent - font.fullBoxMargin, 0, 0);
}

// The boxes added here stay in the list, and a second run over the same list would treat them as
// obstacles and move the symbols further left.
bool qocLayoutChord::layoutLeft(qocLayoutBoxList& boxes, int x, qocDrawFontVect& font) {
  edgeFirst = edgeSecond = leftExtent = 0;
  if (leading) {
    // The leading element is expected to be in place already; its edges are recorded but x does
    // not move for it.
    edgeFirst = leading->leftEdge();
    edgeSecond = leading->x + leading->width;
  }
  x = stackGroupedLeft(x, 0, 0, boxes, font);
  // The stages after this one go by x alone and do not test boxes, so x first has to clear what
  // the column already has on its left.
  x = leftOfColumnBoxes(boxes, column, x);
  x = stackLeftAligned(x, 0, 0, font);
  x = stackPerNoteLeft(x, 0, 0, font);
  x = placeLeftElement(x, 0, 0, 0, leftElement);
  x = stackLeftSingles(x, 0, 0, 0, leftSingles, font);
  x = placeLeftSingle(x, 0, 0, 0, 0, single1, font);
  x = placeLeftSingle(x, 0, 0, 0, 0, single2, font);
  // Turns the x reached into a distance beyond the heads: x -30 with head offset 6 gives 24.
  leftExtent = -x - headOffset;
  if (topElement || bottomElement) {
    const int top = placeTopElement(x, 0, 0, boxes, font, topElement);
    const int bottom = placeBottomElement(x, 0, 0, boxes, font, bottomElement);
    // An absent element answers x unchanged, so the edge of the stack then stays in the
    // comparison.
    x = top < bottom ? top : bottom;
    leftExtent = -x - headOffset;
  }
  bool ok = publishBoxes(boxes, font);
  return addFullHeightBox(boxes, font) && ok;
}
