#include <gtest/gtest.h>
#include <windows.h>

// Every Japanese text of the program is Shift-JIS: the literals are compiled
// to code page 932 and the system under test must run with that ANSI page.
TEST(Platform, LiteralsAreShiftJis) {
  const char* text = "表ソ";
  const unsigned char expected[] = {0x95, 0x5C, 0x83, 0x5C, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ((unsigned char)text[i], expected[i]) << i;
}

TEST(Platform, AnsiCodePageIs932) { EXPECT_EQ(GetACP(), 932u); }
