#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "../common/qoRegExpect.h"
#include "qoFileAccess.h"
#include "qoFolderGuard.h"
#include "qoTestProcess.h"
#include "qoStr.h"

// The real envtool.exe of the staged install tree, started as a user starts
// it and driven from outside through its windows.
namespace {

const char* const kTitle = "Kalq ユーザ環境ツール 4.03.0110";

std::string stageFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? stage : "";
}

struct Tool {
  PROCESS_INFORMATION process = {};
  // Why the last start failed, for the test's message.
  std::string failure;
  bool start(const std::string& folder) {
    std::string exe = stageFolder() + "\\envtool.exe";
    DWORD error = 0;
    if (qoTestStartProcess(exe.c_str(), "\"" + exe + "\"", folder.c_str(), process, &error)) return true;
    failure = " error " + std::to_string(error);
    return false;
  }
  // The exit code, or -1 when it did not end in time.
  int waitExit(DWORD ms = 20000) {
    if (WaitForSingleObject(process.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    return (int)code;
  }
  ~Tool() {
    if (process.hProcess) {
      if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
      }
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
    }
  }
};

HWND waitWindow(const char* className, const char* title, DWORD ms = 20000) {
  for (DWORD waited = 0; waited < ms; waited += 50) {
    HWND found = FindWindowA(className, title);
    if (found) return found;
    Sleep(50);
  }
  return nullptr;
}

// True once the condition holds, polled for up to 10 s: a loaded machine
// may take a while to close a dialog or remove a folder.
bool waitUntil(const std::function<bool()>& done) {
  for (int waited = 0; waited < 10000; waited += 50) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

// Posted, not sent: a click may open a modal box in the tool's thread.
void click(HWND window, int x, int y) {
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Sleep(300);
}

// Centres of the panel's controls from its layout rules (spacing 4, row
// height 20) over the window's real client size.
struct PanelLayout {
  int width = 0, height = 0;
  explicit PanelLayout(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    width = r.right;
    height = r.bottom;
  }
  int rowCentre(int n) const { return 4 + (n - 1) * 24 + 10; }
  int bottomCentre() const { return 4 + (height - 8) - 4 - 28 + 14; }
  // Bottom buttons from the left: 0 export, 1 import, 2 create, 3 delete.
  int bottomButtonX(int i) const { return 8 + i * 104 + 50; }
};

std::string registryText(const char* key, const char* name) {
  HKEY handle;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return "";
  char data[1024] = {0};
  DWORD size = sizeof data - 1;
  DWORD type = 0;
  LONG rc = RegQueryValueExA(handle, name, nullptr, &type, (BYTE*)data, &size);
  RegCloseKey(handle);
  return rc == ERROR_SUCCESS ? data : "";
}

// The names in a folder with their times, for a message.
std::string folderListing(const std::string& path) {
  std::string names;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((path + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return " (nothing readable)";
  do {
    SYSTEMTIME t;
    FileTimeToSystemTime(&found.ftLastWriteTime, &t);
    char line[400];
    snprintf(line, sizeof line, " [%s %02d:%02d:%02d.%03d]", found.cFileName, t.wHour, t.wMinute, t.wSecond,
             t.wMilliseconds);
    names += line;
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return names;
}

bool folderExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The content window of one of the tool's drawn dialogs (the template's
// one item), found by the dialog's title.
HWND dialogContent(const char* title, HWND* dialog = nullptr, DWORD ms = 5000) {
  HWND found = waitWindow("#32770", title, ms);
  if (dialog) *dialog = found;
  return found ? GetDlgItem(found, 1001) : nullptr;
}

// Types into a dialog's text field as a user does: a click opens the edit
// in place, the text goes in and Enter commits it.
bool typeInto(HWND dialog, HWND content, int x, int y, const char* text) {
  click(content, x, y);
  HWND edit = nullptr;
  for (int tries = 0; tries < 30 && !edit; ++tries) {
    edit = FindWindowExA(content, nullptr, "Edit", nullptr);
    if (!edit) Sleep(100);
  }
  if (!edit) return false;
  SendMessageA(edit, WM_SETTEXT, 0, (LPARAM)text);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  Sleep(300);
  return true;
}

struct BoxFind {
  DWORD process;
  const char* text;
  HWND box;
};

BOOL CALLBACK staticWithText(HWND child, LPARAM data) {
  BoxFind* find = (BoxFind*)data;
  char name[32] = {};
  GetClassNameA(child, name, sizeof name);
  char text[2048] = {};
  GetWindowTextA(child, text, sizeof text);
  if (lstrcmpiA(name, "Static") == 0 && strstr(text, find->text)) return FALSE;
  return TRUE;
}

BOOL CALLBACK boxWithText(HWND window, LPARAM data) {
  BoxFind* find = (BoxFind*)data;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (pid != find->process || std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  // EnumChildWindows answers FALSE when the callback stopped it.
  if (EnumChildWindows(window, staticWithText, data)) return TRUE;
  find->box = window;
  return FALSE;
}

// Waits for the tool's message box showing the text and presses the
// button; false when none came.
bool answerBox(const Tool& tool, const char* text, int button, DWORD ms = 5000) {
  for (DWORD waited = 0; waited < ms; waited += 100) {
    BoxFind find{tool.process.dwProcessId, text, nullptr};
    EnumWindows(boxWithText, (LPARAM)&find);
    if (find.box) {
      PostMessageA(find.box, WM_COMMAND, button, 0);
      Sleep(300);
      return true;
    }
    Sleep(100);
  }
  return false;
}

// How many of the tool's boxes show the text right now.
int boxesShowing(const Tool& tool, const char* text) {
  BoxFind find{tool.process.dwProcessId, text, nullptr};
  EnumWindows(boxWithText, (LPARAM)&find);
  return find.box ? 1 : 0;
}

TEST(qosEnvToolProgram, FromAnotherFolderEndsWithThreeAndNoWindow) {
  if (stageFolder().empty()) GTEST_SKIP() << "needs the staged tree";
  // A folder of this test's own: the shared temp folder is every test's.
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string other = std::string(temp) + "qo-envtool-elsewhere-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(other.c_str(), nullptr);
  ASSERT_TRUE(folderExists(other)) << other;
  Tool tool;
  ASSERT_TRUE(tool.start(other)) << other << tool.failure;
  EXPECT_EQ(tool.waitExit(), 3);
  EXPECT_EQ(FindWindowA("guiWinMain", kTitle), nullptr);
  RemoveDirectoryA(other.c_str());
}

// Centres of the add and edit dialogs' controls (700 x 180, spacing 4,
// row height 20) and of the delete dialog's (650 x 120).
const int kNameField[] = {179, 14};
const int kSuffixField[] = {179, 62};
const int kEditOk[] = {568, 158};
const int kDeleteCheck[] = {12, 62};
const int kDeleteRun[] = {503, 98};
// The panel's top-row buttons.
const int kAdd[] = {303, 14};
const int kDelete[] = {357, 14};
const int kEdit[] = {411, 14};

// A user adds, protects, deletes and renames environments through the
// real windows: the first free number for each new one, the warning for
// a folder already in use, the question before a missing folder is made,
// the folder protection that keeps the delete dialog open, and one
// notice when closing after the start-up environment changed. Runs in
// the throwaway prefix copy, before the new-user case below, and leaves
// the product key and the folders as a new user has them.
TEST(qosEnvToolProgramRegistry, AddEditAndDeleteThroughTheWindows) {
  QO_REGISTRY_CASE();
  if (stageFolder().empty()) GTEST_SKIP() << "needs the staged tree";
  const char* const product = "Software\\Tarnwick Melvora";
  RegDeleteTreeA(HKEY_CURRENT_USER, product);
  qoFileAccess files;
  const std::string home = files.personalFolder(nullptr).text();
  const std::string base = home + "\\Tarnwick Melvora";
  for (const char* suffix : {" 01", " 02", " 03"}) RemoveDirectoryA((base + suffix).c_str());
  Tool tool;
  ASSERT_TRUE(tool.start(stageFolder()));
  HWND panel = waitWindow("guiWinMain", kTitle);
  ASSERT_NE(panel, nullptr);

  // Add: the proposed folder is the default environment's, so OK warns
  // and the dialog stays; with the suffix "01" the folder is missing and
  // Yes makes it.
  auto add = [&](const char* suffix) {
    click(panel, kAdd[0], kAdd[1]);
    HWND dialog = nullptr;
    HWND content = dialogContent("ユーザ環境の追加", &dialog);
    ASSERT_NE(content, nullptr) << suffix;
    click(content, kEditOk[0], kEditOk[1]);
    EXPECT_TRUE(answerBox(tool, "のユーザ環境で既に使用されています", IDOK)) << suffix;
    EXPECT_TRUE(IsWindow(dialog)) << suffix;
    ASSERT_TRUE(typeInto(dialog, content, kSuffixField[0], kSuffixField[1], suffix)) << suffix;
    click(content, kEditOk[0], kEditOk[1]);
    EXPECT_TRUE(answerBox(tool, "は存在しません。作成しますか？", IDYES)) << suffix;
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(dialog); })) << suffix;
    EXPECT_TRUE(folderExists(base + " " + suffix)) << suffix;
  };
  add("01");
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0001", "sub"), "01");
  add("02");
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0002", "sub"), "02");
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\path.user", nullptr), base + " 02");

  // The new environment is the current one: protect its folder, then ask
  // to delete it with its folder: the dialog warns and stays open.
  PanelLayout layout(panel);
  click(panel, 4 + 8, layout.rowCentre(4));
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0002", "lock.path"), "1");
  click(panel, kDelete[0], kDelete[1]);
  HWND deleteDialog = nullptr;
  HWND deleteContent = dialogContent("ユーザ環境の削除", &deleteDialog);
  ASSERT_NE(deleteContent, nullptr);
  click(deleteContent, kDeleteCheck[0], kDeleteCheck[1]);
  click(deleteContent, kDeleteRun[0], kDeleteRun[1]);
  EXPECT_TRUE(answerBox(tool, "フォルダ保護が有効のためフォルダの削除は行えません", IDOK));
  EXPECT_TRUE(IsWindow(deleteDialog));
  // Without the folder the entry is switched off and the folder stays;
  // the default environment is the current one again.
  click(deleteContent, kDeleteCheck[0], kDeleteCheck[1]);
  click(deleteContent, kDeleteRun[0], kDeleteRun[1]);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(deleteDialog); }));
  EXPECT_TRUE(folderExists(base + " 02"));
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0002", "sw"), "0");
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\path.user", nullptr), base);

  // The next one takes the lowest free number, 2 again; the edit dialog
  // renames it.
  add("03");
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0002", "sub"), "03");
  click(panel, kEdit[0], kEdit[1]);
  HWND editDialog = nullptr;
  HWND editContent = dialogContent("ユーザ環境の編集", &editDialog);
  ASSERT_NE(editContent, nullptr);
  ASSERT_TRUE(typeInto(editDialog, editContent, kNameField[0], kNameField[1], "Mine"));
  click(editContent, kEditOk[0], kEditOk[1]);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(editDialog); }));
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0002", "name"), "Mine");

  // Closing tells once that the start-up environment changed.
  PostMessageA(panel, WM_CLOSE, 0, 0);
  EXPECT_TRUE(answerBox(tool, "の起動設定が「 default 」から「 Mine 」に変更されました。", IDOK));
  EXPECT_EQ(tool.waitExit(), 0);
  EXPECT_EQ(boxesShowing(tool, "に変更されました"), 0);

  // What the registry holds, for the host to read: the default
  // environment was never changed, so it has no record of its own.
  const std::string snapshot = "Software\\qomva check\\envtool windows";
  ASSERT_TRUE(snapshotKey(HKEY_CURRENT_USER, product, snapshot));
  const std::string shown = "HKEY_CURRENT_USER\\" + snapshot;
  qoRegExpect::query(shown);
  qoRegExpect::text(shown + "\\path.user", "@", base + " 03");
  struct Entry {
    const char* key;
    const char* name;
    const char* sub;
    const char* lockUser;
    const char* lockPath;
  } entries[] = {{"0001", "新規", "01", "0", "0"}, {"0002", "Mine", "03", "0", "0"}};
  for (const Entry& e : entries) {
    const std::string key = shown + "\\users\\" + e.key;
    qoRegExpect::text(key, "@", "");
    qoRegExpect::text(key, "sw", "1");
    qoRegExpect::text(key, "name", e.name);
    qoRegExpect::text(key, "sub", e.sub);
    qoRegExpect::text(key, "home", home);
    qoRegExpect::text(key, "lock.user", e.lockUser);
    qoRegExpect::text(key, "lock.path", e.lockPath);
  }
  // A new user's state for the case below: no product key and none of the
  // folders, the default one included (under heavy load a run has been
  // seen to leave it behind).
  RegDeleteTreeA(HKEY_CURRENT_USER, product);
  for (const char* suffix : {" 01", " 02", " 03", ""}) RemoveDirectoryA((base + suffix).c_str());
}

// A new user: the empty registry of the throwaway prefix copy.
TEST(qosEnvToolProgramRegistry, NewUserCreatesAndProtectsTheDefaultFolder) {
  QO_REGISTRY_CASE();
  if (stageFolder().empty()) GTEST_SKIP() << "needs the staged tree";
  qoFileAccess files;
  std::string folder = std::string(files.personalFolder(nullptr).text()) + "\\Tarnwick Melvora";
  // The prefix copy is taken while the editor's own tests run beside it, so
  // it can hold the default folder one of them had just made: a new user
  // has none, so it goes (this is the throwaway copy, never the build's).
  if (folderExists(folder)) {
    std::string before = folderListing(folder);
    EXPECT_TRUE(removeFolderTree(qoStr(folder.c_str()))) << folder << " held:" << before;
  }
  ASSERT_FALSE(folderExists(folder)) << folder << " holds:" << folderListing(folder);
  Tool tool;
  ASSERT_TRUE(tool.start(stageFolder()));
  HWND panel = waitWindow("guiWinMain", kTitle);
  ASSERT_NE(panel, nullptr);
  // The start-up record is written at once with the default folder.
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\path.user", nullptr), folder);
  PanelLayout layout(panel);
  // Delete folder is disabled while the folder is missing: nothing asks.
  click(panel, layout.bottomButtonX(3), layout.bottomCentre());
  EXPECT_EQ(FindWindowA("#32770", "Kalq ユーザ環境ツール"), nullptr);
  click(panel, layout.bottomButtonX(2), layout.bottomCentre());
  EXPECT_TRUE(folderExists(folder));
  // Folder protection off: the default record is saved with its flags.
  click(panel, 4 + 8, layout.rowCentre(4));
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0000", "lock.path"), "0");
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0000", "lock.user"), "1");
  // Entry protection of the default environment cannot be switched.
  click(panel, 4 + 8, layout.rowCentre(3));
  EXPECT_EQ(registryText("Software\\Tarnwick Melvora\\users\\0000", "lock.user"), "1");
  // Deleting the folder asks first; Yes removes it.
  click(panel, layout.bottomButtonX(3), layout.bottomCentre());
  HWND ask = waitWindow("#32770", "Kalq ユーザ環境ツール", 5000);
  ASSERT_NE(ask, nullptr);
  PostMessageA(ask, WM_COMMAND, IDYES, 0);
  EXPECT_TRUE(waitUntil([&] { return !folderExists(folder); }));
  // Closing without a change of the start-up environment shows no notice.
  PostMessageA(panel, WM_CLOSE, 0, 0);
  EXPECT_EQ(tool.waitExit(), 0);

  const std::string root = "HKEY_CURRENT_USER\\Software\\Tarnwick Melvora";
  qoRegExpect::query(root + "\\path.user");
  qoRegExpect::text(root + "\\path.user", "@", folder);
  qoRegExpect::query(root + "\\users");
  const std::string entry = root + "\\users\\0000";
  qoRegExpect::text(entry, "@", "");
  qoRegExpect::text(entry, "sw", "1");
  qoRegExpect::text(entry, "name", "default");
  qoRegExpect::text(entry, "sub", "");
  qoRegExpect::text(entry, "home", files.personalFolder(nullptr).text());
  qoRegExpect::text(entry, "lock.user", "1");
  qoRegExpect::text(entry, "lock.path", "0");
}

}  // namespace
