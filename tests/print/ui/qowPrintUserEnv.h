#pragma once
// The print dialog run modally for a user with a home folder of their own:
// a throwaway home below a folder whose name holds a blank (as the real
// "Zkw Personal" does), the path service and the settings made for it, the
// program's boxes recorded and answered by script, and the file-access
// service's dialogs and program starts recorded so that nothing is shown
// or started. The print service is a recording one (PresetService).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../../base/core/qoTestFileBytes.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocLayoutPage.h"
#include "qocPrintMain.h"
#include "qowPrint.h"
#include "qowPrintInput.h"

namespace printuser {

// The pass lays nothing out: it leaves the scripted pages and result, and
// may replace the paper size so that size limits are tried as numbers.
class UserService : public qocPrintMain {
public:
  bool buildBarLayouts() override { return true; }
  bool buildPages() override { return true; }
  bool preparePrint(const qocPrintLayout& record) override {
    ++prepares;
    if (refuse || !qocPrintMain::preparePrint(record)) return false;
    clearPages();
    for (int i = 0; i < 2; ++i) pages.append(new qocLayoutPage);
    if (paperMm[0] > 0) {
      layout.paperWidth = paperMm[0];
      layout.paperHeight = paperMm[1];
    }
    errorCode = 0;
    return true;
  }
  bool renderPage(qoBitmap* target, int width, int height, int page) override {
    renders.push_back(std::to_string(width) + "x" + std::to_string(height) + " page " +
                      std::to_string(page));
    if (render) return render(target, width, height);
    return qocPrintMain::renderPage(target, width, height, page);
  }

  double paperMm[2] = {0, 0};
  int prepares = 0;
  // Refuses as for a page image it cannot size.
  bool refuse = false;
  std::vector<std::string> renders;
  // Replaces the drawing when set (the preview's 400-dpi images too).
  std::function<bool(qoBitmap*, int, int)> render;
};

struct Recorded {
  std::vector<std::string> boxes;     // text of every box
  std::vector<std::string> captions;  // caption of every box, same order
  std::vector<HWND> owners;
  std::vector<std::string> starts;    // "shell <verb> <file> in <folder>", "exec <command>"
  std::string savePath;               // the save dialog's answer; empty: cancel
  std::vector<std::string> saveDialogs;  // "<initial file> | <initial folder> | <filter>"
  int answer = IDYES;                  // for yes/no boxes
  std::function<int(qowPrint&)> script;
};
inline Recorded& recorded() {
  static Recorded r;
  return r;
}

inline int answerDialog(qoWinDialog* dialog) {
  qowPrint* print = dynamic_cast<qowPrint*>(dialog);
  return print && recorded().script ? recorded().script(*print) : IDCANCEL;
}

inline int recordBox(HWND__* owner, const char* text, const char* caption, unsigned style) {
  recorded().boxes.push_back(text);
  recorded().captions.push_back(caption ? caption : "");
  recorded().owners.push_back(owner);
  return (style & 0xF) == MB_YESNO ? recorded().answer : IDOK;
}

inline BOOL WINAPI recordSaveDialog(OPENFILENAMEA* ofn) {
  std::string filter;
  for (const char* p = ofn->lpstrFilter; p && *p; p += strlen(p) + 1) filter += std::string(p) + "|";
  recorded().saveDialogs.push_back(std::string(ofn->lpstrFile) + " | " +
                                   (ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "") + " | " + filter);
  if (recorded().savePath.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, recorded().savePath.c_str(), ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}
inline BOOL WINAPI recordShell(SHELLEXECUTEINFOA* info) {
  recorded().starts.push_back(std::string("shell ") + info->lpVerb + " " + info->lpFile + " in " +
                              (info->lpDirectory ? info->lpDirectory : "") +
                              (info->hwnd ? " owned" : ""));
  return TRUE;
}
inline HINSTANCE WINAPI findViewer(LPCSTR, LPCSTR, LPSTR result) {
  lstrcpyA(result, "C:\\viewer.exe");
  return (HINSTANCE)42;
}
inline UINT WINAPI recordExec(LPCSTR command, UINT show) {
  recorded().starts.push_back(std::string("exec ") + command +
                              (show == SW_SHOWNORMAL ? "" : " (not normal)"));
  return 33;
}

using printinput::press;
using printinput::pump;

class UserEnv : public ::testing::Test {
protected:
  void SetUp() override {
    recorded() = Recorded();
    previousDialogs = qoWinDialogAnswerInstall(answerDialog);
    previousBox = qoMessageBoxInstall(recordBox);
    ASSERT_TRUE(qoMessageBox::open("qomva"));
    api = qoFileAccessSystemApi();
    api.getSaveFileName = recordSaveDialog;
    api.shellExecuteEx = recordShell;
    api.findExecutable = findViewer;
    api.winExec = recordExec;
    previousApi = qoFileAccess::installApi(&api);

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "print user " + std::to_string(GetCurrentProcessId());
    home = top + "\\Zkw Personal\\qomva";
    presets = home + "\\preset-print";
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(home.c_str()));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qoaSettings::createGlobal());

    owner.className = "qowPrintUserOwner";
    owner.style = WS_OVERLAPPEDWINDOW;
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    owner.destroyWindow();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    files.deleteFolder(top.c_str());
    qoFileAccess::installApi(previousApi);
    qoMessageBox::close();
    qoMessageBoxInstall(previousBox);
    qoWinDialogAnswerInstall(previousDialogs);
    recorded() = Recorded();
  }
  // Runs the dialog with the script while it is open; answers doModal.
  bool run(qowPrint& dialog, std::function<int(qowPrint&)> script) {
    dialog.service = &service;
    recorded().script = script;
    return dialog.doModal(GetModuleHandleA(nullptr), owner.hwnd);
  }

  // run with checks that may stop early (ASSERT): the dialog then ends
  // with answer all the same.
  bool check(qowPrint& dialog, std::function<void(qowPrint&)> body, int answer = IDCANCEL) {
    return run(dialog, [body, answer](qowPrint& d) {
      body(d);
      return answer;
    });
  }

  UserService service;
  qoWin owner;
  qoFileAccess files;
  qoFileAccessApi api;
  std::string top, home, presets;
  qoWinDialogAnswerFn previousDialogs = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  const qoFileAccessApi* previousApi = nullptr;
};

}  // namespace printuser
