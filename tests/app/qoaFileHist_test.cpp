#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../base/core/qoTraceCapture.h"
#include "qoaFileHist.h"

namespace {

std::string tempPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".txt";
}

TEST(qoaFileHist, KeepsTheEightNewest) {
  qoaFileHist hist;
  for (int i = 1; i <= 9; ++i) hist.add(("C:\\s\\" + std::to_string(i) + ".qom").c_str());
  ASSERT_EQ(hist.count(), 8);
  // Newest first: 9 down to 2; the first one added is gone.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(hist.title(i), qoStr(9 - i)) << i;
  EXPECT_EQ(hist.entry(0), "C:\\s\\9.qom");
  EXPECT_EQ(hist.entry(7), "C:\\s\\2.qom");
  EXPECT_EQ(hist.title(0), "9");
  EXPECT_EQ(hist.title(-1).length(), 0);
  EXPECT_EQ(hist.title(8).length(), 0);
  EXPECT_EQ(hist.entry(8).length(), 0);
}

TEST(qoaFileHist, SameTitleMovesToTheFront) {
  qoaFileHist hist;
  hist.add("C:\\a\\one.qom");
  hist.add("C:\\a\\two.qom");
  hist.add("C:\\a\\three.qom");
  hist.add("D:\\b\\one.ziv");
  ASSERT_EQ(hist.count(), 3);
  EXPECT_EQ(hist.entry(0), "D:\\b\\one.ziv");
  EXPECT_EQ(hist.entry(1), "C:\\a\\three.qom");
  EXPECT_EQ(hist.entry(2), "C:\\a\\two.qom");
}

TEST(qoaFileHist, RepeatedTitleFromTheMiddleMovesToTheFront) {
  qoaFileHist hist;
  for (const char* path : {"C:\\a.qom", "C:\\b.qom", "C:\\c.qom", "C:\\d.qom"}) hist.add(path);
  hist.add("E:\\other\\b.mid");
  const char* expected[] = {"E:\\other\\b.mid", "C:\\d.qom", "C:\\c.qom", "C:\\a.qom"};
  ASSERT_EQ(hist.count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hist.entry(i), expected[i]) << i;
  // Titles compare byte for byte: another case is another file.
  hist.add("C:\\B.qom");
  EXPECT_EQ(hist.count(), 5);
  EXPECT_EQ(hist.entry(1), "E:\\other\\b.mid");
}

TEST(qoaFileHist, FieldReading) {
  qoaFileHist hist;
  struct Case {
    const char* text;
    const char* field;
    int answer;  // offset of the answered position; -1 for none
  } cases[] = {
      {"C:\\a.qom\n", "C:\\a.qom", -1},
      {"\t\tC:\\a.qom\tmore\n", "C:\\a.qom", 10},
      {"C:\\a.qom", "C:\\a.qom", 8},
      {"\t\t\n", "", -1},
      {"\t\t\r\n", "", -1},
      {"\t\t", "", 2},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    qoStr out("stale");
    const char* answer = hist.readField(c.text, out);
    EXPECT_EQ(out, c.field) << c.text;
    EXPECT_EQ(answer ? (int)(answer - c.text) : -1, c.answer) << c.text;
  }
  EXPECT_EQ(hist.skipTabs("\t\n"), nullptr);
  const char* text = "\t\tx";
  EXPECT_EQ(hist.skipTabs(text), text + 2);
}

TEST(qoaFileHist, LoadSkipsCommentsAndTakesTheFirstField) {
  std::string path = tempPath("qoaFileHist_load");
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("# recent\n\nC:\\a\\x.qom\n\tC:\\a\\y.qom\tmore\n\t\t\n#C:\\hidden.qom\n", f);
  for (int i = 0; i < 10; ++i) fprintf(f, "C:\\z\\%d.qom\n", i);
  fputs("\t", f);  // a last line of a tab alone, without a line end
  fclose(f);
  qoaFileHist hist;
  hist.add("C:\\gone.qom");
  EXPECT_TRUE(hist.load(path.c_str()));
  ASSERT_EQ(hist.count(), 12);
  EXPECT_EQ(hist.entry(0), "C:\\a\\x.qom");
  EXPECT_EQ(hist.entry(1), "C:\\a\\y.qom");
  // Loaded in full; an addition removes only the last entry.
  hist.add("C:\\new.qom");
  EXPECT_EQ(hist.count(), 12);
  EXPECT_EQ(hist.entry(0), "C:\\new.qom");
  EXPECT_EQ(hist.entry(11), "C:\\z\\8.qom");
  // A title already present: it leaves, the path comes first, and the
  // last entry still goes.
  hist.add("D:\\x.qom");
  ASSERT_EQ(hist.count(), 11);
  EXPECT_EQ(hist.entry(0), "D:\\x.qom");
  EXPECT_EQ(hist.entry(1), "C:\\new.qom");
  EXPECT_EQ(hist.entry(2), "C:\\a\\y.qom");
  EXPECT_EQ(hist.entry(10), "C:\\z\\7.qom");
  DeleteFileA(path.c_str());
  EXPECT_TRUE(hist.load(path.c_str()));
  EXPECT_EQ(hist.count(), 0);
}

// A damaged history with a lead byte before a TAB or the line end: the
// path ends there, and never takes the line end or the next field with it.
TEST(qoaFileHist, LeadByteBeforeTheLineEndEndsThePath) {
  std::string path = tempPath("qoaFileHist_lead");
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("C:\\a\xE0\r\nD:\\b\x95\tmore\nE:\\\x95\x5C.qom\n", f);
  fclose(f);
  qoaFileHist hist;
  ASSERT_TRUE(hist.load(path.c_str()));
  ASSERT_EQ(hist.count(), 3);
  EXPECT_EQ(hist.entry(0), "C:\\a\xE0");
  EXPECT_EQ(hist.entry(1), "D:\\b\x95");
  EXPECT_EQ(hist.entry(2), "E:\\\x95\x5C.qom");
  DeleteFileA(path.c_str());
}

TEST(qoaFileHist, SaveWritesOneLinePerEntry) {
  std::string path = tempPath("qoaFileHist_save");
  qoaFileHist hist;
  hist.add("C:\\a\\曲.qom");
  hist.add("C:\\a\\b.qom");
  ASSERT_TRUE(hist.save(path.c_str()));
  qoaFileHist back;
  back.load(path.c_str());
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(back.entry(1), "C:\\a\\曲.qom");
  DeleteFileA(path.c_str());
}

TEST(qoaFileHist, UnwritableFileIsLoggedAndTheEntryStays) {
  qoTraceCapture trace;
  ASSERT_TRUE(trace.opened);
  std::string path = tempPath("qoaFileHist_no_such_folder") + "\\hist-score.txt";
  qoaFileHist hist;
  // The application's order: add, then save.
  EXPECT_TRUE(hist.add("C:\\a\\b.qom"));
  EXPECT_FALSE(hist.save(path.c_str()));
  // The file layer's line (no new file beside the path), then the list's.
  EXPECT_EQ(trace.messages(), (std::vector<std::string>{"E:qoFile:1802", "E:qoaFileHist:113"}));
  ASSERT_EQ(hist.count(), 1);
  EXPECT_EQ(hist.entry(0), "C:\\a\\b.qom");
}

}  // namespace
