// The user menu of the last run, through the program entry's own start-up
// over the staged tree: the settings name a menu file of the user-menu
// folder, and the started program's palette shows that menu, named after
// the file, in its pane.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoWinDialog.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocUserMenu.h"
#include "qocUserMenuFileChooser.h"
#include "qocUserMenuGroup.h"
#include "qofMenuPaletteWriter.h"
#include "qofSettingsWriter.h"
#include "qosStagedRun.h"
#include "qosTestEntry.h"
#include "qowMain.h"
#include "suRack.h"

namespace startmenu {

std::vector<std::string> g_shown;

int menuDialog(qoWinDialog* dialog) {
  g_shown.push_back("dialog:" + std::string(dialog->className.text()));
  return IDCANCEL;
}
int menuBox(HWND__*, const char* text, const char*, unsigned style) {
  g_shown.push_back(std::string("box:") + text);
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

class qosMainUserMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_shown.clear();
    ASSERT_TRUE(run.begin(stageDir, "qosMainUserMenu", menuBox, menuDialog));
  }
  void TearDown() override {
    if (!run.started) return;
    entry.close();
    run.end(entry);
  }

  // A menu file with the one group "Mine", and settings that name it.
  void prepareLastRun(const std::string& menuPath) {
    qoFileAccess files;
    ASSERT_TRUE(files.createFolderPath(qoaPath::instance()->folder(5, false)));
    qocUserMenu made;
    made.buildHead("x");
    made.addGroup("mine", "Mine");
    made.buildTail();
    ASSERT_EQ(qofMenuPaletteWriter().write(menuPath.c_str(), made), 0);
    ASSERT_TRUE(files.createFolderPath(qoaPath::instance()->configFolder()));
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    qoaSettings::instance()->userMenuFile = menuPath.c_str();
    ASSERT_EQ(qofSettingsWriter().write(*qoaSettings::instance(), *suRack::instance()), 0);
    suRack::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  qosTestEntry entry;
  qosStagedRun run;
};

TEST_F(qosMainUserMenuTest, StartUpOpensTheMenuFileOfTheLastRun) {
  const std::string menuPath = run.folders.home + "\\menu\\mine.qommenu";
  prepareLastRun(menuPath);
  ASSERT_EQ(-1, entry.start()) << (g_shown.empty() ? "" : g_shown.back());
  qowMain* window = qowMain::instance();
  ASSERT_NE(window, nullptr);
  qocUserMenu* menu = qocUserMenu::instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(std::string(menu->currentPath.text()), menuPath);
  EXPECT_EQ(std::string(qoaSettings::instance()->userMenuFile.text()), menuPath);
  qocUserMenuEntryList groups;
  menu->collectGroups(groups);
  ASSERT_EQ(groups.count(), 1);
  EXPECT_EQ(static_cast<qocUserMenuGroup*>(groups.get(0))->label, "Mine");
  auto* chooser = static_cast<qocUserMenuFileChooser*>(menu->fileChooser());
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->title, "mine");
  EXPECT_FALSE(menu->modified);
  // The palette's pane shows it under the score.
  EXPECT_TRUE(IsWindowVisible(window->palette.hwnd));
  RECT client;
  GetClientRect(window->palette.hwnd, &client);
  EXPECT_EQ(client.bottom, 116);
  // The file read without a complaint.
  for (const std::string& shown : g_shown)
    EXPECT_EQ(shown.find("読み込みに失敗"), std::string::npos) << shown;
}

}  // namespace startmenu
