#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <thread>
#include <vector>

#include "qoFailingNew.h"
#include "qoFsMem.h"
#include "qoFsTestUtil.h"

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

// Where the position and the end are after a write, from ten bytes 0..9:
// at the end, in the middle (the rest cut off), past the end within the
// room and beyond it (zeros in the gap), and an empty write past the end.
TEST(qoFsMem, PositionAndSizeAfterAWriteFollowWhereItStarted) {
  struct Case {
    const char* name;
    int at, n;
  } cases[] = {
      {"at the end", 10, 5},     {"in the middle", 4, 2},       {"over the end", 8, 6},
      {"past the end", 13, 2},   {"beyond the room", 3000, 3},  {"empty, past the end", 16, 0},
  };
  for (const Case& c : cases) {
    qoFsMem s;
    fill(s, Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Bytes written(c.n, 0xEE);
    s.setPosition(c.at);
    ASSERT_EQ(s.writeRaw(written.data(), c.n), 0) << c.name;
    Bytes expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    expected.resize(c.at, 0);
    expected.insert(expected.end(), written.begin(), written.end());
    EXPECT_EQ(s.position(), c.at + c.n) << c.name;
    EXPECT_EQ(s.size(), c.at + c.n) << c.name;
    EXPECT_GE(s.capacity(), s.size()) << c.name;
    EXPECT_TRUE(contentFsMem(s) == expected) << c.name;
  }
}

// A write past an end that an earlier write cut short stays inside the
// room: the bytes that were cut off must not come back in the gap.
TEST(qoFsMem, AGapAfterACutReadsZerosNotTheBytesCutOff) {
  qoFsMem s;
  fill(s, Bytes(40, 0xAB));
  s.setPosition(5);
  unsigned char one = 1, two = 2;
  ASSERT_EQ(s.writeRaw(&one, 1), 0);
  s.setPosition(30);
  int room = s.capacity();
  ASSERT_EQ(s.writeRaw(&two, 1), 0);
  EXPECT_EQ(s.capacity(), room) << "the write fitted the room";
  Bytes expected(31, 0);
  for (int i = 0; i < 5; ++i) expected[i] = 0xAB;
  expected[5] = 1;
  expected[30] = 2;
  EXPECT_TRUE(contentFsMem(s) == expected);
}

// Writes of uneven sizes across many growth steps, up to several MB: every
// byte arrives in order and the room is always the last growth's end plus
// the growth step.
TEST(qoFsMem, UnevenWritesAcrossGrowthKeepEveryByte) {
  qoFsMem s;
  Bytes expected;
  const int sizes[] = {1, 7, 1023, 1024, 1025, 4097, 65536, 300001};
  unsigned char next = 0;
  while (expected.size() < 3u * 1024 * 1024) {
    for (int n : sizes) {
      Bytes chunk(n);
      for (unsigned char& b : chunk) b = next++;
      int end = (int)expected.size() + n;
      int room = s.capacity();
      ASSERT_EQ(s.writeRaw(chunk.data(), n), 0);
      EXPECT_EQ(s.capacity(), room >= end ? room : end + 1024) << end;
      expected.insert(expected.end(), chunk.begin(), chunk.end());
    }
  }
  EXPECT_EQ(s.position(), (int)expected.size());
  EXPECT_EQ(s.size(), (int)expected.size());
  EXPECT_TRUE(contentFsMem(s) == expected);
}

// One large write into a new stream, and a large write over the middle of
// a large stream.
TEST(qoFsMem, LargeWritesLandWholeAndReadBack) {
  const int n = 5 * 1024 * 1024;
  Bytes bytes(n);
  for (int i = 0; i < n; ++i) bytes[i] = (unsigned char)(i * 131 + i / 4099);
  qoFsMem s;
  ASSERT_EQ(s.writeRaw(bytes.data(), n), 0);
  EXPECT_EQ(s.position(), n);
  EXPECT_EQ(s.size(), n);
  EXPECT_EQ(s.capacity(), n + 1024);
  Bytes back(n);
  s.setPosition(0);
  ASSERT_EQ(s.readRaw(back.data(), n), 0);
  EXPECT_TRUE(back == bytes);

  Bytes over(2 * n, 0x5A);
  s.setPosition(n / 2);
  ASSERT_EQ(s.writeRaw(over.data(), 2 * n), 0);
  EXPECT_EQ(s.size(), n / 2 + 2 * n);
  Bytes expected(bytes.begin(), bytes.begin() + n / 2);
  expected.insert(expected.end(), over.begin(), over.end());
  EXPECT_TRUE(contentFsMem(s) == expected);
}

// Released blocks are handed to the next stream that grows as far: what a
// stream left behind must never show through, neither in a gap nor in
// allocate's zero-filled bytes. The size is larger than any other stream
// of these tests, so the block found is the one just released.
TEST(qoFsMem, AReusedBlockShowsNothingOfTheStreamThatLeftIt) {
  const int n = 12 * 1024 * 1024;
  unsigned char* left = nullptr;
  {
    qoFsMem before;
    ASSERT_EQ(before.allocate(n), 0);
    left = before.data();
    memset(left, 0xAB, n);
  }
  qoFsMem gap;
  unsigned char one = 1;
  gap.setPosition(n - 1);
  ASSERT_EQ(gap.writeRaw(&one, 1), 0);
  gap.setPosition(0);
  EXPECT_EQ(gap.data(), left) << "the released block was not reused";
  Bytes expected(n, 0);
  expected[n - 1] = 1;
  EXPECT_TRUE(contentFsMem(gap) == expected);

  gap.reset();
  qoFsMem allocated;
  ASSERT_EQ(allocated.allocate(n), 0);
  EXPECT_EQ(allocated.data(), left);
  EXPECT_TRUE(contentFsMem(allocated) == Bytes(n, 0));
}

// Streams grow and are released on several threads at once, so blocks
// pass between threads: each stream still holds exactly its own bytes.
TEST(qoFsMem, StreamsOnSeveralThreadsKeepTheirOwnBytes) {
  const int kThreads = 4, kRounds = 12;
  std::vector<int> bad(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &bad] {
      unsigned char chunk[4096];
      for (int round = 0; round < kRounds; ++round) {
        int bytes = (100 + 97 * ((t * kRounds + round) % 11)) * 1024;
        unsigned char mark = (unsigned char)(t * 16 + round);
        memset(chunk, mark, sizeof chunk);
        qoFsMem s;
        for (int done = 0; done < bytes; done += (int)sizeof chunk)
          if (s.writeRaw(chunk, sizeof chunk) != 0) ++bad[t];
        s.setPosition(0);
        const unsigned char* p = s.data();
        for (int i = 0; p && i < s.size(); ++i)
          if (p[i] != mark) {
            ++bad[t];
            break;
          }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(bad[t], 0) << "thread " << t;
}

// A growth the memory cannot give: nothing is written, the content,
// position, size and room stay, the observer hears nothing, and the next
// write goes on normally.
TEST(qoFsMem, AFailedGrowthWritesNothingAndKeepsTheStream) {
  qoFsMem s;
  qoFsCountingObserver observer;
  s.setObserver(&observer);
  Bytes hundred(100, 0x11), more(5000, 0x22);
  ASSERT_EQ(s.writeRaw(hundred.data(), 100), 0);
  int room = s.capacity();
  // The block needed (5100 + growth) is more than twice the one held, so
  // there is one allocation to fail.
  failNothrowNewAfter(0);
  EXPECT_EQ(s.writeRaw(more.data(), 5000), 12);
  EXPECT_FALSE(nothrowNewFailurePending());
  EXPECT_EQ(s.position(), 100);
  EXPECT_EQ(s.size(), 100);
  EXPECT_EQ(s.capacity(), room);
  EXPECT_TRUE(contentFsMem(s) == hundred);
  EXPECT_EQ(observer.reports, (std::vector<int>{100}));
  ASSERT_EQ(s.writeRaw(more.data(), 5000), 0);
  EXPECT_EQ(s.size(), 5100);
  s.setObserver(nullptr);

  qoFsMem empty;
  failNothrowNewAfter(0);
  EXPECT_EQ(empty.writeRaw(hundred.data(), 100), 12);
  EXPECT_EQ(empty.size(), 0);
  EXPECT_EQ(empty.capacity(), 0);
  EXPECT_EQ(empty.data(), nullptr);
}

// When the doubled block cannot be had, the room the write needs is enough.
TEST(qoFsMem, WithoutRoomToDoubleTheStreamGrowsToWhatTheWriteNeeds) {
  qoFsMem s;
  Bytes first(1500, 0xAB), second(2000, 0xCD);
  ASSERT_EQ(s.writeRaw(first.data(), 1500), 0);
  failNothrowNewAfter(0);
  ASSERT_EQ(s.writeRaw(second.data(), 2000), 0);
  EXPECT_FALSE(nothrowNewFailurePending());
  EXPECT_EQ(s.capacity(), 3500 + 1024);
  Bytes expected = first;
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_TRUE(contentFsMem(s) == expected);
}

// An end beyond what a position can hold is refused before anything grows.
TEST(qoFsMem, AWriteEndingBeyondTheLargestPositionIsRefused) {
  qoFsMem s;
  fill(s, Bytes{1, 2, 3});
  unsigned char b[20] = {};
  s.setPosition(INT_MAX - 10);
  EXPECT_EQ(s.writeRaw(b, 20), 12);
  EXPECT_EQ(s.size(), 3);
  EXPECT_EQ(s.position(), INT_MAX - 10);
  EXPECT_EQ(contentFsMem(s), (Bytes{1, 2, 3}));
}
