#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../common/qoRegExpect.h"
#include "qoFileAccess.h"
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
  bool start(const std::string& folder) {
    std::string exe = stageFolder() + "\\envtool.exe";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string line = "\"" + exe + "\"";
    return CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &process) != 0;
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

bool folderExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(qosEnvToolProgram, FromAnotherFolderEndsWithThreeAndNoWindow) {
  if (stageFolder().empty()) GTEST_SKIP() << "needs the staged tree";
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  Tool tool;
  ASSERT_TRUE(tool.start(temp));
  EXPECT_EQ(tool.waitExit(), 3);
  EXPECT_EQ(FindWindowA("guiWinMain", kTitle), nullptr);
}

// A new user: the empty registry of the throwaway prefix copy.
TEST(qosEnvToolProgramRegistry, NewUserCreatesAndProtectsTheDefaultFolder) {
  QO_REGISTRY_CASE();
  if (stageFolder().empty()) GTEST_SKIP() << "needs the staged tree";
  qoFileAccess files;
  std::string folder = std::string(files.personalFolder(nullptr).text()) + "\\Tarnwick Melvora";
  ASSERT_FALSE(folderExists(folder));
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
  Sleep(500);
  EXPECT_FALSE(folderExists(folder));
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
