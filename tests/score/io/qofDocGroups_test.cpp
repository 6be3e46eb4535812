// The rack's module settings store travels in sound environment and score
// files: it comes back on reading, and a store the workspace block cannot
// hold fails the save, which keeps the file written before.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../sound/workspace/suWsTestBytes.h"
#include "../model/qocScoreTestEnv.h"
#include "muiSlotMidi.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qofScorePayloadReader.h"
#include "suWorkspaceWriter.h"
#include "qocScore.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "suRack.h"
#include "midiChannelState.h"
#include "midiModuleState.h"
#include "midiParamRecordList.h"
#include "midiPortState.h"
#include "muiModuleSettingsStore.h"

namespace docGroupsTest {

class qofDocGroupsTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    base = home + "\\groups";
  }
  void TearDown() override {
    for (const char* end : {".zkw", ".qom"}) DeleteFileA((base + end).c_str());
    qocScoreTestEnv::TearDown();
  }

  static std::string fileBytes(const std::string& path) {
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes += (char)c;
    fclose(f);
    return bytes;
  }

  static void fillGroups(suRack& rack) {
    rack.moduleSettings.clear();
    midiPortState* port = rack.moduleSettings.add("弦楽器")->addPort(1);
    port->portName = "Viola";
    midiChannelState* channel = port->addChannel(7);
    channel->mode = 2;
    channel->extendFx = 1;
    midiParamRecord* list = channel->params.addNew();
    list->groupName = "keys";
    ASSERT_TRUE(list->allocValues(3));
    for (int i = 0; i < 3; ++i) list->values[i] = 60 + i;
  }

  static void expectGroups(const suRack& rack) {
    ASSERT_EQ(rack.moduleSettings.count(), 1);
    const midiModuleState* record = rack.moduleSettings.find("弦楽器");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->ports.count(), 1);
    EXPECT_EQ(record->ports.get(0)->portName, qoStr("Viola"));
    ASSERT_EQ(record->ports.get(0)->channels.count(), 1);
    const midiChannelState* channel = record->ports.get(0)->channels.get(0);
    EXPECT_EQ(channel->mode, 2);
    ASSERT_EQ(channel->params.count(), 1);
    ASSERT_EQ(channel->params.at(0)->count, 3);
    EXPECT_EQ(channel->params.at(0)->values[2], 62);
  }

  // A level of 256 items: more than its count byte holds.
  static void overfill(suRack& rack) {
    midiModuleState* record = rack.moduleSettings.at(0);
    for (int i = 2; i < 258; ++i) record->addPort(i);
  }

  std::string base;
};

TEST_F(qofDocGroupsTest, SoundEnvironmentKeepsTheSettingsStore) {
  suRack* rack = suRack::instance();
  fillGroups(*rack);
  std::string path = base + ".zkw";
  ASSERT_EQ(qofDocWriter().writeSoundEnv(path.c_str()), 0);
  std::string saved = fileBytes(path);
  rack->moduleSettings.clear();
  rack->moduleSettings.add("stale");
  ASSERT_EQ(qofDocReader().readSoundEnv(nullptr, path.c_str()), 0);
  expectGroups(*rack);

  overfill(*rack);
  EXPECT_NE(qofDocWriter().writeSoundEnv(path.c_str()), 0);
  EXPECT_EQ(fileBytes(path), saved);
}

TEST_F(qofDocGroupsTest, ScoreKeepsTheSettingsStore) {
  suRack* rack = suRack::instance();
  fillGroups(*rack);
  score->reset();
  score->appendPart(1);
  std::string path = base + ".qom";
  ASSERT_EQ(qofDocWriter().writeScore(path.c_str(), score), 0);
  std::string saved = fileBytes(path);
  rack->moduleSettings.clear();
  ASSERT_EQ(qofDocReader().readScore(nullptr, path.c_str(), score), 0);
  expectGroups(*rack);

  overfill(*rack);
  EXPECT_NE(qofDocWriter().writeScore(path.c_str(), score), 0);
  EXPECT_EQ(fileBytes(path), saved);
}

// The sound section of a score or sound environment that does not read:
// the workspace code is logged as "mui error code", the section answers
// its own result, and the rack keeps its modules, labels, name, store and
// workstation (compared by writing them again).
TEST_F(qofDocGroupsTest, ADamagedSoundSectionLogsItsCodeAndKeepsTheRack) {
  suRack* rack = suRack::instance();
  rack->removeAllModules();
  rack->addModule(new muiSlotMidi(1, "Keep"));
  rack->name = "Kept";
  fillGroups(*rack);
  rack->workstation.levelFactor = 0.5;
  auto state = [&]() {
    qoByteBuffer out;
    EXPECT_EQ(suWorkspaceWriter().writeAll(out, *rack, true), 0);
    return std::string((const char*)out.data, out.size);
  };
  const std::string before = state();
  using Bytes = suWsTestBytes;
  // Section version, block version, no modules, an empty store, a name.
  const std::string head = Bytes().u8(0).u8(3).u8(0).u8(0).u16(0).u8(0).u16(0).u8(0).text("New").s;
  const struct {
    const char* name;
    std::string bytes;
    int code, result;
  } cases[] = {
      {"an effect of no known type", head + Bytes().u8(1).u8(1).u8(9).u8(0).u8(3).u8(2).u8(1).u16(999).u16(0)
                                             .text("nobody").text("none").text("").u8(0).u8(0).u8(0).s,
       10013, 17},
      {"modules past the bytes", Bytes().u8(0).u8(3).u8(0).u8(0).u16(500).u8(0).s, 10005, 11},
  };
  for (const auto& c : cases) {
    qoMemReader in(c.bytes.data(), (int)c.bytes.size());
    qofScorePayloadReader reader(nullptr);
    EXPECT_EQ(reader.readSoundRack(in), c.result) << c.name;
    const std::string line = "mui error code " + std::to_string(c.code);
    EXPECT_NE(fileBytes(logPath).find(line), std::string::npos) << c.name;
    EXPECT_EQ(state(), before) << c.name;
    EXPECT_EQ(rack->name, qoStr("Kept")) << c.name;
  }
}

}  // namespace docGroupsTest
