#pragma once
// One entry of a group in the sound editor's group list: a flag (0..255 as
// stored), a name and its slots.

#include <cstdint>

#include "qoStr.h"
#include "suWsGroupSlot.h"
#include "suWsRecordList.h"

class suWsGroupEntry {
public:
  suWsGroupEntry();

  int32_t flag;
  qoStr name;
  suWsGroupSlotList slots;
};

using suWsGroupEntryList = suWsRecordList<suWsGroupEntry>;
