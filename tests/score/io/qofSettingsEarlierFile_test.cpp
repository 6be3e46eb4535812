// A settings file written by an earlier build (sound section 4, which
// carries the workspace block) still opens. The disabled test wrote it:
// run it with --gtest_also_run_disabled_tests to make the file again from
// the build at hand (only ever from a build that writes section 4).
#include <gtest/gtest.h>

#include <string>

#include "qoaSettings.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "suRack.h"

namespace {

// Wine shows the host's root as drive Z:.
std::string earlierSettingsPath() {
  std::string path = std::string("Z:") + QO_SCORE_IO_FIXTURES + "/before-device-block.qomvacfg";
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

class qofSettingsEarlierFileTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(suRack::createGlobal()); }
  void TearDown() override { suRack::destroyGlobal(); }
};

TEST_F(qofSettingsEarlierFileTest, DISABLED_WriteTheEarlierFile) {
  suRack* rack = suRack::instance();
  rack->name = "Studio";
  rack->workstation.levelFactor = 0.5;
  qoaSettings settings;
  settings.midiInputDevice = "鍵盤";
  settings.midiInFlag = false;
  settings.scoreFolder = "C:\\楽譜";
  settings.backupLimit = 70;
  ASSERT_EQ(qofSettingsWriter().writeFile(earlierSettingsPath().c_str(), settings, *rack), 0);
}

TEST_F(qofSettingsEarlierFileTest, TheEarlierFileOpens) {
  suRack* rack = suRack::instance();
  qoaSettings settings;
  ASSERT_EQ(qofSettingsReader().readFile(earlierSettingsPath().c_str(), settings, *rack), 0);
  EXPECT_STREQ(settings.midiInputDevice.text(), "鍵盤");
  EXPECT_FALSE(settings.midiInFlag);
  EXPECT_STREQ(settings.scoreFolder.text(), "C:\\楽譜");
  EXPECT_EQ(settings.backupLimit, 70);
  // Section 4's workspace block still reaches the rack.
  EXPECT_STREQ(rack->name.text(), "Studio");
  EXPECT_EQ(rack->workstation.levelFactor, 0.5);
  // The device block came later: what it carries stays at the defaults.
  EXPECT_EQ(rack->masterLevel.load(), 1.0);
  EXPECT_EQ(rack->audioOutDevice.deviceName.length(), 0);
}

}  // namespace
