/*
 * Clamps an output value to its kind's table range, or to the signed 16-bit limits when that range
 * is empty.
 */
#include "qocOutputValueLimit.h"

#include "qocPerfParamTable.h"

int qocOutputValueLimit::keep(int kind, int value) {
  qocPerfParamTable table;
  int low = table.minimum(kind);
  int high = table.maximum(kind);
  if (low >= high) {
    low = -32768;
    high = 32767;
  }
  if (value < low) return low;
  if (value > high) return high;
  return value;
}
