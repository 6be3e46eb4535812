/*
 * Lists folder entries through the Win32 find calls: a recursive file search that a callback can
 * stop, one-level listings of subfolders or matching files, and a sort by byte value. Results go
 * into lists the caller passes in, and each search handle is closed by the call that opened it.
 */
#include "qoFindFile.h"

#include <windows.h>

#include "qoStr.h"
#include "qoStrList.h"
#include "qoTrace.h"

static const char* const kFindFileTag = "qoFindFile";

static bool isDotEntry(const char* name) {
  return (name[0] == '.' && name[1] == '\0') || (name[0] == '.' && name[1] == '.' && name[2] == '\0');
}

static bool isFolder(const WIN32_FIND_DATAA& entry) {
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

qoFindFile::~qoFindFile() {}

bool qoFindFile::search(qoStrList* out, qoStr folder, qoStr extension, qoFindContinueFunc callback,
                        intptr_t user) {
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((folder + "\\*.*").text(), &entry);
  // A folder that cannot be opened counts as completed, so the walk passes over it and goes on
  // with its siblings.
  if (found == INVALID_HANDLE_VALUE) return true;
  bool completed = true;
  do {
    // Asked once per entry, dot entries included. The false answer travels up through each level,
    // which closes its own handle on the way out.
    if (callback && !callback(user)) {
      completed = false;
      break;
    }
    if (isFolder(entry)) {
      // Following "." or ".." would search this folder or its parent again without end.
      if (isDotEntry(entry.cFileName)) continue;
      if (!search(out, folder + "\\" + entry.cFileName, extension, callback, user)) {
        completed = false;
        break;
      }
    } else if (extension.length() == 0 || qoStr(entry.cFileName).extension() == extension) {
      out->append(folder + "\\" + entry.cFileName);
    }
  } while (FindNextFileA(found, &entry));
  FindClose(found);
  return completed;
}

bool qoFindFile::find(qoStrList* out, qoStr folder, qoStr extension, qoFindContinueFunc callback,
                      intptr_t user, bool clearFirst) {
  if (clearFirst) out->clear();
  // A stopped search is logged but still answers true, and the paths found so far stay in the
  // list.
  if (!search(out, folder, extension, callback, user)) traceLog("W:%s:%d\n", kFindFileTag, 51);
  return true;
}

bool qoFindFile::listSubfolders(qoStrList* names, qoStrList* paths, qoStr folder) {
  names->clear();
  paths->clear();
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((folder + "\\*.*").text(), &entry);
  if (found == INVALID_HANDLE_VALUE) {
    traceLog("E:%s:%d\n", kFindFileTag, 149);
    return false;
  }
  do {
    if (!isFolder(entry) || isDotEntry(entry.cFileName)) continue;
    names->append(qoStr(entry.cFileName));
    paths->append(folder + "\\" + entry.cFileName);
  } while (FindNextFileA(found, &entry));
  FindClose(found);
  return true;
}

bool qoFindFile::listFiles(qoStrList* out, qoStr folder, qoStr pattern) {
  out->clear();
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((folder + "\\" + pattern).text(), &entry);
  // Also the answer when nothing matches the pattern. If only folders match, the result is true
  // with an empty list.
  if (found == INVALID_HANDLE_VALUE) return false;
  do {
    if (!isFolder(entry)) out->append(folder + "\\" + entry.cFileName);
  } while (FindNextFileA(found, &entry));
  FindClose(found);
  return true;
}

bool qoFindFile::sortByName(qoStrList* list) {
  list->sort(compareNames);
  return true;
}

int qoFindFile::compareNames(const void* a, const void* b) {
  // Compared as unsigned, bytes from 0x80 up sort after ASCII.
  const unsigned char* x = (const unsigned char*)static_cast<const qoStr*>(a)->text();
  const unsigned char* y = (const unsigned char*)static_cast<const qoStr*>(b)->text();
  while (*x && *x == *y) {
    ++x;
    ++y;
  }
  // Equal bytes here mean both names have ended. A name that is the start of a longer one sorts
  // first, as its NUL is the smallest byte.
  if (*x == *y) return 0;
  return *x < *y ? -1 : 1;
}
