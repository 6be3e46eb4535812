// The main window's print command (5016) as a user meets it: the real main
// window, score, print service and print settings dialog, the dialog
// driven from its answerer while it is open, the printer dialog answered
// by script (cancelled: a headless machine has no printer).
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "../../print/ui/qowPrintInput.h"
#include "qowMainPrintEnv.h"
#include "qoDrawPrinter.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaProductInfo.h"
#include "qocBar.h"
#include "qocPrintMain.h"
#include "qocTitleText.h"
#include "qowMain.h"
#include "qowPrint.h"

namespace mainprint {

struct PrintScript {
  std::function<int(qowPrint&)> dialog;
  std::function<int(qocGuiwTitle&)> titlePanel;
  std::vector<std::string> events;  // "printer dialog", "box:<text>"
};
PrintScript g_print;

int printDialogAnswer(qoWinDialog* dialog) {
  if (qowPrint* print = dynamic_cast<qowPrint*>(dialog)) {
    g_print.events.push_back("dialog");
    return g_print.dialog ? g_print.dialog(*print) : IDCANCEL;
  }
  if (qocGuiwTitle* panel = dynamic_cast<qocGuiwTitle*>(dialog))
    return g_print.titlePanel ? g_print.titlePanel(*panel) : IDCANCEL;
  return IDCANCEL;
}

// The default printer (A4 portrait) for the service; every other print
// dialog is cancelled.
int answerPrinter(PRINTDLGA* dialog) {
  if (answerDefaultA4(dialog)) return 1;
  g_print.events.push_back("printer dialog");
  return 0;
}

int printBox(HWND__*, const char* text, const char*, unsigned) {
  g_print.events.push_back(std::string("box:") + text);
  return IDOK;
}

using printinput::enabled;
using printinput::press;
using printinput::pump;

class qowMainPrint : public qowMainPrintEnv {
protected:
  void SetUp() override {
    qowMainPrintEnv::SetUp();
    g_print = PrintScript();
    previousBox = qoMessageBoxInstall(printBox);
    previousDialogs = qoWinDialogAnswerInstall(printDialogAnswer);
    ASSERT_NO_FATAL_FAILURE(openMainWindow(answerPrinter));
    g_print.events.clear();
  }
  void TearDown() override {
    closeMainWindow();
    qoWinDialogAnswerInstall(previousDialogs);
    qoMessageBoxInstall(previousBox);
    qowMainPrintEnv::TearDown();
  }
  bool runPrint() { return window->printScore(); }

  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialogs = nullptr;
};

// The command opens the dialog on the score's settings; after the first
// pass "変更を反映" is off; a changed margin turns it on; "印刷" lays the
// change out first (the button goes off) before the printer is asked; OK
// gives the settings back with "settings made" set.
TEST_F(qowMainPrint, TheCommandPrintsFromTheDialogAndOkWritesTheSettingsBack) {
  score->printLayout.leftMargin = 10;
  ASSERT_EQ(0, score->printLayout.settingsMade);
  bool ran = false;
  g_print.dialog = [&](qowPrint& d) {
    EXPECT_EQ(10, d.layout.leftMargin.toInt());
    EXPECT_FALSE(enabled(d, qowPrint::kApplyId));
    EXPECT_EQ(0, d.layoutCode);
    EXPECT_TRUE(enabled(d, qowPrint::kPrintId));
    // The user types 25 mm into the left margin field.
    SetDlgItemTextA(d.hwnd, 2019, "25");  // raises EN_CHANGE
    EXPECT_TRUE(enabled(d, qowPrint::kApplyId));
    EXPECT_NE(25, qocPrintMain::instance()->layout.leftMargin.toInt());
    press(d, qowPrint::kPrintId);
    EXPECT_FALSE(enabled(d, qowPrint::kApplyId));
    EXPECT_EQ(25, qocPrintMain::instance()->layout.leftMargin.toInt());
    ran = true;
    return IDOK;
  };
  EXPECT_TRUE(window->onCommand(MAKEWPARAM(5016, 0), 0));
  EXPECT_TRUE(ran);
  EXPECT_EQ((std::vector<std::string>{"dialog", "printer dialog"}), g_print.events);
  EXPECT_EQ(25, score->printLayout.leftMargin.toInt());
  EXPECT_EQ(1, score->printLayout.settingsMade);
}

// "ﾃｽﾄ印刷" asks for the printer of the page the preview shows; a cancelled
// printer dialog ends the job quietly and the dialog stays open. Cancel
// leaves the score's record as it was.
TEST_F(qowMainPrint, TestPrintAndCancelKeepTheScoresRecord) {
  score->printLayout.rightMargin = 12;
  g_print.dialog = [&](qowPrint& d) {
    d.layout.rightMargin = 30;
    press(d, 2022, EN_CHANGE);
    press(d, qowPrint::kTestPrintId);
    EXPECT_FALSE(enabled(d, qowPrint::kApplyId));  // laid out before the job
    EXPECT_TRUE(IsWindow(d.hwnd));
    return IDCANCEL;
  };
  EXPECT_FALSE(runPrint());
  EXPECT_EQ((std::vector<std::string>{"dialog", "printer dialog"}), g_print.events);
  EXPECT_EQ(12, score->printLayout.rightMargin.toInt());
  EXPECT_EQ(0, score->printLayout.settingsMade);
}

// A record that cannot be laid out (margins of 1000 mm, the most their
// fields take, leave no width for a bar): the preview shows the error in
// red over the page, the output buttons are off and "印刷" prints nothing.
TEST_F(qowMainPrint, AFailingLayoutShowsRedTextAndNoOutput) {
  score->printLayout.settingsMade = 1;  // set before: no preset replaces it
  score->printLayout.leftMargin = 1000;
  score->printLayout.rightMargin = 1000;
  g_print.dialog = [&](qowPrint& d) {
    EXPECT_EQ(14, d.layoutCode);
    EXPECT_GT(d.statusText.length(), 0);
    EXPECT_FALSE(enabled(d, qowPrint::kPrintId));
    EXPECT_FALSE(enabled(d, qowPrint::kTestPrintId));
    EXPECT_FALSE(enabled(d, qowPrint::kExportBitmapId));
    // The answer comes before the dialog shows itself.
    ShowWindow(d.hwnd, SW_SHOWNOACTIVATE);
    d.preview.redraw();
    int red = 0;
    for (int y = 0; y < d.preview.clientSize.height / 2; ++y)
      for (int x = 0; x < d.preview.clientSize.width; ++x)
        if ((d.preview.offscreen.getPixel(x, y) & 0xFFFFFF) == RGB(255, 0, 0)) ++red;
    EXPECT_GT(red, 0);
    press(d, qowPrint::kPrintId);
    return IDCANCEL;
  };
  EXPECT_FALSE(runPrint());
  EXPECT_EQ(std::vector<std::string>{"dialog"}, g_print.events);
}

// "詳細設定" opens the title panel on the working layout's block; its "反映"
// (5456) gives the dialog the panel's block at once, which OK writes back.
TEST_F(qowMainPrint, TheTitlePanelsApplyReachesTheScoreOnOk) {
  g_print.titlePanel = [&](qocGuiwTitle& panel) {
    EXPECT_STREQ("タイトルの設定", panel.title.text());
    panel.workingBlock.titleRow.append(new qocTitleText("春の小川", nullptr));
    panel.markModified();
    panel.onControlCommand(qocGuiwTitle::kApplyId, 0);
    pump();
    return IDCANCEL;
  };
  g_print.dialog = [&](qowPrint& d) {
    press(d, qowPrint::kTitleDetailsId);
    EXPECT_EQ(1, d.layout.titleBlock.titleRow.count());
    EXPECT_FALSE(enabled(d, qowPrint::kApplyId));  // applied and laid out
    EXPECT_EQ(1, qocPrintMain::instance()->layout.titleBlock.titleRow.count());
    return IDOK;
  };
  EXPECT_TRUE(runPrint());
  ASSERT_EQ(1, score->printLayout.titleBlock.titleRow.count());
  EXPECT_STREQ("春の小川", score->printLayout.titleBlock.titleRow.textAt(0)->text.text());
}

// The page range is no setting: every opening starts with "ﾍﾟｰｼﾞ指定" off
// and both fields empty and disabled, whatever the last one left.
TEST_F(qowMainPrint, ThePageRangeStartsOffAtEveryOpening) {
  int openings = 0;
  g_print.dialog = [&](qowPrint& d) {
    ++openings;
    EXPECT_FALSE(d.isItemChecked(qowPrint::kRangeCheckId)) << openings;
    EXPECT_EQ(0, d.itemText(qowPrint::kRangeFirstId).length()) << openings;
    EXPECT_EQ(0, d.itemText(qowPrint::kRangeLastId).length()) << openings;
    for (int id = qowPrint::kRangeFirstId; id <= qowPrint::kRangeTailId; ++id)
      EXPECT_FALSE(enabled(d, id)) << id;
    SendMessageA(GetDlgItem(d.hwnd, qowPrint::kRangeCheckId), BM_CLICK, 0, 0);
    pump();
    EXPECT_TRUE(enabled(d, qowPrint::kRangeFirstId));
    SetDlgItemTextA(d.hwnd, qowPrint::kRangeFirstId, "1");
    SetDlgItemTextA(d.hwnd, qowPrint::kRangeLastId, "1");
    return IDOK;
  };
  EXPECT_TRUE(runPrint());
  EXPECT_TRUE(runPrint());
  EXPECT_EQ(2, openings);
}

// The program's own texts for the layout codes, as the application
// installs them at start-up.
class ProductTextsInstalled {
public:
  ProductTextsInstalled() : made(!qoaProductInfo::instance()) {
    if (made) qoaProductInfo::createGlobal();
  }
  ~ProductTextsInstalled() {
    if (made) qoaProductInfo::destroyGlobal();
  }
  std::string text(int code) const { return qoaProductInfo::instance()->message(code).text(); }

private:
  bool made;
};

// Two bars of at least width mm fixed on each system, on landscape A4.
void fixTwoBarsPerSystem(qocPrintLayout& layout, int width) {
  layout.settingsMade = 1;  // set before: no preset replaces it
  layout.barsPerSystemFixed = 1;
  layout.barsPerSystem = 2;
  layout.barMinimumWidth.setInt(width);
  layout.setPaper(1, 0);
}

// A layout the pass stops with an error shows in the dialog the program's
// text for its code, with the remedies, in red over the preview, and the
// output stays off: 13 a score of section heads and ends only, 14 bars
// fixed per system that do not fit, 16 no font set.
TEST_F(qowMainPrint, LayoutErrorsShowTheirOwnTextAndRemedies) {
  ProductTextsInstalled texts;
  qocPrintLayout original;
  original.assign(score->printLayout);
  std::vector<int> counted;
  for (int i = 0; i < score->bars.count(); ++i)
    if (score->bars.get(i)->kind == 0) counted.push_back(i);
  ASSERT_GE(counted.size(), 2u);
  struct Case {
    int code;
    std::function<void()> make, undo;
  } cases[] = {
      {13,
       [&] {
         for (int i : counted) score->bars.get(i)->kind = 1;
       },
       [&] {
         for (int i : counted) score->bars.get(i)->kind = 0;
       }},
      {14,
       [&] { fixTwoBarsPerSystem(score->printLayout, 150); },
       [&] { score->printLayout.assign(original); }},
      {16, [&] { qocPrintMain::instance()->fontList.clear(); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    c.make();
    score->printLayout.settingsMade = 1;
    g_print.events.clear();
    int shown = 0;
    g_print.dialog = [&](qowPrint& d) {
      ++shown;
      EXPECT_EQ(c.code, d.layoutCode);
      EXPECT_EQ(texts.text(c.code), d.statusText.text());
      EXPECT_STREQ(d.statusText.text(), d.preview.message.text());
      EXPECT_FALSE(enabled(d, qowPrint::kPrintId));
      EXPECT_FALSE(enabled(d, qowPrint::kTestPrintId));
      EXPECT_FALSE(enabled(d, qowPrint::kExportBitmapId));
      press(d, qowPrint::kPrintId);
      return IDCANCEL;
    };
    EXPECT_FALSE(runPrint());
    EXPECT_EQ(1, shown);
    EXPECT_EQ(std::vector<std::string>{"dialog"}, g_print.events);
    c.undo();
  }
  EXPECT_NE(std::string::npos, texts.text(14).find("以下の対処を行ってください"));
}

// The printer's paper decides a job's own layout: two bars of 80 mm fit
// the dialog's landscape A4 (277 mm inside the margins) but not the
// portrait A5 the user picks in the printer dialog (128 mm), and the job
// shows the program's text for 14 in its box and prints nothing.
int g_jobPapers = 0;
int answerA5Portrait(PRINTDLGA* dialog) {
  ++g_jobPapers;
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(dialog->hDevMode));
  if (mode) {
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmPaperSize = DMPAPER_A5;
    mode->dmOrientation = DMORIENT_PORTRAIT;
    GlobalUnlock(dialog->hDevMode);
  }
  dialog->hDC = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  return 1;
}

TEST_F(qowMainPrint, AJobWhoseLayoutFailsOnTheChosenPaperShowsItsBox) {
  ProductTextsInstalled texts;
  fixTwoBarsPerSystem(score->printLayout, 80);
  g_jobPapers = 0;
  qoPrintDialogFn before = qoPrintDialogInstall(answerA5Portrait);
  for (int id : {qowPrint::kTestPrintId, qowPrint::kPrintId}) {
    SCOPED_TRACE(id);
    g_print.events.clear();
    g_print.dialog = [&](qowPrint& d) {
      EXPECT_EQ(0, d.layoutCode);
      EXPECT_TRUE(enabled(d, id));
      press(d, id);
      return IDCANCEL;
    };
    EXPECT_FALSE(runPrint());
    EXPECT_EQ((std::vector<std::string>{"dialog", "box:" + texts.text(14)}), g_print.events);
  }
  qoPrintDialogInstall(before);
  EXPECT_EQ(2, g_jobPapers);
}

}  // namespace mainprint
