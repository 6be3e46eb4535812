#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qof0700.h"
#include "qof0700TestFile.h"
#include "qofArtRec.h"
#include "qofData.h"
#include "qofDataRec142.h"
#include "qofMidiPortRec.h"
#include "qofPartRec.h"

// The frame of the 7.0 reader: the header line, the TAB field rule, the
// table lines and their dispatch, column names and the finishing order.

namespace qof0700Test {

qofPartRec60* partAt(qofData& store, int i) {
  return static_cast<qofPartRec60*>(store.lists[qofData::kPartList].at(i));
}

qofArtRec* artAt(qofData& store, int i) {
  return static_cast<qofArtRec*>(store.lists[qofData::kArtList].at(i));
}

const std::string kOneArt = table70("art", row70({"3", "-1", "Violin"}));

TEST(qof0700, OnlyAFileBeginningWithTheUpperCaseTagIsRead) {
  struct HeaderCase {
    const char* name;
    std::string bytes;
    bool read;
  };
  const HeaderCase cases[] = {
      {"version line", "QOMVA 7.0\n" + kOneArt, true},
      {"anything after the tag", "QOMVAxyz\n" + kOneArt, true},
      {"lower case", "qomva 7.0\n" + kOneArt, false},
      {"tag cut short", "QOMV\n" + kOneArt, false},
      {"empty file", "", false},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    qofData store;
    EXPECT_EQ(readTables70(store, c.bytes), c.read);
    EXPECT_EQ(store.lists[qofData::kArtList].count(), c.read ? 1 : 0);
  }
  qof0700TablesOnly reader;
  qofData store;
  EXPECT_FALSE(reader.readFile70(nullptr, textScorePath("no such file.txt").c_str(), store, 2));
}

TEST(qof0700, FieldsKeepTheirBlanksAndMissingColumnsReadAsNothing) {
  qofData store;
  ASSERT_TRUE(readTables70(store, score70(table70("art", row70({" 7", "-1", "Grand  Piano ", "x y"}) +
                                                             "\t8\n" + "\t9\t\t\tlast\n"))));
  ASSERT_EQ(store.lists[qofData::kArtList].count(), 3);
  // A leading blank before a number is passed over; blanks in a text stay.
  EXPECT_EQ(artAt(store, 0)->artNumber, 7);
  EXPECT_STREQ(artAt(store, 0)->name.text(), "Grand  Piano ");
  EXPECT_STREQ(artAt(store, 0)->secondText.text(), "x y");
  // Columns a row lacks: numbers 0, texts empty.
  EXPECT_EQ(artAt(store, 1)->artNumber, 8);
  EXPECT_EQ(artAt(store, 1)->parentArtNumber, 0);
  EXPECT_STREQ(artAt(store, 1)->name.text(), "");
  // Two TABs in a row: an empty field.
  EXPECT_EQ(artAt(store, 2)->parentArtNumber, 0);
  EXPECT_STREQ(artAt(store, 2)->name.text(), "");
  EXPECT_STREQ(artAt(store, 2)->secondText.text(), "last");
}

TEST(qof0700, ShiftJisTrailBytesAreNoSeparators) {
  // "\x83\x09" would end the field at its trail byte if bytes were taken
  // one by one; the pair is one character.
  qofData store;
  ASSERT_TRUE(readTables70(store, score70(table70("art", "\t1\t-1\t\x83\x09\x83\x41\tsecond\n"))));
  ASSERT_EQ(store.lists[qofData::kArtList].count(), 1);
  EXPECT_STREQ(artAt(store, 0)->name.text(), "\x83\x09\x83\x41");
  EXPECT_STREQ(artAt(store, 0)->secondText.text(), "second");
}

// Optional columns are read by the rows after the comment line naming them,
// and the names of a table's comment lines add up.
TEST(qof0700, CommentLinesSwitchColumnsOnMidTable) {
  const std::string rows = row70({"0", "-1", "inst", "Flute", "line5", "toon", "0", "4", "3", "0"}) +
                           columns70({"index", "short.name"}) +
                           row70({"1", "-1", "inst", "Oboe", "Ob.", "line5", "heon", "0", "4", "3", "0"}) +
                           columns70({"show"}) +
                           row70({"2", "-1", "inst", "Horn", "Hn.", "line5", "toon", "0", "4", "3", "0", "0"}) +
                           columns70({"play"}) +
                           row70({"3", "-1", "inst", "Tuba", "Tb.", "line5", "heon", "0", "4", "3", "0", "0", "0"});
  qofData store;
  ASSERT_TRUE(readTables70(store, score70(table70("part", rows))));
  ASSERT_EQ(store.lists[qofData::kPartList].count(), 4);
  EXPECT_STREQ(partAt(store, 0)->shortName.text(), "");
  EXPECT_EQ(partAt(store, 0)->clef, 1);
  EXPECT_STREQ(partAt(store, 1)->shortName.text(), "Ob.");
  EXPECT_EQ(partAt(store, 1)->clef, 2);
  EXPECT_EQ(partAt(store, 1)->shown, 1);
  EXPECT_EQ(partAt(store, 2)->shown, 0);
  EXPECT_EQ(partAt(store, 2)->played, 1);
  EXPECT_EQ(partAt(store, 3)->shown, 0);
  EXPECT_EQ(partAt(store, 3)->played, 0);
  EXPECT_EQ(partAt(store, 3)->clef, 2);
  // A later table starts without column names.
  qofData again;
  ASSERT_TRUE(readTables70(again, score70(table70("part", columns70({"short.name"})) +
                                          table70("part", row70({"4", "-1", "inst", "Harp", "line5", "toon"})))));
  ASSERT_EQ(again.lists[qofData::kPartList].count(), 1);
  EXPECT_EQ(partAt(again, 0)->staffKind, 1);
  EXPECT_EQ(partAt(again, 0)->clef, 1);
  EXPECT_STREQ(partAt(again, 0)->shortName.text(), "");
}

TEST(qof0700, ColumnNamesAreWholeFields) {
  qof0700 reader;
  qoStrList names;
  EXPECT_FALSE(reader.hasColumn(names, "show"));
  EXPECT_TRUE(reader.splitHeader(names, "index\tshort.name\tshow\n"));
  ASSERT_EQ(names.count(), 3);
  EXPECT_TRUE(reader.hasColumn(names, "short.name"));
  EXPECT_TRUE(reader.hasColumn(names, "show"));
  EXPECT_FALSE(reader.hasColumn(names, "short"));
  EXPECT_FALSE(reader.hasColumn(names, "Show"));
  EXPECT_FALSE(reader.hasColumn(names, "play"));
  // A vertical tab ends what a comment line names.
  EXPECT_TRUE(reader.splitHeader(names, "play\vpage.id\n"));
  EXPECT_TRUE(reader.hasColumn(names, "play"));
  EXPECT_FALSE(reader.hasColumn(names, "page.id"));
}

TEST(qof0700, TablesAreFoundByTheirExactNameOnly) {
  const std::string bytes = score70("title\tignored\n" + table70("Art", row70({"1", "-1", "upper"})) +
                                    table70("art.", row70({"2", "-1", "dot"})) +
                                    "table\tart\textra\n{\n" + row70({"3", "-1", "third field"}) + "}\n" +
                                    "stray line\n" + table70("art", "'\tcomment\n{\n" + row70({"4", "-1", "again"})));
  qofData store;
  ASSERT_TRUE(readTables70(store, bytes));
  // The tables "Art" and "art." are skipped with their rows; a repeated
  // table adds to the first; comment and "{" lines are no rows.
  ASSERT_EQ(store.lists[qofData::kArtList].count(), 2);
  EXPECT_EQ(artAt(store, 0)->artNumber, 3);
  EXPECT_EQ(artAt(store, 1)->artNumber, 4);
}

TEST(qof0700, ATableWithoutItsEndSwallowsTheTablesAfterIt) {
  const std::string first = table70("write", row70({"7.0", "first stamp", "first editor"}));
  const std::string open = "table\tart\n{\n" + row70({"1", "-1", "open"});
  const std::string port = "table\tmidi.port\n" + row70({"0", "GS", "Out"});
  const std::string second = "table\twrite\n" + row70({"6.0", "second stamp", "second editor"});
  qofData store;
  ASSERT_TRUE(readTables70(store, score70(first + open + port + second)));
  // Every line after the art header is an art row, the table lines too.
  EXPECT_EQ(store.lists[qofData::kMidiPortList].count(), 0);
  EXPECT_EQ(store.lists[qofData::kArtList].count(), 5);
  ASSERT_NE(store.firstHeader(), nullptr);
  EXPECT_STREQ(store.firstHeader()->saveStamp.text(), "first stamp");

  qofData closed;
  ASSERT_TRUE(readTables70(closed, score70(first + open + "}\n" + port + "}\n" + second + "}\n")));
  EXPECT_EQ(closed.lists[qofData::kArtList].count(), 1);
  EXPECT_EQ(closed.lists[qofData::kMidiPortList].count(), 1);
  // The second "write" table sets the one writer record again.
  ASSERT_EQ(closed.list(qofDataRec142::kKind)->count(), 1);
  EXPECT_EQ(closed.firstHeader()->versionMajor, 6);
  EXPECT_STREQ(closed.firstHeader()->saveStamp.text(), "second stamp");
  EXPECT_STREQ(closed.firstHeader()->editor.text(), "second editor");
}

TEST(qof0700, ALongRowIsReadAsTwoRows) {
  // 3000 bytes before the line end: 2047 of them make the first row, the
  // rest a row of its own.
  std::string prefix = "\t5\t-1\t";
  std::string name(3000 - prefix.size(), 'n');
  std::string tail = "\t12\t-1\ttail";
  name.replace(2047 - prefix.size(), tail.size(), tail);
  qofData store;
  ASSERT_TRUE(readTables70(store, score70(table70("art", prefix + name + "\n"))));
  ASSERT_EQ(store.lists[qofData::kArtList].count(), 2);
  EXPECT_EQ(artAt(store, 0)->artNumber, 5);
  EXPECT_EQ(artAt(store, 0)->name.length(), 2047 - (int)prefix.size());
  // The second piece begins with a TAB: an empty first field, then the
  // columns it holds.
  EXPECT_EQ(artAt(store, 1)->artNumber, 12);
  EXPECT_EQ(artAt(store, 1)->parentArtNumber, -1);
  EXPECT_EQ(std::string(artAt(store, 1)->name.text()).substr(0, 4), "tail");
}

// A reader that notes the order of its finishing steps.
class StepOrderReader : public qof0700 {
public:
  bool linkRecords(qofData&) override { return note("link"); }
  bool convertItems(qofData&) override { return note("items"); }
  bool bindModules(qoWin*, qofData&) override { return note("bind"); }
  bool addEffectSetup(qofData&) override { return note("effects"); }
  bool convertArtMidi(qofData&) override { return note("artMidi"); }
  bool convertPartSoundsByKind(qofData&, int mode) override { return note("sounds" + std::to_string(mode)); }
  bool addDrumKeys(qofData&, int mode) override { return note("drums" + std::to_string(mode)); }
  bool convertParts(qofData&) override { return note("parts"); }

  bool note(const std::string& step) {
    steps.push_back(step);
    return true;
  }
  std::vector<std::string> steps;
};

TEST(qof0700, TheFinishingStepsRunInTheirOrderWithTheMode) {
  StepOrderReader reader;
  qofData store;
  // A file broken off inside a table is read as far as it goes and still
  // finished.
  ASSERT_TRUE(readScore70(reader, store, score70("table\tart\n{\n\t1\t-1\tcut")));
  EXPECT_EQ(store.lists[qofData::kArtList].count(), 1);
  const std::vector<std::string> expected = {"link", "items", "bind", "effects", "artMidi", "sounds2", "drums2", "parts"};
  EXPECT_EQ(reader.steps, expected);

  StepOrderReader refused;
  qofData nothing;
  EXPECT_FALSE(readScore70(refused, nothing, "qomva 7.0\n"));
  EXPECT_TRUE(refused.steps.empty());
}

}  // namespace qof0700Test
