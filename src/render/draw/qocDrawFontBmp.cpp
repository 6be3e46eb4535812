#include "qocDrawFontBmp.h"

qocDrawFontBmp::qocDrawFontBmp() : sizeX(4), sizeY(4) {}

qocDrawFontBmp::~qocDrawFontBmp() {}

int qocDrawFontBmp::unitWidth() {
  return sizeX;
}

int qocDrawFontBmp::unitHeight() {
  return sizeY;
}
