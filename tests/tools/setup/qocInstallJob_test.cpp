/*
 * Runs qocInstallJob over small packages and checks which files arrive, which number a failure
 * returns, and how the progress window and cancelling behave. CopyRun joins a job with its
 * options, progress window and target folder, and a new one is made for each run. Tests save the
 * package first and then change its files or its loaded entries, so the job meets a package that
 * differs from what was recorded. ClosingProgress asks for its own closing to drive the cancel
 * path, and also counts whether a window was created at all.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoInstallFixture.h"
#include "qocFileCheck.h"
#include "qocFileEntry.h"
#include "qocInstallJob.h"
#include "qocInstallOptions.h"
#include "qowProgress.h"

namespace {

// Mode 2 with every registration off: the run copies and checks files and
// only takes back records of its own product key, which no test makes, so
// it may run in the shared prefix.
struct CopyRun {
  qocInstallOptions options;
  qowProgress progress;
  qocInstallJob job;
  TempPackage target{"installed"};
  std::string folder() const { return target.folder + "\\Tarnwick Check"; }
  CopyRun() {
    options.mode = 2;
    options.scope = 2;
  }
  // Takes the install folder separately so that a test can pass an empty one; the shorter overload
  // uses folder().
  int install(InstallPackage& p, const std::string& installFolder) {
    return job.install(GetModuleHandleA(nullptr), nullptr, &progress, &p.loaded, &options,
                       installFolder.c_str(), p.package.folder.c_str());
  }
  int install(InstallPackage& p) { return install(p, folder()); }
};

std::vector<PackageFile> mainFiles() {
  // Covers plain, empty and nested files. In Shift-JIS both 表 and ソ end in the byte 0x5C, the
  // backslash, so code that splits paths by bytes would break the last one.
  return {{"qomva.exe", "program bytes"},
          {"empty.bin", ""},
          {"system\\image\\a.bmp", "BM image"},
          {"system\\setting\\tempo.txt", "120\n"},
          {"表\\ソ.txt", "hyou so"}};
}

TEST(qocInstallJob, CopiesEveryGroupIntoTheInstallFolderAndChecksIt) {
  InstallPackage p("job-copy", "qomva check job copy");
  ASSERT_TRUE(p.addGroup("", mainFiles()));
  ASSERT_TRUE(p.addGroup("docs\\manual", {{"read.txt", "read me"}}));
  ASSERT_TRUE(p.save());
  // The empty file needs nothing of the package.
  ASSERT_TRUE(DeleteFileA(p.at("empty.bin").c_str()));
  CopyRun run;
  EXPECT_EQ(run.install(p), 0);
  const std::string f = run.folder();
  EXPECT_EQ(readText(f + "\\qomva.exe"), "program bytes");
  EXPECT_TRUE(isFileAt(f + "\\empty.bin"));
  EXPECT_EQ(readText(f + "\\empty.bin"), "");
  EXPECT_EQ(readText(f + "\\system\\image\\a.bmp"), "BM image");
  EXPECT_EQ(readText(f + "\\system\\setting\\tempo.txt"), "120\n");
  EXPECT_EQ(readText(f + "\\表\\ソ.txt"), "hyou so");
  EXPECT_EQ(readText(f + "\\docs\\manual\\read.txt"), "read me");
  // Every entry of both groups stepped the bar, then the window went.
  EXPECT_EQ(run.progress.bar.total, p.loaded.groups.get(0)->files.count() + 1);
  EXPECT_EQ(run.progress.bar.position, run.progress.bar.total);
  EXPECT_EQ(run.progress.hwnd, nullptr);
  EXPECT_EQ(run.progress.title, p.loaded.windowTitle());
}

TEST(qocInstallJob, ATopLevelLeaveEndsTheGroupAndOtherKindsAreSkipped) {
  InstallPackage p("job-kinds", "qomva check job kinds");
  ASSERT_TRUE(p.addGroup("", {{"a.txt", "a"}, {"b.txt", "b"}}));
  ASSERT_TRUE(p.save());
  qocFileGroup* group = p.loaded.groups.get(0);
  // a.txt, kind 4, kind 3 at the top level, then b.txt that is never reached.
  qocFileEntry* b = group->files.at(1);
  // Takes the entry out of the list without deleting it, so b can be appended again behind the two
  // new entries.
  group->files.items.removeAt(1);
  group->addEntry(4, "ignored");
  group->addEntry(3, "");
  group->files.append(b);
  CopyRun run;
  // Ending a group early is not a failure: the result is still 0.
  EXPECT_EQ(run.install(p), 0);
  EXPECT_EQ(namesIn(run.folder()), std::vector<std::string>{"a.txt"});
}

TEST(qocInstallJob, CopyFailuresGiveTheirResultNumbers) {
  struct Case {
    const char* what;
    int result;
    // Receives both the package and the run, because some cases spoil the source and others the
    // destination.
    void (*damage)(InstallPackage&, CopyRun&);
  } cases[] = {
      {"package file missing", 18,
       [](InstallPackage& p, CopyRun&) { DeleteFileA(p.at("b.txt").c_str()); }},
      {"an empty entry's place is a folder", 19,
       [](InstallPackage&, CopyRun& r) {
         // A folder already has the name of the file to be created. The empty file is never read
         // from the package, so only its creation can fail.
         qoFileAccess().createFolderPath((r.folder() + "\\empty.bin").c_str());
       }},
      {"package file grew", 20,
       [](InstallPackage& p, CopyRun&) { writeText(p.at("b.txt"), "bbbbbbbb"); }},
      {"package file changed", 21,
       [](InstallPackage& p, CopyRun&) { writeText(p.at("b.txt"), "BBB"); }},
      {"destination folder is a file", 17,
       [](InstallPackage&, CopyRun& r) {
         qoFileAccess().createFolderPath(r.target.folder.c_str());
         writeText(r.folder(), "in the way");
       }},
  };
  for (const Case& c : cases) {
    InstallPackage p("job-fail", "qomva check job fail");
    ASSERT_TRUE(p.addGroup("", {{"a.txt", "aaa"}, {"b.txt", "bbb"}, {"empty.bin", ""}}));
    ASSERT_TRUE(p.save());
    CopyRun run;
    c.damage(p, run);
    EXPECT_EQ(run.install(p), c.result) << c.what;
    // After a failed copy the job keeps the two paths it was working on, naming the file that
    // stopped it.
    if (c.result == 18) {
      EXPECT_EQ(str(run.job.sourcePath), p.at("b.txt"));
      EXPECT_EQ(str(run.job.destinationPath), run.folder() + "\\b.txt");
    }
  }
}

TEST(qocInstallJob, FileChecksAcceptOtherSizesAndChecksums) {
  InstallPackage p("job-check", "qomva check job checks");
  ASSERT_TRUE(p.addGroup("", {{"a.txt", "aaa"}, {"sub\\b.txt", "bbb"}}));
  // The package's file differs from its entry; a check accepts what it is.
  ASSERT_TRUE(p.save());
  writeText(p.at("sub\\b.txt"), "bbbbb");
  qocFileCheck* check = new qocFileCheck();
  check->relativePath = "sub\\b.txt";
  check->size = 5;
  // The checksum is the plain sum of the bytes: five times 98 is 490.
  check->checksum = 5 * 'b';
  p.loaded.fileChecks.append(check);
  CopyRun run;
  EXPECT_EQ(run.install(p), 0);
  EXPECT_EQ(readText(run.folder() + "\\sub\\b.txt"), "bbbbb");
  // A check with the size alone lets the size pass and stops at the sum.
  check->checksum = 1;
  CopyRun again;
  EXPECT_EQ(again.install(p), 21);
}

TEST(qocInstallJob, EmptyFoldersAndMissingScope) {
  InstallPackage p("job-empty", "qomva check job empty");
  ASSERT_TRUE(p.addGroup("", {{"a.txt", "a"}}));
  ASSERT_TRUE(p.save());
  {
    CopyRun run;
    // Called directly because the helpers always pass the package's own folder, and this case
    // needs it empty.
    EXPECT_EQ(run.job.install(GetModuleHandleA(nullptr), nullptr, &run.progress, &p.loaded,
                              &run.options, run.folder().c_str(), ""),
              15);
  }
  {
    CopyRun run;
    EXPECT_EQ(run.install(p, ""), 16);
  }
  {
    // No registry root for scope 0, after the files are in place.
    CopyRun run;
    run.options.scope = 0;
    EXPECT_EQ(run.install(p), 34);
    EXPECT_EQ(readText(run.folder() + "\\a.txt"), "a");
  }
}

// A progress window that is asked to close as soon as it exists.
class ClosingProgress : public qowProgress {
public:
  bool onCreate() override {
    bool made = qowProgress::onCreate();
    // Posted, not sent, so the close waits in the queue until the job handles messages, after the
    // window is complete.
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    ++created;
    return made;
  }
  int created = 0;
};

TEST(qocInstallJob, ClosingTheProgressWindowStopsAfterTheFirstEntry) {
  InstallPackage p("job-cancel", "qomva check job cancel");
  ASSERT_TRUE(p.addGroup("", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}}));
  ASSERT_TRUE(p.save());
  qocInstallOptions options;
  options.mode = 2;
  options.scope = 2;
  ClosingProgress progress;
  qocInstallJob job;
  TempPackage target("installed");
  EXPECT_EQ(job.install(GetModuleHandleA(nullptr), nullptr, &progress, &p.loaded, &options,
                        target.folder.c_str(), p.package.folder.c_str()),
            1);
  EXPECT_EQ(progress.created, 1);
  EXPECT_TRUE(progress.cancelled);
  // The bar has moved one step for the entry at which the run stopped, although that entry was not
  // copied.
  EXPECT_EQ(progress.bar.position, 1);
  // The close was taken before the first entry was copied.
  EXPECT_TRUE(namesIn(target.folder).empty());
  EXPECT_EQ(str(progress.label.title), "セットアップを中断しています。");
}

TEST(qocInstallJob, ModeThreeCopiesNothingAndShowsNoWindow) {
  InstallPackage p("job-mode3", "qomva check job mode3");
  ASSERT_TRUE(p.addGroup("", {{"a.txt", "a"}}));
  ASSERT_TRUE(p.save());
  qocInstallOptions options;
  options.mode = 3;
  options.scope = 2;
  ClosingProgress progress;
  qocInstallJob job;
  EXPECT_EQ(job.install(GetModuleHandleA(nullptr), nullptr, &progress, &p.loaded, &options,
                        p.package.folder.c_str(), p.package.folder.c_str()),
            0);
  // The count stays 0 because mode 3 never creates the window, so its close request is never
  // posted and the run ends with 0, not 1.
  EXPECT_EQ(progress.created, 0);
  EXPECT_EQ(progress.bar.total, 0);
  EXPECT_TRUE(job.associationsTouched);
}

}  // namespace
