// Drives the real uninstaller from outside, as a user would meet it, in a
// throwaway prefix (tools/remove-e2e.sh):
//   remove_driver.exe <setuptool.exe> <package folder>
// Installs the package with the installer's defaults, then starts the
// uninstaller as Windows would: with no name and an unknown one (a box,
// exit 1, no window), with the install folder recorded as a system or odd
// folder, the user's pictures or another folder not named as the
// product's (the box "ERR (44)", exit 1, nothing touched), closed at once
// (exit 0, no box), and at last through the entry's "UninstallString",
// pressing the Uninstall button (the completion box, exit 0). Exit code 0
// when every check passed.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../common/toolDriver.h"
#include "qoTestProcess.h"

namespace {

const char* const kProduct = "Tarnwick Melvora";
const char* const kEntry =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick Melvora";
const char* const kInstallKey = "SOFTWARE\\Tarnwick Melvora\\install";

PROCESS_INFORMATION start(const std::string& program, const std::string& commandLine,
                          const std::string& folder) {
  PROCESS_INFORMATION pi = {};
  DWORD error = 0;
  if (!qoTestStartProcess(program.empty() ? nullptr : program.c_str(), commandLine,
                          folder.empty() ? nullptr : folder.c_str(), pi, &error))
    printf("cannot start %s (%lu)\n", commandLine.c_str(), (unsigned long)error);
  return pi;
}

// The installer's OK button, where its page lays it out (as setup_driver).
void pressInstallerOk(HWND frame) {
  HWND page = FindWindowExA(frame, nullptr, "qowConfigPage", nullptr);
  RECT client;
  GetClientRect(page, &client);
  const int m = 4, h = 20;
  int okRight = client.right - m - m - 80 - m;
  int x = okRight - 40;
  int y = client.bottom - m - (h + 3 * m) + (h + 2 * m) / 2;
  PostMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

std::string readMachineText(const char* key, const char* name) {
  char buffer[1024] = {};
  DWORD size = sizeof buffer;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS)
    return "";
  return buffer;
}

bool writeInstallFolder(const std::string& folder) {
  return RegSetKeyValueA(HKEY_LOCAL_MACHINE, kInstallKey, nullptr, REG_SZ, folder.c_str(),
                         (DWORD)folder.size() + 1) == ERROR_SUCCESS;
}

bool exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The uninstaller ends before any window with a box showing text and 1.
void refusedBeforeWindow(const std::string& uninstaller, const std::string& argument,
                         const std::string& text, const std::string& what) {
  PROCESS_INFORMATION pi = start(uninstaller, "\"" + uninstaller + "\" " + argument, "");
  check(answerBox(pi.dwProcessId, text, 30000), what + ": box \"" + text + "\"");
  check(FindWindowA("qo01uninstall", nullptr) == nullptr, what + ": no window");
  check(waitExit(pi, 30000) == 1, what + ": exit code 1");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    printf("usage: remove_driver <setuptool.exe> <package folder>\n");
    return 2;
  }
  std::string setupProgram = argv[1], package = argv[2];

  PROCESS_INFORMATION setup = start(setupProgram, "\"" + setupProgram + "\"", package);
  HWND frame = findTopWindow(setup.dwProcessId, "qo01config", 30000);
  check(frame != nullptr, "the installer shows its frame");
  if (frame) pressInstallerOk(frame);
  check(answerBox(setup.dwProcessId, "セットアップが完了しました。", 120000), "installed");
  check(waitExit(setup, 30000) == 0, "the installer ends with 0");

  std::string command = readMachineText(kEntry, "UninstallString");
  std::string installed = readMachineText(kInstallKey, nullptr);
  check(!command.empty() && !installed.empty(), "the entry names the uninstaller: " + command);
  std::string uninstaller = command.substr(0, command.find(" \""));
  check(exists(uninstaller), "the uninstaller was copied: " + uninstaller);
  check(exists(installed + "\\qomva.exe"), "the program is installed in " + installed);

  refusedBeforeWindow(uninstaller, "", "アンインストール情報が見つかりません。", "no name");
  refusedBeforeWindow(uninstaller, "\"qomva no such product\"",
                      "アンインストール情報が見つかりません。", "an unknown name");
  refusedBeforeWindow(uninstaller, "\"SOFTWARE\\Tarnwick Melvora\"",
                      "アンインストール情報が見つかりません。", "a name holding a backslash");

  char desktop[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, desktop);
  char pictures[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, pictures);
  // An ordinary folder of the user's, holding a file: not the product's.
  const std::string userRoot = "C:\\qomva-e2e-user";
  const std::string userFolder = userRoot + "\\Pictures";
  const std::string userFile = userFolder + "\\photo.bmp";
  CreateDirectoryA(userRoot.c_str(), nullptr);
  CreateDirectoryA(userFolder.c_str(), nullptr);
  HANDLE photo = CreateFileA(userFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  check(photo != INVALID_HANDLE_VALUE, "a user's file made in " + userFolder);
  if (photo != INVALID_HANDLE_VALUE) CloseHandle(photo);
  const std::string refused[] = {"C:\\",          "C:",          "C:\\Program Files",
                                 "C:\\windows",   desktop,       "C:\\a\\..\\..",
                                 "Tarnwick Melvora", pictures,     userFolder,
                                 installed + " 2"};
  for (const std::string& folder : refused) {
    check(writeInstallFolder(folder), "install folder recorded as " + folder);
    refusedBeforeWindow(uninstaller, "\"Tarnwick Melvora\"",
                        "アンインストールに失敗しました。ERR (44)", folder);
  }
  check(writeInstallFolder(installed), "install folder restored");
  check(exists(installed + "\\qomva.exe") && exists("C:\\windows\\system32") &&
            exists(userFile) && exists(pictures),
        "the refusals touched nothing");
  DeleteFileA(userFile.c_str());
  RemoveDirectoryA(userFolder.c_str());
  RemoveDirectoryA(userRoot.c_str());

  // Closed at once: nothing removed, no box, exit 0.
  PROCESS_INFORMATION closed = start("", command, "");
  HWND window = findTopWindow(closed.dwProcessId, "qo01uninstall", 30000);
  check(window != nullptr, "the uninstaller shows its window");
  char title[256] = {};
  if (window) GetWindowTextA(window, title, sizeof title);
  check(std::string(title) == "Tarnwick Uninstaller 4.02", std::string("its title: ") + title);
  if (window) PostMessageA(window, WM_CLOSE, 0, 0);
  check(waitExit(closed, 30000) == 0, "closed at once: exit code 0");
  check(exists(installed + "\\qomva.exe"), "closed at once: nothing removed");

  // The uninstall itself, started as Windows starts it.
  PROCESS_INFORMATION run = start("", command, "");
  window = findTopWindow(run.dwProcessId, "qo01uninstall", 30000);
  HWND footer = window ? FindWindowExA(window, nullptr, "qowFoot", nullptr) : nullptr;
  HWND button = footer ? GetDlgItem(footer, 1001) : nullptr;
  char label[64] = {};
  if (button) GetWindowTextA(button, label, sizeof label);
  check(std::string(label) == "ｱﾝｲﾝｽﾄｰﾙ", std::string("the Uninstall button: ") + label);
  if (button) PostMessageA(button, BM_CLICK, 0, 0);
  check(answerBox(run.dwProcessId, "アンインストールが完了しました。", 120000),
        "the completion box");
  check(waitExit(run, 30000) == 0, "uninstalled: exit code 0");
  check(!exists(installed), "the install folder is gone");
  check(readMachineText(kEntry, "UninstallString").empty(), "the uninstall entry is gone");
  printf("%d failures\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}
