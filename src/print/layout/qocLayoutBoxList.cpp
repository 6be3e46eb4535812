/*
 * Owns a list of collision boxes and searches it for the edges that limit how close columns may
 * stand. Merging clones the other list's boxes, so each list deletes only its own, and the
 * pointers that searches hand out last until the list is cleared or reassigned. collectRightRun
 * and skipLeftRun stop at the first box of another side and so depend on the list's order, which
 * sortBoxes sets. The level and x searches scan the whole list and need no order beyond settling
 * ties.
 */
#include "qocLayoutBoxList.h"

#include <new>

#include "qoTrace.h"
#include "qocLayoutBox.h"

static const char* const kBoxListTag = "qocLayoutBoxList";

qocLayoutBoxList::qocLayoutBoxList() {}

qocLayoutBoxList::~qocLayoutBoxList() {
  clear();
}

bool qocLayoutBoxList::clear() {
  for (int i = 0; i < boxes.count(); ++i) delete boxes.get(i);
  boxes.clear();
  return true;
}

bool qocLayoutBoxList::assign(const qocLayoutBoxList& other) {
  // Without this test, assigning a list to itself would delete the boxes it is about to copy.
  if (&other == this) return true;
  clear();
  return mergeBoxes(other);
}

bool qocLayoutBoxList::mergeBoxes(const qocLayoutBoxList& other) {
  return mergeShifted(0, 0, other);
}

bool qocLayoutBoxList::appendBox(qocLayoutBox* box) {
  if (!box) return false;
  const int before = boxes.count();
  boxes.append(box);
  // The count shows whether the append took effect. A box that was not stored is deleted here, so
  // ownership passes to the list either way and the caller must not use the box after a failure.
  if (boxes.count() != before + 1) {
    delete box;
    traceLog("E:%s:%d\n", kBoxListTag, 1);
    return false;
  }
  return true;
}

qocLayoutBox* qocLayoutBoxList::addSide(int side, const qocLayoutBoxAnchor* anchor, int value,
                                        int level, int a, int b) {
  qocLayoutBox* box = new (std::nothrow) qocLayoutBox;
  if (!box) {
    traceLog("E:%s:%d\n", kBoxListTag, 2);
    return nullptr;
  }
  box->anchor = anchor;
  box->side = side;
  box->value = value;
  box->level = level;
  box->setRange(a, b);
  return appendBox(box) ? box : nullptr;
}

qocLayoutBox* qocLayoutBoxList::addLeftBox(const qocLayoutBoxAnchor* anchor, int value, int level,
                                           int a, int b) {
  return addSide(qocLayoutBox::kLeft, anchor, value, level, a, b);
}

qocLayoutBox* qocLayoutBoxList::addRightBox(const qocLayoutBoxAnchor* anchor, int value, int level,
                                            int a, int b) {
  return addSide(qocLayoutBox::kRight, anchor, value, level, a, b);
}

bool qocLayoutBoxList::mergeShifted(int dx, int dy, const qocLayoutBoxList& other) {
  // Counted first, so a list merged into itself copies each box once.
  const int n = other.boxes.count();
  for (int i = 0; i < n; ++i) {
    qocLayoutBox* copy = other.boxes.get(i)->clone();
    // Boxes copied before a failure stay in the list, so false can mean a partial merge.
    if (!copy) return false;
    copy->level += dx;
    copy->low += dy;
    copy->high += dy;
    if (!appendBox(copy)) return false;
  }
  return true;
}

bool qocLayoutBoxList::addBoxPair(const qocLayoutBoxAnchor* anchor, int value, int x, int y,
                                  int left, int right, int up, int down) {
  // Both edges are tried before the results are combined, so a failed left box does not keep the
  // right one out. Example: x 10, y 0, left 3, right 4, up 2 and down 6 give a left edge at level
  // 7 and a right edge at 14, both ranging from -2 to 6.
  const bool a = addLeftBox(anchor, value, x - left, y - up, y + down) != nullptr;
  const bool b = addRightBox(anchor, value, x + right, y - up, y + down) != nullptr;
  return a && b;
}

static bool boxBefore(const qocLayoutBox* a, const qocLayoutBox* b) {
  if (a->anchorKey() != b->anchorKey()) return a->anchorKey() < b->anchorKey();
  // kLeft is below kRight, so within one key the left edges come first. Boxes without an anchor
  // sort under key 0.
  return a->side < b->side;
}

bool qocLayoutBoxList::sortBoxes() {
  // Insertion sort: stable, and the lists are a few dozen boxes.
  for (int i = 1; i < boxes.count(); ++i) {
    qocLayoutBox* box = boxes.get(i);
    int j = i;
    // Stopping at an equal box is what keeps the sort stable.
    while (j > 0 && boxBefore(box, boxes.get(j - 1))) {
      *boxes.at(j) = boxes.get(j - 1);
      --j;
    }
    *boxes.at(j) = box;
  }
  return true;
}

bool qocLayoutBoxList::setStaff(const qocLayoutStaffOrigin* staff) {
  for (int i = 0; i < boxes.count(); ++i) boxes.get(i)->staff = staff;
  return true;
}

int qocLayoutBoxList::collectRightRun(int from, qoPtrList<qocLayoutBox*>& out) const {
  out.clear();
  int i = from < 0 ? 0 : from;
  for (; i < boxes.count() && boxes.get(i)->side == qocLayoutBox::kRight; ++i) {
    out.append(boxes.get(i));
  }
  // This is the index of the first box not taken, so skipLeftRun can go on from it to the next run
  // of right edges.
  return i;
}

int qocLayoutBoxList::skipLeftRun(int from) const {
  int i = from < 0 ? 0 : from;
  while (i < boxes.count() && boxes.get(i)->side == qocLayoutBox::kLeft) ++i;
  return i;
}

int qocLayoutBoxList::collectLeftAfter(int from, qoPtrList<qocLayoutBox*>& out,
                                       const qocLayoutBox* reference) const {
  if (!reference) return collectLeft(from, out);
  out.clear();
  int i = from < 0 ? 0 : from;
  for (; i < boxes.count(); ++i) {
    qocLayoutBox* box = boxes.get(i);
    // The key has to be greater than the reference's, so edges of the reference's own column are
    // left out.
    if (box->side == qocLayoutBox::kLeft && box->anchorKey() > reference->anchorKey()) {
      out.append(box);
    }
  }
  return i;
}

int qocLayoutBoxList::collectLeft(int from, qoPtrList<qocLayoutBox*>& out) const {
  out.clear();
  int i = from < 0 ? 0 : from;
  for (; i < boxes.count(); ++i) {
    if (boxes.get(i)->side == qocLayoutBox::kLeft) out.append(boxes.get(i));
  }
  return i;
}

int qocLayoutBoxList::minLeftLevelInBand(int initial, int key, int low, int high) const {
  // The initial value is also an upper limit, and it comes back unchanged when nothing matches.
  // Example: initial 0 with levels -3 and 2 gives -3.
  int result = initial;
  for (int i = 0; i < boxes.count(); ++i) {
    const qocLayoutBox* box = boxes.get(i);
    if (box->side != qocLayoutBox::kLeft || box->anchorKey() != key) continue;
    if (box->coversBand(low, high) && box->level < result) result = box->level;
  }
  return result;
}

int qocLayoutBoxList::minLeftLevel(int initial, int key) const {
  int result = initial;
  for (int i = 0; i < boxes.count(); ++i) {
    const qocLayoutBox* box = boxes.get(i);
    if (box->side == qocLayoutBox::kLeft && box->anchorKey() == key && box->level < result) {
      result = box->level;
    }
  }
  return result;
}

// Two boxes share a height; one without range meets every other.
static bool boxesMeet(const qocLayoutBox* a, const qocLayoutBox* b) {
  if (a->isUnbounded() || b->isUnbounded()) return true;
  return !(a->high < b->low || b->high < a->low);
}

int qocLayoutBoxList::minGapTo(int initial, int key, const qocLayoutBoxList& other) const {
  int result = initial;
  for (int i = 0; i < boxes.count(); ++i) {
    const qocLayoutBox* left = boxes.get(i);
    if (left->side != qocLayoutBox::kLeft || left->anchorKey() != key) continue;
    // Kept apart from reach because right levels can be negative: a lone right edge at -4 must
    // give a reach of -4, not the starting 0.
    bool found = false;
    int reach = 0;
    for (int j = 0; j < other.boxes.count(); ++j) {
      const qocLayoutBox* right = other.boxes.get(j);
      // Only the left edges are matched by key; right edges of the other list count whatever their
      // key.
      if (right->side != qocLayoutBox::kRight || !boxesMeet(left, right)) continue;
      if (!found || right->level > reach) reach = right->level;
      found = true;
    }
    // Example: a left edge at -3 meeting right edges at 5 and 8 gives -3 - 8 = -11, which replaces
    // an initial 0. A negative result means the edges overlap by that much.
    if (found && left->level - reach < result) result = left->level - reach;
  }
  return result;
}

qocLayoutBox* qocLayoutBoxList::leftmostInBand(int key, int low, int high) const {
  qocLayoutBox* best = nullptr;
  for (int i = 0; i < boxes.count(); ++i) {
    qocLayoutBox* box = boxes.get(i);
    if (box->side != qocLayoutBox::kLeft || box->anchorKey() != key) continue;
    if (!box->coversBand(low, high)) continue;
    // Of boxes at the same level, the earlier in the list wins.
    if (!best || box->level < best->level) best = box;
  }
  return best;
}

qocLayoutBox* qocLayoutBoxList::rightmostInBand(int& level, int low, int high) const {
  qocLayoutBox* best = nullptr;
  for (int i = 0; i < boxes.count(); ++i) {
    qocLayoutBox* box = boxes.get(i);
    if (box->side != qocLayoutBox::kRight || !box->coversBand(low, high)) continue;
    if (!best || box->level > best->level) best = box;
  }
  // Without a match the caller's level stays as it was, so it can hold a default.
  if (best) level = best->level;
  return best;
}

qocLayoutBox* qocLayoutBoxList::extremeX(int& x, int low, int high, bool skipValue1,
                                         bool largest) const {
  qocLayoutBox* best = nullptr;
  int bestX = 0;
  for (int i = 0; i < boxes.count(); ++i) {
    qocLayoutBox* box = boxes.get(i);
    if ((skipValue1 && box->value == 1) || !box->coversBand(low, high)) continue;
    // Adding the anchor's x makes boxes of different columns comparable; leftmostInBand and
    // rightmostInBand compare levels alone. The side is not tested, so left and right edges both
    // compete.
    const int bx = box->absoluteX();
    // bestX means nothing until a first box is found, so best is tested before it.
    if (!best || (largest ? bx > bestX : bx < bestX)) {
      best = box;
      bestX = bx;
    }
  }
  if (best) x = bestX;
  return best;
}

qocLayoutBox* qocLayoutBoxList::leftmostNotValue1(int& x, int low, int high) const {
  return extremeX(x, low, high, true, false);
}

qocLayoutBox* qocLayoutBoxList::leftmostAny(int& x, int low, int high) const {
  return extremeX(x, low, high, false, false);
}

// Boxes of value 1 take part here as in leftmostAny, and x keeps the caller's value when the
// answer is null.
qocLayoutBox* qocLayoutBoxList::rightmostAny(int& x, int low, int high) const {
  return extremeX(x, low, high, false, true);
}
