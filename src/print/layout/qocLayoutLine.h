#pragma once
// One printed line (system) of the print layout: the range of bar layouts
// it holds and its size in layout dots. The print service makes the lines
// when it breaks the bars into systems and keeps them in order; the staff
// sets and segments of a line come with the engine's line layout.

class qocLayoutLine {
public:
  // Line 0, no bars yet (first 0, last -1), no size.
  qocLayoutLine();
  qocLayoutLine(const qocLayoutLine&) = delete;
  qocLayoutLine& operator=(const qocLayoutLine&) = delete;
  virtual ~qocLayoutLine();

  int lineIndex;  // lines before this one
  int firstBar;   // index in the service's bar layout list
  int lastBar;    // inclusive
  int width;
  int height;
};
