#include "suGuiwTrackSet.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoWin.h"

namespace tracksettest {

using namespace sucontrols;

// The shortest text that shows the seconds to the millisecond, the
// milliseconds rounded: 0.29 s is 289.99... ms as a double and shows
// "0.29", not "0.290".
TEST(suGuiwTrackSet, FormatSecondsShowsTheMillisecondsRounded) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {10.0, "10"},   {2.5, "2.5"},    {0.25, "0.25"}, {1.234, "1.234"}, {0.29, "0.29"},
      {0.0, "0"},     {30.0, "30"},    {7.5, "7.5"},   {0.001, "0.001"}, {0.57, "0.57"},
      {1.1, "1.1"},   {0.0504, "0.05"}, {2.9999, "3"},
  };
  suGuiwTrackSet dialog;
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(c.text), dialog.formatSeconds(c.seconds).text()) << c.seconds;
  }
  dialog.size = 0.29;
  EXPECT_EQ(std::string("0.29s"), dialog.sizeButtonText().text());
}

TEST(suGuiwTrackSet, StartsEmptyAtTenSeconds) {
  suGuiwTrackSet dialog;
  EXPECT_EQ(std::string("ﾄﾗｯｸの設定"), dialog.title.text());
  EXPECT_EQ(std::string(""), dialog.name.text());
  EXPECT_EQ(10.0, dialog.size);
  ASSERT_EQ(3, dialog.sizeList.choices.count());
  const char* labels[] = {"10s", "20s", "30s"};
  const char* values[] = {"10", "20", "30"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::string(labels[i]), dialog.sizeList.choices.labelAt(i).text());
    EXPECT_EQ(std::string(values[i]), dialog.sizeList.choices.valueAt(i).text());
  }
  dialog.refresh();
  EXPECT_EQ(std::string("-"), dialog.nameField.text().text());
  EXPECT_EQ(std::string("10"), dialog.sizeField.text().text());
  EXPECT_EQ(std::string("10s"), dialog.sizeButton.label.text());
}

// A typed size is held to 0 .. 30 s; an empty text restores 10 s and a
// text that is no number gives 0 s.
TEST(suGuiwTrackSet, TypedSizes) {
  const struct {
    const char* typed;
    double size;
    const char* field;
    const char* button;
  } cases[] = {
      {"45", 30.0, "30", "30s"},   {"2.5", 2.5, "2.5", "2.5s"}, {"", 10.0, "10", "10s"},
      {"abc", 0.0, "0", "0s"},     {"-3", 0.0, "0", "0s"},      {"0.29", 0.29, "0.29", "0.29s"},
      {"30", 30.0, "30", "30s"},
  };
  for (const auto& c : cases) {
    suGuiwTrackSet dialog;
    dialog.size = 7.5;
    EXPECT_EQ(1, dialog.controlsEditedText(nullptr, suGuiwTrackSet::kSizeId, c.typed)) << c.typed;
    EXPECT_DOUBLE_EQ(c.size, dialog.size) << c.typed;
    EXPECT_EQ(std::string(c.field), dialog.sizeField.text().text()) << c.typed;
    EXPECT_EQ(std::string(c.button), dialog.sizeButton.label.text()) << c.typed;
  }
}

// The field shows at most 12 bytes of the name, 11 when the 12th byte
// starts a double-byte character; the name itself is kept whole.
TEST(suGuiwTrackSet, TheNameFieldCutsAtTwelveBytesWithoutSplittingACharacter) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"abcdefghijklmnopqrst", "abcdefghijkl"},
      {"abcdefghijk" "音色", "abcdefghijk"},
      {"abcdefghij" "音色", "abcdefghij" "音"},
      {"abcdefghijkl", "abcdefghijkl"},
      {"ﾄﾗｯｸ", "ﾄﾗｯｸ"},
      {"", "-"},
  };
  for (const auto& c : cases) {
    suGuiwTrackSet dialog;
    EXPECT_EQ(1, dialog.controlsEditedText(nullptr, suGuiwTrackSet::kNameId, c.name));
    EXPECT_EQ(std::string(c.name), dialog.name.text());
    EXPECT_EQ(std::string(c.shown), dialog.nameField.text().text()) << c.name;
  }
}

TEST(suGuiwTrackSet, ChoosingASizeEntry) {
  suGuiwTrackSet dialog;
  dialog.setSize(7.5);
  EXPECT_TRUE(dialog.applySizeChoice(1));
  EXPECT_EQ(20.0, dialog.size);
  EXPECT_EQ(std::string("20s"), dialog.sizeButton.label.text());
  qoTraceCapture trace;
  EXPECT_FALSE(dialog.applySizeChoice(3));
  EXPECT_FALSE(dialog.applySizeChoice(-1));
  EXPECT_EQ(20.0, dialog.size);
  EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwTrackSet:"));
  // Only the list's choice counts, not another notification of 1751.
  EXPECT_FALSE(dialog.controlsCommand(nullptr, suGuiwTrackSet::kSizeChoiceId, 0));
  EXPECT_EQ(20.0, dialog.size);
  EXPECT_TRUE(dialog.controlsCommand(
      nullptr, MAKEWPARAM(suGuiwTrackSet::kSizeChoiceId, qoDropListChosen), 0));
  EXPECT_EQ(10.0, dialog.size);
}

TEST(suGuiwTrackSet, WithoutALookTheDialogCannotRun) {
  suGuiwTrackSet dialog;
  qoTraceCapture trace;
  int w = 0, h = 0;
  EXPECT_FALSE(dialog.preferredSize(w, h));
  EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwTrackSet:"));
  qoColorSet look;
  dialog.setLook(&look);
  ASSERT_TRUE(dialog.preferredSize(w, h));
  EXPECT_EQ(340, w);
  EXPECT_EQ(90, h);
}

// ---- the real dialog

class ScriptedTrackSet : public suGuiwTrackSet {
public:
  bool onInitDialog(HWND dialog) override {
    const bool answer = suGuiwTrackSet::onInitDialog(dialog);
    if (script) script(*this);
    return answer;
  }
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override {
    const bool handled = suGuiwTrackSet::controlsCommand(window, wParam, lParam);
    if (handled && afterChoice && LOWORD(wParam) == kSizeChoiceId) afterChoice(*this);
    return handled;
  }
  std::function<void(ScriptedTrackSet&)> script;
  std::function<void(ScriptedTrackSet&)> afterChoice;
};

struct Owner : qoWin {
  Owner() { instance = GetModuleHandleA(nullptr); }
};

void pointAt(HWND window, int x, int y) {
  POINT at = {x, y};
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
}

void sendClick(HWND window, const qoRect& r) {
  const int x = r.x + r.width / 2, y = r.y + r.height / 2;
  pointAt(window, x, y);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void postClick(HWND window, const qoRect& r) {
  const int x = r.x + r.width / 2, y = r.y + r.height / 2;
  pointAt(window, x, y);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Types into the edit box a press on field opened and commits it as Enter.
void typeInto(ScriptedTrackSet& dlg, const qoRect& field, const char* text) {
  sendClick(dlg.content.hwnd, field);
  ASSERT_NE(nullptr, dlg.content.editor.hwnd);
  SetWindowTextA(dlg.content.editor.hwnd, text);
  SendMessageA(dlg.hwnd, WM_COMMAND, IDOK, 0);
}

// The user types 45 (shown as 30), opens the size list (30 marked),
// chooses "20s", names the track and ends with OK; the next run shows the
// values kept, and "ｷｬﾝｾﾙ" after a typed size keeps that size too.
TEST(suGuiwTrackSet, RunTypesChoosesAndKeepsTheValuesBetweenRuns) {
  qoColorSet look;
  Owner owner;
  ScriptedTrackSet d;
  RECT client = {};
  std::string title, fieldAfter45, buttonAfter45, nameShown;
  int marked = -1;
  bool listOpened = false;
  d.script = [&](ScriptedTrackSet& dlg) {
    char text[64] = {0};
    GetWindowTextA(dlg.hwnd, text, sizeof text);
    title = text;
    GetClientRect(dlg.content.hwnd, &client);
    typeInto(dlg, dlg.sizeField.rect, "45");
    fieldAfter45 = dlg.sizeField.text().text();
    buttonAfter45 = dlg.sizeButton.label.text();
    typeInto(dlg, dlg.nameField.rect, "abcdefghijklmnopqrst");
    nameShown = dlg.nameField.text().text();
    sendClick(dlg.content.hwnd, dlg.sizeButton.rect);
    listOpened = dlg.sizeList.hwnd != nullptr;
    if (!listOpened) return;
    marked = dlg.sizeList.markedRow;
    const int y = 1 + 1 * dlg.sizeList.rowHeight + dlg.sizeList.rowHeight / 2;
    SendMessageA(dlg.sizeList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
    SendMessageA(dlg.sizeList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
  };
  d.afterChoice = [&](ScriptedTrackSet& dlg) { postClick(dlg.content.hwnd, dlg.okButton.rect); };
  EXPECT_EQ(1, d.runWithLook(owner, &look));
  EXPECT_EQ("ﾄﾗｯｸの設定", title);
  EXPECT_EQ(std::string("ﾄﾗｯｸ名"), d.nameLabel.text().text());
  EXPECT_EQ(std::string("ﾄﾗｯｸｻｲｽﾞ(秒)"), d.sizeLabel.text().text());
  EXPECT_EQ(340, client.right);
  EXPECT_EQ(90, client.bottom);
  EXPECT_EQ("30", fieldAfter45);
  EXPECT_EQ("30s", buttonAfter45);
  EXPECT_EQ("abcdefghijkl", nameShown);
  EXPECT_TRUE(listOpened);
  EXPECT_EQ(2, marked);
  EXPECT_EQ(20.0, d.size);
  EXPECT_EQ(std::string("abcdefghijklmnopqrst"), d.name.text());
  // The buttons stand on the bottom line at the right, 60 wide, a gap
  // between them.
  const int s = look.layout.cellGap;
  EXPECT_EQ(340 - s, d.cancelButton.rect.x + d.cancelButton.rect.width);
  EXPECT_EQ(60, d.okButton.rect.width);
  EXPECT_EQ(d.cancelButton.rect.x - s, d.okButton.rect.x + d.okButton.rect.width);
  EXPECT_EQ(90 - s, d.cancelButton.rect.y + d.cancelButton.rect.height);

  // Again: the values stand; a typed size then "ｷｬﾝｾﾙ". The first press of
  // this run must open the field's editor: the run before ended at OK's
  // release, not halfway through the click.
  std::string shownAgain;
  d.afterChoice = nullptr;
  d.script = [&](ScriptedTrackSet& dlg) {
    shownAgain = std::string(dlg.nameField.text().text()) + "|" + dlg.sizeField.text().text();
    typeInto(dlg, dlg.sizeField.rect, "2.5");
    postClick(dlg.content.hwnd, dlg.cancelButton.rect);
  };
  EXPECT_EQ(0, d.runWithLook(owner, &look));
  EXPECT_EQ("abcdefghijkl|20", shownAgain);
  EXPECT_EQ(2.5, d.size);
}

}  // namespace tracksettest
