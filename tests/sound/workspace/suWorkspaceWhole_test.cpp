// The whole workspace block through the real rack, module folder and
// workstation: byte-for-byte round trips, damaged blocks that change
// nothing (compared by writing the rack again), and the stand-alone
// workspace file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../rack/suTestModuleFolder.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiModuleState.h"
#include "midiPortState.h"
#include "muiModuleSettingsStore.h"
#include "muiSlotMidi.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "suRack.h"
#include "suWorkspaceReader.h"
#include "suWorkspaceWriter.h"
#include "suWsTestBlock.h"
#include "suWsTestBytes.h"

namespace suWorkspaceWholeTest {

using Bytes = suWsTestBytes;

// Boxes (the missing definition, a definition that does not read) are
// answered at once.
int answerWholeBox(HWND__*, const char*, const char*, unsigned) { return IDOK; }
struct QuietBoxes {
  qoMessageBoxFn before;
  QuietBoxes() {
    EXPECT_TRUE(qoMessageBox::open("qomva"));
    before = qoMessageBoxInstall(answerWholeBox);
  }
  ~QuietBoxes() {
    qoMessageBoxInstall(before);
    qoMessageBox::close();
  }
};

enum MidiKind { withMidi, withoutMidi, brokenMidi };

// "SC-88" (short name "SC", two ports), "MU-80" ("XG") and, as asked, the
// general module of short name "MIDI", or none, or one whose file stops
// reading once the rack has listed it (listed).
struct Folder {
  RackModuleFolder folder;
  MidiKind kind;
  std::string midiPath;
  explicit Folder(MidiKind k = withMidi) : kind(k) {
    folder.write("sc", "SC-88", "SC", 2);
    folder.write("xg", "MU-80", "XG", 1);
    if (kind != withoutMidi) midiPath = folder.write("gm", "MS-GS", "MIDI", 1);
  }
  void listed() {
    if (kind != brokenMidi) return;
    FILE* file = fopen(midiPath.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    fputs("XXXX", file);
    fclose(file);
  }
};

// The whole state a block carries, tones included.
std::string stateOf(suRack& rack) { return written(rack, true); }

// n modules (n up to 3): an "SC-88" with a 300-byte typed label, an
// "MU-80", another "SC-88"; a settings record of its own; a name and
// workstation values.
void fillRack(suRack& rack, int n) {
  const char* definitions[3] = {"SC-88", "MU-80", "SC-88"};
  for (int i = 0; i < n; ++i) ASSERT_NE(rack.addModule(qoStr(definitions[i])), nullptr) << i;
  if (n > 0) {
    rack.moduleSlotAt(0)->label.text = std::string(300, 'L').c_str();
    rack.moduleSlotAt(0)->label.autoLabel = 0;
  }
  // A port name the module keeps in the store and takes back when read.
  if (n == 3) rack.moduleSlotAt(2)->module->portAt(1)->portName = "Port B";
  rack.moduleSettings.add("Kept")->addPort(2)->portName = "Fake MIDI 3";
  rack.name = "Hall";
  rack.workstation.levelFactor = 0.75;
  rack.workstation.setMasterVolume(-0.5);
  rack.workstation.sweep.semitones = 3;
}

TEST(suWorkspaceWhole, RacksOfNoneOneAndThreeModulesComeBackByteForByte) {
  Folder f;
  for (int n : {0, 1, 3}) {
    suRack source;
    ASSERT_TRUE(source.reloadDefinitions());
    fillRack(source, n);
    const std::string bytes = stateOf(source);
    EXPECT_EQ(bytes.substr(0, 5), Bytes().u8(3).u8(0).u8(0).u16(n).s) << n;

    suRack rack;
    ASSERT_TRUE(rack.reloadDefinitions());
    ASSERT_EQ(readInto(bytes, rack), 0) << n;
    ASSERT_EQ(rack.moduleCount(), n) << n;
    if (n > 0) {
      EXPECT_EQ(rack.moduleSlotAt(0)->label.text, qoStr(std::string(255, 'L').c_str())) << n;
      EXPECT_EQ(rack.moduleSlotAt(0)->label.autoLabel, 0) << n;
    }
    if (n == 3) {
      EXPECT_EQ(rack.moduleSlotAt(1)->moduleName(), qoStr("MU-80"));
      EXPECT_EQ(rack.moduleSlotAt(2)->module->portAt(1)->portName, qoStr("Port B")) << n;
    }
    ASSERT_NE(rack.moduleSettings.find("Kept"), nullptr) << n;
    EXPECT_EQ(rack.moduleSettings.find("Kept")->ports.get(0)->portName, qoStr("Fake MIDI 3")) << n;
    EXPECT_EQ(rack.name, qoStr("Hall")) << n;
    EXPECT_EQ(rack.workstation.sweep.semitones, 3) << n;
    EXPECT_EQ(stateOf(rack), bytes) << n;
  }
}

// The module section and name of a block over the given records.
std::string blockHead(int count, const std::string& records) {
  return Bytes().u8(3).u8(0).u8(0).u16(count).raw(records).s;
}
std::string record(const std::string& definition, const std::string& label) {
  return Bytes().u8(0).text(definition).u8(0).text(label).u8(1).s;
}
// Empty store, the name, no workstation.
const std::string kTail = Bytes().u8(0).u16(0).u8(0).text("Damaged").u8(0).s;
// Empty store, the name, then a workstation part.
std::string withWorkstation(const std::string& part) {
  return Bytes().u8(0).u16(0).u8(0).text("Damaged").u8(1).raw(part).s;
}
// A workstation record (version 9) whose first effect set holds an effect
// of no known type.
std::string unknownEffectPart() {
  return Bytes().u8(1).u8(9).u8(0).u8(3).u8(2).u8(1).u16(999).u16(0).text("nobody").text("none").text("")
      .u8(0).u8(0).u8(0).s;
}

// Every block here fails part-way, after modules have been read; the rack,
// its store, its name and the workstation are as they were, and what
// reads well afterwards still reads.
TEST(suWorkspaceWhole, ADamagedBlockChangesNothing) {
  const std::string three = record("SC-88", "A") + record("MU-80", "B") + record("SC-88", "C");
  const struct {
    const char* name;
    MidiKind folder;
    std::string bytes;
    int result;
  } cases[] = {
      {"count past the bytes", withMidi, blockHead(40, record("SC-88", "A")) + kTail, 10005},
      {"label cut", withMidi,
       blockHead(2, record("SC-88", "A") + Bytes().u8(0).text("MU-80").u8(0).u8(40).raw("half").s), 10005},
      {"no definition and no \"MIDI\"", withoutMidi, blockHead(2, record("SC-88", "A") + record("SC-55", "B")) + kTail,
       10007},
      {"the \"MIDI\" module not made", brokenMidi, blockHead(2, record("MU-80", "A") + record("SC-55", "B")) + kTail,
       10008},
      {"store damaged", withMidi,
       blockHead(3, three) + Bytes().u8(0).u16(1).u8(0).text("G").u8(0).u8(0).u8(0).u8(1).u8(0).text("").text("")
                                 .u16(1000).raw(std::string(40, '\0')).s,
       10006},
      {"store cut", withMidi, blockHead(3, three) + Bytes().u8(0).u16(1).u8(0).text("G").s, 10005},
      {"name cut", withMidi, blockHead(3, three) + Bytes().u8(0).u16(0).u8(0).u8(9).raw("Dam").s, 10005},
      {"workstation effect unknown", withMidi, blockHead(3, three) + withWorkstation(unknownEffectPart()), 10013},
      {"workstation cut", withMidi, blockHead(3, three) + withWorkstation(Bytes().u8(1).u8(9).u8(0).s), 10005},
      {"legacy workstation cut", withMidi, blockHead(3, three) + withWorkstation(Bytes().u8(0).u8(0).u8(3).s),
       10005},
  };
  for (const auto& c : cases) {
    Folder f(c.folder);
    QuietBoxes boxes;
    suRack rack;
    ASSERT_TRUE(rack.reloadDefinitions()) << c.name;
    fillRack(rack, 2);
    f.listed();
    rack.setCurrentModuleSlot(rack.moduleSlotAt(1));
    const std::string before = stateOf(rack);
    const muiSlotMidi* current = rack.currentModuleSlot;
    EXPECT_EQ(readInto(c.bytes, rack), c.result) << c.name;
    EXPECT_EQ(stateOf(rack), before) << c.name;
    EXPECT_EQ(rack.currentModuleSlot, current) << c.name;
    EXPECT_EQ(rack.name, qoStr("Hall")) << c.name;
  }
}

// A workstation part that reads changes the workstation only after the
// modules read: both arrive together.
TEST(suWorkspaceWhole, AGoodWorkstationPartArrivesWithTheModules) {
  Folder f;
  suRack source;
  ASSERT_TRUE(source.reloadDefinitions());
  fillRack(source, 3);
  const std::string bytes = stateOf(source);
  suRack rack;
  ASSERT_TRUE(rack.reloadDefinitions());
  rack.workstation.levelFactor = 2.0;
  ASSERT_EQ(readInto(bytes, rack), 0);
  EXPECT_EQ(rack.moduleCount(), 3);
  EXPECT_EQ(rack.workstation.levelFactor, 0.75);
  EXPECT_EQ(rack.workstation.masterVolume(), -0.5);
}

// A store level of 256 items fails the whole block when writing.
TEST(suWorkspaceWhole, AStoreTooLargeForItsCountFailsTheBlock) {
  suRack rack;
  midiModuleState* record = rack.moduleSettings.add("SC");
  for (int i = 0; i < 256; ++i) record->addPort(i);
  qoByteBuffer out;
  suWorkspaceWriter writer;
  EXPECT_EQ(writer.writeAll(out, rack, false), 10006);
}

// ---- The workspace file

struct TempFile {
  std::string path;
  TempFile() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    path = std::string(temp) + "suWorkspaceFile_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial) + ".zkw";
  }
  ~TempFile() { DeleteFileA(path.c_str()); }
  void write(const std::string& bytes) const {
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
  }
};

int byteSum(const std::string& bytes) {
  int sum = 0;
  for (unsigned char b : bytes) sum += b;
  return sum % 65536;
}

// A workspace file as its frame describes it, around a payload.
std::string fileOf(const std::string& payload, int major = 1, int minor = 6, const char* magic = "QOMV-WS") {
  std::string field(magic);
  field.resize(16, '\0');
  return Bytes().raw(field).u8(major).u8(minor).i32(byteSum(payload)).i32((int)payload.size()).raw(payload).s;
}

int readFile(const std::string& bytes, suRack& rack) {
  TempFile file;
  file.write(bytes);
  suWorkspaceReader reader;
  return reader.readFile(nullptr, qoStr(file.path.c_str()), rack);
}

TEST(suWorkspaceWhole, WorkspaceFilesOfVersionsUpTo106Read) {
  Folder f;
  suRack source;
  ASSERT_TRUE(source.reloadDefinitions());
  fillRack(source, 3);
  const std::string block = stateOf(source);
  const std::string payload = Bytes().u8(0).text("header").raw(block).s;
  for (auto version : {std::make_pair(1, 6), std::make_pair(1, 0), std::make_pair(0, 99)}) {
    suRack rack;
    ASSERT_TRUE(rack.reloadDefinitions());
    EXPECT_EQ(readFile(fileOf(payload, version.first, version.second), rack), 0) << version.second;
    EXPECT_EQ(stateOf(rack), block) << version.second;
  }
}

TEST(suWorkspaceWhole, ABadWorkspaceFileChangesNothing) {
  Folder f;
  suRack source;
  ASSERT_TRUE(source.reloadDefinitions());
  fillRack(source, 1);
  source.name = "From the file";
  const std::string payload = Bytes().u8(0).text("header").raw(stateOf(source)).s;
  const std::string good = fileOf(payload);
  std::string badSum = good;
  badSum[18] ^= 1;
  auto withLength = [&](int length) {
    std::string bytes = good;
    std::string field = Bytes().i32(length).s;
    bytes.replace(22, 4, field);
    return bytes;
  };
  const struct {
    const char* name;
    std::string bytes;
    int result;
  } cases[] = {
      {"magic", fileOf(payload, 1, 6, "QOMV-WX"), 10003},
      {"shorter than the magic", good.substr(0, 10), 10003},
      {"version 1.7", fileOf(payload, 1, 7), 10004},
      {"version 2.0", fileOf(payload, 2, 0), 10004},
      {"checksum", badSum, 10005},
      {"checksum past 16 bits", withLength((int)payload.size()).replace(18, 4, Bytes().i32(byteSum(payload) + 65536).s),
       10005},
      {"length below 0", withLength(-1), 10005},
      {"length past the file", withLength((int)payload.size() + 1), 10005},
      {"length of 2 GB", withLength(0x7FFFFFFF), 10005},
      {"head cut", good.substr(0, 20), 10005},
      {"payload header cut", fileOf(Bytes().u8(0).u8(10).raw("abc").s), 10005},
      {"payload block cut", fileOf(payload.substr(0, payload.size() - 3)), 10005},
  };
  for (const auto& c : cases) {
    suRack rack;
    ASSERT_TRUE(rack.reloadDefinitions());
    fillRack(rack, 2);
    const std::string before = stateOf(rack);
    EXPECT_EQ(readFile(c.bytes, rack), c.result) << c.name;
    EXPECT_EQ(stateOf(rack), before) << c.name;
  }
  suRack rack;
  suWorkspaceReader reader;
  TempFile nowhere;
  EXPECT_EQ(reader.readFile(nullptr, qoStr(nowhere.path.c_str()), rack), 10002);
}

}  // namespace suWorkspaceWholeTest
