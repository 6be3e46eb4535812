#pragma once
// The progress bar of the installer's progress window and of the
// uninstaller's page: a child window (class "qowInsSts") that fills
// width x position / total of its client in green on white inside a
// one-pixel frame. A total of 0 draws a full bar in the installer; the
// uninstaller's bar (emptyWhenNoTotal) draws no fill then.

#include "qoWin.h"

class qowInsSts : public qoWin {
public:
  static constexpr COLORREF kFillColour = 0x96FF00;  // COLORREF: red 0, green FF, blue 96
  static constexpr COLORREF kFrameColour = 0x000000;

  explicit qowInsSts(bool emptyWhenNoTotal = false);
  ~qowInsSts() override;
  // Position 0, total n; redraws.
  virtual bool setTotal(int n);
  // One further while position < total (redraws, true); else false and the
  // bar stays as it is.
  virtual bool step();
  // The width of the fill in a client width w.
  virtual int fillWidth(int w);
  bool onDraw(qoDrawView& view) override;

  int position;
  int total;
  bool emptyWhenNoTotal;
};
