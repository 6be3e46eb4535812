// The named-settings chooser over real dialogs, its boxes answered by
// script: the required name, the overwrite question (exact names only),
// the list's row notifications, the double-click flag and the start
// name's row; and the lamp switch under a real parent window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoMessageBox.h"
#include "qoStrList.h"
#include "qoWin.h"
#include "qoWinDialog.h"
#include "qowSelectAs.h"
#include "qowSwitch.h"

namespace selectas {

struct Script {
  std::function<void(qowSelectAs&)> act;  // in the live dialog
  std::vector<std::string> boxes;
  bool answerYes = true;
  // Seen when the dialog opened.
  std::string caption;
  std::string field;
  int current = -2;
  bool fieldEnabled = true;
};
Script* g_script = nullptr;

int scriptBox(HWND__*, const char* text, const char*, unsigned) {
  g_script->boxes.push_back(text);
  return g_script->answerYes ? IDYES : IDNO;
}

int scriptDialog(qoWinDialog* dialog) {
  qowSelectAs& d = *static_cast<qowSelectAs*>(dialog);
  char caption[128] = {0};
  GetWindowTextA(d.hwnd, caption, sizeof caption);
  g_script->caption = caption;
  g_script->field = d.itemText(qowSelectAs::kNameId).text();
  g_script->current = d.list.current;
  g_script->fieldEnabled = IsWindowEnabled(GetDlgItem(d.hwnd, qowSelectAs::kNameId)) != 0;
  if (g_script->act) g_script->act(d);
  // Whatever the script did, a dialog still open is cancelled.
  PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0);
  return 0;
}

class qowSelectAsTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_script = &script;
    previousBox = qoMessageBoxInstall(scriptBox);
    previousDialog = qoWinDialogAnswerInstall(scriptDialog);
  }
  void TearDown() override {
    qoWinDialogAnswerInstall(previousDialog);
    qoMessageBoxInstall(previousBox);
    g_script = nullptr;
  }
  // Runs a chooser over the names; true on OK.
  bool run(qowSelectAs& chooser, std::vector<const char*> names) {
    qoStrList list;
    for (const char* n : names) list.append(n);
    chooser.setNames(list);
    return chooser.run(nullptr);
  }
  static void type(qowSelectAs& d, const char* text) { d.setItemText(qowSelectAs::kNameId, text); }
  static void press(qowSelectAs& d, int id) { SendMessageA(d.hwnd, WM_COMMAND, id, 0); }

  Script script;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialog = nullptr;
};

// OK's checks: what is typed, which flags are set, the answer to the
// overwrite question; the result and the name taken.
TEST_F(qowSelectAsTest, OkChecksTheNameByTheFlags) {
  const char* hint = "新しい設定名を入力してください。例：ユーザ設定１";
  struct Case {
    const char* typed;
    bool required;
    bool overwrite;
    bool yes;
    bool accepted;
    std::vector<std::string> boxes;
  } cases[] = {
      {"", true, false, true, false, {hint}},
      {"   ", true, false, true, true, {}},
      {"", false, false, true, true, {}},
      {"Beta", false, true, true, true, {}},  // differs only in case
      {"beta", false, true, false, false, {"beta は既に存在します。上書きしますか？"}},
      {"beta", false, true, true, true, {"beta は既に存在します。上書きしますか？"}},
      {"beta", true, false, true, true, {}},
      {"gamma", true, true, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    script = Script();
    script.answerYes = c.yes;
    script.act = [&c](qowSelectAs& d) {
      type(d, c.typed);
      press(d, IDOK);
    };
    qowSelectAs chooser;
    chooser.nameRequired = c.required;
    chooser.confirmOverwrite = c.overwrite;
    chooser.name = "start";
    EXPECT_EQ(run(chooser, {"alpha", "beta"}), c.accepted);
    EXPECT_EQ(script.boxes, c.boxes);
    if (c.accepted) { EXPECT_EQ(std::string(chooser.name.text()), c.typed); }
  }
}

// The title, the start name's row and field, the read-only field.
TEST_F(qowSelectAsTest, OpensOnTheGivenNameAndTitle) {
  struct Case {
    const char* titleOverride;
    const char* name;
    bool readOnly;
    const char* caption;
    int current;
  } cases[] = {
      {"", "beta", false, "選択", 1},
      {"現在の設定を保存", "alpha", false, "現在の設定を保存", 0},
      {"", "Beta", true, "選択", -1},
      {"", "", false, "選択", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = Script();
    qowSelectAs chooser;
    chooser.titleOverride = c.titleOverride;
    chooser.name = c.name;
    chooser.readOnly = c.readOnly;
    EXPECT_FALSE(run(chooser, {"alpha", "beta", "gamma"}));
    EXPECT_EQ(script.caption, c.caption);
    EXPECT_EQ(script.field, c.name);
    EXPECT_EQ(script.current, c.current);
    EXPECT_EQ(script.fieldEnabled, !c.readOnly);
  }
}

// A press on a row (a real click, and the list's notification for a row
// outside the list) fills or empties the field; a double click takes the
// row only with the double-click flag.
TEST_F(qowSelectAsTest, RowsFillTheFieldAndADoubleClickAcceptsOnlyWhenAllowed) {
  std::vector<std::string> fields;
  script.act = [&fields](qowSelectAs& d) {
    SendMessageA(d.hwnd, WM_COMMAND, MAKEWPARAM(qowSelectAs::kListId, 2), 2);
    fields.push_back(d.itemText(qowSelectAs::kNameId).text());
    SendMessageA(d.hwnd, WM_COMMAND, MAKEWPARAM(qowSelectAs::kListId, 2), 7);
    fields.push_back(d.itemText(qowSelectAs::kNameId).text());
    SendMessageA(d.hwnd, WM_COMMAND, MAKEWPARAM(qowSelectAs::kListId, 2), -1);
    fields.push_back(d.itemText(qowSelectAs::kNameId).text());
    // The real list: a click on its first row's cell.
    RECT client;
    GetClientRect(d.list.hwnd, &client);
    int rowY = client.bottom;
    for (int y = 0; y < client.bottom; ++y) {
      SendMessageA(d.list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, y));
      SendMessageA(d.list.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(100, y));
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      if (d.itemText(qowSelectAs::kNameId) == "alpha") {
        rowY = y;
        break;
      }
    }
    fields.push_back(rowY < client.bottom ? "clicked alpha" : "no row");
    SendMessageA(d.hwnd, WM_COMMAND, MAKEWPARAM(qowSelectAs::kListId, 1000), 1);
  };
  qowSelectAs plain;
  plain.name = "x";
  EXPECT_FALSE(run(plain, {"alpha", "beta", "gamma"}));
  EXPECT_EQ(fields, (std::vector<std::string>{"gamma", "", "", "clicked alpha"}));

  script = Script();
  script.act = [](qowSelectAs& d) {
    type(d, "typed");
    SendMessageA(d.hwnd, WM_COMMAND, MAKEWPARAM(qowSelectAs::kListId, 1000), 1);
  };
  qowSelectAs accepting;
  accepting.doubleClickAccepts = true;
  EXPECT_TRUE(run(accepting, {"alpha", "beta"}));
  EXPECT_EQ(std::string(accepting.name.text()), "typed");
}

// ---- The lamp switch

// A top-level window that notes the commands its children post.
class SwitchParent : public qoWin {
public:
  SwitchParent() { className = "qowSwitchTestParent"; }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back((int)wParam);
    return qoWin::onCommand(wParam, lParam);
  }
  std::vector<int> commands;
};

void pumpAll() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A press toggles and posts the switch's id once; a release ends it; a
// double click is one more press (two toggles, two commands: back where it
// was); setState posts nothing.
TEST(qowSwitchTest, PressesToggleAndPostTheirIdButSetStateDoesNot) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  SwitchParent parent;
  ASSERT_TRUE(parent.createTopLevel(module, SW_SHOWNOACTIVATE));
  qowSwitch lamp;
  lamp.storedSize.set(80, 22);
  ASSERT_TRUE(lamp.createChild(module, parent.hwnd, 104));
  EXPECT_EQ(lamp.state(), 0);
  lamp.setState(5);
  pumpAll();
  EXPECT_EQ(lamp.state(), 1);
  EXPECT_TRUE(parent.commands.empty());

  SendMessageA(lamp.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // A second press while held changes nothing.
  SendMessageA(lamp.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  SendMessageA(lamp.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  pumpAll();
  EXPECT_EQ(lamp.state(), 0);
  EXPECT_EQ(parent.commands, std::vector<int>{104});

  parent.commands.clear();
  for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    SendMessageA(lamp.hwnd, msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
  pumpAll();
  EXPECT_EQ(lamp.state(), 0);
  EXPECT_EQ(parent.commands, (std::vector<int>{104, 104}));
  lamp.destroyWindow();
  parent.destroyWindow();
}

// The drawing by state and enabling, with pictures of our own: the off
// image (green) above the on image (blue), a red lamp. Enabled, the label
// is black and the on image is copied as it is, with the lamp lit when on;
// disabled, the label is grey, the image faded and no lamp shows.
TEST(qowSwitchTest, ADisabledSwitchDrawsGreyFadedAndWithoutItsLamp) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  SwitchParent parent;
  ASSERT_TRUE(parent.createTopLevel(module, SW_SHOWNOACTIVATE));
  qowSwitch lamp;
  lamp.storedSize.set(80, 22);
  ASSERT_TRUE(lamp.createChild(module, parent.hwnd, 104));
  ASSERT_TRUE(lamp.button.create(20, 16));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) lamp.button.setPixel(x, y, y < 8 ? RGB(0, 255, 0) : RGB(0, 0, 255));
  ASSERT_TRUE(lamp.lamp.create(12, 12));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) lamp.lamp.setPixel(x, y, RGB(255, 0, 0));
  struct Case {
    int on;
    bool enabled;
    COLORREF picture;  // at (15, 10), inside the image and clear of the lamp
    bool lit;
  } cases[] = {
      {1, true, RGB(0, 0, 255), true},
      {0, true, RGB(0, 255, 0), false},
      {1, false, CLR_INVALID, false},
      {0, false, CLR_INVALID, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.on) + (c.enabled ? " enabled" : " disabled"));
    EnableWindow(lamp.hwnd, c.enabled ? TRUE : FALSE);
    lamp.setState(c.on);
    qoBitmap surface(80, 22);
    qoDrawView view;
    ASSERT_TRUE(view.attach(&surface));
    ASSERT_TRUE(lamp.onDraw(view));
    COLORREF picture = surface.getPixel(15, 10);
    if (c.picture != CLR_INVALID) {
      EXPECT_EQ(picture, c.picture);
    } else {
      // Faded into the face: neither the plain image nor the face itself.
      EXPECT_NE(picture, RGB(0, 0, 255));
      EXPECT_NE(picture, RGB(0, 255, 0));
      EXPECT_NE(picture, GetSysColor(COLOR_BTNFACE));
    }
    bool red = false;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 10; ++x) {
        // The lamp added over the image: red with no green.
        COLORREF p = surface.getPixel(x, y);
        red = red || (GetRValue(p) == 255 && GetGValue(p) == 0);
      }
    EXPECT_EQ(red, c.lit);
    bool black = false;
    bool ink = false;
    for (int y = 2; y < 20; ++y) {
      for (int x = 33; x < 78; ++x) {
        COLORREF p = surface.getPixel(x, y);
        if (GetRValue(p) < 40 && GetGValue(p) < 40 && GetBValue(p) < 40) black = true;
        if (p != GetSysColor(COLOR_BTNFACE)) ink = true;
      }
    }
    EXPECT_TRUE(ink);
    EXPECT_EQ(black, c.enabled);
  }
  lamp.destroyWindow();
  parent.destroyWindow();
}

}  // namespace selectas
