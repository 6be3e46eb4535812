// The application object's start-up against a copy of the staged install
// tree and a throwaway home folder: a fresh home starts, and each picture
// start-up needs, taken away in turn, is reported by its own box.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaTestFiles.h"
#include "qocMainSw.h"
#include "qocScore.h"

namespace {

class qoaMainInitTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    stage = stageDir;
    shownBoxes().clear();
    previousBox = qoMessageBoxInstall(recordBox);
    errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainInit-" + std::to_string(GetCurrentProcessId());
    install = top + "\\inst";
    home = top + "\\home";
    qoFileAccess files;
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(install.c_str()));
    ASSERT_TRUE(files.copyFolder(install.c_str(), stage.c_str()));
    ASSERT_TRUE(files.createFolderPath(home.c_str()));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
  }
  void TearDown() override {
    if (stage.empty()) return;
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess().deleteFolder(top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  qoMessageBoxFn previousBox = nullptr;
  qoErrorNumber* errors = nullptr;
  std::string stage, top, install, home;
};

TEST_F(qoaMainInitTest, FreshHomeStartsAndLogsTheVersion) {
  qoaMain* app = qoaMain::instance();
  ASSERT_TRUE(app->init(GetModuleHandleA(nullptr), ""));
  EXPECT_EQ(app->initReport, 0);
  EXPECT_TRUE(shownBoxes().empty());
  EXPECT_EQ(errors->boxCount, 0);
  // The log starts with the time stamp and the version line.
  std::string log = readFileBytes(home + "\\qomva.log");
  std::string version = "Software Version : Tarnwick Melvora Pro 9.77.230922";
  size_t line = log.find(version);
  ASSERT_NE(line, std::string::npos) << log;
  EXPECT_EQ(log[0], '"');
  EXPECT_EQ(log.find('\n'), log.find('\r') + 1);
  EXPECT_EQ(log.find('\r'), line + version.size());
  // The first start built the environment and everything was loaded.
  EXPECT_TRUE(isFile(home + "\\setting\\setup.txt"));
  EXPECT_GT(app->menuIcons.width(), 0);
  EXPECT_GT(app->logo.width(), 0);
  EXPECT_GT(app->palette.categories.count(), 0);
  EXPECT_NE(app->bitmapStore.bitmaps[0], nullptr);
  EXPECT_GT(qocMainSw::instance()->bitmaps[1].width(), 0);
  EXPECT_GT(qocMainSw::instance()->bitmaps[11].width(), 0);
}

// Each missing file ends start-up after exactly one S box with its number.
TEST_F(qoaMainInitTest, EachMissingStartUpFileIsReported) {
  const struct {
    const char* file;
    const char* code;
  } cases[] = {
      {"system\\main-sw\\setup.bmp", "S-3"},     {"system\\main-sw\\vqs-inst.bmp", "S-3"},
      // The store loads "icon-menu.bmp" too, so a missing sheet is its S-5.
      {"system\\image\\sw.bmp", "S-5"},          {"system\\image\\icon-menu.bmp", "S-5"},
      {"system\\menu-pull\\check.bmp", "S-7"},   {"system\\menu-pull\\icon-1000.bmp", "S-8"},
      {"system\\menu-pull\\menu-1000.bmp", "S-9"}, {"system\\image\\logo.bmp", "S-10"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(qoaMain::createGlobal());
    qoaMain* app = qoaMain::instance();
    std::string path = install + "\\" + c.file;
    std::string kept = path + ".kept";
    ASSERT_TRUE(MoveFileA(path.c_str(), kept.c_str())) << c.file;
    int before = errors->boxCount;
    shownBoxes().clear();
    EXPECT_FALSE(app->init(GetModuleHandleA(nullptr), "")) << c.file;
    EXPECT_EQ(errors->boxCount - before, 1) << c.file;
    EXPECT_EQ(shownBoxes().size(), 1u) << c.file;
    EXPECT_EQ(str(errors->lastCode), c.code) << c.file;
    EXPECT_EQ(app->initReport, 'S') << c.file;
    ASSERT_TRUE(MoveFileA(kept.c_str(), path.c_str())) << c.file;
  }
  // With everything back the next start goes through.
  ASSERT_TRUE(qoaMain::createGlobal());
  EXPECT_TRUE(qoaMain::instance()->init(GetModuleHandleA(nullptr), ""));
}

// A first start whose environment cannot be built stops with the install
// error the environment showed; the pictures are not even tried.
TEST_F(qoaMainInitTest, FailedFirstStartReportsAnInstallError) {
  // A file where a user folder must go.
  ASSERT_TRUE(writeFileBytes(home + "\\setting", "in the way"));
  qoaMain* app = qoaMain::instance();
  EXPECT_FALSE(app->init(GetModuleHandleA(nullptr), ""));
  EXPECT_EQ(app->initReport, 'I');
  EXPECT_EQ(str(errors->lastCode).substr(0, 2), "I-");
  EXPECT_EQ(qocMainSw::instance()->bitmaps[1].width(), 0);
  std::string log = readFileBytes(home + "\\qomva.log");
  EXPECT_NE(log.find("E:qoaMain:170"), std::string::npos) << log;
}

}  // namespace
