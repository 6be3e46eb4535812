#pragma once
// One placed item of an item menu: its cell ("ix", "iy") and the item made
// from the entry's item text, which the entry owns.

class qocItem;

class qocItemMenuEntry {
public:
  // Cell (0, 0), no item.
  qocItemMenuEntry();
  // Clears.
  virtual ~qocItemMenuEntry();
  // Deletes the item; none afterwards. True.
  virtual bool clear();

  int column;    // "ix"
  int row;       // "iy"
  qocItem* item;  // owned; none when cleared
};
