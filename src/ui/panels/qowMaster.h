#pragma once
// The master panel: the main window's lowest pane "ﾒｲﾝﾊﾟﾈﾙ", carrying the
// transport, the monitor and the switch strip. Interface thread only.

#include "qoWin.h"
#include "qowMainSw.h"

class qowMaster : public qoWin {
public:
  static constexpr int kHeight = 44;  // the pane's fixed height, in pixels
  static constexpr int kStripId = 1003;

  qowMaster();
  ~qowMaster() override;
  // Base creation, then the switch strip as child kStripId.
  bool onCreate() override;
  bool onDestroy() override;
  // The strip as wide as the switch model lays its visible switches out
  // for the panel's height.
  bool layout() override;
  // Moves the child to (x, 2), its own width and the panel's height less
  // 2, repainted; answers x + its width + gap.
  virtual int placeChild(qoWin& child, int x, int gap);

  qowMainSw strip;  // the main switches
};
