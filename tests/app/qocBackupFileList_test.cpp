/*
 * Tests the list of user backups against an index file written by hand in a throwaway home. Each
 * index line holds a number, a date and a time separated by tabs, and the list keeps its entries
 * newest first. The tests write an index, let the list read it through load or newEntry, and then
 * compare the entries in memory or the lines that save wrote back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../score/model/qocScoreTestEnv.h"
#include "qoValueText.h"
#include "qocBackupFileEntry.h"
#include "qocBackupFileList.h"

namespace {

// The user backup folder of a throwaway home, with an index written by hand.
class qocBackupFileListTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    // The base comes first here and last in TearDown, so the backup folder exists only while the
    // home around it does.
    qocScoreTestEnv::SetUp();
    folder = home + "\\backup-user";
    index = folder + "\\index.txt";
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  void TearDown() override {
    // The file goes first because RemoveDirectoryA refuses a folder that is not empty. Either call
    // may find nothing to delete, which does no harm.
    DeleteFileA(index.c_str());
    RemoveDirectoryA(folder.c_str());
    qocScoreTestEnv::TearDown();
  }
  void writeIndex(const std::string& text) {
    // Text mode, as in indexLines, so line ends read back as a plain \n and can be compared
    // directly.
    FILE* f = fopen(index.c_str(), "w");
    fputs(text.c_str(), f);
    fclose(f);
  }
  std::vector<std::string> indexLines() {
    std::vector<std::string> lines;
    FILE* f = fopen(index.c_str(), "r");
    // A missing index gives an empty list of lines, not a failure.
    if (!f) return lines;
    char line[256];
    while (fgets(line, sizeof line, f)) lines.push_back(line);
    fclose(f);
    return lines;
  }
  // The numbers in list order, so a comparison checks the sorting as well as the content.
  std::vector<int> numbers() {
    std::vector<int> out;
    for (int i = 0; i < list.entries.count(); ++i) out.push_back(list.entries.get(i)->number);
    return out;
  }
  std::string folder;
  std::string index;
  qocBackupFileList list;
};

TEST_F(qocBackupFileListTest, ANewBackupTakesTheFirstFreeNumberAndComesFirst) {
  writeIndex("0000\t20230101\t000000\n0001\t20230102\t000000\n0003\t20230103\t000000\n");
  int today = 0, now = 0;
  // Read before the entry is made, so the check for a date not below today holds even if midnight
  // passes in between.
  dateTimeNumbers(&today, &now);
  // No load comes before this: newEntry reads the index itself. With 0, 1 and 3 taken, the first
  // gap is 2.
  qocBackupFileEntry* entry = list.newEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->number, 2);
  EXPECT_EQ(entry->fileName(), "0002.bak");
  EXPECT_GE(entry->date, today);
  EXPECT_EQ(numbers(), (std::vector<int>{2, 3, 1, 0}));
  // Reserving writes nothing: the index is saved by the backup command.
  EXPECT_EQ(indexLines().size(), 3u);
}

TEST_F(qocBackupFileListTest, TheTwentyFirstReusesTheOldestNumber) {
  // Twenty backups, number 7 the oldest (1 January), the rest later.
  std::string text;
  // Number n gets day n + 1 of February. Number 7 gets day 00, which occurs once and so marks the
  // place for the next line to replace.
  for (int n = 0; n < 20; ++n) text += strFormat("%04d\t202302%02d\t120000\n", n, n == 7 ? 0 : n + 1).text();
  text.replace(text.find("20230200"), 8, "20230101");
  writeIndex(text);
  qocBackupFileEntry* entry = list.newEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->number, 7);
  // The count stays at twenty because the old entry 7 gives way to the new one.
  EXPECT_EQ(list.entries.count(), 20);
  // The pointer returned is the list's own entry, now in first place.
  EXPECT_EQ(list.entries.get(0), entry);
  ASSERT_TRUE(list.save());
  std::vector<std::string> lines = indexLines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], strFormat("0007\t%08d\t%06d\n", entry->date, entry->time).text());
  EXPECT_EQ(lines[1], "0019\t20230220\t120000\n");
  EXPECT_EQ(lines[19], "0000\t20230201\t120000\n");
}

TEST_F(qocBackupFileListTest, LinesReadFieldByFieldAndSortNewestFirst) {
  writeIndex(
      "0005\n"                            // number only: date 0, time 0
      "\t20230901\t000000\n"              // no number: skipped
      "0002\t20230922\t101112\textra\n"   // further fields ignored
      "0004\t20230922\t101113\n"
      "0001\t20230921\n");                // time missing: 0
  ASSERT_TRUE(list.load());
  // Numbers 4 and 2 share a date, so the time decides: 101113 comes before 101112. Number 5 has
  // date 0 and goes last.
  EXPECT_EQ(numbers(), (std::vector<int>{4, 2, 1, 5}));
  qocBackupFileEntry* last = list.find(5);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->date, 0);
  EXPECT_EQ(last->time, 0);
  EXPECT_EQ(list.find(1)->time, 0);
  EXPECT_EQ(list.find(3), nullptr);
  // Also shows that the line without a number was not taken as number 0.
  EXPECT_EQ(list.firstFreeNumber(), 0);

  // Saving writes full lines: the extra field is gone and missing values become zeros of full
  // width.
  ASSERT_TRUE(list.save());
  std::vector<std::string> lines = indexLines();
  std::vector<std::string> expected{"0004\t20230922\t101113\n", "0002\t20230922\t101112\n",
                                    "0001\t20230921\t000000\n", "0005\t00000000\t000000\n"};
  EXPECT_EQ(lines, expected);
}

TEST_F(qocBackupFileListTest, WithoutAnIndexTheListStartsEmptyAtNumberZero) {
  // A missing index makes load return false, yet newEntry still works afterwards.
  EXPECT_FALSE(list.load());
  EXPECT_EQ(list.entries.count(), 0);
  qocBackupFileEntry* entry = list.newEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->number, 0);
}

TEST_F(qocBackupFileListTest, AnUnwritableIndexIsLoggedAndRefused) {
  list.newEntry();
  // This succeeds because nothing has been saved yet, so the folder is still empty.
  RemoveDirectoryA(folder.c_str());
  EXPECT_FALSE(list.save());
  // The file layer's line (no new file beside the index), then the list's.
  EXPECT_EQ(logMessages(), (std::vector<std::string>{"E:qoFile:1802", "E:qocBackupFileList:53"}));
  // The entry reserved before stays in the list.
  EXPECT_EQ(list.entries.count(), 1);
}

// The numbers are padded before they are split: time 5 becomes 000005 and reads 00:00:05. Date 0
// gives zeros, not an empty text.
TEST_F(qocBackupFileListTest, DateAndTimeTexts) {
  struct Case {
    int date, time;
    const char* dateText;
    const char* timeText;
  } cases[] = {
      {20230922, 101112, "2023-09-22", "10:11:12"},
      {19700101, 0, "1970-01-01", "00:00:00"},
      {0, 5, "0000-00-00", "00:00:05"},
  };
  for (const Case& c : cases) {
    qocBackupFileEntry entry;
    entry.date = c.date;
    entry.time = c.time;
    EXPECT_EQ(entry.dateText(), c.dateText);
    EXPECT_EQ(entry.timeText(), c.timeText);
  }
}

}  // namespace
