// Staff rows, staff lines, bar lines, bar numbers, brackets and region
// brackets of the page renderer.
#include "qocPageRenderer.h"

bool qocPageRenderer::drawStaffRow(qoDraw*, int, int, int, int, int, int, int, void*,
                                   qocDrawData*, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawRowLabel(qoDraw*, int, int, qocPart*, unsigned char, unsigned char,
                                   unsigned char, qocDrawData*, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawBarRegions(qoDraw*, int, int, int, qocPartBar*, qocPart*,
                                     qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawSquareBracket(qoDraw*, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawBrace(qoDraw*, int, int, int, int, qocBracket*, qocDrawFontBase*,
                                COLORREF, bool, bool) {
  return true;
}

bool qocPageRenderer::drawStaffByStyle(qoDraw*, int, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawStaffLines(qoDraw*, int, int, int, int, int, bool, qocDrawFontBase*,
                                     COLORREF) {
  return true;
}

bool qocPageRenderer::drawThinLine(qoDraw*, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawBarNumber(qoDraw*, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawBarLine(qoDraw*, int, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawRepeatDots(qoDraw*, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawRegionOpen(qoDraw*, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawRegionClose(qoDraw*, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}
