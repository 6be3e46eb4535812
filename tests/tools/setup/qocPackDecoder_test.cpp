#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoPackBlocks.h"
#include "qocPackCode.h"
#include "qocPackDecoder.h"
#include "qocPackEncoder.h"

namespace {

std::string outputOf(const qocPackDecoder& d) {
  return d.output ? std::string((const char*)d.output, d.outputLength) : std::string();
}

// Three codes of 9 bits and one of 1: 'a' 000000001, 'b' 000000000,
// 'c' 1; every 'a' and 'b' runs across a byte boundary.
const std::vector<HandCode> kNineBitCodes = {
    {"000000001", 'a'}, {"000000000", 'b'}, {"1", 'c'}, {"01", 'd'}};

// Codes of 3, 2 and 1 bits, so that codes straddle the bytes of the stream.
const std::vector<HandCode> kShortCodes = {{"000", 'a'}, {"001", 'b'}, {"01", 'c'}, {"1", 'd'}};

// The same bytes under 8-bit codes: every code fills one stream byte.
const std::vector<HandCode> kByteCodes = {
    {"10000110", 'a'}, {"01000110", 'b'}, {"11000110", 'c'}, {"00100110", 'd'}};

TEST(qocPackDecoder, HandMadeBlocks) {
  struct Case {
    const char* what;
    Bytes block;
    bool ok;
    std::string output;
  } cases[] = {
      {"n 0 with a table, checksum 0", handBlock(0, 0, 2, {{"0", 'a'}, {"1", 'b'}}, "0101"), true,
       ""},
      {"n 0 with a checksum of 5", handBlock(0, 5, 2, {{"0", 'a'}, {"1", 'b'}}, ""), false, ""},
      {"n 0 and k 0", handBlock(0, 0, 0, {}, ""), true, ""},
      {"a code of length 0 takes no bits",
       handBlock(4, handSum24("xxxx"), 1, {{"", 'x'}}, ""), true, "xxxx"},
      {"codes of length 9", handBlockOf("abcadbba", kNineBitCodes), true, "abcadbba"},
      {"codes across byte boundaries", handBlockOf("abcdddcbaabcd", kShortCodes), true,
       "abcdddcbaabcd"},
      {"codes aligned on bytes", handBlockOf("abcdddcbaabcd", kByteCodes), true, "abcdddcbaabcd"},
      {"k 0 with n 1", handBlock(1, handSum24("a"), 0, {}, "0000"), false, std::string(1, '\0')},
      {"the earlier code wins", handBlock(2, handSum24("ac"), 3,
                                          {{"0", 'a'}, {"01", 'b'}, {"1", 'c'}}, "01"),
       true, "ac"},
      {"the earlier code wins, reversed",
       handBlock(1, handSum24("b"), 3, {{"01", 'b'}, {"0", 'a'}, {"1", 'c'}}, "01"), true, "b"},
      {"bits that match no code", handBlock(2, handSum24("aa"), 1, {{"00", 'a'}}, "0001"), false,
       std::string("a\0", 2)},
      {"a checksum that differs", handBlock(3, handSum24("abc") + 1, 4, kShortCodes, "00000101"),
       false, "abc"},
      {"a negative code count", handBlock(1, handSum24("a"), -1, {}, "0"), false, ""},
      {"a negative length", handBlock(-1, 0, 1, {{"0", 'a'}}, "0"), false, ""},
  };
  for (const Case& c : cases) {
    qocPackDecoder decoder(c.block.data(), (int)c.block.size());
    EXPECT_EQ(decoder.decode(c.block.data(), (int)c.block.size()), c.ok) << c.what;
    EXPECT_EQ(outputOf(decoder), c.output) << c.what;
    EXPECT_EQ(decoder.codeCount, 0) << c.what;  // freed after decoding
  }
}

TEST(qocPackDecoder, NineBitCodesUseTwoCodeBytes) {
  Bytes block = handBlockOf("a", kNineBitCodes);
  // The first code: length 9, value 'a', bits 0..7 in the first byte (all
  // 0) and the ninth in bit 0x01 of the second.
  ASSERT_GE(block.size(), 24u);
  EXPECT_EQ(block[20], 9);
  EXPECT_EQ(block[21], 'a');
  EXPECT_EQ(block[22], 0x00);
  EXPECT_EQ(block[23], 0x01);
  qocPackDecoder decoder(block.data(), (int)block.size());
  ASSERT_EQ(outputOf(decoder), "a");
  // The table as read.
  qocPackDecoder table(nullptr, 0);
  ASSERT_TRUE(table.decode(block.data(), (int)block.size()));
  EXPECT_EQ(table.buildCodes(nullptr, -1), nullptr);
}

TEST(qocPackDecoder, ChecksumAndReset) {
  const uint8_t bytes[] = {0xFF, 0xFF, 0x01};
  qocPackDecoder decoder(nullptr, 0);
  EXPECT_EQ(decoder.checksum(bytes, 3), 3 + 0xFF + 0xFF + 1);
  EXPECT_EQ(decoder.checksum(bytes, 0), 0);
  // The length term keeps 16 bits, the sum 24.
  std::vector<uint8_t> many(0x10002, 0xFF);
  EXPECT_EQ(decoder.checksum(many.data(), (int)many.size()),
            (int)((2 + 0x10002LL * 0xFF) & 0xFFFFFF));
  Bytes block = handBlockOf("abc", kShortCodes);
  ASSERT_TRUE(decoder.decode(block.data(), (int)block.size()));
  EXPECT_EQ(decoder.outputLength, 3);
  decoder.reset();
  EXPECT_EQ(decoder.output, nullptr);
  EXPECT_EQ(decoder.outputLength, 0);
}

TEST(qocPackDecoder, BlocksShorterThanTheirHeader) {
  Bytes block = handBlock(0, 0, 0, {}, "");
  for (int length = 0; length < 20; ++length) {
    qocPackDecoder decoder(block.data(), length);
    EXPECT_FALSE(decoder.decode(block.data(), length)) << length;
  }
  qocPackDecoder none(nullptr, 0);
  EXPECT_FALSE(none.decode(nullptr, 100));
}

// Runs fn on a copy of the first length bytes of block that ends right
// before a page the process may not touch: any read past the block faults.
template <class Fn>
void atGuardPage(const Bytes& block, int length, Fn fn) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  DWORD page = info.dwPageSize;
  ASSERT_LE((DWORD)length, page);
  uint8_t* base = (uint8_t*)VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT,
                                         PAGE_READWRITE);
  ASSERT_NE(base, nullptr);
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(base + page, page, PAGE_NOACCESS, &old));
  uint8_t* start = base + page - length;
  if (length > 0) memcpy(start, block.data(), length);
  fn(start, length);
  VirtualFree(base, 0, MEM_RELEASE);
}

TEST(qocPackDecoder, CutTablesAndStreamsFailWithoutReadingOn) {
  qoByteBuffer encoded;
  std::string text = "The quick brown fox jumps over the lazy dog; 0123456789.";
  ASSERT_TRUE(qocPackEncoder().encode((const uint8_t*)text.data(), (int)text.size(), encoded));
  std::vector<Bytes> blocks = {
      handBlockOf("abcadbba", kNineBitCodes),
      handBlockOf("abcdddcbaabcd", kShortCodes),
      handBlock(4, handSum24("xxxx"), 1, {{"", 'x'}}, ""),
      Bytes(encoded.data, encoded.data + encoded.size),
  };
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Bytes& block = blocks[b];
    int full = (int)block.size();
    atGuardPage(block, full, [&](const uint8_t* p, int n) {
      qocPackDecoder decoder(p, n);
      EXPECT_TRUE(decoder.decode(p, n)) << "block " << b;
    });
    // Every cut: inside the header, the table or the stream.
    for (int length = 0; length < full; ++length) {
      atGuardPage(block, length, [&](const uint8_t* p, int n) {
        qocPackDecoder decoder(p, n);
        EXPECT_FALSE(decoder.decode(p, n)) << "block " << b << " cut to " << length;
      });
    }
  }
}

TEST(qocPackDecoder, LengthBeyondTheLimitIsRefusedBeforeAllocating) {
  Bytes block = handBlock(qocPackDecoder::maxLength + 1, 0, 1, {{"", 'x'}}, "");
  qocPackDecoder decoder(block.data(), (int)block.size());
  EXPECT_EQ(decoder.output, nullptr);
  EXPECT_EQ(decoder.outputLength, 0);
  // At the limit a code of length 0 fills the output without stream bits.
  Bytes atLimit = handBlock(qocPackDecoder::maxLength, 0, 1, {{"", 'x'}}, "");
  qocPackDecoder full(atLimit.data(), (int)atLimit.size());
  EXPECT_EQ(full.outputLength, qocPackDecoder::maxLength);
  EXPECT_EQ(full.output[qocPackDecoder::maxLength - 1], 'x');
}

TEST(qocPackEncoder, RoundTrips) {
  std::vector<std::string> inputs = {"", "a", "aaaaaaa", "ab", "abracadabra"};
  // All 256 byte values, and skewed data from a fixed seed.
  std::string all;
  for (int i = 0; i < 256; ++i) all += (char)i;
  inputs.push_back(all);
  unsigned seed = 12345;
  for (int size : {100, 4096, 70000}) {
    std::string data;
    for (int i = 0; i < size; ++i) {
      seed = seed * 1103515245u + 12345u;
      unsigned r = (seed >> 16) & 0x7FFF;
      // Mostly a few values, now and then any value.
      data += (char)(r % 7 == 0 ? r & 0xFF : 'a' + r % 5);
    }
    inputs.push_back(data);
  }
  for (const std::string& input : inputs) {
    qoByteBuffer block;
    ASSERT_TRUE(qocPackEncoder().encode((const uint8_t*)input.data(), (int)input.size(), block));
    qocPackDecoder decoder(block.data, block.size);
    EXPECT_TRUE(decoder.decode(block.data, block.size)) << input.size();
    EXPECT_EQ(outputOf(decoder), input) << input.size();
    // Shortest codes first.
    int k = block.data[8] | (block.data[9] << 8);
    const uint8_t* p = block.data + 20;
    int previous = 0;
    for (int i = 0; i < k; ++i) {
      EXPECT_GE(p[0], previous) << i;
      EXPECT_GE(p[0], 1) << i;
      previous = p[0];
      p += 2 + (p[0] + 7) / 8;
    }
    // Skewed data packs below a byte per byte, the table included.
    if (input.size() > 1000) {
      EXPECT_LT(block.size, (int)input.size() * 3 / 4) << input.size();
    }
  }
  qoByteBuffer refused;
  EXPECT_FALSE(qocPackEncoder().encode(nullptr, -1, refused));
  EXPECT_FALSE(qocPackEncoder().encode(nullptr, qocPackDecoder::maxLength + 1, refused));
}

}  // namespace
