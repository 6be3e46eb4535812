#pragma once
// A score item engraved at one position outside the note heads (clefs,
// keys, articulations, dynamics, texts, tempo and breath marks) as the
// print layout places it: measured from the item's own drawing, offset in
// its column by the item's alignment value (its align field, 0 to 13),
// tested against its neighbours and given to the staff's contours and the
// bar's collision boxes. Extents are distances from the reference point
// (left and top toward smaller x and y). The symbol holds references only;
// the part layouts and item sets that own it delete it.

#include "qoPoint.h"
#include "qoPtrList.h"

class qocBarLayout;
class qocDrawFontVect;
class qocItem;
class qocLayoutBoxList;
class qocLayoutColumn;
class qocLayoutItemRef;
class qocLayoutOutline;
class qocPagePartRef;

class qocLayoutSymbol {
public:
  // A symbol needs a column: the item bank's maker makes none without.
  qocLayoutSymbol(int barIndex, qocLayoutColumn* column, qocItem* item);
  qocLayoutSymbol(const qocLayoutSymbol&) = delete;
  qocLayoutSymbol& operator=(const qocLayoutSymbol&) = delete;
  // Deletes the attached item references.
  virtual ~qocLayoutSymbol();

  // The column's kind, 0 without column.
  virtual int columnKind() const;
  // The item's row x step, 0 without item.
  virtual int itemYOffset(int step) const;
  // A breath mark (48) outside a line-start column (kind 6).
  virtual bool isBreathOutside() const;
  // measureGlyph without extra offsets; a clef, key or time column (kinds 2
  // to 4, 8 to 10, 23 to 25) keeps the text gap before and after it; the
  // y offset becomes the item's row in steps; then growExtents.
  virtual bool measure(qocPagePartRef& context, int& above, int& below);
  // The x offset by the item's alignment value (see the source's table).
  virtual bool placeX(const qoPtrList<qocBarLayout*>& bars, qocPagePartRef& context, int barIndex,
                      qocDrawFontVect& font);
  // absoluteX = x offset + the bar's x + the column's x; absoluteY = y offset.
  virtual bool placeInBar(const qocBarLayout* bar);
  // placeInBar with the symbol's own bar; false when the list lacks it.
  virtual bool placeInBars(const qoPtrList<qocBarLayout*>& bars);
  virtual int centreY() const;
  // The context takes the bar's score index and width; measureGlyph,
  // placeX, placeInBars.
  virtual bool layout(const qoPtrList<qocBarLayout*>& bars, int barIndex, qocPagePartRef& context,
                      qocDrawFontVect& font);
  // The grid line above (below) absoluteY for step s, the value itself on
  // the grid: v - s - (v mod s) and v + s - (v mod s), the remainder taking
  // the sign of v. A step of 0 or less answers the value unchanged.
  virtual int snapUpValue(int step) const;
  virtual int snapDownValue(int step) const;
  // Onto the grid: beyond the limit (in steps) by one step, else onto the
  // odd grid line at or past the value. A step of 0 or less moves nothing.
  virtual bool snapUp(int limit, int step);
  virtual bool snapDown(int limit, int step);
  // The item's drawing measured into the extents (the inner ones from its
  // glyph cells, or the box without); dx and dy, divided by the scale,
  // widen the side the alignment value names. False without item.
  virtual bool measureGlyph(qocPagePartRef& context, int dx, int dy);
  // Raises above and below by how far the symbol reaches over and under
  // the staff's middle line; nothing when inactive.
  virtual bool growExtents(int& above, int& below) const;
  // Whether another active symbol of other columns (each at its column's x
  // plus its x offset) meets this symbol's box at x (relative to its
  // column), y, widened by extraLeft and extraRight.
  virtual bool overlapsInBar(const qoPtrList<qocLayoutSymbol*>& others, int x, int y,
                             int extraLeft, int extraRight) const;
  // The same within one column: others at their own offsets.
  virtual bool overlapsInColumn(const qoPtrList<qocLayoutSymbol*>& others, int x, int y) const;
  // Item types 8, 9, 11 and 12.
  virtual bool isTempoMark() const;
  // boxes becomes this symbol's outline at (x, y): an accidental's shaped
  // boxes, or one box pair of its extents (value 2, anchored at the
  // column). False without item.
  virtual bool addBoxes(qocLayoutBoxList& boxes, int x, int y, int marginLeft, int marginRight,
                        qocDrawFontVect& font);
  // An accidental (59) by its alteration (param 1): stepped boxes that
  // follow the glyph's shape; with parentheses (param 2) or a double sharp
  // one box pair widened by the margins.
  virtual bool addNoteKeyBoxes(qocLayoutBoxList& boxes, int x, int y, int marginLeft,
                               int marginRight, qocDrawFontVect& font);
  // outline becomes one segment over the symbol's bar along its top (its
  // bottom), widened by margin on each side; a breath mark's is a point
  // at absoluteX. The plain forms take no margin and no exception. Empty
  // without item.
  virtual bool setTopSegmentWide(qocLayoutOutline& outline, int margin);
  virtual bool setBottomSegmentWide(qocLayoutOutline& outline, int margin);
  virtual bool setTopSegment(qocLayoutOutline& outline);
  virtual bool setBottomSegment(qocLayoutOutline& outline);

  int reserved;
  int barIndex;
  qocLayoutColumn* column;  // not owned
  qocItem* item;            // not owned
  int xOffset;              // reference point relative to the column
  int yOffset;              // relative to the staff's middle line
  int left;
  int right;
  int top;
  int bottom;
  int innerLeft;
  int innerRight;
  int innerTop;
  int innerBottom;
  unsigned char active;  // 0: no collision test, no extent
  unsigned char linked;  // a span is attached
  qoSize scale;          // divisors of the extra offsets: 2 and 1
  unsigned char inKeyBar;
  qoPtrList<qocLayoutItemRef*> attachments;  // owned
  int absoluteX;
  int absoluteY;
  int typeCode;
  int kind;  // the column's kind when made
  // Placed on the line with the part's own spacing above and below as
  // floors; 0 at creation.
  unsigned char staffAnchored = 0;

private:
  int alignValue() const;
  bool setSegment(qocLayoutOutline& outline, int x1, int x2, int y);
};
