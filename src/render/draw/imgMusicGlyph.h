#pragma once
// The drawing into which a score symbol draws itself before it is put on a
// surface with imgData::drawAligned.

#include "imgData.h"

class imgMusicGlyph : public imgData {
public:
  imgMusicGlyph();
  ~imgMusicGlyph() override;
};
