#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qocItemDrawRecorder.h"
#include "qocItemFactory.h"
#include "qocItemParamList.h"
#include "qocItemSig.h"
#include "qocPartBar.h"
#include "qocPropChoice.h"
#include "qocPropSigCompound.h"
#include "qocPropText.h"
#include "qocSigTree.h"
#include "qocSigUnitList.h"

namespace {

typedef std::vector<unsigned char> SigBytes;

// The standard patterns are a program-wide service; each test has its own.
class qocItemSigTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocSigUnitList::createGlobal());
    qocSigUnitList::instance()->loadDefaults();
  }
  void TearDown() override { qocSigUnitList::destroyGlobal(); }

  std::unique_ptr<qocItemSig> make(const char* itemText) {
    return std::unique_ptr<qocItemSig>(dynamic_cast<qocItemSig*>(factory.createFromText(itemText)));
  }

  qocItemFactory factory;
};

// The children of node as "count/unit" joined by commas, each with its own
// children in braces: the subdivision's text form.
std::string sigGroupsText(const qocSigTree* node) {
  std::string text;
  for (int i = 0; i < node->children.count(); ++i) {
    const qocSigTree* child = node->children.get(i);
    if (i > 0) text += ",";
    text += std::to_string(child->count) + "/" + std::to_string(child->unit);
    if (child->children.count() > 0) text += "{" + sigGroupsText(child) + "}";
  }
  return text;
}

struct SigNode {
  int index, parent, unit, count;
};

// A stored record: format byte 0, denominator, numerator, compound,
// display code, the node count and the nodes.
SigBytes sigRecord(int den, int num, int compound, int display, const std::vector<SigNode>& nodes) {
  SigBytes bytes = {0, (unsigned char)den, (unsigned char)num, (unsigned char)compound,
                    (unsigned char)display, (unsigned char)nodes.size(),
                    (unsigned char)(nodes.size() >> 8)};
  for (const SigNode& n : nodes) {
    bytes.push_back((unsigned char)n.index);
    bytes.push_back((unsigned char)(n.index >> 8));
    bytes.push_back((unsigned char)n.parent);
    bytes.push_back((unsigned char)(n.parent >> 8));
    bytes.push_back((unsigned char)n.unit);
    bytes.push_back((unsigned char)n.count);
  }
  return bytes;
}

// bytes without their last n.
SigBytes sigCut(SigBytes bytes, size_t n) {
  bytes.resize(bytes.size() - n);
  return bytes;
}

SigBytes sigWritten(const qocItemSig& item) {
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  return byteBufferContent(out);
}

bool sigRead(qocItemSig& item, const SigBytes& bytes) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  return item.readBinary(in);
}

// What draw adds at (100, 50) with the fixed-metrics font; the drawing
// holds a glyph before, which draw must clear.
std::vector<qocDrawCall> sigDrawCalls(qocItemSig& item) {
  qocTestMusicFont font;
  qocDrawRecorder drawing;
  drawing.addGlyph(0, 0, &font, 99, 4, 4, 0);
  EXPECT_EQ(item.draw(drawing, 100, 50, &font), 0);
  return drawing.calls;
}

// One digit string above (num) and below (den) the centre line y = 50.
qocDrawCall sigTop(int x, const char* digits) {
  return digitsCall(x, 42, digits, 32, 4, 4);
}
qocDrawCall sigBottom(int x, const char* digits) {
  return digitsCall(x, 58, digits, 32, 4, 4);
}
qocDrawCall sigGlyph(int x, int code, int h) {
  return glyphCall(x, 50, code, h, 4);
}

TEST_F(qocItemSigTest, NewSignatureIsFourFourWithoutGroups) {
  qocItemSig sig;
  EXPECT_EQ(sig.typeCode, 6);
  EXPECT_EQ(sig.numerator, 4);
  EXPECT_EQ(sig.denominator, 4);
  EXPECT_EQ(sig.compound, 0);
  EXPECT_EQ(sig.display, 0);
  ASSERT_NE(sig.subdivision, nullptr);
  EXPECT_EQ(sig.subdivision->count, 4);
  EXPECT_EQ(sig.subdivision->unit, 4);
  EXPECT_EQ(sig.subdivision->children.count(), 0);  // not rebuilt at construction
  EXPECT_TRUE(sig.isStaffSignature());
  EXPECT_EQ(sig.adjustY(3, 7, 1, 1), 0);
  EXPECT_FALSE(sig.isFreeIncompatible());
}

// Given a meter, the rebuild composes its groups from the standard patterns.
TEST_F(qocItemSigTest, MetersRebuildToTheirGroups) {
  const struct {
    int num, den;
    const char* groups;
    int compound;
  } cases[] = {
      {3, 4, "2/8,2/8,2/8", 0},
      {6, 8, "3/8,3/8", 1},
      {3, 8, "3/8", 0},
      {7, 8, "4/8{4/16,4/16},3/8", 0},
      {5, 4, "6/8,2/8,2/8", 0},
      {13, 16, "4/16{4/32,4/32},4/16{4/32,4/32},3/16,2/16", 0},
      {10, 4, "2/8,2/8,2/8,2/8,2/8,2/8,2/8,2/8,2/8,2/8", 0},
      {4, 4, "4/8{4/16,4/16},4/8{4/16,4/16}", 0},
      {12, 8, "3/8,3/8,3/8,3/8", 1},
      {9, 16, "3/16,3/16,3/16", 1},
      {11, 8, "4/8{4/16,4/16},4/8{4/16,4/16},3/8", 0},
      {1, 4, "2/8{4/16}", 0},
      {2, 2, "4/8{4/16,4/16},4/8{4/16,4/16}", 0},
      {4, 5, "", 0},  // no pattern for a denominator of 5
      {0, 4, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den));
    qocItemSig sig;
    sig.compound = 1 - c.compound;  // the rebuild sets the flag either way
    EXPECT_TRUE(sig.setSignature(c.den, c.num));
    EXPECT_EQ(sig.numerator, c.num);
    EXPECT_EQ(sig.denominator, c.den);
    EXPECT_EQ(sig.subdivision->count, c.num);
    EXPECT_EQ(sig.subdivision->unit, c.den);
    EXPECT_EQ(sigGroupsText(sig.subdivision), c.groups);
    EXPECT_EQ(sig.compound, c.compound);
  }
}

TEST_F(qocItemSigTest, GroupsAreReducedDownToTheDenominator) {
  qocItemSig sig;
  sig.setSignature(4, 4);
  const qocSigTree* half = sig.subdivision->children.get(0);
  EXPECT_EQ(half->reducedCount, 2);  // 4/8 becomes 2/4
  EXPECT_EQ(half->reducedUnit, 4);
  EXPECT_EQ(half->children.get(0)->reducedCount, 1);  // 4/16 becomes 1/4
  EXPECT_EQ(half->children.get(0)->reducedUnit, 4);
  sig.setSignature(16, 13);
  const qocSigTree* group = sig.subdivision->children.get(0);
  EXPECT_EQ(group->reducedCount, 4);  // 4/16 stays at the limit 16
  EXPECT_EQ(group->reducedUnit, 16);
  EXPECT_EQ(group->children.get(0)->reducedCount, 2);  // 4/32 becomes 2/16
  EXPECT_EQ(group->children.get(0)->reducedUnit, 16);
}

// Every path that changes the numerator or denominator rebuilds at once; a
// change of the display or the compound flag does not.
TEST_F(qocItemSigTest, EveryMeterChangeRebuilds) {
  std::unique_ptr<qocItemSig> sig = make("sig\tbeat=6\tbase=8");
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sigGroupsText(sig->subdivision), "3/8,3/8");
  EXPECT_EQ(sig->compound, 1);
  sig->setProperty("hukugou", "0");
  sig->setProperty("disp", "multi");
  EXPECT_EQ(sigGroupsText(sig->subdivision), "3/8,3/8");
  EXPECT_EQ(sig->compound, 0);
  sig->setParam(1, 3);
  EXPECT_EQ(sigGroupsText(sig->subdivision), "3/8");
  sig->setParam(2, 4);
  EXPECT_EQ(sigGroupsText(sig->subdivision), "2/8,2/8,2/8");
  sig->setParamText(1, "2");
  EXPECT_EQ(sigGroupsText(sig->subdivision), "2/8,2/8");
  sig->setProperty("sig", "6/8");
  EXPECT_EQ(sigGroupsText(sig->subdivision), "3/8,3/8");
  EXPECT_EQ(sig->compound, 1);
  sig->setProperty("data", "0 0 0 0 1 4 3");
  EXPECT_EQ(sigGroupsText(sig->subdivision), "2/8,2/8,2/8");
}

// The edit paths keep numerator and denominator within 1..64; "sig" keeps
// them within what the stored byte holds, 0 included.
TEST_F(qocItemSigTest, MeterValuesAreClampedByTheirPath) {
  const struct {
    const char* itemText;
    int num, den;
  } cases[] = {
      {"sig\tbeat=100", 64, 4},   {"sig\tbase=0", 4, 1},       {"sig\tbeat=-5\tbase=65", 1, 64},
      {"sig\tsig=100/0", 100, 0}, {"sig\tsig=300/512", 255, 255}, {"sig\tsig=-3/4", 0, 4},
      {"sig\tsig=7", 7, 0},       {"sig\tsig=/8", 0, 8},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSig> sig = make(c.itemText);
    ASSERT_NE(sig, nullptr) << c.itemText;
    EXPECT_EQ(sig->numerator, c.num) << c.itemText;
    EXPECT_EQ(sig->denominator, c.den) << c.itemText;
  }
  qocItemSig sig;
  EXPECT_TRUE(sig.setParam(1, 65));
  EXPECT_TRUE(sig.setParam(2, -1));
  EXPECT_EQ(sig.param(1), 64);
  EXPECT_EQ(sig.param(2), 1);
  EXPECT_TRUE(sig.setParamText(1, "0"));
  EXPECT_EQ(sig.numerator, 1);
  EXPECT_EQ(sig.paramText(1), "1");
}

TEST_F(qocItemSigTest, ParametersAndPropertyTexts) {
  qocItemSig sig;
  EXPECT_TRUE(sig.setParam(3, 2));
  EXPECT_TRUE(sig.setParam(4, 1));
  EXPECT_TRUE(sig.setParam(9, 5));  // nothing to set
  EXPECT_EQ(sig.param(3), 2);
  EXPECT_EQ(sig.param(4), 1);
  EXPECT_EQ(sig.param(9), 0);
  EXPECT_TRUE(sig.setParamText(2, "16"));  // only the numerator has a text
  EXPECT_EQ(sig.denominator, 4);
  EXPECT_EQ(sig.paramText(2), "");

  const struct {
    const char* value;
    int display;
  } names[] = {{"normal", 0}, {"symbol", 1}, {"multi", 2}, {"full", 3}};
  for (const auto& n : names) {
    EXPECT_TRUE(sig.setProperty("disp", n.value));
    EXPECT_EQ(sig.display, n.display) << n.value;
    EXPECT_EQ(sig.getProperty("disp"), n.value);
  }
  for (const char* other : {"Full", "", "2", "symbols"}) {
    sig.setProperty("disp", other);
    EXPECT_EQ(sig.display, 3) << other;  // unchanged
  }
  sig.setParam(3, 7);
  EXPECT_EQ(sig.getProperty("disp"), "");

  std::unique_ptr<qocItemSig> text = make("sig\tbeat=5\tbase=16\thukugou=1\tix=30\tiy=-2\talign=left");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getProperty("beat"), "5");
  EXPECT_EQ(text->getProperty("base"), "16");
  EXPECT_EQ(text->getProperty("hukugou"), "1");
  EXPECT_EQ(text->startPos, 30);  // the base's keys
  EXPECT_EQ(text->startRow, -2);
  EXPECT_EQ(text->getProperty("align"), "left");
  EXPECT_EQ(text->getProperty("sig"), "");
  EXPECT_EQ(text->getProperty("data"), "");
  qoStr itemText("unchanged");
  text->itemText(itemText);
  EXPECT_EQ(itemText, "unchanged");  // no item text of its own
}

TEST_F(qocItemSigTest, BeatUnitIsDottedOnlyInCompoundMeter) {
  const struct {
    const char* itemText;
    int unit, count;
  } cases[] = {
      {"sig\tsig=6/8", 8, 3},
      {"sig\tsig=3/8", 8, 1},
      {"sig\tsig=12/8", 8, 3},
      {"sig\tsig=6/8\thukugou=0", 8, 1},
      {"sig\tsig=4/4\thukugou=1", 4, 1},  // not a multiple of 3
      {"sig\tsig=9/16", 16, 3},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSig> sig = make(c.itemText);
    ASSERT_NE(sig, nullptr) << c.itemText;
    int unit = 0, count = 0;
    EXPECT_TRUE(sig->beatUnit(unit, count));
    EXPECT_EQ(unit, c.unit) << c.itemText;
    EXPECT_EQ(count, c.count) << c.itemText;
  }
}

TEST_F(qocItemSigTest, BarLengthFollowsTheMeter) {
  const struct {
    int num, den, ticksPerQuarter, ticks, units50;
  } cases[] = {
      {4, 4, 480, 1920, 50}, {6, 8, 480, 1440, 37}, {3, 8, 480, 720, 18},
      {13, 16, 480, 1560, 40}, {5, 4, 96, 480, 62}, {255, 1, 1000000, 1020000000, 12750},
  };
  for (const auto& c : cases) {
    qocItemSig sig;
    sig.setSignature(c.den, c.num);
    EXPECT_EQ(sig.durationTicks(c.ticksPerQuarter), c.ticks) << c.num << "/" << c.den;
    EXPECT_EQ(sig.lengthFor(50), c.units50) << c.num << "/" << c.den;
  }
}

// A denominator of 0 ("sig" and old records hold it) is kept and never
// divided by: the lengths are 0 and the item logs the check.
TEST_F(qocItemSigTest, ZeroDenominatorGivesNoLength) {
  qoTraceCapture log;
  std::unique_ptr<qocItemSig> sig = make("sig\tsig=3/0");
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sig->denominator, 0);
  EXPECT_EQ(sig->durationTicks(480), 0);
  EXPECT_EQ(sig->lengthFor(50), 0);
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qocItemSig:3", "E:qocItemSig:4"}));

  qocPartBar bar;
  bar.resolution = 480;
  bar.addItem(sig.release());
  bar.rebuildMeter();
  EXPECT_EQ(bar.meterLength(), 0);

  qocItemSig stored;
  ASSERT_TRUE(sigRead(stored, sigRecord(0, 4, 0, 0, {{0, -1, 0, 4}})));
  EXPECT_EQ(stored.denominator, 0);
  EXPECT_EQ(stored.durationTicks(480), 0);
}

TEST_F(qocItemSigTest, FreeFormatsHoldOnlyCommonMetersInNormalStyle) {
  const struct {
    const char* itemText;
    bool incompatible;
  } cases[] = {
      {"sig\tsig=2/2", false},  {"sig\tsig=2/4", false},  {"sig\tsig=3/4", false},
      {"sig\tsig=4/4", false},  {"sig\tsig=6/8", false},  {"sig\tsig=9/8", false},
      {"sig\tsig=12/8", false}, {"sig\tsig=3/8", true},   {"sig\tsig=5/4", true},
      {"sig\tsig=4/2", true},   {"sig.44", true},         {"sig\tdisp=multi", true},
      {"sig\tdisp=full", true}, {"sig.44\tdisp=normal", false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSig> sig = make(c.itemText);
    ASSERT_NE(sig, nullptr) << c.itemText;
    EXPECT_EQ(sig->isFreeIncompatible(), c.incompatible) << c.itemText;
  }
}

// Each style draws the glyphs it shows: the fraction, the sign, the groups
// joined by plus signs, or the fraction with the groups in parentheses.
TEST_F(qocItemSigTest, StylesDrawTheirGlyphs) {
  const struct {
    const char* itemText;
    std::vector<qocDrawCall> calls;
  } cases[] = {
      {"sig\tsig=3/4", {sigTop(100, "3"), sigBottom(100, "4")}},
      {"sig.44", {sigGlyph(100, 30, 4)}},
      {"sig.22", {sigGlyph(100, 31, 4)}},
      {"sig\tsig=3/4\tdisp=symbol", {sigTop(100, "3"), sigBottom(100, "4")}},
      {"sig\tsig=7/8\tdisp=multi",
       {sigTop(100, "4"), sigBottom(100, "8"), sigGlyph(103, 42, 1), sigTop(114, "3"),
        sigBottom(114, "8")}},
      {"sig\tsig=7/8\tdisp=full",
       {sigTop(100, "7"), sigBottom(100, "8"), sigGlyph(105, 28, 1), sigTop(118, "4"),
        sigBottom(118, "8"), sigGlyph(121, 42, 1), sigTop(132, "3"), sigBottom(132, "8"),
        sigGlyph(137, 29, 1)}},
      // The wider of the two numbers sets the fraction's width.
      {"sig\tsig=13/16\tdisp=multi",
       {sigTop(100, "4"), sigBottom(100, "16"), sigGlyph(106, 42, 1), sigTop(120, "4"),
        sigBottom(120, "16"), sigGlyph(126, 42, 1), sigTop(140, "3"), sigBottom(140, "16"),
        sigGlyph(146, 42, 1), sigTop(160, "2"), sigBottom(160, "16")}},
      // One group: the plain fraction.
      {"sig\tsig=3/8\tdisp=multi", {sigTop(100, "3"), sigBottom(100, "8")}},
      {"sig\tsig=3/8\tdisp=full", {sigTop(100, "3"), sigBottom(100, "8")}},
      {"sig\tsig=12/8", {sigTop(100, "12"), sigBottom(100, "8")}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<qocItemSig> sig = make(c.itemText);
    ASSERT_NE(sig, nullptr) << c.itemText;
    EXPECT_EQ(sigDrawCalls(*sig), c.calls) << c.itemText;
  }

  // Styles outside 0..3 draw as the normal style.
  qocItemSig other;
  other.setSignature(4, 3);
  other.setParam(3, 9);
  EXPECT_EQ(sigDrawCalls(other), (std::vector<qocDrawCall>{sigTop(100, "3"), sigBottom(100, "4")}));
  // Without a font nothing is drawn.
  qocDrawRecorder drawing;
  EXPECT_EQ(other.draw(drawing, 0, 0, nullptr), 0);
  EXPECT_TRUE(drawing.calls.empty());
}

// A stored denominator of 0 shows its stored groups instead of a fraction,
// in the normal style and in the symbol style alike.
TEST_F(qocItemSigTest, ZeroDenominatorDrawsItsGroups) {
  const std::vector<qocDrawCall> groups = {sigTop(100, "1"), sigBottom(100, "4"),
                                           sigGlyph(103, 42, 1), sigTop(114, "1"),
                                           sigBottom(114, "4")};
  for (int display : {0, 1}) {
    qocItemSig sig;
    ASSERT_TRUE(sigRead(sig, sigRecord(0, 4, 0, display, {{0, -1, 0, 4}, {1, 0, 8, 2}, {2, 0, 8, 2}})));
    EXPECT_EQ(sigDrawCalls(sig), groups) << display;
  }
}

// Written as 12/8 it reads back as the same item and writes the same bytes.
TEST_F(qocItemSigTest, TwelveEightRoundTripsByteForByte) {
  std::unique_ptr<qocItemSig> sig = make("sig\tsig=12/8");
  ASSERT_NE(sig, nullptr);
  const SigBytes expected = sigRecord(
      8, 12, 1, 0, {{0, -1, 8, 12}, {1, 0, 8, 3}, {2, 0, 8, 3}, {3, 0, 8, 3}, {4, 0, 8, 3}});
  SigBytes written = sigWritten(*sig);
  EXPECT_EQ(written, expected);

  qocItemSig back;
  ASSERT_TRUE(sigRead(back, written));
  EXPECT_EQ(back.numerator, 12);
  EXPECT_EQ(back.denominator, 8);
  EXPECT_EQ(back.compound, 1);
  EXPECT_EQ(back.display, 0);
  ASSERT_NE(back.subdivision, nullptr);
  EXPECT_EQ(back.subdivision->index, 0);
  EXPECT_EQ(back.subdivision->parentIndex, -1);
  EXPECT_EQ(sigGroupsText(back.subdivision), "3/8,3/8,3/8,3/8");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(back.subdivision->children.get(i)->index, i + 1);
    EXPECT_EQ(back.subdivision->children.get(i)->parentIndex, 0);
  }
  EXPECT_EQ(sigWritten(back), expected);
}

TEST_F(qocItemSigTest, RecordNumbersDeeperTreesInPreOrder) {
  std::unique_ptr<qocItemSig> sig = make("sig\tsig=7/8\tdisp=full");
  ASSERT_NE(sig, nullptr);
  // 7/8: 4/8 with its two 4/16, then 3/8.
  EXPECT_EQ(sigWritten(*sig),
            sigRecord(8, 7, 0, 3, {{0, -1, 8, 7}, {1, 0, 8, 4}, {2, 1, 16, 4}, {3, 1, 16, 4}, {4, 0, 8, 3}}));
  // The display passes through the stored code: 1..3 stay, anything else is 0.
  sig->display = 5;
  EXPECT_EQ(sigWritten(*sig)[4], 0);
  qocItemSig back;
  SigBytes stored = sigRecord(4, 4, 0, 9, {});
  ASSERT_TRUE(sigRead(back, stored));
  EXPECT_EQ(back.display, 0);
}

// A record keeps its stored groups: reading does not rebuild them, it
// only reduces them to the stored denominator.
TEST_F(qocItemSigTest, ReadingKeepsTheStoredGroups) {
  qocItemSig sig;
  ASSERT_TRUE(sigRead(sig, sigRecord(4, 4, 0, 2,
                                     {{0, -1, 4, 4}, {1, 0, 8, 2}, {2, 0, 8, 2}, {3, 0, 8, 2}, {4, 0, 8, 2}})));
  EXPECT_EQ(sigGroupsText(sig.subdivision), "2/8,2/8,2/8,2/8");
  EXPECT_EQ(sig.subdivision->children.get(3)->reducedCount, 1);
  EXPECT_EQ(sig.subdivision->children.get(3)->reducedUnit, 4);
  EXPECT_EQ(sig.display, 2);

  // Of several roots, which the writer never makes, the last one is kept.
  qocItemSig roots;
  ASSERT_TRUE(sigRead(roots, sigRecord(8, 6, 1, 0, {{0, -1, 4, 4}, {1, 0, 8, 2}, {2, -1, 8, 6}, {3, 2, 8, 3}, {4, 1, 16, 4}})));
  EXPECT_EQ(roots.subdivision->count, 6);
  EXPECT_EQ(sigGroupsText(roots.subdivision), "3/8");
}

// Records the writer cannot make are refused with their check: the item
// keeps its meter and groups, and no half-built tree is left.
TEST_F(qocItemSigTest, BrokenRecordsAreRefused) {
  const struct {
    const char* what;
    SigBytes bytes;
    const char* line;
  } cases[] = {
      {"header cut short", {0, 8, 6}, "E:qocItemSig:5"},
      {"count past the end",
       sigCut(sigRecord(4, 4, 0, 0, {{0, -1, 4, 4}, {1, 0, 8, 2}, {2, 0, 8, 2}}), 1),
       "E:qocItemSig:5"},
      {"count of 65535", {0, 4, 4, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 4, 4}, "E:qocItemSig:5"},
      {"parent is itself", sigRecord(4, 4, 0, 0, {{0, -1, 4, 4}, {1, 1, 8, 2}}), "E:qocItemSig:6"},
      {"parent comes later", sigRecord(4, 4, 0, 0, {{0, -1, 4, 4}, {1, 2, 8, 2}, {2, 0, 8, 2}}), "E:qocItemSig:6"},
      {"parent past the nodes", sigRecord(4, 4, 0, 0, {{0, -1, 4, 4}, {1, 9, 8, 2}}), "E:qocItemSig:6"},
      {"no root", sigRecord(4, 4, 0, 0, {{0, 1, 4, 4}, {1, 0, 8, 2}}), "E:qocItemSig:7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qocItemSig sig;
    sig.setSignature(8, 6);
    sig.setParam(3, 2);
    qoTraceCapture log;
    EXPECT_FALSE(sigRead(sig, c.bytes));
    EXPECT_EQ(log.messages(), std::vector<std::string>{c.line});
    EXPECT_EQ(sig.numerator, 6);
    EXPECT_EQ(sig.denominator, 8);
    EXPECT_EQ(sig.compound, 1);
    EXPECT_EQ(sig.display, 2);
    ASSERT_NE(sig.subdivision, nullptr);
    EXPECT_EQ(sigGroupsText(sig.subdivision), "3/8,3/8");
  }
}

// A record without nodes leaves the item without a tree; everything that
// uses the tree then does without it.
TEST_F(qocItemSigTest, RecordWithoutNodesLeavesNoTree) {
  qocItemSig sig;
  ASSERT_TRUE(sigRead(sig, sigRecord(4, 5, 0, 3, {})));
  EXPECT_EQ(sig.subdivision, nullptr);
  EXPECT_EQ(sig.numerator, 5);
  EXPECT_EQ(sigDrawCalls(sig), (std::vector<qocDrawCall>{sigTop(100, "5"), sigBottom(100, "4")}));
  sig.setParam(3, 2);
  EXPECT_EQ(sigDrawCalls(sig), (std::vector<qocDrawCall>{sigTop(100, "5"), sigBottom(100, "4")}));
  EXPECT_TRUE(sig.setParam(1, 6));
  EXPECT_EQ(sig.subdivision, nullptr);
  EXPECT_EQ(sig.durationTicks(480), 2880);
  EXPECT_EQ(sigWritten(sig), sigRecord(4, 6, 0, 2, {}));
  std::unique_ptr<qocItem> copy(sig.clone());
  EXPECT_EQ(dynamic_cast<qocItemSig*>(copy.get())->subdivision, nullptr);

  // Copying a treeless item drops the target's tree.
  qocItemSig target;
  target.copyFrom(sig);
  EXPECT_EQ(target.subdivision, nullptr);
  EXPECT_EQ(target.numerator, 6);
}

TEST_F(qocItemSigTest, WriterAnswersABufferThatRunsOut) {
  qocItemSig sig;
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return sig.writeBinary(out); },
                                   sigRecord(4, 4, 0, 0, {{0, -1, 4, 4}}));
}

// The old formats' "data" text: display, compound, two unused words, the
// group count and (unit, count) pairs; the rebuild sets the final flag.
TEST_F(qocItemSigTest, DataTextSetsTheWholeSignature) {
  const struct {
    const char* data;
    int num, den, display, compound;
    const char* groups;
  } cases[] = {
      {"1 2 0 0 2 8 3 8 3", 6, 8, 1, 1, "3/8,3/8"},
      {"0 0 0 0 0", 4, 4, 0, 0, "4/8{4/16,4/16},4/8{4/16,4/16}"},
      {"", 4, 4, 0, 0, "4/8{4/16,4/16},4/8{4/16,4/16}"},
      {"0\t2\r\n9 9 1\n4 3", 3, 4, 0, 0, "2/8,2/8,2/8"},
      {"2  0 0 0 1  16  5", 5, 16, 0, 0, "3/16,2/16"},
      // A count beyond the words written stops at the end of the text.
      {"0 0 0 0 2000000000 4 3", 3, 4, 0, 0, "2/8,2/8,2/8"},
      {"0 0 0 0 3 8 3 4", 3, 4, 0, 0, "2/8,2/8,2/8"},
      // Values the stored byte cannot hold are clamped to it.
      {"0 0 0 0 2 8 200 8 200", 255, 8, 0, 1, nullptr},
      {"0 0 0 0 1 1000 3", 3, 255, 0, 0, ""},
      {"0 0 0 0 -1", 0, 8, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    std::unique_ptr<qocItemSig> sig = make("sig\tsig=7/8\tdisp=full");
    ASSERT_NE(sig, nullptr);
    EXPECT_TRUE(sig->setProperty("data", c.data));
    EXPECT_EQ(sig->numerator, c.num);
    EXPECT_EQ(sig->denominator, c.den);
    EXPECT_EQ(sig->display, c.display);
    EXPECT_EQ(sig->compound, c.compound);
    if (c.groups) {
      EXPECT_EQ(sigGroupsText(sig->subdivision), c.groups);
    }
  }
}

TEST_F(qocItemSigTest, CopiesOwnTheirTree) {
  std::unique_ptr<qocItemSig> sig = make("sig\tsig=7/8\tdisp=full\tix=12");
  ASSERT_NE(sig, nullptr);
  std::unique_ptr<qocItem> item(sig->clone());
  qocItemSig* copy = dynamic_cast<qocItemSig*>(item.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->serial, sig->serial);
  EXPECT_EQ(copy->startPos, 12);
  EXPECT_EQ(copy->numerator, 7);
  EXPECT_EQ(copy->denominator, 8);
  EXPECT_EQ(copy->display, 3);
  ASSERT_NE(copy->subdivision, nullptr);
  EXPECT_NE(copy->subdivision, sig->subdivision);
  EXPECT_EQ(sigGroupsText(copy->subdivision), "4/8{4/16,4/16},3/8");
  EXPECT_EQ(copy->subdivision->children.get(1)->reducedCount, 3);
  copy->subdivision->clearChildren();
  EXPECT_EQ(sigGroupsText(sig->subdivision), "4/8{4/16,4/16},3/8");

  // Copying itself keeps its tree; an item of another class gives only the
  // base fields.
  sig->copyFrom(*sig);
  EXPECT_EQ(sigGroupsText(sig->subdivision), "4/8{4/16,4/16},3/8");
  qocItem plain;
  plain.startPos = 99;
  sig->copyFrom(plain);
  EXPECT_EQ(sig->startPos, 99);
  EXPECT_EQ(sig->numerator, 7);
  EXPECT_EQ(sigGroupsText(sig->subdivision), "4/8{4/16,4/16},3/8");
}

TEST_F(qocItemSigTest, MovingKeepsTheRow) {
  qocItemSig sig;
  sig.startPos = 10;
  sig.startRow = 3;
  EXPECT_TRUE(sig.moveStart(120, 2));
  EXPECT_EQ(sig.startPos, 130);
  EXPECT_EQ(sig.startRow, 3);
}

TEST_F(qocItemSigTest, PropertyRows) {
  qocItemSig sig;
  qoPtrList<int> grouped;
  qoPtrList<int> shown;
  sig.listGroupedProperties(grouped);
  sig.listProperties(shown);
  ASSERT_EQ(grouped.count(), 4);
  ASSERT_EQ(shown.count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(grouped.get(i), i + 1);
    EXPECT_EQ(shown.get(i), i + 1);
    EXPECT_EQ(sig.propertyGroup(i + 1), 1);
  }
  EXPECT_EQ(sig.propertyGroup(5), 0);

  qocItemParamList panel;
  int nextId = 100;
  sig.buildPropertyFields(panel, nextId);
  ASSERT_EQ(panel.fields.count(), 4);
  std::vector<std::string> texts;
  for (int i = 0; i < panel.cells.count(); ++i) {
    int kind = panel.cells.get(i)->kind;
    if (kind == 3 || kind == 4) texts.push_back(panel.cells.get(i)->text().text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"分子", "分母", "表記方法", "複合拍子"}));

  qocPropText* beats = dynamic_cast<qocPropText*>(panel.fields.get(0));
  ASSERT_NE(beats, nullptr);
  EXPECT_EQ(beats->cell->width, 40);
  qocPropChoice* base = dynamic_cast<qocPropChoice*>(panel.fields.get(1));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->cell->width, 40);
  ASSERT_EQ(base->cell->entryCount(), 7);
  const char* values[7] = {"1", "2", "4", "8", "16", "32", "64"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(base->cell->values.get(i), values[i]);
    EXPECT_EQ(base->cell->labels.get(i), values[i]);
  }
  qocPropChoice* style = dynamic_cast<qocPropChoice*>(panel.fields.get(2));
  ASSERT_NE(style, nullptr);
  ASSERT_EQ(style->cell->entryCount(), 4);
  const char* styleValues[4] = {"0", "2", "3", "1"};
  const char* styleLabels[4] = {"標準", "内訳表記", "詳細表記", "記号表記"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(style->cell->values.get(i), styleValues[i]);
    EXPECT_EQ(style->cell->labels.get(i), styleLabels[i]);
  }
  EXPECT_NE(dynamic_cast<qocPropSigCompound*>(panel.fields.get(3)), nullptr);

  // The rows write through the parameters, with their clamps and rebuild.
  panel.loadAll();
  EXPECT_EQ(beats->cell->text(), "4");
  beats->cell->enterText("90");
  beats->onCellChanged(beats->cellId);
  EXPECT_EQ(sig.numerator, 64);
  base->cell->pick(3);
  base->onCellChanged(base->cellId);
  EXPECT_EQ(sig.denominator, 8);
  EXPECT_EQ(sig.subdivision->count, 64);
  EXPECT_EQ(sig.subdivision->unit, 8);
  style->cell->pick(1);
  style->onCellChanged(style->cellId);
  EXPECT_EQ(sig.display, 2);

  for (int number : {0, 5, -1}) EXPECT_EQ(sig.makePropertyField(panel, nextId, number), nullptr) << number;
}

}  // namespace
