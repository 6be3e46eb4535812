/*
 * Starts a line-piece record in a neutral state and answers where the piece ends; without a font
 * the pull-in is 0.
 */
#include "qocDrawArgs.h"

#include "qocDrawFontBase.h"

qocDrawArgs::qocDrawArgs()
    : startX(0),
      endX(0),
      y(0),
      penA(0),
      penB(0),
      shorten(0),
      scale(1.0),
      layoutFlags{0, 1},
      font(nullptr),
      value(0),
      startBar(0),
      endBar(0),
      extraX(0),
      extraY(0),
      secondFlag(0) {}

qocDrawArgs::~qocDrawArgs() {}

int qocDrawArgs::pieceEndX() const {
  if (!shorten) return endX;
  return endX - (font ? font->unitWidth() : 0);
}
