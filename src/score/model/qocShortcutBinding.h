#pragma once
// One key binding of the keyboard shortcut table: a virtual-key code with
// Ctrl and Shift, bound to a command by its position in the table. The Alt
// key is not told apart.

#include "qoStr.h"

class qocShortcutBinding {
public:
  qocShortcutBinding();
  virtual ~qocShortcutBinding();
  // "A".."Z" and "0".."9" as themselves, the named keys by name, any other
  // code as two lower-case hexadecimal digits.
  virtual qoStr keyName() const;

  int commandIndex;  // position in the table's commands; -1 until set
  int keyCode;       // Windows virtual-key code
  bool ctrl;
  bool shift;
};
