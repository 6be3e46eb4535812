#pragma once
// The heads of one note column as the font's stem geometry reads them: the
// first head is the highest, the second the lowest; steps are staff rows
// (downwards positive), the offset is the column's x in pixels.

class qocNoteColumn {
public:
  int firstHeadKind = 2;  // as for noteGlyph
  int secondHeadKind = 2;
  int firstStep = 0;
  int secondStep = 0;
  int value = 4;   // 1 whole ... 64
  int offset = 0;  // pixels
};
