#pragma once
// What the score's structure commands ask of the application object: a bulk
// change, during which undo and redo are refused and redraws wait, around
// every deletion of bars, and the refresh after the score's structure has
// changed (re-layout, the cursor found again under the pointer, redraw).
// The application object installs itself; with none installed the commands
// lay the score out and redraw it themselves. Interface thread only.

#include "qoInstalled.h"

class qocStructureHost : public qoInstalled<qocStructureHost> {
public:
  virtual ~qocStructureHost() = default;
  // Opens the bulk change unless one is open; answers whether one was.
  virtual bool beginBulkChange() = 0;
  // wasOpen is beginBulkChange's answer: only the call that opened the
  // change closes it. True.
  virtual bool endBulkChange(bool wasOpen) = 0;
  virtual bool afterStructureChange() = 0;
  // Asks the user how many bars to insert (the bar-count dialog over the
  // main window); 0 when cancelled.
  virtual int askBarCount() = 0;

  // Whether a bulk change is open: undo and redo are refused meanwhile. A
  // host that opens none answers false.
  virtual bool bulkChangeOpen() { return false; }
};
