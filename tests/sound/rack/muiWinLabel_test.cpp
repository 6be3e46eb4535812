// The label dialog run modally over the program-wide rack: the dialog
// answerer plays the person when the dialog opens and the message box
// answerer plays the person at the duplicate box, which shows over the
// dialog while the dialog stays open.
#include "muiWinLabel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace muiWinLabelTest {

// What the person does when the dialog opens.
struct Script {
  bool setText = false;
  std::string text;           // typed into the field when setText
  std::vector<bool> checks;   // the box set so, each followed by its click
  int button = IDOK;
  // Read when the dialog opened.
  std::string title, shownText;
  bool shownChecked = false, shownEnabled = false;
  std::vector<bool> enabledAfterClick;
  RECT textRect{}, editRect{}, checkRect{}, clientRect{};
  // At the duplicate box: what it said over which window, what the field
  // then held, and what the person does next (retype and OK, else cancel).
  int boxes = 0;
  std::string boxText, fieldAtBox;
  unsigned boxStyle = 0;
  bool boxOverLiveDialog = false;
  std::string retype;  // empty: cancel
};

Script script;

std::string itemText(HWND dialog, int id) {
  char text[256] = {0};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

RECT itemRect(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, (POINT*)&r, 2);
  return r;
}

int answerDialog(qoWinDialog* d) {
  HWND dialog = d->hwnd;
  script.textRect = itemRect(dialog, muiWinLabel::kLabelTextId);
  script.editRect = itemRect(dialog, muiWinLabel::kLabelEditId);
  script.checkRect = itemRect(dialog, muiWinLabel::kAutoCheckId);
  GetClientRect(dialog, &script.clientRect);
  char title[256] = {0};
  GetWindowTextA(dialog, title, sizeof title);
  script.title = title;
  script.shownText = itemText(dialog, muiWinLabel::kLabelEditId);
  script.shownChecked = IsDlgButtonChecked(dialog, muiWinLabel::kAutoCheckId) == BST_CHECKED;
  script.shownEnabled = IsWindowEnabled(GetDlgItem(dialog, muiWinLabel::kLabelEditId)) != 0;
  if (script.setText) SetDlgItemTextA(dialog, muiWinLabel::kLabelEditId, script.text.c_str());
  for (bool on : script.checks) {
    // What a click on the automatic box does: the state flips, then the
    // dialog hears BN_CLICKED.
    HWND box = GetDlgItem(dialog, muiWinLabel::kAutoCheckId);
    CheckDlgButton(dialog, muiWinLabel::kAutoCheckId, on ? BST_CHECKED : BST_UNCHECKED);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(muiWinLabel::kAutoCheckId, BN_CLICKED), (LPARAM)box);
    script.enabledAfterClick.push_back(IsWindowEnabled(GetDlgItem(dialog, muiWinLabel::kLabelEditId)) != 0);
  }
  return script.button;
}

int answerBox(HWND owner, const char* text, const char*, unsigned style) {
  ++script.boxes;
  script.boxText = text;
  script.boxStyle = style;
  script.boxOverLiveDialog = owner && IsWindow(owner);
  script.fieldAtBox = itemText(owner, muiWinLabel::kLabelEditId);
  if (script.retype.empty()) {
    PostMessageA(owner, WM_COMMAND, IDCANCEL, 0);
  } else {
    SetDlgItemTextA(owner, muiWinLabel::kLabelEditId, script.retype.c_str());
    PostMessageA(owner, WM_COMMAND, IDOK, 0);
  }
  return IDOK;
}

// The program-wide rack holds slots labelled "SC" (this dialog's slot),
// "GS" and "XG"; the message service is open.
struct Fixture {
  qoWinDialogAnswerFn dialogBefore;
  qoMessageBoxFn boxBefore;
  Fixture() {
    script = Script();
    suRack::createGlobal();
    for (const char* label : {"SC", "GS", "XG"}) suRack::instance()->addModule(new muiSlotMidi(1, label));
    qoMessageBox::open("qomva");
    dialogBefore = qoWinDialogAnswerInstall(&answerDialog);
    boxBefore = qoMessageBoxInstall(&answerBox);
  }
  ~Fixture() {
    qoMessageBoxInstall(boxBefore);
    qoWinDialogAnswerInstall(dialogBefore);
    qoMessageBox::close();
    suRack::destroyGlobal();
  }
};

muiLabelRecord record(const char* text, int autoLabel) {
  muiLabelRecord r;
  r.text = text;
  r.autoLabel = (unsigned char)autoLabel;
  r.flagB = 0;
  r.flagC = 1;
  return r;
}

TEST(muiLabelRecord, ResetAndCopy) {
  muiLabelRecord fresh;
  EXPECT_STREQ(fresh.text.text(), "");
  EXPECT_EQ(fresh.autoLabel, 1);
  EXPECT_EQ(fresh.flagB, 1);
  EXPECT_EQ(fresh.flagC, 0);
  muiLabelRecord copy;
  EXPECT_TRUE(copy.copyFrom(record("Piano", 0)));
  EXPECT_STREQ(copy.text.text(), "Piano");
  EXPECT_EQ(copy.autoLabel, 0);
  EXPECT_EQ(copy.flagB, 0);
  EXPECT_EQ(copy.flagC, 1);
  EXPECT_TRUE(copy.reset());
  EXPECT_STREQ(copy.text.text(), "");
  EXPECT_EQ(copy.autoLabel, 1);
  EXPECT_EQ(copy.flagB, 1);
  EXPECT_EQ(copy.flagC, 0);
}

// The other slots' labels are those that differ from the record's: the
// slot's own label (and any slot sharing it) is not a duplicate.
TEST(muiWinLabel, SetupListsTheOtherLabels) {
  Fixture f;
  suRack::instance()->addModule(new muiSlotMidi(1, "SC"));
  muiWinLabel dialog;
  EXPECT_STREQ(dialog.result.text.text(), "default");
  EXPECT_TRUE(dialog.setup(record("SC", 0), "Sound Canvas", "SC"));
  ASSERT_EQ(dialog.otherLabels.count(), 2);
  EXPECT_STREQ(dialog.otherLabels.get(0).text(), "GS");
  EXPECT_STREQ(dialog.otherLabels.get(1).text(), "XG");
  EXPECT_TRUE(dialog.isUsed("XG"));
  EXPECT_FALSE(dialog.isUsed("SC"));
  EXPECT_EQ(dialog.result.flagC, 1);  // copied whole
}

// The dialog opens showing the record; the title names the module when
// there is one; the field is disabled while the box is checked, and each
// click on the box follows it.
TEST(muiWinLabel, OpensWithTheRecordAndTheBoxDisablesTheField) {
  Fixture f;
  {
    muiWinLabel dialog;
    dialog.setup(record("SC", 1), "Sound Canvas", "SC");
    script.checks = {false, true, false};
    script.button = IDCANCEL;
    EXPECT_FALSE(dialog.run(nullptr));
    EXPECT_EQ(script.title, "ラベルの設定 - Sound Canvas");
    EXPECT_EQ(script.shownText, "SC");
    EXPECT_TRUE(script.shownChecked);
    EXPECT_FALSE(script.shownEnabled);
    EXPECT_EQ(script.enabledAfterClick, (std::vector<bool>{true, false, true}));
    EXPECT_STREQ(dialog.result.text.text(), "SC");  // cancel keeps the record
    // "ﾗﾍﾞﾙ" at the margin, the field 40 pixels right of it, the box under
    // the field, in a client area 340 wide.
    EXPECT_EQ(script.clientRect.right, 340);
    EXPECT_EQ(script.textRect.left, 10);
    EXPECT_EQ(script.textRect.top, script.editRect.top + 4);
    EXPECT_EQ(script.textRect.right - script.textRect.left, 40);
    EXPECT_EQ(script.editRect.left, 50);
    EXPECT_EQ(script.editRect.right - script.editRect.left, 140);
    EXPECT_EQ(script.editRect.bottom - script.editRect.top, 20);
    EXPECT_EQ(script.checkRect.left, 50);
    EXPECT_EQ(script.checkRect.right - script.checkRect.left, 220);
    EXPECT_GT(script.checkRect.top, script.editRect.bottom);
  }
  script = Script();
  script.button = IDCANCEL;
  muiWinLabel unnamed;
  unnamed.setup(record("Piano", 0), "", "SC");
  unnamed.run(nullptr);
  EXPECT_EQ(script.title, "ラベルの設定");
  EXPECT_EQ(script.shownText, "Piano");
  EXPECT_FALSE(script.shownChecked);
  EXPECT_TRUE(script.shownEnabled);
}

// OK confirms at once unless a manual label is taken: an empty field
// means the short name, and a checked box never asks.
TEST(muiWinLabel, OkConfirmsWhatTheControlsShow) {
  Fixture f;
  struct Case {
    const char* name;
    const char* typed;
    std::vector<bool> checks;
    const char* shortName;
    const char* label;
    int autoLabel;
  } cases[] = {
      {"free manual label", "Piano", {false}, "SC", "Piano", 0},
      {"own label kept", "SC", {false}, "SC", "SC", 0},
      {"empty field: short name", "", {false}, "MU", "MU", 0},
      {"checked box with a taken label", "GS", {true}, "SC", "GS", 1},
      {"checked box with an empty field", "", {true}, "GS", "GS", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = Script();
    script.setText = true;
    script.text = c.typed;
    script.checks = c.checks;
    muiWinLabel dialog;
    dialog.setup(record("SC", 1), "Sound Canvas", c.shortName);
    EXPECT_TRUE(dialog.run(nullptr));
    EXPECT_STREQ(dialog.result.text.text(), c.label);
    EXPECT_EQ(dialog.result.autoLabel, c.autoLabel);
    EXPECT_EQ(script.boxes, 0);
  }
}

// A manual label another slot uses (typed, or the short name of an empty
// field) shows the information box over the still open dialog with the
// field unchanged; the person then types another label and confirms, or
// cancels.
TEST(muiWinLabel, ADuplicateIsRefusedAndTheDialogStaysOpen) {
  Fixture f;
  struct Case {
    const char* typed;
    const char* shortName;
    const char* refused;
  } cases[] = {{"GS", "SC", "GS"}, {"", "XG", "XG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    script = Script();
    script.setText = true;
    script.text = c.typed;
    script.checks = {false};
    script.retype = "Mine";
    muiWinLabel dialog;
    dialog.setup(record("SC", 1), "Sound Canvas", c.shortName);
    EXPECT_TRUE(dialog.run(nullptr));
    EXPECT_EQ(script.boxes, 1);
    EXPECT_EQ(script.boxText, std::string("ラベル「 ") + c.refused +
                                  " 」は既に他の音源で使用されています。別のラベルに変更してください。");
    EXPECT_EQ(script.boxStyle & MB_ICONMASK, (unsigned)MB_ICONINFORMATION);
    EXPECT_TRUE(script.boxOverLiveDialog);
    EXPECT_EQ(script.fieldAtBox, c.typed);
    EXPECT_STREQ(dialog.result.text.text(), "Mine");
    EXPECT_EQ(dialog.result.autoLabel, 0);
  }
  script = Script();
  script.setText = true;
  script.text = "XG";
  script.checks = {false};
  muiWinLabel cancelled;
  cancelled.setup(record("SC", 1), "Sound Canvas", "SC");
  EXPECT_FALSE(cancelled.run(nullptr));
  EXPECT_EQ(script.boxes, 1);
}

}  // namespace muiWinLabelTest
