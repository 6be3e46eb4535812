#pragma once
// The glyph records of one music font by glyph code (0..352, shared by the
// screen and the print font), each built on first use and kept until the
// size changes or the font loads again. A record pointer is valid until
// then. Interface thread only.

#include "qocScaledSize.h"

class qoDraw;
class qoGlyphMetrics;

class qocGlyphTable {
 public:
  qocGlyphTable();
  qocGlyphTable(const qocGlyphTable&) = delete;
  qocGlyphTable& operator=(const qocGlyphTable&) = delete;
  virtual ~qocGlyphTable();

  // Releases the old slots and makes n empty ones (the fonts use 353); 1.
  virtual int resize(int n);
  // Destroys every record and frees the slots; true.
  virtual bool release();
  // The step size in pixels, 1 where the size is 0 or negative.
  virtual int unitWidth();
  virtual int unitHeight();
  // Destroys every record and keeps the empty slots; true.
  virtual bool clearGlyphs();
  // The record of a code, built by buildGlyph on first use. A code outside
  // the slots gives one shared empty record, so an unknown code draws
  // nothing instead of reading past the table.
  virtual qoGlyphMetrics* glyph(int code);
  // The base takes the size as it is; staffHeight (mm) is for the print font.
  virtual bool setSize(qocScaledSize size, double staffHeight);
  // Fills a new record whose glyphIndex is set; the base fills nothing.
  virtual bool buildGlyph(qoGlyphMetrics* glyph);
  // drawGlyph with the centring codes 4, 4.
  virtual bool drawGlyphCentred(qoDraw* target, int x, int y, qoGlyphMetrics* glyph, int colour,
                                int scalePercent);
  // Draws the glyph with its centre on (x, y), moved by the alignment codes
  // (1 left edge, 2 right edge, 5 top edge, 6 bottom edge at the point);
  // scalePercent 0 is unscaled. The base draws nothing; true.
  virtual bool drawGlyph(qoDraw* target, int x, int y, qoGlyphMetrics* glyph, int colour,
                         int hAlign, int vAlign, int scalePercent);

  qocScaledSize size;

 protected:
  int slotCount() const { return m_slotCount; }

 private:
  qoGlyphMetrics** m_slots;  // owned, with the records in them
  int m_slotCount;
  qoGlyphMetrics* m_empty;   // owned; answered for codes outside the slots
};
