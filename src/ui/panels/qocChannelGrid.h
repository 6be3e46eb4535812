#pragma once
// The channel grid of the play-channel dialog: the sixteen channels of the
// chosen module's port as cells "01".."16" in two rows of eight, free,
// used by the score or chosen, each in its own colour. A press on a cell
// chooses its channel and reports code 8 (and 1 on a double click).
// Without a module the grid is drawn disabled and takes no press.
// Interface thread only.

#include <windows.h>

#include "qoCtrl.h"
#include "qocPortChannelList.h"

class muiSlotMidi;
class qocModuleInstRef;

class qocChannelGrid : public qoCtrl {
public:
  static constexpr int kCellWidth = 30;
  static constexpr int kCellHeight = 22;
  static constexpr int kMargin = 8;
  static constexpr int kGap = 2;
  static constexpr COLORREF kFreeColour = RGB(240, 240, 240);
  static constexpr COLORREF kUsedColour = RGB(200, 200, 200);
  static constexpr COLORREF kChosenColour = RGB(150, 200, 255);

  qocChannelGrid();
  ~qocChannelGrid() override;

  // 8 cells and 7 gaps and both margins: 270.
  int gridWidth() const;
  // 2 + 2 rows + both margins: 62.
  int gridHeight() const;
  // The cell i (0..15) in window coordinates.
  virtual bool cellRect(int index, int& x, int& y, int& w, int& h) const;
  // The cell under the point; -1 off the cells.
  virtual int cellAt(int x, int y) const;

  // The rack's module of the chosen reference's name (none disables the
  // grid) and the score's usage table for that module name. True.
  virtual bool setModule();
  // The chosen channel for a module of kind 1: rule 1 the first channel of
  // the chosen port neither used nor set aside, rule 2 the first set-aside
  // channel of the table; none found, another kind or another rule:
  // channel 1 (index 0). Nothing without a module. True.
  virtual bool preselect(int rule);
  // The usage table's entry of the chosen port and channel; none when the
  // table has none.
  virtual qocPortChannelSlot* chosenSlot() const;

  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;

  qocModuleInstRef* chosen;      // the dialog's chosen reference; not owned
  qocPortChannelList usage;      // which channels of which port are used
  muiSlotMidi* module;           // the rack's; not owned; none: disabled
};
