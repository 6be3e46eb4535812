#pragma once
// One chip of the chord-name window's palette (qocChordChipList): a row
// label, a text chip or a music-symbol chip in a grid cell, with the
// selection group and value it stands for.

#include <cstdint>

#include "qoPoint.h"
#include "qoStr.h"

class qocChordChip {
public:
  qocChordChip();
  virtual ~qocChordChip();

  int32_t kind;      // 0 none, 1 row label, 2 text chip, 3 symbol chip
  qoPoint cell;      // (column, row); column -1 is the label column
  qoPoint position;  // laid-out top-left corner in pixels
  qoSize size;       // laid-out size; 100 x 20
  int32_t colour;    // frame colour (COLORREF) of text and symbol chips; white
  int32_t group;     // selection group
  int32_t value;     // what the chip stands for within its group
  uint8_t selected;  // the selected chip of its group
  int32_t symbolType;
  qoStr text;        // labels and text chips
  int32_t number;    // drawn with the symbol; 0 none
};
