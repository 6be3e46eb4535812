/*
 * Checks the tools' small text and number conversions with tables of input and expected answer.
 * The cases dwell on the edges: rounding, parts out of range, unreadable text and empty input.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "qoStr.h"
#include "qoToolFormat.h"

namespace {

TEST(qoToolFormat, DurationText) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {0.25, "250 ﾐﾘ秒"},      {3725, "1 時間 2 分"},  {3600, "1 時間 0 分"},
      {7325.9, "2 時間 2 分"},  {125, "2 分 5 秒"},     {60, "1 分 0 秒"},
      {59.999, "59 秒"},        {1, "1 秒"},           {0, "0 ﾐﾘ秒"},
      {0.0015, "1 ﾐﾘ秒"},
  };
  // The largest unit picks the form and the rest is cut, not rounded: 7325.9 is 2 hours with 125.9
  // seconds left, so 2 minutes, and the seconds are dropped.
  for (const Case& c : cases) EXPECT_EQ(durationText(c.seconds), c.text) << c.seconds;
}

TEST(qoToolFormat, PackedDates) {
  struct Case {
    int year, month, day;
    int packed;
    const char *date, *yearText, *monthText, *dayText;
  } cases[] = {
      {2020, 13, 5, 20200005, "2020-00-05", "2020", "", "05"},
      {2024, 2, 29, 20240229, "2024-02-29", "2024", "02", "29"},
      {2024, 1, 32, 20240100, "2024-01-00", "2024", "01", ""},
      {10000, 12, 31, 1231, "0000-12-31", "", "12", "31"},
      {-1, 0, 0, 0, "0000-00-00", "", "", ""},
      {0, 1, 1, 101, "0000-01-01", "", "01", "01"},
      {9999, 12, 1, 99991201, "9999-12-01", "9999", "12", "01"},
  };
  // Packed as year * 10000 + month * 100 + day, a part out of range becoming 0: 2020, 13, 5 gives
  // 20200000 + 0 + 5. dateText prints such a part as zeros, the single-part texts leave it empty.
  for (const Case& c : cases) {
    int packed = packDate(c.year, c.month, c.day);
    EXPECT_EQ(packed, c.packed) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(dateText(packed), c.date) << packed;
    EXPECT_EQ(yearText(packed), c.yearText) << packed;
    EXPECT_EQ(monthText(packed), c.monthText) << packed;
    EXPECT_EQ(dayText(packed), c.dayText) << packed;
  }
}

TEST(qoToolFormat, NoteNumbers) {
  struct Case {
    const char* name;
    int key;
  } cases[] = {
      {"C4", 60},  {"A4", 69},  {"C", 0},     {"Cx", 60},  {"F#3", 54}, {"Bb2", 46},
      {"A+4", 70}, {"E-4", 63}, {"", 69},     {"G9", 127}, {"B9", 127}, {"Cb-", 59},
      {"Cb", -1},  {"x4", 69},  {"c4", 69},   {"C#", 1},   {"D0", 14},  {"Gb9", 126},
  };
  // The key is letter + accidental + 12 * (octave + 1): F#3 is 5 + 1 + 48 = 54. An unknown letter
  // gives 69, an unreadable octave counts as 4, and B9, at 131, is limited to 127.
  for (const Case& c : cases) {
    // C flat with the end of the text lies below key 0: limited to 0.
    int expected = c.key < 0 ? 0 : c.key;
    EXPECT_EQ(noteNumber(c.name), expected) << c.name;
  }
}

TEST(qoToolFormat, BasicColours) {
  const unsigned long expected[16] = {
      RGB(0x00, 0x00, 0x00), RGB(0xFF, 0x00, 0x00), RGB(0x00, 0xFF, 0x00), RGB(0x00, 0x3F, 0xFF),
      RGB(0xFF, 0x3F, 0xFF), RGB(0xFF, 0xFF, 0x00), RGB(0x00, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF),
      RGB(0x3F, 0x3F, 0x3F), RGB(0x00, 0x00, 0x7F), RGB(0x7F, 0x00, 0x00), RGB(0x00, 0x7F, 0x00),
      RGB(0x7F, 0x00, 0x7F), RGB(0x00, 0x7F, 0x7F), RGB(0x7F, 0x7F, 0x00), RGB(0x7F, 0x7F, 0x7F),
  };
  for (int i = 0; i < 16; ++i) EXPECT_EQ(basicColour(i), expected[i]) << i;
  // Out of range answers 0, which is also black at index 0.
  EXPECT_EQ(basicColour(16), 0u);
  EXPECT_EQ(basicColour(-1), 0u);
}

TEST(qoToolFormat, NarrowHexText) {
  const unsigned char bytes[] = {0x00, 0x0A, 0xFF, 0x10};
  // Bytes below 0x10 get one digit, so the blanks are needed to tell bytes apart.
  EXPECT_EQ(hexTextNarrow(bytes, 1), "0");
  EXPECT_EQ(hexTextNarrow(bytes + 1, 1), "A");
  EXPECT_EQ(hexTextNarrow(bytes + 2, 1), "FF");
  EXPECT_EQ(hexTextNarrow(bytes, 4), "0 A FF 10");
  EXPECT_EQ(hexTextNarrow(bytes, 0), "");
  EXPECT_EQ(hexTextNarrow(bytes, -3), "");
}

}  // namespace
