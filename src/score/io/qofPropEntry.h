#pragma once
// One property entry of an item's property list as the text score readers
// decode it: id, flag, form and up to three values with an extra byte.

class qofPropEntry {
public:
  qofPropEntry();
  virtual ~qofPropEntry();

  int id;                   // 0
  unsigned char flag;       // 0
  int form;                 // 0
  int first;                // 0
  int second;               // 0
  int third;                // 0
  unsigned char extraByte;  // 0
};
