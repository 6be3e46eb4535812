#pragma once
// The modal dialog "MIDI デバイスの設定" that connects each input of a
// module to an output port: one row per binding ("ﾎﾟｰﾄ A", ...) with a
// list of "OFF" and every port of the program's output port list, mapper
// first. OK renames and rebinds every binding; Cancel changes nothing.
// Interface thread only.

#include "qoPtrList.h"
#include "qoWinDialog.h"

class midiModule;
class qoWinCombo;

class midiWinSelDev : public qoWinDialog {
public:
  enum { kLabelId = 100, kComboId = 200 };

  midiWinSelDev();
  ~midiWinSelDev() override;

  // Empties the combo, then "OFF" and the ports; selects binding index's
  // port (of several ports of its name the last), else "OFF". True.
  virtual bool fillCombo(qoWinCombo* combo, int index);
  // The reset step that nothing shows: it empties a combo object of its
  // own that never gets a window, so the rows' lists, their selections and
  // the bindings stay as they are. True.
  virtual bool resetUnshownCombo();
  // Every binding unbound, named by its row's choice ("OFF": no name) and
  // bound again; true.
  virtual bool apply();
  // Lays the dialog out for the module; false when already built.
  virtual bool build(midiModule* module);
  // Whether the dialog can be shown for the module, laying it out when it
  // can: not for none, nor for a module without ports (a dialog of no rows
  // would connect nothing), nor once it is built for a module.
  virtual bool prepare(midiModule* module);
  // The built dialog, modal over parent; true on OK.
  virtual bool run(HWND parent);

  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qoPtrList<qoWinCombo*> combos;  // owned, one per binding
  midiModule* module;             // not owned; none until built
};
