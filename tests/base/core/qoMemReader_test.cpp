/*
 * Checks a reader that walks a caller's block of bytes and turns it into numbers, strings and
 * decimals. Each read moves the cursor and position on together, and a read that runs past the end
 * takes what is left, fills up with zeros and sets the failed flag. The tests therefore compare
 * three things: the value, the position and the flag. The reader points into the block itself, so
 * the vectors here have to outlive the readers built on them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qoDecimal.h"
#include "qoMemReader.h"
#include "qoStr.h"

// Unsigned, so that values such as 0xFE fit in the brace lists without a narrowing error.
typedef std::vector<unsigned char> Bytes;

// Takes the length from the string rather than from a terminator, so a stray NUL inside the text
// would show up in a comparison.
static std::string strMemReader(const qoStr& s) {
  return std::string(s.text(), s.length());
}

// The reads must follow the layout of the block exactly, because nothing in it marks the type of a
// value. One read of the wrong width would shift all later ones.
TEST(qoMemReader, ReadsEveryValueKindLittleEndian) {
  Bytes block = {0xFE,                                            // byte
                 0xFE, 0xFF,                                      // int16 -2
                 0x78, 0x56, 0x34, 0x12,                          // int32
                 0xFF,                                            // uint8
                 0xFE, 0xFF,                                      // uint16
                 0xFF, 0xFF, 0xFF, 0xFF,                          // uint32
                 0, 0, 0xC0, 0x3F,                                // float 1.5
                 0, 0, 0, 0, 0, 0, 0x04, 0xC0,                    // double -2.5
                 2, 0x95, 0x5C, 'x',                              // short string "表" (then 'x')
                 3, 0, 0, 0, 'a', 'b', 'c',                       // long string
                 1, 2, 3,                                         // int24
                 2, 0x12, 0x2F, 0, 0,                             // decimal 120.50
                 'h', 'i', 0};                                    // C string
  qoMemReader r(block.data(), (int)block.size());
  EXPECT_EQ(r.readByte(), 0xFE);
  EXPECT_EQ(r.readInt16(), -2);
  EXPECT_EQ(r.readInt32(), 0x12345678);
  EXPECT_EQ(r.readUInt8(), 0xFF);
  EXPECT_EQ(r.readUInt16(), 0xFFFE);
  EXPECT_EQ(r.readUInt32(), 0xFFFFFFFFu);
  EXPECT_EQ(r.readFloat(), 1.5);
  EXPECT_EQ(r.readDouble(), -2.5);
  // The length byte counts bytes, not characters: 2 covers the one double-byte character, whose
  // second byte 0x5C is also the ASCII backslash. The following 'x' shows that the read stopped at
  // the right place.
  EXPECT_EQ(strMemReader(r.readShortString()), "表");
  EXPECT_EQ(r.readByte(), 'x');
  EXPECT_EQ(strMemReader(r.readLongString()), "abc");
  EXPECT_EQ(r.readInt24(), 0x030201);
  // The first byte is the number of decimals, the next four the mantissa: 0x2F12 = 12050, which
  // with 2 decimals is 120.50. The trailing zero must survive formatting.
  qoDecimal d = r.readDecimal();
  EXPECT_EQ(d.decimals, 2);
  EXPECT_EQ(d.mantissa, 12050);
  EXPECT_EQ(strMemReader(d.format()), "120.50");
  EXPECT_EQ(strMemReader(r.readCString()), "hi");
  EXPECT_EQ(r.position, (int)block.size());
  EXPECT_FALSE(r.failed);
}

TEST(qoMemReader, AtTheEndEveryReadIsZeroAndFails) {
  Bytes block = {1, 0, 2, 0};
  qoMemReader r(block.data(), 4);
  EXPECT_EQ(r.readInt16(), 1);
  EXPECT_EQ(r.readInt16(), 2);
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.readInt16(), 0);
  EXPECT_TRUE(r.failed);
  // Filled with 9 beforehand, so the zeros below prove that a failed read clears the buffer
  // instead of leaving it as it was.
  unsigned char b[3] = {9, 9, 9};
  EXPECT_FALSE(r.read(b, 3));
  EXPECT_EQ(b[0] | b[1] | b[2], 0);
  EXPECT_EQ(r.readInt32(), 0);
  EXPECT_EQ(r.readDouble(), 0.0);
  EXPECT_EQ(r.readCString().length(), 0);
  EXPECT_EQ(r.readShortString().length(), 0);
  EXPECT_EQ(r.readLongString().length(), 0);
  EXPECT_EQ(r.readDecimal().mantissa, 0);
  EXPECT_EQ(r.position, 4);
}

// Only the bytes of the block are read; the rest of the value is zero.
TEST(qoMemReader, ReadAcrossTheEndTakesWhatRemains) {
  Bytes block = {0xAA, 1, 2, 3, 0xEE};
  qoMemReader r(block.data() + 1, 3);  // the guard bytes lie outside
  EXPECT_EQ(r.readInt32(), 0x030201);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.position, 3);
  EXPECT_EQ(r.cursor, block.data() + 4);
  EXPECT_EQ(r.readByte(), 0);
}

TEST(qoMemReader, StringEdgeCases) {
  struct Case {
    const char* what;
    Bytes block;
    std::string text;
    int consumed;
    bool failed;
  } cases[] = {
      {"empty short string", {0, 'a'}, "", 1, false},
      {"C string", {0x61, 0x62, 0x00, 'z'}, "ab", 3, false},
      {"C string without NUL", {'a', 'b'}, "ab", 2, true},
      {"short string cut by the end", {5, 'a', 'b'}, "ab", 3, true},
  };
  for (const Case& c : cases) {
    qoMemReader r(c.block.data(), (int)c.block.size());
    // The label also selects the method: a case whose name begins with "C string" goes to
    // readCString, the others to readShortString.
    qoStr text = std::string(c.what).find("C string") == 0 ? r.readCString() : r.readShortString();
    EXPECT_EQ(strMemReader(text), c.text) << c.what;
    EXPECT_EQ(r.position, c.consumed) << c.what;
    EXPECT_EQ(r.failed, c.failed) << c.what;
  }
}

// A stored length is not trusted: nothing beyond the block is read and no
// block of that size is allocated.
TEST(qoMemReader, LongStringLengthBeyondTheBlockIsRefused) {
  Bytes cases[] = {
      {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'},
      {0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'},  // negative
      {3, 0, 0, 0, 'a', 'b'},
  };
  for (const Bytes& block : cases) {
    qoMemReader r(block.data(), (int)block.size());
    EXPECT_EQ(r.readLongString().length(), 0);
    EXPECT_TRUE(r.failed);
    // The refused string uses up the rest of the block, so its bytes cannot be taken for later
    // values.
    EXPECT_EQ(r.position, (int)block.size());
    EXPECT_EQ(r.readByte(), 0);
  }
}

TEST(qoMemReader, AttachAndAssignStartOver) {
  Bytes a = {1, 2, 3, 4}, b = {9};
  // A reader without a block fails on the first read, and attach has to clear that flag as well as
  // the position.
  qoMemReader r;
  EXPECT_EQ(r.readByte(), 0);
  EXPECT_TRUE(r.failed);
  EXPECT_TRUE(r.attach(a.data(), 4));
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.readByte(), 1);
  EXPECT_TRUE(r.attach(b.data(), 1));
  EXPECT_EQ(r.position, 0);
  EXPECT_EQ(r.readByte(), 9);
}

// A copy reads on from the other's cursor and gets only the bytes the other
// has left, never the whole size again.
TEST(qoMemReader, CopyReadsOnlyWhatTheOtherHasLeft) {
  Bytes block = {1, 2, 3, 4, 5, 6};
  qoMemReader r(block.data(), 6);
  r.readInt32();
  qoMemReader copy(r);
  EXPECT_EQ(copy.position, 0);
  EXPECT_EQ(copy.size, 2);
  EXPECT_EQ(copy.readInt16(), 0x0605);
  EXPECT_EQ(copy.readByte(), 0);
  EXPECT_TRUE(copy.failed);
  qoMemReader assigned;
  EXPECT_TRUE(assigned.assign(r));
  // Only 5 and 6 are left, so the upper two bytes are zero.
  EXPECT_EQ(assigned.readInt32(), 0x0605);
  EXPECT_EQ(r.position, 4);
}

TEST(qoMemReader, NullBlockReadsNothing) {
  qoMemReader r(nullptr, 10);
  EXPECT_EQ(r.readInt32(), 0);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.position, 0);
}
