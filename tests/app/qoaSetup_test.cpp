// The first-start user environment, built from a hand-made install tree
// into a throwaway home folder (with a "表" in its path: its trail byte is a
// backslash). The program-wide path service points there; the document
// root and the start-up environment record are not touched.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoaPath.h"
#include "qoaSetup.h"
#include "qoaTestFiles.h"

namespace {

const char* const kStamp = "9.77.230922";
const char* const kCopyText =
    "ユーザ環境フォルダへファイルをコピーできません。"
    "ＯＳやセキュリティによってフォルダへの書き込みが拒否されている可能性があります。"
    "対処法はＦＡＱを参照してください。";
const char* const kCreateText =
    "ユーザ環境サブフォルダの作成に失敗しました。"
    "ＯＳやセキュリティによってフォルダの作成が拒否されている可能性があります。"
    "対処法はＦＡＱを参照してください。";

// The names of a folder's entries, sorted; "/" marks a folder.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (found == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = entry.cFileName;
    if (name == "." || name == "..") continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) name += "/";
    names.push_back(name);
  } while (FindNextFileA(found, &entry));
  FindClose(found);
  std::sort(names.begin(), names.end());
  return names;
}

// The factory files of the install side, below install + "\system".
const std::map<std::string, std::string> kFactory = {
    {"setting\\tempo.txt", "Allegro\t140\n"},
    {"setting\\trans.txt", "C\t0\n"},
    {"preset-part\\piano.prs", "part"},
    {"module\\gs.mdef", "module"},
    {"module\\音源\\表.txt", "nested"},
    {"temper\\equal.txt", "temper"},
    {"samples\\demo.qom", "sample"},
    {"menu-user\\default.qommenu", "menu"},
    // Not copied: their user folders start empty.
    {"preset-title\\default.prs", "title"},
    {"preset-print\\default.prs", "print"},
    {"score\\song.qom", "score"},
    {"module-mdf\\gs.txt", "source"},
};

// The seven copied factory folders, in the order they are copied, with the
// user folder each goes to.
const std::pair<const char*, const char*> kCopied[] = {
    {"setting", "setting"}, {"preset-part", "preset-part"}, {"module", "module"},
    {"temper", "temper"},   {"template", "template"},       {"samples", "samples"},
    {"menu-user", "menu"},
};

class qoaSetupTest : public ::testing::Test {
protected:
  void SetUp() override {
    shownBoxes().clear();
    previousBox = qoMessageBoxInstall(recordBox);
    errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    errors->setText('I', 12, kCreateText);
    errors->setText('I', 13, kCopyText);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaSetup表-" + std::to_string(GetCurrentProcessId());
    install = top + "\\inst";
    home = top + "\\home";
    qoFileAccess().deleteFolder(top.c_str());
    makeInstallTree(install);
    ASSERT_TRUE(qoFileAccess().createFolderPath(home.c_str()));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    qoaPath::instance()->homeFolder = home.c_str();
  }
  void TearDown() override {
    qoaPath::destroyGlobal();
    qoFileAccess().deleteFolder(top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  static void makeInstallTree(const std::string& folder) {
    qoFileAccess files;
    // The template folder ships empty and is copied all the same.
    ASSERT_TRUE(files.createFolderPath((folder + "\\system\\template").c_str()));
    for (const auto& file : kFactory) {
      std::string path = folder + "\\system\\" + file.first;
      ASSERT_TRUE(files.createFolderPath(qoStr(path.c_str()).directory()));
      ASSERT_TRUE(writeFileBytes(path, file.second));
    }
  }

  // What the application object does at each start.
  bool start() {
    qoaSetup setup;
    return !setup.needsSetup() || setup.build(0);
  }

  std::string marker() const { return home + "\\setting\\setup.txt"; }
  std::string context(int index) const { return str(errors->stateTable.get(index)); }

  qoMessageBoxFn previousBox = nullptr;
  qoErrorNumber* errors = nullptr;
  std::string top;
  std::string install;
  std::string home;
};

TEST_F(qoaSetupTest, FirstStartBuildsTheEnvironment) {
  qoaSetup setup;
  EXPECT_EQ(str(setup.setupFile()), marker());
  EXPECT_EQ(str(setup.versionStamp()), kStamp);
  EXPECT_TRUE(setup.needsSetup());
  std::vector<std::string> log;
  {
    qoTraceCapture capture;
    EXPECT_TRUE(setup.build(0));
    log = capture.messages();
  }
  EXPECT_TRUE(shownBoxes().empty());
  // The 15 user-side folders, nothing else.
  EXPECT_EQ(entries(home),
            (std::vector<std::string>{"backup/", "config/", "menu/", "module-mdf/", "module/",
                                      "preset-part/", "preset-print/", "preset-smf/",
                                      "preset-title/", "preset-wave/", "samples/", "score/",
                                      "setting/", "temper/", "template/"}));
  // Created in the order of the list, then copied, then done.
  std::vector<std::string> created;
  for (const std::string& line : log) {
    if (line.rfind("ユーザ環境フォルダを作成しています「", 0) == 0) created.push_back(line);
  }
  std::vector<std::string> expected;
  for (const char* name : {"config", "setting", "preset-title", "preset-print", "preset-part",
                           "preset-smf", "preset-wave", "module", "module-mdf", "temper",
                           "template", "score", "samples", "backup", "menu"}) {
    expected.push_back("ユーザ環境フォルダを作成しています「" + home + "\\" + name + "」");
  }
  EXPECT_EQ(created, expected);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "ユーザ環境の構築が完了しました。");
  // The seven factory folders arrive whole, the others stay empty.
  for (const char* name : {"setting\\tempo.txt", "setting\\trans.txt", "preset-part\\piano.prs",
                           "module\\gs.mdef", "module\\音源\\表.txt", "temper\\equal.txt",
                           "samples\\demo.qom"}) {
    EXPECT_EQ(readFileBytes(home + "\\" + name), kFactory.at(name)) << name;
  }
  EXPECT_EQ(readFileBytes(home + "\\menu\\default.qommenu"), "menu");
  EXPECT_EQ(entries(home + "\\setting"),
            (std::vector<std::string>{"setup.txt", "tempo.txt", "trans.txt"}));
  for (const char* name : {"template", "preset-title", "preset-print", "score", "module-mdf",
                           "config", "backup", "preset-smf", "preset-wave"}) {
    EXPECT_TRUE(entries(home + "\\" + name).empty()) << name;
  }
  // The stamp alone, no line end.
  EXPECT_EQ(readFileBytes(marker()), kStamp);
  EXPECT_EQ(context(1), "5");
  EXPECT_FALSE(setup.needsSetup());
  EXPECT_EQ(context(1), "0");
}

TEST_F(qoaSetupTest, OnlyTheFirstFieldOfTheMarkerCounts) {
  ASSERT_TRUE(qoFileAccess().createFolderPath((home + "\\setting").c_str()));
  struct Case {
    const char* marker;  // null: no file
    bool needed;
  } cases[] = {
      {nullptr, true},
      {"9.77.230922", false},
      {"9.77.230922\tbuilt by hand", false},
      {"9.77.230922\n", false},
      {"9.77.230922\r\nsecond line", false},
      {"", true},
      {"9.76.230101", true},
      {"9.77.2309220", true},
      {"9.77.23092", true},
      {" 9.77.230922", true},
      {"\n9.77.230922", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker ? c.marker : "no file");
    DeleteFileA(marker().c_str());
    if (c.marker) {
      ASSERT_TRUE(writeFileBytes(marker(), c.marker));
    }
    errors->stateTable.set(1, "-");
    EXPECT_EQ(qoaSetup().needsSetup(), c.needed);
    EXPECT_EQ(context(1), "0");
  }
  EXPECT_TRUE(shownBoxes().empty());
}

TEST_F(qoaSetupTest, SameVersionAgainBuildsNothing) {
  ASSERT_TRUE(start());
  // The user's changes after the first start survive the next one.
  ASSERT_TRUE(writeFileBytes(home + "\\setting\\tempo.txt", "mine"));
  ASSERT_TRUE(qoFileAccess().deleteFolder((home + "\\score").c_str()));
  qoTraceCapture capture;
  EXPECT_TRUE(start());
  EXPECT_TRUE(capture.messages().empty());
  EXPECT_EQ(readFileBytes(home + "\\setting\\tempo.txt"), "mine");
  EXPECT_FALSE(isFolder(home + "\\score"));
}

TEST_F(qoaSetupTest, OlderStampRebuildsKeepingTheUsersFiles) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(writeFileBytes(marker(), "9.76.220101"));
  // The user edited factory files and added their own; the new version
  // ships a changed factory file.
  ASSERT_TRUE(writeFileBytes(home + "\\setting\\tempo.txt", "mine"));
  ASSERT_TRUE(writeFileBytes(home + "\\module\\音源\\表.txt", "mine"));
  ASSERT_TRUE(writeFileBytes(home + "\\setting\\own.txt", "own"));
  ASSERT_TRUE(writeFileBytes(home + "\\menu\\own.qommenu", "own"));
  ASSERT_TRUE(writeFileBytes(home + "\\score\\own.qom", "own"));
  ASSERT_TRUE(writeFileBytes(install + "\\system\\setting\\trans.txt", "D\t2\n"));
  ASSERT_TRUE(qoFileAccess().deleteFolder((home + "\\backup").c_str()));
  EXPECT_TRUE(start());
  EXPECT_TRUE(shownBoxes().empty());
  EXPECT_EQ(readFileBytes(home + "\\setting\\tempo.txt"), kFactory.at("setting\\tempo.txt"));
  EXPECT_EQ(readFileBytes(home + "\\setting\\trans.txt"), "D\t2\n");
  EXPECT_EQ(readFileBytes(home + "\\module\\音源\\表.txt"), "nested");
  EXPECT_EQ(readFileBytes(home + "\\setting\\own.txt"), "own");
  EXPECT_EQ(readFileBytes(home + "\\menu\\own.qommenu"), "own");
  EXPECT_EQ(readFileBytes(home + "\\score\\own.qom"), "own");
  EXPECT_TRUE(isFolder(home + "\\backup"));
  EXPECT_EQ(readFileBytes(marker()), kStamp);
}

TEST_F(qoaSetupTest, MissingFactoryFolderStopsBeforeTheMarker) {
  for (int i = 0; i < 7; ++i) {
    const char* factory = kCopied[i].first;
    SCOPED_TRACE(factory);
    qoFileAccess().deleteFolder(top.c_str());
    makeInstallTree(install);
    ASSERT_TRUE(qoFileAccess().createFolderPath(home.c_str()));
    std::string source = install + "\\system\\" + factory;
    std::string destination = home + "\\" + kCopied[i].second;
    ASSERT_TRUE(qoFileAccess().deleteFolder(source.c_str()));
    shownBoxes().clear();
    std::vector<std::string> log;
    bool result;
    {
      qoTraceCapture capture;
      result = start();
      log = capture.messages();
    }
    EXPECT_FALSE(result);
    // The box names the build's checkpoint (once for every start of this
    // test so far, at most five) and how far it came: copying (1.2) entry i,
    // destination there (12.1), source missing (11.0).
    std::string passed = "qoaSetup:65";
    for (int k = 1; k <= i && k < 5; ++k) passed += " qoaSetup:65";
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{std::string(kCopyText) + "\n\nコピー先:" +
                                                destination + "\nコピー元:" + source + "\n\n" +
                                                passed + "\n1.2;2." + std::to_string(i) +
                                                ";11.0;12.1;\n\nエラー番号(I-13)"});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "E:qoaSetup:159");
    EXPECT_FALSE(isFile(marker()));
    EXPECT_EQ(context(1), "2");
    EXPECT_EQ(context(2), std::to_string(i));
    EXPECT_EQ(context(11), "0");
    EXPECT_EQ(context(12), "1");
    // What was copied before stays.
    if (i > 0) {
      EXPECT_EQ(readFileBytes(home + "\\setting\\tempo.txt"), "Allegro\t140\n");
    }
    // The next start tries again.
    EXPECT_TRUE(qoaSetup().needsSetup());
  }
}

TEST_F(qoaSetupTest, FolderThatCannotBeCreated) {
  // A file where the title presets' folder belongs.
  ASSERT_TRUE(writeFileBytes(home + "\\preset-title", "in the way"));
  qoTraceCapture capture;
  EXPECT_FALSE(start());
  EXPECT_EQ(shownBoxes(), std::vector<std::string>{std::string(kCreateText) + "\n\n" + home +
                                              "\\preset-title id:2\n\nqoaSetup:65\n1.1;2.2;"
                                              "\n\nエラー番号(I-12)"});
  ASSERT_FALSE(capture.messages().empty());
  EXPECT_EQ(capture.messages().back(), "E:qoaSetup:134");
  EXPECT_EQ(context(1), "1");
  EXPECT_EQ(context(2), "2");
  // The folders before it exist, none after it; nothing was copied.
  EXPECT_TRUE(isFolder(home + "\\setting"));
  EXPECT_FALSE(isFolder(home + "\\preset-part"));
  EXPECT_FALSE(isFile(home + "\\setting\\tempo.txt"));
  EXPECT_FALSE(isFile(marker()));
}

TEST_F(qoaSetupTest, MarkerThatCannotBeWritten) {
  // A folder in place of the marker: it cannot be read either, so the
  // build runs and fails at the end.
  ASSERT_TRUE(qoFileAccess().createFolderPath(marker().c_str()));
  std::vector<std::string> log;
  bool result;
  {
    qoTraceCapture capture;
    result = start();
    log = capture.messages();
  }
  EXPECT_FALSE(result);
  // No registered text: the code alone.
  EXPECT_EQ(shownBoxes(), std::vector<std::string>{"インストールエラー発生しました。\n\n"
                                                   "qoaSetup:65\n1.4;2.6;\n\nエラー番号(I-15)"});
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], marker());
  EXPECT_EQ(log.back(), "E:qoaSetup:179");
  EXPECT_EQ(context(1), "4");
  EXPECT_EQ(readFileBytes(home + "\\temper\\equal.txt"), "temper");
}

// A program without a version stamp.
class StamplessSetup : public qoaSetup {
public:
  qoStr versionStamp() override { return qoStr(""); }
};

TEST_F(qoaSetupTest, EmptyStampIsAnInstallError) {
  ASSERT_TRUE(qoFileAccess().createFolderPath((home + "\\setting").c_str()));
  ASSERT_TRUE(writeFileBytes(marker(), "9.76.220101"));
  StamplessSetup setup;
  {
    qoTraceCapture capture;
    EXPECT_FALSE(setup.needsSetup());
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"E:qoaSetup:47"});
  }
  {
    qoTraceCapture capture;
    EXPECT_FALSE(setup.build(0));
    ASSERT_FALSE(capture.messages().empty());
    EXPECT_EQ(capture.messages().back(), "E:qoaSetup:169");
  }
  // The check has passed no checkpoint yet; the build its first.
  EXPECT_EQ(shownBoxes(),
            (std::vector<std::string>{"インストールエラー発生しました。\n\n1.0;\n\nエラー番号(I-14)",
                                      "インストールエラー発生しました。\n\nqoaSetup:65\n1.3;2.6;\n\n"
                                      "エラー番号(I-14)"}));
  EXPECT_EQ(context(1), "3");
  EXPECT_EQ(context(3), "");
  EXPECT_EQ(readFileBytes(marker()), "9.76.220101");
}

}  // namespace
