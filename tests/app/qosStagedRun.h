#pragma once
// What an entry test sets up around the program's entry run in-process over
// a copy of the staged tree: the message box and dialog answerers, the
// error report, the path service pointed at the copy's install and home
// folders, the sound-side controller and the window delete queue. end()
// lets the entry end its process and undoes the rest in reverse order.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDialog.h"
#include "qoaPath.h"
#include "qocMuiMain.h"
#include "qosTestEntry.h"
#include "qosTestFolders.h"
#include "qowMain.h"

struct qosStagedRun {
  // False when the copy of the staged tree or a global cannot be made.
  bool begin(const char* stageDir, const char* name, qoMessageBoxFn box, qoWinDialogAnswerFn dialog) {
    boxBefore = qoMessageBoxInstall(box);
    errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    dialogBefore = qoWinDialogAnswerInstall(dialog);
    started = true;
    if (!folders.make(stageDir, name) || !qoaPath::createGlobal()) return false;
    qoaPath::instance()->installFolder = folders.install.c_str();
    qoaPath::instance()->homeFolder = folders.home.c_str();
    if (!qocMuiMain::createGlobal()) return false;
    qoWinDeleteQueue::create();
    return true;
  }
  void end(qosTestEntry& entry) {
    if (!started) return;
    started = false;
    entry.endOfProcess();
    qoaPath::destroyGlobal();
    qoWinDialogAnswerInstall(dialogBefore);
    qoFileAccess().deleteFolder(folders.top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(boxBefore);
  }

  bool started = false;
  qosTestFolders folders;
  qoMessageBoxFn boxBefore = nullptr;
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qoErrorNumber* errors = nullptr;
};

// The main window's status line text.
inline std::string qosStatusText() {
  char text[256] = {0};
  SendMessageA(qowMain::instance()->status.hwnd(), SB_GETTEXTA, 0, (LPARAM)text);
  return text;
}
