#include <gtest/gtest.h>

#include "qof0200.h"
#include "qofData.h"
#include "qofDataRec192.h"
#include "qofDataRec197.h"
#include "qofDataRec232.h"
#include "qofPartRec.h"
#include "qofTextScoreBytes.h"

// The line and field syntax of the text score files and the reading frame
// of the base reader: header line, top-level keys, the section loop.

namespace {

struct HeaderCase {
  const char* bytes;
  bool accepted;
};

// Only the first five bytes of the first line are compared.
TEST(qof0200Frame, HeaderLine) {
  const HeaderCase cases[] = {
      {"QOMVA 2.0\n", true},
      {"QOMVA 2.0 FREE 2.0\n", true},
      {"QOMVAXYZ 2.0\n", true},
      {"QOMVA", true},
      {"qomva 2.0\n", false},
      {"QOMV\n", false},
      {"\nQOMVA 2.0\n", false},
      {"", false},
  };
  for (const HeaderCase& c : cases) {
    qofData store;
    EXPECT_EQ(c.accepted, readTextScore(store, c.bytes)) << c.bytes;
    // A refused file leaves the store untouched.
    if (!c.accepted) {
      EXPECT_EQ(store.firstScoreInfo(), nullptr) << c.bytes;
    }
  }
}

TEST(qof0200Frame, MissingFileIsRefused) {
  qofData store;
  qof0200 reader;
  EXPECT_FALSE(reader.readFile(textScorePath("none.txt").c_str(), store));
  EXPECT_EQ(store.firstScoreInfo(), nullptr);
}

struct TextCase {
  const char* line;
  const char* title;
};

// Fields part at blanks and tabs; apostrophes quote a stretch and are
// dropped; a Shift-JIS character is taken whole, whatever its second byte.
TEST(qof0200Frame, TitleFields) {
  const TextCase cases[] = {
      {"title 'Two Words'\n", "Two Words"},
      {"title Two Words\n", "Two"},
      {"title \t  Spaced\n", "Spaced"},
      {"title\tTabbed more\n", "Tabbed"},
      {"title A'b c'd e\n", "Ab cd"},
      {"title 'open to the end\n", "open to the end\n"},
      {"title ''\n", ""},
      {"title\n", ""},
      // Second bytes that would otherwise end the field or open a quote.
      {"title \x81\x20X Y\n", "\x81\x20X"},
      {"title \x83\x27" "ab cd\n", "\x83\x27" "ab"},
      {"title '\x83\x5C \x83\x5C'\n", "\x83\x5C \x83\x5C"},
      {"title \x83\x09Z\n", "\x83\x09Z"},
  };
  for (const TextCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, std::string("QOMVA 2.0\n") + c.line)) << c.line;
    ASSERT_NE(store.firstScoreInfo(), nullptr);
    EXPECT_EQ(std::string(store.firstScoreInfo()->title.text()), c.title) << c.line;
  }
}

struct NumberCase {
  const char* field;
  int value;
};

TEST(qof0200Frame, NumberFields) {
  const NumberCase cases[] = {
      {"480", 480}, {"480abc", 480}, {"abc", 0}, {"-3", -3}, {"+7", 7}, {"'12'", 12}, {"", 0},
  };
  for (const NumberCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, std::string("QOMVA 2.0\nkey ") + c.field + "\n")) << c.field;
    EXPECT_EQ(store.firstScoreParams()->key, c.value) << c.field;
  }
}

TEST(qof0200Frame, TopLevelKeys) {
  qofData store;
  ASSERT_TRUE(readTextScore(store,
                            "QOMVA 2.0\r\n"
                            "title First\n"
                            "format 1 2 3\n"     // no top-level key: skipped
                            "unknown 'x y'\n"
                            "Title Ignored\n"    // keys are case-sensitive
                            "copyright '(c) me'\n"
                            "tpqn 480\n"
                            "key 2\n"
                            "title Second\n"));  // a later value replaces
  qofDataRec232* header = store.firstScoreInfo();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->title, "Second");
  EXPECT_EQ(header->rightsNotice, "(c) me");
  EXPECT_EQ(header->titleStyle, 2);
  EXPECT_EQ(store.firstScoreParams()->ticksPerQuarter, 480);
  EXPECT_EQ(store.firstScoreParams()->key, 2);
}

// A line of 1500 bytes is read as two: the first 1023 bytes, then the rest
// as a line of its own, which here is a key line.
TEST(qof0200Frame, LongLineIsReadInTwo) {
  std::string firstPart = "title " + std::string(1017, 'A');
  ASSERT_EQ(firstPart.size(), 1023u);
  std::string rest = "copyright Tail";
  rest += std::string(1500 - firstPart.size() - rest.size(), ' ');
  std::string line = firstPart + rest;
  ASSERT_EQ(line.size(), 1500u);
  qofData store;
  ASSERT_TRUE(readTextScore(store, "QOMVA 2.0\n" + line + "\nkey 5\n"));
  EXPECT_EQ(std::string(store.firstScoreInfo()->title.text()), std::string(1017, 'A'));
  EXPECT_EQ(store.firstScoreInfo()->rightsNotice, "Tail");
  EXPECT_EQ(store.firstScoreParams()->key, 5);
}

int framePartCount(qofData& store) {
  return store.lists[qofData::kPartEntryList].count();
}

const qofPartRec* framePartEntry(qofData& store, int i) {
  return static_cast<const qofPartRec*>(store.lists[qofData::kPartEntryList].at(i));
}

struct SectionCase {
  const char* name;
  const char* body;
  int parts;        // part entry records, the conductor included
  const char* title;
};

// "{" is not required, "}" is; "format" lines are skipped inside; a section
// without "}" takes the rest of the file, and the conversions still run.
TEST(qof0200Frame, SectionLoop) {
  const SectionCase cases[] = {
      {"braces", "part\n{\n1\n2\n}\ntitle After\n", 3, "After"},
      {"no opening brace", "part\n1\n2\n}\ntitle After\n", 3, "After"},
      {"format line", "part\n{\nformat ch\n1\nformat\n2\n}\ntitle After\n", 3, "After"},
      {"no closing brace", "part\n{\n1\n2\ntitle After\n", 4, ""},
      {"empty section", "part\n{\n}\n", 1, ""},
      {"cut at the key", "part", 1, ""},
  };
  for (const SectionCase& c : cases) {
    qofData store;
    ASSERT_TRUE(readTextScore(store, std::string("QOMVA 2.0\n") + c.body)) << c.name;
    EXPECT_EQ(framePartCount(store), c.parts) << c.name;
    EXPECT_EQ(std::string(store.firstScoreInfo()->title.text()), c.title) << c.name;
    // One part settings record per part entry, made after the last line.
    EXPECT_EQ(store.list(qofDataRec197::kKind)->count(), c.parts) << c.name;
  }
  // Without "}" the key line became a part entry: its first field reads 0.
  qofData store;
  ASSERT_TRUE(readTextScore(store, "QOMVA 2.0\npart\n{\n1\ntitle After\n"));
  ASSERT_EQ(framePartCount(store), 3);
  EXPECT_EQ(framePartEntry(store, 2)->channelNumber, 0);
}

}  // namespace
