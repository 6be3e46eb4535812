#pragma once
// How the temperament chart colours the pitch classes: whether colouring
// is on, a mark and a colour number (1..10, 0 none) per pitch class. The
// main window holds the chart's copy; the score file carries one along with
// the temperament.

class qocTemperColouring {
public:
  // The reset values.
  qocTemperColouring();

  // Colouring on; marks on pitch classes 0, 4 and 7; colours 1, 0, 5, 0,
  // 3, 9, 0, 2, 0, 6, 4, 0. True.
  bool reset();
  bool copyFrom(const qocTemperColouring& other);
  // The colour number of a pitch class; 0 outside 0..11.
  int colourNumber(int pitchClass) const;
  // Whether any pitch class carries a mark.
  bool anySelected() const;
  // The mark and colour of pitch class (from + i) mod 12 move to (to + i)
  // mod 12, so they follow a transposition from key from to key to. True.
  bool rotate(int to, int from);

  unsigned char on;
  unsigned char marks[12];
  int colours[12];
};
