#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qoFsMem.h"

typedef std::vector<unsigned char> Bytes;

static Bytes contentFsMem(qoFsMem& s) {
  int kept = s.position();
  s.setPosition(0);
  Bytes bytes;
  if (s.size() > 0) bytes.assign(s.data(), s.data() + s.size());
  s.setPosition(kept);
  return bytes;
}

static void fill(qoFsMem& s, const Bytes& bytes) {
  s.reset();
  ASSERT_EQ(s.writeRaw(bytes.data(), (int)bytes.size()), 0);
}

TEST(qoFsMem, NewStreamIsEmptyAndReadsZeros) {
  qoFsMem s;
  EXPECT_EQ(s.size(), 0);
  EXPECT_EQ(s.data(), nullptr);
  EXPECT_EQ(s.readUInt32(), 0);
  EXPECT_EQ(s.failure(), 10);
  unsigned char b[3] = {7, 7, 7};
  EXPECT_EQ(s.readRaw(b, 3), 10);
  EXPECT_EQ(b[0] | b[1] | b[2], 0);
  EXPECT_EQ(s.position(), 0);
}

TEST(qoFsMem, GrowsByTheGrowthStepAndKeepsRoom) {
  qoFsMem s;
  Bytes first(1500, 0xAB), second(1000, 0xCD);
  ASSERT_EQ(s.writeRaw(first.data(), 1500), 0);
  EXPECT_EQ(s.capacity(), 2524);
  ASSERT_EQ(s.writeRaw(second.data(), 1000), 0);
  EXPECT_EQ(s.capacity(), 2524);
  EXPECT_EQ(s.size(), 2500);
  Bytes all = contentFsMem(s);
  EXPECT_EQ(all[1499], 0xAB);
  EXPECT_EQ(all[1500], 0xCD);
}

// Thousands of growth steps: the room still follows the growth rule, one
// step past every other 1024-byte write, and every byte arrives.
TEST(qoFsMem, ManySmallWritesKeepTheRoomRuleAndEveryByte) {
  qoFsMem s;
  const int chunks = 5000;
  Bytes chunk(1024), expected;
  expected.reserve((size_t)chunks * 1024);
  for (int i = 0; i < chunks; ++i) {
    for (int j = 0; j < 1024; ++j) chunk[j] = (unsigned char)(i * 7 + j);
    ASSERT_EQ(s.writeRaw(chunk.data(), 1024), 0);
    expected.insert(expected.end(), chunk.begin(), chunk.end());
    if (i == 0) {
      EXPECT_EQ(s.capacity(), 2048);
    } else if (i == 2) {
      EXPECT_EQ(s.capacity(), 4096);
    }
  }
  EXPECT_EQ(s.capacity(), chunks * 1024);
  EXPECT_EQ(s.size(), chunks * 1024);
  EXPECT_TRUE(contentFsMem(s) == expected);
}

// Growing the room leaves zeros after the content, as a fresh block would,
// even where earlier content was cut off.
TEST(qoFsMem, GrowingPastTheRoomLeavesZerosAfterTheContent) {
  qoFsMem s;
  Bytes hundred(100, 0xAB);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(s.writeRaw(hundred.data(), 100), 0);
  s.setPosition(10);
  unsigned char one = 1, two = 2;
  ASSERT_EQ(s.writeRaw(&one, 1), 0);
  int room = s.capacity();
  s.setPosition(room);
  ASSERT_EQ(s.writeRaw(&two, 1), 0);
  EXPECT_EQ(s.capacity(), room + 1 + 1024);
  Bytes expected(room + 1, 0);
  for (int i = 0; i < 10; ++i) expected[i] = 0xAB;
  expected[10] = 1;
  expected[room] = 2;
  EXPECT_TRUE(contentFsMem(s) == expected);
}

TEST(qoFsMem, AWriteInTheMiddleCutsWhatFollowed) {
  qoFsMem s;
  Bytes ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  fill(s, ten);
  s.setPosition(4);
  unsigned char two[2] = {0xEE, 0xFF};
  ASSERT_EQ(s.writeRaw(two, 2), 0);
  EXPECT_EQ(s.size(), 6);
  EXPECT_EQ(contentFsMem(s), (Bytes{0, 1, 2, 3, 0xEE, 0xFF}));
}

TEST(qoFsMem, AWritePastTheEndLeavesZerosInTheGap) {
  qoFsMem s;
  fill(s, Bytes{1, 2});
  s.setPosition(5);
  unsigned char b = 9;
  ASSERT_EQ(s.writeRaw(&b, 1), 0);
  EXPECT_EQ(contentFsMem(s), (Bytes{1, 2, 0, 0, 0, 9}));
}

TEST(qoFsMem, ReadPastTheEndZeroFillsAndKeepsThePosition) {
  qoFsMem s;
  fill(s, Bytes{1, 2, 3});
  s.setPosition(1);
  unsigned char b[4] = {9, 9, 9, 9};
  EXPECT_EQ(s.readRaw(b, 3), 10);
  EXPECT_EQ(b[0] | b[1] | b[2], 0);
  EXPECT_EQ(b[3], 9);
  EXPECT_EQ(s.position(), 1);
  EXPECT_EQ(s.readRaw(b, 2), 0);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 3);
  EXPECT_EQ(s.position(), 3);
}

// setPosition has no bounds: the raw transfers must not touch memory before
// the block.
TEST(qoFsMem, NegativePositionIsRefusedByReadsAndWrites) {
  qoFsMem s;
  fill(s, Bytes{1, 2, 3});
  s.setPosition(-2);
  unsigned char b[2] = {9, 9};
  EXPECT_EQ(s.readRaw(b, 2), 10);
  EXPECT_EQ(b[0] | b[1], 0);
  EXPECT_NE(s.writeRaw(b, 2), 0);
  EXPECT_EQ(s.data(), nullptr);
  EXPECT_EQ(s.size(), 3);
}

TEST(qoFsMem, ResetReleasesEverything) {
  qoFsMem s;
  fill(s, Bytes{1, 2, 3});
  EXPECT_EQ(s.reset(), 0);
  EXPECT_EQ(s.size(), 0);
  EXPECT_EQ(s.capacity(), 0);
  EXPECT_EQ(s.position(), 0);
  EXPECT_EQ(s.data(), nullptr);
}

TEST(qoFsMem, ReserveKeepsTheContentAndNeverShrinks) {
  qoFsMem s;
  fill(s, Bytes{4, 5});
  EXPECT_EQ(s.reserve(5000), 0);
  EXPECT_EQ(s.capacity(), 5000);
  EXPECT_EQ(s.reserve(10), 0);
  EXPECT_EQ(s.capacity(), 5000);
  EXPECT_EQ(contentFsMem(s), (Bytes{4, 5}));
}

TEST(qoFsMem, AllocateGivesBytesToFillThroughData) {
  qoFsMem s;
  fill(s, Bytes{1, 2, 3, 4, 5, 6});
  ASSERT_EQ(s.allocate(4), 0);
  EXPECT_EQ(s.size(), 4);
  EXPECT_EQ(s.capacity(), 4);
  EXPECT_EQ(s.position(), 0);
  memcpy(s.data(), "\x01\x00\x00\x00", 4);
  EXPECT_EQ(s.readInt32(), 1);
  EXPECT_NE(s.allocate(-1), 0);
  EXPECT_EQ(s.size(), 0);
}

// The values were worked out by hand from the stepping rule: each step adds
// the range's first byte, then the byte the running sum selects, then keeps
// 15 bits.
TEST(qoFsMem, ChecksumMatchesHandComputedVectors) {
  struct Case {
    Bytes bytes;
    int first, last, expected;
  } cases[] = {
      {{5}, 0, 0, 10},
      {{1, 2, 3}, 0, 2, 9},  // a byte that moved with the step would give 14
      {{0xFF, 0x80}, 0, 1, 893},
      {{10, 20, 30, 40}, 0, 3, 160},
      {{9, 1, 2, 3, 9}, 1, 3, 9},  // indexes are relative to the range
      {Bytes(300, 0xFF), 0, 299, 21928},  // 300 x 510 modulo 32768
  };
  for (const Case& c : cases) {
    qoFsMem s;
    fill(s, c.bytes);
    EXPECT_EQ(s.checksum(c.first, c.last), c.expected) << c.bytes.size() << " bytes from " << c.first;
  }
}

TEST(qoFsMem, ChecksumRefusesBadRanges) {
  qoFsMem s;
  fill(s, Bytes{1, 2, 3, 4});
  EXPECT_EQ(s.checksum(2, 1), -1);
  EXPECT_EQ(s.checksum(-1, 2), -1);
  EXPECT_EQ(s.checksum(4, 4), -1);
  EXPECT_EQ(s.checksum(0, 4), -1);
  EXPECT_EQ(s.checksum(0, -1), -1);
  qoFsMem empty;
  EXPECT_EQ(empty.checksum(0, 0), -1);
}

TEST(qoFsMem, CopyFromTakesTheWholeContentAtPositionZero) {
  qoFsMem from;
  Bytes bytes = {1, 2, 3, 4, 5};
  fill(from, bytes);
  from.setPosition(3);
  qoFsMem to;
  to.writeUInt32(0xFFFFFFFF);
  EXPECT_EQ(to.copyFrom(from), 0);
  EXPECT_EQ(contentFsMem(to), bytes);
  EXPECT_EQ(to.position(), 0);
  EXPECT_EQ(from.position(), 3);
  // The copy is its own block.
  EXPECT_NE(to.data(), from.data());
  qoFsMem empty;
  EXPECT_EQ(to.copyFrom(empty), 0);
  EXPECT_EQ(to.size(), 0);
  EXPECT_EQ(to.copyFrom(to), 0);
}
