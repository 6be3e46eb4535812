#pragma once

#include <cstdint>

#include "qoBlock8.h"
#include "suOwnedList.h"

class suPartial;

// Turns one partial into randomly detuned and weighted copies and varies
// frequency and level per note. The random values (-1 .. 1, 1 excluded)
// sit in two tables so that one note and copy keep their deviation until
// the owner refills the tables: per note a frequency and a level value,
// and per note and copy the same pair. A note or copy outside the filled
// tables reads 0.0 deviations, so it stays undetuned. The setters do not
// refill the tables; the owner calls fillNoteTable / fillCopyTable with
// the number of notes it needs. Levels are linear 0 .. 1, spreads and
// offsets of levels in dB (10^(x / 10)).
class suPartialRandomiser {
public:
  // As after reset: disabled, 10 copies, tables for one note (2 and 20
  // values, drawn from the shared generator).
  suPartialRandomiser();
  virtual ~suPartialRandomiser();
  suPartialRandomiser(const suPartialRandomiser&) = delete;
  suPartialRandomiser& operator=(const suPartialRandomiser&) = delete;

  // Every field to its initial value, then both tables refilled for one
  // note. True.
  virtual bool reset();
  // Frees both tables. True.
  virtual bool releaseTables();
  // Every field and both tables. True; false (logged) when a table cannot
  // be allocated, which leaves it empty.
  virtual bool copyFrom(const suPartialRandomiser& other);
  // A new randomiser holding this one's fields and tables.
  virtual suPartialRandomiser* clone() const;
  // notes x stride values (notes x copies x stride for the copy table),
  // fresh from the shared generator. False (logged, table empty) for a
  // negative or too large count.
  virtual bool fillNoteTable(int notes);
  virtual bool fillCopyTable(int notes);

  // Each keeps its field to its range (NaN gives the low end). True.
  virtual bool setCopies(int n);                 // 0 .. 200
  virtual bool setCurve(double c);               // -1 .. 1
  virtual bool setLevelOffset(double db);        // -12 .. 12
  virtual bool setFreqSpread(double hz);         // 0 .. 10000
  virtual bool setLevelSpread(double db);        // 0 .. 12
  virtual bool setNoteFreqSpread(double hz);     // 0 .. 10000
  virtual bool setNoteLevelSpread(double db);    // 0 .. 12

  // hz, moved by the note's frequency value x noteFreqSpread when perNote.
  virtual double noteFrequency(int note, double hz) const;
  // level x dB(levelOffset) when enabled, then x dB(note's level value x
  // noteLevelSpread) when perNote; kept to 0 .. 1.
  virtual double noteLevel(int note, double level) const;
  // noteFrequency moved by the copy's frequency value x freqSpread.
  virtual double copyFrequency(int note, int copy, double hz) const;
  // dB(copy's level value x levelSpread) x shape x noteLevel, kept to
  // 0 .. 1; shape is 1 for an undetuned copy and falls to 0 towards the
  // largest detuning either way, bent by curve.
  virtual double copyLevel(int note, int copy, double level) const;
  // A clone of src with copyFrequency and copyLevel of its own values;
  // null (logged) when the clone cannot be made.
  virtual suPartial* makeCopy(int note, int copy, const suPartial& src) const;
  // Nothing while disabled; else copies 0 .. copies-1 in order, each
  // appended to list (which owns it; a partial list passes the list it
  // keeps its partials in) unless its frequency is below 0.5 Hz,
  // at or above 20000 Hz or not a number, in which case it is deleted.
  // True.
  virtual bool addCopies(suOwnedList<suPartial>& list, int note, const suPartial& src) const;

  uint8_t enabled;         // 0
  int32_t copies;          // 10
  double freqSpread;       // 200.0 Hz
  double levelSpread;      // 1.0 dB
  double levelOffset;      // 0.0 dB
  double curve;            // 0.8
  uint8_t perNote;         // 0
  double noteFreqSpread;   // 100.0 Hz
  double noteLevelSpread;  // 1.0 dB
  uint8_t flag;            // 1: the expansion keeps the partial itself too
  int32_t randomRange;     // 10000
  qoBlock8 copyTable;
  qoBlock8 noteTable;
  int32_t stride;          // 2

private:
  // Table index of a note and copy; -1 (reads 0.0) when it is out of reach.
  int copyIndex(int note, int copy) const;
  int noteIndex(int note) const;
};
