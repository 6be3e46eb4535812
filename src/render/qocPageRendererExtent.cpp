// Note-group extents for the print layout and the part preview of the part
// settings panel.
#include "qocPageRenderer.h"

bool qocPageRenderer::measureGroupExtent(int& above, int& below, const qocBeamGroup&,
                                         qocDrawFontBase*) {
  above = 0;
  below = 0;
  return true;
}

bool qocPageRenderer::widenExtent(int&, int&, int, qocScaledSize) {
  return true;
}

bool qocPageRenderer::widenExtentByNote(int&, int&, const qocNoteChord&, int, qocScaledSize) {
  return true;
}

bool qocPageRenderer::widenExtentByBeam(int&, int&, const qocBeamSegment&, qocScaledSize) {
  return true;
}

bool qocPageRenderer::widenExtentByTuplet(int&, int&, const qocBeamSegment&, qocScaledSize) {
  return true;
}

bool qocPageRenderer::drawPartPreview(qoDraw*, int&, int&, qoStr, int, int, int, int, int, bool,
                                      COLORREF, COLORREF) {
  return true;
}
