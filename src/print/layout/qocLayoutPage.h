#pragma once
// One printed page as the print service's page breaking sets it: the lines
// it holds and the room above and below them, in layout dots.

class qocLayoutPage {
public:
  // Page 0 with no lines (first 0, last -1) and no space.
  qocLayoutPage();
  qocLayoutPage(const qocLayoutPage&) = delete;
  qocLayoutPage& operator=(const qocLayoutPage&) = delete;
  virtual ~qocLayoutPage();

  int pageIndex;
  int firstLine;  // index in the service's line list
  int lastLine;   // inclusive
  int topSpace;
  int bottomSpace;
  int contentHeight;
};
