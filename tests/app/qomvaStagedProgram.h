#pragma once
// Running the staged program in a throwaway environment: a copy of the
// staged tree in the temp folder, the document root and the product's
// record moved aside and put back as the path service's tests do. The
// tests that use it live in one executable, so they never overlap.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoTestProcess.h"
#include "qoaTestFiles.h"

const char* const kStagedProgramRecordKey = "Software\\Tarnwick Melvora";

// Starts "program" arguments with no audio drivers (a headless machine has
// no devices). False, with a test failure, when it cannot start.
inline bool startStagedProgram(const std::string& program, const std::string& arguments,
                               PROCESS_INFORMATION& process) {
  std::string line = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
  char overrides[1024] = {0};
  GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
  std::string before = overrides;
  SetEnvironmentVariableA(
      "WINEDLLOVERRIDES",
      ((before.empty() ? "" : before + ";") + "winealsa.drv,winepulse.drv,wineoss.drv=d").c_str());
  bool started = qoTestStartProcess(nullptr, line, nullptr, process);
  SetEnvironmentVariableA("WINEDLLOVERRIDES", before.empty() ? nullptr : before.c_str());
  if (!started) ADD_FAILURE() << "cannot start " << program;
  return started;
}

// The exit code of a program that has ended; its handles closed.
inline DWORD finishStagedProgram(PROCESS_INFORMATION& process) {
  DWORD exitCode = 0xFFFFFFFF;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}

// The first file of that name below folder, or empty.
inline std::string findFileBelow(const std::string& folder, const std::string& name) {
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return "";
  std::string found;
  do {
    std::string child = entry.cFileName;
    if (child == "." || child == "..") continue;
    std::string full = folder + "\\" + child;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      found = findFileBelow(full, name);
    else if (lstrcmpiA(child.c_str(), name.c_str()) == 0)
      found = full;
  } while (found.empty() && FindNextFileA(search, &entry));
  FindClose(search);
  return found;
}

// Skips the test when no program is staged (QO_STAGE_DIR). The copy is
// installed under the temp folder as "name-<process id>"; the document
// root is absent until a test creates it.
class qomvaStagedProgramTest : public ::testing::Test {
protected:
  explicit qomvaStagedProgramTest(const char* name) : name(name) {}
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    if (!isFile(std::string(stageDir) + "\\qomva.exe")) GTEST_SKIP() << "qomva.exe is not staged";
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    install = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
    qoFileAccess files;
    files.deleteFolder(install.c_str());
    ASSERT_TRUE(files.createFolderPath(install.c_str()));
    ASSERT_TRUE(files.copyFolder(install.c_str(), stageDir));
    program = install + "\\qomva.exe";
    root = str(files.personalFolder(nullptr));
    saved = root + ".saved-" + std::to_string(GetCurrentProcessId());
    rootWasThere = isFolder(root);
    if (rootWasThere) { ASSERT_TRUE(MoveFileA(root.c_str(), saved.c_str())); }
    RegDeleteTreeA(HKEY_CURRENT_USER, kStagedProgramRecordKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kStagedProgramRecordKey);
  }
  void TearDown() override {
    if (install.empty()) return;
    qoFileAccess files;
    files.deleteFolder(root.c_str());
    if (rootWasThere) { EXPECT_TRUE(MoveFileA(saved.c_str(), root.c_str())); }
    RegDeleteTreeA(HKEY_CURRENT_USER, kStagedProgramRecordKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kStagedProgramRecordKey);
    files.deleteFolder(install.c_str());
  }
  // For a SetUp that adds to this one: true when the test goes on.
  bool readyToRun() const { return !IsSkipped() && !HasFatalFailure(); }

  std::string install, program, root, saved;
  bool rootWasThere = false;

private:
  const char* name;
};
