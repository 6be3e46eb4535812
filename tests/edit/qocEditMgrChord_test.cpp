// The edit manager shows the chord-name dialog through the dialog's
// installed side, over the score's window.
#include <gtest/gtest.h>

#include "qoWin.h"
#include "qocChordDialogHost.h"
#include "qocEditMgr.h"
#include "qocScoreView.h"

namespace {

class RecordingDialog : public qocChordDialogHost {
public:
  bool open(qoWin* owner) override {
    ++opened;
    shownOver = owner;
    return answer;
  }
  int opened = 0;
  qoWin* shownOver = nullptr;
  bool answer = true;
};

class OwnerView : public qocScoreView {
public:
  qoWin* ownerWindow() override { return &window; }
  bool redrawScore() override { return true; }
  qoWin window;
};

TEST(qocEditMgrChord, TheDialogOpensOverTheScoresWindowAndAnswersForIt) {
  OwnerView view;
  qocScoreView* viewBefore = qocScoreView::install(&view);
  RecordingDialog dialog;
  qocChordDialogHost* dialogBefore = qocChordDialogHost::install(&dialog);
  qocEditMgr edit;

  EXPECT_TRUE(edit.showChordDialog());
  EXPECT_EQ(dialog.opened, 1);
  EXPECT_EQ(dialog.shownOver, &view.window);
  dialog.answer = false;
  EXPECT_FALSE(edit.showChordDialog());

  // Without a score view the dialog is asked with no owner and decides.
  qocScoreView::install(nullptr);
  dialog.answer = true;
  EXPECT_TRUE(edit.showChordDialog());
  EXPECT_EQ(dialog.shownOver, nullptr);

  qocChordDialogHost::install(dialogBefore);
  qocScoreView::install(viewBefore);
}

TEST(qocEditMgrChord, WithoutAnInstalledDialogNothingIsShown) {
  qocChordDialogHost* before = qocChordDialogHost::install(nullptr);
  qocEditMgr edit;
  EXPECT_FALSE(edit.showChordDialog());
  qocChordDialogHost::install(before);
}

}  // namespace
