#pragma once
// One column of the channel strip: a label, the column's width (the
// strip places the columns left to right, each element centred in its
// own) and the binding the element operates. The entry is the only holder
// of its binding and deletes it with itself.

#include "qoStr.h"

class mdefKind;

class mdefLayoutEntry {
public:
  mdefLayoutEntry();
  // binding (may be none) taken over.
  mdefLayoutEntry(qoStr label, int width, mdefKind* binding);
  mdefLayoutEntry(const mdefLayoutEntry&) = delete;
  mdefLayoutEntry& operator=(const mdefLayoutEntry&) = delete;
  // Deletes the binding.
  virtual ~mdefLayoutEntry();

  qoStr label;
  int width;
  mdefKind* binding;  // owned; none
};
