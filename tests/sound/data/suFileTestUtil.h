#pragma once
// What the sound-source file tests share: a scratch sound root (a host
// whose sound folder is a fresh temporary folder, removed with everything
// below it), whole files read and written as bytes, a byte flipped in
// place, and a safe-write table whose steps can be made to fail.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../base/core/qoFsTestUtil.h"
#include "muiMain.h"
#include "qoFileAccess.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoStr.h"

// A host whose sound folder is a new temporary folder, installed for the
// object's life.
class suFileScratch : public muiMain {
public:
  suFileScratch() : m_before(muiMain::install(this)) {}
  ~suFileScratch() override {
    muiMain::install(m_before);
    qoFileAccess files;
    for (const char* sub : {"\\inst", "\\data"}) files.deleteFolder(qoStr((folder.path + sub).c_str()));
    for (const std::string& f : extra) DeleteFileA(f.c_str());
  }
  qoStr soundRootFolder() override { return qoStr(folder.path.c_str()); }

  // A path below the root (folders not made).
  std::string at(const std::string& rest) const { return folder.path + "\\" + rest; }
  // A file directly in the root, removed afterwards.
  std::string file(const std::string& name) {
    extra.push_back(folder.path + "\\" + name);
    return extra.back();
  }
  // Makes every folder of a path below the root.
  bool makeFolderOf(const std::string& path) {
    qoFileAccess files;
    return files.createFolderPath(qoStr(path.c_str()).directory());
  }

  qoFsTempFolder folder;
  std::vector<std::string> extra;

private:
  muiMain* m_before;
};

inline FsBytes suFileBytes(const std::string& path) { return qoFsTempFolder::bytesOf(path); }
inline void suFilePut(const std::string& path, const FsBytes& bytes) { qoFsTempFolder::write(path, bytes); }
inline bool suFileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
// The byte at offset changed (inverted) in the file.
inline void suFileFlip(const std::string& path, size_t offset) {
  FsBytes b = suFileBytes(path);
  if (offset < b.size()) b[offset] = (unsigned char)~b[offset];
  suFilePut(path, b);
}
// The 16-bit version after a magic of n characters and its NUL.
inline void suFileSetVersion(const std::string& path, size_t magicLength, int version) {
  FsBytes b = suFileBytes(path);
  if (b.size() < magicLength + 3) return;
  b[magicLength + 1] = (unsigned char)(version & 0xff);
  b[magicLength + 2] = (unsigned char)((version >> 8) & 0xff);
  suFilePut(path, b);
}

// The safe writer's system calls with one step failing: 1 creating the
// new file, 2 writing it, 3 putting it in place of the old one. Installed
// for the object's life.
class suFileFailingWrite {
public:
  explicit suFileFailingWrite(int step) : m_api(fileSafeWriteSystemApi()) {
    if (step == 1) m_api.createFile = refuseCreate;
    if (step == 2) m_api.writeFile = refuseWrite;
    if (step == 3) m_api.moveFileEx = refuseMove;
    m_before = fileSafeWriteInstallApi(&m_api);
  }
  ~suFileFailingWrite() { fileSafeWriteInstallApi(m_before); }

private:
  static HANDLE WINAPI refuseCreate(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  static BOOL WINAPI refuseWrite(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
    if (written) *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  static BOOL WINAPI refuseMove(LPCSTR, LPCSTR, DWORD) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  qoFileSafeWriteApi m_api;
  const qoFileSafeWriteApi* m_before;
};

// With QO_SOUND_FILES_OUT set (the test run does), a copy of the file goes
// there as name, with name.expect holding the lines the host's reader
// must find (tools/sound-file-check.py). Nothing without the variable.
inline void suFileExport(const std::string& file, const std::string& name, const std::string& expect) {
  const char* env = std::getenv("QO_SOUND_FILES_OUT");
  if (!env || !*env) return;
  const std::string folder = std::string(env) + "\\";
  qoFsTempFolder::write(folder + name, suFileBytes(file));
  FILE* f = fopen((folder + name + ".expect").c_str(), "w");
  if (!f) return;
  fputs(expect.c_str(), f);
  fclose(f);
}
