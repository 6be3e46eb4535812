/*
 * Loads a part file into a qocPartSettings. readPart has the container frame checked first, then
 * readPartPayload resets the settings and picks the normal or drum body by the kind byte; each
 * body reads its header fields and hands over to its variation list or drum kit. They all share
 * one qoMemReader, so the order of the reads is the file layout. A failure partway leaves the
 * settings partly filled.
 */
#include "qofPartDocReader.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrumKit.h"
#include "qocDrumKitEntry.h"
#include "qocPartSettings.h"
#include "qocVariationSettings.h"
#include "qocVariationSettingsList.h"
#include "qofDocReader.h"

static const char* const partReaderTag = "qofPartDocReader";

// A payload that ends early must not pass with zeros for its last fields.
static int endCheck(const qoMemReader& in) {
  return in.failed ? 11 : 0;
}

// Every entry takes at least one byte: a count past the bytes left is
// damage, refused before any entry is made.
static bool countFits(const qoMemReader& in, int count) {
  // With 3 bytes left a count of 5 is refused; a count of 0 passes and adds no entries.
  return count <= in.size - in.position;
}

qofPartDocReader::qofPartDocReader() {}

qofPartDocReader::~qofPartDocReader() {}

int qofPartDocReader::readPartPayload(qoMemReader& in, qocPartSettings& settings) {
  in.readUInt8();
  settings.reset();
  settings.kind = decode15(in.readUInt8());
  // Tested before the kind, so a payload cut short answers 11 and not the 12 of an unknown kind.
  if (in.failed) return 11;
  if (settings.kind == 2) return readNormalBody(in, settings);
  if (settings.kind == 3) return readDrumBody(in, settings);
  return 12;
}

int qofPartDocReader::readNormalBody(qoMemReader& in, qocPartSettings& settings) {
  in.readUInt8();
  settings.name = in.readShortString();
  settings.shortName = in.readShortString();
  settings.transposition = (int8_t)in.readUInt8();
  settings.chordOctave = (int8_t)in.readUInt8();
  int staffKind = decode18(in.readUInt8());
  settings.ledgerAbove = in.readUInt8();
  settings.ledgerBelow = in.readUInt8();
  settings.clefCode = decode17(in.readUInt8());
  settings.clefPosition = (int8_t)in.readUInt8();
  settings.instrumentCode = decode20(in.readUInt16());
  if (in.failed) return 11;
  // Held back until the failure test, so a header cut short never reaches setStaffKind.
  settings.setStaffKind(staffKind);
  return readVariationList(in, settings.variations);
}

int qofPartDocReader::readDrumBody(qoMemReader& in, qocPartSettings& settings) {
  in.readUInt8();
  settings.name = in.readShortString();
  settings.shortName = in.readShortString();
  int staffKind = decode18(in.readUInt8());
  settings.ledgerAbove = in.readUInt8();
  settings.ledgerBelow = in.readUInt8();
  settings.clefCode = decode17(in.readUInt8());
  settings.clefPosition = (int8_t)in.readUInt8();
  settings.instrumentCode = decode20(in.readUInt16());
  if (in.failed) return 11;
  settings.setStaffKind(staffKind);
  return readDrumKit(in, settings.drumKit);
}

int qofPartDocReader::readVariationList(qoMemReader& in, qocVariationSettingsList& list) {
  int flag = in.readUInt8();
  int count = in.readUInt8();
  if (in.failed || !countFits(in, count)) return 11;
  for (int i = 0; i < count; ++i) {
    qocVariationSettings* entry = new (std::nothrow) qocVariationSettings();
    // An entry the list did not take is deleted here. Once appended it stays in the list, even
    // when reading its fields fails below.
    if (!entry || !list.append(entry)) {
      delete entry;
      traceLog("E:%s:%d\n", partReaderTag, 1);
      return 11;
    }
    int result = readVariation(in, *entry);
    if (result != 0) return result;
  }
  // Blank entries are removed only after the loop, since each one still occupies bytes that must
  // be read.
  if (flag == 0) list.removeBlank();
  return 0;
}

int qofPartDocReader::readVariation(qoMemReader& in, qocVariationSettings& entry) {
  int flag = in.readUInt8();
  entry.name = in.readShortString();
  entry.instrumentCode = decode20(in.readUInt16());
  // With a zero flag these three fields are not in the payload, and the entry keeps its
  // constructed values.
  if (flag != 0) {
    entry.firstValue = decode22(in.readUInt8());
    entry.secondValue = decode26(in.readUInt8());
    entry.soundVariationName = in.readShortString();
  }
  return endCheck(in);
}

int qofPartDocReader::readDrumKit(qoMemReader& in, qocDrumKit& kit) {
  in.readUInt8();
  int count = in.readUInt8();
  if (in.failed || !countFits(in, count)) return 11;
  for (int i = 0; i < count; ++i) {
    qocDrumKitEntry* entry = new (std::nothrow) qocDrumKitEntry();
    if (!entry || !kit.append(entry)) {
      delete entry;
      traceLog("E:%s:%d\n", partReaderTag, 2);
      return 11;
    }
    int result = readKitEntry(in, *entry);
    if (result != 0) return result;
  }
  return 0;
}

int qofPartDocReader::readKitEntry(qoMemReader& in, qocDrumKitEntry& entry) {
  int version = in.readUInt8();
  // The result is dropped, but the byte must be consumed to keep the later fields aligned.
  decode21(in.readUInt8());  // reserved
  entry.name = in.readShortString();
  entry.row = (int8_t)in.readUInt8();
  entry.head = decode22(in.readUInt8());
  entry.direction = decode23(in.readUInt8());
  entry.ornament = decode24(in.readUInt8());
  entry.soundCode = decode20(in.readUInt16());
  // Entries grow by version: 0 ends at the sound code, 1 adds the ornament side, 2 adds the four
  // fields below. Fields an older entry lacks keep their constructed values.
  if (version >= 1) entry.ornamentSide = decode25(in.readUInt8());
  if (version >= 2) {
    entry.variationName = in.readShortString();
    entry.flag = in.readUInt8();
    entry.receivedNote.noteSet = in.readUInt8();
    entry.receivedNote.note = in.readUInt8();
  }
  return endCheck(in);
}

int qofPartDocReader::readPart(qoStr path, qocPartSettings& settings) {
  qoByteBuffer payload;
  // The limit 905 is 9 * 100 + 5, so version 9.05 loads and 9.06 answers 6. A frame failure
  // returns before settings is touched.
  int result = qofDocReader::loadContainer(path, "QOMV-0900-PART", false, 905, payload);
  if (result != 0) return result;
  qoMemReader in(payload.data, payload.size);
  return readPartPayload(in, settings);
}
