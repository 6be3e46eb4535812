/*
 * Checks how a font list, a text file of key, tab and file name lines, becomes one full path per
 * glyph family. The fixture writes the raw bytes of a list into a temporary folder, loads it and
 * compares the paths, which are built from the list's own folder. Lines that give no usable name
 * leave the family at its default. The last test reads a staged list instead and needs
 * QO_STAGE_DIR.
 */
#include "qocNotationFontSet.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class qocNotationFontSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "qocNotationFontSet";
    CreateDirectoryA(folder.c_str(), nullptr);
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  }
  void TearDown() override {
    // The file goes first, because RemoveDirectoryA removes only an empty folder.
    DeleteFileA(list().c_str());
    RemoveDirectoryA(folder.c_str());
  }
  std::string list() const { return folder + "\\print set.qovfont"; }
  void write(const std::string& bytes) {
    // Binary mode keeps the bytes exact; text mode would write each line feed as a carriage return
    // and a line feed.
    FILE* f = fopen(list().c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }

  std::string folder;
  qocNotationFontSet set;
};

TEST_F(qocNotationFontSetTest, EmptyListGivesTheDefaultsNamedAfterTheFile) {
  write("");
  ASSERT_TRUE(set.load(list().c_str()));
  EXPECT_STREQ("print set", set.name.text());
  EXPECT_EQ(folder + "\\dwk-music-normal.qvf", set.musicPath.text());
  EXPECT_EQ(folder + "\\dwk-roman-italic.qvf", set.italicPath.text());
  EXPECT_EQ(folder + "\\dwk-draw.qvf", set.drawPath.text());
  EXPECT_EQ(folder + "\\dwk-tempo.qvf", set.path(5).text());
}

TEST_F(qocNotationFontSetTest, LinesSetPathsWithAndWithoutLeadingTabs) {
  // The key roman.i comes twice and the later line wins. That line also has no line end, so the
  // end of the file must close a value too.
  write("\t\tdraw\tother-draw.qvf\r\nroman.i\tit.qvf\r\nsans\t\r\nMusic\tcaps.qvf\r\n"
        "unknown\tx.qvf\r\nroman.i\tlater.qvf");
  ASSERT_TRUE(set.load(list().c_str()));
  EXPECT_EQ(folder + "\\other-draw.qvf", set.drawPath.text());
  EXPECT_EQ(folder + "\\later.qvf", set.italicPath.text());
  // An empty value names no file: the family keeps its default.
  EXPECT_EQ(folder + "\\dwk-sans.qvf", set.sansPath.text());
  // Keys compare case by case: "Music" is not "music".
  EXPECT_EQ(folder + "\\dwk-music-normal.qvf", set.musicPath.text());
}

TEST_F(qocNotationFontSetTest, LeadingTabsDoNotChangeALine) {
  for (const char* line : {"draw\tx.qvf\r\n", "\tdraw\tx.qvf\r\n", "\t\t\tdraw\tx.qvf"}) {
    SCOPED_TRACE(line);
    write(line);
    ASSERT_TRUE(set.load(list().c_str()));
    EXPECT_EQ(folder + "\\x.qvf", set.drawPath.text());
  }
}

// A reader going byte by byte would take 0x5C for a backslash and refuse the name as a path.
TEST_F(qocNotationFontSetTest, ShiftJisSecondBytesNeverEndTheValue) {
  // 0x83 0x0A is no character, but the line feed still does not end the
  // line: the broken value is refused as a whole and the next line read.
  write(std::string("sig\t\x83\x0A.qvf\r\ndraw\t\x95\x5C\x83\x7C.qvf\r\n"));
  ASSERT_TRUE(set.load(list().c_str()));
  EXPECT_EQ(folder + "\\dwk-sig.qvf", set.sigPath.text());
  // 表 and ポ end in the bytes 0x5C and 0x7C and stay one name.
  EXPECT_EQ(folder + std::string("\\\x95\x5C\x83\x7C.qvf"), set.drawPath.text());
}

TEST_F(qocNotationFontSetTest, ValuesThatLeaveTheFolderKeepTheDefault) {
  // Besides paths that climb, descend or start elsewhere, these are names Windows treats
  // specially: devices, even with an extension, a stream after a colon, a wildcard and a trailing
  // space.
  const char* const hostile[] = {"..\\..\\x.qvf", "sub\\x.qvf", "C:\\fonts\\x.qvf", "\\\\server\\share\\x.qvf", "..",
                                 "nul",           "CON.qvf",    "x.qvf:stream",    "x?.qvf",                 "x.qvf "};
  for (const char* value : hostile) {
    SCOPED_TRACE(value);
    write(std::string("music\t") + value + "\r\n");
    ASSERT_TRUE(set.load(list().c_str()));
    EXPECT_EQ(folder + "\\dwk-music-normal.qvf", set.musicPath.text());
  }
}

TEST_F(qocNotationFontSetTest, UnopenedListKeepsTheDefaultsAndName) {
  // The name and the default paths come from the path passed in, so they are set even though load
  // answers false.
  EXPECT_FALSE(set.load((folder + "\\missing.qovfont").c_str()));
  EXPECT_STREQ("missing", set.name.text());
  EXPECT_EQ(folder + "\\dwk-sig.qvf", set.sigPath.text());
}

TEST(qocNotationFontSet, PathWithoutBackslashHasAnEmptyFolder) {
  qocNotationFontSet set;
  set.load("nowhere.qovfont");
  EXPECT_STREQ("nowhere", set.name.text());
  // The empty folder still gets its separator, so the default starts with a backslash.
  EXPECT_STREQ("\\dwk-music-normal.qvf", set.musicPath.text());
  // Families count from 0 to 6, so 7 is the first number outside and answers an empty path.
  EXPECT_STREQ("", set.path(7).text());
  EXPECT_STREQ("roman.i", qocNotationFontSet::familyKey(2));
}

// The installed list names the seven glyph files the build stages beside it.
TEST(qocNotationFontSet, StagedDefaultListNamesSevenFilesThatExist) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  const std::string fonts = std::string(stage) + "\\system\\fonts";
  qocNotationFontSet set;
  ASSERT_TRUE(set.load((fonts + "\\default.qovfont").c_str()));
  EXPECT_STREQ("default", set.name.text());
  for (int family = 0; family < qocNotationFontSet::kFamilyCount; ++family) {
    SCOPED_TRACE(family);
    const std::string path = set.path(family).text();
    // The extra character in the length takes in the backslash after the folder.
    EXPECT_EQ(path.compare(0, fonts.size() + 1, fonts + "\\"), 0);
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

}  // namespace
