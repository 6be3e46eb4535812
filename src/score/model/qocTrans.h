#pragma once
// The arithmetic of transposition: the written name of a transposing
// instrument, the key signature that a transposition by some semitones
// leads to, and the list of transposition choices of "trans.txt". It keeps
// no data, so callers construct one where they need it. Keys count sharps,
// negative for flats; semitones are negative when the instrument sounds
// lower than written.

#include "qoStrList.h"

class qocTrans {
public:
  qocTrans();
  virtual ~qocTrans();
  // The name itself for 0 semitones; otherwise the name, a blank when it is
  // not empty, "in " and the note name of the pitch class of the
  // semitones ("B♭" for -2, "C" for whole octaves).
  virtual qoStr transposedName(qoStr name, int semitones) const;
  // Fifths 0 and whole octaves leave the key as it is. Otherwise fifths
  // (when 0) come from the semitones by the circle of fifths, signed like
  // them, are added to the key, and the sum is brought by steps of 12 into
  // -7..7 (mode 1), -5..6 (mode 0 with a negative preference) or -6..5
  // (mode 0 otherwise); another mode answers the sum as it is.
  virtual int transposeKey(int key, int mode, int preference, int semitones, int fifths) const;
  // Empties both lists, then appends the semitone count and the name of
  // every line of "trans.txt" in the settings folder (count, TAB, name; a
  // line without a TAB has an empty name), in file order. False (error 132)
  // when the file cannot be opened.
  virtual bool loadTransList(qoPtrList<int>& numbers, qoStrList& names) const;
};
