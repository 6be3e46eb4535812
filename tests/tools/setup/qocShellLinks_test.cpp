#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoFileAccess.h"
#include "qoInstallFixture.h"
#include "qoRegExpect.h"
#include "qocShellLinks.h"

namespace {

TEST(qocShellLinks, ProgramFilesAndDriveFromTheWindowsFolderText) {
  struct Case {
    const char* windows;
    const char* programFiles;
    const char* drive;
  } cases[] = {
      {"C:\\WINDOWS", "C:\\Program Files", "C:"},
      {"D:\\WINDOWS", "D:\\Program Files", "D:"},
      {"e:\\win\\sys", "e:\\Program Files", "e:"},
      {"", "C:\\Program Files", "C:"},
      {"WINDOWS", "C:\\Program Files", "C:"},
      {":\\odd", ":\\Program Files", "C:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(str(defaultProgramFilesOf(c.windows)), c.programFiles) << c.windows;
    EXPECT_EQ(str(driveOfPath(c.windows, "C:")), c.drive) << c.windows;
  }
  EXPECT_EQ(str(driveOfPath("\\\\server\\share", "X:")), "X:");
}

// What Wine 8 answers for the shell folders (measured).
TEST(qocShellLinks, ShellFoldersByScope) {
  EXPECT_EQ(str(windowsFolder(nullptr)), "C:\\windows");
  EXPECT_EQ(str(systemDrive(nullptr)), "C:");
  EXPECT_EQ(str(programFilesFolder(nullptr)), "C:\\Program Files");
  EXPECT_EQ(str(defaultProgramFiles()), "C:\\Program Files");
  EXPECT_EQ(str(scopeProgramsFolder(nullptr, 1)),
            "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs");
  std::string user = str(programsFolder(nullptr));
  EXPECT_NE(user.find("\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"),
            std::string::npos)
      << user;
  EXPECT_EQ(str(scopeProgramsFolder(nullptr, 2)), user);
  EXPECT_EQ(str(desktopFolder(nullptr, 1)), "C:\\users\\Public\\Desktop");
  EXPECT_NE(str(desktopFolder(nullptr, 2)).find("\\Desktop"), std::string::npos);
  // Another scope, or no name, selects nothing.
  for (int scope : {0, 3, -1}) {
    EXPECT_EQ(str(startMenuFolder(nullptr, scope, "Tarnwick")), "") << scope;
    EXPECT_EQ(str(desktopFolder(nullptr, scope)), "") << scope;
  }
  EXPECT_EQ(str(startMenuFolder(nullptr, 1, "")), "");
  EXPECT_EQ(str(startMenuFolder(nullptr, 2, "Tarnwick")), user + "\\Tarnwick");
}

TEST(qocShellLinks, ALinkStartsItsTargetInTheTargetsFolder) {
  TempPackage folder("links");
  std::string target = "C:\\Program Files\\Tarnwick Melvora\\qomva.exe";
  ASSERT_TRUE(createShortcut(nullptr, folder.folder.c_str(), "qomva", target.c_str()));
  LinkInfo link = readLink(folder.folder + "\\qomva.lnk");
  ASSERT_TRUE(link.loaded);
  EXPECT_EQ(link.target, target);
  EXPECT_EQ(link.workFolder, "C:\\Program Files\\Tarnwick Melvora");
  // A Japanese title is the link's name.
  ASSERT_TRUE(createShortcut(nullptr, folder.folder.c_str(), "表ソ", target.c_str()));
  EXPECT_TRUE(readLink(folder.folder + "\\表ソ.lnk").loaded);
}

TEST(qocShellLinks, NoLinkWithoutItsTextsOrWhenThePathIsTooLong) {
  TempPackage folder("links");
  const char* f = folder.folder.c_str();
  EXPECT_FALSE(createShortcut(nullptr, "", "t", "C:\\a\\b.exe"));
  EXPECT_FALSE(createShortcut(nullptr, f, "", "C:\\a\\b.exe"));
  EXPECT_FALSE(createShortcut(nullptr, f, "t", ""));
  // A bare file name has no folder to start in.
  EXPECT_FALSE(createShortcut(nullptr, f, "bare", "qomva.exe"));
  // A link path over 260 characters is not made under a cut name.
  std::string title(260 - folder.folder.size(), 't');
  EXPECT_FALSE(createShortcut(nullptr, f, title.c_str(), "C:\\a\\b.exe"));
  std::string fits(259 - 5 - folder.folder.size() - 1, 'u');  // "\" + title + ".lnk" + NUL
  EXPECT_TRUE(createShortcut(nullptr, f, fits.c_str(), "C:\\a\\b.exe"));
  EXPECT_EQ(namesIn(folder.folder), std::vector<std::string>{fits + ".lnk"});
}

TEST(qocShellLinks, DeleteShortcut) {
  TempPackage folder("links");
  const char* f = folder.folder.c_str();
  EXPECT_FALSE(deleteShortcut("", "t"));
  EXPECT_FALSE(deleteShortcut(f, ""));
  EXPECT_TRUE(deleteShortcut(f, "missing"));
  ASSERT_TRUE(createShortcut(nullptr, f, "one", "C:\\a\\b.exe"));
  writeText(folder.folder + "\\one.txt", "kept");
  EXPECT_TRUE(deleteShortcut(f, "one"));
  EXPECT_EQ(namesIn(folder.folder), std::vector<std::string>{"one.txt"});
}

// Link titles come from the setup data and, on removal, from the link
// paths the registry recorded: a title names a link of the folder and
// nothing else. One that leads out of it is refused both ways, and the
// link it would reach stays.
TEST(qocShellLinks, ATitleThatLeadsOutOfTheFolderIsRefused) {
  TempPackage folder("links");
  std::string inner = folder.folder + "\\d";
  ASSERT_TRUE(CreateDirectoryA(inner.c_str(), nullptr));
  ASSERT_TRUE(createShortcut(nullptr, folder.folder.c_str(), "v", "C:\\a\\b.exe"));
  for (const char* title : {"..\\v", "x/../../v", "x\\..\\..\\v", "../v", "v ", "v.", "nul", "a*"}) {
    EXPECT_FALSE(deleteShortcut(inner.c_str(), title)) << title;
    EXPECT_FALSE(createShortcut(nullptr, inner.c_str(), title, "C:\\a\\b.exe")) << title;
    EXPECT_EQ(namesIn(folder.folder), (std::vector<std::string>{"d", "v.lnk"})) << title;
    EXPECT_TRUE(namesIn(inner).empty()) << title;
  }
}

TEST(qocShellLinks, OnlyAFolderDirectlyBelowAProgramsFolderIsRemoved) {
  TempPackage folder("menu");
  ASSERT_TRUE(createShortcut(nullptr, folder.folder.c_str(), "x", "C:\\a\\b.exe"));
  // Anywhere else the folder stays, forced or not.
  EXPECT_FALSE(removeMenuFolder(nullptr, folder.folder.c_str(), true));
  EXPECT_FALSE(removeMenuFolder(nullptr, "", true));
  EXPECT_FALSE(removeMenuFolder(nullptr, "C:\\", true));
  EXPECT_EQ(namesIn(folder.folder), std::vector<std::string>{"x.lnk"});
  // The programs folders themselves: true, untouched.
  std::string user = str(programsFolder(nullptr));
  std::string common = str(scopeProgramsFolder(nullptr, 1));
  std::vector<std::string> userBefore = namesIn(user), commonBefore = namesIn(common);
  EXPECT_TRUE(removeMenuFolder(nullptr, user.c_str(), true));
  EXPECT_TRUE(removeMenuFolder(nullptr, common.c_str(), true));
  EXPECT_EQ(namesIn(user), userBefore);
  EXPECT_EQ(namesIn(common), commonBefore);
  // Nor the start menu above them, nor a name that climbs out.
  EXPECT_FALSE(removeMenuFolder(nullptr, qoStr(user.c_str()).directory(), true));
  EXPECT_FALSE(removeMenuFolder(nullptr, (user + "\\..").c_str(), true));
  EXPECT_FALSE(removeMenuFolder(nullptr, (user + "\\a\\b").c_str(), true));
}

// ---- In the prefix copy: the programs folders are written ----

TEST(qocShellLinksRegistry, AProductsStartMenuFolderGoesWholeByScope) {
  QO_REGISTRY_CASE();
  for (int scope : {1, 2}) {
    std::string folder = str(startMenuFolder(nullptr, scope, "qomva check menu"));
    ASSERT_TRUE(qoFileAccess().createFolderPath((folder + "\\sub").c_str()));
    ASSERT_TRUE(createShortcut(nullptr, folder.c_str(), "qomva", "C:\\a\\qomva.exe"));
    // Without force a folder holding files stays.
    EXPECT_FALSE(removeMenuFolder(nullptr, folder.c_str(), false));
    EXPECT_TRUE(isFolderAt(folder));
    removeStartMenuFolder(nullptr, scope, "qomva check menu");
    EXPECT_FALSE(isFolderAt(folder)) << scope;
    // A missing folder is removed already.
    EXPECT_TRUE(removeMenuFolder(nullptr, folder.c_str(), true));
  }
  // Nothing of the registry: the product has no key.
  qoRegExpect::query("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check menu");
}

}  // namespace
