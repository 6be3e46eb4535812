#pragma once
// Respells one note accidental after a key transposition so that its
// alteration stays within a double sharp or double flat, moving it (and
// the notes it governs) to the neighbouring staff step when needed.
//
// Rows count staff steps downwards; the reference row is the row of C
// under the clef in force, so the step of a row r is (refRow - r) mod 7
// with C 0 ... B 6. The accidental's alteration is its parameter 1.

#include "qoPtrList.h"

class qocItem;

class qocTransNote {
public:
  // Reference row 0, alteration 0, no accidental, no followers.
  qocTransNote();
  qocTransNote(const qocTransNote&) = delete;
  qocTransNote& operator=(const qocTransNote&) = delete;

  // +1 when the key sharpens the step of the accidental's row, -1 when it
  // flattens it, else 0 (also without an accidental).
  virtual int keyEffect(int key) const;
  // Releases the followers list (not the items).
  virtual ~qocTransNote();
  // relAlter = alteration less the key's effect on the step of row, the
  // step taken from refRow. True.
  virtual bool relativeAlter(int key, int refRow, int row, int alteration);
  // Writes the alteration that relAlter needs in the key into the
  // accidental; beyond a double sharp or flat the accidental and its
  // followers move one step and the rest is spelled there. 0.
  virtual int respell(int key, int relative);

  int refRow;
  int relAlter;
  qocItem* accidental;          // not owned
  qoPtrList<qocItem*> followers;  // not owned: the notes that move with it
};
