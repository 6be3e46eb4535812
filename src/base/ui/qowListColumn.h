#pragma once
// One column of the owner-drawn list windows (qowList and the mixer's
// muiWinList): where it lies, how wide it is, what its header says, the
// alignment code its cells are drawn with and the off-screen picture the
// list draws the column into before copying it to the window. The list
// owns its column records.

#include "qoBitmap.h"
#include "qoStr.h"

class qowListColumn {
public:
  qowListColumn();
  qowListColumn(const qowListColumn&) = delete;
  qowListColumn& operator=(const qowListColumn&) = delete;
  virtual ~qowListColumn();

  int id;      // chosen by the list's subclass; -1 for the filler column
  qoStr title;
  int left;    // pixels: the sum of the widths of the columns before it
  int width;   // pixels
  int align;   // handed to the cell drawing (1 left, 2 right, 4 centre; 4)
  qoBitmap picture;
};
