/*
 * Pins down which folders may be deleted as a whole and how the deleting walk behaves on real
 * trees. Tables of paths go through the general guard, isRemovableFolder, and through two narrower
 * ones, for the product's own folder name and for a recorded folder. The disk tests build trees
 * under the temp folder and clear them away with removeFolderTree itself, so the cleanup is a
 * check too. The link tests skip unless QO_LINK_FIXTURE names a prepared tree, which they share.
 */
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qoFolderGuard.h"
#include "qoStr.h"

namespace {

// A folder the system cannot name comes back as an empty string. Tests that need the real folder
// assert that it is not empty.
std::string shellFolder(int csidl) {
  char path[MAX_PATH] = {0};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
  return path;
}

// Gives a path only; the caller creates the folder. The process id keeps test programs running at
// the same time apart.
std::string scratchFolder(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + name + std::to_string(GetCurrentProcessId());
}

// True for files and folders alike.
bool exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A failed ASSERT leaves only this helper, not the test that called it.
void writeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  WriteFile(file, "x", 1, &written, nullptr);
  CloseHandle(file);
}

TEST(qoFolderGuard, RefusesRootsRelativePathsAndSystemFolders) {
  std::string profile = shellFolder(CSIDL_PROFILE);
  std::string profileParent = profile.substr(0, profile.rfind('\\'));
  struct Case {
    std::string folder;
    const char* why;
  } cases[] = {
      {"C:\\", "drive root"},
      {"C:", "bare drive"},
      {"C:\\\\", "root with doubled separator"},
      {"C:\\Program Files", "Program Files"},
      {"C:\\windows", "Windows, other case"},
      {"c:\\WINDOWS\\system32", "system folder"},
      {shellFolder(CSIDL_DESKTOPDIRECTORY), "desktop"},
      {shellFolder(CSIDL_COMMON_DESKTOPDIRECTORY), "all users' desktop"},
      {shellFolder(CSIDL_PERSONAL), "documents"},
      {shellFolder(CSIDL_APPDATA), "application data"},
      {shellFolder(CSIDL_COMMON_APPDATA), "all users' application data"},
      {shellFolder(CSIDL_PROGRAMS), "programs menu"},
      {shellFolder(CSIDL_COMMON_STARTMENU), "all users' start menu"},
      {profile, "profile"},
      {profileParent, "holds every profile"},
      {"C:\\a\\..\\..", "climbs out"},
      {"C:\\a\\.\\b", "dot component"},
      {"a\\b", "relative"},
      {"\\a\\b", "no drive"},
      {"\\\\server\\share\\x", "UNC"},
      {"C:a\\b", "drive-relative"},
      {"C:\\a:b", "stream name"},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(isRemovableFolder(qoStr(c.folder.c_str()))) << c.why << ": " << c.folder;
    // This runs on the real system folders, so the refusal must come before anything is deleted.
    // Take care when loosening the guard: a case that wrongly passes deletes that folder on the
    // machine running the test.
    EXPECT_FALSE(removeFolderTree(qoStr(c.folder.c_str()))) << c.why;
  }
  EXPECT_TRUE(exists("C:\\windows\\system32"));
}

// INVALID_FILE_ATTRIBUTES has every bit set, the reparse bit included, so a missing path must be
// ruled out first or it would count as a link.
bool isLink(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST(qoFolderGuard, AllowsAPlainFolderBelowAProtectedOne) {
  // Wine links the documents folder to the host's home: below a link is
  // refused there, allowed where it is a plain folder.
  std::string documents = shellFolder(CSIDL_PERSONAL);
  std::string below = documents + "\\Tarnwick Melvora";
  // The expected answer follows from what the documents folder is on this system, so the same line
  // holds with and without the link.
  EXPECT_EQ(isRemovableFolder(qoStr(below.c_str())), !isLink(documents));
  std::string programs = shellFolder(CSIDL_PROGRAM_FILES);
  // A linked Program Files would make the next path refused for its link, and the expectation
  // below would fail for the wrong reason.
  ASSERT_FALSE(isLink(programs));
  EXPECT_TRUE(isRemovableFolder(qoStr((programs + "\\Tarnwick Melvora").c_str())));
  EXPECT_TRUE(isRemovableFolder("C:\\Zkw Personal\\Tarnwick Melvora 01\\"));
  EXPECT_TRUE(isRemovableFolder("D:\\ユーザ\\表"));  // trail bytes 0x5C are no separators
}

// The uninstaller removes only a folder with the name the installer gives
// the product's folder; a record naming any other folder is stale or
// hostile.
TEST(qoFolderGuard, AnInstallFolderCarriesTheProductsName) {
  std::string programs = shellFolder(CSIDL_PROGRAM_FILES);
  std::string pictures = shellFolder(CSIDL_MYPICTURES);
  // An empty path would be refused as well, so the pictures case would pass without testing a real
  // folder.
  ASSERT_FALSE(pictures.empty());
  struct Case {
    std::string folder;
    bool allowed;
  } cases[] = {
      {programs + "\\Tarnwick Melvora", true},
      {programs + "\\Tarnwick Melvora\\", true},
      {"C:\\Tarnwick Melvora", true},
      {"D:\\表\\Tarnwick Melvora", true},
      {pictures, false},
      {"C:\\Users\\someone\\Pictures", false},
      {programs + "\\tarnwick melvora", false},  // byte for byte
      {programs + "\\Tarnwick Melvora 01", false},
      {programs + "\\Tarnwick Melvora\\sub", false},
      {programs + "\\Tarnwick Melvora\\..", false},
      {"Tarnwick Melvora", false},
      {"C:\\Tarnwick Melvora\\..\\..\\Tarnwick Melvora", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // The last component must be the product's name exactly; a trailing backslash is ignored. A
    // longer name, a folder below the product's folder and a path with dot components are all
    // refused, even when the product's name ends the text.
    EXPECT_EQ(isRemovableInstallFolder(qoStr(c.folder.c_str())), c.allowed) << c.folder;
  }
  // An ordinary folder holding files passes the general guard only.
  std::string base = scratchFolder("qoFolderGuardName");
  std::string ordinary = base + "\\Pictures";
  CreateDirectoryA(base.c_str(), nullptr);
  CreateDirectoryA(ordinary.c_str(), nullptr);
  writeFile(ordinary + "\\photo.bmp");
  EXPECT_TRUE(isRemovableFolder(qoStr(ordinary.c_str())));
  EXPECT_FALSE(isRemovableInstallFolder(qoStr(ordinary.c_str())));
  EXPECT_TRUE(exists(ordinary + "\\photo.bmp"));
  // The general guard accepts the scratch folder, so this removes it with the photo inside.
  EXPECT_TRUE(removeFolderTree(qoStr(base.c_str())));
}

// A folder of another name passes when the installer's options record
// names it too; the general guard still decides for every folder.
TEST(qoFolderGuard, ARecordedFolderMayCarryAnotherName) {
  std::string programs = shellFolder(CSIDL_PROGRAM_FILES);
  std::string pictures = shellFolder(CSIDL_MYPICTURES);
  ASSERT_FALSE(pictures.empty());
  const std::string renamed = programs + "\\Melvora Unpacked";
  // Differs from the renamed folder in both case and trailing backslash, so the one case using it
  // shows that the comparison with the record ignores both.
  std::string upper = renamed + "\\";
  // The cast to unsigned char matters: toupper is undefined for a negative char, which a byte
  // above 0x7F can be.
  for (char& c : upper) c = (char)toupper((unsigned char)c);
  struct Case {
    std::string folder;
    std::string recorded;
    bool allowed;
  } cases[] = {
      {renamed, renamed, true},
      {renamed + "\\", renamed, true},
      {renamed, upper, true},
      {renamed, programs + "\\Tarnwick Melvora", false},
      {renamed, "", false},
      {renamed, renamed + "\\sub", false},
      {programs + "\\Tarnwick Melvora", "", true},
      {pictures, pictures, false},
      {programs, programs, false},
      {"C:\\", "C:\\", false},
      {"D:\\x\\..\\Melvora", "D:\\x\\..\\Melvora", false},
  };
  for (const Case& c : cases) {
    // The product's name passes without a record; another name needs a record of the same folder.
    // A record of its parent, its subfolder or nothing does not help, and pictures stays refused
    // even when the record names it.
    EXPECT_EQ(isRemovableRecordedFolder(qoStr(c.folder.c_str()), qoStr(c.recorded.c_str())), c.allowed)
        << c.folder << " / " << c.recorded;
  }
}

// An existing folder must be where its path says: an alias that the file
// system resolves elsewhere is refused, a change of ASCII case is not.
TEST(qoFolderGuard, AnExistingFolderIsRemovableOnlyUnderItsOwnPath) {
  // The long name with blanks does not fit the 8.3 form, so a file system that keeps short names
  // gives it a different one, which serves as the alias below.
  std::string base = scratchFolder("qoFolderGuard long named folder ");
  std::string folder = base + "\\Tarnwick Melvora";
  CreateDirectoryA(base.c_str(), nullptr);
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  EXPECT_TRUE(isRemovableInstallFolder(qoStr(folder.c_str())));
  std::string upper = folder;
  // Stops before the last component, because the product's name is compared byte for byte and
  // upper case there would be refused for that reason instead.
  for (size_t i = 0; i < upper.size() - strlen("Tarnwick Melvora"); ++i) {
    if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = (char)(upper[i] - 'a' + 'A');
  }
  EXPECT_TRUE(isRemovableInstallFolder(qoStr(upper.c_str()))) << upper;
  char shortBase[MAX_PATH] = {0};
  DWORD n = GetShortPathNameA(base.c_str(), shortBase, sizeof shortBase);
  // GetShortPathNameA answers 0 on failure and the needed size when the buffer is too small, so
  // both bounds must hold before the text is used.
  ASSERT_GT(n, 0u);
  ASSERT_LT(n, sizeof shortBase);
  ASSERT_NE(std::string(shortBase), base) << "the system gives no short name";
  std::string alias = std::string(shortBase) + "\\Tarnwick Melvora";
  // The alias reaches the folder, so the refusals below come from its spelling and not from a
  // missing folder.
  ASSERT_TRUE(exists(alias));
  EXPECT_FALSE(isRemovableInstallFolder(qoStr(alias.c_str()))) << alias;
  EXPECT_FALSE(removeFolderTree(qoStr(alias.c_str())));
  EXPECT_TRUE(exists(folder));
  EXPECT_TRUE(removeFolderTree(qoStr(base.c_str())));
}

TEST(qoFolderGuard, RemovesANestedTree) {
  std::string root = scratchFolder("qoFolderGuard");
  CreateDirectoryA(root.c_str(), nullptr);
  CreateDirectoryA((root + "\\a").c_str(), nullptr);
  CreateDirectoryA((root + "\\a\\b").c_str(), nullptr);
  CreateDirectoryA((root + "\\empty").c_str(), nullptr);
  writeFile(root + "\\top.txt");
  writeFile(root + "\\a\\b\\deep.txt");
  writeFile(root + "\\a\\ro.txt");
  // Windows refuses to delete a read-only file, so the walk must deal with the attribute to empty
  // this folder.
  SetFileAttributesA((root + "\\a\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(removeFolderTree(qoStr(root.c_str())));
  EXPECT_FALSE(exists(root));
  EXPECT_FALSE(removeFolderTree(qoStr(root.c_str())));  // gone already
}

TEST(qoFolderGuard, KeepsWhatAHeldFileBlocks) {
  std::string root = scratchFolder("qoFolderGuardHeld");
  CreateDirectoryA(root.c_str(), nullptr);
  std::string held = root + "\\held.txt";
  writeFile(held);
  writeFile(root + "\\free.txt");
  // Share mode 0 keeps everyone else from deleting the file while this handle is open.
  HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(removeFolderTree(qoStr(root.c_str())));
  EXPECT_TRUE(exists(held));
  // The walk goes on past the file it cannot delete: the other file is gone although the answer is
  // false. A failed removal can therefore leave a partly emptied folder.
  EXPECT_FALSE(exists(root + "\\free.txt"));
  CloseHandle(file);
  // With the handle closed, a second call finishes what the first one left.
  EXPECT_TRUE(removeFolderTree(qoStr(root.c_str())));
}

// Host symlinks stand for junctions (tools/link-fixture.sh).
TEST(qoFolderGuardLinks, NeverEntersALink) {
  const char* fixture = getenv("QO_LINK_FIXTURE");
  if (!fixture) GTEST_SKIP() << "needs the host links of tools/link-fixture.sh";
  std::string base = fixture;
  std::string tree = base + "\\tree";
  EXPECT_EQ(GetFileAttributesA((tree + "\\sub\\link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT,
            (DWORD)FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_FALSE(isRemovableFolder(qoStr((base + "\\link-root").c_str())));
  EXPECT_FALSE(removeFolderTree(qoStr((base + "\\link-root").c_str())));
  // The link cannot be removed under Wine: the walk leaves it and its
  // parents, takes everything else, and the target keeps its file.
  EXPECT_FALSE(removeFolderTree(qoStr(tree.c_str())));
  // Had the walk gone through the link, this file would have been deleted with the rest.
  EXPECT_TRUE(exists(base + "\\target\\kept.txt"));
  EXPECT_FALSE(exists(tree + "\\top.txt"));
  EXPECT_FALSE(exists(tree + "\\sub\\low.txt"));
  EXPECT_TRUE(exists(base + "\\link-root\\kept.txt"));
}

// A link above the folder moves the whole tree elsewhere: refused, and the
// folder it reaches keeps its files.
TEST(qoFolderGuardLinks, ALinkAboveTheFolderIsRefused) {
  const char* fixture = getenv("QO_LINK_FIXTURE");
  if (!fixture) GTEST_SKIP() << "needs the host links of tools/link-fixture.sh";
  std::string base = fixture;
  ASSERT_TRUE(isLink(base + "\\above"));
  std::string through = base + "\\above\\Tarnwick Melvora";
  // The file is visible through the link, so the refusals below are not owed to a missing path.
  ASSERT_TRUE(exists(through + "\\kept.txt"));
  EXPECT_FALSE(isRemovableFolder(qoStr(through.c_str())));
  EXPECT_FALSE(isRemovableInstallFolder(qoStr(through.c_str())));
  EXPECT_FALSE(removeFolderTree(qoStr(through.c_str())));
  // Below a link, whether or not the rest exists.
  EXPECT_FALSE(isRemovableFolder(qoStr((base + "\\tree\\sub\\link\\none").c_str())));
  EXPECT_FALSE(isRemovableFolder(qoStr((base + "\\link-root\\Tarnwick Melvora").c_str())));
  EXPECT_TRUE(exists(base + "\\elsewhere\\Tarnwick Melvora\\kept.txt"));
  // The plain folder itself is the uninstaller's to remove.
  std::string plain = base + "\\elsewhere\\Tarnwick Melvora";
  // The same kind of folder passes once its path has no link in it: the way to the folder decides,
  // not its content.
  EXPECT_TRUE(isRemovableInstallFolder(qoStr(plain.c_str())));
  EXPECT_TRUE(isRemovableInstallFolder(qoStr((base + "\\install\\Tarnwick Melvora").c_str())));
}

TEST(qoFolderGuardLinks, AWalkFromAFolderPassesThroughALinkBelowIt) {
  const char* fixture = getenv("QO_LINK_FIXTURE");
  if (!fixture) GTEST_SKIP() << "needs the host links of tools/link-fixture.sh";
  std::string tree = std::string(fixture) + "\\tree";
  struct Case {
    std::string path;
    bool linked;
  } cases[] = {
      {tree, false},
      {tree + "\\", false},
      {tree + "\\sub", false},
      {tree + "\\sub\\low.txt", false},
      {tree + "\\missing\\deeper", false},
      {tree + "\\sub\\link", true},
      {tree + "\\sub\\link\\kept.txt", true},
      {std::string(fixture) + "\\target", true},  // not below the tree
      {tree + "x\\sub", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(passesThroughLink(qoStr(tree.c_str()), qoStr(c.path.c_str())), c.linked) << c.path;
  }
}

}  // namespace
