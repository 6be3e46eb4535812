/*
 * Pins down a text value that owns its bytes and whose operations either change it in place or
 * answer a new value. Bad positions are reported in the trace log instead of being thrown: the
 * text comes back unchanged, or an empty one is answered. Expected log entries are compared whole,
 * trailing number included, so they must be updated together with the code that logs them. The
 * literals must be compiled to double-byte text in which 表 is 95 5C and ソ is 83 5C, because many
 * cases depend on a trail byte equal to a backslash.
 */
#include "qoStr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "qoTraceCapture.h"

namespace {

// Builds the string from the stored length, not up to the first NUL, so a length that disagrees
// with the text shows up as a mismatch.
std::string strStr(const qoStr& s) { return std::string(s.text(), s.length()); }

typedef std::vector<std::string> Lines;

// Used while the program's statics are still being constructed: the scratch
// text and its lock must already work.
const qoStr earlyInserted = qoStr("abc").inserted(1, "X");
// Character 1 is the second double-byte pair, bytes 2 and 3, not the byte at offset 1.
const qoStr earlyCharacter = qoStr("表ソ").mbCharAt(1);

// ...and while they are being destroyed.
struct LateUser {
  // Makes no expectation, so trouble here would show as a crash or hang at exit. The insert splits
  // 表 on purpose: the bytes become 95 'x' 5C 83 5C 'a', the erase drops 95, and character 1 is
  // then the single byte 5C, which joined with right(1) gives a backslash and "a".
  ~LateUser() {
    qoStr s("表ソa");
    s.insert(1, "x");
    s.erase(0, 1);
    s = s.mbCharAt(1) + s.right(1);
  }
} lateUser;

// One operation answering a new value, with its expected text and log lines.
struct Case {
  const char* name;
  std::function<qoStr()> op;
  std::string expected;
  Lines log;
};

// The capture is created before the operation runs and dies with the loop round, so each case sees
// just its own entries. An empty log list is a check too: the operation must stay silent.
void checkCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qoTraceCapture log;
    qoStr result = c.op();
    EXPECT_EQ(strStr(result), c.expected);
    EXPECT_EQ(log.messages(), c.log);
  }
}

}  // namespace

TEST(qoStr, StaticTimeUse) {
  EXPECT_EQ(strStr(earlyInserted), "aXbc");
  EXPECT_EQ(strStr(earlyCharacter), "ソ");
}

TEST(qoStr, NullAndEmpty) {
  qoStr s;
  EXPECT_TRUE(s.isNull());
  EXPECT_EQ(s.length(), 0);
  EXPECT_STREQ(s.text(), "");
  s = "";
  EXPECT_FALSE(s.isNull());
  EXPECT_EQ(s.length(), 0);
  EXPECT_TRUE(s.clear());
  EXPECT_TRUE(s.isNull());

  qoStr null;
  // Being null does not survive copying or assigning. The target becomes an empty text that is not
  // null, which matters to code that tells "no value" from "empty".
  qoStr copy(null);
  EXPECT_FALSE(copy.isNull());
  EXPECT_STREQ(copy.text(), "");
  qoStr assigned("x");
  assigned = null;
  EXPECT_FALSE(assigned.isNull());
  EXPECT_EQ(assigned.length(), 0);
  // Comparison does not tell null from empty either; isNull() is what separates them.
  EXPECT_TRUE(null == "");
  EXPECT_TRUE(null == qoStr(""));
}

TEST(qoStr, Constructors) {
  qoTraceCapture log;
  // A NUL character cannot be stored as text, so the value stays null and one error is logged.
  qoStr nul('\0');
  EXPECT_TRUE(nul.isNull());
  EXPECT_EQ(log.messages(), (Lines{"E:qoString:268"}));

  // A double becomes text with six decimals. Appending and comparing use the same form, as later
  // tests show.
  EXPECT_EQ(strStr(qoStr(2.5)), "2.500000");
  EXPECT_EQ(strStr(qoStr(-7)), "-7");
  EXPECT_EQ(strStr(qoStr('q')), "q");
  EXPECT_EQ(strStr(qoStr("表ソ")), "\x95\x5C\x83\x5C");

  qoStr original("abc");
  qoStr copy(original);
  copy += "d";
  EXPECT_EQ(strStr(original), "abc");  // every copy has its own text
  EXPECT_EQ(strStr(copy), "abcd");
}

TEST(qoStr, ConversionsToNumbers) {
  // Parsing skips leading blanks and stops at the first character that does not fit, so "  -42xyz"
  // gives -42. Text with no leading number, and null, give 0 without an error value.
  EXPECT_EQ(qoStr("  -42xyz").toInt(), -42);
  EXPECT_EQ(qoStr("x1").toInt(), 0);
  EXPECT_EQ(qoStr().toInt(), 0);
  EXPECT_DOUBLE_EQ(qoStr(" 1.25e1 ").toDouble(), 12.5);
  EXPECT_EQ(qoStr().toDouble(), 0.0);
  EXPECT_EQ(qoStr("abc").firstChar(), 'a');
  EXPECT_EQ(qoStr().firstChar(), 0);
  const qoStr constant("7");
  EXPECT_EQ(constant.toInt(), 7);
  EXPECT_STREQ(constant.text(), "7");
}

TEST(qoStr, ByteAccess) {
  qoTraceCapture log;
  qoStr s("ab");
  EXPECT_EQ(s.charAt(1), 'b');
  *s.charPtrAt(0) = 'x';
  EXPECT_EQ(strStr(s), "xb");
  // The index equal to the length is already out of range. It reads as 0, just as the terminating
  // NUL would, but leaves a warning.
  EXPECT_EQ(s.charAt(2), 0);
  // Even for a bad index the pointer can be dereferenced: it leads to a 0 byte and is not a null
  // pointer.
  EXPECT_EQ(*s.charPtrAt(-1), 0);
  EXPECT_EQ(qoStr().charAt(0), 0);
  // The two charAt calls log the entry that qoString's charPtrAt logs (185), not the 197 of
  // qoString's own charAt.
  EXPECT_EQ(log.messages(), (Lines{"W:qoString:185", "W:qoString:185", "W:qoString:185"}));
}

TEST(qoStr, Comparisons) {
  struct Cmp {
    const char* name;
    std::function<int()> compare;  // -1, 0 or 1 from the six operators
    int expected;
  };
  // Collapses the six operators into one answer and checks they agree.
  auto order = [](const qoStr& a, auto b) {
    // b is a deduced type, so each case reaches the operators for its own operand kind: int,
    // double, char, C text or qoStr. The answer comes from < and > alone, and the other four
    // operators must then agree with it.
    int byLess = a < b ? -1 : (a > b ? 1 : 0);
    EXPECT_EQ(a == b, byLess == 0);
    EXPECT_EQ(a != b, byLess != 0);
    EXPECT_EQ(a <= b, byLess <= 0);
    EXPECT_EQ(a >= b, byLess >= 0);
    return byLess;
  };
  // Numbers are compared as text, not by value. 9 becomes "9", and "10" sorts before it because
  // '1' < '9'; 2.5 becomes "2.500000", so the shorter "2.5" is its prefix and sorts first. Bytes
  // compare as unsigned: 0x80 lies above 'z' (0x7A), which a signed char would turn round.
  std::vector<Cmp> cases = {
      {"'5' = int 5", [&] { return order(qoStr("5"), 5); }, 0},
      {"'05' != int 5", [&] { return order(qoStr("05"), 5); }, -1},
      {"'10' < int 9", [&] { return order(qoStr("10"), 9); }, -1},
      {"'-7' = int -7", [&] { return order(qoStr("-7"), -7); }, 0},
      {"'2.500000' = 2.5", [&] { return order(qoStr("2.500000"), 2.5); }, 0},
      {"'2.5' < 2.5", [&] { return order(qoStr("2.5"), 2.5); }, -1},
      {"'a' = char a", [&] { return order(qoStr("a"), 'a'); }, 0},
      {"'ab' > char a", [&] { return order(qoStr("ab"), 'a'); }, 1},
      {"abc < abd", [&] { return order(qoStr("abc"), "abd"); }, -1},
      {"abc > ab", [&] { return order(qoStr("abc"), "ab"); }, 1},
      {"abc = abc (qoStr)", [&] { return order(qoStr("abc"), qoStr("abc")); }, 0},
      {"0x80 > z", [&] { return order(qoStr("\x80"), "z"); }, 1},
      {"表 > z", [&] { return order(qoStr("表"), qoStr("z")); }, 1},
      {"表 < ソ? no: 0x95 > 0x83", [&] { return order(qoStr("表"), "ソ"); }, 1},
      {"null = empty", [&] { return order(qoStr(), ""); }, 0},
      {"null < a", [&] { return order(qoStr(), qoStr("a")); }, -1},
  };
  for (const Cmp& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.compare(), c.expected);
  }
}

TEST(qoStr, AssignAndAppendAnswerTheNewValue) {
  qoStr s;
  // The result of each assignment is read directly, so these lines check the operator's answer as
  // well as the stored value. The steps build on each other and cannot be reordered.
  EXPECT_EQ(strStr(s = 3), "3");
  EXPECT_EQ(strStr(s += 'x'), "3x");
  EXPECT_EQ(strStr(s += 1.5), "3x1.500000");
  EXPECT_EQ(strStr(s = "表"), "表");
  EXPECT_EQ(strStr(s += qoStr("ソ")), "表ソ");
  EXPECT_EQ(strStr(s += -2), "表ソ-2");
  EXPECT_EQ(strStr(s = 'c'), "c");
  EXPECT_EQ(strStr(s = 0.25), "0.250000");
  qoStr other("o");
  EXPECT_EQ(strStr(s = other), "o");
  // Here the operand is the target itself. Its bytes must be read before the target's storage is
  // released or overwritten, or "o" would be lost.
  EXPECT_EQ(strStr(s = s), "o");
  EXPECT_EQ(strStr(s += s), "oo");

  qoStr null;
  null += "a";
  EXPECT_EQ(strStr(null), "a");
}

TEST(qoStr, PlusMakesANewValue) {
  const qoStr base("ab");
  EXPECT_EQ(strStr(base + 1), "ab1");
  EXPECT_EQ(strStr(base + 'c'), "abc");
  EXPECT_EQ(strStr(base + 0.5), "ab0.500000");
  EXPECT_EQ(strStr(base + "表"), "ab表");
  EXPECT_EQ(strStr(base + base), "abab");
  EXPECT_EQ(strStr(base), "ab");
  // Adding an empty text to a null value still makes a real, empty text.
  EXPECT_FALSE((qoStr() + "").isNull());
}

TEST(qoStr, ByteOperations) {
  const qoStr abc("abc");
  // left clamps a count that is too large, while right and mid refuse one. A refusal answers the
  // whole text and logs. from 4 logs the same entry as right -1, matching the 3 - 4 = -1 bytes
  // that would remain. mid and erased report a bad start and a bad count separately: mid 1 5 has a
  // valid start but needs 6 of 3 bytes. A start equal to the length is valid, as in mid 3 0.
  // Inserting an empty text succeeds even at position 9, with nothing logged.
  checkCases({
      {"left 10", [&] { return abc.left(10); }, "abc", {}},
      {"left 2", [&] { return abc.left(2); }, "ab", {}},
      {"left 0", [&] { return abc.left(0); }, "", {}},
      {"left -1", [&] { return abc.left(-1); }, "abc", {"E:qoString:571"}},
      {"right 10", [&] { return abc.right(10); }, "abc", {"E:qoString:592"}},
      {"right -1", [&] { return abc.right(-1); }, "abc", {"E:qoString:592"}},
      {"right 2", [&] { return abc.right(2); }, "bc", {}},
      {"right 0", [&] { return abc.right(0); }, "", {}},
      {"from 1", [&] { return abc.from(1); }, "bc", {}},
      {"from 3", [&] { return abc.from(3); }, "", {}},
      {"from 4", [&] { return abc.from(4); }, "abc", {"E:qoString:592"}},
      {"mid 1 5", [&] { return abc.mid(1, 5); }, "abc", {"E:qoString:617"}},
      {"mid 1 1", [&] { return abc.mid(1, 1); }, "b", {}},
      {"mid 3 0", [&] { return abc.mid(3, 0); }, "", {}},
      {"mid 4 0", [&] { return abc.mid(4, 0); }, "abc", {"E:qoString:616"}},
      {"mid -1 1", [&] { return abc.mid(-1, 1); }, "abc", {"E:qoString:616"}},
      {"inserted 1", [&] { return abc.inserted(1, "表"); }, "a表bc", {}},
      {"inserted 3", [&] { return abc.inserted(3, "d"); }, "abcd", {}},
      {"inserted empty", [&] { return abc.inserted(9, ""); }, "abc", {}},
      {"inserted 4", [&] { return abc.inserted(4, "d"); }, "abc", {"E:qoString:513"}},
      {"erased 1 1", [&] { return abc.erased(1, 1); }, "ac", {}},
      {"erased 0 3", [&] { return abc.erased(0, 3); }, "", {}},
      {"erased 3 0", [&] { return abc.erased(3, 0); }, "abc", {}},
      {"erased 4 1", [&] { return abc.erased(4, 1); }, "abc", {"E:qoString:542"}},
      {"erased 2 2", [&] { return abc.erased(2, 2); }, "abc", {"E:qoString:543"}},
      {"upper", [&] { return qoStr("aZ表ソz1").upper(); }, "AZ表ソZ1", {}},
      {"lower", [&] { return qoStr("AbZ表").lower(); }, "abz表", {}},
  });
  // The operations above worked on copies; the source must still hold its text.
  EXPECT_EQ(strStr(abc), "abc");
}

TEST(qoStr, Trim) {
  // Trimming takes off one given character, however often it repeats at the ends, and keeps those
  // inside: "  a b  " gives "a b". Text made of nothing but that character comes back whole.
  checkCases({
      {"trimmed", [] { return qoStr("  a b  ").trimmed(' '); }, "a b", {}},
      {"trimmed blanks", [] { return qoStr("   ").trimmed(' '); }, "   ", {}},
      {"trimmed empty", [] { return qoStr("").trimmed(' '); }, "", {}},
      {"trimmedRight", [] { return qoStr("xxaxx").trimmedRight('x'); }, "xxa", {}},
      {"trimmedLeft", [] { return qoStr("xxaxx").trimmedLeft('x'); }, "axx", {}},
      {"trimmed none", [] { return qoStr("a").trimmed(' '); }, "a", {}},
  });
  qoStr s("  a b  ");
  EXPECT_TRUE(s.trim(' '));
  EXPECT_EQ(strStr(s), "a b");
  qoStr r("ab--");
  EXPECT_TRUE(r.trimRight('-'));
  EXPECT_TRUE(r.trimLeft('a'));
  EXPECT_EQ(strStr(r), "b");
}

TEST(qoStr, InPlaceInsertAndErase) {
  qoTraceCapture log;
  qoStr s("ac");
  EXPECT_TRUE(s.insert(1, "b"));
  // Position 0 puts the two bytes of 表 in front, which is why erase(0, 2) below takes off exactly
  // that one character.
  EXPECT_TRUE(s.insert(0, qoStr("表")));
  EXPECT_EQ(strStr(s), "表abc");
  EXPECT_TRUE(s.erase(0, 2));
  EXPECT_EQ(strStr(s), "abc");
  EXPECT_FALSE(s.insert(-1, "x"));
  // 1 + 3 = 4 runs past the 3 bytes, so nothing is erased; the count is not cut down to the 2
  // bytes available.
  EXPECT_FALSE(s.erase(1, 3));
  EXPECT_EQ(strStr(s), "abc");
  EXPECT_EQ(log.messages(), (Lines{"E:qoString:513", "E:qoString:543"}));
}

TEST(qoStr, Field) {
  // Fields count from 0. An index past the last field of "a,b,c" gives that last field, "c", and
  // text without a separator comes back whole, both without a log entry.
  checkCases({
      {"a,b,c 0", [] { return qoStr("a,b,c").field(0, ','); }, "a", {}},
      {"a,b,c 1", [] { return qoStr("a,b,c").field(1, ','); }, "b", {}},
      {"a,b,c 2", [] { return qoStr("a,b,c").field(2, ','); }, "c", {}},
      {"a,b,c 7", [] { return qoStr("a,b,c").field(7, ','); }, "c", {}},
      {"a,,b 1", [] { return qoStr("a,,b").field(1, ','); }, ",b", {}},
      {"a,b 5", [] { return qoStr("a,b").field(5, ','); }, "b", {}},
      {"a,b, 2", [] { return qoStr("a,b,").field(2, ','); }, "a,b,", {"E:qoString:617"}},
      {"a,b, 1", [] { return qoStr("a,b,").field(1, ','); }, "b", {}},
      {",a 0", [] { return qoStr(",a").field(0, ','); }, "", {}},
      {"no separator", [] { return qoStr("abc").field(1, ','); }, "abc", {}},
      {"empty", [] { return qoStr("").field(0, ','); }, "", {}},
      {"表,ソ 1", [] { return qoStr("表,ソ").field(1, ','); }, "ソ", {}},
  });
}

TEST(qoStr, Find) {
  // The expected value is an offset from the beginning of the text, not from start: "ab" in "abab"
  // from 1 is found at 2. An empty needle matches at start itself as long as start does not pass
  // the length, so in "abcd" 4 is found and 5 is not.
  struct FindCase {
    const char* text;
    const char* needle;
    int start;
    int expected;
  } cases[] = {
      {"abcd", "", 2, 2},
      {"abcd", "", 4, 4},
      {"abcd", "", 5, -1},
      {"abcd", "cd", 0, 2},
      {"abcd", "x", 0, -1},
      {"abcd", "abcde", 0, -1},
      {"abab", "ab", 1, 2},
      {"abcd", "cd", 3, -1},
      {"", "", 0, 0},
      {"", "a", 0, -1},
      {"a表b", "表", 0, 1},
      {"a表b", "b", 0, 3},
      // Byte-wise: a backslash is found on the trail byte of 表.
      {"表\\", "\\", 0, 1},
      {"表ソ", "\\", 2, 3},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.needle);
    EXPECT_EQ(qoStr(c.text).find(c.needle, c.start), c.expected);
  }
  // A null text is searched like an empty one.
  EXPECT_EQ(qoStr().find("", 0), 0);
  EXPECT_EQ(qoStr("xcd").find("cd"), 1);
}

TEST(qoStr, Characters) {
  const qoStr mixed("表ソa");  // two double-byte characters and one letter
  // length counts bytes, 2 + 2 + 1 = 5, and mbLength counts characters, 3. Mixing the two units is
  // what splits characters.
  EXPECT_EQ(mixed.length(), 5);
  EXPECT_EQ(mixed.mbLength(), 3);
  EXPECT_TRUE(mixed.hasDoubleByte());
  // A lone backslash has the value of a trail byte, but without a lead byte before it it is an
  // ordinary character.
  EXPECT_FALSE(qoStr("abc\\").hasDoubleByte());
  EXPECT_EQ(qoStr().mbLength(), 0);
  // Asking for one character past the end logs an error and answers an empty text. The range forms
  // mbLeft, mbFrom and mbMid clamp silently instead: mbMid 1 9 gives the two characters that are
  // left.
  checkCases({
      {"mbCharAt 0", [&] { return mixed.mbCharAt(0); }, "表", {}},
      {"mbCharAt 1", [&] { return mixed.mbCharAt(1); }, "ソ", {}},
      {"mbCharAt 2", [&] { return mixed.mbCharAt(2); }, "a", {}},
      {"mbCharAt 3", [&] { return mixed.mbCharAt(3); }, "", {"E:qoString:454"}},
      {"mbCharAt of null", [] { return qoStr().mbCharAt(0); }, "", {"E:qoString:454"}},
      {"mbLeft 1", [&] { return mixed.mbLeft(1); }, "表", {}},
      {"mbLeft 0", [&] { return mixed.mbLeft(0); }, "", {}},
      {"mbLeft 9", [&] { return mixed.mbLeft(9); }, "表ソa", {}},
      {"mbFrom 1", [&] { return mixed.mbFrom(1); }, "ソa", {}},
      {"mbFrom 3", [&] { return mixed.mbFrom(3); }, "", {}},
      {"mbMid 1 1", [&] { return mixed.mbMid(1, 1); }, "ソ", {}},
      {"mbMid 1 9", [&] { return mixed.mbMid(1, 9); }, "ソa", {}},
      {"mbMid 2 1", [&] { return mixed.mbMid(2, 1); }, "a", {}},
      // Byte operations split characters; the mb forms never do.
      {"left 1 splits", [&] { return mixed.left(1); }, "\x95", {}},
  });
  EXPECT_FALSE(mixed.mbCharAt(3).isNull());
}

TEST(qoStr, PathOperations) {
  // The extension begins after the last dot that follows the last backslash, so the dot in
  // "D:\x.y\file" does not count. It is answered in lower case, while the other parts keep their
  // case. The directory drops its closing backslash, which turns "D:\" into "D:". For ".txt" the
  // whole name is extension and the title is empty.
  struct PathCase {
    const char* path;
    const char* fileTitle;
    const char* fileName;
    const char* withoutExtension;
    const char* extension;
    const char* directory;
  } cases[] = {
      {"D:\\a.b\\c.d.txt", "c.d", "c.d.txt", "D:\\a.b\\c.d", "txt", "D:\\a.b"},
      {"name", "name", "name", "name", "", ""},
      {".txt", "", ".txt", "", "txt", ""},
      {"D:\\x.y\\file", "file", "file", "D:\\x.y\\file", "", "D:\\x.y"},
      {"D:\\", "", "", "D:\\", "", "D:"},
      {"file", "file", "file", "file", "", ""},
      {"Song.TXT", "Song", "Song.TXT", "Song", "txt", ""},
      {"", "", "", "", "", ""},
      // Trail byte 0x5C ('\') inside 表 and ソ is never a separator.
      {"D:\\data\\表.txt", "表", "表.txt", "D:\\data\\表", "txt", "D:\\data"},
      {"D:\\表\\ソ", "ソ", "ソ", "D:\\表\\ソ", "", "D:\\表"},
      {"表", "表", "表", "表", "", ""},
      {"ソ表.ソ", "ソ表", "ソ表.ソ", "ソ表", "ソ", ""},
      {"C:\\表.d\\ソ.Ab", "ソ", "ソ.Ab", "C:\\表.d\\ソ", "ab", "C:\\表.d"},
      {"\\\\srv\\表ソ\\x", "x", "x", "\\\\srv\\表ソ\\x", "", "\\\\srv\\表ソ"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    qoTraceCapture log;
    const qoStr p(c.path);
    EXPECT_EQ(strStr(p.fileTitle()), c.fileTitle);
    EXPECT_EQ(strStr(p.fileName()), c.fileName);
    EXPECT_EQ(strStr(p.withoutExtension()), c.withoutExtension);
    EXPECT_EQ(strStr(p.extension()), c.extension);
    EXPECT_EQ(strStr(p.directory()), c.directory);
    // The five operations must leave the path itself as it was.
    EXPECT_EQ(strStr(p), c.path);
    EXPECT_EQ(log.messages(), Lines{});
  }
  // Without an extension the answer is empty but not null, unlike qoString::toExtension, which
  // leaves its text null.
  EXPECT_FALSE(qoStr("name").extension().isNull());
}

TEST(qoStr, StrFormat) {
  EXPECT_EQ(strStr(strFormat("%d-%s", 7, "x")), "7-x");
  EXPECT_EQ(strStr(strFormat("%s%c%lf", "表", 'z', 0.5)), "表z0.500000");
  EXPECT_EQ(strStr(strFormat("%s", "")), "");

  // 2048 bytes is the longest result that strFormat gives back. One byte more is refused as a
  // whole: the answer is empty, not cut off and not null.
  std::string exact(2048, 'a');
  qoStr whole = strFormat("%s", exact.c_str());
  EXPECT_EQ(strStr(whole), exact);
  // The temporary string lives until the end of the full expression, so its c_str() is still valid
  // while strFormat reads it. 2047 + 1 bytes just meets the limit.
  EXPECT_EQ(strStr(strFormat("%s%d", std::string(2047, 'b').c_str(), 5)),
            std::string(2047, 'b') + "5");

  for (int size : {2049, 2050, 5000, 100000}) {
    SCOPED_TRACE(size);
    std::string tooLong(size, 'c');
    qoStr refused = strFormat("%s", tooLong.c_str());
    EXPECT_EQ(strStr(refused), "");
    EXPECT_FALSE(refused.isNull());
  }
  // The limit applies to the formatted result, not to one argument: 2048 + 1 = 2049 is refused.
  EXPECT_EQ(strStr(strFormat("%s%s", exact.c_str(), "d")), "");
}

// Insert, erase, keep right and mbCharAt share one scratch text; several
// threads using them at once must each get their own answers.
TEST(qoStr, ScratchTextUnderConcurrentUse) {
  // Keep the thread count at 10 or below: right(1) is compared with the whole thread number, which
  // works just for one digit.
  const int threads = 4, rounds = 3000;
  // Workers count mismatches here, and the one expectation runs on the main thread once they are
  // done.
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // t is captured by value because the loop moves on while the worker runs; the rest is shared
    // by reference and outlives the workers thanks to the joins.
    workers.emplace_back([&, t] {
      std::string own = "thread" + std::to_string(t);
      for (int i = 0; i < rounds; ++i) {
        qoStr s(own.c_str());
        // For thread 0 this makes "t表ソhread0", where character 2 is ソ. Erasing the 4 bytes from
        // offset 1 restores "thread0".
        s.insert(1, "表ソ");
        if (strStr(s.mbCharAt(2)) != "ソ") ++wrong;
        s.erase(1, 4);
        if (strStr(s) != own) ++wrong;
        if (strStr(s.right(1)) != std::to_string(t)) ++wrong;
        if (strStr(s.mid(1, 2)) != "hr") ++wrong;
        if (strStr(qoStr("D:\\表\\ソ.txt").fileTitle()) != "ソ") ++wrong;
      }
    });
  }
  // Joining comes before the count is read, so no worker can still add to it.
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(qoStr, ArraysOfValues) {
  qoStr* values = new qoStr[3];
  values[1] = "b";
  // new[] starts each element as null, and assigning to one leaves its neighbours alone.
  EXPECT_TRUE(values[0].isNull());
  EXPECT_EQ(strStr(values[1]), "b");
  delete[] values;
}
