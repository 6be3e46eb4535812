#include "suWorkspaceReader.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "mdefInfo.h"
#include "mdefSet.h"
#include "qoFileHold.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suRack.h"
#include "suRefFileLoad.h"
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

// A module made of its definition and the label read for it, not yet the
// rack's.
struct suWorkspaceReader::Pending {
  // Owned until the rack takes them; each holds the label read for it.
  qoPtrList<muiSlotMidi*> modules;
  muiModuleSettingsStore store;
  qoStr name;
  ~Pending() {
    for (int i = 0; i < modules.count(); ++i) delete modules.get(i);
  }
};

suWorkspaceReader::suWorkspaceReader() {}

suWorkspaceReader::~suWorkspaceReader() {}

int suWorkspaceReader::readModules(qoMemReader& in, suRack& rack) {
  if (!m_pending) m_pending.reset(new (std::nothrow) Pending());
  if (!m_pending) {
    traceLog("E:%s:%d\n", readerTag, 7);
    return 10008;
  }
  in.readUInt8();  // module section version: one form
  int result = readModuleList(in, rack);
  if (result != 0) return result;
  suWsGroupReader groups;
  if (groups.readSettingsStore(in, m_pending->store) != 0) {
    traceLog("E:%s:%d\n", readerTag, 1);
    // A block that ends inside the list is cut short, like any other.
    return in.failed ? 10005 : 10006;
  }
  return 0;
}

int suWorkspaceReader::readModuleList(qoMemReader& in, suRack& rack) {
  in.readUInt8();  // module list version: one form
  int count = in.readUInt16();
  if (in.failed) return 10005;
  // Damage, not a rack: refused before any module is made.
  if ((long long)count * kLeastModuleBytes > bytesLeft(in)) {
    traceLog("E:%s:%d\n", readerTag, 2);
    return 10005;
  }
  int result = 0;
  for (int i = 0; result == 0 && i < count; ++i) result = readModule(in, rack);
  return result;
}

int suWorkspaceReader::readModule(qoMemReader& in, suRack& rack) {
  if (!m_pending) m_pending.reset(new (std::nothrow) Pending());
  if (!m_pending) {
    traceLog("E:%s:%d\n", readerTag, 7);
    return 10008;
  }
  in.readUInt8();  // record version: one form
  qoStr stored = in.readShortString();  // the definition's name
  if (in.failed) return 10005;
  // The label first: a record cut short makes no module.
  muiSlotMidi labelHolder;
  int result = readModuleLabel(in, labelHolder);
  if (result != 0) return result;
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
  module->label.text = labelHolder.label.text;
  module->label.autoLabel = labelHolder.label.autoLabel;
  if (!m_pending->modules.insert(m_pending->modules.count(), module)) {
    delete module;
    traceLog("E:%s:%d\n", readerTag, 6);
    return 10008;
  }
  return 0;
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
  if (!m_pending) {
    rack.name = name;  // called alone: nothing else is held aside
    return 0;
  }
  m_pending->name = name;
  return 0;
}

int suWorkspaceReader::readHeader(qoMemReader& in) {
  in.readUInt8();          // version: ignored
  in.readShortString();    // text: ignored
  return in.failed ? 10005 : 0;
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
  return readWorkstationWith(in, wsReader);
}

// The three steps of the version-0 workstation layout through reader.
static int readOldSteps(qoMemReader& in, suWsReader& reader) {
  if (!reader.workstation) {
    traceLog("E:%s:%d\n", readerTag, 5);
    return 10013;
  }
  int result = stepResult(in, reader.fxReader.readWsFxSet1(&in, reader.workstation->services()), 10016);
  if (result == 0) result = stepResult(in, reader.readOldSlotBlock(in), 10014);
  if (result == 0) result = stepResult(in, reader.readOldGroupBlock(in), 10015);
  if (result == 0 && in.failed) result = 10005;
  return result;
}

int suWorkspaceReader::readWorkstationOld(qoMemReader& in) {
  return readOldSteps(in, wsReader);
}

int suWorkspaceReader::readWorkstationWith(qoMemReader& in, suWsReader& reader) {
  int version = in.readUInt8();
  if (in.failed) return 10005;
  if (version != 0) return stepResult(in, reader.readWorkstation(in), 10013);
  return &reader == &wsReader ? readWorkstationOld(in) : readOldSteps(in, reader);
}

int suWorkspaceReader::tryWorkstation(const qoMemReader& in) {
  if (!wsReader.workstation) {
    traceLog("E:%s:%d\n", readerTag, 8);
    return 10013;
  }
  // A workstation of its own with the catalogue the effects are made
  // from; the rack's serves the data model as before.
  std::unique_ptr<suWs> scratch(new (std::nothrow) suWs());
  std::unique_ptr<suWsReader> trial(new (std::nothrow) suWsReader());
  if (!scratch || !trial || !scratch->rebuildEffectCatalogue()) {
    traceLog("E:%s:%d\n", readerTag, 9);
    return 10013;
  }
  trial->setWorkstation(nullptr, scratch.get());
  trial->keepInstruments = wsReader.keepInstruments;
  qoMemReader probe(in);
  int result = readWorkstationWith(probe, *trial);
  // The trial's parts let go of the scratch's instruments before it goes.
  trial.reset();
  return result;
}

int suWorkspaceReader::readAll(qoMemReader& in, suRack& rack) {
  m_pending.reset(new (std::nothrow) Pending());
  if (!m_pending) {
    traceLog("E:%s:%d\n", readerTag, 7);
    return 10008;
  }
  int version = in.readUInt8();
  int result = in.failed ? 10005 : 0;
  if (result == 0) result = readModules(in, rack);
  if (result == 0) result = readRackName(in, rack);
  bool hasWorkstation = false;
  if (result == 0 && version < 3) result = readOldTailAside(version, in, hasWorkstation);
  if (result == 0 && version >= 3) {
    hasWorkstation = in.readUInt8() != 0;
    if (in.failed) result = 10005;
  }
  // Tried aside first, so that a damaged part changes nothing; then read
  // again into the workstation itself.
  if (result == 0 && hasWorkstation) result = tryWorkstation(in);
  if (result == 0 && hasWorkstation) result = readWorkstation(in);
  if (result == 0) result = commit(rack);
  m_pending.reset();
  return result;
}

int suWorkspaceReader::commit(suRack& rack) {
  Pending& pending = *m_pending;
  const qoStr current = rack.currentModuleLabel;
  rack.removeAllModules();
  rack.moduleSettings.clear();
  for (int i = 0; i < pending.store.count(); ++i)
    if (!rack.moduleSettings.records.insert(rack.moduleSettings.records.count(), pending.store.at(i)))
      delete pending.store.at(i);
  pending.store.records.clear();
  int result = 0;
  for (int i = 0; i < pending.modules.count(); ++i) {
    muiSlotMidi* module = pending.modules.get(i);
    // The rack labels what it inserts; the stored label replaces that.
    const qoStr label = module->label.text;
    const unsigned char autoLabel = module->label.autoLabel;
    muiSlotMidi* slot = rack.insertModule(rack.moduleCount(), module);
    if (!slot) {
      traceLog("E:%s:%d\n", readerTag, 6);
      result = 10008;
      continue;  // still the pending's, deleted with it
    }
    *pending.modules.at(i) = nullptr;
    slot->label.text = label;
    slot->label.autoLabel = autoLabel;
    // The module takes back what the store keeps for it, so that the
    // next save writes it again.
    rack.restoreModuleSettings(slot);
  }
  rack.setCurrentModuleSlot(rack.findModuleSlot(current));
  rack.name = pending.name;
  return result;
}

int suWorkspaceReader::readOldTail(int version, qoMemReader& in) {
  bool hasWorkstation = false;
  int result = readOldTailAside(version, in, hasWorkstation);
  return result == 0 && hasWorkstation ? readWorkstation(in) : result;
}

int suWorkspaceReader::readOldTailAside(int version, qoMemReader& in, bool& hasWorkstation) {
  hasWorkstation = false;
  if (version == 0) return 0;
  if (version == 2) {
    int flag = in.readUInt8();
    if (in.failed) return 10005;
    if (flag == 0) return 0;
  }
  int result = readLegacyModule(in);
  hasWorkstation = result == 0;
  return result;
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

// ---- The workspace file
// Magic field, major, minor, checksum, length.
static const int kFileHeadBytes = 26;
static const int kNewestFileVersion = 106;

static bool readFileBytes(FILE* file, void* into, long n) {
  return n == 0 || fread(into, 1, (size_t)n, file) == (size_t)n;
}

static int32_t fileInt32(const unsigned char* b) {
  return (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
}

int suWorkspaceReader::readFile(qoWinStatus* progress, const qoStr& path, suRack& rack) {
  // Paths its records name are opened only beside it or in the sound
  // folders.
  suRefFileLoad refs(path);
  std::vector<unsigned char> payload;
  int32_t checksum = 0;
  {
    qoFileHold file(fopen(path.text(), "rb"));
    if (!file.file) {
      traceLog("E:%s:%d\n", readerTag, 10);
      return 10002;
    }
    if (fseek(file.file, 0, SEEK_END) != 0) return 10002;
    const long fileSize = ftell(file.file);
    if (fileSize < 0 || fseek(file.file, 0, SEEK_SET) != 0) return 10002;
    unsigned char head[kFileHeadBytes] = {};
    const long headBytes = fileSize < kFileHeadBytes ? fileSize : kFileHeadBytes;
    const bool whole = readFileBytes(file.file, head, headBytes) && headBytes == kFileHeadBytes;
    static const char magic[16] = "QOMV-WS";
    if (fileSize < 16 || memcmp(head, magic, 8) != 0) {
      traceLog("E:%s:%d\n", readerTag, 11);
      return 10003;
    }
    if (!whole) {
      traceLog("E:%s:%d\n", readerTag, 12);
      return 10005;
    }
    if (head[16] * 100 + head[17] > kNewestFileVersion) {
      traceLog("E:%s:%d\n", readerTag, 13);
      return 10004;
    }
    checksum = fileInt32(head + 18);
    const int32_t length = fileInt32(head + 22);
    // A stored length is trusted only as far as the file goes.
    if (length < 0 || length > fileSize - kFileHeadBytes) {
      traceLog("E:%s:%d\n", readerTag, 14);
      return 10005;
    }
    payload.resize((size_t)length);
    if (!readFileBytes(file.file, payload.data(), length)) {
      traceLog("E:%s:%d\n", readerTag, 15);
      return 10005;
    }
  }
  uint32_t sum = 0;
  for (unsigned char b : payload) sum += b;
  if ((int32_t)(sum % 65536) != checksum) {
    traceLog("E:%s:%d\n", readerTag, 16);
    return 10005;
  }
  if (bindReader(progress, &rack.workstation) != 0) return 10012;
  qoMemReader in(payload.data(), (int)payload.size());
  int result = readHeader(in);
  return result != 0 ? result : readAll(in, rack);
}
