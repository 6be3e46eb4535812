#include "mdefMidiEdit.h"

#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "qoByteBuffer.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kEditRecordsTag = "mdefMidiEdit";

int mdefMidiEdit::writeExFormats(qoByteBuffer& out, const mdefExFormatList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeExFormat(qoByteBuffer& out, const mdefExFormat& format) {
  return kDone;
}

int mdefMidiEdit::writeTables(qoByteBuffer& out, const mdefTableList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeTable(qoByteBuffer& out, const mdefTable& table) {
  return kDone;
}

int mdefMidiEdit::writeTableItem(qoByteBuffer& out, const mdefTableItem& item) {
  return kDone;
}

int mdefMidiEdit::writeOffsetTables(qoByteBuffer& out, const mdefOffsetList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeOffsetTable(qoByteBuffer& out, const mdefOffset& table) {
  return kDone;
}

int mdefMidiEdit::writeOffsetItem(qoByteBuffer& out, const mdefOffsetItem& item) {
  return kDone;
}

int mdefMidiEdit::writeSegments(qoByteBuffer& out, const mdefSegmentList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeSegment(qoByteBuffer& out, const mdefSegment& segment) {
  return kDone;
}

int mdefMidiEdit::writeParam(qoByteBuffer& out, const mdefParam& param) {
  return kDone;
}

int mdefMidiEdit::writeOutForm(qoByteBuffer& out, const mdefOutForm* form) {
  return kDone;
}

int mdefMidiEdit::writeSegMaps(qoByteBuffer& out, const mdefSegMapList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeSegMap(qoByteBuffer& out, const mdefSegMap& map) {
  return kDone;
}

int mdefMidiEdit::writeSegMapPair(qoByteBuffer& out, const mdefSegMapPair& pair) {
  return kDone;
}

int mdefMidiEdit::writeTones(qoByteBuffer& out, const mdefToneList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeTone(qoByteBuffer& out, const mdefTone& tone) {
  return kDone;
}

int mdefMidiEdit::writeGroups(qoByteBuffer& out, const mdefGroupList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, false);
}

int mdefMidiEdit::writeGroup(qoByteBuffer& out, const mdefGroup& group) {
  return kDone;
}

int mdefMidiEdit::writePrograms(qoByteBuffer& out, const mdefProgramList& list) {
  int result = writeCount(out, list.count(), true);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeProgram(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeProgram(qoByteBuffer& out, const mdefProgram& program) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)storeKind(program.kind));
  out.appendUInt8((unsigned)program.program);
  out.appendUInt8((unsigned)program.bankMsb);
  out.appendUInt8((unsigned)program.bankLsb);
  writeText(out, program.name);
  // Groups of both groupings and the tone: not written yet.
  for (int i = 0; i < 3; ++i) out.appendUInt8(0);
  out.appendUInt8(program.flag);
  int result = writeCount(out, program.keys.count(), false);
  for (int i = 0; result == kDone && i < program.keys.count(); ++i) result = writeKey(out, *program.keys.get(i));
  return result;
}

int mdefMidiEdit::writeKey(qoByteBuffer& out, const mdefKey& key) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)key.note);
  writeText(out, key.shortName);
  return writeText(out, key.name);
}

int mdefMidiEdit::writeVirtualInsts(qoByteBuffer& out, const mdefVInstList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, true);
}

int mdefMidiEdit::writeVirtualInst(qoByteBuffer& out, const mdefVInst& entry) {
  return kDone;
}

int mdefMidiEdit::writeVirtualPercs(qoByteBuffer& out, const mdefVPercList& list) {
  // Not written yet: an empty list.
  return writeCount(out, 0, true);
}

int mdefMidiEdit::writeVirtualPerc(qoByteBuffer& out, const mdefVPerc& entry) {
  return kDone;
}
