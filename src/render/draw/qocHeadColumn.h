#pragma once
// The heads of one note column as the note grouping hands them to the font
// for measuring: which head glyph and whether heads stand on both sides of
// the stem.

class qocHeadColumn {
public:
  int headKind = 2;  // as for noteGlyph
  int twoSided = 0;  // non-zero: heads on both sides of the stem
};
