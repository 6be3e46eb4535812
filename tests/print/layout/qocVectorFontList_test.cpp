/*
 * Checks that a list of notation font sets is filled from the .qovfont files of one folder, each
 * giving a set named after its file, and that sets are then found by exact name. One test reads
 * the installed font folder and is skipped when QO_STAGE_DIR is not set. The other loading tests
 * write small list files into folders below the temp folder, which the fixture removes again. A
 * load replaces whatever the list held before.
 */
#include "qocVectorFontList.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qocNotationFontSet.h"

namespace {

// A std::string must not be built from a null pointer, so a null text reads as empty.
std::string text(const qoStr& t) {
  return t.text() ? t.text() : "";
}

// Folders of font lists made by the test below the temp folder.
class qocVectorFontListTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test programs that run at the same time out of each other's folders.
    top = std::string(temp) + "qocVectorFontList-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(top.c_str(), nullptr);
  }
  void TearDown() override {
    // Windows removes only empty folders, so the files go first and then the folders in reverse
    // order of making: other\d.qovfont before other.
    for (const std::string& path : files) DeleteFileA(path.c_str());
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryA(it->c_str());
    RemoveDirectoryA(top.c_str());
  }
  // CreateDirectoryA makes one level only, so the parent of a nested name must have been made by
  // an earlier call.
  std::string folder(const std::string& name) {
    std::string path = top + "\\" + name;
    CreateDirectoryA(path.c_str(), nullptr);
    folders.push_back(path);
    return path;
  }
  void write(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the \r\n of the contents as given. A failed assertion below leaves only
    // this function, not the calling test.
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    files.push_back(path);
  }

  std::string top;
  std::vector<std::string> files, folders;
  qocVectorFontList list;
};

// The install's font folder holds one list, "default", whose seven glyph
// files all lie beside it.
TEST_F(qocVectorFontListTest, StagedFontFolderListsTheDefaultSetWithItsSevenFamilies) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  std::string fonts = std::string(stage) + "\\system\\fonts";
  ASSERT_TRUE(list.loadFolder(fonts.c_str()));
  ASSERT_EQ(list.sets.count(), 1);
  qocNotationFontSet* set = list.findByName("default");
  ASSERT_NE(nullptr, set);
  const char* const files[qocNotationFontSet::kFamilyCount] = {
      "dwk-music-normal.qvf", "dwk-roman.qvf", "dwk-roman-italic.qvf", "dwk-sans.qvf",
      "dwk-sig.qvf",          "dwk-tempo.qvf", "dwk-draw.qvf"};
  for (int family = 0; family < qocNotationFontSet::kFamilyCount; ++family) {
    SCOPED_TRACE(family);
    EXPECT_EQ(text(set->path(family)), fonts + "\\" + files[family]);
    EXPECT_NE(GetFileAttributesA(set->path(family).text()), INVALID_FILE_ATTRIBUTES);
  }
}

TEST_F(qocVectorFontListTest, TwoSetsOfOneNameFindTheFirst) {
  qocNotationFontSet* first = list.addNew();
  qocNotationFontSet* second = list.addNew();
  ASSERT_TRUE(first && second);
  first->setDefaults("A:");
  second->setDefaults("B:");
  EXPECT_EQ(list.findByName("default"), first);
  // Names compare byte by byte.
  EXPECT_EQ(list.findByName("Default"), nullptr);
  second->name = "other";
  EXPECT_EQ(list.findByName("other"), second);
}

TEST_F(qocVectorFontListTest, ASecondLoadKeepsOnlyItsFolder) {
  std::string first = folder("first"), second = folder("second");
  write(first + "\\x.qovfont", "music\tx-music.qvf\r\n");
  // An empty list file still gives a set, which makes the count below 2.
  write(first + "\\y.qovfont", "");
  write(second + "\\z.qovfont", "sig\tz-sig.qvf\r\n");
  ASSERT_TRUE(list.loadFolder(first.c_str()));
  ASSERT_EQ(list.sets.count(), 2);
  ASSERT_NE(nullptr, list.findByName("x"));
  // The file holds a bare name; the set's path has the folder of the list in front.
  EXPECT_EQ(text(list.findByName("x")->musicPath), first + "\\x-music.qvf");
  ASSERT_TRUE(list.loadFolder(second.c_str()));
  ASSERT_EQ(list.sets.count(), 1);
  EXPECT_EQ(list.findByName("x"), nullptr);
  ASSERT_NE(nullptr, list.findByName("z"));
  EXPECT_EQ(text(list.findByName("z")->sigPath), second + "\\z-sig.qvf");
}

// Other extensions and a folder named like a list give no set; a missing
// folder gives none either, and every look-up then finds nothing.
TEST_F(qocVectorFontListTest, FolderWithoutFontListsGivesAnEmptyList) {
  std::string other = folder("other");
  write(other + "\\a.txt", "music\ta.qvf\r\n");
  write(other + "\\b.qvf", "");
  write(other + "\\c.qovfont.bak", "");
  folder("other\\d.qovfont");
  // Put in by hand, so that the count of 0 shows that a load which finds nothing still drops the
  // earlier sets.
  list.addNew();
  ASSERT_TRUE(list.loadFolder(other.c_str()));
  EXPECT_EQ(list.sets.count(), 0);
  EXPECT_EQ(list.findByName("default"), nullptr);
  EXPECT_EQ(list.findByName("a"), nullptr);
  // A missing folder is reported as success too, so a caller has to look at the count to notice
  // it.
  ASSERT_TRUE(list.loadFolder((top + "\\missing").c_str()));
  EXPECT_EQ(list.sets.count(), 0);
  EXPECT_EQ(list.findByName("default"), nullptr);
}

TEST_F(qocVectorFontListTest, ClearEmptiesTheList) {
  list.addNew();
  list.addNew();
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.sets.count(), 0);
}

}  // namespace
