// The edit manager with the real main window around it: the Edit menu's
// commands, the greying of cut, copy, paste and delete in the window's own
// menu bar, and the chord-name dialog holding the chord input item.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoaMain.h"
#include "qocChordChip.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemChord.h"
#include "qocItemGrip.h"
#include "qocMainSw.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocSigTree.h"
#include "qocItemSig.h"
#include "qoCell.h"
#include "qowSig.h"
#include "qowMain.h"

namespace {

const int kChordType = 21;

class EditHostTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    qocDrawFontBmp font;
    score->layout(&font);
    score->undo.clear();
    // Nothing comes from the Windows clipboard here.
    qoaSettings::instance()->useClipboard = false;
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocItemGrip::createGlobal());
    previousWindow = qowMain::setInstance(&window);
    previousEditor = qocEditMgr::setInstance(&edit);
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    menu = GetMenu(window.hwnd);
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    window.destroyWindow();
    edit.setInputItem(nullptr);
    qocEditMgr::setInstance(previousEditor);
    qowMain::setInstance(previousWindow);
    qocItemGrip::destroyGlobal();
    qoaMain::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  bool grey(int id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
  // "cut copy paste delete", each 1 when enabled.
  std::string enabled() {
    std::string states;
    for (int id : {5203, 5204, 5205, 5206}) states += grey(id) ? '0' : '1';
    return states;
  }
  // As the menu bar sends it.
  void command(int id) { SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  qocItem* put(int part, int bar, const char* itemText, int position, int row) {
    qocItem* item = qocItemFactory::instance()->createFromText(itemText);
    item->startPos = position;
    item->startRow = row;
    score->getPart(part)->bar(bar)->addItemSorted(item);
    return item;
  }
  qocItemRef hoverOn(qocItem* item, int part, int bar) {
    qocItemRef ref;
    ref.set(item, part, part, bar, 0, 0);
    return ref;
  }

  qowMain window;
  qocEditMgr edit;
  HMENU menu = nullptr;
  qowMain* previousWindow = nullptr;
  qocEditMgr* previousEditor = nullptr;
};

// Given a note picked in the score, cut, copy and delete are enabled and
// paste is grey; copying ends the selection and enables paste alone; a cut
// takes the note out of the score and a paste command keeps paste mode.
TEST_F(EditHostTest, EditMenuFollowsSelectionAndBufferThroughItsCommands) {
  qoaMain::instance()->updatePlayCommands();
  EXPECT_EQ(enabled(), "0000");

  qocItem* note = put(1, 2, "note", 10, 2);
  qocItemRef hovered = hoverOn(note, 1, 2);
  EXPECT_TRUE(edit.pickItem(hovered));
  EXPECT_EQ(edit.mode, 2);
  EXPECT_EQ(enabled(), "1101");

  command(5204);  // copy
  EXPECT_EQ(edit.mode, 3);
  EXPECT_EQ(edit.clipBuffer.items.count(), 1);
  EXPECT_EQ(enabled(), "0010");

  command(5202);  // select
  EXPECT_EQ(edit.mode, 2);
  hovered = hoverOn(note, 1, 2);
  EXPECT_TRUE(edit.pickItem(hovered));
  EXPECT_EQ(enabled(), "1111");
  command(5203);  // cut
  EXPECT_EQ(edit.mode, 3);
  EXPECT_EQ(score->findItemAt(1, 2, 10, 2), nullptr);
  EXPECT_EQ(enabled(), "0010");
  command(5205);  // paste: already pasting
  EXPECT_EQ(edit.mode, 3);

  // Delete of a selection stays in select mode.
  qocItem* rest = put(2, 3, "rest", 20, 0);
  command(5202);
  hovered = hoverOn(rest, 2, 3);
  EXPECT_TRUE(edit.pickItem(hovered));
  command(5206);
  EXPECT_EQ(edit.mode, 2);
  EXPECT_EQ(score->findItemAt(2, 3, 20, 0), nullptr);
  EXPECT_EQ(enabled(), "0010");
}

// The chord being written stays the dialog's while the cursor shows a
// copy; a chord picked in the score opens for editing and is let go when
// the pick ends; any other input item drops the dialog's chord.
TEST_F(EditHostTest, TheChordInputItemStaysWithTheChordDialog) {
  qocItem* chord = qocItemFactory::instance()->createFromText("chord");
  ASSERT_EQ(chord->typeCode, kChordType);
  EXPECT_TRUE(edit.setInputItem(chord));
  EXPECT_EQ(window.chordDialog.item, chord);
  EXPECT_EQ(window.chordDialog.editFlag, 0);
  ASSERT_NE(edit.cursor.item, nullptr);
  EXPECT_NE(edit.cursor.item, chord);
  EXPECT_EQ(edit.cursor.item->typeCode, kChordType);
  EXPECT_EQ(window.cursorWindow.list.item, edit.cursor.item);

  // The chord-name command shows the dialog over the main window.
  EXPECT_TRUE(edit.showChordDialog());
  ASSERT_NE(window.chordDialog.hwnd, nullptr);
  char title[64] = "";
  GetWindowTextA(window.chordDialog.hwnd, title, sizeof title);
  EXPECT_STREQ(title, "コードネームの書き込み");
  // A structural command ends the pick: the chord being written stays.
  EXPECT_TRUE(edit.endSelectionEdit());
  EXPECT_EQ(window.chordDialog.item, chord);

  qocItem* placed = put(0, 2, "chord", 6, 0);
  qocItemRef hovered = hoverOn(placed, 0, 2);
  EXPECT_TRUE(edit.pickItem(hovered));
  EXPECT_EQ(window.chordDialog.item, placed);
  EXPECT_EQ(window.chordDialog.editFlag, 1);
  ASSERT_NE(window.chordDialog.hwnd, nullptr);
  GetWindowTextA(window.chordDialog.hwnd, title, sizeof title);
  EXPECT_STREQ(title, "コードネームの編集");
  EXPECT_EQ(window.itemEditWindow.list.item, placed);
  // The score's chord is never the dialog's to delete, and the dialog
  // lets go of it with the pick.
  EXPECT_TRUE(edit.clearPicked());
  EXPECT_EQ(window.chordDialog.item, nullptr);
  EXPECT_EQ(window.chordDialog.hwnd, nullptr);
  EXPECT_NE(score->findItemAt(0, 2, 6, 0), nullptr);

  EXPECT_TRUE(edit.setInputItem(qocItemFactory::instance()->createFromText("chord")));
  EXPECT_NE(window.chordDialog.item, nullptr);
  EXPECT_TRUE(edit.setInputItem(qocItemFactory::instance()->createFromText("note")));
  EXPECT_EQ(window.chordDialog.item, nullptr);
  EXPECT_NE(edit.cursor.item->typeCode, kChordType);
}

// A chord picked in the score and edited in the dialog, then deleted while
// a chip is still held: the dialog closes, lets the chord go and the
// pointer with it; undo brings the edited chord back, and picking it again
// edits that chord, never the deleted one.
TEST_F(EditHostTest, DeletingAnEditedChordLetsTheDialogGoOfIt) {
  qocItem* placed = put(0, 2, "chord", 6, 0);
  qocItemRef hovered = hoverOn(placed, 0, 2);
  ASSERT_TRUE(edit.pickItem(hovered));
  qowChord& dialog = window.chordDialog;
  ASSERT_EQ(dialog.item, placed);
  ASSERT_NE(dialog.hwnd, nullptr);
  auto chipPoint = [&](int id) {
    for (int i = 0; i < dialog.screen.chips.chips.count(); ++i) {
      qocChordChip* chip = dialog.screen.chips.chips.get(i);
      if (chip->kind != 1 && chip->value == id)
        return MAKELPARAM(chip->position.x + chip->size.width / 2,
                          chip->position.y + chip->size.height / 2);
    }
    ADD_FAILURE() << "no chip " << id;
    return MAKELPARAM(0, 0);
  };
  SendMessageA(dialog.screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, chipPoint(5));  // root E
  EXPECT_EQ(dynamic_cast<qocItemChord*>(placed)->root, 4);
  EXPECT_EQ(GetCapture(), dialog.screen.hwnd);

  command(5206);  // delete, the chip still held
  EXPECT_EQ(score->findItemAt(0, 2, 6, 0), nullptr);
  EXPECT_EQ(dialog.item, nullptr);
  EXPECT_EQ(dialog.hwnd, nullptr);
  EXPECT_EQ(dialog.screen.heldButton, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // Nothing to show: the chord-name command opens no window on nothing.
  EXPECT_TRUE(edit.showChordDialog());
  EXPECT_EQ(dialog.hwnd, nullptr);

  command(5200);  // undo
  qocItem* restored = score->findItemAt(0, 2, 6, 0);
  ASSERT_NE(restored, nullptr);
  ASSERT_EQ(restored->typeCode, kChordType);
  EXPECT_EQ(dynamic_cast<qocItemChord*>(restored)->root, 4);
  EXPECT_EQ(dialog.item, nullptr);
  hovered = hoverOn(restored, 0, 2);
  ASSERT_TRUE(edit.pickItem(hovered));
  ASSERT_EQ(dialog.item, restored);
  ASSERT_NE(dialog.hwnd, nullptr);
  EXPECT_EQ(dialog.screen.table.selectedChip(0), 5);
  SendMessageA(dialog.screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, chipPoint(12));  // minor
  SendMessageA(dialog.screen.hwnd, WM_LBUTTONUP, 0, chipPoint(12));
  EXPECT_EQ(dynamic_cast<qocItemChord*>(restored)->thirdAlt, -1);
  EXPECT_EQ(dynamic_cast<qocItemChord*>(restored)->root, 4);
  EXPECT_NE(GetCapture(), dialog.screen.hwnd);
}

// Picking any other item closes the symbol parameter window's switch.
TEST_F(EditHostTest, PickingANoteTurnsTheEditToolSwitchOff) {
  ASSERT_TRUE(qocMainSw::createGlobal());
  qocMainSw* switches = qocMainSw::instance();
  switches->setOn(6, true);
  qocItem* note = put(1, 2, "note", 10, 2);
  qocItemRef hovered = hoverOn(note, 1, 2);
  EXPECT_TRUE(edit.pickItem(hovered));
  EXPECT_FALSE(switches->isOn(6));
  EXPECT_EQ(window.itemEditWindow.list.item, note);
  qocMainSw::destroyGlobal();
}

// The person at the time-signature dialog: splits the eighths at the half
// bar, then OK.
int editHostSigDialogs = 0;
int editHostSigAnswer(qoWinDialog* dialog) {
  qowSig* sig = dynamic_cast<qowSig*>(dialog);
  if (!sig) return IDCANCEL;
  ++editHostSigDialogs;
  qowSigScreen& screen = sig->screen;
  LPARAM at = MAKELPARAM(10 + (screen.virtualWidth - 20) / 2, 50);
  SendMessageA(screen.hwnd, WM_MOUSEMOVE, 0, at);
  SendMessageA(screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  return IDOK;
}

// A time signature picked in the score opens the symbol edit window over
// the main window with its parameters; its detail button runs the
// signature dialog over the main window, whose OK regroups the score's
// own item; ending the pick closes the window.
TEST_F(EditHostTest, APickedTimeSignatureOpensTheEditWindowAndItsDialog) {
  qocItem* placed = put(0, 2, "sig.44", 0, 0);
  ASSERT_EQ(placed->typeCode, 6);
  qocItemSig* sig = static_cast<qocItemSig*>(placed);
  ASSERT_NE(sig->subdivision, nullptr);
  sig->subdivision->clearChildren();
  qocItemRef hovered = hoverOn(placed, 0, 2);
  EXPECT_TRUE(edit.pickItem(hovered));
  qowItemEdit& editWindow = window.itemEditWindow;
  ASSERT_NE(editWindow.hwnd, nullptr);
  EXPECT_EQ(GetWindow(editWindow.hwnd, GW_OWNER), window.hwnd);
  EXPECT_EQ(editWindow.list.item, placed);
  EXPECT_EQ(editWindow.list.barIndex, 2);
  ASSERT_NE(editWindow.list.cellById(1), nullptr);

  editHostSigDialogs = 0;
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&editHostSigAnswer);
  EXPECT_TRUE(editWindow.list.onCellCommand(1, qoCell::kClicked));
  qoWinDialogAnswerInstall(before);
  EXPECT_EQ(editHostSigDialogs, 1);
  EXPECT_EQ(score->findItemAt(0, 2, 0, 0), placed);
  ASSERT_EQ(sig->subdivision->children.count(), 2);
  EXPECT_EQ(sig->subdivision->children.get(0)->count, 4);
  EXPECT_EQ(sig->subdivision->children.get(1)->unit, 8);

  EXPECT_TRUE(edit.clearPicked());
  EXPECT_EQ(editWindow.hwnd, nullptr);
}

}  // namespace
