#pragma once
// Translations between the codes of the older text formats and the
// program's own codes. Stateless: every instance answers the same, and
// every translation maps a code it does not know to a fixed default.
//
// Item indexes: the older formats number the item kinds 1 to 54; index 34
// names no type, and type code 55 has index 52 although no item of that
// code is ever made.

class qofCodeTable {
public:
  qofCodeTable();
  virtual ~qofCodeTable();
  // Type code to stored item index; 0 for a type without an index.
  virtual int itemTypeToIndex(int typeCode);
  // Stored item index to type code; 0 for any other index.
  virtual int indexToItemType(int index);
  // Clef codes of the older part presets: 0, 2, 3 and 4 kept, every other
  // value (the octave clefs 5 to 8 among them) 1.
  virtual int keep0to4B(int code);
  // Staff kinds of the older part presets: 1->2, 2->3, 3->4, 4->1, else 0.
  virtual int shiftUp4(int code);
};
