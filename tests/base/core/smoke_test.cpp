/*
 * Confirms that literals hold Shift-JIS bytes and code page 932 is active.
 */
#include <gtest/gtest.h>
#include <windows.h>
const char* qoSmokeText();
TEST(Smoke, ShiftJisLiteral) {
  EXPECT_EQ((unsigned char)qoSmokeText()[0], 0x95);
  EXPECT_EQ((unsigned char)qoSmokeText()[1], 0x5C);
  EXPECT_EQ(GetACP(), 932u);
}
