/*
 * Loads one bar of a layout, passing its mark and both bar line codes through the code table
 * before they are kept.
 */
#include "qofDataRec147.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"

qofDataRec147::qofDataRec147() : unitIndex(0), mark(0), value(50), startBarLine(0), endBarLine(0) {}

qofDataRec147::~qofDataRec147() {}

qoDataRecord* qofDataRec147::clone() const {
  qofDataRec147* r = new (std::nothrow) qofDataRec147(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec147", 1);
  return r;
}

bool qofDataRec147::read(qoFsFmt& stream) {
  qofCodeTable table;
  unitIndex = stream.readInt32();
  // The stream holds value ahead of mark, the reverse of the member order.
  value = stream.readInt32();
  mark = table.keep12G(stream.readInt8());
  startBarLine = table.keep1to4(stream.readInt8());
  endBarLine = table.keep1to4(stream.readInt8());
  return true;
}
