#pragma once
// The dialog "MIDI ファイルの作成": five settings of the MIDI file export
// (the track layout, the margin after the performance, and the three
// setup switches), the list of settings files of the user's "\preset-smf"
// folder ("default" first) that loads the chosen one, and "設定を保存",
// which saves the settings under a name asked for in "現在の設定を保存".
// "作成" refuses a margin of 0 or less with a warning and the dialog left
// open. The dialog reads "default.txt" when made. A dialog runs once.
// Failures log one line with the tag "qowSaveSmf". Interface thread only.

#include "qoStr.h"
#include "qoWinDialog.h"
#include "qocSmfSetup.h"

class qowSaveSmf : public qoWinDialog {
public:
  enum {
    kFormatLabelId = 101,
    kFormatId = 102,
    kEndLabelId = 103,
    kEndSecId = 104,
    kSyncBodyId = 105,
    kUseSetupExId = 106,
    kUseSetupId = 107,
    kListLabelId = 108,
    kListId = 109,
    kSaveId = 110,
  };

  // folder: the "\preset-smf" folder (empty: none, nothing listed).
  explicit qowSaveSmf(qoStr folder);
  ~qowSaveSmf() override;
  // Runs the dialog modally over the owner; true after "作成", the
  // settings then hold what the controls showed.
  virtual bool run(qoWin& owner);
  // The controls into the settings; an end.sec of 0 or less is shown the
  // warning and refused.
  bool validate() override;
  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  // The settings into the controls, and back.
  virtual bool showSettings();
  virtual bool takeSettings();
  // The list: "default", then the names of the other "*.txt" files.
  virtual bool fillList();
  // The settings file of a name of the list.
  virtual qoStr fileOf(qoStr name) const;
  // Asks for a name (proposing the chosen one, "新規" for "default") and
  // writes the settings to it; false when cancelled, when the name is no
  // safe file name (qoFileName; an error line) or when not written.
  virtual bool saveAsked();

  qocSmfSetup settings;
  qoStr presetFolder;
  qoStr chosen;  // the name chosen in the list; "default" at first
};
