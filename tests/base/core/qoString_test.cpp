/*
 * Exercises a text buffer that is changed in place, whose operations answer true or false, and
 * checks its block size and log entries along with its text. A null text has no block; after that
 * the block grows ahead of need and is kept when the text shrinks. A refused operation must leave
 * the text as it was. Single characters are answered through one shared scratch text guarded by a
 * lock, so such an answer holds until the next use of that scratch text.
 */
#include "qoString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "qoLock.h"
#include "qoTraceCapture.h"

namespace {

std::string str(const qoString& s) { return std::string(s.text(), s.length()); }

typedef std::vector<std::string> Lines;

}  // namespace

TEST(qoString, NewIsNullAndReadsEmpty) {
  qoString s;
  EXPECT_TRUE(s.isNull());
  EXPECT_EQ(s.length(), 0);
  EXPECT_EQ(s.capacity(), 0);
  EXPECT_STREQ(s.text(), "");
  EXPECT_EQ(s.firstChar(), 0);
  EXPECT_EQ(s.toInt(), 0);
  EXPECT_EQ(s.toDouble(), 0.0);
}

TEST(qoString, AssigningEmptyLeavesAOneByteBlock) {
  qoString s;
  EXPECT_TRUE(s.assign(""));
  EXPECT_FALSE(s.isNull());
  // The single byte holds the terminating NUL. This block is what tells an empty text from a null
  // one, whose capacity is 0.
  EXPECT_EQ(s.capacity(), 1);
  EXPECT_TRUE(s.clear());
  EXPECT_TRUE(s.isNull());
  EXPECT_EQ(s.capacity(), 0);

  qoString null, copy(null);
  EXPECT_FALSE(copy.isNull());
  qoString assigned;
  assigned = null;
  EXPECT_FALSE(assigned.isNull());
}

TEST(qoString, GrowthCapacities) {
  qoString s;
  ASSERT_TRUE(s.setLength(5));
  // The first block is exact: 5 bytes plus the NUL. Later growth adds twice the old capacity, as
  // worked out below.
  EXPECT_EQ(s.capacity(), 6);
  EXPECT_EQ(s.length(), 5);
  ASSERT_TRUE(s.setLength(10));  // 10 + 2 * 6 + 1
  EXPECT_EQ(s.capacity(), 23);
  // 22 bytes and the NUL fill the 23-byte block exactly, so this is the longest text that fits
  // without growing.
  ASSERT_TRUE(s.setLength(22));  // still fits
  EXPECT_EQ(s.capacity(), 23);
  ASSERT_TRUE(s.setLength(2));  // shrinking keeps the block
  EXPECT_EQ(s.capacity(), 23);
}

TEST(qoString, GrowthKeepsTheText) {
  qoString s("abc");
  EXPECT_EQ(s.capacity(), 4);
  ASSERT_TRUE(s.append("de"));  // 5 + 2 * 4 + 1
  EXPECT_EQ(s.capacity(), 14);
  EXPECT_EQ(str(s), "abcde");
}

TEST(qoString, RepeatedAppendsGrowGeometrically) {
  qoString s;
  int grows = 0, last = 0;
  for (int i = 0; i < 10000; ++i) {
    s.append('x');
    // A change of capacity marks a new block. A full block more than triples: one of 22 bytes
    // becomes 22 + 2 * 22 + 1 = 67. Growing by a fixed step would need far more than 12 blocks for
    // 10000 bytes.
    if (s.capacity() != last) ++grows;
    last = s.capacity();
  }
  EXPECT_EQ(s.length(), 10000);
  EXPECT_LE(grows, 12);
}

TEST(qoString, GrowthBeyondTheSizeLimitFails) {
  qoTraceCapture log;
  qoString s("abc");
  // The length itself fits an int, but the block size INT_MAX - 1 + 2 * 4 + 1 does not. The
  // request has to fail before length or block is touched, as the next checks show.
  EXPECT_FALSE(s.setLength(INT_MAX - 1));
  EXPECT_EQ(str(s), "abc");
  EXPECT_EQ(s.length(), 3);
  EXPECT_EQ(s.capacity(), 4);
  EXPECT_EQ(log.messages(), (Lines{"E:qoString:125"}));
}

TEST(qoString, NegativeLengthIsRefused) {
  qoString s("abc");
  EXPECT_FALSE(s.setLength(-1));
  EXPECT_EQ(str(s), "abc");
}

TEST(qoString, ByteAccessOutOfRange) {
  qoTraceCapture log;
  qoString s("ab");
  EXPECT_EQ(s.charAt(1), 'b');
  EXPECT_EQ(*s.charPtrAt(0), 'a');
  EXPECT_EQ(log.messages(), Lines{});

  EXPECT_EQ(s.charAt(2), 0);
  EXPECT_EQ(s.charAt(-1), 0);
  EXPECT_EQ(*s.charPtrAt(2), 0);
  EXPECT_EQ(*s.charPtrAt(-1), 0);
  qoString null;
  EXPECT_EQ(*null.charPtrAt(0), 0);
  // Entries come in call order: two from charAt, then three from charPtrAt, the last one for the
  // null text.
  EXPECT_EQ(log.messages(), (Lines{"W:qoString:197", "W:qoString:197", "W:qoString:185",
                                   "W:qoString:185", "W:qoString:185"}));
}

TEST(qoString, CharNulIsRefused) {
  qoTraceCapture log;
  qoString s('\0');
  EXPECT_TRUE(s.isNull());
  qoString t("ab");
  EXPECT_FALSE(t.assign('\0'));
  EXPECT_FALSE(t.append('\0'));
  EXPECT_EQ(str(t), "ab");
  EXPECT_FALSE(s.append('\0'));  // on a null value too: the append's own check
  EXPECT_EQ(log.messages(),
            (Lines{"E:qoString:268", "E:qoString:268", "E:qoString:454", "E:qoString:454"}));
}

TEST(qoString, AppendOnNullAssigns) {
  // Each append runs twice: on a null text, where the result is the operand alone, and on "ab",
  // where it must follow the existing bytes. The lambdas capture nothing, so they convert to plain
  // function pointers.
  struct Case {
    const char* name;
    bool (*append)(qoString&);
    const char* expected;
  } cases[] = {
      {"double", [](qoString& s) { return s.append(1.5); }, "1.500000"},
      {"char", [](qoString& s) { return s.append('c'); }, "c"},
      {"int", [](qoString& s) { return s.append(-12); }, "-12"},
      {"text", [](qoString& s) { return s.append("表"); }, "表"},
      {"empty text", [](qoString& s) { return s.append(""); }, ""},
      {"qoString", [](qoString& s) { return s.append(qoString("x")); }, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qoString s;
    EXPECT_TRUE(c.append(s));
    EXPECT_FALSE(s.isNull());
    EXPECT_EQ(str(s), c.expected);
    qoString t("ab");
    EXPECT_TRUE(c.append(t));
    EXPECT_EQ(str(t), std::string("ab") + c.expected);
  }
}

// Appending or inserting a text's own bytes must survive the block moving.
TEST(qoString, OwnTextAsOperand) {
  qoString s("abc");
  ASSERT_TRUE(s.append(s));
  EXPECT_EQ(str(s), "abcabc");
  // The operand points into the buffer being extended: offset 4 of "abcabc" is "bc". If the block
  // moved and was freed before the copy, this pointer would dangle.
  ASSERT_TRUE(s.append(s.text() + 4));
  EXPECT_EQ(str(s), "abcabcbc");
  // Source and target overlap here, as the tail from offset 3 moves to the front of the same text.
  ASSERT_TRUE(s.assign(s.text() + 3));
  EXPECT_EQ(str(s), "abcbc");
  ASSERT_TRUE(s.assign(s));
  EXPECT_EQ(str(s), "abcbc");

  qoString t("xy");
  // Inserting "xy" into itself at 1 gives x + xy + y. The operand must be read as it was before
  // its own tail was shifted.
  ASSERT_TRUE(t.insert(1, t));
  EXPECT_EQ(str(t), "xxyy");
}

TEST(qoString, InsertIntoNullAndEdges) {
  qoTraceCapture log;
  qoString s;
  EXPECT_TRUE(s.insert(0, qoString("")));
  // Inserting nothing does not create a block, so the text stays null. Appending an empty text, in
  // contrast, makes it non-null.
  EXPECT_TRUE(s.isNull());
  EXPECT_TRUE(s.insert(0, qoString("ab")));
  EXPECT_EQ(str(s), "ab");
  // A position equal to the length is valid and appends; 4 on a length of 3 is the first one
  // refused.
  EXPECT_TRUE(s.insert(2, qoString("c")));
  EXPECT_EQ(str(s), "abc");
  EXPECT_FALSE(s.insert(4, qoString("x")));
  EXPECT_FALSE(s.insert(-1, qoString("x")));
  EXPECT_EQ(str(s), "abc");
  EXPECT_EQ(log.messages(), (Lines{"E:qoString:513", "E:qoString:513"}));
}

TEST(qoString, EraseNegativeCountIsRefused) {
  qoTraceCapture log;
  qoString s("abc");
  // The start is valid, so it is the count that gets refused; a negative one must not reach the
  // byte moves.
  EXPECT_FALSE(s.erase(1, -1));
  EXPECT_FALSE(s.keepMid(1, -1));
  EXPECT_EQ(str(s), "abc");
  EXPECT_EQ(log.messages(), (Lines{"E:qoString:543", "E:qoString:617"}));
}

// A cut double-byte character at the end: its lead byte stands alone and no
// walk steps over the NUL.
TEST(qoString, TrailingLeadByteIsOneCharacter) {
  qoString s("a\x95");
  EXPECT_EQ(s.mbLength(), 2);
  EXPECT_TRUE(s.hasDoubleByte());
  EXPECT_EQ(str(*s.mbCharAt(1)), "\x95");
  qoTraceCapture log;
  EXPECT_EQ(str(*s.mbCharAt(2)), "");
  EXPECT_EQ(str(*s.mbCharAt(5)), "");
  EXPECT_EQ(log.messages(), (Lines{"E:qoString:454", "E:qoString:454"}));

  // Counts and positions past the last character clamp without failing: keepMbLeft 9 keeps both
  // characters, and keepMbFrom 9 leaves an empty text.
  struct Case {
    const char* name;
    bool (*op)(qoString&);
    const char* expected;
  } cases[] = {
      {"keepMbLeft 2", [](qoString& t) { return t.keepMbLeft(2); }, "a\x95"},
      {"keepMbLeft 9", [](qoString& t) { return t.keepMbLeft(9); }, "a\x95"},
      {"keepMbFrom 1", [](qoString& t) { return t.keepMbFrom(1); }, "\x95"},
      {"keepMbFrom 2", [](qoString& t) { return t.keepMbFrom(2); }, ""},
      {"keepMbFrom 9", [](qoString& t) { return t.keepMbFrom(9); }, ""},
      {"keepMbMid 1 5", [](qoString& t) { return t.keepMbMid(1, 5); }, "\x95"},
      {"keepMbMid 3 1", [](qoString& t) { return t.keepMbMid(3, 1); }, ""},
      {"toFileName", [](qoString& t) { return t.toFileName(); }, "a\x95"},
      {"toDirectory", [](qoString& t) { return t.toDirectory(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qoString t("a\x95");
    EXPECT_TRUE(c.op(t));
    EXPECT_EQ(str(t), c.expected);
  }
  qoString lone("\x95");
  EXPECT_EQ(lone.mbLength(), 1);
}

// A cut character right after a backslash: the lead byte must not swallow
// the NUL, and the backslash before it is still a separator.
TEST(qoString, TrailingLeadByteInPaths) {
  qoString name("D:\\dir\\x.\x95");
  EXPECT_TRUE(name.toExtension());
  EXPECT_EQ(str(name), "\x95");
  qoString dir("D:\\dir\\\x95");
  EXPECT_TRUE(dir.toDirectory());
  EXPECT_EQ(str(dir), "D:\\dir");
}

TEST(qoString, MbCharAtAnswersTheScratchText) {
  qoString s("表ソa");
  // mbCharAt hands out a pointer to shared text, so the lock is held from the call until the
  // answer has been read for the last time.
  qoLock& lock = qoString::scratchLock();
  lock.enter();
  qoString* first = s.mbCharAt(0);
  EXPECT_EQ(str(*first), "表");
  // The second call overwrites what first points to, so an answer that is still needed must be
  // copied before asking again.
  EXPECT_EQ(s.mbCharAt(2), first);  // the same shared text every time
  EXPECT_EQ(str(*first), "a");
  // Asked of the scratch text itself, it still reads its own character.
  EXPECT_EQ(str(*first->mbCharAt(0)), "a");
  lock.leave();
}

TEST(qoString, NegativeCharacterIndexHasNoCharacter) {
  qoTraceCapture log;
  qoString s("ab");
  EXPECT_EQ(str(*s.mbCharAt(-1)), "");
  EXPECT_EQ(log.messages(), (Lines{"E:qoString:454"}));
}

TEST(qoString, KeepOperationsOnNull) {
  qoString s;
  // On a null text these operations succeed with nothing to do, even for a count above the length,
  // and must not create a block.
  EXPECT_TRUE(s.keepLeft(0));
  EXPECT_TRUE(s.keepLeft(3));
  EXPECT_TRUE(s.keepRight(0));
  EXPECT_TRUE(s.keepMid(0, 0));
  EXPECT_TRUE(s.trimLeft(' '));
  EXPECT_TRUE(s.trimRight(' '));
  EXPECT_TRUE(s.keepField(2, ','));
  EXPECT_TRUE(s.toUpper());
  EXPECT_TRUE(s.toExtension());
  EXPECT_TRUE(s.isNull());
}

TEST(qoString, ExtensionClearsWhenThereIsNone) {
  // The dot belongs to the directory, so the file has no extension and the text becomes null, not
  // just empty.
  qoString s("D:\\x.y\\file");
  EXPECT_TRUE(s.toExtension());
  EXPECT_TRUE(s.isNull());
}

TEST(qoString, ConstructorsConvert) {
  EXPECT_EQ(str(qoString(-7)), "-7");
  EXPECT_EQ(str(qoString('z')), "z");
  EXPECT_EQ(str(qoString(2.5)), "2.500000");
  EXPECT_EQ(str(qoString("表")), "\x95\x5C");
  // A null pointer is taken as empty text, so the result is not null.
  qoString fromNullPointer((const char*)nullptr);
  EXPECT_FALSE(fromNullPointer.isNull());
  EXPECT_EQ(fromNullPointer.length(), 0);
}

TEST(qoString, CompareWithEveryOperandKind) {
  qoString s("10");
  // Operands are compared in their text form, so "10" sorts before "9". A char acts as a
  // one-character text: "1" is a prefix of "10", which makes "10" the greater.
  EXPECT_EQ(s.compare(9), -1);
  EXPECT_EQ(s.compare(10), 0);
  EXPECT_EQ(s.compare('1'), 1);
  EXPECT_EQ(s.compare(10.0), -1);  // '10' < '10.000000'
  EXPECT_EQ(s.compare("10"), 0);
  EXPECT_EQ(s.compare(qoString("1")), 1);
  EXPECT_EQ(qoString().compare(""), 0);
  EXPECT_EQ(qoString().compare((const char*)nullptr), 0);
  qoTraceCapture log;
  // A NUL operand logs the same entry as constructing from NUL and then counts as empty, so it
  // equals a null text.
  EXPECT_EQ(qoString().compare('\0'), 0);
  EXPECT_EQ(log.messages(), (Lines{"E:qoString:268"}));
}
