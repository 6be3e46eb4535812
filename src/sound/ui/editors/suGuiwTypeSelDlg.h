#pragma once
// The dialog "音源タイプの選択": the user chooses the kind of a new instrument
// of the built-in sound source. It only chooses; after OK the caller reads
// chosenType and has the workstation create the instrument. Interface
// thread only.

#include "qoCtrlType1.h"
#include "qoCtrlType3.h"
#include "suGuiwImage.h"
#include "suGuiwSoundDialog.h"

class suGuiwTypeSelDlg : public suGuiwSoundDialog {
public:
  enum { kOkId = 101, kCancelId = 102 };
  static constexpr int kMargin = 10;
  static constexpr int kRows = 3;
  // Type codes of the three rows: audio instrument, keyboard sampler,
  // percussion sampler.
  static const int kRowTypes[kRows];

  // Type 1 chosen.
  suGuiwTypeSelDlg();
  ~suGuiwTypeSelDlg() override;

  // 220 x (30 + 4 row heights); false without a look.
  bool preferredSize(int& width, int& height) override;
  // Controls, layout, then selectType with chosenType (1 when 0).
  bool onBuildContent() override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;

  // Codes 1 to 8; anything else answers false and changes nothing.
  virtual bool selectType(int type);
  // Only the row of chosenType is marked (none for codes without a row).
  virtual bool refreshMarks();
  virtual bool layout();

  int chosenType;
  suGuiwImage marks[kRows];
  qoCtrlType1 labels[kRows];
  qoCtrlType3 okButton;
  qoCtrlType3 cancelButton;
};
