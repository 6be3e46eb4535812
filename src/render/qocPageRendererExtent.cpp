// Note-group extents for the print layout and the part preview of the part
// settings panel.
#include "qocPageRenderer.h"

#include <cstdlib>

#include "imgMusicGlyph.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qocBeamGroup.h"
#include "qocBeamShape.h"
#include "qocDrawFontBase.h"
#include "qocItemPartKey.h"
#include "qocNoteChord.h"
#include "qocPagePartRef.h"
#include "qocTrans.h"

// Measures how many pixels a note group needs above and below the staff's middle line, and paints
// a sample staff for one part. The measuring starts from zero and takes rows from chords, beams or
// the tuplet bracket; these pass through one widening step that can raise a result but not lower
// it, so their order does not matter. The preview is separate: it paints from left to right, and
// the label's width decides where staff, clef and key signature start.
static const char* const kExtentTag = "qocPageRendererExtent";
// Clef kinds 1..8 draw glyphs 20..27.
static const int kFirstClefGlyph = 19;
static const int kPreviewMargin = 10;
static const int kClefColumnOffset = 18;
static const int kClefColumnWidth = 20;

// The chords first..last of a record that the group really has; a record
// naming chords the group no longer holds widens nothing for them.
static void clampChordRange(int& first, int& last, const qocBeamGroup& group) {
  // With four chords a record 2..6 becomes 2..3, while 5..6 becomes 5..3, which the caller's loop
  // runs zero times.
  if (first < 0) first = 0;
  if (last >= group.chords.count()) last = group.chords.count() - 1;
}

bool qocPageRenderer::measureGroupExtent(int& above, int& below, const qocBeamGroup& group,
                                         qocDrawFontBase* font) {
  // Cleared before the font check, so a failed call still leaves both results at 0.
  above = 0;
  below = 0;
  if (!font) {
    traceLog("E:%s:%d\n", kExtentTag, 36);
    return false;
  }
  qocScaledSize unit(font->unitWidth(), font->unitHeight());
  const qocBeamShape& shape = group.shape;
  // Without segments the chords are measured in the group's own stem direction, whether or not a
  // bracket follows.
  if (shape.segments.count() == 0) {
    for (int i = 0; i < group.chords.count(); ++i) {
      widenExtentByNote(above, below, *group.chords.get(i), shape.direction, unit);
    }
  }
  if (!shape.bracket) {
    for (int i = 0; i < group.chords.count(); ++i) {
      widenExtentByNote(above, below, *group.chords.get(i), shape.direction, unit);
    }
    for (int s = 0; s < shape.segments.count(); ++s) {
      const qocBeamSegment* segment = shape.segments.get(s);
      // A beam's two end rows stand for its segment; an unbeamed segment is measured by its
      // chords, in the segment's direction instead of the group's.
      if (!segment->unbeamed) {
        widenExtentByBeam(above, below, *segment, unit);
        continue;
      }
      int first = segment->firstChord;
      int last = segment->lastChord;
      clampChordRange(first, last, group);
      for (int i = first; i <= last; ++i) {
        widenExtentByNote(above, below, *group.chords.get(i), segment->direction, unit);
      }
    }
  } else {
    widenExtentByTuplet(above, below, *shape.bracket, unit);
  }
  return true;
}

// With v = 4, row -6 gives d = -24 and e = 28, so above becomes at least 28 and below stays as it
// was.
bool qocPageRenderer::widenExtent(int& above, int& below, int row, qocScaledSize unit) {
  int d = row * unit.y;
  int e = std::abs(d) + unit.y;
  if (d < 0 && above < e) above = e;
  if (d > 0 && below < e) below = e;
  return true;
}

bool qocPageRenderer::widenExtentByNote(int& above, int& below, const qocNoteChord& chord,
                                        int direction, qocScaledSize unit) {
  int top = 0;
  int bottom = 0;
  // Both rows go through the same step: a chord lying wholly above the middle line leaves below
  // unchanged.
  chord.extent(top, bottom, direction);
  widenExtent(above, below, top, unit);
  return widenExtent(above, below, bottom, unit);
}

bool qocPageRenderer::widenExtentByBeam(int& above, int& below, const qocBeamSegment& beam,
                                        qocScaledSize unit) {
  widenExtent(above, below, beam.startRow, unit);
  return widenExtent(above, below, beam.endRow, unit);
}

bool qocPageRenderer::widenExtentByTuplet(int& above, int& below, const qocBeamSegment& tuplet,
                                          qocScaledSize unit) {
  // The number stands clear of the bracket line, further from the notes.
  int shift = tuplet.direction == -1 ? -2 : 2;
  // For direction -1 a start row of -8 counts as -10, which at v = 4 asks for 44 pixels above.
  widenExtent(above, below, tuplet.startRow + shift, unit);
  return widenExtent(above, below, tuplet.endRow + shift, unit);
}

// x and y are left unchanged when the surface or font is missing; otherwise they are set even if
// no clef or key signature is drawn.
bool qocPageRenderer::drawPartPreview(qoDraw* dc, int& x, int& y, qoStr label, int staffKind,
                                      int clefKind, int clefRow, int transposition, int key,
                                      bool transposed, COLORREF background, COLORREF colour,
                                      qocDrawFontBase* font) {
  if (!dc || !font) {
    traceLog("E:%s:%d\n", kExtentTag, 110);
    return false;
  }
  int surfaceWidth = dc->width();
  int centre = dc->height() / 2;
  dc->fillBox(0, 0, surfaceWidth, dc->height(), background, 0);
  int left = kPreviewMargin;

  qocTrans trans;
  qoStr shown = trans.transposedName(label, transposed ? transposition : 0);
  if (shown.length() > 0) {
    dc->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
    // Measured while the label's font is selected, because the width places everything to the
    // right of it.
    qoSize size = dc->textSize(shown);
    dc->textOut(kPreviewMargin, centre - size.height / 2, shown, colour);
    dc->releaseFont();
    left = kPreviewMargin + 4 + size.width;
  }

  // On a surface 200 wide with a label 30 wide, left is 44 and the staff is 146 long, ending 10
  // short of the edge.
  int staffWidth = surfaceWidth - left - kPreviewMargin;
  switch (staffKind) {
    case 2: drawStaffLines(dc, left, centre, staffWidth, 2, 2, false, font, colour); break;
    case 3: drawStaffLines(dc, left, centre, staffWidth, 0, 0, false, font, colour); break;
    case 4: drawStaffLines(dc, left, centre, staffWidth, 3, 3, true, font, colour); break;
    default: break;
  }

  // The rows the key signature's places move by under each clef; the
  // percussion clef has no key signature.
  bool hasKey = true;
  int keyOffset = clefRow;
  switch (clefKind) {
    case 2: case 7: case 8: keyOffset += 2; break;
    case 3: keyOffset += 1; break;
    case 4: hasKey = false; break;
    default: break;
  }
  if (clefKind >= 1 && clefKind <= 8) {
    int clefY = centre + (font->clefStepOffset(clefKind) + clefRow) * font->unitHeight();
    font->drawGlyphCentred(dc, left + kClefColumnOffset, clefY,
                           font->glyph(kFirstClefGlyph + clefKind), (int)colour, 0);
  }
  int clefEnd = left + kClefColumnOffset + kClefColumnWidth;
  // Set before the early returns below, so the caller gets the point without a key signature too.
  x = clefEnd + 4;
  y = centre;

  if (!hasKey) return true;
  int shownKey = transposed ? trans.transposeKey(key, 0, transposition, -transposition, 0)
                            : trans.transposeKey(key, 0, 0, 0, 0);
  // Key 0 has no signs to draw.
  if (shownKey == 0) return true;
  qocItemPartKey keyItem;
  keyItem.key = (signed char)shownKey;
  keyItem.prevKey = 0;
  keyItem.clefOffset = (signed char)keyOffset;
  qocPagePartRef context;
  context.font = font;
  imgMusicGlyph image;
  keyItem.drawInContext(image, context);
  // The signature starts at the clef column's end, four pixels left of the x handed back.
  image.drawAligned(dc, clefEnd, centre, font, (int)colour, 1, 12);
  return true;
}
