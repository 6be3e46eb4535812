#pragma once
// Installation packages for the installer's tests, made by our packer from
// a tree of files written here: the tree copied into the package folder as
// a file group, "setup\setup.dat" listing it, and throwaway install folders.
// Each test names its own product key, so the registry keys it may touch
// are its own.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoSetupFiles.h"
#include "qocExtension.h"
#include "qocFileGroup.h"
#include "qocSetup.h"
#include "qocSetupPacker.h"
#include "qocShortcut.h"

struct PackageFile {
  std::string path;  // below the package folder
  std::string bytes;
};

inline std::string readText(const std::string& path) {
  Bytes b = TempPackage::readFile(path);
  return std::string(b.begin(), b.end());
}

inline bool writeText(const std::string& path, const std::string& text) {
  return TempPackage::writeFile(path, Bytes(text.begin(), text.end()));
}

inline bool isFolderAt(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

inline bool isFileAt(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// A package made by the packer: a product named pk, one file group per
// group folder of the files (in the order the folders first appear).
class InstallPackage {
public:
  InstallPackage(const char* name, const std::string& pk) : package(name), tree("tree") {
    setup.makerKey = "Tarnwick";
    setup.productKey = pk.c_str();
    setup.publisher = "Tarnwick";
    setup.webAddress = "https://example.invalid/";
    setup.displayName = "qomva";
    setup.productFolder = "Tarnwick Check";
    setup.majorVersion = 2;
    setup.minorVersion = 5;
    setup.buildNumber = 31;
    setup.uninstallerName = "removetool.exe";
    setup.iconName = "qomva.exe";
    setup.iconIndex = 0;
  }

  // Writes the files into the tree below the group folder, then packs them
  // as one group (the packer copies them into the package).
  bool addGroup(const std::string& groupFolder, const std::vector<PackageFile>& files) {
    std::string source = tree.folder + "\\g" + std::to_string(setup.groups.count());
    for (const PackageFile& f : files) {
      std::string path = source + "\\" + f.path;
      qoFileAccess().createFolderPath(qoStr(path.c_str()).directory());
      if (!writeText(path, f.bytes)) return false;
    }
    qoFileAccess().createFolderPath(source.c_str());
    qocFileGroup* group = new qocFileGroup();
    group->groupFolder = groupFolder.c_str();
    setup.groups.append(group);
    std::string target = package.folder + (groupFolder.empty() ? "" : "\\" + groupFolder);
    return qocSetupPacker().addFolder(*group, source.c_str(), target.c_str());
  }
  void addExtension(const char* type, const char* ext, const char* program, int icon, int mode) {
    qocExtension* e = new qocExtension();
    e->typeName = type;
    e->extension = ext;
    e->program = program;
    e->iconIndex = icon;
    e->modeFilter = mode;
    setup.extensions.append(e);
  }
  static void addLink(qoPtrList<qocShortcut*>& list, const char* title, const char* target,
                      int mode) {
    qocShortcut* s = new qocShortcut();
    s->title = title;
    s->target = target;
    s->modeFilter = mode;
    list.append(s);
  }
  // A stand-in uninstaller in "setup" (the real one is another program).
  bool addUninstaller() {
    qoFileAccess().createFolderPath((package.folder + "\\setup").c_str());
    return writeText(package.folder + "\\setup\\removetool.exe", "uninstaller stand-in");
  }
  // Writes setup.dat and reads it back into loaded, as the installer would.
  bool save() {
    if (!qocSetupPacker().save(setup, package.folder.c_str())) return false;
    return loaded.load(package.folder.c_str()) == 0;
  }
  std::string at(const std::string& relative) const { return package.folder + "\\" + relative; }

  TempPackage package;
  TempPackage tree;
  qocSetup setup;   // what is packed
  qocSetup loaded;  // what the installer reads
};

// The target and working folder a ".lnk" file gives back through IShellLink.
struct LinkInfo {
  bool loaded = false;
  std::string target;
  std::string workFolder;
};

inline LinkInfo readLink(const std::string& path) {
  LinkInfo info;
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              (void**)&link)))
    return info;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
    WCHAR wide[MAX_PATH * 2];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH * 2);
    if (SUCCEEDED(file->Load(wide, STGM_READ))) {
      char buffer[MAX_PATH * 2] = {};
      link->GetPath(buffer, sizeof buffer, nullptr, SLGP_RAWPATH);
      info.target = buffer;
      buffer[0] = 0;
      link->GetWorkingDirectory(buffer, sizeof buffer);
      info.workFolder = buffer;
      info.loaded = true;
    }
    file->Release();
  }
  link->Release();
  return info;
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string n = data.cFileName;
    if (n != "." && n != "..") names.push_back(n);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}
