#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoFsFileW.h"
#include "qoFsTestUtil.h"
#include "qoTraceCapture.h"

TEST(qoFsFileW, OpenWritesFromTheStartAndRefusesASecondFile) {
  qoFsTempFolder folder;
  ASSERT_TRUE(folder.created);
  std::string path = folder.file("w.bin");
  qoFsTempFolder::write(path, FsBytes{9, 9, 9, 9, 9, 9});
  qoFsFileW w(nullptr);
  w.setPosition(77);
  ASSERT_EQ(w.open(path.c_str()), 0);
  EXPECT_EQ(w.position(), 0);
  EXPECT_EQ(w.open(path.c_str()), 2);
  EXPECT_EQ(w.writeInt16(0x0102), 0);
  EXPECT_EQ(w.position(), 2);
  EXPECT_EQ(w.close(), 0);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (FsBytes{2, 1}));
  EXPECT_EQ(w.open((folder.path + "\\missing\\x.bin").c_str()), 1);
}

// The stream owns the handle: after close nothing is left to close again,
// neither by a second close nor by the destructor.
TEST(qoFsFileW, ClosedStreamHasNoFile) {
  qoFsTempFolder folder;
  std::string path = folder.file("w.bin");
  qoTraceCapture log;
  {
    qoFsFileW w(fopen(path.c_str(), "wb"));
    EXPECT_EQ(w.writeInt32(5), 0);
    EXPECT_EQ(w.close(), 0);
    EXPECT_EQ(w.close(), 0);
    EXPECT_EQ(w.writeInt8(1), 6);
  }
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qoFsFileW:53"}));
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (FsBytes{5, 0, 0, 0}));
}

TEST(qoFsFileW, WriteOnAFileOpenedForReadingFails) {
  qoFsTempFolder folder;
  std::string path = folder.file("ro.bin");
  qoFsTempFolder::write(path, FsBytes{1, 2, 3});
  qoFsFileW w(fopen(path.c_str(), "rb"));
  qoFsCountingObserver seen;
  w.setObserver(&seen);
  EXPECT_EQ(w.writeInt32(7), 6);
  EXPECT_EQ(w.writeString("abc"), 6);
  EXPECT_EQ(w.position(), 0);
  EXPECT_TRUE(seen.reports.empty());
  w.close();
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (FsBytes{1, 2, 3}));
}

TEST(qoFsFileW, ReportsWritesButReadsNothing) {
  qoFsTempFolder folder;
  std::string path = folder.file("w.bin");
  qoFsFileW w(fopen(path.c_str(), "wb"));
  qoFsCountingObserver seen;
  w.setObserver(&seen);
  w.writeInt32(1);
  w.writeCString("ab");
  EXPECT_EQ(seen.reports, (std::vector<int>{4, 3}));
  char b = 5;
  EXPECT_EQ(w.readRaw(&b, 1), 0);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(w.size(), 0);
  EXPECT_EQ(w.data(), nullptr);
  EXPECT_EQ(w.checksum(0, 1), 0);
}

// The failed write was answered by writeRaw; close has no pending bytes to
// lose, so it succeeds.
TEST(qoFsFileW, CloseAfterAnAnsweredWriteFailureSucceeds) {
  qoFsTempFolder folder;
  std::string path = folder.file("ro.bin");
  qoFsTempFolder::write(path, FsBytes{1, 2, 3});
  qoFsFileW w(fopen(path.c_str(), "rb"));
  unsigned char b[2] = {7, 7};
  ASSERT_EQ(w.writeRaw(b, 2), 6);
  EXPECT_EQ(w.close(), 0);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (FsBytes{1, 2, 3}));
}

// A buffered stream over a descriptor that only reads: the write is taken
// into the buffer, and only close finds that it cannot reach the file.
TEST(qoFsFileW, CloseFailsWhenPendingBytesCannotBeFlushed) {
  qoFsTempFolder folder;
  std::string path = folder.file("ro.bin");
  qoFsTempFolder::write(path, FsBytes{1, 2, 3});
  int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
  ASSERT_GE(fd, 0);
  FILE* file = _fdopen(fd, "wb");
  ASSERT_NE(file, nullptr);
  qoFsFileW w(file);
  ASSERT_EQ(w.writeInt32(5), 0);
  EXPECT_EQ(w.close(), 6);
  EXPECT_EQ(w.close(), 0);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (FsBytes{1, 2, 3}));
}

namespace {

// A replace that fails, as on a target another program holds open.
BOOL WINAPI failingStreamMove(LPCSTR, LPCSTR, DWORD) {
  SetLastError(ERROR_SHARING_VIOLATION);
  return FALSE;
}

}  // namespace

// Opened on a path, the stream collects small writes and hands large ones
// on whole; pieces around its buffer's size arrive in order.
TEST(qoFsFileW, PiecesOfAnySizeReachThePathInOrder) {
  qoFsTempFolder folder;
  std::string path = folder.file("pieces.bin");
  qoFsTempFolder::write(path, FsBytes{9});
  FsBytes expected;
  qoFsFileW w(nullptr);
  ASSERT_EQ(w.open(path.c_str()), 0);
  int sizes[] = {1, 65535, 1, 65536, 65537, 3, 200000, 0, 7};
  for (int size : sizes) {
    FsBytes piece(size);
    for (int i = 0; i < size; ++i) piece[i] = (unsigned char)(expected.size() + i * 13);
    ASSERT_EQ(w.writeRaw(piece.data(), size), 0) << size;
    expected.insert(expected.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(w.position(), (int)expected.size());
  // Nothing replaces the file before close.
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), FsBytes{9});
  EXPECT_EQ(w.close(), 0);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), expected);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"pieces.bin"});
}

// A stream let go without close, and one whose replace fails, leave the
// file at the path as it was and no new file beside it.
TEST(qoFsFileW, TheFileAtThePathStaysUnlessCloseSucceeds) {
  qoFsTempFolder folder;
  std::string path = folder.file("kept.bin");
  qoFsTempFolder::write(path, FsBytes{1, 2, 3});
  {
    qoFsFileW w(nullptr);
    ASSERT_EQ(w.open(path.c_str()), 0);
    ASSERT_EQ(w.writeInt32(5), 0);
  }
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (FsBytes{1, 2, 3}));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"kept.bin"});

  qoFileSafeWriteApi failingMove = fileSafeWriteSystemApi();
  failingMove.moveFileEx = failingStreamMove;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&failingMove);
  qoFsFileW w(nullptr);
  ASSERT_EQ(w.open(path.c_str()), 0);
  ASSERT_EQ(w.writeInt32(5), 0);
  EXPECT_EQ(w.close(), 6);
  fileSafeWriteInstallApi(before);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), (FsBytes{1, 2, 3}));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"kept.bin"});
  // Closed: the stream may open again.
  EXPECT_EQ(w.open(path.c_str()), 0);
  EXPECT_EQ(w.writeInt8(4), 0);
  EXPECT_EQ(w.close(), 0);
  EXPECT_EQ(qoFsTempFolder::bytesOf(path), FsBytes{4});
}
