#pragma once

#include <windows.h>

#include <cstdint>

#include "qoStr.h"
#include "qoStrList.h"
#include "qoWin.h"

// A drop-down list combo box ("COMBOBOX" with CBS_DROPDOWNLIST) as a child
// qoWin. The combo box shows each item's first line only; the object keeps
// every item's full text, whose further fields (tab or line-end separated:
// a value, a key) callers read back for the selection. Items keep the order
// they were added in, so an item's index is its combo-box index.
// Failures log one line with the tag "qoWinCombo".
class qoWinCombo : public qoWin {
public:
  qoWinCombo();
  // Unbinds a window that outlives the object.
  ~qoWinCombo() override;
  WNDPROC subclassProcAddress() override;
  // The class belongs to the system: nothing to register.
  bool registerClass(HINSTANCE instance) override;
  // The command identifier is not stored. Errors 72 (a window exists) and
  // 91.
  bool createChild(HINSTANCE instance, HWND parent, int id) override;
  bool selfCheckPassed() override;
  // Sends WM_APP+1 with the key code to the combo box itself; true.
  bool onKeyDown(uint8_t virtualKey) override;
  // The shown text of the selected item; empty when nothing is selected or
  // there is no window.
  qoStr text() override;

  // Field n (from 0) of the selected item's full text; empty when nothing
  // is selected or there is no window.
  virtual qoStr selectedField(int n);
  // -1 without a window or a selection.
  virtual int selectedIndex();
  // Selects the first item whose full text equals text; when none does,
  // selects item 0 and answers false.
  virtual bool selectByText(qoStr text);
  // True when the combo box took that index (-1 clears the selection).
  virtual bool select(int index);
  virtual bool clearItems();
  // Adds each text in order; at the first failure error 156 and false (the
  // items added so far stay).
  virtual bool setItems(qoStrList texts);
  // Shows the text up to its first line feed and keeps the full text; the
  // first item of an empty box becomes selected. False without a window or
  // when the combo box refuses the item.
  virtual bool addItem(qoStr text);

  // Installed by attach over an adopted combo box: passes every message on
  // and gives the window its own procedure back when it is destroyed.
  static LRESULT CALLBACK subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  qoStrList items;
};
