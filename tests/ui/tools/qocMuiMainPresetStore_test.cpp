#include <gtest/gtest.h>

#include <string>

#include "qoaPath.h"
#include "qocMuiMain.h"
#include "suPresetStore.h"

namespace {

std::string presetText(const qoStr& s) {
  return s.text() ? s.text() : "";
}

// The application's own path service and sound-source controller, made as
// the program makes them at start-up.
class qocMuiMainPresetStore : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaPath::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
  }
  void TearDown() override {
    qocMuiMain::destroyGlobal();
    qoaPath::destroyGlobal();
  }
};

}  // namespace

// The instrument records of the sound source place their files in the tree
// under the sound folder the path service was given, and have none before.
TEST_F(qocMuiMainPresetStore, TheRecordsFilesFollowTheApplicationsSoundFolder) {
  suPresetStore work;
  work.setWork("Strings");
  work.name = "Violin";
  suPresetStore installed;
  installed.setInstalled("Orchestra");
  installed.name = "Horn";
  EXPECT_EQ(presetText(work.filePath()), "");
  EXPECT_EQ(presetText(installed.dataPath()), "");

  qoaPath::instance()->setSoundFolder("D:\\snd");
  EXPECT_EQ(presetText(work.filePath()), "D:\\snd\\inst\\Work Preset\\Strings\\Violin.vqswork");
  EXPECT_EQ(presetText(work.dataPath()), "D:\\snd\\data\\Work Preset\\Strings\\Violin.vqsdata");
  EXPECT_EQ(presetText(installed.filePath()), "D:\\snd\\inst\\System Preset\\Orchestra\\Horn.vqsinst");
  EXPECT_EQ(presetText(installed.dataPath()), "D:\\snd\\data\\System Preset\\Orchestra\\Horn.vqsdata");

  suPresetStore read;
  EXPECT_TRUE(read.setFromPath("D:\\snd\\inst\\System Preset\\A\\B\\x.vqsinst"));
  EXPECT_EQ(read.kind, 2);
  EXPECT_EQ(presetText(read.space), "A\\B");
  EXPECT_EQ(presetText(read.locationText()), "System Preset - A\\B");
}
