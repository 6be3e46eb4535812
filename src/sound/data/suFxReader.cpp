#include "suFxReader.h"

#include <vector>

#include "qoMemReader.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suFx.h"
#include "suFxDesc.h"
#include "suFxSet.h"
#include "suFxWsLink.h"
#include "suParamValue.h"
#include "suWsServices.h"

namespace {

// Smallest typed value: the kind byte and the 16-bit id.
const int kFxrValueBytesMin = 3;

// A unit the audio thread may still be processing (one attached to a
// workstation) is retired through it; any other is deleted at once.
void fxrDiscardUnit(suFx* unit) {
  if (!unit) return;
  if (unit->workstation && retireEffect(unit->workstation, unit)) return;
  delete unit;
}

// Every position emptied, the positions kept.
void fxrEmptySet(suFxSet& set) {
  for (int i = 0; i < set.count(); ++i) fxrDiscardUnit(set.take(i));
}

}  // namespace

struct suFxReader::SetTarget {
  suFxSet* set;
  int channels;
  bool wetOnly;
  bool power;
  bool slotCodes;  // the first workstation set's stored positions
};

suFxReader::suFxReader() {}

suFxReader::~suFxReader() {}

suWsServices* suFxReader::servicesOr(suWsServices* ws) {
  return ws ? ws : suWsServices::installed();
}

int suFxReader::readFxDesc(qoMemReader* in, suFxDesc& desc) const {
  desc.reset();
  if (!in) return 0;
  int version = in->readUInt8();
  desc.typeCode = fromStoredFxType(in->readInt16());
  desc.catalogCode = fromStoredFxCategory(in->readInt16());
  desc.source = in->readShortString();
  desc.longName = in->readShortString();
  if (version >= 1) {
    desc.name = in->readShortString();
    desc.modified = in->readUInt8();
  }
  return 0;
}

int suFxReader::readFxParams(qoMemReader* in, suFx& unit) const {
  if (!in) return 0;
  int version = in->readUInt8();
  if (version == 0) return readFxParamsOld(in, unit);
  int layout = in->readInt32();
  int result = readFxBlob(in, unit);
  if (result == 0) result = readFxValues(in, unit);
  if (result != 0) return result;
  finishParams(unit, layout);
  return 0;
}

int suFxReader::readFxParamsOld(qoMemReader* in, suFx& unit) const {
  return readFxParamsV0(in, unit);
}

int suFxReader::readFxBlob(qoMemReader* in, suFx& unit) const {
  if (!in) return 0;
  in->readUInt8();
  int size = in->readInt32();
  if (size == 0) return 0;
  int checksum = in->readInt32();
  int result = checkCount(in, size, 1);
  if (result != 0) return result;
  std::vector<unsigned char> bytes(size);
  in->read(bytes.data(), size);
  if (byteSum16(bytes.data(), size) != checksum) {
    traceLog("E:%s:%d\n", "suFxReader", __LINE__);
    return kFxBlobChecksum;
  }
  qoMemReader blob(bytes.data(), size);
  if (!unit.loadData(blob)) {
    traceLog("E:%s:%d\n", "suFxReader", __LINE__);
    return kFxBlobRefused;
  }
  return 0;
}

int suFxReader::readFxValues(qoMemReader* in, suFx& unit) const {
  if (!in) return 0;
  in->readUInt8();
  return readCountedValues(in, unit);
}

int suFxReader::readFxParamsV0(qoMemReader* in, suFx& unit) const {
  if (!in) return 0;
  int withLayout = in->readUInt8();
  if (withLayout == 0) return readFxValuesV0(in, unit);
  int layout = in->readInt32();
  int result = readCountedValues(in, unit);
  if (result != 0) return result;
  finishParams(unit, layout);
  return 0;
}

int suFxReader::readFxValuesV0(qoMemReader* in, suFx& unit) const {
  if (!in) return 0;
  int result = readCountedValues(in, unit);
  if (result != 0) return result;
  finishParams(unit, 0);
  return 0;
}

int suFxReader::readWsFxEntryOne(qoMemReader* in, suWsServices* ws) const {
  suWsServices* services = servicesOr(ws);
  suFxSet* second = services ? services->fxSet(2) : nullptr;
  if (second && second->count() >= 2) return readOneEffect(in, services, 2, true, false, *second, 1);
  // Without the workstation's set the entry is still read, so that the
  // record goes on at the next one, and its unit is dropped.
  suFxSet scratch;
  scratch.resize(2);
  return readOneEffect(in, services, 2, true, false, scratch, 1);
}

int suFxReader::readFxSetFlagged(qoMemReader* in, suWsServices* ws, suFxSet& set, bool clearFirst) const {
  if (clearFirst) fxrEmptySet(set);
  return readFxSet(in, ws, set);
}

int suFxReader::readFxSet(qoMemReader* in, suWsServices* ws, suFxSet& set) const {
  SetTarget target = {&set, 1, false, false, false};
  return readSetRecord(in, ws, target);
}

int suFxReader::readWsFxSet1(qoMemReader* in, suWsServices* ws) const {
  return readWsSet(in, ws, 1, true, true);
}

int suFxReader::readWsFxSet2(qoMemReader* in, suWsServices* ws) const {
  return readWsSet(in, ws, 2, true, false);
}

int suFxReader::readWsFxSet3(qoMemReader* in, suWsServices* ws) const {
  return readWsSet(in, ws, 3, false, false);
}

int suFxReader::readWsSet(qoMemReader* in, suWsServices* ws, int which, bool wetOnly,
                          bool slotCodes) const {
  suWsServices* services = servicesOr(ws);
  suFxSet* set = services ? services->fxSet(which) : nullptr;
  // Without the workstation's set the record is still read through (a
  // stored position is a byte), and its units are dropped.
  suFxSet scratch;
  if (!set) {
    scratch.resize(256);
    set = &scratch;
  }
  fxrEmptySet(*set);
  SetTarget target = {set, 2, wetOnly, false, slotCodes};
  return readSetRecord(in, services, target);
}

int suFxReader::readSetRecord(qoMemReader* in, suWsServices* ws, const SetTarget& target) const {
  if (!in) return 0;
  in->readUInt8();
  int n = in->readUInt8();
  int result = checkCount(in, n, 1);
  if (result != 0) return result;
  for (int i = 0; i < n; ++i) {
    int stored = in->readUInt8();
    if (stored == 0) continue;
    int position = stored;
    if (target.slotCodes) {
      if (stored == 1) {
        result = readWsFxEntryOne(in, ws);
        if (result != 0) return result;
        continue;
      }
      position = fromStoredFxSlot(stored);
    }
    // A position the set does not have: its effect cannot be placed, and
    // skipping the entry would read its effect as the next positions.
    if (position < 1 || position >= target.set->count()) {
      traceLog("E:%s:%d\n", "suFxReader", __LINE__);
      return kDamaged;
    }
    result = readOneEffect(in, ws, target.channels, target.wetOnly, target.power, *target.set, position);
    if (result != 0) return result;
  }
  return 0;
}

int suFxReader::readOneEffect(qoMemReader* in, suWsServices* ws, int channels, bool wetOnly, bool power,
                              suFxSet& set, int position) const {
  suFxDesc desc;
  readFxDesc(in, desc);
  suWsServices* services = servicesOr(ws);
  const suFxDesc* entry = services ? services->fxCatalogEntry(desc.source, desc.typeCode) : nullptr;
  if (!entry) {
    traceLog("E:%s:%d\n", "suFxReader", __LINE__);
    return kFxNoCatalogEntry;
  }
  suFx* unit = services->newEffect(*entry, channels, wetOnly, power);
  if (!unit) {
    traceLog("E:%s:%d\n", "suFxReader", __LINE__);
    return kFxNotCreated;
  }
  unit->descriptor.name = desc.name;
  unit->descriptor.modified = desc.modified;
  int result = readFxParams(in, *unit);
  if (result != 0) {
    delete unit;
    return result;
  }
  services->adoptEffect(unit);
  suFx* replaced = set.set(position, unit);
  if (set.get(position) != unit) {
    // The set refused the position; the unit is still ours.
    delete unit;
    traceLog("E:%s:%d\n", "suFxReader", __LINE__);
    return kDamaged;
  }
  fxrDiscardUnit(replaced);
  return 0;
}

int suFxReader::readCountedValues(qoMemReader* in, suFx& unit) const {
  int n = in->readUInt16();
  int result = checkCount(in, n, kFxrValueBytesMin);
  if (result != 0) return result;
  suParamValue value;
  for (int i = 0; i < n; ++i) {
    value.reset();
    result = readValue(in, value);
    if (result != 0) return result;
    unit.setStored(value.id, value);
  }
  return 0;
}

void suFxReader::finishParams(suFx& unit, int layout) const {
  // Values from a file reach the unit through setStored unconverted and
  // unchecked: upgrade converts an older layout and limits every value; a
  // record of the unit's own layout also rebuilds what depends on them.
  unit.upgrade(layout);
  if (layout >= unit.paramVersion()) unit.rebuild();
}
