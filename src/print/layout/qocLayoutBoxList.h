#pragma once
// The collision boxes of a part in one bar, which the bar's spacing reads
// to keep note columns apart: how far a column reaches left at a height,
// how far the previous one reaches right, the smallest gap between them.
// The list owns its boxes. Searches scan in list order and keep the first
// box found among equals; their out values are written only when a box
// qualifies. Ranges [low, high] overlap unless one ends before the other
// begins; a box without range overlaps every band.

#include "qoPtrList.h"

class qocLayoutBox;
class qocLayoutBoxAnchor;
class qocLayoutStaffOrigin;

class qocLayoutBoxList {
public:
  qocLayoutBoxList();
  qocLayoutBoxList(const qocLayoutBoxList&) = delete;
  qocLayoutBoxList& operator=(const qocLayoutBoxList&) = delete;
  virtual ~qocLayoutBoxList();

  // Deletes every box. True.
  virtual bool clear();
  // Becomes a copy of other; false when a copy cannot be allocated.
  virtual bool assign(const qocLayoutBoxList& other);
  // Appends a copy of every box of other; false when one cannot be made.
  virtual bool mergeBoxes(const qocLayoutBoxList& other);
  // Takes box over; false (box deleted) when the list cannot grow.
  virtual bool appendBox(qocLayoutBox* box);
  // A new left-edge (right-edge) box over [min(a, b), max(a, b)]; none
  // without memory.
  virtual qocLayoutBox* addLeftBox(const qocLayoutBoxAnchor* anchor, int value, int level, int a,
                                   int b);
  virtual qocLayoutBox* addRightBox(const qocLayoutBoxAnchor* anchor, int value, int level, int a,
                                    int b);
  // Copies of other's boxes with the level moved by dx and the range by dy.
  virtual bool mergeShifted(int dx, int dy, const qocLayoutBoxList& other);
  // A left box at x - left and a right box at x + right, both over
  // [y - up, y + down].
  virtual bool addBoxPair(const qocLayoutBoxAnchor* anchor, int value, int x, int y, int left,
                          int right, int up, int down);
  // By anchor key, then left before right; equal boxes keep their order.
  virtual bool sortBoxes();
  virtual bool setStaff(const qocLayoutStaffOrigin* staff);

  // out becomes the right-edge boxes from index from on, up to the first
  // that is not one; answers that index.
  virtual int collectRightRun(int from, qoPtrList<qocLayoutBox*>& out) const;
  // The first index from from on whose box is not a left edge.
  virtual int skipLeftRun(int from) const;
  // Without reference collectLeft; otherwise out becomes the left-edge
  // boxes from index from on whose key is above the reference's. Answers
  // the index reached (the count).
  virtual int collectLeftAfter(int from, qoPtrList<qocLayoutBox*>& out,
                               const qocLayoutBox* reference) const;
  virtual int collectLeft(int from, qoPtrList<qocLayoutBox*>& out) const;
  // The smallest of initial and the levels of the key's left edges that
  // meet [low, high].
  virtual int minLeftLevelInBand(int initial, int key, int low, int high) const;
  virtual int minLeftLevel(int initial, int key) const;
  // For each left edge of key that some right edge of other meets in
  // height: its level less other's largest right level there; the smallest
  // of those and initial.
  virtual int minGapTo(int initial, int key, const qocLayoutBoxList& other) const;
  virtual qocLayoutBox* leftmostInBand(int key, int low, int high) const;
  virtual qocLayoutBox* rightmostInBand(int& level, int low, int high) const;
  // By absolute x, over boxes whose value is not 1, or over all boxes.
  virtual qocLayoutBox* leftmostNotValue1(int& x, int low, int high) const;
  virtual qocLayoutBox* leftmostAny(int& x, int low, int high) const;
  virtual qocLayoutBox* rightmostAny(int& x, int low, int high) const;

  int count() const { return boxes.count(); }
  qocLayoutBox* box(int i) const { return boxes.get(i); }

  qoPtrList<qocLayoutBox*> boxes;  // owned

private:
  qocLayoutBox* addSide(int side, const qocLayoutBoxAnchor* anchor, int value, int level, int a,
                        int b);
  qocLayoutBox* extremeX(int& x, int low, int high, bool skipValue1, bool largest) const;
};
