#include "qoTabFieldReader.h"

#include <gtest/gtest.h>

#include <string>

#include "qoStr.h"

namespace {

// One read from the start of a line: the field read and how many bytes the
// read consumed.
struct FieldCase {
  const char* name;
  const char* line;
  std::string field;
  int consumed;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the case's name
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.name; }

// The two suites share FieldCase but need separate fixture types, because INSTANTIATE_TEST_SUITE_P
// ties a list of cases to a fixture.
class TabField : public ::testing::TestWithParam<FieldCase> {};
class LineField : public ::testing::TestWithParam<FieldCase> {};

}  // namespace

TEST_P(TabField, ReadsOneFieldEndingAtTabOrLineEnd) {
  const FieldCase& c = GetParam();
  qoTabFieldReader reader;
  const char* next = reader.readTabField(c.line);
  EXPECT_EQ(std::string(reader.text()), c.field);
  // The distance counts bytes and includes the separator: "abc\tdef" gives 4, three letters and
  // the tab. A character such as 表 counts as two, so "表x\ty" also gives 4.
  EXPECT_EQ(next - c.line, c.consumed);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TabField,
    ::testing::Values(
        FieldCase{"TabEnds", "abc\tdef", "abc", 4},
        FieldCase{"NulEnds", "abc", "abc", 3},
        FieldCase{"EmptyText", "", "", 0},
        FieldCase{"LeadingTabIsAnEmptyField", "\tx", "", 1},
        FieldCase{"CrLfBothConsumed", "ab\r\ncd", "ab", 4},
        FieldCase{"LoneCr", "ab\rcd", "ab", 3},
        FieldCase{"LoneLf", "ab\ncd", "ab", 3},
        FieldCase{"LfCrTakesOnlyTheLf", "ab\n\rcd", "ab", 3},
        FieldCase{"VerticalTabAtStartStays", "\vabc", "", 0},
        FieldCase{"VerticalTabEndsUnconsumed", "ab\vcd", "ab", 2},
        FieldCase{"BlanksBelongToTheField", " a b \tc", " a b ", 6},
        // 0x95 0x5C: a trail byte equal to '\'.
        FieldCase{"DoubleByteCopied", "表x\ty", "表x", 4},
        // Trail bytes that look like separators never end the field.
        FieldCase{"TrailTabCopied", "\x81\tz\ty", "\x81\tz", 4},
        FieldCase{"TrailLfCopied", "\x81\nz\ty", "\x81\nz", 4},
        FieldCase{"TrailCrCopied", "\x81\rz", "\x81\rz", 3},
        FieldCase{"TrailVerticalTabCopied", "\xE0\vz", "\xE0\vz", 3},
        // A lead byte cut off by the end of the text is dropped, and the
        // reader stops on the NUL instead of reading past it.
        FieldCase{"LeadByteBeforeNulDropped", "ab\x81", "ab", 3}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST_P(LineField, ReadsUpToTheLineEndKeepingTabs) {
  const FieldCase& c = GetParam();
  qoTabFieldReader reader;
  const char* next = reader.readLineField(c.line);
  EXPECT_EQ(std::string(reader.text()), c.field);
  EXPECT_EQ(next - c.line, c.consumed);
}

// In the last case the LF is the trail byte of 0x81, so it is copied and the NUL ends the field: 2
// bytes for 表, 1 for the tab and 2 for the pair make 5.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineField,
    ::testing::Values(FieldCase{"TabsKept", "a\tb\tc\r\nd", "a\tb\tc", 7},
                      FieldCase{"NulEnds", "a\tb", "a\tb", 3},
                      FieldCase{"VerticalTabEndsUnconsumed", "a\tb\vc", "a\tb", 3},
                      FieldCase{"VerticalTabAtStartStays", "\vab", "", 0},
                      FieldCase{"LfEnds", "\tx\ny", "\tx", 3},
                      FieldCase{"DoubleByteCopied", "表\t\x81\n", "表\t\x81\n", 5}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(qoTabFieldReader, WalksALineFieldByFieldWithConversions) {
  // As a list-text reader gets it from fgets.
  const char* line = "120\t-2.75\tsong\t\t表題\n";
  qoTabFieldReader reader;
  const char* p = reader.readTabField(line);
  EXPECT_EQ(reader.toInt(), 120);
  p = reader.readTabField(p);
  EXPECT_DOUBLE_EQ(reader.toDouble(), -2.75);
  p = reader.readTabField(p);
  EXPECT_EQ(reader.firstChar(), 's');
  EXPECT_STREQ(reader.text(), "song");
  p = reader.readTabField(p);
  // Two tabs in a row enclose an empty field. It is not skipped, so the columns behind it keep
  // their places, and it converts to 0.
  EXPECT_STREQ(reader.text(), "");
  EXPECT_EQ(reader.firstChar(), '\0');
  EXPECT_EQ(reader.toInt(), 0);
  p = reader.readTabField(p);
  EXPECT_STREQ(reader.text(), "表題");
  // The last read took the LF together with its field, which leaves the position on the NUL.
  EXPECT_EQ(*p, '\0');
  // At the end every read answers the NUL again with an empty field.
  EXPECT_EQ(reader.readTabField(p), p);
  EXPECT_STREQ(reader.text(), "");
}

TEST(qoTabFieldReader, VerticalTabMarksAnEmptyRestUntilSkipped) {
  const char* line = "a\t\vb";
  qoTabFieldReader reader;
  const char* p = reader.readTabField(line);
  EXPECT_STREQ(reader.text(), "a");
  // The reader stays on the vertical tab, field after field.
  EXPECT_EQ(reader.readTabField(p), p);
  EXPECT_STREQ(reader.text(), "");
  EXPECT_EQ(reader.readTabField(p), p);
  p = reader.skipVerticalTab(p);
  // The first read consumed "a" and its tab, so the vertical tab sits at offset 2 and the skip
  // moves on to 'b' at offset 3.
  EXPECT_EQ(p, line + 3);
  reader.readTabField(p);
  EXPECT_STREQ(reader.text(), "b");
}

TEST(qoTabFieldReader, SkipsVerticalTabOnlyWhenOnOne) {
  qoTabFieldReader reader;
  // Two in a row show that one call skips a single vertical tab.
  const char* vt = "\v\vx";
  EXPECT_EQ(reader.skipVerticalTab(vt), vt + 1);
  const char* plain = "x\v";
  EXPECT_EQ(reader.skipVerticalTab(plain), plain);
  const char* empty = "";
  EXPECT_EQ(reader.skipVerticalTab(empty), empty);
}

TEST(qoTabFieldReader, SkipsEveryTabAndNothingElse) {
  qoTabFieldReader reader;
  const char* tabs = "\t\t\tx";
  EXPECT_EQ(reader.skipTabs(tabs), tabs + 3);
  // The blank comes first, so the tab behind it is out of reach and the position stays.
  const char* blank = " \tx";
  EXPECT_EQ(reader.skipTabs(blank), blank);
  const char* onlyTabs = "\t\t";
  EXPECT_EQ(reader.skipTabs(onlyTabs), onlyTabs + 2);
}

TEST(qoTabFieldReader, ReadsTheFieldOfAStringValue) {
  qoStr text("key\tvalue");
  qoTabFieldReader reader;
  const char* next = reader.readFieldOf(&text);
  EXPECT_STREQ(reader.text(), "key");
  // The answer points into the string's own buffer, behind "key" and the tab, so the qoStr has to
  // stay alive and unchanged while reading goes on from there.
  EXPECT_EQ(next, text.text() + 4);
  reader.readTabField(next);
  EXPECT_STREQ(reader.text(), "value");
}

TEST(qoTabFieldReader, NullTextReadsAsEmpty) {
  qoTabFieldReader reader;
  // Leaves a field behind, so the empty text below must come from the null read itself.
  reader.readTabField("old");
  const char* next = reader.readFieldOf(nullptr);
  // Null text still yields a position that can be read, so a chain of reads needs no null check.
  // The assertion guards the dereference that follows.
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(*next, '\0');
  EXPECT_STREQ(reader.text(), "");
  EXPECT_EQ(*reader.readTabField(nullptr), '\0');
}

TEST(qoTabFieldReader, FieldIsEmptyBeforeTheFirstRead) {
  qoTabFieldReader reader;
  EXPECT_STREQ(reader.text(), "");
  EXPECT_EQ(reader.toInt(), 0);
  EXPECT_EQ(reader.toDouble(), 0.0);
}
