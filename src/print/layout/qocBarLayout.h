#pragma once
// The print layout of one bar of the score across all printed parts. The
// print service makes one per bar it lays out and keeps them in bar order.
// So far it holds the bar's place and the values the service gives it
// when it is made; its columns, part layouts and spacing are built by the
// engine's bar pass. Lengths are layout dots, positions grid units.

class qocBarLayout {
public:
  // layoutIndex, barIndex and creationValue 0, resolution 256, the three
  // note-value pairs 8.0 and 1.
  qocBarLayout();
  qocBarLayout(const qocBarLayout&) = delete;
  qocBarLayout& operator=(const qocBarLayout&) = delete;
  virtual ~qocBarLayout();

  int layoutIndex;    // place in the service's bar layout list
  int barIndex;       // in the score's bar list
  int creationValue;  // handed in by the service and kept
  int startX;
  int width;
  int startBarline;
  int endBarline;
  unsigned int flags;  // bit 0 opens a repeat, bit 1 closes one
  int resolution;      // grid units per whole note
  int barLength;       // grid units
  double shortestValue;
  int shortestCount;
  double frequentValue;
  int frequentCount;
  double spacingValue;
  int spacingCount;
};
