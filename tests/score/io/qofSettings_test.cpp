// The settings container: written by qofSettingsWriter, read back by
// qofSettingsReader; damaged files, values outside the preferences'
// domains and a save that fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoMemReader.h"
#include "qoaSettings.h"
#include "qofDocWriter.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qofTestBytes.h"
#include "suRack.h"
#include "suWsSettingsWriter.h"

namespace {

// Round-trips qoaSettings through a temporary file: a test fills or alters one object, save()
// writes it with qofSettingsWriter, and load() reads it into another with qofSettingsReader. Both
// answer a result code, 0 for success. The fixture's tests share one path and the global suRack,
// which writer and reader both take, so the rack must exist before a save or load. Tests of the
// container itself inspect or damage the file's bytes directly between the two calls.
static std::string s(const qoStr& text) { return text.text() ? text.text() : ""; }

class qofSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = tempFilePath("qofSettings", "0033.qomvacfg");
    // A file left by an aborted run under the same process id would spoil the missing-file case,
    // which expects code 4.
    DeleteFileA(path.c_str());
    // save() and load() dereference the rack's instance. A fatal failure here makes gtest skip the
    // test body, though TearDown still runs.
    ASSERT_TRUE(suRack::createGlobal());
  }
  void TearDown() override {
    DeleteFileA(path.c_str());
    // Workstation changes made by one test must not reach the next, so the rack lives for a single
    // test.
    suRack::destroyGlobal();
  }

  int save(const qoaSettings& settings) {
    qofSettingsWriter writer;
    return writer.writeFile(path.c_str(), settings, *suRack::instance());
  }
  // Fields the reader does not assign keep what the caller's object held before.
  int load(qoaSettings& settings) {
    qofSettingsReader reader;
    return reader.readFile(path.c_str(), settings, *suRack::instance());
  }

  std::string path;
};

// Every stored field away from its default, each inside its domain.
static void fillAwayFromDefaults(qoaSettings& t) {
  t.redrawTiming.mode = 2;
  t.redrawTiming.interval = 250;
  t.keptFlagA = true;
  t.autoBackup = false;
  t.backupLimit = 70;
  t.wheelMode = 2;
  t.keptFlagB = true;
  t.scoreFolder = "C:\\楽譜";
  t.waveFolder = "C:\\wave";
  t.midiFileFolder = "C:\\midi";
  t.barNumberPlacement = 1;
  t.keptFlagC = false;
  t.showLogo = false;
  t.partPresetFolder = "home directory";
  t.partListFlag = false;
  t.manualBackupButton = false;
  t.selectModeOnOpen = true;
  // Above 32767 on purpose: a field kept as signed 16 bits would come back as -25536.
  t.keptCount = 40000;
  t.printDialogChoice = "A4";
  t.lyricAutoSlur = false;
  t.lyricExtensionStyle = 1;
  t.useClipboard = false;
  t.showCursorInfo = true;
  t.midiInFlag = false;
  t.startupPaneFlag = true;
  t.midiMapperModule = "MS-GS";
  t.midiInputDevice = "鍵盤";
  t.bitmapViewer = "mspaint.exe";
  t.rightsInfo = "(c) 2023";
  t.contactInfo = "mail";
  t.soundStateName = "state";
  t.userMenuFile = "C:\\menu.qmn";
  t.clockMode = 2;
  t.midiAlsoInAudioMode = true;
  t.audioAlsoInMidiMode = true;
  t.initialMidiModule = "SC-88";
  t.playStartWait = 1000;
  t.fftBits = 12;
  t.recordLimitMb = 200;
  t.recordWaveDisplay = false;
  t.noteNameInput = false;
  t.dynamicsPreset = 3;
  // The length is given because the block holds a zero byte, where a C string would end. The bytes
  // are appended, so the size is 3 only if the block was empty.
  t.workstationState.appendBytes("\x01\x00\xff", 3);
  t.keptFlagD = true;
  t.keptFlagE = true;
  t.keptFlagF = false;
  // Gives (-5, 0), (5, -20) up to (35, -80): swapped axes, mixed-up entries or a lost sign would
  // all show.
  for (int i = 0; i < 5; ++i) t.windowPositions[i].set(10 * i - 5, -20 * i);
}

TEST_F(qofSettingsTest, SaveAndLoadKeepEveryStoredField) {
  qoaSettings saved;
  fillAwayFromDefaults(saved);
  ASSERT_EQ(save(saved), 0);
  // A fresh object holds defaults, so a field the file fails to carry shows up as a mismatch
  // below.
  qoaSettings t;
  ASSERT_EQ(load(t), 0);
  EXPECT_EQ(t.redrawTiming.mode, 2);
  EXPECT_EQ(t.redrawTiming.interval, 250);
  EXPECT_TRUE(t.keptFlagA);
  EXPECT_FALSE(t.autoBackup);
  EXPECT_EQ(t.backupLimit, 70);
  EXPECT_EQ(t.wheelMode, 2);
  EXPECT_TRUE(t.keptFlagB);
  EXPECT_EQ(s(t.scoreFolder), "C:\\楽譜");
  EXPECT_EQ(s(t.waveFolder), "C:\\wave");
  EXPECT_EQ(s(t.midiFileFolder), "C:\\midi");
  EXPECT_EQ(t.barNumberPlacement, 1);
  EXPECT_FALSE(t.keptFlagC);
  EXPECT_FALSE(t.showLogo);
  EXPECT_EQ(s(t.partPresetFolder), "home directory");
  EXPECT_FALSE(t.partListFlag);
  EXPECT_FALSE(t.manualBackupButton);
  EXPECT_TRUE(t.selectModeOnOpen);
  EXPECT_EQ(t.keptCount, 40000);
  EXPECT_EQ(s(t.printDialogChoice), "A4");
  EXPECT_FALSE(t.lyricAutoSlur);
  EXPECT_EQ(t.lyricExtensionStyle, 1);
  EXPECT_FALSE(t.useClipboard);
  EXPECT_TRUE(t.showCursorInfo);
  EXPECT_FALSE(t.midiInFlag);
  EXPECT_TRUE(t.startupPaneFlag);
  EXPECT_EQ(s(t.midiMapperModule), "MS-GS");
  EXPECT_EQ(s(t.midiInputDevice), "鍵盤");
  EXPECT_EQ(s(t.bitmapViewer), "mspaint.exe");
  EXPECT_EQ(s(t.rightsInfo), "(c) 2023");
  EXPECT_EQ(s(t.contactInfo), "mail");
  EXPECT_EQ(s(t.soundStateName), "state");
  EXPECT_EQ(s(t.userMenuFile), "C:\\menu.qmn");
  EXPECT_EQ(t.clockMode, 2);
  EXPECT_TRUE(t.midiAlsoInAudioMode);
  EXPECT_TRUE(t.audioAlsoInMidiMode);
  EXPECT_EQ(s(t.initialMidiModule), "SC-88");
  EXPECT_EQ(t.playStartWait, 1000);
  EXPECT_EQ(t.fftBits, 12);
  EXPECT_EQ(t.recordLimitMb, 200);
  EXPECT_FALSE(t.recordWaveDisplay);
  EXPECT_FALSE(t.noteNameInput);
  EXPECT_EQ(t.dynamicsPreset, 3);
  // Fatal on purpose: the next check reads three bytes from data.
  ASSERT_EQ(t.workstationState.size, 3);
  EXPECT_EQ(std::string((const char*)t.workstationState.data, 3), std::string("\x01\x00\xff", 3));
  EXPECT_TRUE(t.keptFlagD);
  EXPECT_TRUE(t.keptFlagE);
  EXPECT_FALSE(t.keptFlagF);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.windowPositions[i].x, 10 * i - 5) << i;
    EXPECT_EQ(t.windowPositions[i].y, -20 * i) << i;
  }
}

TEST_F(qofSettingsTest, TheFileIsTheConfigurationContainerOfVersion933) {
  qoaSettings saved;
  ASSERT_EQ(save(saved), 0);
  std::string bytes = ::bytesOf(path);
  // The payload starts at 25: 15 signature bytes with their closing zero, two version bytes, a
  // 4-byte checksum and a 4-byte length.
  ASSERT_GT(bytes.size(), 25u);
  EXPECT_EQ(bytes.substr(0, 15), std::string("QOMV-0900-CONF\0", 15));
  EXPECT_EQ((int)(unsigned char)bytes[15], 9);
  EXPECT_EQ((int)(unsigned char)bytes[16], 33);
}

TEST_F(qofSettingsTest, AMissingOrDamagedFileIsRefused) {
  qoaSettings t;
  EXPECT_EQ(load(t), 4);  // missing

  qoaSettings saved;
  ASSERT_EQ(save(saved), 0);
  std::string good = ::bytesOf(path);

  std::string flipped = good;
  // XOR with a nonzero mask is sure to change this payload byte, while the checksum in the frame
  // stays as written.
  flipped[good.size() - 3] ^= 0x55;
  writeBytes(path, flipped);
  EXPECT_EQ(load(t), 11);  // checksum

  std::string newer = good;
  // Byte 16 is the minor version. The payload is untouched, so code 6 comes from the version
  // alone.
  newer[16] = 34;
  writeBytes(path, newer);
  EXPECT_EQ(load(t), 6);  // 9.34

  // A frame that is right around a payload cut short.
  qoByteBuffer cut;
  // Skips the 25-byte frame and takes the first 60 payload bytes, so the saved file must hold at
  // least 85. writeContainer puts a matching frame around them, which leaves the section reader to
  // notice the early end.
  cut.appendBytes(good.data() + 25, 60);
  ASSERT_EQ(qofDocWriter::writeContainer(path.c_str(), "QOMV-0900-CONF", false, 9, 33, cut), 0);
  EXPECT_NE(load(t), 0);  // the workspace section ends early
}

// Values a file may hold that the preferences never offer come back as the
// defaults.
TEST_F(qofSettingsTest, ValuesOutsideTheirDomainsTakeDefaults) {
  qoaSettings saved;
  // 15 lies between the default 10 and 70, which the round-trip test sees accepted, so comparing
  // against a lowest and a highest value is not enough.
  saved.backupLimit = 15;
  saved.wheelMode = 7;
  saved.fftBits = 20;
  saved.recordLimitMb = 500;
  saved.clockMode = 9;
  saved.dynamicsPreset = 0;
  saved.lyricExtensionStyle = 5;
  saved.redrawTiming.mode = 4;
  saved.redrawTiming.interval = -1;
  saved.playStartWait = -5;
  // The writer answers 0 for these values; it does not refuse them.
  ASSERT_EQ(save(saved), 0);
  qoaSettings t;
  // Neither the stored 15 nor the default 10: the reader has to assign the default, not just leave
  // the field alone.
  t.backupLimit = 50;
  ASSERT_EQ(load(t), 0);
  EXPECT_EQ(t.backupLimit, 10);
  EXPECT_EQ(t.wheelMode, 0);
  EXPECT_EQ(t.fftBits, 10);
  EXPECT_EQ(t.recordLimitMb, 64);
  EXPECT_EQ(t.clockMode, 1);
  EXPECT_EQ(t.dynamicsPreset, 1);
  EXPECT_EQ(t.lyricExtensionStyle, 2);
  EXPECT_EQ(t.redrawTiming.mode, 1);
  EXPECT_EQ(t.redrawTiming.interval, 100);
  EXPECT_EQ(t.playStartWait, 100);
}

TEST_F(qofSettingsTest, AShortTextIsCutTo255Bytes) {
  qoaSettings saved;
  // 255 is the largest count one byte can hold; the low byte of 300 would be only 44.
  saved.scoreFolder = std::string(300, 'a').c_str();
  ASSERT_EQ(save(saved), 0);
  qoaSettings t;
  ASSERT_EQ(load(t), 0);
  EXPECT_EQ(s(t.scoreFolder), std::string(255, 'a'));
}

// Matches the signature of WriteFile so that it fits the API table. It leaves the written count
// and the last error untouched.
static BOOL WINAPI failingWrite(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) { return FALSE; }

TEST_F(qofSettingsTest, AFailedSaveKeepsTheOldFile) {
  writeBytes(path, "old settings");
  // A copy of the system table with one entry replaced, so the other file steps still run for
  // real.
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.writeFile = failingWrite;
  // The installed table is a local of this test, so the previous one must be back before the
  // function returns. Hence no ASSERT until then: a fatal failure would return early and leave a
  // dangling pointer.
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  qoaSettings saved;
  int result;
  {
    // The failure must also leave a trace message; the capture ends with this block.
    qoTraceCapture log;
    result = save(saved);
    EXPECT_FALSE(log.messages().empty());
  }
  fileSafeWriteInstallApi(before);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(::bytesOf(path), "old settings");
}

// The rack's workstation record, written into the settings' block by the
// sound side's writer, is stored and read back byte for byte with the
// settings file, survives the settings' reset, and still reads field by
// field in the order the workstation's settings load expects.
TEST_F(qofSettingsTest, TheWorkstationRecordSurvivesASaveAndLoad) {
  // A reference into the global rack, the same one save() and load() pass on.
  suWs& ws = suRack::instance()->workstation;
  ws.tap.filterStage.bandPassOn = true;
  ws.tap.filterStage.setBandPassCentre(2000.0);
  ws.tap.filterStage.setBandPassGain(-37);
  ws.lastSpace = "System Preset";
  ws.lastSubfolder = "ﾋﾟｱﾉ";
  ws.editorFlagA = false;
  ws.editorInt = 3;
  ws.setPreviewLevel(0.75);
  qoaSettings saved;
  // A block of another length from before is replaced.
  saved.workstationState.appendBytes("\x01\x00\xff", 3);
  // Takes the workstation's present values, so the assignments above must come first.
  ASSERT_TRUE(suWsSettingsWriter().writeSettings(saved.workstationState, ws));
  // An independent copy, taken before the save, to compare the loaded block with.
  const std::string written((const char*)saved.workstationState.data, saved.workstationState.size);
  ASSERT_EQ(save(saved), 0);

  qoaSettings t;
  ASSERT_EQ(load(t), 0);
  ASSERT_EQ(t.workstationState.size, (int)written.size());
  EXPECT_EQ(std::string((const char*)t.workstationState.data, t.workstationState.size), written);
  t.reset();
  ASSERT_EQ(t.workstationState.size, (int)written.size());

  // Reads the block after reset(), so these checks cover its content and not just its size. The
  // fields carry no tags: one byte too many or too few shifts everything after it.
  qoMemReader in(t.workstationState.data, t.workstationState.size);
  EXPECT_EQ(in.readUInt8(), 8);
  EXPECT_EQ(in.readUInt8(), 1);
  EXPECT_EQ(in.readUInt8(), 0);
  EXPECT_EQ(in.readUInt8(), 0);
  // Not set by this test, so this is the workstation's initial value.
  EXPECT_EQ(in.readDouble(), 110.0);
  EXPECT_EQ((int8_t)in.readUInt8(), 0);
  EXPECT_EQ(in.readUInt8(), 0);
  EXPECT_EQ(in.readDouble(), 1760.0);
  EXPECT_EQ((int8_t)in.readUInt8(), 0);
  EXPECT_EQ(in.readUInt8(), 1);
  EXPECT_EQ(in.readDouble(), 2000.0);
  EXPECT_EQ(in.readDouble(), 100.0);
  // -37 is stored as byte 219; the cast brings the sign back.
  EXPECT_EQ((int8_t)in.readUInt8(), -37);
  EXPECT_EQ(s(in.readShortString()), "System Preset");
  EXPECT_EQ(s(in.readShortString()), "ﾋﾟｱﾉ");
  EXPECT_EQ(in.readUInt8(), 0);
  EXPECT_EQ(in.readUInt8(), 5);
  EXPECT_EQ(in.readDouble(), 0.75);
  // Nothing may be left over: a field added at the end of the record fails here.
  EXPECT_EQ(in.position, in.size);
}

}  // namespace
