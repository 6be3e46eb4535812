// The chord builder's chip grid: every chip's fields written into a chord
// and found again from a chord, the rules by which a choice moves other
// groups, and the grid's shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "qocChordTable.h"
#include "qocItemChord.h"

namespace {

// Pointer to a signed char member, so that one table of names can serve for both reading and
// writing a chord's fields. A field of another type, such as the note list, cannot go into the
// table and is checked separately.
typedef signed char qocItemChord::*Member;

// The chord fields by the names the cases use.
const std::map<std::string, Member>& fieldNames() {
  // Built once, on first use. Several keys differ from the member they reach: "third" is thirdAlt,
  // "seventh" is extension, "t9" is tension9. The map iterates in key order, which gives fieldsOf
  // the same word order for any chord.
  static const std::map<std::string, Member> names = {
      {"root", &qocItemChord::root},           {"rootAlt", &qocItemChord::rootAlt},
      {"third", &qocItemChord::thirdAlt},      {"thirdStyle", &qocItemChord::thirdStyle},
      {"fifth", &qocItemChord::fifthAlt},      {"fifthStyle", &qocItemChord::fifthStyle},
      {"seventh", &qocItemChord::extension},   {"seventhAlt", &qocItemChord::seventhAlt},
      {"seventhStyle", &qocItemChord::seventhStyle},
      {"dim", &qocItemChord::dimKind},         {"dimStyle", &qocItemChord::dimStyle},
      {"sus", &qocItemChord::sus},             {"add", &qocItemChord::addTone},
      {"addFlag", &qocItemChord::addShown},    {"t9", &qocItemChord::tension9},
      {"alt9", &qocItemChord::alt9},           {"style9", &qocItemChord::style9},
      {"t11", &qocItemChord::tension11},       {"alt11", &qocItemChord::alt11},
      {"style11", &qocItemChord::style11},     {"t13", &qocItemChord::tension13},
      {"alt13", &qocItemChord::alt13},         {"style13", &qocItemChord::style13},
      {"bass", &qocItemChord::bass},           {"bassAlt", &qocItemChord::bassAlt}};
  return names;
}

// Every field's value as "name=value" words, for readable comparisons.
std::string fieldsOf(const qocItemChord& chord) {
  std::string out;
  for (const auto& entry : fieldNames()) {
    out += entry.first + "=" + std::to_string((int)(chord.*entry.second)) + " ";
  }
  return out;
}

// A chord with root C, no bass, everything else 0, then the words.
void setFields(qocItemChord& chord, const std::string& words) {
  // The listed fields are zeroed first, so nothing the chord held in them before survives. Root
  // and bass then need their own values: 0 stands for C in both, so "no bass" has to be -1. The
  // words come last and may override either, as "root=-1" does.
  for (const auto& entry : fieldNames()) chord.*entry.second = 0;
  chord.root = 0;
  chord.bass = -1;
  std::istringstream in(words);
  std::string word;
  while (in >> word) {
    size_t eq = word.find('=');
    // A failed ASSERT returns from this function only and the caller runs on with a partly filled
    // chord, though the test still counts as failed. ASSERT also needs a void function, which is
    // why the chord is filled through a reference instead of being returned.
    ASSERT_NE(eq, std::string::npos) << word;
    auto found = fieldNames().find(word.substr(0, eq));
    ASSERT_NE(found, fieldNames().end()) << word;
    // The value is narrowed to signed char, so the words must stay within -128 to 127. stoi throws
    // when no number follows the equals sign.
    chord.*found->second = (signed char)std::stoi(word.substr(eq + 1));
  }
}

// Expected words take the same route as the actual chord, through setFields and fieldsOf, so their
// order in a case does not matter: "bassAlt=-1 bass=0" and "bass=0 bassAlt=-1" give one string.
// Empty words mean root C, no bass and zeros.
std::string expectedFields(const std::string& words) {
  qocItemChord chord;
  setFields(chord, words);
  return fieldsOf(chord);
}

// Indexed by group. Ids run on without gaps from group to group and the default is the lowest id
// of its group, so group 3 covers chips 14 to 21, just before the 22 that opens group 4.
const int kDefaults[13] = {0, 8, 11, 14, 22, 26, 29, 38, 43, 49, 53, 57, 65};

// Each chip pressed on a new chord, and what the chord then holds beyond
// root C and no bass.
struct ChipCase {
  int id;
  const char* fields;
};
// One row per chip, in id order. A missing row would still compile and leave a last entry whose
// fields pointer is null, which must not reach std::string. The default chips outside group 0 have
// empty words because pressing one on a new chord still turns the root from none to C.
const ChipCase kChipCases[qocChordTable::kChipCount] = {
    {0, "root=-1"},
    {1, "root=0"},
    {2, "root=1"},
    {3, "root=2"},
    {4, "root=3"},
    {5, "root=4"},
    {6, "root=5"},
    {7, "root=6"},
    {8, ""},
    {9, "rootAlt=-1"},
    {10, "rootAlt=1"},
    {11, ""},
    {12, "third=-1 thirdStyle=2"},
    {13, "third=-1 thirdStyle=4"},
    {14, ""},
    {15, "fifth=1 fifthStyle=1"},
    {16, "fifth=-1 fifthStyle=1"},
    {17, "fifth=1 fifthStyle=2"},
    {18, "fifth=1 fifthStyle=3"},
    {19, "fifth=-1 fifthStyle=3"},
    {20, "fifth=1 fifthStyle=4"},
    {21, "fifth=-1 fifthStyle=4"},
    {22, ""},
    {23, "dim=1 dimStyle=1 seventhAlt=-2"},
    {24, "dim=1 dimStyle=2 seventhAlt=-2"},
    {25, "dim=2 dimStyle=2 seventh=7 seventhAlt=-1 seventhStyle=-1"},
    {26, ""},
    {27, "sus=2"},
    {28, "sus=4"},
    {29, ""},
    {30, "seventh=7 seventhStyle=2"},
    {31, "seventh=7 seventhStyle=3"},
    {32, "seventh=7 seventhStyle=1"},
    {33, "seventh=6"},
    {34, "seventh=7 seventhAlt=-1"},
    {35, "seventh=9 seventhAlt=-1"},
    {36, "seventh=11 seventhAlt=-1"},
    {37, "seventh=13 seventhAlt=-1"},
    {38, ""},
    {39, "add=6 addFlag=1"},
    {40, "add=9 addFlag=1"},
    {41, "add=11 addFlag=1"},
    {42, "add=13 addFlag=1"},
    {43, ""},
    {44, "t9=9"},
    {45, "t9=9 alt9=-1 style9=1"},
    {46, "t9=9 alt9=1 style9=1"},
    {47, "t9=9 alt9=-1 style9=2"},
    {48, "t9=9 alt9=1 style9=2"},
    {49, ""},
    {50, "t11=11"},
    {51, "t11=11 alt11=1 style11=1"},
    {52, "t11=11 alt11=1 style11=2"},
    {53, ""},
    {54, "t13=13"},
    {55, "t13=13 alt13=-1 style13=1"},
    {56, "t13=13 alt13=-1 style13=2"},
    {57, ""},
    {58, "bass=0"},
    {59, "bass=1"},
    {60, "bass=2"},
    {61, "bass=3"},
    {62, "bass=4"},
    {63, "bass=5"},
    {64, "bass=6"},
    {65, ""},
    // A bass accidental without a bass brings bass C along.
    {66, "bassAlt=-1 bass=0"},
    {67, "bassAlt=1 bass=0"},
};

// Each chip gets a fresh table, so that no earlier press can add fields to the result.
TEST(qocChordTable, EveryChipWritesItsFieldsIntoANewChord) {
  for (const ChipCase& c : kChipCases) {
    SCOPED_TRACE("chip " + std::to_string(c.id));
    qocItemChord chord;
    qocChordTable table;
    ASSERT_TRUE(table.applyChip(c.id, &chord));
    EXPECT_EQ(fieldsOf(chord), expectedFields(c.fields));
    // The fields written are the same whatever the chord held before.
    qocItemChord busy;
    // The chips selected in the table decide what is written, not the chord's old contents. With
    // chip 27 the busy chord ends at sus=2, and its third, ninth, thirteenth and bass are gone. To
    // keep an existing chord's choices, call showChord on the table before applyChip.
    setFields(busy, "third=-1 thirdStyle=4 sus=4 t9=9 t13=13 bass=3 seventh=13");
    qocChordTable again;
    ASSERT_TRUE(again.applyChip(c.id, &busy));
    EXPECT_EQ(fieldsOf(busy), expectedFields(c.fields));
  }
}

TEST(qocChordTable, EveryChipIsFoundAgainFromTheChordItWrote) {
  for (const ChipCase& c : kChipCases) {
    SCOPED_TRACE("chip " + std::to_string(c.id));
    qocItemChord chord;
    setFields(chord, c.fields);
    qocChordTable table;
    // Set directly, past applyChip, so that showChord has a stale choice to clear: for a chip
    // outside group 4 that group must come back as 22.
    table.selected[4] = 25;  // something to reset
    ASSERT_TRUE(table.showChord(&chord));
    const qocChordTable::Chip* chip = qocChordTable::chip(c.id);
    ASSERT_NE(chip, nullptr);
    for (int g = 0; g < qocChordTable::kGroupCount; ++g) {
      // Only the chip's own group may leave its default. For chip 25 this also means that its
      // seventh (7, alteration -1, style -1) leaves group 6 on "OFF" and does not show as chip 34,
      // which has the same 7 and -1 but style 0.
      int expected = g == chip->group ? c.id : kDefaults[g];
      // setFields gives root 0 unless the words say otherwise, and root r shows as chip r + 1. The
      // default, chip 0, would mean no root.
      if (g == 0 && chip->group != 0) expected = 1;   // root C
      // The words of these two carry bass=0, and bass b shows as chip 58 + b, so group 11 shows 58
      // and not its "OFF" chip 57.
      if (g == 11 && (c.id == 66 || c.id == 67)) expected = 58;
      EXPECT_EQ(table.selectedChip(g), expected) << "group " << g;
    }
    // Read back, the chips give the very same chord.
    std::string before = fieldsOf(chord);
    // Writing straight after showing must lose nothing. This covers values that have no chip of
    // their own in the seventh row, such as the -2 that chips 23 and 24 bring: they have to be
    // produced again from the diminished choice.
    ASSERT_TRUE(table.writeChord(&chord));
    EXPECT_EQ(fieldsOf(chord), before);
  }
}

// Chips pressed one after the other from a new chord, and the chips then
// selected in the groups named.
struct CouplingCase {
  const char* name;
  // An initializer_list does not own its elements. The arrays behind these live as long as the
  // cases array they are initialised with, so a CouplingCase must not be copied to somewhere that
  // outlives it.
  std::initializer_list<int> presses;
  // Pairs of group and expected chip. Groups left out here are still covered by the comparison
  // with a second table at the end of the test.
  std::initializer_list<std::pair<int, int>> groupChips;
};

TEST(qocChordTable, ChoicesMoveTheGroupsTheyExclude) {
  // Exclusion works in both directions and the later press wins: 23 then 12 ends with diminished
  // off (22), while 12, 16, 28 then 23 ends with third, fifth and suspension on 11, 14 and 26. The
  // neutral chips 11, 14, 22 and 26 exclude nothing. Among the root chips only 0 touches other
  // groups; a letter such as 6 leaves them alone.
  const CouplingCase cases[] = {
      {"a chip outside the root makes the root C", {30}, {{0, 1}, {6, 30}}},
      {"a chosen root stays", {4, 30, 12}, {{0, 4}}},
      {"the root chips leave the rest", {12, 6}, {{0, 6}, {2, 12}}},
      {"a minor third turns diminished off", {23, 12}, {{4, 22}, {2, 12}}},
      {"the other minor third too", {24, 13}, {{4, 22}, {2, 13}}},
      {"the normal third keeps diminished", {23, 11}, {{4, 23}}},
      {"an altered fifth turns diminished off", {24, 19}, {{4, 22}, {3, 19}}},
      {"the normal fifth keeps diminished", {24, 14}, {{4, 24}}},
      {"a suspension turns diminished off", {25, 27}, {{4, 22}, {5, 27}}},
      {"suspension off keeps diminished", {25, 26}, {{4, 25}}},
      {"diminished resets third, fifth and suspension", {12, 16, 28, 23},
       {{2, 11}, {3, 14}, {5, 26}, {4, 23}}},
      {"half-diminished as well", {13, 20, 27, 25}, {{2, 11}, {3, 14}, {5, 26}}},
      {"diminished off moves nothing", {12, 16, 28, 22}, {{2, 12}, {3, 16}, {5, 28}}},
      {"bass off turns its accidental off", {60, 66, 57}, {{11, 57}, {12, 65}}},
      {"an accidental without a bass makes bass C", {67}, {{11, 58}, {12, 67}}},
      {"an accidental keeps a chosen bass", {62, 66}, {{11, 62}, {12, 66}}},
      {"accidental off keeps no bass", {65}, {{11, 57}}},
      {"chip 0 resets every group", {3, 12, 34, 44, 61, 66, 0},
       {{0, 0}, {2, 11}, {6, 29}, {8, 43}, {11, 57}, {12, 65}}},
  };
  for (const CouplingCase& c : cases) {
    SCOPED_TRACE(c.name);
    qocChordTable table;
    qocItemChord chord;
    // The presses share one table and one chord, since a later press must see what the earlier
    // ones selected.
    for (int id : c.presses) ASSERT_TRUE(table.applyChip(id, &chord));
    for (const auto& gc : c.groupChips) EXPECT_EQ(table.selectedChip(gc.first), gc.second) << "group " << gc.first;
    // The chord always holds what the chips show.
    qocChordTable shown;
    // A second table reads the finished chord and must agree in each group. This catches a rule
    // that moves a chip in the table without writing the matching fields, or the reverse.
    ASSERT_TRUE(shown.showChord(&chord));
    for (int g = 0; g < qocChordTable::kGroupCount; ++g)
      EXPECT_EQ(shown.selectedChip(g), table.selectedChip(g)) << "group " << g;
  }
}

// Half-diminished gives the seventh 7, minor, style -1; "OFF" in the
// seventh row keeps it, and so does any later press, also after the chord
// was shown again (as when it is picked in the score for editing).
TEST(qocChordTable, HalfDiminishedKeepsItsSeventh) {
  qocChordTable table;
  qocItemChord chord;
  // The minor third is pressed first so that chip 25 has something to reset: the expected words
  // below hold no third.
  ASSERT_TRUE(table.applyChip(13, &chord));
  ASSERT_TRUE(table.applyChip(25, &chord));
  ASSERT_TRUE(table.applyChip(29, &chord));
  EXPECT_EQ(fieldsOf(chord), expectedFields("dim=2 dimStyle=2 seventh=7 seventhAlt=-1 seventhStyle=-1"));

  // A new table knows only what the chord's fields tell it. It has to recognise the seventh as
  // part of chip 25 and leave group 6 on 29; otherwise the bass press that follows would write a
  // different seventh.
  qocChordTable editing;
  ASSERT_TRUE(editing.showChord(&chord));
  EXPECT_EQ(editing.selectedChip(4), 25);
  EXPECT_EQ(editing.selectedChip(6), 29);
  ASSERT_TRUE(editing.applyChip(60, &chord));
  EXPECT_EQ(fieldsOf(chord),
            expectedFields("dim=2 dimStyle=2 seventh=7 seventhAlt=-1 seventhStyle=-1 bass=2"));

  // A diminished seventh likewise keeps its alteration under "OFF"; with
  // diminished off again, "OFF" clears the seventh.
  qocChordTable dim;
  qocItemChord d;
  ASSERT_TRUE(dim.applyChip(23, &d));
  ASSERT_TRUE(dim.applyChip(29, &d));
  EXPECT_EQ(d.seventhAlt, -2);
  // Group 6 has been on "OFF" since the press of 29. Leaving diminished therefore makes that "OFF"
  // count, and the -2 drops to 0 without another press in the seventh row.
  ASSERT_TRUE(dim.applyChip(22, &d));
  EXPECT_EQ(d.seventhAlt, 0);
  EXPECT_EQ(d.dimKind, 0);
  // A seventh chosen over a diminished one is the chip's.
  ASSERT_TRUE(dim.applyChip(23, &d));
  // Chip 35 brings 9 and -1. The -1 must replace the -2 of the diminished chip, not be added to it
  // or ignored.
  ASSERT_TRUE(dim.applyChip(35, &d));
  EXPECT_EQ(d.extension, 9);
  EXPECT_EQ(d.seventhAlt, -1);
}

// Field combinations no chip sets show the group's default chip; a chord
// without a root (or with a letter the item does not know) shows all
// defaults.
TEST(qocChordTable, UnshownCombinationsShowTheDefault) {
  // A chip is shown only when the group's fields match it as a whole, with no nearest match.
  // "fifth=1" lacks a style, style 2 goes only with a raised fifth (chip 17), so "fifth=-1
  // fifthStyle=2" fits none, and "bass=7" is one past the last letter, 6.
  struct Case {
    const char* fields;
    int group;
  } cases[] = {
      {"fifth=1", 3},
      {"fifth=-1 fifthStyle=2", 3},
      {"third=-1", 2},
      {"third=-1 thirdStyle=3", 2},
      {"seventh=7 seventhStyle=4", 6},
      {"seventh=5", 6},
      {"t9=9 alt9=1", 8},
      {"t11=11 alt11=-1 style11=1", 9},
      {"t13=13 alt13=1 style13=1", 10},
      {"t9=8", 8},
      {"dim=1", 4},
      {"sus=3", 5},
      {"add=7 addFlag=1", 7},
      {"bass=7", 11},
      {"rootAlt=2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    qocItemChord chord;
    setFields(chord, c.fields);
    qocChordTable table;
    ASSERT_TRUE(table.showChord(&chord));
    // Only the named group is checked, since the rest of the chord is plain root C.
    EXPECT_EQ(table.selectedChip(c.group), kDefaults[c.group]);
  }
  // Letters run from 0 to 6, so these values lie on both sides of the range. With a known root the
  // same chord would show chip 12 for its third and chip 61 for its bass; without one, those
  // fields must be passed over.
  for (int root : {-1, 7, -2, 100}) {
    qocItemChord chord;
    setFields(chord, "third=-1 thirdStyle=2 bass=3");
    chord.root = (signed char)root;
    qocChordTable table;
    // Preset to the very chip the chord's third would give, so a showChord that returned early
    // without resetting the groups would fail here.
    table.selected[2] = 12;
    ASSERT_TRUE(table.showChord(&chord));
    for (int g = 0; g < qocChordTable::kGroupCount; ++g) EXPECT_EQ(table.selectedChip(g), kDefaults[g]);
  }
  qocChordTable none;
  none.selected[0] = 3;
  // No chord counts as an empty one: the call succeeds and resets the table. applyChip and
  // writeChord, which need somewhere to write, answer false instead.
  EXPECT_TRUE(none.showChord(nullptr));
  EXPECT_EQ(none.selectedChip(0), 0);
}

// A new chord starts on the defaults, root none; the note list follows
// every press; unknown chips and a missing chord change nothing.
TEST(qocChordTable, NewChordsNotesAndRefusals) {
  qocChordTable table;
  for (int g = 0; g < qocChordTable::kGroupCount; ++g) {
    EXPECT_EQ(table.selectedChip(g), kDefaults[g]);
    EXPECT_EQ(qocChordTable::defaultChip(g), kDefaults[g]);
  }
  qocItemChord chord;
  // A new chord must read as "no root", unlike one filled by setFields, and showing it must not
  // put notes into its list.
  ASSERT_TRUE(table.showChord(&chord));
  EXPECT_EQ(table.selectedChip(0), 0);
  EXPECT_EQ(chord.pitches.count(), 0);

  ASSERT_TRUE(table.applyChip(5, &chord));  // G
  ASSERT_GE(chord.pitches.count(), 3);
  // The first note is taken as the root. Its letter index is 4, but pitches count semitones, so G
  // is 7 modulo 12.
  int root = chord.pitches.get(0);
  EXPECT_EQ(root % 12, 7);
  // Captures the chord by reference, so each call searches the list as the latest press left it.
  auto holds = [&](int note) {
    for (int i = 0; i < chord.pitches.count(); ++i)
      if (chord.pitches.get(i) == note) return true;
    return false;
  };
  EXPECT_TRUE(holds(root + 4));
  ASSERT_TRUE(table.applyChip(12, &chord));  // minor
  // Measured from the root read before this press, so it also shows that the third moved and the
  // root did not: from G, the major third root + 4 (B) gives way to root + 3 (B flat).
  EXPECT_TRUE(holds(root + 3));
  EXPECT_FALSE(holds(root + 4));
  ASSERT_TRUE(table.applyChip(0, &chord));
  EXPECT_EQ(chord.pitches.count(), 0);
  EXPECT_EQ(chord.root, -1);

  ASSERT_TRUE(table.applyChip(3, &chord));
  std::string before = fieldsOf(chord);
  // One below the first id, one past the last (67), and one far outside. A refused press must
  // leave both the table and the chord as they were.
  for (int bad : {-1, 68, 1000}) {
    EXPECT_FALSE(table.applyChip(bad, &chord));
    EXPECT_EQ(table.selectedChip(0), 3);
    EXPECT_EQ(fieldsOf(chord), before);
  }
  EXPECT_FALSE(table.applyChip(12, nullptr));
  // The chord has to be checked before the choice is stored: chip 12 was refused for want of a
  // chord, so group 2 is still on 11.
  EXPECT_EQ(table.selectedChip(2), 11);
  EXPECT_FALSE(table.writeChord(nullptr));
  // Lookups out of range answer null for a chip and -1 for a group instead of reading past the
  // table. Groups are numbered 0 to 12, so 13 is the first bad one.
  EXPECT_EQ(qocChordTable::chip(68), nullptr);
  EXPECT_EQ(qocChordTable::chip(-1), nullptr);
  EXPECT_EQ(qocChordTable::defaultChip(13), -1);
  EXPECT_EQ(table.selectedChip(13), -1);
}

// The grid: each group's chips in its rows, no two chips in one cell, each
// group's default in column 0 of its first row, the captions of the rows.
TEST(qocChordTable, TheGridsShape) {
  std::set<std::pair<int, int>> cells;
  for (int id = 0; id < qocChordTable::kChipCount; ++id) {
    const qocChordTable::Chip* chip = qocChordTable::chip(id);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->id, id);
    // insert reports false in second when the pair of row and column is already in the set, which
    // means an earlier chip occupies the same cell.
    EXPECT_TRUE(cells.insert({chip->row, chip->column}).second) << "chip " << id;
    EXPECT_GE(chip->column, 0);
    // Eight columns; the root row fills them all, with "none" and seven letters.
    EXPECT_LT(chip->column, 8);
    if (chip->look == qocChordTable::kTextLook) {
      ASSERT_NE(chip->text, nullptr) << id;
    }
  }
  for (int g = 0; g < qocChordTable::kGroupCount; ++g) {
    const qocChordTable::Chip* chip = qocChordTable::chip(kDefaults[g]);
    EXPECT_EQ(chip->group, g);
    EXPECT_EQ(chip->column, 0);
  }
  // Spot checks of looks and colours (0x00BBGGRR).
  EXPECT_EQ(qocChordTable::chip(0)->glyphKind, 1);
  EXPECT_EQ(qocChordTable::chip(7)->glyphKind, 2);
  EXPECT_EQ(qocChordTable::chip(7)->number, 6);
  // The byte order is blue, green, red: 0x5032FF is blue 0x50, green 0x32, red 0xFF.
  EXPECT_EQ(qocChordTable::chip(0)->colour, 0x5032FFu);
  EXPECT_EQ(qocChordTable::chip(44)->colour, 0x00C8FAu);
  EXPECT_EQ(qocChordTable::chip(66)->colour, 0x969696u);
  EXPECT_STREQ(qocChordTable::chip(8)->text, "OFF");
  EXPECT_STREQ(qocChordTable::chip(11)->text, "*");
  EXPECT_EQ(qocChordTable::chip(33)->glyphKind, 0);
  EXPECT_EQ(qocChordTable::chip(33)->number, 6);
  // A group may span several rows: the sevenths start on row 9, and this chip of theirs stands two
  // rows lower.
  EXPECT_EQ(qocChordTable::chip(31)->row, 11);
  EXPECT_EQ(qocChordTable::chip(42)->number, 13);
  EXPECT_EQ(qocChordTable::chip(42)->glyphKind, 18);

  // A null caption does not always mean that the row continues the group above. Rows 3, 5, 7, 10
  // and 11 do, but rows 1 and 17 hold groups of their own, the accidentals of root and bass. The
  // strings are compared byte by byte, so this file must be compiled to the same character
  // encoding as the table.
  const char* captions[qocChordTable::kRowCount] = {
      "ﾙｰﾄ", nullptr, "3rd", nullptr, "5th", nullptr, "ﾃﾞｨﾐﾆｯｼｭ", nullptr, "ｻｽﾍﾟﾝﾄﾞ",
      "7th", nullptr, nullptr, "ｱﾃﾞｨｼｮﾅﾙ", "ﾃﾝｼｮﾝ1", "ﾃﾝｼｮﾝ2", "ﾃﾝｼｮﾝ3", "ﾍﾞｰｽ", nullptr};
  for (int r = 0; r < qocChordTable::kRowCount; ++r) {
    if (captions[r])
      EXPECT_STREQ(qocChordTable::rowCaption(r), captions[r]) << r;
    else
      EXPECT_EQ(qocChordTable::rowCaption(r), nullptr) << r;
  }
  // The first row past the grid gives null too, so a caller cannot tell it from a row without a
  // caption.
  EXPECT_EQ(qocChordTable::rowCaption(18), nullptr);
}

// Every chip as the grid shows it: group, cell, look (a text, or a glyph
// kind with the number drawn after it) and colour (written 0xRRGGBB here;
// chips hold 0x00BBGGRR).
struct ChipLook {
  int id, group, row, column;
  char look;  // 'T' text, 'G' glyph
  // Null in glyph rows, just as glyphKind and number are 0 in text rows. Those fillers are not
  // compared.
  const char* text;
  int glyphKind, number;
  uint32_t rgb;
};
// A cell cannot be worked out from the id: chip 17 is on row 5 while 18 is back on row 4. Gaps in
// the tension rows are deliberate places: on rows 13 to 15, columns 2, 3, 4 and 5 belong to glyph
// kinds 6, 5, 4 and 3, so chips 51 and 52, with kinds 5 and 3, stand in columns 3 and 5.
const ChipLook kChipLooks[qocChordTable::kChipCount] = {
    {0, 0, 0, 0, 'G', nullptr, 1, 0, 0xFF3250},
    {1, 0, 0, 1, 'G', nullptr, 2, 0, 0xFF3250},
    {2, 0, 0, 2, 'G', nullptr, 2, 1, 0xFF3250},
    {3, 0, 0, 3, 'G', nullptr, 2, 2, 0xFF3250},
    {4, 0, 0, 4, 'G', nullptr, 2, 3, 0xFF3250},
    {5, 0, 0, 5, 'G', nullptr, 2, 4, 0xFF3250},
    {6, 0, 0, 6, 'G', nullptr, 2, 5, 0xFF3250},
    {7, 0, 0, 7, 'G', nullptr, 2, 6, 0xFF3250},
    {8, 1, 1, 0, 'T', "OFF", 0, 0, 0xFF3250},
    {9, 1, 1, 1, 'G', nullptr, 4, 0, 0xFF3250},
    {10, 1, 1, 2, 'G', nullptr, 3, 0, 0xFF3250},
    {11, 2, 2, 0, 'T', "*", 0, 0, 0xFF6496},
    {12, 2, 2, 1, 'G', nullptr, 11, 0, 0xFF6496},
    {13, 2, 3, 1, 'G', nullptr, 13, 0, 0xFF6496},
    {14, 3, 4, 0, 'T', "*", 0, 0, 0x6432C8},
    {15, 3, 4, 1, 'G', nullptr, 15, 0, 0x6432C8},
    {16, 3, 4, 2, 'G', nullptr, 16, 0, 0x6432C8},
    {17, 3, 5, 1, 'G', nullptr, 5, 0, 0x6432C8},
    {18, 3, 4, 3, 'G', nullptr, 5, 5, 0x6432C8},
    {19, 3, 4, 4, 'G', nullptr, 6, 5, 0x6432C8},
    {20, 3, 5, 3, 'G', nullptr, 3, 5, 0x6432C8},
    {21, 3, 5, 4, 'G', nullptr, 4, 5, 0x6432C8},
    {22, 4, 6, 0, 'T', "OFF", 0, 0, 0x009632},
    {23, 4, 6, 1, 'G', nullptr, 14, 0, 0x009632},
    {24, 4, 7, 1, 'G', nullptr, 9, 0, 0x009632},
    {25, 4, 7, 2, 'G', nullptr, 8, 0, 0x009632},
    {26, 5, 8, 0, 'T', "OFF", 0, 0, 0x009678},
    {27, 5, 8, 1, 'G', nullptr, 17, 2, 0x009678},
    {28, 5, 8, 2, 'G', nullptr, 17, 4, 0x009678},
    {29, 6, 9, 0, 'T', "OFF", 0, 0, 0x3264FF},
    {30, 6, 10, 2, 'G', nullptr, 12, 7, 0x3264FF},
    {31, 6, 11, 2, 'G', nullptr, 7, 7, 0x3264FF},
    {32, 6, 9, 2, 'G', nullptr, 10, 7, 0x3264FF},
    {33, 6, 9, 1, 'G', nullptr, 0, 6, 0x3264FF},
    {34, 6, 9, 3, 'G', nullptr, 0, 7, 0x3264FF},
    {35, 6, 9, 4, 'G', nullptr, 0, 9, 0x3264FF},
    {36, 6, 9, 5, 'G', nullptr, 0, 11, 0x3264FF},
    {37, 6, 9, 6, 'G', nullptr, 0, 13, 0x3264FF},
    {38, 7, 12, 0, 'T', "OFF", 0, 0, 0x6464FF},
    {39, 7, 12, 1, 'G', nullptr, 18, 6, 0x6464FF},
    {40, 7, 12, 2, 'G', nullptr, 18, 9, 0x6464FF},
    {41, 7, 12, 3, 'G', nullptr, 18, 11, 0x6464FF},
    {42, 7, 12, 4, 'G', nullptr, 18, 13, 0x6464FF},
    {43, 8, 13, 0, 'T', "OFF", 0, 0, 0xFAC800},
    {44, 8, 13, 1, 'G', nullptr, 0, 9, 0xFAC800},
    {45, 8, 13, 2, 'G', nullptr, 6, 9, 0xFAC800},
    {46, 8, 13, 3, 'G', nullptr, 5, 9, 0xFAC800},
    {47, 8, 13, 4, 'G', nullptr, 4, 9, 0xFAC800},
    {48, 8, 13, 5, 'G', nullptr, 3, 9, 0xFAC800},
    {49, 9, 14, 0, 'T', "OFF", 0, 0, 0xC89600},
    {50, 9, 14, 1, 'G', nullptr, 0, 11, 0xC89600},
    {51, 9, 14, 3, 'G', nullptr, 5, 11, 0xC89600},
    {52, 9, 14, 5, 'G', nullptr, 3, 11, 0xC89600},
    {53, 10, 15, 0, 'T', "OFF", 0, 0, 0x966400},
    {54, 10, 15, 1, 'G', nullptr, 0, 13, 0x966400},
    {55, 10, 15, 2, 'G', nullptr, 6, 13, 0x966400},
    {56, 10, 15, 4, 'G', nullptr, 4, 13, 0x966400},
    {57, 11, 16, 0, 'T', "OFF", 0, 0, 0x969696},
    {58, 11, 16, 1, 'G', nullptr, 2, 0, 0x969696},
    {59, 11, 16, 2, 'G', nullptr, 2, 1, 0x969696},
    {60, 11, 16, 3, 'G', nullptr, 2, 2, 0x969696},
    {61, 11, 16, 4, 'G', nullptr, 2, 3, 0x969696},
    {62, 11, 16, 5, 'G', nullptr, 2, 4, 0x969696},
    {63, 11, 16, 6, 'G', nullptr, 2, 5, 0x969696},
    {64, 11, 16, 7, 'G', nullptr, 2, 6, 0x969696},
    {65, 12, 17, 0, 'T', "OFF", 0, 0, 0x969696},
    {66, 12, 17, 1, 'G', nullptr, 4, 0, 0x969696},
    {67, 12, 17, 2, 'G', nullptr, 3, 0, 0x969696},
};

TEST(qocChordTable, EveryChipsPlaceLookAndColour) {
  for (const ChipLook& want : kChipLooks) {
    const qocChordTable::Chip* chip = qocChordTable::chip(want.id);
    ASSERT_NE(chip, nullptr) << want.id;
    SCOPED_TRACE("chip " + std::to_string(want.id));
    EXPECT_EQ(chip->id, want.id);
    EXPECT_EQ(chip->group, want.group);
    EXPECT_EQ(chip->row, want.row);
    EXPECT_EQ(chip->column, want.column);
    // Swaps the outer bytes and keeps green in the middle. 0xFF3250 becomes 0x500000 | 0x003200 |
    // 0x0000FF = 0x5032FF.
    uint32_t bgr = ((want.rgb & 0xFF) << 16) | (want.rgb & 0xFF00) | (want.rgb >> 16);
    EXPECT_EQ(chip->colour, bgr);
    if (want.look == 'T') {
      // int{} makes a temporary, so EXPECT_EQ, which takes its arguments by reference, binds to
      // that and not to the constant itself.
      EXPECT_EQ(chip->look, int{qocChordTable::kTextLook});
      ASSERT_NE(chip->text, nullptr);
      EXPECT_STREQ(chip->text, want.text);
    } else {
      EXPECT_EQ(chip->look, int{qocChordTable::kGlyphLook});
      EXPECT_EQ(chip->glyphKind, want.glyphKind);
      EXPECT_EQ(chip->number, want.number);
    }
  }
}

}  // namespace
