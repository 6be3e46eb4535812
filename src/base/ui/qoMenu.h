#pragma once

#include <windows.h>

#include "qoPtrList.h"

class qoStr;

// One Win32 menu handle and the command identifiers appended to it. The
// windows build their menus in code; the resources hold none.
//
// A menu that became a window's menu bar, or a sub-menu of another menu, is
// owned by that window or menu from then on and is never destroyed by this
// object (attached stays set for the object's life). Windows' answers of the
// menu calls are not checked: the operations answer true.
class qoMenuBase {
public:
  qoMenuBase();
  qoMenuBase(const qoMenuBase&) = delete;
  qoMenuBase& operator=(const qoMenuBase&) = delete;

  virtual ~qoMenuBase();

  // Destroys any previous menu, then makes an empty menu bar.
  virtual bool create();
  // Frees the handle (unless attached), empties the id list, count 0.
  virtual bool destroy();
  // Deletes every listed command from the menu; the list and count are kept,
  // so a second call asks Windows again.
  virtual bool deleteItems();
  // Both write the whole item state: only flag 1 sets it, and graying clears
  // the check mark (checking enables the item again).
  virtual bool setGrayed(int id, char flag);
  virtual bool setChecked(int id, char flag);

  HMENU hmenu() const { return hmenu_; }
  int count() const { return count_; }
  bool isAttached() const { return attached_ != 0; }
  const qoPtrList<int>& ids() const { return ids_; }
  // From now on the window or menu that took the handle frees it.
  void markAttached() { attached_ = 1; }

protected:
  HMENU hmenu_;
  int count_;
  char attached_;
  qoPtrList<int> ids_;
};

// The menu bar of a frame window (log tag "qoMenu").
class qoMenu : public qoMenuBase {
public:
  qoMenu();
  ~qoMenu() override;

  virtual bool appendItem(int id, qoStr text);
  // The parent menu takes the sub-menu's handle: the sub-menu is marked
  // attached. False for a null sub-menu or one without a handle.
  virtual bool appendSubmenu(qoMenuBase* sub, qoStr text);
  // Makes this the window's menu bar; the window then owns the handle.
  virtual bool attachTo(HWND window);
};
