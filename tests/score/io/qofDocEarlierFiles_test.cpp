// A score and a sound environment written by an earlier build (their
// workstation record of version 8 holds 7 places per chain; the score's
// workstation section is a second workstation part) still open.
#include <gtest/gtest.h>

#include <string>

#include "qoaSettings.h"
#include "qocItemFactory.h"
#include "qocScore.h"
#include "qofDocReader.h"
#include "suRack.h"

namespace {

// Wine shows the host's root as drive Z:.
std::string fixturePath(const char* name) {
  std::string path = std::string("Z:") + QO_SCORE_IO_FIXTURES + "/" + name;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

class qofDocEarlierFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    suWs& ws = suRack::instance()->workstation;
    ws.levelFactor = 1.0;
    ws.setMasterVolume(0.0);
  }
  void TearDown() override {
    suRack::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
};

TEST_F(qofDocEarlierFilesTest, ScoreOpens) {
  qocScore score;
  ASSERT_EQ(qofDocReader().readScore(nullptr, fixturePath("before-workspace-change.qom").c_str(), &score), 0);
  suRack* rack = suRack::instance();
  EXPECT_STREQ(rack->name.text(), "Hall");
  EXPECT_EQ(rack->workstation.levelFactor, 0.75);
  EXPECT_EQ(rack->workstation.masterVolume(), -0.25);
  EXPECT_EQ(score.parts.count(), 1);
}

TEST_F(qofDocEarlierFilesTest, SoundEnvironmentOpens) {
  ASSERT_EQ(qofDocReader().readSoundEnv(nullptr, fixturePath("before-workspace-change.zkw").c_str()), 0);
  suRack* rack = suRack::instance();
  EXPECT_STREQ(rack->name.text(), "Hall");
  EXPECT_EQ(rack->workstation.levelFactor, 0.75);
  EXPECT_EQ(rack->workstation.masterVolume(), -0.25);
}

}  // namespace
