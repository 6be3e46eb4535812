#pragma once
// Stand-ins for the open and save dialogs of qoFileAccess (install them in
// a qoFileAccessApi table): they record what the dialog was asked and
// answer as the test scripted, so no dialog ever appears.

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>

struct qoDialogScript {
  int opened = 0, saved = 0;
  std::string filter;   // the filter, NULs shown as '|'
  std::string initial;  // the file-name box's start text
  std::string folder;
  HWND owner = nullptr;
  std::string answer;  // empty: cancel

  static qoDialogScript& shared() {
    static qoDialogScript script;
    return script;
  }
  static std::string filterText(const char* filter) {
    std::string text;
    while (filter && *filter) {
      text += filter;
      text += '|';
      filter += strlen(filter) + 1;
    }
    return text;
  }
  static BOOL answerDialog(OPENFILENAMEA* ofn) {
    qoDialogScript& s = shared();
    s.filter = filterText(ofn->lpstrFilter);
    s.initial = ofn->lpstrFile;
    s.folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    s.owner = ofn->hwndOwner;
    if (s.answer.empty()) return FALSE;
    lstrcpynA(ofn->lpstrFile, s.answer.c_str(), (int)ofn->nMaxFile);
    return TRUE;
  }
  static BOOL WINAPI open(OPENFILENAMEA* ofn) {
    ++shared().opened;
    return answerDialog(ofn);
  }
  static BOOL WINAPI save(OPENFILENAMEA* ofn) {
    ++shared().saved;
    return answerDialog(ofn);
  }
};
