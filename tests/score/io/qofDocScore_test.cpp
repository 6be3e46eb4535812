// A score container written and read whole: the progress window the reader
// is given shows the payload's stages, and the temperament chart's colouring
// goes from the writer to the file and from the file to the reader.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qoWinStatus.h"
#include "qoaSettings.h"
#include "qocItemFactory.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"
#include "qocScore.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "suRack.h"

namespace docScoreTest {

std::string scratchPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "qofDocScore_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

std::string bytesOf(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<none>";
  int c;
  while ((c = fgetc(f)) != EOF) bytes += (char)c;
  fclose(f);
  return bytes;
}

class StageRecorder : public qoWinStatus {
public:
  bool setBarText(qoStr text) override {
    texts.push_back(text.text());
    return true;
  }
  std::vector<std::string> texts;
};

class qofDocScoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
  }
  void TearDown() override {
    DeleteFileA(first.c_str());
    DeleteFileA(second.c_str());
    suRack::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  std::string first = scratchPath("1.qom");
  std::string second = scratchPath("2.qom");
};

TEST_F(qofDocScoreTest, ReadingShowsItsStagesAndHandsBackTheColouring) {
  qocScore score;
  ASSERT_NE(score.appendPart(1), nullptr);
  // Both setting lists filled: a read adds a default setting to an empty one.
  score.midiSettings.append(new qocPartSoundMidi());
  score.builtinSettings.append(new qocPartSoundSu());
  suRack* rack = suRack::instance();
  rack->name = "Studio";
  qofDocWriter writer;
  writer.colouring.on = 0;
  writer.colouring.marks[2] = 1;
  writer.colouring.colours[11] = 7;
  ASSERT_EQ(writer.prepareWorkstation(&rack->workstation), 0);
  ASSERT_EQ(writer.writeScore(first.c_str(), &score), 0);

  rack->name = "";
  StageRecorder status;
  qocScore loaded;
  qofDocReader reader;
  ASSERT_EQ(reader.readScore(&status, first.c_str(), &loaded), 0);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"音源環境を読み込み中・・・", "楽譜を読み込み中・・・"}));
  EXPECT_EQ(reader.colouring.on, 0);
  EXPECT_EQ(reader.colouring.marks[2], 1);
  EXPECT_EQ(reader.colouring.marks[0], 1);  // a default kept
  EXPECT_EQ(reader.colouring.colours[11], 7);
  EXPECT_STREQ(rack->name.text(), "Studio");

  // Written again with what was read: the same file but the save time.
  qofDocWriter again;
  again.colouring.copyFrom(reader.colouring);
  ASSERT_EQ(again.writeScore(second.c_str(), &loaded), 0);
  std::string a = bytesOf(first), b = bytesOf(second);
  ASSERT_EQ(a.size(), b.size());
  // Frame (16 + 2 + 4 + 4), the section's version and length bytes, then
  // the 14 characters of the save time; the checksum differs with them.
  const size_t timeAt = 28;
  EXPECT_EQ(a.substr(0, 18), b.substr(0, 18));
  EXPECT_EQ(a.substr(22, timeAt - 22), b.substr(22, timeAt - 22));
  EXPECT_EQ(a.substr(timeAt + 14), b.substr(timeAt + 14));
}

}  // namespace docScoreTest
