// The main window's MIDI file export command over the real window, score,
// timeline builder and export: the settings dialog and the file dialog are
// answered by script, the file is written on disk below a throwaway home.
#include <gtest/gtest.h>
#include <windows.h>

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
#include "qowSaveSmf.h"

namespace exportsmf {

struct ExportScript {
  std::vector<std::string> events;  // "dialog:<title>", "save:<filter>|<name>", "box:<text>"
  // The settings dialog: the layout and margin typed, then the button.
  int layout = 0;
  std::string endSec = "4";
  int button = IDOK;
  bool cancelAfterRefusal = false;
  std::string savePath;  // empty: the save dialog is cancelled
};
ExportScript g_export;

int exportDialogAnswer(qoWinDialog* dialog) {
  char caption[128] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  g_export.events.push_back(std::string("dialog:") + caption);
  SendDlgItemMessageA(dialog->hwnd, qowSaveSmf::kFormatId, CB_SETCURSEL, (WPARAM)g_export.layout, 0);
  dialog->setItemText(qowSaveSmf::kEndSecId, g_export.endSec.c_str());
  if (g_export.cancelAfterRefusal) {
    PostMessageA(dialog->hwnd, WM_COMMAND, IDOK, 0);
    return IDCANCEL;
  }
  PostMessageA(dialog->hwnd, WM_COMMAND, g_export.button, 0);
  return 0;
}

int exportBox(HWND__*, const char* text, const char*, unsigned) {
  g_export.events.push_back(std::string("box:") + text);
  return IDOK;
}

int WINAPI exportApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return exportBox(owner, text, caption, style);
}

BOOL WINAPI exportSaveDialog(OPENFILENAMEA* ofn) {
  std::string filter;
  for (const char* f = ofn->lpstrFilter; f && *f; f += strlen(f) + 1) filter += std::string(f) + "|";
  g_export.events.push_back("save:" + filter + ofn->lpstrFile);
  if (g_export.savePath.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, g_export.savePath.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

std::string fileBytes(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "";
  int c;
  while ((c = fgetc(f)) != EOF) bytes += (char)c;
  fclose(f);
  return bytes;
}

class qowMainExportSmf : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_export = ExportScript();
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getSaveFileName = exportSaveDialog;
    api.messageBox = exportApiBox;
    previousApi = qoFileAccess::installApi(&api);
    previousBox = qoMessageBoxInstall(exportBox);
    previousDialogs = qoWinDialogAnswerInstall(exportDialogAnswer);
    ASSERT_TRUE(qoaMain::createGlobal());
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
    g_export.events.clear();
  }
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
  bool dispatch(int command) { return window->onCommand(MAKEWPARAM(command, 0), 0); }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  bool madeBuilder = false;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialogs = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// "MIDIファイルの作成" (5007): the settings dialog, then the save dialog
// with the SMF filter, then the file: one track for layout 0.
TEST_F(qowMainExportSmf, TheCommandWritesTheFileWithItsDialogsAnswered) {
  const std::string path = home + "\\exported.mid";
  g_export.savePath = path;
  ASSERT_TRUE(dispatch(5007));
  ASSERT_EQ(g_export.events.size(), 2u);
  EXPECT_EQ(g_export.events[0], "dialog:MIDI ファイルの作成");
  EXPECT_EQ(g_export.events[1].compare(0, 30, "save:SMF format (*.mid)|*.mid|"), 0) << g_export.events[1];
  const std::string bytes = fileBytes(path);
  ASSERT_GE(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(0, 4), "MThd");
  EXPECT_EQ(bytes[9], 0);   // format 0
  EXPECT_EQ(bytes[11], 1);  // one track
  EXPECT_EQ(bytes.substr(14, 4), "MTrk");
  DeleteFileA(path.c_str());
}

// Cancelled settings or save dialogs end the command without a file; a
// margin of 0 is refused with the warning and the dialog stays open.
TEST_F(qowMainExportSmf, CancelAndRefusal) {
  const std::string path = home + "\\never.mid";
  g_export.button = IDCANCEL;
  g_export.savePath = path;
  EXPECT_TRUE(dispatch(5007));
  EXPECT_EQ(g_export.events, (std::vector<std::string>{"dialog:MIDI ファイルの作成"}));
  g_export = ExportScript();
  EXPECT_TRUE(dispatch(5007));
  ASSERT_EQ(g_export.events.size(), 2u);
  EXPECT_EQ(g_export.events[1].substr(0, 5), "save:");
  g_export = ExportScript();
  g_export.endSec = "0";
  g_export.cancelAfterRefusal = true;
  g_export.savePath = path;
  EXPECT_TRUE(dispatch(5007));
  EXPECT_EQ(g_export.events, (std::vector<std::string>{"dialog:MIDI ファイルの作成",
                                                       "box:演奏終了後の余白に 0 以下を指定できません。"}));
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// A target in a missing folder: the file error names the path.
TEST_F(qowMainExportSmf, AFailedWriteShowsTheFileError) {
  g_export.savePath = home + "\\missing\\x.mid";
  dispatch(5007);
  ASSERT_FALSE(g_export.events.empty());
  EXPECT_EQ(g_export.events.back(), "box:ファイルの作成に失敗しました。\n\n" + g_export.savePath);
}

}  // namespace exportsmf
