#include "suWorkspaceReader.h"

#include "mdefInfo.h"
#include "mdefSet.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "suWs.h"
#include "suWsGroupReader.h"

static const char* const readerTag = "suWorkspaceReader";

// The least a module record takes: version, an empty definition name,
// label version, an empty label and its flag.
static const int kLeastModuleBytes = 5;

static int bytesLeft(const qoMemReader& in) {
  return in.size - in.position;
}

suWorkspaceReader::suWorkspaceReader() {}

suWorkspaceReader::~suWorkspaceReader() {}

int suWorkspaceReader::readModules(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // module section version: one form
  int result = readModuleList(in, rack);
  if (result != 0) return result;
  suWsGroupReader groups;
  if (groups.readGroupList(in, rack.groups) != 0) {
    traceLog("E:%s:%d\n", readerTag, 1);
    // A block that ends inside the list is cut short, like any other.
    return in.failed ? 10005 : 10006;
  }
  return 0;
}

int suWorkspaceReader::readModuleList(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // module list version: one form
  const qoStr current = rack.currentModuleLabel;
  rack.removeAllModules();
  rack.moduleSettings.clear();
  int count = in.readUInt16();
  if (in.failed) return 10005;
  // Damage, not a rack: refused before any module is made.
  if ((long long)count * kLeastModuleBytes > bytesLeft(in)) {
    traceLog("E:%s:%d\n", readerTag, 2);
    return 10005;
  }
  int result = 0;
  for (int i = 0; result == 0 && i < count; ++i) result = readModule(in, rack);
  rack.setCurrentModuleSlot(rack.findModuleSlot(current));
  return result;
}

int suWorkspaceReader::readModule(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // record version: one form
  qoStr stored = in.readShortString();  // the definition's name
  if (in.failed) return 10005;
  // The stored definition, else the one with that text as its short name,
  // else the general "MIDI" module, so a sound environment whose definition
  // went missing still opens.
  muiSlotMidi* module = rack.loadModule(stored);
  if (!module) module = rack.loadModuleByShortName(stored);
  if (!module) {
    traceLog("W:%s:%d\n", readerTag, 3);
    rack.reportMissingDefinition(stored);
    module = rack.loadModuleByShortName("MIDI");
  }
  if (!module) {
    traceLog("E:%s:%d\n", readerTag, 4);
    return rack.definitions.findByLabel("MIDI") ? 10008 : 10007;
  }
  muiSlotMidi* slot = rack.insertModule(rack.moduleCount(), module);
  if (!slot) {
    delete module;
    traceLog("E:%s:%d\n", readerTag, 6);
    return 10008;
  }
  return readModuleLabel(in, *slot);
}

int suWorkspaceReader::readModuleLabel(qoMemReader& in, muiSlotMidi& module) {
  in.readUInt8();  // label version: one form
  module.label.text = in.readShortString();
  module.label.autoLabel = in.readUInt8();
  return in.failed ? 10005 : 0;
}

int suWorkspaceReader::readRackName(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // version: one form
  qoStr name = in.readShortString();
  if (in.failed) return 10005;
  rack.name = name;
  return 0;
}

// A workstation step's answer as the block's: a record cut short or
// damaged is a damaged block, any other failure the step's own code.
static int stepResult(const qoMemReader& in, int result, int code) {
  if (result == 0) return 0;
  if (in.failed || result == suCodec::kDamaged) return 10005;
  traceLog("E:%s:%d\n", readerTag, code);
  return code;
}

int suWorkspaceReader::readWorkstation(qoMemReader& in) {
  int version = in.readUInt8();
  if (in.failed) return 10005;
  if (version == 0) return readWorkstationOld(in);
  return stepResult(in, wsReader.readWorkstation(in), 10013);
}

int suWorkspaceReader::readWorkstationOld(qoMemReader& in) {
  if (!wsReader.workstation) {
    traceLog("E:%s:%d\n", readerTag, 5);
    return 10013;
  }
  int result = stepResult(in, wsReader.fxReader.readWsFxSet1(&in, wsReader.workstation->services()), 10016);
  if (result == 0) result = stepResult(in, wsReader.readOldSlotBlock(in), 10014);
  if (result == 0) result = stepResult(in, wsReader.readOldGroupBlock(in), 10015);
  if (result == 0 && in.failed) result = 10005;
  return result;
}

int suWorkspaceReader::readAll(qoMemReader& in, suRack& rack) {
  int version = in.readUInt8();
  if (in.failed) return 10005;
  int result = readModules(in, rack);
  if (result == 0) result = readRackName(in, rack);
  if (result != 0) return result;
  if (version < 3) return readOldTail(version, in);
  int flag = in.readUInt8();
  if (in.failed) return 10005;
  return flag != 0 ? readWorkstation(in) : 0;
}

int suWorkspaceReader::readOldTail(int version, qoMemReader& in) {
  if (version == 0) return 0;
  if (version == 2) {
    int flag = in.readUInt8();
    if (in.failed) return 10005;
    if (flag == 0) return 0;
  }
  int result = readLegacyModule(in);
  return result != 0 ? result : readWorkstation(in);
}

int suWorkspaceReader::readLegacyModule(qoMemReader& in) {
  in.readUInt8();  // version: one form
  return readLegacyLabel(in);
}

int suWorkspaceReader::readLegacyLabel(qoMemReader& in) {
  in.readUInt8();  // version: one form
  muiSlotMidi dropped;
  return readModuleLabel(in, dropped);
}

int suWorkspaceReader::readBuiltInInstrument(qoMemReader& in, int& selection, int& value) {
  in.readUInt8();  // version: one form
  int storedSelection = in.readInt16();
  int storedValue = in.readInt16();
  if (in.failed) return 10005;
  selection = storedSelection;
  value = storedValue;
  return 0;
}

int suWorkspaceReader::bindReader(qoWinStatus* progress, suWs* workstation) {
  wsReader.setWorkstation(progress, workstation);
  if (!workstation) {
    traceLog("E:%s:%d\n", readerTag, 4);
    return 10012;
  }
  return 0;
}
