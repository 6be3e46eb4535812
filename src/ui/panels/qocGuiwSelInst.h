#pragma once
// The modal dialog "初期楽器の選択" in which the user picks the sound a new
// part or a new instrument setting starts with: the source (one of the
// rack's MIDI modules in MIDI mode, the built-in source "VQS-INST" in
// audio mode), a General-MIDI category and a program of that category.
//
// A caller writes the starting values into choice, runs the dialog over
// its window and, after OK, reads choice. Every change of a box first
// updates choice and then selects all three boxes from it again, so a new
// category leaves the program at 0 until an instrument is picked, and a
// new source keeps category and program. Interface thread only.

#include <windows.h>

#include "midiGmNameTable.h"
#include "qoPtrList.h"
#include "qoWinCombo.h"
#include "qoWinDialog.h"
#include "qocInstChoice.h"

class qocGuiwSelInst : public qoWinDialog {
public:
  enum {
    kSourceId = 1001,
    kSourceLabelId = 1002,
    kCategoryId = 1003,
    kCategoryLabelId = 1004,
    kInstrumentId = 1005,
    kInstrumentLabelId = 1006,
    kNoteId = 1007
  };

  qocGuiwSelInst();
  ~qocGuiwSelInst() override;

  // Lays the dialog out (400 pixels wide); false when already built.
  virtual bool build();
  // Runs the dialog modally over owner (built first when needed); true
  // after OK, with the user's pick in choice. choice is left as the user
  // last set it either way.
  virtual bool run(HWND owner);

  // The base initialisation, then the three boxes filled and selected
  // from choice.
  bool onInitDialog(HWND dialog) override;
  // OK (apply, then IDOK), cancel and the three boxes' selection changes;
  // nothing else is handled.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  // The source box by the global sound mode: mode 1 the rack's MIDI
  // modules, mode 2 the built-in source, any other mode nothing.
  virtual bool fillSources();
  // One entry of kind 1 per MIDI module of the rack, by its name.
  virtual bool fillModuleSources();
  // The single entry "VQS-INST" of kind 3.
  virtual bool fillBuiltInSource();
  // The 18 categories by name, with their codes.
  virtual bool fillCategories();
  // The programs of choice's category by name, with their numbers.
  virtual bool fillInstruments();
  // Kind 1 selects the entry named as choice's module (none when absent),
  // kind 3 "VQS-INST", any other kind the first entry.
  virtual bool selectSource();
  // The entry of choice's category (none when absent), then the
  // instruments refilled.
  virtual bool selectCategory();
  // The entry of choice's program (none when absent).
  virtual bool selectInstrument();
  // The selected source's kind (and module name for kind 1, none for kind
  // 3) into choice, then selectFromChoice; without a selection kind 0 and
  // false.
  virtual bool onSourceChanged();
  // The selected category (0 without one) into choice, the instruments
  // refilled, then onInstrumentChanged.
  virtual bool onCategoryChanged();
  // The selected program (0 without one) into choice, then
  // selectFromChoice.
  virtual bool onInstrumentChanged();
  virtual bool selectFromChoice();
  // Run before the dialog ends with OK; true.
  virtual bool apply();

  qocInstChoice choice;
  midiGmNameTable names;
  qoWinCombo sources;
  qoPtrList<int> sourceKinds;  // index-aligned with the source box
  qoWinCombo categories;
  qoPtrList<int> categoryCodes;
  qoWinCombo instruments;
  qoPtrList<int> instrumentCodes;
};
