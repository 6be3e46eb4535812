#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "qoWin.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qowSig.h"

namespace {

// The scripted person at the dialog: reads what it shows, types the two
// fields and answers a command.
struct SigDialogScript {
  const char* numerator = "";
  const char* denominator = "";
  int answer = IDCANCEL;
  // Seen in the live dialog.
  std::string shownNumerator;
  std::string shownDenominator;
  std::string caption;
  RECT frame = {};
  bool preparedWhileOpen = true;
};
SigDialogScript* sigDialogScript = nullptr;

std::string sigDialogText(HWND dialog, int id) {
  char buffer[64] = {0};
  GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}

int sigDialogAnswer(qoWinDialog* dialog) {
  SigDialogScript& s = *sigDialogScript;
  HWND h = dialog->hwnd;
  s.shownNumerator = sigDialogText(h, qowSig::kNumeratorId);
  s.shownDenominator = sigDialogText(h, qowSig::kDenominatorId);
  char caption[64] = {0};
  GetWindowTextA(h, caption, sizeof caption);
  s.caption = caption;
  GetWindowRect(h, &s.frame);
  qocItemSig other;
  s.preparedWhileOpen = static_cast<qowSig*>(dialog)->prepare(other);
  SetDlgItemTextA(h, qowSig::kNumeratorId, s.numerator);
  SetDlgItemTextA(h, qowSig::kDenominatorId, s.denominator);
  return s.answer;
}

// Installs the script as the answerer of every dialog for one scope.
class SigDialogAnswered {
public:
  explicit SigDialogAnswered(SigDialogScript& script) {
    sigDialogScript = &script;
    before_ = qoWinDialogAnswerInstall(&sigDialogAnswer);
  }
  ~SigDialogAnswered() {
    qoWinDialogAnswerInstall(before_);
    sigDialogScript = nullptr;
  }

private:
  qoWinDialogAnswerFn before_;
};

}  // namespace

TEST(qowSig, OkStoresTheFieldsIntoTheCopyAndCancelKeepsIt) {
  struct Case {
    int answer;
    const char* numerator;
    const char* denominator;
    bool ok;
    int expectedNumerator;
    int expectedDenominator;
  };
  const Case cases[] = {
      {IDOK, "3", "8", true, 3, 8},
      {IDCANCEL, "3", "8", false, 6, 8},
      // The item keeps its meter within 1..64; an empty field reads 0.
      {IDOK, "99", "", true, 64, 1},
  };
  for (const Case& c : cases) {
    qocItemSig item;
    item.setParam(1, 6);
    item.setParam(2, 8);
    qowSig dialog;
    EXPECT_EQ(dialog.edited(), nullptr);
    ASSERT_TRUE(dialog.prepare(item));
    SigDialogScript script;
    script.answer = c.answer;
    script.numerator = c.numerator;
    script.denominator = c.denominator;
    qoWin owner;
    {
      SigDialogAnswered answered(script);
      EXPECT_EQ(dialog.run(owner, 40, 30), c.ok) << c.numerator;
    }
    // The fields showed the item; the dialog stood at the asked corner.
    EXPECT_EQ(script.shownNumerator, "6");
    EXPECT_EQ(script.shownDenominator, "8");
    EXPECT_EQ(script.caption, qoStr("拍子の詳細設定").text());
    EXPECT_EQ(script.frame.left, 40);
    EXPECT_EQ(script.frame.top, 30);
    // A running dialog takes no other item.
    EXPECT_FALSE(script.preparedWhileOpen);
    ASSERT_NE(dialog.edited(), nullptr);
    EXPECT_EQ(dialog.edited()->param(1), c.expectedNumerator) << c.numerator;
    EXPECT_EQ(dialog.edited()->param(2), c.expectedDenominator) << c.numerator;
    // The caller's item is the caller's to change.
    EXPECT_EQ(item.numerator, 6);
  }
}

TEST(qowSig, RefusesOtherItemsAndARunWithoutAPrepare) {
  qowSig dialog;
  qoWin owner;
  qocItemTempo mark;
  EXPECT_FALSE(dialog.prepare(mark));
  EXPECT_EQ(dialog.edited(), nullptr);
  EXPECT_FALSE(dialog.run(owner, 0, 0));

  // A run uses up its prepare.
  qocItemSig item;
  ASSERT_TRUE(dialog.prepare(item));
  SigDialogScript script;
  {
    SigDialogAnswered answered(script);
    EXPECT_FALSE(dialog.run(owner, 0, 0));
    script.shownNumerator.clear();
    EXPECT_FALSE(dialog.run(owner, 0, 0));
  }
  EXPECT_EQ(script.shownNumerator, "");
  EXPECT_NE(dialog.edited(), nullptr);
}
