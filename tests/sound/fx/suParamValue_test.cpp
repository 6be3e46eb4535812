/*
 * Pins down how a suParamValue stores one tagged value and converts it on reading. Two tables run
 * a setter on a new object and read the result back through the getters; the remaining tests
 * follow ids, blocks and texts through replacement, refusal, copy, clone and reset. Setters change
 * typeCode but leave id alone, while the getters convert according to typeCode. A stored text
 * outlives a change of kind, so some tests assign typeCode by hand to see what is still held
 * underneath.
 */
#include "suParamValue.h"

#include <gtest/gtest.h>

TEST(suParamValue, FreshValueReadsZeroEverywhere) {
  suParamValue v;
  EXPECT_EQ(0, v.id);
  EXPECT_EQ(0, v.typeCode);
  EXPECT_EQ(0u, v.getByte());
  EXPECT_EQ(0u, v.getWord());
  EXPECT_EQ(0u, v.getLong());
  EXPECT_EQ(0.0f, v.getFloat());
  EXPECT_EQ(0.0, v.getDouble());
}

TEST(suParamValue, SettersAndConversions) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, which is what lets them convert to a plain
    // function pointer.
    void (*set)(suParamValue&);
    // Written as bare numbers, so renumbering the kinds fails the table.
    int type;
    // Both are the low bits of the long reading: 0x12345 stored as long2 gives byte 0x45 and word
    // 0x2345.
    unsigned byte, word;
    uint32_t lng;
    // Shows whether bits were lost on storing or only on reading: setLong(0x12345) already reads
    // 9029, which is 0x2345, while -1.7 stays whole here though its long reading is -1, or
    // 0xFFFFFFFF.
    double dbl;
  } cases[] = {
      {"byte 200 stays unsigned", [](suParamValue& v) { v.setByte(200); }, 1, 200, 200, 200, 200.0},
      {"byte2 keeps its code", [](suParamValue& v) { v.setByte2(0x1FF); }, 2, 0xFF, 0xFF, 0xFF, 255.0},
      {"word", [](suParamValue& v) { v.setWord(0x1234); }, 3, 0x34, 0x1234, 0x1234, 4660.0},
      {"word2", [](suParamValue& v) { v.setWord2(0xFFFF); }, 4, 0xFF, 0xFFFF, 0xFFFF, 65535.0},
      {"long keeps the low 16 bits", [](suParamValue& v) { v.setLong(0x12345); }, 5, 0x45, 0x2345, 0x2345, 9029.0},
      {"long2 keeps all 32", [](suParamValue& v) { v.setLong2(0x12345); }, 6, 0x45, 0x2345, 0x12345, 74565.0},
      {"double -1.7 truncates toward zero", [](suParamValue& v) { v.setDouble(-1.7); }, 8, 0xFF, 0xFFFF, 0xFFFFFFFFu, -1.7},
      {"float 2.5", [](suParamValue& v) { v.setFloat(2.5f); }, 7, 2, 2, 2, 2.5},
      {"double beyond 32 bits saturates", [](suParamValue& v) { v.setDouble(1e12); }, 8, 0xFF, 0xFFFF, 0x7FFFFFFFu, 1e12},
  };
  for (const Case& c : cases) {
    // A nonzero id reveals a setter that would clear it.
    suParamValue v(3);
    c.set(v);
    EXPECT_EQ(c.type, v.typeCode) << c.name;
    EXPECT_EQ(3, v.id) << c.name;
    EXPECT_EQ(c.byte, v.getByte()) << c.name;
    EXPECT_EQ(c.word, v.getWord()) << c.name;
    EXPECT_EQ(c.lng, v.getLong()) << c.name;
    EXPECT_DOUBLE_EQ(c.dbl, v.getDouble()) << c.name;
  }
}

TEST(suParamValue, ResetWithIdAndCopy) {
  suParamValue v;
  v.setDouble(4.25);
  // Resetting must drop the kind along with the old id, so the 4.25 no longer shows through
  // getDouble.
  EXPECT_TRUE(v.resetWithId(7));
  EXPECT_EQ(7, v.id);
  EXPECT_EQ(0, v.typeCode);
  EXPECT_EQ(0.0, v.getDouble());

  suParamValue source(12);
  source.setWord2(500);
  suParamValue copy;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_EQ(12, copy.id);
  EXPECT_EQ(suParamValue::kWord2, copy.typeCode);
  EXPECT_EQ(500u, copy.getWord());
}

#include <cstring>
#include <memory>

// Every kind through every getter, texts included.
TEST(suParamValue, TextsOfEveryKind) {
  struct Case {
    const char* name;
    void (*set)(suParamValue&);
    int type;
    // Floating kinds print six decimals, and the empty and block kinds print as a floating zero. A
    // long2 prints as signed, so 0xFFFFFFFF gives "-1" although getDouble reads it as 4294967295.
    const char* text;
    uint32_t lng;
    double dbl;
  } cases[] = {
      {"empty", [](suParamValue&) {}, 0, "0.000000", 0, 0.0},
      {"byte", [](suParamValue& v) { v.setByte(200); }, 1, "200", 200, 200.0},
      {"byte2", [](suParamValue& v) { v.setByte2(7); }, 2, "7", 7, 7.0},
      {"word", [](suParamValue& v) { v.setWord(65535); }, 3, "65535", 65535, 65535.0},
      {"word2", [](suParamValue& v) { v.setWord2(0x10001); }, 4, "1", 1, 1.0},
      {"long", [](suParamValue& v) { v.setLong(0x12345); }, 5, "9029", 0x2345, 9029.0},
      {"long2 with the top bit", [](suParamValue& v) { v.setLong2(0xFFFFFFFFu); }, 6, "-1", 0xFFFFFFFFu, 4294967295.0},
      {"float", [](suParamValue& v) { v.setFloat(0.5f); }, 7, "0.500000", 0, 0.5},
      {"double", [](suParamValue& v) { v.setDouble(-1.7); }, 8, "-1.700000", 0xFFFFFFFFu, -1.7},
      {"text 12.5", [](suParamValue& v) { v.setText(qoStr("12.5")); }, 9, "12.5", 12, 12.5},
      {"text not a number", [](suParamValue& v) { v.setText(qoStr("abc")); }, 9, "abc", 0, 0.0},
      {"block", [](suParamValue& v) { v.setBlock("xy", 2); }, 10, "0.000000", 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suParamValue v(4);
    c.set(v);
    EXPECT_EQ(c.type, v.typeCode);
    EXPECT_STREQ(c.text, v.getText().text());
    EXPECT_EQ(c.lng, v.getLong());
    EXPECT_DOUBLE_EQ(c.dbl, v.getDouble());
    // The expected value is narrowed first because float cannot hold every entry: 4294967295.0
    // becomes 4294967296.0f.
    EXPECT_EQ((float)c.dbl, v.getFloat());
    EXPECT_EQ(4, v.id);
  }
}

TEST(suParamValue, BlocksAreCopiedOutAndReplaced) {
  suParamValue v;
  // A null source with a positive size yields a zero-filled block.
  EXPECT_TRUE(v.setBlock(nullptr, 16));
  // Must stop the test on a mismatch, since getBlock takes no buffer length and a larger block
  // would overrun out.
  ASSERT_EQ(16, v.blockSize());
  unsigned char out[16];
  std::memset(out, 0xAA, sizeof out);
  EXPECT_TRUE(v.getBlock(out));
  for (unsigned char b : out) EXPECT_EQ(0, b);

  const unsigned char four[4] = {1, 2, 3, 4};
  EXPECT_TRUE(v.setBlock(four, 4));
  EXPECT_EQ(4, v.blockSize());
  std::memset(out, 0xAA, sizeof out);
  EXPECT_TRUE(v.getBlock(out));
  EXPECT_EQ(0, std::memcmp(out, four, 4));
  EXPECT_EQ(0xAA, out[4]);  // exactly four bytes copied out

  // A number set later changes the kind: no block to read, the bytes stay
  // for reset to free.
  v.setWord(3);
  EXPECT_EQ(0, v.blockSize());
  EXPECT_FALSE(v.getBlock(out));
  // An empty block answers nothing to copy.
  EXPECT_TRUE(v.setBlock(four, 0));
  // Size zero still succeeds and switches the kind from word to block, so a true result from
  // setBlock does not promise that getBlock will copy anything.
  EXPECT_EQ(suParamValue::kBlock, v.typeCode);
  EXPECT_EQ(0, v.blockSize());
  EXPECT_FALSE(v.getBlock(out));
}

// A negative size must not reach the allocation: nothing changes.
TEST(suParamValue, ANegativeBlockSizeIsRefusedAndKeepsTheValue) {
  const unsigned char three[3] = {9, 8, 7};
  suParamValue v(2);
  v.setBlock(three, 3);
  EXPECT_FALSE(v.setBlock(three, -1));
  // The smallest int is spelled as a subtraction because 2147483648 does not fit in an int. A null
  // source does not exempt the size from the check.
  EXPECT_FALSE(v.setBlock(nullptr, -2147483647 - 1));
  EXPECT_EQ(suParamValue::kBlock, v.typeCode);
  ASSERT_EQ(3, v.blockSize());
  unsigned char out[3] = {};
  EXPECT_TRUE(v.getBlock(out));
  EXPECT_EQ(0, std::memcmp(out, three, 3));

  // With a double active, a refused call must leave typeCode alone as well as the number.
  suParamValue d;
  d.setDouble(2.5);
  EXPECT_FALSE(d.setBlock(three, -5));
  EXPECT_EQ(suParamValue::kDouble, d.typeCode);
  EXPECT_EQ(2.5, d.getDouble());
}

TEST(suParamValue, CopiesAndClonesOwnTheirBlocksAndTexts) {
  const unsigned char bytes[5] = {5, 4, 3, 2, 1};
  suParamValue source(9);
  // The text goes in first so that the block ends up as the active kind with the text still stored
  // beneath it.
  source.setText(qoStr("kept"));
  source.setBlock(bytes, 5);
  std::unique_ptr<suParamValue> clone(source.clone());
  ASSERT_NE(nullptr, clone);
  EXPECT_EQ(9, clone->id);
  EXPECT_EQ(suParamValue::kBlock, clone->typeCode);
  ASSERT_EQ(5, clone->blockSize());
  source.reset();  // the clone's block is its own
  EXPECT_EQ(0, source.blockSize());
  unsigned char out[5] = {};
  EXPECT_TRUE(clone->getBlock(out));
  EXPECT_EQ(0, std::memcmp(out, bytes, 5));
  // The text rode along although the kind is the block.
  clone->typeCode = suParamValue::kText;  // look under the kind
  EXPECT_STREQ("kept", clone->getText().text());

  // A copy of a value without a block has none, even over one that had.
  suParamValue plain(3);
  plain.setByte(1);
  // The clone still holds a five-byte block and a text here, and copying must discard both.
  EXPECT_TRUE(clone->copyFrom(plain));
  EXPECT_EQ(3, clone->id);
  EXPECT_EQ(suParamValue::kByte, clone->typeCode);
  // Under the byte kind blockSize would be 0 even with a block left behind, so only forcing the
  // block kind proves it is gone.
  clone->typeCode = suParamValue::kBlock;  // look under the kind
  EXPECT_EQ(0, clone->blockSize());
  EXPECT_FALSE(clone->getBlock(out));
  clone->typeCode = suParamValue::kText;
  EXPECT_STREQ("", clone->getText().text());

  // A number keeps an earlier text in place; reset drops it.
  suParamValue t;
  t.setText(qoStr("words"));
  t.setDouble(1.0);
  t.typeCode = suParamValue::kText;
  EXPECT_STREQ("words", t.getText().text());
  EXPECT_TRUE(t.resetWithId(7));
  EXPECT_EQ(7, t.id);
  EXPECT_EQ(0, t.typeCode);
  // With the kind at 0 getText would give "0.000000", so the text kind is forced again to show
  // that the stored text itself was emptied.
  t.typeCode = suParamValue::kText;
  EXPECT_STREQ("", t.getText().text());
}
