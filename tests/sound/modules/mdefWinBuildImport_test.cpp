#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefFullDef.h"
#include "mdefGroup.h"
#include "mdefKey.h"
#include "mdefMidi.h"
#include "mdefProgram.h"
#include "mdefTestUtil.h"
#include "mdefTone.h"
#include "mdefWinBuild.h"
#include "qoMessageBox.h"

namespace mdefWinBuildImportTest {

// The fields of one imported program, for tables of expected rows.
struct importProgramRow {
  int number, kind, program, msb, lsb;
  const char* name;
};

void importExpectPrograms(const mdefDef& d, int from, const std::vector<importProgramRow>& rows) {
  ASSERT_EQ(d.programs.count(), from + (int)rows.size());
  for (int i = 0; i < (int)rows.size(); ++i) {
    const mdefProgram* p = d.programs.get(from + i);
    const importProgramRow& r = rows[i];
    EXPECT_EQ(p->number, r.number) << i;
    EXPECT_EQ(p->kind, r.kind) << i;
    EXPECT_EQ(p->program, r.program) << i;
    EXPECT_EQ(p->bankMsb, r.msb) << i;
    EXPECT_EQ(p->bankLsb, r.lsb) << i;
    EXPECT_EQ(mdefStrOf(p->name), r.name) << i;
  }
}

// The category of a program's group reference as its full name; "<none>"
// for no group.
std::string importGroupName(const mdefGroup* g) {
  return g ? mdefStrOf(g->name) : "<none>";
}

// "note:name" for every key, in list order.
std::string importKeysOf(const mdefProgram* p) {
  std::string out;
  for (int i = 0; i < p->keys.count(); ++i) {
    const mdefKey* k = p->keys.get(i);
    if (!out.empty()) out += " ";
    out += std::to_string(k->note) + ":" + mdefStrOf(k->name);
    EXPECT_EQ(mdefStrOf(k->shortName), mdefStrOf(k->name));
  }
  return out;
}

// ---- First family: instrument lists ----

// The title gives the file's group (second grouping) and the tone; each
// line with a numeric word is a record around its last one; categories
// become groups of the first grouping, shared while they repeat.
TEST(mdefWinBuildImport, FirstFamilyInstrumentLinesBecomePrograms) {
  mdefTestFolder folder;
  folder.folder("intgr7-insts");
  std::string path = folder.file("intgr7-insts\\I 5 PIANO Acoustic Pianos.txt");
  mdefWriteText(path,
                "No. Name 0 0 1 Category\n"
                "Piano section\n"
                "\n"
                "12 Grand Piano 89 64 1 Ac.Piano\n"
                "13\tBright  Piano\t89\t64\t2\tAc.Piano\n"
                "14 E.Piano 89 65 5 Electric Piano\n"
                "15 Stage Piano 89 66 6 Ac.Piano\n"
                "7 8 9\n"
                "16 5\n"
                "x 4\n"
                "3\n"
                "17 ピアノ　弦 1 2 4 弦楽　合奏\n");
  mdefWinBuild b;
  b.definition.tones.append(new mdefTone(1, "PIANO", "Pno", "Piano"));
  b.definition.instGroups.appendNew(1, "A", "Strings");
  b.definition.instGroups.appendNew(2, "B", "Brass");
  EXPECT_TRUE(b.readIntgr7InstFile(path.c_str()));

  ASSERT_EQ(b.definition.fileGroups.count(), 1);
  const mdefGroup* fileGroup = b.definition.fileGroups.get(0);
  EXPECT_EQ(fileGroup->number, 5);
  EXPECT_EQ(mdefStrOf(fileGroup->name), "Acoustic Pianos");
  EXPECT_EQ(mdefStrOf(fileGroup->shortName), "Acoustic Pia");

  importExpectPrograms(b.definition, 0,
                       {{12, 1, 1, 89, 64, "Grand Piano"},
                        {13, 1, 2, 89, 64, "Bright Piano"},
                        {14, 1, 5, 89, 65, "E.Piano"},
                        {15, 1, 6, 89, 66, "Stage Piano"},
                        {7, 1, 9, 7, 8, ""},
                        {17, 1, 4, 1, 2, "ピアノ　弦"}});
  const char* categories[] = {"Ac.Piano", "Ac.Piano", "Electric Piano", "Ac.Piano", "", "弦楽　合奏"};
  for (int i = 0; i < 6; ++i) {
    const mdefProgram* p = b.definition.programs.get(i);
    EXPECT_EQ(p->category, fileGroup) << i;
    EXPECT_EQ(mdefStrOf(p->tone->id), "PIANO") << i;
    EXPECT_EQ(importGroupName(p->group), categories[i]) << i;
  }
  // One group per category, numbered after those already there; a
  // category met again later reuses its group.
  ASSERT_EQ(b.definition.instGroups.count(), 6);
  EXPECT_EQ(b.definition.programs.get(0)->group, b.definition.programs.get(1)->group);
  EXPECT_EQ(b.definition.programs.get(0)->group, b.definition.programs.get(3)->group);
  const mdefGroup* electric = b.definition.instGroups.get(3);
  EXPECT_EQ(b.definition.instGroups.get(2)->number, 3);
  EXPECT_EQ(electric->number, 4);
  EXPECT_EQ(mdefStrOf(electric->shortName), "Electric Pia");
  // "7 8 9" has no category, which differs from the one before: the
  // empty category is looked up and made like any other.
  EXPECT_EQ(b.definition.instGroups.get(4)->number, 5);
  EXPECT_EQ(b.definition.programs.get(4)->group, b.definition.instGroups.get(4));
  EXPECT_EQ(b.definition.programs.get(5)->group, b.definition.instGroups.get(5));
  EXPECT_EQ(b.definition.instGroups.get(5)->number, 6);
}

// A tone that does not exist leaves the kind 0; a category met in an
// earlier file is found by its full name; a file starting with a category
// looks it up even when it equals the last one of the file before.
TEST(mdefWinBuildImport, FirstFamilyUnknownToneAndCategoriesAcrossFiles) {
  mdefTestFolder folder;
  folder.folder("intgr7-insts");
  std::string first = folder.file("intgr7-insts\\I 1 PIANO Pianos.txt");
  std::string second = folder.file("intgr7-insts\\I 2 SYNTH.txt");
  mdefWriteText(first, "1 Piano 0 0 1 Keys\n");
  mdefWriteText(second, "1 Lead 0 1 80\n2 Organ 0 0 17 Keys\n");
  mdefWinBuild b;
  b.definition.tones.append(new mdefTone(2, "PIANO", "P", "Piano"));
  EXPECT_TRUE(b.readIntgr7InstFile(first.c_str()));
  EXPECT_TRUE(b.readIntgr7InstFile(second.c_str()));
  importExpectPrograms(b.definition, 0, {{1, 2, 1, 0, 0, "Piano"}, {1, 0, 80, 0, 1, "Lead"}, {2, 0, 17, 0, 0, "Organ"}});
  const mdefProgram* lead = b.definition.programs.get(1);
  EXPECT_EQ(lead->tone, nullptr);
  EXPECT_EQ(lead->group, nullptr);
  EXPECT_EQ(b.definition.programs.get(2)->group, b.definition.programs.get(0)->group);
  EXPECT_EQ(b.definition.instGroups.count(), 1);
  ASSERT_EQ(b.definition.fileGroups.count(), 2);
  EXPECT_EQ(mdefStrOf(b.definition.fileGroups.get(1)->name), "");
  EXPECT_EQ(b.definition.programs.get(2)->category, b.definition.fileGroups.get(1));
}

// Words split at blanks and TABs only between characters: a lead byte
// takes the byte after it, even a blank, and a double-byte blank or a
// trail byte 0x5C ("表") in the title splits nothing.
TEST(mdefWinBuildImport, WordsKeepDoubleByteCharactersWhole) {
  mdefTestFolder folder;
  folder.folder("intgr7-insts");
  std::string path = folder.file("intgr7-insts\I 6 X 表示　欄 Set.txt");
  mdefWriteText(path, "1 A\x82 B\t0 0 3\n2 　 0 0 4\n");
  mdefWinBuild b;
  EXPECT_TRUE(b.readIntgr7InstFile(path.c_str()));
  ASSERT_EQ(b.definition.fileGroups.count(), 1);
  EXPECT_EQ(b.definition.fileGroups.get(0)->number, 6);
  EXPECT_EQ(mdefStrOf(b.definition.fileGroups.get(0)->name), "表示　欄 Set");
  importExpectPrograms(b.definition, 0, {{1, 0, 3, 0, 0, "A\x82 B"}, {2, 0, 4, 0, 0, "　"}});
}

// ---- Second family: instrument lists ----

// GM2 lists: MSB at the first "121" after word 0; a record without a
// program number keeps the one before; too short lines are no records.
TEST(mdefWinBuildImport, SecondFamilyGm2CarriesProgramNumbers) {
  mdefTestFolder folder;
  folder.folder("sd50-insts");
  std::string path = folder.file("sd50-insts\\S 3 Preset GM2.txt");
  mdefWriteText(path,
                "# 121 0 1 comment\n"
                "// 121 0 1\n"
                "1 Piano 1 121 0 1 Piano\n"
                "2 Pad 121 0 25 Synth Pad\n"
                "3 Pad 2 121 1 Synth Pad\n"
                "4 Mix 121 Set 121 0 5 Lead\n"
                "5 Bad 121 0\n"
                "6 Bad 121\n"
                "121 0 5\n"
                "7 Bell 0 0 9 Bells\n"
                "\n"
                "8 Bell 2 121 2 9 Bells\n");
  mdefWinBuild b;
  b.definition.fileGroups.appendNew(1, "X", "Other");
  EXPECT_TRUE(b.readSd50InstFile(path.c_str()));
  ASSERT_EQ(b.definition.instGroups.count(), 1);
  const mdefGroup* fileGroup = b.definition.instGroups.get(0);
  EXPECT_EQ(fileGroup->number, 3);
  EXPECT_EQ(mdefStrOf(fileGroup->name), "Preset GM2");
  importExpectPrograms(b.definition, 0,
                       {{1, 1, 1, 121, 0, "Piano 1"},
                        {2, 1, 25, 121, 0, "Pad"},
                        {3, 1, 25, 121, 1, "Pad 2"},
                        {4, 1, 121, 121, 0, "Mix"},
                        {8, 1, 9, 121, 2, "Bell 2"}});
  const char* categories[] = {"Piano", "Synth Pad", "Synth Pad", "0 5 Lead", "Bells"};
  for (int i = 0; i < 5; ++i) {
    const mdefProgram* p = b.definition.programs.get(i);
    EXPECT_EQ(p->group, fileGroup) << i;
    EXPECT_EQ(p->tone, nullptr) << i;
    EXPECT_EQ(importGroupName(p->category), categories[i]) << i;
  }
  // Categories are groups of the second grouping numbered count + 1.
  ASSERT_EQ(b.definition.fileGroups.count(), 5);
  EXPECT_EQ(b.definition.programs.get(1)->category, b.definition.programs.get(2)->category);
  EXPECT_EQ(b.definition.fileGroups.get(1)->number, 2);
  EXPECT_EQ(b.definition.fileGroups.get(4)->number, 5);
  EXPECT_EQ(b.definition.programs.get(1)->category->number, 3);
}

// Outside GM2 mode the last numeric word is the program number with MSB
// and LSB right before it, whatever they are; "Drum Kit" lists are drums.
TEST(mdefWinBuildImport, SecondFamilyPlainListsAndDrumKits) {
  mdefTestFolder folder;
  folder.folder("sd50-insts");
  std::string path = folder.file("sd50-insts\\S 4 User Drum Kit.txt");
  mdefWriteText(path,
                "1 Standard 86 0 1 Drums\n"
                "2 Jazz Kit 9\n"
                "5 9\n"
                "# 1 2 3\n"
                "Name only\n"
                "3 Brush 86 1 41 Drums\n");
  mdefWinBuild b;
  EXPECT_TRUE(b.readSd50InstFile(path.c_str()));
  EXPECT_EQ(mdefStrOf(b.definition.instGroups.get(0)->name), "User Drum Kit");
  importExpectPrograms(b.definition, 0,
                       {{1, 2, 1, 86, 0, "Standard"}, {2, 2, 9, 0, 0, ""}, {3, 2, 41, 86, 1, "Brush"}});
  EXPECT_EQ(importGroupName(b.definition.programs.get(1)->category), "");
  // Met again after a record without one, "Drums" finds its group.
  EXPECT_EQ(b.definition.programs.get(0)->category, b.definition.programs.get(2)->category);
  EXPECT_EQ(b.definition.fileGroups.count(), 2);
}

// ---- First family: drum note lists ----

// Eight programs of group 7 (list number 5 missing) and one of another
// group with list number 3, which no key may reach.
class mdefWinBuildImportNotes : public ::testing::Test {
protected:
  void SetUp() override {
    group = b.definition.fileGroups.appendNew(7, "Kits", "Drum Kits");
    other = b.definition.fileGroups.appendNew(8, "More", "More Kits");
    for (int n = 1; n <= 8; ++n) {
      if (n == 5) continue;
      mdefProgram* p = b.definition.addProgram(2, n, 0, 0, ("Kit " + std::to_string(n)).c_str());
      p->category = group;
      p->number = n;
    }
    mdefProgram* stranger = b.definition.addProgram(2, 3, 1, 0, "Other 3");
    stranger->category = other;
    stranger->number = 3;
    folder.folder("intgr7-notes");
  }
  mdefProgram* kit(int number) { return b.definition.programs.findByCategory(group, number); }

  mdefTestFolder folder;
  mdefWinBuild b;
  mdefGroup* group = nullptr;
  mdefGroup* other = nullptr;
};

// A range header reaches every program of the range, a single header one
// program; keys count from 22 in each block, "-----" leaves a gap, a blank
// line ends the block and a range written backwards adds to no program.
TEST_F(mdefWinBuildImportNotes, BlocksAddKeysToTheirPrograms) {
  std::string path = folder.file("intgr7-notes\\N 7 Drum Sets.txt");
  mdefWriteText(path,
                "\n"
                "1-8. All Sets\n"
                "Kick\n"
                "-----\n"
                "Snare\n"
                "\n"
                "3. Room\n"
                "Tom\n"
                "\n"
                ".5\tno number\n"
                "8-2. Backwards\n"
                "Lost\n");
  EXPECT_TRUE(b.readIntgr7NoteFile(path.c_str()));
  for (int n : {1, 2, 4, 6, 7, 8}) EXPECT_EQ(importKeysOf(kit(n)), "22:Kick 24:Snare") << n;
  // The program of the last single header is sorted at the end.
  EXPECT_EQ(importKeysOf(kit(3)), "22:Kick 22:Tom 24:Snare");
  EXPECT_EQ(b.definition.programs.findByCategory(other, 3)->keys.count(), 0);
}

// A header whose program does not exist stops the file; the keys before
// it stay. A title naming no group reads nothing.
TEST_F(mdefWinBuildImportNotes, MissingProgramStopsAndUnknownGroupReadsNothing) {
  std::string path = folder.file("intgr7-notes\\N 7 More.txt");
  mdefWriteText(path, "4.\nCrash\nSplash\n\n9. None\nLate\n\n4.\nRide\n");
  EXPECT_TRUE(b.readIntgr7NoteFile(path.c_str()));
  EXPECT_EQ(importKeysOf(kit(4)), "22:Crash 23:Splash");
  std::string unknown = folder.file("intgr7-notes\\N 99 Kits.txt");
  mdefWriteText(unknown, "1-8.\nKick\n");
  EXPECT_TRUE(b.readIntgr7NoteFile(unknown.c_str()));
  EXPECT_EQ(kit(1)->keys.count(), 0);
}

// ---- Second family: drum note lists ----

// Group 0 (the number "GM2" and "PRESET" read as) is a drum group, with
// kits at program 0, 1, 5, 9 and 12 of the GM2 bank and 1 of the preset
// bank.
class mdefWinBuildImportSd50Notes : public ::testing::Test {
protected:
  void SetUp() override {
    mdefGroup* drums = b.definition.instGroups.appendNew(0, "Drums", "Drums");
    b.drumGroups.append(drums);
    for (int pc : {0, 1, 5, 9, 12}) b.definition.addProgram(2, pc, 120, 0, "GM2 kit");
    b.definition.addProgram(2, 1, 86, 0, "Preset kit");
    b.definition.addProgram(1, 1, 120, 0, "Not a kit");
    folder.folder("sd50-notes");
    folder.folder("sd50-notes\\more");
  }
  mdefProgram* kit(int pc, int msb) { return b.definition.programs.findByKey(2, pc, msb, 0); }

  mdefTestFolder folder;
  mdefWinBuild b;
};

// The set named in the title picks bank and first key; "?" and "-----"
// advance the key; the header's third part is the program number; after
// a blank line only a header continues.
TEST_F(mdefWinBuildImportSd50Notes, SetsAndHeadersPickProgramsAndKeys) {
  mdefWriteText(folder.file("sd50-notes\\K GM2 Kits.txt"),
                "Drum list\n"
                "MSB\n"
                "msb:120/LSB:0/PC:5\n"
                "MSB:120/LSB:0/PC:1\n"
                "Kick\n"
                "?\n"
                "Snare\n"
                "-----\n"
                "Hat\n"
                "\n"
                "Stray\n"
                "MSB:120/LSB:0/PC:5\n"
                "Clap\n"
                "\n"
                "MSB:0/LSB:0/12\n"
                "Bare\n"
                "\n"
                "MSB:0/LSB:0/Pg9\n"
                "Zero\n"
                "\n"
                "MSB:0/LSB:0/PC:50\n"
                "Late\n"
                "\n"
                "MSB:120/LSB:0/PC:9\n"
                "Never\n");
  mdefWriteText(folder.file("sd50-notes\\more\\K PRESET Set.txt"),
                "MSB:86/LSB:0/PC:1\nB\nC\n\nMSB:86/LSB:0/PC:1\nA\n");
  mdefWriteText(folder.file("sd50-notes\\K USER Set.txt"), "MSB:120/LSB:0/PC:9\nUser\n");
  mdefWriteText(folder.file("sd50-notes\\K Kits GM2.txt"), "MSB:120/LSB:0/PC:9\nThird\n");
  EXPECT_TRUE(b.readSd50Notes(folder.path.c_str()));
  EXPECT_EQ(importKeysOf(kit(1, 120)), "27:Kick 29:Snare 31:Hat");
  EXPECT_EQ(importKeysOf(kit(5, 120)), "27:Clap");
  EXPECT_EQ(importKeysOf(kit(12, 120)), "27:Bare");
  EXPECT_EQ(importKeysOf(kit(0, 120)), "27:Zero");
  // Stopped at program 50; other set names and titles are not read.
  EXPECT_EQ(kit(9, 120)->keys.count(), 0);
  // The preset set from a sub-folder, two blocks of one program sorted.
  EXPECT_EQ(importKeysOf(kit(1, 86)), "22:A 22:B 23:C");
  EXPECT_EQ(b.definition.programs.findByKey(1, 1, 120, 0)->keys.count(), 0);
}

// The program is looked up with the kind of the title's group: a group
// that is no drum group finds no drum kit.
TEST_F(mdefWinBuildImportSd50Notes, KindComesFromTheGroup) {
  b.drumGroups.clear();
  b.instGroups.append(b.definition.instGroups.get(0));
  std::string path = folder.file("sd50-notes\\K GM2.txt");
  mdefWriteText(path, "MSB:120/LSB:0/PC:1\nPiano key\n");
  EXPECT_TRUE(b.readSd50NoteFile(path.c_str(), 120, 0, 27));
  EXPECT_EQ(kit(1, 120)->keys.count(), 0);
  EXPECT_EQ(importKeysOf(b.definition.programs.findByKey(1, 1, 120, 0)), "27:Piano key");
}

// ---- Folders ----

// Every reader answers true for a missing folder or file and adds
// nothing; sub-folders are read and only "txt" files count.
TEST(mdefWinBuildImport, FoldersAreOptionalAndReadBelow) {
  mdefTestFolder folder;
  mdefWinBuild b;
  qoStr root = folder.path.c_str();
  EXPECT_TRUE(b.readIntgr7Insts(root));
  EXPECT_TRUE(b.readSd50Insts(root));
  EXPECT_TRUE(b.readIntgr7Notes(root));
  EXPECT_TRUE(b.readSd50Notes(root));
  EXPECT_TRUE(b.readIntgr7InstFile(root + "\\none.txt"));
  EXPECT_TRUE(b.readSd50InstFile(root + "\\none.txt"));
  EXPECT_TRUE(b.readIntgr7NoteFile(root + "\\N 1 none.txt"));
  EXPECT_TRUE(b.readSd50NoteFile(root + "\\K 0 none.txt", 120, 0, 27));
  EXPECT_EQ(b.definition.programs.count(), 0);
  EXPECT_EQ(b.definition.instGroups.count(), 0);
  EXPECT_EQ(b.definition.fileGroups.count(), 0);

  folder.folder("intgr7-insts");
  folder.folder("intgr7-insts\\deeper");
  mdefWriteText(folder.file("intgr7-insts\\deeper\\I 1 X Deep.txt"), "1 Deep 0 0 1\n");
  mdefWriteText(folder.file("intgr7-insts\\I 2 X Upper.TXT"), "1 Upper 0 0 2\n");
  mdefWriteText(folder.file("intgr7-insts\\I 3 X Csv.csv"), "1 Csv 0 0 3\n");
  EXPECT_TRUE(b.readIntgr7Insts(root));
  EXPECT_EQ(b.definition.fileGroups.count(), 2);
  ASSERT_EQ(b.definition.programs.count(), 2);
  EXPECT_NE(b.definition.programs.findByKey(0, 1, 0, 0), nullptr);
  EXPECT_NE(b.definition.programs.findByKey(0, 2, 0, 0), nullptr);
}

// ---- Through a build ----

// A module whose instruments come only from outside lists builds, and its
// file loads back as the definition the importers made: programs with
// both groupings, drum keys from both families' note lists.
TEST(mdefWinBuildImport, ImportedModuleSavesAndLoadsBack) {
  mdefTestFolder dir;
  dir.folder("src");
  dir.folder("out");
  dir.folder("src\\ext");
  auto put = [&](const std::string& name, const std::string& text) {
    mdefWriteText(dir.file("src\\ext\\" + name), text);
  };
  put("info.txt", "format\t3.00\nname\tOutside\n");
  put("reset.txt", "sys.reset\n{\n}\n");
  dir.folder("src\\ext\\intgr7-insts");
  dir.folder("src\\ext\\intgr7-notes");
  dir.folder("src\\ext\\sd50-insts");
  put("intgr7-insts\\I 4 KIT Drum Sets.txt", "No. Name MSB LSB PC\n1 Std 104 0 1 Kits\n2 Room 104 0 9 Kits\n");
  put("intgr7-notes\\N 4 Kits.txt", "1-2. Std\nSnare\nKick\n");
  put("sd50-insts\\S 9 Bank Drum Kit.txt", "1 Power 86 0 17 Kits\n2 Ring 86 0 25 Synth\n");
  mdefBoxCapture boxes;
  mdefWinBuild b;
  b.setFolders((dir.path + "\\src").c_str(), (dir.path + "\\out").c_str());
  ASSERT_TRUE(b.buildModule("ext"));
  EXPECT_TRUE(boxes.texts.empty());
  ASSERT_EQ(b.definition.programs.count(), 4);
  // The second family's lists are read first.
  EXPECT_EQ(b.definition.programs.get(0)->kind, 2);
  EXPECT_EQ(importKeysOf(b.definition.programs.get(2)), "22:Snare 23:Kick");
  EXPECT_EQ(importKeysOf(b.definition.programs.get(3)), "22:Snare 23:Kick");
  mdefDef loaded;
  ASSERT_EQ(mdefMidi().load(dir.file("out\\ext.mdef").c_str(), loaded), 0);
  loaded.info.fileTitle = b.definition.info.fileTitle;
  mdefFull::expectSameDef(b.definition, loaded);
}

}  // namespace mdefWinBuildImportTest
