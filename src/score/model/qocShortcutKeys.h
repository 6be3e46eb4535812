#pragma once
// The program-wide keyboard shortcut table: the named commands of the main
// window and the keys bound to them, built in code (never read from or
// written to a file). The main window hands every key press to handleKey,
// which posts the bound command to it as a menu command and shows the
// command's name in its message line. One program-wide service
// (createGlobal, instance()); interface thread only.
//
// Tab and Shift+Tab are bound to the main window's commands 8001 and 8002,
// which have no command entry, so those bindings are refused and the main
// window handles both keys itself.

#include <windows.h>

#include "qoPtrList.h"
#include "qoStr.h"

class qocShortcutBinding;
class qocShortcutCommand;

class qocShortcutKeys {
public:
  qocShortcutKeys();
  qocShortcutKeys(const qocShortcutKeys&) = delete;
  qocShortcutKeys& operator=(const qocShortcutKeys&) = delete;

  // Deletes every command (the bindings stay). True.
  virtual bool deleteOwnedItems();
  // A new last command, owned by the table; none (logged) when it cannot be
  // allocated.
  virtual qocShortcutCommand* addCommand(int id, qoStr name);
  // The position of the first command with the id; -1 when absent.
  virtual int indexOfCommand(int id) const;
  virtual ~qocShortcutKeys();
  // Adds the commands and the default bindings and takes the window that
  // receives the commands; true at once while built.
  virtual bool build(HWND window);
  // Forgets the window and empties both lists, so build may run again. True.
  virtual bool unload();
  // Deletes every binding. True.
  virtual bool clearBindings();
  // A new last binding of the command with the id; none when no command has
  // the id (nothing added) or it cannot be allocated (logged).
  virtual qocShortcutBinding* addBinding(int commandId, int keyCode, bool ctrl, bool shift);
  // The first binding of the key with exactly these two flags; none.
  virtual qocShortcutBinding* findBinding(int keyCode, bool ctrl, bool shift) const;
  // The name of the command at the position; empty outside the list.
  virtual qoStr commandName(int index) const;
  // Looks the key (low 8 bits) up with the Ctrl and Shift keys as
  // GetKeyState reads them and posts the bound command; false when no
  // binding matches.
  virtual bool handleKey(int keyCode);
  // Key releases do nothing. True.
  virtual bool keyReleased(int keyCode);

  // None before createGlobal and after destroyGlobal.
  static qocShortcutKeys* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<qocShortcutCommand*> commands;  // owned, in table order
  qoPtrList<qocShortcutBinding*> bindings;  // owned, in table order
  HWND targetWindow;                        // receives the bound commands
  bool built;
};
