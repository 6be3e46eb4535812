// The walk over a tree holding a folder link, and the guard before it, with
// host symbolic links as junctions (tools/link-fixture.sh names the fixture
// in QO_LINK_FIXTURE).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qoFolderGuard.h"
#include "qoUninstallTree.h"
#include "qoaUninstall.h"
#include "qocFileEntry.h"

namespace {

std::string fixture() {
  const char* f = getenv("QO_LINK_FIXTURE");
  return f ? f : "";
}

bool isLink(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST(qoaUninstallLinks, ALinkInsideTheInstallFolderKeepsItsTargetsFiles) {
  if (fixture().empty()) GTEST_SKIP() << "needs host links (link-fixture.sh)";
  std::string tree = fixture() + "\\install\\Tarnwick Melvora";
  ASSERT_TRUE(isLink(tree + "\\sub\\link"));
  qoaUninstall job;
  job.installFolder = tree.c_str();
  ASSERT_EQ(job.collectFolder(job.removalList), 0);
  // The link is one entry; nothing below it is listed.
  for (int i = 0; i < job.removalList.files.count(); ++i) {
    qocFileEntry* e = job.removalList.files.at(i);
    EXPECT_NE(std::string(e->name.text()), "kept.txt");
    if (std::string(e->name.text()) == "link") {
      EXPECT_EQ(e->kind, 1);
    }
  }
  // A link that cannot be removed (as under Wine) is no failure of the
  // uninstall; everything else goes.
  EXPECT_EQ(job.removeInstallFolder(), 0);
  EXPECT_TRUE(pathExists(fixture() + "\\target\\kept.txt"));
  EXPECT_FALSE(pathExists(tree + "\\top.txt"));
  EXPECT_FALSE(pathExists(tree + "\\sub\\low.txt"));
}

// A plain product's folder made in a new folder of the fixture.
std::string makeProductFolder(const std::string& parent) {
  std::string folder = parent + "\\Tarnwick Melvora";
  EXPECT_TRUE(CreateDirectoryA(parent.c_str(), nullptr)) << parent;
  EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
  return folder;
}

// A link above the install folder: the tree it names lies elsewhere.
TEST(qoaUninstallLinks, ALinkAboveTheInstallFolderIsRefusedUntouched) {
  if (fixture().empty()) GTEST_SKIP() << "needs host links (link-fixture.sh)";
  ASSERT_TRUE(isLink(fixture() + "\\above"));
  qoaUninstall job;
  job.installFolder = (fixture() + "\\above\\Tarnwick Melvora").c_str();
  EXPECT_EQ(job.removeInstallFolder(), 44);
  EXPECT_EQ(job.removalList.files.count(), 0);
  EXPECT_TRUE(pathExists(fixture() + "\\elsewhere\\Tarnwick Melvora\\kept.txt"));
}

// The entry is read when the program starts; the window may then stand
// open while the folder is swapped for a link. The walk checks again.
TEST(qoaUninstallLinks, TheFolderIsCheckedAgainImmediatelyBeforeTheWalk) {
  if (fixture().empty()) GTEST_SKIP() << "needs host links (link-fixture.sh)";
  std::string stage = fixture() + "\\stage";
  std::string folder = makeProductFolder(stage);
  writeSmallFile(folder + "\\qomva.exe");
  qoaUninstall job;
  job.installFolder = folder.c_str();
  ASSERT_TRUE(isRemovableInstallFolder(job.installFolder));
  // Plain folders renamed: the install folder's path now names a link.
  ASSERT_TRUE(MoveFileA(stage.c_str(), (fixture() + "\\stage-old").c_str()));
  ASSERT_TRUE(MoveFileA((fixture() + "\\swap").c_str(), stage.c_str()));
  ASSERT_TRUE(isLink(folder));
  EXPECT_EQ(job.removeInstallFolder(), 44);
  EXPECT_TRUE(pathExists(fixture() + "\\target\\kept.txt"));
  EXPECT_TRUE(pathExists(fixture() + "\\stage-old\\Tarnwick Melvora\\qomva.exe"));
}

// A subfolder swapped for a link between the listing and its entries: the
// listed names are not deleted through the link.
TEST(qoaUninstallLinks, ASubfolderThatBecameALinkDuringTheWalkIsNotEntered) {
  if (fixture().empty()) GTEST_SKIP() << "needs host links (link-fixture.sh)";
  std::string walk = fixture() + "\\walk";
  std::string folder = makeProductFolder(walk);
  ASSERT_TRUE(CreateDirectoryA((folder + "\\sub").c_str(), nullptr));
  writeSmallFile(folder + "\\sub\\kept.txt");  // the name the link's target holds
  qoaUninstall job;
  job.installFolder = folder.c_str();
  ASSERT_EQ(job.collectFolder(job.removalList), 0);
  ASSERT_EQ(job.removalList.files.count(), 3);
  ASSERT_TRUE(MoveFileA(folder.c_str(), (walk + "\\old").c_str()));
  ASSERT_TRUE(MoveFileA((fixture() + "\\swapsub").c_str(), folder.c_str()));
  ASSERT_TRUE(isLink(folder + "\\sub"));
  int index = 0;
  EXPECT_EQ(job.removeListed(job.removalList, job.installFolder, index), 43);
  EXPECT_TRUE(pathExists(fixture() + "\\target\\kept.txt"));
}

}  // namespace
