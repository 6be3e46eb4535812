/*
 * Gives a chip its empty starting state, which the palette's add operations then fill.
 */
#include "qocChordChip.h"

qocChordChip::qocChordChip()
    : kind(0), colour(0xFFFFFF), group(0), value(0), selected(0), symbolType(0), text(""),
      number(0) {
  cell.set(0, 0);
  position.set(0, 0);
  size.set(100, 20);
}

qocChordChip::~qocChordChip() {}
