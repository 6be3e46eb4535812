#include "qoFolderPath.h"

#include <windows.h>

#include <string>
#include <vector>

#include "qoFileName.h"
#include "qoStr.h"
#include "qoTextScan.h"

static std::string folderPathText(const qoStr& s) {
  return s.text() ? std::string(s.text(), s.length()) : std::string();
}

// The separator at i stands as a byte of its own (not a trail byte).
static std::vector<size_t> separatorsOf(const std::string& path) {
  std::vector<size_t> at;
  for (size_t i = 0; i < path.size(); ++i) {
    if (isLeadByte(path[i]) && i + 1 < path.size()) {
      ++i;
    } else if (path[i] == '\\') {
      at.push_back(i);
    }
  }
  return at;
}

std::string caseFolded(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (isLeadByte(out[i]) && i + 1 < out.size()) {
      ++i;
    } else if (out[i] >= 'a' && out[i] <= 'z') {
      out[i] = (char)(out[i] - 'a' + 'A');
    }
  }
  return out;
}

static std::string withoutTrailingSeparator(std::string path) {
  while (!path.empty() && path.back() == '\\') {
    std::vector<size_t> seps = separatorsOf(path);
    if (seps.empty() || seps.back() != path.size() - 1) break;
    path.pop_back();
  }
  return path;
}

bool isSafeRelativePath(qoStr text) {
  std::string path = folderPathText(text);
  if (path.empty()) return false;
  size_t start = 0;
  std::vector<size_t> seps = separatorsOf(path);
  seps.push_back(path.size());
  for (size_t end : seps) {
    if (!isSafeFileName(qoStr(path.substr(start, end - start).c_str()))) return false;
    start = end + 1;
  }
  return true;
}

bool isNetworkPath(qoStr path) {
  std::string text = folderPathText(path);
  auto slash = [](char c) { return c == '\\' || c == '/'; };
  return text.size() >= 2 && slash(text[0]) && slash(text[1]);
}

qoStr normalisedPath(qoStr path) {
  std::string text = folderPathText(path);
  if (text.empty()) return qoStr("");
  std::vector<char> buffer(MAX_PATH * 2);
  DWORD n = GetFullPathNameA(text.c_str(), (DWORD)buffer.size(), buffer.data(), nullptr);
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = GetFullPathNameA(text.c_str(), (DWORD)buffer.size(), buffer.data(), nullptr);
  }
  if (n == 0 || n >= buffer.size()) return qoStr("");
  return qoStr(std::string(buffer.data(), n).c_str());
}

qoStr resolvedPath(qoStr path) {
  std::string text = folderPathText(path);
  if (text.empty()) return qoStr("");
  HANDLE handle = CreateFileA(text.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return qoStr("");
  std::vector<char> buffer(MAX_PATH * 2);
  DWORD n = GetFinalPathNameByHandleA(handle, buffer.data(), (DWORD)buffer.size(),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n >= buffer.size()) {
    buffer.resize(n + 1);
    n = GetFinalPathNameByHandleA(handle, buffer.data(), (DWORD)buffer.size(),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  CloseHandle(handle);
  if (n == 0 || n >= buffer.size()) return qoStr("");
  std::string out(buffer.data(), n);
  const std::string unc = "\\\\?\\UNC\\";
  const std::string local = "\\\\?\\";
  if (out.compare(0, unc.size(), unc) == 0) {
    out = "\\\\" + out.substr(unc.size());
  } else if (out.compare(0, local.size(), local) == 0) {
    out = out.substr(local.size());
  }
  return qoStr(withoutTrailingSeparator(out).c_str());
}

// The deepest existing folder of a normalised path resolved, the rest
// appended as it stands: a path that does not exist yet still shows where
// its existing part leads. Empty when an existing part cannot be resolved.
static std::string resolvedFromExisting(const std::string& path) {
  std::vector<size_t> seps = separatorsOf(path);
  std::string head = path;
  std::string rest;
  for (size_t k = seps.size() + 1; k-- > 0;) {
    if (k < seps.size()) {
      head = path.substr(0, seps[k]);
      rest = path.substr(seps[k]);
      // "C:" alone is the drive's current folder, not its root.
      if (head.size() == 2 && head[1] == ':') {
        head += '\\';
        rest = rest.substr(1);
      }
    }
    if (GetFileAttributesA(head.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    std::string resolved = folderPathText(resolvedPath(qoStr(head.c_str())));
    if (resolved.empty()) return "";
    if (!rest.empty() && rest[0] != '\\') resolved += '\\';
    return resolved + rest;
  }
  // Not even the drive is there: no link can lie on the way.
  return path;
}

// path lies strictly below folder, both absolute and without a trailing
// separator.
static bool liesBelow(const std::string& folder, const std::string& path) {
  std::string f = caseFolded(withoutTrailingSeparator(folder));
  std::string p = caseFolded(path);
  if (f.empty() || p.size() <= f.size() + 1 || p.compare(0, f.size(), f) != 0) return false;
  // The byte after the folder must be a separator of its own, not the
  // trail byte of the folder's last character.
  std::vector<size_t> seps = separatorsOf(p);
  for (size_t at : seps)
    if (at == f.size()) return true;
  return false;
}

bool isInsideFolder(qoStr folder, qoStr path) {
  if (isNetworkPath(path) || isNetworkPath(folder)) return false;
  std::string f = folderPathText(normalisedPath(folder));
  std::string p = folderPathText(normalisedPath(path));
  if (f.empty() || p.empty() || !liesBelow(f, p)) return false;
  std::string rf = resolvedFromExisting(withoutTrailingSeparator(f));
  std::string rp = resolvedFromExisting(p);
  if (rf.empty() || rp.empty()) return false;
  return liesBelow(rf, rp);
}
