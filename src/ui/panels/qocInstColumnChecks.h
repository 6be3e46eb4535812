#pragma once
// The check marks of the instrument-settings list's columns, one set per
// sound mode (1 MIDI, 2 AUDIO), by column id 0..19. Interface thread only.

class qocInstColumnChecks {
public:
  static constexpr int kColumnCount = 20;

  qocInstColumnChecks();
  virtual ~qocInstColumnChecks();
  // All 40 marks off; true.
  virtual bool clear();
  // False for a column outside 0..19; a mode other than 1 or 2 changes
  // nothing (true).
  virtual bool set(int mode, int column, bool value);
  // Every mark of the mode; true.
  virtual bool setAll(int mode, bool value);
  // False outside the range or for another mode.
  virtual bool get(int mode, int column) const;

  bool midi[kColumnCount];
  bool audio[kColumnCount];
};
