#pragma once
// Throwaway install folders for the uninstaller's tests: the product's
// folder ("Tarnwick Melvora", the only name the uninstaller removes) in a
// folder of its own under the temporary folder, filled from a list of
// relative paths (a trailing "\" makes a folder), and what is left of it
// afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline bool pathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline void writeSmallFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  WriteFile(file, "qomva", 5, &written, nullptr);
  CloseHandle(file);
}

class UninstallTree {
public:
  explicit UninstallTree(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    base = std::string(temp) + "qo-remove-" + name + "-" + std::to_string(GetCurrentProcessId());
    folder = base + "\\Tarnwick Melvora";
  }
  ~UninstallTree() { removeAll(base); }

  // Creates the folder and the entries, parents first.
  void make(const std::vector<std::string>& entries) {
    CreateDirectoryA(base.c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const std::string& e : entries) {
      std::string path = folder + "\\" + e;
      if (!e.empty() && e.back() == '\\') {
        path.pop_back();
        CreateDirectoryA(path.c_str(), nullptr);
      } else {
        writeSmallFile(path);
      }
    }
  }
  // Every entry left below the folder, relative, folders with a trailing
  // "\", sorted.
  std::vector<std::string> left() const {
    std::vector<std::string> out;
    collect(folder, "", out);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string at(const std::string& relative) const { return folder + "\\" + relative; }

  std::string base;    // holds the product's folder
  std::string folder;  // base + "\\Tarnwick Melvora"

private:
  static void collect(const std::string& base, const std::string& prefix,
                      std::vector<std::string>& out) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((base + "\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
      std::string n = data.cFileName;
      if (n == "." || n == "..") continue;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        out.push_back(prefix + n + "\\");
        collect(base + "\\" + n, prefix + n + "\\", out);
      } else {
        out.push_back(prefix + n);
      }
    } while (FindNextFileA(h, &data));
    FindClose(h);
  }
  static void removeAll(const std::string& path) {
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::string n = data.cFileName;
        if (n == "." || n == "..") continue;
        std::string p = path + "\\" + n;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeAll(p);
        else DeleteFileA(p.c_str());
      } while (FindNextFileA(h, &data));
      FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
  }
};
