/*
 * Builds sound environment files byte by byte and checks which code readSoundEnv answers for each.
 * The good payload comes from the program's own writer, and a small helper puts magic, version,
 * checksum and length before it, so that a case can get one of them wrong. The rack has to exist
 * before the section is written and while the good files are read.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qoByteBuffer.h"
#include "qofTestBytes.h"
#include "qoTextScan.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "suRack.h"

namespace {

std::string tempPath() {
  return tempFilePath("qofDocReader", "env.zkw");
}

// A negative checksum or length is worked out from the payload; another value is stored as given.
// For "abc" the sum is 97 + 98 + 99 = 294.
std::string frame(const std::string& magic, int major, int minor, const std::string& payload,
                  long long checksum = -1, long long length = -1) {
  std::string s = magic + std::string(1, '\0');
  s += (char)major;
  s += (char)minor;
  s += le32(checksum < 0 ? (unsigned int)byteSum16(payload.data(), (int)payload.size())
                         : (unsigned int)checksum);
  s += le32(length < 0 ? (unsigned int)payload.size() : (unsigned int)length);
  return s + payload;
}

TEST(qofDocReader, SoundEnvironmentFrameChecks) {
  ASSERT_TRUE(suRack::createGlobal());
  qoByteBuffer section;
  qofDocWriter writer;
  ASSERT_EQ(writer.writeSoundRack(section, false), 0);
  std::string rack((const char*)section.data, section.size);
  // Bytes after the section are not read; these make the sum wrap past 65535.
  std::string payload = rack + std::string(70000, '\xFF');
  // "newer" gets 6 although "abc" is no rack section, so the version is judged before the section
  // is read. "checksum upper half" stores 65536 + 294 = 65830, right in its low 16 bits only, so
  // the whole field has to be compared.
  struct Case {
    const char* name;
    std::string bytes;
    int result;
  } cases[] = {
      {"good", frame("QOMV-0900-ZKW", 9, 35, payload), 0},
      {"older", frame("QOMV-0900-ZKW", 8, 99, rack), 0},
      {"empty payload", frame("QOMV-0900-ZKW", 9, 35, ""), 10},
      {"newer", frame("QOMV-0900-ZKW", 9, 36, "abc"), 6},
      {"other magic", frame("QOMV-0900-ZKX", 9, 35, "abc"), 5},
      {"no NUL after the magic", "QOMV-0900-ZKWX" + frame("", 9, 35, "abc").substr(1), 5},
      {"ends in the magic", "QOMV-09", 5},
      {"checksum upper half", frame("QOMV-0900-ZKW", 9, 35, "abc", 0x10000 + 'a' + 'b' + 'c'), 11},
      {"wrong checksum", frame("QOMV-0900-ZKW", 9, 35, "abc", 1), 11},
      {"shorter than its length", frame("QOMV-0900-ZKW", 9, 35, "abc", -1, 9), 11},
  };
  std::string path = tempPath();
  for (const Case& c : cases) {
    writeBytes(path, c.bytes);
    qofDocReader reader;
    EXPECT_EQ(reader.readSoundEnv(nullptr, path.c_str()), c.result) << c.name;
  }
  DeleteFileA(path.c_str());
  // With the file deleted the answer is 4, distinct from the 5 for a file that ends inside its
  // magic.
  qofDocReader reader;
  EXPECT_EQ(reader.readSoundEnv(nullptr, path.c_str()), 4);
  suRack::destroyGlobal();
}

}  // namespace
