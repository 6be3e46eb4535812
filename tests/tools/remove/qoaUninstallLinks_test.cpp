// The walk over a tree holding a folder link, with host symbolic links as
// junctions (tools/link-fixture.sh names the fixture in QO_LINK_FIXTURE).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qoUninstallTree.h"
#include "qoaUninstall.h"
#include "qocFileEntry.h"

namespace {

std::string fixture() {
  const char* f = getenv("QO_LINK_FIXTURE");
  return f ? f : "";
}

TEST(qoaUninstallLinks, ALinkInsideTheInstallFolderKeepsItsTargetsFiles) {
  if (fixture().empty()) GTEST_SKIP() << "needs host links (link-fixture.sh)";
  std::string tree = fixture() + "\\tree";
  DWORD a = GetFileAttributesA((tree + "\\sub\\link").c_str());
  ASSERT_NE(a, INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(a & FILE_ATTRIBUTE_REPARSE_POINT);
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
  // A link that cannot be removed is no failure of the uninstall.
  EXPECT_EQ(job.removeInstallFolder(), 0);
  EXPECT_TRUE(pathExists(fixture() + "\\target\\kept.txt"));
  EXPECT_FALSE(pathExists(tree + "\\top.txt"));
  EXPECT_FALSE(pathExists(tree + "\\sub\\low.txt"));
}

}  // namespace
