#pragma once
// Five numbers an instrument editor panel keeps together, owned by that
// panel. Interface thread.

#include <cstdint>

class suFiveValues {
public:
  suFiveValues(int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0, int32_t v4 = 0, int32_t v5 = 0);
  suFiveValues(const suFiveValues&) = delete;
  suFiveValues& operator=(const suFiveValues&) = delete;
  virtual ~suFiveValues();
  // All five to 0, the fifth as a whole value too: clearing only its low
  // byte would leave a stale value above 255. True.
  virtual bool reset();

  int32_t v1;
  int32_t v2;
  int32_t v3;
  int32_t v4;
  int32_t v5;
};
