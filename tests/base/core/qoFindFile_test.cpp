/*
 * Runs the recursive search, the one-folder listings and the name sort, the first two against real
 * files made on disk. Each fixture test gets a new empty folder, fills it through file() and
 * folder(), and compares the answers with full paths built by path(). Listing order belongs to the
 * file system, so answers with several entries are compared as sorted copies. A search can be
 * stopped by a callback whose counters are static, so StopCounter::reset must run before such a
 * search. The sort tests work on lists in memory alone.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoTraceCapture.h"

namespace {

std::vector<std::string> textsOf(const qoStrList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.get(i).text());
  return texts;
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Removes a folder tree made by a test (plain API, Shift-JIS names).
void removeTree(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  // "*.*" matches names without a dot as well, such as the file "ソ\ソ". A folder that cannot be
  // listed skips the loop, and the result of the final removal is not looked at.
  HANDLE found = FindFirstFileA((folder + "\\*.*").c_str(), &entry);
  if (found != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      // Without this test the recursion would enter the folder itself and its parent. continue
      // still evaluates the loop condition, so the next entry is fetched.
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(found, &entry));
    // Closed before the removal, as an open search handle can hold the folder. RemoveDirectoryA
    // takes only an empty folder, so the contents go first.
    FindClose(found);
  }
  RemoveDirectoryA(folder.c_str());
}

// A fresh folder under the temporary folder, removed with all it holds.
class qoFindFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    static int serial = 0;
    // The process id keeps parallel runs apart and the serial keeps apart the tests of one
    // process: process 812 gets qoFindFile-812-1, then -2. GetTempPathA ends its answer with a
    // backslash, so none is added.
    root = std::string(temp) + "qoFindFile-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(++serial);
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
  }
  void TearDown() override { removeTree(root); }

  std::string path(const std::string& relative) const { return root + "\\" + relative; }
  void folder(const std::string& relative) {
    ASSERT_TRUE(CreateDirectoryA(path(relative).c_str(), nullptr)) << relative;
  }
  void file(const std::string& relative) {
    HANDLE h = CreateFileA(path(relative).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << relative;
    CloseHandle(h);
  }
  // The tree of most tests: "表" and "ソ" end in the trail byte 0x5C ('\').
  void makeTree() {
    file("a.TXT");
    file("b.txt");
    file("d.mid");
    folder("sub");
    file("sub\\c.txt");
    folder("sub\\deeper");
    file("sub\\deeper\\e.Txt");
    folder("表");
    file("表\\f.txt");
    folder("ソ");
    file("ソ\\表.txt");
    file("ソ\\ソ");
  }

  std::string root;
};

// The file's extension is lowered and the argument is taken as given: "txt" finds a.TXT and e.Txt,
// while "TXT" finds nothing. An empty extension takes every file, also "ソ\ソ", which has none, but
// no folders.
TEST_F(qoFindFileTest, FindMatchesTheLoweredExtensionAtAnyDepth) {
  makeTree();
  const std::vector<std::string> txt = {path("a.TXT"), path("b.txt"), path("sub\\c.txt"),
                                        path("sub\\deeper\\e.Txt"), path("表\\f.txt"),
                                        path("ソ\\表.txt")};
  struct Case {
    const char* extension;
    std::vector<std::string> expected;
  } cases[] = {
      {"txt", txt},
      {"TXT", {}},
      {"mid", {path("d.mid")}},
      {"", sorted({path("a.TXT"), path("b.txt"), path("d.mid"), path("sub\\c.txt"),
                   path("sub\\deeper\\e.Txt"), path("表\\f.txt"), path("ソ\\表.txt"),
                   path("ソ\\ソ")})},
  };
  for (const Case& c : cases) {
    qoStrList out;
    EXPECT_TRUE(qoFindFile().find(&out, root.c_str(), c.extension, nullptr, 0, true));
    EXPECT_EQ(sorted(textsOf(out)), sorted(c.expected)) << c.extension;
  }
}

TEST_F(qoFindFileTest, FindAppendsUnlessToldToClear) {
  file("x.txt");
  qoStrList out;
  out.append(qoStr("kept"));
  qoFindFile().find(&out, root.c_str(), "txt", nullptr, 0, false);
  EXPECT_EQ(textsOf(out), (std::vector<std::string>{"kept", path("x.txt")}));
  qoFindFile().find(&out, root.c_str(), "txt", nullptr, 0, true);
  EXPECT_EQ(textsOf(out), (std::vector<std::string>{path("x.txt")}));
}

TEST_F(qoFindFileTest, MissingFolderSearchesAsEmpty) {
  qoTraceCapture log;
  qoStrList out;
  // True means that no callback stopped the search, not that the folder exists.
  EXPECT_TRUE(qoFindFile().search(&out, path("missing").c_str(), "", nullptr, 0));
  EXPECT_EQ(out.count(), 0);
  EXPECT_TRUE(log.messages().empty());
}

struct StopCounter {
  static int calls;
  static int stopAt;
  static int lastUser;
  // Counts first and compares afterwards: after reset(4) calls one to three answer true and the
  // fourth false, so calls ends equal to stopAt on a stopped search.
  static bool next(intptr_t user) {
    lastUser = user;
    return ++calls < stopAt;
  }
  static void reset(int stop) {
    calls = 0;
    stopAt = stop;
    lastUser = 0;
  }
};
int StopCounter::calls = 0;
int StopCounter::stopAt = 0;
int StopCounter::lastUser = 0;

TEST_F(qoFindFileTest, CallbackIsAskedBeforeEveryEntryWithTheUserValue) {
  file("x.txt");
  file("y.txt");
  StopCounter::reset(1000);
  qoStrList out;
  EXPECT_TRUE(qoFindFile().search(&out, root.c_str(), "", StopCounter::next, 77));
  // ".", "..", x.txt and y.txt.
  EXPECT_EQ(StopCounter::calls, 4);
  EXPECT_EQ(StopCounter::lastUser, 77);
  EXPECT_EQ(out.count(), 2);
}

TEST_F(qoFindFileTest, CallbackStopKeepsWhatWasFoundAndFindWarns) {
  file("x.txt");
  file("y.txt");
  file("z.txt");
  // The system lists "." and ".." first: the fourth call comes after one file.
  StopCounter::reset(4);
  qoStrList out;
  EXPECT_FALSE(qoFindFile().search(&out, root.c_str(), "", StopCounter::next, 0));
  EXPECT_EQ(StopCounter::calls, 4);
  EXPECT_EQ(out.count(), 1);

  qoTraceCapture log;
  StopCounter::reset(3);
  out.clear();
  out.append(qoStr("kept"));
  // stopAt 3 lets "." and ".." pass and refuses the first file. find still answers true where
  // search answers false, and leaves a warning as the trace of the stop.
  EXPECT_TRUE(qoFindFile().find(&out, root.c_str(), "", StopCounter::next, 0, false));
  EXPECT_EQ(StopCounter::calls, 3);
  EXPECT_EQ(textsOf(out), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"W:qoFindFile:51"}));
}

TEST_F(qoFindFileTest, StopInsideASubFolderEndsTheWholeSearch) {
  folder("sub");
  file("sub\\f1.txt");
  file("sub\\f2.txt");
  file("sub\\f3.txt");
  // Top: ".", "..", sub (3 calls); sub: ".", "..", then one file before the stop.
  StopCounter::reset(7);
  qoStrList out;
  // Six calls pass and the seventh refuses the second file. The false answer has to travel from
  // the sub folder's level up to the caller.
  EXPECT_FALSE(qoFindFile().search(&out, root.c_str(), "txt", StopCounter::next, 0));
  EXPECT_EQ(StopCounter::calls, 7);
  EXPECT_EQ(out.count(), 1);
}

TEST_F(qoFindFileTest, ListSubfoldersGivesNamesAndPathsAtTheSameIndex) {
  makeTree();
  qoStrList names, paths;
  names.append(qoStr("old"));
  paths.append(qoStr("old"));
  EXPECT_TRUE(qoFindFile().listSubfolders(&names, &paths, root.c_str()));
  ASSERT_EQ(names.count(), paths.count());
  for (int i = 0; i < names.count(); ++i)
    EXPECT_EQ(std::string(paths.get(i).text()), path(names.get(i).text()));
  // Direct sub folders only: "sub\deeper" is absent, and the entry "old" was cleared.
  EXPECT_EQ(sorted(textsOf(names)), sorted({"sub", "表", "ソ"}));
}

TEST_F(qoFindFileTest, ListSubfoldersOfAMissingFolderFailsWithError149) {
  qoTraceCapture log;
  qoStrList names, paths;
  names.append(qoStr("old"));
  paths.append(qoStr("old"));
  EXPECT_FALSE(qoFindFile().listSubfolders(&names, &paths, path("missing").c_str()));
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(paths.count(), 0);
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qoFindFile:149"}));
}

TEST_F(qoFindFileTest, ListFilesTakesFilesOfOneFolderOnly) {
  makeTree();
  qoStrList out;
  out.append(qoStr("old"));
  EXPECT_TRUE(qoFindFile().listFiles(&out, root.c_str(), "*.*"));
  EXPECT_EQ(sorted(textsOf(out)), sorted({path("a.TXT"), path("b.txt"), path("d.mid")}));
  // The folder path ends in the byte 0x5C of "ソ". Taking that byte for a closing separator would
  // leave out the real one and look in the wrong place.
  EXPECT_TRUE(qoFindFile().listFiles(&out, path("ソ").c_str(), "*.txt"));
  EXPECT_EQ(textsOf(out), (std::vector<std::string>{path("ソ\\表.txt")}));
}

TEST_F(qoFindFileTest, ListFilesOfFoldersOnlyIsEmptyAndOfAMissingFolderFalse) {
  folder("one");
  folder("two");
  qoTraceCapture log;
  qoStrList out;
  // The list ends empty here and for the missing folder below. Neither call logs, so the answer,
  // true or false, is what tells them apart.
  EXPECT_TRUE(qoFindFile().listFiles(&out, root.c_str(), "*.*"));
  EXPECT_EQ(out.count(), 0);
  out.append(qoStr("old"));
  EXPECT_FALSE(qoFindFile().listFiles(&out, path("missing").c_str(), "*.*"));
  EXPECT_EQ(out.count(), 0);
  EXPECT_TRUE(log.messages().empty());
}

TEST(qoFindFileSort, SortsByUnsignedBytesWithoutCaseFolding) {
  qoStrList list;
  // Compared as signed chars, 0x83 would be -125 and "ソ" would come before "B".
  for (const char* t : {"ab", "表", "B", "a", "", "ソ"}) list.append(qoStr(t));
  EXPECT_TRUE(qoFindFile().sortByName(&list));
  // "ソ" is 0x83 0x5C and "表" 0x95 0x5C: after every ASCII text.
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"", "B", "a", "ab", "ソ", "表"}));
}

TEST(qoFindFileSort, CompareNamesAnswersMinusOneZeroOrOne) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"abc", "abc", 0}, {"a", "ab", -1}, {"ab", "a", 1}, {"B", "a", -1},
      {"z", "表", -1},   {"\xFF", "\x80", 1}, {"", "", 0},
  };
  for (const Case& c : cases) {
    qoStr a(c.a), b(c.b);
    // Exactly -1, 0 or 1 is required, not just the sign. A text that is the start of another comes
    // first: "a" against "ab" gives -1.
    EXPECT_EQ(qoFindFile::compareNames(&a, &b), c.expected) << c.a << " / " << c.b;
  }
}

}  // namespace
