#pragma once
// One slot of a group entry in the sound editor's group list: two small
// values (0..255 as stored), a code (1 or 2; any other is stored as 0) and
// its value lists.

#include <cstdint>

#include "suWsRecordList.h"
#include "suWsValueList.h"

class suWsGroupSlot {
public:
  suWsGroupSlot();

  int32_t first;
  int32_t code;
  int32_t second;
  suWsValueLists valueLists;
};

using suWsGroupSlotList = suWsRecordList<suWsGroupSlot>;
