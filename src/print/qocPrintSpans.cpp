#include "qocPrintMain.h"

bool qocPrintMain::attachSpanningItems() {
  return false;
}

qocLayoutItemBank* qocPrintMain::systemRow(qocLayoutLine&, int, int&) {
  return nullptr;
}

bool qocPrintMain::attachRowSpans(qocLayoutItemBank&, int, int, int) {
  return false;
}

bool qocPrintMain::clipSpan(qocLayoutSpan&, int, int, double, double) {
  return false;
}

bool qocPrintMain::clipSpanWithStyle(qocLayoutSpan&, int, int, double, double, bool) {
  return false;
}

bool qocPrintMain::attachSlur(qocLayoutItemBank&, int, const qocItem*, int, int) {
  return false;
}

bool qocPrintMain::attachGlissando(qocLayoutItemBank&, int, const qocItem*, int, int) {
  return false;
}

bool qocPrintMain::attachHairpin(qocLayoutItemBank&, int, const qocItem*, int, int) {
  return false;
}

bool qocPrintMain::attachTempoLine(qocLayoutItemBank&, int, const qocItem*, int, int) {
  return false;
}

bool qocPrintMain::attachFade(qocLayoutItemBank&, int, const qocItem*, int, int) {
  return false;
}

bool qocPrintMain::attachOctaveSegment(qocLayoutItemBank&, int, const qocItem*, int, int) {
  return false;
}

bool qocPrintMain::attachUnisonSegment(qocLayoutItemBank&, int, const qocItem*, int, int) {
  return false;
}

bool qocPrintMain::attachSpanPiece(qocLayoutItemBank&, const qocItem*, int, int) {
  return false;
}

int qocPrintMain::pairGlissandoNotes(const qocItem**, const qocItem**, int, const qoPtrList<qocItem*>&, const qoPtrList<qocItem*>&, const qocItem*) {
  return 0;
}

bool qocPrintMain::linkForwardElements() {
  return false;
}

bool qocPrintMain::linkForwardElement(int, qocLayoutItemRef&) {
  return false;
}

bool qocPrintMain::sameFirstStartItem(const qocLayoutChord*, const qocLayoutChord*) {
  return false;
}

bool qocPrintMain::sameSecondStartItem(const qocLayoutChord*, const qocLayoutChord*) {
  return false;
}

bool qocPrintMain::secondStartItemClear(const qocLayoutChord*) {
  return false;
}

bool qocPrintMain::sameStartItemLists(const qocLayoutChord*, const qocLayoutChord*) {
  return false;
}

