/*
 * Runs tables of texts through the field scanner and checks, after each read, both the field it
 * holds and the position it answers. That position is the start of the next read, so the rows
 * describe chains rather than single calls. The scanner keeps just the latest field, which its
 * conversions work on, so a test has to look at it before reading on. Quoting is checked on its
 * own and then by reading the quoted text back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qoFieldScanner.h"
#include "qoStr.h"

namespace {

// One read: the field it gives and the text left at the answered position.
struct Read {
  std::string field;
  // Has to be a true tail of the case's text, since its length alone gives the expected position.
  std::string rest;
};

struct ScanCase {
  const char* name;
  const char* text;
  std::vector<Read> reads;
};

std::ostream& operator<<(std::ostream& os, const ScanCase& c) { return os << c.name; }

void expectReads(const ScanCase& c, bool restOfLine) {
  qoFieldScanner scanner;
  const char* p = c.text;
  // The expected position is the whole length less the rest: " abc 'd e'f  g" has 14 bytes and 10
  // are left after "abc", so the first read must answer offset 4.
  const size_t total = strlen(c.text);
  for (size_t i = 0; i < c.reads.size(); ++i) {
    p = restOfLine ? scanner.readRestOfLine(p) : scanner.readField(p);
    EXPECT_EQ(std::string(scanner.text()), c.reads[i].field) << "read " << i;
    // The answer is a position inside the text, not a copy of the rest.
    EXPECT_EQ(p - c.text, (ptrdiff_t)(total - c.reads[i].rest.size())) << "read " << i;
    EXPECT_EQ(std::string(p), c.reads[i].rest) << "read " << i;
  }
}

class ReadField : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ReadField, GivesFieldsAndPositions) { expectReads(GetParam(), false); }

// The lambda at the end names each test after its row, so the names must be unique within the
// table and hold only characters gtest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    qoFieldScanner, ReadField,
    ::testing::Values(
        ScanCase{"QuoteJoinsTextAfterIt", " abc 'd e'f  g",
                 {{"abc", " 'd e'f  g"}, {"d ef", "  g"}, {"g", ""}, {"", ""}}},
        ScanCase{"BlanksBeforeLineEndContinueOnNextLine", "ab  \r\ncd",
                 {{"ab", "  \r\ncd"}, {"cd", ""}}},
        ScanCase{"LfEndsField", "ab\ncd", {{"ab", "cd"}, {"cd", ""}}},
        ScanCase{"CrLfEndsField", "ab\r\ncd", {{"ab", "cd"}, {"cd", ""}}},
        ScanCase{"LoneCrEndsField", "ab\rcd", {{"ab", "cd"}, {"cd", ""}}},
        ScanCase{"TabSeparates", "a\tb", {{"a", "\tb"}, {"b", ""}}},
        ScanCase{"UnclosedQuoteEndsAtNul", "'abc", {{"abc", ""}}},
        ScanCase{"QuotedBlanksTabsAndLineEndsArePlain", "'a \tb\r\nc' d",
                 {{"a \tb\r\nc", " d"}, {"d", ""}}},
        ScanCase{"EmptyQuotesGiveNothing", "x''y ''", {{"xy", " ''"}, {"", ""}}},
        ScanCase{"EmptyText", "", {{"", ""}, {"", ""}}},
        ScanCase{"OnlyBlanks", "   \t ", {{"", ""}}},
        // The first line end is consumed by the skip, the second ends an empty field.
        ScanCase{"EmptyLine", "\n\nab", {{"", "ab"}, {"ab", ""}}},
        ScanCase{"DoubleByteCharacters", "表ソ x", {{"表ソ", " x"}, {"x", ""}}},
        // A cut double-byte character at the end is dropped, never read past.
        ScanCase{"LoneLeadByteAtEnd", "ab\x81", {{"ab", ""}, {"", ""}}},
        ScanCase{"LoneLeadByteInQuotes", "'ab\x81", {{"ab", ""}}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

// A fixture of its own, because gtest ties rows to tests by class: rows added to ReadField would
// be run through readField instead.
class ReadRestOfLine : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ReadRestOfLine, GivesLinesAndPositions) { expectReads(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(
    qoFieldScanner, ReadRestOfLine,
    ::testing::Values(
        ScanCase{"KeepsSeparatorsAndQuotes", "  a 'b'\tc \r\nd", {{"a 'b'\tc ", "d"}, {"d", ""}}},
        ScanCase{"LfEndsLine", "ab\ncd", {{"ab", "cd"}}},
        ScanCase{"LeadingLineEndIsSkipped", "\nabc", {{"abc", ""}}},
        ScanCase{"DoubleByteCharacters", " 表 ソ\r", {{"表 ソ", ""}}},
        ScanCase{"LoneLeadByteAtEnd", "ab\x81", {{"ab", ""}, {"", ""}}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

struct QuoteCase {
  const char* text;
  const char* expected;
};

TEST(qoFieldScanner, QuotedOnlyWhenEmptyOrHoldingBlankOrTab) {
  const QuoteCase cases[] = {
      {"", "''"},       {"a b", "'a b'"}, {"ab", "ab"},     {"a\tb", "'a\tb'"},
      {"it's", "it's"}, {"表", "表"},     {"a,b", "a,b"},
  };
  qoFieldScanner scanner;
  for (const QuoteCase& c : cases) {
    EXPECT_EQ(std::string(scanner.quoted(qoStr(c.text)).text()), c.expected) << c.text;
  }
}

TEST(qoFieldScanner, QuotedFieldReadsBackAsTheText) {
  qoFieldScanner scanner;
  const char* texts[] = {"a b", "", "x\ty", "表 ソ"};
  for (const char* text : texts) {
    // The line is kept in a variable because the position answered by readFieldOf points into its
    // text. The added word shows that reading stops right behind the quotes: an empty text becomes
    // "'' next", giving first "" and then "next".
    qoStr line = scanner.quoted(qoStr(text)) + " next";
    const char* p = scanner.readFieldOf(&line);
    EXPECT_EQ(std::string(scanner.text()), text);
    scanner.readField(p);
    EXPECT_EQ(std::string(scanner.text()), "next");
  }
}

TEST(qoFieldScanner, FieldValueConversions) {
  qoFieldScanner scanner;
  // Before its first read a scanner answers like one holding an empty field.
  EXPECT_STREQ(scanner.text(), "");
  EXPECT_EQ(scanner.firstChar(), 0);
  EXPECT_EQ(scanner.toInt(), 0);

  const char* p = scanner.readField("42 -3.5 xyz");
  EXPECT_EQ(scanner.toInt(), 42);
  p = scanner.readField(p);
  EXPECT_DOUBLE_EQ(scanner.toDouble(), -3.5);
  // The fraction is dropped, not rounded down: -3.5 gives -3, not -4.
  EXPECT_EQ(scanner.toInt(), -3);
  scanner.readField(p);
  EXPECT_EQ(scanner.firstChar(), 'x');
  EXPECT_STREQ(scanner.text(), "xyz");
}

TEST(qoFieldScanner, ReadFieldOfWalksTheValuesOwnText) {
  qoFieldScanner scanner;
  qoStr text("one two");
  const char* p = scanner.readFieldOf(&text);
  EXPECT_STREQ(scanner.text(), "one");
  // Comparing addresses proves that the value's own buffer is walked; the blank after "one" is
  // still unread.
  EXPECT_EQ(p, text.text() + 3);
}

}  // namespace
