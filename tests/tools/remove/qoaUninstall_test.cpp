/*
 * Runs the uninstall job on real throwaway folders and checks both what it returns and what is
 * left on disk. A test sets installFolder, then either calls collectFolder to inspect removalList
 * alone or calls removeInstallFolder, which lists the folder and deletes it entry by entry through
 * deleteListedFile. The list is flat: kind 1 is a file, kind 2 opens a subfolder and kind 3 closes
 * it, so several tests replay it with a stack. The last tests need no folder: they cover the
 * command line, the codes that end a run before its window exists, and the box and exit code for
 * each result.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoUninstallBoxes.h"
#include "qoUninstallTree.h"
#include "qoaUninstall.h"
#include "qocFileEntry.h"
#include "qowInsSts.h"

namespace {

// Five files and four folders, one of them empty; the counts 5, 9 and 13 below depend on this.
// Parents must stand before their contents, because make() creates the entries in order.
const std::vector<std::string> kNested = {
    "a.txt", "one\\", "one\\b.txt", "one\\two\\", "one\\two\\c.txt", "one\\two\\d.txt",
    "empty\\", "three\\", "three\\e.txt"};

// The job over a tree; the walk's deletions can be watched.
class WatchedJob : public qoaUninstall {
public:
  // The hook runs before the deletion and the count rises after it, and only on success. Inside
  // onDelete, deleted is therefore the number of files already gone, without the current one.
  int deleteListedFile(qoStr folder, qocFileEntry* entry) override {
    if (onDelete) onDelete(folder, entry);
    int r = qoaUninstall::deleteListedFile(folder, entry);
    if (r == 0) ++deleted;
    return r;
  }
  std::function<void(qoStr, qocFileEntry*)> onDelete;
  int deleted = 0;
};

// The paths the list names (folders with a trailing "\") and whether its
// kind 2 ... 3 brackets nest.
std::vector<std::string> listedPaths(qocFileGroup& list, bool* balanced) {
  std::vector<std::string> out;
  std::vector<std::string> stack;
  *balanced = true;
  for (int i = 0; i < list.files.count(); ++i) {
    qocFileEntry* e = list.files.at(i);
    std::string prefix;
    // The entries hold bare names, so the path comes from the folders still open: with "one" and
    // "two" on the stack, "c.txt" becomes "one\two\c.txt".
    for (const std::string& s : stack) prefix += s + "\\";
    if (e->kind == 1) out.push_back(prefix + e->name.text());
    if (e->kind == 2) {
      out.push_back(prefix + e->name.text() + "\\");
      stack.push_back(e->name.text());
    }
    if (e->kind == 3) {
      // A closing entry must have an open folder to close and carries no name of its own.
      if (stack.empty() || e->name.length() != 0) *balanced = false;
      if (!stack.empty()) stack.pop_back();
    }
  }
  if (!stack.empty()) *balanced = false;
  // left() returns sorted paths, so both sides are sorted before comparing; the order of
  // enumeration itself is not checked.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(qoaUninstall, TheListBracketsEachSubfolderInEnumerationOrder) {
  UninstallTree tree("scan");
  tree.make(kNested);
  qoaUninstall job;
  job.installFolder = tree.folder.c_str();
  ASSERT_EQ(job.collectFolder(job.removalList), 0);
  bool balanced = false;
  EXPECT_EQ(listedPaths(job.removalList, &balanced), tree.left());
  EXPECT_TRUE(balanced);
  // Every subfolder: 2, its contents, 3; the root has no bracket.
  EXPECT_EQ(job.removalList.files.count(), 9 + 4);
  // A second collection replaces the first.
  ASSERT_EQ(job.collectFolder(job.removalList), 0);
  EXPECT_EQ(job.removalList.files.count(), 13);
}

TEST(qoaUninstall, EachSubfolderIsGoneAtItsClosingEntry) {
  UninstallTree tree("walk");
  tree.make(kNested);
  WatchedJob job;
  job.installFolder = tree.folder.c_str();
  qowInsSts bar(true);
  job.progress = &bar;
  int checkedFolders = 0;
  job.onDelete = [&](qoStr, qocFileEntry* entry) {
    // Every folder whose kind 3 lies before this entry is already removed.
    std::vector<std::string> stack;
    // Runs parallel to stack: the full relative path of each open folder, where stack holds the
    // bare names needed to build prefixes.
    std::vector<std::string> open;
    for (int i = 0; i < job.removalList.files.count(); ++i) {
      qocFileEntry* e = job.removalList.files.at(i);
      // The walk hands over the list's own entries, so comparing pointers finds the current
      // position even if two folders hold files of the same name.
      if (e == entry) break;
      if (e->kind == 2) {
        std::string prefix;
        for (const std::string& s : stack) prefix += s + "\\";
        open.push_back(prefix + e->name.text());
        stack.push_back(e->name.text());
      }
      if (e->kind == 3) {
        EXPECT_FALSE(pathExists(tree.at(open.back()))) << open.back();
        ++checkedFolders;
        open.pop_back();
        stack.pop_back();
      }
    }
  };
  EXPECT_EQ(job.removeInstallFolder(), 0);
  // Only the five files pass through deleteListedFile; the bar below counts all 13 entries,
  // closing ones included.
  EXPECT_EQ(job.deleted, 5);
  // Keeps the check in the hook from passing without having run. "one" and "three" both hold
  // files, so whichever is walked second has a closed folder before it.
  EXPECT_GT(checkedFolders, 0);
  EXPECT_FALSE(pathExists(tree.folder));
  EXPECT_EQ(bar.total, 13);
  EXPECT_EQ(bar.position, 13);
}

TEST(qoaUninstall, EmptyAndMissingFoldersGiveAnEmptyList) {
  UninstallTree tree("empty");
  tree.make({});
  qoaUninstall job;
  job.installFolder = tree.folder.c_str();
  qowInsSts bar(true);
  job.progress = &bar;
  EXPECT_EQ(job.removeInstallFolder(), 0);
  EXPECT_EQ(job.removalList.files.count(), 0);
  EXPECT_EQ(bar.total, 0);
  EXPECT_FALSE(pathExists(tree.folder));
  // Missing now: the search cannot start, the removal goes on.
  EXPECT_EQ(job.removeInstallFolder(), 0);
  EXPECT_EQ(job.removalList.files.count(), 0);
}

// A message window whose WM_APP sets the job's cancel flag, as the Cancel
// button's handler does.
qoaUninstall* g_cancelJob = nullptr;
LRESULT CALLBACK cancelProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_APP && g_cancelJob) g_cancelJob->cancelRequested = true;
  return DefWindowProcA(h, msg, w, l);
}

// The message is posted from the hook of the second file, when deleted is 1. That file still goes,
// the flag is seen before the third, and 5 - 2 = 3 files stay. This works only while the walk
// dispatches window messages between entries.
TEST(qoaUninstall, ACancelPostedDuringTheWalkStopsAtTheNextEntry) {
  UninstallTree tree("cancel");
  tree.make({"f1.txt", "f2.txt", "f3.txt", "f4.txt", "f5.txt"});
  WNDCLASSA wc = {};
  wc.lpfnWndProc = cancelProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "qoUninstallCancelProbe";
  RegisterClassA(&wc);
  HWND probe = CreateWindowA("qoUninstallCancelProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
  ASSERT_NE(probe, nullptr);
  WatchedJob job;
  g_cancelJob = &job;
  job.installFolder = tree.folder.c_str();
  job.onDelete = [&](qoStr, qocFileEntry*) {
    if (job.deleted == 1) PostMessageA(probe, WM_APP, 0, 0);
  };
  EXPECT_EQ(job.removeInstallFolder(), 1);
  EXPECT_EQ(job.deleted, 2);
  EXPECT_EQ(tree.left().size(), 3u);
  EXPECT_TRUE(pathExists(tree.folder));
  // The job is a local of this test, so the window procedure must not keep a pointer to it.
  g_cancelJob = nullptr;
  DestroyWindow(probe);
}

TEST(qoaUninstall, AFileHeldOpenStopsTheWalkWithItsPath) {
  UninstallTree tree("held");
  tree.make({"sub\\", "sub\\held.txt"});
  std::string held = tree.at("sub\\held.txt");
  // Share mode 0 denies every other open, including the one a deletion needs, for as long as this
  // handle lives.
  HANDLE h = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  qoaUninstall job;
  job.installFolder = tree.folder.c_str();
  EXPECT_EQ(job.removeInstallFolder(), 45);
  EXPECT_EQ(std::string(job.currentFilePath.text()), held);
  // Must be closed before the tree goes out of scope, or its destructor could not delete the file
  // either.
  CloseHandle(h);
  EXPECT_TRUE(pathExists(held));
}

TEST(qoaUninstall, PathsOutsideTheInstallFolderAndEmptyFoldersAreRefused) {
  UninstallTree tree("outside");
  tree.make({"kept.txt"});
  qoaUninstall job;
  // The install folder is set one level below the file, so "kept.txt" exists but lies outside it.
  job.installFolder = (tree.folder + "\\inner").c_str();
  qocFileEntry entry;
  entry.kind = 1;
  entry.name = "kept.txt";
  EXPECT_EQ(job.deleteListedFile(tree.folder.c_str(), &entry), 43);
  EXPECT_TRUE(pathExists(tree.at("kept.txt")));
  qocFileGroup list;
  list.addEntry(1, "kept.txt");
  int index = 0;
  EXPECT_EQ(job.removeListed(list, "", index), 46);
  // The index has not moved: an empty folder name is refused before the first entry is taken.
  EXPECT_EQ(index, 0);
}

// The walk removes only the product's folder: any other folder named as
// the install folder (a user's pictures, say) is refused whole, even when
// the guard has let it through once.
TEST(qoaUninstall, AFolderNotNamedAsTheProductsIsLeftWhole) {
  UninstallTree tree("named");
  tree.make({});
  std::string pictures = tree.base + "\\Pictures";
  CreateDirectoryA(pictures.c_str(), nullptr);
  CreateDirectoryA((pictures + "\\2026").c_str(), nullptr);
  writeSmallFile(pictures + "\\a.bmp");
  writeSmallFile(pictures + "\\2026\\b.bmp");
  // The third name merely begins with the product's, so a prefix match would let it through. It is
  // never created, yet gives 44 where a missing folder of the right name gives 0.
  for (const std::string& folder : {pictures, tree.base, tree.folder + " 01"}) {
    qoaUninstall job;
    job.installFolder = folder.c_str();
    qowInsSts bar(true);
    job.progress = &bar;
    EXPECT_EQ(job.removeInstallFolder(), 44) << folder;
    EXPECT_EQ(job.removalList.files.count(), 0);
    EXPECT_EQ(bar.position, 0);
  }
  EXPECT_TRUE(pathExists(pictures + "\\a.bmp"));
  EXPECT_TRUE(pathExists(pictures + "\\2026\\b.bmp"));
  EXPECT_TRUE(pathExists(tree.folder));
}

TEST(qoaUninstall, QuotedAndBareCommandLinesNameTheSameProduct) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {{"Tarnwick Melvora", "Tarnwick Melvora"},
               {"\"Tarnwick Melvora\"", "Tarnwick Melvora"},
               {"\"\"", ""},
               {"", ""}};
  for (const Case& c : cases) {
    qoaUninstall job;
    // An empty name is no error here; init still returns 0, and runUninstaller turns it into 12 in
    // the next test.
    EXPECT_EQ(job.init(nullptr, c.line), 0);
    EXPECT_STREQ(job.setup.productKey.text(), c.name) << c.line;
  }
}

// Code 12 is for names rejected by their form, empty or containing a backslash; 39 is for a
// well-formed name that has no uninstall entry.
TEST(qoaUninstall, NamesThatNameNoEntryStopBeforeTheWindow) {
  struct Case {
    const char* line;
    int code;
  } cases[] = {{"", 12}, {"\"\"", 12}, {"SOFTWARE\\Other", 12}, {"..\\x", 12},
               {"qomva-no-such-product-h86", 39}};
  for (const Case& c : cases) {
    qoaUninstall job;
    EXPECT_EQ(runUninstaller(GetModuleHandleA(nullptr), c.line, job), c.code) << c.line;
    EXPECT_EQ(job.window.hwnd, nullptr);
  }
}


// A cancelled run (1) shows no box and exits with 0 like a success; the other codes here exit with
// 1.
TEST(qoaUninstall, EachResultShowsItsBoxWithoutAnOwner) {
  qoMessageBox::open("Tarnwick Uninstaller");
  qoMessageBoxFn before = qoMessageBoxInstall(recordUninstallBox);
  struct Case {
    int code;
    int exit;
    const char* text;  // none: no box
  } cases[] = {
      {0, 0, "アンインストールが完了しました。"},
      {1, 0, nullptr},
      {12, 1, "アンインストール情報が見つかりません。"},
      {39, 1, "アンインストール情報が見つかりません。"},
      {40, 1, "アンインストールに失敗しました。ERR (40)"},
      {44, 1, "アンインストールに失敗しました。ERR (44)"},
      {45, 1,
       "ファイルの削除に失敗しました。\n\nC:\\x\\held.txt\n\n※ 対象ファイルが使用中である可能性があります。"
       "コンピュータを再起動してからアンインストールをしてください。"},
  };
  for (const Case& c : cases) {
    shownBoxes().clear();
    qoaUninstall job;
    // Set for every case, but the exact text comparison lets it appear only in the box for 45.
    job.currentFilePath = "C:\\x\\held.txt";
    EXPECT_EQ(reportUninstallResult(job, c.code), c.exit) << c.code;
    if (!c.text) {
      EXPECT_TRUE(shownBoxes().empty()) << c.code;
      continue;
    }
    ASSERT_EQ(shownBoxes().size(), 1u) << c.code;
    EXPECT_EQ(shownBoxes()[0].text, c.text);
    EXPECT_EQ(shownBoxes()[0].caption, "Tarnwick Uninstaller");
    EXPECT_EQ(shownBoxes()[0].owner, nullptr);
    // The mask leaves just the icon bits, so the button flags are not compared.
    EXPECT_EQ(shownBoxes()[0].style & MB_ICONMASK, c.code == 0 ? MB_ICONINFORMATION : MB_ICONERROR);
  }
  qoMessageBoxInstall(before);
  qoMessageBox::close();
}

}  // namespace
