#pragma once
// The chord builder: the chip grid of the chord-name dialog, child 1001 of
// it. A press on a chip changes the dialog's chord at once (the grid's
// rules in qocChordTable) and posts the press notice (1001, 1001) to the
// dialog, which sounds the chord; the press on a chip holds the pointer
// captured, and its release (wherever it lands), or the capture taken away,
// posts (1001, 1002), which stops it. In writing mode the first press makes
// the edit cursor's "chord" input item. Interface thread only.

#include "qoWin.h"
#include "qocChordChipList.h"
#include "qocChordTable.h"

class qocItem;
class qowChord;

class qowChordScreen : public qoWin {
public:
  static const int kControlId = 1001;
  static const int kNotifyPress = 1001;
  static const int kNotifyRelease = 1002;

  qowChordScreen();
  ~qowChordScreen() override;

  // The chip list from the table in chip-id order, each row's caption
  // first; laid out in the grid. True; false (logged) when a chip cannot
  // be made.
  virtual bool buildChipGrid();
  // Every group on its default chip. True.
  virtual bool selectDefaultChips();
  // The chips that show the chord (defaults for none or not a chord). True.
  virtual bool showChord(qocItem* chord);
  // The press at (x, y): see the class comment. False when nothing was
  // pressed (no chord, no chip there).
  virtual bool applyChip(int x, int y);

  // Shows the dialog's chord.
  bool onCreate() override;
  // White, the chips (disabled without a chord), and with one the caption
  // and the chord itself.
  bool onDraw(qoDrawView& view) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  // A press when there is a chord.
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  // The held button's release lets the capture go and posts the release
  // notice; another button's release while one is held does nothing.
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  // The capture taken away while a chip is held ends the hold as a
  // release would.
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // A hold still on when the window goes ends without a notice: the
  // dialog stops its chord itself.
  bool onDestroy() override;

  qocChordChipList chips;  // chip value = chip id
  qocChordTable table;
  qowChord* dialog;  // not owned; set by the dialog

  int heldButton = 0;  // the button holding a chip pressed; 0 none

private:
  // The chip list's selection becomes the table's.
  bool showSelection();
  // Ends the hold and posts the release notice.
  bool endHold();
};
