// Lyrics of a staff row and the edit overlays of the score screen.
#include "qocPageRenderer.h"

bool qocPageRenderer::drawMark(qoDraw*, int, int, COLORREF, bool) {
  return true;
}

bool qocPageRenderer::drawEntryMark(qoDraw*, int, int, const qocClipItem*, qocDrawFontBase*,
                                    qocDrawData*) {
  return true;
}

bool qocPageRenderer::drawPointMark(qoDraw*, int, int, const qocPointerState*, qocDrawFontBase*,
                                    qocDrawData*) {
  return true;
}

bool qocPageRenderer::drawLyricCursor(qoDraw*, int, int, int, int, int, int, qocDrawFontBase*,
                                      COLORREF) {
  return true;
}

bool qocPageRenderer::drawSelectionBox(qoDraw*, int, int, int, int, int, int, qocDrawData*,
                                       qocScaledSize) {
  return true;
}

bool qocPageRenderer::drawFloatingItems(qoDraw*, int, int, int, int, int, int,
                                        qoPtrList<qocClipItem*>&, qocDrawData*,
                                        qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawFloatingLyrics(qoDraw*, int, int, int, int, int, int,
                                         qoPtrList<qocClipLyric*>&, qocDrawData*,
                                         qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawPastedItems(qoDraw*, int, int, qocClipBuffer*, qocDrawData*,
                                      qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawPastedLyrics(qoDraw*, int, int, qocClipBuffer*, qocDrawData*,
                                       qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawLyrics(qoDraw*, int, int, int, int, int, int, bool, int, int, qocPart*,
                                 qocPartBar*, qocDrawData*, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawLyricSyllable(qoDraw*, const qoPoint&, qocLyricContinuation*, int, int,
                                        qocScorePositionBase*, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawInputCursor(qoDraw*, int, int, qocDrawFontBase*, COLORREF, COLORREF) {
  return true;
}

bool qocPageRenderer::drawCellFrame(qoDraw*, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawRowSpanMarks(qoDraw*, qocDrawParams&) {
  return true;
}

bool qocPageRenderer::drawLyricBox(qoDraw*, const qoPoint&, qocScorePositionBase*,
                                   qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawItemCursor(qoDraw*, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawLyricSpans(qoDraw*, qocDrawParams&) {
  return true;
}

bool qocPageRenderer::drawPointCursor(qoDraw*, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawCursorOverlay(qoDraw*, int, int, qocDrawData*, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::resetLyricContinuations() {
  return true;
}
