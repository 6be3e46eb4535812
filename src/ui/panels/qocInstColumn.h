#pragma once
// One column of the instrument-settings list's header bar: its id (0 a
// spacer), title, whether it is shown and its header's area. Interface
// thread only.

#include "qoRect.h"
#include "qoStr.h"

class qoDraw;

class qocInstColumn {
public:
  qocInstColumn(int id, qoStr title);
  qocInstColumn(const qocInstColumn&) = delete;
  qocInstColumn& operator=(const qocInstColumn&) = delete;

  virtual ~qocInstColumn();
  // Id 0, empty title, shown; true.
  virtual bool reset();
  // The header's width: the title's width in draw's font plus 12, or 8 for
  // a spacer. True.
  virtual bool measure(qoDraw* draw);

  int id;
  qoStr title;
  int visible;  // 1 shown
  qoRect area;  // the header, in the bar's window
};
