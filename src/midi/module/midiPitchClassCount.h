#pragma once
// Held notes per pitch class for a channel window's key display, with
// their total. Counters are kept black keys first (C#, D#, F#, G#, A#,
// then C, D, E, F, G, A, B) and, unlike the note meter's, may go below 0.

class midiPitchClassCount {
public:
  midiPitchClassCount();
  midiPitchClassCount(const midiPitchClassCount&) = delete;
  midiPitchClassCount& operator=(const midiPitchClassCount&) = delete;
  virtual ~midiPitchClassCount();

  // Counters and total 0; true.
  virtual bool reset();
  // False for a key outside 0..127.
  virtual bool noteOn(int key);
  virtual bool noteOff(int key);

  // The counter of pitch class 0 (C) .. 11 (B); 0 outside.
  int countOf(int pitchClass) const;

  signed char counts[12];  // black keys first
  int total;
};
