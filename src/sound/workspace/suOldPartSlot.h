#pragma once
// A part of an old workspace: the old slot and group blocks stored parts
// under two keys, (first, second) for a slot and (second, third) for a
// group entry; the score reader later gives their settings to the score's
// parts with the same keys. Owns its player.

#include <cstdint>

#include "suVqsInst.h"

class suOldPartSlot {
public:
  enum { stateNew = 0, stateSlot = 1, stateEntry = 2 };

  suOldPartSlot();
  suOldPartSlot(const suOldPartSlot&) = delete;
  suOldPartSlot& operator=(const suOldPartSlot&) = delete;
  virtual ~suOldPartSlot();

  int32_t state;
  int32_t first;
  int32_t second;
  int32_t third;
  suVqsInst part;  // its parameters, effect set and ambience
};
