#pragma once
// One item menu: a named grid of ready-made items, read from a "menu" block
// of an item menu file (qocItemMenuList).
//
// The header's "wx", "wy" are the size of one cell and "cx", "cy" the
// grid's columns and rows (30 x 30 and 6 x 8 when not given).

#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoStr.h"

class qocItemMenuEntry;

class qocItemMenu {
public:
  // Cells of 30 x 30, a grid of 6 x 8, no entries.
  qocItemMenu();
  // Clears.
  virtual ~qocItemMenu();
  // Deletes every entry (and so its item). True.
  virtual bool clear();

  qoStr id;      // the first word of the header line
  qoStr name;    // "name"
  qoSize cellSize;  // "wx", "wy"
  qoSize grid;      // "cx", "cy"
  qoPtrList<qocItemMenuEntry*> entries;  // owned
};
