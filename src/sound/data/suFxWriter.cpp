/*
 * Serializes effect units into a byte buffer as nested, versioned records that suFxReader parses
 * in the same order. A set record walks its positions and writes a descriptor and then parameters
 * for each occupied one; the parameters nest a data blob and a list of typed values. The first
 * nonzero result passes straight up, leaving the bytes already appended in the buffer.
 */
#include "suFxWriter.h"

#include "qoByteBuffer.h"
#include "qoPtrList.h"
#include "qoTrace.h"
#include "suFx.h"
#include "suFxDesc.h"
#include "suFxSet.h"
#include "suParamValue.h"
#include "suWsServices.h"

suFxWriter::suFxWriter() {}

suFxWriter::~suFxWriter() {}

int suFxWriter::writeFxDesc(qoByteBuffer* out, const suFxDesc& desc) const {
  if (!out) return 0;
  out->appendUInt8(1);
  out->appendInt16(toStoredFxType(desc.typeCode));
  out->appendInt16(toStoredFxCategory(desc.catalogCode));
  out->appendShortString(desc.source);
  out->appendShortString(desc.longName);
  out->appendShortString(desc.name);
  out->appendUInt8(desc.modified);
  return 0;
}

int suFxWriter::writeFxParams(qoByteBuffer* out, const suFx& unit) const {
  if (!out) return 0;
  // The reader sends a leading 0 to its older layout, so this byte must stay nonzero.
  out->appendUInt8(1);
  out->appendInt32(unit.paramVersion());
  int result = writeFxBlob(out, unit);
  if (result != 0) return result;
  return writeFxValues(out, unit);
}

int suFxWriter::writeFxBlob(qoByteBuffer* out, const suFx& unit) const {
  if (!out) return 0;
  out->appendUInt8(0);
  // The blob is collected separately because its size and checksum precede its bytes.
  qoByteBuffer blob;
  if (!unit.saveData(blob) || blob.failure()) {
    traceLog("E:%s:%d\n", "suFxWriter", __LINE__);
    return kFxSaveFailed;
  }
  out->appendInt32(blob.size);
  // For size 0 the reader stops right after the size, so a checksum here would shift everything
  // that follows.
  if (blob.size > 0) {
    out->appendInt32(blob.checksum());
    out->appendBytes(blob.data, blob.size);
  }
  return 0;
}

int suFxWriter::writeFxValues(qoByteBuffer* out, const suFx& unit) const {
  if (!out) return 0;
  out->appendUInt8(2);
  qoPtrList<int> ids;
  unit.listStored(ids);
  // The count is 16 bits wide; no unit stores that many values.
  int n = ids.count() < 0xFFFF ? ids.count() : 0xFFFF;
  out->appendUInt16(n);
  suParamValue value;
  for (int i = 0; i < n; ++i) {
    // One value object serves the whole loop; resetting it with the id keeps the previous entry's
    // content out of this one.
    value.resetWithId(ids.get(i));
    unit.getStored(ids.get(i), value);
    int result = writeValue(out, value);
    if (result != 0) return result;
  }
  return 0;
}

int suFxWriter::writeFxSet(qoByteBuffer* out, const suFxSet& set) const {
  return writeSetRecord(out, &set, false);
}

int suFxWriter::writeWsFxSet1(qoByteBuffer* out, suWsServices* ws) const {
  if (!ws) ws = suWsServices::installed();
  return writeSetRecord(out, ws ? ws->fxSet(1) : nullptr, true);
}

int suFxWriter::writeWsFxSet2(qoByteBuffer* out, suWsServices* ws) const {
  if (!ws) ws = suWsServices::installed();
  return writeSetRecord(out, ws ? ws->fxSet(2) : nullptr, false);
}

int suFxWriter::writeWsFxSet3(qoByteBuffer* out, suWsServices* ws) const {
  if (!ws) ws = suWsServices::installed();
  return writeSetRecord(out, ws ? ws->fxSet(3) : nullptr, false);
}

int suFxWriter::writeSetRecord(qoByteBuffer* out, const suFxSet* set, bool slotCodes) const {
  if (!out) return 0;
  out->appendUInt8(0);
  // A set of 13 positions gives 12 entries; a null or empty set gives 0, so the loop never touches
  // a null set.
  int n = set ? set->count() - 1 : 0;
  if (n < 0) n = 0;
  // The count is one byte: positions above 255 cannot be stored.
  if (n > 255) n = 255;
  out->appendUInt8(n);
  for (int position = 1; position <= n; ++position) {
    suFx* unit = set->get(position);
    // In the first set position 1 is stored as 2, since the reader takes a stored 1 as an effect
    // for the second set.
    int stored = slotCodes ? toStoredFxSlot(position) : position;
    // A position the slot codes do not name would read back as a skip
    // without its effect: it is written empty.
    if (!unit || stored == 0) {
      // The reader expects exactly n entries, so an empty position still takes its byte.
      out->appendUInt8(0);
      continue;
    }
    out->appendUInt8(stored);
    int result = writeFxDesc(out, unit->descriptor);
    if (result == 0) result = writeFxParams(out, *unit);
    if (result != 0) return result;
  }
  return 0;
}
