#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoWin.h"
#include "qowBarCount.h"

namespace {

// The scripted person: reads the dialog, types into the field, presses
// OK (which the dialog may refuse) and then cancel, which only reaches a
// dialog that is still open.
struct BarCountScript {
  bool typeText = false;
  std::string text;  // typed into the field when typeText is set
  int answer = IDCANCEL;
  bool okFirst = false;  // OK is pressed before the answer
  // Seen in the live dialog.
  std::string shown;
  std::string label;
  std::string caption;
  RECT field = {};
  RECT client = {};
};
BarCountScript* barCountScript = nullptr;

std::string barCountItemText(HWND dialog, int id) {
  char text[256] = {0};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

int barCountAnswer(qoWinDialog* dialog) {
  BarCountScript& s = *barCountScript;
  s.shown = barCountItemText(dialog->hwnd, qowBarCount::kCountId);
  s.label = barCountItemText(dialog->hwnd, qowBarCount::kLabelId);
  char caption[64] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  s.caption = caption;
  HWND field = GetDlgItem(dialog->hwnd, qowBarCount::kCountId);
  GetWindowRect(field, &s.field);
  MapWindowPoints(nullptr, dialog->hwnd, (POINT*)&s.field, 2);
  GetClientRect(dialog->hwnd, &s.client);
  if (s.typeText) dialog->setItemText(qowBarCount::kCountId, s.text.c_str());
  if (s.okFirst) PostMessageA(dialog->hwnd, WM_COMMAND, IDOK, 0);
  return s.answer;
}

std::vector<std::string> barCountBoxes;
int barCountBox(HWND__*, const char* text, const char*, unsigned) {
  barCountBoxes.push_back(text);
  return IDOK;
}

// Installs the script and the box answerer for one scope.
class BarCountAnswered {
public:
  explicit BarCountAnswered(BarCountScript& script) {
    barCountScript = &script;
    barCountBoxes.clear();
    dialogsBefore_ = qoWinDialogAnswerInstall(&barCountAnswer);
    boxesBefore_ = qoMessageBoxInstall(&barCountBox);
  }
  ~BarCountAnswered() {
    qoMessageBoxInstall(boxesBefore_);
    qoWinDialogAnswerInstall(dialogsBefore_);
    barCountScript = nullptr;
  }

private:
  qoWinDialogAnswerFn dialogsBefore_;
  qoMessageBoxFn boxesBefore_;
};

const char* const kBarCountWarning = "小節数を指定してください。";

TEST(qowBarCount, ItOpensWithFourInItsOwnLayout) {
  qowBarCount dialog;
  EXPECT_EQ(dialog.count, 4);
  BarCountScript script;
  qoWin owner;
  {
    BarCountAnswered answered(script);
    EXPECT_FALSE(dialog.run(owner));
  }
  EXPECT_EQ(script.shown, "4");
  EXPECT_EQ(script.label, qoStr("小節数").text());
  EXPECT_EQ(script.caption, qoStr("小節数の指定").text());
  // The field at x 60 on the first row, 40 x 20; a client 250 wide that
  // holds the row, 10 more and the button row.
  EXPECT_EQ(script.field.left, 60);
  EXPECT_EQ(script.field.top, 10);
  EXPECT_EQ(script.field.right - script.field.left, 40);
  EXPECT_EQ(script.field.bottom - script.field.top, 20);
  EXPECT_EQ(script.client.right, 250);
  EXPECT_EQ(script.client.bottom, 10 + 28 + 10 + 22 + 10);
  // Cancel keeps the count.
  EXPECT_EQ(dialog.count, 4);
  EXPECT_TRUE(barCountBoxes.empty());
}

TEST(qowBarCount, OkTakesTheLeadingDigitsAndRefusesNoCount) {
  struct Case {
    const char* typed;
    bool accepted;
    int count;
  };
  const Case cases[] = {
      {"12abc", true, 12},
      {"7", true, 7},
      {"1", true, 1},
      // No upper limit: the largest number the field can give passes.
      {"99999999999", true, 2147483647},
      {"0", false, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"-3", false, -3},
  };
  for (const Case& c : cases) {
    qowBarCount dialog;
    BarCountScript script;
    script.typeText = true;
    script.text = c.typed;
    script.okFirst = true;
    script.answer = IDCANCEL;  // reaches only a dialog OK left open
    qoWin owner;
    bool ok;
    {
      BarCountAnswered answered(script);
      ok = dialog.run(owner);
    }
    EXPECT_EQ(ok, c.accepted) << c.typed;
    EXPECT_EQ(dialog.count, c.count) << c.typed;
    if (c.accepted) {
      EXPECT_TRUE(barCountBoxes.empty()) << c.typed;
    } else {
      ASSERT_EQ(barCountBoxes.size(), 1u) << c.typed;
      EXPECT_EQ(barCountBoxes[0], kBarCountWarning) << c.typed;
    }
  }
}

TEST(qowBarCount, AskAnswersTheCountOrNothingWhenCancelled) {
  struct Case {
    int answer;
    int count;
  };
  const Case cases[] = {{IDOK, 9}, {IDCANCEL, 0}};
  for (const Case& c : cases) {
    BarCountScript script;
    script.typeText = true;
    script.text = "9";
    script.answer = c.answer;
    qoWin owner;
    BarCountAnswered answered(script);
    EXPECT_EQ(qowBarCount::ask(owner), c.count) << c.answer;
  }
}

TEST(qowBarCount, ADialogRunsOnce) {
  qowBarCount dialog;
  BarCountScript script;
  script.answer = IDOK;
  qoWin owner;
  BarCountAnswered answered(script);
  EXPECT_TRUE(dialog.run(owner));
  EXPECT_EQ(dialog.count, 4);
  EXPECT_FALSE(dialog.run(owner));
}

}  // namespace
