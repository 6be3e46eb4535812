#pragma once
// A group of the sound editor's group list, which the rack keeps and the
// workspace block stores: a name (empty when new), its entries and its
// value lists.

#include "qoStr.h"
#include "suWsGroupEntry.h"
#include "suWsRecordList.h"
#include "suWsValueList.h"

class suWsGroup {
public:
  suWsGroup();

  qoStr name;
  suWsGroupEntryList entries;
  suWsValueLists valueLists;
};

using suWsGroupList = suWsRecordList<suWsGroup>;
