/*
 * Turns the lists of a definition into bytes appended to a qoByteBuffer. A list writer puts out
 * the count and then passes the entries one by one to a record writer; the first result other than
 * kDone ends the list and goes back to the caller. A record opens with a zero byte, followed by
 * its fields in a fixed order, with nested lists at the end. Pointers to other entries are stored
 * as positions looked up in m_definition, so those entries must belong to that definition; without
 * one, writeRef is given -1.
 */
#include "mdefMidiEdit.h"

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
#include "qoByteBuffer.h"

using namespace mdefFileFormat;

// Writes the count and then every entry through write, stopping at the
// first error.
template <class List, class Write>
static int recordsWriteEntries(const List& list, Write write) {
  // An empty list gives kDone without a call to write. Entries are dereferenced unchecked, so the
  // list must hold no null entries; a segment's output forms may include some and are therefore
  // walked by a loop of their own.
  int result = kDone;
  for (int i = 0; result == kDone && i < list.count(); ++i) result = write(*list.get(i));
  return result;
}

// The count goes first, and a failure there returns before a single record is added. The other
// list writers below keep the same order.
int mdefMidiEdit::writeExFormats(qoByteBuffer& out, const mdefExFormatList& list) {
  int result = writeCount(out, list.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefExFormat& e) { return writeExFormat(out, e); });
}

int mdefMidiEdit::writeExFormat(qoByteBuffer& out, const mdefExFormat& format) {
  out.appendUInt8(0);
  writeText(out, format.name);
  return writeText(out, format.format);
}

int mdefMidiEdit::writeTables(qoByteBuffer& out, const mdefTableList& list) {
  int result = writeCount(out, list.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefTable& e) { return writeTable(out, e); });
}

int mdefMidiEdit::writeTable(qoByteBuffer& out, const mdefTable& table) {
  out.appendUInt8(0);
  writeText(out, table.name);
  // If the count fails the loop is skipped, because result is tested before the index. A table
  // without items ends right after its count.
  int result = writeItemCount(out, table.items.count(), true);
  for (int i = 0; result == kDone && i < table.items.count(); ++i) result = writeTableItem(out, *table.items.get(i));
  return result;
}

int mdefMidiEdit::writeTableItem(qoByteBuffer& out, const mdefTableItem& item) {
  out.appendUInt8(0);
  // Stored in four bytes, unlike the number of an offset item, which gets two.
  out.appendInt32(item.number);
  return writeText(out, item.text);
}

int mdefMidiEdit::writeOffsetTables(qoByteBuffer& out, const mdefOffsetList& list) {
  int result = writeCount(out, list.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefOffset& e) { return writeOffsetTable(out, e); });
}

int mdefMidiEdit::writeOffsetTable(qoByteBuffer& out, const mdefOffset& table) {
  out.appendUInt8(0);
  writeText(out, table.name);
  // The range is cut to its 2-byte fields.
  out.appendUInt16((unsigned)table.first);
  out.appendUInt16((unsigned)table.last);
  // Base and step are stored as texts, although the range before them is numeric.
  writeText(out, table.base);
  writeText(out, table.step);
  int result = writeItemCount(out, table.items.count(), false);
  for (int i = 0; result == kDone && i < table.items.count(); ++i) result = writeOffsetItem(out, *table.items.get(i));
  return result;
}

int mdefMidiEdit::writeOffsetItem(qoByteBuffer& out, const mdefOffsetItem& item) {
  out.appendUInt8(0);
  // The low 16 bits are what remains, so 65537 would be stored as 1.
  out.appendUInt16((unsigned)item.number);
  return writeText(out, item.data);
}

int mdefMidiEdit::writeSegments(qoByteBuffer& out, const mdefSegmentList& list) {
  int result = writeCount(out, list.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefSegment& e) { return writeSegment(out, e); });
}

int mdefMidiEdit::writeSegment(qoByteBuffer& out, const mdefSegment& segment) {
  out.appendUInt8(0);
  writeText(out, segment.label);
  writeText(out, segment.name);
  // Parameters go before output forms, and both lists are written in their present order. The
  // order matters because controls and commands refer to an output form by its position in the
  // segment.
  int result = writeCount(out, segment.params.count(), true);
  for (int i = 0; result == kDone && i < segment.params.count(); ++i) result = writeParam(out, *segment.params.get(i));
  // None entries are counted too, which keeps later positions valid: for a form, a none and
  // another form the count is 3, and the last form stays at position 2, where references expect
  // it.
  if (result == kDone) result = writeCount(out, segment.outForms.count(), true);
  // A none entry is written as a record of no kind.
  for (int i = 0; result == kDone && i < segment.outForms.count(); ++i)
    result = writeOutForm(out, segment.outForms.get(i));
  return result;
}

int mdefMidiEdit::writeParam(qoByteBuffer& out, const mdefParam& param) {
  out.appendUInt8(0);
  writeText(out, param.label);
  writeText(out, param.name);
  writeText(out, param.valueType);
  writeText(out, param.initial);
  out.appendUInt8(param.variable);
  return kDone;
}

// Writes a common head and then a tail chosen by the form's kind. A null form and a kind that
// storeOutFormKind turns into 0 give the same record of two zero bytes.
int mdefMidiEdit::writeOutForm(qoByteBuffer& out, const mdefOutForm* form) {
  out.appendUInt8(0);
  int stored = form ? storeOutFormKind(form->kind) : 0;
  out.appendUInt8((unsigned)stored);
  if (stored == 0) return kDone;  // no message: the record ends here
  // The tests below use the kind held in memory, not the stored code, so the two numberings can
  // differ without affecting the choice of tail.
  int kind = form->kind;
  writeText(out, form->name);
  writeText(out, form->label);
  writeText(out, form->option);
  // This zero byte stands between the common texts and the tail. Kinds below 5 have no tail and
  // end with it.
  out.appendUInt8(0);
  const mdefExFormatList* formats = m_definition ? &m_definition->exFormats : nullptr;
  const mdefOffsetList* offsets = m_definition ? &m_definition->offsetTables : nullptr;
  // Turns an offset table pointer into its position in the definition, or -1 when there is no
  // definition to search.
  auto offsetRef = [&](const mdefOffset* table) { writeRef(out, offsets ? offsets->indexOf(table) : -1, false); };
  if (kind == 5) {
    writeText(out, form->controller);
  } else if (kind == 6 || kind == 7) {
    writeText(out, form->paramNumber[0]);
    writeText(out, form->paramNumber[1]);
    out.appendUInt8((unsigned)storeDataEntryMode(form->dataForm));
  } else if (kind >= 8) {
    // 8..11 one address part, 12..15 two; then the same tails.
    bool twoParts = kind >= 12;
    // With one address part, slots 0 and 2 are written and slot 1 is left out; with two, slots 0,
    // 1 and 2 go out in that order.
    writeText(out, form->exParts[0]);
    if (twoParts) writeText(out, form->exParts[1]);
    writeText(out, form->exParts[2]);
    writeRef(out, formats ? formats->indexOf(form->exFormat) : -1, false);
    // Taking 4 off maps 12..15 onto 8..11, so both ranges share the tests below. Kind 13 becomes 9
    // and writes the port and channel offsets, 14 becomes 10 and writes the channel offset alone,
    // 15 becomes 11 and writes the channel and note offsets. Kinds 8 and 12 write no offset.
    int tail = twoParts ? kind - 4 : kind;
    if (tail == 9) offsetRef(form->portOffset);
    if (tail >= 9) offsetRef(form->channelOffset);
    if (tail == 11) offsetRef(form->noteOffset);
  }
  return kDone;
}

int mdefMidiEdit::writeSegMaps(qoByteBuffer& out, const mdefSegMapList& list) {
  int result = writeCount(out, list.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefSegMap& e) { return writeSegMap(out, e); });
}

int mdefMidiEdit::writeSegMap(qoByteBuffer& out, const mdefSegMap& map) {
  out.appendUInt8(0);
  writeText(out, map.name);
  writeText(out, map.text);
  // The map is itself the list of its pairs, so count and get are called on the map and it can be
  // passed to recordsWriteEntries directly.
  int result = writeItemCount(out, map.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(map, [&](const mdefSegMapPair& e) { return writeSegMapPair(out, e); });
}

int mdefMidiEdit::writeSegMapPair(qoByteBuffer& out, const mdefSegMapPair& pair) {
  out.appendUInt8(0);
  writeText(out, pair.key);
  return writeText(out, pair.value);
}

int mdefMidiEdit::writeTones(qoByteBuffer& out, const mdefToneList& list) {
  int result = writeCount(out, list.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefTone& e) { return writeTone(out, e); });
}

int mdefMidiEdit::writeTone(qoByteBuffer& out, const mdefTone& tone) {
  out.appendUInt8(0);
  // storeKind turns the kind in memory into the file's code. Programs and the virtual instrument
  // and percussion entries go through the same mapping.
  out.appendUInt8((unsigned)storeKind(tone.kind));
  writeText(out, tone.id);
  writeText(out, tone.shortName);
  return writeText(out, tone.name);
}

int mdefMidiEdit::writeGroups(qoByteBuffer& out, const mdefGroupList& list) {
  int result = writeCount(out, list.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefGroup& e) { return writeGroup(out, e); });
}

int mdefMidiEdit::writeGroup(qoByteBuffer& out, const mdefGroup& group) {
  out.appendUInt8(0);
  out.appendInt32(group.number);
  writeText(out, group.shortName);
  return writeText(out, group.name);
}

int mdefMidiEdit::writePrograms(qoByteBuffer& out, const mdefProgramList& list) {
  int result = writeCount(out, list.count(), true);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefProgram& e) { return writeProgram(out, e); });
}

int mdefMidiEdit::writeProgram(qoByteBuffer& out, const mdefProgram& program) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)storeKind(program.kind));
  // Wider in memory than in the file: cut to a byte.
  out.appendUInt8((unsigned)program.program);
  // The bank numbers are cut the same way as the program number: a 256 in memory would be stored
  // as 0.
  out.appendUInt8((unsigned)program.bankMsb);
  out.appendUInt8((unsigned)program.bankLsb);
  writeText(out, program.name);
  const mdefDef* d = m_definition;
  // Group and category are looked up by two different searches, so their positions are not
  // interchangeable even though they are stored side by side.
  writeRef(out, d ? d->indexOfInstGroup(program.group) : -1, true);
  writeRef(out, d ? d->indexOfFileGroup(program.category) : -1, true);
  writeRef(out, d ? d->indexOfTone(program.tone) : -1, false);
  out.appendUInt8(program.flag);
  // The keys belong to the program's own record and have no separate list in the file, so they
  // must follow its fields directly.
  int result = writeCount(out, program.keys.count(), false);
  if (result != kDone) return result;
  return recordsWriteEntries(program.keys, [&](const mdefKey& e) { return writeKey(out, e); });
}

int mdefMidiEdit::writeKey(qoByteBuffer& out, const mdefKey& key) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)key.note);
  writeText(out, key.shortName);
  return writeText(out, key.name);
}

int mdefMidiEdit::writeVirtualInsts(qoByteBuffer& out, const mdefVInstList& list) {
  int result = writeCount(out, list.count(), true);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefVInst& e) { return writeVirtualInst(out, e); });
}

// The record has no texts and no lists, so its size is fixed: the zero byte, four bytes of code
// and four single bytes make 9.
int mdefMidiEdit::writeVirtualInst(qoByteBuffer& out, const mdefVInst& entry) {
  out.appendUInt8(0);
  out.appendInt32(storeInstrumentCode(entry.code));
  out.appendUInt8((unsigned)storeKind(entry.kind));
  out.appendUInt8((unsigned)entry.program);
  out.appendUInt8((unsigned)entry.bankMsb);
  out.appendUInt8((unsigned)entry.bankLsb);
  return kDone;
}

int mdefMidiEdit::writeVirtualPercs(qoByteBuffer& out, const mdefVPercList& list) {
  int result = writeCount(out, list.count(), true);
  if (result != kDone) return result;
  return recordsWriteEntries(list, [&](const mdefVPerc& e) { return writeVirtualPerc(out, e); });
}

// Same layout as a virtual instrument with the note added at the end, which makes 10 bytes.
int mdefMidiEdit::writeVirtualPerc(qoByteBuffer& out, const mdefVPerc& entry) {
  out.appendUInt8(0);
  out.appendInt32(storeInstrumentCode(entry.code));
  out.appendUInt8((unsigned)storeKind(entry.kind));
  out.appendUInt8((unsigned)entry.program);
  out.appendUInt8((unsigned)entry.bankMsb);
  out.appendUInt8((unsigned)entry.bankLsb);
  out.appendUInt8((unsigned)entry.note);
  return kDone;
}
