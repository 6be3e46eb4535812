// The sound-rack section of the converted payload: rack slots from the
// module bindings and their ports, and one module setup per device with
// its channel values and, for GS modules, its effect values (centred by
// the module's definition file when there is one).
#include <cstdio>

#include "qoByteBuffer.h"
#include "qoFsMem.h"
#include "qoPtrList.h"
#include "qoTrace.h"
#include "mdefCell.h"
#include "mdefDef.h"
#include "mdefInfo.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefMidi.h"
#include "mdefVarMsbLsbParamSet.h"
#include "midiValueText.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qofDataRec155.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec174.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofKeyGroup.h"
#include "qofTextScoreFile.h"
#include "qofValueArray.h"
#include "suRack.h"

// Turns the stored module bindings, ports and channel settings into the nested rack section: first
// the slots, then one setup per device name, then the environment name. Writing a slot also fills
// that device's entry in moduleSetups, which the two later parts read, so the slots must come
// first. A setup is rebuilt from the store, with its effects decoded from a byte stream and its
// channels from their settings records, and is then written out level by level. The int methods
// return 0 on success, and the writers pass the first other result straight up.
static const char* const kRackTag = "qofTextScoreFileRack";

static const int kRackMaxCount16 = 65535;
static const int kRackMaxCount8 = 255;

int qofTextScoreFile::writeSoundRack(qoByteBuffer& out) {
  out.appendUInt8(0);  // the section's version
  out.appendUInt8(0);  // the rack data's version: the oldest form
  int result = writeRackModules(out);
  // The name comes from the first module setup, which exists only after writeRackModules has
  // written the slots.
  if (result == 0) result = writeEnvironmentName(out);
  return result;
}

int qofTextScoreFile::writeRackModules(qoByteBuffer& out) {
  out.appendUInt8(0);
  // The setups are filled while the slots are written.
  int result = writeRackSlots(out);
  if (result == 0) result = writeModuleSetups(out);
  return result;
}

int qofTextScoreFile::writeRackSlots(qoByteBuffer& out) {
  out.appendUInt8(0);
  qoDataRecordList* bindings = store.list(qofDataRec159::kKind);
  // The count precedes the slots in the payload, so bindings are filtered into a list first. A
  // binding whose port number is unknown gets no slot and is not counted.
  qoPtrList<qofDataRec159*> withPort;
  for (int i = 0; bindings && i < bindings->count(); ++i) {
    qofDataRec159* binding = static_cast<qofDataRec159*>(bindings->at(i));
    if (store.findPort(binding->portNumber)) withPort.append(binding);
  }
  if (withPort.count() > kRackMaxCount16) {
    traceLog("E:%s:%d\n", kRackTag, 1);
    return listTooLong;
  }
  out.appendUInt16(withPort.count());
  for (int i = 0; i < withPort.count(); ++i) {
    qofDataRec159* binding = withPort.get(i);
    // The port can be dereferenced without a test because the first loop kept only bindings whose
    // port was found.
    int result = writeRackSlot(out, *binding, *store.findPort(binding->portNumber));
    if (result != 0) return result;
  }
  return 0;
}

// A module definition of the rack found under the text, by name, else by
// short name.
static mdefInfo* findSlotDefinition(qoStr text) {
  suRack* rack = suRack::instance();
  if (!rack) return nullptr;
  mdefInfo* found = rack->definitions.findByName(text);
  return found ? found : rack->definitions.findByLabel(text);
}

int qofTextScoreFile::writeRackSlot(qoByteBuffer& out, qofDataRec159& binding, qofDataRec199& port) {
  // Setups are keyed by device name, so two slots on ports of the same device share one setup and
  // the payload holds it once. The second slot builds it again from empty.
  qofNamedGroup* setup = moduleSetups.find(port.deviceName);
  if (!setup) setup = moduleSetups.add(port.deviceName);
  if (!setup) {
    traceLog("E:%s:%d\n", kRackTag, 2);
    return listTooLong;
  }
  int result = buildModuleSetup(*setup, port.deviceName);
  if (result != 0) return result;
  // The binding's module name is tried before the port's device name. If neither leads to a
  // definition, the binding's own module name is written unchanged; for example, a name unknown to
  // the rack still appears in the slot.
  mdefInfo* definition = findSlotDefinition(binding.moduleName);
  if (!definition) definition = findSlotDefinition(port.deviceName);
  out.appendUInt8(0);
  out.appendShortString(definition ? definition->name : binding.moduleName);
  return writeSlotModule(out, port);
}

int qofTextScoreFile::writeSlotModule(qoByteBuffer& out, qofDataRec199& port) {
  out.appendUInt8(0);
  out.appendShortString(port.deviceName);
  out.appendUInt8(port.firstFlag);
  return 0;
}

int qofTextScoreFile::writeEnvironmentName(qoByteBuffer& out) {
  out.appendUInt8(0);
  // Setups keep the order in which the slots first asked for them, so this is the first slot's
  // device. With no slots an empty name is written, which keeps the field present.
  qofNamedGroup* first = moduleSetups.at(0);
  out.appendShortString(first ? first->name : qoStr(""));
  return 0;
}

int qofTextScoreFile::writeModuleSetups(qoByteBuffer& out) {
  // The count goes into a 16-bit field: 65535 setups still fit, 65536 would not.
  if (moduleSetups.count() > kRackMaxCount16) {
    traceLog("E:%s:%d\n", kRackTag, 3);
    return listTooLong;
  }
  out.appendUInt8(0);
  out.appendUInt16(moduleSetups.count());
  for (int i = 0; i < moduleSetups.count(); ++i) {
    int result = writeModuleSetup(out, *moduleSetups.at(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofTextScoreFile::writeModuleSetup(qoByteBuffer& out, qofNamedGroup& setup) {
  out.appendUInt8(0);
  out.appendShortString(setup.name);
  // Ports with their channels come first, then the values that belong to the module as a whole,
  // which is where the converted effects are kept.
  int result = writeSetupPorts(out, setup);
  return result != 0 ? result : writeSetupValues(out, setup.settings);
}

int qofTextScoreFile::writeSetupPorts(qoByteBuffer& out, qofNamedGroup& setup) {
  // Port, channel and value counts each take one byte, so 255 entries are the limit at these
  // levels. The test stands before the first append of the level, but bytes of the outer levels
  // are already in the buffer when it fails.
  if (setup.entries.count() > kRackMaxCount8) {
    traceLog("E:%s:%d\n", kRackTag, 4);
    return listTooLong;
  }
  out.appendUInt8(0);
  out.appendUInt8(setup.entries.count());
  for (int i = 0; i < setup.entries.count(); ++i) {
    int result = writeSetupPort(out, *setup.entries.get(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofTextScoreFile::writeSetupPort(qoByteBuffer& out, qofKeyGroup& port) {
  out.appendUInt8(0);
  out.appendUInt8(port.key);
  out.appendShortString(port.name);
  return writeSetupChannels(out, port);
}

int qofTextScoreFile::writeSetupChannels(qoByteBuffer& out, qofKeyGroup& port) {
  if (port.entries.count() > kRackMaxCount8) {
    traceLog("E:%s:%d\n", kRackTag, 5);
    return listTooLong;
  }
  out.appendUInt8(0);
  out.appendUInt8(port.entries.count());
  for (int i = 0; i < port.entries.count(); ++i) {
    int result = writeSetupChannel(out, *port.entries.get(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofTextScoreFile::writeSetupChannel(qoByteBuffer& out, qofKeyEntry& channel) {
  out.appendUInt8(0);
  out.appendUInt8(channel.key);
  // flag1 holds the code that buildModuleSetup made with keep12E; it is mapped a second time here
  // for the payload, whereas flag2 goes out as it is.
  out.appendUInt8(codeMap.codeKeep12(channel.flag1));
  out.appendUInt8(channel.flag2);
  return writeSetupValues(out, channel.arrays);
}

// Shared by two levels: the module's own settings and the values of a single channel have the same
// layout.
int qofTextScoreFile::writeSetupValues(qoByteBuffer& out, qofValueArrayList& values) {
  if (values.arrays.count() > kRackMaxCount8) {
    traceLog("E:%s:%d\n", kRackTag, 6);
    return listTooLong;
  }
  out.appendUInt8(0);
  out.appendUInt8(values.arrays.count());
  for (int i = 0; i < values.arrays.count(); ++i) {
    int result = writeSetupValue(out, *values.arrays.get(i));
    if (result != 0) return result;
  }
  return 0;
}

int qofTextScoreFile::writeSetupValue(qoByteBuffer& out, qofValueArray& value) {
  out.appendUInt8(0);
  out.appendShortString(value.firstText);
  out.appendShortString(value.secondText);
  int count = value.count;
  out.appendUInt16(count);
  for (int i = 0; i < count; ++i) out.appendUInt32(value.value(i));
  return 0;
}

// ---- Filling a module setup ----

// The channel values of one MIDI channel settings record, in the rack's
// own vocabulary; "+ 64" turns a signed offset into the 0 to 127 form.
static void addSetupChannelValues(qofValueArrayList& values, const qofDataRec198& ch) {
  // Record bytes are reread as signed before any arithmetic. A pan byte of 0xC0 is -64 and becomes
  // 0 after adding 64; 0x3F is 63 and becomes 127. Without the cast 0xC0 would give 256.
  auto s = [](unsigned char byte) { return (int)(signed char)byte; };
  auto add = [&values](const char* group, const char* key, int number) { values.add(group, key, number); };
  // The program is written one lower than stored: 1 becomes 0, and a stored 0 becomes -1.
  add("v.part", "pc", s(ch.program) - 1);
  add("v.part", "bank.msb", s(ch.bankMsb));
  add("v.part", "bank.lsb", s(ch.bankLsb));
  add("v.part", "bend.range", s(ch.bendRange));
  add("v.part", "vol", s(ch.volume));
  add("v.part", "reb", s(ch.reverbSend));
  add("v.part", "cho", s(ch.chorusSend));
  add("v.part", "dly", s(ch.delaySend));
  add("v.part", "pan", s(ch.pan) + 64);
  add("v.part", "ms.lr", s(ch.surround[0]) + 64);
  add("v.part", "ms.bf", s(ch.surround[1]) + 64);
  // Unlike the two surround bytes before it, the third is not shifted by 64.
  add("v.part", "ms.amb", s(ch.surround[2]));
  add("v.part", "exp", s(ch.expression));
  add("v.part", "mod", s(ch.modulation));
  add("v.part", "brs", s(ch.breathFoot[0]));
  add("v.part", "foot", s(ch.breathFoot[1]));
  add("v.part", "acc", s(ch.accent));
  add("v.part", "cutoff", s(ch.cutoff) + 64);
  add("v.part", "reso", s(ch.resonance) + 64);
  static const char* const kTones[8] = {"tone1", "tone2", "tone3", "tone4", "var1", "var2", "var3", "var4"};
  // Names and bytes are paired by position: toneVar[0] is tone1 and toneVar[4] is var1, so the
  // name table must keep the record's order.
  for (int i = 0; i < 8; ++i) add("v.part", kTones[i], s(ch.toneVar[i]));
  add("v.part", "attack", s(ch.attack) + 64);
  add("v.part", "decay", s(ch.decay) + 64);
  add("v.part", "release", s(ch.release) + 64);
  add("v.part", "vib.rate", s(ch.vibRate) + 64);
  add("v.part", "vib.depth", s(ch.vibDepth) + 64);
  add("v.part", "vib.delay", s(ch.vibDelay) + 64);
  // The last two values go into the group "part", not "v.part"; the group is part of a value's
  // identity when it is looked up.
  add("part", "ins", s(ch.insertion));
  add("part", "eq", s(ch.equaliser));
}

int qofTextScoreFile::buildModuleSetup(qofNamedGroup& setup, qoStr name) {
  // The same setup is built again for each further slot on its device. Without clearing, effect
  // values would pile up and the definition offsets would be added to numbers already shifted.
  setup.clear();
  setup.settings.clear();
  setup.name = name;
  // The effect block is reached in three steps, from device name to port, from port number to
  // module binding, from binding number to block. A miss at one step leaves the later pointers
  // null, so a non-null data also proves that binding is set.
  qofDataRec199* port = store.findPortByDevice(name);
  qofDataRec159* binding = port ? store.findModuleBinding(port->number) : nullptr;
  qofDataRec174* data = binding ? store.findSetupBlock(binding->number) : nullptr;
  if (data && (binding->moduleName == "Roland SC-D70" || binding->moduleName == "GS"))
    convertModuleEffects(setup, binding->moduleName, data->data);
  qoPtrList<qofDataRec155*> named;
  store.collectNamedSettings(named, name);
  for (int i = 0; i < named.count(); ++i) {
    qofDataRec155* setting = named.get(i);
    qofDataRec198* channelSettings = store.findChannelByValue2(setting->number);
    // Tested before a port or channel is added, so a setting without a channel record leaves no
    // empty entry in the setup.
    if (!channelSettings) continue;
    // Ports and channels are found or added, so several settings on one port gather under one
    // entry. If two settings name the same port and channel, the later one replaces the values,
    // since the arrays are cleared before filling.
    qofKeyGroup* setupPort = setup.find(setting->portNumber);
    if (!setupPort) setupPort = setup.add(setting->portNumber);
    qofKeyEntry* channel = setupPort ? setupPort->find(setting->channelNumber) : nullptr;
    if (setupPort && !channel) channel = setupPort->add(setting->channelNumber);
    // Null here means that adding the port or adding the channel failed; after this test both
    // pointers can be used.
    if (!channel) {
      traceLog("E:%s:%d\n", kRackTag, 7);
      return listTooLong;
    }
    qofDataRec160* device = store.findDeviceBindingByCode(setting->portNumber);
    if (device) setupPort->name = device->deviceName;
    channel->flag1 = (unsigned char)codes.keep12E(channelSettings->value3);
    channel->arrays.clear();
    addSetupChannelValues(channel->arrays, *channelSettings);
  }
  return 0;
}

// ---- Effects of GS modules ----

qoStr qofTextScoreFile::gsEffectKey(int high, int middle, int low) {
  // Maps a three-byte GS address to a value key. The key alone is ambiguous: 0x33, 0x3A and 0x58
  // all give "level", and the caller's group tells reverb, chorus and delay apart. An address not
  // listed gives an empty key, on which convertEffectGroup drops the value.
  if (high != 0x40) return "";
  if (middle == 0x01) {
    switch (low) {
      case 0x31: return "char";
      case 0x32: case 0x39: case 0x51: return "pre.lpf";
      case 0x33: case 0x3A: case 0x58: return "level";
      case 0x34: return "time";
      case 0x35: return "dly.feedback";
      case 0x37: return "pre.dly.time";
      case 0x3B: case 0x59: return "feedback";
      case 0x3C: return "dly";
      case 0x3D: return "rate";
      case 0x3E: return "depth";
      case 0x3F: case 0x5A: return "to.reb";
      case 0x40: return "to.dly";
      case 0x52: return "time.C";
      case 0x53: return "time.ratio.L";
      case 0x54: return "time.ratio.R";
      case 0x55: return "level.C";
      case 0x56: return "level.L";
      case 0x57: return "level.R";
      default: return "";
    }
  }
  if (middle == 0x02) {
    switch (low) {
      case 0x00: return "low.freq";
      case 0x01: return "low.gain";
      case 0x02: return "high.freq";
      case 0x03: return "high.gain";
      default: return "";
    }
  }
  if (middle == 0x03) {
    // Twenty consecutive addresses become two-digit keys counted from one: 0x03 gives "01", 0x0C
    // gives "10" and 0x16 gives "20". The leading zero matters, because the built-in insertion
    // values use the same spelling.
    if (low >= 0x03 && low <= 0x16) {
      char key[4];
      snprintf(key, sizeof key, "%02d", low - 0x03 + 1);
      return key;
    }
    switch (low) {
      case 0x17: return "to.reb";
      case 0x18: return "to.cho";
      case 0x19: return "to.dly";
      case 0x20: return "eq";
      default: return "";
    }
  }
  return "";
}

int qofTextScoreFile::gsEffectValueOffset(int high, int middle, int low) {
  // Three addresses hold a signed number that is shown around 64: the second feedback at 0x59 and
  // the low and high gains. A stored gain of -12 becomes 52. The feedback at 0x3B is not shifted.
  if (high == 0x40 && middle == 0x01 && low == 0x59) return 64;
  if (high == 0x40 && middle == 0x02 && (low == 0x01 || low == 0x03)) return 64;
  return 0;
}

int qofTextScoreFile::convertEffectGroup(qofValueArrayList& values, qoStr group, qoFsMem& stream) {
  // A group is a 16-bit count followed by entries of differing length, whose kind byte decides how
  // many bytes follow. Nothing in the stream marks where an entry ends, so kinds that yield no
  // value must still be read to their exact length, or the rest of this group and the groups after
  // it would be misread.
  int n = stream.readUInt16();
  for (int i = 0; i < n; ++i) {
    int kind = stream.readUInt8();
    switch (kind) {
      case 1:
        stream.readUInt8();
        stream.readInt8();
        break;
      case 2:
      case 4:
        stream.readUInt8();
        stream.readUInt8();
        stream.readInt8();
        break;
      case 3:
      case 5:
        stream.readUInt8();
        stream.readUInt8();
        stream.readInt8();
        stream.readInt8();
        break;
      case 6:
      case 7: {
        int high = stream.readUInt8();
        int middle = stream.readUInt8();
        int low = stream.readUInt8();
        int a = stream.readInt8();
        // Kind 6 holds one signed byte, to which the address offset is added. Kind 7 holds two,
        // the higher first, and gets no offset: 1 and 5 give 133. The first byte is read in the
        // statement before, which fixes the order of the two reads.
        int number = kind == 6 ? gsEffectValueOffset(high, middle, low) + a : a * 128 + stream.readInt8();
        qoStr key = gsEffectKey(high, middle, low);
        // The bytes of an unlisted address are already consumed at this point, so skipping the
        // value keeps the stream in step.
        if (key.length() > 0) values.add(group, key, number);
        break;
      }
      default:
        break;
    }
  }
  return 0;
}

// The centre of a display offset, counted only for the named keywords: a
// plain number in that field is no centre of the stored value.
static int offsetKeywordValue(qoStr word) {
  static const char* const kKeywords[4] = {"ofs.n", "ofs.n2", "ofs.ml", "ofs.n4"};
  for (const char* keyword : kKeywords)
    if (word == keyword) return valueOffsetOf(word);
  return 0;
}

// The insertion values were stored without the centres that the module's
// definition shows them around: each item control of the stored type adds
// its two offsets to the value it names. No definition file, no "ins"
// group, no type value or no such type leaves the values as they are.
static void addDefinitionOffsets(qofValueArrayList& values, qoStr moduleName) {
  qoaPath* paths = qoaPath::instance();
  qoStr folder = paths ? paths->folder(folderModule, false) : qoStr("");
  if (folder.length() == 0) return;
  mdefDef definition;  // read for this conversion only
  if (mdefMidi().load(folder + "\\" + moduleName + ".mdef", definition) != 0) return;
  mdefVarMsbLsbParamSet* group = definition.bankLists.findByName("ins");
  qofValueArray* typeValue = values.find("ins", "type");
  if (!group || !typeValue) return;
  int msb = 0;
  int lsb = 0;
  // The type is stored as one number, msb * 128 + lsb, while the definition looks types up by the
  // two halves; 128 stands for msb 1 and lsb 0.
  typeValue->splitValue(0, &msb, &lsb);
  mdefVarMsbLsbType* type = group->findByMsbLsb(msb, lsb);
  if (!type) return;
  for (int i = 0; i < type->layout.count(); ++i) {
    mdefCell* cell = type->layout.get(i);
    // A cell may be empty or bound to something other than an item control; the cast then gives
    // null and the cell is passed over.
    mdefItemBinding* control = cell ? dynamic_cast<mdefItemBinding*>(cell->binding) : nullptr;
    if (!control || control->kind != 4 || !control->item) continue;
    qofValueArray* target = values.find("ins", control->item->number);
    if (!target) continue;
    int offset = offsetKeywordValue(control->offset1) + offsetKeywordValue(control->offset2);
    // The value is changed in place, so this may run only once on freshly filled values. Two
    // controls naming the same item would both add their offsets.
    target->setValue(0, target->value(0) + offset);
  }
}

int qofTextScoreFile::convertModuleEffects(qofNamedGroup& setup, qoStr moduleName, qoFsMem& stream) {
  static const char* const kGroups[4] = {"reb", "cho", "dly", "eq"};
  qofValueArrayList& values = setup.settings;
  // The block belongs to the store and may be read again for another slot, so reading starts from
  // the beginning, not from where the last conversion stopped.
  stream.setPosition(0);
  int form = stream.readUInt8();
  if (form != 0 && form != 1) {
    addDefinitionOffsets(values, moduleName);
    return 0;
  }
  // The groups lie one after another in the stream without names, so the order of kGroups decides
  // which values are filed under which group. Each call leaves the stream at the start of the next
  // group.
  for (const char* group : kGroups) convertEffectGroup(values, group, stream);
  if (form == 0) {
    // Files of this form kept no insertion effect: the module's own.
    static const struct {
      const char* key;
      int number;
    } kInsertion[12] = {{"type", 128}, {"01", 1}, {"02", 5},  {"03", 1}, {"04", -12}, {"05", 72},
                        {"06", 0},     {"07", 8}, {"08", 56}, {"09", 0}, {"10", -8},  {"20", 127}};
    // No stream bytes are read for these values. Their keys match what gsEffectKey gives for
    // insertion addresses, so the offsets below treat both forms alike.
    for (const auto& value : kInsertion) values.add("ins", value.key, value.number);
  } else {
    int m = stream.readUInt8();
    int l = stream.readUInt8();
    // Two stored bytes form one type number: 1 and 0 give 128, the same type that the other form
    // fills in. They stand before the group's own count, so they must be read first.
    values.add("ins", "type", m * 128 + l);
    convertEffectGroup(values, "ins", stream);
  }
  // Comes last because it looks up the "ins" type and values added just above; run earlier, it
  // would find no type and change nothing.
  addDefinitionOffsets(values, moduleName);
  return 0;
}
