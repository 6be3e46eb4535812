#include "mdefMidiEdit.h"

#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "mdefInfo.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "mdefVendorInfo.h"
#include "qoByteBuffer.h"
#include "qoFileSafeWrite.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kWriterTag = "mdefMidiEdit";

mdefMidiEdit::mdefMidiEdit() : m_definition(nullptr) {}

mdefMidiEdit::~mdefMidiEdit() {}

int mdefMidiEdit::writeText(qoByteBuffer& out, qoStr text) {
  if (text.length() > 255) {
    traceLog("E:%s:%d\n", kWriterTag, 1);
    return kTextTooLong;
  }
  out.appendShortString(text);
  return kDone;
}

int mdefMidiEdit::writeInfo(qoByteBuffer& out, const mdefInfo& info) {
  out.appendUInt8(0);
  int result = writeText(out, info.name);
  if (result) return result;
  out.appendUInt16((unsigned)info.versionMajor);
  out.appendUInt16((unsigned)info.versionMinor);
  if ((result = writeText(out, info.shortName)) != kDone) return result;
  out.appendString(info.memo);
  if ((result = writeVendor(out, info.vendor)) != kDone) return result;
  out.appendInt8(info.numberA);
  out.appendInt8(info.numberB);
  out.appendInt8(info.portCount);
  out.appendUInt8((unsigned)storeNoteOffMode(info.noteOffMode));
  out.appendUInt8((unsigned)storeTemperOutMode(info.temperOutMode));
  const unsigned char flags[9] = {info.drumOnEveryPort, info.useTone,        info.useBank,
                                  info.useProgramPage,  info.useGroup2,      info.useChannelPage,
                                  info.useInstPreview,  info.useInstKeys,    info.useChannelExtendFx};
  for (unsigned char flag : flags) out.appendUInt8(flag);
  return kDone;
}

int mdefMidiEdit::writeVendor(qoByteBuffer& out, const mdefVendorInfo& vendor) {
  out.appendUInt8(0);
  for (const qoStr& text : vendor.texts) {
    int result = writeText(out, text);
    if (result) return result;
  }
  out.appendInt32(storeVendorFlag(vendor.flag));
  return kDone;
}

int mdefMidiEdit::writeProgram(qoByteBuffer& out, const mdefProgram& program) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)storeKind(program.kind));
  out.appendUInt8((unsigned)program.program);
  out.appendUInt8((unsigned)program.bankMsb);
  out.appendUInt8((unsigned)program.bankLsb);
  int result = writeText(out, program.name);
  if (result) return result;
  // Groups of both groupings and the tone: this model keeps none of those
  // lists, so each reference is absent.
  for (int i = 0; i < 3; ++i) out.appendUInt8(0);
  out.appendUInt8(program.flag);
  out.appendUInt8(0);
  if (program.keys.count() > 0xFFFF) {
    traceLog("E:%s:%d\n", kWriterTag, 2);
    return kListTooLong;
  }
  out.appendUInt16((unsigned)program.keys.count());
  for (int i = 0; i < program.keys.count(); ++i) {
    if ((result = writeKey(out, *program.keys.get(i))) != kDone) return result;
  }
  return kDone;
}

int mdefMidiEdit::writeKey(qoByteBuffer& out, const mdefKey& key) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)key.note);
  int result = writeText(out, key.shortName);
  if (result) return result;
  return writeText(out, key.name);
}

int mdefMidiEdit::writePrograms(qoByteBuffer& out, const mdefDef& definition) {
  out.appendUInt8(0);
  out.appendInt32(definition.programs.count());
  for (int i = 0; i < definition.programs.count(); ++i) {
    int result = writeProgram(out, *definition.programs.get(i));
    if (result) return result;
  }
  return kDone;
}

int mdefMidiEdit::writeBody(qoByteBuffer& out, const mdefDef& definition) {
  m_definition = &definition;
  out.appendUInt8(0);
  int result = writeInfo(out, definition.info);
  for (int section = kFirstList; result == kDone && section <= kLastList; ++section) {
    if (section == kProgramList) {
      result = writePrograms(out, definition);
    } else {
      out.appendUInt8(0);
      countsInFourBytes(section) ? out.appendInt32(0) : out.appendUInt16(0);
    }
  }
  m_definition = nullptr;
  return result;
}

int mdefMidiEdit::save(qoStr path, const mdefDef& definition) {
  qoByteBuffer out;
  out.appendBytes(kMagic, kMagicBytes);
  out.appendUInt16(0);
  int result = writeBody(out, definition);
  if (result) return result;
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
