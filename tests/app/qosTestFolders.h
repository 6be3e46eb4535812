#pragma once
// The folders an entry test runs in: a copy of the staged install tree and
// an empty home folder under "<temp>\<name>-<process id>", so that the
// program's writes never reach the staged tree. The test deletes top when
// it is done, after whatever it installed over file access is gone.
#include <windows.h>

#include <string>

#include "qoFileAccess.h"

struct qosTestFolders {
  // Clears what an earlier run left, then makes "inst" as a copy of the
  // stage and an empty "home". False when a folder or the copy fails.
  bool make(const char* stageDir, const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId());
    install = top + "\\inst";
    home = top + "\\home";
    qoFileAccess files;
    files.deleteFolder(top.c_str());
    return files.createFolderPath(install.c_str()) && files.copyFolder(install.c_str(), stageDir) &&
           files.createFolderPath(home.c_str());
  }

  std::string top, install, home;
};
