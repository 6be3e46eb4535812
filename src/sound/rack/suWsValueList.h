#pragma once
// A named list of 32-bit values in the sound editor's group list, with a
// second text. Groups and their slots each own a level of them.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"
#include "suWsRecordList.h"

class suWsValueList {
public:
  suWsValueList();

  // Resizes values to count (new values 0); false (logged, values
  // unchanged) for a negative count or without memory.
  bool setValueCount(int count);

  qoStr name;
  qoStr text;                  // the second text
  qoPtrList<int32_t> values;
};

using suWsValueLists = suWsRecordList<suWsValueList>;
