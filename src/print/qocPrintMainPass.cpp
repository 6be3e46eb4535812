// The two halves of the layout pass as preparePrint runs them. Until the
// bar pass and the pagination are in place they keep the lists as they
// are, so pages built by other means are what the outputs print.

#include "qocPrintMain.h"

bool qocPrintMain::buildBarLayouts() { return true; }

bool qocPrintMain::buildPages() { return true; }
