/*
 * Turns the preset files of a folder into an owned list of part settings records sorted by name.
 * loadFolder empties the list, has probe name each file's form from its first bytes and passes the
 * two readable forms to their readers. A reader fills a fresh record and gives it to the list only
 * when the file was accepted; otherwise it deletes the record, so a failed file leaves no trace.
 * Pointers taken from the list end with the next loadFolder.
 */
#include "qocPartPresets.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "qoFileTyped.h"
#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoTrace.h"
#include "qocPartSettings.h"
#include "qofCodeTable.h"
#include "qofPartDocReader.h"

static const char* const partPresetsTag = "qocPartPresets";

// Sound kinds of the module definitions: 1 to 18, else 0; 17 and 18 are
// the drum kinds (a whole kit, a single drum key).
static int presetSoundKind(int stored) {
  return stored >= 1 && stored <= 18 ? stored : 0;
}

// Instrument codes: 1 to 192, else 0.
static int presetInstrumentCode(int stored) {
  return stored >= 1 && stored <= 192 ? stored : 0;
}

// Reads the body of a "QOMV-PART-0805" file into the record. Fields past
// the end of a short file read as 0 (the short read is logged).
static bool read0805Body(FILE* file, qocPartSettings& record) {
  // The fields follow each other without offsets, so the order of the reads below is the file
  // layout: moving or dropping one shifts every later field. A false answer can leave the record
  // partly filled, and the caller throws it away.
  if (!(fileReadCString(file) == "QOMV-PART-0805")) return false;
  if (fileReadByte(file) < 3) return false;
  qofCodeTable table;
  record.name = fileReadShortStr(file);
  record.shortName = fileReadShortStr(file);
  record.transposition = fileReadInt16(file);
  int staffKind = table.shiftUp4(fileReadByte(file));
  record.clefCode = table.keep0to4B(fileReadByte(file));
  record.clefPosition = (signed char)fileReadByte(file);
  int soundKind = presetSoundKind(fileReadByte(file));
  record.instrumentCode = presetInstrumentCode((unsigned short)fileReadInt16(file));
  // The sound kind alone decides the part kind. 17 gives a drum part with the default kit, 18 a
  // drum part whose single drum comes from the instrument code, and anything else, 0 included, a
  // normal part without variations.
  if (soundKind == 17) {
    record.kind = 3;
    record.drumKit.setDefault();
  } else if (soundKind == 18) {
    record.kind = 3;
    record.drumKit.setSingle(record.instrumentCode);
  } else {
    record.kind = 2;
    record.variations.deleteAll();
  }
  // Set through the method and not the field, so that the staff geometry follows the kind.
  record.setStaffKind(staffKind);
  return true;
}

// The list answers no failure of its own: a count that did not grow is one.
static bool appendRecord(qoPtrList<qocPartSettings*>& records, qocPartSettings* record) {
  int before = records.count();
  records.append(record);
  return records.count() == before + 1;
}

static int comparePresetNames(const void* a, const void* b) {
  // The sort hands over the addresses of list elements, which are pointers themselves, hence the
  // double indirection.
  const qocPartSettings* left = *(qocPartSettings* const*)a;
  const qocPartSettings* right = *(qocPartSettings* const*)b;
  return qoFindFile::compareNames(&left->presetName, &right->presetName);
}

qocPartPresets::qocPartPresets() {}

static qocPartPresets* g_partPresets = nullptr;

qocPartPresets* qocPartPresets::instance() {
  return g_partPresets;
}

bool qocPartPresets::createGlobal() {
  // The old instance goes first together with its records, so a failed allocation leaves no
  // instance at all.
  destroyGlobal();
  g_partPresets = new (std::nothrow) qocPartPresets();
  return g_partPresets != nullptr;
}

bool qocPartPresets::destroyGlobal() {
  delete g_partPresets;
  g_partPresets = nullptr;
  return true;
}

qocPartPresets::~qocPartPresets() {
  deleteAll();
}

int qocPartPresets::probe(qoStr path) {
  FILE* file = fopen(path.text(), "rb");
  if (!file) return 0;
  // A file shorter than 16 bytes compares as zeros, so it matches no form.
  unsigned char head[16] = {0};
  // A read that breaks off is wiped too, since a partly filled buffer could still match a form.
  if (fileSizeOf(file) >= 16 && fread(head, 1, sizeof head, file) != sizeof head) memset(head, 0, sizeof head);
  fclose(file);
  static const struct {
    const char* bytes;
    int length;
    int form;
  } forms[] = {
      {"QOMV-0900-PART", 15, 900}, {"QOMV-PART-0805", 15, 805}, {"QOMV-PART", 10, 701},
      {"QOMV-PART-2", 12, 702},    {"QOMVA.PART", 10, 700},
  };
  // Comparing the NUL keeps the forms apart in whatever order they stand: "QOMV-PART" is 9
  // characters but is compared over 10 bytes, so the "-" that follows in "QOMV-PART-0805" rules it
  // out.
  for (const auto& f : forms)
    if (memcmp(head, f.bytes, f.length) == 0) return f.form;
  return 0;
}

bool qocPartPresets::readOlderFormA(qoStr) {
  return true;
}

bool qocPartPresets::readOlderFormB(qoStr) {
  return true;
}

bool qocPartPresets::read0805(qoStr path) {
  qocPartSettings* record = new (std::nothrow) qocPartSettings();
  if (!record) {
    traceLog("E:%s:%d\n", partPresetsTag, 1);
    return false;
  }
  record->presetName = path.fileTitle();
  FILE* file = fopen(path.text(), "rb");
  bool ok = file && read0805Body(file, *record);
  if (file) fclose(file);
  if (!ok || !appendRecord(records, record)) {
    delete record;
    return false;
  }
  return true;
}

bool qocPartPresets::read0900(qoStr path) {
  qocPartSettings* record = new (std::nothrow) qocPartSettings();
  if (!record) {
    traceLog("E:%s:%d\n", partPresetsTag, 2);
    return false;
  }
  qofPartDocReader reader;
  if (reader.readPart(path, *record) != 0) {
    delete record;
    return false;
  }
  // Named after the read, so the file title replaces whatever the reader put there.
  record->presetName = path.fileTitle();
  if (!appendRecord(records, record)) {
    delete record;
    return false;
  }
  return true;
}

bool qocPartPresets::deleteAll() {
  for (int i = 0; i < records.count(); ++i) delete records.get(i);
  records.clear();
  return true;
}

bool qocPartPresets::loadFolder(qoStr folder) {
  deleteAll();
  qoStrList paths;
  qoFindFile finder;
  finder.listFiles(&paths, folder, "*.prs");
  for (int i = 0; i < paths.count(); ++i) {
    qoStr path = paths.get(i);
    int form = probe(path);
    // The readers' answers are ignored so that one bad file does not stop the rest.
    if (form == 805)
      read0805(path);
    else if (form == 900)
      read0900(path);
  }
  // Only read0900 can leave kind 0 here, since read0805 sets 2 or 3 on every record it appends.
  for (int i = 0; i < records.count(); ++i)
    if (records.get(i)->kind == 0) records.get(i)->kind = 2;
  records.sort(comparePresetNames);
  return true;
}

qocPartSettings* qocPartPresets::at(int index) const {
  return index >= 0 && index < records.count() ? records.get(index) : nullptr;
}
