/*
 * Resizes a list of 32-bit values; growing from 2 to 5 zeroes items 2 to 4.
 */
#include "suWsValueList.h"

#include "qoTrace.h"

suWsValueList::suWsValueList() {}

bool suWsValueList::setValueCount(int count) {
  int before = values.count();
  if (count < 0 || !values.setCount(count)) {
    traceLog("E:%s:%d\n", "suWsValueList", __LINE__);
    return false;
  }
  for (int i = before; i < count; ++i) *values.at(i) = 0;
  return true;
}
