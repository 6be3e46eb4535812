#pragma once
// The drawing parameter record handed to span items (and the renderer's row
// operations): the font, the drawing origin and surface size, the part and
// the range of bars being drawn, and the results an item's range query
// (qocItem::placeInLine) writes back. Built on the stack for one drawing.

class qocDrawData;
class qocDrawFontBase;
class qocPart;

class qocDrawParams {
public:
  qocDrawParams();
  qocDrawParams(const qocDrawParams&) = delete;
  qocDrawParams& operator=(const qocDrawParams&) = delete;

  virtual ~qocDrawParams();
  // Stores the values; a first bar that is a section head and a last bar
  // that is a section end are moved one bar inwards first. True.
  virtual bool set(qocDrawFontBase* font, qocDrawData* data, int x0, int y0, int width,
                   int height, int partNumber, int firstBar, int lastBar);
  // The selection flags of the drawing: handles shown (overrideFlag 1),
  // with the start handle filled when a and the end handle when b is set.
  virtual bool setOverride(unsigned char a, unsigned char b);
  // overrideFlag 0; the two bytes stay.
  virtual bool clearOverride();
  // The score's part at partNumber; none outside the part list.
  virtual qocPart* part();
  // Pixel x of the bar's start and of its last column; 0 for no such bar.
  virtual int barX(int bar);
  virtual int barRight(int bar);
  // The bar's start on the score-wide position axis plus offset, and the
  // bar's end there; offset alone and 0 for no such bar.
  virtual int barTick(int bar, int offset);
  virtual int barEndTick(int bar);

  qocDrawFontBase* font;  // not owned
  qocDrawData* data;      // the shared colours and pictures; not owned
  int x0, y0;            // drawing origin
  int width, height;     // surface size
  int partNumber;
  int firstBar, lastBar;
  // Range query results: [0] the item's x relative to the origin, [1] its
  // width, [2] and [3] the piece's start and end relative to the item, [4]
  // the whole span; the rest are the items' own.
  int results[9];
  // [0] 1 when the item starts inside the range, 0 when it continues from
  // before it; [1] 1 when it ends inside the range, 0 when it goes on after
  // it (the span items draw their end marks by these).
  unsigned char resultFlags[3];
  double startFraction, endFraction;  // the piece within the whole span
  unsigned char overrideFlag;         // 1: the span items draw their end handles
  unsigned char overrideA, overrideB; // start and end handle filled
  // The span's label is drawn in the second drawing form.
  unsigned char textFlag;
};
