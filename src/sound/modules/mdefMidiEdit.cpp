/*
 * Turns a definition held in memory into the bytes of a module file: save() puts the frame in
 * front of the body, writeBody() runs the sections in their fixed order, and small helpers store
 * the texts, counts and references the record writers share. The bytes gather in one buffer passed
 * down by reference, while result codes travel back up and stop the sequence at the first nonzero
 * one. writeBody() also keeps the definition in m_definition for its run, because references are
 * stored as positions looked up in its lists.
 */
#include "mdefMidiEdit.h"

#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "mdefInfo.h"
#include "mdefVendorInfo.h"
#include "qoByteBuffer.h"
#include "qoFileSafeWrite.h"
#include "qoTextScan.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kWriterTag = "mdefMidiEdit";
static const int kShortTextBytes = 255;

mdefMidiEdit::mdefMidiEdit() : m_definition(nullptr) {}

mdefMidiEdit::~mdefMidiEdit() {}

int mdefMidiEdit::writeText(qoByteBuffer& out, qoStr text) {
  int length = text.length();
  if (length > kShortTextBytes) {
    // Whole characters only: a lead byte at the last place goes with its
    // trail byte.
    const char* bytes = text.text();
    // Walks from the start, since a trail byte can only be told from a lead byte by what precedes
    // it. With 254 bytes kept and a double-byte character next, 254 + 2 passes 255, so 254 bytes
    // are stored; a single-byte character there would make it 255.
    int kept = 0;
    while (kept < length) {
      int step = isLeadByte(bytes[kept]) && kept + 1 < length ? 2 : 1;
      if (kept + step > kShortTextBytes) break;
      kept += step;
    }
    traceLog("W:%s:%d\n", kWriterTag, 1);
    text = text.left(kept);
  }
  out.appendShortString(text);
  return kDone;
}

int mdefMidiEdit::writeCount(qoByteBuffer& out, int count, bool wide) {
  // The narrow form holds up to 65535 entries, so 65536 is refused rather than wrapped to 0. The
  // test comes before the first append, so a refused count adds no bytes.
  if (count < 0 || (!wide && count > 0xFFFF)) {
    traceLog("E:%s:%d\n", kWriterTag, 2);
    return kListTooLong;
  }
  out.appendUInt8(0);
  wide ? out.appendInt32(count) : out.appendUInt16((unsigned)count);
  return kDone;
}

int mdefMidiEdit::writeItemCount(qoByteBuffer& out, int count, bool wide) {
  if (count < 0 || (!wide && count > 0xFFFF)) {
    traceLog("E:%s:%d\n", kWriterTag, 3);
    return kListTooLong;
  }
  wide ? out.appendInt32(count) : out.appendUInt16((unsigned)count);
  return kDone;
}

// An absent reference takes one byte, a present one three, or five when wide. The presence byte
// keeps position 0 distinct from no reference.
void mdefMidiEdit::writeRef(qoByteBuffer& out, int position, bool wide) {
  if (position < 0) {
    out.appendUInt8(0);
    return;
  }
  out.appendUInt8(1);
  wide ? out.appendInt32(position) : out.appendUInt16((unsigned)position);
}

const mdefSegmentList* mdefMidiEdit::segmentsOf(int scope) const {
  return m_definition ? m_definition->segmentList(scope) : nullptr;
}

int mdefMidiEdit::writeInfo(qoByteBuffer& out, const mdefInfo& info) {
  out.appendUInt8(0);
  writeText(out, info.name);
  out.appendUInt16((unsigned)info.versionMajor);
  out.appendUInt16((unsigned)info.versionMinor);
  writeText(out, info.label);
  // Not stored through writeText, so its cut at 255 bytes does not apply to this text.
  out.appendString(info.memo);
  int result = writeVendor(out, info.vendor);
  if (result) return result;
  out.appendInt8(info.numberA);
  out.appendInt8(info.numberB);
  out.appendInt8(info.ports);
  out.appendUInt8((unsigned)storeNoteOffMode(info.noteOffMode));
  out.appendUInt8((unsigned)storeTemperOutMode(info.temperOutMode));
  // The flags go out in array order, one byte for each, so the order here is part of the file
  // format.
  const unsigned char flags[9] = {info.drumOnEveryPort, info.useTone,        info.useBank,
                                  info.useProgramPage,  info.useGroup2,      info.useChannelPage,
                                  info.useInstPreview,  info.useInstKeys,    info.useChannelExtendFx};
  for (unsigned char flag : flags) out.appendUInt8(flag);
  return kDone;
}

int mdefMidiEdit::writeVendor(qoByteBuffer& out, const mdefVendorInfo& vendor) {
  out.appendUInt8(0);
  for (const qoStr& text : vendor.texts) writeText(out, text);
  out.appendInt32(storeVendorFlag(vendor.flag));
  return kDone;
}

int mdefMidiEdit::writeBody(qoByteBuffer& out, const mdefDef& definition) {
  // Set before the first section, because position lookups go through it; while it is null,
  // segmentsOf() finds no list.
  m_definition = &definition;
  out.appendUInt8(0);
  const mdefDef& d = definition;
  int result = writeInfo(out, d.info);
  // Section order: every reference names a list written before it.
  if (result == kDone) result = writeExFormats(out, d.exFormats);
  if (result == kDone) result = writeTables(out, d.tables);
  if (result == kDone) result = writeOffsetTables(out, d.offsetTables);
  if (result == kDone) result = writeSegments(out, d.sysSegments);
  if (result == kDone) result = writeSegments(out, d.chSegments);
  if (result == kDone) result = writeSegments(out, d.noteSegments);
  if (result == kDone) result = writeSegMaps(out, d.segMaps);
  if (result == kDone) result = writeBankLists(out, d.bankLists);
  if (result == kDone) result = writeProgramLists(out, d.programLists);
  if (result == kDone) result = writeTones(out, d.tones);
  if (result == kDone) result = writeGroups(out, d.instGroups);
  if (result == kDone) result = writeGroups(out, d.fileGroups);
  if (result == kDone) result = writePrograms(out, d.programs);
  if (result == kDone) result = writeVirtualInsts(out, d.virtualInsts);
  if (result == kDone) result = writeVirtualPercs(out, d.virtualPercs);
  if (result == kDone) result = writeChStrip(out, d.chStrip, mdefDef::kScopeCh);
  if (result == kDone) result = writeSysCommands(out, d.sysCommands);
  if (result == kDone) result = writeChCommands(out, d.chCommands);
  if (result == kDone) result = writeCommandLists(out, d.commandLists);
  if (result == kDone) result = writePages(out, d.sysPages);
  if (result == kDone) result = writePages(out, d.chPages);
  // Reached after a failed section too, so the writer keeps no pointer to the caller's definition
  // once this returns.
  m_definition = nullptr;
  return result;
}

int mdefMidiEdit::save(qoStr path, const mdefDef& definition) {
  qoByteBuffer out;
  out.appendBytes(kMagic, kMagicBytes);
  out.appendUInt16(0);
  int result = writeBody(out, definition);
  if (result) return result;
  // The results of the appends are not looked at one by one; the buffer is asked once after the
  // last, before the file at the path is touched.
  if (out.failure()) {
    traceLog("E:%s:%d\n", kWriterTag, 3);
    return kNoMemory;
  }
  if (!fileWriteBlockSafely(path, out.data, out.size)) {
    traceLog("E:%s:%d\n", kWriterTag, 4);
    return kOpenFailed;
  }
  return kDone;
}
