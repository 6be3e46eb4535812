#pragma once
// The hidden message-only window through which held MIDI notes reach the
// interface thread: the MIDI input thread posts (wake), the window's thread
// then lets the cursor take the notes. Made and destroyed on the interface
// thread by its cursor.

#include "qoWin.h"

class qocCursor;

class qocHeldNoteRelay : public qoWin {
public:
  explicit qocHeldNoteRelay(qocCursor* cursor);
  ~qocHeldNoteRelay() override;
  // Creates the window; false (logged) when it cannot be made.
  virtual bool open();
  // Any thread: posts the wake-up message. False without a window.
  virtual bool wake();
  // The posted message: the cursor takes the held notes.
  bool onAppMessage7(WPARAM wParam, LPARAM lParam) override;

  qocCursor* cursor;  // not owned
};
