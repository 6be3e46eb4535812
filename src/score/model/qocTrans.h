#pragma once
// The arithmetic of transposition: the key signature that a transposition
// by some semitones leads to. It keeps no data, so callers construct one
// where they need it. Keys count sharps, negative for flats.

class qocTrans {
public:
  qocTrans();
  virtual ~qocTrans();
  // Fifths 0 and whole octaves leave the key as it is. Otherwise fifths
  // (when 0) come from the semitones by the circle of fifths, signed like
  // them, are added to the key, and the sum is brought by steps of 12 into
  // -7..7 (mode 1), -5..6 (mode 0 with a negative preference) or -6..5
  // (mode 0 otherwise); another mode answers the sum as it is.
  virtual int transposeKey(int key, int mode, int preference, int semitones, int fifths) const;
};
