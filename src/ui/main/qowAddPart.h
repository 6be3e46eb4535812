#pragma once
// The dialog "パートの追加" in which the user chooses what kind of part to
// add: a preset-folder box ("default" for the built-in templates, "home
// directory" for the part-preset folder itself, then its other
// sub-folders) over the template list (qowAddPartList), and in MIDI
// performance mode a check box "楽器設定を追加する". OK takes the selected
// template and is disabled while no template is chosen.
//
// A caller builds the dialog, runs it and reads result and addSettings
// after OK; choosePart does all three. The folder chosen is kept in the
// settings (partPresetFolder, the entry's text) and preselected next time;
// the presets loaded for it stay in the program's part presets. Failures
// log one line with the tag "qowAddPart". Interface thread only.

#include "qoStr.h"
#include "qoStrList.h"
#include "qoWinCombo.h"
#include "qoWinDialog.h"
#include "qocPartSettings.h"
#include "qowAddPartList.h"

class qowAddPart : public qoWinDialog {
public:
  // Identifiers of the template list, the folder label, the folder box and
  // the check box.
  enum { kListId = 1002, kFolderLabelId = 1003, kFolderId = 1004, kAddSettingsId = 1005 };

  qowAddPart();
  ~qowAddPart() override;

  // The folder's templates (an entry after "default") or the built-in
  // table, then row 0 is chosen.
  virtual bool refreshList();
  // With a selected row: the check box into addSettings when offered, and
  // the dialog ends with OK. Without one nothing happens (false).
  virtual bool accept();
  // Fills the folder box and selects the entry the settings name (an empty
  // name is "home directory", an unknown one gives "default").
  virtual bool fillFolders();
  // The part presets are emptied; the selected entry is stored in the
  // settings and, unless it is "default", its folder's presets are loaded;
  // then refreshList.
  virtual bool folderChanged();
  // A template's row copies it into result and enables OK; any other index
  // gives result a fresh record and disables OK.
  virtual bool selectEntry(int index);
  // Lays the dialog out (700 pixels wide) and takes the offer of the check
  // box and its start value from the settings. True.
  virtual bool build();

  // The base initialisation, fillFolders, the check box's start value.
  bool onInitDialog(HWND dialog) override;
  // The list's row press (2) and double click (7, which also accepts), OK,
  // cancel and the folder box's selection change; nothing else is handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  // Runs the built dialog modally over the owner; true after OK. False
  // (logged) without a build since the last run.
  virtual bool run(qoWin& owner);
  // Builds and runs a new dialog over the owner. True after OK, with the
  // chosen template copied into chosen and whether an instrument setting
  // is to be added for the new part in addInstrumentSettings; false after
  // cancel, both left as they were.
  static bool choosePart(qoWin& owner, qocPartSettings& chosen, bool& addInstrumentSettings);

  qowAddPartList list;
  qoWinCombo folders;
  qocPartSettings result;  // a copy of the chosen template
  qoStrList folderPaths;   // one per entry of the folder box, in its order
  bool offered;            // MIDI performance mode: the check box is shown
  bool addSettings;        // the check box's value; false when not offered
};
