#pragma once
// What the score's structure commands ask of the application object: a bulk
// change, during which undo and redo are refused and redraws wait, around
// every deletion of bars or parts, the refresh after the score's structure
// has changed (re-layout, the cursor found again under the pointer,
// redraw), and the questions the commands ask the user.
// The application object installs itself; with none installed the commands
// lay the score out and redraw it themselves. Interface thread only.

#include "qoInstalled.h"

class qocInstChoice;
class qocPart;
class qocPartSettings;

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
  // ---- The part commands' side. Each has a plain answer so that a host
  // that does not offer it still serves the bar commands.
  // Asks the user which part to add (the add-part dialog over the main
  // window): true after OK, with the chosen template in chosen and whether
  // a sound setting is to be made for it in addSound. False (the default)
  // when cancelled or without a window.
  virtual bool choosePart(qocPartSettings& chosen, bool& addSound);
  // Asks the user which instrument a new part's sound setting starts with
  // (the initial-instrument dialog over the main window), the choice
  // holding the starting values: true after OK with the pick in choice,
  // false when cancelled, which abandons the part. The plain answer keeps
  // the choice as it is: true.
  virtual bool chooseInitialInstrument(qocInstChoice& choice);
  // The part is about to be deleted: the performance timeline and the main
  // window let go of it. True.
  virtual bool forgetPart(qocPart* part);
  // After parts were inserted or deleted: afterStructureChange, then the
  // main window's part panels reload; soundIndex names a sound setting made
  // for a new part (-1 none). True.
  virtual bool afterPartsChanged(int soundIndex);
};
