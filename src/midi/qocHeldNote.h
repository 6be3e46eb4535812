#pragma once
// One key held down on a MIDI input: its note number, the velocity of its
// latest press and how many of its presses are not released yet.

class qocHeldNote {
public:
  // Key 60, velocity 0, no press.
  qocHeldNote();
  qocHeldNote(const qocHeldNote&) = delete;
  qocHeldNote& operator=(const qocHeldNote&) = delete;
  virtual ~qocHeldNote();

  // Takes the three values; true.
  virtual bool copyFrom(const qocHeldNote& other);
  // A new record with the same values; none when it cannot be allocated.
  virtual qocHeldNote* clone() const;

  int key;
  int velocity;
  int pressCount;
};
