#pragma once
// Files the items of one part bar by bar for the print layout, on copies
// it makes of them, so that printing never changes the score. The print
// service keeps one per printed part, at the part's index in its part
// list, and sets the part right after making it. Filing comes with the
// engine's bar pass; here the sorter is made, given its part and deleted.

class qocPart;

class qocLayoutItemSorter {
public:
  // No part; no previous bar (-1).
  qocLayoutItemSorter();
  qocLayoutItemSorter(const qocLayoutItemSorter&) = delete;
  qocLayoutItemSorter& operator=(const qocLayoutItemSorter&) = delete;
  virtual ~qocLayoutItemSorter();

  qocPart* part;  // not owned
  int previousBarNumber;
  int currentPosition;
  int attackPosition;
  bool barStarted;
};
