// Drives the real installer from outside, as a new user would, in a
// throwaway prefix (tools/setup-e2e.sh):
//   setup_driver.exe <setuptool.exe> <package folder> <empty folder>
// Started in the empty folder the installer must report 0005 and end with
// 1. Started in the package it must show its page; a click on OK where the
// page lays the button out installs with the default options, the
// completion box is answered and the installer ends with 0. The links are
// read back through IShellLink, a second installation must leave one set
// of links, and the registry values `wine reg query` must show are written
// to QO_REG_EXPECT. Exit code 0 when every check passed.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../common/toolDriver.h"
#include "qoTestProcess.h"

namespace {

PROCESS_INFORMATION startIn(const std::string& program, const std::string& folder) {
  PROCESS_INFORMATION pi = {};
  DWORD error = 0;
  if (!qoTestStartProcess(program.c_str(), "\"" + program + "\"", folder.c_str(), pi, &error))
    printf("cannot start %s (%lu)\n", program.c_str(), (unsigned long)error);
  return pi;
}

// The process's exit code after it ended (within ms), or -1.
// Presses OK where the page lays it out: the bottom row, from the right
// edge less the margin (4): cancel 80 wide, the margin, OK 80 wide; the
// buttons 20 + 2 x 4 high with their top 20 + 3 x 4 above the area's bottom.
bool pressOk(HWND frame) {
  HWND page = FindWindowExA(frame, nullptr, "qowConfigPage", nullptr);
  if (!page) return false;
  RECT client;
  GetClientRect(page, &client);
  const int m = 4, h = 20;
  int right = client.right - m - m;  // the area's right edge less the margin
  int okRight = right - 80 - m;
  int x = okRight - 40;
  int top = client.bottom - m - (h + 3 * m);
  int y = top + (h + 2 * m) / 2;
  PostMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  return true;
}

// One installation with the page's defaults; the installer's exit code.
int installWithDefaults(const std::string& program, const std::string& package) {
  PROCESS_INFORMATION pi = startIn(program, package);
  if (!pi.hProcess) return -1;
  HWND frame = findTopWindow(pi.dwProcessId, "qo01config", 30000);
  check(frame != nullptr, "the installer shows its frame");
  if (!frame) return waitExit(pi, 0);
  char title[256] = {};
  GetWindowTextA(frame, title, sizeof title);
  check(std::string(title).find(" のｾｯﾄｱｯﾌﾟ") != std::string::npos,
        std::string("the frame's title names the setup: ") + title);
  check(pressOk(frame), "OK pressed on the page");
  check(answerBox(pi.dwProcessId, "セットアップが完了しました。", 120000),
        "the completion box is shown");
  return waitExit(pi, 30000);
}

struct LinkInfo {
  bool loaded = false;
  std::string target, workFolder;
};

LinkInfo readLink(const std::string& path) {
  LinkInfo info;
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              (void**)&link)))
    return info;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
    WCHAR wide[MAX_PATH * 2];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH * 2);
    if (SUCCEEDED(file->Load(wide, STGM_READ))) {
      char buffer[MAX_PATH * 2] = {};
      link->GetPath(buffer, sizeof buffer, nullptr, SLGP_RAWPATH);
      info.target = buffer;
      buffer[0] = 0;
      link->GetWorkingDirectory(buffer, sizeof buffer);
      info.workFolder = buffer;
      info.loaded = true;
    }
    file->Release();
  }
  link->Release();
  return info;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string n = data.cFileName;
    if (n != "." && n != "..") names.push_back(n);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

std::string specialFolder(int csidl) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
  return path;
}

void expectLine(const std::string& line) {
  const char* path = getenv("QO_REG_EXPECT");
  if (!path) return;
  FILE* f = fopen(path, "ab");
  if (!f) return;
  fprintf(f, "%s\n", line.c_str());
  fclose(f);
}
void query(const std::string& key) { expectLine("Q\t" + key); }
void text(const std::string& key, const std::string& name, const std::string& data) {
  expectLine("V\t" + key + "\t" + name + "\tREG_SZ\t" + data);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: setup_driver <setuptool.exe> <package folder> <empty folder>\n");
    return 2;
  }
  std::string program = argv[1], package = argv[2], empty = argv[3];
  // A first line at once: a run that printed nothing never started.
  printf("setup_driver: driving %s\n", program.c_str());
  fflush(stdout);
  CoInitialize(nullptr);

  // A folder without setup data: the start failure and exit code 1.
  {
    PROCESS_INFORMATION pi = startIn(program, empty);
    check(answerBox(pi.dwProcessId, "エラー番号 = 0005", 30000),
          "started without setup data the installer shows 0005");
    check(waitExit(pi, 30000) == 1, "and ends with exit code 1");
  }

  // The first installation with the default options.
  check(installWithDefaults(program, package) == 0, "the installer ends with 0 after installing");
  const std::string folder = "C:\\Program Files\\Tarnwick Melvora";
  const std::string exe = folder + "\\qomva.exe";
  const std::string menu = specialFolder(CSIDL_COMMON_PROGRAMS) + "\\Tarnwick Melvora";
  const std::string desktop = specialFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
  LinkInfo start = readLink(menu + "\\qomva.lnk");
  check(start.loaded && start.target == exe && start.workFolder == folder,
        "the start-menu link starts " + start.target + " in " + start.workFolder);
  LinkInfo icon = readLink(desktop + "\\qomva.lnk");
  check(icon.loaded && icon.target == exe && icon.workFolder == folder,
        "the desktop link starts " + icon.target + " in " + icon.workFolder);

  // Again: the links are replaced, not added to.
  check(installWithDefaults(program, package) == 0, "installing again ends with 0");
  check(namesIn(menu) == std::vector<std::string>{"qomva.lnk"},
        "the start-menu folder holds one link");
  std::vector<std::string> onDesktop = namesIn(desktop);
  check(std::count(onDesktop.begin(), onDesktop.end(), "qomva.lnk") == 1 && onDesktop.size() == 1,
        "the desktop holds one link");

  // What the registry must show afterwards.
  const std::string entry =
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick Melvora";
  query(entry);
  text(entry, "@", "");
  text(entry, "UninstallString", "C:\\windows\\removetool.exe \"Tarnwick Melvora\"");
  text(entry, "DisplayName", "qomva");
  text(entry, "Publisher", "Tarnwick");
  text(entry, "HelpLink", "");
  text(entry, "URLInfoAbout", "");
  text(entry, "DisplayIcon", exe + ",0");
  const std::string product = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarnwick Melvora";
  query(product);
  text(product + "\\install", "@", folder);
  std::string config;
  const char head[] = {0, 1, 1, 1, 1, 1};
  char hex[4];
  for (char c : head) {
    snprintf(hex, sizeof hex, "%02X", (unsigned char)c);
    config += hex;
  }
  snprintf(hex, sizeof hex, "%02X", (unsigned)folder.size());
  config += hex;
  for (unsigned char c : folder) {
    snprintf(hex, sizeof hex, "%02X", c);
    config += hex;
  }
  expectLine("V\t" + product + "\\config\t@\tREG_BINARY\t" + config);
  text(product + "\\exts", "qom", "TarnwickMelvora.qom");
  text(product + "\\exts", "ziv", "TarnwickMelvora.ziv");
  text(product + "\\links", "0", desktop + "\\qomva.lnk");
  for (const char* ext : {"qom", "ziv"}) {
    std::string classes = "HKEY_LOCAL_MACHINE\\Software\\Classes\\";
    std::string type = std::string("TarnwickMelvora.") + ext;
    query(classes + "." + ext);
    text(classes + "." + ext, "@", type);
    query(classes + type);
    text(classes + type, "@", "");
    text(classes + type + "\\DefaultIcon", "@", exe + ",1");
    text(classes + type + "\\shell", "@", "");
    text(classes + type + "\\shell\\open", "@", "");
    text(classes + type + "\\shell\\open\\command", "@", "\"" + exe + "\" \"%1\"");
  }
  printf("%d failed\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}
