/*
 * Checks free functions that scan double-byte text, along with small helpers for numbers, byte
 * sums, colours, hit tests and the message queue. The field readers share one shape, position in
 * and position out, so they are wrapped under names and run through common tables for separators,
 * line ends, the end of the text and cut characters. Further tests cover what differs between
 * readers, such as splitting off a rest. The last tests post messages to this thread and to a
 * window of their own, and first empty the queue so that nothing else is counted.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qoStr.h"
#include "qoTextScan.h"

// Every reader in one shape: position in, out text, position out.
typedef std::function<const char*(const char*, qoStr*)> Reader;

struct NamedReader {
  // The key by which the tables pick a reader, and the label in failure messages.
  const char* name;
  Reader read;
};

// The lambdas fix the separator, so functions with extra arguments fit the common shape.
static std::vector<NamedReader> allReaders() {
  return {
      {"readField", readField},
      {"readTabField", readTabField},
      {"readUntilOrEol ','", [](const char* p, qoStr* o) { return readUntilOrEol(p, ',', o); }},
      {"readLine", readLine},
      {"readWord", readWord},
      {"readQuoted '\"'", [](const char* p, qoStr* o) { return readQuoted(p, o, '"'); }},
      {"readUntil '\\'", [](const char* p, qoStr* o) { return readUntil(p, '\\', o); }},
      {"readUntilAny \",;\"", [](const char* p, qoStr* o) { return readUntilAny(p, ",;", o); }},
      {"readUntilRest '=' first",
       [](const char* p, qoStr* o) {
         // The second half has no place in the common shape and is dropped here.
         // ReadUntilRestAndFieldSplit checks it.
         qoStr rest;
         return readUntilRest(p, '=', o, &rest);
       }},
      {"readFieldSplit '=' first",
       [](const char* p, qoStr* o) {
         // Dropped in the same way, since the shared tables look at the first half alone.
         qoStr rest;
         return readFieldSplit(p, o, &rest, '=');
       }},
  };
}

static Reader readerNamed(const char* name) {
  for (const NamedReader& r : allReaders())
    if (std::strcmp(r.name, name) == 0) return r.read;
  // An unknown name fails the test, and a working reader is returned all the same, because calling
  // an empty std::function would throw in the caller.
  ADD_FAILURE() << "no reader " << name;
  return readLine;
}

// Most readers consume the separator that ends them, while readUntilAny stays on it: "ab;c" gives
// 2, the offset of ';'. readTabField skips leading tabs where readField returns an empty field.
// readQuoted drops the quotes and keeps blanks between them, so a"b c"d e gives "ab cd" after 8
// bytes, but a line end stops it even inside open quotes. readUntil and readUntilAny run across
// line ends.
TEST(qoTextScan, ReadersStopWhereTheyShould) {
  struct Case {
    const char* reader;
    const char* text;
    const char* expected;
    int next;  // offset of the answer
  } cases[] = {
      {"readField", "a\tb", "a", 2},
      {"readField", "a b,c\td", "a b,c", 6},
      {"readField", "\tb", "", 1},
      {"readField", "abc", "abc", 3},
      {"readField", "表\tソ", "表", 3},
      {"readTabField", "\t\ta\tb", "a", 4},
      {"readTabField", "\t\t", "", 2},
      {"readUntilOrEol ','", "a,b", "a", 2},
      {"readUntilOrEol ','", "a\tb,c", "a\tb", 4},
      {"readUntilOrEol ','", "ab", "ab", 2},
      {"readLine", "a b\tc\r\nd", "a b\tc", 7},
      {"readLine", "\r\n", "", 2},
      {"readWord", "ab cd", "ab", 3},
      {"readWord", "ab\tcd", "ab", 3},
      {"readWord", " ab", "", 1},
      {"readWord", "表ソ x", "表ソ", 5},
      {"readQuoted '\"'", "\"a b\" c", "a b", 6},
      {"readQuoted '\"'", "a\"b c\"d e", "ab cd", 8},
      {"readQuoted '\"'", "\"a\tb\"", "a\tb", 5},
      {"readQuoted '\"'", "\"a\r\nb\"", "a", 4},
      {"readQuoted '\"'", "\"\" x", "", 3},
      {"readQuoted '\"'", "ab cd", "ab", 3},
      {"readUntil '\\'", "a\\b", "a", 2},
      {"readUntil '\\'", "a\r\nb\tc\\d", "a\r\nb\tc", 7},
      {"readUntil '\\'", "abc", "abc", 3},
      {"readUntilAny \",;\"", "ab;c", "ab", 2},
      {"readUntilAny \",;\"", ";c", "", 0},
      {"readUntilAny \",;\"", "a\r\nb,c", "a\r\nb", 4},
      {"readUntilAny \",;\"", "abc", "abc", 3},
  };
  for (const Case& c : cases) {
    qoStr out;
    const char* next = readerNamed(c.reader)(c.text, &out);
    EXPECT_STREQ(out.text(), c.expected) << c.reader << " on " << c.text;
    // The offset counts bytes, so 表 adds two: "表\tソ" continues at 3.
    EXPECT_EQ(next - c.text, c.next) << c.reader << " on " << c.text;
  }
}

// Every reader that stops at line ends knows all three forms and consumes
// the whole CR LF pair.
TEST(qoTextScan, LineEndsCrLfAndCrLf) {
  struct Case {
    const char* text;
    int next;
  } ends[] = {{"x\ry", 2}, {"x\ny", 2}, {"x\r\ny", 3}, {"x\n\ry", 2}};
  // readUntil, readUntilAny and readUntilRest are left out because they treat CR and LF as
  // ordinary text.
  const char* readers[] = {"readField", "readTabField", "readUntilOrEol ','", "readLine", "readWord",
                           "readQuoted '\"'"};
  for (const char* name : readers) {
    for (const Case& c : ends) {
      qoStr out;
      const char* next = readerNamed(name)(c.text, &out);
      // The case is named by its index, as the control characters in its text would garble the
      // message.
      EXPECT_STREQ(out.text(), "x") << name << " on case " << (&c - ends);
      EXPECT_EQ(next - c.text, c.next) << name << " on case " << (&c - ends);
    }
  }
}

TEST(qoTextScan, ReadFieldWalksAWholeText) {
  const char* text = "a\tb\r\nc";
  qoStr out;
  const char* p = readField(text, &out);
  EXPECT_STREQ(out.text(), "a");
  // The tab is already behind the position, so the answer can be passed straight to the next read.
  EXPECT_EQ(*p, 'b');
  p = readField(p, &out);
  EXPECT_STREQ(out.text(), "b");
  EXPECT_EQ(*p, 'c');
  p = readField(p, &out);
  EXPECT_STREQ(out.text(), "c");
  EXPECT_EQ(p, text + 6);
}

TEST(qoTextScan, ReadersAtTheEndKeepAnsweringTheNul) {
  const char* texts[] = {"", "ab", "a\tb", "a\r\n"};
  for (const NamedReader& r : allReaders()) {
    for (const char* text : texts) {
      const char* end = text + std::strlen(text);
      const char* p = text;
      qoStr out;
      // The bound turns a reader that fails to advance into a failed assertion below instead of an
      // endless loop. Eight reads are more than these short texts need.
      for (int i = 0; i < 8 && p != end; ++i) p = r.read(p, &out);
      ASSERT_EQ(p, end) << r.name << " on " << text;
      for (int i = 0; i < 3; ++i) {
        // The old value shows that a read at the end still overwrites its output. The result must
        // be an empty string and not a null one, which isNull tells apart.
        out = "old";
        EXPECT_EQ(r.read(p, &out), end) << r.name;
        EXPECT_STREQ(out.text(), "") << r.name;
        EXPECT_FALSE(out.isNull()) << r.name;
      }
    }
  }
}

// 表 and ソ end in the byte '\'; a separator equal to a trail byte must not
// split the character.
TEST(qoTextScan, TrailByteBackslashIsNoSeparator) {
  const char* path = "D:\\表\\ソ\\x.txt";
  std::vector<std::string> parts;
  qoStr out;
  // The NUL ends the last part as a separator would, so "x.txt" is collected before the loop sees
  // the end. A bytewise search for '\' would also cut 表 and ソ in half and yield more parts.
  for (const char* p = path; *p != '\0';) {
    p = readUntil(p, '\\', &out);
    parts.push_back(out.text());
  }
  EXPECT_EQ(parts, (std::vector<std::string>{"D:", "表", "ソ", "x.txt"}));

  const char* p = readUntilOrEol("表ソ\\z", '\\', &out);
  EXPECT_STREQ(out.text(), "表ソ");
  EXPECT_STREQ(p, "z");

  p = readUntilAny("表a\\b", "\\", &out);
  EXPECT_STREQ(out.text(), "表a");
  // readUntilAny leaves the separator for the caller, so the rest still begins with it.
  EXPECT_STREQ(p, "\\b");

  qoStr first, rest;
  p = readUntilRest("表\\ソ\\x", '\\', &first, &rest);
  EXPECT_STREQ(first.text(), "表");
  // Just the first real separator splits. The second one, behind ソ, stays in the rest.
  EXPECT_STREQ(rest.text(), "ソ\\x");
  EXPECT_EQ(*p, '\0');

  // Tab-separated fields whose halves are split at '\'.
  const char* line = "表\\ソ\tソ\\表\r\n";
  // Two separators work together here: the tab or line end bounds the field, and '\' splits it
  // within those bounds.
  p = readFieldSplit(line, &first, &rest, '\\');
  EXPECT_STREQ(first.text(), "表");
  EXPECT_STREQ(rest.text(), "ソ");
  p = readFieldSplit(p, &first, &rest, '\\');
  EXPECT_STREQ(first.text(), "ソ");
  EXPECT_STREQ(rest.text(), "表");
  EXPECT_EQ(p, line + std::strlen(line));

  p = readTabField("\t\tソ\t表", &out);
  EXPECT_STREQ(out.text(), "ソ");
  p = readTabField(p, &out);
  EXPECT_STREQ(out.text(), "表");
  EXPECT_EQ(*p, '\0');
}

// A text cut after a lead byte: the reader keeps the lone byte and stops at
// the NUL instead of taking the NUL for its trail byte. The bytes behind the
// NUL would show up in the result if a reader ran on.
TEST(qoTextScan, LoneLeadByteAtTheEndIsTheLastByte) {
  static const char buffer[] = "a\x95\0\\ov\terrun\r\n";
  for (const NamedReader& r : allReaders()) {
    qoStr out;
    const char* p = r.read(buffer, &out);
    EXPECT_EQ(p, buffer + 2) << r.name;
    EXPECT_STREQ(out.text(), "a\x95") << r.name;
  }
  // Taking the NUL for a trail byte would carry the count on to the tab behind it and find a
  // second word, "errun".
  EXPECT_EQ(wordCount(buffer), 1);
}

// Without a separator the whole text is the first half and the rest is empty, but not null.
// readUntilRest takes everything behind the separator, line ends included, whereas readFieldSplit
// stops at the end of its field.
TEST(qoTextScan, ReadUntilRestAndFieldSplit) {
  struct Case {
    const char* text;
    const char* first;
    const char* rest;
  } cases[] = {
      {"a=b=c", "a", "b=c"},
      {"abc", "abc", ""},
      {"a=", "a", ""},
      {"=b", "", "b"},
      {"a=b\r\nc", "a", "b\r\nc"},  // rest runs to the end of the text
  };
  for (const Case& c : cases) {
    // Both start filled, so a half that the call left alone would show up as "old".
    qoStr first = "old", rest = "old";
    const char* p = readUntilRest(c.text, '=', &first, &rest);
    EXPECT_STREQ(first.text(), c.first) << c.text;
    EXPECT_STREQ(rest.text(), c.rest) << c.text;
    EXPECT_FALSE(rest.isNull()) << c.text;
    EXPECT_EQ(p, c.text + std::strlen(c.text)) << c.text;
  }

  const char* text = "k=v=w\tnext\r\n";
  qoStr first, rest;
  const char* p = readFieldSplit(text, &first, &rest, '=');
  EXPECT_STREQ(first.text(), "k");
  // The second '=' belongs to the rest, and the tab that ends the field is consumed.
  EXPECT_STREQ(rest.text(), "v=w");
  EXPECT_STREQ(p, "next\r\n");
  p = readFieldSplit(p, &first, &rest, '=');
  EXPECT_STREQ(first.text(), "next");
  EXPECT_STREQ(rest.text(), "");
  EXPECT_EQ(*p, '\0');
}

// skipBlanks takes spaces and tabs in any mix, skipSpaces stops at a tab and skipTabs stops at a
// space. On empty text the position comes back unchanged.
TEST(qoTextScan, SkipAndCountWords) {
  EXPECT_STREQ(skipBlanks(" \t \tx y"), "x y");
  EXPECT_STREQ(skipSpaces("  \tx"), "\tx");
  EXPECT_STREQ(skipTabs("\t\t x"), " x");
  const char* empty = "";
  EXPECT_EQ(skipBlanks(empty), empty);
  EXPECT_EQ(skipSpaces(empty), empty);
  EXPECT_EQ(skipTabs(empty), empty);

  struct Case {
    const char* text;
    int words;
  } cases[] = {
      {"", 0},         {"a", 1},          {"a b", 2},     {"  a   b  ", 2}, {"a\t\tb", 2},
      {"\t\t", 0},     {"a\r\nb\nc", 3},  {"表 ソ", 2},   {"表\tソ表", 2},   {"a \t b", 2},
      {"\r\n\r\n", 0}, {"a\rb", 2},      {" \r\n a \n", 1},
      // Trail bytes 0x5C ('\\') and 0x7C ('|') belong to their character.
      {"表ポ 能", 2},  {"ソ\tポ\r\n表", 3}, {"ｱｲ　ｳ", 1},  // a full-width blank joins words
  };
  // Runs of spaces, tabs and line ends count as one gap, and gaps at either end add no word, so "
  // a   b  " has 2 words.
  for (const Case& c : cases) EXPECT_EQ(wordCount(c.text), c.words) << c.text;
}

// The first '=' splits, so "name=a=b" gives the value "a=b". The call answers true even for empty
// text or a missing '=', so its result does not tell whether a value was present. An empty value
// is the same for "flag" and "flag=".
TEST(qoTextScan, ParseKeyValue) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
  } cases[] = {
      {"name=a=b", "name", "a=b"},
      {"flag", "flag", ""},
      {" k = v ", " k ", " v "},  // no trimming
      {"=x", "", "x"},
      {"ソ=表", "ソ", "表"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    qoStr key = "old", value = "old";
    EXPECT_TRUE(parseKeyValue(c.text, &key, &value));
    EXPECT_STREQ(key.text(), c.key) << c.text;
    EXPECT_STREQ(value.text(), c.value) << c.text;
    EXPECT_FALSE(key.isNull()) << c.text;
    EXPECT_FALSE(value.isNull()) << c.text;
  }
}

// The minor part is read as a whole number and not as a fraction: "2.05" gives 5, and "8.14" gives
// 14. A third part is ignored, and text that does not start with a digit gives 0. The -1 start
// values show that both outputs are written each time.
TEST(qoTextScan, ParseVersion) {
  struct Case {
    const char* text;
    int major;
    int minor;
  } cases[] = {{"8.14", 8, 14}, {"2.05", 2, 5}, {"8", 8, 0}, {"", 0, 0}, {"1.2.3", 1, 2}, {"v3.x", 0, 0}};
  for (const Case& c : cases) {
    int major = -1, minor = -1;
    EXPECT_TRUE(parseVersion(&major, &minor, c.text));
    EXPECT_EQ(major, c.major) << c.text;
    EXPECT_EQ(minor, c.minor) << c.text;
  }
}

// The unique-name rules split "Name03" into its text and number.
TEST(qoTextScan, SplitTextNumberSeparatesDigitsFromTheRest) {
  struct Case {
    const char* text;
    const char* rest;
    int number;
  } cases[] = {
      {"Voice03", "Voice", 3},
      {"Voice12a3", "Voicea", 123},
      {"FX01", "FX", 1},
      {"", "", 0},
      {"Name", "Name", 0},
      {"007", "", 7},
      {"-5", "-", 5},
      {"音色12", "音色", 12},
      {"2147483647", "", INT_MAX},
      {"99999999999999999999x", "x", INT_MAX},  // held, not wrapped
      {"a\x89", "a\x89", 0},                    // a cut double-byte character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qoStr rest("stale");
    int number = -1;
    EXPECT_TRUE(splitTextNumber(c.text, &rest, &number));
    EXPECT_STREQ(rest.text(), c.rest);
    EXPECT_EQ(number, c.number);
  }
}

TEST(qoTextScan, HexDigitsAndNumbers) {
  const char* digits = "0123456789ABCDEFabcdef";
  const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
  for (int i = 0; digits[i]; ++i) EXPECT_EQ(hexDigitValue(digits[i]), values[i]) << digits[i];
  // The neighbours of the three digit ranges, where an off-by-one comparison would show, plus a
  // byte that is negative as a signed char. They give 0, so the result alone cannot tell them from
  // the digit '0'.
  for (char c : {'g', 'G', ' ', '/', ':', '@', '`', '\0', '\x95'}) EXPECT_EQ(hexDigitValue(c), 0) << (int)c;

  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"1G", 16},           {"ff", 255},       {"", 0},          {"FFFF", 65535}, {"7fffffff", INT_MAX},
      {"ffffffff", -1},     {"x1", 1},         {"0010", 16},
  };
  // A character that is no hex digit still takes a place with the value 0: "1G" is 1 * 16 + 0 =
  // 16. Eight digits fill all 32 bits, so "ffffffff" comes back as -1.
  for (const Case& c : cases) EXPECT_EQ(parseHex(c.text), c.value) << c.text;

  EXPECT_EQ(parseHexN("ff00", 2), 255);
  EXPECT_EQ(parseHexN("12345", 3), 0x123);
  EXPECT_EQ(parseHexN("1G2", 3), 0x102);
  EXPECT_EQ(parseHexN("ab", 0), 0);
  // Exactly n bytes: what follows is not read.
  static const char noNul[2] = {'a', 'b'};
  EXPECT_EQ(parseHexN(noNul, 2), 0xAB);
}

// The sum keeps its low 16 bits: 300 bytes of 255 make 76500, and 76500 - 65536 = 10964. A count
// of zero or less and a null pointer give 0.
TEST(qoTextScan, ByteSum16) {
  std::vector<unsigned char> ff(100000, 0xFF);
  EXPECT_EQ(byteSum16(ff.data(), 300), 10964);
  EXPECT_EQ(byteSum16(ff.data(), 100000), (100000 * 255) % 65536);
  EXPECT_EQ(byteSum16(ff.data(), 257), 257 * 255);  // 65535: just below the wrap
  EXPECT_EQ(byteSum16(ff.data(), 258), (258 * 255) % 65536);
  EXPECT_EQ(byteSum16(ff.data(), 0), 0);
  EXPECT_EQ(byteSum16(ff.data(), -5), 0);
  EXPECT_EQ(byteSum16(nullptr, 100), 0);
  const unsigned char small[] = {1, 2, 3, 0x80};
  // 1 + 2 + 3 + 128 = 134. Read as signed, the last byte would count as -128.
  EXPECT_EQ(byteSum16(small, 4), 134);  // bytes count unsigned
}

TEST(qoTextScan, ByteSwap) {
  EXPECT_EQ(byteSwap16(0x1234), 0x3412);
  EXPECT_EQ(byteSwap16(0x00FF), 0xFF00);
  EXPECT_EQ(byteSwap32(0x12345678u), 0x78563412u);
  // The high bit is set at both ends of the value, which would expose a shift that drags the sign
  // along.
  EXPECT_EQ(byteSwap32(0xFF000080u), 0x800000FFu);
  EXPECT_EQ(byteSwap32(byteSwap32(0xDEADBEEFu)), 0xDEADBEEFu);
}

// Each channel is held within 0 to 255 on its own and nothing carries into its neighbour: adding
// -0x20 to (0x30, 0x20, 0x10) gives (0x10, 0, 0). The extreme amounts matter because a plain int
// sum such as 3 + INT_MAX would overflow before it could be clamped.
TEST(qoTextScan, ColourArithmetic) {
  struct Case {
    unsigned long colour;
    int amount;
    unsigned long expected;
  } adds[] = {
      {RGB(0x30, 0x20, 0x10), -0x20, RGB(0x10, 0, 0)},
      {RGB(250, 10, 128), 10, RGB(255, 20, 138)},
      {0xFF000000 | RGB(1, 2, 3), 0, RGB(1, 2, 3)},  // fourth byte dropped
      {RGB(1, 2, 3), INT_MAX, RGB(255, 255, 255)},
      {RGB(1, 2, 3), INT_MIN, RGB(0, 0, 0)},
  };
  for (const Case& c : adds)
    EXPECT_EQ(colorAddClamped(c.colour, c.amount), c.expected) << std::hex << c.colour << " " << c.amount;

  EXPECT_EQ(colorInvert(RGB(0, 128, 255)), RGB(255, 127, 0));
  EXPECT_EQ(colorInvert(0xAB000000 | RGB(255, 255, 255)), 0ul);

  // Red reaches 300 and is held at 255, while green and blue add up normally.
  EXPECT_EQ(colorAddColors(RGB(200, 100, 0), RGB(100, 100, 5)), RGB(255, 200, 5));
  EXPECT_EQ(colorAddColors(0xFF000000 | RGB(1, 1, 1), 0x01000000 | RGB(2, 2, 2)), RGB(3, 3, 3));
}

// The circle's edge is outside: for (3, 4) and radius 5, 9 + 16 equals 25 and misses, while (3, 3)
// with 18 hits. With radius 0 not even the centre is inside.
TEST(qoTextScan, CircleAndRangeHits) {
  struct Circle {
    int cx, cy, r, x, y;
    bool inside;
  } circles[] = {
      {0, 0, 5, 3, 4, false},  // on the circle
      {0, 0, 5, 3, 3, true},   {0, 0, 5, -3, -3, true}, {10, 10, 1, 10, 10, true},
      {0, 0, 0, 0, 0, false},  {100, 50, 10, 110, 50, false}, {100, 50, 10, 109, 50, true},
  };
  for (const Circle& c : circles)
    EXPECT_EQ(pointInCircle(c.cx, c.cy, c.r, c.x, c.y), c.inside)
        << c.cx << "," << c.cy << " r" << c.r << " " << c.x << "," << c.y;

  struct Range {
    int centre, tolerance, value;
    bool hit;
    int offset;
  } ranges[] = {
      {100, 5, 95, true, 5},  {100, 5, 105, true, -5}, {100, 0, 100, true, 0},
      {100, 5, 94, false, 0}, {100, 5, 106, false, 0},
  };
  // Both ends of the tolerance count as hits, and the offset is centre minus value, so 95 around
  // 100 gives 5 and 105 gives -5. On a miss the output is left untouched, which the 12345 shows.
  for (const Range& r : ranges) {
    int offset = 12345;
    EXPECT_EQ(offsetInRange(r.centre, r.tolerance, r.value, &offset), r.hit) << r.value;
    EXPECT_EQ(offset, r.hit ? r.offset : 12345) << r.value;
  }
}

static void drainMessages() {
  MSG msg;
  // Removes the messages without dispatching them, so leftovers never reach a window procedure.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST(qoTextScan, PumpMessagesTakesOneThreadMessage) {
  drainMessages();  // also makes sure the thread has a queue
  EXPECT_FALSE(pumpMessages());
  // Posting to a thread fails while it has no message queue, hence the drain before it.
  ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0));
  EXPECT_TRUE(pumpMessages());
  EXPECT_FALSE(pumpMessages());
}

// Sums the wParam values that arrive, so the total tells which messages were dispatched: 7 for the
// first and 37 for both. It needs no lock, since a window's procedure runs on the thread that
// created it.
static int delivered = 0;
static LRESULT CALLBACK countingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP + 1) {
    delivered += (int)wParam;
    return 0;
  }
  // Creation messages must get the default answer, or CreateWindowExA would fail.
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(qoTextScan, PumpMessagesDispatchesToTheWindow) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = countingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "qoTextScanPumpTest";
  ASSERT_NE(RegisterClassA(&wc), 0);
  // A message-only window gets no paint, input or broadcast messages, which keeps the queue down
  // to what the test posts.
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                              nullptr);
  ASSERT_NE(hwnd, nullptr);
  drainMessages();

  delivered = 0;
  ASSERT_TRUE(PostMessageA(hwnd, WM_APP + 1, 7, 0));
  ASSERT_TRUE(PostMessageA(hwnd, WM_APP + 1, 30, 0));
  EXPECT_TRUE(pumpMessages());
  EXPECT_EQ(delivered, 7);  // one message per call
  EXPECT_TRUE(pumpMessages());
  EXPECT_EQ(delivered, 37);
  EXPECT_FALSE(pumpMessages());

  // The window goes first, because a class cannot be unregistered while a window of it exists.
  DestroyWindow(hwnd);
  UnregisterClassA(wc.lpszClassName, wc.hInstance);
}
