#include "qoFolderGuard.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoFolderPath.h"
#include "qoPathText.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"

static const char* const kGuardTag = "qoFolderGuard";

const char* const kProductFolderName = "Tarnwick Melvora";

// Components of a path split at the separators that stand as bytes of their
// own; lead bytes take their trail byte with them.
static std::vector<std::string> componentsOf(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (isLeadByte(c) && i + 1 < path.size()) {
      part += c;
      part += path[++i];
    } else if (c == '\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

static std::string withoutTrailingSeparators(const std::string& path) {
  qoStr stripped = stripTrailingBackslashes(qoStr(path.c_str()));
  return stripped.text() ? stripped.text() : "";
}

// The folders no tool may delete, folded; both scopes, and the long form
// beside a short one.
static std::vector<std::string> protectedFolders() {
  static const int kCodes[] = {
      CSIDL_WINDOWS,          CSIDL_SYSTEM,           CSIDL_SYSTEMX86,
      CSIDL_PROGRAM_FILES,    CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON,
      CSIDL_PROGRAMS,         CSIDL_COMMON_PROGRAMS,  CSIDL_STARTMENU,
      CSIDL_COMMON_STARTMENU, CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY,
      CSIDL_PERSONAL,         CSIDL_COMMON_DOCUMENTS, CSIDL_PROFILE,
      CSIDL_APPDATA,          CSIDL_COMMON_APPDATA,   CSIDL_LOCAL_APPDATA,
      // The user's own media folders: a record may name one now that the
      // folder's name alone no longer decides.
      CSIDL_MYPICTURES,       CSIDL_MYMUSIC,          CSIDL_MYVIDEO,
      CSIDL_COMMON_PICTURES,  CSIDL_COMMON_MUSIC,     CSIDL_COMMON_VIDEO,
      CSIDL_FAVORITES};
  static const char* const kVariables[] = {"ALLUSERSPROFILE", "PUBLIC", "USERPROFILE",
                                           "SystemRoot", "ProgramData"};
  std::vector<std::string> folders;
  auto addFolder = [&folders](const char* path) {
    if (!path || !path[0]) return;
    std::string text = withoutTrailingSeparators(path);
    if (!text.empty()) folders.push_back(caseFolded(text));
    char longPath[MAX_PATH * 2] = {0};
    DWORD n = GetLongPathNameA(path, longPath, sizeof longPath);
    if (n > 0 && n < sizeof longPath) {
      std::string full = withoutTrailingSeparators(longPath);
      if (!full.empty()) folders.push_back(caseFolded(full));
    }
  };
  for (int code : kCodes) {
    char path[MAX_PATH] = {0};
    if (SUCCEEDED(SHGetFolderPathA(nullptr, code, nullptr, SHGFP_TYPE_CURRENT, path))) {
      addFolder(path);
    }
  }
  for (const char* name : kVariables) {
    char path[MAX_PATH] = {0};
    DWORD n = GetEnvironmentVariableA(name, path, sizeof path);
    if (n > 0 && n < sizeof path) addFolder(path);
  }
  return folders;
}

// folder equals guarded or lies above it.
static bool isOrContains(const std::string& folder, const std::string& guarded) {
  if (guarded.size() < folder.size()) return false;
  if (guarded.compare(0, folder.size(), folder) != 0) return false;
  return guarded.size() == folder.size() || guarded[folder.size()] == '\\';
}

static bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

enum class PathState { missing, plain, linked, unreadable };

// The state of one existing or missing path: a link, a plain entry, or
// neither readable nor absent (the guard then cannot vouch for it).
static PathState stateOf(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return PathState::missing;
    return PathState::unreadable;
  }
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? PathState::linked : PathState::plain;
}

// Checks each prefix of root + parts in turn, from the first component on:
// the first link or unreadable component decides, and a missing one ends
// the walk (nothing lies below it).
static PathState stateOfComponents(const std::string& root, const std::vector<std::string>& parts) {
  std::string prefix = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) prefix += '\\';
    prefix += parts[i];
    PathState state = stateOf(prefix);
    if (state != PathState::plain) return state;
  }
  return PathState::plain;
}

// The folder's path as the file system resolves it (qoFolderPath's
// resolvedPath); empty when it does not resolve to a drive path: a folder
// on the network is no folder of this machine to delete.
static std::string resolvedDrivePath(const std::string& path) {
  qoStr resolved = resolvedPath(qoStr(path.c_str()));
  std::string text = resolved.text() ? resolved.text() : "";
  if (text.size() < 3 || !isDriveLetter(text[0]) || text[1] != ':') return "";
  return withoutTrailingSeparators(text);
}

bool isRemovableFolder(qoStr folder) {
  std::string text = folder.text() ? folder.text() : "";
  text = withoutTrailingSeparators(text);
  // "X:\" and at least one name below the root.
  if (text.size() < 4 || !isDriveLetter(text[0]) || text[1] != ':' || text[2] != '\\') {
    return false;
  }
  std::vector<std::string> parts = componentsOf(text.substr(3));
  for (const std::string& part : parts) {
    if (!isPlainName(qoStr(part.c_str()))) return false;
  }
  // A link anywhere on the way, not only at the end, moves the tree
  // somewhere else; so does any alias the resolved path gives away.
  PathState state = stateOfComponents(text.substr(0, 3), parts);
  if (state == PathState::linked || state == PathState::unreadable) return false;
  if (state == PathState::plain && caseFolded(resolvedDrivePath(text)) != caseFolded(text)) return false;
  std::vector<std::string> forms = {caseFolded(text)};
  char longPath[MAX_PATH * 2] = {0};
  DWORD n = GetLongPathNameA(text.c_str(), longPath, sizeof longPath);
  if (n > 0 && n < sizeof longPath) forms.push_back(caseFolded(withoutTrailingSeparators(longPath)));
  for (const std::string& guarded : protectedFolders()) {
    for (const std::string& form : forms) {
      if (isOrContains(form, guarded)) return false;
    }
  }
  return true;
}

bool isRemovableInstallFolder(qoStr folder) {
  if (!(lastComponent(folder) == kProductFolderName)) return false;
  return isRemovableFolder(folder);
}

bool isRemovableRecordedFolder(qoStr folder, qoStr recorded) {
  if (lastComponent(folder) == kProductFolderName) return isRemovableFolder(folder);
  std::string given = withoutTrailingSeparators(folder.text() ? folder.text() : "");
  std::string named = withoutTrailingSeparators(recorded.text() ? recorded.text() : "");
  if (named.empty() || caseFolded(given) != caseFolded(named)) return false;
  return isRemovableFolder(folder);
}

bool passesThroughLink(qoStr top, qoStr path) {
  std::string base = withoutTrailingSeparators(top.text() ? top.text() : "");
  std::string full = withoutTrailingSeparators(path.text() ? path.text() : "");
  if (full == base) return false;
  if (base.empty() || full.size() <= base.size() + 1 || full.compare(0, base.size(), base) != 0 ||
      full[base.size()] != '\\') {
    return true;
  }
  PathState state = stateOfComponents(base + '\\', componentsOf(full.substr(base.size() + 1)));
  return state == PathState::linked || state == PathState::unreadable;
}

// Deletes what lies below dir and then dir itself; never enters a reparse
// point. True when dir is gone.
static bool removeBelow(const std::string& dir) {
  bool complete = true;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = dir + "\\" + name;
      DWORD attributes = entry.dwFileAttributes;
      bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // The link itself only; its target belongs to someone else.
        BOOL removed = isFolder ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str());
        if (!removed) complete = false;
      } else if (isFolder) {
        if (!removeBelow(path)) complete = false;
      } else {
        if (attributes & FILE_ATTRIBUTE_READONLY) {
          SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
        }
        if (!DeleteFileA(path.c_str())) complete = false;
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  if (!complete) return false;
  return RemoveDirectoryA(dir.c_str()) != 0;
}

bool removeFolderTree(qoStr folder) {
  if (!isRemovableFolder(folder)) {
    traceLog("E:%s:%d\n", kGuardTag, __LINE__);
    return false;
  }
  std::string text = withoutTrailingSeparators(folder.text());
  if (removeBelow(text)) return true;
  traceLog("E:%s:%d\n", kGuardTag, __LINE__);
  return false;
}
