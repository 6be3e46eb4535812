#include "qocRemovalGuard.h"

#include <windows.h>
#include <shlobj.h>

#include "qoPathText.h"

static bool sameNoCase(qoStr a, qoStr b) {
  return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.text(), a.length(), b.text(),
                        b.length()) == CSTR_EQUAL;
}

// The long form of an existing path (a short "PROGRA~1" names the same
// folder); the text itself otherwise.
static qoStr longForm(qoStr path) {
  char buffer[MAX_PATH * 4];
  DWORD n = GetLongPathNameA(path.text(), buffer, sizeof buffer);
  return n > 0 && n < sizeof buffer ? qoStr(buffer) : path;
}

// Every component behind "X:\" is a plain name (no ".", "..", "/", ":" and
// no empty one); a trail byte 0x5C is no separator.
static bool plainComponents(qoStr rest) {
  const char* s = rest.text();
  int n = rest.length();
  int start = 0;
  for (int i = 0; i <= n; ++i) {
    if (i < n && IsDBCSLeadByte((BYTE)s[i]) && i + 1 < n) {
      ++i;
      continue;
    }
    if (i < n && s[i] != '\\') continue;
    if (!isPlainName(rest.mid(start, i - start))) return false;
    start = i + 1;
  }
  return true;
}

static bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

qoStrList protectedFolders() {
  static const int kFolders[] = {
      CSIDL_WINDOWS,          CSIDL_SYSTEM,           CSIDL_SYSTEMX86,
      CSIDL_PROGRAM_FILES,    CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON,
      CSIDL_PROGRAMS,         CSIDL_COMMON_PROGRAMS,  CSIDL_STARTMENU,
      CSIDL_COMMON_STARTMENU, CSIDL_STARTUP,          CSIDL_COMMON_STARTUP,
      CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_PERSONAL,
      CSIDL_COMMON_DOCUMENTS, CSIDL_PROFILE,          CSIDL_APPDATA,
      CSIDL_COMMON_APPDATA,   CSIDL_LOCAL_APPDATA};
  qoStrList list;
  for (int csidl : kFolders) {
    char buffer[MAX_PATH];
    if (SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) continue;
    qoStr path = stripTrailingBackslashes(qoStr(buffer));
    if (path.length() > 0) list.append(longForm(path));
  }
  return list;
}

bool checkRemovalFolder(qoStr folder, qoStr* checked) {
  qoStr path = stripTrailingBackslashes(folder);
  if (path.length() < 4 || !isDriveLetter(path.text()[0]) || path.text()[1] != ':' ||
      path.text()[2] != '\\')
    return false;
  if (!plainComponents(path.from(3))) return false;
  DWORD attributes = GetFileAttributesA(path.text());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  qoStr full = longForm(path);
  qoStrList shell = protectedFolders();
  for (int i = 0; i < shell.count(); ++i) {
    qoStr s = shell.get(i);
    if (sameNoCase(s, full)) return false;
    // Compared whole characters up to the folder's end, the next byte starts
    // a character, so a "\" there is a separator.
    if (s.length() > full.length() && s.text()[full.length()] == '\\' &&
        sameNoCase(s.left(full.length()), full))
      return false;
  }
  if (checked) *checked = path;
  return true;
}
