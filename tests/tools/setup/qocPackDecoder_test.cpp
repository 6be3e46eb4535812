#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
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

// The decoding as the format states it, one code of the table after the
// other, so that the decoder's tree can be held to the same answers.
struct Literal {
  bool ok = false;
  std::string output;
  long long end = -1;  // offset behind the last bit used; -1 on failure
};

Literal literalDecode(const Bytes& block) {
  Literal r;
  int n = (int)(block[0] | block[1] << 8 | block[2] << 16 | (uint32_t)block[3] << 24);
  uint32_t sum = block[4] | block[5] << 8 | block[6] << 16 | (uint32_t)block[7] << 24;
  int k = (int16_t)(block[8] | block[9] << 8);
  struct Code {
    int length;
    uint8_t value;
    const uint8_t* bits;
  };
  std::vector<Code> codes;
  size_t at = 20;
  for (int i = 0; i < k; ++i) {
    codes.push_back({block[at], block[at + 1], block.data() + at + 2});
    at += 2 + (block[at] + 7) / 8;
  }
  const uint8_t* end = block.data() + block.size();
  const uint8_t* p = block.data() + at;
  int mask = 0x80;
  r.output.assign(n, '\0');
  for (int i = 0; i < n; ++i) {
    const Code* found = nullptr;
    for (const Code& c : codes) {
      const uint8_t* q = p;
      int m = mask;
      int j = 0;
      for (; j < c.length && q < end; ++j) {
        if (((*q & m) != 0) != ((c.bits[j / 8] >> (j % 8) & 1) != 0)) break;
        if ((m >>= 1) == 0) m = 0x80, ++q;
      }
      if (j == c.length) {
        found = &c;
        break;
      }
    }
    if (!found) return r;
    r.output[i] = (char)found->value;
    for (int j = 0; j < found->length; ++j)
      if ((mask >>= 1) == 0) mask = 0x80, ++p;
  }
  r.end = p - block.data();
  r.ok = handSum24(r.output) == sum;
  return r;
}

// Decodes block and expands it once more through the decoder's own steps,
// for the stream position the expansion ends at.
Literal treeDecode(const Bytes& block) {
  Literal r;
  qocPackDecoder decoder(block.data(), (int)block.size());
  r.ok = decoder.decode(block.data(), (int)block.size());
  r.output = outputOf(decoder);
  int n = (int)(block[0] | block[1] << 8 | block[2] << 16 | (uint32_t)block[3] << 24);
  int k = (int16_t)(block[8] | block[9] << 8);
  const uint8_t* stream = decoder.buildCodes(block.data() + 20, k);
  const uint8_t* end = stream ? decoder.expand(stream, n) : nullptr;
  if (end) r.end = end - block.data();
  return r;
}

void expectSameAsLiteral(const Bytes& block, const std::string& what) {
  Literal want = literalDecode(block);
  Literal got = treeDecode(block);
  EXPECT_EQ(got.ok, want.ok) << what;
  EXPECT_EQ(got.output, want.output) << what;
  EXPECT_EQ(got.end, want.end) << what;
}

std::string randomBits(std::mt19937& random, int n) {
  std::string bits;
  for (int i = 0; i < n; ++i) bits += (char)('0' + (random() & 1));
  return bits;
}

// Prefix-free codes of every length from 1 to 255 ("1", "01", "001" ... and
// 255 zeros), in a shuffled table order, with text drawn from all 256
// byte values: every code length, every code byte count, every bit offset.
TEST(qocPackDecoder, CodesOfEveryLengthDecodeAsBefore) {
  std::mt19937 random(20261214);
  std::vector<HandCode> codes;
  for (int length = 1; length <= 255; ++length)
    codes.push_back({std::string(length - 1, '0') + "1", (uint8_t)(length - 1)});
  codes.push_back({std::string(255, '0'), 255});
  std::shuffle(codes.begin(), codes.end(), random);
  std::string text;
  for (int i = 0; i < 3000; ++i) text += (char)(random() & 0xFF);
  Bytes block = handBlockOf(text, codes);
  qocPackDecoder decoder(block.data(), (int)block.size());
  EXPECT_TRUE(decoder.decode(block.data(), (int)block.size()));
  EXPECT_EQ(outputOf(decoder), text);
  expectSameAsLiteral(block, "every length");
}

// Tables as damage leaves them: codes that are prefixes of others in either
// order, repeated codes, codes of length 0, long codes that part late, and
// streams that run out or match nothing.
TEST(qocPackDecoder, AnyTableDecodesAsTheTableReadInOrder) {
  std::mt19937 random(70);
  for (int round = 0; round < 600; ++round) {
    int kind = round % 3;
    std::vector<HandCode> codes;
    int k = 1 + random() % 24;
    std::string base = randomBits(random, 255);
    for (int i = 0; i < k; ++i) {
      std::string bits;
      if (kind == 0) {
        // Short codes over few patterns: prefixes and repeats abound.
        bits = randomBits(random, random() % 7);
      } else if (kind == 1) {
        // Long codes on one path that part in the last bits.
        int length = 200 + random() % 56;
        bits = base.substr(0, length);
        for (int flip = 0; flip < 2; ++flip) {
          int j = length - 1 - random() % 24;
          bits[j] = bits[j] == '0' ? '1' : '0';
        }
      } else {
        int length = random() % 4 == 0 ? random() % 256 : random() % 12;
        bits = length > 12 ? base.substr(0, length) : randomBits(random, length);
      }
      codes.push_back({bits, (uint8_t)('a' + i)});
    }
    // The stream: codes of the table with now and then a stray bit.
    std::string stream;
    int pieces = random() % 40;
    for (int i = 0; i < pieces; ++i) {
      stream += codes[random() % k].bits;
      if (random() % 5 == 0) stream += (char)('0' + (random() & 1));
    }
    int n = random() % 50;
    // The sum of what the literal reading gives, so most blocks succeed.
    Bytes unsummed = handBlock(n, 0, (int16_t)k, codes, stream);
    Literal literal = literalDecode(unsummed);
    uint32_t sum = random() % 8 == 0 ? 1 : handSum24(literal.output);
    Bytes block = handBlock(n, sum, (int16_t)k, codes, stream);
    expectSameAsLiteral(block, "round " + std::to_string(round));
  }
}

double secondsToDecode(const Bytes& block, bool& ok, std::string& output) {
  auto start = std::chrono::steady_clock::now();
  qocPackDecoder decoder(block.data(), (int)block.size());
  ok = decoder.decode(block.data(), (int)block.size());
  output = outputOf(decoder);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 32 767 codes of 255 bits (about 1 MB) in front of a stream of zeros. Every
// long code parts from the stream at its last bit. Read one code after the
// other, each output byte compares some 8 million bits.
TEST(qocPackDecoder, TheLargestTableOfLongCodesTakesUnderASecond) {
  // The last code takes 255 bits: the block is well formed and decodes.
  Bytes decodes = longCodeBlock(32767, 1, 255, 4000);
  ASSERT_GT(decodes.size(), 1000000u);
  bool ok = false;
  std::string output;
  double seconds = secondsToDecode(decodes, ok, output);
  EXPECT_TRUE(ok);
  EXPECT_EQ(output, std::string(4000, 'z'));
  EXPECT_LT(seconds, 1.0);
  // The last code takes 1 bit: each search looks 254 bits ahead to take
  // one. Refused, the undecoded rest zero.
  Bytes looksAhead = longCodeBlock(32767, 1, 1, 1000000);
  seconds = secondsToDecode(looksAhead, ok, output);
  EXPECT_FALSE(ok);
  ASSERT_EQ(output.size(), 1000000u);
  EXPECT_EQ(output.back(), '\0');
  EXPECT_EQ(output.find_first_not_of('z'), output.find_first_of('\0'));
  EXPECT_LT(seconds, 1.0);
}

// The search may look ahead as far as twice the stream's bits and a fixed
// allowance; the decoded bytes are the same as the literal reading's.
TEST(qocPackDecoder, LookingAheadWithinTheAllowanceStillDecodes) {
  // Each byte compares 255 bits and takes 1 (the long code misses at its
  // last bit): 200 of them stay within the allowance.
  Bytes block = longCodeBlock(2, 1, 1, 200);
  expectSameAsLiteral(block, "within");
  EXPECT_TRUE(literalDecode(block).ok);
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
