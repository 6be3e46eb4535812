#pragma once
// The dialog "MIDI ファイルの作成": the settings of the MIDI file export
// (qocSmfSetup) it edits: the setup-bar, extended-setup and
// start-correction lamp switches (the two last greyed while the first is
// off, their states kept), the margin after the performance and the file
// format. "設定一覧" lists "default" first, then the other "*.txt" files of
// the user's "\preset-smf" folder, and loads the chosen one; "設定を保存"
// saves the settings under a name asked for with the named-settings
// chooser. "作成" refuses a negative margin with a warning and the dialog
// left open. The caller loads "default.txt" into settings before the run
// and reads settings after a true run. A dialog runs once. Failures log
// one line with the tag "qowSaveSmf". Interface thread only.

#include "qoStr.h"
#include "qoStrList.h"
#include "qoWinCombo.h"
#include "qoWinDialog.h"
#include "qocSmfSetup.h"
#include "qowSwitch.h"

class qowSaveSmf : public qoWinDialog {
public:
  enum {
    kListId = 101,
    kListLabelId = 102,
    kSaveId = 103,
    kUseSetupId = 104,
    kUseSetupLabelId = 105,
    kUseSetupExId = 106,
    kUseSetupExLabelId = 107,
    kSyncBodyId = 120,
    kSyncBodyLabelId = 121,
    kEndSecId = 122,
    kEndLabelId = 123,
    kEndUnitId = 124,
    kFormatId = 125,
    kFormatLabelId = 126,
  };

  // folder: the "\preset-smf" folder (empty: none, only "default" listed).
  explicit qowSaveSmf(qoStr folder);
  ~qowSaveSmf() override;
  // Runs the dialog modally over the owner; true after "作成", the
  // settings then hold what the controls showed.
  virtual bool run(qoWin& owner);

  // "default" (selected), then every "*.txt" name but "default", sorted.
  virtual bool fillPresets();
  // The three formats, so that an entry's index is its format value.
  virtual bool fillFormats();
  // The settings into the controls; a format outside 0..2 shows as 2.
  virtual bool loadControls();
  // The controls into the settings: a margin that is no number is 0, no
  // format chosen is 2.
  virtual bool storeControls();
  // A negative margin is shown the warning and refused.
  bool validate() override;
  // The two dependent switches enabled while the setup-bar switch is on.
  virtual bool updateDependents();
  // The list's chosen entry read into the settings (defaults for a file
  // that is not there), then shown.
  virtual bool loadPreset();
  // Store and validate, ask a name with the chooser ("新規" proposed for
  // "default"), write it and select it in the refilled list; false when
  // refused, cancelled, the name is no safe file name (an error line) or
  // not written (the list unchanged).
  virtual bool savePreset();
  // "作成": store, validate, end with IDOK.
  virtual bool accept();
  // The settings file of a name of the list.
  virtual qoStr fileOf(qoStr name) const;

  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qoWinCombo presets;
  qowSwitch useSetup;
  qowSwitch useSetupEx;
  qowSwitch syncBody;
  qoWinCombo formats;
  qocSmfSetup settings;
  qoStrList presetNames;  // without "default"
  qoStr presetFolder;
};
