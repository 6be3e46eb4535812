// The settings file's window record and the sections built by hand: the
// control frame states, the main switches and the analyser record through
// qofWindowSettings, the workstation's input volume, older main window,
// sound and settings sections, damaged blocks, and a section that fails
// keeping the old file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "../../sound/workspace/suWsTestBytes.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoaSettings.h"
#include "qofDocWriter.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qofTestBytes.h"
#include "qofWindowSettings.h"
#include "suAnalysisSet.h"
#include "suRack.h"
#include "suWorkspaceWriter.h"

namespace settingsWindowTest {

using Bytes = suWsTestBytes;

std::string bytesOfBuffer(const qoByteBuffer& b) { return std::string((const char*)b.data, b.size); }

// The tests' own window: a frame of (identifier, state) children, the
// eleven switches and an analyser; records which switches were set.
struct TestWindow : qofWindowSettings {
  std::vector<std::pair<int, int>> frame;
  bool switches[12] = {};
  std::vector<int> switchesSet;
  suAnalysisSet analyser;
  bool hasAnalyser = true;

  std::vector<std::pair<int, int>> frameStates() override { return frame; }
  bool setFrameState(int id, int state) override {
    for (auto& child : frame)
      if (child.first == id) {
        child.second = state;
        return true;
      }
    return false;
  }
  bool switchOn(int id) override { return id >= 1 && id <= 11 && switches[id]; }
  bool setSwitch(int id, bool on) override {
    switchesSet.push_back(id);
    if (id < 1 || id > 11) return false;
    switches[id] = on;
    return true;
  }
  suAnalysisSet* analyserSettings() override { return hasAnalyser ? &analyser : nullptr; }
};

// Installed for a scope.
struct Installed {
  explicit Installed(TestWindow& window) : before(qofWindowSettings::install(&window)) {}
  ~Installed() { qofWindowSettings::install(before); }
  qofWindowSettings* before;
};

class qofSettingsWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = tempFilePath("qofSettingsWindow", "0033.qomvacfg");
    DeleteFileA(path.c_str());
    ASSERT_TRUE(suRack::createGlobal());
  }
  void TearDown() override {
    DeleteFileA(path.c_str());
    suRack::destroyGlobal();
  }
  suRack& rack() { return *suRack::instance(); }
  int save(const qoaSettings& settings) { return qofSettingsWriter().writeFile(path.c_str(), settings, rack()); }
  int load(qoaSettings& settings) { return qofSettingsReader().readFile(path.c_str(), settings, rack()); }

  std::string path;
};

// Every analyser field the record holds, away from a fresh set's.
void fillAnalyser(suAnalysisSet& a) {
  a.setSensitivity(0.5);
  a.setBits(12);
  a.widthCode = 3;
  a.rangeStart = 1500;
  a.rangeWidth = 2500;
  a.referenceHz = 220.0;
  a.pitch = -0.25;
  a.pitchOn = 1;
  a.engines[0].enabled = false;
  a.engines[1].enabled = false;
  a.engines[3].enabled = false;
  a.engines[0].setInputLevel(0.5);
  a.engines[1].setInputLevel(-0.75);
  a.engines[3].setInputLevel(0.125);
  a.logAxis = 1;
  a.logPosition = 2.5;
}

void expectSameAnalyser(const suAnalysisSet& a, const suAnalysisSet& b) {
  EXPECT_EQ(a.sensitivity, b.sensitivity);
  EXPECT_EQ(a.bits, b.bits);
  EXPECT_EQ(a.widthCode, b.widthCode);
  EXPECT_EQ(a.rangeStart, b.rangeStart);
  EXPECT_EQ(a.rangeWidth, b.rangeWidth);
  EXPECT_EQ(a.referenceHz, b.referenceHz);
  EXPECT_EQ(a.pitch, b.pitch);
  EXPECT_EQ(a.pitchOn, b.pitchOn);
  for (int e : {0, 1, 3}) {
    EXPECT_EQ(a.engines[e].enabled, b.engines[e].enabled) << e;
    EXPECT_EQ(a.engines[e].inputLevel, b.engines[e].inputLevel) << e;
  }
  EXPECT_EQ(a.logAxis, b.logAxis);
  EXPECT_EQ(a.logPosition, b.logPosition);
}

// The formerly empty fields: the frame's children, the switches, the
// analyser, the workstation's input volume and the instrument list's
// columns, saved off their defaults and read back into other values.
TEST_F(qofSettingsWindowTest, TheWindowRecordAndInputVolumeComeBack) {
  TestWindow saved;
  saved.frame = {{1, 1}, {2, 0}, {3, 7}, {4, 1}};
  for (int id = 2; id <= 11; ++id) saved.switches[id] = id % 3 == 0;
  fillAnalyser(saved.analyser);
  rack().workstation.setInputVolume(0.25);
  qoaSettings settings;
  qoaSettings::InstColumnState column;
  column.id = 3;
  column.shownAudio = true;
  column.checkedMidi = true;
  settings.instColumns = {column};
  column.id = 1;
  column.shownMidi = true;
  settings.instColumns.push_back(column);
  {
    Installed installed(saved);
    ASSERT_EQ(save(settings), 0);
  }

  rack().workstation.setInputVolume(-0.5);
  TestWindow loaded;
  loaded.frame = {{4, 0}, {3, 0}, {2, 1}, {1, 0}};
  for (int id = 1; id <= 11; ++id) loaded.switches[id] = !saved.switches[id];
  qoaSettings t;
  {
    Installed installed(loaded);
    ASSERT_EQ(load(t), 0);
  }
  EXPECT_EQ(loaded.frame, (std::vector<std::pair<int, int>>{{4, 1}, {3, 7}, {2, 0}, {1, 1}}));
  for (int id = 2; id <= 11; ++id)
    if (id != 10) { EXPECT_EQ(loaded.switches[id], saved.switches[id]) << id; }
  // 1 and 10 are never stored, so never set.
  EXPECT_EQ(loaded.switchesSet, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 11}));
  EXPECT_TRUE(loaded.switches[1]);
  expectSameAnalyser(loaded.analyser, saved.analyser);
  EXPECT_EQ(rack().workstation.inputVolume(), 0.25);
  ASSERT_EQ(t.instColumns.size(), 2u);
  EXPECT_EQ(t.instColumns[0].id, 3);
  EXPECT_TRUE(t.instColumns[0].shownAudio);
  EXPECT_FALSE(t.instColumns[0].shownMidi);
  EXPECT_TRUE(t.instColumns[0].checkedMidi);
  EXPECT_EQ(t.instColumns[1].id, 1);
  EXPECT_TRUE(t.instColumns[1].shownMidi);
}

// The subsections as stored: children whose identifier has no file code
// are left out; the nine switches go in their table order with their
// file codes; column kind 3 is stored as code 2.
TEST_F(qofSettingsWindowTest, TheSubsectionsHoldTheFileCodes) {
  TestWindow window;
  window.frame = {{2, 1}, {7, 1}, {4, 0}};
  window.switches[4] = true;
  window.switches[8] = true;
  window.switches[1] = true;
  window.switches[10] = true;
  Installed installed(window);
  qoByteBuffer states;
  ASSERT_EQ(qofSettingsWriter().writeControlStates(states), 0);
  EXPECT_EQ(bytesOfBuffer(states), Bytes().u8(0).u8(2).u8(0).u16(2).u8(1).u8(0).u16(4).u8(0).s);

  qoByteBuffer switches;
  ASSERT_EQ(qofSettingsWriter().writeMainSwitches(switches), 0);
  Bytes expected;
  expected.u8(0).u16(9);
  const int codes[][2] = {{1, 0}, {2, 0}, {3, 1}, {8, 0}, {6, 0}, {7, 0}, {13, 1}, {15, 0}, {10, 0}};
  for (const auto& code : codes) expected.u8(0).u16(code[0]).u8(code[1]);
  EXPECT_EQ(bytesOfBuffer(switches), expected.s);

  qoaSettings settings;
  qoaSettings::InstColumnState column;
  column.id = 3;
  settings.instColumns = {column};
  qoByteBuffer section;
  ASSERT_EQ(qofSettingsWriter().writeMainWindow(section, settings), 0);
  EXPECT_EQ(bytesOfBuffer(section).substr(section.size - 8), Bytes().u8(0).u8(0).u16(1).u8(2).u8(1).u8(0).u8(0).s);
}

// Reading: a stored identifier the frame lacks is skipped, a switch code
// the table does not know names no switch, a column code without a kind
// is read and dropped; version 0 of the positions leaves the fifth.
TEST_F(qofSettingsWindowTest, UnknownEntriesAreReadAndDropped) {
  TestWindow window;
  window.frame = {{1, 0}, {3, 0}};
  Installed installed(window);
  Bytes b;
  b.u8(1);
  b.u8(0);
  for (int i = 0; i < 4; ++i) b.u16(100 + i).u16(200 + i);
  b.u8(0).u8(3).u8(0).u16(1).u8(1).u8(0).u16(2).u8(1).u8(0).u16(9).u8(1);  // children 1, 2 and code 9
  b.u8(0).u8(0).u8(0).u16(0);                                          // keyboard
  b.u8(0).u16(3).u8(0).u16(1).u8(1).u8(0).u16(4).u8(1).u8(0).u16(13).u8(1);  // switches
  b.u8(0).u8(0).u16(2).u8(2).u8(1).u8(3).u8(1).u8(30).u8(1).u8(3).u8(3);   // columns
  qoaSettings settings;
  settings.windowPositions[4].set(55, 66);
  qoMemReader in(b.s.data(), (int)b.s.size());
  ASSERT_EQ(qofSettingsReader().readMainWindow(in, settings), 0);
  EXPECT_EQ(in.position, in.size);
  EXPECT_EQ(window.frame, (std::vector<std::pair<int, int>>{{1, 1}, {3, 0}}));
  EXPECT_EQ(window.switchesSet, (std::vector<int>{2, 8}));
  EXPECT_EQ(settings.windowPositions[3].x, 103);
  EXPECT_EQ(settings.windowPositions[3].y, 203);
  EXPECT_EQ(settings.windowPositions[4].x, 55);
  EXPECT_EQ(settings.windowPositions[4].y, 66);
  ASSERT_EQ(settings.instColumns.size(), 1u);
  EXPECT_EQ(settings.instColumns[0].id, 3);
  EXPECT_TRUE(settings.instColumns[0].shownMidi && settings.instColumns[0].shownAudio);
  EXPECT_TRUE(settings.instColumns[0].checkedMidi);
  EXPECT_FALSE(settings.instColumns[0].checkedAudio);
}

// A fresh analyser's record of version 0 (no engine levels, no tail).
std::string analyserV0(double sensitivity) {
  return Bytes().u8(0).dbl(sensitivity).u8(11).u8(5).i32(300).i32(5000).dbl(330.0).dbl(0.5).u8(1).u8(1).u8(0).u8(1).s;
}

// Sound sections 0 to 3 hold no input volume: it stays; version 4 sets it,
// held to -1..1. The analyser record of version 3 onwards reaches the
// panel; before it the panel keeps its settings.
TEST_F(qofSettingsWindowTest, OlderSoundSectionsKeepWhatTheyLack) {
  suAnalysisSet before;
  const double fresh = before.sensitivity;
  suRack named;
  qoByteBuffer workspace;
  suWorkspaceWriter writer;
  ASSERT_EQ(writer.bindWriter(&named.workstation), 0);
  ASSERT_EQ(writer.writeAll(workspace, named, false), 0);
  const std::string workspaceBlock = Bytes().u8(0).raw(bytesOfBuffer(workspace)).s;
  struct Case {
    int version;
    double stored;
    double expected;
  } cases[] = {{0, 0.9, 0.3}, {1, 0.9, 0.3}, {2, 0.9, 0.3}, {3, 0.9, 0.3}, {4, 0.5, 0.5}, {4, 2.5, 1.0}, {4, -7.0, -1.0}};
  for (const Case& c : cases) {
    suRack::destroyGlobal();
    ASSERT_TRUE(suRack::createGlobal());
    rack().workstation.setInputVolume(0.3);
    Bytes b;
    b.u8(c.version);
    if (c.version == 0) b.dbl(3.5);
    b.text("");
    if (c.version >= 1) b.raw(workspaceBlock);
    if (c.version >= 2) b.u8(1);
    if (c.version >= 3) b.raw(analyserV0(0.75));
    if (c.version >= 4) b.dbl(c.stored);
    TestWindow window;
    Installed installed(window);
    qoaSettings settings;
    qoMemReader in(b.s.data(), (int)b.s.size());
    ASSERT_EQ(qofSettingsReader().readSound(in, settings, rack()), 0) << c.version;
    EXPECT_EQ(in.position, in.size) << c.version;
    EXPECT_EQ(rack().workstation.inputVolume(), c.expected) << c.version;
    EXPECT_EQ(window.analyser.sensitivity, c.version >= 3 ? 0.75 : fresh) << c.version;
    EXPECT_EQ(window.analyser.bits, c.version >= 3 ? 11 : before.bits) << c.version;
  }
}

// An analyser record of a later version, or one the payload cuts, is
// refused with 30 and leaves the panel's settings as they were.
TEST_F(qofSettingsWindowTest, AnAnalyserRecordThatDoesNotReadIsRefused) {
  const std::string good = analyserV0(0.75);
  const std::string later = Bytes().u8(3).raw(good.substr(1)).s;
  const std::string cut = good.substr(0, 20);
  for (const std::string& record : {later, cut}) {
    const std::string section = Bytes().u8(5).text("").u8(1).dbl(1.0).u8(0).u8(0).u8(0).u8(0).text("").u8(0).u8(0).text("").u8(1).raw(record).s;
    TestWindow window;
    fillAnalyser(window.analyser);
    Installed installed(window);
    qoaSettings settings;
    qoMemReader in(section.data(), (int)section.size());
    qoTraceCapture log;
    EXPECT_EQ(qofSettingsReader().readSound(in, settings, rack()), 30);
    EXPECT_FALSE(log.messages().empty());
    EXPECT_EQ(window.analyser.sensitivity, 0.5);
    EXPECT_EQ(window.analyser.bits, 12);
  }
}

// Every field of settings through version 21, away from its default.
void fillSettings(qoaSettings& t) {
  t.wheelMode = 2;
  t.keptFlagA = true;
  t.autoBackup = false;
  t.backupLimit = 70;
  t.scoreFolder = "C:\\score";
  t.barNumberPlacement = 1;
  t.redrawTiming.mode = 2;
  t.redrawTiming.interval = 250;
  t.fftBits = 12;
  t.midiMapperModule = "MS-GS";
  t.userMenuFile = "C:\\menu";
  t.playStartWait = 1000;
  t.initialMidiModule = "SC-88";
  t.startupPaneFlag = true;
  t.clockMode = 2;
  t.dynamicsPreset = 3;
  t.audioAlsoInMidiMode = true;
  t.midiAlsoInAudioMode = true;
  t.noteNameInput = false;
  t.lyricAutoSlur = false;
  t.lyricExtensionStyle = 1;
  t.selectModeOnOpen = true;
  t.recordLimitMb = 200;
  t.keptFlagD = true;
  t.keptFlagE = true;
  t.keptFlagF = false;
  t.recordWaveDisplay = false;
}

// Version 12 is version 21 without the 15 bytes of versions 13 to 21.
std::string sectionOfVersion12(const qoaSettings& saved, int clockCode) {
  qoByteBuffer section;
  qofSettingsWriter().writeSettings(section, saved);
  std::string bytes = bytesOfBuffer(section).substr(0, section.size - 15);
  bytes[0] = 12;
  bytes[bytes.size() - 1] = (char)clockCode;
  return bytes;
}

// A section of version 12 reads the fields up to it and leaves those of
// 13 to 21 at the defaults; a stored playback mode of 0 becomes 1.
TEST_F(qofSettingsWindowTest, ASettingsSectionOfVersion12LeavesTheLaterOnesAtDefaults) {
  qoaSettings saved;
  fillSettings(saved);
  qoaSettings defaults;
  for (int clockCode : {2, 0}) {
    const std::string bytes = sectionOfVersion12(saved, clockCode);
    qoaSettings t;
    qoMemReader in(bytes.data(), (int)bytes.size());
    ASSERT_EQ(qofSettingsReader().readSettings(in, t), 0);
    EXPECT_EQ(in.position, in.size);
    EXPECT_EQ(t.clockMode, clockCode == 2 ? 2 : 1);
    EXPECT_EQ(t.wheelMode, 2);
    EXPECT_EQ(t.fftBits, 12);
    EXPECT_STREQ(t.userMenuFile.text(), "C:\\menu");
    EXPECT_EQ(t.playStartWait, 1000);
    EXPECT_STREQ(t.initialMidiModule.text(), "SC-88");
    EXPECT_TRUE(t.startupPaneFlag);
    EXPECT_EQ(t.dynamicsPreset, defaults.dynamicsPreset);
    EXPECT_EQ(t.audioAlsoInMidiMode, defaults.audioAlsoInMidiMode);
    EXPECT_EQ(t.midiAlsoInAudioMode, defaults.midiAlsoInAudioMode);
    EXPECT_EQ(t.noteNameInput, defaults.noteNameInput);
    EXPECT_EQ(t.lyricAutoSlur, defaults.lyricAutoSlur);
    EXPECT_EQ(t.lyricExtensionStyle, defaults.lyricExtensionStyle);
    EXPECT_EQ(t.selectModeOnOpen, defaults.selectModeOnOpen);
    EXPECT_EQ(t.recordLimitMb, defaults.recordLimitMb);
    EXPECT_EQ(t.keptFlagD, defaults.keptFlagD);
    EXPECT_EQ(t.keptFlagE, defaults.keptFlagE);
    EXPECT_EQ(t.keptFlagF, defaults.keptFlagF);
    EXPECT_EQ(t.recordWaveDisplay, defaults.recordWaveDisplay);
  }
}

// Version 5, in the older field order: its fields read, the 26 bytes
// after the contact text dropped, and every later setting (the playback
// mode, 1, included) left as it was.
TEST_F(qofSettingsWindowTest, ASettingsSectionOfVersion5ReadsTheOlderOrder) {
  Bytes b;
  b.u8(5).u8(1).u8(1).u8(0).u16(40).u8(1).text("C:\\score").text("C:\\wave").text("C:\\midi").u8(9);
  b.u8(1).u8(0).i32(300).u8(0).text("home directory").u8(0).u8(0).u16(500).text("A4").u8(0).u8(1);
  b.text("mspaint.exe");                   // 1
  b.u8(2).text("dropped");                 // 2
  b.text("dropped too");                   // 3
  b.u8(9);                                 // 4
  b.text("(c)").text("mail").raw(std::string(26, '\x7f'));  // 5
  qoaSettings t;
  qoaSettings defaults;
  qoMemReader in(b.s.data(), (int)b.s.size());
  ASSERT_EQ(qofSettingsReader().readSettings(in, t), 0);
  EXPECT_EQ(in.position, in.size);
  EXPECT_EQ(t.wheelMode, 1);
  EXPECT_TRUE(t.keptFlagA);
  EXPECT_FALSE(t.autoBackup);
  EXPECT_EQ(t.backupLimit, 40);
  EXPECT_TRUE(t.keptFlagB);
  EXPECT_STREQ(t.scoreFolder.text(), "C:\\score");
  EXPECT_STREQ(t.waveFolder.text(), "C:\\wave");
  EXPECT_STREQ(t.midiFileFolder.text(), "C:\\midi");
  EXPECT_EQ(t.barNumberPlacement, 1);
  EXPECT_FALSE(t.keptFlagC);
  EXPECT_EQ(t.redrawTiming.interval, 300);
  EXPECT_FALSE(t.showLogo);
  EXPECT_STREQ(t.partPresetFolder.text(), "home directory");
  EXPECT_EQ(t.keptCount, 500);
  EXPECT_STREQ(t.printDialogChoice.text(), "A4");
  EXPECT_FALSE(t.useClipboard);
  EXPECT_TRUE(t.showCursorInfo);
  EXPECT_STREQ(t.bitmapViewer.text(), "mspaint.exe");
  EXPECT_EQ(t.redrawTiming.mode, 2);
  EXPECT_EQ(t.fftBits, 9);
  EXPECT_STREQ(t.rightsInfo.text(), "(c)");
  EXPECT_STREQ(t.contactInfo.text(), "mail");
  EXPECT_EQ(t.clockMode, 1);
  EXPECT_EQ(t.playStartWait, defaults.playStartWait);
  EXPECT_EQ(t.recordLimitMb, defaults.recordLimitMb);
  EXPECT_EQ(t.workstationState.size, 0);
}

// The device settings block: a length past the payload is refused and
// the settings' block is left as it was; a length of 0 reads back empty.
TEST_F(qofSettingsWindowTest, TheDeviceSettingsBlockIsCheckedAgainstThePayload) {
  qoaSettings saved;
  saved.workstationState.appendBytes("\x01\x02\x03", 3);
  qoByteBuffer section;
  ASSERT_EQ(qofSettingsWriter().writeSettings(section, saved), 0);
  std::string bytes = bytesOfBuffer(section);
  const size_t at = bytes.find(le32(3) + "\x01\x02\x03");
  ASSERT_NE(at, std::string::npos);
  for (unsigned int length : {1000u, 0x80000000u, 0xFFFFFFFFu}) {
    std::string damaged = bytes;
    damaged.replace(at, 4, le32(length));
    qoaSettings t;
    t.workstationState.appendBytes("kept", 4);
    qoMemReader in(damaged.data(), (int)damaged.size());
    {
      qoTraceCapture log;
      EXPECT_EQ(qofSettingsReader().readSettings(in, t), 12) << length;
    }
    EXPECT_EQ(std::string((const char*)t.workstationState.data, t.workstationState.size), "kept");
  }
  // Through the whole file as well.
  qoByteBuffer payload;
  ASSERT_EQ(qofSettingsWriter().writePayload(payload, saved, rack()), 0);
  std::string whole = bytesOfBuffer(payload);
  const size_t blockAt = whole.find(le32(3) + "\x01\x02\x03");
  ASSERT_NE(blockAt, std::string::npos);
  whole.replace(blockAt, 4, le32(5000));
  qoByteBuffer damagedPayload;
  damagedPayload.appendBytes(whole.data(), (int)whole.size());
  ASSERT_EQ(qofDocWriter::writeContainer(path.c_str(), "QOMV-0900-CONF", false, 9, 33, damagedPayload), 0);
  qoaSettings t;
  EXPECT_NE(load(t), 0);

  qoaSettings empty;
  ASSERT_EQ(save(empty), 0);
  qoaSettings back;
  back.workstationState.appendBytes("old", 3);
  ASSERT_EQ(load(back), 0);
  EXPECT_EQ(back.workstationState.size, 0);
}

// A section that fails ends the write with its code and the file there
// stays byte for byte: too many toolbox children for the one-byte count,
// too many instrument list columns for the two-byte one.
TEST_F(qofSettingsWindowTest, AFailedSectionKeepsTheOldFile) {
  qoaSettings settings;
  ASSERT_EQ(save(settings), 0);
  const std::string before = bytesOf(path);
  {
    TestWindow window;
    for (int i = 0; i < 256; ++i) window.frame.emplace_back(1 + i % 4, 1);
    Installed installed(window);
    qoTraceCapture log;
    EXPECT_EQ(save(settings), 16);
    EXPECT_FALSE(log.messages().empty());
    window.frame.pop_back();
    qoaSettings other;
    other.scoreFolder = "elsewhere";
    EXPECT_EQ(qofSettingsWriter().writeFile((path + ".255").c_str(), other, rack()), 0);
    DeleteFileA((path + ".255").c_str());
  }
  EXPECT_EQ(bytesOf(path), before);
  {
    qoaSettings wide;
    wide.scoreFolder = "elsewhere";
    qoaSettings::InstColumnState column;
    column.id = 1;
    wide.instColumns.assign(65536, column);
    qoTraceCapture log;
    EXPECT_EQ(save(wide), 16);
  }
  EXPECT_EQ(bytesOf(path), before);
}

}  // namespace settingsWindowTest
