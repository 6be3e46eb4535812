#pragma once
// The symbol parameter window "記号ﾊﾟﾗﾒｰﾀ": a small tool window over the
// main window listing the parameters of the edit cursor's input item (the
// symbol about to be placed). The main window holds the one object and
// opens or closes it with main switch 6; the edit manager fills it. Its
// window exists only while shown; its place is kept between openings
// (qowParamWin). Interface thread only.

#include "qowParamWin.h"

class qocItem;

class qowCursor : public qowParamWin {
public:
  qowCursor();
  ~qowCursor() override;
  // The close box turns switch 6 off, through the main window when there
  // is one, which closes the window.
  bool onClose() override;

  // Shows nothing (showItem with none). True.
  virtual bool clear();
  // The list shows the item's parameters (none: nothing), the window takes
  // the list's size and redraws. True.
  virtual bool showItem(qocItem* item);
  // The edit manager enters input mode; then the window is made over the
  // score's window and shown without activation, or, when it exists,
  // brought to the top. False when it cannot be made (no owner window).
  virtual bool open();
};
