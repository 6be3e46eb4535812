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

}  // namespace
