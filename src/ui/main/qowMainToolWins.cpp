// The main window's list windows of the tools menu and the file menu's
// backup browser, and its follow-up after a transposition from the toolbox.
#include "qowBackup.h"
#include "qowMain.h"
#include "qowShortCut.h"

bool qowMain::openFromBackup() {
  qowBackup dialog;
  dialog.reload();
  return dialog.run(*this);
}

bool qowMain::showShortcutList() {
  qowShortCut dialog;
  dialog.refresh();
  dialog.run(*this);
  return true;
}

bool qowMain::followUpAfterTransposition() {
  redrawScoreViews();
  return true;
}
