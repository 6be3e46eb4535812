#pragma once
// Per-key counters over the whole MIDI key range, kept as eleven octave
// records of twelve keys (octave n holds keys 12n .. 12n + 11), with the
// number of counted ons minus offs. A key is on while its counter is
// above 0, so overlapping ons of one key are counted; the counters are
// signed 8-bit, so a counter driven below 0 reads as not sounding. The
// on-screen keyboards keep one for the sounding keys and one for the
// marked keys. Interface thread only.

#include "qoPtrList.h"

class midiPitchClassCount;

class midiKeyStateSet {
public:
  static const int kOctaves = 11;

  // Eleven zeroed octave records, total 0.
  midiKeyStateSet();
  midiKeyStateSet(const midiKeyStateSet&) = delete;
  midiKeyStateSet& operator=(const midiKeyStateSet&) = delete;
  virtual ~midiKeyStateSet();

  // Destroys every octave record and empties the list; true.
  virtual bool clearOctaves();
  // A new zeroed record appended; null (logged) when it cannot be had.
  virtual midiPitchClassCount* addOctave();
  // Every record's counters and own total 0; the set's total stays. True.
  virtual bool reset();
  // False outside 0..127 (nothing changes); else the key's octave counts
  // it and the total follows.
  virtual bool keyOn(int key);
  virtual bool keyOff(int key);
  // The key's counter; 0 outside 0..127 or without its octave record.
  virtual int keyCount(int key);

  qoPtrList<midiPitchClassCount*> octaves;  // owned
  int total;

private:
  midiPitchClassCount* octaveOf(int key) const;
};
