/*
 * Checks the number that stands for a Windows version. A table pins the static mapping from major,
 * minor and service pack letter, and a second test compares the object's answer for the running
 * system with that mapping applied to what GetVersionExA reports.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "qoSysInfo.h"

// The case of the letter counts: 4.0 with 'a' gives 0x100, with 'A' 0x20. Pairs such as 4.1 give
// 0.
TEST(qoSysInfo, VersionCodes) {
  struct Case {
    unsigned major, minor;
    char servicePack;
    int code;
  } cases[] = {
      {3, 51, 0, 0x10},         {4, 0, 'a', 0x100},      {4, 0, 'A', 0x20},
      {4, 0, 'B', 0x200},       {4, 0, 'C', 0x400},      {4, 0, 'c', 0x20},
      {4, 0, ' ', 0x20},        {4, 0, 0, 0x20},         {4, 10, 'A', 0x2000},
      {4, 10, 'a', 0x1000},     {4, 10, 0, 0x1000},      {4, 90, 'A', 0x10000},
      {4, 1, 0, 0},             {5, 0, 0, 0x100000},     {5, 1, 'S', 0x1000000},
      {5, 2, 0, 0x2000000},     {5, 3, 0, 0},            {6, 0, 0, 0x10000000},
      {6, 3, 0, 0x10000000},    {10, 0, 0, 0},           {2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qoSysInfo::versionCode(c.major, c.minor, c.servicePack), c.code)
        << c.major << "." << c.minor << " '" << c.servicePack << "'";
  }
}

TEST(qoSysInfo, WindowsVersionOfTheRunningSystem) {
  OSVERSIONINFOA info = {};
  // GetVersionExA fails unless the structure's size is filled in first.
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  qoSysInfo sys;
  EXPECT_EQ(sys.windowsVersion(),
            qoSysInfo::versionCode(info.dwMajorVersion, info.dwMinorVersion, info.szCSDVersion[0]));
}
