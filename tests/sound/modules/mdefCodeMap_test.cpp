#include <gtest/gtest.h>

#include "mdefCodeMap.h"

namespace {

// Each pair's storing and reading operation over codes around its domain.
TEST(mdefCodeMap, PairsKeepTheirDomainAndMapTheRestToTheirDefault) {
  mdefCodeMap map;
  for (int code = -2; code <= 200; ++code) {
    int oneOrTwo = code == 1 || code == 2 ? code : 0;
    EXPECT_EQ(map.storeNoteOffMode(code), oneOrTwo) << code;
    EXPECT_EQ(map.readNoteOffMode(code), code == 2 ? 2 : 1) << code;
    EXPECT_EQ(map.storeTemperOutMode(code), oneOrTwo) << code;
    EXPECT_EQ(map.readTemperOutMode(code), oneOrTwo) << code;
    EXPECT_EQ(map.storeVendorFlag(code), code == 1 ? 1 : 0) << code;
    EXPECT_EQ(map.readVendorFlag(code), code == 1 ? 1 : 0) << code;
    EXPECT_EQ(map.storeKind(code), oneOrTwo) << code;
    EXPECT_EQ(map.readKind(code), oneOrTwo) << code;
    int category = code >= 1 && code <= 18 ? code : 0;
    EXPECT_EQ(map.storeCategory(code), category) << code;
    EXPECT_EQ(map.readCategory(code), category) << code;
    int instrument = code >= 1 && code <= 192 ? code : 0;
    EXPECT_EQ(map.storeInstrumentCode(code), instrument) << code;
    EXPECT_EQ(map.readInstrumentCode(code), instrument) << code;
  }
}

// Output-form kinds 3..15 are stored as 1..13; 2 and 16 lie outside.
TEST(mdefCodeMap, OutFormKindsRoundTrip) {
  mdefCodeMap map;
  for (int kind = 3; kind <= 15; ++kind) {
    EXPECT_EQ(map.storeOutFormKind(kind), kind - 2) << kind;
    EXPECT_EQ(map.readOutFormKind(map.storeOutFormKind(kind)), kind) << kind;
  }
  for (int code : {-1, 0, 1, 2, 16, 255}) EXPECT_EQ(map.storeOutFormKind(code), 0) << code;
  for (int stored : {-1, 0, 14, 15, 255}) EXPECT_EQ(map.readOutFormKind(stored), 0) << stored;
}

TEST(mdefCodeMap, InstrumentCodeEdges) {
  mdefCodeMap map;
  EXPECT_EQ(map.storeInstrumentCode(192), 192);
  EXPECT_EQ(map.storeInstrumentCode(193), 0);
  EXPECT_EQ(map.readInstrumentCode(65535), 0);
  EXPECT_EQ(map.readCategory(19), 0);
  EXPECT_EQ(map.readCategory(18), 18);
  // A note-off mode outside the pair is stored as 0 and reads back as 1.
  EXPECT_EQ(map.readNoteOffMode(map.storeNoteOffMode(3)), 1);
}

// The pairs that keep a range 1..last both ways, each over codes around it.
TEST(mdefCodeMap, RangePairsKeepOneToTheirLastCode) {
  mdefCodeMap map;
  struct Pair {
    const char* name;
    int (mdefCodeMap::*store)(int) const;
    int (mdefCodeMap::*read)(int) const;
    int last;
  };
  const Pair pairs[] = {
      {"element kind", &mdefCodeMap::storeElementKind, &mdefCodeMap::readElementKind, 4},
      {"control type", &mdefCodeMap::storeControlType, &mdefCodeMap::readControlType, 3},
      {"page kind", &mdefCodeMap::storePageKind, &mdefCodeMap::readPageKind, 3},
      {"page scope", &mdefCodeMap::storePageScope, &mdefCodeMap::readPageScope, 3},
      {"system command", &mdefCodeMap::storeSysCommandCode, &mdefCodeMap::readSysCommandCode, 1},
      {"command list section", &mdefCodeMap::storeCommandListSection, &mdefCodeMap::readCommandListSection, 6},
      {"data entry", &mdefCodeMap::storeDataEntryMode, &mdefCodeMap::readDataEntryMode, 2},
  };
  for (const Pair& pair : pairs) {
    for (int code = -2; code <= 300; ++code) {
      int kept = code >= 1 && code <= pair.last ? code : 0;
      EXPECT_EQ((map.*pair.store)(code), kept) << pair.name << " " << code;
      EXPECT_EQ((map.*pair.read)(code), kept) << pair.name << " " << code;
    }
  }
}

// Files keep "gain" (4) and "aux" (9) last: every internal code maps to a
// distinct stored one and back.
TEST(mdefCodeMap, ChannelCommandCodesMoveGainAndAuxLast) {
  mdefCodeMap map;
  const int table[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 55}, {5, 4}, {8, 7}, {9, 56}, {10, 8}, {51, 49}, {56, 54}};
  for (const auto& row : table) {
    EXPECT_EQ(map.storeChCommandCode(row[0]), row[1]) << row[0];
    EXPECT_EQ(map.readChCommandCode(row[1]), row[0]) << row[1];
  }
  bool seen[57] = {};
  for (int code = 1; code <= 56; ++code) {
    int stored = map.storeChCommandCode(code);
    ASSERT_GE(stored, 1);
    ASSERT_LE(stored, 56);
    EXPECT_FALSE(seen[stored]) << code;
    seen[stored] = true;
    EXPECT_EQ(map.readChCommandCode(stored), code);
  }
  for (int code : {-1, 0, 57, 255}) {
    EXPECT_EQ(map.storeChCommandCode(code), 0) << code;
    EXPECT_EQ(map.readChCommandCode(code), 0) << code;
  }
}

}  // namespace
