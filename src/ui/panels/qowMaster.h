#pragma once
// The master panel: the main window's lowest pane "ﾒｲﾝﾊﾟﾈﾙ", carrying the
// transport, the monitor and the switch strip left to right, and the
// application's logo at its right end where it clears the strip.
// Interface thread only.

#include "qoWin.h"
#include "qowMainSw.h"
#include "qowMonitor.h"
#include "qowPlayer.h"

class qoBitmap;

class qowMaster : public qoWin {
public:
  static constexpr int kHeight = 44;  // the pane's fixed height, in pixels
  static constexpr int kPlayerId = 1001;
  static constexpr int kMonitorId = 1002;
  static constexpr int kStripId = 1003;

  qowMaster();
  ~qowMaster() override;
  // Base creation, then the transport, the monitor and the switch strip as
  // children kPlayerId, kMonitorId and kStripId.
  bool onCreate() override;
  // The children go first, then the base handling.
  bool onDestroy() override;
  // The transport as wide as its elements, the monitor right of it, the
  // strip 4 pixels further and as wide as the switch model lays its
  // visible switches out for the panel's height.
  bool layout() override;
  // The panel and the transport and monitor it carries: they are windows
  // of their own, which the panel's repaint leaves out.
  bool redrawIfVisible() override;
  // The panel colour with a line along the top; the logo when the settings
  // show it and it stands wholly right of the strip.
  bool onDraw(qoDrawView& view) override;
  // The children's commands are taken and go no further.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // Moves the child to (x, 2), its own width and the panel's height less
  // 2, repainted; answers x + its width + gap.
  virtual int placeChild(qoWin& child, int x, int gap);
  // Whether the logo would be drawn at the panel's present size.
  virtual bool logoFits();

  qowPlayer player;          // the transport
  qowMonitor monitor;        // the level monitor
  qowMainSw strip;           // the main switches
  qoBitmap* logo = nullptr;  // the application's, set by the main window; not owned
};
