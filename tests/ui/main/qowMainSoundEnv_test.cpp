// The main window's sound environment and sounding commands over the real
// window, application, score, rack and container codec; boxes and file
// dialogs answered by script.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qocEditMgr.h"
#include "qocPerfBuilder.h"
#include "qowMain.h"
#include "suRack.h"

namespace soundenv {

// Both the record of what was asked and the answers to give. Assigning a fresh Script() clears the
// events and also puts the answers back to Yes and to cancelled file dialogs, so a step that needs
// another answer sets it after the reset.
struct Script {
  std::vector<std::string> events;  // "box:<text>", "save:<filter>|<name>", "open:<filter>|<name>"
  int answer = IDYES;
  std::string path;  // the file dialogs' answer; empty: cancelled
};
Script g_script;

int scriptBox(HWND__*, const char* text, const char*, unsigned) {
  g_script.events.push_back(std::string("box:") + text);
  return g_script.answer;
}

// The file access table wants a WINAPI function, while qoMessageBoxInstall takes a plain one;
// forwarding puts the boxes of both routes into the same event list, in the order shown.
int WINAPI scriptApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return scriptBox(owner, text, caption, style);
}

BOOL fileDialog(const char* kind, OPENFILENAMEA* ofn) {
  std::string filter;
  // The filter is a run of NUL-terminated strings ended by an empty one, so each step skips the
  // text plus its terminator. Label and pattern come out as "label|*.zkw|", with the proposed file
  // name following directly.
  for (const char* f = ofn->lpstrFilter; f && *f; f += strlen(f) + 1) filter += std::string(f) + "|";
  // Recorded before the cancel check, so cancelled dialogs count as events too, and before
  // lpstrFile is overwritten, while it still holds the proposed name.
  g_script.events.push_back(std::string(kind) + filter + ofn->lpstrFile);
  if (g_script.path.empty()) return FALSE;
  // Bounded by the caller's buffer size, terminator included.
  lstrcpynA(ofn->lpstrFile, g_script.path.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}
BOOL WINAPI scriptSave(OPENFILENAMEA* ofn) { return fileDialog("save:", ofn); }
BOOL WINAPI scriptOpen(OPENFILENAMEA* ofn) { return fileDialog("open:", ofn); }

int noDialogs(qoWinDialog*) { return IDCANCEL; }

// A file that cannot be opened gives an empty string, so the signature checks fail as a comparison
// and do not throw.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class qowMainSoundEnv : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_script = Script();
    // Static because installApi is handed its address, which must stay valid while installed. Only
    // the two file dialogs and the message box are replaced; the remaining entries are the
    // system's, so files are really written and read.
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getSaveFileName = scriptSave;
    api.getOpenFileName = scriptOpen;
    api.messageBox = scriptApiBox;
    previousApi = qoFileAccess::installApi(&api);
    previousBox = qoMessageBoxInstall(scriptBox);
    previousDialogs = qoWinDialogAnswerInstall(noDialogs);
    ASSERT_TRUE(qoaMain::createGlobal());
    // A builder that already exists is left alone; madeBuilder makes TearDown destroy only one
    // created here.
    if (!qocPerfBuilder::instance()) {
      madeBuilder = true;
      ASSERT_TRUE(qocPerfBuilder::createGlobal());
    }
    previousEdit = qocEditMgr::setInstance(&edit);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    // Drops whatever start-up and opening the score recorded, so the tests can compare the whole
    // event list.
    g_script.events.clear();
  }
  // Runs even when an ASSERT in SetUp stopped it early, hence the check on window. The window goes
  // first, while the application and the scripted hooks it may still use are in place.
  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    if (madeBuilder) qocPerfBuilder::destroyGlobal();
    qoaMain::destroyGlobal();
    qoWinDialogAnswerInstall(previousDialogs);
    qoMessageBoxInstall(previousBox);
    qoFileAccess::installApi(previousApi);
    qocScoreTestEnv::TearDown();
  }
  // Calls the handler directly because the tests need its bool answer; the command number sits in
  // the low word, as in a menu's WM_COMMAND.
  bool dispatch(int command) { return window->onCommand(MAKEWPARAM(command, 0), 0); }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  bool madeBuilder = false;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialogs = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// 5011 asks first: No writes nothing and answers false, Yes writes the
// initial sound environment of the config folder. 6200 asks its question
// and answers true either way.
TEST_F(qowMainSoundEnv, TheInitialEnvironmentAndInstrumentListCommandsAsk) {
  const std::string initial = environmentPath;
  // Removed first, so that the file's absence after No and its presence after Yes are both the
  // command's doing.
  DeleteFileA(initial.c_str());
  g_script.answer = IDNO;
  EXPECT_FALSE(dispatch(5011));
  EXPECT_FALSE(exists(initial));
  EXPECT_TRUE(dispatch(6200));
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"box:現在の音源環境を初期設定として保存しますか？",
                                                       "box:楽器リストを更新しますか？"}));
  // Also turns the answer back from No to Yes.
  g_script = Script();
  EXPECT_TRUE(dispatch(5011));
  EXPECT_EQ(g_script.events, std::vector<std::string>{"box:現在の音源環境を初期設定として保存しますか？"});
  EXPECT_EQ(fileBytes(initial).substr(0, 13), "QOMV-0900-ZKW");
  EXPECT_TRUE(dispatch(6200));
}

// 5010 and 5009 through their file dialogs: the environment written and
// read back; a target that cannot be written shows the error with its code
// and answers false; a file that does not read shows the read error and
// answers false, and the rack is running again either way.
TEST_F(qowMainSoundEnv, ExportAndImportThroughTheirDialogs) {
  suRack* rack = suRack::instance();
  ASSERT_NE(rack, nullptr);
  const std::string saved = home + "\\mine.zkw";
  g_script.path = saved;
  // An empty name brings up the file dialog; a given path, as in the import cases below, goes
  // without one.
  EXPECT_TRUE(window->exportSoundEnvironment(""));
  ASSERT_EQ(g_script.events.size(), 1u);
  EXPECT_EQ(g_script.events[0], "save:音源環境ﾌｧｲﾙ (*.zkw)|*.zkw|" + home + "\\新規");
  EXPECT_EQ(fileBytes(saved).substr(0, 13), "QOMV-0900-ZKW");

  g_script = Script();
  const std::string missing = home + "\\missing\\x.zkw";
  g_script.path = missing;
  EXPECT_FALSE(window->exportSoundEnvironment(""));
  // The dialog comes first, then the error box, since the chosen folder does not exist.
  ASSERT_EQ(g_script.events.size(), 2u);
  EXPECT_EQ(g_script.events[1], "box:ファイルの作成に失敗しました。(ERR:3)\n\n" + missing);
  EXPECT_FALSE(exists(missing));

  // Cancelled dialogs change nothing.
  g_script = Script();
  // Cancelling counts as success: true is returned and no box follows, leaving one event for each
  // dialog.
  EXPECT_TRUE(window->exportSoundEnvironment(""));
  EXPECT_TRUE(window->importSoundEnvironment(""));
  ASSERT_EQ(g_script.events.size(), 2u);
  EXPECT_EQ(g_script.events[1], "open:音源環境ﾌｧｲﾙ (*.zkw)|*.zkw|" + home + "\\*.zkw");

  g_script = Script();
  g_script.path = saved;
  EXPECT_TRUE(window->importSoundEnvironment(""));
  EXPECT_EQ(g_script.events.size(), 1u);
  EXPECT_TRUE(rack->active);
  EXPECT_FALSE(window->loading);

  // The inner block closes the stream, so the text is on disk before the import opens the file.
  const std::string broken = home + "\\broken.zkw";
  {
    std::ofstream out(broken, std::ios::binary);
    out << "not a sound environment";
  }
  // Code 5 is expected for a file that is there but holds no environment, 4 for one that is
  // absent.
  struct Case {
    std::string path;
    int code;
  } cases[] = {{broken, 5}, {home + "\\absent.zkw", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    g_script = Script();
    EXPECT_FALSE(window->importSoundEnvironment(c.path.c_str()));
    EXPECT_EQ(g_script.events, std::vector<std::string>{"box:ファイルの読み込みに失敗しました。(ERR:" +
                                                        std::to_string(c.code) + ")\n\n" + c.path});
    EXPECT_TRUE(rack->active);
    EXPECT_FALSE(window->loading);
  }
  DeleteFileA(broken.c_str());
  DeleteFileA(saved.c_str());
}

// 5902 and 6202 let the keyboard release every held key.
TEST_F(qowMainSoundEnv, SoundingResetsReleaseTheHeldKeys) {
  for (int command : {5902, 6202}) {
    SCOPED_TRACE(command);
    // Two different keys make a total of 2. The second command starts from the same model, so the
    // total is 2 again only if the first one released both.
    window->keyboard.model.countPress(60);
    window->keyboard.model.countPress(64);
    ASSERT_EQ(window->keyboard.model.pressedTotal(), 2);
    EXPECT_TRUE(dispatch(command));
    EXPECT_EQ(window->keyboard.model.pressedTotal(), 0);
    EXPECT_EQ(window->keyboard.model.pressedCount(60), 0);
  }
}

}  // namespace soundenv
