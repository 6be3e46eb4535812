#pragma once
// A score item engraved from one position to another (hairpins,
// glissandi, fades, slurs, repeats and voltas) as the print layout places
// it: its two anchors with their x offsets, its measured height and the
// outline it gives the staff's contours. It holds references only; its
// owners delete it. Beside it, the record of one stretch of a spanning
// text that the print service collects before it makes spans of them.

#include "qoStr.h"
#include "qoPtrList.h"
#include "qocLayoutSpanAnchor.h"

class qocBarLayout;
class qocDrawArgs;
class qocDrawFontVect;
class qocItem;
class qocItemPlacement;
class qocLayoutChordShape;
class qocLayoutColumn;
class qocLayoutOutline;
class qocLayoutSymbol;
class qocPagePartRef;

class qocLayoutSpan {
public:
  // The anchors take the bars and columns and the item's start and end
  // positions; scale 1.0, every flag clear.
  qocLayoutSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                qocLayoutColumn* endColumn, qocItem* item);
  qocLayoutSpan(const qocLayoutSpan&) = delete;
  qocLayoutSpan& operator=(const qocLayoutSpan&) = delete;
  virtual ~qocLayoutSpan();

  // Every member of other, the text included. True.
  virtual bool copyFrom(const qocLayoutSpan& other);
  // A new span with the same members; none without memory.
  virtual qocLayoutSpan* clone() const;
  // placement takes value, the start and end bar, y, the start and end x,
  // the extra offsets, the scale and the second flag: what the item reads
  // when it draws its span glyph or builds the span's edges. True.
  virtual bool fillPlacement(qocDrawArgs& placement, int value) const;
  // measure, placeEnds, placeX.
  virtual bool layout(const qoPtrList<qocBarLayout*>& bars, int value, qocPagePartRef& context,
                      qocDrawFontVect& font);
  // The anchors' x offsets by the item and the end columns (see the
  // source's table); b is the font's unit. True.
  virtual bool placeEnds(const qoPtrList<qocBarLayout*>& bars, int value, qocDrawFontVect& font);
  // A hairpin without end symbol ends 2 units, a fade 4 units before the
  // span that continues it, then placeX. Other spans: nothing, true.
  virtual bool fitToNextSpan(const qoPtrList<qocBarLayout*>& bars, int value,
                             qocDrawFontVect& font);
  // Each anchor's x = its bar's x + its column's x (+ its x offset, but
  // for a glissando); y becomes the centre y. False when a bar is missing.
  virtual bool placeX(const qoPtrList<qocBarLayout*>& bars);
  virtual int centreY() const;
  // top and bottom from the item's span glyph, drawn with the extra
  // offsets and the scale; 0 without item.
  virtual bool measure(qocPagePartRef& context);
  // The item is offered the span's placement (with value) first and may
  // build the edge itself: its points, left to right, become the
  // outline's segments over the span's bars. Otherwise the outline becomes
  // one segment over the span's bars along its top (its bottom), from the
  // start x - margin to the end x + margin. Empty without item. The plain
  // forms take no margin.
  virtual bool setTopSegmentWide(qocLayoutOutline& outline, int margin, int value);
  virtual bool setBottomSegmentWide(qocLayoutOutline& outline, int margin, int value);
  virtual bool setTopSegment(qocLayoutOutline& outline, int value);
  virtual bool setBottomSegment(qocLayoutOutline& outline, int value);

  int startBar;
  int endBar;
  qocLayoutSpanAnchor start;
  qocLayoutSpanAnchor end;
  int extraX;  // offsets the item measures itself with
  int extraY;
  double scale;
  int centre;  // the span's vertical reference
  unsigned char endShort;  // the shorter end offset
  unsigned char secondFlag;
  qocItem* item;  // not owned
  qoStr text;
  int value1;
  int value2;
  unsigned char linked;
  qocLayoutSymbol* startSymbol;  // not owned
  qocLayoutSymbol* endSymbol;    // not owned
  qocLayoutSpan* nextSpan;       // not owned
  // The end bar's chord at the end column, which the part layout finds for
  // a glissando; none without. Not owned.
  const qocLayoutChordShape* endChord;
  int top;
  int bottom;
  int y;
  // The share of a glissando's rise this line shows: 0.0 and 1.0 for one
  // that starts and ends in the line.
  double startFraction;
  double endFraction;

private:
  bool setSegment(qocLayoutOutline& outline, int x1, int x2, int y);
  // The item's own edge (top or bottom) into outline; false when the item
  // builds none. ok turns false (logged) when a segment cannot be kept.
  bool itemEdge(qocLayoutOutline& outline, int value, bool top, bool& ok);
};

// One stretch of a spanning text that the print service collects (up to
// 64 at a time) before it turns them into spans; the span takes the x of
// each reference.
class qocLayoutSpanPiece {
public:
  qocLayoutSpanPiece() : reserved(0), startRef(nullptr), endRef(nullptr), size(0), extra(0) {}
  qocLayoutSpanPiece(const qocLayoutSpanPiece&) = delete;
  qocLayoutSpanPiece& operator=(const qocLayoutSpanPiece&) = delete;
  virtual ~qocLayoutSpanPiece() {}

  // A stretch draws nothing itself. True.
  virtual bool draw(void* request) {
    (void)request;
    return true;
  }

  int reserved;
  const qocItemPlacement* startRef;  // not owned
  const qocItemPlacement* endRef;    // not owned
  qoStr text;
  int size;
  int extra;
};
