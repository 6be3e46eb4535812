#include "qocMuiMain.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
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

// The sound-source controller started over the staged install tree.
class qocMuiMainStartUp : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = stage;
  }
  void TearDown() override {
    controller.shutDown();
    qocInterfaceBitmapSource::uninstall(&store);
    qoaPath::destroyGlobal();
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
// pictures: the table mark from the interface images, the others from the
// skin folder, each one that is there.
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
                  {&controller.keyboardLeft, "\\kb-left.bmp"},
                  {&controller.keyboardRight, "\\kb-right.bmp"},
                  {&controller.keyboardChip, "\\kb-chip.bmp"},
                  {&controller.keyboardChipMin, "\\kb-chip-min.bmp"},
                  {&controller.pedal, "\\kb-ped.bmp"},
                  {&controller.pedalOn, "\\kb-ped-on.bmp"},
                  {&controller.pedalMask, "\\kb-ped-mask.bmp"},
                  {&controller.slotLed, "\\slot-led.bmp"},
                  {&controller.slotLedLamp, "\\slot-led-lamp.bmp"}};
  int loaded = 0;
  for (const auto& p : pictures) {
    std::string path = std::string(controller.skinFolder.text()) + p.file;
    bool there = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(p.bitmap->width() > 0, there) << p.file;
    loaded += there;
  }
  EXPECT_GT(loaded, 0);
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
  bool onModuleSlotAdded(suRackModuleSlot* slot) override {
    announced.push_back(slot);
    return true;
  }
  std::vector<suRackModuleSlot*> announced;
};

}  // namespace

#include "suInstFile.h"
#include "suRack.h"

namespace {

TEST(qocMuiMainHost, TheRacksWorkstationAndListsReachTheInstalledController) {
  RecordingController controller;
  qocMuiMain* before = qocMuiMain::setInstance(&controller);
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  EXPECT_TRUE(rack->workstation.setOutputFormat(44100.0, 16, 441));
  EXPECT_TRUE(rack->workstation.setInputFormat(48000.0, 16, 480));
  EXPECT_EQ(controller.notices, (std::vector<std::string>{"out 44100 441", "in 48000 480"}));

  EXPECT_TRUE(controller.announceModuleSlots());
  std::vector<suRackModuleSlot*> slots;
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
