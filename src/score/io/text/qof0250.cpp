/*
 * Reads a 2.5 text score in two stages: the sections fill the store's lists in file order, then a
 * fixed run of conversion passes turns channels, parts and drums into their final records. Most
 * sections go to the 2.0 methods; note lines, drum parts and the drum section are handled here.
 * The drum section fills drumEntries, which convertDrumMap later combines with each drum part and
 * then deletes. Items are placed by group and bar, so the frame section has to come before the
 * item section in the file.
 */
#include "qof0250.h"

#include <new>

#include "qoFsMem.h"
#include "qoTrace.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofDataRec154.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qofDrumEntry.h"
#include "qofPartRec.h"

static const char* const kReader25Tag = "qof0250";

qof0250::qof0250() {}

// convertDrumMap deletes the entries too; this covers a reader that got as far as the drum section
// but not to the conversion. Both calls on one list rely on deleteOwnedItems leaving it empty.
qof0250::~qof0250() {
  ::deleteOwnedItems(drumEntries);
}

// False means the file could not be opened. The section and conversion results are not looked at,
// so a failed section leaves what it had read in the store and the rest still runs.
bool qof0250::readFile(qoStr path, qofData& store) {
  FILE* file = openScore(path, store);
  if (!file) return false;
  while (readLine(file)) {
    const char* p = scanner.readField(line);
    qoStr key = scanner.text();
    // The body is empty because readValueKey has already done the work when it returns true. A key
    // that matches nothing is passed over.
    if (readValueKey(key, p, store)) {
    } else if (key == "effect") {
      readEffectSection(file, store);
    } else if (key == "channel") {
      readChannelSection(file, store);
    } else if (key == "part") {
      readPartSection(file, store);
    } else if (key == "frame") {
      readFrameSection(file, store);
    } else if (key == "mgn") {
      readMgnSection(file, store);
    } else if (key == "item") {
      readItemSection(file, store);
    } else if (key == "drum") {
      // The default instruments are made in here, so a file without a "drum" line has no drum
      // entries and its drum parts get no drum keys.
      readDrumSection(file, store);
    }
  }
  fclose(file);
  store.sortItemsByPlace();
  addDefaultModule(store);
  addEffectSetup(store);
  convertChannels(store);
  convertPartSounds(store);
  // The drum keys look up the channel settings and the part's rack slot,
  // so they come after both.
  convertDrumMap(store);
  convertParts(store);
  return true;
}

bool qof0250::readItemLine(qofDataRec148& item, const char* rest, int size, qofData& store, int* companion) {
  *companion = 0;
  item.data1.reset();
  item.data2.reset();
  item.data3.reset();
  const char* p = rest;
  item.numbers[0] = nextNumber(&p);
  item.numbers[1] = nextNumber(&p);
  int code = nextNumber(&p);
  // The 2.0 method gets the line from its start and reads the two numbers and the code again, so
  // nothing read here may be taken off rest.
  if (code != 20000) return qof0200::readItemLine(item, rest, size, store, companion);
  // No range in adjustItemRow covers 20000, so a note keeps the row given in the file.
  adjustItemRow(item, code);
  item.data1.writeInt32(item.numbers[0]);
  item.data1.writeUInt8(item.numbers[1] & 0xFF);
  item.data1.writeUInt16(7);
  item.keyword = "note";
  qoFsMem& data = item.data2;
  data.writeUInt8(0);
  for (int i = 0; i < 3; ++i) data.writeUInt8(nextNumber(&p) & 0xFF);
  // Bit 0: the filled head style; bit 8: the drum head form.
  int flags = nextNumber(&p);
  // Flags 257 have both bits set and give the bytes 2 and 3; flags 1 give 2 and 2, and flags 0
  // give 1 and 2.
  data.writeUInt8((flags & 1) ? 2 : 1);
  data.writeUInt8((flags & 0x100) ? 3 : 2);
  *companion = nextNumber(&p);
  beginProperties(item.data3, 0);
  return true;
}

// One part's failure does not stop the others, and the result is true either way. Drum parts must
// pass through here before convertDrumMap, which finds their slot by the rackSlotIndex set on this
// path.
bool qof0250::convertPartSounds(qofData& store) {
  qoDataRecordList& parts = store.lists[qofData::kPartEntryList];
  // The first part is the conductor, which has no sound.
  for (int i = 1; i < parts.count(); ++i) {
    qofPartRec* part = static_cast<qofPartRec*>(parts.at(i));
    if (part->partKind == 2) {
      convertPartSound(store, i);
    } else if (part->partKind == 3) {
      convertDrumPartSound(store, *part);
    }
  }
  return true;
}

bool qof0250::normaliseDrumEntry(qofDrumEntry& entry) {
  // The columns are head, stem and mark, and the type picks the row: type 3 gives head 3, stem -1
  // and mark 1.
  static const int kForms[6][3] = {{2, -1, 0}, {3, -1, 0}, {3, -1, 2}, {3, -1, 1}, {2, 1, 0}, {3, 1, 0}};
  // Another type keeps the defaults the entry was made with.
  if (entry.type < 0 || entry.type > 5) return true;
  entry.head = kForms[entry.type][0];
  entry.stem = kForms[entry.type][1];
  entry.mark = kForms[entry.type][2];
  return true;
}

bool qof0250::appendDrumEntry(qofDrumEntry* entry) {
  int before = drumEntries.count();
  drumEntries.append(entry);
  // An unchanged count is the sign that the list could not grow. The entry is then deleted, so
  // callers must not touch it after a false result.
  if (drumEntries.count() == before) {
    delete entry;
    return false;
  }
  return true;
}

bool qof0250::readDrumSection(FILE* file, qofData&) {
  int counter = 0;
  const char* p;
  while (nextEntry(file, &p)) {
    qofDrumEntry* entry = new (std::nothrow) qofDrumEntry();
    if (!entry) {
      traceLog("E:%s:%d\n", kReader25Tag, 501);
      return false;
    }
    entry->index = counter++;
    // The entry's first field, left in scanner by nextEntry, is not used here; the note is the
    // second.
    entry->note = nextNumber(&p);
    // Read and dropped, to bring p to the staff position.
    nextNumber(&p);
    entry->staffPosition = nextNumber(&p);
    entry->type = nextNumber(&p);
    scanner.readField(p);
    entry->name = scanner.text();
    normaliseDrumEntry(*entry);
    if (!appendDrumEntry(entry)) {
      traceLog("E:%s:%d\n", kReader25Tag, 502);
      return false;
    }
  }
  // Entries from an earlier drum section count as well, so the defaults are added when the list is
  // still empty and do not mix with instruments from the file.
  if (drumEntries.count() > 0) return true;
  struct DefaultDrum {
    const char* name;
    int note;
    int staffPosition;
    int type;
  };
  static const DefaultDrum kDefaults[] = {
      {"Bass Drum", 36, 9, 4},    {"Snare Drum", 38, 5, 0},  {"Pedal Hi-Hat", 44, 11, 5}, {"Close Hi-Hat", 42, 1, 1},
      {"Open Hi-Hat", 46, 1, 2},  {"Crash Cymbal", 49, -1, 3}, {"Ride Cymbal", 51, -1, 1}, {"Tom 1", 50, 2, 0},
      {"Tom 2", 47, 3, 0},        {"Tom 3", 43, 4, 0},
  };
  for (int i = 0; i < (int)(sizeof kDefaults / sizeof kDefaults[0]); ++i) {
    qofDrumEntry* entry = new (std::nothrow) qofDrumEntry();
    if (!entry) {
      traceLog("E:%s:%d\n", kReader25Tag, 503);
      return false;
    }
    entry->index = i;
    entry->name = kDefaults[i].name;
    entry->note = kDefaults[i].note;
    entry->staffPosition = kDefaults[i].staffPosition;
    entry->type = kDefaults[i].type;
    // The defaults give a type as the file does, so they need the same step: "Bass Drum" with type
    // 4 gets head 2, stem 1 and mark 0.
    normaliseDrumEntry(*entry);
    if (!appendDrumEntry(entry)) {
      traceLog("E:%s:%d\n", kReader25Tag, 504);
      return false;
    }
  }
  return true;
}

bool qof0250::convertDrumPartSound(qofData& store, qofPartRec& part) {
  qofDataRec231* slot = addRackSlot(store, 2, part.name);
  if (!slot) return false;
  qofDataRec198* entry = addRackEntry(store, slot->number, 1, slot->name);
  if (!entry) return false;
  entry->namedSettingNumber = store.indexOfNamedSettingBySecondInt(part.channelNumber);
  copyInstrumentSettings(*entry, store, part.channelNumber);
  // Set last, so a part whose slot or entry could not be made keeps its former index.
  part.rackSlotIndex = slot->number;
  return true;
}

// Ties one drum instrument to its key through secondNumber and works out its row. Staff position 5
// with clefRow 0 gives 11 under clef 1, -1 under clef 2 and 5 under another clef.
bool qof0250::addDrumMapRecord(qofData& store, const qofDataRec198& key, const qofDrumEntry& drum, int code, int clef,
                               int clefRow) {
  qoDataRecordList* maps = store.list(qofDataRec154::kKind);
  qofDataRec154* map = new (std::nothrow) qofDataRec154();
  if (map) {
    map->number = maps->count();
    map->secondNumber = key.number;
    map->code1 = code;
    map->code2 = drum.head;
    map->code3 = drum.stem;
    // Staff positions are written for a staff without clef: the part's
    // first clef shifts them (G +6, F -6) and adds its own row.
    map->value = drum.staffPosition + (clef == 1 ? 6 : clef == 2 ? -6 : 0) + clefRow;
    map->articulation = drum.mark;
  }
  if (!qofData::adopt(maps, map)) {
    traceLog("E:%s:%d\n", kReader25Tag, 511);
    return false;
  }
  return true;
}

// Makes one key and one map record for each pair of drum part and drum entry, so two drum parts
// and ten instruments give twenty of each. The first failure ends both loops through made. The
// entries are deleted on the way out even then, so a second call would make nothing.
bool qof0250::convertDrumMap(qofData& store) {
  qoDataRecordList& parts = store.lists[qofData::kPartEntryList];
  bool made = true;
  for (int i = 1; i < parts.count() && made; ++i) {
    const qofPartRec* part = static_cast<qofPartRec*>(parts.at(i));
    if (part->partKind != 3) continue;
    qofDataRec231* slot = store.findAssignment(part->rackSlotIndex);
    // A part without a slot is passed over and is not a failure.
    if (!slot) continue;
    int clef = 1;
    int clefRow = 0;
    findClef(&clef, &clefRow, store, i);
    for (int j = 0; j < drumEntries.count(); ++j) {
      const qofDrumEntry* drum = drumEntries.get(j);
      qofDataRec198* key = addRackEntry(store, slot->number, 3, drum->name);
      if (!key) {
        made = false;
        break;
      }
      // The key takes the entry's place in the list, while the map record below is given the
      // entry's own index.
      key->secondCode = j;
      // The setup's last two bytes are the drum-key flag and the drum note.
      key->setup[15] = 1;
      key->setup[16] = (unsigned char)(drum->note & 0xFF);
      key->namedSettingNumber = store.indexOfNamedSettingBySecondInt(part->channelNumber);
      if (!addDrumMapRecord(store, *key, *drum, drum->index, clef, clefRow)) {
        made = false;
        break;
      }
    }
  }
  // Every drum part has had its turn: the entries are no longer needed.
  ::deleteOwnedItems(drumEntries);
  return made;
}
