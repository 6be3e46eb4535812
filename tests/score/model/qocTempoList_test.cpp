/*
 * These tests run the tempo list against a real file on disk. The fixture creates a private home
 * folder and points the global path service at it. The tests then write raw bytes there, load them
 * and compare the resulting entries one by one. The path service is global state, so it is created
 * before each test and destroyed after it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "qoaPath.h"
#include "qocTempoList.h"
#include "qocTempoListEntry.h"

namespace {

// A home folder of its own as the path service's, with its settings folder
// where "tempo.txt" is written.
class qocTempoListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps parallel runs apart and the static counter keeps the tests of one run
    // apart, so no two tests share a folder.
    static int serial = 0;
    home = std::string(temp) + "qocTempoListTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(home.c_str(), nullptr);
    CreateDirectoryA((home + "\\setting").c_str(), nullptr);
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    // The path is resolved after homeFolder is set, so that it lies in the folder created above.
    path = qoaPath::instance()->path(11, "tempo.txt", false).text();
  }
  void TearDown() override {
    qoaPath::destroyGlobal();
    // The file goes first because RemoveDirectoryA removes only empty folders.
    DeleteFileA(path.c_str());
    RemoveDirectoryA((home + "\\setting").c_str());
    RemoveDirectoryA(home.c_str());
  }

  void writeTempoFile(const std::string& bytes) {
    // Binary mode writes the line ends exactly as given; text mode would turn each "\n" into
    // "\r\n".
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  std::string home;
  std::string path;
};

TEST_F(qocTempoListTest, ReadsOneEntryPerLineAndSkipsLinesWithoutATempo) {
  // A lone "\r" ends a line too, so "Presto\tfast" stands alone: its first field is no number and
  // reads as 0. The blank line and "\tAndante" have an empty first field and are skipped. The last
  // line needs neither a TAB nor a line end.
  writeTempoFile("120\tModerato\r\n\r\n\tAndante\n60\tLargo\rPresto\tfast\n200\t速い\t\n96");
  qocTempoList list;
  list.add(1, "old");
  ASSERT_TRUE(list.load(path.c_str()));
  const struct {
    int tempo;
    const char* name;
  } expected[] = {{120, "Moderato"}, {60, "Largo"}, {0, "fast"}, {200, "速い"}, {96, ""}};
  ASSERT_EQ(list.entries.count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list.entries.get(i)->tempo, expected[i].tempo) << i;
    EXPECT_STREQ(list.entries.get(i)->name.text(), expected[i].name) << i;
  }
}

TEST_F(qocTempoListTest, DoubleByteNamesAreNeverSplitAtATrailByte) {
  // "表" is 0x95 0x5C and "ソ" 0x83 0x5C in Shift-JIS; a TAB ends the name.
  writeTempoFile("72\t\x95\x5C\x83\x5C\tmore\n");
  qocTempoList list;
  ASSERT_TRUE(list.load(path.c_str()));
  ASSERT_EQ(list.entries.count(), 1);
  EXPECT_STREQ(list.entries.get(0)->name.text(), "\x95\x5C\x83\x5C");
}

TEST_F(qocTempoListTest, OverlongLineDoesNotSpillIntoAnotherEntry) {
  // The name keeps 1020 characters, which with the four of "100\t" makes 1024. The rest of the
  // line, "300\tSpill" included, is dropped up to the line end.
  writeTempoFile("100\t" + std::string(1100, 'a') + "300\tSpill\n80\tNext\n");
  qocTempoList list;
  ASSERT_TRUE(list.load(path.c_str()));
  ASSERT_EQ(list.entries.count(), 2);
  EXPECT_EQ(list.entries.get(0)->tempo, 100);
  EXPECT_EQ(list.entries.get(0)->name.length(), 1020);
  EXPECT_EQ(list.entries.get(1)->tempo, 80);
}

TEST_F(qocTempoListTest, MissingFileIsLoggedAndLeavesTheListEmpty) {
  qoTraceCapture log;
  qocTempoList list;
  // This entry must be gone after the load, although the load fails.
  list.add(90, "Adagio");
  EXPECT_FALSE(list.load((home + "\\none.txt").c_str()));
  EXPECT_EQ(list.entries.count(), 0);
  ASSERT_FALSE(log.messages().empty());
  EXPECT_EQ(log.messages()[0], "E:qocTempoList:59");
}

TEST_F(qocTempoListTest, EntriesCopyAndTheServiceIsOneObject) {
  qocTempoListEntry fresh;
  EXPECT_EQ(fresh.tempo, 120);
  EXPECT_EQ(fresh.name.length(), 0);
  qocTempoListEntry copy;
  qocTempoListEntry source;
  source.tempo = 144;
  source.name = "Allegro";
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_EQ(copy.tempo, 144);
  EXPECT_STREQ(copy.name.text(), "Allegro");

  // There is no instance until createGlobal, and none again after destroyGlobal.
  EXPECT_EQ(qocTempoList::instance(), nullptr);
  ASSERT_TRUE(qocTempoList::createGlobal());
  ASSERT_NE(qocTempoList::instance(), nullptr);
  EXPECT_NE(qocTempoList::instance()->add(60, "Largo"), nullptr);
  EXPECT_TRUE(qocTempoList::instance()->clear());
  EXPECT_EQ(qocTempoList::instance()->entries.count(), 0);
  qocTempoList::destroyGlobal();
  EXPECT_EQ(qocTempoList::instance(), nullptr);
}

}  // namespace
