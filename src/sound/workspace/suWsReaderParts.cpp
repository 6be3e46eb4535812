// The parts of old workspaces: part records, the old slot and group blocks
// that keep them under their keys, and the slots the score reader applies.
#include <cmath>
#include <new>

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suCmd.h"
#include "suFxSet.h"
#include "suInstFile.h"
#include "suOpenInstList.h"
#include "suPartParamLayout.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsReader.h"

namespace {

const char* const kPartsTag = "suWsReader";

// The least bytes the records take, for counts checked before their loop.
// An old slot of version 0: version, key, eight values, kind, empty effect
// set; later versions hold a whole part record.
const int kPartsLeastSlot = 1 + 3 + 8 + 1 + 2;
// An old group: flag, key, entry version and count.
const int kPartsLeastGroup = 1 + 2 + 1 + 2;
// A group entry left out: flag, empty text, four bytes, empty text (one
// that is present holds a part record and is longer).
const int kPartsLeastEntry = 1 + 1 + 4 + 1;

int partsNeedWorkstation(const suWs* ws, int line) {
  if (ws) return 0;
  traceLog("E:%s:%d\n", kPartsTag, line);
  return 10013;
}

// A record that ran past its bytes read zeros for what was missing: damage,
// not a record.
int partsCutShort(const qoMemReader& in, int line) {
  if (!in.failed) return 0;
  traceLog("E:%s:%d\n", kPartsTag, line);
  return suCodec::kDamaged;
}

bool partsSetExact(suChannelState& channel, int type, double value) {
  int32_t lo = 0, hi = 0;
  suCmd::splitDouble(value, lo, hi);
  return channel.setController3(type, lo, hi);
}

// A new slot with its keys, appended to slots; null (logged) without memory.
suOldPartSlot* partsAppendSlot(qoPtrList<suOldPartSlot*>& slots, int state, int a, int b, int c) {
  suOldPartSlot* slot = new (std::nothrow) suOldPartSlot();
  const int before = slots.count();
  if (slot) slots.append(slot);
  if (!slot || slots.count() == before) {
    delete slot;
    traceLog("E:%s:%d\n", kPartsTag, __LINE__);
    return nullptr;
  }
  slot->state = state;
  slot->first = a;
  slot->second = b;
  slot->third = c;
  return slot;
}

int partsReadByte(qoMemReader& in, int type) {
  const uint8_t b = in.readUInt8();
  return suPartParamLayout::isSigned(type) ? (int)(int8_t)b : (int)b;
}

}  // namespace

int suWsReader::readPartRecord(qoMemReader& in, suVqsInst& part) {
  int result = partsNeedWorkstation(workstation, __LINE__);
  if (result != 0) return result;
  const int version = in.readUInt8();
  part.channel.setName(in.readShortString());
  workstation->preparePart(part);
  part.setFormat(workstation->outFormat.rate, workstation->outFormat.frames);
  result = readPartParams(in, part);
  if (result == 0) result = fxReader.readFxSet(&in, workstation->services(), part.channel.effects);
  if (result != 0) return result;
  const int position = readItemRef(&in);
  suInstFile* document = instList && position >= 0 ? instList->at(position) : nullptr;
  workstation->assignInstrument(part, document);
  part.resolveVariation();
  if (version >= 1) result = ambReader.readAmbience(&in, part.ambience);
  return result != 0 ? result : partsCutShort(in, __LINE__);
}

int suWsReader::readPartParams(qoMemReader& in, suVqsInst& part) {
  const int version = in.readUInt8();
  if (version <= 4) return readPartParamsOld(in, part, version);
  if (version != 5) {
    traceLog("E:%s:%d\n", kPartsTag, __LINE__);
    return kDamaged;
  }
  suChannelState& channel = part.channel;
  // The name of the part's variation: found again in its instrument once
  // that is assigned.
  channel.variationName = in.readShortString();
  for (int type = suPartParamLayout::firstType; type <= suPartParamLayout::lastType; ++type) {
    switch (suPartParamLayout::fieldOf(type)) {
      case suPartParamLayout::fieldDouble: {
        const double value = in.readDouble();
        if (checkFinite(value) != 0) return kDamaged;
        partsSetExact(channel, type, value);
        break;
      }
      case suPartParamLayout::fieldByte:
        channel.setController(type, partsReadByte(in, type));
        break;
      default:
        channel.setController(type, fromStoredKeep2to5(in.readUInt8()));
        break;
    }
  }
  return partsCutShort(in, __LINE__);
}

int suWsReader::readPartParamsOld(qoMemReader& in, suVqsInst& part, int version) {
  // Parameter numbers in stored order; codes are negative.
  static const int kFirst[] = {4, 5, 6, 7, 8, 9, 10, 14};
  static const int kLater[] = {13, 17, 18, 19, 20, 28, 25, 26, 29, 30, 35, 37, -36, -38};
  suChannelState& channel = part.channel;
  int stored[suChannelState::typeCount] = {};
  for (int type : kFirst) stored[type] = partsReadByte(in, type);
  if (version >= 1) {
    for (int entry : kLater) {
      if (entry < 0)
        stored[-entry] = fromStoredKeep2to5(in.readUInt8());
      else
        stored[entry] = partsReadByte(in, entry);
    }
  }
  // Version 3 added the set's second flag byte, version 4 its first; the
  // channel keeps them as its ambience switch and its flag.
  const uint8_t secondFlag = version >= 3 ? in.readUInt8() : channel.ambienceOn;
  const uint8_t firstFlag = version >= 4 ? in.readUInt8() : channel.flag;
  int result = partsCutShort(in, __LINE__);
  if (result != 0) return result;
  for (int type : kFirst) channel.setController(type, stored[type]);
  if (version >= 1) {
    for (int entry : kLater) {
      const int type = entry < 0 ? -entry : entry;
      channel.setController(type, stored[type]);
    }
  }
  if (version <= 1) {
    // These versions kept the level as a raw volume (6) and a gain
    // exponent (4); the level is now one value and the gain neutral.
    double level = std::sqrt(stored[6] / 10.0 * std::pow(30.0, stored[4]));
    if (!(level >= 0.0)) level = 0.0;
    if (level > 1.0) level = 1.0;
    partsSetExact(channel, suChannelState::typeVolume, level);
    channel.setController(suChannelState::typeGain, 0);
  }
  channel.ambienceOn = secondFlag;
  channel.flag = firstFlag;
  return 0;
}

int suWsReader::readOldSlotBlock(qoMemReader& in) {
  in.readUInt8();  // version: one form
  return readOldSlotList(in);
}

int suWsReader::readOldSlotList(qoMemReader& in) {
  const int count = in.readUInt8();
  int result = partsCutShort(in, __LINE__);
  if (result == 0) result = checkCount(&in, count, kPartsLeastSlot);
  for (int i = 0; result == 0 && i < count; ++i) result = readOldSlot(in);
  return result;
}

int suWsReader::readOldSlot(qoMemReader& in) {
  const int version = in.readUInt8();
  if (version < 2) return readOldSlotV0(in, version);
  int a = 0, b = 0;
  int result = readSlotKey(in, a, b);
  if (result != 0) return result;
  suOldPartSlot* slot = slotFor(a, b);
  if (!slot) return kDamaged;
  return readPartRecord(in, slot->part);
}

int suWsReader::readOldSlotV0(qoMemReader& in, int version) {
  int result = partsNeedWorkstation(workstation, __LINE__);
  int a = 0, b = 0;
  if (result == 0) result = readSlotKey(in, a, b);
  if (result != 0) return result;
  suOldPartSlot* slot = slotFor(a, b);
  if (!slot) return kDamaged;
  suVqsInst& part = slot->part;
  workstation->assignInstrument(part, nullptr);
  // The slot's part is never rendered: its units can go at once.
  part.channel.effects.deleteAll();
  result = readPartParamsOld(in, part, version);
  if (result != 0) return result;
  const int kind = fromStoredShift456(in.readUInt8());
  suInstFile* document = nullptr;
  if (kind == 4 || kind == 5)
    result = readInstRef(in, &document);
  else if (kind == 6)
    result = readInstEmbedded(in, &document);
  if (result != 0) return result;
  if (document) {
    if (kind == 5) document->setState(5);
    document = workstation->addInstFile(document);
    workstation->assignInstrument(part, document);
  }
  result = fxReader.readFxSet(&in, workstation->services(), part.channel.effects);
  if (result != 0) return result;
  if (version == 1) part.channel.setName(in.readShortString());
  return partsCutShort(in, __LINE__);
}

int suWsReader::readSlotKey(qoMemReader& in, int& a, int& b) {
  in.readUInt8();  // version: one form
  const int first = in.readUInt8();
  const int second = in.readUInt8();
  int result = partsCutShort(in, __LINE__);
  if (result != 0) return result;
  a = first;
  b = second;
  return 0;
}

int suWsReader::readOldGroupBlock(qoMemReader& in) {
  in.readUInt8();  // version: one form
  return readOldGroupList(in);
}

int suWsReader::readOldGroupList(qoMemReader& in) {
  const int count = in.readUInt8();
  int result = partsCutShort(in, __LINE__);
  if (result == 0) result = checkCount(&in, count, kPartsLeastGroup);
  for (int i = 0; result == 0 && i < count; ++i) result = readOldGroup(in);
  return result;
}

int suWsReader::readOldGroup(qoMemReader& in) {
  const int flag = in.readUInt8();
  int key = 0;
  int result = readOldGroupKey(in, key);
  if (result == 0) result = readOldGroupEntries(in, key);
  if (result != 0) return result;
  if (flag != 0) in.readShortString();  // the group's text: not kept
  return partsCutShort(in, __LINE__);
}

int suWsReader::readOldGroupKey(qoMemReader& in, int& key) {
  in.readUInt8();  // version: one form
  const int stored = in.readUInt8();
  int result = partsCutShort(in, __LINE__);
  if (result == 0) key = stored;
  return result;
}

int suWsReader::readOldGroupEntries(qoMemReader& in, int key) {
  in.readUInt8();  // version: one form
  const int count = in.readUInt16();
  int result = partsCutShort(in, __LINE__);
  if (result == 0) result = checkCount(&in, count, kPartsLeastEntry);
  for (int i = 0; result == 0 && i < count; ++i) result = readOldGroupEntry(in, key);
  return result;
}

int suWsReader::readOldGroupEntry(qoMemReader& in, int key) {
  const int present = in.readUInt8();
  if (present == 0) return skipOldGroupEntry(in);
  const int c = in.readUInt8();
  int result = partsCutShort(in, __LINE__);
  if (result != 0) return result;
  suOldPartSlot* slot = slotForEntry(key, c);
  if (!slot) return kDamaged;
  return readPartRecord(in, slot->part);
}

int suWsReader::skipOldGroupEntry(qoMemReader& in) {
  // An entry that named no part: its texts and values are not kept.
  in.readShortString();
  for (int i = 0; i < 4; ++i) in.readUInt8();
  in.readShortString();
  return partsCutShort(in, __LINE__);
}

int suWsReader::clearSlots() {
  for (int i = 0; i < slots.count(); ++i) delete slots.get(i);
  slots.clear();
  return 0;
}

suOldPartSlot* suWsReader::slotFor(int a, int b) {
  suOldPartSlot* slot = findSlot(a, b);
  return slot ? slot : partsAppendSlot(slots, suOldPartSlot::stateSlot, a, b, 0);
}

suOldPartSlot* suWsReader::slotForEntry(int b, int c) {
  suOldPartSlot* slot = findSlotForEntry(b, c);
  return slot ? slot : partsAppendSlot(slots, suOldPartSlot::stateEntry, 0, b, c);
}

suOldPartSlot* suWsReader::findSlot(int a, int b) {
  for (int i = 0; i < slots.count(); ++i) {
    suOldPartSlot* slot = slots.get(i);
    if (slot->state == suOldPartSlot::stateSlot && slot->first == a && slot->second == b) return slot;
  }
  return nullptr;
}

suOldPartSlot* suWsReader::findSlotForEntry(int b, int c) {
  for (int i = 0; i < slots.count(); ++i) {
    suOldPartSlot* slot = slots.get(i);
    if (slot->state == suOldPartSlot::stateEntry && slot->second == b && slot->third == c) return slot;
  }
  return nullptr;
}

int suWsReader::applySlot(suVqsInst& part, int a, int b) {
  suOldPartSlot* slot = findSlot(a, b);
  if (!slot) return 0;
  part.copyFrom(slot->part);
  if (workstation) workstation->copyEffects(part.channel.effects, slot->part.channel.effects);
  return 0;
}

int suWsReader::applySlotForEntry(suVqsInst& part, int b, int c) {
  suOldPartSlot* slot = findSlotForEntry(b, c);
  if (!slot) return 0;
  part.copyFrom(slot->part);
  if (workstation) workstation->copyEffects(part.channel.effects, slot->part.channel.effects);
  return 0;
}
