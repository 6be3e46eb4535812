#pragma once
// The hidden message-only window through which held MIDI notes reach the
// interface thread: the MIDI input thread posts (wake), the window's thread
// then runs its owner's hand-over. Made and destroyed on the interface
// thread by its owner (the cursor, the MIDI note entry).

#include <functional>

#include "qoWin.h"

class qocHeldNoteRelay : public qoWin {
public:
  // take runs on the window's thread for every wake-up.
  explicit qocHeldNoteRelay(std::function<bool()> take);
  ~qocHeldNoteRelay() override;
  // Creates the window; false (logged) when it cannot be made.
  virtual bool open();
  // Any thread: posts the wake-up message. False without a window.
  virtual bool wake();
  // The posted message: the owner takes what was handed over.
  bool onAppMessage7(WPARAM wParam, LPARAM lParam) override;

  std::function<bool()> take;
};
