#include <gtest/gtest.h>

#include <string>

#include "mdefCell.h"
#include "mdefCellList.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefListItemList.h"
#include "mdefTable.h"
#include "mdefTableList.h"
#include "mdefTestUtil.h"
#include "mdefWinBuild.h"

namespace mdefWinBuildControlsTest {

// What one control file gives: the item's parameters and its placed
// controls.
struct Item {
  mdefListItemList params;
  mdefCellList cells;
};

static const mdefItemBinding* controlOf(const Item& item, int i) {
  const mdefCell* cell = item.cells.get(i);
  return cell ? dynamic_cast<const mdefItemBinding*>(cell->binding) : nullptr;
}

// Every parameter's number and value texts, for comparing whole files.
static std::string numbersAndValues(const Item& item) {
  std::string s;
  for (int i = 0; i < item.params.count(); ++i) {
    s += mdefStrOf(item.params.get(i)->number) + "=" + mdefStrOf(item.params.get(i)->value) + ";";
  }
  return s;
}

static std::string placesOf(const Item& item) {
  std::string s;
  for (int i = 0; i < item.cells.count(); ++i) {
    const qoRect& r = item.cells.get(i)->rect;
    s += std::to_string(r.x) + "," + std::to_string(r.y) + ";";
  }
  return s;
}

TEST(mdefWinBuildControls, OffsetWords) {
  mdefWinBuild b;
  struct Case {
    const char* word;
    int value;
  } cases[] = {{"ofs.n", 64}, {"ofs.n2", 8192}, {"ofs.n4", 32768}, {"", 0},       {"100", 100},
               {"-7", -7},    {"ofs.N", 0},     {"ofs.ml", 0},     {"12abc", 12}, {"ofs.n ", 0}};
  for (const Case& c : cases) EXPECT_EQ(b.offsetValue(c.word), c.value) << c.word;
}

// Bank column order: number, value texts 1 and 2, base, offset word, an
// unused column, type, label, table. Number texts split at the first "=",
// value texts add the offset to the base; runs of TABs separate like one.
TEST(mdefWinBuildControls, BankFileColumns) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("bank.txt"),
                "no\tlow\thigh\tbase\tofs\t-\ttype\tlabel\ttable\n"
                "5\t0\t127\t0\tofs.n\tx\tfade\tLevel\tpan\n"
                "5=2\t\t\t1\t2\t-12\t\tofs.n\tx\tsw\tDepth\n"
                "\t\t12=0\t-64\t63\t3\t100\n"
                "5=\t0\t1\t0\tofs.n2\n"
                "7=3=1\t0\t1\tz\tq\n");
  mdefWinBuild b;
  mdefTable* pan = b.definition.tables.appendNew("pan");
  Item item;
  EXPECT_TRUE(b.readBankControls(folder.file("bank.txt").c_str(), "EFX", item.params, item.cells));
  EXPECT_EQ(numbersAndValues(item), "05=64;05.2=52;12.0=103;05=8192;07.3=0;");
  ASSERT_EQ(item.cells.count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(mdefStrOf(item.params.get(i)->setName), "EFX") << i;
    const mdefItemBinding* control = controlOf(item, i);
    ASSERT_NE(control, nullptr) << i;
    EXPECT_EQ(control->item, item.params.get(i)) << i;
    EXPECT_EQ(mdefStrOf(control->offset2), "") << i;
    EXPECT_EQ(mdefStrOf(control->text), "") << i;
    EXPECT_EQ(mdefStrOf(item.cells.get(i)->label), mdefStrOf(item.params.get(i)->label)) << i;
  }
  const mdefItemBinding* first = controlOf(item, 0);
  EXPECT_EQ(first->controlType, 2);
  EXPECT_EQ(mdefStrOf(first->low), "0");
  EXPECT_EQ(mdefStrOf(first->high), "127");
  EXPECT_EQ(mdefStrOf(first->offset1), "ofs.n");
  EXPECT_EQ(first->table, pan);
  EXPECT_EQ(mdefStrOf(item.params.get(0)->label), "Level");
  const mdefItemBinding* second = controlOf(item, 1);
  EXPECT_EQ(second->controlType, 3);
  EXPECT_EQ(mdefStrOf(second->low), "1");
  EXPECT_EQ(mdefStrOf(second->high), "2");
  EXPECT_EQ(second->table, nullptr);
  EXPECT_EQ(mdefStrOf(item.params.get(1)->label), "Depth");
  const mdefItemBinding* third = controlOf(item, 2);
  EXPECT_EQ(mdefStrOf(third->low), "-64");
  EXPECT_EQ(mdefStrOf(third->offset1), "100");
  EXPECT_EQ(third->controlType, 1);  // no type word: a knob
}

// Program column order: type, number, label, table, an unused column,
// value texts 1 and 2, base, two offset words that both add to the base.
TEST(mdefWinBuildControls, ProgramFileColumns) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("prog.txt"),
                "type\tno\tlabel\ttable\t-\tlow\thigh\tbase\tofs1\tofs2\n"
                "sw\t12=0\tChorus\tonoff\t-\t0\t1\t0\tofs.n\tofs.n2\n"
                "table\t\t3\t\tRate\t\tnone\tx\t0\t127\t-12\tofs.n\n"
                "fade\t5=\tTime\t-\t-\t0\t127\t3\t100\t-3\n");
  mdefWinBuild b;
  b.definition.tables.appendNew("other");
  mdefTable* onoff = b.definition.tables.appendNew("onoff");
  Item item;
  EXPECT_TRUE(b.readProgramControls(folder.file("prog.txt").c_str(), "Prog", item.params, item.cells));
  EXPECT_EQ(numbersAndValues(item), "12.0=8256;03=52;05=100;");
  ASSERT_EQ(item.cells.count(), 3);
  const mdefItemBinding* sw = controlOf(item, 0);
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->controlType, 3);
  EXPECT_EQ(sw->table, onoff);
  EXPECT_EQ(mdefStrOf(sw->low), "0");
  EXPECT_EQ(mdefStrOf(sw->high), "1");
  EXPECT_EQ(mdefStrOf(sw->offset1), "ofs.n");
  EXPECT_EQ(mdefStrOf(sw->offset2), "ofs.n2");
  EXPECT_EQ(mdefStrOf(item.params.get(0)->label), "Chorus");
  EXPECT_EQ(mdefStrOf(item.params.get(0)->setName), "Prog");
  EXPECT_EQ(mdefStrOf(item.cells.get(0)->label), "Chorus");
  const mdefItemBinding* table = controlOf(item, 1);
  EXPECT_EQ(table->controlType, 1);  // "table" is a knob
  EXPECT_EQ(table->table, nullptr);  // "none" names no table
  EXPECT_EQ(mdefStrOf(item.params.get(1)->label), "Rate");
  EXPECT_EQ(controlOf(item, 2)->controlType, 2);
  EXPECT_EQ(controlOf(item, 2)->table, nullptr);
}

// Nine controls a row, 84 apart; the tenth starts the next row, 60 below,
// or 80 below when one of the first nine has a table. The row after that
// is back to 60. Each file starts its own grid.
TEST(mdefWinBuildControls, NineColumnGrid) {
  const std::string firstRow = "0,0;84,0;168,0;252,0;336,0;420,0;504,0;588,0;672,0;";
  struct Case {
    int tableLine;  // -1: none
    const char* after;  // places of lines 10 to 19
  } cases[] = {
      {-1, "0,60;84,60;168,60;252,60;336,60;420,60;504,60;588,60;672,60;0,120;"},
      {0, "0,80;84,80;168,80;252,80;336,80;420,80;504,80;588,80;672,80;0,140;"},
      {8, "0,80;84,80;168,80;252,80;336,80;420,80;504,80;588,80;672,80;0,140;"},
      {9, "0,60;84,60;168,60;252,60;336,60;420,60;504,60;588,60;672,60;0,140;"},
  };
  for (const Case& c : cases) {
    std::string bank = "header\n";
    std::string program = "header\n";
    for (int i = 0; i < 19; ++i) {
      std::string table = i == c.tableLine ? "vals" : "";
      bank += std::to_string(i) + "\t0\t127\t0\t0\t-\tknob\tL\t" + table + "\n";
      program += "knob\t" + std::to_string(i) + "\tL\t" + (table.empty() ? "-" : table) + "\n";
    }
    mdefTestFolder folder;
    mdefWriteText(folder.file("bank.txt"), bank);
    mdefWriteText(folder.file("prog.txt"), program);
    mdefWinBuild b;
    b.definition.tables.appendNew("vals");
    Item banks, programs, again;
    b.readBankControls(folder.file("bank.txt").c_str(), "B", banks.params, banks.cells);
    b.readProgramControls(folder.file("prog.txt").c_str(), "P", programs.params, programs.cells);
    b.readBankControls(folder.file("bank.txt").c_str(), "B", again.params, again.cells);
    EXPECT_EQ(placesOf(banks), firstRow + c.after) << c.tableLine;
    EXPECT_EQ(placesOf(programs), firstRow + c.after) << c.tableLine;
    EXPECT_EQ(placesOf(again), placesOf(banks)) << c.tableLine;
    for (int i = 0; i < banks.cells.count(); ++i) {
      EXPECT_EQ(banks.cells.get(i)->rect.width, 80);
      EXPECT_EQ(banks.cells.get(i)->rect.height, 40);
    }
  }
}

// A bank file reads every line: a blank one is a parameter "00" with the
// value "0" and a knob, and takes a place. A program file skips blank lines
// and "/" comments (also indented), which take no place.
TEST(mdefWinBuildControls, BlankAndCommentLines) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("bank.txt"),
                "header\n"
                "1\t0\t127\t0\tofs.n\t-\tfade\tA\n"
                "\n"
                "/3\t0\t127\t0\t0\t-\tsw\tC\n");
  mdefWriteText(folder.file("prog.txt"),
                "header\n"
                "fade\t1\tA\n"
                "\n"
                "\t\t\n"
                "\t\t/ comment\tknob\n"
                "/knob\t9\tX\n"
                "sw\t2\tB\n");
  mdefWinBuild b;
  Item bank, program;
  EXPECT_TRUE(b.readBankControls(folder.file("bank.txt").c_str(), "B", bank.params, bank.cells));
  EXPECT_EQ(numbersAndValues(bank), "01=64;00=0;00=0;");
  ASSERT_EQ(bank.cells.count(), 3);
  EXPECT_EQ(controlOf(bank, 1)->controlType, 1);
  EXPECT_EQ(mdefStrOf(bank.params.get(1)->label), "");
  EXPECT_EQ(mdefStrOf(bank.params.get(1)->setName), "B");
  EXPECT_EQ(controlOf(bank, 2)->controlType, 3);  // "/" is no comment in a bank file
  EXPECT_EQ(placesOf(bank), "0,0;84,0;168,0;");

  EXPECT_TRUE(b.readProgramControls(folder.file("prog.txt").c_str(), "P", program.params, program.cells));
  EXPECT_EQ(numbersAndValues(program), "01=0;02=0;");
  EXPECT_EQ(placesOf(program), "0,0;84,0;");
  EXPECT_EQ(mdefStrOf(program.params.get(1)->label), "B");
}

// A file of its header alone, an empty file and a missing file give
// nothing, and the reading goes on (true).
TEST(mdefWinBuildControls, HeaderOnlyEmptyAndMissingFiles) {
  mdefTestFolder folder;
  mdefWriteText(folder.file("header.txt"), "no\tlow\thigh\n");
  mdefWriteText(folder.file("empty.txt"), "");
  mdefWinBuild b;
  for (const char* name : {"header.txt", "empty.txt", "missing.txt"}) {
    std::string path = folder.path + "\\" + name;
    Item bank, program;
    EXPECT_TRUE(b.readBankControls(path.c_str(), "B", bank.params, bank.cells)) << name;
    EXPECT_TRUE(b.readProgramControls(path.c_str(), "P", program.params, program.cells)) << name;
    EXPECT_EQ(bank.params.count() + bank.cells.count() + program.params.count() + program.cells.count(), 0)
        << name;
  }
}

}  // namespace mdefWinBuildControlsTest
