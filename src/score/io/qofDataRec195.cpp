/*
 * Carries a span item together with two byte blocks, which read takes over without interpreting
 * them. The item index is translated to a type code on the way in. Copying a block can fail, so
 * clone copies field by field and checks both blocks; a new field must be added there too.
 */
#include "qofDataRec195.h"

#include <new>

#include "qoTrace.h"
#include "qofCodeTable.h"

qofDataRec195::qofDataRec195()
    : itemType(0), partIndex(0), startBar(0), endBar(0), startPos(0), startRow(0), endPos(0), endRow(0) {}

qofDataRec195::~qofDataRec195() {}

qoDataRecord* qofDataRec195::clone() const {
  qofDataRec195* r = new (std::nothrow) qofDataRec195();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec195", 1);
    return nullptr;
  }
  r->itemType = itemType;
  r->partIndex = partIndex;
  r->startBar = startBar;
  r->endBar = endBar;
  r->startPos = startPos;
  r->startRow = startRow;
  r->endPos = endPos;
  r->endRow = endRow;
  // A nonzero result means failure. The partly filled copy is deleted, so the caller gets a
  // complete record or null.
  if (r->data1.copyFrom(data1) != 0 || r->data2.copyFrom(data2) != 0) {
    traceLog("E:%s:%d\n", "qofDataRec195", 2);
    delete r;
    return nullptr;
  }
  return r;
}

bool qofDataRec195::read(qoFsFmt& stream) {
  if (stream.readUInt8() != 0) return true;
  qofCodeTable table;
  itemType = table.indexToItemType(stream.readInt16());
  partIndex = stream.readInt32();
  startBar = stream.readInt32();
  endBar = stream.readInt32();
  startPos = stream.readInt32();
  // In the stream both positions come before both rows, unlike the member order in the class.
  endPos = stream.readInt32();
  startRow = stream.readInt8();
  endRow = stream.readInt8();
  stream.readStream(data1);
  stream.readStream(data2);
  return true;
}
