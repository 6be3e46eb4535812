// The rack's group list travels in sound environment and score files: it
// comes back on reading, and a list the workspace block cannot store fails
// the save, which keeps the file written before.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../model/qocScoreTestEnv.h"
#include "qocScore.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "suRack.h"
#include "suWsGroup.h"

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
    suWsGroup* group = rack.groups.appendNew();
    group->name = "弦楽器";
    suWsGroupEntry* entry = group->entries.appendNew();
    entry->flag = 1;
    entry->name = "Viola";
    suWsGroupSlot* slot = entry->slots.appendNew();
    slot->first = 7;
    slot->code = 2;
    slot->second = 9;
    suWsValueList* list = slot->valueLists.appendNew();
    list->name = "keys";
    ASSERT_TRUE(list->setValueCount(3));
    for (int i = 0; i < 3; ++i) *list->values.at(i) = 60 + i;
  }

  static void expectGroups(const suRack& rack) {
    ASSERT_EQ(rack.groups.count(), 1);
    EXPECT_EQ(rack.groups.at(0)->name, "弦楽器");
    const suWsGroupEntry* entry = rack.groups.at(0)->entries.at(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, "Viola");
    const suWsGroupSlot* slot = entry->slots.at(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->code, 2);
    ASSERT_EQ(slot->valueLists.count(), 1);
    ASSERT_EQ(slot->valueLists.at(0)->values.count(), 3);
    EXPECT_EQ(slot->valueLists.at(0)->values.get(2), 62);
  }

  static void overfill(suRack& rack) {
    suWsGroupEntry* entry = rack.groups.at(0)->entries.at(0);
    for (int i = 0; i < 255; ++i) entry->slots.appendNew();
  }

  std::string base;
};

TEST_F(qofDocGroupsTest, SoundEnvironmentKeepsTheGroups) {
  suRack* rack = suRack::instance();
  fillGroups(*rack);
  std::string path = base + ".zkw";
  ASSERT_EQ(qofDocWriter().writeSoundEnv(path.c_str()), 0);
  std::string saved = fileBytes(path);
  rack->groups.deleteAll();
  rack->groups.appendNew()->name = "stale";
  ASSERT_EQ(qofDocReader().readSoundEnv(nullptr, path.c_str()), 0);
  expectGroups(*rack);

  overfill(*rack);
  EXPECT_NE(qofDocWriter().writeSoundEnv(path.c_str()), 0);
  EXPECT_EQ(fileBytes(path), saved);
}

TEST_F(qofDocGroupsTest, ScoreKeepsTheGroups) {
  suRack* rack = suRack::instance();
  fillGroups(*rack);
  score->reset();
  score->appendPart(1);
  std::string path = base + ".qom";
  ASSERT_EQ(qofDocWriter().writeScore(path.c_str(), score), 0);
  std::string saved = fileBytes(path);
  rack->groups.deleteAll();
  ASSERT_EQ(qofDocReader().readScore(nullptr, path.c_str(), score), 0);
  expectGroups(*rack);

  overfill(*rack);
  EXPECT_NE(qofDocWriter().writeScore(path.c_str(), score), 0);
  EXPECT_EQ(fileBytes(path), saved);
}

}  // namespace docGroupsTest
