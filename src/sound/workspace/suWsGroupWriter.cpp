/*
 * Writes the nested group list in the order suWsGroupReader reads it, one method per level from
 * writeGroupList down to writeValueList. Levels that begin with a count open through
 * groupWriterOpenLevel, which picks the count's width and refuses one that does not fit. The first
 * error stops the loops and is handed up unchanged, with the outer levels left incomplete in the
 * buffer. Any change to the order or width of a field here must be matched in the reader.
 */
#include "suWsGroupWriter.h"

#include "qoByteBuffer.h"
#include "qoTrace.h"

static const char* const groupWriterTag = "suWsGroupWriter";

// The level's version byte, then its count when it fits in limit; else
// logged and kTooMany with the count left unwritten.
static int groupWriterOpenLevel(qoByteBuffer& out, int count, int limit, int line) {
  // Written before the count is checked, so a refused level still leaves this byte behind.
  out.appendUInt8(0);
  if (count > limit) {
    traceLog("E:%s:%d\n", groupWriterTag, line);
    return suWsGroupCodec::kTooMany;
  }
  // The limit also selects the width: 255 gives a one-byte count, 65535 a two-byte one. With limit
  // 255, 255 items are written as one byte and 256 answer kTooMany.
  if (limit > 255) {
    out.appendUInt16(count);
  } else {
    out.appendUInt8(count);
  }
  return 0;
}

suWsGroupWriter::suWsGroupWriter() {}

suWsGroupWriter::~suWsGroupWriter() {}

int suWsGroupWriter::writeGroup(qoByteBuffer& out, const suWsGroup& group) {
  out.appendUInt8(0);
  out.appendShortString(group.name);
  int result = writeEntries(out, group.entries);
  return result != 0 ? result : writeValueLists(out, group.valueLists);
}

int suWsGroupWriter::writeEntries(qoByteBuffer& out, const suWsGroupEntryList& entries) {
  // The line number passed on tells the log which level was too long, as the message itself is
  // shared.
  int result = groupWriterOpenLevel(out, entries.count(), 255, __LINE__);
  for (int i = 0; result == 0 && i < entries.count(); ++i) result = writeEntry(out, *entries.at(i));
  return result;
}

int suWsGroupWriter::writeEntry(qoByteBuffer& out, const suWsGroupEntry& entry) {
  out.appendUInt8(0);
  out.appendUInt8(entry.flag);
  out.appendShortString(entry.name);
  return writeSlots(out, entry.slots);
}

int suWsGroupWriter::writeSlots(qoByteBuffer& out, const suWsGroupSlotList& slots) {
  int result = groupWriterOpenLevel(out, slots.count(), 255, __LINE__);
  for (int i = 0; result == 0 && i < slots.count(); ++i) result = writeSlot(out, *slots.at(i));
  return result;
}

int suWsGroupWriter::writeSlot(qoByteBuffer& out, const suWsGroupSlot& slot) {
  out.appendUInt8(0);
  out.appendUInt8(slot.first);
  // Mapped as in the reader, so a code other than 1 or 2 is stored as 0 and reads back as 0.
  out.appendUInt8(codeMap.codeKeep12(slot.code));
  out.appendUInt8(slot.second);
  return writeValueLists(out, slot.valueLists);
}

int suWsGroupWriter::writeValueLists(qoByteBuffer& out, const suWsValueLists& lists) {
  int result = groupWriterOpenLevel(out, lists.count(), 255, __LINE__);
  for (int i = 0; result == 0 && i < lists.count(); ++i) result = writeValueList(out, *lists.at(i));
  return result;
}

int suWsGroupWriter::writeValueList(qoByteBuffer& out, const suWsValueList& list) {
  out.appendUInt8(0);
  out.appendShortString(list.name);
  out.appendShortString(list.text);
  // A value list's count comes after its two texts, not right after the version byte, so
  // groupWriterOpenLevel cannot serve here and the limit is tested by hand. 65535 values pass;
  // 65536 leave the version byte and both texts in the buffer.
  int count = list.values.count();
  if (count > 65535) {
    traceLog("E:%s:%d\n", groupWriterTag, __LINE__);
    return kTooMany;
  }
  out.appendUInt16(count);
  for (int i = 0; i < count; ++i) out.appendInt32(list.values.get(i));
  return 0;
}

int suWsGroupWriter::writeGroupList(qoByteBuffer& out, const suWsGroupList& groups) {
  int result = groupWriterOpenLevel(out, groups.count(), 65535, __LINE__);
  for (int i = 0; result == 0 && i < groups.count(); ++i) result = writeGroup(out, *groups.at(i));
  return result;
}
