// The main window's print command: the print settings dialog on a copy of
// the score's print layout; the dialog prints from inside, and only OK
// gives its layout back to the score.
#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qocScore.h"
#include "qowMain.h"
#include "qowPrint.h"

static const char* const kPrintCommandTag = "qowMain";

static void markPrintStep(int step) {
  if (qoErrorNumber* errors = qoErrorNumber::instance()) errors->mark(kPrintCommandTag, step);
}

bool qowMain::printScore() {
  qocScore* score = qocScore::instance();
  if (!score) {
    traceLog("E:%s:%d\n", kPrintCommandTag, 5016);
    return false;
  }
  markPrintStep(1);
  qowPrint dialog;
  dialog.layout.assign(score->printLayout);
  markPrintStep(2);
  HINSTANCE module = qoWin::instance ? qoWin::instance : GetModuleHandleA(nullptr);
  if (!dialog.doModal(module, hwnd)) {
    markPrintStep(3);
    return false;
  }
  markPrintStep(4);
  score->printLayout.assign(dialog.layout);
  markPrintStep(5);
  return true;
}
