/*
 * Checks the fixed name tables in both directions: find calls turn a keyword into its code,
 * keyword and label calls turn a code into text. An unknown word gives 0 and a code outside the
 * table gives an empty text, so callers need no range check. The last test covers the global
 * instance, which the others do without.
 */
#include "qoaNameTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(qoaNameTables, LookupsAreExactAndZeroMeansNone) {
  qoaNameTables t;
  EXPECT_EQ(t.findArticulation("accent2"), 7);
  EXPECT_EQ(t.findArticulation("Accent2"), 0);
  EXPECT_EQ(t.findArticulation(""), 0);
  EXPECT_EQ(t.findArticulation("foot.down"), 17);
  EXPECT_EQ(t.findPlacement("center"), 2);
  EXPECT_EQ(t.findPlacement("off"), 0);
  // Only the table's own spelling matches: condactor is code 1, and conductor gives 0 like any
  // unknown word.
  EXPECT_EQ(t.findPartKind("condactor"), 1);
  EXPECT_EQ(t.findPartKind("conductor"), 0);
  EXPECT_EQ(t.findClef("space"), 0);
  EXPECT_EQ(t.findClef("perc"), 4);
  EXPECT_EQ(t.findNoteHead("mute.st"), 5);
}

TEST(qoaNameTables, ArticulationKeywordsByCode) {
  qoaNameTables t;
  const char* names[] = {"",       "tenuto",  "stacc.m", "stacc",      "stacc.s1",    "stacc.s2",
                         "accent", "accent2", "circle",  "circle.bar", "circle.half", "plus",
                         "comma",  "breath",  "play.up", "play.down",  "foot.up",     "foot.down"};
  for (int code = 0; code <= 17; ++code) {
    EXPECT_EQ(std::string(t.articulationKeyword(code)), names[code]) << code;
    // Codes 1 to 17 must survive the way back: 7 gives accent2, and accent2 gives 7.
    if (code > 0) {
      EXPECT_EQ(t.findArticulation(names[code]), code);
    }
  }
  EXPECT_EQ(std::string(t.articulationKeyword(18)), "");
  EXPECT_EQ(std::string(t.articulationKeyword(-1)), "");
}

TEST(qoaNameTables, LabelsByKind) {
  qoaNameTables t;
  EXPECT_EQ(std::string(t.noteHeadLabel(6)), "");
  EXPECT_EQ(std::string(t.noteHeadLabel(1)), "休符");
  EXPECT_EQ(std::string(t.hitStyleLabel(2)), "ｵｰﾌﾟﾝ");
  EXPECT_EQ(std::string(t.moduleKindLabel(12)), "Roland SD-50");
  EXPECT_EQ(std::string(t.dataKindKeyword(31)), "local.ch.prm");
  EXPECT_EQ(std::string(t.dataKindLabel(29)), "６．０ミキサ");
  EXPECT_EQ(std::string(t.commandTargetKeyword(9)), "save.wave");
}

TEST(qoaNameTables, GlobalInstance) {
  EXPECT_EQ(qoaNameTables::instance(), nullptr);
  ASSERT_TRUE(qoaNameTables::createGlobal());
  ASSERT_NE(qoaNameTables::instance(), nullptr);
  EXPECT_TRUE(qoaNameTables::destroyGlobal());
  EXPECT_EQ(qoaNameTables::instance(), nullptr);
}

}  // namespace
