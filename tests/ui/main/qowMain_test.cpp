#include <gtest/gtest.h>
#include <windows.h>

#include "qoCell.h"
#include "qoWinCellList.h"
#include "qocItemParamHost.h"
#include "qocItemParamList.h"
#include "qocItemSig.h"
#include "qocScoreView.h"
#include "qocTemperColouringHost.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qowMain.h"

namespace {

TEST(qowMain, RegisteringItMakesItTheScoreView) {
  qowMain* before = qowMain::setInstance(nullptr);
  EXPECT_EQ(qocScoreView::instance(), nullptr);
  EXPECT_EQ(qocScoreView::owner(), nullptr);
  {
    qowMain window;
    qowMain::setInstance(&window);
    EXPECT_EQ(qocScoreView::instance(), &window);
    EXPECT_EQ(qocScoreView::owner(), &window);
    // Not shown: nothing to redraw, and that is no failure.
    EXPECT_TRUE(qocScoreView::instance()->redrawScore());
  }
  // A window going away takes itself out of both registrations.
  EXPECT_EQ(qowMain::instance(), nullptr);
  EXPECT_EQ(qocScoreView::instance(), nullptr);
  qowMain::setInstance(before);
}

TEST(qowMain, RegisteringItInstallsTheItemParameterDialogs) {
  qowMain* before = qowMain::setInstance(nullptr);
  EXPECT_EQ(qocItemParamHost::instance(), nullptr);
  {
    qowMain window;
    qowMain::setInstance(&window);
    EXPECT_EQ(qocItemParamHost::instance(), &window.paramHost);
    // Registering none takes the host out as well.
    qowMain::setInstance(nullptr);
    EXPECT_EQ(qocItemParamHost::instance(), nullptr);
    qowMain::setInstance(&window);
  }
  EXPECT_EQ(qocItemParamHost::instance(), nullptr);
  qowMain::setInstance(before);
}

TEST(qowMain, RegisteringItHandsTheTemperamentColouringToTheScoreFiles) {
  qowMain* before = qowMain::setInstance(nullptr);
  EXPECT_EQ(qocTemperColouringHost::instance(), nullptr);
  {
    qowMain window;
    qowMain::setInstance(&window);
    qocTemperColouringHost* host = qocTemperColouringHost::instance();
    ASSERT_EQ(host, &window);
    // Saving: the writer takes the window's settings.
    window.temperColouring.on = 0;
    window.temperColouring.colours[3] = 8;
    qofDocWriter writer;
    EXPECT_TRUE(host->giveColouring(&writer));
    EXPECT_EQ(writer.colouring.on, 0);
    EXPECT_EQ(writer.colouring.colours[3], 8);
    // Reading: the window takes the reader's.
    qofDocReader reader;
    reader.colouring.marks[5] = 1;
    EXPECT_TRUE(host->takeColouring(&reader));
    EXPECT_EQ(window.temperColouring.on, 1);
    EXPECT_EQ(window.temperColouring.marks[5], 1);
    EXPECT_EQ(window.temperColouring.colours[3], 0);
  }
  EXPECT_EQ(qocTemperColouringHost::instance(), nullptr);
  qowMain::setInstance(before);
}

// The person at the time-signature dialog: a new numerator, then OK.
int mainSigAnswer(qoWinDialog* dialog) {
  SetDlgItemTextA(dialog->hwnd, qowSig::kNumeratorId, "3");
  return IDOK;
}

TEST(qowMain, DetailSettingsOfTheParameterListEditTheSignatureThroughItsDialog) {
  qowMain* before = qowMain::setInstance(nullptr);
  qocItemSig item;  // 4/4
  qoWinCellList owner;
  qocItemParamList list;
  list.ownerWindow = &owner;
  list.setItem(&item);
  qoWinDialogAnswerFn beforeAnswer = qoWinDialogAnswerInstall(&mainSigAnswer);
  // Without the main window the dialog does not open.
  EXPECT_FALSE(list.editSignatureDetail(&item));
  EXPECT_EQ(item.numerator, 4);
  {
    qowMain window;
    qowMain::setInstance(&window);
    // The "詳細設定" button of the time-signature row.
    EXPECT_TRUE(list.onCellCommand(1, qoCell::kClicked));
    EXPECT_EQ(item.numerator, 3);
    EXPECT_EQ(item.denominator, 4);
  }
  qoWinDialogAnswerInstall(beforeAnswer);
  qowMain::setInstance(before);
}

}  // namespace
