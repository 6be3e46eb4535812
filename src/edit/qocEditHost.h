#pragma once
// What the edit manager asks of the main window: the chord-name dialog,
// which holds the chord being written (owned) or edited (the score's), the
// symbol parameter window that shows the cursor's input item, the symbol
// edit window that shows the picked item, and the main switches. The main
// window installs it; without one the edit manager does without (the
// cursor then keeps a chord input item itself). Interface thread only.

#include "qoInstalled.h"

class qocItem;

class qocEditHost : public qoInstalled<qocEditHost> {
public:
  virtual ~qocEditHost() = default;
  // Writing: the dialog takes the chord (type 21) over, deleting the one it
  // owned; anything else is deleted and refused.
  virtual bool setChordItem(qocItem* item) = 0;
  // Editing: the dialog changes the score's chord in place; never owned.
  virtual bool editChordItem(qocItem* item) = 0;
  // The dialog drops its chord (deletes it when writing). True.
  virtual bool releaseChordItem() = 0;
  // The dialog's chord; none.
  virtual qocItem* chordItem() = 0;
  // Shows the dialog over the main window; closes it. True.
  virtual bool openChordDialog() = 0;
  virtual bool closeChordDialog() = 0;
  // The symbol parameter window shows the item (none: nothing). True.
  virtual bool showCursorItem(qocItem* item) = 0;
  // The symbol edit window shows the item with its place; none clears it.
  virtual bool showEditedItem(qocItem* item, int bar, int part) = 0;
  // The main window sets a main switch and lays its panes out from it.
  virtual bool applySwitch(int index, int value) = 0;
};
