#pragma once
// A run of items of one part handed to a key transposition: the items in
// item order (not owned), the clef offset in force before the first of
// them (the row of C under that clef), the direction (above 0 upwards,
// below 0 downwards, 0 none) and the keys before and after.

#include "qoPtrList.h"

class qocItem;

class qocKeySegment {
public:
  // No items, every value 0.
  qocKeySegment();
  qocKeySegment(const qocKeySegment&) = delete;
  qocKeySegment& operator=(const qocKeySegment&) = delete;
  virtual ~qocKeySegment();

  qoPtrList<qocItem*> items;  // not owned
  int clefOffset;
  int direction;
  int oldKey;
  int newKey;
};
