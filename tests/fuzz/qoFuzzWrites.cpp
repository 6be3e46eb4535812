/*
 * Lists folder trees into a sorted map from path to a short state text, and compares two such
 * maps. The constructor fixes the roots and the names to skip; take() then refills the map through
 * walk(), which calls itself for folders that leftOut() lets through. Both sides of changedSince()
 * need an earlier take(), as an unfilled map makes every name on the other side count as changed.
 */
#include "qoFuzzWrites.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Deeper than any folder of a prefix; stops a link that leads back up.
const int kDeepest = 24;

std::string folderOfExe() {
  char exe[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string path(exe, n);
  size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

bool startsWithNoCase(const std::string& text, const std::string& head) {
  return text.size() >= head.size() && _strnicmp(text.c_str(), head.c_str(), head.size()) == 0;
}

std::string stateText(const WIN32_FIND_DATAA& d) {
  // Folders by name only: every file made in one changes its time.
  if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "folder";
  // At most 10 + 1 + 10 + 1 + 16 characters and the ending zero, 39 bytes in all.
  char text[64];
  snprintf(text, sizeof text, "%lu:%lu %08lx%08lx", (unsigned long)d.nFileSizeHigh, (unsigned long)d.nFileSizeLow,
           (unsigned long)d.ftLastWriteTime.dwHighDateTime, (unsigned long)d.ftLastWriteTime.dwLowDateTime);
  return text;
}

}  // namespace

qoFuzzWrites::qoFuzzWrites() {
  char temp[MAX_PATH];
  DWORD n = GetTempPathA(MAX_PATH, temp);
  m_temp.assign(temp, n);
  if (!m_temp.empty() && m_temp.back() != '\\') m_temp += '\\';
  m_ownPrefix = "qoFuzz_" + std::to_string(GetCurrentProcessId()) + "_";
  m_exeFolder = folderOfExe();
  // Kept without a backslash, since walk() adds its own: "C:" is listed as "C:\*".
  std::string drive = m_temp.size() >= 2 ? m_temp.substr(0, 2) : std::string("C:");
  m_roots.push_back(drive);
  if (!m_exeFolder.empty() && !startsWithNoCase(m_exeFolder, drive + "\\")) m_roots.push_back(m_exeFolder);
}

// A folder left out here is never entered, so its whole contents go unlisted too.
bool qoFuzzWrites::leftOut(const std::string& folder, const char* name) const {
  std::string path = folder + "\\" + name;
  if (startsWithNoCase(path, m_temp + m_ownPrefix)) return true;
  if (_stricmp(folder.c_str(), m_exeFolder.c_str()) == 0 && strncmp(name, "fuzz-", 5) == 0) return true;
  return false;
}

bool qoFuzzWrites::walk(const std::string& folder, int depth) {
  if (depth > kDeepest) return false;
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return false;
  do {
    if (!strcmp(d.cFileName, ".") || !strcmp(d.cFileName, "..")) continue;
    if (leftOut(folder, d.cFileName)) continue;
    std::string path = folder + "\\" + d.cFileName;
    // Noted before going down, so a folder that cannot be listed still counts by name.
    m_entries[path] = stateText(d);
    // Shell folders are links to the host's home: followed, as a file
    // written there is as much outside as one in the prefix.
    if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) walk(path, depth + 1);
  } while (FindNextFileA(h, &d));
  FindClose(h);
  return true;
}

bool qoFuzzWrites::take() {
  m_entries.clear();
  bool any = false;
  // walk() stands left of the || so that a root already listed does not skip the next.
  for (const std::string& root : m_roots) any = walk(root, 0) || any;
  return any;
}

// Merges the two sorted maps in one pass: {a, c} before and {b, c with a new size} now give a, b,
// c.
std::vector<std::string> qoFuzzWrites::changedSince(const qoFuzzWrites& before) const {
  std::vector<std::string> changed;
  auto a = before.m_entries.begin();
  auto b = m_entries.begin();
  while (a != before.m_entries.end() || b != m_entries.end()) {
    if (b == m_entries.end() || (a != before.m_entries.end() && a->first < b->first)) {
      changed.push_back(a->first);
      ++a;
    } else if (a == before.m_entries.end() || b->first < a->first) {
      changed.push_back(b->first);
      ++b;
    } else {
      if (a->second != b->second) changed.push_back(a->first);
      ++a;
      ++b;
    }
  }
  return changed;
}

std::string qoFuzzWrites::stateOf(const std::string& path) {
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA(path.c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  FindClose(h);
  return stateText(d);
}
