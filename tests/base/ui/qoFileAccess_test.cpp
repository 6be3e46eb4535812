/*
 * Checks the file-access class with its dialogs, boxes and program starts replaced by scripted
 * functions, while file and folder operations run on a real scratch folder. The fakes read their
 * answers from the shared script object and record there what they were given; SetUp resets it, so
 * a test fills it in afterwards and then inspects it. Many names hold Shift-JIS characters whose
 * second byte equals a backslash, which shows up code that splits paths byte by byte. Failures are
 * also checked through the trace lines that a qoTraceCapture collects while it is in scope.
 */
#include <gtest/gtest.h>

#include "qoFileAccessApi.h"
#include <winioctl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoStrList.h"
#include "../core/qoTraceCapture.h"

// Shift-JIS names whose second byte is '\': 表 is 0x95 0x5C, ソ is 0x83 0x5C.
static_assert(sizeof("表") == 3 && "表"[1] == '\\', "表 must be Shift-JIS at run time");
// A size of 3 is two bytes plus the NUL. With UTF-8 strings it would be 4, and the tests would no
// longer reach the trail-byte cases they are written for.
static_assert(sizeof("ソ") == 3 && "ソ"[1] == '\\', "ソ must be Shift-JIS at run time");

// Copies by length instead of stopping at the first NUL, so a stray NUL inside a result makes the
// comparison fail.
static std::string str(const qoStr& s) { return std::string(s.text(), s.length()); }

static qoStrList list(std::initializer_list<const char*> texts) {
  qoStrList out;
  for (const char* t : texts) out.append(qoStr(t));
  return out;
}

// A made-up handle that the fakes only record, so a test can see whether the owner was passed on.
static const HWND kOwner = (HWND)(intptr_t)0x1234;

// ---- The scripted system calls ----

struct DialogCall {
  int calls = 0;
  bool save = false;
  HWND owner = nullptr;
  DWORD structSize = 0;
  // Kept to compare addresses, which shows whether the caller's own buffer was handed over. The
  // bytes are copied into filter during the call.
  const char* filterAddress = nullptr;
  std::string filter;  // every byte up to and with the final NUL
  DWORD filterIndex = 0;
  std::string initial;
  DWORD maxFile = 0;
  std::string title;
  DWORD flags = 0;
  // True when the dialog fields that are not recorded one by one are all zero or null, so nothing
  // uninitialised reaches the system.
  bool otherFieldsEmpty = false;
};

struct DialogScript {
  BOOL confirm = TRUE;
  std::string path;
  // Counted from 1, as the Windows dialogs do; 0 stands for the custom filter there.
  DWORD filterIndex = 1;
  std::string moveCurrentTo;  // the user browsing elsewhere
};

struct BoxCall {
  HWND owner;
  std::string text, caption;
  UINT style;
};

struct ShellCall {
  DWORD size;
  ULONG mask;
  HWND owner;
  std::string verb, file, folder;
  // Tells a null folder from an empty one, since both are stored as an empty string in folder.
  bool folderNull;
  int show;
};

// The defaults describe success: the dialog is confirmed, boxes answer Yes, the shell call works,
// and the find and run answers lie above the range Windows uses for errors. A test sets only the
// part it wants to differ.
struct Script {
  DialogCall dialog;
  DialogScript dialogAnswer;
  BROWSEINFOA browse;
  std::string browseTitle;
  std::string browseAnswer;  // empty: cancel
  int browseCalls = 0;
  std::vector<BoxCall> boxes;
  int boxAnswer = IDYES;
  std::vector<ShellCall> shell;
  BOOL shellAnswer = TRUE;
  std::string findFile, findFolder;
  INT_PTR findAnswer = 42;
  std::vector<std::string> commands;
  // The current folder at the moment of each start, one entry per entry in commands.
  std::vector<std::string> folderAtRun;
  UINT runShow = 0;
  UINT runAnswer = 33;
};
static Script script;

// Walks from string to string until it meets an empty one. The pair for Text and txt takes 13 + 6
// = 19 bytes, so p stops at offset 19 and 20 bytes are returned with the final NUL. A filter
// lacking that closing NUL would be read past its end.
static std::string filterBytes(const char* filter) {
  if (!filter) return "";
  const char* p = filter;
  while (*p) p += strlen(p) + 1;
  return std::string(filter, p - filter + 1);
}

// Shared by the open and save fakes. The inputs are recorded before any answer is written, because
// the path buffer and the filter index serve as both input and output.
static BOOL dialog(OPENFILENAMEA* ofn, bool save) {
  DialogCall& c = script.dialog;
  ++c.calls;
  c.save = save;
  c.owner = ofn->hwndOwner;
  c.structSize = ofn->lStructSize;
  c.filterAddress = ofn->lpstrFilter;
  c.filter = filterBytes(ofn->lpstrFilter);
  c.filterIndex = ofn->nFilterIndex;
  c.initial = ofn->lpstrFile ? ofn->lpstrFile : "";
  c.maxFile = ofn->nMaxFile;
  // The marker keeps a missing title apart from an empty one.
  c.title = ofn->lpstrTitle ? ofn->lpstrTitle : "(null)";
  c.flags = ofn->Flags;
  c.otherFieldsEmpty = !ofn->hInstance && !ofn->lpstrCustomFilter && !ofn->lpstrFileTitle &&
                       !ofn->lpstrInitialDir && !ofn->lpstrDefExt && !ofn->lpfnHook &&
                       !ofn->lCustData && !ofn->lpTemplateName;
  const DialogScript& a = script.dialogAnswer;
  // Done before the cancel check, so that a cancelled dialog can leave the process in another
  // folder too.
  if (!a.moveCurrentTo.empty()) SetCurrentDirectoryA(a.moveCurrentTo.c_str());
  if (!a.confirm) return FALSE;
  // Bounded by the size the caller declared. On cancel the buffer keeps its initial text.
  snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", a.path.c_str());
  ofn->nFilterIndex = a.filterIndex;
  return TRUE;
}
static BOOL WINAPI fakeOpen(OPENFILENAMEA* ofn) { return dialog(ofn, false); }
static BOOL WINAPI fakeSave(OPENFILENAMEA* ofn) { return dialog(ofn, true); }

static PIDLIST_ABSOLUTE WINAPI fakeBrowse(BROWSEINFOA* info) {
  ++script.browseCalls;
  // A shallow copy, so its pointers may be stale after the call. The title is therefore copied on
  // its own, and the other pointers are only compared with null.
  script.browse = *info;
  script.browseTitle = info->lpszTitle ? info->lpszTitle : "(null)";
  if (script.browseAnswer.empty()) return nullptr;
  // Returns a newly allocated item list, as the real call does; the code that receives it has to
  // free it.
  return ILCreateFromPathA(script.browseAnswer.c_str());
}

static int WINAPI fakeBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  script.boxes.push_back({owner, text ? text : "", caption ? caption : "", style});
  return script.boxAnswer;
}
// Sends boxes from the message-box service to the same record as boxes shown through the API
// table, so tests look in one place for either route.
static int serviceBox(HWND__* owner, const char* text, const char* caption, unsigned style) {
  return fakeBox(owner, text, caption, style);
}

static BOOL WINAPI fakeShell(SHELLEXECUTEINFOA* info) {
  script.shell.push_back({info->cbSize, info->fMask, info->hwnd,
                          info->lpVerb ? info->lpVerb : "(null)", info->lpFile ? info->lpFile : "",
                          info->lpDirectory ? info->lpDirectory : "", info->lpDirectory == nullptr,
                          info->nShow});
  return script.shellAnswer;
}

static HINSTANCE WINAPI fakeFind(LPCSTR file, LPCSTR folder, LPSTR result) {
  script.findFile = file ? file : "(null)";
  script.findFolder = folder ? folder : "(null)";
  // The real call fills this buffer with the program's path; an empty result leaves the return
  // value as the sole answer.
  result[0] = 0;
  return (HINSTANCE)script.findAnswer;
}

static UINT WINAPI fakeRun(LPCSTR command, UINT show) {
  script.commands.push_back(command);
  char here[MAX_PATH] = {0};
  // This call takes no folder argument, so the current folder is what shows where the program
  // would start.
  GetCurrentDirectoryA(MAX_PATH, here);
  script.folderAtRun.push_back(here);
  script.runShow = show;
  return script.runAnswer;
}

// Filled by position: the order must follow the members of qoFileAccessApi.
static const qoFileAccessApi fakeApi = {fakeOpen, fakeSave, fakeBrowse, fakeBox,
                                        fakeShell, fakeFind, fakeRun};

// ---- Files in a scratch folder ----

static void writeFile(const std::string& path, const std::string& bytes) {
  // Binary mode stores line ends and zero bytes exactly as given, which the checksum and
  // first-line tests depend on.
  FILE* f = fopen(path.c_str(), "wb");
  // A failed ASSERT leaves only this helper. The calling test runs on and fails at its own checks.
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

static std::string readFile(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  // A text instead of an empty string, so a missing file cannot pass for an empty one.
  if (!f) return "(missing)";
  // Held as int so that a 0xFF byte differs from EOF and does not end the reading early.
  int c;
  while ((c = fgetc(f)) != EOF) bytes += (char)c;
  fclose(f);
  return bytes;
}

static bool isFolder(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

static bool isFile(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// The names in a folder as stored, sorted.
static std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA e;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &e);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    // The stored spelling is kept, which lets a test see a change of case that Windows ignores
    // when opening files.
    std::string n = e.cFileName;
    if (n != "." && n != "..") names.push_back(n);
  } while (FindNextFileA(h, &e));
  FindClose(h);
  // Byte order: capitals come before small letters, and ソ (0x83) before 表 (0x95). Expected lists
  // have to be written in that order.
  std::sort(names.begin(), names.end());
  return names;
}

// Independent of the code under test, so a failing deleteFolder cannot
// leave the scratch folder behind.
static void removeTree(const std::string& folder) {
  WIN32_FIND_DATAA e;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &e);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = e.cFileName;
      if (n == "." || n == "..") continue;
      std::string path = folder + "\\" + n;
      // Windows refuses to delete a read-only file, and one test leaves such a file behind.
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (e.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(path);
      } else {
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(h, &e));
    // The search handle is closed before the folder is removed, since an open one keeps the folder
    // in use.
    FindClose(h);
  }
  RemoveDirectoryA(folder.c_str());
}

// For tests that care about one line while others may be logged as well; the whole line has to
// match.
static bool hasLine(const qoTraceCapture& log, const std::string& line) {
  std::vector<std::string> lines = log.messages();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every test runs against the scripted system calls (no dialog, box or
// program can appear) in a scratch folder of its own.
class qoFileAccessTest : public testing::Test {
protected:
  qoFileAccess files;
  std::string root;
  const qoFileAccessApi* previousApi = nullptr;

  void SetUp() override {
    // Clears what the previous test recorded and scripted, before the fakes can be called.
    script = Script();
    previousApi = qoFileAccess::installApi(&fakeApi);
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    static int serial = 0;
    // The process number separates test programs running at the same time, and the serial number
    // separates tests within one program.
    root = std::string(temp) + "qoFileAccess_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
  }

  void TearDown() override {
    removeTree(root);
    qoFileAccess::installApi(previousApi);
  }

  std::string at(const std::string& relative) const { return root + "\\" + relative; }
};

// ---- Filter buffer ----

TEST_F(qoFileAccessTest, BuildFilterWritesPairsAndTheFinalNul) {
  char buffer[128];
  // The fill byte makes it visible how far the function wrote.
  memset(buffer, 'x', sizeof buffer);
  EXPECT_TRUE(files.buildFilter(buffer, sizeof buffer, list({"Text", "全てのﾌｧｲﾙ"}),
                                list({"txt", "*"})));
  // The literal's own closing NUL serves as the final NUL of the list, so sizeof covers exactly
  // the bytes expected. The extension * turns into the pattern *.* in both halves of its pair.
  const char expected[] = "Text (*.txt)\0*.txt\0全てのﾌｧｲﾙ (*.*)\0*.*\0";
  EXPECT_EQ(std::string(buffer, sizeof expected), std::string(expected, sizeof expected));
  EXPECT_EQ(buffer[sizeof expected], 'x');
}

TEST_F(qoFileAccessTest, BuildFilterLeavesOutEntriesThatDoNotFit) {
  // "Text (*.txt)\0*.txt\0" is 19 bytes; with the final NUL 20.
  struct Case {
    unsigned size;
    std::string expected;
  } cases[] = {
      {20, std::string("Text (*.txt)\0*.txt\0\0", 20)},
      {19, std::string("\0", 1)},
      {1, std::string("\0", 1)},
      {0, ""},
  };
  for (const Case& c : cases) {
    char buffer[64];
    memset(buffer, 'x', sizeof buffer);
    // Both entries need 19 bytes. With 20 the first one just fits beside the final NUL; with 19 it
    // is left out whole rather than cut; with 0 not even the NUL is written. The call returns true
    // in each case.
    EXPECT_TRUE(files.buildFilter(buffer, c.size, list({"Text", "Song"}), list({"txt", "mid"})));
    EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected) << c.size;
    EXPECT_EQ(buffer[c.expected.size()], 'x') << "wrote past the entries, size " << c.size;
    for (unsigned i = c.size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'x') << c.size;
  }
}

// ---- Existence ----

TEST_F(qoFileAccessTest, ExistsAndFolderExists) {
  ASSERT_TRUE(CreateDirectoryA(at("dir").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(at("表").c_str(), nullptr));
  writeFile(at("file.txt"), "a");
  writeFile(at("ソ"), "b");
  // exists: 1 or 0; -1 where only the system decides (a trailing backslash).
  struct Case {
    std::string path;
    int exists;
    bool folderExists;
  } cases[] = {
      {at("dir"), 1, true},
      {at("dir\\"), -1, true},
      {at("dir\\\\\\"), -1, true},
      {at("file.txt"), 1, false},  // a file is no folder
      {at("file.txt\\"), -1, false},
      {at("missing"), 0, false},
      {at("表"), 1, true},  // ends in the trail byte 0x5C: not trimmed
      {at("表\\"), -1, true},
      {at("ソ"), 1, false},  // a file whose name ends in the trail byte 0x5C
      {at("*.txt"), 1, false},  // the pattern finds a file only
      {at("d*"), 1, true},
      {"", 0, false},
      {"C:\\", -1, true},  // the root holds entries
      {"C:", -1, true},
  };
  for (const Case& c : cases) {
    // A trailing backslash or a bare drive gets no fixed expectation from exists, so that half of
    // the check is skipped for -1.
    if (c.exists >= 0) {
      EXPECT_EQ(files.exists(c.path.c_str()), c.exists == 1) << c.path;
    }
    EXPECT_EQ(files.folderExists(c.path.c_str()), c.folderExists) << c.path;
  }
}

// ---- Creating folder paths ----

TEST_F(qoFileAccessTest, CreateFolderPathCreatesEveryMissingFolder) {
  EXPECT_TRUE(files.createFolderPath(at("a\\b\\").c_str()));
  EXPECT_TRUE(isFolder(at("a")));
  EXPECT_TRUE(isFolder(at("a\\b")));
  // Folders that are already there count as success, with or without a trailing backslash.
  EXPECT_TRUE(files.createFolderPath(at("a\\b\\").c_str()));
  EXPECT_TRUE(files.createFolderPath(at("a\\b").c_str()));
}

TEST_F(qoFileAccessTest, CreateFolderPathSplitsOnlyAtRealBackslashes) {
  ASSERT_TRUE(CreateDirectoryA(at("表").c_str(), nullptr));
  // Below the scratch folder this path has two separators but four trail bytes with the same
  // value. Splitting at a trail byte would leave a folder named by a lone lead byte, which the
  // listings below would show.
  EXPECT_TRUE(files.createFolderPath(at("表\\ソ\\表ソ").c_str()));
  EXPECT_TRUE(isFolder(at("表\\ソ")));
  EXPECT_TRUE(isFolder(at("表\\ソ\\表ソ")));
  EXPECT_TRUE(files.createFolderPath(at("ソ\\x\\").c_str()));
  EXPECT_TRUE(isFolder(at("ソ\\x")));
  // Nothing was made from the lead bytes alone.
  EXPECT_EQ(entries(root), (std::vector<std::string>{"ソ", "表"}));
  EXPECT_EQ(entries(at("表")), (std::vector<std::string>{"ソ"}));
}

TEST_F(qoFileAccessTest, CreateFolderPathFailsWhereAFileStands) {
  writeFile(at("file.txt"), "keep");
  writeFile(at("表"), "keep");
  // The blocking file is the last component, the last one before a backslash, or a parent of the
  // wanted folder. Each case must give exactly one trace line, however deep the path goes.
  const std::string cases[] = {at("file.txt"), at("file.txt\\"), at("file.txt\\sub"), at("表"),
                               at("表\\sub")};
  for (const std::string& path : cases) {
    qoTraceCapture log;
    EXPECT_FALSE(files.createFolderPath(path.c_str())) << path;
    EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qoFileAccess:202"}) << path;
  }
  EXPECT_EQ(readFile(at("file.txt")), "keep");
  EXPECT_EQ(readFile(at("表")), "keep");
  EXPECT_EQ(entries(root), (std::vector<std::string>{"file.txt", "表"}));
}

TEST_F(qoFileAccessTest, CreateFolderPathFailsAtTheEmptyFirstComponentOfANetworkPath) {
  qoTraceCapture log;
  // The path starts with two backslashes, so the text before the second one is empty and creation
  // stops there.
  EXPECT_FALSE(files.createFolderPath("\\\\qoNoSuchHost\\share\\x"));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qoFileAccess:202"});
  EXPECT_FALSE(files.createFolderPath(""));
}

// ---- Files ----

TEST_F(qoFileAccessTest, FileOperationsWithShiftJisNames) {
  ASSERT_TRUE(CreateDirectoryA(at("表").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(at("ソ").c_str(), nullptr));
  // The trail byte stands before the extension, at the very end of the name, and in the middle.
  const char* names[] = {"表.txt", "ソ", "a表ソb.dat"};
  for (const char* name : names) {
    std::string source = at(std::string("表\\") + name);
    std::string copy = at(std::string("ソ\\") + name);
    std::string moved = at(std::string("ソ\\m") + name);
    std::string renamed = at(std::string("表\\r") + name);
    writeFile(source, name);

    // Destination first.
    EXPECT_TRUE(files.copyFile(copy.c_str(), source.c_str())) << name;
    EXPECT_EQ(readFile(copy), name);
    EXPECT_EQ(readFile(source), name);
    // The source gets new content so that the second copy can prove it replaced the first.
    writeFile(source, "newer");
    EXPECT_TRUE(files.copyFile(copy.c_str(), source.c_str())) << "overwrites";
    EXPECT_EQ(readFile(copy), "newer");

    // Source first.
    EXPECT_TRUE(files.moveFile(copy.c_str(), moved.c_str())) << name;
    EXPECT_FALSE(isFile(copy));
    EXPECT_EQ(readFile(moved), "newer");
    EXPECT_TRUE(files.renameFile(source.c_str(), renamed.c_str())) << name;
    EXPECT_FALSE(isFile(source));
    EXPECT_TRUE(isFile(renamed));

    EXPECT_TRUE(files.deleteFile(moved.c_str()));
    EXPECT_TRUE(files.deleteFile(renamed.c_str()));
    // The second delete of the same file must report failure, because nothing is left to delete.
    EXPECT_FALSE(files.deleteFile(renamed.c_str()));
    // By now the copy has been moved away and the source renamed, so neither path exists.
    EXPECT_FALSE(files.copyFile(copy.c_str(), source.c_str())) << "no source";
  }
  EXPECT_TRUE(entries(at("表")).empty());
  EXPECT_TRUE(entries(at("ソ")).empty());
}

// ---- Folder trees ----

class qoFileAccessTreeTest : public qoFileAccessTest {
protected:
  // src: Data.TXT, noext, 表.txt, sub\x.bin, sub\ソ\deep.dat, empty\ .
  void makeTree() {
    // Parents come before children, because CreateDirectoryA makes a single level at a time.
    for (const char* folder : {"src", "src\\sub", "src\\sub\\ソ", "src\\empty"}) {
      ASSERT_TRUE(CreateDirectoryA(at(folder).c_str(), nullptr)) << folder;
    }
    writeFile(at("src\\Data.TXT"), "data");
    writeFile(at("src\\noext"), "plain");
    writeFile(at("src\\表.txt"), "hyou");
    // The length is given explicitly since the first byte is zero; without it the file would be
    // empty.
    writeFile(at("src\\sub\\x.bin"), std::string("\x00\x01\x02", 3));
    writeFile(at("src\\sub\\ソ\\deep.dat"), "deep");
  }

  // The trace line written once for each folder copied, source first, although copyFolder takes
  // the destination first.
  std::string copyLine(const std::string& from, const std::string& to) {
    return "フォルダのコピー「" + from + "」→「" + to + "」";
  }
};

TEST_F(qoFileAccessTreeTest, CopyFolderCopiesTheWholeTree) {
  makeTree();
  // Neither dst nor the folder below it exists, so the copy has to create the whole destination
  // path.
  std::string to = at("dst\\表");
  qoTraceCapture log;
  EXPECT_TRUE(files.copyFolder(to.c_str(), at("src").c_str()));
  // Data.TXT arrives as Data.txt: the copy puts the extension in lower case and leaves the rest of
  // the name alone. A file without an extension keeps its name.
  EXPECT_EQ(entries(to),
            (std::vector<std::string>{"Data.txt", "empty", "noext", "sub", "表.txt"}));
  EXPECT_EQ(readFile(to + "\\Data.txt"), "data");
  EXPECT_EQ(readFile(to + "\\noext"), "plain");
  EXPECT_EQ(readFile(to + "\\表.txt"), "hyou");
  EXPECT_EQ(readFile(to + "\\sub\\x.bin"), std::string("\x00\x01\x02", 3));
  EXPECT_EQ(readFile(to + "\\sub\\ソ\\deep.dat"), "deep");
  EXPECT_TRUE(isFolder(to + "\\empty"));
  EXPECT_TRUE(entries(to + "\\empty").empty());
  // The source is untouched.
  EXPECT_EQ(entries(at("src")),
            (std::vector<std::string>{"Data.TXT", "empty", "noext", "sub", "表.txt"}));

  std::vector<std::string> lines = log.messages();
  // Sub-folders are visited in the order the file system lists them, so both sides are sorted
  // before comparing.
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> expected = {
      copyLine(at("src"), to),
      copyLine(at("src\\sub"), to + "\\sub"),
      copyLine(at("src\\sub\\ソ"), to + "\\sub\\ソ"),
      copyLine(at("src\\empty"), to + "\\empty"),
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

TEST_F(qoFileAccessTreeTest, CopyFolderOfAnEmptyFolder) {
  ASSERT_TRUE(CreateDirectoryA(at("ソ").c_str(), nullptr));
  qoTraceCapture log;
  EXPECT_TRUE(files.copyFolder(at("out\\表").c_str(), at("ソ").c_str()));
  // An empty source still gets its trace line and its destination folder.
  EXPECT_EQ(log.messages(), std::vector<std::string>{copyLine(at("ソ"), at("out\\表"))});
  EXPECT_TRUE(isFolder(at("out\\表")));
  EXPECT_TRUE(entries(at("out\\表")).empty());
}

TEST_F(qoFileAccessTreeTest, CopyFolderErrors) {
  makeTree();
  {
    // The source is missing: the destination is made, the listing fails.
    qoTraceCapture log;
    EXPECT_FALSE(files.copyFolder(at("d1").c_str(), at("missing").c_str()));
    EXPECT_EQ(log.messages(), (std::vector<std::string>{copyLine(at("missing"), at("d1")),
                                                        "E:qoFileAccess:912"}));
  }
  {
    // A file stands where the destination folder should be.
    writeFile(at("d2"), "file");
    qoTraceCapture log;
    EXPECT_FALSE(files.copyFolder(at("d2").c_str(), at("src").c_str()));
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{copyLine(at("src"), at("d2")), "E:qoFileAccess:202",
                                        "E:qoFileAccess:909"}));
  }
  {
    // A folder stands where a copied file should go.
    ASSERT_TRUE(CreateDirectoryA(at("d3").c_str(), nullptr));
    // Spelled with the small extension because that is the name under which Data.TXT would be
    // copied.
    ASSERT_TRUE(CreateDirectoryA(at("d3\\Data.txt").c_str(), nullptr));
    qoTraceCapture log;
    EXPECT_FALSE(files.copyFolder(at("d3").c_str(), at("src").c_str()));
    // No line for a sub-folder follows, so a file that cannot be copied ends the copy before any
    // sub-folder is entered.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{copyLine(at("src"), at("d3")),
                                                        "E:qoFileAccess:925"}));
  }
  {
    // A file stands where a sub-folder should go: the files are copied.
    ASSERT_TRUE(CreateDirectoryA(at("d4").c_str(), nullptr));
    writeFile(at("d4\\sub"), "file");
    // Removed so that sub is the only sub-folder left; with two, the order of the expected lines
    // would depend on the listing.
    ASSERT_TRUE(files.deleteFolder(at("src\\empty").c_str()));
    qoTraceCapture log;
    EXPECT_FALSE(files.copyFolder(at("d4").c_str(), at("src").c_str()));
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{copyLine(at("src"), at("d4")),
                                        copyLine(at("src\\sub"), at("d4\\sub")),
                                        "E:qoFileAccess:202", "E:qoFileAccess:909",
                                        "E:qoFileAccess:938"}));
    // The file is there although the copy failed, which shows that a folder's files are copied
    // before its sub-folders.
    EXPECT_EQ(readFile(at("d4\\Data.txt")), "data");
  }
}

TEST_F(qoFileAccessTreeTest, DeleteFolderRemovesTheWholeTree) {
  makeTree();
  qoTraceCapture log;
  EXPECT_TRUE(files.deleteFolder(at("src").c_str()));
  EXPECT_FALSE(isFolder(at("src")));
  EXPECT_TRUE(entries(root).empty());
  // A delete that succeeds writes no trace line.
  EXPECT_TRUE(log.messages().empty());

  ASSERT_TRUE(files.createFolderPath(at("表\\ソ\\表").c_str()));
  writeFile(at("表\\ソ\\表\\ソ.txt"), "x");
  // A file with the same name as the folder that holds it, next to a deeper branch whose names
  // also end in the backslash byte.
  writeFile(at("表\\表"), "y");
  EXPECT_TRUE(files.deleteFolder(at("表").c_str()));
  EXPECT_TRUE(entries(root).empty());
}

// A junction (or directory link) inside the tree leads elsewhere: the
// delete removes the link and leaves the folder it names whole.
// Makes link a junction (mount point) to target, an absolute folder path;
// false where the system cannot (Wine 8 has no reparse points).
static bool makeJunction(const std::string& link, const std::string& target) {
  // The mount point is set on an existing empty folder, so that folder is made first.
  if (!CreateDirectoryA(link.c_str(), nullptr)) return false;
  // Opening a folder needs the backup flag. The reparse flag opens the link itself rather than
  // what it leads to.
  HANDLE h = CreateFileA(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  // Removes the folder just made and yields false whether or not the removal worked.
  if (h == INVALID_HANDLE_VALUE) return RemoveDirectoryA(link.c_str()) && false;
  // The substitute name is the one the system follows, and it needs this prefix for an absolute
  // path. The print name below is the plain path for display.
  std::wstring substitute = L"\\??\\";
  // Each byte becomes one wide character, which is right for ASCII paths.
  for (char c : target) substitute += (wchar_t)(unsigned char)c;
  std::wstring print;
  for (char c : target) print += (wchar_t)(unsigned char)c;
  // 16 bytes of header, then both names with a two-byte NUL after each. A target of 10 characters
  // gives 14 and 10 wide characters, so 16 + 26 * 2 = 68 bytes.
  std::vector<char> buffer(16 + (substitute.size() + print.size() + 2) * 2, 0);
  // Writes a 16-bit value with its low byte first.
  auto put16 = [&](size_t at, size_t v) { buffer[at] = (char)(v & 0xFF); buffer[at + 1] = (char)(v >> 8); };
  DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  memcpy(buffer.data(), &tag, 4);
  // Counts the bytes after the first 8, so 60 for a buffer of 68.
  put16(4, buffer.size() - 8);
  put16(8, 0);
  put16(10, substitute.size() * 2);
  // Name offsets count from byte 16 and lengths leave out the NUL. For a target of 10 characters
  // the substitute name has length 28 at offset 0 and the print name length 20 at offset 30.
  put16(12, substitute.size() * 2 + 2);
  put16(14, print.size() * 2);
  memcpy(buffer.data() + 16, substitute.data(), substitute.size() * 2);
  memcpy(buffer.data() + 16 + substitute.size() * 2 + 2, print.data(), print.size() * 2);
  DWORD returned = 0;
  BOOL ok = DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, buffer.data(), (DWORD)buffer.size(),
                            nullptr, 0, &returned, nullptr);
  CloseHandle(h);
  // The attribute is checked as well as the result of the call, so the function returns true only
  // for a link that is really there.
  DWORD attributes = GetFileAttributesA(link.c_str());
  if (ok && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return true;
  RemoveDirectoryA(link.c_str());
  return false;
}

// A junction leads elsewhere: the delete removes the junction and leaves
// the folder it names whole, inside a tree and when asked for directly.
TEST_F(qoFileAccessTreeTest, DeleteFolderRemovesAJunctionWithoutEnteringIt) {
  ASSERT_TRUE(files.createFolderPath(at("kept\\inner").c_str()));
  writeFile(at("kept\\a.txt"), "a");
  writeFile(at("kept\\inner\\b.txt"), "b");
  ASSERT_TRUE(files.createFolderPath(at("tree").c_str()));
  writeFile(at("tree\\c.txt"), "c");
  if (!makeJunction(at("tree\\link"), at("kept")))
    GTEST_SKIP() << "this system makes no junctions";
  // Had the delete walked through the link, a.txt and b.txt in kept would be gone, which the
  // checks below would show.
  EXPECT_TRUE(files.deleteFolder(at("tree").c_str()));
  EXPECT_FALSE(isFolder(at("tree")));
  EXPECT_EQ(readFile(at("kept\\a.txt")), "a");
  EXPECT_EQ(readFile(at("kept\\inner\\b.txt")), "b");
  // An ASSERT instead of a skip, since this system has already made one junction above.
  ASSERT_TRUE(makeJunction(at("direct"), at("kept")));
  EXPECT_TRUE(files.deleteFolder(at("direct").c_str()));
  // Asks about the link's own entry, which must be gone and not merely lead nowhere.
  EXPECT_EQ(GetFileAttributesA(at("direct").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(readFile(at("kept\\a.txt")), "a");
  EXPECT_EQ(readFile(at("kept\\inner\\b.txt")), "b");
}

// The same with host symbolic links, which Wine lists as reparse points
// (tools/link-fixture.sh names the fixture in QO_LINK_FIXTURE; ctest
// test_base_ui_links).
TEST(qoFileAccessLinks, DeleteFolderRemovesALinkWithoutEnteringIt) {
  const char* fixture = getenv("QO_LINK_FIXTURE");
  // Without the prepared folder there is nothing to test, so the test is skipped rather than
  // failed.
  if (!fixture) GTEST_SKIP() << "needs the host links of tools/link-fixture.sh";
  std::string base = fixture;
  std::string tree = base + "\\tree";
  DWORD link = GetFileAttributesA((tree + "\\sub\\link").c_str());
  ASSERT_NE(link, INVALID_FILE_ATTRIBUTES);
  // Confirms that the link is seen as a reparse point; if it looked like an ordinary folder, the
  // test would prove nothing about links.
  ASSERT_TRUE(link & FILE_ATTRIBUTE_REPARSE_POINT);
  qoFileAccess files;
  // The result is kept because both outcomes are accepted below. What must hold either way is that
  // the target's file survives.
  bool gone = files.deleteFolder(tree.c_str());
  EXPECT_EQ(readFile(base + "\\target\\kept.txt"), "kept\n");
  EXPECT_EQ(entries(base + "\\target"), std::vector<std::string>{"kept.txt"});
  // Wine 8 cannot remove a link to a folder that holds files: the link
  // and the folders above it stay, and nothing else.
  if (gone) {
    EXPECT_FALSE(isFolder(tree));
  } else {
    EXPECT_EQ(entries(tree), std::vector<std::string>{"sub"});
    EXPECT_EQ(entries(tree + "\\sub"), std::vector<std::string>{"link"});
  }
  // A link asked for directly goes (where the system can) without its
  // target's files.
  files.deleteFolder((base + "\\link-root").c_str());
  EXPECT_EQ(readFile(base + "\\target\\kept.txt"), "kept\n");
}

TEST_F(qoFileAccessTreeTest, DeleteFolderWithNothingToDelete) {
  qoTraceCapture log;
  EXPECT_FALSE(files.deleteFolder(""));
  EXPECT_FALSE(files.deleteFolder(at("missing").c_str()));
  EXPECT_TRUE(isFolder(root));
  // Only the listing's own line: a missing folder is no failure of the walk.
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qoFindFile:149"});
}

TEST_F(qoFileAccessTreeTest, DeleteFolderGoesOnPastAFileItCannotDelete) {
  makeTree();
  // Windows will not delete a read-only file, which provides one dependable failure in the middle
  // of the walk. removeTree clears the attribute during tear-down.
  ASSERT_TRUE(SetFileAttributesA(at("src\\sub\\x.bin").c_str(), FILE_ATTRIBUTE_READONLY));
  qoTraceCapture log;
  EXPECT_FALSE(files.deleteFolder(at("src").c_str()));
  // Looks for this one line only, since the folders that cannot be emptied may be logged too.
  EXPECT_TRUE(hasLine(log, "W:qoFileAccess:965"));
  // Everything else is gone.
  EXPECT_EQ(entries(at("src")), std::vector<std::string>{"sub"});
  EXPECT_EQ(entries(at("src\\sub")), std::vector<std::string>{"x.bin"});
}

// ---- Folders of the system ----

TEST_F(qoFileAccessTest, FoldersOfTheSystem) {
  char module[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(nullptr, module, MAX_PATH), 0u);
  std::string program = module;
  // The expected folder has no backslash at its end.
  program = program.substr(0, program.rfind('\\'));
  EXPECT_EQ(str(files.programFolder()), program);

  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_EQ(str(files.currentFolder()), current);

  // The desktop path differs from user to user, so it is checked to be present and to agree with
  // the lookup by folder number.
  std::string desktop = str(files.desktopFolder(nullptr));
  EXPECT_FALSE(desktop.empty());
  EXPECT_EQ(str(files.specialFolder(nullptr, CSIDL_DESKTOPDIRECTORY)), desktop);
  EXPECT_EQ(str(files.specialFolder(nullptr, 0xFF)), "") << "no such folder";
}

// desktopFolder is virtual: the per-user folder is derived from it.
class FixedDesktop : public qoFileAccess {
public:
  std::string desktop;
  qoStr desktopFolder(HWND) override { return qoStr(desktop.c_str()); }
};

TEST_F(qoFileAccessTest, PersonalFolderIsTheDesktopsDrive) {
  struct Case {
    const char* desktop;
    const char* expected;
  } cases[] = {
      {"E:\\Users\\x\\Desktop", "E:\\Zkw Personal"},
      {"D:", "D:\\Zkw Personal"},
      {"", "c:\\Zkw Personal"},
      {"Users\\表\\Desktop", "c:\\Zkw Personal"},
  };
  for (const Case& c : cases) {
    FixedDesktop fixed;
    // The drive is taken only if the path starts with a letter and a colon. An empty path or a
    // relative one falls back to c:, written in lower case.
    fixed.desktop = c.desktop;
    EXPECT_EQ(str(fixed.personalFolder(nullptr)), c.expected) << c.desktop;
  }
}

TEST_F(qoFileAccessTest, DesktopPathSum) {
  struct Case {
    std::string desktop;
    int expected;
  } cases[] = {
      {"", 0},
      {"AB", 0x41 + 0x42},
      {"表", 0x95 + 0x5C},
      {std::string(300, '\xFF'), (300 * 255) % 65536},
  };
  for (const Case& c : cases) {
    FixedDesktop fixed;
    fixed.desktop = c.desktop;
    // The bytes are added as unsigned values and cut to 16 bits: 300 * 255 = 76500, less 65536,
    // leaves 10964. With signed bytes the sum for 表 would be wrong too, as 0x95 would count as
    // negative.
    EXPECT_EQ(fixed.desktopPathSum(), c.expected) << c.desktop.size();
  }
}

// ---- The file dialogs ----

class qoFileAccessDialogTest : public qoFileAccessTest {
protected:
  qoMessageBoxFn previousBox = nullptr;
  char filter[64];

  void SetUp() override {
    // The base set-up runs first because it clears the script and installs the API table that the
    // rest works with.
    qoFileAccessTest::SetUp();
    previousBox = qoMessageBoxInstall(serviceBox);
    qoMessageBox::open("qomva");
    // Fills the shared one-entry filter, Text with txt, which takes 20 of the 64 bytes.
    files.buildFilter(filter, sizeof filter, list({"Text"}), list({"txt"}));
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp; the base class comes last.
    qoMessageBox::close();
    qoMessageBoxInstall(previousBox);
    qoFileAccessTest::TearDown();
  }

  // Scripts a confirmed dialog. The path is what the user picked, before the code under test
  // adjusts its extension.
  void answer(const std::string& path, DWORD index) {
    script.dialogAnswer.confirm = TRUE;
    script.dialogAnswer.path = path;
    script.dialogAnswer.filterIndex = index;
  }
  void cancel() { script.dialogAnswer.confirm = FALSE; }
};

TEST_F(qoFileAccessDialogTest, SaveFileAsksWithTheCallersFilter) {
  answer("C:\\d\\song.txt", 1);
  qoStr out;
  EXPECT_TRUE(files.saveFile(&out, kOwner, "C:\\dir", "D:\\x\\song.mid", "txt", filter));
  const DialogCall& c = script.dialog;
  EXPECT_EQ(c.calls, 1);
  EXPECT_TRUE(c.save);
  EXPECT_EQ(c.owner, kOwner);
  // The size of the structure without the fields added in later Windows versions.
  EXPECT_EQ(c.structSize, (DWORD)OPENFILENAME_SIZE_VERSION_400A);
  // saveFile must pass on the caller's filter itself, not a rebuilt copy.
  EXPECT_EQ(c.filterAddress, filter);
  EXPECT_EQ(c.filterIndex, 1u);
  // The suggested name loses its own folder and its extension and is then joined to the folder
  // given: D:\x\song.mid becomes C:\dir\song.
  EXPECT_EQ(c.initial, "C:\\dir\\song");
  EXPECT_EQ(c.maxFile, 4096u);
  EXPECT_EQ(c.title, "名前を付けて保存");
  // 0x1000 and 0x800 require the file and the path to exist, and 0x4 hides the read-only box.
  EXPECT_EQ(c.flags, (DWORD)0x1804);
  EXPECT_TRUE(c.otherFieldsEmpty);
  EXPECT_EQ(str(out), "C:\\d\\song.txt");
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(qoFileAccessDialogTest, InitialTextJoinsFolderAndName) {
  struct Case {
    const char* folder;
    const char* fileName;
    const char* saveText;
    const char* openText;
  } cases[] = {
      {"", "song.mid", "song", "song.mid"},
      {"", "", "新規", ""},
      {"C:\\", "D:\\x\\song.mid", "C:\\song", "C:\\D:\\x\\song.mid"},
      {"C:\\dir", "song", "C:\\dir\\song", "C:\\dir\\song"},
      {"C:\\dir\\\\", "song", "C:\\dir\\song", "C:\\dir\\song"},
      {"D:", "a.b", "D:\\a", "D:\\a.b"},
      {"C:\\表", "ソ.txt", "C:\\表\\ソ", "C:\\表\\ソ.txt"},
      {"C:\\表\\", "x\\表.mid", "C:\\表\\表", "C:\\表\\x\\表.mid"},
  };
  for (const Case& c : cases) {
    // The dialog is cancelled because only the text it starts with matters here.
    cancel();
    qoStr out;
    EXPECT_FALSE(files.saveFile(&out, nullptr, c.folder, c.fileName, "txt", filter));
    EXPECT_EQ(script.dialog.initial, c.saveText) << c.folder << " " << c.fileName;
    EXPECT_FALSE(files.openFile(&out, nullptr, c.folder, c.fileName, "txt", filter));
    EXPECT_EQ(script.dialog.initial, c.openText) << c.folder << " " << c.fileName;
  }
}

TEST_F(qoFileAccessDialogTest, TheFirstFilterSetsTheDefaultExtension) {
  struct Case {
    const char* defaultExt;
    const char* chosen;
    DWORD index;
    const char* expected;
  } cases[] = {
      {"txt", "C:\\d\\song.mid", 1, "C:\\d\\song.txt"},
      {"txt", "C:\\d\\song", 1, "C:\\d\\song.txt"},
      {"txt", "C:\\d.x\\song", 1, "C:\\d.x\\song.txt"},
      {"txt", "C:\\表\\ソ.mid", 1, "C:\\表\\ソ.txt"},
      {"", "C:\\d\\song.mid", 1, "C:\\d\\song"},
      {"txt", "C:\\d\\song.mid", 2, "C:\\d\\song.mid"},
      {"txt", "C:\\d\\song.mid", 0, "C:\\d\\song.mid"},
  };
  for (const Case& c : cases) {
    answer(c.chosen, c.index);
    qoStr save, open;
    EXPECT_TRUE(files.saveFile(&save, nullptr, "", "", c.defaultExt, filter));
    // With the first filter the extension is replaced, added if absent, or removed when the
    // default is empty. Only a dot in the last component counts, so C:\d.x\song becomes
    // C:\d.x\song.txt. With index 0 or 2 the chosen name stays as it is.
    EXPECT_EQ(str(save), c.expected) << c.chosen << " " << c.index;
    EXPECT_TRUE(files.openFile(&open, nullptr, "", "", c.defaultExt, filter));
    EXPECT_EQ(str(open), c.expected) << c.chosen << " " << c.index;
    // Shows that openFile went through the open call, since the save before it had set this to
    // true.
    EXPECT_FALSE(script.dialog.save);
  }
}

TEST_F(qoFileAccessDialogTest, CancelLeavesTheOutPathUnchanged) {
  cancel();
  qoStr out("kept");
  int index = 0;
  EXPECT_FALSE(files.saveFile(&out, nullptr, "", "a", "txt", filter));
  EXPECT_FALSE(files.openFile(&out, nullptr, "", "a", "txt", filter));
  EXPECT_FALSE(files.openFileByExtension(&out, nullptr, "", "txt", filter));
  EXPECT_FALSE(files.saveFileFromList(&index, &out, nullptr, "", "a", list({"T"}), list({"txt"}),
                                      ""));
  EXPECT_FALSE(files.openFileFromList(&index, &out, nullptr, "", list({"T"}), list({"txt"}), ""));
  // One dialog per call, so each of the five functions really asked before giving up.
  EXPECT_EQ(script.dialog.calls, 5);
  EXPECT_EQ(str(out), "kept");
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(qoFileAccessDialogTest, TheCurrentFolderIsRestoredWhateverTheOutcome) {
  ASSERT_TRUE(CreateDirectoryA(at("表").c_str(), nullptr));
  std::string before = str(files.currentFolder());
  // If the two folders were equal, the restoring could not be observed.
  ASSERT_NE(before, at("表"));
  script.dialogAnswer.moveCurrentTo = at("表");
  qoStr out;
  // The cancelled dialog is tried first and the confirmed one after it, as both can leave the
  // process in another folder.
  script.dialogAnswer.confirm = FALSE;
  files.openFile(&out, nullptr, "", "", "", filter);
  EXPECT_EQ(str(files.currentFolder()), before);
  script.dialogAnswer.confirm = TRUE;
  script.dialogAnswer.path = "C:\\d\\x.txt";
  EXPECT_TRUE(files.saveFile(&out, nullptr, "", "", "", filter));
  EXPECT_EQ(str(files.currentFolder()), before);
}

TEST_F(qoFileAccessDialogTest, SavingOverAnExistingFileAsksFirst) {
  std::string existing = at("表.txt");
  writeFile(existing, "old");
  const std::string question = existing + " は既に存在します。\n上書きしますか？";

  // The chosen name ends in .mid and does not exist. The .txt default turns it into the existing
  // file, so the question must be asked about the corrected name.
  answer(at("表.mid"), 1);
  script.boxAnswer = IDNO;
  qoStr out("kept");
  EXPECT_FALSE(files.saveFile(&out, kOwner, "", "", "txt", filter));
  EXPECT_EQ(str(out), "kept");
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].owner, kOwner);
  EXPECT_EQ(script.boxes[0].text, question);
  EXPECT_EQ(script.boxes[0].caption, "qomva");
  EXPECT_EQ(script.boxes[0].style, (UINT)(MB_TOPMOST | MB_ICONWARNING | MB_YESNO));

  script.boxAnswer = IDYES;
  // After Yes the path is handed back, but the file is not touched; the last check of this test
  // finds its old content.
  EXPECT_TRUE(files.saveFile(&out, kOwner, "", "", "txt", filter));
  EXPECT_EQ(str(out), existing);

  // The open dialogs never ask.
  script.boxes.clear();
  answer(existing, 1);
  EXPECT_TRUE(files.openFile(&out, kOwner, "", "", "txt", filter));
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(readFile(existing), "old");
}

TEST_F(qoFileAccessDialogTest, TheOverwriteQuestionIsAskedBeforeTheBoxesAreOpen) {
  // With the service closed the question still has to appear, now without a caption and with the
  // same style.
  qoMessageBox::close();
  std::string existing = at("a.txt");
  writeFile(existing, "old");
  answer(existing, 1);
  script.boxAnswer = IDNO;
  qoStr out("kept");
  EXPECT_FALSE(files.saveFile(&out, kOwner, "", "", "txt", filter));
  EXPECT_EQ(str(out), "kept");
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, existing + " は既に存在します。\n上書きしますか？");
  EXPECT_EQ(script.boxes[0].caption, "");
  EXPECT_EQ(script.boxes[0].style, (UINT)(MB_TOPMOST | MB_ICONWARNING | MB_YESNO));
}

TEST_F(qoFileAccessDialogTest, OpenFileByExtension) {
  answer("C:\\d\\x.MID", 1);
  qoStr out;
  EXPECT_TRUE(files.openFileByExtension(&out, kOwner, "C:\\表", "mid", filter));
  // The name field starts with a pattern, so the dialog lists the files of that kind.
  EXPECT_EQ(script.dialog.initial, "C:\\表\\*.mid");
  EXPECT_EQ(script.dialog.title, "開く");
  EXPECT_EQ(script.dialog.flags, (DWORD)0x1804);
  // The extension given by the caller replaces the chosen one, so .MID comes back as .mid.
  EXPECT_EQ(str(out), "C:\\d\\x.mid");
}

TEST_F(qoFileAccessDialogTest, OpenFileFromListAddsAllFilesAndShowsThePattern) {
  // The length is given so that the embedded NULs and both closing ones are part of the
  // comparison.
  const std::string withAll("Song (*.mid)\0*.mid\0Text (*.txt)\0*.txt\0全てのﾌｧｲﾙ (*.*)\0*.*\0\0",
                            sizeof("Song (*.mid)\0*.mid\0Text (*.txt)\0*.txt\0全てのﾌｧｲﾙ (*.*)\0*.*\0"));
  struct Case {
    int index;
    const char* folder;
    const char* title;
    DWORD shown;
    const char* initial;
    const char* expectedTitle;
  } cases[] = {
      {0, "", "", 1, "*.mid", "開く"},
      {1, "C:\\", "Choose", 2, "C:\\*.txt", "Choose"},
      {2, "C:\\表\\", "", 3, "C:\\表\\*.*", "開く"},
      {5, "C:\\ソ", "", 1, "C:\\ソ\\*.mid", "開く"},  // no such filter: the first one
  };
  for (const Case& c : cases) {
    cancel();
    // The caller counts filters from 0 and the dialog from 1, so 1 is shown as 2. Index 2 reaches
    // the all-files entry added to the two given, and 5 lies past the end and falls back to the
    // first.
    int index = c.index;
    qoStr out;
    EXPECT_FALSE(files.openFileFromList(&index, &out, kOwner, c.folder, list({"Song", "Text"}),
                                        list({"mid", "txt"}), c.title));
    EXPECT_EQ(index, c.index) << "not changed";
    EXPECT_FALSE(script.dialog.save);
    EXPECT_EQ(script.dialog.owner, kOwner);
    EXPECT_EQ(script.dialog.filter, withAll);
    EXPECT_EQ(script.dialog.filterIndex, c.shown) << c.index;
    EXPECT_EQ(script.dialog.initial, c.initial) << c.index;
    EXPECT_EQ(script.dialog.title, c.expectedTitle) << c.index;
    EXPECT_EQ(script.dialog.flags, (DWORD)0x1804);
    EXPECT_EQ(script.dialog.structSize, (DWORD)OPENFILENAME_SIZE_VERSION_400A);
  }
}

TEST_F(qoFileAccessDialogTest, TheChosenFilterSetsTheExtension) {
  struct Case {
    DWORD chosenIndex;
    const char* chosen;
    const char* expected;
    int givenBack;  // the save dialog's chosen filter, 0-based
  } cases[] = {
      {1, "C:\\d\\a.txt", "C:\\d\\a.mid", 0},
      {0, "C:\\d\\a", "C:\\d\\a.mid", 0},  // 0 counts as the first
      {2, "C:\\表\\ソ.mid", "C:\\表\\ソ.txt", 1},
      {3, "C:\\d\\a.XYZ", "C:\\d\\a.XYZ", 2},  // all files keeps the typed name
      {4, "C:\\d\\a.txt", "C:\\d\\a", 3},  // an empty extension removes it
      {9, "C:\\d\\a.txt", "C:\\d\\a.txt", 8},
  };
  for (const Case& c : cases) {
    answer(c.chosen, c.chosenIndex);
    // The dialog's answer counts from 1, so 2 picks txt and turns ソ.mid into ソ.txt. An answer of 9
    // is past the end of the list: the name stays as chosen, and the save dialog still gives back
    // 8.
    int index = 0;
    qoStr open, save;
    EXPECT_TRUE(files.openFileFromList(&index, &open, nullptr, "", list({"S", "T", "A", "E"}),
                                       list({"mid", "txt", "*", ""}), ""));
    EXPECT_EQ(str(open), c.expected) << c.chosenIndex;
    EXPECT_EQ(index, 0) << "the open dialog gives no filter back";
    // Starts at 3 so that a value written back is visible; only the case that picks the fourth
    // filter expects the same number.
    index = 3;
    EXPECT_TRUE(files.saveFileFromList(&index, &save, nullptr, "", "", list({"S", "T", "A", "E"}),
                                       list({"mid", "txt", "*", ""}), ""));
    EXPECT_EQ(str(save), c.expected) << c.chosenIndex;
    EXPECT_EQ(index, c.givenBack) << c.chosenIndex;
  }
}

TEST_F(qoFileAccessDialogTest, SaveFileFromList) {
  // "*" is in the list already: no all-files entry is added.
  const std::string expected("Song (*.mid)\0*.mid\0Any (*.*)\0*.*\0\0",
                             sizeof("Song (*.mid)\0*.mid\0Any (*.*)\0*.*\0"));
  cancel();
  int index = 1;
  qoStr out;
  EXPECT_FALSE(files.saveFileFromList(&index, &out, kOwner, "C:\\dir\\", "D:\\song.mid",
                                      list({"Song", "Any"}), list({"mid", "*"}), ""));
  EXPECT_TRUE(script.dialog.save);
  EXPECT_EQ(script.dialog.filter, expected);
  // Index 1 counted from 0 is the second filter, which the dialog calls 2.
  EXPECT_EQ(script.dialog.filterIndex, 2u);
  EXPECT_EQ(script.dialog.initial, "C:\\dir\\song");
  EXPECT_EQ(script.dialog.title, "名前を付けて保存");
  EXPECT_EQ(index, 1);

  EXPECT_FALSE(files.saveFileFromList(&index, &out, nullptr, "", "", list({"Song"}),
                                      list({"mid"}), "Export"));
  EXPECT_EQ(script.dialog.title, "Export");
  EXPECT_EQ(script.dialog.initial, "新規");

  // The overwrite question follows the extension fix.
  std::string existing = at("a.mid");
  writeFile(existing, "old");
  answer(at("a.txt"), 1);
  script.boxAnswer = IDNO;
  qoStr kept("kept");
  // Filter 1 of the dialog would give back 0, so a 1 afterwards proves that nothing was written.
  index = 1;
  EXPECT_FALSE(files.saveFileFromList(&index, &kept, nullptr, "", "", list({"Song"}),
                                      list({"mid"}), ""));
  EXPECT_EQ(str(kept), "kept");
  EXPECT_EQ(index, 1) << "a declined overwrite gives nothing back";
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, existing + " は既に存在します。\n上書きしますか？");
}

TEST_F(qoFileAccessDialogTest, BrowseFolder) {
  ASSERT_TRUE(CreateDirectoryA(at("表ソ").c_str(), nullptr));
  script.browseAnswer = at("表ソ");
  qoStr out;
  EXPECT_TRUE(files.browseFolder(&out, kOwner, "フォルダの選択"));
  EXPECT_EQ(str(out), at("表ソ"));
  EXPECT_EQ(script.browse.hwndOwner, kOwner);
  EXPECT_EQ(script.browseTitle, "フォルダの選択");
  // Limits the choice to folders of the file system, which are the ones that have a path to
  // return.
  EXPECT_EQ(script.browse.ulFlags, (UINT)BIF_RETURNONLYFSDIRS);
  EXPECT_EQ(script.browse.pidlRoot, nullptr);
  EXPECT_EQ(script.browse.pszDisplayName, nullptr);
  EXPECT_EQ(script.browse.lpfn, nullptr);
  EXPECT_EQ(script.browse.lParam, 0);

  // An empty answer makes the fake return null, which is what the real dialog does on cancel.
  script.browseAnswer = "";
  qoStr kept("kept");
  EXPECT_FALSE(files.browseFolder(&kept, kOwner, ""));
  EXPECT_EQ(str(kept), "kept");
  EXPECT_EQ(script.browseCalls, 2);
}

// ---- Documents and programs ----

TEST_F(qoFileAccessTest, OpenDocument) {
  EXPECT_TRUE(files.openDocument(kOwner, "C:\\表\\a.txt"));
  ASSERT_EQ(script.shell.size(), 1u);
  const ShellCall& s = script.shell[0];
  EXPECT_EQ(s.size, (DWORD)sizeof(SHELLEXECUTEINFOA));
  EXPECT_EQ(s.mask, 0u);
  EXPECT_EQ(s.owner, kOwner);
  EXPECT_EQ(s.verb, "open");
  EXPECT_EQ(s.file, "C:\\表\\a.txt");
  EXPECT_TRUE(s.folderNull);
  // The owner goes to the shell call, but the error box further down has none.
  EXPECT_EQ(s.show, SW_SHOWNORMAL);
  EXPECT_TRUE(script.boxes.empty());

  // The shell call now fails, so a box must report it and the method must return false.
  script.shellAnswer = FALSE;
  EXPECT_FALSE(files.openDocument(kOwner, "C:\\a.txt"));
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].owner, nullptr);
  EXPECT_EQ(script.boxes[0].text, "アプリケーションの起動に失敗しました。");
  EXPECT_EQ(script.boxes[0].caption, "ｴﾗｰ");
  EXPECT_EQ(script.boxes[0].style, (UINT)MB_OK);
}

TEST_F(qoFileAccessTest, OpenWithAssociatedProgram) {
  EXPECT_TRUE(files.openWithAssociated(kOwner, "C:\\表\\a.mid", "C:\\ソ", "print"));
  // The file is quoted for the lookup and for the start alike, because paths may hold spaces; the
  // folder is passed without quotes.
  EXPECT_EQ(script.findFile, "\"C:\\表\\a.mid\"");
  EXPECT_EQ(script.findFolder, "C:\\ソ");
  ASSERT_EQ(script.shell.size(), 1u);
  EXPECT_EQ(script.shell[0].owner, kOwner);
  EXPECT_EQ(script.shell[0].verb, "print");
  EXPECT_EQ(script.shell[0].file, "\"C:\\表\\a.mid\"");
  EXPECT_EQ(script.shell[0].folder, "C:\\ソ");
  EXPECT_EQ(script.shell[0].show, SW_SHOWNORMAL);
  EXPECT_TRUE(script.boxes.empty());

  // The lookup still succeeds with its default answer, so this failure comes from the start
  // itself.
  script.shellAnswer = FALSE;
  EXPECT_FALSE(files.openWithAssociated(kOwner, "C:\\a.mid", "", "open"));
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0].text, "アプリケーションの起動に失敗しました。");
}

TEST_F(qoFileAccessTest, OpenWithAssociatedShowsWhyNothingWasFound) {
  struct Case {
    INT_PTR found;
    const char* text;
  } cases[] = {
      {2, "ファイルが見つかりません。"},
      {3, "パスが見つかりません。"},
      {31, "関連付けされたアプリケーションがありません。"},
      {0, "アプリケーションを開くのに失敗しました。"},
      {5, "アプリケーションを開くのに失敗しました。"},
  };
  for (const Case& c : cases) {
    script.boxes.clear();
    // Windows reports a failed lookup by a value of 32 or less. 2, 3 and 31 have texts of their
    // own, and the others share a general one.
    script.findAnswer = c.found;
    EXPECT_FALSE(files.openWithAssociated(kOwner, "C:\\a.xyz", "", "open")) << c.found;
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].owner, nullptr);
    EXPECT_EQ(script.boxes[0].text, c.text);
    EXPECT_EQ(script.boxes[0].caption, "ｴﾗｰ");
    EXPECT_EQ(script.boxes[0].style, (UINT)MB_OK);
  }
  // When the lookup fails, no start is attempted.
  EXPECT_TRUE(script.shell.empty());
}

TEST_F(qoFileAccessTest, RunProgramCommandLines) {
  struct Case {
    const char* arguments;
    bool quote;
    const char* command;
  } cases[] = {
      {"", false, "\"C:\\表\\app.exe\""},
      {"", true, "\"C:\\表\\app.exe\""},
      {"a b", false, "\"C:\\表\\app.exe\" a b"},
      {"C:\\ソ x.txt", true, "\"C:\\表\\app.exe\" \"C:\\ソ x.txt\""},
  };
  for (const Case& c : cases) {
    script.commands.clear();
    // The program is quoted in every case. The quote flag affects the arguments only, and empty
    // arguments add neither a space nor an empty pair of quotes.
    EXPECT_TRUE(files.runProgram("C:\\表\\app.exe", c.arguments, c.quote, ""));
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0], c.command);
    EXPECT_EQ(script.runShow, (UINT)SW_SHOWNORMAL);
  }
  script.commands.clear();
  // Without a program name nothing is started at all.
  EXPECT_FALSE(files.runProgram("", "a", false, ""));
  EXPECT_TRUE(script.commands.empty());
  // The two answers on either side of the limit: 31 is the highest that counts as failure and 32
  // the lowest that counts as success.
  script.runAnswer = 31;
  EXPECT_FALSE(files.runProgram("app.exe", "", false, ""));
  script.runAnswer = 32;
  EXPECT_TRUE(files.runProgram("app.exe", "", false, ""));
  EXPECT_TRUE(script.boxes.empty());
}

TEST_F(qoFileAccessTest, RunProgramStartsInTheWorkFolder) {
  ASSERT_TRUE(CreateDirectoryA(at("表").c_str(), nullptr));
  std::string before = str(files.currentFolder());
  // The work folder is made current just for the start. The second call, with no folder given,
  // must again see the folder that was current before.
  EXPECT_TRUE(files.runProgram("app.exe", "", false, at("表").c_str()));
  EXPECT_TRUE(files.runProgram("app.exe", "", false, ""));
  ASSERT_EQ(script.folderAtRun.size(), 2u);
  EXPECT_EQ(script.folderAtRun[0], at("表"));
  EXPECT_EQ(script.folderAtRun[1], before);
  EXPECT_EQ(str(files.currentFolder()), before);
}

// ---- Streams and checksum ----

TEST_F(qoFileAccessTest, FileSizeKeepsThePosition) {
  writeFile(at("表.bin"), "12345");
  FILE* f = fopen(at("表.bin").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Moved off the start so that the check shows the position being put back, not merely left at 0.
  fseek(f, 2, SEEK_SET);
  EXPECT_EQ(files.fileSize(f), 5);
  EXPECT_EQ(ftell(f), 2);
  fclose(f);

  qoTraceCapture log;
  // A null stream gives size 0, the same as an empty file; the trace line is what tells them
  // apart.
  EXPECT_EQ(files.fileSize(nullptr), 0);
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qoFileAccess:47"});
}

TEST_F(qoFileAccessTest, ReadBlock) {
  writeFile(at("ソ.bin"), "abc");
  char buffer[8] = {0};
  FILE* f = fopen(at("ソ.bin").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(files.readBlock(f, buffer, 0));
  // A count of zero or below succeeds and reads nothing, so the next read still starts at the
  // first byte.
  EXPECT_TRUE(files.readBlock(f, buffer, -1));
  EXPECT_TRUE(files.readBlock(f, buffer, 2));
  EXPECT_EQ(std::string(buffer, 2), "ab");
  {
    qoTraceCapture log;
    // One byte of the three is left, so asking for five must fail even though something could be
    // read.
    EXPECT_FALSE(files.readBlock(f, buffer, 5)) << "shorter than asked";
    EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qoFileAccess:89"});
  }
  fclose(f);
  qoTraceCapture log;
  EXPECT_FALSE(files.readBlock(nullptr, buffer, 1));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qoFileAccess:84"});
}

TEST_F(qoFileAccessTest, WriteBlock) {
  FILE* f = fopen(at("表.bin").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(files.writeBlock(f, "abc", 3));
  // A count of zero succeeds without writing; the zz must not turn up in the file.
  EXPECT_TRUE(files.writeBlock(f, "zz", 0));
  // These two bytes are 表, whose second byte must reach the file unchanged.
  EXPECT_TRUE(files.writeBlock(f, "\x95\x5C", 2));
  fclose(f);
  EXPECT_EQ(readFile(at("表.bin")), "abc表");

  f = fopen(at("表.bin").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  {
    qoTraceCapture log;
    // The stream is valid but open for reading, so the write itself fails and logs a different
    // line than a null stream.
    EXPECT_FALSE(files.writeBlock(f, "x", 1)) << "a stream opened for reading";
    EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qoFileAccess:113"});
  }
  fclose(f);
  qoTraceCapture log;
  EXPECT_FALSE(files.writeBlock(nullptr, "x", 1));
  EXPECT_EQ(log.messages(), std::vector<std::string>{"E:qoFileAccess:108"});
}

TEST_F(qoFileAccessTest, FileChecksum) {
  struct Case {
    std::string bytes;
    int expected;
  } cases[] = {
      {std::string("\x01\x02\xFF", 3), 3 + 1 + 2 + 255},
      {"", 0},
      {"表ソ", 4 + 0x95 + 0x5C + 0x83 + 0x5C},
      // 70000 & 0xFFFF = 4464; 4464 + 70000 * 255 = 17854464, cut to 24 bits.
      {std::string(70000, '\xFF'), 17854464 - 16777216},
  };
  for (const Case& c : cases) {
    writeFile(at("表ソ.dat"), c.bytes);
    // The checksum adds the low 16 bits of the size to the unsigned bytes: 3 + 1 + 2 + 255 = 261
    // for the first case. Bytes taken as signed would spoil each case that holds a byte above
    // 0x7F.
    EXPECT_EQ(files.fileChecksum(at("表ソ.dat").c_str()), c.expected) << c.bytes.size();
  }
  qoTraceCapture log;
  // -1 marks a file that cannot be read, since 0 is the valid checksum of an empty one.
  EXPECT_EQ(files.fileChecksum(at("missing").c_str()), -1);
  EXPECT_EQ(log.messages(), std::vector<std::string>{"W:qoFileAccess:138"});
  // The file was closed: it can be deleted.
  EXPECT_TRUE(DeleteFileA(at("表ソ.dat").c_str()));
}

TEST_F(qoFileAccessTest, ReadFirstLine) {
  struct Case {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"first\r\nsecond\r\n", "first\n"},
      {"first\nsecond", "first\n"},
      {"only", "only"},
      {"表ソ\r\n", "表ソ\n"},
      {"", ""},
      {std::string(5000, 'x'), std::string(4095, 'x')},
  };
  for (const Case& c : cases) {
    writeFile(at("ソ.txt"), c.bytes);
    // The line keeps its end, with a carriage return and line feed reduced to one line feed. A
    // line without an end comes back as it is, and a long one is cut at 4095 characters.
    EXPECT_EQ(str(files.readFirstLine(at("ソ.txt").c_str())), c.expected) << c.bytes.size();
  }
  // A missing file gives the same empty text as an empty file.
  EXPECT_EQ(str(files.readFirstLine(at("missing.txt").c_str())), "");
}

// ---- The program-wide instance ----

TEST(qoFileAccessGlobal, CreateAndDestroy) {
  // Needs a program without an instance, so no other test here may leave one behind.
  EXPECT_EQ(qoFileAccess::instance(), nullptr);
  // Destroying with nothing created counts as success.
  EXPECT_TRUE(qoFileAccess::destroyGlobal());
  EXPECT_TRUE(qoFileAccess::createGlobal());
  ASSERT_NE(qoFileAccess::instance(), nullptr);
  EXPECT_TRUE(qoFileAccess::instance()->folderExists("C:\\"));
  EXPECT_TRUE(qoFileAccess::destroyGlobal());
  EXPECT_EQ(qoFileAccess::instance(), nullptr);
}
