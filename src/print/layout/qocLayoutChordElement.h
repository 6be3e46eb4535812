#pragma once
// One symbol a chord column stacks on its left side (accidentals, arpeggio
// and grace marks, fingerings and the like) or places over or under it:
// where it stands and how far it reaches, in layout dots from its
// reference point, y downward. The chord moves it; the part layout decides
// what it stands for and overrides the hooks.

class qocDrawFontVect;
class qocLayoutBoxAnchor;
class qocLayoutBoxList;

class qocLayoutChordElement {
public:
  qocLayoutChordElement()
      : x(0),
        y(0),
        leftExtension(0),
        width(0),
        topExtent(0),
        bottomExtent(0),
        offset(0),
        groupKey(0),
        noteStep(0),
        secondKey(0) {}
  virtual ~qocLayoutChordElement() {}

  // Measures itself before it is placed; unit is the font's unit it asks
  // for. True.
  virtual bool prepare(qocDrawFontVect&, int) { return true; }
  // Shapes itself between the chord's two end positions (the further left
  // element). True.
  virtual bool shape(int, int, int, int, int) { return true; }
  // After its x and y are set. True.
  virtual bool finish(int, int) { return true; }
  // The element's own collision boxes with its reference at (x, y) (a
  // grouped left symbol): a left box at its left edge - margin and a right
  // box at its right edge + margin, over its height. False without memory.
  virtual bool addBoxes(qocLayoutBoxList& boxes, const qocLayoutBoxAnchor* anchor, int x, int y,
                        int margin) const;
  // Open rectangles [x - leftExtension, x + width) by [y + offset - top,
  // y + offset + bottom) meet.
  bool meets(const qocLayoutChordElement& other) const;
  int leftEdge() const { return x - leftExtension; }

  int x;
  int y;
  int leftExtension;
  int width;
  int topExtent;
  int bottomExtent;
  int offset;     // vertical offset of the glyph from y
  int groupKey;   // sort keys: group, then note step, then secondKey descending
  int noteStep;   // the note's step position
  int secondKey;
};
