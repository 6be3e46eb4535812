#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "qoFolderPath.h"
#include "qoStr.h"

namespace {

std::string folderPathStr(const qoStr& s) { return s.text() ? s.text() : ""; }

// A scratch folder of this process below the temporary folder, removed
// with what the test made in it.
struct ScratchTree {
  ScratchTree() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root = std::string(temp) + "qoFolderPath_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\snd").c_str(), nullptr);
    CreateDirectoryA((root + "\\snd\\inst").c_str(), nullptr);
  }
  ~ScratchTree() {
    RemoveDirectoryA((root + "\\snd\\inst").c_str());
    RemoveDirectoryA((root + "\\snd").c_str());
    RemoveDirectoryA(root.c_str());
  }
  std::string root;
};

}  // namespace

// Texts a record gives for the folders below a preset folder: safe names
// joined by single separators, nothing else.
TEST(qoFolderPath, ASafeRelativePathNamesOnlyEntriesBelowItsFolder) {
  const struct {
    const char* text;
    bool safe;
  } cases[] = {
      {"Strings", true},
      {"Strings\\Violins", true},
      {"a\\b\\c.d", true},
      {"\x95\x5C\\\x83\x5C", true},  // 表\ソ: trail bytes 0x5C stay in their names
      {"", false},
      {"..", false},
      {"..\\x", false},
      {"a\\..\\..\\x", false},
      {"a\\.\\b", false},
      {"\\a", false},
      {"a\\", false},
      {"a\\\\b", false},
      {"C:\\a", false},
      {"C:a", false},
      {"a/b", false},
      {"a\\CON", false},
      {"a\\nul.txt", false},
      {"a\\b.", false},
      {"a\\x:stream", false},
      {"\x95", false},  // a lead byte without its trail byte
  };
  for (const auto& c : cases) EXPECT_EQ(isSafeRelativePath(c.text), c.safe) << c.text;
}

TEST(qoFolderPath, NetworkAndDevicePathsAreKnownWithEitherSlash) {
  for (const char* text : {"\\\\host\\share\\x.wav", "//host/share/x.wav", "\\/host\\x", "/\\host\\x",
                           "\\\\?\\C:\\x.wav", "\\\\.\\COM1", "\\\\?\\UNC\\host\\x"})
    EXPECT_TRUE(isNetworkPath(text)) << text;
  for (const char* text : {"C:\\x.wav", "\\x.wav", "/x.wav", "x.wav", "", "C:/a//b"})
    EXPECT_FALSE(isNetworkPath(text)) << text;
}

// The lexical half: normalised, compared at a separator, ASCII case aside.
TEST(qoFolderPath, APathIsInsideOnlyBelowItsFolderOnceNormalised) {
  ScratchTree t;
  const std::string f = t.root + "\\snd\\inst";
  const struct {
    std::string path;
    bool inside;
  } cases[] = {
      {f + "\\a.vqswork", true},
      {f + "\\Work Preset\\x\\y.vqswork", true},
      {f + "\\missing\\deeper\\z.vqswork", true},
      {f + "\\a\\..\\b.vqswork", true},
      {t.root + "\\SND\\INST\\a.vqswork", true},
      {f + "\\..\\a.vqswork", false},
      {f + "\\Work Preset\\..\\..\\..\\x.vqswork", false},
      {f + "\\a\\..\\..\\..\\Users\\Public\\Desktop\\x.vqswork", false},
      {f, false},
      {f + "\\", false},
      {f + "2\\a.vqswork", false},
      {t.root + "\\snd\\a.vqswork", false},
      {"C:\\windows\\win.ini", false},
      {"\\\\host\\share\\a.vqswork", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isInsideFolder(f.c_str(), c.path.c_str()), c.inside) << c.path;
  // A folder given with its closing separator is the same folder.
  EXPECT_TRUE(isInsideFolder((f + "\\").c_str(), (f + "\\a.vqswork").c_str()));
  EXPECT_FALSE(isInsideFolder("", (f + "\\a.vqswork").c_str()));
}

TEST(qoFolderPath, NormalisedAndResolvedPathsOfThisMachine) {
  ScratchTree t;
  EXPECT_EQ(folderPathStr(normalisedPath((t.root + "\\snd\\x\\..\\inst").c_str())), t.root + "\\snd\\inst");
  EXPECT_EQ(folderPathStr(normalisedPath("")), "");
  // An existing folder resolves to itself; a missing one does not resolve.
  const std::string resolved = folderPathStr(resolvedPath((t.root + "\\snd\\inst").c_str()));
  EXPECT_FALSE(resolved.empty());
  EXPECT_EQ(resolved.substr(resolved.size() - 9), "\\snd\\inst");
  EXPECT_EQ(folderPathStr(resolvedPath((t.root + "\\none").c_str())), "");
}

// Host symbolic links, which Wine lists as reparse points, stand for
// junctions (tools/link-fixture.sh; ctest test_base_core_links): a path
// through a link inside the folder that leads out of it is outside.
TEST(qoFolderPathLinks, ALinkThatLeadsOutOfTheFolderRefusesThePath) {
  const char* fixture = getenv("QO_LINK_FIXTURE");
  if (!fixture) GTEST_SKIP() << "needs the host links of tools/link-fixture.sh";
  const std::string base = fixture;
  const std::string tree = base + "\\tree";
  EXPECT_TRUE(isInsideFolder(tree.c_str(), (tree + "\\sub\\low.txt").c_str()));
  EXPECT_TRUE(isInsideFolder(tree.c_str(), (tree + "\\sub\\new\\x.txt").c_str()));
  EXPECT_FALSE(isInsideFolder(tree.c_str(), (tree + "\\sub\\link\\kept.txt").c_str()));
  EXPECT_FALSE(isInsideFolder(tree.c_str(), (tree + "\\sub\\link\\new\\x.txt").c_str()));
  EXPECT_FALSE(isInsideFolder(tree.c_str(), (tree + "\\sub\\link").c_str()));
  // The folder itself reached through a link: what lies below the link's
  // target is inside it.
  EXPECT_TRUE(isInsideFolder((base + "\\link-root").c_str(), (base + "\\link-root\\kept.txt").c_str()));
}
