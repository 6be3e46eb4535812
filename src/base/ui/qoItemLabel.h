#pragma once

#include <windows.h>

#include <cstdint>

#include "qoFrameItem.h"
#include "qoStr.h"

// A line of text in a control frame (item kind 3), vertically centred in
// its rectangle against the left (alignment 1) or the right edge (2).
class qoItemLabel : public qoFrameItem {
public:
  qoItemLabel();
  ~qoItemLabel() override;

  // Any alignment other than 1 and 2 draws nothing.
  bool draw(qoDraw& draw, int originX, int originY) override;

  qoStr text;
  COLORREF colour;    // 0
  int32_t alignment;  // 1 left, 2 right
};
