/*
 * Pins down the stored form that suCodec writes and the way it refuses damaged input. Most tests
 * build the expected bytes by hand with codecTestRecord, compare them with what the codec wrote,
 * then read them back through a qoMemReader or a temporary file. Answers are numeric: 0 for
 * success, 43 for a size, count or number that cannot be right, 21 for a checksum that differs, 22
 * for a destination of another length and 36 for other frame bytes. The damage tests also check
 * that a refusal logs one line and, where the case promises it, leaves the destination as it was.
 */
#include "suCodec.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suInstId.h"
#include "suMainKeyNode.h"
#include "suNoiseGen.h"
#include "suParamValue.h"
#include "suPcmGen.h"
#include "suPartialGen.h"
#include "waveBuffer.h"
#include "waveDblBuf.h"
#include "waveOpContext.h"

namespace {

// ---------------------------------------------------------------------------
// Helpers

typedef std::vector<unsigned char> codecTestBytes;

// Copies only the bytes in use, so spare capacity in the buffer never enters a comparison.
codecTestBytes codecTestBytesOf(const qoByteBuffer& b) {
  return codecTestBytes(b.data, b.data + b.size);
}

// Little-endian fields appended by hand, as a stored record is laid out.
struct codecTestRecord {
  codecTestBytes bytes;
  // Each appender returns the record itself, so a whole layout can be written as one chained
  // expression in stored order.
  codecTestRecord& u8(int v) {
    bytes.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  // Masking makes negative values come out in two's complement: -3 is stored as FD FF.
  codecTestRecord& i16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  // The 64-bit parameter lets signed counts such as -1 and unsigned words such as 0xA0000000 both
  // arrive unchanged. Only the low 32 bits are stored, low byte first, so 0x10005 becomes 05 00 01
  // 00.
  codecTestRecord& i32(int64_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((v >> (8 * i)) & 0xFF));
    return *this;
  }
  // The bytes are copied as they lie in memory, which matches the stored order because the host is
  // little-endian.
  codecTestRecord& f64(double v) {
    unsigned char raw[8];
    std::memcpy(raw, &v, 8);
    bytes.insert(bytes.end(), raw, raw + 8);
    return *this;
  }
  codecTestRecord& f32(float v) {
    unsigned char raw[4];
    std::memcpy(raw, &v, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
    return *this;
  }
  codecTestRecord& fill(int n, int v) {
    bytes.insert(bytes.end(), n, static_cast<unsigned char>(v));
    return *this;
  }
  // The reader is given a pointer to this record's own bytes, so keep the record in a named
  // variable that outlives the reader, and append nothing after calling this.
  qoMemReader reader() const { return qoMemReader(bytes.data(), static_cast<int>(bytes.size())); }
};

// An independent version of the block checksum: the sum of the unsigned bytes, cut to 16 bits.
int codecTestSum(const void* p, int n) {
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += static_cast<const unsigned char*>(p)[i];
  return sum & 0xFFFF;
}

// A file in the temporary folder, opened for writing and reading, removed
// with the object.
class codecTestFile {
public:
  // The process id keeps parallel test runs apart, and the serial keeps files within one run
  // apart. Mode "w+b" empties the file, allows both writing and reading, and avoids newline
  // translation that would change the stored bytes.
  codecTestFile() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    static int serial = 0;
    path = std::string(folder) + "suCodecTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial) + ".bin";
    file = fopen(path.c_str(), "w+b");
  }
  // The file is closed first because Windows does not delete a file that is still open this way.
  ~codecTestFile() {
    if (file) fclose(file);
    DeleteFileA(path.c_str());
  }
  // Going back to the start lets the codec read what was just put there. C streams also need a
  // reposition or flush between writing and reading.
  void put(const codecTestBytes& bytes) {
    fwrite(bytes.data(), 1, bytes.size(), file);
    rewind(file);
  }
  // Reads the whole file and then restores the position, so a check in the middle of a test does
  // not move the codec's place. Pending output is flushed first so that it is included.
  codecTestBytes all() {
    fflush(file);
    long at = ftell(file);
    rewind(file);
    codecTestBytes out;
    // Kept as int so that a byte of 255 stays distinct from EOF.
    int c;
    while ((c = fgetc(file)) != EOF) out.push_back(static_cast<unsigned char>(c));
    fseek(file, at, SEEK_SET);
    return out;
  }
  std::string path;
  // Null when the file could not be opened, so tests assert on it before use.
  FILE* file;
};

// The "E:suCodec:<line>" lines a capture holds.
int codecTestErrorLines(const qoTraceCapture& trace) {
  // The prefix compared is exactly 10 characters long, so the line number after it does not matter
  // and moving code in the codec breaks no test.
  int n = 0;
  for (const std::string& m : trace.messages()) {
    if (m.compare(0, 10, "E:suCodec:") == 0) ++n;
  }
  return n;
}

// ---------------------------------------------------------------------------
// The 38 code translations

typedef int (suCodec::*codecTestMap)(int) const;

// Describes one translation in both directions. The listed pairs serve writing and reading alike,
// and the two fallbacks cover every code that is not listed.
struct codecTestPair {
  const char* name;
  codecTestMap toStored;
  codecTestMap fromStored;
  std::vector<std::pair<int, int>> listed;  // internal, stored
  int toFallback;    // what an unlisted internal code stores as
  int fromFallback;  // what an unlisted stored code reads as
};

// Builds the pairs for codes stored unchanged, with both ends included: 1 to 3 gives {1,1}, {2,2},
// {3,3}.
std::vector<std::pair<int, int>> codecTestKeep(int first, int last) {
  std::vector<std::pair<int, int>> out;
  for (int v = first; v <= last; ++v) out.push_back({v, v});
  return out;
}

// Expands to the first three fields of a row, so the name printed on failure always matches the
// writing method under test.
#define CODEC_PAIR(to, from) #to, &suCodec::to, &suCodec::from

// A row holds the method pair, the listed codes, then the fallback for writing and the one for
// reading. In the toStoredInstKind row, internal 5 stores as 4 and stored 4 reads as 5, while
// internal 4 is unlisted and stores as 0. When a translation changes, its row must change with it,
// since the expected results come from here alone.
std::vector<codecTestPair> codecTestPairs() {
  return {
      {CODEC_PAIR(toStoredValueKind, fromStoredValueKind), codecTestKeep(1, 10), 0, 0},
      {CODEC_PAIR(toStoredSwap12Keep3, fromStoredSwap12Keep3), {{1, 2}, {2, 1}, {3, 3}}, 0, 0},
      {CODEC_PAIR(toStoredKeep123A, fromStoredKeep123A), codecTestKeep(1, 3), 0, 0},
      {CODEC_PAIR(toStoredRotate7, fromStoredRotate7),
       {{1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 2}}, 0, 0},
      {CODEC_PAIR(toStoredKeep12A, fromStoredKeep12A), codecTestKeep(1, 2), 0, 0},
      {CODEC_PAIR(toStoredInstKind, fromStoredInstKind), {{1, 1}, {5, 4}, {6, 5}}, 0, 0},
      {CODEC_PAIR(toStoredKeep12B, fromStoredKeep12B), codecTestKeep(1, 2), 0, 0},
      {CODEC_PAIR(toStoredCycle3, fromStoredCycle3), {{1, 2}, {2, 3}, {3, 1}, {4, 4}, {5, 5}}, 0, 0},
      {CODEC_PAIR(toStoredKeep5A, fromStoredKeep5A), codecTestKeep(1, 5), 0, 0},
      {CODEC_PAIR(toStoredKeep1, fromStoredKeep1), codecTestKeep(1, 1), 0, 0},
      {CODEC_PAIR(toStoredKeep123B, fromStoredKeep123B), codecTestKeep(1, 3), 0, 0},
      {CODEC_PAIR(toStoredKeep4, fromStoredKeep4), codecTestKeep(1, 4), 0, 0},
      {CODEC_PAIR(toStoredKeep123C, fromStoredKeep123C), codecTestKeep(1, 3), 0, 0},
      {CODEC_PAIR(toStoredKeep12C, fromStoredKeep12C), codecTestKeep(1, 2), 0, 0},
      {CODEC_PAIR(toStoredKeep6, fromStoredKeep6), codecTestKeep(1, 6), 0, 0},
      {CODEC_PAIR(toStoredFxType, fromStoredFxType),
       {{1, 12}, {2, 15}, {3, 16}, {4, 9}, {5, 10}, {6, 11}, {7, 1}, {8, 2}, {9, 3}, {10, 13},
        {11, 14}, {12, 4}, {13, 7}, {14, 8}, {15, 17}},
       0, 0},
      {CODEC_PAIR(toStoredFxCategory, fromStoredFxCategory),
       {{1, 7}, {2, 10}, {3, 11}, {4, 6}, {5, 1}, {6, 2}, {7, 3}, {8, 8}, {9, 9}, {10, 4}, {11, 5},
        {12, 12}},
       0, 0},
      {CODEC_PAIR(toStoredFxSlot, fromStoredFxSlot), {{1, 2}, {2, 3}, {3, 4}}, 0, 0},
      {CODEC_PAIR(toStoredSwap12A, fromStoredSwap12A), {{1, 2}, {2, 1}}, 0, 0},
      {CODEC_PAIR(toStoredShift456, fromStoredShift456), {{4, 2}, {5, 3}, {6, 1}}, 0, 0},
      {CODEC_PAIR(toStoredKeep12D, fromStoredKeep12D), codecTestKeep(1, 2), 0, 0},
      {CODEC_PAIR(toStoredKeep12E, fromStoredKeep12E), codecTestKeep(1, 2), 0, 0},
      {CODEC_PAIR(toStoredKeep12F, fromStoredKeep12F), codecTestKeep(1, 2), 0, 0},
      {CODEC_PAIR(toStoredKeep12G, fromStoredKeep12G), codecTestKeep(1, 2), 0, 0},
      {CODEC_PAIR(toStoredDataState, fromStoredDataState), codecTestKeep(1, 5), 0, 0},
      {CODEC_PAIR(toStoredKeep123D, fromStoredKeep123D), codecTestKeep(1, 3), 0, 0},
      // Reading: 1 stays 1, every other value (0 too) reads as 2.
      {CODEC_PAIR(toStoredKeep12H, fromStoredOneElseTwo), codecTestKeep(1, 2), 0, 2},
      {CODEC_PAIR(toStoredSwap12B, fromStoredSwap12B), {{1, 2}, {2, 1}}, 0, 0},
      {CODEC_PAIR(toStoredKeep8, fromStoredKeep8), codecTestKeep(1, 8), 0, 0},
      {CODEC_PAIR(toStoredKeep11, fromStoredKeep11), codecTestKeep(1, 11), 0, 0},
      {CODEC_PAIR(toStoredSwap345, fromStoredSwap345), {{1, 1}, {2, 2}, {3, 5}, {4, 3}, {5, 4}}, 0, 0},
      {CODEC_PAIR(toStoredSwapPairs, fromStoredSwapPairs), {{1, 2}, {2, 1}, {3, 4}, {4, 3}}, 0, 0},
      {CODEC_PAIR(toStoredKeep123E, fromStoredKeep123E), codecTestKeep(1, 3), 0, 0},
      {CODEC_PAIR(toStoredKeep12I, fromStoredKeep12I), codecTestKeep(1, 2), 0, 0},
      {CODEC_PAIR(toStoredKeep10, fromStoredKeep10), codecTestKeep(1, 10), 0, 0},
      // 0-3 and 5-8 kept; everything else, 4 included, is 4.
      {CODEC_PAIR(toStoredKeep8Else4, fromStoredKeep8Else4), codecTestKeep(0, 8), 4, 4},
      // Writing 3 -> 2, 4 -> 3, else 1; reading 2 -> 3, 3 -> 4, else 2.
      {CODEC_PAIR(toStoredShiftDown, fromStoredShiftUp), {{3, 2}, {4, 3}}, 1, 2},
      {CODEC_PAIR(toStoredKeep2to5, fromStoredKeep2to5), codecTestKeep(2, 5), 1, 1},
  };
}

#undef CODEC_PAIR

TEST(suCodecCodes, EveryPairBothWaysWithUnlistedCodes) {
  const std::vector<codecTestPair> pairs = codecTestPairs();
  // Keeps the table complete: a row dropped by accident would otherwise just go untested.
  ASSERT_EQ(38u, pairs.size());
  suCodec codec;
  // Covers the listed codes, their neighbours, byte and word limits and both ends of int. The
  // lowest int is spelled as a subtraction because 2147483648 does not fit an int literal.
  const int probes[] = {-2147483647 - 1, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                        13, 14, 15, 16, 17, 18, 19, 20, 192, 255, 256, 65535, 2147483647};
  for (const codecTestPair& p : pairs) {
    for (int v : probes) {
      // Both expectations start at the fallback and are replaced only by a listed match. For
      // toStoredCycle3 and v = 3, the pair {3,1} gives stored 1, while {2,3} gives read 2.
      int stored = p.toFallback;
      int read = p.fromFallback;
      for (const auto& e : p.listed) {
        if (e.first == v) stored = e.second;
        if (e.second == v) read = e.first;
      }
      // The call through a member pointer still dispatches virtually, and the parentheses are
      // needed because ->* and .* bind more loosely than a call.
      EXPECT_EQ(stored, (codec.*p.toStored)(v)) << p.name << " writing " << v;
      EXPECT_EQ(read, (codec.*p.fromStored)(v)) << p.name << " reading " << v;
    }
  }
}

// The table rows the Part singles out, spelled as numbers.
TEST(suCodecCodes, NamedEdgeCases) {
  suCodec codec;
  // No internal effect type stores as 5 or 6, so both read back as 0.
  EXPECT_EQ(0, codec.fromStoredFxType(5));
  EXPECT_EQ(0, codec.fromStoredFxType(6));
  EXPECT_EQ(2, codec.fromStoredOneElseTwo(0));
  EXPECT_EQ(1, codec.fromStoredOneElseTwo(1));
  EXPECT_EQ(4, codec.toStoredKeep8Else4(9));
  EXPECT_EQ(1, codec.toStoredShiftDown(0));
  EXPECT_EQ(2, codec.fromStoredShiftUp(0));
}

// Every pair is virtual: a derived codec that changes a stored form is
// heard through the base.
TEST(suCodecCodes, ThePairsAreVirtual) {
  // Overrides one writing and one reading method of different pairs, so the test can also see that
  // the untouched halves keep their behaviour.
  struct keepAll : suCodec {
    int toStoredSwap345(int value) const override { return value; }
    int fromStoredFxType(int stored) const override { return stored; }
  } derived;
  const suCodec& base = derived;
  // The plain codec would give 5 here, so 3 proves that the override was reached through the base
  // reference.
  EXPECT_EQ(3, base.toStoredSwap345(3));
  // Not overridden, so stored 3 still reads as 4.
  EXPECT_EQ(4, base.fromStoredSwap345(3));
  EXPECT_EQ(5, base.fromStoredFxType(5));
}

// Probes the upper limits: instrument code 192 and category 18 pass unchanged, while 193 and 19
// become 0.
TEST(suCodecCodes, TheCodeMapGivesTheInstrumentCodes) {
  suCodec codec;
  EXPECT_EQ(192, codec.codeMap().storeInstrumentCode(192));
  EXPECT_EQ(0, codec.codeMap().readInstrumentCode(193));
  EXPECT_EQ(18, codec.codeMap().readCategory(18));
  EXPECT_EQ(0, codec.codeMap().storeCategory(19));
}

// ---------------------------------------------------------------------------
// Damage checks

TEST(suCodecChecks, CountsValuesAndRates) {
  suCodec codec;
  codecTestRecord rec;
  rec.fill(10, 0);
  qoMemReader r = rec.reader();
  r.readInt16();  // 8 bytes left
  // A count passes when count times each fits the bytes left: 1 x 8 fills the 8 bytes, 2 x 8 is
  // refused. INT64_MAX x 8 would overflow as a product, so the check must not trust a wrapped
  // result. Items of 0 bytes take no room, so their count is not limited here.
  struct {
    int64_t count, each;
    int want;
  } counts[] = {{0, 8, 0},
                {1, 8, 0},
                {2, 8, 43},
                {8, 1, 0},
                {9, 1, 43},
                {-1, 1, 43},
                {65535, 1, 43},
                {2000000000, 1, 43},
                {INT64_MAX, 8, 43},
                {1000000, 0, 0}};
  for (const auto& c : counts) {
    EXPECT_EQ(c.want, codec.checkCount(&r, c.count, c.each)) << c.count << " x " << c.each;
  }
  // Without a reader there are no bytes to measure against, so the count is accepted.
  EXPECT_EQ(0, codec.checkCount(nullptr, 2000000000, 8));

  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A rate has to be finite and above zero, however small, so 1e-300 passes. Zero and -1.0 are
  // finite numbers but not usable rates.
  struct {
    double v;
    int finite, rate;
  } values[] = {{0.0, 0, 43},   {-1.0, 0, 43},  {44100.0, 0, 0}, {1e-300, 0, 0},
                {nan, 43, 43},  {inf, 43, 43},  {-inf, 43, 43}};
  for (const auto& v : values) {
    EXPECT_EQ(v.finite, codec.checkFinite(v.v)) << v.v;
    EXPECT_EQ(v.rate, codec.checkRate(v.v)) << v.v;
  }
}

// Counts lines after each step, so both a silent refusal and a doubled message would show. The
// accepted count of 4 over 4 bytes must add nothing.
TEST(suCodecChecks, EachRefusalLogsOneLine) {
  suCodec codec;
  qoTraceCapture trace;
  ASSERT_TRUE(trace.opened);
  codecTestRecord rec;
  rec.fill(4, 0);
  qoMemReader r = rec.reader();
  EXPECT_EQ(43, codec.checkCount(&r, 5, 1));
  EXPECT_EQ(1, codecTestErrorLines(trace));
  EXPECT_EQ(43, codec.checkFinite(std::nan("")));
  EXPECT_EQ(43, codec.checkRate(0.0));
  EXPECT_EQ(3, codecTestErrorLines(trace));
  EXPECT_EQ(0, codec.checkCount(&r, 4, 1));
  EXPECT_EQ(3, codecTestErrorLines(trace));
}

// ---------------------------------------------------------------------------
// Blocks in open files

TEST(suCodecBlocks, EmptyBlockWritesSizeAndSumZero) {
  suCodec codec;
  codecTestFile f;
  ASSERT_NE(nullptr, f.file);
  qoByteBuffer empty;
  EXPECT_EQ(0, codec.writeBlock(f.file, empty));
  // Eight zero bytes: a 32-bit size followed by a 32-bit checksum.
  EXPECT_EQ(codecTestBytes(8, 0), f.all());
  // all() put the position back behind the written block, so reading needs a rewind.
  rewind(f.file);
  qoByteBuffer back;
  // Old content in the destination shows that reading an empty block really empties it.
  back.appendInt32(7);
  EXPECT_EQ(0, codec.readBlock(f.file, back));
  EXPECT_EQ(0, back.size);
}

TEST(suCodecBlocks, RoundTripAndOnlyTheLowSixteenBitsOfTheSum) {
  suCodec codec;
  codecTestFile f;
  ASSERT_NE(nullptr, f.file);
  qoByteBuffer block;
  // 258 bytes of 255 add up to 65790, just past 16 bits, which leaves 65790 - 65536 = 254 to
  // store.
  for (int i = 0; i < 258; ++i) block.appendUInt8(255);
  EXPECT_EQ(0, codec.writeBlock(f.file, block));
  const codecTestBytes want =
      codecTestRecord().i32(258).i32(254).fill(258, 255).bytes;  // 65790 stores 254
  EXPECT_EQ(want, f.all());
  rewind(f.file);
  qoByteBuffer back;
  EXPECT_EQ(0, codec.readBlock(f.file, back));
  EXPECT_EQ(codecTestBytesOf(block), codecTestBytesOf(back));
  // The reader stops right behind the block, after 8 header bytes and 258 data bytes, so another
  // block could follow.
  EXPECT_EQ(266L, ftell(f.file));
}

TEST(suCodecBlocks, BadBlocksInFiles) {
  // The unchanged flag marks blocks refused by their size, before the destination is touched. With
  // a wrong checksum the size was acceptable, so nothing is promised about the buffer. The sum
  // 0x10005 matches the data in its low 16 bits but must still be refused, because the whole
  // stored field is compared.
  struct {
    const char* what;
    codecTestBytes bytes;
    int want;
    bool unchanged;
  } cases[] = {
      {"checksum differs", codecTestRecord().i32(3).i32(7).u8(1).u8(2).u8(3).bytes, 21, false},
      {"sum with upper bits", codecTestRecord().i32(1).i32(0x10005).u8(5).bytes, 21, false},
      {"block past the file", codecTestRecord().i32(200).i32(0).fill(20, 0).bytes, 43, true},
      {"negative size", codecTestRecord().i32(-5).i32(0).fill(20, 0).bytes, 43, true},
      {"two thousand million", codecTestRecord().i32(2000000000).i32(0).fill(200, 1).bytes, 43,
       true},
      {"header alone", codecTestRecord().i32(1).bytes, 43, true},
  };
  suCodec codec;
  // One capture spans all cases, so each case compares the line count with the one taken just
  // before its call.
  qoTraceCapture trace;
  for (const auto& c : cases) {
    codecTestFile f;
    ASSERT_NE(nullptr, f.file);
    f.put(c.bytes);
    qoByteBuffer block;
    block.appendInt16(0x1234);
    const int capacity = block.capacity;
    const int lines = codecTestErrorLines(trace);
    EXPECT_EQ(c.want, codec.readBlock(f.file, block)) << c.what;
    EXPECT_EQ(lines + 1, codecTestErrorLines(trace)) << c.what;
    if (c.unchanged) {
      EXPECT_EQ(2, block.size) << c.what;
      EXPECT_EQ(capacity, block.capacity) << c.what;  // nothing of the stored size
    }
  }
}

// ---------------------------------------------------------------------------
// Counted blocks of doubles

TEST(suCodecDoubles, CountThenBlockRoundTrip) {
  suCodec codec;
  const double values[] = {0.5, -1.25, 3e10};
  waveDblBuf block;
  block.assignFrom(values, 3);
  qoByteBuffer w;
  codec.writeDoubleCount(&w, block);
  codec.writeDoubles(&w, block);
  codecTestRecord want;
  // Layout: separate count, block count, checksum over the 24 value bytes, then the values.
  want.i32(3).i32(3).i32(codecTestSum(values, 24));
  for (double v : values) want.f64(v);
  EXPECT_EQ(want.bytes, codecTestBytesOf(w));

  qoMemReader r(w.data, w.size);
  // A value that no good record gives, so a count left unset would be noticed.
  int n = -7;
  ASSERT_EQ(0, codec.readCount(&r, &n));
  ASSERT_EQ(3, n);
  // The destination must have the right length before the read, since readDoubles fills it but
  // does not resize it.
  waveDblBuf back(n);
  ASSERT_EQ(0, codec.readDoubles(&r, back));
  // Compares bits rather than values, so not even a rounding difference would pass.
  EXPECT_EQ(0, std::memcmp(values, back.data, 24));
  EXPECT_EQ(r.size, r.position);
}

TEST(suCodecDoubles, EmptyBlockAndMissingStreams) {
  suCodec codec;
  waveDblBuf empty;
  qoByteBuffer w;
  codec.writeDoubles(&w, empty);
  EXPECT_EQ(codecTestRecord().i32(0).i32(0).bytes, codecTestBytesOf(w));
  qoMemReader r(w.data, w.size);
  EXPECT_EQ(0, codec.readDoubles(&r, empty));

  // A missing writer is not an error, and a missing reader gives zeros instead of leaving the old
  // 9.0 in place.
  EXPECT_EQ(0, codec.writeDoubles(nullptr, empty));
  waveDblBuf block(2);
  block.data[0] = block.data[1] = 9.0;
  EXPECT_EQ(0, codec.readDoubles(nullptr, block));
  EXPECT_EQ(0.0, block.data[0]);
  EXPECT_EQ(0.0, block.data[1]);
}

TEST(suCodecDoubles, ChecksumAndCountMismatch) {
  suCodec codec;
  const double values[] = {1.0, 2.0};
  waveDblBuf block;
  block.assignFrom(values, 2);
  qoByteBuffer w;
  codec.writeDoubles(&w, block);

  codecTestBytes bytes = codecTestBytesOf(w);
  // The offset skips the 4-byte count and the 4-byte checksum. Flipping the lowest bit changes
  // that byte by one, so the sum is sure to differ.
  bytes[8 + 3] ^= 0x01;  // one bit of the first double
  qoMemReader bad(bytes.data(), static_cast<int>(bytes.size()));
  waveDblBuf back(2);
  EXPECT_EQ(21, codec.readDoubles(&bad, back));

  // A destination of another size keeps its values.
  qoMemReader r(w.data, w.size);
  waveDblBuf three(3);
  three.data[0] = three.data[1] = three.data[2] = 7.0;
  // The length is compared before the values are read or summed, so the answer is 22 and not 21.
  EXPECT_EQ(22, codec.readDoubles(&r, three));
  EXPECT_EQ(7.0, three.data[0]);
  EXPECT_EQ(8, r.position);  // past count and checksum only
}

TEST(suCodecDoubles, DamagedCounts) {
  suCodec codec;
  // The 16 tail bytes hold two doubles, one too few for a count of 3. Each count goes through both
  // readCount and readDoubles, because either may be the first to meet the damage.
  struct {
    const char* what;
    int64_t count;
    int tailBytes;  // bytes after the block's count and checksum
  } cases[] = {
      {"count past the bytes", 3, 16},
      {"negative count", -1, 8},
      {"two thousand million", 2000000000, 16},
  };
  qoTraceCapture trace;
  for (const auto& c : cases) {
    // As the model records store it: the count, then the block repeating
    // it with its checksum.
    codecTestRecord counted = codecTestRecord().i32(c.count).i32(c.count).i32(0).fill(c.tailBytes, 0);
    qoMemReader rc = counted.reader();
    int n = 5;
    int lines = codecTestErrorLines(trace);
    EXPECT_EQ(43, codec.readCount(&rc, &n)) << c.what;
    // A refused count leaves 0 instead of the earlier 5, so a caller that goes on to size a block
    // from it gets an empty one.
    EXPECT_EQ(0, n) << c.what;
    EXPECT_EQ(lines + 1, codecTestErrorLines(trace)) << c.what;

    codecTestRecord block = codecTestRecord().i32(c.count).i32(0).fill(c.tailBytes, 0);
    qoMemReader r = block.reader();
    waveDblBuf dest(3);
    EXPECT_EQ(43, codec.readDoubles(&r, dest)) << c.what;
    EXPECT_EQ(lines + 2, codecTestErrorLines(trace)) << c.what;
  }
  // The count alone is not enough: its block needs 8 more bytes.
  codecTestRecord justCount = codecTestRecord().i32(1).f64(1.0);
  qoMemReader r = justCount.reader();
  int n = 0;
  EXPECT_EQ(43, codec.readCount(&r, &n));
}

TEST(suCodecDoubles, WaveBuffersThroughTheDoubleRecords) {
  suCodec codec;
  waveOpContext ctx;
  // Samples of type code 5 are doubles, so the four frames take the 32 bytes compared below.
  waveBuffer wave(4, 48000.0, 5);
  // Gives -0.5, -0.25, 0 and 0.25. Sample 1 is not zero, so the later check on it does show the
  // silencing.
  for (int i = 0; i < 4; ++i) wave.writeSample(i, 0.25 * i - 0.5);
  qoByteBuffer w;
  codec.writeWaveDoubleCount(&w, wave);
  codec.writeWaveDoubles(&w, wave);
  qoMemReader r(w.data, w.size);
  int n = 0;
  ASSERT_EQ(0, codec.readCount(&r, &n));
  ASSERT_EQ(4, n);
  waveBuffer back(n, 48000.0, 5);
  ASSERT_EQ(0, codec.readWaveDoubles(&r, back));
  EXPECT_EQ(0, std::memcmp(wave.data, back.data, 32));

  // A destination of other frames answers 22 and keeps its samples.
  qoMemReader again(w.data, w.size);
  // Steps over the separate count, because readWaveDoubles expects to start at the count inside
  // the block.
  again.readInt32();
  waveBuffer three(3, 48000.0, 5);
  three.clear();
  EXPECT_EQ(22, codec.readWaveDoubles(&again, three));
  EXPECT_EQ(0.0, three.readSample(0));

  // Without a reader the wave is silenced.
  EXPECT_EQ(0, codec.readWaveDoubles(nullptr, back));
  EXPECT_EQ(0.0, back.readSample(1));

  // A wave of another sample type writes an empty record.
  waveBuffer pcm16(4, 48000.0, 2);
  pcm16.clear();
  qoByteBuffer w16;
  codec.writeWaveDoubles(&w16, pcm16);
  EXPECT_EQ(codecTestRecord().i32(0).i32(0).bytes, codecTestBytesOf(w16));
}

// The raw form has one count followed directly by the values, with no checksum.
TEST(suCodecDoubles, RawDoublesIntoAWave) {
  suCodec codec;
  const double values[] = {0.125, -0.75};
  waveDblBuf block;
  block.assignFrom(values, 2);
  qoByteBuffer w;
  codec.writeDoublesRaw(&w, block);
  EXPECT_EQ(codecTestRecord().i32(2).f64(0.125).f64(-0.75).bytes, codecTestBytesOf(w));

  qoMemReader r(w.data, w.size);
  // Starts with another type, rate and length on purpose: this read reshapes the wave to doubles,
  // takes the rate from its argument and the frame count from the record.
  waveBuffer wave(10, 44100.0, 7);
  ASSERT_EQ(0, codec.readWaveDoublesRaw(&r, wave, 22050.0));
  EXPECT_EQ(5, wave.typeCode);
  EXPECT_EQ(22050.0, wave.sampleRate);
  EXPECT_EQ(2, wave.frameCount);
  EXPECT_EQ(0.125, wave.readSample(0));
  EXPECT_EQ(-0.75, wave.readSample(1));
}

TEST(suCodecDoubles, RawDoublesRefusedBeforeTheWaveChanges) {
  suCodec codec;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The first three cases have a sound record and a bad rate, the others a good rate and a bad
  // count. Three doubles need 24 bytes where only 8 follow.
  struct {
    const char* what;
    codecTestRecord rec;
    double rate;
  } cases[] = {
      {"NaN rate", codecTestRecord().i32(1).f64(0.5), nan},
      {"zero rate", codecTestRecord().i32(1).f64(0.5), 0.0},
      {"negative rate", codecTestRecord().i32(1).f64(0.5), -44100.0},
      {"count past the bytes", codecTestRecord().i32(3).f64(0.5), 44100.0},
      {"negative count", codecTestRecord().i32(-3).f64(0.5), 44100.0},
      {"two thousand million", codecTestRecord().i32(2000000000).fill(40, 0), 44100.0},
  };
  qoTraceCapture trace;
  for (auto& c : cases) {
    // Its type, rate and length all differ from what a successful read would set, so any early
    // change is visible.
    waveBuffer wave(6, 32000.0, 2);
    wave.clear();
    qoMemReader r = c.rec.reader();
    const int lines = codecTestErrorLines(trace);
    EXPECT_EQ(43, codec.readWaveDoublesRaw(&r, wave, c.rate)) << c.what;
    EXPECT_EQ(lines + 1, codecTestErrorLines(trace)) << c.what;
    EXPECT_EQ(6, wave.frameCount) << c.what;
    EXPECT_EQ(2, wave.typeCode) << c.what;
    EXPECT_EQ(32000.0, wave.sampleRate) << c.what;
  }
}

// ---------------------------------------------------------------------------
// PCM frames

TEST(suCodecWaveRaw, StereoFramesRoundTrip) {
  suCodec codec;
  waveBuffer wave(3, 44100.0, 7);  // stereo 16-bit: 4 bytes a frame
  // The twelve bytes run from 1 to 188 without repeating, so swapped channels or shifted frames
  // cannot pass unnoticed.
  for (int i = 0; i < wave.byteSize; ++i) wave.data[i] = static_cast<uint8_t>(i * 17 + 1);
  qoByteBuffer w;
  codec.writeWaveRaw(&w, wave);
  // Layout: a zero byte, the bytes per frame, the frame count, then the frames themselves.
  codecTestRecord want = codecTestRecord().u8(0).i32(4).i32(3);
  want.bytes.insert(want.bytes.end(), wave.data, wave.data + 12);
  EXPECT_EQ(want.bytes, codecTestBytesOf(w));

  qoMemReader r(w.data, w.size);
  // Has the same sample type but only one frame: the read grows it to three and keeps its rate of
  // 8000.
  waveBuffer back(1, 8000.0, 7);
  ASSERT_EQ(0, codec.readWaveRaw(&r, back));
  EXPECT_EQ(3, back.frameCount);
  EXPECT_EQ(0, std::memcmp(wave.data, back.data, 12));
  EXPECT_EQ(8000.0, back.sampleRate);  // the format is the caller's
  EXPECT_EQ(r.size, r.position);
}

TEST(suCodecWaveRaw, RefusedFramesLeaveTheWave) {
  suCodec codec;
  // The stored frame size must match the wave's 4 bytes, otherwise the answer is 36. Three frames
  // of 4 bytes need 12 where only 8 follow, which gives 43.
  struct {
    const char* what;
    codecTestRecord rec;
    int want;
  } cases[] = {
      {"other frame bytes", codecTestRecord().u8(0).i32(2).i32(1).fill(2, 0), 36},
      {"frames past the bytes", codecTestRecord().u8(0).i32(4).i32(3).fill(8, 0), 43},
      {"negative frames", codecTestRecord().u8(0).i32(4).i32(-2).fill(8, 0), 43},
      {"two thousand million", codecTestRecord().u8(0).i32(4).i32(2000000000).fill(8, 0), 43},
  };
  qoTraceCapture trace;
  for (auto& c : cases) {
    waveBuffer wave(5, 44100.0, 7);
    wave.clear();
    qoMemReader r = c.rec.reader();
    const int lines = codecTestErrorLines(trace);
    EXPECT_EQ(c.want, codec.readWaveRaw(&r, wave)) << c.what;
    EXPECT_EQ(lines + 1, codecTestErrorLines(trace)) << c.what;
    EXPECT_EQ(5, wave.frameCount) << c.what;
    // Five frames of 4 bytes, so the storage was not resized either.
    EXPECT_EQ(20, wave.byteSize) << c.what;
  }
}

// ---------------------------------------------------------------------------
// References to list items

struct codecTestItem {};

// A minimal stand-alone list with the two lookups that the reference writers call. The two vectors
// hold different orders, so a writer that used the wrong lookup would store another number.
struct codecTestList {
  std::vector<const codecTestItem*> items;
  std::vector<const codecTestItem*> members;  // what the second lookup finds
  // Compares addresses, not contents, and answers -1 for an unknown item, which the codec turns
  // into a stored 0.
  int indexOf(const codecTestItem* item) const {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == item) return static_cast<int>(i);
    }
    return -1;
  }
  int indexOfMember(const codecTestItem* item) const {
    for (size_t i = 0; i < members.size(); ++i) {
      if (members[i] == item) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST(suCodecRefs, WritePositionPlusOneOrZero) {
  suCodec codec;
  codecTestItem a, b, c, stranger;
  codecTestList list;
  list.items = {&a, &b, &c};
  // Here a sits at position 1 and is stored as 2, while b is absent and is stored as 0. In the
  // first lookup a is stored as 1.
  list.members = {&c, &a};
  qoByteBuffer w;
  codec.writeItemRef(&w, &a, &list);
  codec.writeItemRef(&w, &c, &list);
  // An item outside the list, a null item and a null list all store 0, so a reader cannot tell
  // them apart.
  codec.writeItemRef(&w, &stranger, &list);
  codec.writeItemRef(&w, static_cast<const codecTestItem*>(nullptr), &list);
  codec.writeItemRef(&w, &a, static_cast<const codecTestList*>(nullptr));
  codec.writeItemRefAlt(&w, &a, &list);
  codec.writeItemRefAlt(&w, &b, &list);
  EXPECT_EQ(codecTestRecord().i16(1).i16(3).i16(0).i16(0).i16(0).i16(2).i16(0).bytes,
            codecTestBytesOf(w));
}

TEST(suCodecRefs, ReadStoredMinusOne) {
  // The field is a signed 16-bit number: 0xFFFF is -1 and must not read as position 65534.
  // Negative values all give -1, so -3 does not become -4.
  suCodec codec;
  const int cases[][2] = {{0, -1}, {1, 0}, {2, 1}, {300, 299}, {32767, 32766}, {-3, -1},
                          {0xFFFF, -1}};
  for (const auto& c : cases) {
    codecTestRecord rec = codecTestRecord().i16(c[0]);
    qoMemReader r = rec.reader();
    EXPECT_EQ(c[1], codec.readItemRef(&r)) << c[0];
    EXPECT_EQ(2, r.position);
  }
  EXPECT_EQ(-1, codec.readItemRef(nullptr));
}

// ---------------------------------------------------------------------------
// Typed parameter values

TEST(suCodecValues, EveryKindWritesAndReadsBack) {
  suCodec codec;
  const unsigned char blob[] = {9, 0, 255, 7};
  struct row {
    int kind;
    void (*set)(suParamValue&);
    codecTestBytes tail;  // the bytes after the kind and the id
  };
  // The integer kinds take 1, 2 or 4 bytes, low byte first. Text has a one-byte length, a block a
  // 32-bit length. The block contains a zero byte, so its size is passed explicitly.
  const row rows[] = {
      {1, [](suParamValue& v) { v.setByte(0xF6); }, {0xF6}},
      {2, [](suParamValue& v) { v.setByte2(200); }, {200}},
      {3, [](suParamValue& v) { v.setWord(0xFFFE); }, {0xFE, 0xFF}},
      {4, [](suParamValue& v) { v.setWord2(513); }, {0x01, 0x02}},
      {5, [](suParamValue& v) { v.setLong(0xABCD); }, {0xCD, 0xAB, 0, 0}},
      {6, [](suParamValue& v) { v.setLong2(0x80000001u); }, {0x01, 0, 0, 0x80}},
      {7, [](suParamValue& v) { v.setFloat(1.5f); }, codecTestRecord().f32(1.5f).bytes},
      {8, [](suParamValue& v) { v.setDouble(-2.25); }, codecTestRecord().f64(-2.25).bytes},
      {9, [](suParamValue& v) { v.setText(qoStr("abc")); }, {3, 'a', 'b', 'c'}},
      {10, [](suParamValue& v) { v.setBlock("\x09\x00\xFF\x07", 4); },
       codecTestRecord().i32(4).u8(9).u8(0).u8(255).u8(7).bytes},
  };
  for (const row& rw : rows) {
    suParamValue value(0x12345);  // only the low 16 bits are stored
    rw.set(value);
    ASSERT_EQ(rw.kind, value.typeCode);
    qoByteBuffer w;
    EXPECT_EQ(0, codec.writeValue(&w, value));
    codecTestRecord want = codecTestRecord().u8(rw.kind).i16(0x2345);
    want.bytes.insert(want.bytes.end(), rw.tail.begin(), rw.tail.end());
    EXPECT_EQ(want.bytes, codecTestBytesOf(w)) << rw.kind;

    qoMemReader r(w.data, w.size);
    // Starts with another id, so the id seen afterwards must come from the record.
    suParamValue back(77);
    EXPECT_EQ(0, codec.readValue(&r, back)) << rw.kind;
    EXPECT_EQ(rw.kind, back.typeCode);
    EXPECT_EQ(0x2345, back.id);
    // Reading must use up exactly what was written, or the next value in a stream would start at
    // the wrong byte.
    EXPECT_EQ(r.size, r.position) << rw.kind;
    if (rw.kind == 9) {
      EXPECT_STREQ("abc", back.getText().text());
    } else if (rw.kind == 10) {
      ASSERT_EQ(4, back.blockSize());
      unsigned char got[4];
      back.getBlock(got);
      EXPECT_EQ(0, std::memcmp(blob, got, 4));
    } else {
      // The numeric kinds are compared through getDouble, which lets one check serve all eight of
      // them.
      EXPECT_EQ(value.getDouble(), back.getDouble()) << rw.kind;
    }
  }
}

TEST(suCodecValues, IdIsZeroExtendedAndUnknownKindsReadNothingMore) {
  suCodec codec;
  // For these kinds the codec stops after the kind byte and the id, at position 3, and leaves 0x55
  // and 0x66 unread. An id of 0xFFFF becomes 65535, not -1.
  for (int storedKind : {0, 11, 200}) {
    codecTestRecord rec = codecTestRecord().u8(storedKind).i16(0xFFFF).u8(0x55).u8(0x66);
    qoMemReader r = rec.reader();
    suParamValue value(3);
    value.setByte(4);
    EXPECT_EQ(0, codec.readValue(&r, value)) << storedKind;
    EXPECT_EQ(65535, value.id);
    EXPECT_EQ(3, r.position) << storedKind;
  }
  // An empty value writes its kind 0 and the id only.
  suParamValue empty(2);
  qoByteBuffer w;
  codec.writeValue(&w, empty);
  EXPECT_EQ(codecTestRecord().u8(0).i16(2).bytes, codecTestBytesOf(w));
  // An empty block is a block of no bytes.
  codecTestRecord rec = codecTestRecord().u8(10).i16(1).i32(0);
  qoMemReader r = rec.reader();
  suParamValue value;
  EXPECT_EQ(0, codec.readValue(&r, value));
  EXPECT_EQ(10, value.typeCode);
  EXPECT_EQ(0, value.blockSize());
}

TEST(suCodecValues, DamagedValues) {
  suCodec codec;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The sizes claim more than the 3 bytes that follow, or less than nothing. The numbers are
  // complete but not finite, which is refused for floats and doubles alike.
  struct {
    const char* what;
    codecTestRecord rec;
  } cases[] = {
      {"blob of two thousand million", codecTestRecord().u8(10).i16(1).i32(2000000000).fill(3, 1)},
      {"blob past the bytes", codecTestRecord().u8(10).i16(1).i32(4).fill(3, 1)},
      {"negative blob", codecTestRecord().u8(10).i16(1).i32(-1).fill(3, 1)},
      {"NaN double", codecTestRecord().u8(8).i16(1).f64(nan)},
      {"infinite double", codecTestRecord().u8(8).i16(1).f64(-inf)},
      {"NaN float", codecTestRecord().u8(7).i16(1).f32(static_cast<float>(nan))},
  };
  qoTraceCapture trace;
  for (auto& c : cases) {
    suParamValue value;
    // Gives the value a known kind and size, so the checks below can tell that a refused record
    // replaced neither.
    value.setBlock("xy", 2);
    qoMemReader r = c.rec.reader();
    const int lines = codecTestErrorLines(trace);
    EXPECT_EQ(43, codec.readValue(&r, value)) << c.what;
    EXPECT_EQ(lines + 1, codecTestErrorLines(trace)) << c.what;
    EXPECT_EQ(10, value.typeCode) << c.what;
    EXPECT_EQ(2, value.blockSize()) << c.what;  // nothing of the stored size
  }
}

// ---------------------------------------------------------------------------
// Instrument identifiers

TEST(suCodecIds, ReadByFileVersion) {
  suCodec codec;
  suInstId id;
  id.date = 20261215;
  id.time = 133000;
  // The words differ from each other and have the top bit set, which would reveal a wrong order or
  // a sign-extended read.
  for (int i = 0; i < suInstId::wordCount; ++i) id.uniqueWords[i] = 0xA0000000u + i;
  codecTestFile f;
  ASSERT_NE(nullptr, f.file);
  EXPECT_EQ(0, codec.writeIdRecord(f.file, id));
  codecTestRecord want = codecTestRecord().i32(20261215).i32(133000);
  for (int i = 0; i < 5; ++i) want.i32(0xA0000000u + i);
  EXPECT_EQ(want.bytes, f.all());

  // Below version 3 nothing is read and the id is not valid. Versions 3 and 4 hold date and time,
  // 8 bytes. From version 5 the five words follow, 28 bytes in total.
  struct {
    int version;
    bool valid;
    bool date;
    bool words;
    long consumed;
  } cases[] = {{0, false, false, false, 0}, {2, false, false, false, 0},
               {3, true, true, false, 8},   {4, true, true, false, 8},
               {5, true, true, true, 28},   {20, true, true, true, 28}};
  for (const auto& c : cases) {
    // The same full record is read again for every version, so only the version argument decides
    // how much of it is used.
    rewind(f.file);
    suInstId back;
    back.uniqueWords[2] = 99;  // words not read keep what they held
    EXPECT_EQ(0, codec.readIdRecord(f.file, c.version, back)) << c.version;
    EXPECT_EQ(c.valid, back.valid) << c.version;
    EXPECT_EQ(c.date ? 20261215 : 0, back.date) << c.version;
    EXPECT_EQ(c.date ? 133000 : 0, back.time) << c.version;
    EXPECT_EQ(c.words ? 0xA0000000u : 0u, back.uniqueWords[0]) << c.version;
    EXPECT_EQ(c.words ? 0xA0000002u : 99u, back.uniqueWords[2]) << c.version;
    // The position matters because whatever follows the id in a file is read from there.
    EXPECT_EQ(c.consumed, ftell(f.file)) << c.version;
  }
}

// ---------------------------------------------------------------------------
// Factories

TEST(suCodecFactories, KindsAndNulls) {
  suCodec codec;
  for (int kind : {1, 2}) {
    // The created object belongs to the caller, and unique_ptr frees it even when the check fails.
    std::unique_ptr<suMainKeyNode> node(codec.createMainNode(kind));
    EXPECT_NE(nullptr, node) << kind;
  }
  for (int kind : {0, 3, -1, 6}) EXPECT_EQ(nullptr, codec.createMainNode(kind)) << kind;

  // Checks the class actually made, since a pointer that is merely not null would also pass if two
  // kinds were swapped.
  struct {
    int kind;
    bool (*is)(suWaveGen*);
  } gens[] = {
      {1, [](suWaveGen* g) { return dynamic_cast<suPartialGen*>(g) != nullptr; }},
      {2, [](suWaveGen* g) { return dynamic_cast<suNoiseGen*>(g) != nullptr; }},
      {3, [](suWaveGen* g) { return dynamic_cast<suBasicWaveGen*>(g) != nullptr; }},
      {4, [](suWaveGen* g) { return dynamic_cast<suPcmGen*>(g) != nullptr; }},
      {5, [](suWaveGen* g) { return dynamic_cast<suDiscGen*>(g) != nullptr; }},
  };
  for (const auto& g : gens) {
    std::unique_ptr<suWaveGen> gen(codec.createWaveGen(g.kind));
    ASSERT_NE(nullptr, gen) << g.kind;
    EXPECT_TRUE(g.is(gen.get())) << g.kind;
  }
  // Kinds just outside 1 to 5 give null, so callers must test the result before using it.
  for (int kind : {0, 6, -1}) EXPECT_EQ(nullptr, codec.createWaveGen(kind)) << kind;
}

}  // namespace
