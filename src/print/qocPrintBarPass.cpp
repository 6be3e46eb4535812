#include "qocPrintMain.h"

bool qocPrintMain::buildBarLayouts() {
  return false;
}

bool qocPrintMain::chooseFontSet() {
  return false;
}

qocBarLayout* qocPrintMain::makeBarLayout(qocScore&, int, int) {
  return nullptr;
}

int qocPrintMain::spaceBarParts(qocBarLayout&) {
  return 0;
}

int qocPrintMain::spacePartBar(qocBarLayout&, qocLayoutItemSorter&, qocPart*) {
  return 0;
}

bool qocPrintMain::alignConductorMarks(qocBarLayout&) {
  return false;
}

