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
    void (*set)(suParamValue&);
    int type;
    unsigned byte, word;
    uint32_t lng;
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
