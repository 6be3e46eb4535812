// The installation package the build makes (data/package): its setup data
// reads back with the staged tree's names, sizes and sums, in the packer's
// order, and the package holds those files.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "qoSetupFiles.h"
#include "qocExtension.h"
#include "qocFileEntry.h"
#include "qocFileGroup.h"
#include "qocSetup.h"
#include "qocShortcut.h"

namespace {

struct Walked {
  int kind;
  std::string name;
  int size;
  int sum;
};

// The tree as the test walks it itself: each folder's files by name, then
// its subfolders by name, each between a kind 2 and a kind 3.
void walk(const std::string& folder, std::vector<Walked>& out) {
  std::vector<std::string> files, folders;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE) << folder;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? folders : files).push_back(name);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : files) {
    Bytes bytes = TempPackage::readFile(folder + "\\" + name);
    out.push_back({1, name, (int)bytes.size(), handSum16(bytes)});
  }
  for (const std::string& name : folders) {
    out.push_back({2, name, 0, 0});
    walk(folder + "\\" + name, out);
    out.push_back({3, "", 0, 0});
  }
}

TEST(qocSetupPackage, TheBuildsPackageListsTheStagedTree) {
  const char* stage = getenv("QO_STAGE_DIR");
  const char* package = getenv("QO_PACKAGE_DIR");
  if (!stage || !package) GTEST_SKIP() << "QO_STAGE_DIR and QO_PACKAGE_DIR are not set";
  qocSetup setup;
  ASSERT_EQ(setup.load(package), 0) << package;
  std::vector<Walked> staged;
  walk(stage, staged);
  ASSERT_GT(staged.size(), 100u);
  ASSERT_EQ(setup.groups.count(), 1);
  const qocFileGroup* group = setup.groups.get(0);
  EXPECT_EQ(group->groupFolder, "");
  ASSERT_EQ(group->files.count(), (int)staged.size());
  std::string path = package;
  std::vector<std::string> folders;
  for (int i = 0; i < group->files.count(); ++i) {
    const qocFileEntry* entry = group->files.at(i);
    const Walked& want = staged[i];
    ASSERT_EQ(entry->kind, want.kind) << i << " " << want.name;
    EXPECT_EQ(str(entry->name), want.name) << i;
    EXPECT_EQ(entry->size, want.size) << want.name;
    EXPECT_EQ(entry->checksum, want.sum) << want.name;
    // The package's copy is the staged file.
    if (want.kind == 1) {
      Bytes copy = TempPackage::readFile(path + "\\" + want.name);
      EXPECT_EQ((int)copy.size(), want.size) << path << "\\" << want.name;
      EXPECT_EQ(handSum16(copy), want.sum) << path << "\\" << want.name;
    } else if (want.kind == 2) {
      folders.push_back(path);
      path += "\\" + want.name;
    } else {
      path = folders.back();
      folders.pop_back();
    }
  }
  EXPECT_EQ(setup.makerKey, "Tarnwick");
  EXPECT_EQ(setup.productKey, "Tarnwick Melvora");
  EXPECT_EQ(setup.productFolder, "Tarnwick Melvora");
  EXPECT_EQ(setup.displayName, "qomva");
  EXPECT_EQ(setup.softwareKey(), "Software\\Tarnwick\\Tarnwick Melvora\\");
  EXPECT_EQ(setup.iconName, "qomva.exe");
  ASSERT_EQ(setup.extensions.count(), 2);
  EXPECT_EQ(setup.extensions.get(0)->extension, "qom");
  EXPECT_EQ(setup.extensions.get(1)->extension, "ziv");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(setup.extensions.get(i)->program, "qomva.exe");
  ASSERT_GE(setup.startMenuShortcuts.count(), 1);
  EXPECT_EQ(setup.startMenuShortcuts.get(0)->target, "qomva.exe");
  ASSERT_EQ(setup.desktopShortcuts.count(), 1);
  EXPECT_EQ(setup.desktopShortcuts.get(0)->target, "qomva.exe");
  // The installer lies beside the tree, outside the file group.
  Bytes installer = TempPackage::readFile(std::string(package) + "\\setuptool.exe");
  EXPECT_GT(installer.size(), 1000u);
  EXPECT_EQ(installer[0], 'M');
  EXPECT_EQ(installer[1], 'Z');
}

}  // namespace
