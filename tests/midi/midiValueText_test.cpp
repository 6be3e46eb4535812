/*
 * Checks how value, offset, scaling and data-format texts turn into numbers. Each table row goes
 * straight into one free function, with no state shared between rows, and a failing row prints its
 * text.
 */
#include <gtest/gtest.h>

#include "midiValueText.h"

namespace midiValueTextTest {

// Prefixes are matched in lower case only. "ml:" joins two 7-bit bytes, high one first: 01 7F is 1
// * 128 + 127 = 255. Malformed text gives 0, the same result as a real zero.
TEST(midiValueText, ParseValueText) {
  const struct {
    const char* text;
    int want;
  } cases[] = {
      {"", 0},           {"100", 100},      {"-5", -5},       {"ml:40 00", 8192},
      {"ml:01 7F", 255}, {"ml:7F 7F", 16383}, {"ml:7F\t7F", 16383}, {"ml:123", 0},
      {"ml:", 0},        {"h:7F", 127},     {"h:", 0},        {"h:100", 256},
      {"ml", 0},         {"x:12", 0},       {"ML:40 00", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parseValueText(c.text), c.want) << c.text;
}

TEST(midiValueText, ValueOffsetOf) {
  const struct {
    const char* text;
    int want;
  } cases[] = {
      {"ofs.n", 64},   {"ofs.n2", 8192}, {"ofs.ml", 8192},    {"ofs.n4", 32768},
      {"64", 64},      {"ofs.N", 0},     {"ml:40 00", 8192},  {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(valueOffsetOf(c.text), c.want) << c.text;
}

// The whole text has to match: another case or a trailing blank gives 0.
TEST(midiValueText, ScalingKindOf) {
  EXPECT_EQ(scalingKindOf("m.fade"), 1);
  EXPECT_EQ(scalingKindOf("m.Fade"), 0);
  EXPECT_EQ(scalingKindOf(""), 0);
  EXPECT_EQ(scalingKindOf("m.fade "), 0);
}

TEST(midiValueText, DataFormatOf) {
  const struct {
    const char* text;
    int format;
    int bytes;
  } cases[] = {
      {"n", 1, 1},     {"n4", 2, 4},     {"ml", 3, 2},   {"lm", 4, 2},   {"n*3", 5, 3},
      {"t*16", 6, 16}, {"n*8*2", 5, 8},  {"x", 0, 0},    {"", 0, 0},     {"x*5", 0, 5},
      {"n*", 1, 1},    {"N", 0, 0},
  };
  for (const auto& c : cases) {
    // No row expects -99, so a count left unwritten fails, also where the format is 0 ("x*5" still
    // gives 5).
    int bytes = -99;
    EXPECT_EQ(dataFormatOf(c.text, &bytes), c.format) << c.text;
    EXPECT_EQ(bytes, c.bytes) << c.text;
  }
}

// Text without a count gives 1 here, even when empty, where dataFormatOf gives 0 bytes.
TEST(midiValueText, TextFormatOf) {
  const struct {
    const char* text;
    int format;
    int count;
  } cases[] = {
      {"t*8", 2, 8}, {"n*16", 1, 16}, {"x*4", 0, 4}, {"n", 1, 1}, {"t", 0, 1}, {"ml", 0, 1}, {"", 0, 1},
  };
  for (const auto& c : cases) {
    int count = -99;
    EXPECT_EQ(textFormatOf(c.text, &count), c.format) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
  }
}

}  // namespace midiValueTextTest
