#pragma once
// One horizontal column of a printed bar. A bar layout keeps the 27 fixed
// columns of kinds 0 to 26 in x order and adds one note column (kind 14)
// per tick that holds notes; every part of the bar shares them and every
// object placed in the bar stands in one. (The older print summary calls
// a column the bar's anchor.) Widths are device units from the column's x.
// Symbols standing in a column give it as their collision boxes' anchor.

#include "qocLayoutBoxAnchor.h"

class qocLayoutColumn : public qocLayoutBoxAnchor {
public:
  enum { kNote = 14, kNoteEnd = 15, kLineStart = 6, kLineEnd = 21 };

  // Kind 14, enabled, every other value 0.
  qocLayoutColumn();
  qocLayoutColumn(const qocLayoutColumn&) = delete;
  qocLayoutColumn& operator=(const qocLayoutColumn&) = delete;
  ~qocLayoutColumn() override;

  // The six widths to 0. True.
  virtual bool resetWidths();
  // Each grow raises its member to at least the value. True.
  virtual bool growContent(int left, int right);
  virtual bool growContentLeft(int w);
  virtual bool growContentRight(int w);
  virtual bool growSpaceBefore(int w);
  virtual bool growSpaceAfter(int w);
  // Kinds 16 to 20: the changes of clef, key and time at the bar's end.
  virtual bool isBarEndChange() const;
  // As a box anchor: the index, the grid position (the column key) and x.
  int anchorId() const override { return index; }
  int anchorKey() const override { return position; }
  int anchorX() const override { return x; }

  int kind;
  int index;    // place in the note-column list, or the kind for fixed ones
  int ordinal;  // 1-based order of a note column, set by the bar's spacing
  int position;  // grid units; 0 for fixed columns
  int x;         // inside the bar
  unsigned char enabled;
  int contentLeft;
  int contentRight;
  int spaceBefore;
  int spaceAfter;
  int headLeft;
  int headRight;
  int scaledPosition;  // device units
};
