// The title settings dialog as a user reaches it in the real program: the
// print command of the main window opens the print dialog on the score's
// layout, its "詳細設定" button runs "タイトルの設定", where the pointer adds
// a text to the title row, "反映" hands the block to the print dialog while
// the title dialog stays open, and "OK" in both gives it to the score.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../audio/suGuiwDialogTestUtil.h"
#include "qoDrawPrinter.h"
#include "qoWinDialog.h"
#include "qoaMainWindowTest.h"
#include "qocGuiwTitle.h"
#include "qocPrintMain.h"
#include "qocScore.h"
#include "qocTitleRow.h"
#include "qocTitleText.h"
#include "qowMain.h"
#include "qowPrint.h"

namespace maintitle {

// The default printer, A4 portrait, for the print service; any other
// printer dialog is cancelled (a headless machine has no printer).
int answerDefaultPrinter(PRINTDLGA* dialog) {
  if (!(dialog->Flags & PD_RETURNDEFAULT)) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmPaperSize = DMPAPER_A4;
  mode->dmOrientation = DMORIENT_PORTRAIT;
  GlobalUnlock(block);
  dialog->hDevMode = block;
  dialog->hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES));
  return 1;
}

std::function<int(qowPrint&)> g_printDialog;
int answerPrintDialog(qoWinDialog* dialog) {
  qowPrint* print = dynamic_cast<qowPrint*>(dialog);
  return print && g_printDialog ? g_printDialog(*print) : IDCANCEL;
}

class MainTitleDialogTest : public qoaMainWindowTest {
protected:
  MainTitleDialogTest() : qoaMainWindowTest("qoaMainTitleDialog") {}
  // The print service as the program's entry starts it, on the staged
  // font sets and the default printer.
  void afterStart() override {
    previousPrinter = qoPrintDialogInstall(answerDefaultPrinter);
    printerInstalled = true;
    ASSERT_TRUE(qocPrintMain::createGlobal());
    ASSERT_TRUE(qocPrintMain::instance()->startUp());
  }
  void TearDown() override {
    if (window) window->destroyWindow();
    qocPrintMain::destroyGlobal();
    if (printerInstalled) qoPrintDialogInstall(previousPrinter);
    g_printDialog = nullptr;
    qoaMainWindowTest::TearDown();
  }
  qoPrintDialogFn previousPrinter = nullptr;
  bool printerInstalled = false;
};

TEST_F(MainTitleDialogTest, DetailsButtonEditsTheTitleAndApplyAndOkHandItOver) {
  const int before = score->printLayout.titleBlock.titleRow.count();
  static qowPrint* printDialog;
  static int shownInPrint, ownerAfterApply;
  static bool applyOffAtOpening, applyOffAfterApply;
  static std::string added;
  printDialog = nullptr;
  shownInPrint = ownerAfterApply = -1;
  applyOffAtOpening = applyOffAfterApply = false;
  added.clear();
  int titleShown = 0;
  std::string titleCaption;
  g_printDialog = [&](qowPrint& d) {
    printDialog = &d;
    sudialog::DialogScript<qocGuiwTitle> title({
        [](qocGuiwTitle& t) {
          applyOffAtOpening = t.applyButton.disabled;
          qoCtrl* after = t.commandStrip.elementById(qocGuiwTitle::kInsertAfterId);
          ASSERT_NE(nullptr, after);
          sudialog::clickOn(t, *after);
        },
        [](qocGuiwTitle& t) {
          qocTitleText* entry = t.currentTitleText();
          added = entry ? sudialog::textOf(entry->text) : "<none>";
          sudialog::clickOn(t, t.applyButton);
        },
        [](qocGuiwTitle& t) {
          // The posted 5456 has reached the print dialog meanwhile.
          ownerAfterApply = printDialog->layout.titleBlock.titleRow.count();
          applyOffAfterApply = t.applyButton.disabled;
          sudialog::clickOn(t, t.okButton);
        },
    });
    SendMessageA(GetDlgItem(d.hwnd, qowPrint::kTitleDetailsId), BM_CLICK, 0, 0);
    qoaMainHarness::pump();
    titleShown = title.shown;
    titleCaption = title.caption;
    EXPECT_FALSE(title.overran);
    shownInPrint = d.layout.titleBlock.titleRow.count();
    return IDOK;
  };
  qoWinDialogAnswerFn previous = qoWinDialogAnswerInstall(answerPrintDialog);
  command(5016);
  qoWinDialogAnswerInstall(previous);
  ASSERT_NE(nullptr, printDialog);
  EXPECT_EQ(1, titleShown);
  EXPECT_EQ("タイトルの設定", titleCaption);
  EXPECT_TRUE(applyOffAtOpening);
  EXPECT_EQ("新規", added);
  EXPECT_EQ(before + 1, ownerAfterApply);
  EXPECT_TRUE(applyOffAfterApply);
  EXPECT_EQ(before + 1, shownInPrint);
  const qocTitleRow& row = score->printLayout.titleBlock.titleRow;
  ASSERT_EQ(before + 1, row.count());
  int newEntries = 0;
  for (int i = 0; i < row.count(); ++i) newEntries += std::string(row.textAt(i)->text.text()) == "新規";
  EXPECT_EQ(1, newEntries);
}

}  // namespace maintitle
