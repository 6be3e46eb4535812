// The settings file at start and end, the first sound environment and the
// device settings, with the boxes, dialogs and devices played by the
// answerers.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../audio/waveFakeDevice.h"

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaTestFiles.h"
#include "qocMuiMain.h"
#include "qocScore.h"
#include "muiWinSelOutInfo.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "midiModule.h"
#include "midiModulePort.h"

namespace {

// The class names of the dialogs met, in the order they opened. A global outlives a test, so SetUp
// clears it and resets the answer and the pick below.
std::vector<std::string> g_dialogs;
int g_dialogAnswer = IDCANCEL;
int g_dialogPick = -1;  // the device dialogs' entry the person picks; -1 none
// Stands in for the person at a dialog: it notes the class name, moves the combo when a pick is
// set, and hands back the prepared answer as the dialog's result.
int answerDialog(qoWinDialog* dialog) {
  g_dialogs.push_back(str(dialog->className));
  // The cast is unchecked, so set g_dialogPick just where the dialog that opens is a
  // muiWinSelOutInfo. The test that uses it calls chooseAudioOutput and no input dialog.
  if (g_dialogPick >= 0) static_cast<muiWinSelOutInfo*>(dialog)->combo.select(g_dialogPick);
  return g_dialogAnswer;
}

// Takes the writeFile place in a copy of the system table, so a save gets as far as its first
// write and fails there without a full or protected disk.
BOOL WINAPI failingWrite(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) { return FALSE; }

// Runs the real application object, settings and rack against a temporary home folder. Message
// boxes, dialogs and wave devices are replaced, and each test then reads files, rack state and the
// recorded boxes.
class qoaMainEnvironmentTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test programs running at the same time out of each other's folder.
    home = std::string(temp) + "qoaMainEnv-" + std::to_string(GetCurrentProcessId());
    config = home + "\\config";
    ASSERT_TRUE(qoFileAccess::createGlobal());
    // Clears what an aborted run with the same process id may have left. The result is not
    // checked, because normally there is no such folder.
    qoFileAccess::instance()->deleteFolder(home.c_str());
    ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(config.c_str()));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = "C:\\prog";
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
    qoMessageBox::open("qomva");
    qoErrorNumber::open(28, 13, "QOMVA", "9", "77", "230922", "");
    boxBefore = qoMessageBoxInstall(recordBox);
    shownBoxes().clear();
    dialogBefore = qoWinDialogAnswerInstall(answerDialog);
    g_dialogs.clear();
    g_dialogAnswer = IDCANCEL;
    g_dialogPick = -1;
    // One output and one input, named here so that tests can compare the device names the rack
    // stores.
    wave.reset(new waveFakeDevice(1, 1));
    wave->outDevices[0].name = "Speaker 0";
    wave->inDevices[0].name = "Mic 0";
    app = qoaMain::instance();
  }
  // Takes things down roughly in reverse. The file service stays until the home folder is deleted,
  // and the fake wave device outlives the rack, which may still have an output open on it.
  void TearDown() override {
    qoWinDialogAnswerInstall(dialogBefore);
    qoMessageBoxInstall(boxBefore);
    qoErrorNumber::close();
    qoMessageBox::close();
    qocMuiMain::destroyGlobal();
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
    suRack::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess::instance()->deleteFolder(home.c_str());
    qoFileAccess::destroyGlobal();
    wave.reset();
  }

  // Gives the rack the MS-GS module that the first sound environment is built from. A test that
  // leaves this call out gets startup error 13.
  void addGs() {
    muiSlotMidi* gs = new muiSlotMidi(1, "MS-GS");
    gs->moduleDefinition().info.name = "MS-GS";
    gs->moduleDefinition().info.ports = 2;
    suRack::instance()->addModule(gs);
  }
  // The rack's audio device lists as the start-up fills them.
  void enumerateAudio() {
    // The choices come from the fake's device lists, so a test that adds or clears devices does it
    // before calling this.
    suRack::instance()->audioOutChoices.rebuild();
    suRack::instance()->audioInChoices.rebuild();
  }
  bool shownContains(const std::string& part) {
    for (const std::string& box : shownBoxes())
      if (box.find(part) != std::string::npos) return true;
    return false;
  }

  std::string home;
  std::string config;
  qoaMain* app = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
  qoWinDialogAnswerFn dialogBefore = nullptr;
  std::unique_ptr<waveFakeDevice> wave;
};

TEST_F(qoaMainEnvironmentTest, AnExistingDefaultEnvironmentSkipsEverything) {
  // The content "x" is no valid environment, so the file's presence alone decides. No MS-GS module
  // is added either: going on would end in error 13 instead of true.
  ASSERT_TRUE(writeFileBytes(config + "\\default.zkw", "x"));
  enumerateAudio();
  EXPECT_TRUE(app->ensureDefaultSoundEnvironment());
  EXPECT_TRUE(g_dialogs.empty());
  EXPECT_TRUE(shownBoxes().empty());
  EXPECT_FALSE(isFile(config + "\\0035.zkw-def"));
}

TEST_F(qoaMainEnvironmentTest, AFirstStartWritesMsGsOnTheMapperEvenWhenBothDialogsAreCancelled) {
  addGs();
  enumerateAudio();
  EXPECT_TRUE(app->ensureDefaultSoundEnvironment());
  EXPECT_EQ(g_dialogs, (std::vector<std::string>{"muiWinSelOutInfo", "muiWinSelInInfo"}));
  EXPECT_TRUE(shownBoxes().empty());
  std::string bytes = readFileBytes(config + "\\0035.zkw-def");
  // The explicit length 14 keeps the closing NUL: the visible text has 13 characters, and a plain
  // literal would stop before the NUL.
  EXPECT_EQ(bytes.substr(0, 14), std::string("QOMV-0900-ZKW\0", 14));
  EXPECT_NE(bytes.find("MS-GS"), std::string::npos);
  EXPECT_EQ(str(suRack::instance()->findModule("MS-GS")->firstPortDevice), "MIDI MAPPER");
  // Kind 0 means no device is bound, which is what cancelling leaves; a wave device has kind 1.
  EXPECT_EQ(suRack::instance()->audioOutDevice.kind, 0);
  EXPECT_EQ(suRack::instance()->audioInDevice.kind, 0);
}

TEST_F(qoaMainEnvironmentTest, OkInTheDeviceDialogsKeepsTheDevices) {
  addGs();
  enumerateAudio();
  // g_dialogPick stays -1, so OK confirms whatever entry the dialog itself selected, here the
  // first device.
  g_dialogAnswer = IDOK;
  EXPECT_TRUE(app->ensureDefaultSoundEnvironment());
  EXPECT_EQ(g_dialogs.size(), 2u);
  EXPECT_EQ(str(suRack::instance()->audioOutDevice.deviceName), "Speaker 0");
  EXPECT_EQ(str(suRack::instance()->audioOutDevice.displayName), "WAVE - Speaker 0");
  EXPECT_EQ(suRack::instance()->audioOutDevice.kind, 1);
  EXPECT_EQ(str(suRack::instance()->audioInDevice.deviceName), "Mic 0");
}

// The device command end to end: the dialog picks the second device while
// the first plays; the device stops, and the second plays from then on.
// "OFF" stops it for good and unbinds.
TEST_F(qoaMainEnvironmentTest, ChoosingADeviceSwitchesTheRunningOutput) {
  wave->outDevices.push_back(waveFakeDevice::Device{"Speaker 1", 0x800});
  enumerateAudio();
  suRack* rack = suRack::instance();
  ASSERT_EQ(rack->audioOutChoices.count(), 2);
  ASSERT_TRUE(rack->chooseAudioOutDevice(rack->audioOutChoices.at(0)));
  ASSERT_TRUE(rack->startAudioOut());
  EXPECT_EQ(wave->lastDevice, 0);
  g_dialogAnswer = IDOK;
  // Entry 0 of the combo is "OFF", so entry 2 is the second device, which has index 1 in the
  // fake's list.
  g_dialogPick = 2;
  EXPECT_TRUE(app->chooseAudioOutput());
  EXPECT_EQ(str(rack->audioOutDevice.deviceName), "Speaker 1");
  EXPECT_EQ(wave->lastDevice, 1);
  // Two opens, Speaker 0 and then Speaker 1, against one close, that of Speaker 0: the new device
  // is left running.
  EXPECT_EQ(wave->count("open"), 2);
  EXPECT_EQ(wave->count("close"), 1);
  EXPECT_TRUE(rack->audioOutRunning.load());
  g_dialogPick = 0;
  EXPECT_TRUE(app->chooseAudioOutput());
  EXPECT_EQ(rack->audioOutDevice.kind, 0);
  EXPECT_FALSE(rack->audioOutRunning.load());
  // "OFF" adds a close but no open, so opens stay at 2 and closes rise from 1 to 2.
  EXPECT_EQ(wave->count("open"), 2);
  EXPECT_EQ(wave->count("close"), 2);
}

TEST_F(qoaMainEnvironmentTest, WithoutDeviceEntriesNoDialogRuns) {
  addGs();
  wave->outDevices.clear();
  wave->inDevices.clear();
  enumerateAudio();
  EXPECT_FALSE(app->chooseAudioOutput());
  EXPECT_FALSE(app->chooseAudioInput());
  // Missing audio devices are no error at the first start: the dialogs are skipped and the
  // environment is still written.
  EXPECT_TRUE(app->ensureDefaultSoundEnvironment());
  EXPECT_TRUE(g_dialogs.empty());
  EXPECT_TRUE(isFile(config + "\\0035.zkw-def"));
}

TEST_F(qoaMainEnvironmentTest, NoMsGsDefinitionIsStartupError13) {
  enumerateAudio();
  EXPECT_FALSE(app->ensureDefaultSoundEnvironment());
  EXPECT_TRUE(shownContains("S-13"));
  EXPECT_TRUE(g_dialogs.empty());
  EXPECT_FALSE(isFile(config + "\\0035.zkw-def"));
}

TEST_F(qoaMainEnvironmentTest, AWriterFailureStoresItsNumberAndIsStartupError14) {
  addGs();
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.writeFile = failingWrite;
  // The table is a local variable, so the earlier one is put back straight after the call and
  // before any check can leave the test.
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  bool result = app->ensureDefaultSoundEnvironment();
  fileSafeWriteInstallApi(before);
  EXPECT_FALSE(result);
  // The writer's number is kept as text in entry 9 of the state table, while the box carries the
  // startup error S-14.
  EXPECT_EQ(str(qoErrorNumber::instance()->stateTable.get(9)), "3");
  EXPECT_TRUE(shownContains("S-14"));
  EXPECT_FALSE(isFile(config + "\\0035.zkw-def"));
}

TEST_F(qoaMainEnvironmentTest, AMissingOrDamagedSettingsFileGivesDefaults) {
  qoaSettings* settings = qoaSettings::instance();
  // 50 differs from the default 10, so finding 10 afterwards proves that loading reset the value.
  settings->backupLimit = 50;
  EXPECT_TRUE(app->loadEnvironment());
  EXPECT_EQ(settings->backupLimit, 10);

  ASSERT_TRUE(writeFileBytes(config + "\\0033.qomvacfg", "QOMV-0900-CONF\0 broken"));
  settings->backupLimit = 50;
  settings->scoreFolder = "C:\\x";
  EXPECT_TRUE(app->loadEnvironment());
  EXPECT_EQ(settings->backupLimit, 10);
  EXPECT_EQ(str(settings->scoreFolder), "");
}

TEST_F(qoaMainEnvironmentTest, SavedSettingsAreLoadedAtTheNextStart) {
  qoaSettings* settings = qoaSettings::instance();
  settings->backupLimit = 30;
  settings->midiMapperModule = "no device";
  EXPECT_TRUE(app->saveEnvironment());
  EXPECT_TRUE(isFile(config + "\\0033.qomvacfg"));
  // Without this reset the values would still be in memory, and the load could do nothing and
  // pass.
  settings->reset();
  EXPECT_TRUE(app->loadEnvironment());
  EXPECT_EQ(settings->backupLimit, 30);
  EXPECT_EQ(str(settings->midiMapperModule), "no device");
}

TEST_F(qoaMainEnvironmentTest, AFailedSettingsSaveIsLoggedAndKeepsTheOldFile) {
  std::string path = config + "\\0033.qomvacfg";
  ASSERT_TRUE(writeFileBytes(path, "old"));
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.writeFile = failingWrite;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  bool result = app->saveEnvironment();
  fileSafeWriteInstallApi(before);
  // A failed save still returns true, so the caller cannot tell from the result; the old content
  // of the file is the check that matters.
  EXPECT_TRUE(result);
  EXPECT_EQ(readFileBytes(path), "old");
}

// The rack's devices travel in the settings file from one run to the
// next: the chosen wave output with its format, the MIDI level and the
// device of a module's port. A rack of 256 modules cannot be stored: the
// file there stays as it was.
TEST_F(qoaMainEnvironmentTest, TheRacksDevicesComeBackAtTheNextStart) {
  enumerateAudio();
  suRack* rack = suRack::instance();
  // Adds a module with one port bound to the named device and returns the rack's slot, through
  // which the loaded port name is read later.
  auto addModule = [rack](const char* port) {
    muiSlotMidi* slot = new muiSlotMidi(1, "SC-88");
    slot->setModule(new midiModule());
    slot->module->addPort()->setPortName(port);
    return rack->addModule(slot);
  };
  ASSERT_TRUE(rack->chooseAudioOutDevice(rack->audioOutChoices.at(0)));
  // 22050 and the level 0.5 differ from what the restart below sets, so they can come back only
  // from the file.
  rack->audioOutput.format.sampleRate = 22050;
  rack->masterLevel.store(0.5);
  addModule("MIDI Out 1");
  EXPECT_TRUE(app->saveEnvironment());
  const std::string path = config + "\\0033.qomvacfg";
  const std::string saved = readFileBytes(path);

  // The next start: a rack as the program builds it, before the file.
  ASSERT_TRUE(rack->removeAllModules());
  ASSERT_TRUE(rack->chooseAudioOutDevice(nullptr));
  rack->audioOutput.format.setDefaults();
  rack->masterLevel.store(1.0);
  // The module must be in the rack before loading, with the same name as the saved one; its port
  // name is empty until the file supplies it.
  muiSlotMidi* slot = addModule("");
  EXPECT_TRUE(app->loadEnvironment());
  EXPECT_EQ(rack->audioOutDevice.kind, 1);
  EXPECT_EQ(str(rack->audioOutDevice.displayName), "WAVE - Speaker 0");
  EXPECT_EQ(rack->audioOutput.format.sampleRate, 22050);
  EXPECT_EQ(rack->masterLevel.load(), 0.5);
  EXPECT_EQ(str(slot->module->portAt(0)->portName), "MIDI Out 1");

  // The one module already there plus 255 makes 256, the count that cannot be stored.
  for (int i = 0; i < 255; ++i) rack->addModule(new muiSlotMidi(1, "m"));
  EXPECT_TRUE(app->saveEnvironment());
  EXPECT_EQ(readFileBytes(path), saved);
}

TEST_F(qoaMainEnvironmentTest, WithoutMidiOutputsNoDeviceIsStoredAndTheNoticeShownOnce) {
  qoaSettings* settings = qoaSettings::instance();
  qocMuiMain* mui = qocMuiMain::instance();
  EXPECT_TRUE(mui->applySoundSettings());
  EXPECT_EQ(str(settings->midiMapperModule), "no device");
  ASSERT_EQ(shownBoxes().size(), 1u);
  EXPECT_TRUE(shownContains("使用可能なＭＩＤＩ音源が見つかりません。"));
  // The next start reads "no device" and asks nothing.
  EXPECT_TRUE(mui->applySoundSettings());
  // The boxes are not cleared between the calls, so a count still at 1 means the second call
  // showed nothing.
  EXPECT_EQ(shownBoxes().size(), 1u);
  EXPECT_TRUE(g_dialogs.empty());
}

}  // namespace
