/*
 * Holds one set of scheme colours and derives the lighter and darker shades from the two bases at
 * construction; code that changes a base must call derive again before it reads the shades.
 */
#include "qocColourShades.h"

#include "qoTextScan.h"

static COLORREF shade(COLORREF colour, int amount) {
  return static_cast<COLORREF>(colorAddClamped(colour, amount));
}

qocColourShades::qocColourShades()
    : baseA(RGB(80, 80, 80)),
      lightA(0),
      darkA(0),
      baseB(RGB(50, 50, 50)),
      lightB(0),
      fixed1(RGB(240, 240, 240)),
      fixed2(RGB(200, 200, 200)) {
  derive();
}

qocColourShades::~qocColourShades() {}

bool qocColourShades::copyFrom(const qocColourShades& other) {
  baseA = other.baseA;
  lightA = other.lightA;
  darkA = other.darkA;
  baseB = other.baseB;
  lightB = other.lightB;
  fixed1 = other.fixed1;
  fixed2 = other.fixed2;
  return true;
}

bool qocColourShades::derive() {
  lightA = shade(baseA, 50);
  // With the default base, 80 - 100 stops at 0, so this shade starts out black.
  darkA = shade(baseA, -100);
  lightB = shade(baseB, 20);
  return true;
}
