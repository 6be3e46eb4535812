#pragma once
// The audio playback device dialog "オーディオ出力デバイス" of a device
// list entry. Least form: it shows the entry's name; OK takes that device
// as the chosen one, cancel chooses nothing. muiWinSelInInfo is the same
// for a recording device. Failures log one line with the tag
// "muiWinSelOutInfo". Interface thread only.

#include "qoWinDialog.h"

class muiWinSelOutInfo : public qoWinDialog {
public:
  enum { kNameId = 1001 };

  muiWinSelOutInfo();
  ~muiWinSelOutInfo() override;
  // Lays out the name and the buttons for the entry; false while the
  // dialog runs.
  virtual bool prepare(qoStr entry);
  // The prepared dialog, modal over parent; true on OK.
  virtual bool run(HINSTANCE instance, HWND parent);

  // OK chooses the entry.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qoStr entryName;
  bool hasChoice;  // a device was chosen
  qoStr chosen;
};

class muiWinSelInInfo : public muiWinSelOutInfo {
public:
  muiWinSelInInfo();
  ~muiWinSelInInfo() override;
};
