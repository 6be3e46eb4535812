#pragma once
// The staff context at one point of a part: the clef, part key signature,
// transposition and octave line in force there, and the note accidentals
// already written in the bar. Each bar content keeps the context at its
// start; the part carries it from bar to bar. With it a MIDI note becomes
// a staff row with the accidental to write, and a row becomes a note.
//
// Rows are diatonic steps, 0 the middle line under a treble or bass clef,
// growing downwards (row 6 is middle C under a treble clef); note 60 is
// middle C. Keys count sharps (positive) or flats (negative); a key
// outside -7..7 is read as -7 or 7.
//
// The references point into the items lists of bar contents and own
// nothing; the owning part renews them when it carries the context again.

#include "qoPtrList.h"

class qocItem;
class qocItemClef;
class qocItemNoteKey;
class qocItemOct;
class qocItemPartKey;

class qocPartBarAux {
public:
  // Nothing in force, no accidentals.
  qocPartBarAux();
  qocPartBarAux(const qocPartBarAux&) = delete;
  qocPartBarAux& operator=(const qocPartBarAux&) = delete;

  virtual ~qocPartBarAux();
  // The four references null, no accidentals. True.
  virtual bool reset();
  // The same four references and accidentals as other. True.
  virtual bool copyFrom(const qocPartBarAux& other);
  // By type code: 22 the transposition, 57 the clef, 58 the key, 60 the
  // octave line (cleared instead by the line's end piece). Other items and
  // none are ignored. True.
  virtual bool takeItem(qocItem* item);
  // The clef's kind and row; 0 without a clef.
  virtual int clefKind() const;
  virtual int clefRow() const;
  virtual bool clearAccidentals();
  // Takes the place of any accidental at its row. Items that are not note
  // accidentals are ignored. True.
  virtual bool addAccidental(qocItem* accidental);
  virtual bool removeAccidentalsAt(int row);
  // The first accidental at row; none.
  virtual qocItemNoteKey* accidentalAt(int row) const;
  // The rows of a staff with above and below extra line pairs:
  // top = -6 - 2 x above, bottom = 6 + 2 x below. True.
  virtual bool staffRange(int& top, int& bottom, int above, int below) const;
  // The row of MIDI note (0..127) and its accidental (-2..2, 0 natural);
  // answers whether that accidental must be written, given the key and the
  // accidentals already in the bar. A note outside 0..127 gives row 0,
  // accidental 0 and false.
  virtual bool pitchToRow(int& row, int& accidental, int note) const;
  // The MIDI note that row stands for in the key.
  virtual int rowToPitch(int row) const;

  qocItem* transItem;          // type 22
  qocItemClef* clefItem;       // type 57
  qocItemPartKey* keyItem;     // type 58
  qocItemOct* octaveItem;      // type 60
  qoPtrList<qocItemNoteKey*> accidentals;  // at most one per row
};
