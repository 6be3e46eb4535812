#include "qoTrace.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "qoTraceCapture.h"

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
