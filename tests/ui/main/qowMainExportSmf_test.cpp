// The main window's MIDI file export command over the real window, score,
// timeline builder and export: the settings dialog and the file dialog are
// answered by script, the file is written on disk below a throwaway home.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoTestFolderFiles.h"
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
#include "qowSelectAs.h"
#include "qowSwitch.h"

namespace exportsmf {

struct ExportScript {
  std::vector<std::string> events;  // "dialog:<title>", "save:<filter>|<name>", "box:<text>"
  // The settings dialog: the layout and margin typed, then the button.
  int layout = 0;
  std::string endSec = "4";
  int button = IDOK;
  bool cancelAfterRefusal = false;
  std::string savePath;  // empty: the save dialog is cancelled
  // The preset scenario: the settings shown, the list, then the entry
  // chosen (none: "default" stays) and the settings saved under saveAs.
  bool presets = false;
  std::string choose;
  std::string saveAs;
  bool setupOff = false;  // the setup-bar switch clicked off before saving
  HWND settingsDialog = nullptr;
};
ExportScript g_export;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

// "format end use.setup use.setup.ex sync.body" as the controls show them.
std::string shownSettings(qoWinDialog* dialog) {
  qowSaveSmf* d = static_cast<qowSaveSmf*>(dialog);
  LRESULT format = SendDlgItemMessageA(dialog->hwnd, qowSaveSmf::kFormatId, CB_GETCURSEL, 0, 0);
  return std::to_string((int)format) + " " + dialog->itemText(qowSaveSmf::kEndSecId).text() + " " +
         std::to_string(d->useSetup.state()) + " " + std::to_string(d->useSetupEx.state()) + " " +
         std::to_string(d->syncBody.state());
}

std::string listed(qoWinDialog* dialog) {
  std::string names;
  HWND list = GetDlgItem(dialog->hwnd, qowSaveSmf::kListId);
  LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char name[MAX_PATH] = {0};
    SendMessageA(list, CB_GETLBTEXT, (WPARAM)i, (LPARAM)name);
    names += (i ? "," : "") + std::string(name);
  }
  return names;
}

// Lets the dialog take what was posted to it (a switch's command).
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A press and release of the left button on a lamp switch.
void clickSwitch(qowSwitch& control) {
  SendMessageA(control.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(control.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  pump();
}

// The settings dialog of the preset scenario: what it shows at first, the
// chosen entry loaded, the setup-bar switch clicked off when asked, then
// "設定を保存"; the chooser takes the name and closes both.
int presetAnswer(qoWinDialog* dialog, const std::string& caption) {
  if (str(dialog->className) == "qowSelectAs") {
    g_export.events.push_back("chooser:" + caption + "|" + dialog->itemText(qowSelectAs::kNameId).text());
    dialog->setItemText(qowSelectAs::kNameId, g_export.saveAs.c_str());
    PostMessageA(g_export.settingsDialog, WM_COMMAND, IDCANCEL, 0);
    return IDOK;
  }
  qowSaveSmf* d = static_cast<qowSaveSmf*>(dialog);
  g_export.settingsDialog = dialog->hwnd;
  g_export.events.push_back("shown:" + shownSettings(dialog));
  g_export.events.push_back("list:" + listed(dialog));
  if (!g_export.choose.empty()) {
    HWND list = GetDlgItem(dialog->hwnd, qowSaveSmf::kListId);
    LRESULT index = SendMessageA(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)g_export.choose.c_str());
    SendMessageA(list, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessageA(dialog->hwnd, WM_COMMAND, MAKEWPARAM(qowSaveSmf::kListId, CBN_SELCHANGE), (LPARAM)list);
    g_export.events.push_back("loaded:" + shownSettings(dialog));
  }
  if (g_export.setupOff) {
    clickSwitch(d->useSetup);
    g_export.events.push_back("greyed:" + std::to_string(IsWindowEnabled(d->useSetupEx.hwnd) == 0) +
                              std::to_string(IsWindowEnabled(d->syncBody.hwnd) == 0) + " " + shownSettings(dialog));
  }
  PostMessageA(dialog->hwnd, WM_COMMAND, qowSaveSmf::kSaveId, 0);
  return 0;
}

int exportDialogAnswer(qoWinDialog* dialog) {
  char caption[128] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  if (g_export.presets) return presetAnswer(dialog, caption);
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

// The overwrite question of the save dialog is answered yes.
int exportBox(HWND__*, const char* text, const char*, unsigned) {
  g_export.events.push_back(std::string("box:") + text);
  return std::strstr(text, "上書きしますか") ? IDYES : IDOK;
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
// with the SMF filter, then the file: one track for layout 0. The rack
// here holds no module, so no part sounds through one: the user is told
// before the file is written.
TEST_F(qowMainExportSmf, TheCommandWritesTheFileWithItsDialogsAnswered) {
  const std::string path = home + "\\exported.mid";
  g_export.savePath = path;
  ASSERT_TRUE(dispatch(5007));
  ASSERT_EQ(g_export.events.size(), 3u);
  EXPECT_EQ(g_export.events[0], "dialog:MIDI ファイルの作成");
  EXPECT_EQ(g_export.events[1].compare(0, 30, "save:SMF format (*.mid)|*.mid|"), 0) << g_export.events[1];
  EXPECT_EQ(g_export.events[2], "box:ＭＩＤＩ音源で演奏するパートがありません。\n\n音符のない MIDI ファイルを作成します。");
  const std::string bytes = fileBytes(path);
  ASSERT_GE(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(0, 4), "MThd");
  EXPECT_EQ(bytes[9], 0);   // format 0
  EXPECT_EQ(bytes[11], 1);  // one track
  EXPECT_EQ(bytes.substr(14, 4), "MTrk");
  DeleteFileA(path.c_str());
}

// Cancelled settings or save dialogs end the command without a file; a
// negative margin is refused with the warning and the dialog stays open,
// a margin of 0 goes on to the save dialog.
TEST_F(qowMainExportSmf, CancelAndRefusal) {
  const std::string path = home + "\\never.mid";
  DeleteFileA(path.c_str());
  g_export.button = IDCANCEL;
  g_export.savePath = path;
  EXPECT_TRUE(dispatch(5007));
  EXPECT_EQ(g_export.events, (std::vector<std::string>{"dialog:MIDI ファイルの作成"}));
  g_export = ExportScript();
  EXPECT_TRUE(dispatch(5007));
  ASSERT_EQ(g_export.events.size(), 2u);
  EXPECT_EQ(g_export.events[1].substr(0, 5), "save:");
  struct Case {
    const char* margin;
    bool refused;
  } cases[] = {{"-1", true}, {"-30", true}, {"0", false}, {"x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margin);
    g_export = ExportScript();
    g_export.endSec = c.margin;
    g_export.cancelAfterRefusal = true;
    // Accepted, the save dialog is cancelled.
    g_export.savePath = c.refused ? path : "";
    EXPECT_TRUE(dispatch(5007));
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    if (c.refused) {
      EXPECT_EQ(g_export.events, (std::vector<std::string>{"dialog:MIDI ファイルの作成",
                                                           "box:演奏終了後の余白に 0 以下を指定できません。"}));
    } else {
      ASSERT_EQ(g_export.events.size(), 2u);
      EXPECT_EQ(g_export.events[1].substr(0, 5), "save:");
    }
  }
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// A target in a missing folder and a target that is a folder: the file
// error names the path, and no file (temporary or not) is left in home.
TEST_F(qowMainExportSmf, AFailedWriteShowsTheFileError) {
  const std::string folderTarget = home + "\\folder.mid";
  ASSERT_TRUE(CreateDirectoryA(folderTarget.c_str(), nullptr));
  for (const std::string& target : {home + "\\missing\\x.mid", folderTarget}) {
    SCOPED_TRACE(target);
    g_export = ExportScript();
    g_export.savePath = target;
    EXPECT_FALSE(window->exportSmf());
    EXPECT_EQ(GetFileAttributesA(target.c_str()), target == folderTarget ? (DWORD)FILE_ATTRIBUTE_DIRECTORY
                                                                        : INVALID_FILE_ATTRIBUTES);
    ASSERT_FALSE(g_export.events.empty());
    EXPECT_EQ(g_export.events.back(), "box:ファイルの作成に失敗しました。\n\n" + g_export.savePath);
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((home + "\\*.tmp").c_str(), &data);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << data.cFileName;
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
    EXPECT_EQ(GetFileAttributesA((home + "\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
  }
  EXPECT_EQ(GetFileAttributesA(folderTarget.c_str()), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  RemoveDirectoryA(folderTarget.c_str());
}

// The settings files of "\preset-smf": "default.txt" is shown when the
// dialog opens, the list holds "default" and then the other names, the
// chosen entry is loaded, and "設定を保存" proposes its name (or "新規" for
// "default") and writes the settings under the name given.
TEST_F(qowMainExportSmf, PresetsAreListedLoadedAndSaved) {
  const std::string folder = home + "\\preset-smf";
  CreateDirectoryA(folder.c_str(), nullptr);
  auto writeText = [](const std::string& path, const char* text) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
  };
  writeText(folder + "\\default.txt", "format\t0\nend.sec\t9\nsync.body\t0\n");
  writeText(folder + "\\other.txt", "format\t1\nend.sec\t3\nuse.setup\t0\n");

  g_export.presets = true;
  g_export.choose = "other";
  g_export.saveAs = "mine";
  g_export.savePath = home + "\\never.mid";
  EXPECT_TRUE(dispatch(5007));
  EXPECT_EQ(g_export.events, (std::vector<std::string>{"shown:0 9 1 1 0", "list:default,other",
                                                       "loaded:1 3 0 1 1",
                                                       "chooser:現在の設定を保存|other"}));
  EXPECT_EQ(fileBytes(folder + "\\mine.txt"),
            "use.setup\t0\r\nuse.setup.ex\t1\r\nticks.reset\t48\r\nticks.long\t2\r\nticks.short\t1\r\n"
            "ticks.pc\t12\r\nsync.body\t1\r\nend.sec\t3\r\nformat\t1\r\ntime.base\t96\r\n");
  EXPECT_EQ(GetFileAttributesA(g_export.savePath.c_str()), INVALID_FILE_ATTRIBUTES);

  g_export = ExportScript();
  g_export.presets = true;
  g_export.saveAs = "second";
  EXPECT_TRUE(dispatch(5007));
  EXPECT_EQ(g_export.events, (std::vector<std::string>{"shown:0 9 1 1 0", "list:default,mine,other",
                                                       "chooser:現在の設定を保存|新規"}));
  EXPECT_NE(fileBytes(folder + "\\second.txt"), "");
  for (const char* name : {"default", "other", "mine", "second"})
    DeleteFileA((folder + "\\" + name + ".txt").c_str());
  RemoveDirectoryA(folder.c_str());
}

// The save dialog proposes the score's title, which comes from the path
// the score was opened by (the recent files, the command line): as a safe
// name, 表 kept whole.
TEST_F(qowMainExportSmf, TheProposedNameIsTheScoresTitleAsASafeName) {
  struct Case {
    const char* filePath;
    const char* proposed;
  } cases[] = {
      {"D:\\songs\\waltz.qom", "waltz"},
      {"D:\\楽譜\\表.qom", "表"},
      {"D:\\songs\\a/b.qom", "a_b"},
      {"D:\\songs\\nul.qom", "_nul"},
      {"D:\\songs\\x<y>.qom", "x_y_"},
  };
  for (const Case& c : cases) {
    g_export = ExportScript();
    qocScore::instance()->filePath = c.filePath;
    EXPECT_TRUE(dispatch(5007));
    ASSERT_EQ(g_export.events.size(), 2u) << c.filePath;
    EXPECT_EQ(g_export.events[1], "save:SMF format (*.mid)|*.mid|" + home + "\\score\\" + c.proposed);
  }
}

// "設定を保存" writes the typed name as a file of "\preset-smf": a name
// that would name another place is refused with an error line, and no
// file appears anywhere below home; 表 is a name like any other.
TEST_F(qowMainExportSmf, ATypedPresetNameThatNamesAnotherPlaceIsRefused) {
  const std::string folder = home + "\\preset-smf";
  CreateDirectoryA(folder.c_str(), nullptr);
  struct Case {
    const char* typed;
    bool written;
  } cases[] = {
      {"..\\outside", false}, {"x/../../y", false}, {"a/b", false}, {"..", false}, {"nul", false},
      {"x.", false}, {"c:x", false}, {"a*", false}, {"表", true},
  };
  for (const Case& c : cases) {
    g_export = ExportScript();
    g_export.presets = true;
    g_export.saveAs = c.typed;
    std::vector<std::string> before = qoTestFilesBelow(home);
    auto refusals = [this] {
      std::vector<std::string> lines = logMessages();
      return std::count(lines.begin(), lines.end(), std::string("E:qowSaveSmf:3"));
    };
    long refusedBefore = refusals();
    EXPECT_TRUE(dispatch(5007));
    std::vector<std::string> added = qoTestFilesAdded(home, before);
    if (c.written) {
      EXPECT_EQ(added, std::vector<std::string>{folder + "\\" + c.typed + ".txt"}) << c.typed;
    } else {
      EXPECT_TRUE(added.empty()) << c.typed << ": " << (added.empty() ? "" : added[0]);
      EXPECT_EQ(refusals(), refusedBefore + 1) << c.typed;
    }
    for (const std::string& path : added) DeleteFileA(path.c_str());
  }
  RemoveDirectoryA(folder.c_str());
}

// "default.txt" as the export loads it: a format outside 0..2 shows the
// default 2 and is stored as 2 when the settings are saved; the keys the
// dialog does not edit (ticks, time base) are not taken from the file.
TEST_F(qowMainExportSmf, APresetFormatOutsideTheListShowsAndStoresTheDefault) {
  const std::string folder = home + "\\preset-smf";
  CreateDirectoryA(folder.c_str(), nullptr);
  struct Case {
    const char* stored;
    int shown;
  } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 2}, {"-1", 2}, {"99", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      FILE* f = fopen((folder + "\\default.txt").c_str(), "wb");
      ASSERT_NE(f, nullptr);
      fprintf(f, "format\t%s\nticks.reset\t7\ntime.base\t480\nunknown\t5\n", c.stored);
      fclose(f);
    }
    g_export = ExportScript();
    g_export.presets = true;
    g_export.saveAs = "kept";
    EXPECT_TRUE(dispatch(5007));
    ASSERT_FALSE(g_export.events.empty());
    EXPECT_EQ(g_export.events[0], "shown:" + std::to_string(c.shown) + " 4 1 1 1");
    const std::string saved = fileBytes(folder + "\\kept.txt");
    EXPECT_NE(saved.find("format\t" + std::to_string(c.shown) + "\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ticks.reset\t48\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("time.base\t96\r\n"), std::string::npos) << saved;
    DeleteFileA((folder + "\\kept.txt").c_str());
  }
  DeleteFileA((folder + "\\default.txt").c_str());
  RemoveDirectoryA(folder.c_str());
}

// With no preset files the list holds only "default" and the dialog shows
// the defaults. Clicking the setup-bar switch off greys the two dependent
// switches but keeps their states, and a preset saved then stores them.
// Saved as "default" (which the chooser does not list) no overwrite is
// asked, and the next export starts from it.
TEST_F(qowMainExportSmf, TheSetupBarSwitchGreysItsDependentsAndDefaultIsSavedWithoutAQuestion) {
  const std::string folder = home + "\\preset-smf";
  CreateDirectoryA(folder.c_str(), nullptr);
  g_export.presets = true;
  g_export.setupOff = true;
  g_export.saveAs = "default";
  EXPECT_TRUE(dispatch(5007));
  EXPECT_EQ(g_export.events, (std::vector<std::string>{"shown:2 4 1 1 1", "list:default", "greyed:11 2 4 0 1 1",
                                                       "chooser:現在の設定を保存|新規"}));
  EXPECT_EQ(fileBytes(folder + "\\default.txt"),
            "use.setup\t0\r\nuse.setup.ex\t1\r\nticks.reset\t48\r\nticks.long\t2\r\nticks.short\t1\r\n"
            "ticks.pc\t12\r\nsync.body\t1\r\nend.sec\t4\r\nformat\t2\r\ntime.base\t96\r\n");

  // The next export opens on it; clicking the switch on again enables both.
  g_export = ExportScript();
  g_export.presets = true;
  g_export.setupOff = true;
  g_export.saveAs = "again";
  EXPECT_TRUE(dispatch(5007));
  ASSERT_GE(g_export.events.size(), 3u);
  EXPECT_EQ(g_export.events[0], "shown:2 4 0 1 1");
  EXPECT_EQ(g_export.events[2], "greyed:00 2 4 1 1 1");
  DeleteFileA((folder + "\\again.txt").c_str());
  DeleteFileA((folder + "\\default.txt").c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace exportsmf
