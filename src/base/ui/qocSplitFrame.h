#pragma once
// One pane of the main window's vertical stack (qocSplitList): its identity,
// requested height and flags, and the rectangle the last layout gave it.

#include "qoPoint.h"
#include "qoStr.h"

class qocSplitFrame {
public:
  qocSplitFrame();
  virtual ~qocSplitFrame();

  int id;           // given by the main window
  qoStr name;       // drawn on the pane's bar when iconised
  int gap;          // height of the splitter bar above an open sizable pane
  int size;         // requested height
  int iconHeight;   // height when iconised; 0: the pane cannot be iconised
  bool iconized;    // shown as a bar of iconHeight
  bool sizable;     // has a splitter bar the user can drag
  bool shown;       // takes part in layout and drawing
  qoPoint position;  // top-left corner, from layout
  qoSize extent;     // width and height, from layout
};
