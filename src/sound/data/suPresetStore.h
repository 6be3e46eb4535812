#pragma once
// Where one instrument file is stored. Only its name and path are kept so
// far; the file header's values and the placement in the preset tree come
// with the preset list.

#include "qoStr.h"

class suPresetStore {
public:
  // Both texts empty.
  suPresetStore();
  virtual ~suPresetStore();
  // Both texts emptied. True.
  virtual bool clear();
  virtual bool copyFrom(const suPresetStore& other);

  qoStr name;  // the file name without folder and extension
  qoStr path;  // full path of the instrument file; empty until stored
};
