#pragma once
// The symbol parameter window "記号ﾊﾟﾗﾒｰﾀ": a small tool window over the
// main window listing the parameters of the edit cursor's input item (the
// symbol about to be placed). The main window holds the one object and
// opens or closes it with main switch 6; the edit manager fills it. Its
// window exists only while shown; its place is kept between openings.
// Interface thread only.

#include "qoWinCellList.h"
#include "qocItemParamList.h"

class qocItem;

class qowCursor : public qoWinCellList {
public:
  qowCursor();
  ~qowCursor() override;
  // The window at its kept place, or centred the first time.
  bool onCreate() override;
  // Takes the focus first (an open field commits) and keeps its place.
  bool onDestroy() override;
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
  // Destroys the window when there is one. True.
  virtual bool close();
  // Window size from the list's content plus the frame; an existing window
  // is resized. Answers the width.
  virtual int sizeToContent();

  qocItemParamList list;
};
