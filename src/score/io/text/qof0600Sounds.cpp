// The steps after the last line of a 6.0 file that work part by part: a
// channel-settings record named after each part's bound sound, the rack
// slot and instrument entry of every normal and drum part with the
// settings of its MIDI channel, and one part-settings record per part.

#include <new>

#include "qoTrace.h"
#include "qof0600.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec155.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofMidiPortRec.h"
#include "qofPartRec.h"
#include "qofRackSlotRec.h"

static const char* const kSoundsTag = "qof0600";

// Conversion modes: which port of a part names its sound.
static const int kSoundMidiMode = 2;
static const int kSoundAudioMode = 3;

static qofPartRec60* soundPartAt(qofData& store, int i) {
  return static_cast<qofPartRec60*>(store.lists[qofData::kPartList].at(i));
}

bool qof0600::convertChannelsByModule(qofData& store, int mode) {
  qoDataRecordList& parts = store.lists[qofData::kPartList];
  qoDataRecordList* settings = store.list(qofDataRec155::kKind);
  // The conductor, first in the list, has no sound.
  for (int i = 1; i < parts.count(); ++i) {
    const qofPartRec60* part = soundPartAt(store, i);
    qofDataRec155* r = new (std::nothrow) qofDataRec155();
    if (!r) {
      traceLog("E:%s:%d\n", kSoundsTag, 1191);
      return false;
    }
    r->number = settings->count();
    // The rack entries find their settings by the part's index.
    r->numbers[1] = part->partIndex;
    if (mode == kSoundMidiMode) {
      qofMidiPortRec* port = store.findMidiPort(part->midiPort);
      if (port) {
        r->name = port->instanceName;
        r->portNumber = (unsigned char)(port->modulePort & 0xFF);
        r->channelNumber = (unsigned char)(part->midiChannel & 0xFF);
      }
    } else if (mode == kSoundAudioMode) {
      qofAudioPortRec* port = store.findAudioPort(part->audioPort);
      if (port && port->portKind == 2) {
        qofDataRec199* module = store.findPortByLink(port->plugNumber);
        if (module) {
          r->name = module->deviceName;
          r->portNumber = (unsigned char)(module->number & 0xFF);
        }
        r->channelNumber = (unsigned char)(part->audioChannel & 0xFF);
      } else if (port && port->portKind == 1) {
        qofAudioRackChRec* channel = store.findRackChannel(part->audioPort, part->audioChannel);
        if (channel) {
          qofDataRec199* module = store.findPortByLink(channel->plugNumber);
          if (module) {
            r->name = module->deviceName;
            r->portNumber = (unsigned char)(module->number & 0xFF);
          }
          r->channelNumber = (unsigned char)(channel->plugChannel & 0xFF);
        }
      }
    }
    r->secondText = part->name;
    if (!qofData::adopt(settings, r)) {
      traceLog("E:%s:%d\n", kSoundsTag, 1192);
      return false;
    }
  }
  return true;
}

bool qof0600::convertPartSoundsByKind(qofData& store, int mode) {
  qoDataRecordList& parts = store.lists[qofData::kPartList];
  for (int i = 1; i < parts.count(); ++i) {
    int kind = soundPartAt(store, i)->partKind;
    if (kind == 2) {
      convertNormalPartSound(store, mode, i);
    } else if (kind == 3) {
      convertDrumPartSound(store, mode, i);
    }
  }
  return true;
}

// The part's rack slot of the kind and its instrument entry with the
// settings of the part's MIDI channel; none when a record cannot be made.
static qofDataRec231* addSoundSlot(qof0600& reader, qofData& store, qofPartRec60& part, int slotKind) {
  qofDataRec231* slot = reader.addRackSlot(store, slotKind, part.name);
  if (!slot) return nullptr;
  qofDataRec198* entry = reader.addRackEntry(store, slot->number, 1, slot->name);
  if (!entry) return nullptr;
  entry->namedSettingNumber = store.indexOfNamedSettingBySecondInt(part.partIndex);
  reader.copyChannelSettings(*entry, store, part.midiPort, part.midiChannel);
  part.rackSlotIndex = slot->number;
  return slot;
}

// The mode is for the 7.0 reader's forms; a 6.0 part always sounds through
// its MIDI channel.
bool qof0600::convertNormalPartSound(qofData& store, int, int part) {
  if (part < 0 || part >= store.lists[qofData::kPartList].count()) return false;
  qofDataRec231* slot = addSoundSlot(*this, store, *soundPartAt(store, part), 1);
  if (!slot) return false;
  // The slot's eight empty sub-slot places.
  for (int n = 0; n < 8; ++n) {
    qofDataRec198* place = addRackEntry(store, slot->number, 2, qoStr());
    if (!place) return false;
    place->secondCode = n;
  }
  return true;
}

bool qof0600::convertDrumPartSound(qofData& store, int, int part) {
  if (part < 0 || part >= store.lists[qofData::kPartList].count()) return false;
  return addSoundSlot(*this, store, *soundPartAt(store, part), 2) != nullptr;
}

bool qof0600::copyChannelSettings(qofDataRec198& entry, qofData& store, int port, int channel) {
  qofMidiChRec* source = store.findMidiChannel(port, channel);
  if (!source) return false;
  entry.value3 = source->channelMode;
  for (int i = 0; i < source->params.count(); ++i) {
    const qofRackSlotRec* param = source->params.get(i);
    readChannelParam(entry, param->key, param->value);
  }
  return true;
}

bool qof0600::convertParts(qofData& store) {
  return addPartSettings(store, true);
}

bool qof0600::addPartSettings(qofData& store, bool clefFromItems) {
  qoDataRecordList& parts = store.lists[qofData::kPartList];
  qoDataRecordList* settings = store.list(qofDataRec197::kKind);
  for (int i = 0; i < parts.count(); ++i) {
    const qofPartRec60* part = soundPartAt(store, i);
    qofDataRec197* r = new (std::nothrow) qofDataRec197();
    if (!r) {
      traceLog("E:%s:%d\n", kSoundsTag, 1193);
      return false;
    }
    r->partIndex = settings->count();
    r->name = part->name;
    // A part of another kind keeps the record's default kind.
    if (part->partKind >= 1 && part->partKind <= 3) r->partKind = part->partKind;
    r->staffKind = part->staffKind;
    r->clefCode = part->clef;
    r->clefPos = part->clefRow;
    if (clefFromItems && (part->partKind == 2 || part->partKind == 3)) {
      int clef = 1;
      int row = 0;
      findClef(&clef, &row, store, i);
      r->clefCode = clef;
      r->clefPos = row;
    }
    r->ledgerAbove = part->layout1;
    r->ledgerBelow = part->layout2;
    r->extraFlag = part->flag;
    r->shown = part->shown;
    r->played = part->played;
    r->shortName = part->shortName;
    r->assignmentNumber = part->rackSlotIndex;
    r->instrumentRef[0] = part->option;
    // The link number: the part's articulation (in a 7.0 file, for normal
    // and drum parts, the instrument entry's index by now).
    r->sourceNumber = part->artNumber;
    if (!qofData::adopt(settings, r)) {
      traceLog("E:%s:%d\n", kSoundsTag, 1194);
      return false;
    }
  }
  return true;
}
