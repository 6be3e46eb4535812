/*
 * Runs a modal module-choice dialog against real windows and checks what it shows and what it
 * leaves behind. Fixture creates the global rack and installs playScript as the dialog answerer. A
 * test then sets script before calling doModal, and the script acts on the live controls while the
 * dialog is up. Results such as chosen and chosenPath are read from the dialog object once doModal
 * has returned. The last two tests call the path formatting and the list directly, with no dialog
 * running.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "mdefDef.h"
#include "mdefInfo.h"
#include "mdefMidiEdit.h"
#include "mdefSet.h"
#include "muiModuleList.h"
#include "muiWinSelMidi.h"
#include "suRack.h"
#include "suTestModuleFolder.h"

namespace muiWinSelMidiTest {

// Drains this thread's message queue and returns once it is empty, without waiting for more.
// Checks that depend on posted messages must come after it.
void pumpDialog() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The script the running dialog plays; its answer is posted to the dialog.
std::function<int(muiWinSelMidi*)> script;
// The cast is unchecked, so only muiWinSelMidi dialogs may run while this answerer is installed.
// With no script set, the answer is to cancel.
int playScript(qoWinDialog* dialog) {
  return script ? script(static_cast<muiWinSelMidi*>(dialog)) : IDCANCEL;
}

// A rack whose definition set lists a scratch module folder; the two
// definitions are written with the program's own writer.
struct Fixture {
  RackModuleFolder folder;
  qoWinDialogAnswerFn before;
  std::string pathA, pathB;

  Fixture() {
    suRack::createGlobal();
    before = qoWinDialogAnswerInstall(&playScript);
  }
  // Scripts capture test locals by reference, so script is emptied here to keep none beyond its
  // test. The folder member is destroyed after this body, hence after the rack is gone.
  ~Fixture() {
    qoWinDialogAnswerInstall(before);
    script = nullptr;
    suRack::destroyGlobal();
  }
  std::string write(const char* title, const char* name, const char* shortName,
                    const char* memo) {
    mdefDef d;
    d.info.name = name;
    d.info.label = shortName;
    d.info.memo = memo;
    d.info.ports = 1;
    std::string path = std::string(folder.folder.folder.text()) + "\\" + title + ".mdef";
    folder.files.push_back(path);
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    EXPECT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
    return path;
  }
  void writeTwo() {
    pathA = write("alpha", "Alpha Module", "ALP", "first memo");
    pathB = write("beta", "Beta Module", "BET", "second memo");
    ASSERT_TRUE(set().loadFolder(folder.folder.folder));
    ASSERT_EQ(set().count(), 2);
  }
  mdefSet& set() { return suRack::instance()->definitions; }
};

// What the person sees of the running dialog.
std::string memoOf(muiWinSelMidi* d) { return d->itemText(muiWinSelMidi::kMemoId).text(); }
bool okEnabled(muiWinSelMidi* d) {
  return IsWindowEnabled(GetDlgItem(d->hwnd, muiWinSelMidi::kOkId)) != 0;
}
HWND listOf(muiWinSelMidi* d) { return GetDlgItem(d->hwnd, muiWinSelMidi::kListId); }
// Window y of a row: below the 18-pixel header, 20 pixels a row.
int rowY(int row) { return 18 + row * 20 + 6; }
// SendMessage returns only after the list has handled the click; the pump then delivers whatever
// that posted. For example, rowY(1) is 18 + 20 + 6 = 44, inside row 1, which covers 38 to 57.
void press(muiWinSelMidi* d, int y) {
  SendMessageA(listOf(d), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, y));
  SendMessageA(listOf(d), WM_LBUTTONUP, 0, MAKELPARAM(40, y));
  pumpDialog();
}
// Follows the Windows order: down, up, double click, up. It does not pump after the second click,
// so anything that click posts is still queued on return.
void doubleClick(muiWinSelMidi* d, int y) {
  press(d, y);
  SendMessageA(listOf(d), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, y));
  SendMessageA(listOf(d), WM_LBUTTONUP, 0, MAKELPARAM(40, y));
}

TEST(muiWinSelMidi, OpensWithNothingChosenAndARowPressShowsItsMemo) {
  Fixture f;
  f.writeTwo();
  bool ran = false;
  script = [&](muiWinSelMidi* d) {
    ran = true;
    pumpDialog();
    EXPECT_EQ(d->list.rowCount(), 2);
    EXPECT_EQ(d->list.selection(), -1);
    EXPECT_EQ(memoOf(d), "");
    EXPECT_FALSE(okEnabled(d));
    EXPECT_EQ(d->choiceState, muiWinSelMidi::kNothingChosen);

    struct Step {
      const char* what;
      int y;
      int selected;
      std::string memo;
      bool ok;
    };
    // Each miss follows a hit, so the empty memo and disabled OK prove that the old choice was
    // cleared. With two rows the list ends at 58, and rowY(2) is 64.
    const Step steps[] = {
        {"row 1", rowY(1), 1, f.set().at(1)->memo.text(), true},
        {"below the rows", rowY(2), -1, "", false},
        {"row 0", rowY(0), 0, f.set().at(0)->memo.text(), true},
        {"header", 4, -1, "", false},
    };
    for (const Step& s : steps) {
      press(d, s.y);
      EXPECT_EQ(d->list.selection(), s.selected) << s.what;
      EXPECT_EQ(memoOf(d), s.memo) << s.what;
      EXPECT_EQ(okEnabled(d), s.ok) << s.what;
    }
    return IDCANCEL;
  };
  muiWinSelMidi dialog;
  EXPECT_FALSE(dialog.doModal(GetModuleHandleA(nullptr), nullptr));
  // Without this check the test could pass with the expectations inside the script never run.
  EXPECT_TRUE(ran);
}

TEST(muiWinSelMidi, ADoubleClickConfirmsThatRecordAndItsPath) {
  Fixture f;
  f.writeTwo();
  for (int row = 0; row < 2; ++row) {
    script = [&](muiWinSelMidi* d) {
      pumpDialog();
      doubleClick(d, rowY(row));
      // 0 is neither IDOK nor IDCANCEL, so the success of doModal has to come from the double
      // click.
      return 0;
    };
    muiWinSelMidi dialog;
    ASSERT_TRUE(dialog.doModal(GetModuleHandleA(nullptr), nullptr)) << row;
    const mdefInfo* record = f.set().at(row);
    EXPECT_EQ(dialog.choiceState, muiWinSelMidi::kChosen);
    EXPECT_EQ(dialog.chosen.name, record->name) << row;
    EXPECT_EQ(dialog.chosen.label, record->label) << row;
    EXPECT_EQ(dialog.chosen.memo, record->memo) << row;
    EXPECT_EQ(dialog.chosenPath, f.set().pathOf(record)) << row;
    // The expected file is picked by name because the order in which the folder's definitions load
    // is not assumed.
    const std::string& written = record->name == qoStr("Alpha Module") ? f.pathA : f.pathB;
    EXPECT_EQ(std::string(dialog.chosenPath.text()), written) << row;
  }
}

TEST(muiWinSelMidi, OkConfirmsThePressedRow) {
  Fixture f;
  f.writeTwo();
  script = [&](muiWinSelMidi* d) {
    pumpDialog();
    press(d, rowY(1));
    EXPECT_TRUE(okEnabled(d));
    // The button's click as the button reports it.
    HWND ok = GetDlgItem(d->hwnd, muiWinSelMidi::kOkId);
    // The low word carries the control id, the high word the notification code, and lParam the
    // button's handle.
    SendMessageA(d->hwnd, WM_COMMAND, MAKEWPARAM(muiWinSelMidi::kOkId, BN_CLICKED), (LPARAM)ok);
    return 0;
  };
  muiWinSelMidi dialog;
  ASSERT_TRUE(dialog.doModal(GetModuleHandleA(nullptr), nullptr));
  EXPECT_EQ(dialog.chosen.name, f.set().at(1)->name);
  EXPECT_EQ(dialog.chosenPath, f.set().pathOf(f.set().at(1)));
}

TEST(muiWinSelMidi, AnEmptySetCanOnlyBeCancelled) {
  Fixture f;
  bool ran = false;
  script = [&](muiWinSelMidi* d) {
    ran = true;
    pumpDialog();
    EXPECT_EQ(d->list.rowCount(), 0);
    press(d, rowY(0));
    doubleClick(d, rowY(0));
    // Handles anything the double click posted, so a wrongly accepted choice would show in the
    // checks below.
    pumpDialog();
    EXPECT_EQ(d->list.selection(), -1);
    EXPECT_EQ(memoOf(d), "");
    EXPECT_FALSE(okEnabled(d));
    // Enter (IDOK) is no way out; the cancel posted after it is.
    PostMessageA(d->hwnd, WM_COMMAND, IDOK, 0);
    return IDCANCEL;
  };
  muiWinSelMidi dialog;
  EXPECT_FALSE(dialog.doModal(GetModuleHandleA(nullptr), nullptr));
  EXPECT_TRUE(ran);
  EXPECT_EQ(dialog.choiceState, muiWinSelMidi::kNothingChosen);
}

TEST(muiWinSelMidi, DisplayPathShowsFolderSteps) {
  muiWinSelMidi dialog;
  struct Case {
    const char* path;
    const char* shown;
  };
  // Each separator becomes " : ", and the drive keeps its own colon, which gives "C: : module".
  const Case cases[] = {
      {"C:\\module\\sc.mdef", "C: : module : sc.mdef"},
      {"plain", "plain"},
      {"", ""},
      // The trail byte of "表" is a backslash and stays.
      {"a\\\x95\x5c\\b", "a : \x95\x5c : b"},
  };
  for (const Case& c : cases) EXPECT_STREQ(dialog.displayPath(c.path).text(), c.shown) << c.path;
}

TEST(muiModuleList, SelectByNameFindsTheFirstRecordOfThatName) {
  mdefSet set;
  const char* names[] = {"One", "Two", "Two"};
  for (const char* n : names) {
    mdefInfo* record = new mdefInfo();
    record->name = n;
    set.append(record, qoStr(n));
  }
  muiModuleList list;
  list.source = &set;
  struct Case {
    const char* name;
    int row;
  };
  // "Two" is held by rows 1 and 2 and must give 1; "two" must miss, as case counts.
  const Case cases[] = {{"Two", 1}, {"One", 0}, {"Three", -1}, {"two", -1}};
  for (const Case& c : cases) {
    // Starting from row 2 shows that a miss clears the selection and that "Two" moves to the first
    // match. selectByName returns true even on a miss, so only selection() tells the two apart.
    list.select(2);
    ASSERT_TRUE(list.selectByName(c.name));
    EXPECT_EQ(list.selection(), c.row) << c.name;
  }
  EXPECT_EQ(list.rowCount(), 3);
  // A list without a source counts as empty.
  list.source = nullptr;
  EXPECT_EQ(list.rowCount(), 0);
}

}  // namespace muiWinSelMidiTest
