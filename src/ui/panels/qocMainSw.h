#pragma once
// The main switch model: one on/off state for each switch id 1..11 (the
// panes, tool windows and sound functions the main window's switch bar
// shows). The bar's entries and pictures come with the bar window; this is
// the state the rest of the program reads and sets. One program-wide
// instance (createGlobal, reached through instance()). Interface thread only.

#include "qoBitmap.h"

class qocMainSw {
public:
  static const int kSwitchCount = 11;

  // All off except 3 (instrument settings list) and 8 (palette menu).
  qocMainSw();
  qocMainSw(const qocMainSw&) = delete;
  qocMainSw& operator=(const qocMainSw&) = delete;

  virtual ~qocMainSw();
  // Ids outside 1..11 are ignored. Switching 7 or 11 on turns both off
  // first: the tool box and the sound source list are never on together.
  // True.
  virtual bool setOn(int id, bool on);
  // False for ids outside 1..11.
  virtual bool isOn(int id) const;
  // The switch bar's eleven pictures from the main-switch folder of the
  // path service, by id: "setup.bmp" for 1 .. "vqs-inst.bmp" for 11. A
  // missing one logs 68, notes its position (0 for "setup.bmp") as detail 6
  // of the error report and answers false; those loaded before it stay.
  virtual bool loadBitmaps();

  static qocMainSw* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  bool states[kSwitchCount + 1];  // by id; [0] unused
  qoBitmap bitmaps[kSwitchCount + 1];  // by id; [0] unused, empty until loaded
};
