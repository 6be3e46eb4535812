#include "mdefMidi.h"

#include <new>

#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "qoMemReader.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kRecordsTag = "mdefMidi";

// The fewest bytes a record can take: what a record with empty texts and
// lists holds.
static const int kProgramMinBytes = 14;
static const int kKeyMinBytes = 4;

int mdefMidi::readExFormats(qoMemReader& in, mdefExFormatList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readExFormat(qoMemReader& in, mdefExFormat& format) {
  return kDone;
}

int mdefMidi::readTables(qoMemReader& in, mdefTableList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readTable(qoMemReader& in, mdefTable& table) {
  return kDone;
}

int mdefMidi::readTableItem(qoMemReader& in, mdefTableItem& item) {
  return kDone;
}

int mdefMidi::readOffsetTables(qoMemReader& in, mdefOffsetList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readOffsetTable(qoMemReader& in, mdefOffset& table) {
  return kDone;
}

int mdefMidi::readOffsetItem(qoMemReader& in, mdefOffsetItem& item) {
  return kDone;
}

int mdefMidi::readSegments(qoMemReader& in, mdefSegmentList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readSegment(qoMemReader& in, mdefSegment& segment) {
  return kDone;
}

int mdefMidi::readParam(qoMemReader& in, mdefParam& param) {
  return kDone;
}

int mdefMidi::readOutForm(qoMemReader& in, mdefOutForm** form) {
  return kDone;
}

int mdefMidi::readSegMaps(qoMemReader& in, mdefSegMapList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readSegMap(qoMemReader& in, mdefSegMap& map) {
  return kDone;
}

int mdefMidi::readSegMapPair(qoMemReader& in, mdefSegMapPair& pair) {
  return kDone;
}

int mdefMidi::readTones(qoMemReader& in, mdefToneList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readTone(qoMemReader& in, mdefTone& tone) {
  return kDone;
}

int mdefMidi::readGroups(qoMemReader& in, mdefGroupList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, false, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readGroup(qoMemReader& in, mdefGroup& group) {
  return kDone;
}

int mdefMidi::readPrograms(qoMemReader& in, mdefProgramList& list) {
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
    } else if (!list.append(program)) {
      result = kNoMemory;
    }
  }
  return result;
}

int mdefMidi::readProgram(qoMemReader& in, mdefProgram& program) {
  in.readUInt8();
  program.kind = readKind(in.readUInt8());
  program.program = in.readUInt8();
  program.bankMsb = in.readUInt8();
  program.bankLsb = in.readUInt8();
  program.name = readText(in);
  // Group references (4-byte positions) and the tone (2 bytes).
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

int mdefMidi::readKey(qoMemReader& in, mdefKey& key) {
  in.readUInt8();
  key.note = in.readUInt8();
  key.shortName = readText(in);
  key.name = readText(in);
  return in.failed ? kCutShort : kDone;
}

int mdefMidi::readVirtualInsts(qoMemReader& in, mdefVInstList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, true, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readVirtualInst(qoMemReader& in, mdefVInst& entry) {
  return kDone;
}

int mdefMidi::readVirtualPercs(qoMemReader& in, mdefVPercList& list) {
  // Not read yet: the list must be empty.
  int count = 0;
  int result = readCount(in, true, 1, &count);
  if (result == kDone && count != 0) {
    traceLog("E:%s:%d\n", kRecordsTag, 2);
    result = kSectionNotKept;
  }
  return result;
}

int mdefMidi::readVirtualPerc(qoMemReader& in, mdefVPerc& entry) {
  return kDone;
}
