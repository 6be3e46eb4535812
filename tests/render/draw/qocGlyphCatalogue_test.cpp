/*
 * Checks the table that tells how each glyph code is made for print. entry() maps a code to a way
 * of making it, a family, an index or text, and a size; role() says separately whether the code is
 * printed, screen-only or without a role. The tests sample single glyphs, then sweep the code
 * range for placeholders, then look at texts, volta numbers and framed codes. No font is loaded.
 */
#include "qocGlyphCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>

typedef qocGlyphCatalogue Cat;

namespace {

// One expected row for a code made from a single family glyph; the loop below requires kGlyph for
// each row.
struct GlyphCase {
  int code;
  Cat::Family family;
  int index;
  Cat::Size size;
};

TEST(qocGlyphCatalogue, GlyphCodesNameTheirFamilyIndexAndSize) {
  const GlyphCase cases[] = {
      {1, Cat::kDraw, 2, Cat::kFull},          {3, Cat::kDraw, 6, Cat::kFull},
      {14, Cat::kTempo, 21, Cat::kFull},       {19, Cat::kTempo, 20, Cat::kFull},
      {20, Cat::kMusic, 1, Cat::kFull},        {27, Cat::kMusic, 8, Cat::kFull},
      {30, Cat::kMusic, 62, Cat::kFull},       {41, Cat::kSig, 20, Cat::kFull},
      {43, Cat::kSig, 2, Cat::kFull},          {48, Cat::kMusic, 13, Cat::kFull},
      {60, Cat::kMusic, 36, Cat::kFull},       {79, Cat::kMusic, 28, Cat::kFull},
      {91, Cat::kMusic, 50, Cat::kFull},       {100, Cat::kItalic, 71, Cat::kFull},
      {128, Cat::kItalic, 71, Cat::kThreeQuarter}, {149, Cat::kItalic, 14, Cat::kThreeQuarter},
      {212, Cat::kItalic, 25, Cat::kThreeQuarter}, {227, Cat::kMusic, 11, Cat::kHalf},
      {236, Cat::kMusic, 96, Cat::kFull},      {259, Cat::kSans, 33, Cat::kFull},
      {267, Cat::kSans, 98, Cat::kFull},       {286, Cat::kSans, 25, Cat::kHalf},
      {303, Cat::kSans, 8, Cat::kHalf},        {310, Cat::kSans, 9, Cat::kHalf},
      {313, Cat::kMusic, 86, Cat::kFull},      {320, Cat::kMusic, 91, Cat::kFull},      {321, Cat::kMusic, 75, Cat::kFull},
      {335, Cat::kMusic, 68, Cat::kFull},      {341, Cat::kMusic, 107, Cat::kFull},
  };
  for (const GlyphCase& c : cases) {
    const Cat::Entry e = Cat::entry(c.code);
    EXPECT_EQ(Cat::kGlyph, e.make) << c.code;
    EXPECT_EQ(c.family, e.family) << c.code;
    EXPECT_EQ(c.index, e.index) << c.code;
    EXPECT_EQ(c.size, e.size) << c.code;
  }
}

// Odd codes give sans index 8 and even ones 9, so 303 is 8 and 304 is 9.
TEST(qocGlyphCatalogue, OpenAndCloseParenthesesAlternateFrom303To310) {
  for (int code = 303; code <= 310; ++code)
    EXPECT_EQ(code % 2 ? 8 : 9, Cat::entry(code).index) << code;
}

TEST(qocGlyphCatalogue, PlaceholdersAreExactlyTheCodesWithoutPrintForm) {
  // The sweep starts below 0 and runs past the last used code, because entry() must answer a
  // placeholder, music glyph 0, for numbers outside the table as well.
  for (int code = -1; code <= 360; ++code) {
    const bool expected = code <= 0 || code == 5 || code == 6 || code == 49 || code == 120 ||
                          code == 148 || (code >= 173 && code <= 177) ||
                          code >= 345;
    const Cat::Entry e = Cat::entry(code);
    EXPECT_EQ(expected, e.make == Cat::kPlaceholder) << code;
    if (expected) {
      EXPECT_EQ(Cat::kMusic, e.family) << code;
      EXPECT_EQ(0, e.index) << code;
    }
  }
  // A placeholder still carries a size, so 148 is not interchangeable with the full-size ones.
  EXPECT_EQ(Cat::kThreeQuarter, Cat::entry(148).size);
}

TEST(qocGlyphCatalogue, TextsVoltaNumbersAndFramedCodes) {
  EXPECT_EQ(Cat::kText, Cat::entry(344).make);
  EXPECT_STREQ("Repeat & F.O.", Cat::entry(344).text1);
  EXPECT_EQ(Cat::kItalic, Cat::entry(344).family);
  EXPECT_STREQ("N.C.", Cat::entry(262).text1);
  EXPECT_EQ(Cat::kSans, Cat::entry(262).family);
  EXPECT_STREQ("unison", Cat::entry(168).text1);
  EXPECT_EQ(Cat::kThreeQuarter, Cat::entry(168).size);

  EXPECT_EQ(Cat::kTwoTexts, Cat::entry(161).make);
  EXPECT_STREQ("8", Cat::entry(161).text1);
  EXPECT_STREQ("va", Cat::entry(161).text2);
  // The first part is empty but must not be null, since EXPECT_STREQ tells the two apart.
  EXPECT_STREQ("", Cat::entry(163).text1);
  EXPECT_STREQ("15", Cat::entry(163).text2);

  EXPECT_EQ(Cat::kVoltaNumber, Cat::entry(178).make);
  // The characters run on with the codes: 185 is 178 + 7, which gives '1' + 7 = '8'. The letter n
  // follows at 186.
  EXPECT_EQ('1', Cat::entry(178).character);
  EXPECT_EQ('8', Cat::entry(185).character);
  EXPECT_EQ('n', Cat::entry(186).character);
  EXPECT_EQ(Cat::kThreeQuarter, Cat::entry(186).size);

  EXPECT_EQ(Cat::kFramed, Cat::entry(198).make);
  EXPECT_EQ('1', Cat::entry(198).character);
  // For framed codes the index names the glyph inside the frame, and the character says what it
  // shows.
  EXPECT_EQ(12, Cat::entry(198).index);
  EXPECT_EQ('n', Cat::entry(202).character);
  EXPECT_EQ(2, Cat::entry(202).index);
  EXPECT_EQ(Cat::kHalf, Cat::entry(202).size);
}

// The role does not follow from the entry: 5 and 347 are placeholders in print yet have a screen
// role, while 81 has no role although its entry is not a placeholder.
TEST(qocGlyphCatalogue, RolesSeparateScreenOnlyAndUnusedCodes) {
  EXPECT_EQ(Cat::kNoRole, Cat::role(0));
  EXPECT_EQ(Cat::kNoRole, Cat::role(120));
  EXPECT_EQ(Cat::kNoRole, Cat::role(81));
  EXPECT_EQ(Cat::kNoRole, Cat::role(350));
  EXPECT_EQ(Cat::kScreenOnly, Cat::role(5));
  EXPECT_EQ(Cat::kPrinted, Cat::role(238));
  EXPECT_EQ(Cat::kScreenOnly, Cat::role(347));
  EXPECT_EQ(Cat::kPrinted, Cat::role(60));
  EXPECT_EQ(Cat::kPrinted, Cat::role(344));
}

}  // namespace
