/*
 * Holds the passes of one repeat and works out how far they run alike; commonLast is not kept up
 * to date, so computeCommonPrefix must run again after a pass changes.
 */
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

bool qocRepeatGroup::computeCommonPrefix() {
  commonLast = -1;
  int passCount = passes.count();
  if (passCount == 0) return true;
  if (passCount == 1) {
    commonLast = passes.get(0)->bars.count() - 1;
    return true;
  }
  for (int k = 0;; ++k) {
    for (int p = 0; p < passCount; ++p) {
      if (k >= passes.get(p)->bars.count()) return true;
      // Comparing neighbours is enough, since equality carries over. Passes of bars 1 2 3 and 1 2
      // 4 differ at position 2, so commonLast stays 1.
      if (p > 0 && passes.get(p)->bars.get(k)->barIndex != passes.get(p - 1)->bars.get(k)->barIndex) return true;
    }
    commonLast = k;
  }
}
