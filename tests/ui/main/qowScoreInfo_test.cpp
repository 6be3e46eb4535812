// The score information dialog through the real main window's command
// 5802 over the real score and application object: the tempo check, every
// field written into the score on OK, the unit-note and alignment lists
// both ways, and cancel leaving everything as it was. The dialog and the
// message boxes are answered by script.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocEditMgr.h"
#include "qocTitleText.h"
#include "qowMain.h"
#include "qowScoreInfo.h"

namespace scoreinfo {

// Removes and dispatches messages until the queue is empty, without waiting for new ones. Posted
// messages have therefore been handled when it returns, which SendMessageA alone does not ensure.
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::function<int(qowScoreInfo&)> g_script;
// Cancels a dialog of another type, and the score dialog too when no script is set, so a dialog
// that a test did not plan for never runs its script.
int answerInfo(qoWinDialog* dialog) {
  qowScoreInfo* info = dynamic_cast<qowScoreInfo*>(dialog);
  if (!info || !g_script) return IDCANCEL;
  return g_script(*info);
}

std::vector<std::string> g_boxes;
// Keeps only the message text, in the order shown, and answers OK whatever buttons the box offers.
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDOK;
}

// A qoStr may hold a null pointer, from which a std::string must not be built; it compares as an
// empty string here.
std::string text(const qoStr& s) { return s.text() ? s.text() : ""; }

const char* const kTempoMessage = "テンポの設定に誤りがあります。\n半角文字で 1 ～ 999 の数値を設定してください。";

class qowScoreInfoTest : public qocScoreTestEnv {
protected:
  // The answerers go in first, so boxes and dialogs raised during the rest of the setup are
  // already answered by script. The score pointer is fetched only after openScore, and the box
  // list is cleared last so that tests count only their own boxes.
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    previousBox = qoMessageBoxInstall(recordBox);
    previousAnswer = qoWinDialogAnswerInstall(answerInfo);
    ASSERT_TRUE(qoaMain::createGlobal());
    qoMessageBox::open(qoaProductInfo::instance()->productName());
    previousEdit = qocEditMgr::setInstance(&edit);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    score = qocScore::instance();
    g_boxes.clear();
  }

  // Runs even when an ASSERT in SetUp failed, hence the check for a missing window. The window is
  // destroyed and its messages drained while the object still exists, and the global instance is
  // cleared before that object is freed.
  void TearDown() override {
    if (window && window->hwnd) window->destroyWindow();
    pump();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoWinDialogAnswerInstall(previousAnswer);
    qoMessageBoxInstall(previousBox);
    g_script = nullptr;
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  // SendMessageA returns only after the command is handled, so the script may capture the caller's
  // locals by reference. Clearing it afterwards keeps those references from outliving the call.
  void openInfo(std::function<int(qowScoreInfo&)> script) {
    g_script = std::move(script);
    SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(5802, 0), 0);
    pump();
    g_script = nullptr;
  }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  qocEditMgr* previousEdit = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousAnswer = nullptr;
};

TEST_F(qowScoreInfoTest, TheTempoIsCheckedBeforeAnythingIsWritten) {
  struct Case {
    const char* typed;
    bool accepted;
    int stored;
  };
  // Empty text stores 120, and "12abc" stores its leading number, 12. Full-width digits are
  // refused like letters. For refused rows the stored column is not read.
  const Case cases[] = {
      {"", true, 120},   {"1", true, 1},      {"999", true, 999}, {"12abc", true, 12},
      {"0", false, 0},   {"1000", false, 0},  {"-5", false, 0},   {"１２０", false, 0},
      {"abc", false, 0},
  };
  for (const Case& c : cases) {
    // No accepted row stores 88, so a tempo written by mistake shows up. The title is changed in
    // each run as well, to prove that a refused tempo also holds back the other fields.
    score->defaultTempo.tempo = 88;
    score->title = "before";
    score->modified = 0;
    g_boxes.clear();
    openInfo([&](qowScoreInfo& d) {
      d.setItemText(qowScoreInfo::kTitleId, "after");
      d.setItemText(qowScoreInfo::kTempoId, qoStr(c.typed));
      // OK first; cancel reaches only a dialog that OK left open.
      PostMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
      return IDCANCEL;
    });
    if (c.accepted) {
      EXPECT_EQ(score->defaultTempo.tempo, c.stored) << c.typed;
      EXPECT_EQ(text(score->title), "after") << c.typed;
      EXPECT_TRUE(g_boxes.empty()) << c.typed;
    } else {
      EXPECT_EQ(score->defaultTempo.tempo, 88) << c.typed;
      EXPECT_EQ(text(score->title), "before") << c.typed;
      EXPECT_EQ(score->modified, 0) << c.typed;
      EXPECT_EQ(g_boxes, std::vector<std::string>{qoStr(kTempoMessage).text()}) << c.typed;
    }
  }
}

// Every field reaches its score member; OK also marks the score and
// rebuilds its title block.
TEST_F(qowScoreInfoTest, OkWritesEveryFieldIntoTheScore) {
  // Each starting value differs from what the script's choice stores, so a field that OK skipped
  // fails its check below.
  score->titleMode = 0;
  score->repeatMethod = 0;
  score->rehearsalStyle = 1;
  score->syllableAlignment = 2;
  score->autoLyricSlurs = 1;
  score->modified = 0;
  openInfo([](qowScoreInfo& d) {
    d.setItemText(qowScoreInfo::kTitleId, "Sonata");
    d.setItemText(qowScoreInfo::kRightsId, "(c) 2026");
    d.setItemText(qowScoreInfo::kMemoId, "draft");
    d.setItemText(qowScoreInfo::kLyricistId, "L");
    d.setItemText(qowScoreInfo::kComposerId, "C");
    d.setItemText(qowScoreInfo::kArrangerId, "A");
    d.setItemText(qowScoreInfo::kTempoId, "96");
    // The lists take row numbers, not stored values. Placement and repeat method store the row
    // itself, rehearsal style and alignment store row + 1, and unit-note row 5 stands for base 4
    // without a dot.
    d.placements.select(2);
    d.unitNotes.select(5);
    d.repeatMethods.select(1);
    d.rehearsalStyles.select(1);
    d.alignments.select(0);
    d.checkItem(qowScoreInfo::kLyricSlurId, false);
    return IDOK;
  });
  EXPECT_EQ(text(score->title), "Sonata");
  EXPECT_EQ(text(score->rightsNotice), "(c) 2026");
  EXPECT_EQ(text(score->memo), "draft");
  EXPECT_EQ(text(score->lyricist), "L");
  EXPECT_EQ(text(score->composer), "C");
  EXPECT_EQ(text(score->arranger), "A");
  EXPECT_EQ(score->titleMode, 2);
  EXPECT_EQ(score->defaultTempo.tempo, 96);
  EXPECT_EQ(score->defaultTempo.base, 4);
  EXPECT_EQ(score->defaultTempo.dot, 0);
  EXPECT_EQ(score->repeatMethod, 1);
  EXPECT_EQ(score->rehearsalStyle, 2);
  EXPECT_EQ(score->syllableAlignment, 1);
  EXPECT_EQ(score->autoLyricSlurs, 0);
  EXPECT_EQ(score->modified, 1);
  // Must be an ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(score->titleBlock.titleRow.textAt(0), nullptr);
  EXPECT_EQ(text(score->titleBlock.titleRow.textAt(0)->text), "Sonata");

  // OK without a change marks the score again.
  score->modified = 0;
  openInfo([](qowScoreInfo&) { return IDOK; });
  EXPECT_EQ(score->modified, 1);
  EXPECT_EQ(text(score->title), "Sonata");
  EXPECT_EQ(score->defaultTempo.base, 4);
}

TEST_F(qowScoreInfoTest, UnitNotesAndAlignmentsGoBothWays) {
  struct Case {
    int index;
    int unit;
    int dot;
  };
  // Bases 2, 4, 8 and 16 have two rows each, dotted before plain: row 4 is base 4 with a dot, row
  // 5 base 4 without. Bases 0 and 1 have only a plain row.
  const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 1},  {3, 2, 0},  {4, 4, 1},
                        {5, 4, 0}, {6, 8, 1}, {7, 8, 0}, {8, 16, 1}, {9, 16, 0}};
  for (const Case& c : cases) {
    // From a dotted half note, so a plain choice must clear the dot.
    score->defaultTempo.base = 2;
    score->defaultTempo.dot = 1;
    openInfo([&](qowScoreInfo& d) {
      d.unitNotes.select(c.index);
      return IDOK;
    });
    EXPECT_EQ(score->defaultTempo.base, c.unit) << c.index;
    EXPECT_EQ(score->defaultTempo.dot, c.dot) << c.index;
    // No row has index -1, so the check also fails if the dialog never opened.
    int shown = -1;
    openInfo([&](qowScoreInfo& d) {
      shown = d.unitNotes.selectedIndex();
      return IDCANCEL;
    });
    EXPECT_EQ(shown, c.index);
  }

  struct Alignment {
    int stored;
    int shown;
    int kept;
  };
  // A stored 7 matches no row: the dialog shows row 1, and OK then replaces the 7 with that row's
  // value, 2.
  const Alignment alignments[] = {{1, 0, 1}, {2, 1, 2}, {7, 1, 2}};
  for (const Alignment& a : alignments) {
    score->syllableAlignment = a.stored;
    int shown = -1;
    openInfo([&](qowScoreInfo& d) {
      shown = d.alignments.selectedIndex();
      return IDOK;
    });
    EXPECT_EQ(shown, a.shown) << a.stored;
    EXPECT_EQ(score->syllableAlignment, a.kept) << a.stored;
  }
}

// Every edit is valid and differs from the stored value, tempo 60 against 100 for example, so only
// the cancel can account for the old values remaining.
TEST_F(qowScoreInfoTest, CancelAfterEditingLeavesTheScoreUntouched) {
  score->title = "kept";
  score->defaultTempo.tempo = 100;
  score->titleMode = 1;
  score->rehearsalStyle = 1;
  score->modified = 0;
  openInfo([](qowScoreInfo& d) {
    d.setItemText(qowScoreInfo::kTitleId, "changed");
    d.setItemText(qowScoreInfo::kTempoId, "60");
    d.placements.select(0);
    d.rehearsalStyles.select(1);
    return IDCANCEL;
  });
  EXPECT_EQ(text(score->title), "kept");
  EXPECT_EQ(score->defaultTempo.tempo, 100);
  EXPECT_EQ(score->titleMode, 1);
  EXPECT_EQ(score->rehearsalStyle, 1);
  EXPECT_EQ(score->modified, 0);
}

}  // namespace scoreinfo
