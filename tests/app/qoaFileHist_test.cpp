#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST(qoaFileHist, LoadSkipsCommentsAndTakesTheFirstField) {
  std::string path = tempPath("qoaFileHist_load");
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("# recent\n\nC:\\a\\x.qom\n\tC:\\a\\y.qom\tmore\n\t\t\n", f);
  for (int i = 0; i < 10; ++i) fprintf(f, "C:\\z\\%d.qom\n", i);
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
  DeleteFileA(path.c_str());
  EXPECT_TRUE(hist.load(path.c_str()));
  EXPECT_EQ(hist.count(), 0);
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

}  // namespace
