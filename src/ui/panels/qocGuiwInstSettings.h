#pragma once
// The instrument-settings list panel: the main window's pane "楽器設定ﾘｽﾄ",
// one row per instrument setting of the score for the current sound mode.
// The rows, their cells and commands come with the panel's own work.
// Interface thread only.

#include "qoWin.h"

class qocGuiSkin;
class qocPartSound;

class qocGuiwInstSettings : public qoWin {
public:
  static constexpr int kHeight = 82;  // header and the visible rows, in pixels

  qocGuiwInstSettings();
  ~qocGuiwInstSettings() override;
  // The height the panel wants.
  virtual int preferredHeight();
  // The shared skin the rows draw with (not owned; null: none). True.
  virtual bool setSkin(qocGuiSkin* pictures);
  // True when its rows changed size since the last layout; the frame then
  // lays the panes out again after a size move.
  virtual bool needsRelayout();

  // The columns of the settings' sound mode (1 MIDI, 2 the built-in
  // source; 1 without settings). True.
  virtual bool buildColumns();
  // The rows again from the score's settings list of that mode. True.
  virtual bool buildRows();
  // Redraws one column (a cell type) of the visible rows. True.
  virtual bool redrawColumn(int type);
  // The current row's setting; none without rows.
  virtual qocPartSound* currentSetting();

  qocGuiSkin* skin = nullptr;
  int soundMode = 1;  // the mode the columns were built for
};
