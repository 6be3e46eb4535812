#pragma once
// The symbol edit window "記号の編集": a small tool window over the main
// window listing the parameters of an item already in the score, one
// property group per page tab. The main window holds the one object; the
// edit manager fills it when the user picks an item. Its window exists
// only while shown; its place is kept between openings (qowParamWin).
// Interface thread only.

#include "qowParamWin.h"

class qocItem;

class qowItemEdit : public qowParamWin {
public:
  qowItemEdit();
  ~qowItemEdit() override;

  // Shows nothing (showItem with none). True.
  virtual bool clear();
  // The list shows the item with its bar and part; an item with editable
  // properties opens the window, anything else closes it. True.
  virtual bool showItem(qocItem* item, int bar, int part);
  // The list is laid out again; an existing window is redrawn, otherwise
  // the window is made over the score's window and shown without
  // activation. False when it cannot be made (no owner window).
  virtual bool open();
};
