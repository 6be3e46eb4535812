/*
 * Checks qocItemAccent, a note mark with a main symbol, an optional added symbol, and switched
 * settings for velocity, release velocity, gate and instrument. The fixture sets up the global
 * name tables and item factory, and its make helper turns item text into an accent. From there the
 * tests follow the accent through drawing into a recorder, playback offsets, its binary blocks of
 * versions 0 to 2, numbered parameters and property fields. Where a recorder is reused, each draw
 * replaces what the one before it left.
 */
#include "qocItemAccent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoaNameTables.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocPropChoice.h"
#include "qocPropInstrument.h"
#include "qocPropSlider.h"

namespace {

std::vector<unsigned char> bytesOf(const qoByteBuffer& out) {
  return std::vector<unsigned char>(out.data, out.data + out.size);
}

// Creates the name tables before the factory and destroys them in the opposite order, so the
// tables are there for as long as the factory is.
class qocItemAccentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qoaNameTables::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
  }
  void TearDown() override {
    qocItemFactory::destroyGlobal();
    qoaNameTables::destroyGlobal();
  }
  std::unique_ptr<qocItemAccent> make(const char* itemText) {
    qocItem* item = qocItemFactory::instance()->createFromText(itemText);
    qocItemAccent* accent = dynamic_cast<qocItemAccent*>(item);
    // An item of another type would have no owner once the cast gives null, so it is deleted here
    // and the caller gets an empty pointer.
    if (!accent) delete item;
    return std::unique_ptr<qocItemAccent>(accent);
  }
  qocTestMusicFont font;
};

TEST_F(qocItemAccentTest, KeywordsDrawTheirMarkAboveAndBelow) {
  // The glyph depends on the side of the staff for some marks: accent2 is 312 above and 317 below,
  // while tenuto is 322 on both sides.
  struct Case {
    const char* keyword;
    int symbol;
    int above;
    int below;
  } cases[] = {
      {"tenuto", 1, 322, 322},   {"stacc.m", 2, 315, 320},  {"stacc", 3, 323, 323},
      {"stacc.s1", 4, 313, 318}, {"stacc.s2", 5, 314, 319}, {"accent", 6, 321, 321},
      {"accent2", 7, 312, 317},
  };
  for (const Case& c : cases) {
    std::unique_ptr<qocItemAccent> accent = make(c.keyword);
    ASSERT_NE(accent, nullptr) << c.keyword;
    EXPECT_EQ(accent->symbol, c.symbol) << c.keyword;
    EXPECT_EQ(std::string(accent->getProperty("symbol").text()), c.keyword);
    qocDrawRecorder drawing;
    accent->startRow = 0;  // on the middle line counts as above
    accent->draw(drawing, 5, 6, &font);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(5, 6, c.above)}) << c.keyword;
    accent->startRow = 1;
    // The same recorder is used again, so the comparison with a single call also proves that the
    // first glyph was removed.
    accent->draw(drawing, 5, 6, &font);
    EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(5, 6, c.below)}) << c.keyword;
  }
}

TEST_F(qocItemAccentTest, MarksTheAccentDoesNotDrawLeaveItEmpty) {
  qocItemAccent accent;
  qocDrawRecorder drawing;
  // Three of these names are marks that have no accent glyph, and the last is not a known name.
  // The result is the same: no call and no item left in the drawing.
  for (const char* name : {"circle", "plus", "foot.down", "nonsense"}) {
    accent.setProperty("symbol", name);
    accent.draw(drawing, 0, 0, &font);
    EXPECT_TRUE(drawing.calls.empty()) << name;
    EXPECT_EQ(drawing.items.count(), 0) << name;
  }
  accent.setProperty("symbol", "circle");
  EXPECT_EQ(accent.symbol, 8);
  EXPECT_FALSE(accent.isFreeIncompatible());  // free-format, though not drawn here
  // Names are matched by case: "accent" is symbol 6, but "Accent" is unknown, which sets the
  // symbol to 0 and gives an empty name back.
  accent.setProperty("symbol", "Accent");
  EXPECT_EQ(accent.symbol, 0);
  EXPECT_EQ(std::string(accent.getProperty("symbol").text()), "");
}

TEST_F(qocItemAccentTest, AddedMarkStacksAwayFromTheNote) {
  // Row height 4: the gap is 4 + 2 + 1 = 7 beyond the added glyph's own
  // extent toward the main mark.
  std::unique_ptr<qocItemAccent> accent = make("stacc\tadd=accent");
  ASSERT_NE(accent, nullptr);
  EXPECT_EQ(accent->addSymbol, 6);
  EXPECT_EQ(std::string(accent->getProperty("add").text()), "accent");
  qocDrawRecorder drawing;
  // A negative row counts as above, so the added mark goes upward to 0 - (3 + 7) = -10.
  accent->startRow = -3;
  accent->draw(drawing, 10, 0, &font);
  // Glyph 321 reaches 3 below its centre.
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{glyphCall(10, 0, 323), glyphCall(10, -(3 + 7), 321)}));

  accent->setProperty("add", "accent2");
  // Row 2 moves the pair below. The added accent2 changes to its lower glyph 317 and goes downward
  // to 4 + 7 = 11, while the main staccato keeps glyph 323.
  accent->startRow = 2;
  accent->draw(drawing, 10, 0, &font);
  // Below: glyph 317 reaches 4 above its centre.
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{glyphCall(10, 0, 323), glyphCall(10, 4 + 7, 317)}));

  accent->setProperty("add", "circle");  // no glyph: the main mark alone
  accent->draw(drawing, 10, 0, &font);
  EXPECT_EQ(drawing.calls, std::vector<qocDrawCall>{glyphCall(10, 0, 323)});
}

TEST_F(qocItemAccentTest, MarksUseTheItemsAlignment) {
  std::unique_ptr<qocItemAccent> accent = make("tenuto\talign=left\tadd=accent");
  ASSERT_NE(accent, nullptr);
  qocDrawRecorder drawing;
  // The codes 1 and 4 must appear on both glyphs, so the added mark takes over the alignment of
  // the item. Its distance is the same 3 + 7 = 10 as for a centred mark.
  accent->draw(drawing, 0, 0, &font);
  EXPECT_EQ(drawing.calls,
            (std::vector<qocDrawCall>{glyphCall(0, 0, 322, 1, 4), glyphCall(0, -10, 321, 1, 4)}));
}

TEST_F(qocItemAccentTest, ItemTextWordsSetTheFields) {
  // A keyword brings starting values that later words replace. A plain accent has velocity 25
  // switched on and gate 100 switched off; velo=-20 changes the number and leaves the switch on.
  // An unknown name after add gives added symbol 0 and leaves the rest alone.
  struct Case {
    const char* itemText;
    int symbol, add, veloFlag, velo, gateFlag, gate;
  } cases[] = {
      {"accent\tvelo=-20", 6, 0, 1, -20, 0, 100},
      {"tenuto\tadd=accent2\tgate=80", 1, 7, 0, 0, 1, 80},
      {"stacc.m\tsymbol=stacc.s2", 5, 0, 0, 0, 1, 75},
      {"accent\tadd=nothing", 6, 0, 1, 25, 0, 100},
  };
  for (const Case& c : cases) {
    std::unique_ptr<qocItemAccent> a = make(c.itemText);
    ASSERT_NE(a, nullptr) << c.itemText;
    EXPECT_EQ(a->symbol, c.symbol) << c.itemText;
    EXPECT_EQ(a->addSymbol, c.add) << c.itemText;
    EXPECT_EQ(a->veloFlag, c.veloFlag) << c.itemText;
    EXPECT_EQ(a->velo, c.velo) << c.itemText;
    EXPECT_EQ(a->gateFlag, c.gateFlag) << c.itemText;
    EXPECT_EQ(a->gate, c.gate) << c.itemText;
  }
}

TEST_F(qocItemAccentTest, VelocityOffsetsApplyOnlyWithTheirFlags) {
  std::unique_ptr<qocItemAccent> accent = make("accent\tvelo=-20");
  ASSERT_NE(accent, nullptr);
  // The offsets are added to the values passed in: 100 - 20 = 80, while the release of 64 stays
  // because its flag is off.
  int velocity = 100, release = 64;
  accent->applyOffsets(velocity, release);
  EXPECT_EQ(velocity, 80);
  EXPECT_EQ(release, 64);
  accent->offVelo = 10;  // its flag is off
  velocity = 100;
  accent->applyOffsets(velocity, release);
  EXPECT_EQ(velocity, 80);
  EXPECT_EQ(release, 64);
  // With the switches exchanged, the velocity keeps its 80 and the release becomes 64 + 10 = 74.
  accent->offVeloFlag = 1;
  accent->veloFlag = 0;
  velocity = 80;
  accent->applyOffsets(velocity, release);
  EXPECT_EQ(velocity, 80);
  EXPECT_EQ(release, 74);
  // An accent starts with its gate switched off, yet flagA is true after this: giving a gate value
  // is enough to switch it on.
  accent->setProperty("gate", "60");
  EXPECT_EQ(accent->levelA(), 60);
  EXPECT_TRUE(accent->flagA());
  // Compares addresses: the caller gets the item's own instrument record, not a copy of it.
  EXPECT_EQ(accent->textRecord(), &accent->instrument);
}

TEST_F(qocItemAccentTest, CurrentBlockRoundTripsByteForByte) {
  qocItemAccent accent;
  accent.symbol = 10;     // circle.half: stored as 17
  accent.addSymbol = 12;  // comma: stored as 10
  accent.veloFlag = 1;
  accent.velo = -20;
  accent.offVelo = 5;
  accent.gateFlag = 1;
  accent.gate = 80;
  accent.instrument.flag = 1;
  accent.instrument.type = 2;
  accent.instrument.name = "var3";
  qoByteBuffer out;
  ASSERT_TRUE(accent.writeBinary(out));
  // The version comes first, then the symbol in two bytes, low byte first. Flag and value pairs
  // follow for velocity, release and gate, with -20 as 0xEC and 80 as 0x50. The added symbol takes
  // two more bytes, and the instrument record closes the block with a version byte of its own.
  const std::vector<unsigned char> expected = {2, 17, 0, 1, 0xEC, 0,   5,   1,   0x50, 10,
                                               0, 0,  1, 2, 4,    'v', 'a', 'r', '3'};
  EXPECT_EQ(bytesOf(out), expected);
  qocItemAccent back;
  qoMemReader in(out.data, out.size);
  EXPECT_TRUE(back.readBinary(in));
  EXPECT_EQ(back.symbol, 10);
  EXPECT_EQ(back.addSymbol, 12);
  EXPECT_TRUE(back.instrument.equals(accent.instrument));
  // Symbols have different numbers in the block and in memory, so writing once more proves that
  // the two mappings undo each other: 17 is read as 10 and written as 17 again.
  qoByteBuffer again;
  back.writeBinary(again);
  EXPECT_EQ(bytesOf(again), expected);
}

TEST_F(qocItemAccentTest, OlderBlocksCarryTheOldSelection) {
  // Version 1: the old two-byte selection right after the symbol, and the
  // added symbol.
  const unsigned char v1[] = {1, 6, 0, 1, 3, 1, 10, 0, 0, 1, 90, 7, 0};
  qocItemAccent a;
  qoMemReader in1(v1, sizeof v1);
  // The pair 1, 3 after the symbol is the old selection, and becomes flag 1, type 2 and the name
  // "var3". The end position shows that no instrument record is expected at the end of this
  // version.
  EXPECT_TRUE(a.readBinary(in1));
  EXPECT_EQ(in1.position, (int)sizeof v1);
  EXPECT_EQ(a.symbol, 6);
  EXPECT_EQ(a.instrument.flag, 1);
  EXPECT_EQ(a.instrument.type, 2);
  EXPECT_TRUE(a.instrument.name == "var3");
  EXPECT_EQ(a.veloFlag, 1);
  EXPECT_EQ(a.velo, 10);
  EXPECT_EQ(a.gateFlag, 1);
  EXPECT_EQ(a.gate, 90);
  EXPECT_EQ(a.addSymbol, 7);

  // Version 0: the old selection and no added symbol.
  const unsigned char v0[] = {0, 3, 0, 1, 0, 0, 0, 1, 0xFB, 0, 100};
  qocItemAccent b;
  qoMemReader in0(v0, sizeof v0);
  // Flag 1 with number 0 selects type 1 with an empty name. The release offset is a signed byte,
  // so 0xFB is read as -5.
  EXPECT_TRUE(b.readBinary(in0));
  EXPECT_EQ(in0.position, (int)sizeof v0);
  EXPECT_EQ(b.symbol, 3);
  EXPECT_EQ(b.instrument.flag, 1);
  EXPECT_EQ(b.instrument.type, 1);
  EXPECT_TRUE(b.instrument.name == "");
  EXPECT_EQ(b.offVeloFlag, 1);
  EXPECT_EQ(b.offVelo, -5);
  EXPECT_EQ(b.gate, 100);
  EXPECT_EQ(b.addSymbol, 0);

  qocItemAccent cut;
  // Eight bytes end just after the release flag, so its value and the gate pair are missing and
  // the read has to fail.
  qoMemReader shortIn(v0, 8);
  EXPECT_FALSE(cut.readBinary(shortIn));
}

TEST_F(qocItemAccentTest, FreeFormatRule) {
  // Just some symbols are allowed, and they have to stand alone: 3 and 1 are each accepted, but 3
  // with 1 added is not. An accent without a symbol is incompatible as well.
  struct Case {
    int symbol, add;
    bool incompatible;
  } cases[] = {{1, 0, false},  {3, 0, false}, {6, 0, false}, {8, 0, false},
               {11, 0, false}, {2, 0, true},  {4, 0, true},  {7, 0, true},
               {17, 0, true},  {0, 0, true},  {3, 1, true},  {1, 6, true}};
  for (const Case& c : cases) {
    qocItemAccent a;
    a.symbol = c.symbol;
    a.addSymbol = c.add;
    EXPECT_EQ(a.isFreeIncompatible(), c.incompatible) << c.symbol << " " << c.add;
  }
  qocItemAccent a;
  EXPECT_FALSE(a.isStandalone());
  EXPECT_TRUE(a.isNoteMark());
}

TEST_F(qocItemAccentTest, ParametersFollowTheirTable) {
  qocItemAccent a;
  a.symbol = 3;
  // Each number gets its own value, 10 times the number, so a parameter that reached the wrong
  // field would show. Number 6 is past the table: setting it does nothing and reading it gives 0.
  for (int n = 1; n <= 5; ++n) a.setParam(n, 10 * n);
  a.setParam(6, 99);
  EXPECT_EQ(a.addSymbol, 10);
  EXPECT_EQ(a.instrument.type, 20);
  EXPECT_EQ(a.velo, 30);
  EXPECT_EQ(a.offVelo, 40);
  EXPECT_EQ(a.gate, 50);
  EXPECT_EQ(a.param(6), 0);
  // The switches start at 2 because parameter 1, the added symbol, has none; paramSwitchKind gives
  // 0 for it.
  for (int n = 2; n <= 5; ++n) a.setParamSwitch(n, 1);
  EXPECT_EQ(a.instrument.flag, 1);
  EXPECT_EQ(a.veloFlag, 1);
  EXPECT_EQ(a.offVeloFlag, 1);
  EXPECT_EQ(a.gateFlag, 1);
  EXPECT_EQ(a.paramSwitchKind(1), 0);
  EXPECT_EQ(a.paramSwitchKind(3), 1);
  EXPECT_EQ(a.paramSwitch(4), 1);
  EXPECT_EQ(a.paramSwitch(6), 0);
  // Text belongs to the instrument parameter; another number, such as 3, reads back as empty.
  a.setParamText(2, "strings");
  EXPECT_TRUE(a.instrument.name == "strings");
  EXPECT_TRUE(a.paramText(2) == "strings");
  EXPECT_TRUE(a.paramText(3) == "");
  // Indexed by parameter number; 0 and 6 lie outside the table and have group 0.
  const int groups[] = {0, 1, 1, 2, 2, 3, 0};
  for (int n = 0; n <= 6; ++n) EXPECT_EQ(a.propertyGroup(n), groups[n]) << n;
}

TEST_F(qocItemAccentTest, AddedMarkIsOfferedOnlyForTenutoAndStaccato) {
  // The values are symbol numbers, with 0 for no added mark. Staccato can take tenuto, accent or
  // accent2; tenuto has the same list without itself, and an accent takes nothing.
  struct Case {
    int symbol;
    std::vector<std::string> values;
  } cases[] = {
      {3, {"0", "1", "6", "7"}},
      {1, {"0", "6", "7"}},
      {6, {}},
  };
  for (const Case& c : cases) {
    qocItemAccent a;
    a.symbol = c.symbol;
    qoPtrList<int> basic, all;
    a.listProperties(basic);
    a.listGroupedProperties(all);
    std::vector<int> expectedAll = {2, 3, 4, 5};
    // Row 1 is listed just when there is something to choose. For symbol 6 the grouped list is
    // therefore 2 to 5 and the basic list is empty.
    if (!c.values.empty()) expectedAll.insert(expectedAll.begin(), 1);
    ASSERT_EQ(all.count(), (int)expectedAll.size()) << c.symbol;
    for (int i = 0; i < all.count(); ++i) EXPECT_EQ(all.get(i), expectedAll[i]);
    EXPECT_EQ(basic.count(), c.values.empty() ? 0 : 1) << c.symbol;

    qocItemParamList panel;
    int nextId = 100;
    // The field is made even when row 1 is not listed; for symbol 6 it is a choice without
    // entries, not null.
    std::unique_ptr<qocPropField> field(a.makePropertyField(panel, nextId, 1));
    qocPropChoice* choice = dynamic_cast<qocPropChoice*>(field.get());
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->cell->entryCount(), (int)c.values.size()) << c.symbol;
    for (int i = 0; i < (int)c.values.size(); ++i)
      EXPECT_EQ(std::string(choice->cell->values.get(i).text()), c.values[i]);
  }
  qocItemAccent a;
  qocItemParamList panel;
  int nextId = 100;
  std::unique_ptr<qocPropField> row2(a.makePropertyField(panel, nextId, 2));
  std::unique_ptr<qocPropField> row5(a.makePropertyField(panel, nextId, 5));
  EXPECT_NE(dynamic_cast<qocPropInstrument*>(row2.get()), nullptr);
  EXPECT_NE(dynamic_cast<qocPropSlider*>(row5.get()), nullptr);
}

TEST_F(qocItemAccentTest, CloneCopiesEverything) {
  std::unique_ptr<qocItemAccent> a = make("stacc\tadd=tenuto\tvelo=12");
  ASSERT_NE(a, nullptr);
  a->instrument.flag = 1;
  a->instrument.name = "x";
  a->offVeloFlag = 1;
  a->offVelo = -3;
  std::unique_ptr<qocItem> copy(a->clone());
  qocItemAccent* b = dynamic_cast<qocItemAccent*>(copy.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->symbol, 3);
  EXPECT_EQ(b->addSymbol, 1);
  EXPECT_EQ(b->velo, 12);
  EXPECT_EQ(b->veloFlag, 1);
  EXPECT_EQ(b->offVelo, -3);
  // The text gives no gate, so this 50 comes with the stacc keyword and has to survive the clone
  // too.
  EXPECT_EQ(b->gate, 50);
  EXPECT_TRUE(b->instrument.equals(a->instrument));
}

// A plain test without the fixture, so the global name tables are not set up and the symbol names
// have to resolve without them, in both directions.
TEST(qocItemAccent, WorksWithoutTheGlobalNameTables) {
  qocItemAccent a;
  a.setProperty("symbol", "accent2");
  EXPECT_EQ(a.symbol, 7);
  EXPECT_EQ(std::string(a.getProperty("symbol").text()), "accent2");
}

}  // namespace
