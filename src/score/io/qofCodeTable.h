#pragma once
// Translations between the codes of the older text formats and the
// program's own codes. Stateless: every instance answers the same, and
// every translation maps a code it does not know to a fixed default. Rows
// that share a mapping stay separate operations: callers name the field's
// own translation.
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
  // 1->0, 2->1, 3->9, 4->10, 5->2, 6->3, 7->4, 8->5, 9->6, 10->11, 11->8,
  // else 7; fromOrder11 is its inverse (else 0).
  virtual int toOrder11(int code);
  virtual int fromOrder11(int code);
  // 0, 2, 3, 4 kept, else 1.
  virtual int keep0to4(int code);
  // Clef codes (older part presets and records): 0, 2, 3 and 4 kept, every
  // other value (the octave clefs 5 to 8 among them) 1.
  virtual int keep0to4B(int code);
  // 1, 2 kept, else 0.
  virtual int keep12(int code);
  virtual int keep12B(int code);
  // 1, 2, 3 kept, else 0.
  virtual int keep123(int code);
  virtual int keep123B(int code);
  // 1->4, 2->1, 3->2, 4->3, else 0; shiftUp4 is its inverse.
  virtual int shiftDown4(int code);
  // Staff kinds: 1->2, 2->3, 3->4, 4->1, else 0.
  virtual int shiftUp4(int code);
  // 1, 2 kept, else 0.
  virtual int keep12C(int code);
  // 0->0, 2->1, else -1.
  virtual int from02To01(int code);
  // 3, 4, 5 kept, else 2.
  virtual int keep345(int code);
  // 1, 2, 3 kept, else 0.
  virtual int keep123C(int code);
  // 1, 2 kept, else 0.
  virtual int keep12D(int code);
  // 1, 2, 3 kept, else 0.
  virtual int keep123D(int code);
  // 0, 2, 3 kept, else 1.
  virtual int keep023(int code);
  // 1->1, else 0.
  virtual int isOne(int code);
  // Symbol codes: 1 to 8 kept, 9..15 -> 11..17, 16->9, 17->10, else 0.
  virtual int oldSymbolCode(int code);
  // 1, 2, 3 kept, else 0.
  virtual int keep123E(int code);
  virtual int keep123F(int code);
  // 1..7 -> 3..9, 8->1, 9->2, else 0.
  virtual int shift9(int code);
  // 1, 2 kept, else 4.
  virtual int keep12Else4(int code);
  // 1, 2 kept, else 0.
  virtual int keep12E(int code);
  // 1 to 4 kept, else 0.
  virtual int keep1to4(int code);
  // 1, 2 kept, else 0.
  virtual int keep12F(int code);
  // 1->1, else 0.
  virtual int isOneB(int code);
  // 1, 2 kept, else 0.
  virtual int keep12G(int code);
};
