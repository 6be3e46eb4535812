// Items, note groups, stems, flags, beams and ledger lines of the page
// renderer.
#include "qocPageRenderer.h"

bool qocPageRenderer::drawItemList(qoDraw*, int, int, int, int, qoPtrList<qocItem*>&,
                                   qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawItem(qoDraw*, int, int, int, int, qocItem*, qocDrawFontBase*,
                               COLORREF) {
  return true;
}

bool qocPageRenderer::drawInputItems(qoDraw*, int, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawLedgerLines(qoDraw*, int, int, qocPart*, int, int, int, int,
                                      qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawSpanItems(qoDraw*, qocDrawParams&) {
  return true;
}

bool qocPageRenderer::drawBarContent(qoDraw*, int, int, int, int, int, qocPartBar*, qocPart*,
                                     qocBar*, void*, qocDrawData*, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawBarItems(qoDraw*, int, int, int, int, int, qoPtrList<qocItem*>&,
                                   qocItem*, qocDrawData*, qocDrawFontBase*) {
  return true;
}

bool qocPageRenderer::drawGroups(qoDraw*, int, int, int, qocPart*, qoPtrList<qocBeamGroup*>&,
                                 qocDrawFontBase*, COLORREF, COLORREF) {
  return true;
}

bool qocPageRenderer::drawNoteGroup(qoDraw*, int, int, int, qocPart*, qocBeamGroup*,
                                    qocDrawFontBase*, COLORREF, COLORREF) {
  return true;
}

bool qocPageRenderer::drawStem(qoDraw*, int, int, const qocNoteChord&, int, int,
                               qocDrawFontBase*, COLORREF, COLORREF) {
  return true;
}

bool qocPageRenderer::drawBeamQuad(qoDraw*, int, int, int, int, int, int, COLORREF) {
  return true;
}

bool qocPageRenderer::drawTupletBracket(qoDraw*, int, int, int, int, int, int, bool,
                                        qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawStemLine(qoDraw*, int, int, int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawChordLedgers(qoDraw*, int, int, qocPart*, const qocNoteChordMember&,
                                       int, int, qocDrawFontBase*, COLORREF) {
  return true;
}

bool qocPageRenderer::drawLedgerStub(qoDraw*, int, int, int, int, qocPart*, qocDrawFontBase*,
                                     COLORREF) {
  return true;
}

bool qocPageRenderer::measureNumber(qoSize&, qoStr, qocDrawFontBase*, int) {
  return true;
}

bool qocPageRenderer::drawNumber(qoDraw*, int, int, qoStr, qocDrawFontBase*, int, COLORREF, int,
                                 int) {
  return true;
}

bool qocPageRenderer::ledgerRangeAbove(int&, int&, int, int, int, bool, int) {
  return true;
}

bool qocPageRenderer::ledgerRangeBelow(int&, int&, int, int, int, bool, int) {
  return true;
}
