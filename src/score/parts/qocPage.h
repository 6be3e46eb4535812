#pragma once
// One page of the laid-out score strip: the score's layout makes, fills and
// keeps these records; drawing reads them. Extents are layout pixels.

class qocPage {
public:
  // Every value 0.
  qocPage();
  qocPage(const qocPage&) = delete;
  qocPage& operator=(const qocPage&) = delete;

  virtual ~qocPage();
  // First bar, last bar, extent and the sixth value only; true.
  virtual bool copyFrom(const qocPage& other);
  // None (logged) when it cannot be allocated.
  virtual qocPage* clone() const;

  int firstBar;     // the page opens with this bar (a header bar)
  int lastBar;
  int startOffset;  // running layout offset where the page begins
  int reserved;     // always 0
  int extent;       // title areas, bars and a closing margin
  int layoutValue;  // copied from the score after the pages are built
  int headerExtent;
  int contentEnd;   // header extent plus the bars' extents
  int layoutValue2;
  int layoutValue3;
  int layoutValue4;
};
