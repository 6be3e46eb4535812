/*
 * Gives lyric surfaces their defaults: no part, the shared screen font and no marks.
 */
#include "qocLyricSurface.h"

#include "qocScorePosition.h"

qocPart* qocLyricSurface::part() {
  return nullptr;
}

qocDrawFontBmp& qocLyricSurface::font() {
  return qocScorePositionBase::screenFont();
}

bool qocLyricSurface::mark(int, int, int) {
  return false;
}
