/*
 * Extends the show/hide switch with one extra number that is only carried along. Because of it,
 * copyFrom, writeBinary and readBinary are replaced together, while parameters, keys and panel row
 * stay the switch's.
 */
#include "qocItemPrShow.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"

// Ours: the control's checks have no numbers of their own.
static const int kPrShowCloneFailed = 1;
static const int kPrShowRecordPastEnd = 2;

qocItemPrShow::qocItemPrShow() : spareValue(0) {
  typeCode = 5;
}

qocItemPrShow::~qocItemPrShow() {}

bool qocItemPrShow::copyFrom(const qocItem& source) {
  qocItemPrSwitch::copyFrom(source);
  const qocItemPrShow* from = dynamic_cast<const qocItemPrShow*>(&source);
  // Another kind of switch as source still passes on show, through the base call, but leaves
  // spareValue alone.
  if (from) spareValue = from->spareValue;
  return true;
}

qocItem* qocItemPrShow::clone() const {
  qocItemPrShow* copy = new (std::nothrow) qocItemPrShow();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPrShow", kPrShowCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemPrShow::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  // This repeats the switch's own layout instead of calling its writeBinary, so a change there has
  // to be made here too.
  out.appendInt8((signed char)show);
  out.appendUInt32(spareValue);
  return !out.failure();
}

bool qocItemPrShow::readBinary(qoMemReader& in) {
  in.readUInt8();  // the version: every version has the same record
  // Locals hold both values until the record is known to be complete.
  unsigned char storedShow = in.readUInt8();
  unsigned int storedSpare = in.readUInt32();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemPrShow", kPrShowRecordPastEnd);
    return false;
  }
  show = storedShow;
  spareValue = storedSpare;
  return true;
}

int qocItemPrShow::markerGlyph() const {
  return 347;
}
