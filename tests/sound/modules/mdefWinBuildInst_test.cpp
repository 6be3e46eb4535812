#include <gtest/gtest.h>

#include <string>

#include "mdefFullDef.h"
#include "mdefGroup.h"
#include "mdefKey.h"
#include "mdefMidi.h"
#include "mdefProgram.h"
#include "mdefTestUtil.h"
#include "mdefWinBuild.h"

namespace mdefWinBuildInstTest {

// The three instrument tables of one module folder, read in build order.
struct instFiles {
  const char* groups;    // none leaves the file out
  const char* programs;
  const char* keys;
};

void instRead(mdefWinBuild& b, mdefTestFolder& folder, const instFiles& files) {
  if (files.groups) mdefWriteText(folder.file("inst-group.txt"), files.groups);
  if (files.programs) mdefWriteText(folder.file("inst-program.txt"), files.programs);
  if (files.keys) mdefWriteText(folder.file("inst-key.txt"), files.keys);
  qoStr path = folder.path.c_str();
  EXPECT_TRUE(b.readInstGroups(path));
  EXPECT_TRUE(b.readInstPrograms(path));
  EXPECT_TRUE(b.readInstKeys(path));
}

// Given groups marked "inst", "drum" and neither, a repeated number, a
// blank row and indented columns split by runs of TABs, every row after
// the header is one group in file order, and only the marked ones enter
// the builder's two lists.
TEST(mdefWinBuildInst, GroupRowsKeepTheirMarks) {
  mdefTestFolder folder;
  mdefWinBuild b;
  instRead(b, folder,
           {"no\tkind\tshort\tname\n"
            "1\tinst\tPiano\tAcoustic pianos\n"
            "2\tdrum\tKits\tDrum sets\n"
            "3\tsynth\tPads\tPads and more\n"
            "\n"
            "\t\t4\t\tinst\t\t\tBrass\t\tBrass section\n"
            "1\tdrum\tAgain\tThe same number\n"
            "5\tDRUM\n",
            nullptr, nullptr});
  const struct {
    int number;
    const char* shortName;
    const char* name;
    int kind;
  } rows[] = {{1, "Piano", "Acoustic pianos", 1}, {2, "Kits", "Drum sets", 2}, {3, "Pads", "Pads and more", 0},
              {0, "", "", 0},                      {4, "Brass", "Brass section", 1},
              {1, "Again", "The same number", 2},  {5, "", "", 0}};
  ASSERT_EQ(b.definition.instGroups.count(), 7);
  for (int i = 0; i < 7; ++i) {
    const mdefGroup* g = b.definition.instGroups.get(i);
    EXPECT_EQ(g->number, rows[i].number) << i;
    EXPECT_EQ(mdefStrOf(g->shortName), rows[i].shortName) << i;
    EXPECT_EQ(mdefStrOf(g->name), rows[i].name) << i;
    EXPECT_EQ(b.groupKind(g), rows[i].kind) << i;
  }
  EXPECT_EQ(b.instGroups.count(), 2);
  EXPECT_EQ(b.drumGroups.count(), 2);
  // Nothing is merged: the number finds its first group.
  EXPECT_EQ(b.definition.instGroups.findByNumber(1), b.definition.instGroups.get(0));
  // A new module starts without marks.
  b.resetModel();
  EXPECT_EQ(b.instGroups.count(), 0);
  EXPECT_EQ(b.drumGroups.count(), 0);
  EXPECT_EQ(b.definition.instGroups.count(), 0);
}

// The short name keeps the first 12 bytes of its column; the full name
// keeps any length. A double-byte character at the cut loses its half.
TEST(mdefWinBuildInst, ShortNamesAreCutToTwelveBytes) {
  const std::string longName(600, 'n');
  const struct {
    const char* column;
    const char* shortName;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKL"},  // 19 bytes
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {"ABCDEFGHIJK", "ABCDEFGHIJK"},
      {"ABCDEFGHIJKあ", "ABCDEFGHIJK\x82"},
      {"ピアノとギター", "ピアノとギタ"},
  };
  for (const auto& c : cases) {
    mdefTestFolder folder;
    mdefWinBuild b;
    instRead(b, folder, {(std::string("header\n7\tinst\t") + c.column + "\t" + longName + "\n").c_str(),
                         nullptr, nullptr});
    ASSERT_EQ(b.definition.instGroups.count(), 1) << c.column;
    EXPECT_EQ(mdefStrOf(b.definition.instGroups.get(0)->shortName), c.shortName) << c.column;
    EXPECT_EQ(mdefStrOf(b.definition.instGroups.get(0)->name), longName) << c.column;
  }
}

// Programs take their group's kind; keys find their program by the kind
// of the group they name and the three numbers, so a key of a group
// marked "inst" reaches only kind-1 programs, and programs of unknown or
// unmarked groups (kind 0) only through an unknown or unmarked group.
TEST(mdefWinBuildInst, KindsThroughGroupsFindTheKeysPrograms) {
  mdefTestFolder folder;
  mdefWinBuild b;
  instRead(b, folder,
           {"header\n"
            "1\tinst\tMel\tMelodic\n"
            "2\tdrum\tDr\tDrums\n"
            "3\tother\tOt\tUnmarked\n"
            "1\tdrum\tDup\tSecond one\n",
            "group\tprogram\tmsb\tlsb\tname\n"
            "1\t1\t0\t0\tPiano\n"
            "2\t1\t0\t0\tStandard\n"
            "3\t5\t1\t2\tUnmarked five\n"
            "9\t7\t0\t0\tNo group\n"
            "2\t1\t0\t0\tStandard again\n"
            "\t\t2\t\t17\t\t120\t\t3\t\tIndented kit\n",
            "group\tprogram\tmsb\tlsb\tnote\tname\n"
            "2\t1\t0\t0\t36\tKick\n"
            "1\t1\t0\t0\t60\tMelodic key\n"
            "1\t5\t1\t2\t61\tWrong kind\n"
            "3\t5\t1\t2\t62\tUnmarked key\n"
            "8\t7\t0\t0\t63\tUnknown group\n"
            "9\t5\t1\t2\t64\tOther unknown\n"
            "2\t99\t0\t0\t65\tNo program\n"
            "2\t17\t120\t3\t38\tスネア\n"
            "2\t1\t0\t0\t37\n"});
  const struct {
    int group;  // index in the groups, -1 for none
    int kind, program, msb, lsb;
    const char* name;
    int keys;
  } rows[] = {{0, 1, 1, 0, 0, "Piano", 1},          {1, 2, 1, 0, 0, "Standard", 2},
              {2, 0, 5, 1, 2, "Unmarked five", 2},  {-1, 0, 7, 0, 0, "No group", 1},
              {1, 2, 1, 0, 0, "Standard again", 0}, {1, 2, 17, 120, 3, "Indented kit", 1}};
  ASSERT_EQ(b.definition.programs.count(), 6);
  for (int i = 0; i < 6; ++i) {
    const mdefProgram* p = b.definition.programs.get(i);
    EXPECT_EQ(p->group, rows[i].group < 0 ? nullptr : b.definition.instGroups.get(rows[i].group)) << i;
    EXPECT_EQ(p->kind, rows[i].kind) << i;
    EXPECT_EQ(p->program, rows[i].program) << i;
    EXPECT_EQ(p->bankMsb, rows[i].msb) << i;
    EXPECT_EQ(p->bankLsb, rows[i].lsb) << i;
    EXPECT_EQ(mdefStrOf(p->name), rows[i].name) << i;
    EXPECT_EQ(p->keys.count(), rows[i].keys) << i;
    EXPECT_EQ(p->number, 0) << i;
    EXPECT_EQ(p->category, nullptr) << i;
    EXPECT_EQ(p->tone, nullptr) << i;
  }
  const struct {
    int program, key, note;
    const char* name;
  } keys[] = {{1, 0, 36, "Kick"},         {0, 0, 60, "Melodic key"}, {2, 0, 62, "Unmarked key"},
              {3, 0, 63, "Unknown group"}, {2, 1, 64, "Other unknown"}, {5, 0, 38, "スネア"},
              {1, 1, 37, ""}};
  for (const auto& k : keys) {
    const mdefKey* key = b.definition.programs.get(k.program)->keys.get(k.key);
    ASSERT_NE(key, nullptr) << k.name;
    EXPECT_EQ(key->note, k.note) << k.name;
    EXPECT_EQ(mdefStrOf(key->name), k.name) << k.name;
    EXPECT_EQ(mdefStrOf(key->shortName), k.name) << k.name;
  }
}

// A blank program row is a program 0/0/0 without a name, in the first
// group numbered 0: the blank group row's group when there is one, none
// otherwise. A blank key row finds that program when its kind matches.
TEST(mdefWinBuildInst, BlankRowsAreRecords) {
  for (bool blankGroup : {true, false}) {
    mdefTestFolder folder;
    mdefWinBuild b;
    std::string groups = std::string("header\n1\tinst\tA\tB\n") + (blankGroup ? "\n" : "");
    instRead(b, folder, {groups.c_str(), "header\n\n", "header\n\n"});
    ASSERT_EQ(b.definition.instGroups.count(), blankGroup ? 2 : 1);
    ASSERT_EQ(b.definition.programs.count(), 1);
    const mdefProgram* p = b.definition.programs.get(0);
    EXPECT_EQ(p->group, blankGroup ? b.definition.instGroups.get(1) : nullptr);
    EXPECT_EQ(p->kind, 0);
    EXPECT_EQ(p->program, 0);
    EXPECT_EQ(p->bankMsb, 0);
    EXPECT_EQ(p->bankLsb, 0);
    EXPECT_EQ(mdefStrOf(p->name), "");
    ASSERT_EQ(p->keys.count(), 1) << blankGroup;
    EXPECT_EQ(p->keys.get(0)->note, 0);
  }
}

// Missing files, empty files and files of only a header add nothing, and
// each reader answers true.
TEST(mdefWinBuildInst, HeaderOnlyEmptyAndMissingFilesAddNothing) {
  const char* contents[] = {nullptr, "", "group\tkind\tshort\tname\n", "no header line end"};
  for (const char* c : contents) {
    mdefTestFolder folder;
    mdefWinBuild b;
    instRead(b, folder, {c, c, c});
    EXPECT_EQ(b.definition.instGroups.count(), 0) << (c ? c : "missing");
    EXPECT_EQ(b.definition.programs.count(), 0) << (c ? c : "missing");
    EXPECT_EQ(b.instGroups.count() + b.drumGroups.count(), 0);
  }
}

// Keys read with programs already present from earlier texts: the first
// program of the four numbers receives them, the later twin none.
TEST(mdefWinBuildInst, KeysGoToTheFirstMatchingProgram) {
  mdefTestFolder folder;
  mdefWinBuild b;
  instRead(b, folder,
           {"h\n10\tdrum\tK\tKits\n", "h\n10\t48\t0\t0\tOrchestra\n10\t48\t0\t0\tOrchestra 2\n",
            "h\n10\t48\t0\t0\t27\tHigh Q\n10\t48\t0\t0\t88\tApplause\n"});
  ASSERT_EQ(b.definition.programs.count(), 2);
  EXPECT_EQ(b.definition.programs.get(0)->keys.count(), 2);
  EXPECT_EQ(b.definition.programs.get(1)->keys.count(), 0);
}

// Built through the dialog's whole run, groups, programs with their
// kinds and keys, tones, value tables and segment maps are saved and read
// back as the readers made them.
TEST(mdefWinBuildInst, AModuleOfInstrumentTextsLoadsBackAsBuilt) {
  mdefTestFolder root;
  root.folder("src");
  root.folder("out");
  root.folder("src\\inst");
  const struct {
    const char* name;
    const char* text;
  } files[] = {
      {"info.txt", "format\t3.00\nname\tInst Module\nlabel\tIM\n"},
      {"reset.txt", "sys.reset\n{\n}\n"},
      {"inst-group.txt", "h\n1\tinst\tPiano\tピアノ\n2\tdrum\tDrums\tドラム\n3\tx\tOther\tその他\n"},
      {"inst-program.txt", "h\n1\t1\t0\t0\tGrand\n2\t1\t0\t0\tStandard\n3\t2\t5\t6\tEtc\n9\t3\t0\t0\tLost\n"},
      {"inst-key.txt", "h\n2\t1\t0\t0\t36\tKick\n2\t1\t0\t0\t38\tSnare\n9\t3\t0\t0\t60\tC\n"},
      {"tone.txt", "inst\tpf\tPf\tPiano tone\ndrum\tkit\tKit\tKit tone\n"},
      {"table.txt", "table\tonoff\n{\n\t0\tOff\n\t127\tOn\n}\n"},
      {"seg-map.txt", "seg.map\tfx\tEffects\n{\n\trev\tReverb\n\n}\n"},
  };
  for (const auto& f : files) mdefWriteText(root.file(std::string("src\\inst\\") + f.name), f.text);
  mdefBoxCapture boxes;
  mdefWinBuild b;
  b.setFolders((root.path + "\\src").c_str(), (root.path + "\\out").c_str());
  ASSERT_TRUE(b.buildModule("inst"));
  EXPECT_TRUE(boxes.texts.empty());
  std::string out = root.file("out\\inst.mdef");
  EXPECT_EQ(b.definition.instGroups.count(), 3);
  EXPECT_EQ(b.definition.programs.count(), 4);
  EXPECT_EQ(b.definition.programs.get(1)->keys.count(), 2);
  EXPECT_EQ(b.definition.programs.get(3)->keys.count(), 1);
  EXPECT_EQ(b.definition.tones.count(), 2);
  EXPECT_EQ(b.definition.tables.count(), 1);
  EXPECT_EQ(b.definition.segMaps.count(), 1);
  mdefDef loaded;
  ASSERT_EQ(mdefMidi().load(out.c_str(), loaded), 0);
  loaded.info.fileTitle = b.definition.info.fileTitle;
  mdefFull::expectSameDef(b.definition, loaded);
}

}  // namespace mdefWinBuildInstTest
