#pragma once
// The instrument-settings list panel: the main window's pane "楽器設定ﾘｽﾄ",
// one row of settings per part. Interface thread only.

#include "qoWin.h"

class qocGuiwInstSettings : public qoWin {
public:
  static constexpr int kHeight = 82;  // header and the visible rows, in pixels

  qocGuiwInstSettings();
  ~qocGuiwInstSettings() override;
  // The height the panel wants.
  virtual int preferredHeight();
  // True when its rows changed size since the last layout; the frame then
  // lays the panes out again after a size move.
  virtual bool needsRelayout();
};
