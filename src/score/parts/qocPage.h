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

  // As the score's layout fills them (pixels on the score strip): x start,
  // width, head width and content width are the horizontal values; the
  // four copied values are the score's bottom, title bottom, parts top and
  // parts bottom.
  int firstBar;     // the page opens with this bar (a header bar)
  int lastBar;
  int startOffset;  // x start: running layout offset where the page begins
  int reserved;     // always 0
  int extent;       // width: head, bars and the tail
  int layoutValue;  // the score's bottom y
  int headerExtent; // head width: page head, part names and brackets
  int contentEnd;   // content width: header extent plus the bars' extents
  int layoutValue2; // title bottom y (parts top less the head gap)
  int layoutValue3; // parts top y
  int layoutValue4; // parts bottom y
};
