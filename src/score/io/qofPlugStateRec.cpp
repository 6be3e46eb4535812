/*
 * Owns the data block and the two value arrays of a saved plug-in state. Both setters free the old
 * contents before they check the new count, so after a false return the pointers are null and the
 * length or count is 0.
 */
#include "qofPlugStateRec.h"

#include <cstring>
#include <new>

#include "qoTrace.h"

qofPlugStateRec::qofPlugStateRec()
    : spare1(0),
      portNumber(-1),
      channel(-1),
      plugNumber(-1),
      dataSum(0),
      spare2(0),
      stateNumber(0),
      valueCount(0),
      values(nullptr),
      valueIndexes(nullptr),
      dataLength(0),
      data(nullptr) {}

qofPlugStateRec::~qofPlugStateRec() {
  clearData();
  clearArrays();
}

bool qofPlugStateRec::clearData() {
  delete[] data;
  data = nullptr;
  dataLength = 0;
  return true;
}

// The bytes must not lie in this record's own block, which is freed before the copy.
bool qofPlugStateRec::setData(const unsigned char* bytes, int n) {
  clearData();
  if (n < 0 || (n > 0 && !bytes)) {
    traceLog("E:%s:%d\n", "qofPlugStateRec", 1);
    return false;
  }
  // One byte at least, so a set block is never none.
  data = new (std::nothrow) unsigned char[n > 0 ? n : 1];
  if (!data) {
    traceLog("E:%s:%d\n", "qofPlugStateRec", 2);
    return false;
  }
  if (n > 0) memcpy(data, bytes, n);
  dataLength = n;
  return true;
}

bool qofPlugStateRec::clearArrays() {
  delete[] values;
  delete[] valueIndexes;
  values = nullptr;
  valueIndexes = nullptr;
  valueCount = 0;
  return true;
}

bool qofPlugStateRec::allocArrays(int n) {
  clearArrays();
  if (n < 0) {
    traceLog("E:%s:%d\n", "qofPlugStateRec", 3);
    return false;
  }
  if (n == 0) return true;
  values = new (std::nothrow) double[n];
  valueIndexes = new (std::nothrow) int[n];
  // If just one of the two arrays was had, it is freed again; valueCount is set only once both
  // exist.
  if (!values || !valueIndexes) {
    clearArrays();
    traceLog("E:%s:%d\n", "qofPlugStateRec", 4);
    return false;
  }
  valueCount = n;
  return true;
}
