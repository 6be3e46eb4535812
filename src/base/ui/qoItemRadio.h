#pragma once

#include <windows.h>

#include <cstdint>

#include "qoFrameItem.h"
#include "qoStr.h"

// A radio button of a control frame (item kind 5). The buttons of one
// radio group (same group key, same parent group) exclude each other.
class qoItemRadio : public qoFrameItem {
public:
  qoItemRadio();
  ~qoItemRadio() override;

  // The button in a 14-pixel cell at the left, then the text.
  bool draw(qoDraw& draw, int originX, int originY) override;
  // Unchecks the others of its radio group, checks this one and tells the
  // parent group (code 0); true, also when disabled.
  bool onClick(int x, int y, int button, int modifiers) override;

  int32_t group;    // radio group key
  qoStr text;
  COLORREF colour;  // 0
  char checked;     // 0
};
