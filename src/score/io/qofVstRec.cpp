/*
 * Sets the starting values of the plug-in records and manages the one block of memory among them,
 * the bank data, which its record allocates, replaces and frees.
 */
#include "qofVstRec.h"

#include <climits>
#include <cstring>
#include <new>

#include "qoTrace.h"

qofVstRec::qofVstRec() : plugNumber(-1), number(0), flag(0), numbers{-1, -1, -1, -1} {}

qofVstRec::~qofVstRec() {}

qofVstPrmRec::qofVstPrmRec() : plugNumber(0), paramNumber(0), value(0.0) {}

qofVstPrmRec::~qofVstPrmRec() {}

qofVstBankRec::qofVstBankRec() : plugNumber(0), dataLength(0), dataSum(0), textLength(0), textSum(0) {}

qofVstBankRec::~qofVstBankRec() {}

qofVstBankDataRec::qofVstBankDataRec() : plugNumber(-1), offset(0), length(0), data(nullptr) {}

qofVstBankDataRec::~qofVstBankDataRec() {
  clearData();
}

bool qofVstBankDataRec::clearData() {
  delete[] data;
  data = nullptr;
  length = 0;
  return true;
}

bool qofVstBankDataRec::setData(const unsigned char* bytes, int n) {
  // The old data goes first, even when the new is then refused, so bytes must not point into this
  // record's own data.
  clearData();
  // n + 1 must not wrap round.
  if (n < 0 || n == INT_MAX || (n > 0 && !bytes)) {
    traceLog("E:%s:%d\n", "qofVstBankDataRec", 1);
    return false;
  }
  // With n of 0 this still makes a block holding just the closing 0, so empty data differs from
  // none.
  data = new (std::nothrow) unsigned char[n + 1];
  if (!data) {
    traceLog("E:%s:%d\n", "qofVstBankDataRec", 2);
    return false;
  }
  if (n > 0) memcpy(data, bytes, n);
  data[n] = 0;
  length = n;
  return true;
}
