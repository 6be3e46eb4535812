#include "qocRepeatGroup.h"

#include "qocPerfBarRecord.h"

qocListHolder::qocListHolder() {}

qocListHolder::~qocListHolder() {}

bool qocListHolder::clear() {
  return bars.clear();
}

qocRepeatGroup::qocRepeatGroup() : commonLast(-1) {}

qocRepeatGroup::~qocRepeatGroup() {
  deleteOwnedItems();
}

bool qocRepeatGroup::deleteOwnedItems() {
  return ::deleteOwnedItems(passes);
}
