/*
 * Checks a table that maps instrument codes to names, categories, drum keys and code ranges. Codes
 * 1 to 128 are programs, 129 is the drum kit and 130 to 192 are single drums. The tests probe the
 * edges of these ranges, where out-of-range input gives an empty name or a fallback number.
 */
#include <gtest/gtest.h>

#include "midiGmNameTable.h"

namespace {

struct CodeCase {
  int code;
  const char* name;
  int category;
  // 60 is expected wherever the code has no drum key of its own, 130 included.
  int drumKey;
};

TEST(midiGmNameTable, NamesCategoriesAndDrumKeysOfCodes) {
  // Programs fall eight to a category: 21 gives (21 - 1) / 8 + 1 = 3. From 131 on the drum key is
  // the code less 104, so 140 gives 36.
  const CodeCase cases[] = {
      {1, "Grand Piano", 1, 60},   {21, "Read Organ", 3, 60},  {128, "Gunshot", 16, 60},
      {129, "Drums", 17, 60},      {130, "ﾊﾟｰｶｯｼｮﾝ", 18, 60}, {131, "High Q", 18, 27},
      {140, "B.D.", 18, 36},       {142, "S.D.", 18, 38},      {192, "Applaus", 18, 88},
      {0, "", 0, 60},              {193, "", 0, 60},           {-1, "", 0, 60},
  };
  midiGmNameTable table;
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(c.name, table.codeName(c.code).text());
    EXPECT_EQ(c.category, table.categoryOf(c.code));
    EXPECT_EQ(c.drumKey, table.drumKeyOf(c.code));
  }
}

// Escapes pin the bytes themselves; a plain literal would depend on the charset this file is
// compiled with.
TEST(midiGmNameTable, HalfWidthNameIsShiftJisAtRunTime) {
  // "ﾊﾟｰｶｯｼｮﾝ": half-width katakana are single bytes in code page 932.
  EXPECT_STREQ("\xCA\xDF\xB0\xB6\xAF\xBC\xAE\xDD", midiGmNameTable().codeName(130).text());
}

TEST(midiGmNameTable, KindAndCategoryNames) {
  midiGmNameTable table;
  EXPECT_STREQ("INST", table.kindName(1).text());
  EXPECT_STREQ("DRUM", table.kindName(2).text());
  EXPECT_STREQ("", table.kindName(3).text());
  EXPECT_STREQ("ピアノ", table.categoryName(1).text());
  EXPECT_STREQ("ドラムキット・パーカッション", table.categoryName(18).text());
  EXPECT_STREQ("", table.categoryName(0).text());
  EXPECT_STREQ("", table.categoryName(19).text());
}

TEST(midiGmNameTable, CategoryRanges) {
  struct RangeCase {
    int category;
    int first;
    int last;
  };
  // An unknown category still succeeds, with the range 0 to 192.
  const RangeCase cases[] = {{0, 1, 192}, {1, 1, 8}, {16, 121, 128}, {17, 129, 129},
                             {18, 130, 192}, {19, 0, 192}, {-1, 0, 192}};
  midiGmNameTable table;
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.category);
    // No expected range contains -5, so an output left unwritten fails the test.
    int first = -5;
    int last = -5;
    EXPECT_TRUE(table.categoryRange(c.category, &first, &last));
    EXPECT_EQ(c.first, first);
    EXPECT_EQ(c.last, last);
  }
}

TEST(midiGmNameTable, StoredCodeConversions) {
  midiGmNameTable table;
  // 1000 to 1127 map to the number less 870, past the last named code 192.
  const int external[][2] = {{1, 1}, {128, 128}, {129, 0}, {201, 129}, {999, 0},
                             {1000, 130}, {1127, 257}, {1128, 0}, {0, 0}};
  for (const auto& c : external) EXPECT_EQ(c[1], table.fromExternalCode(c[0])) << c[0];
  // Here 1027 to 1088 lose 896 (1027 gives 131, whose drum key is 27); the rest of 1000 to 1127
  // becomes 130.
  const int drums[][2] = {{999, 0}, {1000, 130}, {1026, 130}, {1027, 131},
                          {1088, 192}, {1089, 130}, {1127, 130}, {1128, 0}};
  for (const auto& c : drums) EXPECT_EQ(c[1], table.drumFromExternalCode(c[0])) << c[0];
  // A converted code beyond the name range has no name.
  EXPECT_STREQ("", table.codeName(table.fromExternalCode(1127)).text());
}

TEST(midiGmNameTable, CodeKindsAndProgramDefault) {
  midiGmNameTable table;
  EXPECT_FALSE(table.isDrumCode(128));
  EXPECT_TRUE(table.isDrumCode(129));
  EXPECT_TRUE(table.isDrumKitCode(129));
  EXPECT_FALSE(table.isDrumKitCode(130));
  EXPECT_FALSE(table.isDrumKeyCode(129));
  EXPECT_TRUE(table.isDrumKeyCode(130));
  EXPECT_EQ(64, table.programOrDefault(64));
  EXPECT_EQ(1, table.programOrDefault(0));
  EXPECT_EQ(1, table.programOrDefault(129));
}

}  // namespace
