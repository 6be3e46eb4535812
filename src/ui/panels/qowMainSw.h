#pragma once
// The switch strip of the master panel: the main switch model's visible
// entries as square picture buttons. A press hands the point to the
// model's click and, when a switch was hit, has the main window's panes
// follow; pointing at a switch shows its text in the status line (both
// through the switch host the main window installs). Interface thread
// only.

#include "qoWin.h"

class qowMainSw : public qoWin {
public:
  static constexpr int kMargin = 2;  // left of the first switch, right of the last

  qowMainSw();
  ~qowMainSw() override;
  bool onCreate() override;
  // The model's entries are laid out for the strip's height, then redrawn.
  bool layout() override;
  // Button-face background; an on switch stands on a lighter square of
  // its own size with a darker frame just outside it.
  bool onDraw(qoDrawView& view) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;
  // Every command is taken and ignored.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;

  bool repainting = false;  // set while the strip redraws itself
};
