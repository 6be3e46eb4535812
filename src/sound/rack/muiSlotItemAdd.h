#pragma once
// The four add items of the slot bar, empty outlined boxes at the end of
// the MIDI, AUX, MST and INS sections: a double click posts the section's
// add command (parameter 0), a right-button press opens a menu with that
// command and "キャンセル", and the pointer over the box shows how to add.
// muiSlotItemAdd holds what they share; each class gives its kind and
// texts.

#include "muiSlotItem.h"
#include "qoPopupMenu.h"

class muiSlotItemAdd : public muiSlotItem {
public:
  // The menu entry's style value (its icon).
  static const int kMenuStyle = 49;

  ~muiSlotItemAdd() override;

  // Posts the add command with parameter 0. True.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // The right button opens the menu; other buttons do nothing. True.
  bool onMouseDown(int x, int y, int button, int modifiers) override;
  // The item's hint as the status text. True.
  bool onMouseMove(int x, int y) override;
  // The menu emptied, then the add entry, a separator and "キャンセル",
  // shown at the cursor for the owner window. False without an owner
  // window.
  virtual bool showMenu();

  const int command;        // the section's add command
  const char* const hint;   // the status text
  const char* const entry;  // the menu entry's text
  qoPopupMenu menu;

protected:
  muiSlotItemAdd(int kindNumber, int addCommand, const char* hintText, const char* entryText);
};

class muiSlotItemAddMidi : public muiSlotItemAdd {
public:
  muiSlotItemAddMidi();
};

class muiSlotItemAddAux : public muiSlotItemAdd {
public:
  muiSlotItemAddAux();
};

class muiSlotItemAddMst : public muiSlotItemAdd {
public:
  muiSlotItemAddMst();
};

class muiSlotItemAddIns : public muiSlotItemAdd {
public:
  muiSlotItemAddIns();
};
