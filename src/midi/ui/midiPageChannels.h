#pragma once
// The channel page of a module panel: every channel of every port of the
// module as one row of the channel table, sixteen rows per port (row r is
// port r / 16, channel r mod 16). Choosing a row makes that port and
// channel the module's selection and binds the panel's keyboard to it.
// Drawing and pointer input go to the table. The module and the keyboard
// belong to the panel; the page only refers to them. Interface thread
// only.

#include <cstdint>

#include "midiChannelTable.h"
#include "qoCtrlPanel.h"

class mdefDef;
class midiCtrlKeyboard;
class midiModule;
class qoDraw;

class midiPageChannels : public qoCtrlPanel {
public:
  // The table reports a chosen row with this identifier (lParam's high
  // word the row).
  static constexpr int kTableId = 610;

  // The table's identifier 610; no module, keyboard or definition.
  midiPageChannels();
  ~midiPageChannels() override;

  // Forwarded to the table when the point lies on it, else 0.
  int onMouseDown(qoCtrlEvent* event) override;
  // The table first; the panel's own handling when it takes nothing.
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // The table fills the page inset by the colour set's margin.
  bool onLayout() override;
  // Wheel steps go to the table.
  int scrollTo(int v) override;
  // The table first (true when it took the command); then 610 selects the
  // row in lParam's high word. Other commands answer false.
  bool onCommand(int source, unsigned command, int code) override;
  bool draw(qoDraw* draw, int originX, int originY) override;

  // Stores both, binds the table to the module, then refresh.
  virtual bool attach(int value, midiModule* module);
  // Rows outside 0 .. ports x 16 - 1 change nothing (false); else the
  // module's selection becomes (row / 16, row mod 16), then refresh.
  virtual bool selectChannel(int row);
  // False without a module; else a table built before the module's port
  // list changed is built again, the keyboard loses its marks and is
  // bound to the module's selected port and channel, and the table's
  // selected row becomes port x 16 + channel (none when that port is
  // gone).
  virtual bool refresh();
  // The panel's keyboard the selection rebinds; not owned, may be none.
  virtual bool setKeyboard(midiCtrlKeyboard* keyboard);

  midiChannelTable table;
  int32_t panelValue;       // given by the panel at attach; kept only
  midiModule* module;       // not owned
  mdefDef* definition;      // the module's; not owned
  midiCtrlKeyboard* keyboard;  // the panel's; not owned
};
