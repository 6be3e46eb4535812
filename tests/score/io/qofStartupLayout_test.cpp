// The start-up layout container: the main window's placement in
// "startup.dat".
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "qoByteBuffer.h"
#include "qofStartupLayout.h"
#include "qofTestBytes.h"

namespace {

// Checks the start-up file byte for byte and the trip of a qofWindowPlacement through
// qofStartupWriter and qofStartupReader. startupFile() builds the expected file without the
// writer, from a payload made with le16(), and the same builder supplies the damaged files for the
// reader. Each test has its own file name and deletes the file at the end.
std::string le16(int v) {
  return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)};
}

// The frame around a payload, as the container table gives it.
std::string startupFile(const std::string& payload, int minor = 0) {
  unsigned int sum = 0;
  // Bytes count as 0 to 255, so -20, stored as EC FF, adds 236 + 255 = 491. The sum wraps at 16
  // bits although the frame gives it four bytes.
  for (unsigned char c : payload) sum = (sum + c) & 0xFFFF;
  return std::string("QOMV-0900-STARTUP\0", 18) + (char)9 + (char)minor + le32(sum) +
         le32((unsigned int)payload.size()) + payload;
}

TEST(qofStartupLayout, WritesTheFrameAndThePlacementByteForByte) {
  std::string path = tempFilePath("qofStartup", "startup.dat");
  qofWindowPlacement placement;
  placement.left = 10;
  placement.top = -20;
  placement.width = 1024;
  placement.height = 700;
  placement.maximized = 1;
  ASSERT_EQ(qofStartupWriter().write(path.c_str(), placement), 0);
  std::string payload =
      std::string(2, '\0') + le16(10) + le16(-20) + le16(1024) + le16(700) + std::string(1, '\1');
  EXPECT_EQ(bytesOf(path), startupFile(payload));

  qofWindowPlacement back;
  // The default is 1, so the 1 expected below can only come from the file.
  back.maximized = 0;
  ASSERT_EQ(qofStartupReader().read(path.c_str(), back), 0);
  EXPECT_EQ(back.left, 10);
  EXPECT_EQ(back.top, -20);
  EXPECT_EQ(back.width, 1024);
  EXPECT_EQ(back.height, 700);
  EXPECT_EQ(back.maximized, 1);
  DeleteFileA(path.c_str());
}

// Values beyond 16 bits keep their low 16 bits and read back sign-extended.
TEST(qofStartupLayout, WideCoordinatesKeepTheirLow16Bits) {
  std::string path = tempFilePath("qofStartup", "wide.dat");
  qofWindowPlacement placement;
  placement.left = 70000;   // 0x11170
  placement.top = 40000;    // 0x9C40, negative as 16 bits
  placement.width = -70000;
  placement.height = 65536;
  placement.maximized = 0;
  ASSERT_EQ(qofStartupWriter().write(path.c_str(), placement), 0);
  qofWindowPlacement back;
  ASSERT_EQ(qofStartupReader().read(path.c_str(), back), 0);
  EXPECT_EQ(back.left, 4464);
  EXPECT_EQ(back.top, 40000 - 65536);
  // -70000 + 131072 = 61072, which as signed 16 bits is -4464.
  EXPECT_EQ(back.width, -4464);
  EXPECT_EQ(back.height, 0);
  EXPECT_EQ(back.maximized, 0);
  DeleteFileA(path.c_str());
}

// Any failure leaves the placement as it was; the caller falls back to the
// default placement.
TEST(qofStartupLayout, FailuresLeaveThePlacementAlone) {
  std::string path = tempFilePath("qofStartup", "bad.dat");
  std::string good = std::string(2, '\0') + le16(1) + le16(2) + le16(3) + le16(4) + "\1";
  // The cut payload ends after left and top, so values already read must not reach the placement.
  // The checksum case overwrites byte 20, the sum's low byte, which is 11 for the good payload.
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    int result;
  } cases[] = {
      {"no file", "", 4},
      {"newer version", startupFile(good, 1), 6},
      {"empty payload", startupFile(""), 10},
      {"payload cut short", startupFile(good.substr(0, 6)), 11},
      {"checksum", startupFile(good).replace(20, 1, "\x7F"), 11},
  };
  for (const Case& c : cases) {
    DeleteFileA(path.c_str());
    if (!c.bytes.empty()) writeBytes(path, c.bytes);
    // Fresh for each case; the values checked below are its defaults, and none equals the file's
    // coordinates.
    qofWindowPlacement placement;
    EXPECT_EQ(qofStartupReader().read(path.c_str(), placement), c.result) << c.name;
    EXPECT_EQ(placement.left, -1) << c.name;
    EXPECT_EQ(placement.width, 800) << c.name;
    EXPECT_EQ(placement.height, 600) << c.name;
    EXPECT_EQ(placement.maximized, 1) << c.name;
  }
  DeleteFileA(path.c_str());
}

}  // namespace
