#pragma once
// The modal dialog "サウンドの設定" in which the user chooses the sample
// rate, the bit depth and the buffer size of one wave device. The caller
// writes captionPrefix (its display name), deviceFormats (the device's
// capability flags, waveDevList::formatsByName) and format, runs the dialog
// with doModal over its window, and reads format only after OK (doModal
// answers true). A format the device does not offer is refused with a
// warning and the dialog stays open. Made on the caller's stack for one
// run: the layout is built by the constructor and doModal consumes it.
// Interface thread only.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "qoStr.h"
#include "qoWinCombo.h"
#include "qoWinDialog.h"
#include "waveFormat.h"

class waveWinSetting : public qoWinDialog {
public:
  enum {
    kBufferId = 1001,
    kBufferLabelId = 1002,
    kRateId = 1003,
    kRateLabelId = 1004,
    kBitsId = 1005,
    kBitsLabelId = 1006,
  };

  // Lays out the three rows and the OK / Cancel row.
  waveWinSetting();
  ~waveWinSetting() override;

  // The base's initialisation, the caption, then the lists filled and the
  // format's rate, bits and buffer duration selected.
  bool onInitDialog(HWND dialog) override;
  // OK ends the dialog only when validate passes; a new rate refills the
  // buffer list; a new buffer entry becomes the current duration.
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override;

  // bufferCombo and bufferMsList for the selected rate, one entry per power
  // of two from 256 to 65536 frames, shown as rounded milliseconds; the
  // first entry whose rounded duration reaches currentMs is selected (the
  // first entry when none does). True.
  virtual bool fillBufferList();
  // The five rate texts; true.
  virtual bool fillRateList();
  // The two bit texts; true.
  virtual bool fillBitsList();
  // Selects the buffer entry of that power of two; true.
  virtual bool selectFrames(int frames);
  // The selected entry's frames at the selected rate, rounded up to a
  // multiple of 256 (the first entry when none is selected).
  virtual int selectedFrames();
  // The selection into format; true when the device offers it, else the
  // warning over the dialog and false.
  bool validate() override;
  // log2(n) rounded to the nearest integer.
  virtual int log2Round(int n);
  // The rate of the selected rate entry; 44100 when none is selected.
  virtual int selectedRate();
  virtual double durationMs(double rate, int frames);

  qoWinCombo bufferCombo;
  qoWinCombo rateCombo;
  qoWinCombo bitsCombo;
  std::vector<double> bufferMsList;  // duration of each bufferCombo entry, in entry order
  qoStr captionPrefix;               // before the title; empty: the title alone
  uint32_t deviceFormats;            // the device's capability flags; 0 refuses every format
  waveFormat format;                 // the format being edited
  double currentMs;                  // the buffer duration the buffer list selects
};
