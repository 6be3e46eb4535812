// The settings file's window record through the real main window: the
// toolbox's groups, the main switch set, the analyser panel's settings and
// the rack workstation's input volume written by the settings writer and
// read back by the reader into the same objects; the link goes with the
// window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoFrameGroup.h"
#include "qoaSettings.h"
#include "qocMainSw.h"
#include "qocScore.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qofWindowSettings.h"
#include "qowMain.h"
#include "suAnalysisSet.h"
#include "suRack.h"

namespace mainsettingslink {

class MainSettingsLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    before = qowMain::setInstance(nullptr);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    path = std::string(folder) + "qowMainSettingsLink_" + std::to_string(GetCurrentProcessId()) + ".qomvacfg";
    DeleteFileA(path.c_str());
  }
  void TearDown() override {
    DeleteFileA(path.c_str());
    qowMain::setInstance(before);
    suRack::destroyGlobal();
    qocMainSw::destroyGlobal();
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  int save() { return qofSettingsWriter().writeFile(path.c_str(), *qoaSettings::instance(), *suRack::instance()); }
  int load() { return qofSettingsReader().readFile(path.c_str(), *qoaSettings::instance(), *suRack::instance()); }

  qowMain* before = nullptr;
  std::string path;
};

TEST_F(MainSettingsLinkTest, TheWindowsStatesComeBackIntoTheRealObjects) {
  qocMainSw* switches = qocMainSw::instance();
  suWs& ws = suRack::instance()->workstation;
  // The toolbox's groups are the test's own: identifiers 1 to 4.
  qoFrameGroup groups[4];
  {
    qowMain window;
    qowMain::setInstance(&window);
    for (int i = 0; i < 4; ++i) {
      groups[i].groupId = i + 1;
      groups[i].expanded = i % 2 == 0;
      window.toolbox.groups.append(&groups[i]);
    }
    switches->setOn(4, true);
    switches->setOn(6, true);
    switches->setOn(3, false);
    switches->setOn(11, true);
    suAnalysisSet* analyser = window.analyser.settings();
    ASSERT_NE(analyser, nullptr);
    analyser->setBits(12);
    analyser->referenceHz = 220.0;
    analyser->logAxis = 1;
    analyser->engines[1].enabled = false;
    ws.setInputVolume(-0.5);
    ASSERT_EQ(save(), 0);

    // Everything changed, then the file read back.
    for (qoFrameGroup& group : groups) group.expanded = !group.expanded;
    switches->setOn(4, false);
    switches->setOn(6, false);
    switches->setOn(3, true);
    switches->setOn(7, true);
    analyser->setBits(9);
    analyser->referenceHz = 440.0;
    analyser->logAxis = 0;
    analyser->engines[1].enabled = true;
    ws.setInputVolume(0.0);
    ASSERT_EQ(load(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(groups[i].expanded, i % 2 == 0) << i;
    EXPECT_TRUE(switches->isOn(4));
    EXPECT_TRUE(switches->isOn(6));
    EXPECT_FALSE(switches->isOn(3));
    EXPECT_TRUE(switches->isOn(11));
    EXPECT_FALSE(switches->isOn(7));
    EXPECT_EQ(analyser->bits, 12);
    EXPECT_EQ(analyser->referenceHz, 220.0);
    EXPECT_EQ(analyser->logAxis, 1);
    EXPECT_FALSE(analyser->engines[1].enabled);
    EXPECT_EQ(ws.inputVolume(), -0.5);
    window.toolbox.groups.clear();
  }
  // The window went: nothing reaches it any more, and a save stores empty
  // lists and a fresh analyser's record.
  EXPECT_EQ(qofWindowSettings::instance(), nullptr);
  EXPECT_EQ(save(), 0);
  EXPECT_EQ(load(), 0);
}

}  // namespace mainsettingslink
