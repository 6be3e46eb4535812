#pragma once
// The modal dialog "AUDIO 再生デバイスの設定" that chooses the playback
// device from the rack's playback choice list: "OFF" first, then every
// record's display name. muiWinSelInInfo ("AUDIO 録音デバイスの設定") does
// the same over the recording list. The caller builds the dialog with the
// preselected record, runs it and after OK reads record: none means "OFF".
// The dialog owns no record. Interface thread only.

#include "qoWinCombo.h"
#include "qoWinDialog.h"

class muiAudioChoiceList;
class muiSelOutInfo;

class muiWinSelOutInfo : public qoWinDialog {
public:
  enum { kLabelId = 101, kComboId = 102 };

  muiWinSelOutInfo();
  ~muiWinSelOutInfo() override;
  // Keeps the preselected record and lays the dialog out; true.
  virtual bool buildDialog(muiSelOutInfo* preselected);
  // "OFF" and the list's display names; the preselected record's entry
  // (found by identity) is selected, else "OFF". True.
  virtual bool fillDevices(qoWinCombo* box);
  // record := the selected entry's record; "OFF", no selection or a
  // position the list no longer has give none. True.
  virtual bool applyChoice();
  // The built dialog, modal over parent; true on OK.
  virtual bool run(HWND parent);
  // The rack's playback choice list; none without a rack.
  virtual muiAudioChoiceList* choices() const;

  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qoWinCombo combo;
  muiSelOutInfo* record;  // not owned
};

class muiWinSelInInfo : public muiWinSelOutInfo {
public:
  muiWinSelInInfo();
  ~muiWinSelInInfo() override;
  // The rack's recording choice list.
  muiAudioChoiceList* choices() const override;
};
