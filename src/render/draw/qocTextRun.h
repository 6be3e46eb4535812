#pragma once
// One run of text in a vector glyph family, as the vector music font lays
// runs out one after another. Glyph index = character code - first.

#include "qoStr.h"

class qoVectData;

class qocTextRun {
 public:
  // Alignment of a run's glyphs within the text's cell.
  enum { kAlignTop = 10, kAlignBottom = 11 };

  qocTextRun() : family(nullptr), first(32), scale(1.0), align(kAlignBottom) {}
  qocTextRun(qoVectData* runFamily, const qoStr& runText, int firstCode = 32)
      : family(runFamily), text(runText), first(firstCode), scale(1.0), align(kAlignBottom) {}
  virtual ~qocTextRun() {}

  qoVectData* family;  // not owned; none adds nothing
  qoStr text;
  int first;
  double scale;  // kept for callers; the font does not read it
  int align;     // another value measures the run but draws nothing
};
