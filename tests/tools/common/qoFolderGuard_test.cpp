#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qoFolderGuard.h"
#include "qoStr.h"

namespace {

std::string shellFolder(int csidl) {
  char path[MAX_PATH] = {0};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
  return path;
}

std::string scratchFolder(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + name + std::to_string(GetCurrentProcessId());
}

bool exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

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
    EXPECT_FALSE(removeFolderTree(qoStr(c.folder.c_str()))) << c.why;
  }
  EXPECT_TRUE(exists("C:\\windows\\system32"));
}

TEST(qoFolderGuard, AllowsAPlainFolderBelowAProtectedOne) {
  std::string below = shellFolder(CSIDL_PERSONAL) + "\\Tarnwick Melvora";
  EXPECT_TRUE(isRemovableFolder(qoStr(below.c_str())));
  EXPECT_TRUE(isRemovableFolder("C:\\Zkw Personal\\Tarnwick Melvora 01\\"));
  EXPECT_TRUE(isRemovableFolder("D:\\ユーザ\\表"));  // trail bytes 0x5C are no separators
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
  HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(removeFolderTree(qoStr(root.c_str())));
  EXPECT_TRUE(exists(held));
  EXPECT_FALSE(exists(root + "\\free.txt"));
  CloseHandle(file);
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
  EXPECT_TRUE(exists(base + "\\target\\kept.txt"));
  EXPECT_FALSE(exists(tree + "\\top.txt"));
  EXPECT_FALSE(exists(tree + "\\sub\\low.txt"));
  EXPECT_TRUE(exists(base + "\\link-root\\kept.txt"));
}

}  // namespace
