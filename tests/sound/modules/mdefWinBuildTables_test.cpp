#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefSegMap.h"
#include "mdefTable.h"
#include "mdefTestUtil.h"
#include "mdefTone.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamSet.h"
#include "mdefWinBuild.h"

namespace mdefWinBuildTablesTest {

// Records what the list readers hand to the control readers, and whether
// the lists they were given are the new item's own.
class tablesRecordingBuild : public mdefWinBuild {
public:
  struct Call {
    std::string path;
    std::string listName;
    const mdefListItemList* params;
    const mdefCellList* cells;
  };
  bool readBankControls(qoStr path, qoStr listName, mdefListItemList& params, mdefCellList& cells) override {
    bankCalls.push_back({mdefStrOf(path), mdefStrOf(listName), &params, &cells});
    return true;
  }
  bool readProgramControls(qoStr path, qoStr listName, mdefListItemList& params,
                           mdefCellList& cells) override {
    programCalls.push_back({mdefStrOf(path), mdefStrOf(listName), &params, &cells});
    return true;
  }
  std::vector<Call> bankCalls;
  std::vector<Call> programCalls;
};

// "tone.txt" has no header: its first row is a tone. Rows starting "/"
// after their indentation are comments, rows with an empty first field are
// skipped, indented rows are read, and the kind word is whole and
// case-sensitive.
TEST(mdefWinBuildTables, ToneRowsInFileOrder) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("tone.txt"),
                "inst\tpf\tPf\tPiano tone\n"
                "// a comment\n"
                "/x\tnot\ta\ttone\n"
                "\t\t/\tindented comment\n"
                "\n"
                "\t\t\n"
                "drum\tkit\n"
                "\t\tdrum\t\tstd\t\tStd\t\tStandard kit\n"
                "Inst\tupper\n"
                "instrument\tlonger\tL\tLonger\n"
                "other\tピアノ\tﾋﾟｱﾉ\tグランドピアノ");
  mdefWinBuild b;
  EXPECT_TRUE(b.readTones(folder.path.c_str()));
  const struct {
    int kind;
    const char *id, *shortName, *name;
  } rows[] = {{1, "pf", "Pf", "Piano tone"},  {2, "kit", "", ""},           {2, "std", "Std", "Standard kit"},
              {0, "upper", "", ""},           {0, "longer", "L", "Longer"}, {0, "ピアノ", "ﾋﾟｱﾉ", "グランドピアノ"}};
  ASSERT_EQ(b.definition.tones.count(), 6);
  for (int i = 0; i < 6; ++i) {
    const mdefTone* t = b.definition.tones.get(i);
    EXPECT_EQ(t->kind, rows[i].kind) << i;
    EXPECT_EQ(mdefStrOf(t->id), rows[i].id) << i;
    EXPECT_EQ(mdefStrOf(t->shortName), rows[i].shortName) << i;
    EXPECT_EQ(mdefStrOf(t->name), rows[i].name) << i;
  }
  EXPECT_EQ(b.definition.tones.findByName("std"), b.definition.tones.get(2));
}

// Each "table" line opens a table whose body runs to the next "}" line:
// "{" lines are skipped, blank lines are items of value 0 and no label,
// a table without "{" still reads its body, and the body lines of other
// sections count as top-level lines, so a "table" among them opens one.
TEST(mdefWinBuildTables, TableBodiesAndTheirItems) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("table.txt"),
                "// value tables\n"
                "table\tonoff\n"
                "{\n"
                "\t0\tOff\n"
                "\n"
                "\t\t127\t\tOn\n"
                "\t{\n"
                "\t-3\tMinus three\tignored\n"
                "}\n"
                "table\tbare\n"
                "\t5\tFive\n"
                "\tx\tNot a number\n"
                "\t}\n"
                "other\tsection\n"
                "{\n"
                "\t1\tskipped\n"
                "\ttable\tinner\n"
                "\t7\tSeven\n"
                "}\n"
                "\t1\tignored at the top\n"
                "TABLE\tupper\n"
                "table\n"
                "{\n"
                "\t9\tナイン\n");
  mdefWinBuild b;
  EXPECT_TRUE(b.readTables(folder.path.c_str()));
  const struct {
    const char* name;
    std::vector<std::pair<int, std::string>> items;
  } tables[] = {
      {"onoff", {{0, "Off"}, {0, ""}, {127, "On"}, {-3, "Minus three"}}},
      {"bare", {{5, "Five"}, {0, "Not a number"}}},
      {"inner", {{7, "Seven"}}},
      {"", {{9, "ナイン"}}},
  };
  ASSERT_EQ(b.definition.tables.count(), 4);
  for (int i = 0; i < 4; ++i) {
    const mdefTable* t = b.definition.tables.get(i);
    EXPECT_EQ(mdefStrOf(t->name), tables[i].name) << i;
    ASSERT_EQ(t->items.count(), (int)tables[i].items.size()) << i;
    for (int k = 0; k < t->items.count(); ++k) {
      EXPECT_EQ(t->items.get(k)->number, tables[i].items[k].first) << i << " " << k;
      EXPECT_EQ(mdefStrOf(t->items.get(k)->text), tables[i].items[k].second) << i << " " << k;
    }
  }
}

// A "{" at the top level skips its block, up to a "}" at the start of a
// line, so a "seg.map" inside it opens nothing. In a map's body every line
// but "{" and "}" is a pair: a blank one with empty key and text, and a
// "//" line too (the builder knows no comments there).
TEST(mdefWinBuildTables, SegmentMapsAndSkippedBlocks) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("seg-map.txt"),
                "{\n"
                "seg.map\thidden\tH\n"
                "\t}\n"
                "seg.map\tstill hidden\n"
                "}\n"
                "seg.map\tfx\tEffects\n"
                "{\n"
                "\trev\tReverb\n"
                "\n"
                "\t\tcho\t\tChorus\textra\n"
                "\tkeyonly\n"
                "\t// note\tkept\n"
                "\t{\n"
                "\t}\n"
                "unknown\tline\n"
                "seg.map\tbare\n"
                "\ta\tA\n"
                "}\n"
                "\tseg.map\tindented\tI\n"
                "{\n"
                "}\n");
  mdefWinBuild b;
  EXPECT_TRUE(b.readSegMap(folder.path.c_str()));
  const struct {
    const char *name, *text;
    std::vector<std::pair<std::string, std::string>> pairs;
  } maps[] = {
      {"fx", "Effects", {{"rev", "Reverb"}, {"", ""}, {"cho", "Chorus"}, {"keyonly", ""}, {"// note", "kept"}}},
      {"bare", "", {{"a", "A"}}},
      {"indented", "I", {}},
  };
  ASSERT_EQ(b.definition.segMaps.count(), 3);
  for (int i = 0; i < 3; ++i) {
    const mdefSegMap* m = b.definition.segMaps.get(i);
    EXPECT_EQ(mdefStrOf(m->name), maps[i].name) << i;
    EXPECT_EQ(mdefStrOf(m->text), maps[i].text) << i;
    ASSERT_EQ(m->count(), (int)maps[i].pairs.size()) << i;
    for (int k = 0; k < m->count(); ++k) {
      EXPECT_EQ(mdefStrOf(m->get(k)->key), maps[i].pairs[k].first) << i << " " << k;
      EXPECT_EQ(mdefStrOf(m->get(k)->value), maps[i].pairs[k].second) << i << " " << k;
    }
  }
}

// Missing texts add nothing and answer true.
TEST(mdefWinBuildTables, MissingTextsAddNothing) {
  mdefTestFolder folder;
  mdefWinBuild b;
  qoStr path = folder.path.c_str();
  EXPECT_TRUE(b.readTones(path));
  EXPECT_TRUE(b.readTables(path));
  EXPECT_TRUE(b.readSegMap(path));
  EXPECT_EQ(b.definition.tones.count(), 0);
  EXPECT_EQ(b.definition.tables.count(), 0);
  EXPECT_EQ(b.definition.segMaps.count(), 0);
}

// A bank list: MSB and LSB as two hexadecimal digits each, read only up
// to the field's end (a missing digit counts 0); running numbers count
// the items made; each item's text in the list's folder goes to the
// control reader with the pass-on name and the item's own lists.
TEST(mdefWinBuildTables, BankListItemsAndTheirControlFiles) {
  mdefTestFolder folder;
  folder.folder("banks");
  mdefWriteText(folder.file("banks\\list.txt"),
                "// msb\tlsb\tfile\tname\n"
                "7F\t0A\trev1\tHall\n"
                "\n"
                "\t\t/ indented comment\n"
                "5\t3\trev2\tFive\n"
                "\t\t0a\t\t7f\t\trev3\t\tLower case\n"
                "GG\t1G\trev4\tNot hex\n"
                "123\tFFF\trev5\tLong fields\n"
                "12\n"
                "\t\t\n"
                "00\t00\tﾘﾊﾞｰﾌﾞ\tリバーブ");
  tablesRecordingBuild b;
  mdefVarMsbLsbParamSet list("old name");
  list.labels = "old label";
  EXPECT_TRUE(b.readBankList(folder.path.c_str(), "banks", "rev.type", "Reverb", list));
  EXPECT_EQ(mdefStrOf(list.name), "banks");
  EXPECT_EQ(mdefStrOf(list.labels), "Reverb");
  const struct {
    int msb, lsb;
    const char *title, *name;
  } rows[] = {{127, 10, "rev1", "Hall"},       {80, 48, "rev2", "Five"},          {10, 127, "rev3", "Lower case"},
              {0, 16, "rev4", "Not hex"},      {18, 255, "rev5", "Long fields"},  {18, 0, "", ""},
              {0, 0, "ﾘﾊﾞｰﾌﾞ", "リバーブ"}};
  const int n = (int)(sizeof(rows) / sizeof(rows[0]));
  ASSERT_EQ(list.count(), n);
  // The row without a title names no file (".txt" is no file name).
  ASSERT_EQ((int)b.bankCalls.size(), n - 1);
  for (int i = 0, k = 0; i < n; ++i) {
    const mdefVarMsbLsbType* t = list.get(i);
    EXPECT_EQ(t->number, i + 1) << i;
    EXPECT_EQ(t->msb, rows[i].msb) << i;
    EXPECT_EQ(t->lsb, rows[i].lsb) << i;
    EXPECT_EQ(mdefStrOf(t->name), rows[i].name) << i;
    if (!*rows[i].title) continue;
    EXPECT_EQ(b.bankCalls[k].path, folder.path + "\\banks\\" + rows[i].title + ".txt") << i;
    EXPECT_EQ(b.bankCalls[k].listName, "rev.type") << i;
    EXPECT_EQ(b.bankCalls[k].params, &t->items) << i;
    EXPECT_EQ(b.bankCalls[k].cells, &t->layout) << i;
    ++k;
  }
  EXPECT_TRUE(b.programCalls.empty());
}

// A program list: the number is decimal, field 2 names the item's text,
// field 3 is the display text, and no running number is kept.
TEST(mdefWinBuildTables, ProgramListItemsAndTheirControlFiles) {
  mdefTestFolder folder;
  folder.folder("progs");
  mdefWriteText(folder.file("progs\\list.txt"),
                "/ number\tfile\tname\n"
                "\n"
                "5\tp5\tFive\n"
                "\t\t12\t\tp12\t\tTwelve\n"
                "-1\tneg\tMinus one\n"
                "x7\tbad\tNot a number\n"
                "0A\thex\tNot hex here\n"
                "40\n");
  tablesRecordingBuild b;
  mdefVarNoParamSet list;
  EXPECT_TRUE(b.readProgramList(folder.path.c_str(), "progs", "fx.prog", "Programs", list));
  EXPECT_EQ(mdefStrOf(list.name), "progs");
  EXPECT_EQ(mdefStrOf(list.labels), "Programs");
  const struct {
    int number;
    const char *title, *name;
  } rows[] = {{5, "p5", "Five"}, {12, "p12", "Twelve"}, {-1, "neg", "Minus one"}, {0, "bad", "Not a number"},
              {0, "hex", "Not hex here"}, {40, "", ""}};
  const int n = (int)(sizeof(rows) / sizeof(rows[0]));
  ASSERT_EQ(list.count(), n);
  // The last row names no file (".txt" is no file name): no control file.
  ASSERT_EQ((int)b.programCalls.size(), n - 1);
  EXPECT_EQ(list.get(n - 1)->items.count(), 0);
  for (int i = 0; i < n; ++i) {
    const mdefVarNoType* t = list.get(i);
    EXPECT_EQ(t->number, rows[i].number) << i;
    EXPECT_EQ(mdefStrOf(t->name), rows[i].name) << i;
    if (i == n - 1) break;
    EXPECT_EQ(b.programCalls[i].path, folder.path + "\\progs\\" + rows[i].title + ".txt") << i;
    EXPECT_EQ(b.programCalls[i].listName, "fx.prog") << i;
    EXPECT_EQ(b.programCalls[i].params, &t->items) << i;
    EXPECT_EQ(b.programCalls[i].cells, &t->layout) << i;
  }
  EXPECT_TRUE(b.bankCalls.empty());
}

// Without its "list.txt" a list keeps its name and label and gains no
// item, and no control file is read; both readers answer true.
TEST(mdefWinBuildTables, AListWithoutItsFileStaysAsItIs) {
  mdefTestFolder folder;
  folder.folder("empty");
  tablesRecordingBuild b;
  mdefVarMsbLsbParamSet banks("banks before");
  mdefVarNoParamSet programs("programs before");
  for (const char* sub : {"empty", "absent"}) {
    EXPECT_TRUE(b.readBankList(folder.path.c_str(), sub, "x", "label", banks));
    EXPECT_TRUE(b.readProgramList(folder.path.c_str(), sub, "x", "label", programs));
  }
  EXPECT_EQ(mdefStrOf(banks.name), "banks before");
  EXPECT_EQ(mdefStrOf(programs.name), "programs before");
  EXPECT_EQ(mdefStrOf(banks.labels), "");
  EXPECT_EQ(banks.count() + programs.count(), 0);
  EXPECT_TRUE(b.bankCalls.empty());
  EXPECT_TRUE(b.programCalls.empty());
}

// Names in a list text become file names inside the list's own folder
// only: a title or list name with a separator, a drive or a device name
// reads no file, while a double-byte title whose trail byte is 0x5C ("表")
// is a plain name. The items are kept.
TEST(mdefWinBuildTables, ListNamesReachNoOtherFolder) {
  mdefTestFolder folder;
  folder.folder("banks");
  mdefWriteText(folder.file("banks\\list.txt"),
                "00\t00\t..\\..\\outside\tUp\n"
                "00\t01\tsub/inner\tSlash\n"
                "00\t02\tC:x\tDrive\n"
                "00\t03\tnul\tDevice\n"
                "00\t04\t表\tKanji\n");
  tablesRecordingBuild b;
  mdefVarMsbLsbParamSet banks;
  EXPECT_TRUE(b.readBankList(folder.path.c_str(), "banks", "x", "label", banks));
  ASSERT_EQ(banks.count(), 5);
  ASSERT_EQ((int)b.bankCalls.size(), 1);
  EXPECT_EQ(b.bankCalls[0].path, folder.path + "\\banks\\表.txt");
  EXPECT_EQ(b.bankCalls[0].params, &banks.get(4)->items);

  // A list folder that is no plain name opens no "list.txt" at all.
  mdefWriteText(folder.file("list.txt"), "00\t00\tone\tOne\n");
  mdefVarNoParamSet programs("kept");
  for (const char* name : {"..", "banks\\..", "."}) {
    EXPECT_TRUE(b.readProgramList((folder.path + "\\banks").c_str(), name, "x", "label", programs)) << name;
  }
  EXPECT_EQ(programs.count(), 0);
  EXPECT_EQ(mdefStrOf(programs.name), "kept");
}

}  // namespace mdefWinBuildTablesTest
