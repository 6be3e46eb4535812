#pragma once
// A scratch module folder for rack tests: definitions written with the
// program's own writer, installed as the program's module folder while the
// fixture lives.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefDef.h"
#include "mdefInfo.h"
#include "mdefMidiEdit.h"
#include "suModuleFolder.h"

class RackModuleFolder {
public:
  RackModuleFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    base = std::string(temp) + "suRackTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(base.c_str(), nullptr);
    folder.setBaseFolder(base.c_str());
    CreateDirectoryA(folder.folder.text(), nullptr);
    suModuleFolder::install(&folder);
  }
  ~RackModuleFolder() {
    for (const std::string& f : files) DeleteFileA(f.c_str());
    for (auto it = subFolders.rbegin(); it != subFolders.rend(); ++it) RemoveDirectoryA(it->c_str());
    RemoveDirectoryA(folder.folder.text());
    RemoveDirectoryA(base.c_str());
  }
  // A folder below the module folder; write then takes "name\\title".
  void subFolder(const char* name) {
    subFolders.push_back(std::string(folder.folder.text()) + "\\" + name);
    CreateDirectoryA(subFolders.back().c_str(), nullptr);
  }
  std::string write(const char* title, const char* name, const char* shortName, int ports) {
    mdefDef d;
    d.info.name = name;
    d.info.label = shortName;
    d.info.ports = ports;
    d.addProgram(1, 0, 0, 0, name);
    files.push_back(std::string(folder.folder.text()) + "\\" + title + ".mdef");
    EXPECT_EQ(mdefMidiEdit().save(files.back().c_str(), d), 0);
    return files.back();
  }

  std::string base;
  suModuleFolder folder;
  std::vector<std::string> files;
  std::vector<std::string> subFolders;
};

