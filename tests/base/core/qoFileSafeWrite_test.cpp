#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoFileSafeWriter.h"
#include "qoFsTestUtil.h"
#include "qoStr.h"

namespace {

// The step the fake system calls fail; None lets every call through.
enum class Step { None, Create, FirstWrite, LaterWrite, Flush, Close, Replace, Seek, SeekBack };

Step failing = Step::None;
int writeCalls = 0;
int largestWrite = 1 << 30;  // bytes the fake hands on per WriteFile call

HANDLE WINAPI fakeCreate(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                         DWORD disposition, DWORD flags, HANDLE templateFile) {
  if (failing == Step::Create) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileA(name, access, share, security, disposition, flags, templateFile);
}

// A failing write still puts some bytes down first, as a full disk does.
BOOL WINAPI fakeWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  ++writeCalls;
  DWORD n = std::min<DWORD>(size, (DWORD)largestWrite);
  bool fail = (failing == Step::FirstWrite && writeCalls == 1) || (failing == Step::LaterWrite && writeCalls == 3);
  if (fail) {
    WriteFile(file, data, n / 2, written, overlapped);
    return FALSE;
  }
  return WriteFile(file, data, n, written, overlapped);
}

BOOL WINAPI fakeFlush(HANDLE file) {
  return failing == Step::Flush ? FALSE : FlushFileBuffers(file);
}

// The handle is closed even when the call reports failure, as a close that
// fails to write its last buffers does.
BOOL WINAPI fakeClose(HANDLE file) {
  BOOL closed = CloseHandle(file);
  return failing == Step::Close ? FALSE : closed;
}

BOOL WINAPI fakeMove(LPCSTR from, LPCSTR to, DWORD flags) {
  return failing == Step::Replace ? FALSE : MoveFileExA(from, to, flags);
}

// The seek away from the end, or the one back to it, fails.
int seekCalls = 0;
BOOL WINAPI fakeSeek(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER position, DWORD method) {
  ++seekCalls;
  if ((failing == Step::Seek && seekCalls == 1) || (failing == Step::SeekBack && seekCalls == 2))
    return FALSE;
  return SetFilePointerEx(file, distance, position, method);
}

const qoFileSafeWriteApi fakeApi = {fakeCreate, fakeWrite, fakeFlush, fakeClose, fakeMove, DeleteFileA, fakeSeek};

FsBytes pattern(int n, int seed) {
  FsBytes bytes(n);
  for (int i = 0; i < n; ++i) bytes[i] = (unsigned char)(i * 31 + seed);
  return bytes;
}

class qoFileSafeWriteTest : public testing::Test {
protected:
  void SetUp() override {
    failing = Step::None;
    writeCalls = 0;
    seekCalls = 0;
    largestWrite = 1 << 30;
    before = fileSafeWriteInstallApi(&fakeApi);
    ASSERT_TRUE(folder.created);
    target = folder.file("score.qom");
  }
  void TearDown() override {
    fileSafeWriteInstallApi(before);
    // Whatever a failing case left behind goes with the folder.
    for (const std::string& name : folder.names()) DeleteFileA((folder.path + "\\" + name).c_str());
  }

  const qoFileSafeWriteApi* before = nullptr;
  qoFsTempFolder folder;
  std::string target;
};

TEST_F(qoFileSafeWriteTest, ReplacesTheFileAndLeavesNoTemporaryFile) {
  qoFsTempFolder::write(target, pattern(100, 1));
  FsBytes block = pattern(70000, 2);
  EXPECT_TRUE(fileWriteBlockSafely(target.c_str(), block.data(), (int)block.size()));
  EXPECT_EQ(qoFsTempFolder::bytesOf(target), block);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"score.qom"});
}

TEST_F(qoFileSafeWriteTest, MakesANewFileAndAnEmptyOne) {
  FsBytes block = pattern(10, 3);
  EXPECT_TRUE(fileWriteBlockSafely(target.c_str(), block.data(), (int)block.size()));
  EXPECT_EQ(qoFsTempFolder::bytesOf(target), block);
  EXPECT_TRUE(fileWriteBlockSafely(target.c_str(), nullptr, 0));
  EXPECT_TRUE(qoFsTempFolder::bytesOf(target).empty());
  EXPECT_EQ(folder.names(), std::vector<std::string>{"score.qom"});
}

// WriteFile may take fewer bytes than asked; the rest is written on.
TEST_F(qoFileSafeWriteTest, WritesOnAfterShortTransfers) {
  largestWrite = 7;
  FsBytes block = pattern(1000, 4);
  EXPECT_TRUE(fileWriteBlockSafely(target.c_str(), block.data(), (int)block.size()));
  EXPECT_EQ(qoFsTempFolder::bytesOf(target), block);
}

// A temporary file left by an earlier crash is neither reused nor lost.
TEST_F(qoFileSafeWriteTest, StepsAroundALeftoverTemporaryFile) {
  std::string leftover = target + "~0.tmp";
  qoFsTempFolder::write(leftover, pattern(5, 5));
  FsBytes block = pattern(50, 6);
  EXPECT_TRUE(fileWriteBlockSafely(target.c_str(), block.data(), (int)block.size()));
  EXPECT_EQ(qoFsTempFolder::bytesOf(target), block);
  EXPECT_EQ(qoFsTempFolder::bytesOf(leftover), pattern(5, 5));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"score.qom", "score.qom~0.tmp"}));
}

TEST_F(qoFileSafeWriteTest, AFailureAtAnyStepKeepsTheOldFile) {
  struct Case {
    const char* name;
    Step step;
  } cases[] = {
      {"creating the temporary file", Step::Create},
      {"the first write", Step::FirstWrite},
      {"a later write", Step::LaterWrite},
      {"the flush", Step::Flush},
      {"the close", Step::Close},
      {"the replace", Step::Replace},
  };
  FsBytes old = pattern(3000, 7);
  FsBytes block = pattern(5000, 8);
  for (const Case& c : cases) {
    qoFsTempFolder::write(target, old);
    failing = c.step;
    writeCalls = 0;
    largestWrite = 1000;  // several writes, so a later one can fail
    EXPECT_FALSE(fileWriteBlockSafely(target.c_str(), block.data(), (int)block.size())) << c.name;
    EXPECT_EQ(qoFsTempFolder::bytesOf(target), old) << c.name;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"score.qom"}) << c.name;
  }
}

TEST_F(qoFileSafeWriteTest, RefusesBadArguments) {
  EXPECT_FALSE(fileWriteBlockSafely("", "x", 1));
  EXPECT_FALSE(fileWriteBlockSafely(target.c_str(), nullptr, 5));
  EXPECT_FALSE(fileWriteBlockSafely(target.c_str(), "x", -1));
  EXPECT_TRUE(folder.names().empty());
}

// A size known only at the end goes back into its field; the writer then
// carries on at the end.
TEST_F(qoFileSafeWriteTest, PatchesWhatIsWrittenAndWritesOnAtTheEnd) {
  qoFileSafeWriter writer;
  ASSERT_TRUE(writer.begin(target.c_str()));
  EXPECT_TRUE(writer.write("size----body", 12));
  EXPECT_EQ(writer.written(), 12);
  EXPECT_TRUE(writer.patch(4, "0016", 4));
  EXPECT_TRUE(writer.write("+tail", 5));
  EXPECT_EQ(writer.written(), 17);
  EXPECT_TRUE(writer.patch(0, "SIZE", 4));
  EXPECT_TRUE(writer.commit());
  FsBytes expected = {'S', 'I', 'Z', 'E', '0', '0', '1', '6', 'b', 'o', 'd', 'y', '+', 't', 'a', 'i', 'l'};
  EXPECT_EQ(qoFsTempFolder::bytesOf(target), expected);
}

// A patch reaching past the bytes written, or a seek that fails either way,
// fails the writer: the commit then keeps the old file and leaves nothing.
TEST_F(qoFileSafeWriteTest, AFailedPatchKeepsTheOldFile) {
  struct Case {
    const char* name;
    Step step;
    long long at;
  } cases[] = {
      {"past the end", Step::None, 10},
      {"before the start", Step::None, -1},
      {"the seek to the field", Step::Seek, 2},
      {"the seek back to the end", Step::SeekBack, 2},
      {"the write of the field", Step::LaterWrite, 2},
  };
  FsBytes old = pattern(300, 9);
  for (const Case& c : cases) {
    qoFsTempFolder::write(target, old);
    failing = c.step;
    writeCalls = 0;
    seekCalls = 0;
    qoFileSafeWriter writer;
    ASSERT_TRUE(writer.begin(target.c_str())) << c.name;
    EXPECT_TRUE(writer.write("0123456789", 10)) << c.name;
    EXPECT_TRUE(writer.write("abc", 3)) << c.name;
    EXPECT_FALSE(writer.patch(c.at, "xyzw", 4)) << c.name;
    EXPECT_TRUE(writer.failed()) << c.name;
    EXPECT_FALSE(writer.write("more", 4)) << c.name;
    EXPECT_FALSE(writer.commit()) << c.name;
    EXPECT_EQ(qoFsTempFolder::bytesOf(target), old) << c.name;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"score.qom"}) << c.name;
  }
}

}  // namespace
