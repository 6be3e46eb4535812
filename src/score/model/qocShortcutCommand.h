#pragma once
// One named command of the keyboard shortcut table: a main-window menu
// command id and the text shown for it.

#include "qoStr.h"

class qocShortcutCommand {
public:
  qocShortcutCommand();
  virtual ~qocShortcutCommand();

  int id;      // menu command id; -1 until set
  qoStr name;  // shown in the message line and the shortcut list
};
