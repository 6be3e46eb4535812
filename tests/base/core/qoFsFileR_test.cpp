/*
 * Checks the file reader on an eight-byte file written new for each test. Streams get the file by
 * path through open or as a FILE pointer. Most calls answer 0 for success or an error number, and
 * a read that falls short gives zeros instead of leaving old data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFsFileR.h"
#include "qoFsTestUtil.h"
#include "qoStr.h"
#include "qoTraceCapture.h"

class qoFsFileRTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder.created);
    path = folder.file("r.bin");
    qoFsTempFolder::write(path, FsBytes{1, 2, 3, 4, 5, 6, 'a', 'b'});
  }
  qoFsTempFolder folder;
  std::string path;
};

TEST_F(qoFsFileRTest, OpenReadsFromTheStartAndRefusesASecondFile) {
  qoFsFileR r(nullptr);
  EXPECT_EQ(r.open((folder.path + "\\missing.bin").c_str()), 1);
  // A position set before open must not survive: reading starts at 0. The refused second open
  // leaves the first file in use, so the bytes 1 and 2 come as 0x0201.
  r.setPosition(40);
  ASSERT_EQ(r.open(path.c_str()), 0);
  EXPECT_EQ(r.position(), 0);
  EXPECT_EQ(r.open(path.c_str()), 2);
  EXPECT_EQ(r.readInt16(), 0x0201);
  EXPECT_EQ(r.position(), 2);
  EXPECT_EQ(r.close(), 0);
  EXPECT_EQ(r.close(), 0);
  EXPECT_EQ(r.open(path.c_str()), 0);
  EXPECT_EQ(r.readInt8(), 1);
}

TEST_F(qoFsFileRTest, SizeKeepsTheFilePosition) {
  qoFsFileR r(fopen(path.c_str(), "rb"));
  EXPECT_EQ(r.readInt16(), 0x0201);
  EXPECT_EQ(r.size(), 8);
  EXPECT_EQ(r.readInt16(), 0x0403);
}

TEST_F(qoFsFileRTest, ShortReadFailsAndZeroFillsTheRest) {
  qoFsFileR r(fopen(path.c_str(), "rb"));
  unsigned char b[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(r.readRaw(b, 6), 0);
  EXPECT_EQ(r.position(), 6);
  unsigned char c[4] = {9, 9, 9, 9};
  // Only 'a' and 'b' remain for four bytes. They are delivered, the rest is zeroed, and position()
  // stays at 6, not 8.
  EXPECT_EQ(r.readRaw(c, 4), 9);
  EXPECT_EQ(c[0], 'a');
  EXPECT_EQ(c[1], 'b');
  EXPECT_EQ(c[2] | c[3], 0);
  EXPECT_EQ(r.position(), 6);
  EXPECT_EQ(r.readInt32(), 0);
  EXPECT_EQ(r.failure(), 9);
}

TEST_F(qoFsFileRTest, CStringEndsAtTheEndOfTheFile) {
  qoFsFileR r(fopen(path.c_str(), "rb"));
  r.readInt32();
  r.readInt16();
  EXPECT_EQ(std::string(r.readCString().text()), "ab");
}

TEST_F(qoFsFileRTest, StoredLengthBeyondTheFileIsRefused) {
  // Low byte first this length is 0x10000000, with two bytes behind it. The refusal leaves the
  // position after the four length bytes.
  qoFsTempFolder::write(path, FsBytes{0x00, 0x00, 0x00, 0x10, 'a', 'b'});
  qoFsFileR r(fopen(path.c_str(), "rb"));
  qoStr text = r.readString();
  EXPECT_EQ(text.length(), 0);
  EXPECT_EQ(r.failure(), 10);
  EXPECT_EQ(r.position(), 4);
}

TEST_F(qoFsFileRTest, WithoutAFileEveryOperationFailsAndLogs) {
  qoTraceCapture log;
  qoFsFileR r(nullptr);
  char b[2] = {7, 7};
  EXPECT_EQ(r.readRaw(b, 2), 9);
  EXPECT_EQ(b[0] | b[1], 0);
  EXPECT_EQ(r.size(), 0);
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qoFsFileR:84", "E:qoFsFileR:50"}));
}

TEST_F(qoFsFileRTest, WritesAreOnlyReported) {
  qoFsFileR r(fopen(path.c_str(), "rb"));
  qoFsCountingObserver seen;
  r.setObserver(&seen);
  EXPECT_EQ(r.writeInt32(1), 0);
  r.readInt32();
  EXPECT_EQ(seen.reports, (std::vector<int>{4}));
  r.close();
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (FsBytes{1, 2, 3, 4, 5, 6, 'a', 'b'}));
}
