/*
 * Lets an empty box at a section's end ask for a new entry: one command number serves both the
 * double click, which posts it to the owner, and the menu entry. The subclasses differ only in the
 * constants they hand to the shared constructor.
 */
#include "muiSlotItemAdd.h"

#include "qoWin.h"

// The texts are kept as bare pointers, so they must outlive the item, as string literals do.
muiSlotItemAdd::muiSlotItemAdd(int kindNumber, int addCommand, const char* hintText,
                               const char* entryText)
    : muiSlotItem(kindNumber), command(addCommand), hint(hintText), entry(entryText) {}

muiSlotItemAdd::~muiSlotItemAdd() {}

bool muiSlotItemAdd::onDoubleClick(int, int, int, int) {
  return postCommand(command, 0);
}

bool muiSlotItemAdd::onMouseDown(int, int, int button, int) {
  if (button == 2) showMenu();
  return true;
}

bool muiSlotItemAdd::onMouseMove(int, int) {
  return showStatus(qoStr(hint));
}

bool muiSlotItemAdd::showMenu() {
  if (!owner || !owner->hwnd) return false;
  menu.createPopup(true);
  menu.addDrawnItem(command, qoStr(entry), kMenuStyle);
  menu.appendSeparator();
  menu.addDrawnItem(kCancelCommand, qoStr("キャンセル"), 0);
  return menu.showAtCursor(owner->hwnd);
}

muiSlotItemAddMidi::muiSlotItemAddMidi()
    : muiSlotItemAdd(3, 523, "ﾀﾞﾌﾞﾙｸﾘｯｸで MIDI 音源を追加", "MIDI 音源の挿入") {}

// 533 is muiSlotAux::kMenuBase + 1, the number showFullMenu leaves free; the MST and INS items
// follow the same pattern with 543 and 553.
muiSlotItemAddAux::muiSlotItemAddAux()
    : muiSlotItemAdd(4, 533, "ﾀﾞﾌﾞﾙｸﾘｯｸで AUX FX を追加", "AUX FX の挿入") {}

muiSlotItemAddMst::muiSlotItemAddMst()
    : muiSlotItemAdd(5, 543, "ﾀﾞﾌﾞﾙｸﾘｯｸで MST FX を追加", "MST FX の挿入") {}

muiSlotItemAddIns::muiSlotItemAddIns()
    : muiSlotItemAdd(6, 553, "ﾀﾞﾌﾞﾙｸﾘｯｸで INS FX を追加", "INS FX の挿入") {}
