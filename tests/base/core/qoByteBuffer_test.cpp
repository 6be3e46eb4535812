#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoByteBufferTestUtil.h"
#include "qoDecimal.h"
#include "qoStr.h"

typedef std::vector<unsigned char> Bytes;

static Bytes contentOf(const qoByteBuffer& b) {
  return Bytes(b.data, b.data + b.size);
}

TEST(qoByteBuffer, NewBufferIsEmpty) {
  qoByteBuffer b;
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.size, 0);
  EXPECT_EQ(b.capacity, 0);
  EXPECT_EQ(b.growthStep, 4096);
  EXPECT_EQ(b.checksum(), 0);
}

TEST(qoByteBuffer, GrowsToSizePlusStepAndKeepsContent) {
  qoByteBuffer b;
  EXPECT_TRUE(b.setSize(1));
  EXPECT_EQ(b.size, 1);
  EXPECT_EQ(b.capacity, 4097);
  b.data[0] = 0x5A;

  EXPECT_TRUE(b.setSize(4097));  // fits: no new block
  EXPECT_EQ(b.capacity, 4097);

  EXPECT_TRUE(b.setSize(5000));
  EXPECT_EQ(b.size, 5000);
  EXPECT_EQ(b.capacity, 9096);
  EXPECT_EQ(b.data[0], 0x5A);

  const unsigned char* block = b.data;
  EXPECT_TRUE(b.setSize(10));  // shrinking keeps the block
  EXPECT_EQ(b.size, 10);
  EXPECT_EQ(b.capacity, 9096);
  EXPECT_EQ(b.data, block);

  EXPECT_TRUE(b.setSize(-3));
  EXPECT_EQ(b.size, 0);

  EXPECT_TRUE(b.release());
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.size, 0);
  EXPECT_EQ(b.capacity, 0);
}

TEST(qoByteBuffer, AppendsAcrossGrowthKeepEarlierBytes) {
  qoByteBuffer b;
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    unsigned char pair[2] = {(unsigned char)i, (unsigned char)(i >> 8)};
    ASSERT_TRUE(b.appendBytes(pair, 2));
    expected.append((const char*)pair, 2);
  }
  EXPECT_EQ(b.size, 6000);
  EXPECT_EQ(b.capacity, 4100 + 4096);  // grew at 2 bytes, then at 4100
  EXPECT_EQ(std::string((const char*)b.data, b.size), expected);
}

// A buffer filled by small appends, as a whole score saved into one, moves
// its bytes a bounded number of times: the capacity keeps the size plus the
// growth step, the block behind it grows by doubling.
TEST(qoByteBuffer, ManySmallAppendsMoveTheBlockLogarithmicallyOften) {
  qoByteBuffer b;
  std::string expected;
  int moves = 0;
  const unsigned char* block = nullptr;
  for (int i = 0; i < 1000000; ++i) {
    unsigned char four[4] = {(unsigned char)i, (unsigned char)(i >> 8), (unsigned char)(i >> 16), 0x7E};
    ASSERT_TRUE(b.appendBytes(four, 4));
    if (i % 997 == 0) expected.append((const char*)four, 4);
    if (b.data != block) ++moves, block = b.data;
    ASSERT_LE(b.size, b.capacity);
  }
  EXPECT_EQ(b.size, 4000000);
  EXPECT_LE(moves, 16);
  std::string sampled;
  for (int i = 0; i < 1000000; i += 997) sampled.append((const char*)b.data + 4 * i, 4);
  EXPECT_EQ(sampled, expected);
  // The capacity the growth step gives stays what callers see.
  EXPECT_LE(b.capacity, b.size + b.growthStep);
  EXPECT_TRUE(b.release());
  EXPECT_TRUE(b.setSize(1));
  EXPECT_EQ(b.capacity, 4097);
}

struct AppendCase {
  const char* name;
  std::function<bool(qoByteBuffer&)> append;
  Bytes expected;
};

// Every typed append with the bytes it writes into an empty buffer.
static std::vector<AppendCase> typedAppends() {
  return {
      {"int8 -1", [](qoByteBuffer& b) { return b.appendInt8(-1); }, {0xFF}},
      {"int8 low byte", [](qoByteBuffer& b) { return b.appendInt8(0x1234); }, {0x34}},
      {"int16", [](qoByteBuffer& b) { return b.appendInt16(0x1234); }, {0x34, 0x12}},
      {"int16 -2", [](qoByteBuffer& b) { return b.appendInt16(-2); }, {0xFE, 0xFF}},
      {"int32", [](qoByteBuffer& b) { return b.appendInt32(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
      {"int32 min", [](qoByteBuffer& b) { return b.appendInt32(INT_MIN); }, {0, 0, 0, 0x80}},
      {"uint8", [](qoByteBuffer& b) { return b.appendUInt8(0xAB); }, {0xAB}},
      {"uint16", [](qoByteBuffer& b) { return b.appendUInt16(0xFFFE); }, {0xFE, 0xFF}},
      {"uint32", [](qoByteBuffer& b) { return b.appendUInt32(0xFFFFFFFEu); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"float 1.5", [](qoByteBuffer& b) { return b.appendFloat(1.5f); }, {0, 0, 0xC0, 0x3F}},
      {"double -2", [](qoByteBuffer& b) { return b.appendDouble(-2.0); }, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
      {"int24", [](qoByteBuffer& b) { return b.appendInt24(0x30201); }, {0x01, 0x02, 0x03}},
      {"int24 -1", [](qoByteBuffer& b) { return b.appendInt24(-1); }, {0xFF, 0xFF, 0xFF}},
      {"int24 drops the top byte", [](qoByteBuffer& b) { return b.appendInt24(0x7F030201); }, {1, 2, 3}},
      {"cstring", [](qoByteBuffer& b) { return b.appendCString("ab"); }, {'a', 'b', 0}},
      {"cstring empty", [](qoByteBuffer& b) { return b.appendCString(""); }, {0}},
      {"cstring Shift-JIS", [](qoByteBuffer& b) { return b.appendCString("表"); }, {0x95, 0x5C, 0}},
      {"string", [](qoByteBuffer& b) { return b.appendString(qoStr("abc")); },
       {0x03, 0, 0, 0, 0x61, 0x62, 0x63}},
      {"string empty", [](qoByteBuffer& b) { return b.appendString(qoStr("")); }, {0, 0, 0, 0}},
      {"string null", [](qoByteBuffer& b) { return b.appendString(qoStr()); }, {0, 0, 0, 0}},
      {"short string", [](qoByteBuffer& b) { return b.appendShortString(qoStr("abc")); },
       {0x03, 0x61, 0x62, 0x63}},
      {"short string empty", [](qoByteBuffer& b) { return b.appendShortString(qoStr("")); }, {0}},
      {"bytes none", [](qoByteBuffer& b) { return b.appendBytes("x", 0); }, {}},
  };
}

TEST(qoByteBuffer, TypedAppendsWriteLittleEndianBytes) {
  for (const AppendCase& c : typedAppends()) {
    SCOPED_TRACE(c.name);
    qoByteBuffer b;
    EXPECT_TRUE(c.append(b));
    EXPECT_EQ(contentOf(b), c.expected);
  }
}

TEST(qoByteBuffer, AppendDecimalWritesDecimalsThenMantissa) {
  qoByteBuffer b;
  qoDecimal value(qoStr("-1.5"));  // mantissa -150 with 2 decimals
  EXPECT_TRUE(b.appendDecimal(value));
  qoDecimal whole;
  whole.setDecimals(0);
  whole.setInt(258);
  EXPECT_TRUE(b.appendDecimal(whole));
  EXPECT_EQ(contentOf(b), (Bytes{0x02, 0x6A, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0x01, 0x00, 0x00}));
}

TEST(qoByteBuffer, ShortStringIsCutAt255Bytes) {
  struct Case {
    int length;
    int written;
  } cases[] = {{254, 255}, {255, 256}, {256, 256}, {300, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text;
    for (int i = 0; i < c.length; ++i) text += (char)('a' + i % 26);
    qoByteBuffer b;
    EXPECT_TRUE(b.appendShortString(qoStr(text.c_str())));
    ASSERT_EQ(b.size, c.written);
    EXPECT_EQ(b.data[0], c.written - 1);  // the length byte matches the bytes
    EXPECT_EQ(std::string((const char*)b.data + 1, b.size - 1), text.substr(0, c.written - 1));
  }
}

// A cut text never ends on a lead byte without its trail byte: the reader
// would take the next field's first byte as the character's second half.
TEST(qoByteBuffer, ShortStringIsNeverCutInsideAShiftJisCharacter) {
  struct Case {
    int asciiBefore;  // single bytes before the run of two-byte characters
    int written;      // text bytes kept
  } cases[] = {{254, 254}, {253, 255}, {0, 254}, {1, 255}, {255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asciiBefore);
    std::string text(c.asciiBefore, 'a');
    while (text.size() < 300) text += "\x82\xA0";  // "あ"
    qoByteBuffer b;
    EXPECT_TRUE(b.appendShortString(qoStr(text.c_str())));
    ASSERT_EQ(b.size, c.written + 1);
    EXPECT_EQ(b.data[0], c.written);
    EXPECT_EQ(std::string((const char*)b.data + 1, b.size - 1), text.substr(0, c.written));
  }
  // A text of at most 255 bytes is kept whole, even ending on a lead byte.
  qoByteBuffer b;
  EXPECT_TRUE(b.appendShortString(qoStr("ab\x82")));
  EXPECT_EQ(contentOf(b), (Bytes{3, 'a', 'b', 0x82}));
}

TEST(qoByteBuffer, AppendsFollowOneAnother) {
  qoByteBuffer b;
  b.appendUInt8(1);
  b.appendString(qoStr("xy"));
  b.appendInt16(-1);
  EXPECT_EQ(contentOf(b), (Bytes{1, 2, 0, 0, 0, 'x', 'y', 0xFF, 0xFF}));
}

TEST(qoByteBuffer, RefusesMissingBytesAndOverflow) {
  qoByteBuffer b;
  EXPECT_FALSE(b.appendBytes(nullptr, 4));
  EXPECT_TRUE(b.failure());
  b.clearFailure();
  EXPECT_TRUE(b.appendBytes("abc", -1));
  EXPECT_EQ(b.size, 0);
  b.appendBytes("abc", 3);
  EXPECT_FALSE(b.appendBytes("abc", INT_MAX));
  EXPECT_EQ(b.size, 3);
  EXPECT_TRUE(b.failure());
}

// Given a buffer whose block cannot grow past 6 bytes, when an append needs
// more, then it answers false, keeps what was there and stays failed: a
// later append that would fit writes nothing, until the failure is cleared.
TEST(qoByteBuffer, AppendThatCannotGrowLeavesTheBufferFailed) {
  qoShortByteBuffer b(6);
  EXPECT_FALSE(b.failure());
  EXPECT_TRUE(b.appendInt32(0x04030201));
  EXPECT_FALSE(b.appendInt32(-1));
  EXPECT_TRUE(b.failure());
  EXPECT_EQ(contentOf(b), (Bytes{1, 2, 3, 4}));

  EXPECT_FALSE(b.appendUInt8(5));
  EXPECT_FALSE(b.appendBytes("x", 0));
  EXPECT_EQ(contentOf(b), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(b.checksum(), 10);

  // Rewinding is no clearing: the failure is the writer's to answer.
  EXPECT_TRUE(b.setSize(0));
  EXPECT_TRUE(b.failure());
  EXPECT_FALSE(b.appendUInt8(5));

  b.clearFailure();
  EXPECT_TRUE(b.appendUInt8(5));
  EXPECT_EQ(contentOf(b), (Bytes{5}));
}

TEST(qoByteBuffer, EveryTypedAppendWritesNothingIntoAFailedBuffer) {
  for (const AppendCase& c : typedAppends()) {
    SCOPED_TRACE(c.name);
    qoByteBuffer b;
    b.appendUInt8(0x11);
    b.appendBytes(nullptr, 1);
    ASSERT_TRUE(b.failure());
    EXPECT_FALSE(c.append(b));
    EXPECT_TRUE(b.failure());
    EXPECT_EQ(contentOf(b), Bytes{0x11});
  }
}

// A text whose length byte fits but whose bytes do not: the failure comes
// from inside the append, and so does the answer.
TEST(qoByteBuffer, TextAppendsFailWhenTheBytesAfterTheLengthDoNotFit) {
  const AppendCase cases[] = {
      {"short string", [](qoByteBuffer& b) { return b.appendShortString(qoStr("abc")); }, {3}},
      {"string", [](qoByteBuffer& b) { return b.appendString(qoStr("abc")); }, {3, 0, 0, 0}},
      {"decimal", [](qoByteBuffer& b) { return b.appendDecimal(qoDecimal(qoStr("1.5"))); }, {2}},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.name);
    qoShortByteBuffer b((int)c.expected.size() + 1);
    EXPECT_FALSE(c.append(b));
    EXPECT_TRUE(b.failure());
    EXPECT_EQ(contentOf(b), c.expected);
  }
}

TEST(qoByteBuffer, ReleaseClearsTheFailure) {
  qoShortByteBuffer b(2);
  b.appendInt32(1);
  ASSERT_TRUE(b.failure());
  EXPECT_TRUE(b.release());
  EXPECT_FALSE(b.failure());
  EXPECT_TRUE(b.appendInt16(0x0201));
  EXPECT_EQ(contentOf(b), (Bytes{1, 2}));
}

TEST(qoByteBuffer, ChecksumIsByteSumModulo65536) {
  qoByteBuffer small;
  small.appendBytes("\xFF\xFF\x02", 3);
  EXPECT_EQ(small.checksum(), 0x0200);

  qoByteBuffer big;
  std::string ff(300, '\xFF');
  big.appendBytes(ff.data(), 300);
  EXPECT_EQ(big.checksum(), 0x2AD4);  // 76500 - 65536

  // Only the bytes in use count, not the rest of the block.
  big.setSize(3);
  EXPECT_EQ(big.checksum(), 3 * 0xFF);

  qoByteBuffer empty;
  EXPECT_EQ(empty.checksum(), 0);
}
