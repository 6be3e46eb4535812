#include "mdefMidi.h"

#include <cstdio>
#include <new>

#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "mdefInfo.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "mdefVendorInfo.h"
#include "qoFileTyped.h"
#include "qoMemReader.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kReaderTag = "mdefMidi";

// The fewest bytes a record can take: what a record with empty texts and
// lists holds.
static const int kProgramMinBytes = 14;
static const int kKeyMinBytes = 4;

mdefMidi::mdefMidi() : m_definition(nullptr) {}

mdefMidi::~mdefMidi() {}

qoStr mdefMidi::readText(qoMemReader& in) {
  return in.readShortString();
}

int mdefMidi::readCount(qoMemReader& in, bool fourBytes, int minBytes, int* count) {
  in.readUInt8();
  long long n = fourBytes ? (long long)in.readInt32() : (long long)in.readUInt16();
  if (in.failed || n < 0 || n * minBytes > (long long)(in.size - in.position)) {
    traceLog("E:%s:%d\n", kReaderTag, 1);
    return kCutShort;
  }
  *count = (int)n;
  return kDone;
}

int mdefMidi::readVendor(qoMemReader& in, mdefVendorInfo& vendor) {
  in.readUInt8();
  for (qoStr& text : vendor.texts) text = readText(in);
  vendor.flag = readVendorFlag(in.readInt32());
  return in.failed ? kCutShort : kDone;
}

int mdefMidi::readInfo(qoMemReader& in, mdefInfo& info) {
  in.readUInt8();
  info.name = readText(in);
  info.versionMajor = in.readUInt16();
  info.versionMinor = in.readUInt16();
  info.shortName = readText(in);
  info.memo = in.readLongString();
  if (readVendor(in, info.vendor) != kDone) return kCutShort;
  info.numberA = (signed char)in.readUInt8();
  info.numberB = (signed char)in.readUInt8();
  info.portCount = (signed char)in.readUInt8();
  info.noteOffMode = readNoteOffMode(in.readUInt8());
  info.temperOutMode = readTemperOutMode(in.readUInt8());
  unsigned char* flags[9] = {&info.drumOnEveryPort, &info.useTone,        &info.useBank,
                             &info.useProgramPage,  &info.useGroup2,      &info.useChannelPage,
                             &info.useInstPreview,  &info.useInstKeys,    &info.useChannelExtendFx};
  for (unsigned char* flag : flags) *flag = in.readUInt8();
  return in.failed ? kCutShort : kDone;
}

int mdefMidi::readKey(qoMemReader& in, mdefKey& key) {
  in.readUInt8();
  key.note = in.readUInt8();
  key.shortName = readText(in);
  key.name = readText(in);
  return in.failed ? kCutShort : kDone;
}

int mdefMidi::readProgram(qoMemReader& in, mdefProgram& program) {
  in.readUInt8();
  program.kind = readKind(in.readUInt8());
  program.program = in.readUInt8();
  program.bankMsb = in.readUInt8();
  program.bankLsb = in.readUInt8();
  program.name = readText(in);
  // Group references (4-byte positions) and the tone (2 bytes): the lists
  // they point into are empty here, so every position reads as none.
  const int positionBytes[3] = {4, 4, 2};
  for (int bytes : positionBytes) {
    if (in.readUInt8() != 0) bytes == 4 ? (void)in.readInt32() : (void)in.readUInt16();
  }
  program.flag = in.readUInt8();
  int count = 0;
  int result = readCount(in, false, kKeyMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefKey* key = program.keys.append(new (std::nothrow) mdefKey());
    result = key ? readKey(in, *key) : kNoMemory;
  }
  return result;
}

int mdefMidi::readPrograms(qoMemReader& in, mdefDef& definition) {
  int count = 0;
  int result = readCount(in, true, kProgramMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefProgram* program = new (std::nothrow) mdefProgram(0, 1, 0, 0, "");
    if (!program) return kNoMemory;
    result = readProgram(in, *program);
    // Only a whole record joins the definition; append deletes one it
    // cannot keep.
    if (result != kDone) {
      delete program;
    } else if (!definition.programs.append(program)) {
      result = kNoMemory;
    }
  }
  return result;
}

int mdefMidi::readBody(qoMemReader& in, mdefDef& definition) {
  m_definition = &definition;
  definition.reset();
  in.readUInt8();
  mdefInfo info;
  int result = readInfo(in, info);
  if (result == kDone) definition.info.assign(info);
  for (int section = kFirstList; result == kDone && section <= kLastList; ++section) {
    if (section == kProgramList) {
      result = readPrograms(in, definition);
      continue;
    }
    int count = 0;
    result = readCount(in, countsInFourBytes(section), 1, &count);
    if (result == kDone && count != 0) {
      traceLog("E:%s:%d\n", kReaderTag, 2);
      result = kSectionNotKept;
    }
  }
  m_definition = nullptr;
  return result;
}

int mdefMidi::openFile(qoStr path, unsigned char** bytes, int* size) {
  *bytes = nullptr;
  *size = 0;
  FILE* file = fopen(path.text(), "rb");
  if (!file) {
    traceLog("E:%s:%d\n", kReaderTag, 3);
    return kOpenFailed;
  }
  int length = fileSizeOf(file);
  unsigned char* block = length >= 0 ? new (std::nothrow) unsigned char[length + 1] : nullptr;
  bool read = block && fileReadAll(file, block, length);
  fclose(file);
  if (!read) {
    delete[] block;
    traceLog("E:%s:%d\n", kReaderTag, 4);
    return length < 0 ? kOpenFailed : block ? kCutShort : kNoMemory;
  }
  qoMemReader in(block, length);
  qoStr magic = in.readCString();
  int result = kDone;
  if (magic != kMagic) {
    result = kBadMagic;
  } else {
    int version = in.readUInt16();
    if (in.failed) result = kCutShort;
    else if (version != 0) result = kBadVersion;
  }
  if (result != kDone) {
    delete[] block;
    traceLog("E:%s:%d\n", kReaderTag, 5);
    return result;
  }
  *bytes = block;
  *size = length;
  return kDone;
}

int mdefMidi::load(qoStr path, mdefDef& definition) {
  unsigned char* bytes = nullptr;
  int size = 0;
  int result = openFile(path, &bytes, &size);
  if (result) return result;
  qoMemReader in(bytes, size);
  in.readCString();
  in.readUInt16();
  result = readBody(in, definition);
  delete[] bytes;
  return result;
}

int mdefMidi::loadHeader(qoStr path, mdefInfo& info) {
  info.reset();
  unsigned char* bytes = nullptr;
  int size = 0;
  int result = openFile(path, &bytes, &size);
  if (result) return result;
  qoMemReader in(bytes, size);
  in.readCString();
  in.readUInt16();
  in.readUInt8();
  mdefInfo read;
  result = readInfo(in, read);
  if (result == kDone) info.assign(read);
  delete[] bytes;
  return result;
}
