// The steps after the last line of a 2.0 file: the default sound module,
// the system effects of its port, and the channel, rack and part records
// made from the channel and part entries. A 2.0 file names no module,
// rack or effect unit, so these come from fixed defaults.

#include <new>

#include "mdefInfo.h"
#include "qoFsMem.h"
#include "qoTrace.h"
#include "qof0200.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofDataRec155.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec174.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofPartRec.h"
#include "suRack.h"

// The reader's other steps log under this same tag, so the numbers here, from 401 up, must stay
// different from theirs.
static const char* const kConvertTag = "qof0200";

bool qof0200::addDefaultModule(qofData& store) {
  suRack* rack = suRack::instance();
  mdefInfo* gs = rack ? rack->definitions.findByLabel("GS") : nullptr;
  // With no rack or no such definition the import still succeeds: defaultModule keeps its starting
  // name and no port is made, so addEffectSetup then adds nothing.
  if (!gs) return true;
  defaultModule = gs->label;
  qoDataRecordList* modules = store.list(qofDataRec199::kKind);
  qofDataRec199* module = new (std::nothrow) qofDataRec199();
  if (module) {
    // Records are numbered by the list's length before they are added, so the number equals the
    // record's index. The port below points to the module by this number, and the device to the
    // port.
    module->number = modules->count();
    module->deviceName = defaultModule;
    module->portFlags[1] = 9;
    module->portFlags[2] = 1;
    module->portFlags[3] = 1;
    module->firstValue = 16;
    module->lastFlag = 0;
  }
  // A failed new reaches adopt as null, and the false result is the single way out for both
  // failures. The lines below use the record unchecked and depend on that.
  if (!qofData::adopt(modules, module)) {
    traceLog("E:%s:%d\n", kConvertTag, 401);
    return false;
  }
  qoDataRecordList* ports = store.list(qofDataRec159::kKind);
  qofDataRec159* port = new (std::nothrow) qofDataRec159();
  if (port) {
    port->number = ports->count();
    port->portNumber = module->number;
    port->moduleName = gs->name;
  }
  if (!qofData::adopt(ports, port)) {
    traceLog("E:%s:%d\n", kConvertTag, 402);
    return false;
  }
  qoDataRecordList* devices = store.list(qofDataRec160::kKind);
  qofDataRec160* device = new (std::nothrow) qofDataRec160();
  if (device) {
    device->number = devices->count();
    device->bindingNumber = port->number;
    device->code = 0;
    device->deviceName = "MIDI MAPPER";
  }
  if (!qofData::adopt(devices, device)) {
    traceLog("E:%s:%d\n", kConvertTag, 403);
    return false;
  }
  return true;
}

bool qof0200::addEffectSetup(qofData& store) {
  qoDataRecordList* ports = store.list(qofDataRec159::kKind);
  if (ports->count() == 0) return true;
  qoDataRecordList* setups = store.list(qofDataRec174::kKind);
  qofDataRec174* setup = new (std::nothrow) qofDataRec174();
  // The messages belong to the store's first port.
  if (setup) setup->number = static_cast<qofDataRec159*>(ports->at(0))->number;
  if (!qofData::adopt(setups, setup)) {
    traceLog("E:%s:%d\n", kConvertTag, 411);
    return false;
  }
  // The setup is already in the store when its data is filled, so a false result from here does
  // not take it out again.
  return buildSystemEffects(setup->data);
}

bool qof0200::convertChannels(qofData& store) {
  qoDataRecordList& channels = store.lists[qofData::kChannelEntryList];
  qoDataRecordList* settings = store.list(qofDataRec155::kKind);
  for (int i = 0; i < channels.count(); ++i) {
    const qofChannelRec* channel = static_cast<qofChannelRec*>(channels.at(i));
    qofDataRec155* r = new (std::nothrow) qofDataRec155();
    if (r) {
      r->number = settings->count();
      // Each channel gets the module name, since the channel lines carry none of their own.
      r->name = defaultModule;
      r->portNumber = 0;
      r->channelNumber = channel->channelNumber;
      r->numbers[1] = channel->channelNumber;  // the channel as a number
      // convertParts falls back on this text for a part without a name.
      r->secondText = channel->name;
    }
    if (!qofData::adopt(settings, r)) {
      traceLog("E:%s:%d\n", kConvertTag, 421);
      return false;
    }
  }
  return true;
}

bool qof0200::convertPartSounds(qofData& store) {
  qoDataRecordList& parts = store.lists[qofData::kPartEntryList];
  // The first part is the conductor, which has no sound.
  for (int i = 1; i < parts.count(); ++i) convertPartSound(store, i);
  return true;
}

// Makes one rack slot for the part with nine entries: the instrument and eight effect places.
// Starting from empty lists, part 1 gets slot 0 and entries 0 to 8, part 2 gets slot 1 and entries
// 9 to 17.
bool qof0200::convertPartSound(qofData& store, int partIndex) {
  qoDataRecordList& parts = store.lists[qofData::kPartEntryList];
  if (partIndex < 0 || partIndex >= parts.count()) return false;
  qofPartRec* part = static_cast<qofPartRec*>(parts.at(partIndex));
  qofDataRec231* slot = addRackSlot(store, 1, part->name);
  if (!slot) return false;
  qofDataRec198* entry = addRackEntry(store, slot->number, 1, slot->name);
  if (!entry) return false;
  entry->namedSettingNumber = store.indexOfNamedSettingBySecondInt(part->channelNumber);
  // When the part's channel has an entry, its name replaces the slot name given to the instrument
  // just above.
  copyInstrumentSettings(*entry, store, part->channelNumber);
  // Kept on the working part entry so that convertParts can copy it to the final part record.
  part->rackSlotIndex = slot->number;
  // The slot's eight empty effect places.
  for (int n = 0; n < 8; ++n) {
    qofDataRec198* place = addRackEntry(store, slot->number, 2, qoStr());
    if (!place) return false;
    // The place's position within the slot, 0 to 7; its number runs on through the whole entry
    // list.
    place->secondCode = n;
  }
  return true;
}

qofDataRec231* qof0200::addRackSlot(qofData& store, int kind, qoStr name) {
  qoDataRecordList* slots = store.list(qofDataRec231::kKind);
  qofDataRec231* slot = new (std::nothrow) qofDataRec231();
  if (slot) {
    slot->number = slots->count();
    slot->kind = kind;
    slot->name = name;
  }
  if (!qofData::adopt(slots, slot)) {
    traceLog("E:%s:%d\n", kConvertTag, 431);
    return nullptr;
  }
  return slot;
}

qofDataRec198* qof0200::addRackEntry(qofData& store, int slot, int kind, qoStr name) {
  qoDataRecordList* entries = store.list(qofDataRec198::kKind);
  qofDataRec198* entry = new (std::nothrow) qofDataRec198();
  if (entry) {
    entry->number = entries->count();
    entry->role = kind;
    entry->name = name;
    // This ties the entry to its slot, as all slots share one entry list.
    entry->assignmentNumber = slot;
    // Every entry starts with the dynamics' softest and loudest velocity
    // and curve (setup bytes 13 to 15) at 64, 127 and 0; the five sound
    // values are not these.
    entry->setup[12] = 64;
    entry->setup[13] = 127;
    entry->setup[14] = 0;
  }
  if (!qofData::adopt(entries, entry)) {
    traceLog("E:%s:%d\n", kConvertTag, 432);
    return nullptr;
  }
  return entry;
}

bool qof0200::copyInstrumentSettings(qofDataRec198& entry, qofData& store, int channelNumber) {
  qofChannelRec* channel = store.findFormatLineByByte(channelNumber);
  // A part may use a channel the file never described; the entry then keeps its defaults, and that
  // is no failure.
  if (!channel) return true;
  entry.name = channel->name;
  entry.value3 = channel->channelKind;
  entry.program = channel->program;
  entry.bankMsb = channel->bankMsb;
  // readChannelFields does not read this value, so after a plain 2.0 channel line it is still the
  // channel record's default.
  entry.bankLsb = channel->bankLsb;
  entry.volume = channel->volume;
  entry.pan = channel->pan;
  entry.reverbSend = channel->send1;
  entry.chorusSend = channel->send2;
  entry.delaySend = channel->send3;
  entry.fourBytes[0] = (unsigned char)(channel->extraSetting & 0xFF);
  return true;
}

// Looks the key up in a table of member pointers, so a further parameter takes only a further row.
// A key not in the table changes nothing and still gives true.
bool qof0200::readChannelParam(qofDataRec198& entry, qoStr key, qoStr value) {
  struct Param {
    const char* key;
    unsigned char qofDataRec198::*field;
  };
  static const Param kParams[] = {
      {"pg", &qofDataRec198::program},         {"bank.msb", &qofDataRec198::bankMsb},
      {"bank.lsb", &qofDataRec198::bankLsb},   {"vol", &qofDataRec198::volume},
      {"pan", &qofDataRec198::pan},            {"exp", &qofDataRec198::expression},
      {"snd.fx1", &qofDataRec198::reverbSend}, {"snd.fx2", &qofDataRec198::chorusSend},
      {"snd.fx3", &qofDataRec198::delaySend},  {"snd.fx4", &qofDataRec198::fourthSend},
      {"detune", &qofDataRec198::detune},      {"vib.rate", &qofDataRec198::vibRate},
      {"vib.depth", &qofDataRec198::vibDepth}, {"vib.dlay", &qofDataRec198::vibDelay},
      {"cutoff.frq", &qofDataRec198::cutoff},  {"reso", &qofDataRec198::resonance},
      {"attack", &qofDataRec198::attack},      {"decay", &qofDataRec198::decay},
      {"release", &qofDataRec198::release},    {"eq", &qofDataRec198::equaliser},
  };
  for (const Param& param : kParams) {
    // Only the low eight bits are kept: 300 is stored as 44 and -1 as 255. The keys are all
    // different, so at most one field is set.
    if (key == param.key) entry.*param.field = (unsigned char)(value.toInt() & 0xFF);
  }
  return true;
}

bool qof0200::convertParts(qofData& store) {
  qoDataRecordList& parts = store.lists[qofData::kPartEntryList];
  qoDataRecordList* settings = store.list(qofDataRec197::kKind);
  for (int i = 0; i < parts.count(); ++i) {
    const qofPartRec* part = static_cast<qofPartRec*>(parts.at(i));
    qofDataRec197* r = new (std::nothrow) qofDataRec197();
    if (!r) {
      traceLog("E:%s:%d\n", kConvertTag, 441);
      return false;
    }
    r->partIndex = settings->count();
    r->name = part->name;
    // A part entry read from the part section has no name of its own, so it is named after its
    // channel when a setting for that channel is found. The conductor already has a name.
    if (r->name.length() == 0) {
      qofDataRec155* channel = store.findNamedSettingByFlags(0, part->channelNumber);
      if (channel) r->name = channel->secondText;
    }
    r->instrumentRef[3] = part->channelNumber;  // the part's channel
    r->assignmentNumber = part->rackSlotIndex;
    r->partKind = part->partKind;
    if (part->partKind == 2 || part->partKind == 3) {
      int clef = 1;
      int row = 0;
      // Items refer to their part by its index in the part list, which is i here, not by channel
      // number.
      findClef(&clef, &row, store, i);
      r->clefCode = clef;
      r->clefPos = row;
    }
    if (!qofData::adopt(settings, r)) {
      traceLog("E:%s:%d\n", kConvertTag, 442);
      return false;
    }
  }
  return true;
}

bool qof0200::findClef(int* clef, int* row, qofData& store, int part) {
  *clef = 1;
  *row = 0;
  qoDataRecordList* items = store.list(qofDataRec148::kKind);
  for (int i = 0; i < items->count(); ++i) {
    const qofDataRec148* item = static_cast<qofDataRec148*>(items->at(i));
    if (item->offset != part) continue;
    // The last clef before the part's first note wins: clef.g, clef.f, note, clef.c gives 2. A
    // part with no note takes its last clef, and one with no clef keeps 1 and row 0.
    if (item->keyword == "note") break;
    int kind = item->keyword == "clef.g" ? 1 : item->keyword == "clef.f" ? 2 : item->keyword == "clef.c" ? 3 : 0;
    if (kind != 0) {
      *clef = kind;
      *row = item->numbers[1];
    }
  }
  return true;
}

// System effects: a byte 0, then the reverb, chorus, delay and equaliser
// blocks, each a 16-bit count and that many five-byte GS messages.
bool qof0200::buildSystemEffects(qoFsMem& messages) {
  // The blocks have no mark of their own, so their order alone tells them apart. With all three
  // types 0 the data is 1 + 32 + 42 + 52 + 22 = 149 bytes.
  messages.writeUInt8(0);
  addReverbType(messages, reverbType);
  addChorusType(messages, chorusType);
  addDelayType(messages, delayType);
  // The equaliser block is written in full with zero values, as the effect section sets nothing
  // for it.
  messages.writeUInt16(4);
  for (int i = 0; i < 4; ++i) addEqParam(messages, i, 0);
  return true;
}

bool qof0200::addReverbType(qoFsMem& messages, int type) {
  static const int kValues[8][6] = {
      {0, 3, 64, 80, 0, 0}, {1, 4, 64, 56, 0, 0}, {2, 0, 64, 64, 0, 0}, {3, 4, 64, 72, 0, 0},
      {4, 0, 64, 64, 0, 0}, {5, 0, 64, 88, 0, 0}, {6, 0, 64, 32, 40, 0}, {7, 0, 64, 64, 32, 0},
  };
  // A type outside the table still writes a count of 0, so that the blocks after it are found in
  // their places.
  if (type < 0 || type >= 8) return messages.writeUInt16(0) == 0;
  // The count must match the number of messages the loop writes, because a reader finds the next
  // block by it.
  messages.writeUInt16(6);
  for (int i = 0; i < 6; ++i) addReverbParam(messages, i, kValues[type][i]);
  return true;
}

bool qof0200::addChorusType(qoFsMem& messages, int type) {
  static const int kValues[8][8] = {
      {3, 64, 0, 112, 3, 5, 0, 0},    {0, 64, 5, 80, 9, 19, 0, 0},    {0, 64, 8, 80, 3, 19, 0, 0},
      {0, 64, 16, 64, 9, 16, 0, 0},   {0, 64, 64, 127, 2, 24, 0, 0},  {0, 64, 112, 127, 1, 5, 0, 0},
      {0, 64, 0, 127, 0, 127, 0, 0},  {0, 64, 80, 127, 0, 127, 0, 0},
  };
  if (type < 0 || type >= 8) return messages.writeUInt16(0) == 0;
  messages.writeUInt16(8);
  for (int i = 0; i < 8; ++i) addChorusParam(messages, i, kValues[type][i]);
  return true;
}

bool qof0200::addDelayType(qoFsMem& messages, int type) {
  // The negative values are reduced to one byte in addGsParam: -3 is stored as 0xFD and -24 as
  // 0xE8.
  static const int kValues[10][10] = {
      {0, 97, 1, 1, 127, 0, 0, 64, 16, 0},      {0, 106, 1, 1, 127, 0, 0, 64, 16, 0},
      {0, 115, 1, 1, 127, 0, 20, 64, 8, 0},     {0, 83, 1, 1, 127, 0, 0, 64, 8, 0},
      {0, 105, 12, 24, 0, 125, 60, 64, 10, 0},  {0, 109, 12, 24, 0, 125, 60, 64, 7, 0},
      {0, 115, 12, 24, 0, 120, 64, 64, 9, 0},   {0, 93, 12, 24, 0, 120, 64, 64, 8, 0},
      {0, 109, 12, 24, 0, 114, 60, 64, -3, 36}, {0, 110, 21, 32, 97, 127, 67, 64, -24, 0},
  };
  if (type < 0 || type >= 10) return messages.writeUInt16(0) == 0;
  messages.writeUInt16(10);
  for (int i = 0; i < 10; ++i) addDelayParam(messages, i, kValues[type][i]);
  return true;
}

bool qof0200::addReverbParam(qoFsMem& messages, int index, int value) {
  // The low addresses skip 0x36, so they are listed; the other effects can add the index to a
  // base.
  static const int kLow[6] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x37};
  // An index out of range writes nothing yet gives true, so a caller that has already written a
  // count must keep its indexes in range.
  if (index < 0 || index >= 6) return true;
  return addGsParam(messages, 0x40, 0x01, kLow[index], value);
}

bool qof0200::addChorusParam(qoFsMem& messages, int index, int value) {
  if (index < 0 || index >= 8) return true;
  // The eight indexes cover the low addresses 0x39 to 0x40.
  return addGsParam(messages, 0x40, 0x01, 0x39 + index, value);
}

bool qof0200::addDelayParam(qoFsMem& messages, int index, int value) {
  if (index < 0 || index >= 10) return true;
  // The ten indexes cover the low addresses 0x51 to 0x5A.
  return addGsParam(messages, 0x40, 0x01, 0x51 + index, value);
}

bool qof0200::addEqParam(qoFsMem& messages, int index, int value) {
  if (index < 0 || index >= 4) return true;
  // The equaliser has its own middle byte, 0x02, so its low addresses can start at 0.
  return addGsParam(messages, 0x40, 0x02, index, value);
}

// Each message is five bytes. The fourth value of reverb type 0, which is 80, goes out as 06 40 01
// 34 50 in hexadecimal.
bool qof0200::addGsParam(qoFsMem& messages, int high, int middle, int low, int value) {
  messages.writeUInt8(6);
  messages.writeUInt8(high & 0xFF);
  messages.writeUInt8(middle & 0xFF);
  messages.writeUInt8(low & 0xFF);
  return messages.writeUInt8(value & 0xFF) == 0;
}
