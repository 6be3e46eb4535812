/*
 * Reads the nested group list by descending one level per method, from readGroupList down to
 * readValueList. Each level reads its version byte and its own fields, checks that the stream has
 * not failed, and then lets the next level read its children. A non-zero result stops the loops
 * and passes up unchanged. Items are appended before they are filled, so after an error the last
 * one may be half read; a caller that needs all or nothing must read into a list of its own, as
 * readSettingsStore does.
 */
#include "suWsGroupReader.h"

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suCodec.h"

static const char* const groupReaderTag = "suWsGroupReader";

// 0 while the reader stays inside its block; a record cut short is damage.
static int groupReaderCheckCut(const qoMemReader& in, int line) {
  if (!in.failed) return 0;
  traceLog("E:%s:%d\n", groupReaderTag, line);
  return suCodec::kDamaged;
}

// A made item, or damage when there was no memory for it (appendNew logs).
static int groupReaderMade(const void* item) {
  return item ? 0 : suCodec::kDamaged;
}

suWsGroupReader::suWsGroupReader() {}

suWsGroupReader::~suWsGroupReader() {}

int suWsGroupReader::readGroup(qoMemReader& in, suWsGroup& group) {
  in.readUInt8();  // version: one form
  group.name = in.readShortString();
  int result = groupReaderCheckCut(in, __LINE__);
  if (result == 0) result = readEntries(in, group.entries);
  // The value lists follow the entries in the stream, so they can be read only after the entries
  // have been consumed in full.
  return result != 0 ? result : readValueLists(in, group.valueLists);
}

int suWsGroupReader::readEntries(qoMemReader& in, suWsGroupEntryList& entries) {
  in.readUInt8();  // version: one form
  int count = in.readUInt8();
  // Checked before the loop so that a count taken from a failed stream makes no entries; the other
  // levels follow the same pattern.
  int result = groupReaderCheckCut(in, __LINE__);
  for (int i = 0; result == 0 && i < count; ++i) {
    suWsGroupEntry* entry = entries.appendNew();
    result = groupReaderMade(entry);
    if (result == 0) result = readEntry(in, *entry);
  }
  return result;
}

int suWsGroupReader::readEntry(qoMemReader& in, suWsGroupEntry& entry) {
  in.readUInt8();  // version: one form
  entry.flag = in.readUInt8();
  entry.name = in.readShortString();
  int result = groupReaderCheckCut(in, __LINE__);
  return result != 0 ? result : readSlots(in, entry.slots);
}

int suWsGroupReader::readSlots(qoMemReader& in, suWsGroupSlotList& slots) {
  in.readUInt8();  // version: one form
  int count = in.readUInt8();
  int result = groupReaderCheckCut(in, __LINE__);
  for (int i = 0; result == 0 && i < count; ++i) {
    suWsGroupSlot* slot = slots.appendNew();
    result = groupReaderMade(slot);
    if (result == 0) result = readSlot(in, *slot);
  }
  return result;
}

int suWsGroupReader::readSlot(qoMemReader& in, suWsGroupSlot& slot) {
  in.readUInt8();  // version: one form
  slot.first = in.readUInt8();
  // Codes other than 1 and 2 become 0, so a slot holds one of three codes whatever byte was
  // stored.
  slot.code = codeMap.codeKeep12(in.readUInt8());
  slot.second = in.readUInt8();
  int result = groupReaderCheckCut(in, __LINE__);
  return result != 0 ? result : readValueLists(in, slot.valueLists);
}

int suWsGroupReader::readValueLists(qoMemReader& in, suWsValueLists& lists) {
  in.readUInt8();  // version: one form
  int count = in.readUInt8();
  int result = groupReaderCheckCut(in, __LINE__);
  for (int i = 0; result == 0 && i < count; ++i) {
    suWsValueList* list = lists.appendNew();
    result = groupReaderMade(list);
    if (result == 0) result = readValueList(in, *list);
  }
  return result;
}

int suWsGroupReader::readValueList(qoMemReader& in, suWsValueList& list) {
  in.readUInt8();  // version: one form
  list.name = in.readShortString();
  list.text = in.readShortString();
  int count = in.readUInt16();
  // Both texts and the count are covered by this one check, since a failure in an earlier read
  // still shows in the stream's failed flag.
  int result = groupReaderCheckCut(in, __LINE__);
  if (result != 0) return result;
  // The stored count sizes an allocation: it must fit in the bytes left.
  if ((long long)count * 4 > in.size - in.position) {
    traceLog("E:%s:%d\n", groupReaderTag, __LINE__);
    return suCodec::kDamaged;
  }
  if (!list.setValueCount(count)) return suCodec::kDamaged;
  // The size check above already guarantees the bytes for these reads, so the loop needs no
  // failure test.
  for (int i = 0; i < count; ++i) *list.values.at(i) = in.readInt32();
  return 0;
}

int suWsGroupReader::readGroupList(qoMemReader& in, suWsGroupList& groups) {
  // Done before the first read, so even a list that then fails has lost its old groups.
  groups.deleteAll();
  in.readUInt8();  // version: one form
  int count = in.readUInt16();
  int result = groupReaderCheckCut(in, __LINE__);
  for (int i = 0; result == 0 && i < count; ++i) {
    suWsGroup* group = groups.appendNew();
    result = groupReaderMade(group);
    if (result == 0) result = readGroup(in, *group);
  }
  return result;
}
