/*
 * Checks the conversion between raw bytes and printable text in both directions. A byte up to 78
 * becomes one character, 0x30 plus the byte; a larger one becomes two, 0x20 plus the high four
 * bits, then 0x20 plus the low four. The two ranges do not overlap, so the first character tells
 * whether a second follows. Random blocks finally go through both directions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "qoByteText.h"

namespace qoByteTextTest {

// Takes the length from size, not from the terminator, so a stray zero byte would show in a
// comparison.
std::string held(const qoByteText& t) {
  return t.data ? std::string((const char*)t.data, (size_t)t.size) : std::string();
}

TEST(qoByteText, EncodesSmallBytesAsOneCharacterAndLargeAsAPair) {
  // 78 still fits one character, 0x30 + 78 = 0x7E. 79 is 0x4F, so its pair is 0x20 + 4 and 0x20 +
  // 15.
  const struct {
    unsigned char byte;
    const char* text;
  } cases[] = {{0, "0"}, {78, "~"}, {79, "\x24\x2F"}, {255, "\x2F\x2F"}, {0x80, "\x28\x20"}, {1, "1"}};
  for (const auto& c : cases) {
    qoByteText t;
    ASSERT_TRUE(t.setFromBytes(&c.byte, 1));
    EXPECT_EQ(held(t), c.text) << (int)c.byte;
    EXPECT_EQ(t.size, (int)std::strlen(c.text));
    EXPECT_EQ(t.data[t.size], 0);
    EXPECT_EQ(t.encodedLength(&c.byte, 1), t.size);
  }
}

TEST(qoByteText, DecodesPairsAndSingles) {
  qoByteText t;
  // Zero is accepted as a pair too, although encoding writes it as "0".
  EXPECT_EQ(t.decodedLength("\x20\x20"), 1);
  ASSERT_TRUE(t.setFromText("\x20\x20", 2));
  ASSERT_EQ(t.size, 1);
  EXPECT_EQ(t.data[0], 0);
  EXPECT_EQ(t.data[1], 0);  // the terminator
  ASSERT_TRUE(t.setFromText("0~\x2F\x2F", 4));
  ASSERT_EQ(t.size, 3);
  EXPECT_EQ(t.data[0], 0);
  EXPECT_EQ(t.data[1], 78);
  EXPECT_EQ(t.data[2], 255);
}

TEST(qoByteText, RefusesCharactersOutsideThePrintableRange) {
  for (const char* bad : {"0\x1F", "\x7F", "1\x80", "\x0A"}) {
    qoByteText t;
    EXPECT_EQ(t.decodedLength(bad), 0) << bad;
    EXPECT_FALSE(t.setFromText(bad, (int)std::strlen(bad))) << bad;
    EXPECT_EQ(t.data, nullptr);
    EXPECT_EQ(t.size, 0);
    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(t.decodeInto(out, bad)) << bad;
  }
  // The bytes before the bad character stay written.
  qoByteText t;
  unsigned char out[4] = {9, 9, 9, 9};
  EXPECT_FALSE(t.decodeInto(out, "12\x01"));
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[2], 9);
}

// A block handed with its length is read only that far, even when no zero
// byte ends it.
TEST(qoByteText, SetFromTextReadsAtMostLengthCharacters) {
  const char unterminated[4] = {'1', '2', '3', '\x01'};  // the fourth is invalid
  qoByteText t;
  ASSERT_TRUE(t.setFromText(unterminated, 3));
  ASSERT_EQ(t.size, 3);
  EXPECT_EQ(t.data[2], 3);
  ASSERT_TRUE(t.setFromText("12345", 2));
  EXPECT_EQ(t.size, 2);
  // A zero byte inside the length ends it sooner.
  ASSERT_TRUE(t.setFromText("1\0" "2", 3));
  // The literal is in two parts because \02 would be read as one octal escape.
  EXPECT_EQ(t.size, 1);
}

TEST(qoByteText, EmptyBlocksLeaveTheObjectEmpty) {
  qoByteText t;
  const unsigned char b = 5;
  ASSERT_TRUE(t.setFromBytes(&b, 1));
  // An empty block drops the byte held before and its buffer, so capacity returns to 0.
  EXPECT_TRUE(t.setFromBytes(&b, 0));
  EXPECT_EQ(t.data, nullptr);
  EXPECT_EQ(t.capacity, 0);
  EXPECT_TRUE(t.setFromText("", 0));
  EXPECT_EQ(t.data, nullptr);
  EXPECT_TRUE(t.release());
  EXPECT_EQ(t.size, 0);
}

TEST(qoByteText, RandomBlocksSurviveEncodeAndDecode) {
  std::mt19937 random(4711);
  for (int round = 0; round < 200; ++round) {
    std::vector<unsigned char> block(1 + random() % 300);
    for (unsigned char& b : block) b = (unsigned char)random();
    qoByteText encoded;
    ASSERT_TRUE(encoded.setFromBytes(block.data(), (int)block.size()));
    for (int i = 0; i < encoded.size; ++i) {
      ASSERT_GE(encoded.data[i], 0x20);
      ASSERT_LE(encoded.data[i], 0x7E);
    }
    // No encoded character is zero, so the terminator marks the end for calls that take no length.
    const char* text = (const char*)encoded.data;
    EXPECT_EQ(encoded.decodedLength(text), (int)block.size());
    qoByteText decoded;
    ASSERT_TRUE(decoded.setFromText(text, encoded.size));
    ASSERT_EQ(decoded.size, (int)block.size());
    EXPECT_EQ(std::memcmp(decoded.data, block.data(), block.size()), 0);
    // decodeInto is given no buffer size, so the buffer must already have room for the whole
    // block.
    std::vector<unsigned char> into(block.size());
    EXPECT_TRUE(encoded.decodeInto(into.data(), text));
    EXPECT_EQ(into, block);
  }
}

}  // namespace qoByteTextTest
