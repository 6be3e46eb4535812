#pragma once
// The edit cursor: where the next item goes (shown part position, part and
// bar index, tick and row) and the current input item, which it owns.
//
// The status line reads where the cursor stands: the flags, positions, page
// and note information below are set when the cursor is re-located from the
// screen; the queries look the part, the bar and the row's pitch up in the
// score.

#include "qoStr.h"

class qocItem;
class qocPart;

class qocCursor {
public:
  qocCursor();
  qocCursor(const qocCursor&) = delete;
  qocCursor& operator=(const qocCursor&) = delete;

  // Deletes the input item.
  virtual ~qocCursor();
  // Moves the input item by position units and rows; true.
  virtual bool moveItem(int dx, int dy);
  // Whether the score has a part at partIndex.
  virtual bool hasPart();
  // That part's number and name; -1 and empty without one.
  virtual int partNumber();
  virtual qoStr partName();
  // Display number of the bar at barIndex (1, 2, ...); 0 for head and end
  // bars and without a bar.
  virtual int barNumber();
  // The input item carries a pitch (a note).
  virtual bool onPitchedItem();
  // MIDI note of the row in the part's clef and key at the cursor's place
  // in the bar; -1 without the part or the bar.
  virtual int rowNoteNumber();

  int partPosition;  // position of the part among the shown parts
  int partIndex;
  int barIndex;
  int tick;
  int row;
  qocItem* item;  // the input item, owned; none outside input mode

  bool onHeader;     // on a part's header area
  bool freeMode;     // free-position mode, at (freeX, freeY)
  int freeX;
  int freeY;
  bool editable;     // on a position that can be edited, at (editX, editY)
  int editX;
  int editY;
  bool inFooter;     // in a footer bar
  int pageIndex;     // from 0
  qoStr noteInfo;    // empty while note names and keyboard entry are off

private:
  qocPart* part();
};
