#pragma once
// The main switch model: one on/off state for each switch id 1..11 (the
// panes, tool windows and sound functions of the main window), the
// switches' pictures and the entries the switch bar shows, in bar order,
// with their places. The bar window draws the entries and hands clicks
// here; the main window reads the states to lay out its panes. One
// program-wide instance (createGlobal, reached through instance()).
// Interface thread only.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"

class qoBitmap;
class qocMainSwItem;

class qocMainSw {
public:
  static const int kSwitchCount = 11;

  // All off except 3 (instrument settings list) and 8 (palette menu); no
  // pictures and no entries until loadBitmaps.
  qocMainSw();
  qocMainSw(const qocMainSw&) = delete;
  qocMainSw& operator=(const qocMainSw&) = delete;

  // Deletes every entry, then every picture.
  virtual ~qocMainSw();
  // The eleven pictures from the main-switch folder of the path service,
  // by id ("setup.bmp" for 1 .. "vqs-inst.bmp" for 11), then the bar's
  // entries 1, 2, 4, 3, 8, 6, 11, 7 (1 drawn as a push button). Earlier
  // pictures and entries go first. A missing or unreadable picture logs
  // 68, notes its position (0 for "setup.bmp") as detail 6 of the error
  // report and answers false, with the pictures read before it kept and
  // no entries.
  virtual bool loadBitmaps();
  // True.
  virtual bool deleteBitmaps();
  virtual bool deleteAllSwitches();
  // An entry of the switch size with the id's picture (none for an id
  // without one), appended to the bar. None for a negative id, and none
  // (logged 200) when it cannot be made.
  virtual qocMainSwItem* addSwitch(int id, qoStr label);
  virtual qocMainSwItem* addSwitch(int id);
  // Every entry of that id goes. True.
  virtual bool removeSwitch(int id);
  // Each entry takes its id's state; switch 1 is shown only while external
  // MIDI modules play, switch 11 only while the built-in sound source
  // does (the settings' kinds 1 and 2). True.
  virtual bool refreshAll();
  // The visible entries in one row from left, a pitch apart, each centred
  // in height; answers the x after the last pitch plus gap, 0 without
  // entries.
  virtual int layout(int height, int left, int gap);
  // The switch under (x, y) goes to the main window's switch handling with
  // its new state: the opposite of its state, always on for switch 1 (only
  // the end of the MIDI setup turns it off). False when no switch is hit.
  virtual bool click(int x, int y);
  // The first visible entry holding the point; none in the gaps.
  virtual qocMainSwItem* hitTest(int x, int y);
  virtual qocMainSwItem* findById(int id);
  // Ids outside 1..11 are ignored. Switching 7 or 11 on turns both off
  // first: the tool box and the sound source list are never on together.
  // The id's entry shows the new state. True.
  virtual bool setOn(int id, bool on);
  // False for ids outside 1..11.
  virtual bool isOn(int id) const;
  // The switch's text for the status line; empty for ids outside 1..11.
  virtual qoStr tooltip(int id);

  static qocMainSw* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  bool states[kSwitchCount + 1];         // by id; [0] unused
  qoPtrList<qocMainSwItem*> entries;     // owned, in bar order
  qoPtrList<qoBitmap*> bitmaps;          // owned; element n - 1 is id n's
  int32_t switchSize = 30;               // width and height of every entry
  int32_t switchPitch = 34;              // from one entry's left to the next
};
