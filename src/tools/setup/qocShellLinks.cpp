/*
 * Finds the shell folders of a scope and makes or deletes link files and menu folders in them. The
 * folder functions ask qoFileAccess for a CSIDL; windowsFolder and programFilesFolder have
 * fallbacks, while the others pass an empty text on. startMenuFolder builds on
 * scopeProgramsFolder, so a bad scope ends as an empty path. Before anything is written or
 * deleted, titles go through isLinkTitle and menu folders through isProgramsFolder.
 */
#include "qocShellLinks.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "qoFileAccess.h"
#include "qoFileName.h"
#include "qoFindFile.h"
#include "qoPathText.h"
#include "qoStrList.h"
#include "qoTrace.h"

static const int kCsidlWindows = 0x24;
static const int kCsidlProgramFiles = 0x26;
static const int kCsidlPrograms = 0x02;
static const int kCsidlCommonPrograms = 0x17;
static const int kCsidlDesktop = 0x10;
static const int kCsidlCommonDesktop = 0x19;

static qoStr systemWindowsDirectory() {
  char buffer[4096];
  UINT n = GetWindowsDirectoryA(buffer, sizeof buffer);
  // When the buffer is too small the call returns the size it needs, so a result of the buffer's
  // size or more means that no usable path was written.
  if (n == 0 || n >= sizeof buffer) return qoStr("");
  return qoStr(buffer);
}

qoStr windowsFolder(HWND__* owner) {
  qoFileAccess files;
  qoStr folder = files.specialFolder(owner, kCsidlWindows);
  if (folder.length() == 0) folder = systemWindowsDirectory();
  if (folder.length() == 0) folder = "C:\\WINDOWS";
  return folder;
}

qoStr driveOfPath(qoStr path, qoStr fallback) {
  int colon = path.find(":");
  if (colon <= 0) return fallback;
  // For "D:\Windows" the colon is at index 1, so left(2) gives "D:".
  return path.left(colon + 1);
}

qoStr systemDrive(HWND__* owner) { return driveOfPath(windowsFolder(owner), "C:"); }

qoStr programFilesFolder(HWND__* owner) {
  qoFileAccess files;
  qoStr folder = files.specialFolder(owner, kCsidlProgramFiles);
  return folder.length() > 0 ? folder : defaultProgramFiles();
}

qoStr defaultProgramFiles() { return defaultProgramFilesOf(systemWindowsDirectory()); }

qoStr defaultProgramFilesOf(qoStr windowsDirectory) {
  int colon = windowsDirectory.find(":");
  // Only a missing colon leads to the fixed path. "D:\WINNT" gives "D:" and so "D:\Program Files",
  // which keeps the default on the drive that holds Windows.
  if (colon < 0) return qoStr("C:\\Program Files");
  return windowsDirectory.left(colon + 1) + "\\Program Files";
}

qoStr programsFolder(HWND__* owner) {
  qoFileAccess files;
  return files.specialFolder(owner, kCsidlPrograms);
}

qoStr scopeProgramsFolder(HWND__* owner, int scope) {
  if (scope != 1 && scope != 2) return qoStr("");
  qoFileAccess files;
  return files.specialFolder(owner, scope == 1 ? kCsidlCommonPrograms : kCsidlPrograms);
}

qoStr startMenuFolder(HWND__* owner, int scope, qoStr name) {
  if (name.length() == 0) return qoStr("");
  qoStr programs = scopeProgramsFolder(owner, scope);
  if (programs.length() == 0) return qoStr("");
  return programs + "\\" + name;
}

qoStr desktopFolder(HWND__* owner, int scope) {
  if (scope != 1 && scope != 2) return qoStr("");
  qoFileAccess files;
  return files.specialFolder(owner, scope == 1 ? kCsidlCommonDesktop : kCsidlDesktop);
}

// The title names the link file in the folder; it comes from the setup
// data or, on removal, from a path the registry recorded, and must name
// nothing else.
static bool isLinkTitle(qoStr title) {
  if (isSafeFileName(title)) return true;
  // Both callers turn an empty title away before they ask, so this line in the trace marks a title
  // that was refused, not one that was missing.
  traceLog("E:%s:%d\n", "qocShellLinks", 1);
  return false;
}

bool createShortcut(HWND__* owner, qoStr folder, qoStr title, qoStr target) {
  (void)owner;
  if (folder.length() == 0 || title.length() == 0 || target.length() == 0) return false;
  if (!isLinkTitle(title)) return false;
  // The link starts its program in this folder, so a target that is a bare file name is refused
  // before COM is touched.
  qoStr workFolder = target.directory();
  if (workFolder.length() == 0) return false;
  qoStr linkPath = folder + "\\" + title + ".lnk";
  // A path the wide buffer cannot hold whole would be saved under a cut
  // name; such a link is not made at all.
  WCHAR widePath[MAX_PATH];
  // The length -1 makes the closing NUL part of the conversion. It takes one of the 260 places, so
  // a path of 259 characters is the longest that fits; beyond that the call returns 0.
  if (MultiByteToWideChar(CP_ACP, 0, linkPath.text(), -1, widePath, MAX_PATH) == 0) return false;
  CoInitialize(nullptr);  // left initialised: links are made once per run
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              (void**)&link)))
    return false;
  link->SetPath(target.text());
  link->SetWorkingDirectory(workFolder.text());
  IPersistFile* file = nullptr;
  // Saving goes through the object's IPersistFile interface, which is a second reference beside
  // link. Each reference is released on every path that obtained it.
  if (FAILED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
    link->Release();
    return false;
  }
  bool saved = SUCCEEDED(file->Save(widePath, TRUE));
  file->Release();
  link->Release();
  return saved;
}

bool deleteShortcut(qoStr folder, qoStr title) {
  if (folder.length() == 0 || title.length() == 0) return false;
  if (!isLinkTitle(title)) return false;
  qoStr linkPath = folder + "\\" + title + ".lnk";
  qoFileAccess files;
  if (!files.exists(linkPath)) return true;
  return files.deleteFile(linkPath);
}

// Both programs folders, whatever the scope of the folder asked about.
static bool isProgramsFolder(HWND__* owner, qoStr folder) {
  qoFileAccess files;
  qoStr user = files.specialFolder(owner, kCsidlPrograms);
  qoStr common = files.specialFolder(owner, kCsidlCommonPrograms);
  // The length tests matter because removeMenuFolder also passes a parent folder, which may be
  // empty. Without them a shell folder that could not be found, empty as well, would compare equal
  // to it.
  return (user.length() > 0 && folder == user) || (common.length() > 0 && folder == common);
}

bool removeMenuFolder(HWND__* owner, qoStr folder, bool force) {
  if (folder.length() == 0) return false;
  // This test has to come before the one on the parent: a programs folder does not itself lie
  // directly below a programs folder and would be answered with false there.
  if (isProgramsFolder(owner, folder)) return true;
  // Only a product's folder directly below a programs folder goes: a cut or
  // damaged name must never take the start menu or anything else with it.
  if (!isPlainName(folder.fileName()) || !isProgramsFolder(owner, folder.directory()))
    return false;
  qoFindFile finder;
  qoStrList files;
  finder.listFiles(&files, folder, "*.*");
  // force skips only this test on files; the checks on the folder's place above hold with it as
  // well.
  if (!force && files.count() > 0) return false;
  qoFileAccess access;
  if (!access.folderExists(folder)) return true;
  return access.deleteFolder(folder);
}

void removeStartMenuFolder(HWND__* owner, int scope, qoStr name, bool force) {
  qoStr folder = startMenuFolder(owner, scope, name);
  // The answer is dropped, so a folder that stays behind is no error for the caller.
  if (folder.length() > 0) removeMenuFolder(owner, folder, force);
}
