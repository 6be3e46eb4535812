#include "mdefSet.h"

#include <gtest/gtest.h>

#include "mdefInfo.h"
#include "mdefMidiEdit.h"
#include "mdefTestUtil.h"

namespace {

void writeDefinition(const std::string& path, const char* name, const char* shortName) {
  mdefDef d;
  d.info.name = name;
  d.info.label = shortName;
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0) << path;
}

}  // namespace

TEST(mdefSet, ListsTheDefinitionsOfAFolderAndItsSubFolders) {
  mdefTestFolder folder;
  writeDefinition(folder.file("a.mdef"), "Same", "A");
  writeDefinition(folder.file("b.mdef"), "Same", "B");
  mdefWriteBytes(folder.file("other.mdef"), MdefBytes{'R', 'I', 'F', 'F', 0, 0, 0, 0});
  writeDefinition(folder.file("c.txt"), "Text", "T");
  folder.folder("sub");
  writeDefinition(folder.file("sub\\deep.mdef"), "Deep", "D");

  mdefSet set;
  ASSERT_TRUE(set.loadFolder(folder.path.c_str()));
  ASSERT_EQ(set.count(), 3);
  ASSERT_EQ(set.paths.count(), 3);
  for (int i = 0; i < 3; ++i) {
    mdefInfo* record = set.at(i);
    EXPECT_EQ(set.paths.get(i).fileTitle(), record->fileTitle) << i;
    EXPECT_EQ(set.indexOf(record), i);
  }
  // Titles come from the files, without folder, sub-folder or extension.
  mdefInfo* deep = set.findByName("Deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->fileTitle, "deep");
  EXPECT_EQ(set.findByLabel("D"), deep);

  // Of two records with one name, the first listed; short names only
  // match short names.
  mdefInfo* first = set.findByName("Same");
  ASSERT_NE(first, nullptr);
  mdefInfo* a = set.findByLabel("A");
  mdefInfo* b = set.findByLabel("B");
  EXPECT_EQ(first, set.indexOf(a) < set.indexOf(b) ? a : b);
  for (const char* missing : {"same", "Same ", "Deep\\", "NewMIDI", ""}) {
    EXPECT_EQ(set.findByName(missing), nullptr) << missing;
    EXPECT_EQ(set.findByLabel(missing), nullptr) << missing;
  }
  EXPECT_EQ(set.findByLabel("Same"), nullptr);
  EXPECT_EQ(set.findByName("A"), nullptr);
  EXPECT_EQ(set.at(3), nullptr);
  EXPECT_EQ(set.at(-1), nullptr);

  // A new fill replaces the content; an empty folder text empties the set.
  DeleteFileA((folder.path + "\\b.mdef").c_str());
  ASSERT_TRUE(set.loadFolder(folder.path.c_str()));
  EXPECT_EQ(set.count(), 2);
  EXPECT_FALSE(set.loadFolder(""));
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(set.paths.count(), 0);
}

TEST(mdefSet, RecordsAreAddedAndRemovedByIndex) {
  mdefSet set;
  mdefInfo* a = new mdefInfo();
  mdefInfo* b = new mdefInfo();
  ASSERT_TRUE(set.append(a));
  ASSERT_TRUE(set.insertAt(0, b));
  EXPECT_EQ(set.at(0), b);
  EXPECT_FALSE(set.insertAt(3, new mdefInfo()));  // refused and deleted
  for (int index : {-1, 2}) EXPECT_FALSE(set.removeAt(index)) << index;
  EXPECT_EQ(set.count(), 2);
  EXPECT_TRUE(set.removeAt(0));
  EXPECT_EQ(set.at(0), a);
  EXPECT_EQ(set.indexOf(b), -1);
  EXPECT_TRUE(set.deleteAll());
  EXPECT_EQ(set.count(), 0);
}

TEST(mdefSet, AFileThatDoesNotReadGivesNoRecord) {
  mdefTestFolder folder;
  std::string path = folder.file("x.mdef");
  mdefSet set;
  EXPECT_EQ(set.loadInfo(path.c_str()), nullptr);
  writeDefinition(path, "X", "x");
  MdefBytes bytes = mdefBytesOf(path);
  mdefWriteBytes(path, MdefBytes(bytes.begin(), bytes.begin() + 30));
  EXPECT_EQ(set.loadInfo(path.c_str()), nullptr);
  mdefWriteBytes(path, bytes);
  mdefInfo* record = set.loadInfo(path.c_str());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->name, "X");
  EXPECT_EQ(record->fileTitle, "x");
  delete record;
}
