#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoaCmdLine.h"

namespace {

std::vector<std::string> words(const qoStrList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.get(i).text());
  return out;
}

typedef std::vector<std::string> Words;

TEST(qoaCmdLine, SplitsIntoArgumentsAndOptions) {
  struct Case {
    std::string text;
    Words arguments;
    Words options;
  } cases[] = {
      {"", {}, {}},
      {"a  b", {"a", "b"}, {}},
      {"  a ", {"a"}, {}},
      {"\"C:\\My Scores\\曲 1.qom\" -x", {"C:\\My Scores\\曲 1.qom"}, {"-x"}},
      // A closing quote ends the word; what follows starts the next one.
      {"\"ab\"cd", {"ab", "cd"}, {}},
      {"ab\"c d\"e", {"abc d", "e"}, {}},
      // An unclosed quote takes the rest, blanks included.
      {"x \"a b  c", {"x", "a b  c"}, {}},
      {"-", {}, {"-"}},
      {"-a b -c", {"b"}, {"-a", "-c"}},
      {"\"-q\"", {}, {"-q"}},
      // Quotes with nothing inside give no word.
      {"\"\" a", {"a"}, {}},
      // Only the blank separates: tabs stay, CR and LF are dropped.
      {"a\tb c\r\nd", {"a\tb", "cd"}, {}},
      // Second bytes 0x20 and 0x22 belong to their character.
      {std::string("a\x81") + " b", {std::string("a\x81") + " b"}, {}},
      {std::string("\"x\x81") + "\"y\" z", {std::string("x\x81") + "\"y", "z"}, {}},
      {"表示 ソ", {"表示", "ソ"}, {}},
      // A lead byte as the last byte has no second byte: it is dropped.
      {std::string("ab \x81"), {"ab"}, {}},
      {std::string("ab\x81"), {"ab"}, {}},
      {std::string("\"a\xE0"), {"a"}, {}},
  };
  for (const Case& c : cases) {
    qoaCmdLine line;
    // Copied to a block of exactly its length + NUL, so a read past the end
    // is a read outside the block.
    std::vector<char> text(c.text.begin(), c.text.end());
    text.push_back('\0');
    EXPECT_TRUE(line.split(text.data())) << c.text;
    EXPECT_EQ(words(line.arguments), c.arguments) << c.text;
    EXPECT_EQ(words(line.options), c.options) << c.text;
  }
}

TEST(qoaCmdLine, SplitEmptiesTheListsFirst) {
  qoaCmdLine line;
  EXPECT_TRUE(line.split("a -b"));
  EXPECT_TRUE(line.split("c"));
  EXPECT_EQ(words(line.arguments), Words{"c"});
  EXPECT_EQ(words(line.options), Words{});
  EXPECT_TRUE(line.split(nullptr));
  EXPECT_EQ(line.arguments.count(), 0);
}

}  // namespace
