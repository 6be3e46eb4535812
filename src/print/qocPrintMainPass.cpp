// The second half of the layout pass as preparePrint runs it. Until the
// systems and pagination are in place it keeps the lists as they are, so
// pages built by other means are what the outputs print.

#include "qocPrintMain.h"

bool qocPrintMain::buildPages() { return true; }
