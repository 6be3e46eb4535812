// Drum maps, drum channels and drum keys of a 6.0 file. A "drum.map"
// preset gives 32 drum entries per drum part (name, staff position, style,
// instrument key), a "drum.ch" preset the note of each of 64 instrument
// keys per port and channel. After the last line each entry's notes are
// looked up through its part's channels, then every sounding entry
// becomes a drum key of its part's rack slot with a drum-map record.

#include <cstring>
#include <new>

#include "qoTrace.h"
#include "qof0600.h"
#include "qofData.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qofDrumChannelKey.h"
#include "qofDrumEntry.h"
#include "qofPartRec.h"

static const char* const kDrumsTag = "qof0600";

// Entries of one "part" line, keys of one "ch" line.
static const int kPartDrumEntries = 32;
static const int kChannelKeys = 64;
// A note of 128 stands for no note.
static const int kDrumNoNote = 128;

// Port kinds of a drum-channel key.
static const int kDrumMidiPort = 1;
static const int kDrumAudioPort = 2;

bool qof0600::readDrumMapPreset(FILE* file, qofData&) {
  int partIndex = -1;
  // Not emptied by later "part" lines: a data line's values count across
  // every entry of the preset.
  qoPtrList<qofDrumEntry*> current;
  const char* p;
  while (nextTabEntry(file, &p)) {
    qoStr key = tab.text();
    if (key == "part") {
      partIndex = nextTabNumber(&p);
      for (int i = 0; i < kPartDrumEntries; ++i) {
        qofDrumEntry* entry = new (std::nothrow) qofDrumEntry();
        if (!entry) {
          traceLog("E:%s:%d\n", kDrumsTag, 1201);
          break;
        }
        entry->note = kDrumNoNote;
        entry->staffPosition = 0;
        entry->type = 6;
        entry->partIndex = partIndex;
        entry->head = 3;
        entry->stem = 1;
        entry->instrumentKey = -1;
        entry->audioNote = kDrumNoNote;
        entry->index = i;
        int before = drumMapEntries.count();
        drumMapEntries.append(entry);
        if (drumMapEntries.count() == before) {
          delete entry;
          traceLog("E:%s:%d\n", kDrumsTag, 1202);
          break;
        }
        current.append(entry);
      }
    } else if (key == "data" && partIndex >= 0) {
      qoStr name = withoutPrefix(nextTabText(&p), "drum.map.");
      // Values past the preset's entries have no entry to go to.
      for (int i = 0; moreTabValues(p) && i < current.count(); ++i) {
        qofDrumEntry* entry = current.get(i);
        qoStr value = nextTabText(&p);
        if (name == "name") {
          entry->name = value;
        } else if (name == "Y") {
          entry->staffPosition = value.toInt();
        } else if (name == "style") {
          int style = value.toInt();
          if (style >= 0 && style <= 6) entry->type = style - 1;
        } else if (name == "inst") {
          entry->instrumentKey = value.toInt() - 1;
        }
      }
    }
  }
  // A type never set by a style (6) keeps the entry's head, stem and mark 0.
  for (int i = 0; i < current.count(); ++i) normaliseDrumEntry(*current.get(i));
  return true;
}

bool qof0600::readDrumChannelPreset(FILE* file, qofData&) {
  int portKind = 0;
  int port = 0;
  int channel = 9;
  qoPtrList<qofDrumChannelKey*> current;  // not emptied by later "ch" lines
  const char* p;
  while (nextTabEntry(file, &p)) {
    qoStr key = tab.text();
    if (key == "slot") {
      qoStr slot = nextTabText(&p);
      if (slot == "port.midi") {
        portKind = kDrumMidiPort;
      } else if (slot == "port.audio") {
        portKind = kDrumAudioPort;
      }
    } else if (key == "port") {
      port = nextTabNumber(&p);
    } else if (key == "ch") {
      channel = nextTabNumber(&p);
      for (int i = 0; i < kChannelKeys; ++i) {
        qofDrumChannelKey* k = new (std::nothrow) qofDrumChannelKey();
        if (!k) {
          traceLog("E:%s:%d\n", kDrumsTag, 1203);
          break;
        }
        k->portKind = portKind;
        k->port = port;
        k->channel = channel;
        k->key = i;
        k->note = kDrumNoNote;
        int before = drumChannelKeys.count();
        drumChannelKeys.append(k);
        if (drumChannelKeys.count() == before) {
          delete k;
          traceLog("E:%s:%d\n", kDrumsTag, 1204);
          break;
        }
        current.append(k);
      }
    } else if (key == "data") {
      qoStr name = withoutPrefix(nextTabText(&p), "drum.ch.");
      if (name != "note") continue;
      // Before the first "ch" line, and past its keys, a value has no key.
      for (int i = 0; moreTabValues(p) && i < current.count(); ++i) current.get(i)->note = nextTabNumber(&p);
    }
  }
  return true;
}

qofDrumChannelKey* qof0600::findDrumChannelKey(int portKind, int port, int channel, int key) {
  for (int i = 0; i < drumChannelKeys.count(); ++i) {
    qofDrumChannelKey* k = drumChannelKeys.get(i);
    if (k->portKind == portKind && k->port == port && k->channel == channel && k->key == key) return k;
  }
  return nullptr;
}

bool qof0600::resolveDrumNotes(qofData& store) {
  qoDataRecordList& parts = store.lists[qofData::kPartList];
  for (int i = 0; i < drumMapEntries.count(); ++i) {
    qofDrumEntry* entry = drumMapEntries.get(i);
    if (entry->type < 0) {
      entry->note = -1;
      entry->audioNote = -1;
      continue;
    }
    // An entry of a part the file lacks keeps the notes it has.
    if (entry->partIndex < 0 || entry->partIndex >= parts.count()) continue;
    const qofPartRec60* part = static_cast<qofPartRec60*>(parts.at(entry->partIndex));
    if (part->partKind != 3) {
      entry->note = -1;
      entry->audioNote = -1;
      continue;
    }
    const qofDrumChannelKey* midi =
        findDrumChannelKey(kDrumMidiPort, part->midiPort, part->midiChannel, entry->instrumentKey);
    const qofDrumChannelKey* audio =
        findDrumChannelKey(kDrumAudioPort, part->audioPort, part->audioChannel, entry->instrumentKey);
    entry->note = midi && midi->note <= 127 ? midi->note : kDrumNoNote;
    entry->audioNote = audio && audio->note <= 127 ? audio->note : kDrumNoNote;
  }
  return true;
}

bool qof0600::addDrumKeys(qofData& store, int mode) {
  qoDataRecordList& parts = store.lists[qofData::kPartList];
  bool made = true;
  for (int i = 1; i < parts.count() && made; ++i) {
    const qofPartRec60* part = static_cast<qofPartRec60*>(parts.at(i));
    if (part->partKind != 3) continue;
    qofDataRec231* slot = store.findAssignment(part->rackSlotIndex);
    if (!slot) continue;
    int clef = 1;
    int clefRow = 0;
    findClef(&clef, &clefRow, store, i);
    int n = 0;
    for (int j = 0; j < drumMapEntries.count(); ++j) {
      const qofDrumEntry* drum = drumMapEntries.get(j);
      if (drum->partIndex != part->partIndex) continue;
      int note = mode == 2 ? drum->note : mode == 3 ? drum->audioNote : -1;
      if (note < 0) continue;
      qofDataRec198* key = addRackEntry(store, slot->number, 3, drum->name);
      if (!key) {
        made = false;
        break;
      }
      key->secondCode = n++;
      // The setup's last two bytes are the drum-key flag and the drum note;
      // an entry without a note plays middle C, flagged as not sounding.
      key->setup[15] = note > 127 ? 0 : 1;
      key->setup[16] = (unsigned char)(note > 127 ? 60 : note);
      key->namedSettingNumber = store.indexOfNamedSettingBySecondInt(part->partIndex);
      if (!addDrumMapRecord(store, *key, *drum, n, clef, clefRow)) {
        made = false;
        break;
      }
    }
  }
  // Every drum part has had its turn: neither list is needed any more.
  ::deleteOwnedItems(drumMapEntries);
  ::deleteOwnedItems(drumChannelKeys);
  return made;
}
