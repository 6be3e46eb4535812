// The uninstall steps against real records: they write the product's keys
// under both roots, so they run in a throwaway prefix copy
// (registry-check.sh), which reads the keys back with `wine reg query`.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "qoReg.h"
#include "qoRegExpect.h"
#include "qoUninstallTree.h"
#include "qoaUninstall.h"
#include "qocInstallOptions.h"
#include "qocInstallRecords.h"
#include "qocShellLinks.h"

namespace {

const std::string kHklm = "HKEY_LOCAL_MACHINE\\";
const std::string kHkcu = "HKEY_CURRENT_USER\\";
const char* const kEntryBase = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

bool keyExists(HKEY root, const std::string& key) {
  qoReg reg(root);
  return reg.keyExists(key.c_str());
}

// The records an installation of pk into folder leaves: uninstall entry,
// install folder, and when scope is not 0 the options of that scope, which
// name recorded as the folder (folder itself when empty).
void writeRecords(const std::string& pk, const std::string& folder, int scope,
                  const std::string& recorded = "") {
  qoReg reg(HKEY_LOCAL_MACHINE);
  std::string entry = std::string(kEntryBase) + pk;
  ASSERT_TRUE(reg.setString(entry.c_str(), "DisplayName", "Tarnwick Check"));
  ASSERT_TRUE(reg.setString(entry.c_str(), "Publisher", "Tarnwick"));
  ASSERT_TRUE(reg.setString(entry.c_str(), "URLInfoAbout", "https://example.invalid/"));
  ASSERT_TRUE(reg.setDefault(("SOFTWARE\\" + pk + "\\install").c_str(), folder.c_str()));
  if (scope == 0) return;
  qocInstallOptions options;
  options.mode = 1;
  options.scope = scope;
  options.folder = (recorded.empty() ? folder : recorded).c_str();
  ASSERT_TRUE(saveInstallOptions(HKEY_LOCAL_MACHINE, pk.c_str(), options));
}

// A full removal of one scope: the install tree, an association under
// each root, the start-menu folder and a desktop link of the scope.
void removesEverything(const std::string& pk, int scope, bool writeOptions) {
  UninstallTree tree(scope == 1 ? "all" : "user");
  tree.make({"qomva.exe", "system\\", "system\\a.bmp", "system\\deep\\", "system\\deep\\b.txt"});
  writeRecords(pk, tree.folder, writeOptions ? scope : 0);
  HKEY scopeRoot = scopeRootKey(scope);
  std::string ext = "qh86" + std::to_string(scope);
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    ASSERT_TRUE(registerAssociation(root, ext.c_str(), (ext + "file").c_str(),
                                    tree.at("qomva.exe").c_str(), 0));
    ASSERT_TRUE(recordExtension(root, pk.c_str(), ext.c_str(), (ext + "file").c_str()));
  }
  std::string desktop = desktopFolder(nullptr, scope).text();
  ASSERT_TRUE(createShortcut(nullptr, desktop.c_str(), pk.c_str(), tree.at("qomva.exe").c_str()));
  ASSERT_TRUE(recordLink(scopeRoot, pk.c_str(), "0", desktop.c_str(), pk.c_str()));
  std::string menu = startMenuFolder(nullptr, scope, pk.c_str()).text();
  ASSERT_TRUE(CreateDirectoryA(menu.c_str(), nullptr));
  ASSERT_TRUE(createShortcut(nullptr, menu.c_str(), "qomva", tree.at("qomva.exe").c_str()));
  std::string programs = scopeProgramsFolder(nullptr, scope).text();

  qoaUninstall job;
  ASSERT_EQ(job.init(nullptr, ("\"" + pk + "\"").c_str()), 0);
  ASSERT_EQ(job.readUninstallEntry(), 0);
  EXPECT_STREQ(job.setup.displayName.text(), "Tarnwick Check");
  EXPECT_STREQ(job.setup.publisher.text(), "Tarnwick");
  EXPECT_STREQ(job.setup.webAddress.text(), "https://example.invalid/");
  EXPECT_EQ(job.uninstall(nullptr, nullptr, nullptr), 0);

  EXPECT_FALSE(pathExists(tree.folder));
  EXPECT_FALSE(pathExists(desktop + "\\" + pk + ".lnk"));
  EXPECT_FALSE(pathExists(menu));
  EXPECT_TRUE(pathExists(programs));
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    EXPECT_FALSE(keyExists(root, "Software\\Classes\\." + ext));
    EXPECT_FALSE(keyExists(root, "Software\\Classes\\" + ext + "file"));
  }
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\" + pk));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kEntryBase + pk));
  // The user's product key itself stays, its lists gone.
  EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "SOFTWARE\\" + pk));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "SOFTWARE\\" + pk + "\\exts"));
  for (const std::string& root : {kHklm, kHkcu}) {
    qoRegExpect::query(root + "SOFTWARE\\" + pk);
    qoRegExpect::query(root + "Software\\Classes\\." + ext);
  }
  qoRegExpect::query(kHklm + kEntryBase + pk);
}

TEST(qoaUninstallRegistry, AThisUserInstallationIsRemovedWhole) {
  QO_REGISTRY_CASE();
  removesEverything("qomva h86 user", 2, true);
}

TEST(qoaUninstallRegistry, WithoutOptionsTheAllUsersFoldersAreUsed) {
  QO_REGISTRY_CASE();
  removesEverything("qomva h86 all", 1, false);
}

TEST(qoaUninstallRegistry, IncompleteRecordsStopBeforeTheWindow) {
  QO_REGISTRY_CASE();
  qoReg reg(HKEY_LOCAL_MACHINE);
  // An entry without product key: 40.
  ASSERT_TRUE(reg.setString((std::string(kEntryBase) + "qomva h86 lone").c_str(), "DisplayName",
                            "x"));
  qoaUninstall lone;
  EXPECT_EQ(runUninstaller(nullptr, "qomva h86 lone", lone), 40);
  EXPECT_EQ(lone.window.hwnd, nullptr);
  // An install key with an empty default value: 42.
  writeRecords("qomva h86 blank", "", 0);
  qoaUninstall blank;
  EXPECT_EQ(runUninstaller(nullptr, "qomva h86 blank", blank), 42);
  EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, "SOFTWARE\\qomva h86 blank\\install"));
  qoRegExpect::query(kHklm + kEntryBase + "qomva h86 lone");
  qoRegExpect::text(kHklm + kEntryBase + "qomva h86 lone", "DisplayName", "x");
}

TEST(qoaUninstallRegistry, SystemFoldersRootsAndOddPathsAreRefusedUntouched) {
  QO_REGISTRY_CASE();
  UninstallTree tree("refused");
  tree.make({"a\\", "a\\kept.txt"});
  // An ordinary folder holding the user's files, and the user's pictures.
  std::string ordinary = tree.base + "\\Pictures";
  CreateDirectoryA(ordinary.c_str(), nullptr);
  writeSmallFile(ordinary + "\\photo.bmp");
  char pictures[MAX_PATH] = {0};
  ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT,
                                         pictures)));
  writeSmallFile(std::string(pictures) + "\\qomva-kept.bmp");
  const std::string pk = "qomva h86 refused";
  // Folders of another name than the product's: refused while the
  // installer's options record names another folder (the product's).
  for (const std::string& folder : {ordinary, tree.base}) {
    writeRecords(pk, folder, 2, tree.folder);
    qoaUninstall probe;
    probe.init(nullptr, pk.c_str());
    EXPECT_EQ(probe.readUninstallEntry(), 44) << folder;
    EXPECT_EQ(probe.installFolder.length(), 0);
  }
  // Refused even when both records name them.
  std::string folders[] = {pictures,
                           "C:\\",
                           "C:",
                           "C:\\Program Files",
                           "C:\\windows",
                           desktopFolder(nullptr, 2).text(),
                           "C:\\a\\..\\..",
                           tree.folder + "\\a\\..",
                           "qomva\\relative",
                           "\\\\server\\share\\qomva"};
  for (const std::string& folder : folders) {
    writeRecords(pk, folder, 2);
    // Asked first without the window, so a folder let through fails here
    // instead of waiting in the window's message loop.
    qoaUninstall probe;
    probe.init(nullptr, pk.c_str());
    ASSERT_EQ(probe.readUninstallEntry(), 44) << folder;
    qoaUninstall job;
    EXPECT_EQ(runUninstaller(nullptr, pk.c_str(), job), 44) << folder;
    EXPECT_EQ(job.window.hwnd, nullptr);
    EXPECT_EQ(job.installFolder.length(), 0);
  }
  EXPECT_TRUE(pathExists(tree.at("a\\kept.txt")));
  EXPECT_TRUE(pathExists(ordinary + "\\photo.bmp"));
  EXPECT_TRUE(pathExists(std::string(pictures) + "\\qomva-kept.bmp"));
  DeleteFileA((std::string(pictures) + "\\qomva-kept.bmp").c_str());
  EXPECT_TRUE(keyExists(HKEY_LOCAL_MACHINE, kEntryBase + pk));
  qoRegExpect::query(kHklm + "SOFTWARE\\" + pk + "\\install");
  qoRegExpect::text(kHklm + "SOFTWARE\\" + pk + "\\install", "@", "\\\\server\\share\\qomva");
}

// A setup that gave the product's folder another name: the folder both
// the install value and the installer's options record name is removed;
// while the two disagree nothing is touched.
TEST(qoaUninstallRegistry, AFolderOfAnotherNameGoesWhenBothRecordsNameIt) {
  QO_REGISTRY_CASE();
  UninstallTree tree("renamed");
  tree.folder = tree.base + "\\Melvora Unpacked";
  tree.make({"qomva.exe", "system\\", "system\\a.bmp"});
  const std::string pk = "qomva h86 renamed";
  writeRecords(pk, tree.folder, 2, tree.base + "\\Tarnwick Melvora");
  qoaUninstall refused;
  refused.init(nullptr, pk.c_str());
  EXPECT_EQ(refused.readUninstallEntry(), 44);
  EXPECT_TRUE(pathExists(tree.at("system\\a.bmp")));

  // Written with a trailing separator and another letter case by the page.
  std::string recorded = tree.folder + "\\";
  for (char& c : recorded) c = (char)toupper((unsigned char)c);
  writeRecords(pk, tree.folder, 2, recorded);
  qoaUninstall job;
  ASSERT_EQ(job.init(nullptr, pk.c_str()), 0);
  ASSERT_EQ(job.readUninstallEntry(), 0);
  EXPECT_EQ(job.uninstall(nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(pathExists(tree.folder));
  EXPECT_TRUE(pathExists(tree.base));
  EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kEntryBase + pk));
  qoRegExpect::query(kHklm + kEntryBase + pk);
}

}  // namespace
