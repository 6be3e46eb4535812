// Fuzz targets of the score library: the score container and its payload,
// the sound environment, the part presets, the start-up and settings
// containers, the print and title presets, the record store of the binary
// scores 7.1 to 8.14 and its other containers of that generation, and the
// text scores of every version that has a reader, converted into the score.
#include <windows.h>

#include <cstring>
#include <string>

#include "../score/io/text/qofOldContainerBytes.h"
#include "qoByteBuffer.h"
#include "qoDecimal.h"
#include "qoFsMem.h"
#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoMemReader.h"
#include "qoaSettings.h"
#include "qocPartSettings.h"
#include "qocPrintLayout.h"
#include "qocScore.h"
#include "qocTitleBlock.h"
#include "qocTitleText.h"
#include "qofData.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qofPartDocReader.h"
#include "qofPartDocWriter.h"
#include "qofScoreImport.h"
#include "qofScorePayloadReader.h"
#include "qofScoreRecords.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qofStartupLayout.h"
#include "qofTextScoreFile.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "muiSlotMidi.h"
#include "suRack.h"
#include "midiChannelState.h"
#include "midiModuleState.h"
#include "midiParamRecordList.h"
#include "midiPortState.h"
#include "muiModuleSettingsStore.h"

namespace {

// A small score: conductor and one part, two sections of bars.
qocScore* smallScore() {
  qocScore* score = qocScore::instance();
  score->reset();
  score->appendPart(1);
  score->insertSection(0, 1920, 2);
  score->insertSection(2, 1440, 1);
  return score;
}

bool scoreSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.qom");
  qofDocWriter writer;
  if (writer.writeScore(path.c_str(), smallScore()) != 0) return false;
  qoFuzzSeed s{qoTestReadFile(path), {{16 + 2 + 4, 4}}};
  seeds.push_back(s);
  return true;
}

qoFuzzAnswer scoreRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qofDocReader reader;
  qocScore* score = qocScore::instance();
  if (reader.readScore(nullptr, path.c_str(), score) == 0) return qoFuzzAccepted;
  // The caller discards a partly read score: the next read must fill it.
  qofDocReader again;
  return again.readScore(nullptr, goodPath.c_str(), score) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// The rack's module settings store with every level filled once, for the
// seeds that carry the workspace block; emptied again after writing.
void fillSeedGroups(suRack& rack) {
  midiModuleState* record = rack.moduleSettings.add("Strings");
  if (!record) return;
  midiPortState* port = record->addPort(1);
  if (port) {
    port->portName = "Violin";
    midiChannelState* channel = port->addChannel(3);
    if (channel) {
      channel->mode = 2;
      channel->extendFx = 1;
      midiParamRecord* list = channel->params.addNew();
      if (list && list->allocValues(2)) {
        list->groupName = "keys";
        list->entryName = "low";
        list->values[0] = 60;
        list->values[1] = -1;
      }
    }
  }
  if (midiParamRecord* all = record->params.addNew()) all->groupName = "all";
  rack.moduleSettings.add("Empty");
}

bool payloadSeeds(std::vector<qoFuzzSeed>& seeds) {
  suRack* rack = suRack::instance();
  for (int grouped = 0; grouped < 2; ++grouped) {
    if (grouped && rack) fillSeedGroups(*rack);
    qoByteBuffer out;
    qofDocWriter writer;
    qocScore* score = smallScore();
    bool written = writer.writeSaveTime(out, score) == 0 && writer.writeScoreBody(out, score) == 0;
    if (rack) rack->moduleSettings.clear();
    if (!written) return false;
    seeds.push_back(qoFuzzSeed{std::string((const char*)out.data, out.size), {}});
  }
  return true;
}

qoFuzzAnswer payloadRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  qocScore* score = qocScore::instance();
  score->reset();
  qoMemReader in(bytes.data(), (int)bytes.size());
  qofScorePayloadReader reader(nullptr);
  if (reader.readScore(in, score) == 0) return qoFuzzAccepted;
  score->reset();
  std::string good = qoTestReadFile(goodPath);
  qoMemReader goodIn(good.data(), (int)good.size());
  qofScorePayloadReader again(nullptr);
  return again.readScore(goodIn, score) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool soundEnvSeeds(std::vector<qoFuzzSeed>& seeds) {
  suRack* rack = suRack::instance();
  for (int grouped = 0; grouped < 2; ++grouped) {
    if (grouped && rack) fillSeedGroups(*rack);
    std::string path = qoFuzzScratch(grouped ? "seed-groups.zkw" : "seed.zkw");
    qofDocWriter writer;
    bool written = writer.writeSoundEnv(path.c_str()) == 0;
    if (rack) rack->moduleSettings.clear();
    if (!written) return false;
    seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{(int)strlen("QOMV-0900-ZKW") + 1 + 2 + 4, 4}}});
  }
  return true;
}

qoFuzzAnswer soundEnvRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qofDocReader reader;
  if (reader.readSoundEnv(nullptr, path.c_str()) == 0) return qoFuzzAccepted;
  qofDocReader again;
  return again.readSoundEnv(nullptr, goodPath.c_str()) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool partSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.part");
  qocPartSettings settings;
  settings.name = "Piano";
  settings.kind = 2;
  settings.setStaffKind(2);
  qofPartDocWriter writer;
  if (writer.writePart(path.c_str(), settings) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{(int)strlen("QOMV-0900-PART") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer partRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qocPartSettings settings;
  qofPartDocReader reader;
  if (reader.readPart(path.c_str(), settings) == 0) return qoFuzzAccepted;
  qofPartDocReader again;
  return again.readPart(goodPath.c_str(), settings) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool startupSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.startup");
  qofWindowPlacement placement;
  placement.left = 40;
  placement.top = 30;
  placement.maximized = 0;
  qofStartupWriter writer;
  if (writer.write(path.c_str(), placement) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{(int)strlen("QOMV-0900-STARTUP") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer startupRead(const std::string& path, const std::string&, const std::string&) {
  qofWindowPlacement placement;
  placement.left = 11;
  qofStartupReader reader;
  if (reader.read(path.c_str(), placement) == 0) return qoFuzzAccepted;
  // A failure leaves the placement as it was.
  qofWindowPlacement fresh;
  bool same = placement.left == 11 && placement.top == fresh.top && placement.width == fresh.width &&
              placement.height == fresh.height && placement.maximized == fresh.maximized;
  return same ? qoFuzzRefused : qoFuzzBroken;
}

bool settingsSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.qomvacfg");
  qofSettingsWriter writer;
  if (writer.writeFile(path.c_str(), *qoaSettings::instance(), *suRack::instance()) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{(int)strlen("QOMV-0900-CONF") + 1 + 2 + 4, 4}}});
  // A rack with a module's port and a chosen output device, so that the
  // device block's counts, names and format are there to damage.
  suRack devices;
  muiSlotMidi* slot = devices.addModule(new muiSlotMidi(1, "SC-88"));
  slot->setModule(new midiModule());
  slot->module->addPort()->setPortName("MIDI Out 1");
  devices.audioOutDevice.kind = muiSelOutInfo::kWave;
  devices.audioOutDevice.deviceName = "Speakers";
  std::string withDevices = qoFuzzScratch("seed-devices.qomvacfg");
  if (qofSettingsWriter().writeFile(withDevices.c_str(), *qoaSettings::instance(), devices) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(withDevices), {{(int)strlen("QOMV-0900-CONF") + 1 + 2 + 4, 4}}});
  // The instrument list's column entries, so that their count and codes
  // are there to damage.
  qoaSettings& settings = *qoaSettings::instance();
  for (int id : {1, 3, 9, 12, 19}) {
    qoaSettings::InstColumnState state;
    state.id = id;
    state.shownMidi = true;
    state.checkedAudio = id != 3;
    settings.instColumns.push_back(state);
  }
  std::string withColumns = qoFuzzScratch("seed-columns.qomvacfg");
  int written = qofSettingsWriter().writeFile(withColumns.c_str(), settings, *suRack::instance());
  settings.instColumns.clear();
  if (written != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(withColumns), {{(int)strlen("QOMV-0900-CONF") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer settingsRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qoaSettings settings;
  qofSettingsReader reader;
  if (reader.readFile(path.c_str(), settings, *suRack::instance()) == 0) return qoFuzzAccepted;
  qofSettingsReader again;
  return again.readFile(goodPath.c_str(), settings, *suRack::instance()) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// A title block with a text in every row and a few extra in the centre,
// so the rows' counts are worth damaging.
void fillTitle(qocTitleBlock& block) {
  block.setDefaults();
  block.name = "Lied";
  block.leftRow.append(new qocTitleText("left", nullptr));
  for (const char* t : {"Op. 3", "No. 2", "1901"}) block.centreRow.append(new qocTitleText(t, nullptr));
}

bool printSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocPrintLayout layout;
  layout.titleMode = 4;
  fillTitle(layout.titleBlock);
  layout.staffHeight = 7.5;
  layout.text1 = "Seite";
  std::string path = qoFuzzScratch("seed.print");
  qofDocWriter writer;
  if (writer.writePrint(path.c_str(), &layout) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{(int)strlen("QOMV-0900-PRINT") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer printRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qocPrintLayout layout;
  qofDocReader reader;
  if (reader.readPrint(path.c_str(), &layout) == 0) return qoFuzzAccepted;
  // A refused preset is discarded; the same layout takes a good one.
  qofDocReader again;
  return again.readPrint(goodPath.c_str(), &layout) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool titleSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocTitleBlock block;
  fillTitle(block);
  std::string path = qoFuzzScratch("seed.title");
  qofDocWriter writer;
  if (writer.writeTitle(path.c_str(), &block) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {{(int)strlen("QOMV-0900-TITLE") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer titleRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qocTitleBlock block;
  qofDocReader reader;
  if (reader.readTitle(path.c_str(), &block) == 0) return qoFuzzAccepted;
  qofDocReader again;
  return again.readTitle(goodPath.c_str(), &block) == 0 && block.centreRow.count() == 3 ? qoFuzzRefused
                                                                                        : qoFuzzBroken;
}

// The record store of the binary scores 7.1 to 8.14: a container of
// sections of records, as oldContainer lays it out.
bool recordStoreSeeds(std::vector<qoFuzzSeed>& seeds) {
  using namespace oldContainer;
  std::vector<Section> sections = {
      section(143, 1, header143("Song")),
      section(149, 1, settings149(120, 2)),
      section(145, 2, part145(0, "Flute", "Fl.") + part145(1, "Horn", "Hn.", 2, 3)),
      section(152, 1, slot152(1, "Module")),
      section(156, 2, named156("a") + named156("b")),
  };
  qoFuzzSeed s;
  s.bytes = container(sections);
  // The section count, each section's start and length, the content's
  // length and each section's record count.
  s.fields.push_back(qoFuzzField{18, 2});
  int at = 20, start = 0;
  for (size_t i = 0; i < sections.size(); ++i) {
    s.fields.push_back(qoFuzzField{at + 2, 4});
    s.fields.push_back(qoFuzzField{at + 6, 4});
    at += 12;
  }
  s.fields.push_back(qoFuzzField{at, 4});
  int content = at + 4;
  for (const Section& sec : sections) {
    s.fields.push_back(qoFuzzField{content + start, 4});
    start += (int)sec.bytes.size();
  }
  seeds.push_back(s);
  return true;
}

// Each section's checksum over its place in the content.
void fixRecordStore(std::string& bytes) {
  if (bytes.size() < 20) return;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  int count = b[18] | (b[19] << 8);
  int content = 20 + count * 12 + 4;
  if (count > 64 || content > (int)bytes.size()) return;
  qoFsMem mem;
  mem.writeRaw(bytes.data() + content, (int)bytes.size() - content);
  for (int i = 0; i < count; ++i) {
    int at = 20 + i * 12;
    long long start = (long long)(b[at + 2] | (b[at + 3] << 8) | (b[at + 4] << 16)) | ((long long)b[at + 5] << 24);
    long long length = (long long)(b[at + 6] | (b[at + 7] << 8) | (b[at + 8] << 16)) | ((long long)b[at + 9] << 24);
    if (start < 0 || length <= 0 || start + length > mem.size()) continue;
    int sum = mem.checksum((int)start, (int)(start + length - 1));
    bytes[at + 10] = (char)(sum & 0xFF);
    bytes[at + 11] = (char)((sum >> 8) & 0xFF);
  }
}

bool storeEmpty(qofData& store) {
  for (int i = 0; i < qofData::kCodedKindCount; ++i) {
    qoDataRecordList* list = store.list(qofData::kCodedKinds[i]);
    if (list && list->count() != 0) return false;
  }
  return true;
}

qoFuzzAnswer recordStoreRead(const std::string& path, const std::string&, const std::string&) {
  qofData store;
  qofScoreImport import;
  int major = 0, minor = 0;
  if (!import.probe(nullptr, path.c_str(), &major, &minor)) return qoFuzzRefused;
  if (major != 7 && major != 8) return qoFuzzRefused;
  if (import.readByVersion(nullptr, store, path.c_str(), major, minor)) return qoFuzzAccepted;
  // A file that fails anywhere leaves every kind empty.
  return storeEmpty(store) ? qoFuzzRefused : qoFuzzBroken;
}

// The stored lengths and counts of a record store container, found from
// its own layout: the section count, each section's start and length, the
// content's length and each section's record count.
std::vector<qoFuzzField> recordStoreFields(const std::string& bytes) {
  std::vector<qoFuzzField> fields;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 20) return fields;
  int count = b[18] | (b[19] << 8);
  int content = 20 + count * 12 + 4;
  if (content > (int)bytes.size()) return fields;
  fields.push_back(qoFuzzField{18, 2});
  for (int i = 0; i < count; ++i) {
    int at = 20 + i * 12;
    fields.push_back(qoFuzzField{at + 2, 4});
    fields.push_back(qoFuzzField{at + 6, 4});
    int start = b[at + 2] | (b[at + 3] << 8) | (b[at + 4] << 16);
    if (content + start + 4 <= (int)bytes.size()) fields.push_back(qoFuzzField{content + start, 4});
  }
  fields.push_back(qoFuzzField{content - 4, 4});
  return fields;
}

// The same generation's other containers. The store's records of that
// generation only read (nothing writes them any more), so the sections are
// laid out as oldContainer does, the print records' values written by the
// stream layer's own typed writers.
qoFuzzSeed storeSeed(const std::vector<oldContainer::Section>& sections, const char* magic) {
  std::string bytes = oldContainer::container(sections, 8, 14, magic);
  return qoFuzzSeed{bytes, recordStoreFields(bytes)};
}

qoDecimal decimal(double value) {
  qoDecimal d;
  d.setDouble(value);
  return d;
}

// data() answers from the stream's position, which stands at the end after
// the writes: the whole stream is read from its start.
std::string bytesOf(qoFsMem& mem) {
  mem.setPosition(0);
  return std::string(reinterpret_cast<const char*>(mem.data()), mem.size());
}

// The fields kinds 151 and 194 share: the opening (five decimals, option,
// size), then for 194 option 3, size 3 and option 4, then the body.
std::string printRecord(bool current, int version) {
  qoFsMem mem;
  if (current) mem.writeUInt8(version);
  for (int i = 0; i < 5; ++i) mem.writeDecimal(decimal(12.5 + i));
  mem.writeUInt8(1);
  mem.writeUInt16(4);
  if (current) {
    mem.writeUInt8(0);
    mem.writeUInt16(4);
    mem.writeUInt8(1);
  }
  mem.writeUInt8(0);
  mem.writeCString("first");
  mem.writeCString("second");
  mem.writeUInt8(1);
  mem.writeUInt8(2);
  mem.writeCString("style 1");
  mem.writeUInt8(3);
  mem.writeCString("style 2");
  mem.writeUInt8(1);
  mem.writeUInt16(300);
  mem.writeUInt8(1);
  mem.writeUInt16(2);
  mem.writeUInt8(1);
  mem.writeUInt8(0);
  mem.writeUInt8(0);
  for (int i = 0; i < 5; ++i) mem.writeDecimal(decimal(3.25 * i));
  mem.writeUInt16(7);
  for (int i = 0; i < 10; ++i) mem.writeUInt8(i & 1);
  mem.writeUInt8(1);
  mem.writeUInt8(4);
  mem.writeUInt8(0);
  mem.writeUInt16(16);
  mem.writeUInt8(1);
  if (current && version >= 2) mem.writeUInt8(1);
  if (current && version >= 3) {
    mem.writeUInt8(0);
    mem.writeUInt16(4);
  }
  if (current && version >= 4) {
    mem.writeUInt8(0);
    mem.writeUInt8(16);
    mem.writeUInt8(1);
    mem.writeDecimal(decimal(10));
    mem.writeUInt8(0);
    mem.writeDecimal(decimal(10));
    mem.writeUInt8(0);
    mem.writeUInt8(1);
  }
  if (current && version >= 5) mem.writeCString("default");
  if (current && version >= 6) mem.writeUInt8(1);
  return bytesOf(mem);
}

bool storePartSeeds(std::vector<qoFuzzSeed>& seeds) {
  using namespace oldContainer;
  seeds.push_back(storeSeed({section(145, 2, part145(0, "Flute", "Fl.") + part145(1, "Horn", "Hn.", 2, 3)),
                             section(152, 2, slot152(1, "Module") + slot152(2, "Other"))},
                            "QOMV-PART"));
  return true;
}

bool storePrintSeeds(std::vector<qoFuzzSeed>& seeds) {
  using namespace oldContainer;
  seeds.push_back(storeSeed({section(151, 1, printRecord(false, 0)),
                             section(194, 2, printRecord(true, 6) + printRecord(true, 1))},
                            "QOMV-PRINT"));
  return true;
}

bool storeWorkspaceSeeds(std::vector<qoFuzzSeed>& seeds) {
  using namespace oldContainer;
  seeds.push_back(storeSeed({section(156, 2, named156("a") + named156("b")),
                             section(157, 2, module157(1, "GS") + module157(2, "XG", 1)),
                             section(152, 1, slot152(1, "Module"))},
                            "QOMV-DWS"));
  return true;
}

// A refusal leaves every kind empty, as for the score container.
qoFuzzAnswer storeAnswer(bool read, qofData& store) {
  if (read) return qoFuzzAccepted;
  return storeEmpty(store) ? qoFuzzRefused : qoFuzzBroken;
}

qoFuzzAnswer storePartRead(const std::string& path, const std::string&, const std::string&) {
  qofData store;
  qofScoreRecords reader;
  return storeAnswer(reader.readPartFile(path.c_str(), store, "QOMV-PART"), store);
}

qoFuzzAnswer storePrintRead(const std::string& path, const std::string&, const std::string&) {
  qofData store;
  qofScoreRecords reader;
  return storeAnswer(reader.readPrint(path.c_str(), store), store);
}

qoFuzzAnswer storeWorkspaceRead(const std::string& path, const std::string&, const std::string&) {
  qofData store;
  qofScoreRecords reader;
  return storeAnswer(reader.readWorkspace(path.c_str(), store), store);
}

// Text scores, written by hand from their line forms: the free-compatible
// writers of 2.0 to 3.0 are not built yet.
bool text20Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{"QOMVA 2.0\n"
                             "channel\n{\n0 1 0 64 100 40 0 0 x Piano\n9 0 0 64 100 40 0 0 x Drums\n"
                             "3 48 2 30 90 20 5 6 x Strings\n}\n"
                             "part\n{\n0\n9\n3\n}\nframe\n{\n1 0 1920\n1 1 1920\n}\n",
                             {}});
  return true;
}

bool text25Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{"QOMVA 2.5\n"
                             "channel\n{\n0 1 0 64 100 40 0 0 x Piano\n9 0 0 64 110 40 0 0 x Kit\n}\n"
                             "part\n{\n0\n9\n9\n}\nframe\n{\n1 0 1920\n}\n"
                             "drum\n{\nx 36 y 9 4 Bass\nx 38 y 5 0 Snare\nx 42 y 1 1 Hat\n}\n",
                             {}});
  return true;
}

const char kScore43[] =
    "QOMVA 4.3\ntitle 'Old Song'\ntpqn 480\ndrum-version 1\n"
    "effect.reb.30\n{\nlevel 100\n}\n"
    "channel.43\n{\n1 1 0 64 100 40 0 0 x Piano - - 1 0 0 127 0 0 0 2\n"
    "10 1 0 64 100 40 0 0 x Kit - - 1 0 0 127 0 0 0 0\n}\n"
    "part.30\n{\n1 0 Conductor\n1 1 Piano\n10 2 Kit\n}\n"
    "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n"
    "drum.30\n{\n36 x 9 4 'Bass Drum'\n38 x 5 0 'Snare Drum'\n}\n"
    "item.30\n{\n30 1 0 1 480 10 3001\n49 1 1 2 0 4 9002\n}\n";

bool text30Seeds(std::vector<qoFuzzSeed>& seeds) {
  std::string s = kScore43;
  s.replace(0, 9, "QOMVA 3.0");
  size_t from = s.find("channel.43"), to = s.find("part.30");
  s.erase(from, to - from);
  seeds.push_back(qoFuzzSeed{s, {}});
  return true;
}

bool text43Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{kScore43, {}});
  return true;
}

bool text49Seeds(std::vector<qoFuzzSeed>& seeds) {
  std::string s = kScore43;
  s.replace(0, 9, "QOMVA 4.9");
  seeds.push_back(qoFuzzSeed{s + "system.prm.49\n{\nmodule GS\nprm.name chorus\n}\ntempo 100\n", {}});
  return true;
}

bool text60Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{
      "QOMVA 6.0\n"
      "part.60\n{\nhead\nnormal\tline5\t0\tPiano\t1\t0\ndrum\tline5\t0\tKit\t1\t9\n}\n"
      "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n"
      "item.30\n{\n}\n",
      {}});
  return true;
}

// 7.0: TAB-separated rows in named tables; the first field of a row is
// left empty as the writer leaves it, a comment line switches columns on.
bool text70Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{
      "QOMVA 7.0\n"
      "table\twrite\n{\n\t7.0\t2003/04/05\tqomva\n}\n"
      "table\tscore.info\n{\n\tSonata\tcenter\t(c) me\t1\n}\n"
      "table\tscore.prm\n{\n\t96\t8\t257\t1\t480\t-3\n}\n"
      "table\tmidi.port\n{\n\t1\t \tOut A\n\t2\tSC-88\n}\n"
      "table\tmidi.ch\n{\n\t0\t0\tPiano\t7\tinst\n\t0\t9\tDrums\t0\tdrum\n}\n"
      "table\tart\n{\n\t4\t-1\tViolin\tarco\n\t5\t4\tpizz\n}\n"
      "table\tart.midi\n{\n\t4\t1\t9\n\t5\t1\t9\t0\n}\n"
      "table\tpart\n{\n\t0\t-1\tcondactor\tConductor\tcondactor\tspace\t0\t4\t3\t0\n"
      "\t1\t12\tinst\tPiano\tline5\theon\t2\t5\t6\t7\n"
      "'\tindex\tshow\n\t2\t0\n}\n"
      "table\tpart.drum\n{\n\t36\t1\t20\tnormal\tr\t35\n\t38\t1\t21\tmute.st\tn\n}\n"
      "table\tpage\n{\n\t0\n}\n"
      "table\tunit\n{\n\t0\t1920\thead\tbar2\tend\n'\tindex\tpage.id\n\t1\t0\t960\tfoot\n}\n",
      {}});
  return true;
}

// The whole read of the text-score file object: the version reader, the
// conversion of its store and the payload reader into the score.
qoFuzzAnswer textRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qocScore* score = qocScore::instance();
  qofTextScoreFile file;
  if (file.read(nullptr, nullptr, path.c_str(), score) == 0) return qoFuzzAccepted;
  // The caller discards a partly read score: the next read must fill it.
  qofTextScoreFile again;
  return again.read(nullptr, nullptr, goodPath.c_str(), score) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

}  // namespace

void qoFuzzAddScoreTargets(std::vector<qoFuzzTarget>& targets) {
  const int kWithEffectUnits = 48 << 20;
  // Every stored count is held to the bytes left, so the most a byte can
  // make is the largest object per fewest stored bytes: a part's bar with
  // nothing in it (304 bytes and its place in the list, from 5 bytes), then
  // a bar item (at most 353 from 6), a bar of the score (112 from 8). The
  // one part a cut file leaves half read (up to 3.4 KB from 2 bytes), the
  // empty score and the rack a read starts from are in the constant. The
  // workstation record names its effect units by type, and each is made
  // with the buffers its type needs at the output format, whatever the file
  // holds: those (up to 19 units) are in the constant too, wherever a
  // workspace block is read.
  targets.push_back({"score container", scoreSeeds, scoreRead, qoFuzzFixContainer, 96, kWithEffectUnits});
  targets.push_back({"score payload", payloadSeeds, payloadRead, nullptr, 96, kWithEffectUnits});
  targets.push_back({"sound environment", soundEnvSeeds, soundEnvRead, qoFuzzFixContainer, 512, kWithEffectUnits});
  targets.push_back({"part preset", partSeeds, partRead, qoFuzzFixContainer, 256, 1 << 20});
  targets.push_back({"start-up container", startupSeeds, startupRead, qoFuzzFixContainer, 16, 256 << 10});
  targets.push_back({"settings container", settingsSeeds, settingsRead, qoFuzzFixContainer, 64, kWithEffectUnits});
  targets.push_back({"record store 7.1-8.14", recordStoreSeeds, recordStoreRead, fixRecordStore, 256, 1 << 20});
  targets.push_back({"print preset", printSeeds, printRead, qoFuzzFixContainer, 64, 1 << 20});
  targets.push_back({"title preset", titleSeeds, titleRead, qoFuzzFixContainer, 64, 1 << 20});
  targets.push_back({"record store part", storePartSeeds, storePartRead, fixRecordStore, 256, 1 << 20});
  targets.push_back({"record store print", storePrintSeeds, storePrintRead, fixRecordStore, 256, 1 << 20});
  targets.push_back({"record store workspace", storeWorkspaceSeeds, storeWorkspaceRead, fixRecordStore, 256,
                     1 << 20});
  // The text scores: one row per version reader. The part a read registers
  // with the workstation makes its voice and layer pools (about 2.7 MB, so
  // that its notes never reach the heap on the render thread): in the
  // constant with the empty score and the rack.
  const int kWithPartPools = 4 << 20;
  targets.push_back({"text score 2.0", text20Seeds, textRead, nullptr, 256, kWithPartPools});
  targets.push_back({"text score 2.5", text25Seeds, textRead, nullptr, 256, kWithPartPools});
  targets.push_back({"text score 3.0", text30Seeds, textRead, nullptr, 256, kWithPartPools});
  targets.push_back({"text score 4.3", text43Seeds, textRead, nullptr, 256, kWithPartPools});
  targets.push_back({"text score 4.9", text49Seeds, textRead, nullptr, 256, kWithPartPools});
  targets.push_back({"text score 6.0", text60Seeds, textRead, nullptr, 256, kWithPartPools});
  targets.push_back({"text score 7.0", text70Seeds, textRead, nullptr, 256, kWithPartPools});
}
