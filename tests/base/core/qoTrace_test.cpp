#include "qoTrace.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "qoRenderThread.h"
#include "qoTraceCapture.h"
#include "qoTraceRender.h"

namespace {

// "YYYY-MM-DD hh:mm:ss": digits everywhere except the separators.
bool isTimestamp(const std::string& t) {
  const std::string shape = "0000-00-00 00:00:00";
  if (t.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == '0' ? !isdigit((unsigned char)t[i]) : t[i] != shape[i]) return false;
  }
  return true;
}

std::string tempFolder() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return folder;
}

bool fileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A fresh empty folder, made the current one, for the tests that run in a
// child process.
std::string freshFolder(const char* name) {
  std::string folder = tempFolder() + name + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  SetCurrentDirectoryA(folder.c_str());
  return folder;
}

// Ends the child process after removing its folder.
void exitChild(const std::string& folder, bool passed) {
  SetCurrentDirectoryA(tempFolder().c_str());
  DeleteFileA((folder + "\\trace.log").c_str());
  RemoveDirectoryA(folder.c_str());
  exit(passed ? 0 : 1);
}

}  // namespace

// The log is off until the first traceOpen: checked in a child process, where
// no other test has opened it yet.
TEST(qoTraceDeathTest, BeforeOpenNothingIsWritten) {
  EXPECT_EXIT(
      {
        std::string folder = freshFolder("qoTraceOff");
        bool ok = traceLog("E:%s:%d\n", "qoString", 125) && traceLogRaw("raw\n");
        bool created = fileExists(folder + "\\trace.log");
        exitChild(folder, ok && !created);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(qoTraceDeathTest, FailedOpenLeavesLoggingOff) {
  EXPECT_EXIT(
      {
        std::string folder = freshFolder("qoTraceFail");
        bool opened = traceOpen((folder + "\\missing\\x.log").c_str());
        // Still off: answers true although the path cannot be opened.
        bool ok = traceLog("E:%s:%d\n", "qoString", 125);
        exitChild(folder, !opened && ok && !fileExists(folder + "\\trace.log"));
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(qoTrace, OpenEmptiesTheFile) {
  qoTraceCapture log;
  FILE* f = fopen(log.path.c_str(), "w");
  fputs("old content\n", f);
  fclose(f);
  ASSERT_TRUE(traceOpen(log.path.c_str()));
  EXPECT_EQ(log.contents(), "");
}

TEST(qoTrace, ErrorLineHasQuotedTimeThenMessage) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  EXPECT_TRUE(traceLog("E:%s:%d\n", "qoString", 125));
  std::string text = log.contents();
  ASSERT_EQ(text.size(), 22 + std::string("E:qoString:125\r\n").size()) << text;
  EXPECT_EQ(text[0], '"');
  EXPECT_TRUE(isTimestamp(text.substr(1, 19))) << text;
  EXPECT_EQ(text.substr(20), "\" E:qoString:125\r\n");
}

TEST(qoTrace, LinesAreAppended) {
  qoTraceCapture log;
  traceLog("W:%s:%d\n", "qoString", 185);
  traceLogRaw("[%d] %s\n", 0, "MIDI MAPPER");
  traceLog("E:%s:%d\n", "qoReg", 7);
  EXPECT_EQ(log.messages(),
            (std::vector<std::string>{"W:qoString:185", "[0] MIDI MAPPER", "E:qoReg:7"}));
}

TEST(qoTrace, RawLinesCarryNoTime) {
  qoTraceCapture log;
  EXPECT_TRUE(traceLogRaw("status:%d\n", 3));
  EXPECT_EQ(log.contents(), "status:3\r\n");
}

TEST(qoTrace, SecondOpenOfTheSamePathEmptiesAgain) {
  qoTraceCapture log;
  traceLog("E:%s:%d\n", "qoString", 125);
  ASSERT_NE(log.contents(), "");
  EXPECT_TRUE(traceOpen(log.path.c_str()));
  EXPECT_EQ(log.contents(), "");
}

TEST(qoTrace, OpenOfAMissingFolderFailsAndLogsNowFail) {
  qoTraceCapture log;
  std::string bad = tempFolder() + "qoTraceNoSuchFolder\\x.log";
  EXPECT_FALSE(traceOpen(bad.c_str()));
  // Logging stays on, but the path was replaced: each line is lost.
  EXPECT_FALSE(traceLog("E:%s:%d\n", "qoString", 125));
  EXPECT_FALSE(traceLogRaw("x\n"));
  EXPECT_FALSE(fileExists(bad));
  // The next successful open recovers.
  EXPECT_TRUE(traceOpen(log.path.c_str()));
  EXPECT_TRUE(traceLog("E:%s:%d\n", "qoString", 126));
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qoString:126"}));
}

TEST(qoTrace, ShiftJisPath) {
  std::string path = tempFolder() + "表ソ.log";  // trail bytes 0x5C in the name
  ASSERT_TRUE(traceOpen(path.c_str()));
  traceLogRaw("x\n");
  EXPECT_TRUE(fileExists(path));
  DeleteFileA(path.c_str());
}

TEST(qoTrace, LongMessageIsCutNotOverflowed) {
  qoTraceCapture log;
  std::string longText(3000, 'a');
  EXPECT_TRUE(traceLog("%s", longText.c_str()));
  ASSERT_EQ(log.messages().size(), 1u);
  EXPECT_EQ(log.messages()[0], std::string(1023, 'a'));
  // The raw form has no limit.
  ASSERT_TRUE(traceOpen(log.path.c_str()));
  EXPECT_TRUE(traceLogRaw("%s", longText.c_str()));
  EXPECT_EQ(log.contents(), longText);
}

TEST(qoTrace, TimestampIsTheLocalTime) {
  char stamp[20];
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  EXPECT_TRUE(traceTimestamp(stamp));
  GetLocalTime(&after);
  ASSERT_TRUE(isTimestamp(stamp)) << stamp;
  char expectBefore[20], expectAfter[20];
  snprintf(expectBefore, 20, "%04d-%02d-%02d %02d:%02d:%02d", before.wYear, before.wMonth,
           before.wDay, before.wHour, before.wMinute, before.wSecond);
  snprintf(expectAfter, 20, "%04d-%02d-%02d %02d:%02d:%02d", after.wYear, after.wMonth, after.wDay,
           after.wHour, after.wMinute, after.wSecond);
  EXPECT_GE(std::string(stamp), expectBefore);
  EXPECT_LE(std::string(stamp), expectAfter);
}

TEST(qoTrace, DebugTraceWritesNothing) {
  qoTraceCapture log;
  EXPECT_TRUE(debugTrace("%08d TEMPO bpm:%lf\n", 480, 120.0));
  EXPECT_EQ(log.contents(), "");
}

// A render thread never writes the file: its lines wait, in order, for a
// thread outside to write them; scopes nest, and the mark is the thread's
// own.
TEST(qoTrace, RenderThreadLinesWaitForTheFlush) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  EXPECT_FALSE(qoRenderThread::current());
  int flushedInside = -1;
  bool markedAfterInner = false, markedAfterOuter = true;
  DWORD errorKept = 0;
  std::thread render([&] {
    qoRenderThread::Scope outer;
    {
      qoRenderThread::Scope inner;
      SetLastError(1234);
      traceLog("E:%s:%d\n", "first", 1);
      errorKept = GetLastError();
    }
    markedAfterInner = qoRenderThread::current();
    traceLogRaw("raw %d\n", 2);
    traceLog("E:%s:%d\n", "third", 3);
    flushedInside = traceFlushRender();  // a render thread cannot flush
  });
  render.join();
  EXPECT_TRUE(markedAfterInner);
  EXPECT_EQ(1234u, errorKept);
  EXPECT_EQ(0, flushedInside);
  EXPECT_FALSE(qoRenderThread::current());
  EXPECT_EQ("", log.contents());
  EXPECT_EQ(3, traceRenderPending());

  EXPECT_EQ(3, traceFlushRender());
  EXPECT_EQ(0, traceRenderPending());
  const std::vector<std::string> lines = log.messages();
  ASSERT_EQ(3u, lines.size()) << log.contents();
  EXPECT_EQ("E:first:1", lines[0]);
  EXPECT_EQ("raw 2", lines[1]);
  EXPECT_EQ("E:third:3", lines[2]);

  // Out of every scope the thread writes at once again.
  std::thread after([&] {
    { qoRenderThread::Scope once; }
    markedAfterOuter = qoRenderThread::current();
    traceLog("E:%s:%d\n", "direct", 4);
  });
  after.join();
  EXPECT_FALSE(markedAfterOuter);
  EXPECT_EQ(4u, log.messages().size());
  EXPECT_EQ(0, traceFlushRender());
}

// Render threads logging at once, more than the store holds: each
// thread's kept lines come out in its own order, and the rest is one line.
TEST(qoTrace, RenderLinesBeyondTheStoreAreCountedAsOneLine) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  const int each = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([t] {
      qoRenderThread::Scope render;
      for (int i = 0; i < each; ++i) traceLog("E:t%d:%d\n", t, i);
    });
  }
  for (std::thread& t : threads) t.join();
  const int kept = traceRenderPending();
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 2 * each);
  EXPECT_EQ(kept, traceFlushRender());
  const std::vector<std::string> lines = log.messages();
  ASSERT_EQ((size_t)kept + 1, lines.size());
  EXPECT_EQ("E:qoTrace:1", lines.back());
  int last[2] = {-1, -1};
  for (int i = 0; i < kept; ++i) {
    int t = -1, n = -1;
    ASSERT_EQ(2, sscanf(lines[i].c_str(), "E:t%d:%d", &t, &n)) << lines[i];
    ASSERT_TRUE(t == 0 || t == 1);
    EXPECT_GT(n, last[t]) << lines[i];
    last[t] = n;
  }
}
