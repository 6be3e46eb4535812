#include "suWorkspaceReader.h"

#include "mdefInfo.h"
#include "mdefSet.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "suRack.h"
#include "suRackModuleSlot.h"
#include "suWs.h"
#include "suWsGroupReader.h"

static const char* const readerTag = "suWorkspaceReader";

// The least a module record takes: version, an empty definition name,
// label version, an empty label and its flag.
static const int kLeastModuleBytes = 5;

static int bytesLeft(const qoMemReader& in) {
  return in.size - in.position;
}

suWorkspaceReader::suWorkspaceReader() : m_progress(nullptr), m_workstation(nullptr) {}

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
  rack.removeAllModules();
  int count = in.readUInt16();
  if (in.failed) return 10005;
  // Damage, not a rack: refused before any module is made.
  if ((long long)count * kLeastModuleBytes > bytesLeft(in)) {
    traceLog("E:%s:%d\n", readerTag, 2);
    return 10005;
  }
  for (int i = 0; i < count; ++i) {
    int result = readModule(in, rack);
    if (result != 0) return result;
  }
  return 0;
}

int suWorkspaceReader::readModule(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // record version: one form
  qoStr stored = in.readShortString();  // the definition's name
  if (in.failed) return 10005;
  // The stored definition, else the one with that text as its short name,
  // else the general "MIDI" module, so a sound environment whose definition
  // went missing still opens.
  const mdefInfo* record = rack.definitions.findByName(stored);
  if (!record) record = rack.definitions.findByLabel(stored);
  if (!record) {
    traceLog("W:%s:%d\n", readerTag, 3);
    record = rack.definitions.findByName("MIDI");
    if (!record) record = rack.definitions.findByLabel("MIDI");
  }
  if (!record) return 10007;
  suRackModuleSlot* module = rack.loadModule(record->name);
  if (!module) {
    traceLog("E:%s:%d\n", readerTag, 4);
    return 10008;
  }
  rack.addModule(module);
  return readModuleLabel(in, *module);
}

int suWorkspaceReader::readModuleLabel(qoMemReader& in, suRackModuleSlot& module) {
  in.readUInt8();  // label version: one form
  module.name = in.readShortString();
  module.labelFlag = in.readUInt8();
  return in.failed ? 10005 : 0;
}

int suWorkspaceReader::readRackName(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // version: one form
  qoStr name = in.readShortString();
  if (in.failed) return 10005;
  rack.name = name;
  return 0;
}

int suWorkspaceReader::readWorkstation(qoMemReader& in) {
  int version = in.readUInt8();
  if (in.failed) return 10005;
  if (version == 0) return readWorkstationOld(in);
  int result = readWorkstationRecord(in);
  if (result == 10005) return result;
  return result != 0 ? 10013 : 0;
}

int suWorkspaceReader::readWorkstationOld(qoMemReader& in) {
  int result = readFxSet(in, 1);
  if (result != 0) return result == 10005 ? result : 10016;
  // The old part slots and the old groups: only empty lists can be read,
  // their entries describe instruments this program cannot load.
  const int steps[2] = {10014, 10015};
  for (int code : steps) {
    in.readUInt8();
    int count = in.readUInt8();
    if (in.failed) return 10005;
    if (count != 0) {
      traceLog("E:%s:%d\n", readerTag, code);
      return code;
    }
  }
  return 0;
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
  suRackModuleSlot dropped;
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
  m_progress = progress;
  m_workstation = workstation;
  if (!workstation) {
    traceLog("E:%s:%d\n", readerTag, 4);
    return 10012;
  }
  return 0;
}

int suWorkspaceReader::readWorkstationRecord(qoMemReader& in) {
  if (!m_workstation) {
    traceLog("E:%s:%d\n", readerTag, 5);
    return 10013;
  }
  int version = in.readUInt8();
  if (in.failed) return 10005;
  // Records before version 4 name instrument files and old part slots.
  if (version < 4) {
    traceLog("E:%s:%d\n", readerTag, 6);
    return 10013;
  }
  // Versions 4 and 5 have no second effect set.
  const int sets[3] = {1, version >= 6 ? 2 : 0, 3};
  for (int set : sets) {
    if (set == 0) continue;
    int result = readFxSet(in, set);
    if (result != 0) return result;
  }
  int toneFlag = in.readUInt8();
  if (in.failed) return 10005;
  // Version 6 on: 1 performance items, 2 the whole tone set-up; versions 4
  // and 5: any nonzero byte the performance items. The workstation holds
  // no tone set-up to read them into.
  if (version >= 6 ? toneFlag == 1 || toneFlag == 2 : toneFlag != 0) {
    traceLog("E:%s:%d\n", readerTag, 7);
    return 10013;
  }
  if (version == 4) {
    // A temperament record that this version carried and nothing uses.
    in.readUInt8();
    for (int i = 0; i < 13; ++i) in.readDouble();
  }
  double level = 1.0, attenuation = 0.0;
  if (version >= 8) {
    level = in.readDouble();
    attenuation = in.readDouble();
  }
  if (in.failed) return 10005;
  if (version >= 6) {
    m_workstation->levelFactor = level;
    m_workstation->setMasterVolume(attenuation);
  }
  return 0;
}

int suWorkspaceReader::readFxSet(qoMemReader& in, int set) {
  in.readUInt8();  // record version: not checked
  int count = in.readUInt8();
  if (in.failed) return 10005;
  if (count > bytesLeft(in)) {
    traceLog("E:%s:%d\n", readerTag, 8);
    return 10005;
  }
  for (int i = 0; i < count; ++i) {
    int position = in.readUInt8();
    // The first set stores its positions 1..3 as 2..4 and position 1 of the
    // second set as 1; other numbers there are skipped.
    bool skipped = position == 0 || (set == 1 && position > 4);
    if (!skipped) {
      // No effect type is known to the workstation's catalogue.
      traceLog("E:%s:%d\n", readerTag, 9);
      return 31;
    }
  }
  return 0;
}
