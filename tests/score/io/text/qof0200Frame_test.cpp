#include <gtest/gtest.h>

#include "qof0200.h"
#include "qofData.h"
#include "qofTextScoreBytes.h"

namespace {

struct HeaderCase {
  const char* bytes;
  bool accepted;
};

// Only the first five bytes of the first line are compared.
TEST(qof0200Frame, headerLine) {
  const HeaderCase cases[] = {
      {"QOMVA 2.0\n", true},
      {"QOMVA 2.0 FREE 2.0\n", true},
      {"QOMVAXYZ 2.0\n", true},
      {"qomva 2.0\n", false},
      {"QOMV\n", false},
      {"", false},
  };
  for (const HeaderCase& c : cases) {
    std::string path = writeTextScore("header.txt", c.bytes);
    qofData store;
    qof0200 reader;
    EXPECT_EQ(c.accepted, reader.readFile(path.c_str(), store)) << c.bytes;
    DeleteFileA(path.c_str());
  }
}

TEST(qof0200Frame, missingFileIsRefused) {
  qofData store;
  qof0200 reader;
  EXPECT_FALSE(reader.readFile(textScorePath("none.txt").c_str(), store));
}

}  // namespace
