#include "qocMuiMain.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qocGuiSkin.h"
#include "qocInterfaceBitmapSource.h"
#include "../../sound/fx/muiFormatRecorder.h"

namespace {

// Hands out bitmaps of its own, as the application's bitmap store would.
class PictureStore : public qocInterfaceBitmapSource {
public:
  qoBitmap* interfaceBitmap(int field) override {
    return field >= 0 && field < 64 ? &bitmaps[field] : nullptr;
  }
  qoBitmap bitmaps[64];
};

// The path service over the staged install tree (skipped where none is
// staged). A fixture that adds to SetUp returns when this one skipped or
// failed.
class qocMuiMainStaged : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = stage;
  }
  void TearDown() override { qoaPath::destroyGlobal(); }
};

// The sound-source controller started over the staged install tree.
class qocMuiMainStartUp : public qocMuiMainStaged {
protected:
  void TearDown() override {
    controller.shutDown();
    qocInterfaceBitmapSource::uninstall(&store);
    qocMuiMainStaged::TearDown();
  }
  qocMuiMain controller;
  PictureStore store;
};

TEST_F(qocMuiMainStartUp, MakesTheSkinFromTheInterfaceFolderAndTheApplicationsPictures) {
  qocInterfaceBitmapSource::install(&store);
  ASSERT_TRUE(controller.startUp(0));
  qocGuiSkin* skin = qocGuiSkin::instance();
  ASSERT_NE(skin, nullptr);
  for (int n = 1; n <= qocGuiSkinPictures::kCount; ++n)
    EXPECT_GT(skin->picture(n)->width(), 0) << qocGuiSkinPictures::kFiles[n - 1];
  EXPECT_EQ(qocGuiSkin::slot(skin->darkStyle, 1), skin->picture(1));

  struct Case {
    const qoColorSet* style;
    const char* name;
    int slot;
    int field;  // -1: stays empty
  };
  const Case cases[] = {
      {&skin->mixerStyle, "mixer", 32, 48}, {&skin->mixerStyle, "mixer", 35, 51},
      {&skin->mixerStyle, "mixer", 39, 55}, {&skin->mixerStyle, "mixer", 40, -1},
      {&skin->mixerStyle, "mixer", 41, -1}, {&skin->darkStyle, "dark", 32, -1},
      {&skin->darkStyle, "dark", 41, 59},   {&skin->darkStyle, "dark", 45, 62},
      {&skin->darkStyle, "dark", 46, 63},   {&skin->lightStyle, "light", 41, 59},
      {&skin->lightStyle, "light", 45, -1}, {&skin->lightStyle, "light", 46, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qocGuiSkin::slot(*c.style, c.slot), c.field < 0 ? nullptr : &store.bitmaps[c.field])
        << c.name << " " << c.slot;
  // Every mixer slot 32..39 in order.
  for (int slot = 32; slot <= 39; ++slot)
    EXPECT_EQ(qocGuiSkin::slot(skin->mixerStyle, slot), &store.bitmaps[slot + 16]) << slot;

  EXPECT_TRUE(controller.shutDown());
  EXPECT_EQ(qocGuiSkin::instance(), nullptr);
}

TEST_F(qocMuiMainStartUp, WithoutTheApplicationsPicturesTheFurtherSlotsStayEmpty) {
  ASSERT_TRUE(controller.startUp(0));
  qocGuiSkin* skin = qocGuiSkin::instance();
  ASSERT_NE(skin, nullptr);
  EXPECT_GT(skin->picture(47)->width(), 0);
  for (int slot = 32; slot <= 39; ++slot)
    EXPECT_EQ(qocGuiSkin::slot(skin->mixerStyle, slot), nullptr) << slot;
  EXPECT_EQ(qocGuiSkin::slot(skin->darkStyle, 45), nullptr);
  EXPECT_FALSE(controller.fillSkinSlots(skin));
  EXPECT_FALSE(controller.fillSkinSlots(nullptr));
}

// Start-up keeps the instance handle and loads the host's twelve shared
// pictures: the table mark and the LED pair from the interface images, the
// eleven keyboard pictures from the skin folder, each one that is there.
TEST_F(qocMuiMainStartUp, LoadsTheSharedPicturesAndKeepsTheHandle) {
  ASSERT_TRUE(controller.startUp(1234));
  EXPECT_EQ(controller.instanceHandle(), 1234);
  ASSERT_GT(controller.skinFolder.length(), 0);
  std::string images = qoaPath::instance()->folder(folderImage, false).text();
  EXPECT_EQ(std::string(controller.imageFolder.text()), images);
  std::string tableCheck = images + "\\ctr-table-chk.bmp";
  ASSERT_NE(GetFileAttributesA(tableCheck.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_GT(controller.tableCheck.width(), 0);
  const struct {
    const qoBitmap* bitmap;
    const char* file;
  } pictures[] = {
                  {&controller.keyboard, "\\kb.bmp"},
                  {&controller.keyboardOn, "\\kb-on.bmp"},
                  {&controller.panelKeys, "\\kb-panel.bmp"},
                  {&controller.panelKeysOn, "\\kb-panel-on.bmp"},
                  {&controller.keyboardLeft, "\\kb-left.bmp"},
                  {&controller.keyboardRight, "\\kb-right.bmp"},
                  {&controller.keyboardChip, "\\kb-chip.bmp"},
                  {&controller.keyboardChipMin, "\\kb-chip-min.bmp"},
                  {&controller.pedal, "\\kb-ped.bmp"},
                  {&controller.pedalOn, "\\kb-ped-on.bmp"},
                  {&controller.pedalMask, "\\kb-ped-mask.bmp"}};
  int loaded = 0;
  for (const auto& p : pictures) {
    std::string path = std::string(controller.skinFolder.text()) + p.file;
    bool there = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(p.bitmap->width() > 0, there) << p.file;
    loaded += there;
  }
  EXPECT_GT(loaded, 0);
  // The LED pair of the rack panel is one of the interface images.
  const struct {
    const qoBitmap* bitmap;
    const char* file;
  } leds[] = {{&controller.slotLed, "\\slot-led.bmp"}, {&controller.slotLedLamp, "\\slot-led-lamp.bmp"}};
  for (const auto& p : leds) {
    std::string path = images + p.file;
    EXPECT_EQ(p.bitmap->width() > 0, GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) << p.file;
  }
}

// The host's sound folders come from the path service's sound folder; none
// set, none of them.
TEST_F(qocMuiMainStartUp, TheSoundRootIsThePathServicesSoundFolder) {
  EXPECT_EQ(std::string(controller.soundRootFolder().text()), "");
  EXPECT_EQ(std::string(controller.soundDataPath("C:\\snd\\inst\\System Preset\\a.vqsinst").text()), "");
  qoaPath::instance()->setSoundFolder("C:\\snd");
  qoStr root = qoaPath::instance()->folder(folderSound, false);
  ASSERT_GT(root.length(), 0);
  EXPECT_EQ(std::string(controller.soundRootFolder().text()), root.text());
  qoStr path = "stale";
  EXPECT_TRUE(controller.folderPath(path));
  EXPECT_EQ(std::string(path.text()), root.text());
  // The host's folders and the path service's kinds 31..35 agree.
  const struct {
    int kind;
    qoStr got;
  } kinds[] = {{folderSoundInst, controller.instrumentFolder()},
               {folderSoundWorkPreset, controller.workPresetFolder()},
               {folderSoundSystemPreset, controller.systemPresetFolder()},
               {folderSoundWave, controller.waveFolder()},
               {folderSoundIr, controller.impulseFolder()}};
  for (const auto& k : kinds)
    EXPECT_EQ(std::string(k.got.text()), qoaPath::instance()->folder(k.kind, false).text()) << k.kind;
  EXPECT_EQ(std::string(controller.soundDataPath(root + "\\inst\\System Preset\\p\\a.vqsinst").text()),
            std::string(root.text()) + "\\data\\System Preset\\p\\a.vqsdata");
}

// A controller a caller sets stays the caller's: the program-wide one made
// by createGlobal is the only one destroyGlobal deletes.
TEST(qocMuiMainInstance, ASetControllerIsNotDeletedByDestroyGlobal) {
  qocMuiMain own;
  qocMuiMain* before = qocMuiMain::setInstance(&own);
  EXPECT_EQ(qocMuiMain::instance(), &own);
  // It is the sound side's host as well.
  EXPECT_EQ(muiMain::instance(), &own);
  EXPECT_EQ(own.soundSide(), static_cast<muiSoundSide*>(&own));
  EXPECT_TRUE(qocMuiMain::destroyGlobal());
  EXPECT_EQ(qocMuiMain::instance(), &own);
  ASSERT_TRUE(qocMuiMain::createGlobal());
  EXPECT_NE(qocMuiMain::instance(), &own);
  EXPECT_EQ(muiMain::instance(), qocMuiMain::instance());
  EXPECT_TRUE(qocMuiMain::destroyGlobal());
  EXPECT_EQ(qocMuiMain::instance(), nullptr);
  EXPECT_EQ(muiMain::instance(), nullptr);
  {
    qocMuiMain passing;
    qocMuiMain::setInstance(&passing);
  }
  // A set controller that goes takes itself away.
  EXPECT_EQ(qocMuiMain::instance(), nullptr);
  EXPECT_EQ(muiMain::instance(), nullptr);
  qocMuiMain::setInstance(before);
}

// The controller as the sound side's host, over a real rack: the
// workstation's format changes reach it, its module slots are announced,
// and the open instruments (none modified) settle without a question.
class RecordingController : public muiFormatRecorder<qocMuiMain> {
public:
  bool onModuleSlotAdded(muiSlotMidi* slot) override {
    announced.push_back(slot);
    return true;
  }
  std::vector<muiSlotMidi*> announced;
};

}  // namespace

#include "../../base/core/qoFsTestUtil.h"
#include "suFileWriter.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suRack.h"
#include "suSoundUiUtil.h"

namespace {

TEST(qocMuiMainHost, TheRacksWorkstationAndListsReachTheInstalledController) {
  RecordingController controller;
  qocMuiMain* before = qocMuiMain::setInstance(&controller);
  EXPECT_EQ(rackWorkstation(), nullptr);
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  EXPECT_TRUE(rack->workstation.setOutputFormat(44100.0, 16, 441));
  EXPECT_TRUE(rack->workstation.setInputFormat(48000.0, 16, 480));
  EXPECT_EQ(controller.notices, (std::vector<std::string>{"out 44100 441", "in 48000 480"}));
  // The sound windows reach the rack's workstation, and its output block,
  // through the installed host.
  EXPECT_EQ(controller.rackWorkstation(), &rack->workstation);
  EXPECT_EQ(rackWorkstation(), &rack->workstation);
  EXPECT_EQ(clampToLimit(1e6, 1, false), 441);

  EXPECT_TRUE(controller.announceModuleSlots());
  std::vector<muiSlotMidi*> slots;
  for (int i = 0; i < rack->modules.count(); ++i) slots.push_back(rack->modules.get(i));
  EXPECT_EQ(controller.announced, slots);

  suInstFile* document = new suInstFile(0);
  ASSERT_TRUE(rack->workstation.openInstruments.append(document));
  EXPECT_EQ(controller.instrumentCount(), 1);
  EXPECT_EQ(controller.instrumentAt(0), document);
  EXPECT_EQ(controller.kindOf(document), 0);
  EXPECT_EQ(controller.askSaveModifiedInstruments(nullptr), 4);
  EXPECT_EQ(controller.settleSoundEdits(nullptr), 0);

  suRack::destroyGlobal();
  EXPECT_EQ(controller.instrumentCount(), 0);
  EXPECT_EQ(rackWorkstation(), nullptr);
  qocMuiMain::setInstance(before);
}

// "No" at the save question drops the edits: the controller has the rack's
// workstation read the instrument again from its file, in place.
TEST(qocMuiMainHost, DiscardedChangesAreReadAgainFromTheFile) {
  qocMuiMain controller;
  qocMuiMain* before = qocMuiMain::setInstance(&controller);
  ASSERT_TRUE(suRack::createGlobal());
  suWs& ws = suRack::instance()->workstation;
  qoFsTempFolder folder;
  const std::string path = folder.file("Harp-0001-0001.vqswork");
  {
    suContentInstFile doc;
    doc.header.instType = 1;
    doc.header.nameFromFile = true;
    suInstContent* content = doc.contents.append(new suInstContent());
    content->newKeyMap();
    content->name = "normal";
    suInstId id;
    id.create();
    suFileWriter writer;
    ASSERT_EQ(0, writer.writeInstrument(path.c_str(), &doc, id, doc.header));
  }
  suInstFile* document = nullptr;
  ASSERT_TRUE(ws.readInstrumentFile(path.c_str(), &document));
  ASSERT_EQ(ws.registerInstrument(document), document);
  dynamic_cast<suContentInstFile*>(document)->contents.at(0)->name = "edited";
  document->modified = 1;
  EXPECT_TRUE(controller.isModified(document));
  EXPECT_EQ(std::string(controller.nameOf(document).text()), "Harp-0001-0001");
  EXPECT_TRUE(controller.discardChanges(document));
  EXPECT_EQ(std::string(document->contentName(0).text()), "normal");
  EXPECT_FALSE(controller.isModified(document));
  EXPECT_GE(ws.openInstruments.indexOf(document), 0);
  suRack::destroyGlobal();
  qocMuiMain::setInstance(before);
}

}  // namespace

// ---- Choosing the MIDI MAPPER's device

#include "../../midi/midiFakeOut.h"
#include "midiPortOutList.h"
#include "midiWinSelMapper.h"
#include "qoaSettings.h"
#include "suRack.h"

namespace qocMuiMainMapperTest {

int mapperAnswer = IDOK;
std::vector<std::string> mapperShown;
int answerMapper(qoWinDialog* dialog) {
  char caption[64] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  mapperShown.push_back(caption);
  return mapperAnswer;
}

// With devices the MIDI MAPPER dialog asks; OK stores the first device
// as the reference and the rack points the mapper at it; Cancel stores
// nothing.
TEST(qocMuiMainMapper, WithDevicesTheDialogChoosesTheReference) {
  midiFakeOut fake(2);
  midiPortOutList::createGlobal();
  midiPortOutList::instance()->detect();
  suRack::createGlobal();
  qoaSettings::createGlobal();
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(&answerMapper);
  qocMuiMain mui;
  mapperShown.clear();

  mapperAnswer = IDCANCEL;
  EXPECT_FALSE(mui.chooseMapperModule());
  EXPECT_EQ(qoaSettings::instance()->midiMapperModule.length(), 0);
  mapperAnswer = IDOK;
  EXPECT_TRUE(mui.chooseMapperModule());
  EXPECT_EQ(mapperShown, (std::vector<std::string>{"MIDI MAPPER の設定", "MIDI MAPPER の設定"}));
  EXPECT_EQ(std::string(qoaSettings::instance()->midiMapperModule.text()), "Fake MIDI 1");
  EXPECT_EQ(suRack::instance()->mapperReference, qoStr("Fake MIDI 1"));
  EXPECT_EQ(midiPortOutList::instance()->deviceNameOf(qoStr("MIDI MAPPER")), qoStr("Fake MIDI 1"));

  qoWinDialogAnswerInstall(before);
  qoaSettings::destroyGlobal();
  suRack::destroyGlobal();
  midiPortOutList::destroyGlobal();
}

}  // namespace qocMuiMainMapperTest

// ---- Without MIDI output devices

#include "qoMessageBox.h"

namespace qocMuiMainNoDeviceTest {

std::vector<std::string> boxes;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  boxes.push_back(text);
  return IDOK;
}
int dialogsShown = 0;
int answerDialog(qoWinDialog*) {
  ++dialogsShown;
  return IDCANCEL;
}

// Under Wine with the real winmm (no devices) the mapper port is the only
// port: the MIDI MAPPER dialog is never opened, the no-device notice is
// shown and "no device" stored, so the next start asks nothing.
TEST(qocMuiMainMapper, WithoutDevicesTheDialogIsNeverOpened) {
  midiPortOutList::createGlobal();
  midiPortOutList::instance()->detect();
  if (midiPortOutList::instance()->devicePorts.count() > 0) {
    midiPortOutList::destroyGlobal();
    GTEST_SKIP() << "this machine has MIDI output devices";
  }
  ASSERT_EQ(midiPortOutList::instance()->allPorts.count(), 1);
  suRack::createGlobal();
  qoaSettings::createGlobal();
  qoWinDialogAnswerFn beforeDialog = qoWinDialogAnswerInstall(&answerDialog);
  qoMessageBoxFn beforeBox = qoMessageBoxInstall(&answerBox);
  boxes.clear();
  dialogsShown = 0;
  qocMuiMain mui;
  EXPECT_FALSE(mui.chooseMapperModule());
  EXPECT_TRUE(mui.applySoundSettings());
  qoMessageBoxInstall(beforeBox);
  qoWinDialogAnswerInstall(beforeDialog);
  EXPECT_EQ(dialogsShown, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("使用可能なＭＩＤＩ音源が見つかりません。", 0), 0u);
  EXPECT_EQ(std::string(qoaSettings::instance()->midiMapperModule.text()), "no device");
  EXPECT_EQ(suRack::instance()->mapperReference.length(), 0);
  qoaSettings::destroyGlobal();
  suRack::destroyGlobal();
  midiPortOutList::destroyGlobal();
}

}  // namespace qocMuiMainNoDeviceTest

// ---- Start-up and shut-down over the staged tree with fake devices

#include "../../audio/waveFakeDevice.h"
#include "../../base/core/qoTraceCapture.h"
#include "mdefValueNames.h"
#include "midiPortInList.h"
#include "qocScore.h"
#include "qocScoreSound.h"

namespace qocMuiMainLifeTest {

// The score's sound side the application installs: records what reaches
// it.
class RecordingScoreSound : public qocScoreSound {
public:
  bool stopSound() override { return add("stopSound"); }
  bool dropPartState() override { return add("dropPartState"); }
  bool releaseDocumentData() override { return add("releaseDocumentData"); }
  bool stopPlayback() override { return add("stopPlayback"); }
  bool releasePerformance(qocScore*) override { return add("releasePerformance"); }
  bool refreshSoundPanels() override { return add("refreshSoundPanels"); }
  bool add(const char* call) {
    calls.push_back(call);
    return true;
  }
  std::vector<std::string> calls;
};

// The position of the first message that begins with the text; -1 when
// none does.
int firstLine(const std::vector<std::string>& lines, const std::string& start) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return (int)i;
  return -1;
}

class qocMuiMainLife : public qocMuiMainStaged {
protected:
  void SetUp() override {
    qocMuiMainStaged::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(qoaSettings::createGlobal());
    soundBefore = qocScoreSound::install(&application);
  }
  void TearDown() override {
    qocScoreSound::install(soundBefore);
    qoaSettings::destroyGlobal();
    qocMuiMainStaged::TearDown();
  }
  RecordingScoreSound application;
  qocScoreSound* soundBefore = nullptr;
};

// Start-up makes the sound side in its order (pictures, MIDI outputs,
// MIDI inputs, wave outputs, wave inputs), its lists filled from the fake
// devices; shut-down deletes all of it and clears every pointer, and a
// second shut-down touches nothing, not even objects made since.
TEST_F(qocMuiMainLife, StartsInOrderAndAShutDownTwiceIsHarmless) {
  midiFakeOut midi(2, 1);
  waveFakeDevice wave(2, 1);
  qoTraceCapture capture;
  ASSERT_TRUE(capture.opened);
  {
    qocMuiMain controller;
    ASSERT_TRUE(controller.startUp(7));
    EXPECT_EQ(controller.hostVersion(), 101);

    std::vector<std::string> log = capture.messages();
    std::string images = qoaPath::instance()->folder(folderImage, false).text();
    // The LED pair of the interface images is generated: never missed.
    EXPECT_LT(firstLine(log, "not found " + images + "\\slot-led.bmp"), 0);
    EXPECT_LT(firstLine(log, "not found " + images + "\\slot-led-lamp.bmp"), 0);
    int midiOut = firstLine(log, "MIDI-OUT：検出 ...");
    int midiIn = firstLine(log, "MIDI-IN：検出 ...");
    int waveOut = firstLine(log, "WAVE-OUT：検出 ...");
    int waveIn = firstLine(log, "WAVE-IN：検出 ...");
    EXPECT_GE(midiOut, 0);
    EXPECT_LT(midiOut, midiIn);
    EXPECT_LT(midiIn, waveOut);
    EXPECT_LT(waveOut, waveIn);
    // The generated ones are loaded, the eleven keyboard pictures of the
    // skin folder among them.
    std::string skins = qoaPath::instance()->folder(folderMixer, false).text();
    EXPECT_LT(firstLine(log, "not found " + skins + "\\kb"), 0);
    EXPECT_GT(controller.tableCheck.width(), 0);
    EXPECT_GT(controller.keyboard.width(), 0);
    EXPECT_GT(controller.keyboardOn.width(), 0);
    EXPECT_GT(controller.keyboardChipMin.width(), 0);
    EXPECT_EQ(controller.panelKeys.width(), 113);
    EXPECT_EQ(controller.panelKeysOn.height(), controller.panelKeys.height() + 36);
    EXPECT_EQ(controller.slotLed.width(), 10);
    EXPECT_EQ(controller.slotLedLamp.width(), 12);

    ASSERT_NE(midiPortOutList::instance(), nullptr);
    EXPECT_EQ(midiPortOutList::instance()->allPorts.count(), 3);  // the mapper and two devices
    ASSERT_NE(midiPortInList::instance(), nullptr);
    EXPECT_EQ(midiPortInList::instance()->ports.count(), 1);
    suRack* rack = suRack::instance();
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->audioOutChoices.count(), 2);
    EXPECT_EQ(rack->audioInChoices.count(), 1);
    EXPECT_NE(qocGuiSkin::instance(), nullptr);
    EXPECT_EQ(suModuleFolder::instance(), &controller.moduleFolder);
    EXPECT_EQ(qocScoreSound::instance(), &controller);
    // The value names every definition window reads.
    mdefValueNames* names = mdefValueNames::instance();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(&mdefValueNames::names(), names);
    EXPECT_STREQ(names->noteOffName(2).text(), "90H を使用");
    // Started once: a second start makes nothing anew.
    EXPECT_TRUE(controller.startUp(7));
    EXPECT_EQ(suRack::instance(), rack);
    EXPECT_EQ(mdefValueNames::instance(), names);

    EXPECT_TRUE(controller.shutDown());
    EXPECT_EQ(suRack::instance(), nullptr);
    EXPECT_EQ(midiPortOutList::instance(), nullptr);
    EXPECT_EQ(midiPortInList::instance(), nullptr);
    EXPECT_EQ(qocGuiSkin::instance(), nullptr);
    EXPECT_EQ(mdefValueNames::instance(), nullptr);
    EXPECT_NE(suModuleFolder::instance(), &controller.moduleFolder);
    EXPECT_EQ(qocScoreSound::instance(), &application);
    EXPECT_EQ(controller.scoreSoundBefore, nullptr);

    // Someone else's rack and ports made since are not the controller's:
    // a second shut-down (and the destructor) leaves them alone.
    ASSERT_TRUE(suRack::createGlobal());
    ASSERT_TRUE(midiPortOutList::createGlobal());
    EXPECT_TRUE(controller.shutDown());
  }
  EXPECT_NE(suRack::instance(), nullptr);
  EXPECT_NE(midiPortOutList::instance(), nullptr);
  EXPECT_EQ(qocScoreSound::instance(), &application);
  suRack::destroyGlobal();
  midiPortOutList::destroyGlobal();
}

// Key 1 is the settings' FFT bit count; every other key 0.
TEST(qocMuiMainSettings, SettingValueAnswersOnlyKeyOne) {
  qocMuiMain controller;
  EXPECT_EQ(controller.settingValue(1), 0);  // no settings
  ASSERT_TRUE(qoaSettings::createGlobal());
  qoaSettings::instance()->fftBits = 11;
  const int cases[][2] = {{1, 11}, {2, 0}, {0, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(controller.settingValue(c[0]), c[1]) << c[0];
  qoaSettings::destroyGlobal();
}

// Emptying the score reaches the started controller, which passes every
// request on to the application's sound side in the score's order; once
// shut down the application's own is called again.
TEST_F(qocMuiMainLife, ResettingTheScoreReachesTheControllerThenTheApplication) {
  qocMuiMain controller;
  ASSERT_TRUE(controller.startUp(0));
  qocScore score;
  application.calls.clear();
  EXPECT_TRUE(score.resetAll());
  EXPECT_EQ(application.calls, (std::vector<std::string>{"stopSound", "dropPartState",
                                                         "releasePerformance", "releaseDocumentData"}));
  // The application going first: the controller no longer reaches it.
  controller.forgetScoreSound(&application);
  application.calls.clear();
  EXPECT_TRUE(score.resetAll());
  EXPECT_TRUE(application.calls.empty());
  EXPECT_TRUE(controller.shutDown());
  EXPECT_EQ(qocScoreSound::instance(), nullptr);
  qocScoreSound::install(&application);
}

}  // namespace qocMuiMainLifeTest

// ---- The sound settings in and out

#include "../../base/core/qoTestClock.h"
#include "qoaFolderKind.h"
#include "suWsSettingsWriter.h"

namespace qocMuiMainSettingsTest {

std::vector<HWND> mapperOwners;
int chooseOffered(qoWinDialog* dialog) {
  mapperOwners.push_back(GetWindow(dialog->hwnd, GW_OWNER));
  return IDOK;
}
std::vector<std::string> boxes;
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  boxes.push_back(text);
  return IDOK;
}

// The trace points ("P:qocMuiMain:<n>") among the log's messages.
std::vector<int> tracePoints(const qoTraceCapture& capture) {
  std::vector<int> points;
  const std::string tag = "P:qocMuiMain:";
  for (const std::string& line : capture.messages())
    if (line.rfind(tag, 0) == 0) points.push_back(std::stoi(line.substr(tag.size())));
  return points;
}

class qocMuiMainSoundSettings : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    ASSERT_TRUE(midiPortOutList::createGlobal());
    dialogBefore = qoWinDialogAnswerInstall(&chooseOffered);
    boxBefore = qoMessageBoxInstall(&recordBox);
    mapperOwners.clear();
    boxes.clear();
    settings = qoaSettings::instance();
    settings->redrawTiming.mode = 2;
    settings->redrawTiming.interval = 250;
    settings->rightsInfo = "(c) someone";
    settings->contactInfo = "someone@example.org";
    settings->soundStateName = "Strings";
    settings->recordLimitMb = 120;
    settings->recordWaveDisplay = false;
  }
  void TearDown() override {
    qoMessageBoxInstall(boxBefore);
    qoWinDialogAnswerInstall(dialogBefore);
    midiPortOutList::destroyGlobal();
    suRack::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  void expectValuesReached() {
    suRack* rack = suRack::instance();
    suWs& ws = rack->workstation;
    EXPECT_EQ(ws.settingKind, 2);
    EXPECT_EQ(ws.settingValue, 250);
    EXPECT_EQ(std::string(ws.instrumentMember.rightsText.text()), "(c) someone");
    EXPECT_EQ(std::string(ws.instrumentMember.contactText.text()), "someone@example.org");
    EXPECT_EQ(std::string(rack->name.text()), "Strings");
    EXPECT_EQ(ws.editorSetting, 120);
    EXPECT_FALSE(ws.editorFlagC);
    EXPECT_FALSE(ws.instrumentMember.waveDisplay);
  }
  qoaSettings* settings = nullptr;
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
};

// An empty MIDI MAPPER name with devices: the mapper dialog runs once,
// over the main window, between trace points 613 and 615; its choice
// reaches the settings and the rack, and every value reaches the rack and
// the workstation. The next time the stored name asks nothing.
TEST_F(qocMuiMainSoundSettings, WithDevicesTheMapperIsChosenOnceOverTheMainWindow) {
  midiFakeOut fake(2);
  midiPortOutList::instance()->detect();
  qoWin mainWindow;
  ASSERT_TRUE(mainWindow.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  mainWindow.markAsMainWindow();
  qoTraceCapture capture;
  ASSERT_TRUE(capture.opened);
  qocMuiMain controller;
  EXPECT_TRUE(controller.applySoundSettings());
  EXPECT_EQ(tracePoints(capture),
            (std::vector<int>{590, 608, 613, 559, 567, 575, 580, 583, 615, 619, 621, 626, 635}));
  ASSERT_EQ(mapperOwners.size(), 1u);
  EXPECT_EQ(mapperOwners[0], mainWindow.hwnd);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(std::string(settings->midiMapperModule.text()), "Fake MIDI 1");
  EXPECT_EQ(suRack::instance()->mapperReference, qoStr("Fake MIDI 1"));
  expectValuesReached();

  // A stored name goes to the rack without a question.
  qoTraceCapture again;
  suRack::instance()->mapperReference = "";
  EXPECT_TRUE(controller.applyDeviceSettings());
  EXPECT_EQ(tracePoints(again), (std::vector<int>{590, 608, 619, 621, 626, 635}));
  EXPECT_EQ(mapperOwners.size(), 1u);
  EXPECT_EQ(suRack::instance()->mapperReference, qoStr("Fake MIDI 1"));
  midiPortOutList::instance()->closeAll();
  mainWindow.destroyWindow();
}

// Without MIDI outputs "no device" is stored, the notice shown once and
// no dialog opened; the values still reach the rack and the workstation,
// and the stored "no device" names nothing for the mapper.
TEST_F(qocMuiMainSoundSettings, WithoutDevicesNoDeviceIsStoredAndTheNoticeShownOnce) {
  midiPortOutList::instance()->detect();
  if (midiPortOutList::instance()->devicePorts.count() > 0) GTEST_SKIP() << "this machine has MIDI outputs";
  qoTraceCapture capture;
  qocMuiMain controller;
  EXPECT_TRUE(controller.applySoundSettings());
  EXPECT_EQ(tracePoints(capture), (std::vector<int>{590, 608, 613, 559, 567, 571, 615, 619, 621, 626, 635}));
  EXPECT_TRUE(mapperOwners.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "使用可能なＭＩＤＩ音源が見つかりません。\n\n※ Tarnwick Melvora の設定で MIDI MAPPER "
            "参照音源を設定してください。");
  EXPECT_EQ(std::string(settings->midiMapperModule.text()), "no device");
  EXPECT_EQ(suRack::instance()->mapperReference.length(), 0);
  expectValuesReached();
  EXPECT_TRUE(controller.applySoundSettings());
  EXPECT_EQ(boxes.size(), 1u);
}

// Saving copies the environment's name back and writes the workstation's
// settings record into the settings; without a rack nothing changes.
TEST_F(qocMuiMainSoundSettings, SavingWritesTheNameAndTheWorkstationRecord) {
  qocMuiMain controller;
  suRack* rack = suRack::instance();
  rack->name = "Brass";
  rack->workstation.lastSpace = "Work";
  EXPECT_TRUE(controller.saveSoundSettings());
  EXPECT_EQ(std::string(settings->soundStateName.text()), "Brass");
  qoByteBuffer expected;
  ASSERT_TRUE(suWsSettingsWriter().writeSettings(expected, rack->workstation));
  ASSERT_GT(settings->workstationState.size, 0);
  ASSERT_EQ(settings->workstationState.size, expected.size);
  EXPECT_EQ(memcmp(settings->workstationState.data, expected.data, expected.size), 0);
  EXPECT_EQ(settings->workstationState.data[0], 8);

  suRack::destroyGlobal();
  settings->soundStateName = "kept";
  EXPECT_TRUE(controller.saveSoundSettings());
  EXPECT_EQ(std::string(settings->soundStateName.text()), "kept");
  ASSERT_TRUE(suRack::createGlobal());
}

// The workstation's settings record kept by saving comes back into a new
// rack's workstation when the settings are applied at the next start; an
// empty state leaves a new workstation's defaults.
TEST_F(qocMuiMainSoundSettings, TheWorkstationSettingsComeBackAfterARestart) {
  qocMuiMain controller;
  settings->midiMapperModule = "no device";
  suWs& before = suRack::instance()->workstation;
  before.tap.filterStage.lowPassOn = true;
  before.tap.filterStage.setLowPassCutoff(3000.0);
  before.tap.filterStage.setLowPassGain(-100);
  before.lastSpace = "Strings";
  before.lastSubfolder = "Solo";
  before.editorFlagA = false;
  before.editorInt = 5;
  before.setPreviewLevel(0.2);
  ASSERT_TRUE(controller.saveSoundSettings());

  suRack::destroyGlobal();
  ASSERT_TRUE(suRack::createGlobal());
  EXPECT_TRUE(controller.applySoundSettings());
  const suWs& after = suRack::instance()->workstation;
  EXPECT_TRUE(after.tap.filterStage.lowPassOn);
  EXPECT_EQ(after.tap.filterStage.lowPassCutoff(), 3000.0);
  EXPECT_EQ(after.tap.filterStage.lowPassGain(), -100);
  EXPECT_STREQ(after.lastSpace.text(), "Strings");
  EXPECT_STREQ(after.lastSubfolder.text(), "Solo");
  EXPECT_FALSE(after.editorFlagA);
  EXPECT_EQ(after.editorInt, 5);
  EXPECT_EQ(after.previewLevel(), 0.2);

  settings->workstationState.release();
  suRack::destroyGlobal();
  ASSERT_TRUE(suRack::createGlobal());
  EXPECT_TRUE(controller.applySoundSettings());
  const suWs& fresh = suRack::instance()->workstation;
  EXPECT_STREQ(fresh.lastSpace.text(), "");
  EXPECT_TRUE(fresh.editorFlagA);
  EXPECT_EQ(fresh.editorInt, 2);
  EXPECT_EQ(fresh.previewLevel(), 0.5);
}

// Settings applied while the workstation renders blocks: the fields only
// windows read come back at once, the output filter (which every block
// reads) at the start of the next block, never inside one.
TEST_F(qocMuiMainSoundSettings, SettingsAppliedWhileBlocksRenderReachTheFilterAtTheNextBlock) {
  qocMuiMain controller;
  settings->midiMapperModule = "no device";
  suWs& before = suRack::instance()->workstation;
  before.tap.filterStage.lowPassOn = true;
  before.tap.filterStage.setLowPassCutoff(3000.0);
  before.lastSpace = "Strings";
  ASSERT_TRUE(controller.saveSoundSettings());

  suRack::destroyGlobal();
  ASSERT_TRUE(suRack::createGlobal());
  qoTestClock clock(100000);  // stands still: output keeps running
  suWs& ws = suRack::instance()->workstation;
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 256));
  ws.render(nullptr, 256, 7, 0);
  EXPECT_TRUE(controller.applySoundSettings());
  EXPECT_STREQ(ws.lastSpace.text(), "Strings");
  EXPECT_FALSE(ws.tap.filterStage.lowPassOn);
  EXPECT_EQ(ws.commands.count(), 1);
  ws.render(nullptr, 256, 7, 256);
  EXPECT_TRUE(ws.tap.filterStage.lowPassOn);
  EXPECT_EQ(ws.tap.filterStage.lowPassCutoff(), 3000.0);
}

}  // namespace qocMuiMainSettingsTest

// ---- The audio blocks: the output block road and captured blocks

#include "../../playback/qocPlayTestRig.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundRef.h"
#include "qocPlayback.h"
#include "sampleType.h"
#include "suTapListener.h"

namespace qocMuiMainBlocksTest {

// One part on a built-in (kind 2) setting that records what it is sent,
// with its performer's main channel as its only channel.
struct BuiltinPart {
  explicit BuiltinPart(qocCallLog* log) : sound(2, log) {
    part.soundRef()->setKind(2);
    part.soundRef()->setActiveSetting(&sound);
    performer.kind = 2;
    performer.mainChannel.bindToPart(qoStr("part"), &performer, &part);
    performer.channels.append(&performer.mainChannel);
    performer.moduleChannels.append(&performer.mainChannel);
  }
  qocPartNormal part;
  qocRecordingSound sound;
  qocPartPerformer performer;
};

template <class Event>
Event* noteEvent(qocTestTimeline& timeline, BuiltinPart& player, double time, int key, int velocity) {
  Event* event = timeline.add<Event>(0, time);
  event->key = (signed char)key;
  event->velocity = (signed char)velocity;
  event->voiceNumber = 3;
  event->performer = &player.performer;
  event->channel = &player.performer.mainChannel;
  return event;
}

// The program-wide controller, rack and playback controller, the
// controller installed as the sound side's host.
class qocMuiMainBlocks : public ::testing::Test {
protected:
  void SetUp() override {
    hostBefore = qocMuiMain::setInstance(&controller);
    playbackBefore = qocPlayback::setInstance(&playback);
    ASSERT_TRUE(suRack::createGlobal());
    ws = &suRack::instance()->workstation;
    ASSERT_TRUE(ws->setOutputFormat(44100.0, 16, 512));
    ASSERT_TRUE(ws->setInputFormat(44100.0, 16, 512));
  }
  void TearDown() override {
    suRack::destroyGlobal();
    qocPlayback::setInstance(playbackBefore);
    qocMuiMain::setInstance(hostBefore);
  }
  // The rack's audio output on the fake wave device's one port, 512
  // frames a block.
  void useFakeOutput(suRack*& rack) {
    rack = suRack::instance();
    rack->audioOutChoices.rebuild();
    ASSERT_EQ(rack->audioOutChoices.count(), 1);
    rack->audioOutput.record.assign(*rack->audioOutChoices.at(0));
    rack->audioOutput.format.setFrames(512);
  }
  // What the wave-output device's callback does with a block.
  bool deviceBlock(int frames) {
    buffer.assign((size_t)frames * 2, 0x5555);
    return muiMain::instance()->renderAudioBlock(buffer.data(), frames, 7);
  }

  qocSoundModeScope mode{2};
  qocMuiMain controller;
  qocMuiMain* hostBefore = nullptr;
  qocPlayback playback;
  qocPlayback* playbackBefore = nullptr;
  suWs* ws = nullptr;
  std::vector<int16_t> buffer;
};

// A two-part timeline plays block by block: each block moves the audio
// target on by its frames and dispatches the events inside it, then the
// workstation renders that block from its start, so the master fader's
// level, posted at frame 600 while the second block advances, is in force
// after that block. A held target renders from 0 and moves nothing.
TEST_F(qocMuiMainBlocks, EachBlockAdvancesTheTargetThenRendersFromItsStart) {
  qocCallLog log;
  BuiltinPart violin(&log);
  BuiltinPart flute(&log);
  qocTestTimeline timeline;
  // The first event is where the walk starts.
  timeline.add<qocPerfEventUnit>(0, 0.0)->dispUnitNo = 1;
  noteEvent<qocPerfEventNoteOn>(timeline, violin, 100.0, 60, 100);
  noteEvent<qocPerfEventNoteOn>(timeline, flute, 300.0, 67, 90);
  qocPerfEventControl* fader = timeline.add<qocPerfEventControl>(0, 600.7);
  fader->number = 5;
  fader->value = 0;
  noteEvent<qocPerfEventNoteOff>(timeline, violin, 700.0, 60, 0);
  noteEvent<qocPerfEventNoteOff>(timeline, flute, 800.0, 67, 0);
  timeline.add<qocPerfEventEnd>(0, 2000.0);
  qocPlayOutAudio& target = playback.audioTarget;
  ASSERT_TRUE(playback.setEngine(ws));
  target.events.assign(timeline.list);
  target.performers.append(&violin.performer);
  target.performers.append(&flute.performer);
  target.collectModules();
  target.setPosition(0);
  target.hold = false;

  ASSERT_TRUE(deviceBlock(512));
  EXPECT_EQ(target.position, 512.0);
  EXPECT_EQ(target.previousPosition, 512.0);
  EXPECT_EQ(log, (qocCallLog{"postNoteOn 100 3 60 100 0", "postNoteOn 300 3 67 90 0"}));
  EXPECT_EQ(ws->events.count(), 0);
  EXPECT_EQ(ws->paramValue(1), 1.0);

  ASSERT_TRUE(deviceBlock(512));
  EXPECT_EQ(target.position, 1024.0);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "postNoteOff 700 3 60 0");
  EXPECT_EQ(log[3], "postNoteOff 800 3 67 0");
  EXPECT_EQ(ws->events.count(), 0);
  EXPECT_EQ(ws->paramValue(1), 0.0);

  // A block of another length moves the target by its own frames.
  ASSERT_TRUE(deviceBlock(256));
  EXPECT_EQ(target.position, 1280.0);
  EXPECT_EQ(target.blockCount, 3);

  // Held: rendered from 0, so a level at frame 1300 (inside the block the
  // target's position would give) waits; nothing moves or is sent.
  ASSERT_TRUE(target.holdBlocks());
  ASSERT_TRUE(ws->postWorkstationParam(1300, 1, 0.5));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(deviceBlock(512));
  EXPECT_EQ(target.position, 1280.0);
  EXPECT_EQ(target.blockCount, 3);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(ws->paramValue(1), 0.0);
  // Let go, the next block starts at the target's position and applies it.
  target.hold = false;
  ASSERT_TRUE(deviceBlock(512));
  EXPECT_EQ(target.position, 1792.0);
  EXPECT_EQ(ws->paramValue(1), 0.5);
  EXPECT_TRUE(controller.onRenderPhase(2));
}

// The same road through the rack's real audio output on the fake wave
// device: each block the device plays is one step of the target and one
// render; halted or lost, the output hands nothing on and the target
// stays where it was.
TEST_F(qocMuiMainBlocks, TheRacksOutputDrivesTheRoadUnlessHaltedOrLost) {
  // Waits on the device side read the clock: it moves on as they read it.
  qoTestClock clock(1000);
  qoTestClock::tickEachRead(1);
  waveFakeDevice wave(1, 0);
  suRack* rack = nullptr;
  ASSERT_NO_FATAL_FAILURE(useFakeOutput(rack));

  qocCallLog log;
  BuiltinPart violin(&log);
  qocTestTimeline timeline;
  timeline.add<qocPerfEventUnit>(0, 0.0)->dispUnitNo = 1;
  noteEvent<qocPerfEventNoteOn>(timeline, violin, 100.0, 60, 100);
  noteEvent<qocPerfEventNoteOff>(timeline, violin, 900.0, 60, 0);
  noteEvent<qocPerfEventNoteOn>(timeline, violin, 1100.0, 62, 100);
  timeline.add<qocPerfEventEnd>(0, 4000.0);
  qocPlayOutAudio& target = playback.audioTarget;
  ASSERT_TRUE(playback.setEngine(ws));
  target.events.assign(timeline.list);
  target.performers.append(&violin.performer);
  target.collectModules();
  target.setPosition(0);
  target.hold = false;

  ASSERT_TRUE(rack->startAudioOut());
  EXPECT_EQ(ws->framesOf(1), 512);
  ASSERT_EQ(wave.play(1), 1);
  EXPECT_EQ(target.position, 512.0);
  EXPECT_EQ(log, (qocCallLog{"postNoteOn 100 3 60 100 0"}));
  ASSERT_EQ(wave.play(1), 1);
  EXPECT_EQ(target.position, 1024.0);
  EXPECT_EQ(log.size(), 2u);

  const struct {
    const char* what;
    bool halted, lost;
  } stopped[] = {{"halted", true, false}, {"lost", false, true}};
  for (const auto& c : stopped) {
    rack->audioOutput.halted = c.halted;
    rack->audioOutput.lost = c.lost;
    ASSERT_EQ(wave.play(2), 2) << c.what;
    EXPECT_EQ(target.position, 1024.0) << c.what;
    EXPECT_EQ(target.blockCount, 2) << c.what;
    EXPECT_EQ(log.size(), 2u) << c.what;
  }
  rack->audioOutput.halted = false;
  rack->audioOutput.lost = false;
  ASSERT_EQ(wave.play(1), 1);
  EXPECT_EQ(target.position, 1536.0);
  EXPECT_EQ(log.back(), "postNoteOn 1100 3 62 100 0");
  EXPECT_TRUE(rack->stopAudioOut());
  qoTestClock::tickEachRead(0);
}

// The output device's sound test heard in the fake device's buffers: a
// 440 Hz sine at half scale (16-bit peak 16383), the same on both sides,
// in every block rendered while it plays; silence from the first block
// rendered after the stop. A buffer played p buffers after the start
// carries the render of the play ring buffers before it.
TEST_F(qocMuiMainBlocks, TheOutputsSoundTestPlaysA440HzToneThroughThePreviewVoices) {
  qoTestClock clock(1000);
  qoTestClock::tickEachRead(1);
  waveFakeDevice wave(1, 0);
  suRack* rack = nullptr;
  ASSERT_NO_FATAL_FAILURE(useFakeOutput(rack));
  ASSERT_TRUE(rack->startAudioOut());
  const int ring = rack->audioOutput.format.bufferCount;

  ASSERT_EQ(wave.play(2), 2);  // renders 0 and 1, before the test
  ASSERT_TRUE(rack->audioOutput.startSoundTest());
  ASSERT_EQ(wave.play(8), 8);  // renders 2 to 9
  ASSERT_TRUE(rack->audioOutput.stopSoundTest());
  ASSERT_EQ(wave.play(ring + 3), ring + 3);  // renders 10 to 12 come last
  EXPECT_TRUE(rack->stopAudioOut());
  qoTestClock::tickEachRead(0);
  ASSERT_EQ((int)wave.played.size(), ring + 13);

  // The buffer's frames as (left, right) pairs.
  auto frames = [&](int p) {
    const std::vector<unsigned char>& bytes = wave.played[(size_t)p];
    std::vector<int16_t> samples(bytes.size() / 2);
    memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  };
  auto silent = [&](int p) {
    for (int16_t v : frames(p))
      if (v != 0) return false;
    return true;
  };
  for (int p = 0; p < ring + 2; ++p) EXPECT_TRUE(silent(p)) << p;
  for (int p = ring + 10; p < ring + 13; ++p) EXPECT_TRUE(silent(p)) << p;

  std::vector<int> left;
  for (int p = ring + 2; p < ring + 10; ++p) {
    std::vector<int16_t> s = frames(p);
    ASSERT_EQ(s.size(), 1024u);
    for (size_t i = 0; i < s.size(); i += 2) {
      ASSERT_EQ(s[i], s[i + 1]) << p << " " << i;
      left.push_back(s[i]);
    }
  }
  EXPECT_EQ(left[0], 0);  // the voice set's play does not rewind: phase 0
  EXPECT_EQ(*std::max_element(left.begin(), left.end()), 16383);
  EXPECT_EQ(*std::min_element(left.begin(), left.end()), -16383);
  // The frequency from the rising zero crossings, placed between frames.
  std::vector<double> rising;
  for (size_t k = 1; k < left.size(); ++k)
    if (left[k - 1] <= 0 && left[k] > 0) rising.push_back(k - 1 + left[k - 1] / double(left[k - 1] - left[k]));
  ASSERT_GE(rising.size(), 40u);
  const double hz = (rising.size() - 1) / (rising.back() - rising.front()) * 44100.0;
  EXPECT_NEAR(440.0, hz, 0.5);
}

// Without a playback controller the workstation still renders each block.
TEST_F(qocMuiMainBlocks, WithoutAControllerBlocksRenderFromTheStart) {
  qocPlayback::setInstance(nullptr);
  ASSERT_TRUE(ws->postWorkstationParam(100, 1, 0.25));
  ASSERT_TRUE(deviceBlock(512));
  EXPECT_EQ(ws->paramValue(1), 0.25);
  EXPECT_NE(buffer[0], 0x5555);
}

// Records the raw captured blocks the tap hub hands on.
class CaptureListener : public suTapListener {
public:
  bool onRawInput(const void* block, int frames, double, int typeCode) override {
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    raw.assign(bytes, bytes + pcmBytesFor(frames, typeCode));
    return true;
  }
  bool onRawOutput(const void*, int, double, int) override { return true; }
  bool onMonoInput(const double*, int) override { return true; }
  bool onMonoOutput(const double*, int) override { return true; }
  std::vector<unsigned char> raw;
};

// A captured block reaches the workstation multiplied by its input gain,
// integer samples clipped to full scale, floats not; the device's own
// buffer stays as it was.
TEST_F(qocMuiMainBlocks, CapturedBlocksAreScaledByTheInputGain) {
  CaptureListener listener;
  ASSERT_TRUE(ws->tap.addListener(&listener));
  ws->inputGain = 2.0;

  const int16_t ints[] = {1000, -1000, 20000, -20000, 0, 16383};
  ASSERT_TRUE(muiMain::instance()->captureAudioBlock(ints, 3, 44100.0, 7, 0));
  ASSERT_EQ(listener.raw.size(), sizeof ints);
  const int16_t* got = reinterpret_cast<const int16_t*>(listener.raw.data());
  EXPECT_EQ(got[0], 2000);
  EXPECT_EQ(got[1], -2000);
  EXPECT_EQ(got[2], 32767);
  EXPECT_LE(got[3], -32767);
  EXPECT_EQ(got[4], 0);
  EXPECT_EQ(got[5], 32766);
  EXPECT_EQ(ints[2], 20000);

  const float floats[] = {0.75f, -0.25f};
  ASSERT_TRUE(controller.captureBlock(floats, 1, 44100.0, 9));
  ASSERT_EQ(listener.raw.size(), sizeof floats);
  const float* scaled = reinterpret_cast<const float*>(listener.raw.data());
  EXPECT_FLOAT_EQ(scaled[0], 1.5f);
  EXPECT_FLOAT_EQ(scaled[1], -0.5f);
  ws->tap.removeListener(&listener);
}

}  // namespace qocMuiMainBlocksTest

// ---- The sound side's requests to the score, playback and main window

#include "qocPlaybackHost.h"
#include "muiSlotMidi.h"
#include "suTemperament.h"

namespace qocMuiMainRequestsTest {

class StatusHost : public qocPlaybackHost {
public:
  bool updatePlayCommands() override { return true; }
  bool notifyPlaybackStopped() override { return true; }
  bool requestMonitorRefresh() override { return true; }
  bool showStatusText(qoStr text) override {
    texts.push_back(text.text());
    return true;
  }
  std::vector<std::string> texts;
};

// The score's temperament reaches the workstation's default tuning in
// semitones; the status text reaches the application's status line; a
// changed sound makes playback ask the parts again; the marked slots are
// the rack's. Without score, rack or controller nothing happens.
TEST(qocMuiMainRequests, TheSoundSidesRequestsReachTheirTargets) {
  qocMuiMain controller;
  EXPECT_TRUE(controller.applyTemperament());
  EXPECT_TRUE(controller.showStatusText("none"));
  EXPECT_TRUE(controller.onRackChanged());
  EXPECT_EQ(controller.countMarkedModules(), 0);

  ASSERT_TRUE(suRack::createGlobal());
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  score->temperament.hz = 442.0;
  score->temperament.cents[0] = -50.0;
  score->temperament.cents[7] = 2.0;
  EXPECT_TRUE(controller.applyTemperament());
  const suTemperament* tuning = suRack::instance()->workstation.temperamentFor(0);
  EXPECT_DOUBLE_EQ(tuning->reference(), 442.0);
  EXPECT_DOUBLE_EQ(tuning->offset(0), -0.5);
  EXPECT_DOUBLE_EQ(tuning->offset(7), 0.02);
  EXPECT_DOUBLE_EQ(tuning->offset(1), 0.0);

  StatusHost status;
  qocPlaybackHost* statusBefore = qocPlaybackHost::install(&status);
  EXPECT_TRUE(controller.showStatusText("デバイスが選択されていません。"));
  EXPECT_EQ(status.texts, (std::vector<std::string>{"デバイスが選択されていません。"}));
  qocPlaybackHost::install(statusBefore);

  qocPlayback playback;
  qocPlayback* playbackBefore = qocPlayback::setInstance(&playback);
  playback.setupMode = 0;
  EXPECT_TRUE(controller.onRackChanged());
  EXPECT_EQ(playback.setupMode, 1);
  qocPlayback::setInstance(playbackBefore);

  muiSlotMidi* marked = new muiSlotMidi(1, qoStr("A"));
  marked->mark = true;
  suRack::instance()->addModule(marked);
  suRack::instance()->addModule(new muiSlotMidi(1, qoStr("B")));
  EXPECT_EQ(controller.countMarkedModules(), 1);

  qocScore::destroyGlobal();
  suRack::destroyGlobal();
}

}  // namespace qocMuiMainRequestsTest

// ---- Requests to the main window, the score and the rack

#include "midiMsgBlock.h"
#include "qocScoreHost.h"

namespace qocMuiMainModifiedTest {

class RecordingApplication : public qocScoreHost {
public:
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool modified) override {
    marks.push_back(modified);
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  std::vector<bool> marks;
};

// A changed rack is a changed document: marked through the application
// when one is installed, else on the score itself; without a score
// nothing is marked.
TEST(qocMuiMainRequests, ARackChangeMarksTheDocumentModified) {
  qocMuiMain controller;
  qocScoreHost* before = qocScoreHost::install(nullptr);
  EXPECT_TRUE(controller.onRackChanged());
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  score->modified = 0;
  EXPECT_TRUE(controller.onRackChanged());
  EXPECT_EQ(score->modified, 1);

  score->modified = 0;
  RecordingApplication app;
  qocScoreHost::install(&app);
  EXPECT_TRUE(controller.onRackChanged());
  EXPECT_EQ(app.marks, std::vector<bool>{true});
  qocScoreHost::install(before);
  qocScore::destroyGlobal();
}

// The module windows see only the sound side's host: a change they make
// reaches the document through it, marked as a rack change is; the bare
// host has no document and answers true.
TEST(qocMuiMainRequests, AModuleWindowMarksTheDocumentThroughTheHost) {
  muiMain bare;
  EXPECT_TRUE(bare.markModified());

  qocMuiMain controller;
  muiMain* host = &controller;
  qocScoreHost* before = qocScoreHost::install(nullptr);
  EXPECT_TRUE(host->markModified());  // no score: nothing to mark
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  score->modified = 0;
  EXPECT_TRUE(host->markModified());
  EXPECT_EQ(score->modified, 1);

  score->modified = 0;
  RecordingApplication app;
  qocScoreHost::install(&app);
  EXPECT_TRUE(host->markModified());
  EXPECT_EQ(app.marks, std::vector<bool>{true});
  EXPECT_EQ(score->modified, 0);  // the application marks it, once
  qocScoreHost::install(before);
  qocScore::destroyGlobal();
}

}  // namespace qocMuiMainModifiedTest

#include "qocMuiMainWindow.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"
#include "suWsWindows.h"
#include "waveBuffer.h"

namespace qocMuiMainWindowTest {

// Writes each call as one line, so the order and arguments show.
class RecordingWindow : public qocMuiMainWindow {
public:
  bool showSoundText(qoStr text) override { return log("text " + std::string(text.text())); }
  bool refreshMainWindow() override { return log("refreshMain"); }
  bool refreshKeyboardPanel() override { return log("keyboard"); }
  qoWin* keyboardPanel() override { return &keyboard; }
  int keyboardState() override { return 7; }
  bool setKeyboardTarget(qocPartSound* part) override {
    log("target");
    return part != nullptr;
  }
  bool isSoundPanelBusy() override { return true; }
  int soundPanelValue() override { return 3; }
  bool setSoundPanelFlag(bool flag) override { return log(flag ? "flag 1" : "flag 0"); }
  bool resetSoundPanel() override { return log("reset"); }
  bool refreshPanels() override { return log("panels"); }
  bool refreshSoundPanel() override { return log("soundPanel"); }
  bool notifyPanelValue(int value) override { return log("value " + std::to_string(value)); }
  bool showModuleInPanel(muiSlotMidi* module) override {
    return log("show " + std::string(module ? module->label.text.text() : "none"));
  }
  bool selectModule(muiSlotMidi* module) override {
    return log("select " + std::string(module->label.text.text()));
  }
  bool moduleRemoved(qoStr name) override { return log("removed " + std::string(name.text())); }
  bool redrawMixer() override { return log("mixer"); }
  bool openMixer(int value) override { return log("openMixer " + std::to_string(value)); }
  bool refreshSoundWindow(int which) override { return log("window " + std::to_string(which)); }
  bool setMeterValue(int panel, int a, int b) override {
    return log("meter " + std::to_string(panel) + " " + std::to_string(a) + " " + std::to_string(b));
  }
  bool updateSwitches() override { return log("switches"); }
  bool setSwitch(int id, int value) override {
    return log("switch " + std::to_string(id) + " " + std::to_string(value));
  }
  bool redrawAll(int which) override { return log("redraw " + std::to_string(which)); }
  bool refreshPartList() override { return log("partList"); }
  bool refreshTempo(bool allViews) override { return log(allViews ? "tempo all" : "tempo"); }
  double currentTempoValue() override { return 96.5; }

  bool log(const std::string& line) {
    calls.push_back(line);
    return true;
  }
  std::vector<std::string> calls;
  qoWin keyboard;
};

struct Installed {
  explicit Installed(qocMuiMainWindow* window) : before(qocMuiMainWindow::install(window)) {}
  ~Installed() { qocMuiMainWindow::install(before); }
  qocMuiMainWindow* before;
};

// Without a main window the requests that need one answer false (or
// none, 0), the others true; the fixed answers hold either way.
TEST(qocMuiMainWindowRequests, WithoutAMainWindowTheTargetedRequestsAnswerFalse) {
  Installed none(nullptr);
  qocMuiMain controller;
  ASSERT_TRUE(suRack::createGlobal());
  suRack::instance()->addModule(new muiSlotMidi(1, qoStr("A")));
  struct Case {
    const char* name;
    bool answer;
    bool expected;
  };
  const Case cases[] = {
      {"refreshKeyboard", controller.refreshKeyboard(), false},
      {"isSoundPanelBusy", controller.isSoundPanelBusy(), false},
      {"refreshSoundWindow", controller.refreshSoundWindow(), false},
      {"refreshSoundWindow2", controller.refreshSoundWindow2(), false},
      {"selectModule", controller.selectModule(0), false},
      {"refreshPartList", controller.refreshPartList(), false},
      {"setKeyboardTarget", controller.setKeyboardTarget(nullptr), false},
      {"postCommandToMain", controller.postCommandToMain(1), false},
      {"postMainCommand", controller.postMainCommand(1), false},
      {"forwardText", controller.forwardText("x"), true},
      {"refreshMainWindow", controller.refreshMainWindow(), true},
      {"refreshPanels", controller.refreshPanels(), true},
      {"refreshSoundPanel", controller.refreshSoundPanel(), true},
      {"notifyPanelValue", controller.notifyPanelValue(4), true},
      {"showModuleInPanel", controller.showModuleInPanel(0), true},
      {"redrawMixer", controller.redrawMixer(), true},
      {"setSoundPanelFlag", controller.setSoundPanelFlag(false), true},
      {"resetSoundPanel", controller.resetSoundPanel(), true},
      {"onRackChanged", controller.onRackChanged(), true},
      {"redrawAll", controller.redrawAll(), true},
      {"redrawAll2", controller.redrawAll2(), true},
      {"redrawAll3", controller.redrawAll3(), true},
      {"refreshTempoWindows", controller.refreshTempoWindows(), true},
      {"refreshAllViews", controller.refreshAllViews(), true},
      {"openMixer", controller.openMixer(), true},
      {"setMeterValue", controller.setMeterValue(1, 2), true},
      {"setMeterValue2", controller.setMeterValue2(1, 2), true},
      {"acceptsDrop", controller.acceptsDrop(), true},
      {"hostFlag", controller.hostFlag(), true},
      {"hostFlag2", controller.hostFlag2(), false},
      {"hasModuleSlot", controller.hasModuleSlot(0), false},
      {"addModuleSlot", controller.addModuleSlot(0), false},
      {"removeModuleSlot", controller.removeModuleSlot(0), false},
      {"toggleModuleSlot", controller.toggleModuleSlot(0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.name;
  EXPECT_EQ(controller.keyboardPanel(), nullptr);
  EXPECT_EQ(controller.keyboardState(), 0);
  EXPECT_EQ(controller.soundPanelValue(), 0);
  EXPECT_EQ(controller.currentTempoValue(), 0.0);
  for (int key : {0, 1, 2, 30}) EXPECT_EQ(controller.settingReal(key), 0.0) << key;
  EXPECT_EQ(controller.settingValue(2), 0);
  suRack::destroyGlobal();
}

// Each request reaches the installed main window with its argument, in
// the order the host makes them; a module id that no module has selects
// nothing.
TEST(qocMuiMainWindowRequests, EachRequestReachesTheInstalledMainWindow) {
  RecordingWindow window;
  Installed installed(&window);
  qocMuiMain controller;
  ASSERT_TRUE(suRack::createGlobal());
  muiSlotMidi* a = suRack::instance()->addModule(new muiSlotMidi(1, qoStr("A")));
  muiSlotMidi* b = suRack::instance()->addModule(new muiSlotMidi(1, qoStr("B")));
  a->index = 4;
  b->index = 9;

  EXPECT_TRUE(controller.forwardText("音源"));
  EXPECT_TRUE(controller.refreshMainWindow());
  EXPECT_TRUE(controller.refreshKeyboard());
  EXPECT_TRUE(controller.refreshPanels());
  EXPECT_TRUE(controller.notifyPanelValue(12));
  EXPECT_TRUE(controller.showModuleInPanel(9));
  EXPECT_TRUE(controller.selectModule(4));
  EXPECT_FALSE(controller.selectModule(5));
  EXPECT_TRUE(controller.refreshSoundWindow());
  EXPECT_TRUE(controller.refreshSoundWindow2());
  EXPECT_TRUE(controller.setSoundPanelFlag(false));
  EXPECT_TRUE(controller.setMeterValue(3, 4));
  EXPECT_TRUE(controller.setMeterValue2(5, 6));
  EXPECT_TRUE(controller.onRackChanged());
  EXPECT_TRUE(controller.redrawAll2());
  EXPECT_TRUE(controller.redrawAll3());
  EXPECT_TRUE(controller.openMixer());
  EXPECT_TRUE(controller.refreshTempoWindows());
  EXPECT_TRUE(controller.refreshAllViews());
  EXPECT_TRUE(controller.refreshPartList());
  const std::vector<std::string> expected = {
      "text 音源", "refreshMain", "keyboard", "panels", "value 12", "show B", "select A",
      "window 1", "window 2", "flag 0", "meter 1 3 4", "soundPanel", "meter 2 5 6", "soundPanel",
      "switches", "redraw 2", "redraw 3", "openMixer 10", "tempo", "tempo all", "partList"};
  EXPECT_EQ(window.calls, expected);
  EXPECT_EQ(controller.keyboardPanel(), &window.keyboard);
  EXPECT_EQ(controller.keyboardState(), 7);
  EXPECT_TRUE(controller.isSoundPanelBusy());
  EXPECT_EQ(controller.soundPanelValue(), 3);
  EXPECT_EQ(controller.currentTempoValue(), 96.5);
  suRack::destroyGlobal();
}

// The sound side's request after an instrument's information was saved:
// the score is laid out again, then the main window refreshes.
TEST(qocMuiMainWindowRequests, RefreshingTheScoreViewsRelaysOutThenRefreshesTheMainWindow) {
  struct Window : RecordingWindow {
    bool relayoutScoreView() override { return log("relayout"); }
  };
  Window window;
  Installed installed(&window);
  qocMuiMain controller;
  muiMain& host = controller;
  EXPECT_TRUE(host.refreshScoreViews());
  EXPECT_EQ(window.calls, (std::vector<std::string>{"relayout", "refreshMain"}));
  Installed none(nullptr);
  EXPECT_TRUE(host.refreshScoreViews());
}

// The workstation's sound windows, told to refresh.
class RefreshedWindows : public suWsWindows {
public:
  bool openParamWindow(void*, const char*) override { return false; }
  bool paramWindowFor(void*) override { return false; }
  bool openInInstrumentList(void*) override { return false; }
  bool notifyInstrumentList() override { return false; }
  int instrumentListValue() override { return 0; }
  bool instrumentListFlag() override { return false; }
  bool shareInstrumentValue(int) override { return false; }
  bool refresh() override {
    ++refreshed;
    return true;
  }
  int refreshed = 0;
};

// A wave copied into (or cleared from) the rack workstation's clipboard
// reaches, through the installed controller, the main window's second
// sound panel and the workstation's sound windows, once per change.
TEST(qocMuiMainWindowRequests, AClipboardWaveChangeRefreshesThePastePanels) {
  RecordingWindow window;
  Installed installed(&window);
  qocMuiMain controller;
  qocMuiMain* before = qocMuiMain::setInstance(&controller);
  ASSERT_TRUE(suRack::createGlobal());
  suWs& ws = suRack::instance()->workstation;
  RefreshedWindows windows;
  ws.setWindows(&windows);
  waveBuffer wave(32, 44100.0, 2);
  ASSERT_TRUE(ws.clipboard.setWaveRange(&wave, 8, 8));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"window 2"}));
  EXPECT_EQ(windows.refreshed, 1);
  EXPECT_TRUE(ws.clipboard.hasWave());
  ASSERT_TRUE(ws.clipboard.clearWave());
  EXPECT_EQ(window.calls, (std::vector<std::string>{"window 2", "window 2"}));
  EXPECT_EQ(windows.refreshed, 2);
  ws.setWindows(nullptr);
  suRack::destroyGlobal();
  qocMuiMain::setInstance(before);
}

std::vector<std::string> boxes;
std::vector<HWND__*> boxOwners;
int recordBox(HWND__* owner, const char* text, const char*, unsigned) {
  boxes.push_back(text);
  boxOwners.push_back(owner);
  return IDOK;
}

// A module slot whose editor opening is seen.
class EditorSlot : public muiSlotMidi {
public:
  EditorSlot() : muiSlotMidi(1, qoStr("E")) {}
  bool openDeviceWindow() override {
    ++opened;
    return true;
  }
  bool sendShort(int port, const unsigned char* bytes, int length) override {
    sent.push_back("short " + std::to_string(port) + " " + std::to_string(length) + " " +
                   std::to_string(bytes[0]));
    return true;
  }
  bool sendLong(int port, const unsigned char*, int length) override {
    sent.push_back("long " + std::to_string(port) + " " + std::to_string(length));
    return true;
  }
  int opened = 0;
  std::vector<std::string> sent;
};

// Without a current module the editor request only turns switch 10 off
// and shows its message over the main window; with one the editor opens
// and switch 10 goes on, without a message.
TEST(qocMuiMainModules, OpeningTheEditorWithoutAModuleShowsItsMessage) {
  RecordingWindow window;
  Installed installed(&window);
  qoWin mainWindow;
  ASSERT_TRUE(mainWindow.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  mainWindow.markAsMainWindow();
  qoMessageBoxFn boxBefore = qoMessageBoxInstall(&recordBox);
  boxes.clear();
  boxOwners.clear();
  ASSERT_TRUE(suRack::createGlobal());
  EditorSlot* slot = new EditorSlot;
  suRack::instance()->addModule(slot);
  qocMuiMain controller;

  EXPECT_TRUE(controller.openModuleEditor());
  EXPECT_EQ(window.calls, (std::vector<std::string>{"switch 10 0"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "音源を選択してから操作を行ってください。");
  EXPECT_EQ(boxOwners[0], mainWindow.hwnd);
  EXPECT_EQ(slot->opened, 0);
  EXPECT_EQ(suRack::instance()->currentModuleSlot, nullptr);

  window.calls.clear();
  suRack::instance()->setCurrentModuleSlot(slot);
  EXPECT_TRUE(controller.openModuleEditor());
  EXPECT_EQ(slot->opened, 1);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"switch 10 1"}));
  EXPECT_EQ(boxes.size(), 1u);

  qoMessageBoxInstall(boxBefore);
  suRack::destroyGlobal();
  mainWindow.destroyWindow();
}

// The rack's modules with a driver count; clearing empties the list.
TEST(qocMuiMainModules, CountingAndClearingTheRacksModules) {
  qocMuiMain controller;
  EXPECT_FALSE(controller.clearRackModules());
  EXPECT_EQ(controller.moduleCount(), 0);
  ASSERT_TRUE(suRack::createGlobal());
  suRack::instance()->addModule(new muiSlotMidi(1, qoStr("A")));
  EXPECT_EQ(controller.moduleCount(), 0);  // no driver
  EXPECT_TRUE(controller.clearRackModules());
  EXPECT_EQ(suRack::instance()->modules.count(), 0);
  suRack::destroyGlobal();
}

qocPartSoundMidi* midiSetting(qocScore* score, const char* module, int number) {
  auto* setting = new qocPartSoundMidi;
  setting->moduleRef.name = module;
  setting->moduleRef.port = 1;
  setting->instrumentNumber = number;
  score->midiSettings.append(setting);
  return setting;
}

class qocMuiMainScore : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(suRack::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    rack = suRack::instance();
    a = rack->addModule(new muiSlotMidi(1, qoStr("A")));
    b = rack->addModule(new muiSlotMidi(1, qoStr("B")));
    a->index = 0;
    b->index = 1;
    onA = midiSetting(score, "A", 10);
    onB = midiSetting(score, "B", 20);
    onA2 = midiSetting(score, "A", 30);
  }
  void TearDown() override {
    qocScore::destroyGlobal();
    suRack::destroyGlobal();
  }
  qocScore* score = nullptr;
  suRack* rack = nullptr;
  muiSlotMidi* a = nullptr;
  muiSlotMidi* b = nullptr;
  qocPartSoundMidi* onA = nullptr;
  qocPartSoundMidi* onB = nullptr;
  qocPartSoundMidi* onA2 = nullptr;
};

// A removed module leaves the main window's lists and every setting of
// the score that played on it; the others keep theirs; the rack has no
// current module afterwards, whichever it was.
TEST_F(qocMuiMainScore, ARemovedModuleLeavesTheScoresSettingsAndTheRack) {
  RecordingWindow window;
  Installed installed(&window);
  qocMuiMain controller;
  rack->setCurrentModuleSlot(b);
  EXPECT_FALSE(controller.moduleRemoved(nullptr));
  EXPECT_TRUE(controller.moduleRemoved(a));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"removed A"}));
  EXPECT_EQ(onA->moduleRef.name.length(), 0);
  EXPECT_EQ(onA2->moduleRef.name.length(), 0);
  EXPECT_EQ(onA->instrumentNumber, 0);
  EXPECT_EQ(std::string(onB->moduleRef.name.text()), "B");
  EXPECT_EQ(onB->instrumentNumber, 20);
  EXPECT_EQ(rack->currentModuleSlot, nullptr);
  EXPECT_EQ(rack->currentModuleLabel.length(), 0);
}

// The user removing a slot from the real rack reaches the installed host:
// the score's settings on it forget it, the rack has no current module,
// and a module still in the rack keeps its settings. Emptying the rack at
// shut-down leaves the settings as they are.
TEST_F(qocMuiMainScore, ARackRemovingASlotReachesTheScoreThroughTheHost) {
  qocMuiMain controller;
  qocMuiMain* before = qocMuiMain::setInstance(&controller);
  rack->setCurrentModuleSlot(b);
  EXPECT_TRUE(rack->removeModuleAt(0));
  EXPECT_EQ(rack->modules.count(), 1);
  EXPECT_EQ(onA->moduleRef.name.length(), 0);
  EXPECT_EQ(onA2->moduleRef.name.length(), 0);
  EXPECT_EQ(std::string(onB->moduleRef.name.text()), "B");
  EXPECT_EQ(rack->currentModuleSlot, nullptr);
  EXPECT_TRUE(rack->removeAllModules());
  EXPECT_EQ(std::string(onB->moduleRef.name.text()), "B");
  qocMuiMain::setInstance(before);
}

// The value reaches only the settings on the module with that id; an
// unknown id changes nothing.
TEST_F(qocMuiMainScore, AModulesValueReachesTheSettingsThatUseIt) {
  qocMuiMain controller;
  EXPECT_FALSE(controller.applyModuleToParts(7, 5));
  EXPECT_EQ(onA->instrumentNumber, 10);
  EXPECT_TRUE(controller.applyModuleToParts(0, 5));
  EXPECT_EQ(onA->instrumentNumber, 5);
  EXPECT_EQ(onA2->instrumentNumber, 5);
  EXPECT_EQ(onB->instrumentNumber, 20);
  EXPECT_EQ(std::string(onA->moduleRef.name.text()), "A");
  EXPECT_TRUE(controller.applyModuleToParts(1, 6));
  EXPECT_EQ(onB->instrumentNumber, 6);
  EXPECT_EQ(onA->instrumentNumber, 5);
}

// Read back, the score's temperament is the one applyTemperament gives
// the rack (there in semitones).
TEST_F(qocMuiMainScore, TheTemperamentReadIsTheOneApplied) {
  qocMuiMain controller;
  score->temperament.hz = 438.5;
  for (int i = 0; i < 12; ++i) score->temperament.cents[i] = i * 3.0 - 15.0;
  double reference = 0.0;
  double cents[12] = {};
  EXPECT_TRUE(controller.readTemperament(reference, cents));
  EXPECT_DOUBLE_EQ(reference, 438.5);
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(cents[i], i * 3.0 - 15.0) << i;
  EXPECT_TRUE(controller.applyTemperament());
  const suTemperament* tuning = rack->workstation.temperamentFor(0);
  EXPECT_DOUBLE_EQ(tuning->reference(), reference);
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(tuning->offset(i), cents[i] / 100.0) << i;

  qocScore::destroyGlobal();
  reference = -1.0;
  EXPECT_FALSE(controller.readTemperament(reference, cents));
  EXPECT_EQ(reference, -1.0);
  ASSERT_TRUE(qocScore::createGlobal());
}

// Without a main window the value still reaches the built-in settings,
// but the post fails.
TEST_F(qocMuiMainScore, AnInstrumentValueReachesTheBuiltinSettings) {
  auto* builtin = new qocPartSoundSu;
  builtin->instrumentValue = 0;
  score->builtinSettings.append(builtin);
  qocMuiMain controller;
  EXPECT_FALSE(controller.broadcastInstrumentValue(42));
  EXPECT_EQ(builtin->instrumentValue, 42);
}

// A built-in setting that writes down the instruments it hears of.
class HearingSetting : public qocPartSoundSu {
public:
  bool instrumentDataChanged(suInstFile* instrument) override {
    heard.push_back(instrument);
    return qocPartSoundSu::instrumentDataChanged(instrument);
  }
  std::vector<suInstFile*> heard;
};

// An editor's change of an instrument reaches every built-in setting of
// the score (none of the MIDI ones), then the main window refreshes.
TEST_F(qocMuiMainScore, AnInstrumentChangeReachesTheBuiltinSettingsThenTheMainWindow) {
  RecordingWindow window;
  Installed installed(&window);
  auto* first = new HearingSetting;
  auto* second = new HearingSetting;
  score->builtinSettings.append(first);
  score->builtinSettings.append(second);
  suInstFile instrument;
  qocMuiMain controller;
  EXPECT_TRUE(controller.instrumentChanged(&instrument));
  EXPECT_EQ(first->heard, (std::vector<suInstFile*>{&instrument}));
  EXPECT_EQ(second->heard, (std::vector<suInstFile*>{&instrument}));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"refreshMain"}));

  // Without a score only the main window follows.
  qocScore::destroyGlobal();
  EXPECT_TRUE(controller.instrumentChanged(&instrument));
  EXPECT_EQ(window.calls.size(), 2u);
  ASSERT_TRUE(qocScore::createGlobal());
}

// An event whose release is seen.
class CountedEvent : public midiMsgBlock {
public:
  explicit CountedEvent(int& released) : released_(released) {}
  ~CountedEvent() override { ++released_; }
  int& released_;
};

// In clock mode 1 the event plays live through the rack's current module
// (short or long); in clock mode 2 it is only released. Either way the
// event is gone afterwards.
TEST(qocMuiMainModules, ChannelEventsPlayLiveOnlyInClockModeOne) {
  ASSERT_TRUE(qoaSettings::createGlobal());
  ASSERT_TRUE(suRack::createGlobal());
  EditorSlot* slot = new EditorSlot;
  suRack::instance()->addModule(slot);
  suRack::instance()->setCurrentModuleSlot(slot);
  qocMuiMain controller;
  int released = 0;
  auto event = [&released](int kind, int length) {
    CountedEvent* e = new CountedEvent(released);
    unsigned char* bytes = e->allocate(qoStr(""), kind, length);
    bytes[0] = 0x90;
    return e;
  };

  qoaSettings::instance()->clockMode = 2;
  EXPECT_TRUE(controller.playChannelEvent(event(midiMsgBlock::kindShort, 3), true));
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(slot->sent.empty());
  EXPECT_TRUE(controller.playChannelEvent(nullptr, true));

  qoaSettings::instance()->clockMode = 1;
  EXPECT_TRUE(controller.playChannelEvent(event(midiMsgBlock::kindShort, 3), true));
  EXPECT_TRUE(controller.playChannelEvent(event(midiMsgBlock::kindLong, 6), false));
  EXPECT_EQ(released, 3);
  EXPECT_EQ(slot->sent, (std::vector<std::string>{"short 0 3 144", "long 0 6"}));

  // Without a current module the event is still released.
  suRack::instance()->setCurrentModuleSlot(nullptr);
  EXPECT_TRUE(controller.playChannelEvent(event(midiMsgBlock::kindShort, 3), true));
  EXPECT_EQ(released, 4);
  EXPECT_EQ(slot->sent.size(), 2u);
  suRack::destroyGlobal();
  qoaSettings::destroyGlobal();
}

}  // namespace qocMuiMainWindowTest

#include "qocKeyboard.h"

// A main window whose pane keyboard lets a part go as the real one does.
namespace qocMuiMainPreviewTest {

class KeyboardHoldingWindow : public qocMuiMainWindowTest::RecordingWindow {
public:
  bool releaseKeyboardTarget(qocPartSound* part) override {
    log("release");
    model.releaseTarget(part);
    return true;
  }
  qocKeyboard* paneKeyboard() override { return &model; }
  qocKeyboard model;
};

// The controller's preview setting lives from start-up to shut-down: the
// keyboards know it as kind 2 meanwhile; at shut-down a keyboard still
// playing it lets it go (closing it) before it is deleted, and no keyboard
// knows it any more.
using qocMuiMainLifeTest::qocMuiMainLife;

TEST_F(qocMuiMainLife, ThePreviewSettingLivesWhileTheSoundSideIsStarted) {
  KeyboardHoldingWindow window;
  qocMuiMainWindowTest::Installed installed(&window);
  qocMuiMain controller;
  EXPECT_EQ(controller.previewSetting(), nullptr);
  ASSERT_TRUE(controller.startUp(0));
  qocPartSound* preview = controller.previewSetting();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->kind, 2);
  EXPECT_EQ(qocKeyboard::previewSetting(), preview);
  EXPECT_TRUE(controller.isPreviewSetting(preview));
  EXPECT_FALSE(controller.isPreviewSetting(nullptr));
  ASSERT_TRUE(window.model.setTarget(preview));
  EXPECT_EQ(window.model.targetKind(), 2);
  EXPECT_TRUE(preview->isReady());
  EXPECT_TRUE(controller.shutDown());
  EXPECT_EQ(window.model.target(), nullptr);
  EXPECT_EQ(window.calls, std::vector<std::string>{"release"});
  EXPECT_EQ(controller.previewSetting(), nullptr);
  EXPECT_EQ(qocKeyboard::previewSetting(), nullptr);
}

}  // namespace qocMuiMainPreviewTest

#include "muiEffectWindows.h"
#include "suGuiwInstList.h"
#include "suGuiwWsWindows.h"
#include "qocPartSoundSu.h"
#include "suFxCatalog.h"
#include "suPresetStore.h"
#include "suFxSet.h"

// The sound windows live from start-up to shut-down: the rack's effect
// editors open through them over the rack's workstation, and shut-down
// takes the open editors' windows along and uninstalls them before the
// rack goes.
namespace qocMuiMainSoundWindowsTest {
using qocMuiMainLifeTest::qocMuiMainLife;

TEST_F(qocMuiMainLife, TheSoundWindowsLiveWhileTheSoundSideIsStarted) {
  qoWin owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  muiEffectWindows* before = muiEffectWindows::instance();
  HWND editor = nullptr;
  {
    qocMuiMain controller;
    ASSERT_TRUE(controller.startUp(0));
    muiEffectWindows* windows = muiEffectWindows::instance();
    ASSERT_NE(windows, nullptr);
    EXPECT_NE(windows, before);
    suWs& ws = suRack::instance()->workstation;
    suFx* unit = createEffect(ws.fxCatalog.findByLongName("Delay"), 2, false, true);
    ASSERT_NE(unit, nullptr);
    ws.attachObject(unit);
    ws.sendChain.set(1, unit);
    EXPECT_TRUE(windows->openAux(&owner, &ws, &ws.sendChain, 1, 0, 2, 0, 1, "AUX 1"));
    // The editor is the only window owned by the owner.
    struct Find {
      static BOOL CALLBACK each(HWND window, LPARAM out) {
        auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(out);
        if (GetWindow(window, GW_OWNER) == found->first) found->second = window;
        return TRUE;
      }
    };
    std::pair<HWND, HWND> found(owner.hwnd, nullptr);
    EnumThreadWindows(GetCurrentThreadId(), Find::each, reinterpret_cast<LPARAM>(&found));
    editor = found.second;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(IsWindow(editor));

    EXPECT_TRUE(controller.shutDown());
    EXPECT_EQ(muiEffectWindows::instance(), nullptr);
    EXPECT_FALSE(IsWindow(editor));
  }
  owner.destroyWindow();
  muiEffectWindows::install(before);
}

// A part setting going away closes the editors of its player's inserts;
// the rack's deactivation closes the SND, AUX and MST editors through the
// controller.
TEST_F(qocMuiMainLife, EffectEditorsCloseWithTheirSettingAndTheRack) {
  qoWin owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  muiEffectWindows* before = muiEffectWindows::instance();
  {
    qocMuiMain controller;
    qocMuiMain* instanceBefore = qocMuiMain::setInstance(&controller);
    ASSERT_TRUE(controller.startUp(0));
    muiEffectWindows* windows = muiEffectWindows::instance();
    ASSERT_NE(windows, nullptr);
    suRack* rack = suRack::instance();
    suWs& ws = rack->workstation;
    auto delay = [&ws](int channels) {
      suFx* unit = createEffect(ws.fxCatalog.findByLongName("Delay"), channels, false, true);
      ws.attachObject(unit);
      return unit;
    };
    ws.sendChain.set(1, delay(2));
    auto* setting = new qocPartSoundSu();
    setting->player.channel.effects.set(1, delay(1));
    qocPartSoundSu other;
    other.player.channel.effects.set(1, delay(1));
    ASSERT_TRUE(windows->openIns(&owner, &ws, &setting->player, 1, "INS 1"));
    ASSERT_TRUE(windows->openIns(&owner, &ws, &other.player, 1, "INS 1"));
    ASSERT_TRUE(windows->openAux(&owner, &ws, &ws.sendChain, 1, 0, 2, 0, 1, "AUX 1"));
    auto owned = [&owner]() {
      struct Count {
        static BOOL CALLBACK each(HWND window, LPARAM out) {
          auto* found = reinterpret_cast<std::pair<HWND, int>*>(out);
          if (GetWindow(window, GW_OWNER) == found->first && IsWindow(window)) ++found->second;
          return TRUE;
        }
      };
      std::pair<HWND, int> found(owner.hwnd, 0);
      EnumThreadWindows(GetCurrentThreadId(), Count::each, reinterpret_cast<LPARAM>(&found));
      return found.second;
    };
    EXPECT_EQ(owned(), 3);
    delete setting;
    EXPECT_EQ(owned(), 2) << "the deleted setting's insert editor closed";

    rack->showAudioSection = false;
    ASSERT_TRUE(rack->activate());
    ASSERT_TRUE(rack->deactivate());
    EXPECT_EQ(owned(), 1) << "the AUX editor closed, the other part's insert editor stays";
    EXPECT_TRUE(controller.shutDown());
    EXPECT_EQ(owned(), 0);
    qocMuiMain::setInstance(instanceBefore);
  }
  owner.destroyWindow();
  muiEffectWindows::install(before);
}

// The started controller's workstation opens a channel's "AUDIO CH" window
// under the main window; the rack's deactivation closes it with the effect
// editors, and another channel's window opens afterwards.
TEST_F(qocMuiMainLife, ChannelWindowsCloseWithTheRack) {
  qoWin mainWindow;
  ASSERT_TRUE(mainWindow.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  mainWindow.markAsMainWindow();
  muiEffectWindows* before = muiEffectWindows::instance();
  {
    qocMuiMain controller;
    qocMuiMain* instanceBefore = qocMuiMain::setInstance(&controller);
    ASSERT_TRUE(controller.startUp(0));
    suRack* rack = suRack::instance();
    suWs& ws = rack->workstation;
    qocPartSoundSu a, b;
    ASSERT_TRUE(ws.showParamWindow(&a.player, 0, "A 01", true));
    EXPECT_TRUE(ws.paramWindowFor(&a.player));
    auto owned = [&mainWindow]() {
      struct Count {
        static BOOL CALLBACK each(HWND window, LPARAM out) {
          auto* found = reinterpret_cast<std::pair<HWND, int>*>(out);
          if (GetWindow(window, GW_OWNER) == found->first && IsWindow(window)) ++found->second;
          return TRUE;
        }
      };
      std::pair<HWND, int> found(mainWindow.hwnd, 0);
      EnumThreadWindows(GetCurrentThreadId(), Count::each, reinterpret_cast<LPARAM>(&found));
      return found.second;
    };
    EXPECT_EQ(owned(), 1);
    rack->showAudioSection = false;
    ASSERT_TRUE(rack->activate());
    ASSERT_TRUE(rack->deactivate());
    EXPECT_FALSE(ws.paramWindowFor(&a.player));
    EXPECT_EQ(owned(), 0);
    ASSERT_TRUE(ws.showParamWindow(&b.player, 0, "A 02", true));
    EXPECT_TRUE(ws.paramWindowFor(&b.player));
    EXPECT_TRUE(controller.shutDown());
    EXPECT_EQ(owned(), 0);
    qocMuiMain::setInstance(instanceBefore);
  }
  mainWindow.destroyWindow();
  muiEffectWindows::install(before);
}

// "No" at the save question reads the instrument again, which deletes the
// variations and waves its open editor shows: the editor window closes
// first, and the document holds the file's contents again.
TEST_F(qocMuiMainLife, DiscardedEditsCloseTheInstrumentsEditorBeforeTheReading) {
  qoWin mainWindow;
  ASSERT_TRUE(mainWindow.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  mainWindow.markAsMainWindow();
  muiEffectWindows* before = muiEffectWindows::instance();
  qoFsTempFolder folder;
  const std::string path = folder.file("Harp-0001-0001.vqswork");
  {
    suContentInstFile doc;
    doc.header.kind = suPresetStore::kindWork;
    doc.header.instType = 1;
    doc.header.category = 1;
    doc.header.nameFromFile = true;
    for (const char* name : {"normal", "soft"}) {
      suInstContent* content = doc.contents.append(new suInstContent());
      content->newKeyMap();
      content->name = name;
    }
    suInstId id;
    id.create();
    suFileWriter writer;
    ASSERT_EQ(0, writer.writeInstrument(path.c_str(), &doc, id, doc.header));
  }
  {
    qocMuiMain controller;
    qocMuiMain* instanceBefore = qocMuiMain::setInstance(&controller);
    ASSERT_TRUE(controller.startUp(0));
    suWs& ws = suRack::instance()->workstation;
    suInstFile* document = nullptr;
    ASSERT_TRUE(ws.readInstrumentFile(path.c_str(), &document));
    ASSERT_TRUE(ws.registerInstrument(document));
    qoWin* editor = ws.openEditor(document);
    ASSERT_NE(editor, nullptr);
    const HWND native = editor->hwnd;
    ASSERT_TRUE(IsWindow(native));
    dynamic_cast<suContentInstFile*>(document)->contents.at(1)->name = "edited";
    document->setModified(true);

    EXPECT_TRUE(controller.discardChanges(document));
    EXPECT_FALSE(IsWindow(native));
    EXPECT_EQ(ws.findEditor(document), nullptr);
    ASSERT_EQ(document->contentCount(), 2);
    EXPECT_EQ(std::string(document->contentName(1).text()), "soft");
    EXPECT_FALSE(controller.isModified(document));
    qoWin::flushDeleteQueue();
    EXPECT_TRUE(controller.shutDown());
    qocMuiMain::setInstance(instanceBefore);
  }
  mainWindow.destroyWindow();
  muiEffectWindows::install(before);
}

// A part setting deleted while its main-parameter window is open takes the
// window along through the started controller's sound windows: none is
// left naming the deleted player.
TEST_F(qocMuiMainLife, AMainParameterWindowClosesWithItsSetting) {
  qoWin mainWindow;
  ASSERT_TRUE(mainWindow.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  mainWindow.markAsMainWindow();
  muiEffectWindows* before = muiEffectWindows::instance();
  {
    qocMuiMain controller;
    qocMuiMain* instanceBefore = qocMuiMain::setInstance(&controller);
    ASSERT_TRUE(controller.startUp(0));
    suWs& ws = suRack::instance()->workstation;
    auto* setting = new qocPartSoundSu();
    qocPartSoundSu other;
    ASSERT_TRUE(ws.showParamWindow(&setting->player, 0, "A 01", true));
    ASSERT_TRUE(ws.showParamWindow(&other.player, 0, "A 02", true));
    auto owned = [&mainWindow]() {
      struct Count {
        static BOOL CALLBACK each(HWND window, LPARAM out) {
          auto* found = reinterpret_cast<std::pair<HWND, int>*>(out);
          if (GetWindow(window, GW_OWNER) == found->first && IsWindow(window)) ++found->second;
          return TRUE;
        }
      };
      std::pair<HWND, int> found(mainWindow.hwnd, 0);
      EnumThreadWindows(GetCurrentThreadId(), Count::each, reinterpret_cast<LPARAM>(&found));
      return found.second;
    };
    EXPECT_EQ(owned(), 2);
    suVqsInst* gone = &setting->player;
    delete setting;
    EXPECT_FALSE(ws.paramWindowFor(gone));
    EXPECT_EQ(owned(), 1) << "the other part's window stays";
    EXPECT_TRUE(ws.paramWindowFor(&other.player));
    EXPECT_TRUE(controller.shutDown());
    EXPECT_EQ(owned(), 0);
    qocMuiMain::setInstance(instanceBefore);
  }
  mainWindow.destroyWindow();
  muiEffectWindows::install(before);
}

// A built-in setting opens the instrument list for its own player; the
// rack's deactivation closes the open list through the controller, giving
// its choice back first: the part plays its own instrument again.
TEST_F(qocMuiMainLife, TheRackClosesAnOpenInstrumentListCancellingItsChoice) {
  qoWin mainWindow;
  ASSERT_TRUE(mainWindow.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  mainWindow.markAsMainWindow();
  muiEffectWindows* before = muiEffectWindows::instance();
  {
    qocMuiMain controller;
    qocMuiMain* instanceBefore = qocMuiMain::setInstance(&controller);
    ASSERT_TRUE(controller.startUp(0));
    suRack* rack = suRack::instance();
    suWs& ws = rack->workstation;
    auto* windows = dynamic_cast<suGuiwWsWindows*>(muiEffectWindows::instance());
    ASSERT_NE(windows, nullptr);
    auto* own = new suContentInstFile();
    own->header.name = "Own";
    ASSERT_EQ(ws.registerInstrument(own), own);
    qocPartSoundSu setting;
    ws.assignInstrument(setting.player, own);
    ASSERT_TRUE(setting.openInstrumentWindow());
    suGuiwInstList& list = windows->instrumentList;
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list.player, &setting.player);
    // A try of an instrument the workstation has not loaded.
    auto* tried = new suContentInstFile();
    tried->header.name = "Tried";
    ASSERT_TRUE(list.tryInstrument(tried));
    ASSERT_EQ(setting.player.instrument(), tried);

    rack->showAudioSection = false;
    ASSERT_TRUE(rack->activate());
    ASSERT_TRUE(rack->deactivate());
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(setting.player.instrument(), own);
    EXPECT_EQ(list.lastTried, nullptr);
    EXPECT_FALSE(list.savedFlag);
    EXPECT_EQ(ws.openInstruments.count(), 1);
    // With nothing open the deactivation has nothing to close.
    ASSERT_TRUE(rack->activate());
    EXPECT_TRUE(controller.closeInstrumentList());
    ws.assignInstrument(setting.player, nullptr);
    EXPECT_TRUE(controller.shutDown());
    qocMuiMain::setInstance(instanceBefore);
  }
  mainWindow.destroyWindow();
  muiEffectWindows::install(before);
}

// The controller closes an instrument's editor through the editor set;
// with none open it answers false. The score never plays a loaded
// instrument.
TEST_F(qocMuiMainLife, TheControllerClosesAnInstrumentsEditor) {
  qoWin mainWindow;
  ASSERT_TRUE(mainWindow.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  mainWindow.markAsMainWindow();
  muiEffectWindows* before = muiEffectWindows::instance();
  qoFsTempFolder folder;
  const std::string path = folder.file("Lute-0001-0001.vqswork");
  {
    suContentInstFile doc;
    doc.header.kind = suPresetStore::kindWork;
    doc.header.instType = 1;
    doc.header.category = 1;
    doc.header.nameFromFile = true;
    suInstContent* content = doc.contents.append(new suInstContent());
    content->newKeyMap();
    content->name = "normal";
    suInstId id;
    id.create();
    suFileWriter writer;
    ASSERT_EQ(0, writer.writeInstrument(path.c_str(), &doc, id, doc.header));
  }
  {
    qocMuiMain controller;
    qocMuiMain* instanceBefore = qocMuiMain::setInstance(&controller);
    EXPECT_FALSE(controller.closeInstrumentEditor(nullptr)) << "not started";
    ASSERT_TRUE(controller.startUp(0));
    suWs& ws = suRack::instance()->workstation;
    suInstFile* document = nullptr;
    ASSERT_TRUE(ws.readInstrumentFile(path.c_str(), &document));
    ASSERT_TRUE(ws.registerInstrument(document));
    EXPECT_FALSE(controller.isUsedByScore(document));
    EXPECT_FALSE(controller.closeInstrumentEditor(document));
    qoWin* editor = ws.openEditor(document);
    ASSERT_NE(editor, nullptr);
    const HWND native = editor->hwnd;
    ASSERT_TRUE(IsWindow(native));
    EXPECT_TRUE(controller.closeInstrumentEditor(document));
    EXPECT_FALSE(IsWindow(native));
    EXPECT_EQ(ws.findEditor(document), nullptr);
    EXPECT_FALSE(controller.closeInstrumentEditor(document));
    qoWin::flushDeleteQueue();
    EXPECT_TRUE(controller.shutDown());
    qocMuiMain::setInstance(instanceBefore);
  }
  mainWindow.destroyWindow();
  muiEffectWindows::install(before);
}

}  // namespace qocMuiMainSoundWindowsTest
