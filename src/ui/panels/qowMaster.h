#pragma once
// The master panel: the main window's lowest pane "ﾒｲﾝﾊﾟﾈﾙ", carrying the
// transport, the monitor and the switch strip. Interface thread only.

#include "qoWin.h"

class qowMaster : public qoWin {
public:
  static constexpr int kHeight = 44;  // the pane's fixed height, in pixels

  qowMaster();
  ~qowMaster() override;
};
