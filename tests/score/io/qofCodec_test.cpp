/*
 * Verifies the codec that translates program values to stored numbers and back, stores font
 * descriptions and finds the configuration file. The numbered translations run from a table whose
 * rows hold an encode and a decode function with the mapping and default expected in each
 * direction; further tests cover round trips and special cases. The font tests write into a
 * qoByteBuffer and read the bytes through a qoMemReader. The configuration tests need the global
 * path service and point its home at a temporary folder.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "../../base/core/qoByteBufferTestUtil.h"
#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qoaPath.h"
#include "qocScorePosition.h"
#include "qofCodec.h"

namespace {

// ---- Item kinds ----

TEST(qofCodec, ItemKindsWithoutAStoredNumber) {
  qofCodec codec;
  // 0 is the answer for a number without a partner in both directions, and no stored type uses it
  // as its kind.
  for (int type : {0, 1, 2, 34, 68, -1}) EXPECT_EQ(codec.encodeItemKind(type), 0) << type;
  for (int kind : {0, 34, 66, 67, -3}) EXPECT_EQ(codec.decodeItemKind(kind), 0) << kind;
}

// The whole table as the files number it.
TEST(qofCodec, ItemKindsOfEveryStoredType) {
  // Type first, stored kind second. Types run from 3 to 67 and kinds from 1 to 65, both without
  // 34, which makes the 64 rows asserted below.
  const int table[][2] = {
      {3, 60},  {4, 61},  {5, 62},  {6, 4},   {7, 64},  {8, 17},  {9, 49},  {10, 48}, {11, 40},
      {12, 41}, {13, 20}, {14, 19}, {15, 21}, {16, 22}, {17, 23}, {18, 24}, {19, 18}, {20, 42},
      {21, 39}, {22, 56}, {23, 1},  {24, 57}, {25, 45}, {26, 46}, {27, 8},  {28, 29}, {29, 30},
      {30, 28}, {31, 27}, {32, 25}, {33, 26}, {35, 12}, {36, 32}, {37, 13}, {38, 14}, {39, 15},
      {40, 54}, {41, 35}, {42, 36}, {43, 33}, {44, 65}, {45, 31}, {46, 11}, {47, 10}, {48, 58},
      {49, 16}, {50, 63}, {51, 43}, {52, 44}, {53, 50}, {54, 51}, {55, 52}, {56, 53}, {57, 2},
      {58, 3},  {59, 6},  {60, 9},  {61, 37}, {62, 38}, {63, 47}, {64, 55}, {65, 59}, {66, 5},
      {67, 7}};
  qofCodec codec;
  ASSERT_EQ(sizeof table / sizeof table[0], 64u);
  for (const auto& p : table) {
    EXPECT_EQ(codec.encodeItemKind(p[0]), p[1]) << p[0];
    EXPECT_EQ(codec.decodeItemKind(p[1]), p[0]) << p[1];
  }
}

TEST(qofCodec, FileOnlyTypesAreNotTheTextAndArticulationKinds) {
  qofCodec codec;
  EXPECT_EQ(codec.decodeItemKind(32), 36);
  EXPECT_EQ(codec.decodeItemKind(33), 43);
  // Program and file numbers overlap and must not be mixed: types 25 and 26 are stored as 45 and
  // 46, while the stored kinds 25 and 26 stand for types 32 and 33.
  EXPECT_EQ(codec.encodeItemKind(25), 45);
  EXPECT_EQ(codec.encodeItemKind(26), 46);
}

TEST(qofCodec, RecordOfKindOneIsALyricPosition) {
  qofCodec codec;
  // The caller owns the record and deletes it. A kind that createRecord does not build gives null.
  qocScorePositionBase* record = codec.createRecord(1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->kind, 1);
  EXPECT_NE(dynamic_cast<qocScorePosition*>(record), nullptr);
  delete record;
  for (int kind : {0, 2, -1}) EXPECT_EQ(codec.createRecord(kind), nullptr) << kind;
}

// ---- Translation pairs ----

typedef int (qofCodec::*Translation)(int);
// Holds the known values only; what happens to the others is the default kept beside the mapping
// in PairCase.
typedef std::map<int, int> Mapping;

// Every value in [low, high] to itself.
Mapping keep(int low, int high) {
  Mapping m;
  for (int v = low; v <= high; ++v) m[v] = v;
  return m;
}

// For sets with gaps: keep({0, 2, 3}) leaves 1 to the default.
Mapping keep(std::initializer_list<int> values) {
  Mapping m;
  for (int v : values) m[v] = v;
  return m;
}

// [low, high] to [low + shift, high + shift], added to m.
Mapping shift(Mapping m, int low, int high, int shiftBy) {
  // m is passed by value, so the caller's map stays as it was and calls can be nested. For pair
  // 40, 9 and 10 move up by 7 to 16 and 17, and 11 to 17 move down by 2 to 9 to 15, which fills 1
  // to 17 without a clash.
  for (int v = low; v <= high; ++v) m[v] = v + shiftBy;
  return m;
}

// Needs a mapping without repeated results, since of two keys with the same result only the larger
// would survive. Pair 28 writes both 3 and 5 as 3, so its reading side is listed by hand instead.
Mapping inverse(const Mapping& m) {
  Mapping back;
  for (const auto& e : m) back[e.second] = e.first;
  return back;
}

struct PairCase {
  int k;
  Translation encode;
  Translation decode;
  Mapping writing;
  int writeDefault;
  Mapping reading;
  // The two defaults can differ: pair 15 writes an unknown value as 0 but reads one as 2.
  int readDefault;
};

Mapping pair1Writing() {
  // Three values are moved to the end, as 38, 39 and 40, and the others close the gaps: 2 to 5
  // drop by 1, 7 to 23 by 2 and 25 to 40 by 3, so 25 gives 22 and 40 gives 37. Each result from 1
  // to 40 occurs once, which the inverse relies on.
  Mapping m = {{1, 38}, {6, 39}, {24, 40}};
  m = shift(m, 2, 5, -1);
  m = shift(m, 7, 23, -2);
  return shift(m, 25, 40, -3);
}

Mapping pair49Writing() {
  // Values 2 to 50 fill 1 to 49 without repeats: 15 and 29 go to the end, and the runs between
  // them close up, so 16 gives 14 and 50 gives 47. Value 1 has no stored number and is written as
  // 0.
  Mapping m = {{2, 1}, {3, 2}, {4, 4}, {5, 3},  {6, 7},   {7, 8},
               {8, 9}, {9, 6}, {10, 5}, {15, 48}, {29, 49}};
  m = shift(m, 11, 14, -1);
  m = shift(m, 16, 28, -2);
  return shift(m, 30, 50, -3);
}

// Builds the member names from the number and fills the first three fields of PairCase: PAIR(5)
// becomes 5, &qofCodec::encode5, &qofCodec::decode5.
#define PAIR(k) k, &qofCodec::encode##k, &qofCodec::decode##k

// The tables as the stored formats give them. A value not in a mapping
// goes to the default of its direction.
std::vector<PairCase> pairCases() {
  Mapping k12 = keep(1, 2), k123 = keep(1, 3), k1234 = keep(1, 4), one = keep(1, 1);
  Mapping nonzero = {{0, 0}};  // with default 1: nonzero is 1
  Mapping p32 = {{2, 1}, {3, 2}, {4, 3}, {5, 8}, {6, 6}, {7, 7}, {8, 13}, {9, 15}, {10, 9}, {11, 10}};
  Mapping p40 = shift(shift(keep(1, 8), 9, 10, 7), 11, 17, -2);
  Mapping p45 = {{1, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}};
  Mapping p48 = {{1, 18}, {2, 17}, {3, 2},   {4, 3},   {5, 4},   {6, 5},   {7, 6},
                 {8, 7},  {9, 8},  {10, 16}, {11, 9},  {12, 10}, {13, 11}, {14, 12},
                 {15, 13}, {16, 19}, {17, 14}, {18, 15}, {19, 20}};
  Mapping p53 = {{1, 4}, {2, 1}, {3, 2}, {4, 3}};
  Mapping p65 = {{1, 3}, {2, 1}, {3, 2}};
  return {
      {PAIR(1), pair1Writing(), 0, inverse(pair1Writing()), 0},
      {PAIR(2), shift({}, 2, 17, -1), 0, shift({}, 1, 16, 1), 0},
      {PAIR(3), k12, 0, k12, 0},
      {PAIR(4), one, 0, one, 0},
      {PAIR(5), {{-1, 2}, {1, 1}}, 0, {{1, 1}, {2, -1}}, 0},
      {PAIR(6), k1234, 0, k1234, 0},
      {PAIR(7), nonzero, 1, nonzero, 1},
      {PAIR(8), k1234, 0, k1234, 0},
      {PAIR(9), keep(0, 4), 1, keep(0, 4), 1},
      {PAIR(10), nonzero, 1, nonzero, 1},
      {PAIR(11), k123, 0, k123, 0},
      {PAIR(12), nonzero, 1, nonzero, 1},
      {PAIR(13), keep({0, 1, 3, 4, 5, 6, 7, 8}), 2, keep({0, 1, 3, 4, 5, 6, 7, 8}), 2},
      {PAIR(14), k123, 0, k123, 0},
      {PAIR(15), k123, 0, {{1, 1}, {3, 3}}, 2},
      {PAIR(16), keep({0, 2, 3}), 1, keep({0, 2, 3}), 1},
      {PAIR(17), keep({0, 2, 3, 4, 5, 6, 7, 8}), 1, keep({0, 2, 3, 4, 5, 6, 7, 8}), 1},
      {PAIR(18), k1234, 0, k1234, 0},
      {PAIR(19), keep(1, 18), 0, keep(1, 18), 0},
      {PAIR(20), keep(1, 192), 0, keep(1, 192), 0},
      {PAIR(21), k12, 0, k12, 0},
      {PAIR(22), keep(2, 5), 0, keep(2, 5), 0},
      {PAIR(23), {{-1, 1}, {0, 0}, {1, 2}}, 1, {{0, 0}, {1, -1}, {2, 1}}, -1},
      {PAIR(24), k12, 0, k12, 0},
      {PAIR(25), k12, 0, k12, 0},
      {PAIR(26), k12, 0, k12, 0},
      {PAIR(27), k12, 0, k12, 0},
      {PAIR(28), {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 3}, {6, 4}}, 0, k1234, 0},
      {PAIR(29), k12, 0, k12, 0},
      {PAIR(30), keep(0, 1), 2, keep(0, 1), 2},
      {PAIR(31), k1234, 0, k1234, 0},
      {PAIR(32), p32, 0, inverse(p32), 0},
      {PAIR(33), k12, 0, k12, 0},
      {PAIR(34), k123, 0, k123, 0},
      {PAIR(35), k123, 0, k123, 0},
      {PAIR(36), one, 0, one, 0},
      {PAIR(37), keep({0, 2, 3}), 1, keep({0, 2, 3}), 1},
      {PAIR(38), one, 0, one, 0},
      {PAIR(39), k12, 0, {{0, 4}, {1, 1}, {2, 2}}, 4},
      {PAIR(40), p40, 0, inverse(p40), 0},
      {PAIR(41), k123, 0, k123, 0},
      {PAIR(42), k123, 0, k123, 0},
      {PAIR(43), one, 0, one, 0},
      {PAIR(44), k12, 0, k12, 0},
      {PAIR(45), p45, 0, inverse(p45), 0},
      {PAIR(46), k12, 0, k12, 0},
      {PAIR(47), k12, 0, k12, 0},
      {PAIR(48), p48, 0, inverse(p48), 0},
      {PAIR(49), pair49Writing(), 0, inverse(pair49Writing()), 0},
      {PAIR(50), keep(1, 10), 0, keep(1, 10), 0},
      {PAIR(51), one, 0, one, 0},
      {PAIR(52), k12, 0, k12, 0},
      {PAIR(53), p53, 0, inverse(p53), 0},
      {PAIR(54), k1234, 0, k1234, 0},
      {PAIR(55), k12, 0, k12, 0},
      {PAIR(56), one, 0, one, 0},
      {PAIR(57), keep(1, 8), 0, keep(1, 8), 0},
      {PAIR(58), k12, 0, k12, 0},
      {PAIR(59), k12, 0, k12, 0},
      {PAIR(60), k12, 0, k12, 0},
      {PAIR(61), k123, 0, k123, 0},
      {PAIR(62), k123, 0, k123, 0},
      {PAIR(63), k12, 0, k12, 0},
      {PAIR(64), k123, 0, k123, 0},
      {PAIR(65), p65, 0, inverse(p65), 0},
      {PAIR(66), k12, 0, k12, 0},
      {PAIR(67), k12, 0, k12, 0},
      {PAIR(68), k123, 0, k123, 0},
      {PAIR(69), k12, 0, k12, 0},
  };
}

int expected(const Mapping& m, int fallback, int value) {
  auto found = m.find(value);
  return found == m.end() ? fallback : found->second;
}

// Inputs well around every table, and the extremes.
std::vector<int> probeValues() {
  // The wide values catch a translation that narrows its argument: 256 cut to a byte, or 65536 cut
  // to 16 bits, would become 0, which pair 9 keeps as 0 instead of answering its default 1.
  std::vector<int> values = {INT_MIN, -65536, -256, -129, -128, 255, 256, 65535, 65536, INT_MAX};
  // Runs beyond 192, the highest value in these tables (pair 20).
  for (int v = -5; v <= 200; ++v) values.push_back(v);
  return values;
}

TEST(qofCodec, EveryPairMapsBothWaysAsStored) {
  qofCodec codec;
  std::vector<PairCase> cases = pairCases();
  ASSERT_EQ(cases.size(), 69u);
  for (size_t i = 0; i < cases.size(); ++i) {
    const PairCase& c = cases[i];
    // Rows have to stand in number order from 1. A row left out or swapped would still compile,
    // and this check names the place.
    ASSERT_EQ(c.k, (int)i + 1);
    for (int v : probeValues()) {
      // The inner parentheses are required, because a call binds tighter than the member
      // selection.
      EXPECT_EQ((codec.*c.encode)(v), expected(c.writing, c.writeDefault, v))
          << "pair " << c.k << " writing " << v;
      EXPECT_EQ((codec.*c.decode)(v), expected(c.reading, c.readDefault, v))
          << "pair " << c.k << " reading " << v;
    }
  }
}

// What is written reads back, except where a table folds values together.
TEST(qofCodec, WrittenValuesReadBack) {
  qofCodec codec;
  for (const PairCase& c : pairCases()) {
    // Only listed values are tried, since one that falls to the default is lost on writing. Pair
    // 15 gets 2 back through its reading default, as its reading table holds just 1 and 3.
    for (const auto& e : c.writing) {
      int program = e.first;
      if (c.k == 28 && program >= 5) continue;  // double bar lines fold onto 3 and 4
      EXPECT_EQ((codec.*c.decode)((codec.*c.encode)(program)), program) << "pair " << c.k << " " << program;
    }
  }
}

TEST(qofCodec, TheTwoThreeWayDirectionsUseDifferentNumbers) {
  qofCodec codec;
  // Using the wrong pair would flip a direction: encode23(-1) is 1, which decode5 reads as 1.
  const int direction[][3] = {{-1, 1, 2}, {0, 0, 0}, {1, 2, 1}};  // value, pair 23, pair 5
  for (const auto& d : direction) {
    EXPECT_EQ(codec.encode23(d[0]), d[1]);
    EXPECT_EQ(codec.decode23(d[1]), d[0]);
    EXPECT_EQ(codec.encode5(d[0]), d[2]);
    EXPECT_EQ(codec.decode5(d[2]), d[0]);
  }
  // An unknown direction is written down and read down.
  EXPECT_EQ(codec.encode23(7), 1);
  EXPECT_EQ(codec.decode23(7), -1);
}

TEST(qofCodec, UnknownPartKindReadsAsANormalPart) {
  qofCodec codec;
  EXPECT_EQ(codec.encode15(4), 0);
  EXPECT_EQ(codec.decode15(0), 2);
  // 9 is not a known value and is written as 0; 0 is missing from the reading table, so the
  // reading default 2 comes back.
  EXPECT_EQ(codec.decode15(codec.encode15(9)), 2);
  EXPECT_EQ(codec.decode15(3), 3);
}

TEST(qofCodec, TitleRowWithoutAlignmentReadsAsFour) {
  qofCodec codec;
  EXPECT_EQ(codec.decode39(0), 4);
  EXPECT_EQ(codec.decode39(3), 4);
  // The writing table holds only 1 and 2, so 4 falls to 0, which decode39 turns into 4 again.
  EXPECT_EQ(codec.encode39(4), 0);
}

TEST(qofCodec, DoubleBarLinesAreStoredAsTheirPlainForms) {
  qofCodec codec;
  EXPECT_EQ(codec.encode28(5), 3);
  EXPECT_EQ(codec.encode28(6), 4);
  // The stored numbers end at 4, so a 5 or 6 found in a file is unknown and does not bring back
  // the double form.
  EXPECT_EQ(codec.decode28(5), 0);
  EXPECT_EQ(codec.decode28(6), 0);
}

TEST(qofCodec, SharedMappings) {
  // 257 has 1 as its low byte and must still count as unknown, so the whole integer has to be
  // compared.
  const int cases[][4] = {  // value, keep12, isOne, keep123
      {-1, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 0, 2}, {3, 0, 0, 3}, {4, 0, 0, 0}, {257, 0, 0, 0}};
  qofCodec codec;
  for (const auto& c : cases) {
    EXPECT_EQ(qofCodec::mapKeep12(c[0]), c[1]) << c[0];
    EXPECT_EQ(codec.mapIsOne(c[0]), c[2]) << c[0];
    EXPECT_EQ(qofCodec::mapKeep123(c[0]), c[3]) << c[0];
  }
}

// A derived codec keeps the base translations; the tables are virtual so
// that a container can be handed around as its codec.
TEST(qofCodec, TranslationsAreReachedThroughTheBase) {
  // Overrides one direction of one pair: the call through the base reference must give 99, while
  // decode23 keeps the base answer of 1 for 2.
  struct Derived : qofCodec {
    int encode23(int) override { return 99; }
  } derived;
  qofCodec& codec = derived;
  EXPECT_EQ(codec.encode23(1), 99);
  EXPECT_EQ(codec.decode23(2), 1);
}

// ---- Font descriptions ----

std::vector<unsigned char> bytesOf(const qoByteBuffer& buffer) {
  return std::vector<unsigned char>(buffer.data, buffer.data + buffer.size);
}

TEST(qofCodec, FontIsStoredFieldByField) {
  qoFontSpec font;
  font.face = "AB";
  // Different bytes in points and charSet make a wrong byte order or field width visible in the
  // result.
  font.points = 0x0102;
  font.weight = 700;
  font.charSet = 0x01020380;
  font.italic = 1;
  font.underline = 2;  // only 1 counts as set
  font.strikeOut = 1;
  qoByteBuffer out;
  qofCodec codec;
  EXPECT_TRUE(codec.writeFontSpec(out, font));
  // A zero byte, the face length and the face without a NUL come first, then points and weight in
  // two bytes each, charSet in four and one byte per flag. Numbers are stored low byte first: 700
  // is 0x02BC and appears as BC 02.
  const std::vector<unsigned char> expect = {0,    2,    'A',  'B',  0x02, 0x01, 0xBC, 0x02,
                                             0x80, 0x03, 0x02, 0x01, 1,    0,    1};
  EXPECT_EQ(bytesOf(out), expect);
}

TEST(qofCodec, FontAnswersABufferThatRunsOut) {
  qoFontSpec font;
  font.face = "AB";
  font.points = 0x0102;
  font.weight = 700;
  font.charSet = 0x01020380;
  font.italic = 1;
  font.strikeOut = 1;
  qofCodec codec;
  // The expected bytes equal those of the test before: underline is not set here and was 2 there,
  // and both are stored as 0.
  expectWriterAnswersBufferFailure([&](qoByteBuffer& out) { return codec.writeFontSpec(out, font); },
                                   {0, 2, 'A', 'B', 0x02, 0x01, 0xBC, 0x02, 0x80, 0x03, 0x02, 0x01, 1, 0, 1});
}

TEST(qofCodec, FontReadsBack) {
  qoFontSpec font;
  font.face = "ＭＳ 明朝";
  font.points = 12;
  font.weight = 700;
  font.charSet = 0;
  font.underline = 1;
  qoByteBuffer out;
  qofCodec codec;
  codec.writeFontSpec(out, font);
  qoMemReader in(out.data, out.size);
  qoFontSpec back;
  // Set beforehand so that the 0 expected below shows the flag being overwritten, not merely left
  // alone.
  back.italic = 1;
  ASSERT_TRUE(codec.readFontSpec(in, back));
  EXPECT_TRUE(back.face == "ＭＳ 明朝");
  EXPECT_EQ(back.points, 12);
  EXPECT_EQ(back.weight, 700);
  EXPECT_EQ(back.charSet, 0);
  EXPECT_EQ(back.italic, 0);
  EXPECT_EQ(back.underline, 1);
  EXPECT_EQ(back.strikeOut, 0);
  // Reading must use up exactly what was written, or data placed after a font would be read from
  // the wrong offset.
  EXPECT_EQ(in.position, out.size);
}

TEST(qofCodec, AnyNonzeroFlagByteSetsTheFlag) {
  // The leading 7 stands where the writer puts 0 and does not stop the read. Then come face X,
  // points 10, weight 0, charSet 128 and the flags 0xFF, 2 and 0. Reading is looser than writing:
  // a stored 2 sets the flag, while a 2 in the font is written as 0.
  const unsigned char stored[] = {7, 1, 'X', 10, 0, 0, 0, 128, 0, 0, 0, 0xFF, 2, 0};
  qoMemReader in(stored, sizeof stored);
  qoFontSpec font;
  qofCodec codec;
  ASSERT_TRUE(codec.readFontSpec(in, font));
  EXPECT_TRUE(font.face == "X");
  EXPECT_EQ(font.italic, 1);
  EXPECT_EQ(font.underline, 1);
  EXPECT_EQ(font.strikeOut, 0);
}

TEST(qofCodec, LongFaceIsCutTo255Bytes) {
  qoFontSpec font;
  font.face = std::string(300, 'f').c_str();
  qoByteBuffer out;
  qofCodec codec;
  codec.writeFontSpec(out, font);
  // The length has a single byte, so 300 characters are cut to 255 and the whole block takes 268
  // bytes.
  EXPECT_EQ(out.size, 1 + 1 + 255 + 2 + 2 + 4 + 3);
  EXPECT_EQ(out.data[1], 255);
  qoMemReader in(out.data, out.size);
  qoFontSpec back;
  ASSERT_TRUE(codec.readFontSpec(in, back));
  EXPECT_EQ(back.face.length(), 255);
}

TEST(qofCodec, ShortFontBlockIsReported) {
  qoFontSpec font;
  qoByteBuffer out;
  qofCodec codec;
  codec.writeFontSpec(out, font);
  qoMemReader in(out.data, out.size - 1);  // strike-out missing
  qoFontSpec back;
  // One missing flag byte fails the whole read, although every field before it is present.
  EXPECT_FALSE(codec.readFontSpec(in, back));
  EXPECT_TRUE(back.face == "MS UI Gothic");
  EXPECT_EQ(back.points, 10);
}

// ---- Configuration files ----

// A user home in the temporary folder with its configuration folder, set
// as the path service's home for the test's life.
class qofCodecConfig : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The serial number and the process id keep the folders of successive tests and parallel runs
    // apart; CreateDirectoryA fails on a folder that already exists, and the assertion would end
    // the test.
    static int serial = 0;
    home = std::string(temp) + "qofCodecHome_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    config = home + "\\config";
    ASSERT_TRUE(CreateDirectoryA(home.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(config.c_str(), nullptr));
    // Has to come before the home is set, because instance() is null until the service is created.
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
  }
  void TearDown() override {
    // Leaving the service alive would break the test below that expects instance() to be null.
    qoaPath::destroyGlobal();
    for (const std::string& f : made) {
      // made lists files and folders alike, so both calls are tried and the one that does not fit
      // simply fails.
      DeleteFileA(f.c_str());
      RemoveDirectoryA(f.c_str());
    }
    // RemoveDirectoryA takes empty folders only, so the entries go first, then config, then home.
    RemoveDirectoryA(config.c_str());
    RemoveDirectoryA(home.c_str());
  }
  std::string addFile(const std::string& name) {
    std::string path = config + "\\" + name;
    // Creates an empty file, which is enough because these tests choose by name.
    FILE* f = fopen(path.c_str(), "wb");
    if (f) fclose(f);
    made.push_back(path);
    return path;
  }
  std::string addFolder(const std::string& name) {
    std::string path = config + "\\" + name;
    CreateDirectoryA(path.c_str(), nullptr);
    made.push_back(path);
    return path;
  }
  std::string found() {
    qofCodec codec;
    return codec.findConfigFile().text();
  }

  std::string home;
  std::string config;
  std::vector<std::string> made;
};

TEST_F(qofCodecConfig, WrittenUnderNumber33) {
  qofCodec codec;
  EXPECT_EQ(std::string(codec.configFileName().text()), config + "\\0033.qomvacfg");
}

TEST_F(qofCodecConfig, NewestNumberThisProgramKnowsWins) {
  // Numbers above 33 are passed over and the highest of the rest wins: 40 is too new, so 33 is
  // taken ahead of 32 and 31.
  addFile("0031.qomvacfg");
  std::string ours = addFile("0033.qomvacfg");
  addFile("0040.qomvacfg");
  addFile("0032.qomvacfg");
  EXPECT_EQ(found(), ours);
}

TEST_F(qofCodecConfig, OnlyNewerFilesFallBackToConfigDat) {
  addFile("0040.qomvacfg");
  // config.dat was not created here, so the answer is a path to try and no sign that the file
  // exists.
  EXPECT_EQ(found(), config + "\\config.dat");
}

TEST_F(qofCodecConfig, EmptyFolderFallsBackToConfigDat) {
  // The number would fit, but the extension does not, so the file is not considered.
  addFile("0033.cfg");
  EXPECT_EQ(found(), config + "\\config.dat");
}

TEST_F(qofCodecConfig, OlderFileIsReadWhenNoneIsOurs) {
  addFile("0012.qomvacfg");
  std::string older = addFile("0030.qomvacfg");
  // 34 is the first number beyond the limit; with it passed over, 30 wins against 12.
  addFile("0034.qomvacfg");
  EXPECT_EQ(found(), older);
}

// A letter sorts above every digit, and a title without digits counts as 0.
TEST_F(qofCodecConfig, TitleWithoutNumberSortsFirstAndCountsAsZero) {
  // From the top the order is backup, 0040, 0033. The search stops at backup, since 0 is within
  // the limit of 33, and so never reaches the program's own number.
  addFile("0033.qomvacfg");
  std::string named = addFile("backup.qomvacfg");
  addFile("0040.qomvacfg");
  EXPECT_EQ(found(), named);
}

TEST_F(qofCodecConfig, FoldersAreNotConfigurationFiles) {
  // A folder with the best possible name is skipped, and the search goes on down to 20.
  addFolder("0033.qomvacfg");
  std::string file = addFile("0020.qomvacfg");
  EXPECT_EQ(found(), file);
}

TEST(qofCodec, WithoutPathServiceTheNamesHaveNoFolder) {
  // Holds only if each earlier test that created the path service has destroyed it again.
  ASSERT_EQ(qoaPath::instance(), nullptr);
  qofCodec codec;
  EXPECT_EQ(std::string(codec.configFileName().text()), "\\0033.qomvacfg");
  EXPECT_EQ(std::string(codec.findConfigFile().text()), "\\config.dat");
}

// ---- No error lines ----

// Unknown codes, a missing folder and a short block are ordinary input:
// the codec answers its defaults and logs nothing.
TEST(qofCodec, OrdinaryMisfitsLogNothing) {
  qoTraceCapture log;
  // Without an open capture the empty log expected at the end would prove nothing.
  ASSERT_TRUE(log.opened);
  qofCodec codec;
  codec.encodeItemKind(999);
  codec.decodeItemKind(-7);
  codec.decode15(77);
  codec.encode49(-3);
  // Deleting null does nothing, so this line works whether or not a record comes back.
  delete codec.createRecord(5);
  ASSERT_TRUE(qoaPath::createGlobal());
  qoaPath::instance()->homeFolder = "Z:\\no\\such\\home";
  EXPECT_EQ(std::string(codec.findConfigFile().text()), "Z:\\no\\such\\home\\config\\config.dat");
  qoaPath::destroyGlobal();
  // A reader over null with length 0 is a block without any bytes; readFontSpec has to answer
  // false for it.
  qoMemReader in(nullptr, 0);
  qoFontSpec font;
  EXPECT_FALSE(codec.readFontSpec(in, font));
  EXPECT_EQ(log.contents(), "");
}

}  // namespace
