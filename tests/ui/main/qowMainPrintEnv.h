#pragma once
// The main window as the print tests meet it: the program's print service
// started as the program starts it (the default printer, the staged font
// sets) and the real main window open on a new score of two parts under
// the conductor part. The tests install their own answerers around it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <windows.h>
#include <commdlg.h>

#include <memory>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoDrawPrinter.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qocEditMgr.h"
#include "qocPerfBuilder.h"
#include "qocPrintMain.h"
#include "qowMain.h"

// The default printer's answer, A4 portrait, to a dialog asked for it;
// false for any other print dialog, left unanswered.
inline bool answerDefaultA4(PRINTDLGA* dialog) {
  if (!(dialog->Flags & PD_RETURNDEFAULT)) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmPaperSize = DMPAPER_A4;
  mode->dmOrientation = DMORIENT_PORTRAIT;
  GlobalUnlock(block);
  dialog->hDevMode = block;
  dialog->hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES));
  return true;
}

class qowMainPrintEnv : public qocScoreTestEnv {
protected:
  // printer answers the print dialogs from here on (the service asks it
  // for the default printer when it starts). Asserts: call it through
  // ASSERT_NO_FATAL_FAILURE.
  void openMainWindow(qoPrintDialogFn printer) {
    previousPrinter = qoPrintDialogInstall(printer);
    ASSERT_TRUE(qoaMain::createGlobal());
    if (!qocPerfBuilder::instance()) {
      madeBuilder = true;
      ASSERT_TRUE(qocPerfBuilder::createGlobal());
    }
    ASSERT_TRUE(qocPrintMain::createGlobal());
    // Without the staged font sets nothing can be laid out.
    const char* stage = getenv("QO_STAGE_DIR");
    ASSERT_NE(nullptr, stage);
    qoaPath::instance()->installFolder = stage;
    ASSERT_TRUE(qocPrintMain::instance()->startUp());
    previousEdit = qocEditMgr::setInstance(&edit);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    score = qocScore::instance();
    ASSERT_NE(nullptr, score);
    while (score->parts.count() > 3) ASSERT_TRUE(score->removePart(score->parts.count() - 1));
  }
  void closeMainWindow() {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qocPrintMain::destroyGlobal();
    if (madeBuilder) qocPerfBuilder::destroyGlobal();
    qoaMain::destroyGlobal();
    qoPrintDialogInstall(previousPrinter);
  }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  bool madeBuilder = false;
  qoPrintDialogFn previousPrinter = nullptr;
  qocEditMgr* previousEdit = nullptr;
};
