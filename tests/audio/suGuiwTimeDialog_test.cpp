#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "qoColorSet.h"
#include "qoWin.h"
#include "suGuiwDialogTestUtil.h"
#include "suGuiwTimeDialog.h"


namespace {

typedef sudialog::DialogScript<suGuiwTimeDialog> TimeScript;
typedef TimeScript::Step TimeStep;

struct TimeRig {
  qoWin owner;
  qoColorSet look;
  suGuiwTimeDialog dialog;
  TimeRig() { owner.instance = GetModuleHandleA(nullptr); }
  int run(const char* title, double value) {
    dialog.edit(&look, title, value);
    return dialog.run(owner);
  }
};

// The steps that type keys into the field and press OK.
std::vector<TimeStep> typeTimeAndAccept(const char* keys, std::string& inEditor, std::string& shown) {
  return {
      [](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.timeField); },
      [keys, &inEditor](suGuiwTimeDialog& d) {
        char text[64] = {0};
        if (d.content.editor.hwnd) GetWindowTextA(d.content.editor.hwnd, text, sizeof text);
        inEditor = text;
        sudialog::typeIntoEditor(d, keys);
      },
      [&shown](suGuiwTimeDialog& d) {
        shown = sudialog::textOf(d.timeField.text());
        sudialog::clickOn(d, d.okButton);
      },
  };
}

}  // namespace

// The caller's title, or the default when it gives none; the value shown
// with two decimals; OK hands it back untouched.
TEST(suGuiwTimeDialog, ShowsTheValueUnderTheTitle) {
  struct Case {
    const char* given;
    const char* title;
    double value;
    const char* shown;
  } cases[] = {
      {"", "音量の設定", 1500.0, "1500.00"},
      {"空白時間の挿入", "空白時間の挿入", 0.0, "0.00"},
      {"x", "x", 12.345, "12.35"},
      {"x", "x", -2.5, "-2.50"},
  };
  for (const Case& c : cases) {
    TimeRig rig;
    std::string shown = "-";
    TimeScript script({
        [&](suGuiwTimeDialog& d) {
          shown = sudialog::textOf(d.timeField.text());
          sudialog::clickOn(d, d.okButton);
        },
    });
    EXPECT_EQ(1, rig.run(c.given, c.value)) << c.given;
    EXPECT_FALSE(script.overran) << c.given;
    EXPECT_EQ(1, script.shown) << c.given;
    EXPECT_EQ(c.title, script.caption) << c.given;
    EXPECT_EQ(c.shown, shown) << c.given;
    EXPECT_EQ(c.value, rig.dialog.value) << c.given;
  }
}

// A typed text becomes the value as qoStr::toDouble reads it (a text that
// is no number gives what the conversion gives) and is shown back in the
// value's format. No range is checked.
TEST(suGuiwTimeDialog, TypedTextBecomesTheValue) {
  struct Case {
    const char* keys;
    double value;
    const char* shown;
  } cases[] = {
      {"250", 250.0, "250.00"},   {"0.126", 0.126, "0.13"},   {"1e3", 1000.0, "1000.00"},
      {"12abc", 12.0, "12.00"},   {"abc", 0.0, "0.00"},       {"\b", 0.0, "0.00"},
      {" 7.5", 7.5, "7.50"},      {"-40", -40.0, "-40.00"},   {"1,5", 1.0, "1.00"},
  };
  for (const Case& c : cases) {
    TimeRig rig;
    std::string inEditor = "-", shown = "-";
    TimeScript script(typeTimeAndAccept(c.keys, inEditor, shown));
    EXPECT_EQ(1, rig.run("", 1500.0)) << c.keys;
    EXPECT_FALSE(script.overran) << c.keys;
    EXPECT_EQ("1500.00", inEditor) << c.keys;
    EXPECT_EQ(c.shown, shown) << c.keys;
    EXPECT_EQ(c.value, rig.dialog.value) << c.keys;
    EXPECT_EQ(c.value, qoStr(c.keys[0] == '\b' ? "" : c.keys).toDouble()) << c.keys;
  }
}

// Whatever was typed, Cancel, Escape and closing leave the caller's value:
// the caller reads the value only after OK.
TEST(suGuiwTimeDialog, CancelLeavesTheCallersValue) {
  struct Case {
    const char* name;
    TimeStep end;
  } cases[] = {
      {"button", [](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.cancelButton); }},
      {"escape", [](suGuiwTimeDialog& d) { PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0); }},
      {"close", [](suGuiwTimeDialog& d) { PostMessageA(d.hwnd, WM_CLOSE, 0, 0); }},
  };
  for (const Case& c : cases) {
    double callers = 1500.0;
    double typed = 0.0;
    TimeRig rig;
    TimeScript script({
        [](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.timeField); },
        [](suGuiwTimeDialog& d) { sudialog::typeIntoEditor(d, "99"); },
        [&](suGuiwTimeDialog& d) {
          typed = d.value;
          c.end(d);
        },
    });
    if (rig.run("", callers) == 1) callers = rig.dialog.value;
    EXPECT_FALSE(script.overran) << c.name;
    EXPECT_EQ(99.0, typed) << c.name;
    EXPECT_EQ(1500.0, callers) << c.name;
  }
}

// An edit still open when OK is pressed is committed first.
TEST(suGuiwTimeDialog, OkCommitsAnOpenEdit) {
  TimeRig rig;
  TimeScript script({
      [](suGuiwTimeDialog& d) { sudialog::clickOn(d, d.timeField); },
      [](suGuiwTimeDialog& d) {
        PostMessageA(d.content.editor.hwnd, WM_CHAR, '8', 1);
        sudialog::clickOn(d, d.okButton);
      },
  });
  EXPECT_EQ(1, rig.run("", 1500.0));
  EXPECT_FALSE(script.overran);
  EXPECT_EQ(8.0, rig.dialog.value);
}

// Ids that are not the dialog's change nothing; a press beside every
// control is not taken; without a look edit uses the dialog's own.
TEST(suGuiwTimeDialog, ForeignIdsAndEmptyPlaces) {
  suGuiwTimeDialog d;
  EXPECT_EQ(0.0, d.value);
  EXPECT_TRUE(d.edit(nullptr, "", 3.0));
  EXPECT_EQ(&d.colours, d.look);
  EXPECT_EQ("音量の設定", sudialog::textOf(d.title));
  for (int id : {0, 101, 104}) EXPECT_FALSE(d.onItemCommand(id)) << id;
  for (int id : {0, 102, 103}) EXPECT_FALSE(d.onTextChanged(id, "7")) << id;
  // A notification with a code under a button's id is not the button's.
  EXPECT_FALSE(d.controlsCommand(nullptr, MAKEWPARAM(suGuiwTimeDialog::kOkId, 1), 0));
  EXPECT_FALSE(d.controlsCommand(nullptr, MAKEWPARAM(suGuiwTimeDialog::kCancelId, 0x300), 0));
  EXPECT_EQ(3.0, d.value);
  EXPECT_EQ("3.00", sudialog::textOf(d.timeField.text()));
  int w = 0, h = 0;
  ASSERT_TRUE(d.preferredSize(w, h));
  d.contentRect.set(0, 0, w, h);
  ASSERT_TRUE(d.buildItems());
  qoCtrlEvent press;
  press.x = w - 2;
  press.y = d.timeField.rect.y + 2;  // right of the field
  EXPECT_EQ(0, d.hitItem(&press));
  press.x = 2;
  press.y = h / 2;
  EXPECT_EQ(0, d.hitItem(&press));
  EXPECT_EQ(0, d.hitItem(nullptr));
  EXPECT_EQ(0, d.controls.drags.count());
}

// 200 x the look's height for one row; the label 70 and the field 80 on
// the first row, the buttons 80 wide at the bottom right, a margin apart.
// Read from the live window.
TEST(suGuiwTimeDialog, LayoutInTheLiveWindow) {
  TimeRig rig;
  int shownControls = 0;
  TimeScript script({
      [&](suGuiwTimeDialog& d) {
        shownControls = d.controls.count();
        sudialog::clickOn(d, d.cancelButton);
      },
  });
  EXPECT_EQ(0, rig.run("", 0.0));
  EXPECT_FALSE(script.overran);
  const int m = rig.look.layout.cellGap;
  const int w = 200;
  const int h = rig.look.rowY(1, m, 22);
  EXPECT_EQ(w, script.client.right);
  EXPECT_EQ(h, script.client.bottom);
  EXPECT_EQ(4, shownControls);
  sudialog::expectInsideAndApart(rig.dialog.controls, w, h, m);
  suGuiwTimeDialog& d = rig.dialog;
  EXPECT_EQ(m, d.timeLabel.rect.x);
  EXPECT_EQ(m, d.timeLabel.rect.y);
  EXPECT_EQ(70, d.timeLabel.rect.width);
  EXPECT_EQ(m + 70, d.timeField.rect.x);
  EXPECT_EQ(80, d.timeField.rect.width);
  EXPECT_EQ(w - m, d.cancelButton.rect.x + d.cancelButton.rect.width);
  EXPECT_EQ(h - m, d.cancelButton.rect.y + d.cancelButton.rect.height);
  EXPECT_EQ(80, d.cancelButton.rect.width);
  EXPECT_EQ(80, d.okButton.rect.width);
  EXPECT_EQ(d.cancelButton.rect.y, d.okButton.rect.y);
  EXPECT_EQ(d.cancelButton.rect.x - m, d.okButton.rect.x + d.okButton.rect.width);
  EXPECT_LE(d.metrics.textWidth(d.timeLabel.label) + 2 * d.timeLabel.margin,
            d.timeLabel.rect.width);
}
