// The program entry's own steps in process: the fault guards answer their
// exit codes after their reports, the command line's files reach the main
// window after the empty document, the emergency file is named after the
// score, and the exit-time reset deletes only the first-start files.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoaCmdLine.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaTestFiles.h"
#include "qosMain.h"
#include "qowMain.h"

namespace {

class qosMainTest : public ::testing::Test {
protected:
  void SetUp() override {
    shownBoxes().clear();
    previousBox = qoMessageBoxInstall(recordBox);
    errors = qoErrorNumber::open(28, 13, "qomvap", "9", "77", "230922", "");
  }
  void TearDown() override {
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }
  qoMessageBoxFn previousBox = nullptr;
  qoErrorNumber* errors = nullptr;
};

TEST_F(qosMainTest, GuardsAnswerTheirCodesAfterTheirReports) {
  struct Case {
    char letter;
    int code;
    const char* prefix;
  } cases[] = {{'F', 3, "F-"}, {'E', 4, "E-"}};
  for (const Case& c : cases) {
    qosMain entry;
    entry.checkpoint(745);
    int boxes = errors->boxCount;
    int result = entry.guard(c.letter, c.code, []() -> int { throw 1; });
    EXPECT_EQ(c.code, result) << c.letter;
    EXPECT_EQ(boxes + 1, errors->boxCount) << c.letter;
    EXPECT_EQ(0, str(errors->lastCode).rfind(c.prefix, 0)) << str(errors->lastCode);
    EXPECT_EQ(745, errors->currentNumber);
  }
  // A step that does not fault answers its own result and shows nothing.
  qosMain entry;
  int boxes = errors->boxCount;
  EXPECT_EQ(-1, entry.guard('F', 3, [] { return -1; }));
  EXPECT_EQ(boxes, errors->boxCount);
}

TEST_F(qosMainTest, StartupTextsAreRegistered) {
  qosMain::registerStartupTexts();
  for (int n : {3, 4, 5, 6, 7, 8, 9, 10, 16, 18}) EXPECT_NE(nullptr, errors->findText('S', n)) << n;
  EXPECT_EQ(nullptr, errors->findText('S', 17));
  for (int n : {8, 10, 11, 12, 13}) EXPECT_NE(nullptr, errors->findText('I', n)) << n;
  std::string notice = str(errors->findText('I', 8)->text);
  EXPECT_EQ(0, notice.find("～おしらせ～ (必ずお読みください)\n\n"));
  EXPECT_NE('\n', notice.back());
}

TEST_F(qosMainTest, CommandLineFilesFollowTheEmptyDocument) {
  ASSERT_TRUE(qoaMain::createGlobal());
  qowMain window;
  qoaCmdLine words;
  words.split("a.qom -x b.qom");
  window.newScore("", 13, true);
  EXPECT_EQ(0, window.openedFiles.count());
  window.onDropFiles(words.arguments);
  ASSERT_EQ(2, window.openedFiles.count());
  EXPECT_EQ("a.qom", str(window.openedFiles.get(0)));
  EXPECT_EQ("b.qom", str(window.openedFiles.get(1)));
  qoaMain::destroyGlobal();
}

TEST_F(qosMainTest, EmergencyFileIsNamedAfterTheScoreOnTheDesktop) {
  std::string desktop = str(qoFileAccess().desktopFolder(nullptr));
  EXPECT_EQ(desktop + "\\backup waltz.qom", str(qosMain::emergencyFileName("D:\\songs\\waltz.qom")));
  EXPECT_EQ(desktop + "\\backup 新規.qom", str(qosMain::emergencyFileName("")));
}

class qosMainResetTest : public qosMainTest {
protected:
  void SetUp() override {
    qosMainTest::SetUp();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    home = std::string(temp) + "qosMainReset-" + std::to_string(GetCurrentProcessId());
    qoFileAccess files;
    files.deleteFolder(home.c_str());
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    setting = str(qoaPath::instance()->folder(11, false));
    ASSERT_TRUE(files.createFolderPath(setting.c_str()));
    ASSERT_TRUE(qoaMain::createGlobal());
  }
  void TearDown() override {
    qoaMain::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess().deleteFolder(home.c_str());
    qosMainTest::TearDown();
  }
  std::string home, setting;
};

TEST_F(qosMainResetTest, RedoingTheSetupDeletesOnlyTheSetupFiles) {
  struct File {
    const char* name;
    bool deleted;
  } cases[] = {{"setup.txt", true},   {"setup.one.txt", true}, {"setup.x.txt", true},
               {"setupx.txt", false}, {"setup.dat", false},    {"color.txt", false},
               {"tempo.txt", false},  {"my setup.txt", false}};
  for (const File& f : cases) ASSERT_TRUE(writeFileBytes(setting + "\\" + f.name, "x"));
  qoaMain* app = qoaMain::instance();
  for (bool& flag : app->resetOnExit) flag = false;
  app->resetOnExit[0] = true;
  app->resetOnExit[7] = true;
  EXPECT_TRUE(qosMain::applyEnvironmentReset());
  for (const File& f : cases) EXPECT_EQ(!f.deleted, isFile(setting + "\\" + f.name)) << f.name;
}

TEST_F(qosMainResetTest, BackupFoldersInsideTheHomeGoAndAnEmptyHomeDeletesNothing) {
  qoaMain* app = qoaMain::instance();
  std::string automatic = str(qoaPath::instance()->folder(27, false));
  ASSERT_EQ(0, automatic.rfind(home + "\\", 0)) << automatic;
  ASSERT_TRUE(qoFileAccess().createFolderPath(automatic.c_str()));
  for (bool& flag : app->resetOnExit) flag = false;
  app->resetOnExit[0] = true;
  app->resetOnExit[5] = true;
  // With an empty home every folder kind would name a folder elsewhere.
  qoaPath::instance()->homeFolder = "";
  qosMain::applyEnvironmentReset();
  EXPECT_TRUE(isFolder(automatic));
  qoaPath::instance()->homeFolder = home.c_str();
  qosMain::applyEnvironmentReset();
  EXPECT_FALSE(isFolder(automatic));
  EXPECT_TRUE(isFolder(setting));
}

}  // namespace
