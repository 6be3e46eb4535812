#pragma once
// The preferences dialog "Tarnwick Melvora の設定": the global settings on
// seven tab pages (editing, playback, system, audio, folders, personal,
// new scores). The controls are loaded from the settings when the dialog
// opens; OK stores every value back and has the application save the
// settings; cancel leaves them untouched. "初期設定に戻す" loads the
// controls from settings in their reset state, stored only by a later OK.
// Numbers out of range are limited silently (FFT bits 8..12, empty 10;
// recording limit 1..200 MB, empty 64; backup limit at least 10); the
// waits are stored as typed. A local object of the preferences command;
// failures log one line with the tag "qowPreferences". Interface thread
// only.

#include "qoWinCombo.h"
#include "qoWinDialog.h"

class qoaSettings;

class qowPreferences : public qoWinDialog {
public:
  // Item identifiers the tests and the pages use.
  enum {
    kTabId = 1001,
    kDefaultsId = 1002,
    kInitialModuleId = 1004,
    kWheelModeId = 1006,
    kBarNumberId = 1008,
    kClipboardId = 1010,
    kCursorInfoId = 1011,
    kSelectModeId = 1012,
    kRefreshMethodId = 1014,
    kRefreshWaitId = 1016,
    kPlayWaitId = 1020,
    kMapperId = 1026,
    kNoteNamesId = 1028,
    kAutoBackupId = 1029,
    kOpenBackupsId = 1030,
    kBackupLimitId = 1031,
    kBackupButtonId = 1033,
    kViewerId = 1034,
    kLogoId = 1037,
    kFftId = 1040,
    kRecordLimitId = 1043,
    kWaveDisplayId = 1046,
    kScoreFolderId = 1055,
    kScoreBrowseId = 1057,
    kMidiFolderId = 1058,
    kMidiBrowseId = 1060,
    kDynamicsId = 1063,
    kAlignmentId = 1065,
    kLyricSlurId = 1067,
    kRightsId = 1070,
    kContactId = 1072,
  };
  static const int kPageCount = 7;

  // Edits the settings object given (the program's when null).
  explicit qowPreferences(qoaSettings* settings = nullptr);
  ~qowPreferences() override;

  // Tabs, combo lists and the settings into the controls.
  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;
  // The tab strip's selection change shows that page.
  bool onDialogNotify(WPARAM wParam, LPARAM lParam) override;

  // Shows the items of page index, hides those of every other page.
  virtual bool showPage(int index);
  // The controls from a settings object, and back into one (OK).
  virtual bool loadFromSettings(const qoaSettings& from);
  virtual bool storeToSettings(qoaSettings& to);

  qoaSettings* settings;  // not owned
  qoWinCombo backupLimits;
  qoWinCombo barNumbers;
  qoWinCombo wheelModes;
  qoWinCombo refreshMethods;
  qoWinCombo mapperReferences;
  qoWinCombo initialModules;
  qoWinCombo dynamicsPresets;
  qoWinCombo lyricAlignments;

private:
  bool fillLists();
  bool browseInto(int fieldId, const char* title);
  bool openBackupFolder();
};
