#include "mdefSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefFileFormat.h"
#include "mdefInfo.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefTestUtil.h"
#include "qoFindFile.h"

namespace {

void writeDefinition(const std::string& path, const char* name, const char* shortName) {
  mdefDef d;
  d.info.name = name;
  d.info.label = shortName;
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0) << path;
}

mdefInfo* namedRecord(const char* name) {
  mdefInfo* record = new mdefInfo();
  record->name = name;
  return record;
}

// The set's records by name and its paths, in order, as one text each, so
// a record that drifts away from its path shows in the comparison.
std::vector<std::string> pairsOf(const mdefSet& set) {
  std::vector<std::string> pairs;
  for (int i = 0; i < set.count(); ++i)
    pairs.push_back(std::string(set.at(i)->name.text()) + "=" + set.pathOf(set.at(i)).text());
  EXPECT_EQ(set.paths.count(), set.count());
  return pairs;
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

// Every change by index keeps record i and path i together: a record that
// drifted to another record's path would open another file.
TEST(mdefSet, PathsStayWithTheirRecords) {
  mdefSet set;
  ASSERT_TRUE(set.append(namedRecord("A"), "a.mdef"));
  ASSERT_TRUE(set.append(namedRecord("C")));  // no path
  ASSERT_TRUE(set.insertAt(1, namedRecord("B"), "b.mdef"));
  ASSERT_TRUE(set.insertAt(0, namedRecord("Z"), "z.mdef"));
  EXPECT_EQ(pairsOf(set), (std::vector<std::string>{"Z=z.mdef", "A=a.mdef", "B=b.mdef", "C="}));

  // Refused inserts change neither list.
  for (int index : {-1, 5}) EXPECT_FALSE(set.insertAt(index, namedRecord("X"), "x.mdef")) << index;
  EXPECT_FALSE(set.append(nullptr, "n.mdef"));
  EXPECT_EQ(set.count(), 4);

  // Outside the list: false and nothing changed.
  for (int index : {-1, 4, 100}) EXPECT_FALSE(set.removeAt(index)) << index;
  EXPECT_EQ(pairsOf(set), (std::vector<std::string>{"Z=z.mdef", "A=a.mdef", "B=b.mdef", "C="}));

  EXPECT_TRUE(set.removeAt(1));
  EXPECT_EQ(pairsOf(set), (std::vector<std::string>{"Z=z.mdef", "B=b.mdef", "C="}));
  EXPECT_TRUE(set.removeAt(0));
  EXPECT_EQ(pairsOf(set), (std::vector<std::string>{"B=b.mdef", "C="}));
  mdefInfo stranger;
  EXPECT_EQ(set.pathOf(&stranger), "");
  EXPECT_EQ(set.pathOf(nullptr), "");

  // Emptied together, so what is added afterwards lines up again.
  EXPECT_TRUE(set.deleteAll());
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(set.paths.count(), 0);
  ASSERT_TRUE(set.append(namedRecord("N"), "n.mdef"));
  EXPECT_EQ(pairsOf(set), (std::vector<std::string>{"N=n.mdef"}));
}

// The records come in the enumerator's order, each with its own full path,
// a sub-folder's as well; removing one leaves every other with its file.
TEST(mdefSet, ListedPathsFollowTheEnumerator) {
  mdefTestFolder folder;
  writeDefinition(folder.file("one.mdef"), "One", "1");
  folder.folder("vendor");
  writeDefinition(folder.file("vendor\\two.mdef"), "Two", "2");
  writeDefinition(folder.file("three.mdef"), "Three", "3");
  mdefWriteBytes(folder.file("text.mdef"), MdefBytes{'t', 'e', 'x', 't'});

  qoStrList listed;
  ASSERT_TRUE(qoFindFile().find(&listed, folder.path.c_str(), "mdef", nullptr, 0, true));
  ASSERT_EQ(listed.count(), 4);
  mdefSet set;
  ASSERT_TRUE(set.loadFolder(folder.path.c_str()));
  ASSERT_EQ(set.count(), 3);
  std::vector<std::string> expected;
  for (int i = 0; i < listed.count(); ++i) {
    std::string path = listed.get(i).text();
    if (path.find("text.mdef") == std::string::npos) expected.push_back(path);
  }
  std::vector<std::string> got;
  for (int i = 0; i < set.count(); ++i) got.push_back(set.paths.get(i).text());
  EXPECT_EQ(got, expected);

  mdefInfo* two = set.findByName("Two");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->fileTitle, "two");
  EXPECT_EQ(std::string(set.pathOf(two).text()), folder.path + "\\vendor\\two.mdef");
  // Each path reads back as the record listed with it.
  for (int i = 0; i < set.count(); ++i) {
    mdefInfo read;
    ASSERT_EQ(mdefMidi().loadHeader(set.paths.get(i), read), 0) << i;
    EXPECT_EQ(read.name, set.at(i)->name) << i;
  }
  ASSERT_TRUE(set.removeAt(set.indexOf(set.findByName("One"))));
  EXPECT_EQ(std::string(set.pathOf(set.findByName("Two")).text()), folder.path + "\\vendor\\two.mdef");
  EXPECT_EQ(std::string(set.pathOf(set.findByName("Three")).text()), folder.path + "\\three.mdef");
}

// The listing reads the information record alone: a body damaged after it
// does not keep the file out of the set, though the file does not load.
TEST(mdefSet, ABodyDamagedAfterTheInformationStillLists) {
  mdefTestFolder folder;
  std::string path = folder.file("body.mdef");
  mdefDef d;
  d.info.name = "Body";
  d.info.label = "B";
  d.addProgram(1, 0, 0, 0, "Piano");
  ASSERT_EQ(mdefMidiEdit().save(path.c_str(), d), 0);
  const MdefBytes whole = mdefBytesOf(path);

  // The shortest cut that still gives the information is where it ends.
  size_t infoEnd = 0;
  for (size_t cut = 1; cut <= whole.size() && !infoEnd; ++cut) {
    mdefWriteBytes(path, MdefBytes(whole.begin(), whole.begin() + cut));
    mdefInfo read;
    if (mdefMidi().loadHeader(path.c_str(), read) == 0) infoEnd = cut;
  }
  ASSERT_GT(infoEnd, 20u);
  ASSERT_LT(infoEnd, whole.size());

  MdefBytes cut(whole.begin(), whole.begin() + infoEnd);
  MdefBytes garbled = whole;
  for (size_t i = infoEnd; i < garbled.size(); ++i) garbled[i] = 0xFF;
  for (const MdefBytes* bytes : {&cut, &garbled}) {
    mdefWriteBytes(path, *bytes);
    mdefDef loaded;
    EXPECT_NE(mdefMidi().load(path.c_str(), loaded), 0);
    mdefInfo header;
    EXPECT_EQ(mdefMidi().loadHeader(path.c_str(), header), 0);
    EXPECT_EQ(header.name, "Body");
    mdefSet set;
    ASSERT_TRUE(set.loadFolder(folder.path.c_str()));
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0)->name, "Body");
    EXPECT_EQ(set.at(0)->label, "B");
    EXPECT_EQ(set.at(0)->fileTitle, "body");
  }
  // A cut inside the information record gives no record.
  mdefWriteBytes(path, MdefBytes(whole.begin(), whole.begin() + infoEnd - 1));
  mdefSet set;
  EXPECT_EQ(set.loadInfo(path.c_str()), nullptr);
  EXPECT_TRUE(set.loadFolder(folder.path.c_str()));
  EXPECT_EQ(set.count(), 0);
}
