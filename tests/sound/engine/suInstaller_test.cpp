// The instrument package installer: which command lines name a package,
// and what installing one does to the preset tree, with the questions and
// boxes answered by the test. Packages are made here from the header
// record the object writer writes.
#include "suInstaller.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "../../base/core/qoTestFolderFiles.h"
#include "../data/suFileTestUtil.h"
#include "suInstallerTestUtil.h"
#include "qoClock.h"
#include "qoMessageBox.h"
#include "suPresetStore.h"

namespace {

// Every box shown, with scripted answers to the yes/no ones (yes when the
// script has run out).
struct instBoxScript {
  static inline std::vector<std::string> shown;
  static inline std::deque<bool> answers;
  static int answer(HWND__*, const char* text, const char*, unsigned style) {
    shown.push_back(text ? text : "");
    if ((style & 0xF) != MB_YESNO) return IDOK;
    bool yes = answers.empty() ? true : answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes ? IDYES : IDNO;
  }
  static inline int waited = 0;
  static void wait(uint32_t ms) { waited += (int)ms; }

  instBoxScript() : box(qoMessageBoxInstall(answer)), before(qoWaitInstall(wait)) {
    shown.clear();
    answers.clear();
    waited = 0;
  }
  ~instBoxScript() {
    qoMessageBoxInstall(box);
    qoWaitInstall(before);
  }
  qoMessageBoxFn box;
  qoWaitFn before;
};

struct instFixture {
  suFileScratch scratch;
  instBoxScript boxes;
  std::string packageAt(const std::string& rest, const FsBytes& bytes) {
    std::string path = scratch.at(rest);
    scratch.makeFolderOf(path);
    suFilePut(path, bytes);
    return path;
  }
  int install(const std::string& path) {
    suInstaller installer;
    if (!installer.prepare(nullptr, qoStr(path.c_str()))) return -1;
    return installer.install();
  }
};

}  // namespace

TEST(suInstaller, CommandLinesThatNameAPackage) {
  struct Case {
    const char* line;
    bool accepted;
    const char* kept;
  } cases[] = {
      {"\"C:\\d\\Piano.vqsinst\"", true, "C:\\d\\Piano.vqsinst"},
      {"C:\\d\\Piano.ZQAWork", true, "C:\\d\\Piano.ZQAWork"},
      {"C:\\d\\a.zqinst", true, "C:\\d\\a.zqinst"},
      {"C:\\d\\Piano.wav", false, ""},
      {".vqswork", false, ""},
      {"C:\\d\\.vqswork", false, ""},
      {"\"\"", false, ""},
      {"", false, ""},
      {"C:\\d.vqsinst\\Piano", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    suInstaller installer;
    EXPECT_EQ(c.accepted, installer.prepare(nullptr, qoStr(c.line)));
    if (c.accepted) {
      EXPECT_STREQ(c.kept, installer.packagePath.text());
    }
  }
  suInstaller installer;
  EXPECT_FALSE(installer.prepare(nullptr, qoStr()));
}

// Both kinds land in their place with the package's bytes, after one
// question naming the destination; the progress waits its second.
TEST(suInstaller, APackageIsCopiedIntoItsPresetFolder) {
  struct Case {
    int kind;
    const char* file;
    const char* space;
    const char* dest;
  } cases[] = {
      {2, "pkg\\Harp.vqsinst", "Strings", "inst\\System Preset\\Strings\\Harp.vqsinst"},
      {1, "pkg\\Harp.zqwork", "", "inst\\Work Preset\\Harp.vqswork"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dest);
    instFixture f;
    const FsBytes bytes = instPackage(c.kind, "Harp", c.space);
    const std::string path = f.packageAt(c.file, bytes);
    EXPECT_EQ(0, f.install(path));
    EXPECT_EQ(bytes, suFileBytes(f.scratch.at(c.dest)));
    ASSERT_EQ(2u, f.boxes.shown.size());  // the install and the folder question
    EXPECT_NE(std::string::npos, f.boxes.shown[0].find("「 Harp 」のインストールを実行しますか？"));
    EXPECT_EQ(0u, f.boxes.shown[1].find("フォルダを作成しますか？"));
    EXPECT_EQ(1000, f.boxes.waited);
    // A second time the folder is there and the file is overwritten after asking.
    f.boxes.shown.clear();
    EXPECT_EQ(0, f.install(path));
    ASSERT_EQ(2u, f.boxes.shown.size());
    EXPECT_EQ(0u, f.boxes.shown[1].find("ファイルが存在します。上書きしますか？"));
  }
}

// Every "no" ends the installation with 1 and leaves the tree as it was.
TEST(suInstaller, ANoToAnyQuestionInstallsNothing) {
  struct Case {
    std::deque<bool> answers;
    size_t asked;
  } cases[] = {{{false}, 1}, {{true, false}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    instFixture f;
    const std::string path = f.packageAt("pkg\\Harp.vqsinst", instPackage(2, "Harp", "Strings"));
    const auto before = qoTestFilesBelow(f.scratch.folder.path);
    f.boxes.answers = c.answers;
    EXPECT_EQ(1, f.install(path));
    EXPECT_EQ(c.asked, f.boxes.shown.size());
    EXPECT_EQ(before, qoTestFilesBelow(f.scratch.folder.path));
    EXPECT_FALSE(suFileExists(f.scratch.at("inst\\System Preset\\Strings")));
  }
  instFixture f;
  const std::string old = f.scratch.at("inst\\System Preset\\Strings\\Harp.vqsinst");
  f.packageAt("inst\\System Preset\\Strings\\Harp.vqsinst", FsBytes{7, 7});
  const std::string path = f.packageAt("pkg\\Harp.vqsinst", instPackage(2, "Harp", "Strings"));
  f.boxes.answers = {true, false};
  EXPECT_EQ(1, f.install(path));
  EXPECT_EQ((FsBytes{7, 7}), suFileBytes(old));
}

// The answers that end an installation before any question.
TEST(suInstaller, PackagesThatCannotBeInstalled) {
  struct Case {
    const char* what;
    FsBytes bytes;
    int code;
    const char* box;
  } cases[] = {
      {"no space", instPackage(2, "Harp", ""), 5, "ファイルの読み込みに失敗しました。(ERR:4)"},
      {"no name", instPackage(2, "", "Strings"), 6, nullptr},
      {"not a package", FsBytes{1, 2, 3}, 8, nullptr},
      {"no kind", instPackage(0, "Harp", "Strings"), 9, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    instFixture f;
    const std::string path = f.packageAt("pkg\\Harp.vqsinst", c.bytes);
    const auto before = qoTestFilesBelow(f.scratch.folder.path);
    EXPECT_EQ(c.code, f.install(path));
    EXPECT_EQ(before, qoTestFilesBelow(f.scratch.folder.path));
    if (c.box) {
      ASSERT_EQ(1u, f.boxes.shown.size());
      EXPECT_EQ(std::string(c.box) + "\n\n" + path, f.boxes.shown[0]);
    } else {
      EXPECT_TRUE(f.boxes.shown.empty());
    }
  }
}

TEST(suInstaller, WithoutASoundFolderThereIsNoDestination) {
  instFixture f;
  const std::string path = f.packageAt("pkg\\Harp.vqswork", instPackage(1, "Harp", ""));
  muiMain* before = muiMain::install(nullptr);
  const int code = f.install(path);
  muiMain::install(before);
  EXPECT_EQ(7, code);
  EXPECT_TRUE(f.boxes.shown.empty());
}

TEST(suInstaller, APackageInsideItsFolderIsAlreadyInstalled) {
  instFixture f;
  const std::string path =
      f.packageAt("inst\\System Preset\\Strings\\Harp.vqsinst", instPackage(2, "Harp", "Strings"));
  EXPECT_EQ(2, f.install(path));
  EXPECT_TRUE(f.boxes.shown.empty());
}

// Inside means in the folder or below it, whether or not the folder is
// given with its closing backslash; a folder merely sharing its first
// bytes is another folder.
TEST(suInstaller, AlreadyInstalledMeansInsideTheDestinationFolder) {
  struct Case {
    const char* package;
    const char* dest;
    int code;
  } cases[] = {
      {"C:\\s\\Strings\\a.vqsinst", "C:\\s\\Strings\\", 2},
      {"C:\\s\\Strings\\a.vqsinst", "C:\\s\\Strings", 2},
      {"C:\\s\\Strings\\Old\\a.vqsinst", "C:\\s\\Strings\\", 2},
      {"C:\\s\\Strings2\\a.vqsinst", "C:\\s\\Strings\\", 0},
      {"C:\\s\\a.vqsinst", "C:\\s\\Strings\\", 0},
      {"D:\\s\\Strings\\a.vqsinst", "C:\\s\\Strings\\", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.package) + " in " + c.dest);
    suInstaller installer;
    installer.packagePath = c.package;
    EXPECT_EQ(c.code, installer.checkAlreadyInstalled(qoStr(c.dest)));
  }
}

// A header may name any place; every one outside the preset folder is
// refused with 10 before a question is asked or a folder made.
TEST(suInstaller, ADestinationOutsideThePresetFolderIsRefused) {
  struct Case {
    int kind;
    const char* name;
    const char* space;
  } cases[] = {
      {2, "Harp", "..\\..\\x"}, {2, "Harp", "..\\y"}, {2, "Harp", "C:\\x"},
      {2, "Harp", "\\x"},       {2, "Harp", "a/../../b"}, {2, "..\\..\\Harp", "Strings"},
      {1, "..\\..\\..\\Harp", ""}, {1, "C:\\Harp", ""}, {2, "Harp", "a:b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.space);
    instFixture f;
    const std::string path = f.packageAt("pkg\\Harp.vqsinst", instPackage(c.kind, c.name, c.space));
    const auto before = qoTestFilesBelow(f.scratch.folder.path);
    EXPECT_EQ(10, f.install(path));
    EXPECT_EQ(before, qoTestFilesBelow(f.scratch.folder.path));
    EXPECT_TRUE(f.boxes.shown.empty());
    EXPECT_FALSE(suFileExists(f.scratch.at("inst\\System Preset")));
    EXPECT_FALSE(suFileExists(f.scratch.at("x")));
    EXPECT_FALSE(suFileExists("C:\\x\\Harp.vqsinst"));
  }
}

// A copy that cannot be put in place answers 11 and keeps the file there.
TEST(suInstaller, AFailedCopyKeepsTheInstalledFile) {
  for (int step : {1, 2, 3}) {
    SCOPED_TRACE(step);
    instFixture f;
    const std::string old = f.packageAt("inst\\System Preset\\Strings\\Harp.vqsinst", FsBytes{7, 7});
    const std::string path = f.packageAt("pkg\\Harp.vqsinst", instPackage(2, "Harp", "Strings"));
    suFileFailingWrite failing(step);
    EXPECT_EQ(11, f.install(path));
    EXPECT_EQ((FsBytes{7, 7}), suFileBytes(old));
    EXPECT_EQ(2u, qoTestFilesBelow(f.scratch.folder.path).size());
  }
}
