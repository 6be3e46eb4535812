#pragma once
// The dialog "ﾕｰｻﾞ環境ﾌｫﾙﾀﾞの設定": shows the user environment folder (the
// one asked for at the next start when there is one, else the current one)
// and lets the user type or browse for another. A new folder takes effect
// only at the next start: OK with a changed text first makes sure the
// folder exists or can be created (else a warning, and the dialog stays),
// asks to end the program, and on Yes stores the text as the application
// object's requested folder and posts WM_CLOSE to the main window. The
// items are laid out at construction and a dialog runs once. Failures log
// one line with the tag "qowUserFolder". Interface thread only.

#include "qoWinDialog.h"

class qowUserFolder : public qoWinDialog {
public:
  // Identifiers of the folder field, its label and the browse button.
  enum { kFolderId = 1001, kLabelId = 1002, kBrowseId = 1003 };

  qowUserFolder();
  ~qowUserFolder() override;
  // Runs the dialog modally over the owner; true on OK. False after an
  // earlier run.
  virtual bool run(qoWin& owner);
  // The folder browser of the file service over the dialog, titled with
  // the prompt and starting at the field's text; a chosen folder loses its
  // trailing backslashes, gets "\" + subfolder when that is not empty and
  // goes into the field. False (the field unchanged) when cancelled.
  virtual bool browse(int id, qoStr prompt, qoStr subfolder);
  // The field shows the default location: the personal folder (else the
  // program folder) + "\Tarnwick Melvora". True.
  virtual bool defaultFolder(int id);
  // The OK step: true when the text is the current folder, or once the new
  // folder is requested and the program asked to close; false keeps the
  // dialog open.
  virtual bool apply();

  // Reads the current folder; the field shows the requested one or it.
  bool onInitDialog(HWND dialog) override;
  // 1003 browses, 1 ends with OK when apply passes, 2 ends with cancel;
  // nothing else is handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qoStr currentFolder;  // the user environment folder when the dialog opened
};
