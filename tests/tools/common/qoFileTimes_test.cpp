/*
 * Checks reading a file's three times and ordering two FILETIMEs, using a real file in the temp
 * folder. The first test stamps known times on the file, reads them back through fileTimes and
 * judges them with compareFileTimes, which the second test covers by itself with a table.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qoFileTimes.h"
#include "qoStr.h"

namespace {

std::string tempFile(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name + std::to_string(GetCurrentProcessId()) + ".bin";
}

// Splits a 64-bit tick count into the two DWORDs; the first cast keeps the low 32 bits.
FILETIME timeOf(unsigned long long ticks) {
  FILETIME t;
  t.dwLowDateTime = (DWORD)ticks;
  t.dwHighDateTime = (DWORD)(ticks >> 32);
  return t;
}

TEST(qoFileTimes, ReadsTheThreeTimes) {
  std::string path = tempFile("qoFileTimes");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME creation = timeOf(131000000000000000ULL);
  FILETIME access = timeOf(132000000000000000ULL);
  FILETIME write = timeOf(133000000000000000ULL);
  ASSERT_TRUE(SetFileTime(file, &creation, &access, &write));
  // The handle was opened with share mode 0, so fileTimes could not open the file while it lives.
  CloseHandle(file);
  FILETIME c = {}, a = {}, w = {};
  ASSERT_TRUE(fileTimes(path.c_str(), &c, &a, &w));
  // The host's file system keeps its own creation time; the others are ours.
  EXPECT_NE(c.dwLowDateTime | c.dwHighDateTime, 0u);
  EXPECT_EQ(compareFileTimes(&a, &access), 0);
  EXPECT_EQ(compareFileTimes(&w, &write), 0);
  // Only the last write time is asked for.
  FILETIME onlyWrite = {};
  EXPECT_TRUE(fileTimes(path.c_str(), nullptr, nullptr, &onlyWrite));
  EXPECT_EQ(compareFileTimes(&onlyWrite, &write), 0);
  // A file another handle holds open cannot be opened without sharing.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(fileTimes(path.c_str(), &c, &a, &w));
  // This handle does not share deletion, so it must be closed before DeleteFileA.
  CloseHandle(held);
  DeleteFileA(path.c_str());
  EXPECT_FALSE(fileTimes(path.c_str(), &c, &a, &w));
}

TEST(qoFileTimes, CompareFileTimes) {
  struct Case {
    unsigned long long a, b;
    int answer;
  } cases[] = {
      {1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {0x100000000ULL, 0xFFFFFFFFULL, 1}, {0, 0, 0},
  };
  // 0x100000000 has high word 1 and low word 0, 0xFFFFFFFF has 0 and all ones: the high words must
  // decide before the low ones.
  for (const Case& c : cases) {
    FILETIME a = timeOf(c.a), b = timeOf(c.b);
    EXPECT_EQ(compareFileTimes(&a, &b), c.answer) << c.a << " " << c.b;
  }
}

}  // namespace
