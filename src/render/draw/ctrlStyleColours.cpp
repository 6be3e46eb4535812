/*
 * Holds four colours as plain values, so a copy shares nothing with its source and copying a set
 * onto itself changes nothing.
 */
#include "ctrlStyleColours.h"

ctrlStyleColours::ctrlStyleColours()
    : frame(RGB(40, 40, 40)),
      innerFrame(RGB(100, 100, 100)),
      text(RGB(230, 230, 230)),
      lockedText(RGB(240, 130, 60)) {}

ctrlStyleColours::~ctrlStyleColours() {}

bool ctrlStyleColours::copyFrom(const ctrlStyleColours& other) {
  frame = other.frame;
  innerFrame = other.innerFrame;
  text = other.text;
  lockedText = other.lockedText;
  return true;
}
