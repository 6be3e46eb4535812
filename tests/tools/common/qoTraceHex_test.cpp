/*
 * Checks the text that the hex trace functions add to the log, comparing it byte for byte with
 * what a qoTraceCapture reads back. Rows of traceHexRows and traceHexDump start with the memory
 * address of their first byte, so the expected text is built at run time from the address of the
 * test's own array.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "qoTraceHex.h"

namespace {

std::string address(const void* p) {
  char text[32];
  snprintf(text, sizeof text, "%08llx ", (unsigned long long)(uintptr_t)p);
  return text;
}

TEST(qoTraceHex, BytesOnTheCurrentLine) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  const unsigned char bytes[] = {0x00, 0x0A, 0xFF};
  EXPECT_TRUE(traceHexBytes(bytes, 3));
  EXPECT_TRUE(traceHexBytes(bytes, 0));
  EXPECT_TRUE(traceHexBytes(bytes + 1, 1));
  // Spaces stand between the bytes of one call only, so the third call's 0A follows FF directly.
  EXPECT_EQ(log.contents(), "00 0A FF0A");
}

TEST(qoTraceHex, DumpRows) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  unsigned char bytes[20];
  // Byte 1 is 0x1E + 4 = 0x22, a quote, and byte 18 is 0x66, an f. Twenty bytes make one row of 16
  // and one of 4.
  for (int i = 0; i < 20; ++i) bytes[i] = (unsigned char)(0x1E + i * 4);
  bytes[0] = 'A';
  bytes[19] = 0x7E;
  EXPECT_TRUE(traceHexDump(bytes, 20));
  std::string expected = "binary size is 20.\r\n" + address(bytes) +
                         "41 22 26 2A 2E 32 36 3A 3E 42 46 4A 4E 52 56 5A A\"&*.26:>BFJNRVZ\r\n" +
                         address(bytes + 16) + "5E 62 66 7E ^bf~\r\n";
  EXPECT_EQ(log.contents(), expected);
}

TEST(qoTraceHex, RowsWithoutLineEnds) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  const unsigned char bytes[] = {0x80, 0x1F, 0x20, 'z'};
  EXPECT_TRUE(traceHexRows(bytes, 4));
  EXPECT_TRUE(traceHexDump(bytes, 0));
  // 0x80 and 0x1F show as dots, while 0x20 stays a space.
  EXPECT_EQ(log.contents(), address(bytes) + "80 1F 20 7A .. z binary size is 0.\r\n");
}

TEST(qoTraceHex, AnUnwritableLogAnswersFalse) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // Logging stays on with a path whose folder does not exist.
  EXPECT_FALSE(traceOpen((std::string(folder) + "qoTraceHex-missing\\x.log").c_str()));
  const unsigned char bytes[] = {1, 2};
  EXPECT_FALSE(traceHexBytes(bytes, 2));
  EXPECT_FALSE(traceHexDump(bytes, 2));
  EXPECT_FALSE(traceHexRows(bytes, 2));
  // Puts the trace back on the capture's own file before log is destroyed.
  ASSERT_TRUE(traceOpen(log.path.c_str()));
}

}  // namespace
