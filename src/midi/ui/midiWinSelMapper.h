#pragma once
// The modal dialog "MIDI MAPPER の設定" that chooses the output device the
// "MIDI MAPPER" port plays through: one list of the device ports (never
// the mapper itself). The caller reads the chosen name after OK and stores
// it as the mapper reference; it opens the dialog only when there is a
// device port. Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWinDialog.h"

class qoWinCombo;

class midiWinSelMapper : public qoWinDialog {
public:
  enum { kLabelId = 100, kComboId = 200, kNoteId = 300 };

  midiWinSelMapper();
  ~midiWinSelMapper() override;

  // Empties the combo and lists the device ports; selects the current
  // name's device, else the first, whose name an empty current name takes
  // at once. True.
  virtual bool fillCombo(qoWinCombo* combo, int index);
  // The current name becomes the selected device's; true.
  virtual bool apply();
  // Stores the name and lays the dialog out; true.
  virtual bool build(qoStr current);
  // The built dialog, modal over parent; true on OK.
  virtual bool run(HWND parent);

  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qoPtrList<qoWinCombo*> combos;  // owned, exactly one once built
  qoStr currentName;
};
