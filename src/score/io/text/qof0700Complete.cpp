// The completing steps of a 7.0 file. Its tables refer to one another by
// numbers only (articulations, ports and channels, part indexes); these
// steps link the working records by those numbers and make the store's
// channel settings, rack slots, rack entries, drum maps and part settings
// of them. Every number is looked up, never used as a list position: a
// number that names nothing (negative ones included) links nothing.

#include "qof0700.h"

#include <new>

#include "qoTrace.h"
#include "qofArtRec.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec154.h"
#include "qofDataRec155.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec231.h"
#include "qofLocalChRec.h"
#include "qofMidiPortRec.h"
#include "qofPartRec.h"
#include "qofRackSlotRec.h"

static const char* const kCompleteTag = "qof0700";

// Sub-entries of a normal part's rack slot, used or empty.
static const int kArtSubEntries = 8;

// Rack entry kinds.
static const int kInstrumentEntry = 1;
static const int kArtEntry = 2;
static const int kDrumKeyEntry = 3;

// The mode whose rack entries take an articulation's MIDI setting.
static const int kMidiArtMode = 2;

template <class Record>
static Record* completeAt(const qoDataRecordList& list, int i) {
  return static_cast<Record*>(list.at(i));
}

// An articulation's further articulations, and copies of its drum key for
// them, hang on the part and key of the articulation they name as parent.
static void linkArticulation(qofData& store, qofArtRec& art, qoPtrList<qofPartDrumRec*>& copies) {
  if (art.parentArtNumber < 0) {
    qofPartRec60* part = store.findPartLineBySource(art.artNumber);
    if (part) part->art = &art;
    qofPartDrumRec* key = store.findPartDrumByThird(art.artNumber);
    if (key) key->art = &art;
    return;
  }
  const qofArtRec* parent = store.findArt(art.parentArtNumber);
  if (!parent) return;
  qofPartRec60* part = store.findPartLineBySource(parent->artNumber);
  if (part) part->furtherArts.append(&art);
  qofPartDrumRec* key = store.findPartDrumByThird(parent->artNumber);
  if (!key) return;
  qofPartDrumRec* copy = key->clone();
  if (!copy) return;
  copy->art = &art;
  int before = copies.count();
  copies.append(copy);
  if (copies.count() == before) {
    delete copy;
    traceLog("E:%s:%d\n", kCompleteTag, 541);
  }
}

bool qof0700::linkRecords(qofData& store) {
  const qoDataRecordList& locals = store.lists[qofData::kLocalChannelList];
  for (int i = 0; i < locals.count(); ++i) {
    qofLocalChRec* channel = completeAt<qofLocalChRec>(locals, i);
    store.collectLocalChannelParams(channel->params, channel->channelNumber);
  }
  const qoDataRecordList& midiChannels = store.lists[qofData::kMidiChannelList];
  for (int i = 0; i < midiChannels.count(); ++i) {
    qofMidiChRec* channel = completeAt<qofMidiChRec>(midiChannels, i);
    store.collectRackSlots(channel->params, channel->portNumber, channel->channel);
  }
  const qoDataRecordList& audioChannels = store.lists[qofData::kAudioChannelList];
  for (int i = 0; i < audioChannels.count(); ++i) {
    qofAudioChRec* channel = completeAt<qofAudioChRec>(audioChannels, i);
    store.collectAudioChannelParams(channel->params, channel->portNumber, channel->channel);
  }

  const qoDataRecordList& artLocals = store.lists[qofData::kArtLocalList];
  for (int i = 0; i < artLocals.count(); ++i) {
    qofArtLocalRec* setting = completeAt<qofArtLocalRec>(artLocals, i);
    qofArtRec* art = store.findArt(setting->artNumber);
    if (art) art->local = setting;
  }
  const qoDataRecordList& artMidis = store.lists[qofData::kArtMidiList];
  for (int i = 0; i < artMidis.count(); ++i) {
    qofArtMidiRec* setting = completeAt<qofArtMidiRec>(artMidis, i);
    qofArtRec* art = store.findArt(setting->artNumber);
    if (art) art->midi = setting;
  }
  const qoDataRecordList& artVsts = store.lists[qofData::kArtVstList];
  for (int i = 0; i < artVsts.count(); ++i) {
    qofArtVstRec* setting = completeAt<qofArtVstRec>(artVsts, i);
    qofArtRec* art = store.findArt(setting->artNumber);
    if (art) art->vst = setting;
  }

  // The copies join the key list only after every articulation is linked,
  // so a copy is never taken for a key of its own. A copy is not the key
  // the file numbered: it is numbered by its place in the list.
  qoPtrList<qofPartDrumRec*> copies;
  const qoDataRecordList& arts = store.lists[qofData::kArtList];
  for (int i = 0; i < arts.count(); ++i) linkArticulation(store, *completeAt<qofArtRec>(arts, i), copies);
  qoDataRecordList& keys = store.lists[qofData::kPartDrumList];
  for (int i = 0; i < copies.count(); ++i) {
    copies.get(i)->keyNumber = keys.count();
    if (!qofData::adopt(&keys, copies.get(i))) traceLog("E:%s:%d\n", kCompleteTag, 542);
  }

  for (int i = 0; i < keys.count(); ++i) {
    qofPartDrumRec* key = completeAt<qofPartDrumRec>(keys, i);
    qofPartRec60* part = store.findPartLine(key->partIndex);
    if (part) part->drumKeys.append(key);
  }
  return true;
}

bool qof0700::convertArtMidi(qofData& store) {
  const qoDataRecordList& artMidis = store.lists[qofData::kArtMidiList];
  qoDataRecordList* settings = store.list(qofDataRec155::kKind);
  for (int i = 0; i < artMidis.count(); ++i) {
    qofArtMidiRec* setting = completeAt<qofArtMidiRec>(artMidis, i);
    // The first setting on a port the file lacks ends the step: it and
    // every setting after it keep no channel settings.
    const qofMidiPortRec* port = store.findMidiPort(setting->portNumber);
    if (!port) return true;
    qofDataRec155* r = new (std::nothrow) qofDataRec155();
    if (r) {
      r->number = settings->count();
      r->name = port->instanceName;
      r->portNumber = (unsigned char)(port->modulePort & 0xFF);
      r->channelNumber = (unsigned char)(setting->channel & 0xFF);
    }
    if (!qofData::adopt(settings, r)) {
      traceLog("E:%s:%d\n", kCompleteTag, 543);
      return false;
    }
    setting->settingsIndex = r->number;
  }
  return true;
}

bool qof0700::convertPartSoundsByKind(qofData& store, int mode) {
  const qoDataRecordList& parts = store.lists[qofData::kPartList];
  for (int i = 0; i < parts.count(); ++i) {
    int kind = completeAt<qofPartRec60>(parts, i)->partKind;
    if (kind == 2) {
      convertNormalPartSound(store, mode, i);
    } else if (kind == 3) {
      convertDrumPartSound(store, mode, i);
    }
  }
  return true;
}

// The part's rack slot of the kind with its instrument entry, named after
// the part; the part then carries the slot and, as its articulation
// number, the instrument entry's index. None when a record cannot be made.
static qofDataRec231* addPartSlot(qof0700& reader, qofData& store, int mode, qofPartRec60& part, int slotKind) {
  qofDataRec231* slot = reader.addRackSlot(store, slotKind, part.name);
  if (!slot) return nullptr;
  qofDataRec198* entry = reader.addArtRackEntry(store, mode, slot->number, kInstrumentEntry, part.art);
  if (!entry) return nullptr;
  entry->name = slot->name;
  part.rackSlotIndex = slot->number;
  part.artNumber = entry->number;
  return slot;
}

bool qof0700::convertNormalPartSound(qofData& store, int mode, int part) {
  const qoDataRecordList& parts = store.lists[qofData::kPartList];
  if (part < 0 || part >= parts.count()) return false;
  qofPartRec60& p = *completeAt<qofPartRec60>(parts, part);
  qofDataRec231* slot = addPartSlot(*this, store, mode, p, 1);
  if (!slot) return false;
  // Always eight sub-entries: the first further articulations, then empty
  // ones; articulations past the eighth have no place.
  for (int k = 0; k < kArtSubEntries; ++k) {
    qofArtRec* art = k < p.furtherArts.count() ? p.furtherArts.get(k) : nullptr;
    qofDataRec198* entry = addArtRackEntry(store, mode, slot->number, kArtEntry, art);
    if (!entry) return false;
    entry->secondCode = k;
  }
  return true;
}

bool qof0700::convertDrumPartSound(qofData& store, int mode, int part) {
  const qoDataRecordList& parts = store.lists[qofData::kPartList];
  if (part < 0 || part >= parts.count()) return false;
  qofPartRec60& p = *completeAt<qofPartRec60>(parts, part);
  qofDataRec231* slot = addPartSlot(*this, store, mode, p, 2);
  if (!slot) return false;
  for (int k = 0; k < p.drumKeys.count(); ++k) {
    const qofPartDrumRec* key = p.drumKeys.get(k);
    qofDataRec198* entry = addArtRackEntry(store, mode, slot->number, kDrumKeyEntry, key->art);
    if (!entry) return false;
    entry->secondCode = k;
    if (!addDrumMapEntry(store, entry->number, *key)) return false;
  }
  return true;
}

qofDataRec198* qof0700::addArtRackEntry(qofData& store, int mode, int slot, int entryKind, qofArtRec* art) {
  qofDataRec198* entry = addRackEntry(store, slot, entryKind, qoStr());
  if (!entry || !art) return entry;
  if (entryKind == kArtEntry) {
    entry->secondText = art->secondText;
    // Only a name that begins with "T" names the entry, without the "T".
    if (art->name.length() > 0 && art->name.text()[0] == 'T') entry->name = qoStr(art->name.text() + 1);
  } else if (entryKind == kDrumKeyEntry) {
    entry->name = art->secondText;
  } else {
    entry->secondText = art->secondText;
  }
  // The built-in source and plug-in forms belong to other modes, which no
  // 7.0 file asks for.
  if (mode == kMidiArtMode) applyMidiArt(*entry, store, *art);
  return entry;
}

bool qof0700::applyMidiArt(qofDataRec198& entry, qofData& store, qofArtRec& art) {
  const qofArtMidiRec* setting = art.midi;
  if (!setting) return true;
  // The value flag and value take the last two of the five sound bytes.
  entry.soundValues[3] = setting->valueFlag;
  entry.soundValues[4] = (unsigned char)(setting->value & 0xFF);
  entry.namedSettingNumber = setting->settingsIndex;
  // A setting on a channel the file lacks keeps the entry's defaults.
  copyChannelSettings(entry, store, setting->portNumber, setting->channel);
  return true;
}

bool qof0700::addDrumMapEntry(qofData& store, int entryIndex, const qofPartDrumRec& key) {
  qoDataRecordList* maps = store.list(qofDataRec154::kKind);
  qofDataRec154* map = new (std::nothrow) qofDataRec154();
  if (map) {
    map->number = maps->count();
    map->secondNumber = entryIndex;
    map->code1 = key.position;
    map->code2 = key.headKind;
    map->code3 = key.direction;
    map->value = key.soundNumber;
    map->articulation = 0;
    if (key.art && key.art->name == "Saccent") {
      map->articulation = 1;
    } else if (key.art && key.art->name == "Sopen") {
      map->articulation = 2;
    }
  }
  if (!qofData::adopt(maps, map)) {
    traceLog("E:%s:%d\n", kCompleteTag, 544);
    return false;
  }
  return true;
}

bool qof0700::convertParts(qofData& store) {
  // The part table's clef stands as written; no item is asked.
  return addPartSettings(store, false);
}
