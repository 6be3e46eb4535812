/*
 * Turns the stored bytes of a module definition into objects, with a reader for a list and one for
 * a single record. A list reader takes a count, has that many entries made, filled and appended,
 * and passes a result other than kDone back to its caller. The record readers take their fields
 * one after another from the shared reader in, so the order of the statements is the stored
 * layout. Stored positions of other objects become pointers through m_definition, so the lists
 * they point into have to be filled before segments and programs are read.
 */
#include "mdefMidi.h"

#include <new>

#include "mdefDef.h"
#include "mdefExFormat.h"
#include "mdefExFormatList.h"
#include "mdefFileFormat.h"
#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefKey.h"
#include "mdefOffset.h"
#include "mdefOffsetList.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefProgram.h"
#include "mdefSegMap.h"
#include "mdefSegMapList.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefTable.h"
#include "mdefTableList.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "mdefVInst.h"
#include "mdefVInstList.h"
#include "mdefVPerc.h"
#include "mdefVPercList.h"
#include "qoMemReader.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kRecordsTag = "mdefMidi";

// The fewest bytes a record can take: what a record with empty texts and
// lists holds. A count is checked against them before anything is made.
static const int kRecExFormatMinBytes = 3;
static const int kRecTableMinBytes = 6;
static const int kRecTableItemMinBytes = 6;
// Made up of 1 leading byte, 3 empty texts, 2 + 2 bytes for the ends of the range and 2 for the
// item count.
static const int kRecOffsetMinBytes = 10;
static const int kRecOffsetItemMinBytes = 4;
static const int kRecSegmentMinBytes = 13;
static const int kRecParamMinBytes = 6;
static const int kRecOutFormMinBytes = 2;  // a record of no kind
static const int kRecSegMapMinBytes = 5;
static const int kRecSegMapPairMinBytes = 3;
static const int kRecToneMinBytes = 5;
static const int kRecGroupMinBytes = 7;
static const int kRecProgramMinBytes = 13;
static const int kRecKeyMinBytes = 4;
// Without texts the minimum is also the exact size: 1 leading byte, 4 for the code and 4 single
// bytes. In 90 remaining bytes there is room for ten such records at most.
static const int kRecVInstMinBytes = 9;
static const int kRecVPercMinBytes = 10;

int mdefMidi::readExFormats(qoMemReader& in, mdefExFormatList& list) {
  int count = 0;
  int result = readCount(in, false, kRecExFormatMinBytes, &count);
  if (result != kDone) return result;
  // The three callbacks make an empty entry, fill it from in and hand it to the list. With nothrow
  // a failed allocation shows as null and not as an exception.
  return readEntries<mdefExFormat>(
      count, [] { return new (std::nothrow) mdefExFormat(); },
      [&](mdefExFormat& e) { return readExFormat(in, e); },
      [&](mdefExFormat* e) { return list.append(e) != nullptr; });
}

// The fields are read without a check after each one; endOf gives one result for the whole record,
// so the caller has to look at it before using format.
int mdefMidi::readExFormat(qoMemReader& in, mdefExFormat& format) {
  // Read only to move past it: without this call each later field would start one byte too early.
  in.readUInt8();
  format.name = readText(in);
  format.format = readText(in);
  return endOf(in);
}

int mdefMidi::readTables(qoMemReader& in, mdefTableList& list) {
  int count = 0;
  int result = readCount(in, false, kRecTableMinBytes, &count);
  if (result != kDone) return result;
  // The list makes its own tables: a whole one read aside is copied in.
  return readEntries<mdefTable>(
      count, [] { return new (std::nothrow) mdefTable(); },
      [&](mdefTable& e) { return readTable(in, e); },
      [&](mdefTable* e) {
        mdefTable* kept = list.appendNew(e->name);
        bool whole = kept && kept->assign(*e);
        // A table copied only in part is taken out again. appendNew put it last, so its index is
        // count() - 1.
        if (kept && !whole) list.removeAt(list.count() - 1);
        // The list holds its own copy, so e is deleted on success and failure alike; readSegments,
        // by contrast, gives e itself to the list.
        delete e;
        return whole;
      });
}

int mdefMidi::readTable(qoMemReader& in, mdefTable& table) {
  in.readUInt8();
  table.name = readText(in);
  int count = 0;
  int result = readItemCount(in, true, kRecTableItemMinBytes, &count);
  // item is a holder on the stack, and appendNew makes the table's own entry from its values.
  // result is tested first, so a failed count skips the loop and a failed item ends it, with the
  // earlier items left in table.
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefTableItem item;
    result = readTableItem(in, item);
    if (result == kDone && !table.appendNew(item.number, item.text)) result = kNoMemory;
  }
  return result;
}

int mdefMidi::readTableItem(qoMemReader& in, mdefTableItem& item) {
  in.readUInt8();
  item.number = in.readInt32();
  item.text = readText(in);
  return endOf(in);
}

int mdefMidi::readOffsetTables(qoMemReader& in, mdefOffsetList& list) {
  int count = 0;
  int result = readCount(in, false, kRecOffsetMinBytes, &count);
  if (result != kDone) return result;
  // The list makes its own tables (generating items from the range): the
  // stored items replace those.
  return readEntries<mdefOffset>(
      count, [] { return new (std::nothrow) mdefOffset(); },
      [&](mdefOffset& e) { return readOffsetTable(in, e); },
      [&](mdefOffset* e) {
        // What generate answers inside appendNew has no effect here: with last at 200 it makes no
        // items, yet assign still copies the stored ones.
        mdefOffset* kept = list.appendNew(e->name, e->first, e->last, e->base, e->step);
        bool whole = kept && kept->assign(*e);
        if (kept && !whole) list.removeAt(list.count() - 1);
        delete e;
        return whole;
      });
}

int mdefMidi::readOffsetTable(qoMemReader& in, mdefOffset& table) {
  in.readUInt8();
  table.name = readText(in);
  // Both ends are unsigned, so first cannot be negative, but last can lie above 127, which this
  // reader accepts and mdefOffset::generate does not.
  table.first = in.readUInt16();
  table.last = in.readUInt16();
  table.base = readText(in);
  table.step = readText(in);
  int count = 0;
  int result = readItemCount(in, false, kRecOffsetItemMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefOffsetItem item;
    result = readOffsetItem(in, item);
    if (result == kDone && !table.appendNew(item.number, item.data)) result = kNoMemory;
  }
  return result;
}

int mdefMidi::readOffsetItem(qoMemReader& in, mdefOffsetItem& item) {
  in.readUInt8();
  item.number = in.readUInt16();
  item.data = readText(in);
  return endOf(in);
}

int mdefMidi::readSegments(qoMemReader& in, mdefSegmentList& list) {
  int count = 0;
  int result = readCount(in, false, kRecSegmentMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefSegment>(
      count, [] { return new (std::nothrow) mdefSegment(); },
      [&](mdefSegment& e) { return readSegment(in, e); },
      [&](mdefSegment* e) { return list.append(e) != nullptr; });
}

// The record holds two lists, mdefParam entries and then mdefOutForm entries. The second count is
// reached only by reading the first list to its end, so a failure there ends the whole segment.
int mdefMidi::readSegment(qoMemReader& in, mdefSegment& segment) {
  in.readUInt8();
  segment.label = readText(in);
  segment.name = readText(in);
  int count = 0;
  int result = readCount(in, true, kRecParamMinBytes, &count);
  if (result != kDone) return result;
  result = readEntries<mdefParam>(
      count, [] { return new (std::nothrow) mdefParam(); },
      [&](mdefParam& e) { return readParam(in, e); },
      [&](mdefParam* e) { return segment.append(e) != nullptr; });
  if (result == kDone) result = readCount(in, true, kRecOutFormMinBytes, &count);
  // In an empty segment, records of kinds 5, 0 and 6 fill positions 0, 1 and 2, with null at
  // position 1. Code that walks outForms has to expect such entries.
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefOutForm* form = nullptr;
    result = readOutForm(in, &form);
    if (result != kDone) break;
    // A record of no kind keeps its place as a none entry, so the
    // positions that commands and controls store still match.
    if (form) {
      if (!segment.outForms.append(form)) result = kNoMemory;
    } else if (!segment.outForms.items.insert(segment.outForms.count(), nullptr)) {
      traceLog("E:%s:%d\n", kRecordsTag, 12);
      result = kNoMemory;
    }
  }
  return result;
}

int mdefMidi::readParam(qoMemReader& in, mdefParam& param) {
  in.readUInt8();
  param.label = readText(in);
  param.name = readText(in);
  param.valueType = readText(in);
  param.initial = readText(in);
  param.variable = in.readUInt8();
  return endOf(in);
}

// On success the caller gets a new form through form and takes it over. *form stays null for kind
// 0 as well as for a failure, so kDone alone does not promise an object.
int mdefMidi::readOutForm(qoMemReader& in, mdefOutForm** form) {
  *form = nullptr;
  in.readUInt8();
  int kind = readOutFormKind(in.readUInt8());
  // Tested before kind 0, so that a record cut off here is not mistaken for one without a message.
  if (in.failed) return kCutShort;
  if (kind == 0) return kDone;  // no message: the record ends here
  mdefOutForm* read = new (std::nothrow) mdefOutForm();
  if (!read) {
    traceLog("E:%s:%d\n", kRecordsTag, 13);
    return kNoMemory;
  }
  read->kind = kind;
  read->name = readText(in);
  read->label = readText(in);
  read->option = readText(in);
  // The value is dropped, but the byte stands before the fields that depend on kind and has to be
  // passed.
  in.readUInt8();
  const mdefExFormatList* formats = m_definition ? &m_definition->exFormats : nullptr;
  const mdefOffsetList* offsets = m_definition ? &m_definition->offsetTables : nullptr;
  // The position is read even without a definition, which keeps the reader in step with the
  // record. It is turned into a pointer at once and not kept, so the offset table has to be in the
  // list by now.
  auto offsetRef = [&]() -> mdefOffset* {
    int position = readRef(in, false);
    return offsets ? offsets->get(position) : nullptr;
  };
  if (kind == 5) {
    read->controller = readText(in);
  } else if (kind == 6 || kind == 7) {
    read->paramNumber[0] = readText(in);
    read->paramNumber[1] = readText(in);
    read->dataForm = readDataEntryMode(in.readUInt8());
  } else if (kind >= 8) {
    // 8..11 one address part, 12..15 two; then the same tails.
    bool twoParts = kind >= 12;
    read->exParts[0] = readText(in);
    if (twoParts) read->exParts[1] = readText(in);
    // This text follows the address in both layouts. With one address part, exParts[1] is skipped
    // and keeps the value it was made with.
    read->exParts[2] = readText(in);
    int position = readRef(in, false);
    read->exFormat = formats ? formats->get(position) : nullptr;
    // Taking 4 off a two-part kind gives the one-part kind with the same tail, so one set of tests
    // serves both. Kind 13 becomes 9 and reads a port offset, then a channel offset. Tail 8 reads
    // none, 10 a channel, 11 a channel and then a note. The order of the three tests is the stored
    // order.
    int tail = twoParts ? kind - 4 : kind;
    if (tail == 9) read->portOffset = offsetRef();
    if (tail >= 9) read->channelOffset = offsetRef();
    if (tail == 11) read->noteOffset = offsetRef();
  }
  // The form has not been handed over yet, so it is deleted here; *form is still null from the
  // start of the method.
  if (in.failed) {
    delete read;
    return kCutShort;
  }
  *form = read;
  return kDone;
}

int mdefMidi::readSegMaps(qoMemReader& in, mdefSegMapList& list) {
  int count = 0;
  int result = readCount(in, false, kRecSegMapMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefSegMap>(
      count, [] { return new (std::nothrow) mdefSegMap(); },
      [&](mdefSegMap& e) { return readSegMap(in, e); },
      [&](mdefSegMap* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readSegMap(qoMemReader& in, mdefSegMap& map) {
  in.readUInt8();
  map.name = readText(in);
  map.text = readText(in);
  int count = 0;
  int result = readItemCount(in, false, kRecSegMapPairMinBytes, &count);
  if (result != kDone) return result;
  // Nothing in this reader compares keys, so a key that occurs twice is passed on to map.append
  // both times.
  return readEntries<mdefSegMapPair>(
      count, [] { return new (std::nothrow) mdefSegMapPair(); },
      [&](mdefSegMapPair& e) { return readSegMapPair(in, e); },
      [&](mdefSegMapPair* e) { return map.append(e) != nullptr; });
}

int mdefMidi::readSegMapPair(qoMemReader& in, mdefSegMapPair& pair) {
  in.readUInt8();
  pair.key = readText(in);
  pair.value = readText(in);
  return endOf(in);
}

int mdefMidi::readTones(qoMemReader& in, mdefToneList& list) {
  int count = 0;
  int result = readCount(in, false, kRecToneMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefTone>(
      count, [] { return new (std::nothrow) mdefTone(); },
      [&](mdefTone& e) { return readTone(in, e); },
      [&](mdefTone* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readTone(qoMemReader& in, mdefTone& tone) {
  in.readUInt8();
  // readProgram, readVirtualInst and readVirtualPerc convert their kind byte through readKind as
  // well, so a change there reaches all four.
  tone.kind = readKind(in.readUInt8());
  tone.id = readText(in);
  tone.shortName = readText(in);
  tone.name = readText(in);
  return endOf(in);
}

int mdefMidi::readGroups(qoMemReader& in, mdefGroupList& list) {
  int count = 0;
  int result = readCount(in, false, kRecGroupMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    // A fresh group on the stack for each turn: appendNew builds the list's entry from its three
    // values, and a failed read leaves nothing to delete.
    mdefGroup group;
    result = readGroup(in, group);
    if (result == kDone && !list.appendNew(group.number, group.shortName, group.name)) result = kNoMemory;
  }
  return result;
}

int mdefMidi::readGroup(qoMemReader& in, mdefGroup& group) {
  in.readUInt8();
  group.number = in.readInt32();
  group.shortName = readText(in);
  group.name = readText(in);
  return endOf(in);
}

int mdefMidi::readPrograms(qoMemReader& in, mdefProgramList& list) {
  int count = 0;
  int result = readCount(in, true, kRecProgramMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefProgram>(
      count, [] { return new (std::nothrow) mdefProgram(); },
      [&](mdefProgram& e) { return readProgram(in, e); },
      [&](mdefProgram* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readProgram(qoMemReader& in, mdefProgram& program) {
  in.readUInt8();
  program.kind = readKind(in.readUInt8());
  program.program = in.readUInt8();
  program.bankMsb = in.readUInt8();
  program.bankLsb = in.readUInt8();
  program.name = readText(in);
  // Both groups count their positions in four bytes, the tone in two.
  int group = readRef(in, true);
  int category = readRef(in, true);
  int tone = readRef(in, false);
  // All three positions are read before the lookups, so flag and the keys are still found in the
  // right place without a definition, when the pointers are null. Groups and tones have to be
  // loaded before programs, because the positions are not kept for a later lookup.
  program.group = m_definition ? m_definition->instGroupAt(group) : nullptr;
  program.category = m_definition ? m_definition->fileGroupAt(category) : nullptr;
  program.tone = m_definition ? m_definition->toneAt(tone) : nullptr;
  program.flag = in.readUInt8();
  int count = 0;
  // The keys close the record. Each takes at least 4 bytes: the leading byte, the note and two
  // empty texts.
  int result = readCount(in, false, kRecKeyMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefKey>(
      count, [] { return new (std::nothrow) mdefKey(); },
      [&](mdefKey& e) { return readKey(in, e); },
      [&](mdefKey* e) { return program.keys.append(e) != nullptr; });
}

int mdefMidi::readKey(qoMemReader& in, mdefKey& key) {
  in.readUInt8();
  key.note = in.readUInt8();
  key.shortName = readText(in);
  key.name = readText(in);
  return endOf(in);
}

int mdefMidi::readVirtualInsts(qoMemReader& in, mdefVInstList& list) {
  int count = 0;
  int result = readCount(in, true, kRecVInstMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefVInst>(
      count, [] { return new (std::nothrow) mdefVInst(); },
      [&](mdefVInst& e) { return readVirtualInst(in, e); },
      [&](mdefVInst* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readVirtualInst(qoMemReader& in, mdefVInst& entry) {
  in.readUInt8();
  // The stored four-byte number goes through readInstrumentCode, so entry.code holds the converted
  // code and not the raw value.
  entry.code = readInstrumentCode(in.readInt32());
  entry.kind = readKind(in.readUInt8());
  entry.program = in.readUInt8();
  entry.bankMsb = in.readUInt8();
  entry.bankLsb = in.readUInt8();
  return endOf(in);
}

int mdefMidi::readVirtualPercs(qoMemReader& in, mdefVPercList& list) {
  int count = 0;
  int result = readCount(in, true, kRecVPercMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefVPerc>(
      count, [] { return new (std::nothrow) mdefVPerc(); },
      [&](mdefVPerc& e) { return readVirtualPerc(in, e); },
      [&](mdefVPerc* e) { return list.append(e) != nullptr; });
}

// The layout is that of readVirtualInst with the note as one more byte at the end, 10 bytes in
// all. A change to the fields they share has to be made in both.
int mdefMidi::readVirtualPerc(qoMemReader& in, mdefVPerc& entry) {
  in.readUInt8();
  entry.code = readInstrumentCode(in.readInt32());
  entry.kind = readKind(in.readUInt8());
  entry.program = in.readUInt8();
  entry.bankMsb = in.readUInt8();
  entry.bankLsb = in.readUInt8();
  entry.note = in.readUInt8();
  return endOf(in);
}
