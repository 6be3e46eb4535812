/*
 * Builds a small folder tree on disk, has the packer copy and measure it into a package, saves the
 * setup data and loads it into a second object to compare field by field. Expected bytes, sizes
 * and sums come from the test's own data and handSum16, so the packer is not checked against its
 * own results. Further tests cover a save that fails, a single entry's load, save and release
 * cycle, and the measuring of one file. The folder must be added before a check is, because the
 * checked file reaches the package through that copy.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoFileAccess.h"
#include "qoSetupFiles.h"
#include "qocExtension.h"
#include "qocFileCheck.h"
#include "qocFileEntry.h"
#include "qocFileGroup.h"
#include "qocSetup.h"
#include "qocSetupPacker.h"
#include "qocShortcut.h"

namespace {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Steps a linear congruential generator once per byte and keeps bits 16 to 23, since the low bits
// of such a generator repeat quickly. The same n and seed give the same bytes, so a test can call
// it again instead of keeping the data. With seed 7 the first state is 3429651764, which gives the
// byte 0x6C. Unsigned arithmetic lets the product wrap harmlessly.
Bytes patterned(int n, unsigned seed) {
  Bytes bytes;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes.push_back((uint8_t)(seed >> 16));
  }
  return bytes;
}

struct TreeFile {
  const char* path;  // below the tree
  Bytes bytes;
};

// The tree the packer copies: nested folders, an empty file, an empty
// folder and a Japanese name whose trail byte is 0x5C.
std::vector<TreeFile> treeFiles() {
  // b.txt stands before a.txt, so the files are written out of name order while the listing must
  // still put a.txt first.
  return {
      {"b.txt", bytesOf("second")},
      {"a.txt", bytesOf("abc")},
      {"empty.bin", {}},
      {"表.txt", bytesOf("hyou")},
      {"docs\\x.txt", bytesOf("docs x")},
      {"docs\\deep\\y.bin", patterned(5000, 7)},
  };
}

// The entries the tree must give, in order: the files of a folder by name,
// then each subfolder by name between kinds 2 and 3.
struct Listed {
  int kind;
  const char* name;
  const char* path;  // the tree file of kind 1
};
// Twelve entries: six files and three folder pairs. The two kind 3 entries in a row close deep and
// then docs, and emptydir is a pair with nothing between. A change to treeFiles or makeTree has to
// be matched here.
const Listed kListed[] = {
    {1, "a.txt", "a.txt"},       {1, "b.txt", "b.txt"},
    {1, "empty.bin", "empty.bin"}, {1, "表.txt", "表.txt"},
    {2, "docs", nullptr},        {1, "x.txt", "docs\\x.txt"},
    {2, "deep", nullptr},        {1, "y.bin", "docs\\deep\\y.bin"},
    {3, "", nullptr},            {3, "", nullptr},
    {2, "emptydir", nullptr},    {3, "", nullptr},
};

void makeTree(const std::string& root) {
  qoFileAccess files;
  files.createFolderPath((root + "\\docs\\deep").c_str());
  // No file of treeFiles lies in emptydir, so it has to be made by itself.
  files.createFolderPath((root + "\\emptydir").c_str());
  for (const TreeFile& f : treeFiles()) TempPackage::writeFile(root + "\\" + f.path, f.bytes);
}

// The list is static so that the returned pointer stays valid after the call. An unknown path
// gives null, which the caller dereferences unchecked, so each kind 1 path in kListed must match a
// treeFiles path exactly.
const Bytes* treeBytes(const char* path) {
  static std::vector<TreeFile> files = treeFiles();
  for (const TreeFile& f : files)
    if (std::string(f.path) == path) return &f.bytes;
  return nullptr;
}

TEST(qocSetupPacker, TreeAndHandMadeListsReadBackFieldForField) {
  TempPackage tree("qocPackerTree");
  TempPackage package("qocPackerPackage");
  makeTree(tree.folder);
  qocSetup setup;
  setup.makerKey = "Tarnwick";
  setup.productKey = "Tarnwick Melvora";
  // 255 characters is the longest text a length byte can hold; the failed save below uses 256.
  setup.publisher = std::string(255, 'p').c_str();
  setup.webAddress = "";
  setup.displayName = "qomva";
  setup.productFolder = "Tarnwick Melvora";
  setup.majorVersion = 9;
  setup.minorVersion = 77;
  setup.buildNumber = 230922;
  setup.uninstallerName = "removetool.exe";
  setup.iconName = "qomva.exe";
  setup.iconIndex = 3;
  qocFileGroup* tracked = new qocFileGroup();
  setup.groups.append(tracked);
  qocSetupPacker packer;
  ASSERT_TRUE(packer.addFolder(*tracked, tree.folder.c_str(), package.folder.c_str()));
  // A hand-made group with kinds the installer skips.
  qocFileGroup* hand = new qocFileGroup();
  hand->groupFolder = "extra\\more";
  setup.groups.append(hand);
  // The kind 3 further down has no kind 2 before it: entries must be stored as they stand, without
  // being paired or dropped.
  hand->addEntry(4, "");
  qocFileEntry* listed = hand->addEntry(1, "listed.dat");
  listed->size = 77;
  // All 16 bits set: read back as a signed 16-bit value, this would turn into -1 and fail the
  // comparison.
  listed->checksum = 0xFFFF;
  hand->addEntry(3, "");
  // The path is looked up in the package, where addFolder has just put the file.
  ASSERT_NE(packer.addCheck(setup, package.folder.c_str(), "docs\\deep\\y.bin"), nullptr);
  EXPECT_EQ(packer.addCheck(setup, package.folder.c_str(), "missing.bin"), nullptr);
  qocExtension* extension = new qocExtension();
  extension->typeName = "TarnwickMelvora.qom";
  extension->extension = "qom";
  extension->program = "qomva.exe";
  extension->iconIndex = 1;
  extension->modeFilter = 2;
  setup.extensions.append(extension);
  // Pass 0 fills the start menu list and pass 1 the desktop list; modeFilter takes the pass
  // number, so the two links differ in every field.
  for (int list = 0; list < 2; ++list) {
    qocShortcut* link = new qocShortcut();
    link->title = list ? "qomva" : "ユーザ環境";
    link->target = list ? "qomva.exe" : "tools\\envtool.exe";
    link->modeFilter = list;
    (list ? setup.desktopShortcuts : setup.startMenuShortcuts).append(link);
  }
  ASSERT_TRUE(packer.save(setup, package.folder.c_str()));

  // The tree's entries, measured by the packer as the test measures them.
  ASSERT_EQ(tracked->files.count(), (int)(sizeof kListed / sizeof kListed[0]));
  for (int i = 0; i < tracked->files.count(); ++i) {
    const qocFileEntry* entry = tracked->files.at(i);
    EXPECT_EQ(entry->kind, kListed[i].kind) << i;
    EXPECT_EQ(str(entry->name), kListed[i].name) << i;
    EXPECT_EQ(entry->content, nullptr) << i;
    // Folder entries have a null path, which treeBytes must not be given.
    if (kListed[i].kind != 1) continue;
    const Bytes& bytes = *treeBytes(kListed[i].path);
    EXPECT_EQ(entry->size, (int)bytes.size()) << i;
    EXPECT_EQ(entry->checksum, handSum16(bytes)) << i;
    // The package holds the same bytes at the same place.
    EXPECT_EQ(TempPackage::readFile(package.folder + "\\" + kListed[i].path), bytes) << i;
  }
  EXPECT_TRUE(qoFileAccess().folderExists((package.folder + "\\emptydir").c_str()));
  // Still one: the check refused for missing.bin was not added to the list.
  EXPECT_EQ(setup.fileChecks.count(), 1);
  EXPECT_EQ(setup.fileChecks.at(0)->size, 5000);

  // A fresh object, so whatever matches below can only have come from the saved file.
  qocSetup read;
  ASSERT_EQ(read.load(package.folder.c_str()), 0);
  EXPECT_EQ(read.makerKey, setup.makerKey);
  EXPECT_EQ(read.productKey, setup.productKey);
  EXPECT_EQ(read.publisher, setup.publisher);
  EXPECT_EQ(read.webAddress, "");
  EXPECT_EQ(read.displayName, setup.displayName);
  EXPECT_EQ(read.productFolder, setup.productFolder);
  EXPECT_EQ(read.versionText(), "qomva 9.77.230922");
  EXPECT_EQ(read.uninstallerName, setup.uninstallerName);
  EXPECT_EQ(read.iconName, setup.iconName);
  EXPECT_EQ(read.iconIndex, 3);
  ASSERT_EQ(read.groups.count(), 2);
  for (int g = 0; g < 2; ++g) {
    const qocFileGroup* want = setup.groups.get(g);
    const qocFileGroup* got = read.groups.get(g);
    EXPECT_EQ(got->groupFolder, want->groupFolder);
    ASSERT_EQ(got->files.count(), want->files.count());
    for (int e = 0; e < got->files.count(); ++e) {
      EXPECT_EQ(got->files.at(e)->kind, want->files.at(e)->kind) << g << "/" << e;
      EXPECT_EQ(got->files.at(e)->name, want->files.at(e)->name) << g << "/" << e;
      EXPECT_EQ(got->files.at(e)->size, want->files.at(e)->size) << g << "/" << e;
      EXPECT_EQ(got->files.at(e)->checksum, want->files.at(e)->checksum) << g << "/" << e;
    }
  }
  ASSERT_EQ(read.fileChecks.count(), 1);
  EXPECT_EQ(read.fileChecks.at(0)->relativePath, "docs\\deep\\y.bin");
  EXPECT_EQ(read.fileChecks.at(0)->size, 5000);
  EXPECT_EQ(read.fileChecks.at(0)->checksum, handSum16(patterned(5000, 7)));
  ASSERT_EQ(read.extensions.count(), 1);
  EXPECT_EQ(read.extensions.get(0)->typeName, "TarnwickMelvora.qom");
  EXPECT_EQ(read.extensions.get(0)->extension, "qom");
  EXPECT_EQ(read.extensions.get(0)->program, "qomva.exe");
  EXPECT_EQ(read.extensions.get(0)->iconIndex, 1);
  EXPECT_EQ(read.extensions.get(0)->modeFilter, 2);
  ASSERT_EQ(read.startMenuShortcuts.count(), 1);
  EXPECT_EQ(read.startMenuShortcuts.get(0)->title, "ユーザ環境");
  EXPECT_EQ(read.startMenuShortcuts.get(0)->target, "tools\\envtool.exe");
  EXPECT_EQ(read.startMenuShortcuts.get(0)->modeFilter, 0);
  ASSERT_EQ(read.desktopShortcuts.count(), 1);
  EXPECT_EQ(read.desktopShortcuts.get(0)->title, "qomva");
  EXPECT_EQ(read.desktopShortcuts.get(0)->modeFilter, 1);
}

TEST(qocSetupPacker, AFailedSaveKeepsTheOldFile) {
  TempPackage package("qocPackerSave");
  qocSetup setup;
  setup.makerKey = "Tarnwick";
  setup.productKey = "P";
  setup.productFolder = "P";
  setup.uninstallerName = "u.exe";
  setup.iconName = "i.exe";
  qocSetupPacker packer;
  // This first save must succeed, to leave a good file that the refused one could damage.
  ASSERT_TRUE(packer.save(setup, package.folder.c_str()));
  std::string path = package.folder + "\\setup\\setup.dat";
  Bytes before = TempPackage::readFile(path);
  ASSERT_FALSE(before.empty());
  // A text its length byte cannot hold is refused, not cut.
  setup.publisher = std::string(256, 'p').c_str();
  qoByteBuffer stream;
  // The stream is tried by itself first, which shows that the refusal already comes from writing
  // the fields and not from the disk. A length of 256 cut to one byte would be stored as 0.
  EXPECT_FALSE(packer.writeStream(setup, stream));
  EXPECT_FALSE(packer.save(setup, package.folder.c_str()));
  EXPECT_EQ(TempPackage::readFile(path), before);
  // No temporary file is left beside it.
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((package.folder + "\\setup\\*").c_str(), &found);
  int entries = 0;
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (found.cFileName[0] != '.') ++entries;
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  // Only setup.dat may remain. If the search itself fails, the count stays 0 and the test fails
  // too.
  EXPECT_EQ(entries, 1);
}

TEST(qocFileEntry, ContentLoadSaveAndRelease) {
  TempPackage from("qocFileEntryFrom");
  TempPackage to("qocFileEntryTo");
  Bytes bytes = patterned(300, 3);
  TempPackage::writeFile(from.folder + "\\data.bin", bytes);
  qocFileGroup group;
  qocFileEntry* entry = group.addEntry(1, "data.bin");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, 1);
  EXPECT_FALSE(entry->saveContent(to.folder.c_str()));  // nothing loaded yet
  ASSERT_TRUE(entry->loadContent(from.folder.c_str()));
  EXPECT_EQ(entry->size, 300);
  EXPECT_EQ(entry->checksum, handSum16(bytes));
  ASSERT_TRUE(entry->saveContent(to.folder.c_str()));
  EXPECT_EQ(TempPackage::readFile(to.folder + "\\data.bin"), bytes);
  // The content is still loaded here, so the missing target folder is what makes this save fail.
  EXPECT_FALSE(entry->saveContent((to.folder + "\\no such folder").c_str()));
  entry->releaseContent();
  EXPECT_EQ(entry->content, nullptr);
  EXPECT_EQ(entry->size + entry->checksum, 0);
  // A missing file leaves the entry as it was.
  entry->size = 5;
  EXPECT_FALSE(entry->loadContent((to.folder + "\\missing").c_str()));
  EXPECT_EQ(entry->size, 5);
  EXPECT_EQ(group.files.count(), 1);
  // One past the last entry gives null.
  EXPECT_EQ(group.files.at(1), nullptr);
}

TEST(qocFileCheck, Measure) {
  TempPackage folder("qocFileCheck");
  // 70000 does not fit in 16 bits: a size cut to them would read 4464.
  Bytes bytes = patterned(70000, 11);
  TempPackage::writeFile(folder.folder + "\\big.bin", bytes);
  qocFileCheck check;
  check.fullPath = (folder.folder + "\\big.bin").c_str();
  ASSERT_TRUE(check.measure());
  EXPECT_EQ(check.size, 70000);
  EXPECT_EQ(check.checksum, handSum16(bytes));
  check.fullPath = (folder.folder + "\\none.bin").c_str();
  EXPECT_FALSE(check.measure());
  // A failed measure keeps the size of the last one that succeeded.
  EXPECT_EQ(check.size, 70000);
}

}  // namespace
