/*
 * Checks a decimal number stored as an integer mantissa and a count of decimals, so 1.5 with two
 * decimals has mantissa 150. Tables of cases push text, int and double values in, then compare the
 * mantissa or the formatted text. Two differences between the ways in matter: text is cut after
 * the last kept decimal and stops at nine digits, while setDouble rounds to the nearest step;
 * setInt, setDouble and add stop at the int limits instead.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "qoDecimal.h"
#include "qoStr.h"
#include "qoTrace.h"

// Writes the mantissa directly, past the nine-digit limit of parse, so that values such as INT_MIN
// can be formatted. decimals must be 0 to 9, since a refused count leaves 2 in place and the
// result is not checked here.
static qoDecimal withDecimals(int decimals, int mantissa) {
  qoDecimal d;
  d.setDecimals(decimals);
  d.mantissa = mantissa;
  return d;
}

TEST(qoDecimal, DefaultIsZeroWithTwoDecimals) {
  qoDecimal d;
  EXPECT_EQ(d.mantissa, 0);
  EXPECT_EQ(d.decimals, 2);
  EXPECT_EQ(d.integerDigits, 7);
  EXPECT_EQ(d.scale, 100);
  EXPECT_STREQ(d.format().text(), "0.00");
}

TEST(qoDecimal, ParseWithTwoDecimals) {
  struct Case {
    const char* text;
    int mantissa;
  } cases[] = {
      {"1.5", 150},
      {"1.567", 156},  // cut, not rounded
      {"", 0},
      {"--3", 300},  // two signs cancel
      {"3-", -300},
      {"-0.5", -50},
      {".5", 50},
      {"5.", 500},
      {"1.-5", 150},  // a sign among the decimals is skipped
      {"1,234.5", 123450},
      {"12a3.4b5", 12345},
      {"1.2.3", 123},
      {"1234567890", 999999999},  // ten significant digits
      {"-1234567890", -999999999},
      {"9999999.99", 999999999},
      {"10000000", 999999999},
      {"0000000001", 100},  // leading zeros are not significant
      {"000000000000012.5", 1250},
      {"-0000000000007", -700},
      {"00000000000", 0},
      {"0.0000000001", 0},
      {" 42 ", 4200},
      {"表1.5", 150},
  };
  // In 12a3.4b5 the letters drop out, leaving 123.45 and mantissa 12345. 9999999.99 just fits,
  // while 10000000 has eight integer digits where seven are allowed and becomes 999999999.
  for (const Case& c : cases) {
    qoDecimal d;
    EXPECT_TRUE(d.parse(c.text));
    EXPECT_EQ(d.mantissa, c.mantissa) << c.text;
    EXPECT_EQ(d.decimals, 2) << c.text;
  }
}

TEST(qoDecimal, ParseFollowsTheNumberOfDecimals) {
  struct Case {
    int decimals;
    const char* text;
    int mantissa;
  } cases[] = {
      {0, "12.9", 12},         {0, "-7", -7},           {0, "1234567890", 999999999},
      {0, "0001234567890", 999999999},                  {0, "000000000123456789", 123456789},
      {3, "1.5", 1500},        {3, "1.23456", 1234},    {9, "0.123456789", 123456789},
      {9, "1.5", 999999999},   {9, "000.000000001", 1}, {1, "-2.25", -22},
  };
  // More decimals leave less room before the point: with 9 there is no integer digit left, so 1.5
  // becomes 999999999 while 0.123456789 is kept whole. Cutting goes toward zero, as -2.25 with one
  // decimal gives -22.
  for (const Case& c : cases) {
    qoDecimal d;
    ASSERT_TRUE(d.setDecimals(c.decimals));
    d.parse(c.text);
    EXPECT_EQ(d.mantissa, c.mantissa) << c.decimals << " " << c.text;
  }
}

TEST(qoDecimal, Format) {
  struct Case {
    int decimals;
    int mantissa;
    const char* text;
  } cases[] = {
      {2, -50, "-0.50"},           {2, 12050, "120.50"},         {2, 0, "0.00"},
      {2, 5, "0.05"},              {2, 999999999, "9999999.99"}, {2, -999999999, "-9999999.99"},
      {0, 42, "42"},               {0, -42, "-42"},              {3, 5, "0.005"},
      {9, 123, "0.000000123"},     {1, -1, "-0.1"},              {0, INT_MIN, "-2147483648"},
      {2, INT_MAX, "21474836.47"},
  };
  // A mantissa of -50 must give -0.50: the integer part is 0 and cannot carry the sign itself.
  // INT_MIN is the edge, as its positive counterpart does not fit in an int.
  for (const Case& c : cases)
    EXPECT_STREQ(withDecimals(c.decimals, c.mantissa).format().text(), c.text) << c.decimals << " " << c.mantissa;
}

TEST(qoDecimal, FormattedTextReadsBackExactly) {
  for (int decimals : {0, 2, 5}) {
    for (int mantissa : {0, 1, -1, 7, 150, -12345, 99999, 999999999, -999999999}) {
      qoDecimal d = withDecimals(decimals, mantissa);
      qoDecimal back;
      // The reader needs the same number of decimals before it parses; 7 with five decimals is
      // 0.00007 and would be cut to 0 with two.
      back.setDecimals(decimals);
      back.parse(d.format());
      EXPECT_EQ(back.mantissa, mantissa) << decimals << " " << d.format().text();
    }
  }
}

TEST(qoDecimal, SetDecimalsKeepsTheMantissa) {
  qoDecimal d("120.5");
  ASSERT_EQ(d.mantissa, 12050);
  // The digits stay and the value moves: 12050 is 120.50 with two decimals, 12050 with none and
  // 0.000012050 with nine.
  EXPECT_TRUE(d.setDecimals(0));
  EXPECT_EQ(d.mantissa, 12050);
  EXPECT_EQ(d.decimals, 0);
  EXPECT_EQ(d.integerDigits, 9);
  EXPECT_EQ(d.scale, 1);
  EXPECT_STREQ(d.format().text(), "12050");

  EXPECT_TRUE(d.setDecimals(9));
  EXPECT_EQ(d.integerDigits, 0);
  EXPECT_EQ(d.scale, 1000000000);
  EXPECT_STREQ(d.format().text(), "0.000012050");
}

// 10 decimals would need a scale beyond 32 bits (and a scale that wrapped to
// 0 would divide by zero): such counts, as read from a damaged file, are
// refused and leave the value as it was.
TEST(qoDecimal, DecimalsOutsideZeroToNineAreRefused) {
  char folder[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
  std::string logPath = std::string(folder) + "qoDecimal_test.log";
  ASSERT_TRUE(traceOpen(logPath.c_str()));

  for (int n : {-1, 10, 32, 127, 200}) {
    qoDecimal d("1.5");
    EXPECT_FALSE(d.setDecimals(n)) << n;
    EXPECT_EQ(d.decimals, 2);
    EXPECT_EQ(d.integerDigits, 7);
    EXPECT_EQ(d.scale, 100);
    EXPECT_EQ(d.mantissa, 150);
  }

  // The log is read without closing the trace first, so each refusal must already have reached the
  // file. Five refused counts make five lines.
  std::ifstream in(logPath);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    EXPECT_NE(line.find("\" E:qoDecimal:1"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 5);
  in.close();
  DeleteFileA(logPath.c_str());
}

TEST(qoDecimal, PowersAndDigits) {
  qoDecimal d;
  EXPECT_EQ(d.pow10(-3), 1);
  EXPECT_EQ(d.pow10(0), 1);
  EXPECT_EQ(d.pow10(1), 10);
  EXPECT_EQ(d.pow10(9), 1000000000);

  d.mantissa = -12345;
  // Digits count from the right, starting at 0, and ignore the sign; positions past the last digit
  // give 0 and a negative position counts as 0.
  const int expected[] = {5, 4, 3, 2, 1, 0, 0};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(d.digit(n), expected[n]) << n;
  EXPECT_EQ(d.digit(-1), 5);
  EXPECT_EQ(d.digit(12), 0);
  d.mantissa = INT_MIN;  // 2147483648
  EXPECT_EQ(d.digit(9), 2);
  EXPECT_EQ(d.digit(0), 8);
}

TEST(qoDecimal, IntegerAndDoubleViews) {
  struct Case {
    int decimals;
    int mantissa;
    int integer;
    double real;
  } cases[] = {
      {2, -150, -1, -1.5}, {2, 199, 1, 1.99}, {2, -99, 0, -0.99}, {0, 42, 42, 42.0}, {3, 1500, 1, 1.5},
  };
  // toInt cuts toward zero: -150 gives -1 and -99 gives 0, where rounding down would give -2 and
  // -1.
  for (const Case& c : cases) {
    qoDecimal d = withDecimals(c.decimals, c.mantissa);
    EXPECT_EQ(d.toInt(), c.integer) << c.mantissa;
    EXPECT_DOUBLE_EQ(d.toDouble(), c.real) << c.mantissa;
  }

  qoDecimal d;
  EXPECT_TRUE(d.setInt(7));
  EXPECT_EQ(d.mantissa, 700);
  d.setDecimals(1);
  d.setInt(-3);
  EXPECT_EQ(d.mantissa, -30);
  d.setDecimals(2);
  d.setInt(INT_MAX);  // beyond 32 bits: saturates instead of wrapping
  EXPECT_EQ(d.mantissa, INT_MAX);
  d.setInt(INT_MIN);
  EXPECT_EQ(d.mantissa, INT_MIN);
}

// setDouble takes the nearest step: 0.29 * 100 is 28.999... in binary.
TEST(qoDecimal, SetDoubleRoundsToTheNearestStep) {
  struct Case {
    int decimals;
    double x;
    int mantissa;
  } cases[] = {
      {2, 0.29, 29},    {2, -0.29, -29},  {2, 0.129, 13},  {2, 1.5, 150}, {2, 0.125, 13},
      {2, -0.125, -13}, {0, 2.5, 3},      {0, 2.4, 2},     {3, 0.001, 1}, {2, 1e20, INT_MAX},
      {2, -1e20, INT_MIN}, {2, NAN, 0},
  };
  // Halves go away from zero: 0.125 is exact in binary, makes 12.5 steps and gives 13, its
  // negative -13. NaN gives 0 and values too large stop at the int limits, all with a true answer.
  for (const Case& c : cases) {
    qoDecimal d;
    d.setDecimals(c.decimals);
    EXPECT_TRUE(d.setDouble(c.x));
    EXPECT_EQ(d.mantissa, c.mantissa) << c.decimals << " " << c.x;
  }
}

TEST(qoDecimal, AssignmentsGoThroughText) {
  qoDecimal d;
  d = 0.129;  // "%lf" text 0.129000, cut to 2 decimals
  EXPECT_EQ(d.mantissa, 12);
  d = 0.29;
  EXPECT_EQ(d.mantissa, 29);
  d = -2.5;
  EXPECT_EQ(d.mantissa, -250);
  d = 1e300;  // a very long "%lf" text
  EXPECT_EQ(d.mantissa, 999999999);
  d = 5;
  EXPECT_EQ(d.mantissa, 500);
  d = -7;
  EXPECT_EQ(d.mantissa, -700);
  d = qoStr("3.14159");
  EXPECT_EQ(d.mantissa, 314);
  d = "2.5";
  EXPECT_EQ(d.mantissa, 250);

  qoDecimal text(qoStr("9.99"));
  EXPECT_EQ(text.mantissa, 999);
  EXPECT_EQ(text.decimals, 2);
}

TEST(qoDecimal, CopiesTakeAllFields) {
  qoDecimal source = withDecimals(4, -12345);
  qoDecimal copy(source);
  qoDecimal assigned;
  // The target starts with two decimals, so copying the mantissa alone would turn -1.2345 into
  // -123.45.
  assigned = source;
  qoDecimal viaAssign;
  EXPECT_TRUE(viaAssign.assign(source));
  for (const qoDecimal* d : {&copy, &assigned, &viaAssign}) {
    EXPECT_EQ(d->mantissa, -12345);
    EXPECT_EQ(d->decimals, 4);
    EXPECT_EQ(d->integerDigits, 5);
    EXPECT_EQ(d->scale, 10000);
    EXPECT_STREQ(d->format().text(), "-1.2345");
  }
}

TEST(qoDecimal, ClampAddSubtract) {
  struct Case {
    const char* value;
    int mantissa;
  } clamps[] = {{"5", 500}, {"-1", 0}, {"0", 0}, {"10", 1000}, {"10.01", 1000}, {"9.999", 999}};
  // The bounds are inclusive, and 9.999 is already cut to 9.99 when constructed, so it stays at
  // 999.
  for (const Case& c : clamps) {
    qoDecimal d(c.value);
    EXPECT_TRUE(d.clamp("0", "10.00"));
    EXPECT_EQ(d.mantissa, c.mantissa) << c.value;
  }

  qoDecimal d("1.25");
  EXPECT_TRUE(d.add("2.5"));
  EXPECT_EQ(d.mantissa, 375);
  EXPECT_TRUE(d.subtract("10"));
  EXPECT_EQ(d.mantissa, -625);
  EXPECT_STREQ(d.format().text(), "-6.25");
  EXPECT_TRUE(d.subtract("-6.255"));  // cut to 6.25 before subtracting
  EXPECT_EQ(d.mantissa, 0);

  // Set directly because parse cannot reach beyond 999999999; the sum would pass INT_MAX.
  d.mantissa = INT_MAX - 10;
  d.add("9999999.99");  // beyond 32 bits: saturates
  EXPECT_EQ(d.mantissa, INT_MAX);
}
