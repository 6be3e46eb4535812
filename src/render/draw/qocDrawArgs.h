#pragma once
// The line-layout record handed to an item that draws the first or last
// piece of a line running over more than one laid-out line of the page:
// where the piece starts and ends, the line's y, the two pen values of its
// lines and whether the end is pulled in. The print layout also hands it
// to a span's item as the span's placement (its bars, ends, y, extra
// offsets, scale and flag) when the item draws its span glyph or builds
// the span's edges. Built on the stack for one drawing.

class qocDrawFontBase;

class qocDrawArgs {
public:
  qocDrawArgs();
  virtual ~qocDrawArgs();
  // endX less one horizontal unit of font when shorten is set.
  virtual int pieceEndX() const;

  int startX, endX;  // the piece, in drawing units
  int y;             // the line's y
  int penA, penB;    // handed to the lines as their dash and gap
  unsigned char shorten;
  double scale;  // the print layout's drawing scale; 1.0 when made
  // Filled and read by the print layout; 0 and 1 when made.
  unsigned char layoutFlags[2];
  // The line geometry is in the font's units, so the record carries the
  // font it was laid out with.
  qocDrawFontBase* font;  // not owned
  // A span's placement: the value the layout passes on, its bars, the
  // offsets the item draws itself with and the span's second flag; 0 when
  // made. startX, endX, y and scale carry its ends, its y and its scale.
  int value;
  int startBar, endBar;
  int extraX, extraY;
  unsigned char secondFlag;
};
