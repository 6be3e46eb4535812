#pragma once
// The dialog "AUDIO ファイルの作成": the settings of the WAVE export
// (qocWaveExportSettings) it edits: the sample rate and width, the silent
// margins before and after the performance and the higher convolution
// precision. It opens with the record's reset values (44100 Hz, 16 bits, 0
// and 5 seconds, precision on) whatever "default.prs" holds; "設定一覧"
// lists "default" first, then the other "*.prs" files of the user's
// "\preset-wave" folder, and loads the chosen one (a file that cannot be
// read shows the reset values); "設定を保存" writes the settings through
// the save dialog. "作成" refuses a negative margin with a warning and the
// dialog left open. The caller reads settings after a true run. A dialog
// runs once. Failures log one line with the tag "qowSaveWave". Interface
// thread only.

#include "qoStr.h"
#include "qoStrList.h"
#include "qoWinCombo.h"
#include "qoWinDialog.h"
#include "qocWaveExportSettings.h"

class qowSaveWave : public qoWinDialog {
public:
  enum {
    kListId = 1001,
    kListLabelId = 1002,
    kSaveId = 1003,
    kBeforeId = 1004,
    kBeforeLabelId = 1005,
    kBeforeUnitId = 1006,
    kAfterId = 1007,
    kAfterLabelId = 1008,
    kAfterUnitId = 1009,
    kRateId = 1010,
    kRateLabelId = 1011,
    kBitsId = 1012,
    kBitsLabelId = 1013,
    kPrecisionId = 1014,
  };

  // folder: the "\preset-wave" folder (empty: none, only "default" listed).
  explicit qowSaveWave(qoStr folder);
  ~qowSaveWave() override;
  virtual bool run(qoWin& owner);

  // The list index of a rate (11025 .. 96000 -> 0 .. 4, any other 2) and
  // of a width (8, 16, 24 -> 0 .. 2, any other 1), and back (-1 and
  // indexes out of range: 0, nothing to take).
  static int rateIndex(int rate);
  static int bitsIndex(int bits);
  static int rateAt(int index);
  static int bitsAt(int index);

  virtual bool fillPresets();
  virtual bool fillRates();
  virtual bool fillBits();
  virtual bool loadControls();
  // Margins that are no number are 0; no rate or width chosen leaves it.
  virtual bool storeControls();
  // The margin before, then the one after: the first negative one is
  // shown its warning and refused.
  bool validate() override;
  virtual bool loadPreset();
  // Store and validate, then the save dialog in the preset folder
  // ("default" proposed for an empty list text); the file written and its
  // name selected in the refilled list, or the file error shown.
  virtual bool savePreset();
  virtual bool accept();
  virtual qoStr fileOf(qoStr name) const;

  bool onInitDialog(HWND dialog) override;
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  qoWinCombo presets;
  qoWinCombo rates;
  qoWinCombo widths;
  qocWaveExportSettings settings;
  qoStrList presetNames;  // without "default"
  qoStr presetFolder;
};
