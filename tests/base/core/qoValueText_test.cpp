/*
 * Pins down the exact bytes that the text conversions give, mostly as tables of an input and its
 * expected result. Results of type qoStr pass through bytesOf, so that a plain std::string
 * comparison covers length and content. Two small fakes take the place of the list and the text
 * measurer that some functions work on, and record what they are handed. The double-byte literals
 * count as two bytes per character, which the lengths and cut positions below depend on. The local
 * time function is state shared by the whole process, so the test that replaces it has to put the
 * earlier one back.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <ctime>
#include <string>
#include <vector>

#include "qoStr.h"
#include "qoValueText.h"

// Copies by length and not up to the first zero byte, so a wrong length or a zero inside the text
// makes a comparison fail.
static std::string bytesOf(const qoStr& s) {
  return std::string(s.text(), s.length());
}

// The two digits are a minimum width: 5 gives "+05", while 100 keeps all three digits. Zero takes
// the plus sign.
TEST(qoValueText, SignedAndOffsetTexts) {
  EXPECT_EQ(bytesOf(signedText(-5)), "-05");
  EXPECT_EQ(bytesOf(signedText(5)), "+05");
  EXPECT_EQ(bytesOf(signedText(0)), "+00");
  EXPECT_EQ(bytesOf(signedText(-100)), "-100");
  EXPECT_EQ(bytesOf(signedText(100)), "+100");
  EXPECT_EQ(bytesOf(twoDigitText(7)), "07");
  // The low bound picks the form: with -12 the value is shown as a signed offset, "+03", with 0 as
  // a plain three-digit number, "003".
  EXPECT_EQ(bytesOf(offsetText(-12, 12, 3)), "+03");
  EXPECT_EQ(bytesOf(offsetText(0, 127, 3)), "003");
  EXPECT_EQ(bytesOf(offsetText(-12, 12, -3)), "-03");
  EXPECT_EQ(bytesOf(offsetText(-12, 0, 3)), "+03");  // high takes no part
  EXPECT_EQ(bytesOf(offsetTextWide(-12, 12, 3)), "+003");
  EXPECT_EQ(bytesOf(offsetTextWide(0, 127, 3)), "0003");
  EXPECT_EQ(bytesOf(offsetTextWide(-12, 12, -3)), "-003");
}

// Leading units that are zero are dropped, but a zero below a shown unit stays, as in "1 h 0 m".
// 3725.5 is 1 * 3600 + 2 * 60 + 5.5.
TEST(qoValueText, SecondsText) {
  EXPECT_EQ(bytesOf(secondsText(3725.5)), "1 h 2 m 5.500 s");
  EXPECT_EQ(bytesOf(secondsText(75.25)), "1 m 15.250 s");
  EXPECT_EQ(bytesOf(secondsText(2.5)), "2.500 s");
  EXPECT_EQ(bytesOf(secondsText(0)), "0.000 s");
  EXPECT_EQ(bytesOf(secondsText(3600)), "1 h 0 m 0.000 s");
  // Ten million seconds hold more milliseconds than an int.
  EXPECT_EQ(bytesOf(secondsText(1e7)), "2777 h 46 m 40.000 s");
}

// Here the leading unit is unpadded and the ones after it have a fixed width, two digits for
// minutes and seconds and three for milliseconds. 3723004 is 3600000 + 2 * 60000 + 3 * 1000 + 4.
TEST(qoValueText, MillisecondsText) {
  const struct {
    int ms;
    const char* want;
  } cases[] = {{0, "0 ms"},
               {5, "5 ms"},
               {1500, "1 s 500 ms"},
               {60000, "1 m 00 s 000 ms"},
               {61005, "1 m 01 s 005 ms"},
               {3600000, "1 h 00 m 00 s 000 ms"},
               {3723004, "1 h 02 m 03 s 004 ms"}};
  for (const auto& c : cases) EXPECT_EQ(bytesOf(millisecondsText(c.ms)), c.want) << c.ms;
}

// The index counts from 0, and the number in front tells how many whole alphabets were passed: 52
// = 2 * 26 + 0 gives "2a". The first alphabet has no number.
TEST(qoValueText, ColumnLetters) {
  EXPECT_EQ(bytesOf(columnLetters(0)), "a");
  EXPECT_EQ(bytesOf(columnLetters(25)), "z");
  EXPECT_EQ(bytesOf(columnLetters(26)), "1a");
  EXPECT_EQ(bytesOf(columnLetters(27)), "1b");
  EXPECT_EQ(bytesOf(columnLetters(52)), "2a");
}

// The octave is note / 12 - 1, so 60 gives C4 and 12 gives C0. Notes 0 to 11 would be octave -1
// and show a blank instead. The sharp sign comes after the octave, as in "C4#".
TEST(qoValueText, NoteTexts) {
  EXPECT_EQ(bytesOf(noteNumberText(60)), "060:C4");
  EXPECT_EQ(bytesOf(noteNumberText(61)), "061:C4#");
  EXPECT_EQ(bytesOf(noteNumberText(0)), "000:C ");
  EXPECT_EQ(bytesOf(noteNumberText(11)), "011:B ");
  EXPECT_EQ(bytesOf(noteNumberText(12)), "012:C0");
  EXPECT_EQ(bytesOf(noteNumberText(127)), "127:G9");
  EXPECT_EQ(bytesOf(noteNumberText(128)), "");
  EXPECT_EQ(bytesOf(noteNumberText(-1)), "");
  EXPECT_EQ(bytesOf(noteNameText(61)), "C4#");
  EXPECT_EQ(bytesOf(noteNameText(70)), "A4#");
  EXPECT_EQ(bytesOf(noteNameText(0)), "C ");
  // Outside the table the name is empty rather than read past it.
  EXPECT_EQ(bytesOf(noteNameText(128)), "");
  EXPECT_EQ(bytesOf(noteNameText(-1)), "");
  // Both arguments count from 0, but the number is shown from 1: (2, 9) is the third letter and
  // the tenth number.
  EXPECT_EQ(bytesOf(letterNumberText(0, 0)), "A 01");
  EXPECT_EQ(bytesOf(letterNumberText(2, 9)), "C 10");
}

// Stands in for a choice list: forEachNoteName needs only an add with these three arguments. The
// bytes are copied, so the entries outlive the qoStr arguments. The flag is kept as an int so that
// a failed check prints it as a number, not as a character.
struct FakeChoiceList {
  struct Entry {
    std::string label, value;
    int selected;
  };
  std::vector<Entry> entries;
  void add(qoStr label, qoStr value, unsigned char selected) {
    entries.push_back({bytesOf(label), bytesOf(value), selected});
  }
};

// The label is the padded note text, while the value is the bare decimal number: "060:C4" goes
// with "60".
TEST(qoValueText, ForEachNoteNameFillsAllNotes) {
  FakeChoiceList list;
  EXPECT_TRUE(forEachNoteName(list));
  ASSERT_EQ(list.entries.size(), 128u);
  EXPECT_EQ(list.entries[0].label, "000:C ");
  EXPECT_EQ(list.entries[0].value, "0");
  EXPECT_EQ(list.entries[60].label, "060:C4");
  EXPECT_EQ(list.entries[60].value, "60");
  EXPECT_EQ(list.entries[127].value, "127");
  for (const auto& e : list.entries) EXPECT_EQ(e.selected, 0);
}

TEST(qoValueText, FrequencyAndGain) {
  EXPECT_EQ(bytesOf(frequencyText(1500)), "1.50 K Hz");
  EXPECT_EQ(bytesOf(frequencyText(440)), "440.00 Hz");
  // The unit is chosen before rounding: 999.999 is below 1000 and stays in Hz, although two
  // decimals round it up to 1000.00.
  EXPECT_EQ(bytesOf(frequencyText(999.999)), "1000.00 Hz");
  EXPECT_EQ(bytesOf(frequencyText(1000)), "1.00 K Hz");
  EXPECT_EQ(bytesOf(gainText(0)), "+0.00 dB");
  EXPECT_EQ(bytesOf(gainText(-3.5)), "-3.50 dB");
  EXPECT_EQ(bytesOf(gainText(6)), "+6.00 dB");
  // A negative zero printed with a forced sign would come out as "-0.00", so it needs handling of
  // its own to show a plus.
  EXPECT_EQ(bytesOf(gainText(-0.0)), "+0.00 dB");
}

TEST(qoValueText, HexTexts) {
  const unsigned char bytes[] = {0x0A, 0xFF, 0x00};
  EXPECT_EQ(bytesOf(hexText(bytes, 3)), "0AFF00");
  EXPECT_EQ(bytesOf(hexText(bytes, 0)), "");
  EXPECT_EQ(bytesOf(hexText(bytes, -1)), "");
  EXPECT_EQ(bytesOf(hexTextSpaced(bytes, 3)), "0A FF 00");
  EXPECT_EQ(bytesOf(hexTextSpaced(bytes, 1)), "0A");
  EXPECT_EQ(bytesOf(hexTextSpaced(bytes, 0)), "");
  // The number is split into 7-bit groups, highest first, each written as two hex digits: 200 = 1
  // * 128 + 72, and 72 is 0x48. The second argument is the number of groups; too few drop the high
  // part, spare ones give leading "00".
  EXPECT_EQ(bytesOf(numberToDataText(200, 2)), "01 48");
  EXPECT_EQ(bytesOf(numberToDataText(1, 3)), "00 00 01");
  EXPECT_EQ(bytesOf(numberToDataText(200, 0)), "");
  EXPECT_EQ(bytesOf(numberToDataText(200, -1)), "");
  EXPECT_EQ(bytesOf(numberToDataText(200, 1)), "48");  // only the last group
  EXPECT_EQ(bytesOf(numberToDataText(0, 1)), "00");
  EXPECT_EQ(bytesOf(numberToDataText(0x0FFFFFFF, 6)), "7F 7F 7F 7F");  // at most 4 groups
  EXPECT_EQ(bytesOf(numberToDataText(163, 5)), "00 00 01 23");
}

// Each blank-separated word of one or two bytes is read as hex and added to the sum so far times
// 128: "01 48" gives 1 * 128 + 72 = 200. A word of another length is skipped whole without
// shifting the sum, so "1 234 23" equals "1 23", 128 + 35 = 163, and "123" alone gives 0.
TEST(qoValueText, DataTextToNumber) {
  const struct {
    const char* text;
    int want;
  } cases[] = {{"01 48", 200}, {"  1 48", 200}, {"01 xyz 48", 200}, {"01\t48", 200},
               {"7f 7F", 16383}, {"", 0},        {"   ", 0},         {"1  2", 130},
               {"1 23", 163},   {"123", 0},      {"01\r\n48", 200}, {"1 234 23", 163},
               {"g1 23", 163},  // a byte that is no digit counts 0
               {"表 1", 1},                   // a double-byte word is two bytes long
               // five words pass 32 bits: the low 32 bits are kept
               {"01 02 03 04 05", 0x1040C205}, {"7F 7F 7F 7F 7F", -1}};
  for (const auto& c : cases) EXPECT_EQ(dataTextToNumber(c.text), c.want) << c.text;
  // Four groups carry 28 bits, so 0x0FFFFFFF is the largest value that survives the way to text
  // and back.
  for (int v : {0, 1, 127, 128, 200, 16383, 2097151, 0x0FFFFFFF})
    EXPECT_EQ(dataTextToNumber(numberToDataText(v, 4)), v) << v;
}

// Module definitions read addresses and offsets by this name.
TEST(qoValueText, ParseSevenBitParts) {
  // Three words weigh 16384, 128 and 1, so the middle "00" adds nothing but still moves the first
  // word up.
  EXPECT_EQ(parseSevenBitParts("40 00 7F"), 0x40 * 16384 + 0x7F);
  EXPECT_EQ(parseSevenBitParts("1 23"), 128 + 0x23);
  EXPECT_EQ(parseSevenBitParts("123"), 0);
  EXPECT_EQ(parseSevenBitParts(""), 0);
}

// The 0xEE filling shows which bytes were left alone. The function is given no output size, so the
// caller must provide one byte for each full pair of digits, the count that halfLength gives.
TEST(qoValueText, HexToBytes) {
  unsigned char out[3] = {0xEE, 0xEE, 0xEE};
  EXPECT_TRUE(hexToBytes(out, "0a1B"));
  EXPECT_EQ(out[0], 0x0A);
  EXPECT_EQ(out[1], 0x1B);
  EXPECT_EQ(out[2], 0xEE);
  unsigned char odd[2] = {0xEE, 0xEE};
  hexToBytes(odd, "7f1");  // the odd last digit is ignored
  EXPECT_EQ(odd[0], 0x7F);
  EXPECT_EQ(odd[1], 0xEE);
  EXPECT_EQ(halfLength("abc"), 1);
  EXPECT_EQ(halfLength(""), 0);
}

// Both functions store the highest part first and write as many bytes as the last argument says:
// 200 in two groups is 1 and 72, and the third byte keeps its 0xEE.
TEST(qoValueText, GroupsAndNibbles) {
  unsigned char out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_TRUE(sevenBitGroups(out, 200, 2));
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 72);
  EXPECT_EQ(out[2], 0xEE);
  EXPECT_TRUE(sevenBitGroups(out, 5, 0));  // writes nothing
  EXPECT_EQ(out[0], 1);
  // -1 / 128 is 0 and -1 % 128 is -1, which is stored in a byte as 0xFF, so a negative number does
  // not give 7-bit data.
  sevenBitGroups(out, -1, 2);  // remainders take the dividend's sign
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_TRUE(nibblesOf(out, 0x1234, 4));
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(out[3], 4);
}

// Letters and digits are collected separately wherever they stand, so "ab12c3" gives "abc" and
// 123. The variables are reused on purpose: each call has to replace both earlier results, with 0
// when there is no digit and an empty text, not a null one, when there is no letter.
TEST(qoValueText, SplitLettersAndNumber) {
  qoStr letters;
  int number = -1;
  EXPECT_TRUE(splitLettersAndNumber("ab12c3", &letters, &number));
  EXPECT_EQ(bytesOf(letters), "abc");
  EXPECT_EQ(number, 123);
  splitLettersAndNumber("xyz", &letters, &number);
  EXPECT_EQ(bytesOf(letters), "xyz");
  EXPECT_EQ(number, 0);
  splitLettersAndNumber("", &letters, &number);
  EXPECT_EQ(bytesOf(letters), "");
  EXPECT_FALSE(letters.isNull());
  EXPECT_EQ(number, 0);
}

// An empty text takes the last argument, 0.5 * 100 = 50. Other values are limited to the range
// before scaling, so "2" becomes 1 and gives 100. -0.019 * 100 is -1.9 and ends as -1.
TEST(qoValueText, ScaledFromText) {
  EXPECT_EQ(scaledFromText("", 100, 0, 1, 0.5), 50);
  EXPECT_EQ(scaledFromText("0.25", 100, 0, 1, 0.5), 25);
  EXPECT_EQ(scaledFromText("2", 100, 0, 1, 0), 100);
  EXPECT_EQ(scaledFromText("-3", 100, 0, 1, 0), 0);
  EXPECT_EQ(scaledFromText("-0.019", 100, -1, 1, 0), -1);  // truncated toward zero
}

// A typed text gives its leading number only while that number is finite;
// otherwise the answer is false and the value is left as it was.
TEST(qoValueText, TypedNumberRefusesWhatIsNotAFiniteNumber) {
  struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"440", true, 440.0},         {"-12.5", true, -12.5},
      {"  3.25", true, 3.25},       {"1e3", true, 1000.0},
      {"2.5Hz", true, 2.5},         {"0", true, 0.0},
      {"1e308", true, 1e308},       {"1e-400", true, 0.0},  // underflow: 0 is finite
      {"1e999", false, 0},          {"-1e999", false, 0},
      {"inf", false, 0},            {"-INF", false, 0},
      {"infinity", false, 0},       {"nan", false, 0},
      {"NAN(123)", false, 0},       {"-nan", false, 0},
      {"", false, 0},               {"abc", false, 0},
      {"-", false, 0},              {".", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects 77, so finding it afterwards proves that a refused text left the value
    // untouched.
    double value = 77.0;
    EXPECT_EQ(c.ok, typedNumber(qoStr(c.text), &value));
    EXPECT_EQ(c.ok ? c.value : 77.0, value);
  }
  double value = 77.0;
  EXPECT_FALSE(typedNumber(qoStr(), &value));  // a null text
  EXPECT_EQ(77.0, value);
  // A missing destination is answered with false even though the text itself is a good number.
  EXPECT_FALSE(typedNumber(qoStr("1"), nullptr));
}

TEST(qoValueText, TextChoices) {
  EXPECT_EQ(bytesOf(textOrDash("")), "-");
  EXPECT_EQ(bytesOf(textOrDash("a")), "a");
  EXPECT_EQ(bytesOf(textOrDash(qoStr())), "-");
  EXPECT_EQ(bytesOf(textOr("", "b")), "b");
  EXPECT_EQ(bytesOf(textOr("a", "b")), "a");
  // The separator is written only together with a prefix or suffix, so an empty one leaves the
  // text bare.
  EXPECT_EQ(bytesOf(joinPrefix("t", "p", ": ")), "p: t");
  EXPECT_EQ(bytesOf(joinPrefix("t", "", ": ")), "t");
  EXPECT_EQ(bytesOf(joinSuffix("t", "s", "/")), "t/s");
  EXPECT_EQ(bytesOf(joinSuffix("t", "", "/")), "t");
}

// The limit counts bytes of the original text, and the three dots come on top of it: "abcdef" cut
// at 3 gives six bytes. Dots appear only if something was cut and something remains.
TEST(qoValueText, TruncateText) {
  const struct {
    const char* text;
    int max;
    bool ellipsis;
    const char* want;
  } cases[] = {
      {"abcdef", 10, true, "abcdef"},
      {"abcdef", 6, true, "abcdef"},
      {"abcdef", 3, true, "abc..."},
      {"abcdef", 3, false, "abc"},
      {"abcdef", 0, true, ""},
      {"abcdef", -1, true, ""},
      {"", 0, true, ""},
      {"abあ", 3, true, "ab..."},   // byte 2 is a lead byte: kept out whole
      {"aあb", 3, true, "aあ..."},  // the double-byte character ends at max
      {"あい", 1, true, ""},        // nothing fits, no ellipsis either
      {"あい", 2, true, "あ..."},
      {"あい", 3, false, "あ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bytesOf(truncateText(c.text, c.max, c.ellipsis)), c.want) << c.text << " " << c.max;
  // The dash replaces a text that the cut has emptied, not only one that was empty before.
  EXPECT_EQ(bytesOf(truncatedOrDash("abc", 0, true)), "-");
  EXPECT_EQ(bytesOf(truncatedOrDash("abc", 2, false)), "ab");
}

TEST(qoValueText, TruncateTextNeverSplitsACharacter) {
  const std::string text = "aあbいうc表d";
  for (int max = 1; max < int(text.size()); ++max) {
    const std::string cut = bytesOf(truncateText(text.c_str(), max, false));
    EXPECT_LE(int(cut.size()), max);
    // A double-byte character at the limit costs at most one byte, so a shorter cut would have
    // dropped a character that still fitted.
    EXPECT_GE(int(cut.size()), max - 1);
    EXPECT_EQ(text.compare(0, cut.size(), cut), 0);
    // The cut ends on a character boundary of the text.
    size_t i = 0;
    // Steps through whole characters, two bytes after a lead byte. Had the cut fallen inside a
    // character, the last step would end one past the cut and the comparison below would fail.
    while (i < cut.size()) {
      const unsigned char c = text[i];
      i += (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    }
    EXPECT_EQ(i, cut.size()) << max;
  }
}

TEST(qoValueText, AsciiTests) {
  EXPECT_TRUE(isUpperAscii('A'));
  EXPECT_TRUE(isUpperAscii('Z'));
  EXPECT_FALSE(isUpperAscii('a'));
  EXPECT_FALSE(isUpperAscii('Z' + 1));
  EXPECT_TRUE(isUpperAscii(0x141));  // the low byte is tested
  EXPECT_TRUE(isDigitAscii('0'));
  EXPECT_FALSE(isDigitAscii('a'));
  // 0xB0 is '0' with the top bit set, so the test must look at all eight bits.
  EXPECT_FALSE(isDigitAscii(0xB0));
  EXPECT_TRUE(isAlnumAscii('q'));
  EXPECT_TRUE(isAlnumAscii('7'));
  EXPECT_FALSE(isAlnumAscii('_'));
  // An empty text passes, so a caller that needs at least one digit has to check the length too.
  EXPECT_TRUE(isDigitText(""));
  EXPECT_TRUE(isDigitText("0123"));
  EXPECT_FALSE(isDigitText("12a"));
  EXPECT_TRUE(isDigitTextOfLength("123", 3));
  EXPECT_FALSE(isDigitTextOfLength("123", 2));
  EXPECT_FALSE(isDigitTextOfLength("12a", 3));
  EXPECT_FALSE(exceedsByte(255));
  EXPECT_TRUE(exceedsByte(256));
  EXPECT_FALSE(exceedsWord(65535));
  EXPECT_TRUE(exceedsWord(65536));
}

// 1 stands for a Latin letter, 2 for half-width kana from 0xA6 to 0xDF, 0 for the rest. '-' and
// 0xB0 give 0 and 2 here, but both give 1 in qoCharClass.
TEST(qoValueText, CharClassSingle) {
  const struct {
    int c, want;
  } cases[] = {{'a', 1}, {'Z', 1}, {'0', 0}, {'-', 0},  {0xA5, 0},
               {0xA6, 2}, {0xB0, 2}, {0xDF, 2}, {0xE0, 0}, {0x81, 0}};
  for (const auto& c : cases) EXPECT_EQ(charClassSingle((unsigned char)c.c), c.want) << c.c;
}

// The high byte of a code is the lead byte, 0 for a single-byte character. Many rows sit on the
// edges of a range: 0x8279 is the last full-width capital and gives 1, 0x827A just after it gives
// 0. Kanji such as 0x8ABF belong to no class.
TEST(qoValueText, CharClassTable) {
  const struct {
    int code, want;
  } cases[] = {
      {0x0041, 1}, {0x005A, 1}, {0x0061, 1}, {0x007A, 1}, {0x0030, 0}, {0x00A6, 2}, {0x00DF, 2},
      {0x8260, 1}, {0x8279, 1}, {0x827A, 0}, {0x8281, 1}, {0x829A, 1}, {0x829F, 2}, {0x82F1, 2},
      {0x82F2, 0}, {0x8340, 2}, {0x8396, 2}, {0x8397, 0}, {0x839F, 1}, {0x83B6, 1}, {0x83B7, 0},
      {0x83BF, 1}, {0x83D6, 1}, {0x8440, 1}, {0x8460, 1}, {0x8461, 0}, {0x8470, 1}, {0x8491, 1},
      {0x8754, 1}, {0x875D, 1}, {0x875E, 0}, {0x8ABF, 0},
      // Dash-like signs; the half-width prolonged sound mark counts with them.
      {0x002D, 1}, {0x00B0, 1}, {0x815B, 1}, {0x815C, 1}, {0x815D, 1}, {0x817C, 1}, {0x849F, 1},
      {0x815A, 0}, {0x815E, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qoCharClass((unsigned char)(c.code >> 8), (unsigned char)c.code), c.want) << std::hex
                                                                                         << c.code;
}

// The result is 0 for an empty text, 2 when kana occur and 1 otherwise. Positions count
// characters, not bytes, and last is inclusive: the kana of "漢字かな!" are characters 2 and 3. In
// "123" last is 3, one past the final character, yet the span text is still the whole text.
TEST(qoValueText, LetterSpan) {
  const struct {
    const char* text;
    int result, first, last;
    const char* span;
  } cases[] = {
      {"", 0, 0, 0, ""},
      {"123", 1, 0, 3, "123"},  // no letters: last is the character count
      {"ab1", 1, 0, 1, "ab"},
      {"12ab3", 1, 0, 3, "12ab"},  // no kana: the span starts at the beginning
      {"1あい2", 2, 1, 2, "あい"},
      {"1ｱ2", 2, 1, 1, "ｱ"},
      {"1Ａ2", 1, 0, 1, "1Ａ"},
      {"漢字かな!", 2, 2, 3, "かな"},
      {"x-ー", 1, 0, 2, "x-ー"},  // a single '-' is no letter, the long mark is
  };
  for (const auto& c : cases) {
    int first = -1, last = -1;
    EXPECT_EQ(letterSpan(&first, &last, c.text), c.result) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
    EXPECT_EQ(bytesOf(letterSpanText(c.text)), c.span) << c.text;
  }
}

// The final byte announces a second one that is not there. It must not count as a letter, so last
// stays on the 'b'.
TEST(qoValueText, LetterSpanEndingInALoneLeadByte) {
  int first = -1, last = -1;
  EXPECT_EQ(letterSpan(&first, &last, "ab\x82"), 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
}

// Gives 8 units per byte, so a double-byte character is 16 wide, and records each text to show
// that characters are measured one at a time and never split.
struct FakeMeasurer {
  std::vector<std::string> measured;
  int textWidth(qoStr text) {
    measured.push_back(bytesOf(text));
    return 8 * text.length();
  }
};

TEST(qoValueText, LetterSpanOffsetsMeasuresEachCharacter) {
  FakeMeasurer m;
  int offsets[8];
  int count = -1, first = -1, last = -1;
  EXPECT_EQ(letterSpanOffsets(offsets, &count, &first, &last, "1aあ2", m), 2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  // The offsets are the left edges of the four characters plus the right edge of the last one, so
  // the array needs one place more than the text has characters. The step from 16 to 32 is the
  // double-byte character.
  ASSERT_EQ(count, 5);
  const int want[] = {0, 8, 16, 32, 40};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(offsets[i], want[i]) << i;
  const std::vector<std::string> texts = {"1", "a", "あ", "2"};
  EXPECT_EQ(m.measured, texts);

  EXPECT_EQ(letterSpanOffsets(offsets, &count, &first, &last, "", m), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(offsets[0], 0);
}

// Page 1 holds the single bytes from 0x20. Lead bytes 0x81 to 0x87 have the pages 2 to 8, which is
// the lead byte less 0x7F, with trail bytes from 0x40. What fits neither gets 9.
TEST(qoValueText, GlyphPages) {
  EXPECT_EQ(glyphPageOf(0, 0x20), 1);
  EXPECT_EQ(glyphPageOf(0, 0xFF), 1);
  EXPECT_EQ(glyphPageOf(0, 0x1F), 9);
  EXPECT_EQ(glyphPageOf(0x81, 0x40), 2);
  EXPECT_EQ(glyphPageOf(0x87, 0xFF), 8);
  EXPECT_EQ(glyphPageOf(0x81, 0x3F), 9);
  EXPECT_EQ(glyphPageOf(0x88, 0x40), 9);
  EXPECT_EQ(glyphPageOf(0x80, 0x40), 9);
  EXPECT_EQ(bytesOf(glyphPageText(2, 0x40)), "\x81\x40");
  EXPECT_EQ(bytesOf(glyphPageText(8, 0x9F)), "\x87\x9F");
}

// Uses the real clock, so only shape and range can be checked. Dividing the date number by 10000
// leaves the year, which must match the first four digits of the stamp.
TEST(qoValueText, Timestamps) {
  const std::string stamp = bytesOf(timestampText());
  ASSERT_EQ(stamp.size(), 14u);
  EXPECT_TRUE(isDigitText(stamp.c_str()));
  int date = 0, time = -1;
  EXPECT_TRUE(dateTimeNumbers(&date, &time));
  EXPECT_GE(date, 20000101);
  EXPECT_GE(time, 0);
  EXPECT_LT(time, 240000);
  EXPECT_EQ(date / 10000, std::stoi(stamp.substr(0, 4)));
}

// Fails without filling in the struct, so the results have to come from a fallback.
static bool noLocalTime(struct tm*) { return false; }

// tm counts years from 1900 and months from 0. The one-digit month, minute and second show whether
// each part is padded to two digits.
static bool fixedLocalTime(struct tm* out) {
  struct tm t = {};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 1;  // February
  t.tm_mday = 29;
  t.tm_hour = 23;
  t.tm_min = 5;
  t.tm_sec = 9;
  *out = t;
  return true;
}

TEST(qoValueText, TimestampsFromAnInstalledLocalTime) {
  // Installing returns the function that was active. It goes back in at the end, and the checks in
  // between are EXPECT, which continue after a failure, so that step is still reached.
  qoLocalTimeFn before = qoLocalTimeInstall(fixedLocalTime);
  int date = 0, time = 0;
  EXPECT_TRUE(dateTimeNumbers(&date, &time));
  EXPECT_EQ(date, 20240229);
  EXPECT_EQ(time, 230509);
  EXPECT_EQ(bytesOf(timestampText()), "20240229230509");

  qoLocalTimeInstall(noLocalTime);
  date = time = -1;
  EXPECT_FALSE(dateTimeNumbers(&date, &time));
  // On failure both numbers are still written, as the first day of 1970 at midnight, and only the
  // return value tells that they are not the current time.
  EXPECT_EQ(date, 19700101);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(bytesOf(timestampText()), "19700101000000");

  qoLocalTimeInstall(before);
  EXPECT_TRUE(dateTimeNumbers(&date, &time));
  EXPECT_GE(date, 20000101);
}

TEST(qoValueText, LastErrorText) {
  const std::string text = bytesOf(lastErrorText(ERROR_FILE_NOT_FOUND));
  ASSERT_FALSE(text.empty());
  // "eno:" and the decimal code is the substitute for a code without a system text, so getting it
  // here would mean the lookup failed.
  EXPECT_NE(text, "eno:2");
  // Windows ends its message texts with a line break, which has to be removed for use within a
  // line.
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.back(), '\r');
  // The text is for the code given, whatever the thread's last error is.
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(bytesOf(lastErrorText(ERROR_FILE_NOT_FOUND)), text);
  // A customer code (bit 29) has no system text.
  EXPECT_EQ(bytesOf(lastErrorText(0x20001234)), "eno:536875572");
}
