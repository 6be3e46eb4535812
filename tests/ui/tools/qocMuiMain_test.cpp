#include "qocMuiMain.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoaPath.h"
#include "qocGuiSkin.h"
#include "qocInterfaceBitmapSource.h"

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
  ASSERT_TRUE(controller.startUp(nullptr));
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
  ASSERT_TRUE(controller.startUp(nullptr));
  qocGuiSkin* skin = qocGuiSkin::instance();
  ASSERT_NE(skin, nullptr);
  EXPECT_GT(skin->picture(47)->width(), 0);
  for (int slot = 32; slot <= 39; ++slot)
    EXPECT_EQ(qocGuiSkin::slot(skin->mixerStyle, slot), nullptr) << slot;
  EXPECT_EQ(qocGuiSkin::slot(skin->darkStyle, 45), nullptr);
  EXPECT_FALSE(controller.fillSkinSlots(skin));
  EXPECT_FALSE(controller.fillSkinSlots(nullptr));
}

// A controller a caller sets stays the caller's: the program-wide one made
// by createGlobal is the only one destroyGlobal deletes.
TEST(qocMuiMainInstance, ASetControllerIsNotDeletedByDestroyGlobal) {
  qocMuiMain own;
  qocMuiMain* before = qocMuiMain::setInstance(&own);
  EXPECT_EQ(qocMuiMain::instance(), &own);
  // No sound editor keeps edits of its own yet: nothing to settle.
  EXPECT_EQ(own.settleSoundEdits(nullptr), 0);
  EXPECT_TRUE(qocMuiMain::destroyGlobal());
  EXPECT_EQ(qocMuiMain::instance(), &own);
  ASSERT_TRUE(qocMuiMain::createGlobal());
  EXPECT_NE(qocMuiMain::instance(), &own);
  EXPECT_TRUE(qocMuiMain::destroyGlobal());
  EXPECT_EQ(qocMuiMain::instance(), nullptr);
  {
    qocMuiMain passing;
    qocMuiMain::setInstance(&passing);
  }
  // A set controller that goes takes itself away.
  EXPECT_EQ(qocMuiMain::instance(), nullptr);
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
