#pragma once
// One colour scheme of the on-screen keyboard: two base colours with shades
// derived from them, and two fixed colours. Colours are 0x00BBGGRR; a shade
// adds a signed amount to each of red, green and blue, each limited to
// 0..255.

#include <windows.h>

class qocColourShades {
public:
  // Base A RGB (80, 80, 80), base B RGB (50, 50, 50), fixed colours
  // RGB (240, 240, 240) and RGB (200, 200, 200); the shades derived.
  qocColourShades();
  virtual ~qocColourShades();
  // Copies all seven colours, the shades as they stand. True.
  virtual bool copyFrom(const qocColourShades& other);
  // Recomputes the three shades from the two bases. True.
  virtual bool derive();

  COLORREF baseA;
  COLORREF lightA;  // base A + 50
  COLORREF darkA;   // base A - 100
  COLORREF baseB;
  COLORREF lightB;  // base B + 20
  COLORREF fixed1;
  COLORREF fixed2;
};
