#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoaPath.h"
#include "qocTrans.h"

namespace {

TEST(qocTrans, KeyTransposition) {
  qocTrans trans;
  const struct {
    int key, mode, preference, semitones, fifths, expected;
  } cases[] = {
      {0, 0, 2, 2, 0, 2},     // C up a tone: D major
      {0, 0, -1, -1, 0, 5},   // down a semitone: -7 wraps to 5
      {0, 0, 1, 1, 0, -5},    // up a semitone: 7 wraps to -5
      {0, 0, 6, 6, 0, -6},    // the tritone leans to flats ...
      {0, 0, -6, 6, 0, 6},    // ... or to sharps by the preference
      {0, 1, 6, 6, 0, 6},     // mode 1 keeps -7..7
      {3, 0, 0, 12, 0, 3},    // whole octaves keep the key
      {-2, 1, 0, -24, 0, -2},
      {0, 1, 0, 0, 2, 2},     // fifths given
      {5, 1, 0, 0, 4, -3},    // 9 wraps into -7..7
      {0, 1, -2, -2, 0, -2},  // down a tone: B flat
      {0, 7, 0, 1, 0, 7},     // another mode does not wrap
      {0, 1, 0, 0, 1200000001, 1},  // far sums come back in one step
      {0, 1, 0, INT_MIN, 0, 4},     // the lowest count: -8 semitones
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trans.transposeKey(c.key, c.mode, c.preference, c.semitones, c.fifths), c.expected)
        << c.key << " " << c.mode << " " << c.preference << " " << c.semitones << " " << c.fifths;
  }
}

TEST(qocTrans, TransposedNameAddsTheNoteOfThePitch) {
  qocTrans trans;
  const struct {
    const char* name;
    int semitones;
    const char* expected;
  } cases[] = {
      {"Clarinet", 0, "Clarinet"},
      {"Clarinet", -2, "Clarinet in B♭"},
      {"", -3, "in A"},  // no leading blank
      {"Horn", -7, "Horn in F"},
      {"Horn", 12, "Horn in C"},
      {"Horn", -12, "Horn in C"},
      {"Sax", 3, "Sax in E♭"},
      {"", 11, "in B"},
      {"Bass", -1201, "Bass in B"},  // below -1200 the pitch class still holds
      {"Bass", -1205, "Bass in G"},
      {"Bass", INT_MIN, "Bass in E"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(trans.transposedName(c.name, c.semitones).text(), c.expected)
        << c.name << " " << c.semitones;
  }
}

// A home folder with a settings folder, made the path service's home.
class qocTransListTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    home = std::string(temp) + "qocTransTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(home.c_str(), nullptr);
    CreateDirectoryA((home + "\\setting").c_str(), nullptr);
    listPath = home + "\\setting\\trans.txt";
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
  }
  void TearDown() override {
    qoaPath::destroyGlobal();
    DeleteFileA(listPath.c_str());
    RemoveDirectoryA((home + "\\setting").c_str());
    RemoveDirectoryA(home.c_str());
  }
  void writeTransList(const std::string& bytes) {
    FILE* f = fopen(listPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  // Lists that already hold something, so that emptying shows.
  void prefill() {
    numbers.append(99);
    names.append(qoStr("old"));
  }
  std::vector<int> numberValues() const {
    std::vector<int> out;
    for (int i = 0; i < numbers.count(); ++i) out.push_back(numbers.get(i));
    return out;
  }
  std::vector<std::string> nameValues() const {
    std::vector<std::string> out;
    for (int i = 0; i < names.count(); ++i) out.push_back(names.get(i).text());
    return out;
  }

  std::string home;
  std::string listPath;
  qoPtrList<int> numbers;
  qoStrList names;
};

TEST_F(qocTransListTest, LinesGiveTheirCountAndName) {
  writeTransList(
      "0\tC管\r\n"
      "-2\tB♭ クラリネット\n"
      "7\n"               // no TAB: the count and an empty name
      "-9\tA管\tLow\n"    // the name is the rest of the line
      "\t5\n"             // no count before the TAB
      "x\tWord");         // the last line needs no line end
  prefill();
  EXPECT_TRUE(qocTrans().loadTransList(numbers, names));
  EXPECT_EQ(numberValues(), (std::vector<int>{0, -2, 7, -9, 0, 0}));
  const std::vector<std::string> expected = {"C管", "B♭ クラリネット", "", "A管\tLow", "5", "Word"};
  EXPECT_EQ(nameValues(), expected);
}

TEST_F(qocTransListTest, OverlongLineIsOneChoice) {
  // The 1023rd byte is the lead byte of a two-byte character: the half is
  // dropped with the rest of the line.
  std::string name(1020, 'n');
  writeTransList("5\t" + name + "管管\n6\tnext\n");
  EXPECT_TRUE(qocTrans().loadTransList(numbers, names));
  EXPECT_EQ(numberValues(), (std::vector<int>{5, 6}));
  ASSERT_EQ(names.count(), 2);
  EXPECT_EQ(std::string(names.get(0).text()), name);
  EXPECT_EQ(std::string(names.get(1).text()), "next");
}

TEST_F(qocTransListTest, MissingFileIsAnErrorWithEmptyLists) {
  qoTraceCapture log;
  prefill();
  EXPECT_FALSE(qocTrans().loadTransList(numbers, names));
  EXPECT_EQ(numbers.count(), 0);
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qocTrans:132"});
}

}  // namespace
