#pragma once

#include <windows.h>

#include "qoPtrList.h"

class qoCtrlEvent;
class qoWin;

// The touch side of a pointer-aware window: its registration with the
// process-wide touch service and one event record per touch contact that is
// down, so that drawn control elements receive touches as mouse events.
// Without a touch service (always, in this program) registration fails and
// the window stays mouse-only. Interface thread only.
class qoTouchList {
public:
  qoTouchList();
  qoTouchList(const qoTouchList&) = delete;
  qoTouchList& operator=(const qoTouchList&) = delete;
  // Deletes every contact; does not unregister the window.
  virtual ~qoTouchList();

  // Registers window's handle for touch (flags 0); false without a touch
  // service or when it refuses, and the window is then not kept.
  virtual bool registerWindow(qoWin* window);
  // True when no window is registered; false without a touch service.
  virtual bool unregister();
  virtual bool clearContacts();
  // Fills event from one touch record: kind 1 press, 2 release, 3 move (a
  // record with the down flag is a press whatever else it holds), position
  // in the window's client pixels. The kind is 0 and the answer false
  // without a registered window or when the flags hold no down, up or move.
  virtual bool update(qoCtrlEvent* event, const TOUCHINPUT* input);
  // Appends a contact, now owned; false for null or when the list cannot
  // grow (the caller keeps it then).
  virtual bool add(qoCtrlEvent* event);
  // The first contact with this pointer id, or null.
  virtual qoCtrlEvent* find(int contactId) const;
  // Takes every entry of the contact out of the list and deletes it (only
  // when it was in the list). Always answers false.
  virtual bool remove(qoCtrlEvent* event);

  int count() const { return contacts.count(); }
  qoWin* registeredWindow() const { return window; }

private:
  qoPtrList<qoCtrlEvent*> contacts;  // owned
  qoWin* window;                     // null when not registered
};
