#include "qofItemPropList.h"

#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofPropEntry.h"

static const char* const kPropTag = "qofItemPropList";
// The first count at or above this marks the extended layout.
static const unsigned kExtendedMarker = 0x8000;
// id, flag and form: the least an entry takes.
static const int kEntryHead = 4;
// id and byte.
static const int kExtraPair = 3;
// The value bytes of forms 4, 6 and 7.
static const int kRangeValue = 5;

static long long bytesLeft(qoFsFmt& stream) {
  long long left = (long long)stream.size() - stream.position();
  return left < 0 ? 0 : left;
}

// A count the bytes left cannot hold is damage: nothing is read for it.
static bool countFits(qoFsFmt& stream, long long count, int eachAtLeast, int check) {
  if (count >= 0 && count * eachAtLeast <= bytesLeft(stream)) return true;
  traceLog("E:%s:%d\n", kPropTag, check);
  return false;
}

qofItemPropList::qofItemPropList() {}

qofItemPropList::~qofItemPropList() {
  clear();
}

bool qofItemPropList::clear() {
  for (int i = 0; i < entries.count(); ++i) delete entries.get(i);
  entries.clear();
  return true;
}

qofPropEntry* qofItemPropList::append(qofPropEntry* entry) {
  if (!entry) return nullptr;
  int before = entries.count();
  if (entries.append(entry).count() != before + 1) {
    delete entry;
    traceLog("E:%s:%d\n", kPropTag, 1);
    return nullptr;
  }
  return entry;
}

qofPropEntry* qofItemPropList::at(int index) const {
  if (index < 0 || index >= entries.count()) return nullptr;
  return entries.get(index);
}

qofPropEntry* qofItemPropList::find(int id) const {
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i)->id == id) return entries.get(i);
  }
  return nullptr;
}

bool qofItemPropList::readEntries(qoFsFmt& stream, int count) {
  return readEntriesOf(stream, count, false);
}

bool qofItemPropList::readEntriesOf(qoFsFmt& stream, int count, bool extended) {
  if (!countFits(stream, count, kEntryHead, 2)) return false;
  stream.clearFailure();
  for (int i = 0; i < count; ++i) {
    qofPropEntry e;
    e.id = stream.readUInt16();
    e.flag = stream.readUInt8();
    e.form = stream.readUInt8();
    switch (e.form) {
      case 1:
      case 2:
        e.first = stream.readUInt8();
        break;
      case 3:
        e.first = stream.readInt16();
        break;
      case 6:
      case 7:
        if (!extended) {
          // Not a form of this layout: its value is passed over, so the
          // next entry is read where it begins.
          unsigned char skipped[kRangeValue];
          stream.readBytes(skipped, kRangeValue);
          if (stream.failure() != 0) return false;
          continue;
        }
        [[fallthrough]];
      case 4:
        e.first = stream.readInt16();
        e.second = stream.readInt16();
        e.third = stream.readInt8();
        break;
      case 5:
        e.first = stream.readInt8();
        break;
      default:
        // Without its form the entry's length is unknown: nothing after it
        // can be read in step.
        traceLog("E:%s:%d\n", kPropTag, 3);
        return false;
    }
    if (stream.failure() != 0) return false;
    qofPropEntry* kept = new (std::nothrow) qofPropEntry(e);
    if (!kept) {
      traceLog("E:%s:%d\n", kPropTag, 4);
      return false;
    }
    if (!append(kept)) return false;
  }
  return true;
}

bool qofItemPropList::readExtraBytes(qoFsFmt& stream) {
  stream.clearFailure();
  int count = (int)stream.readUInt32();
  if (stream.failure() != 0) return false;
  if (!countFits(stream, count, kExtraPair, 5)) return false;
  for (int i = 0; i < count; ++i) {
    int id = stream.readUInt16();
    unsigned char value = stream.readUInt8();
    if (stream.failure() != 0) return false;
    qofPropEntry* e = find(id);
    if (e) e->extraByte = value;
  }
  return true;
}

bool qofItemPropList::readAll(qoFsFmt& stream) {
  stream.setPosition(0);
  stream.clearFailure();
  unsigned first = (unsigned)stream.readUInt32();
  if (stream.failure() != 0) return true;
  if (first < kExtendedMarker) {
    readEntriesOf(stream, (int)first, false);
    return true;
  }
  stream.readUInt8();
  int count = (int)stream.readUInt32();
  if (stream.failure() != 0) return true;
  // The extra bytes belong to the entries: without them all there is no
  // telling where the pairs begin.
  if (readEntriesOf(stream, count, true)) readExtraBytes(stream);
  return true;
}
