#pragma once
// The installer's progress window: a bar and a status line, shown owned by
// the frame window while one installation runs in modes 1 and 2. Closing
// it does not close it: it asks the install job to stop (the cancel flag),
// which the job reads after each copied entry.

#include "qoWin.h"
#include "qoWinLabel.h"
#include "qowInsSts.h"

class qowProgress : public qoWin {
public:
  static constexpr int kBarId = 1018;
  static constexpr int kLabelId = 1019;

  // Icon 101, WS_CLIPCHILDREN | WS_SYSMENU, client 580 x 60 inside a
  // dialog frame and caption, centred on the desktop.
  qowProgress();
  ~qowProgress() override;
  // The bar and the label ("MS UI Gothic", 10 points) as children.
  bool onCreate() override;
  // The label's handle goes with the window, so the next run can make it anew.
  bool onDestroy() override;
  bool layout() override;
  // requestCancel; the window stays.
  bool onClose() override;
  // The cancel flag set once, with "セットアップを中断しています。" in the
  // label; a second request changes nothing. True.
  virtual bool requestCancel();
  virtual bool setStatus(qoStr text);
  virtual bool setRange(int n);
  virtual bool step();
  virtual bool clearCancel();

  qowInsSts bar;
  qoWinLabel label;
  bool cancelled;
};
