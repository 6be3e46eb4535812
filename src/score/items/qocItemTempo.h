#pragma once
// The tempo mark (type code 8, keyword "tempo"): a metronome value with its
// beat note. It holds its fields, copies and clones as itself and answers
// its numbered parameters; its keys, drawing, property rows and record come
// with the rest of its kind.
//
// Numbered parameters: 1 tempo, 3 base, 4 dot, 5 dispTempo, 6 dispMm; a
// tempo below 1 set through them becomes 120.

#include "qoStr.h"
#include "qocItem.h"

class qocItemTempo : public qocItem {
public:
  // 120 beats per minute, the beat following the time signature.
  qocItemTempo();
  ~qocItemTempo() override;
  // The base's copy, then the six fields below.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  // Tempo marks belong to the whole score.
  bool onConductorPart() const override;
  bool isTempoMark() const override;

  qoStr name;            // tempo word ("Allegro"); empty for none
  signed char base;      // beat note: 0 follows the time signature, 1 .. 16
  signed char dot;       // dots on the beat note
  int tempo;             // beats per minute
  signed char dispTempo;  // draw the note, "=" and the number after the name
  signed char dispMm;     // draw "M.M." before the note
};
