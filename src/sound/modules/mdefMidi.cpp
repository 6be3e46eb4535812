/*
 * Reads a binary module definition from a file into memory and decodes it with a bounds-tracking
 * reader. openFile loads the bytes and checks the magic text and version; load then decodes the
 * whole body, while loadHeader stops after the information record. Section readers run in a fixed
 * order and report a result code, and the first failure ends the work. During a body read,
 * m_definition lets later sections look up segments read earlier, so one object handles one body
 * at a time.
 */
#include "mdefMidi.h"

#include <cstdio>
#include <new>

#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "mdefInfo.h"
#include "mdefVendorInfo.h"
#include "qoFileTyped.h"
#include "qoMemReader.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kReaderTag = "mdefMidi";

mdefMidi::mdefMidi() : m_definition(nullptr) {}

mdefMidi::~mdefMidi() {}

qoStr mdefMidi::readText(qoMemReader& in) {
  return in.readShortString();
}

// Checks a count against the bytes left before a caller relies on it. With 100 bytes left and at
// least 6 per element, 16 passes (96) and 17 fails (102). The product is formed in 64 bits so a
// large count cannot wrap past the test. On failure the caller's count is not written.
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

// Applies readCount's limit but skips no leading byte. Using one in place of the other would shift
// every later read by one byte.
int mdefMidi::readItemCount(qoMemReader& in, bool fourBytes, int minBytes, int* count) {
  long long n = fourBytes ? (long long)in.readInt32() : (long long)in.readUInt16();
  if (in.failed || n < 0 || n * minBytes > (long long)(in.size - in.position)) {
    traceLog("E:%s:%d\n", kReaderTag, 6);
    return kCutShort;
  }
  *count = (int)n;
  return kDone;
}

int mdefMidi::endOf(const qoMemReader& in) {
  if (in.failed) {
    traceLog("E:%s:%d\n", kReaderTag, 7);
    return kCutShort;
  }
  return kDone;
}

int mdefMidi::noMemory() {
  traceLog("E:%s:%d\n", kReaderTag, 8);
  return kNoMemory;
}

// A zero first byte means no reference, and no position follows it. A failed read also gives -1,
// so in.failed is what tells the two apart.
int mdefMidi::readRef(qoMemReader& in, bool wide) {
  if (in.readUInt8() == 0) return -1;
  int position = wide ? in.readInt32() : (int)in.readUInt16();
  return in.failed ? -1 : position;
}

// Gives null outside a body read, when no definition is set.
const mdefSegmentList* mdefMidi::segmentsOf(int scope) const {
  return m_definition ? m_definition->segmentList(scope) : nullptr;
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
  info.label = readText(in);
  info.memo = in.readLongString();
  if (readVendor(in, info.vendor) != kDone) return kCutShort;
  // The casts keep the sign of the stored byte: 255 becomes -1.
  info.numberA = (signed char)in.readUInt8();
  info.numberB = (signed char)in.readUInt8();
  info.ports = (signed char)in.readUInt8();
  info.noteOffMode = readNoteOffMode(in.readUInt8());
  info.temperOutMode = readTemperOutMode(in.readUInt8());
  // The array order is the file order; swapping two entries would load each switch from the
  // other's byte.
  unsigned char* flags[9] = {&info.drumOnEveryPort, &info.useTone,        &info.useBank,
                             &info.useProgramPage,  &info.useGroup2,      &info.useChannelPage,
                             &info.useInstPreview,  &info.useInstKeys,    &info.useChannelExtendFx};
  for (unsigned char* flag : flags) *flag = in.readUInt8();
  return in.failed ? kCutShort : kDone;
}

int mdefMidi::readBody(qoMemReader& in, mdefDef& definition) {
  m_definition = &definition;
  // Runs before any section is read and is not undone on failure, so a failed load leaves the
  // sections read so far and not the previous contents.
  definition.reset();
  in.readUInt8();
  mdefInfo info;
  int result = readInfo(in, info);
  // Copied only when complete, so a record cut short never reaches the definition. The copy
  // includes the file title, which the file does not hold, so a title has to be set after loading.
  if (result == kDone) definition.info.assign(info);
  mdefDef& d = definition;
  // Section order: every reference names a list read before it.
  if (result == kDone) result = readExFormats(in, d.exFormats);
  // Each step is skipped once result holds a failure, so the first failing section decides the
  // code returned.
  if (result == kDone) result = readTables(in, d.tables);
  if (result == kDone) result = readOffsetTables(in, d.offsetTables);
  if (result == kDone) result = readSegments(in, d.sysSegments);
  if (result == kDone) result = readSegments(in, d.chSegments);
  if (result == kDone) result = readSegments(in, d.noteSegments);
  if (result == kDone) result = readSegMaps(in, d.segMaps);
  if (result == kDone) result = readBankLists(in, d.bankLists);
  if (result == kDone) result = readProgramLists(in, d.programLists);
  if (result == kDone) result = readTones(in, d.tones);
  if (result == kDone) result = readGroups(in, d.instGroups);
  if (result == kDone) result = readGroups(in, d.fileGroups);
  if (result == kDone) result = readPrograms(in, d.programs);
  if (result == kDone) result = readVirtualInsts(in, d.virtualInsts);
  if (result == kDone) result = readVirtualPercs(in, d.virtualPercs);
  if (result == kDone) result = readChStrip(in, d.chStrip, mdefDef::kScopeCh);
  if (result == kDone) result = readSysCommands(in, d.sysCommands);
  if (result == kDone) result = readChCommands(in, d.chCommands);
  if (result == kDone) result = readCommandLists(in, d.commandLists);
  if (result == kDone) result = readPages(in, d.sysPages);
  if (result == kDone) result = readPages(in, d.chPages);
  // Reached on failure too, since no step returns early; a pointer kept longer could outlive the
  // caller's definition.
  m_definition = nullptr;
  return result;
}

// On kDone the caller owns the block and frees it with delete[]. On every other result the block
// is already freed and the outputs stay null and 0.
int mdefMidi::openFile(qoStr path, unsigned char** bytes, int* size) {
  *bytes = nullptr;
  *size = 0;
  FILE* file = fopen(path.text(), "rb");
  if (!file) {
    traceLog("E:%s:%d\n", kReaderTag, 3);
    return kOpenFailed;
  }
  int length = fileSizeOf(file);
  if (length > kMaxFileBytes) {
    fclose(file);
    traceLog("E:%s:%d\n", kReaderTag, 9);
    return kTooLarge;
  }
  // A negative length, which passes the size limit above, skips the allocation. The cast comes
  // before the addition, so the extra byte cannot overflow an int; size does not count that byte.
  unsigned char* block =
      length >= 0 ? new (std::nothrow) unsigned char[static_cast<size_t>(length) + 1] : nullptr;
  bool read = block && fileReadAll(file, block, length);
  fclose(file);
  if (!read) {
    delete[] block;
    traceLog("E:%s:%d\n", kReaderTag, 4);
    // The length is tested first because the block is null in that case too and would be reported
    // as lack of memory.
    return length < 0 ? kOpenFailed : block ? kCutShort : kNoMemory;
  }
  qoMemReader in(block, length);
  qoStr magic = in.readCString();
  int result = kDone;
  if (magic != kMagic) {
    result = kBadMagic;
  } else {
    int version = in.readUInt16();
    // A failed read is ruled out before the number is judged, so a file ending here counts as cut
    // short, not as a wrong version.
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
  // openFile's own reader is gone, so this one steps over the magic and version with the same
  // calls to reach the body.
  in.readCString();
  in.readUInt16();
  result = readBody(in, definition);
  delete[] bytes;
  return result;
}

int mdefMidi::loadHeader(qoStr path, mdefInfo& info) {
  // Done before opening, so on any failure the caller holds the defaults, not values from an
  // earlier file.
  info.reset();
  unsigned char* bytes = nullptr;
  int size = 0;
  // The whole file is loaded, although only its first record is decoded.
  int result = openFile(path, &bytes, &size);
  if (result) return result;
  qoMemReader in(bytes, size);
  in.readCString();
  in.readUInt16();
  // Skips the same byte that readBody skips before the record.
  in.readUInt8();
  mdefInfo read;
  result = readInfo(in, read);
  if (result == kDone) info.assign(read);
  delete[] bytes;
  return result;
}
