// "音源定義の作成" through the program entry's own start-up over the staged
// tree, as a new user meets it: the module texts written into the user's
// module-source folder, the main window's command with the dialog answered
// "作成" on "全て", and the definition then among the rack's definitions.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mdefInfo.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDialog.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qocMuiMain.h"
#include "qosTestEntry.h"
#include "qosStagedRun.h"
#include "qosTestFolders.h"
#include "qowMain.h"
#include "suRack.h"

namespace mainbuild {

// Dialogs and boxes in the order they appeared, tagged "dialog:" or "box:". It is global because
// the two answer callbacks are plain functions without a context argument.
std::vector<std::string> g_shown;

// Only the build dialog is accepted; any other is recorded and cancelled, so an unexpected one
// shows up in the list instead of waiting for a user.
int buildDialog(qoWinDialog* dialog) {
  std::string name = dialog->className.text();
  g_shown.push_back("dialog:" + name);
  return name == "mdefWinBuild" ? IDOK : IDCANCEL;
}
int buildBox(HWND__*, const char* text, const char*, unsigned style) {
  g_shown.push_back(std::string("box:") + text);
  // Tested before the style, since a question with Yes/No buttons would otherwise be answered
  // IDYES below. The low four bits hold the button set: MB_YESNO | MB_ICONQUESTION is 0x24, which
  // leaves 4, not MB_OK (0).
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

// Binary mode keeps each "\n" a single byte on disk.
bool writeText(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return true;
}

class qosMainBuildDefinitionTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_shown.clear();
    ASSERT_TRUE(run.begin(stageDir, "qosMainBuildDef", buildBox, buildDialog));
  }
  // Runs even when SetUp skipped or failed, so end() can be reached without a successful begin().
  void TearDown() override {
    run.end(entry);
  }

  qosTestEntry entry;
  qosStagedRun run;
};

TEST_F(qosMainBuildDefinitionTest, TheMenuCommandBuildsAModuleTheRackThenLists) {
  ASSERT_EQ(-1, entry.start());
  suRack* rack = suRack::instance();
  ASSERT_NE(rack, nullptr);
  // Absent beforehand, so finding it at the end can only come from this build.
  ASSERT_EQ(rack->definitions.findByName("Test Keys 9"), nullptr);

  // The first start leaves the user's module-source folder empty.
  std::string sourceRoot = qoaPath::instance()->folder(folderModuleDef, false).text();
  std::string outputRoot = qoaPath::instance()->folder(folderModule, false).text();
  EXPECT_EQ(sourceRoot, run.folders.home + "\\module-mdf");
  EXPECT_EQ(outputRoot, run.folders.home + "\\module");
  ASSERT_TRUE(qoFileAccess().createFolderPath((sourceRoot + "\\tk.9").c_str()));
  // The folder name "tk.9", not the name field, becomes the output's file title, its dot kept:
  // tk.9.mdef.
  ASSERT_TRUE(writeText(sourceRoot + "\\tk.9\\info.txt",
                        "format\t3.00\nname\tTest Keys 9\nlabel\tTK9\nports\t1\n"));
  ASSERT_TRUE(writeText(sourceRoot + "\\tk.9\\reset.txt", "sys.reset\t全体\n{\n}\n"));

  g_shown.clear();
  qowMain* window = qowMain::instance();
  ASSERT_NE(window, nullptr);
  // SendMessageA returns after the handler has finished, so g_shown is complete without pumping
  // messages.
  SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(5900, 0), 0);
  // Guards the indexing below; exactly two entries means no further box came between the dialog
  // and the completion message.
  ASSERT_GE(g_shown.size(), 2u);
  EXPECT_EQ(g_shown[0], "dialog:mdefWinBuild");
  EXPECT_EQ(g_shown.back(), "box:音源定義の作成が完了しました。");
  EXPECT_EQ(g_shown.size(), 2u) << g_shown[1];
  EXPECT_NE(GetFileAttributesA((outputRoot + "\\tk.9.mdef").c_str()), INVALID_FILE_ATTRIBUTES);

  // Looked up only after the reload, which brings the new file into the rack's list.
  ASSERT_TRUE(rack->reloadDefinitions());
  const mdefInfo* found = rack->definitions.findByName("Test Keys 9");
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->label.text(), "TK9");
  EXPECT_STREQ(found->fileTitle.text(), "tk.9");
  EXPECT_EQ(0, entry.close());
}

}  // namespace mainbuild
