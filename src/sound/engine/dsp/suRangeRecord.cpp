/*
 * Starts and resets to the same state, four zeros.
 */
#include "suRangeRecord.h"

suRangeRecord::suRangeRecord() : values{0, 0, 0, 0} {}

suRangeRecord::~suRangeRecord() {}

bool suRangeRecord::reset() {
  for (int32_t& v : values) v = 0;
  return true;
}
