#pragma once
// The module list of the play-channel dialog: one row per MIDI output of
// the rack (one port of one module slot), under the single column
// "演奏に使用する音源". A double click reports code 1. In sound mode 2 the
// list stays empty. Interface thread only.

#include "muiNameIdList.h"
#include "qoCtrlListView.h"
#include "qoStr.h"

class muiPortChoice;

class qocModuleListGrid : public qoCtrlListView {
public:
  enum { kColumnModule = 1 };

  // Double clicks reported; the column is added by setupColumns.
  qocModuleListGrid();
  ~qocModuleListGrid() override;

  // Clears and adds the one column (260 pixels, left-aligned). Call after
  // setOwner.
  virtual bool setupColumns();
  // Selection and entries cleared, then the entries the sound side gives
  // for the current sound mode; the scroll totals again. True.
  virtual bool fill();
  // Selects the row of that module name and port, else clears the
  // selection; true when a row was selected.
  virtual bool selectByNameAndPort(qoStr name, int port);
  // The selected row's entry; none without a selection.
  virtual muiPortChoice* selectedEntry();
  // None outside the list.
  virtual muiPortChoice* entryAt(int row);

  int rowCount() override;
  // The entry's display text (the module's name, with the port letter when
  // the module has more than one port).
  bool cellText(qoStr& out, int row, qoListColumn* column) override;

  muiNameIdList entries;  // owned
};
