/*
 * Plain storage: the constructor sets the five values, and reset zeroes them together.
 */
#include "suFiveValues.h"

suFiveValues::suFiveValues(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5)
    : v1(v1), v2(v2), v3(v3), v4(v4), v5(v5) {}

suFiveValues::~suFiveValues() {}

bool suFiveValues::reset() {
  v1 = v2 = v3 = v4 = v5 = 0;
  return true;
}
