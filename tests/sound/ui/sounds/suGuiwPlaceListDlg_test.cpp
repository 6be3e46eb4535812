/*
 * Runs the folder list and space list dialogs against a throwaway preset tree on disk and checks
 * three things afterwards: the disk, the rows shown and the name handed back. A test passes a
 * lambda to run; Scripted calls it from inside the live dialog once the content is built, and the
 * lambda clicks its way to a button that closes the dialog. Message boxes, local time and waits go
 * through hooks that use the globals below, so SetUp must reset those and TearDown must put the
 * earlier hooks back. What a script reads is copied into locals, because the checks run after the
 * dialog has ended.
 */
#include "suGuiwPlaceListDlg.h"

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../../../base/core/qoTraceCapture.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qoValueText.h"
#include "suPresetEntry.h"
#include "suWs.h"

namespace placelisttest {

using namespace sucontrols;

// Yes/No answerer: takes the scripted answers in order (No once they run
// out) and keeps the questions.
std::deque<int> answers;
// The question texts in the order they came. Their count tells how far a two-step confirmation
// got.
std::vector<std::string> asked;
// Owner, caption and button flags are ignored. With answers holding just IDYES, the first question
// gets Yes and the second No, so a test that scripts nothing cannot confirm a deletion by
// accident.
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  asked.push_back(text);
  if (answers.empty()) return IDNO;
  const int a = answers.front();
  answers.pop_front();
  return a;
}

// The local time stands at 2026-12-17 13:10:05 for every timestamp name.
bool fixedTime(struct tm* out) {
  *out = {};
  // struct tm counts years from 1900 and months from 0, so 126 is 2026 and 11 is December.
  out->tm_year = 2026 - 1900;
  out->tm_mon = 11;
  out->tm_mday = 17;
  out->tm_hour = 13;
  out->tm_min = 10;
  out->tm_sec = 5;
  return true;
}
// The fixed time written as year, month, day, hour, minute and second. It does not move with the
// test clock, so two names made in one test carry the same stamp.
const char* const kStamp = "20261217131005";

// Waits move the test clock by what they ask, so the pause after a copy
// ends on the clock and its length is known.
uint32_t waited = 0;
// Takes no real time. The sum covers a pause whether it is asked for in one wait or in several.
void recordWait(uint32_t ms) {
  waited += ms;
  qoTestClock::advance(ms);
}

// The root is read on each call, so a test can blank it while a dialog is open and put it back
// before closing.
class Host : public muiMain {
public:
  qoStr soundRootFolder() override { return qoStr(root.c_str()); }
  std::string root;
};

struct Owner : qoWin {
  Owner() { instance = GetModuleHandleA(nullptr); }
};

// Makes only the last level of the path, so the parent folder must exist already.
void makeFolder(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }
// The content is a filler: the tests look at whether a file exists, not at what is in it.
void makeFile(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  if (f) {
    fputs("instrument", f);
    fclose(f);
  }
}
bool isFolder(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included. Without the first
  // comparison a missing path would count as a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
// False for a missing path and also for a folder, so a false result alone does not show that
// nothing is there.
bool isFile(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Every file and folder below a folder, relative, in enumeration order.
void listTree(const std::string& base, const std::string& rel, std::vector<std::string>& out) {
  WIN32_FIND_DATAA d;
  // An empty rel searches base itself, and each deeper rel starts with a backslash, so base must
  // come without one at its end.
  HANDLE h = FindFirstFileA((base + rel + "\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = d.cFileName;
    // These two entries name the folder itself and its parent; following them would make the
    // recursion run in circles.
    if (name == "." || name == "..") continue;
    // A folder is added before its own content. removeTree depends on this order.
    out.push_back(rel + "\\" + name);
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) listTree(base, rel + "\\" + name, out);
  } while (FindNextFileA(h, &d));
  FindClose(h);
}

// Walks the listing backwards, so "\\inst\\Work Preset" comes up only after everything inside it
// is gone. RemoveDirectoryA refuses a folder that still has content, which is why the root goes
// last.
void removeTree(const std::string& path) {
  std::vector<std::string> all;
  listTree(path, "", all);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const std::string p = path + *it;
    if (isFolder(p)) RemoveDirectoryA(p.c_str());
    else DeleteFileA(p.c_str());
  }
  RemoveDirectoryA(path.c_str());
}

// The dialog with a script that runs inside the live dialog, once its
// content is built, and drives it with real clicks.
template <class Base>
class Scripted : public Base {
public:
  // The base class goes first, because the script needs the list and the button strip it builds.
  // The title is copied here while the window exists, and the script runs to its end before the
  // base's answer is returned.
  bool onInitDialog(HWND dialog) override {
    const bool answer = Base::onInitDialog(dialog);
    char text[128] = {0};
    GetWindowTextA(dialog, text, sizeof text);
    shownTitle = text;
    if (script) script(*this);
    return answer;
  }
  // Takes coordinates in the content window's client area. SendMessageA returns after the window
  // has handled the message, so press and release arrive in order.
  void click(int x, int y) {
    SendMessageA(this->content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(this->content.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  // Clicks the middle of the button, whether it is enabled or not. A failed ASSERT leaves only
  // this helper; the script that called it carries on.
  void clickButton(int id) {
    qoCtrl* b = this->strip.elementById(id);
    ASSERT_NE(nullptr, b);
    click(b->rect.x + b->rect.width / 2, b->rect.y + b->rect.height / 2);
  }
  // An id that the strip does not have counts as not enabled.
  bool buttonEnabled(int id) {
    qoCtrl* b = this->strip.elementById(id);
    return b && !b->disabled;
  }
  // Compares the whole name exactly and gives the first matching row, or -1 if there is none.
  int rowOf(const std::string& name) {
    for (int row = 0; row < this->list.entries.count(); ++row)
      if (name == this->list.nameOf(this->list.entryAt(row)).text()) return row;
    return -1;
  }
  // The rectangle is asked for at the time of the click, since rows move when folders are added,
  // renamed or removed.
  void clickRow(const std::string& name) {
    const int row = rowOf(name);
    ASSERT_GE(row, 0) << name;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(this->list.cellRectById(x, y, w, h, row, 1));
    click(x + w / 2, y + h / 2);
  }
  // A second click on the selected row opens the rename editor; Enter
  // commits the text.
  void rename(const std::string& from, const std::string& to) {
    clickRow(from);
    clickRow(from);
    // Stops here if no editor opened, so the text is not sent to a missing window.
    ASSERT_NE(nullptr, this->content.editor.hwnd);
    SetWindowTextA(this->content.editor.hwnd, to.c_str());
    // Windows turns Enter in a dialog into WM_COMMAND with IDOK, so the message goes to the dialog
    // window and not to the content or the editor.
    SendMessageA(this->hwnd, WM_COMMAND, IDOK, 0);
    pumpRounds();
  }
  // Returns copies of the names, which stay valid after the list is reloaded or the dialog ends.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (int row = 0; row < this->list.entries.count(); ++row)
      out.push_back(this->list.nameOf(this->list.entryAt(row)).text());
    return out;
  }
  // "(none)" stands for no selection; the test tree has no folder of that name.
  std::string selected() {
    suPresetEntry* e = this->list.selectedEntry();
    return e ? this->list.nameOf(e).text() : "(none)";
  }
  // Run once from onInitDialog; an empty one is skipped.
  std::function<void(Scripted&)> script;
  std::string shownTitle;
};

using FolderDlg = Scripted<suGuiwFolderListDlg>;
using SpaceDlg = Scripted<suGuiwSpaceListDlg>;

// A throwaway sound folder: storage folders Strings (one instrument, and a
// data twin) and Piano; spaces Orchestra (with a folder of its own) and Band.
class PlaceListTest : public ::testing::Test {
protected:
  PlaceListTest() : clock(100000) {}
  void SetUp() override {
    // Each install call hands back the hook it replaces, and TearDown needs these values to undo
    // the change.
    previousBox = qoMessageBoxInstall(&scriptedBox);
    previousTime = qoLocalTimeInstall(&fixedTime);
    previousWait = qoWaitInstall(&recordWait);
    answers.clear();
    asked.clear();
    waited = 0;
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    // The process id keeps parallel test processes apart and the serial keeps the tests of one
    // process apart, so a leftover folder of one test is not picked up by the next.
    root = std::string(temp) + "qoPlaceList_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    // Parents come before their children because makeFolder makes one level at a time; the empty
    // first entry makes the root itself.
    for (const char* f : {"", "\\inst", "\\inst\\Work Preset", "\\inst\\Work Preset\\Strings",
                          "\\inst\\Work Preset\\Piano", "\\inst\\System Preset",
                          "\\inst\\System Preset\\Orchestra", "\\inst\\System Preset\\Orchestra\\Solo",
                          "\\inst\\System Preset\\Band", "\\data", "\\data\\Work Preset",
                          "\\data\\Work Preset\\Strings", "\\data\\System Preset",
                          "\\data\\System Preset\\Band",
                          "\\data\\System Preset\\Orchestra"})
      makeFolder(root + f);
    // Strings has a file on both the inst and the data side, so a rename can be checked for
    // carrying content along. Piano has no data twin.
    makeFile(work("Strings") + "\\Violin.vqswork");
    makeFile(root + "\\data\\Work Preset\\Strings\\Violin.vqsdata");
    makeFile(space("Band") + "\\Bass.vqsinst");
    // The host must answer with the new root before the preset list is rebuilt from it.
    host.root = root;
    before = muiMain::install(&host);
    ASSERT_TRUE(ws.presetList.rebuild());
  }
  // The hooks and the host go back before the fixture's members are destroyed; otherwise the
  // global host pointer would outlive the Host it points to.
  void TearDown() override {
    muiMain::install(before);
    qoWaitInstall(previousWait);
    qoLocalTimeInstall(previousTime);
    qoMessageBoxInstall(previousBox);
    removeTree(root);
  }
  std::string work(const std::string& name) { return root + "\\inst\\Work Preset\\" + name; }
  std::string space(const std::string& name) { return root + "\\inst\\System Preset\\" + name; }
  // A snapshot of names on both the inst and the data side, without file contents. Two equal
  // snapshots mean that nothing was added, removed or renamed.
  std::vector<std::string> tree() {
    std::vector<std::string> all;
    listTree(root, "", all);
    return all;
  }
  template <class D>
  int run(D& d, const std::string& name, std::function<void(D&)> script) {
    // The name is the row to start on. currentName is read from the same object after the run to
    // see what came back.
    d.setWorkstation(&ws, name.c_str());
    d.script = script;
    return d.runWithLook(owner, &look);
  }

  // Declared first, so it is built before the host, the workstation and the owner and destroyed
  // after them.
  qoTestClock clock;
  qoMessageBoxFn previousBox = nullptr;
  qoLocalTimeFn previousTime = nullptr;
  qoWaitFn previousWait = nullptr;
  std::string root;
  Host host;
  muiMain* before = nullptr;
  suWs ws;
  qoColorSet look;
  Owner owner;
};

// The ids of the strip buttons: this row belongs to the folder dialog and the next to the space
// dialog. clickButton fails on an id its strip does not have.
const int kAdd = 1609, kDuplicate = 1610, kDelete = 1611, kClose = 1613, kSelect = 1614;
const int kSpaceAdd = 1601, kSpaceDuplicate = 1602, kSpaceDelete = 1603, kSpaceSelect = 1606;

TEST_F(PlaceListTest, FolderDialogListsStorageFoldersAndSelectHandsBackTheChosenOne) {
  qoTraceCapture trace;
  FolderDlg d;
  std::vector<std::string> rows;
  std::string first;
  bool duplicateOn = false, deleteOn = false;
  EXPECT_EQ(1, run<FolderDlg>(d, "Piano", [&](FolderDlg& dlg) {
              rows = dlg.rows();
              first = dlg.selected();
              duplicateOn = dlg.buttonEnabled(kDuplicate);
              deleteOn = dlg.buttonEnabled(kDelete);
              dlg.clickRow("Strings");
              dlg.clickButton(kSelect);
            }));
  EXPECT_EQ("格納ﾌｫﾙﾀﾞﾘｽﾄ編集", d.shownTitle);
  // The Work Preset root and the spaces are not rows.
  EXPECT_EQ((std::vector<std::string>{"Piano", "Strings"}), rows);
  EXPECT_EQ("Piano", first);
  EXPECT_TRUE(duplicateOn);
  EXPECT_TRUE(deleteOn);
  EXPECT_STREQ("Strings", d.currentName().text());
  EXPECT_EQ(std::string::npos, trace.contents().find("E:suSpcList:220"));
}

TEST_F(PlaceListTest, UnknownCurrentNameSelectsNothingAndComesBackUnchanged) {
  FolderDlg d;
  std::string first;
  // Both start as true, the opposite of what is expected, so the checks also fail if the script
  // never ran.
  bool duplicateOn = true, deleteOn = true;
  EXPECT_EQ(1, run<FolderDlg>(d, "Lost", [&](FolderDlg& dlg) {
              first = dlg.selected();
              duplicateOn = dlg.buttonEnabled(kDuplicate);
              deleteOn = dlg.buttonEnabled(kDelete);
              dlg.clickButton(kSelect);
            }));
  EXPECT_EQ("(none)", first);
  EXPECT_FALSE(duplicateOn);
  EXPECT_FALSE(deleteOn);
  EXPECT_STREQ("Lost", d.currentName().text());
}

TEST_F(PlaceListTest, AddTwiceInOneSecondMakesOneTimeNamedFolderAndSelectsIt) {
  FolderDlg d;
  std::vector<std::string> rows;
  std::string chosen;
  EXPECT_EQ(0, run<FolderDlg>(d, "Piano", [&](FolderDlg& dlg) {
              dlg.clickButton(kAdd);
              dlg.clickButton(kAdd);
              rows = dlg.rows();
              chosen = dlg.selected();
              dlg.clickButton(kClose);
            }));
  EXPECT_TRUE(isFolder(work(kStamp)));
  // The second add meets the folder made by the first, so the stamp appears once. Its digits sort
  // before the letters.
  EXPECT_EQ((std::vector<std::string>{kStamp, "Piano", "Strings"}), rows);
  EXPECT_EQ(kStamp, chosen);
  // The name follows the selection even when the dialog is closed with 0. Only the result tells
  // Select from Close.
  EXPECT_STREQ(kStamp, d.currentName().text());
  // Only the instrument folder is touched.
  EXPECT_FALSE(isFolder(root + "\\data\\Work Preset\\" + kStamp));
}

TEST_F(PlaceListTest, DuplicateCopiesTheFolderUnderATimeNameAfterItsPause) {
  FolderDlg d;
  std::string chosen;
  EXPECT_EQ(1, run<FolderDlg>(d, "Strings", [&](FolderDlg& dlg) {
              dlg.clickButton(kDuplicate);
              chosen = dlg.selected();
              dlg.clickButton(kSelect);
            }));
  const std::string copy = std::string("Strings - ") + kStamp;
  EXPECT_TRUE(isFile(work(copy) + "\\Violin.vqswork"));
  EXPECT_TRUE(isFile(work("Strings") + "\\Violin.vqswork"));
  EXPECT_EQ(copy, chosen);
  EXPECT_STREQ(copy.c_str(), d.currentName().text());
  EXPECT_FALSE(isFolder(root + "\\data\\Work Preset\\" + copy));
  // One second on the clock before the list is read again.
  EXPECT_GE(waited, 1000u);
  // The upper bound leaves room for some short waits but not for a second pause of a full second.
  EXPECT_LT(waited, 1100u);
}

// A copy that fails half way (one instrument held open unshared) leaves no
// half-copied folder for the next reload to list.
TEST_F(PlaceListTest, FailedDuplicateRemovesItsHalfCopy) {
  // On a volume that enumerates by name, Alto and Cello come before Violin, so the copy has
  // already written files when it reaches the one that fails.
  makeFile(work("Strings") + "\\Alto.vqswork");
  makeFile(work("Strings") + "\\Cello.vqswork");
  // Share mode 0 keeps others from opening the file until the handle is closed, so copying it
  // fails.
  HANDLE held = CreateFileA((work("Strings") + "\\Violin.vqswork").c_str(), GENERIC_READ, 0,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  // Taken after the two extra files were made, so they belong to the expected state. This local
  // hides the fixture's member of the same name.
  const std::vector<std::string> before = tree();
  FolderDlg d;
  std::vector<std::string> rows;
  std::string chosen;
  qoTraceCapture trace;
  EXPECT_EQ(1, run<FolderDlg>(d, "Strings", [&](FolderDlg& dlg) {
              dlg.clickButton(kDuplicate);
              rows = dlg.rows();
              chosen = dlg.selected();
              dlg.clickButton(kSelect);
            }));
  // Has to be closed before TearDown, which could not delete the file while it is held.
  CloseHandle(held);
  EXPECT_EQ(before, tree());
  EXPECT_EQ((std::vector<std::string>{"Piano", "Strings"}), rows);
  EXPECT_EQ("Strings", chosen);
  EXPECT_STREQ("Strings", d.currentName().text());
  // The pause belongs to a copy that succeeded; a failed one does not wait.
  EXPECT_EQ(0u, waited);
  EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwPlaceListDlg:"));
}

TEST_F(PlaceListTest, DeleteAsksTwiceAndRemovesOnlyOnTwoYes) {
  // The cases share one tree and their order matters: the first two leave Strings in place, and
  // the last removes it.
  struct Case {
    std::vector<int> answers;
    size_t questions;
    bool gone;
  } cases[] = {{{IDNO}, 1, false}, {{IDYES, IDNO}, 2, false}, {{IDYES, IDYES}, 2, true}};
  for (const Case& c : cases) {
    // Replaces what is left in the global queue, so an unused answer cannot slip into the next
    // case.
    answers.assign(c.answers.begin(), c.answers.end());
    asked.clear();
    FolderDlg d;
    std::string chosen;
    bool deleteOn = false;
    EXPECT_EQ(1, run<FolderDlg>(d, "Strings", [&](FolderDlg& dlg) {
                dlg.clickButton(kDelete);
                chosen = dlg.selected();
                deleteOn = dlg.buttonEnabled(kDelete) && dlg.buttonEnabled(kDuplicate);
                dlg.clickButton(kSelect);
              }));
    // An ASSERT, because the lines below index into asked.
    ASSERT_EQ(c.questions, asked.size());
    const std::string path = work("Strings");
    EXPECT_EQ("フォルダを削除しますか？\n\n" + path, asked[0]);
    if (c.questions > 1) {
      EXPECT_EQ("フォルダ内の楽器も削除されますがよろしいですか？\n\n" + path, asked[1]);
    }
    EXPECT_EQ(!c.gone, isFile(path + "\\Violin.vqswork"));
    EXPECT_EQ(!c.gone, isFolder(path));
    EXPECT_EQ(c.gone ? "(none)" : "Strings", chosen);
    EXPECT_EQ(!c.gone, deleteOn);
    // After a deletion nothing is selected, so even Select hands back an empty name.
    EXPECT_STREQ(c.gone ? "" : "Strings", d.currentName().text());
    // The data twin is only ever moved by a rename.
    EXPECT_TRUE(isFolder(root + "\\data\\Work Preset\\Strings"));
  }
}

TEST_F(PlaceListTest, RenameMovesFolderAndDataTwin) {
  FolderDlg d;
  std::string chosen;
  EXPECT_EQ(1, run<FolderDlg>(d, "Strings", [&](FolderDlg& dlg) {
              dlg.rename("Strings", "Bowed");
              chosen = dlg.selected();
              dlg.clickButton(kSelect);
            }));
  EXPECT_TRUE(isFile(work("Bowed") + "\\Violin.vqswork"));
  EXPECT_FALSE(isFolder(work("Strings")));
  // Checking the file and not just the folder shows that the content moved along.
  EXPECT_TRUE(isFile(root + "\\data\\Work Preset\\Bowed\\Violin.vqsdata"));
  EXPECT_FALSE(isFolder(root + "\\data\\Work Preset\\Strings"));
  EXPECT_EQ("Bowed", chosen);
  EXPECT_STREQ("Bowed", d.currentName().text());
}

// A Japanese name whose first character ends in the byte of "\\" is a
// plain name, not a path.
TEST_F(PlaceListTest, RenameTakesJapaneseNames) {
  FolderDlg d;
  EXPECT_EQ(1, run<FolderDlg>(d, "Piano", [&](FolderDlg& dlg) {
              dlg.rename("Piano", "ソロ");
              dlg.clickButton(kSelect);
            }));
  EXPECT_TRUE(isFolder(work("ソロ")));
  EXPECT_FALSE(isFolder(work("Piano")));
  EXPECT_STREQ("ソロ", d.currentName().text());
}

// Empty, an existing name and every name that would reach the preset root
// or outside it leave both preset trees (and the data twins) as they were.
TEST_F(PlaceListTest, RefusedRenamesChangeNothingOnDisk) {
  // One snapshot serves both loops, since no refused rename may alter the tree, whichever dialog
  // it came from.
  const std::vector<std::string> before = tree();
  // "..\\Out" would land beside the preset root, "a\\b" and "a/b" in a folder below it, and "C:x"
  // is relative to a drive's current folder.
  std::vector<const char*> names = {"", ".", "..", "..\\Out", "a\\b", "a/b", "/", "\\", "C:x", ":"};
  // Must stay the last entry: the second loop replaces it through names.back().
  names.push_back("Piano");  // an existing storage folder
  for (const char* name : names) {
    FolderDlg d;
    std::vector<std::string> rows;
    EXPECT_EQ(0, run<FolderDlg>(d, "Strings", [&](FolderDlg& dlg) {
                dlg.rename("Strings", name);
                rows = dlg.rows();
                dlg.clickButton(kClose);
              }));
    EXPECT_EQ(before, tree()) << "name \"" << name << "\"";
    EXPECT_EQ((std::vector<std::string>{"Piano", "Strings"}), rows) << name;
  }
  // "Piano" is no space, so it would be a valid new name in the space dialog. An existing space
  // has to take its place.
  names.back() = "Orchestra";  // an existing space
  for (const char* name : names) {
    SpaceDlg d;
    EXPECT_EQ(0, run<SpaceDlg>(d, "Band", [&](SpaceDlg& dlg) {
                dlg.rename("Band", name);
                dlg.clickButton(1605);
              }));
    EXPECT_EQ(before, tree()) << "space name \"" << name << "\"";
  }
}

// In code page 932 both ソ and 表 end in byte 0x5C, so the check has to go by characters: "表" is
// allowed, while "ソ\\ロ" holds a real backslash and is refused. "...a" and "a.b" show that dots
// count only at the end.
TEST_F(PlaceListTest, NamesThatReachTheRootAreRefused) {
  // Trailing dots and blanks are dropped from a path: "..." and " " name
  // the root, "Piano." the folder Piano.
  for (const char* bad : {"", ".", "..", "a\\b", "a/b", "x:", "\\", "/", "ソ\\ロ", "表/", "...",
                          " ", ". .", ".. ", "Piano.", "Piano ", "表."})
    EXPECT_FALSE(suGuiwPlaceListDlg::isPlainName(bad)) << bad;
  // "ソロ" ends its first character with the byte of "\\".
  for (const char* good : {"Strings", "Strings - 20261217131005", "...a", "a.b", "ソロ", "表"})
    EXPECT_TRUE(suGuiwPlaceListDlg::isPlainName(good)) << good;
}

// Folders whose names end in dots or blanks can lie on disk (made here
// past the system's path rules) and are listed; their paths would name the
// root itself or another folder. Delete, rename and duplicate on such a row
// leave the preset trees as they were.
class OddNameTest : public PlaceListTest {
protected:
  void SetUp() override {
    PlaceListTest::SetUp();
    // Gives Piano some content, so an action on "Piano." that reached Piano instead would show in
    // the snapshot.
    makeFile(work("Piano") + "\\Grand.vqswork");
    for (const char* n : kOdd) ASSERT_TRUE(CreateDirectoryA(raw(n).c_str(), nullptr)) << n;
    // The base SetUp built the list before these folders existed, so it has to be read again.
    ASSERT_TRUE(ws.presetList.rebuild());
  }
  void TearDown() override {
    // These go first and by their raw paths. removeTree uses ordinary paths, from which the
    // trailing dots and blanks are dropped, so it would miss them and the parent folder would not
    // be empty.
    for (const char* n : kOdd) RemoveDirectoryA(raw(n).c_str());
    PlaceListTest::TearDown();
  }
  // The "\\\\?\\" prefix turns off Windows' path normalization, so the trailing dots and blanks
  // stay in the name.
  std::string raw(const char* name) { return "\\\\?\\" + work(name); }
  static constexpr const char* kOdd[] = {" ", ". .", "...", "Piano."};
};
// Before C++17 a static constexpr array that is looped over needs this definition outside the
// class, or linking fails.
constexpr const char* OddNameTest::kOdd[];

TEST_F(OddNameTest, DeleteAndRenameOfSuchRowsChangeNothing) {
  const std::vector<std::string> before = tree();
  for (const char* name : kOdd) {
    {
      // Both questions would get Yes, so an unchanged tree cannot be the result of a No. Set again
      // for each name because a refused delete may leave answers unused.
      answers = {IDYES, IDYES};
      FolderDlg d;
      std::vector<std::string> rows;
      EXPECT_EQ(0, run<FolderDlg>(d, name, [&](FolderDlg& dlg) {
                  rows = dlg.rows();
                  dlg.clickRow(name);
                  dlg.clickButton(kDelete);
                  dlg.clickButton(kClose);
                }));
      EXPECT_EQ((std::vector<std::string>{" ", ". .", "...", "Piano", "Piano.", "Strings"}), rows);
      EXPECT_EQ(before, tree()) << "delete \"" << name << "\"";
    }
    {
      FolderDlg d;
      EXPECT_EQ(0, run<FolderDlg>(d, name, [&](FolderDlg& dlg) {
                  // "Keys" is a valid, unused name, so only the old name can be the reason for a
                  // refusal.
                  dlg.rename(name, "Keys");
                  dlg.clickButton(kClose);
                }));
      EXPECT_EQ(before, tree()) << "rename \"" << name << "\"";
    }
  }
  EXPECT_TRUE(isFile(work("Piano") + "\\Grand.vqswork"));
  EXPECT_TRUE(isFile(work("Strings") + "\\Violin.vqswork"));
}

TEST_F(OddNameTest, DuplicateOfSuchRowsCopiesNothing) {
  const std::vector<std::string> before = tree();
  for (const char* name : kOdd) {
    FolderDlg d;
    // A new capture for each name, so every row must log its own error and cannot pass on an
    // earlier one.
    qoTraceCapture trace;
    EXPECT_EQ(0, run<FolderDlg>(d, name, [&](FolderDlg& dlg) {
                dlg.clickButton(kDuplicate);
                dlg.clickButton(kClose);
              }));
    EXPECT_EQ(before, tree()) << "duplicate \"" << name << "\"";
    EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwPlaceListDlg:")) << name;
  }
}

TEST_F(PlaceListTest, SpaceDialogEditsSpacesUnderSystemPreset) {
  SpaceDlg d;
  std::vector<std::string> rows, afterAdd, afterDuplicate;
  // Both answers are meant for the one delete in the script; add, duplicate and rename ask
  // nothing, which the count of two checks later.
  answers = {IDYES, IDYES};
  EXPECT_EQ(1, run<SpaceDlg>(d, "Band", [&](SpaceDlg& dlg) {
              rows = dlg.rows();
              dlg.clickButton(kSpaceAdd);
              dlg.clickButton(kSpaceAdd);
              afterAdd = dlg.rows();
              // The added space is now the selected one, so Orchestra has to be picked before it
              // can be duplicated.
              dlg.clickRow("Orchestra");
              dlg.clickButton(kSpaceDuplicate);
              afterDuplicate = dlg.rows();
              dlg.clickRow("Band");
              dlg.clickButton(kSpaceDelete);
              // "Strings" is already a storage folder but not a space. Names need to be unique
              // only within their own preset root, so this rename goes through.
              dlg.rename("Orchestra", "Strings");
              dlg.clickButton(kSpaceSelect);
            }));
  EXPECT_EQ("ｽﾍﾟｰｽﾘｽﾄ編集", d.shownTitle);
  // Spaces only: not the Work Preset root, nor a space's own folders.
  EXPECT_EQ((std::vector<std::string>{"Band", "Orchestra"}), rows);
  EXPECT_EQ((std::vector<std::string>{kStamp, "Band", "Orchestra"}), afterAdd);
  const std::string copy = std::string("Orchestra - ") + kStamp;
  EXPECT_EQ((std::vector<std::string>{kStamp, "Band", "Orchestra", copy}), afterDuplicate);
  EXPECT_TRUE(isFolder(space(kStamp)));
  // Solo lies inside the space, so its presence shows that the copy takes subfolders along.
  EXPECT_TRUE(isFolder(space(copy) + "\\Solo"));
  EXPECT_FALSE(isFolder(space("Band")));
  EXPECT_EQ(2u, asked.size());
  EXPECT_TRUE(isFolder(space("Strings") + "\\Solo"));
  EXPECT_FALSE(isFolder(space("Orchestra")));
  // The rename took the data twin along; the delete left Band's alone.
  EXPECT_TRUE(isFolder(root + "\\data\\System Preset\\Strings"));
  EXPECT_FALSE(isFolder(root + "\\data\\System Preset\\Orchestra"));
  EXPECT_TRUE(isFolder(root + "\\data\\System Preset\\Band"));
  // Nothing was added below Work Preset.
  EXPECT_FALSE(isFolder(work(kStamp)));
  EXPECT_STREQ("Strings", d.currentName().text());
}

// Without a sound folder nothing is created and the failure is logged.
TEST_F(PlaceListTest, WithoutSoundFolderAddChangesNothing) {
  const std::vector<std::string> before = tree();
  FolderDlg d;
  std::vector<std::string> rows;
  qoTraceCapture trace;
  EXPECT_EQ(0, run<FolderDlg>(d, "Piano", [&](FolderDlg& dlg) {
              // Cleared only once the dialog is open, so the rows are already loaded and the add
              // is the step that meets the missing folder.
              host.root.clear();
              dlg.clickButton(kAdd);
              rows = dlg.rows();
              // Put back before the close, so the dialog ends with its sound folder in place.
              host.root = root;
              dlg.clickButton(kClose);
            }));
  EXPECT_EQ(before, tree());
  EXPECT_EQ((std::vector<std::string>{"Piano", "Strings"}), rows);
  EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwPlaceListDlg:"));
}

}  // namespace placelisttest
