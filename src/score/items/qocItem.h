#pragma once
// Base of every score item: every symbol placed in a bar of a part. It
// carries what all items share (the type code, the start and end points,
// the cached span) and the virtual operations through which the score, the
// editor, the drawing and the file code handle any item without knowing its
// class. Every concrete item derives directly from it.
//
// Positions are position units within a bar, rows are staff positions.

class imgData;
class qoByteBuffer;
class qoMemReader;
class qocDrawFontBmp;
class qocDrawParams;
class qocPagePartRef;

class qocItem {
public:
  qocItem();
  qocItem(const qocItem&) = delete;
  qocItem& operator=(const qocItem&) = delete;

  virtual ~qocItem();
  // Copies the base fields of source (of the same class); true.
  virtual bool copyFrom(const qocItem& source);
  // A new item of the same class and content, owned by the caller.
  virtual qocItem* clone() const;
  // Whether the item reaches from its start point to its end point; such
  // items draw from drawing parameters.
  virtual bool isSpan() const;
  // The piece of the item within the parameters' bar range: writes the
  // results into params and answers whether there is a visible piece.
  // spanUnits must be current.
  virtual bool placeInLine(qocDrawParams& params);
  // Draws the item into drawing at (x, y); the base only empties it. 0.
  virtual int draw(imgData& drawing, int x, int y, qocDrawFontBmp* font);
  // draw at (0, 0) with the reference's font (point items); true.
  virtual bool drawInContext(imgData& drawing, qocPagePartRef& context);
  // draw at (0, 0) with the parameters' font (span items); true.
  virtual bool drawInContextAlt(imgData& drawing, qocDrawParams& context);
  // The class's own record, after the placement fields that the container
  // code stores; every record starts with its version byte (the base writes
  // version 0 and nothing else). True.
  virtual bool writeBinary(qoByteBuffer& out) const;
  // Reads the same record back; the base reads and ignores the version byte.
  virtual bool readBinary(qoMemReader& in);
  // Adds the deltas to the start point; true.
  virtual bool moveStart(int positionDelta, int rowDelta);

  int typeCode;   // 3..67, set by each class
  int startPos;   // position within the start bar (the item's column)
  int startRow;   // staff row of the start point
  int startBar;   // bar index of the start point
  int endBar;     // bar index of the end point
  int endPos;     // position within the end bar
  int endRow;     // row of the end point
  int spanUnits;  // cached span length in position units
  int spanRows;   // cached row extent: end row - start row
};
