#pragma once

#include <cstdint>

#include "qoFrameItem.h"

// A border drawn round a rectangle of a control frame (item kind 2). Its
// current rectangle is the requested one inset by the border width, so
// what it holds (a table, for one) lies inside the border.
class qoItemFrame : public qoFrameItem {
public:
  qoItemFrame();
  ~qoItemFrame() override;

  // The requested rectangle inset by the border width on every side.
  bool applyRect() override;
  // Style 1: a sunken border with the skin's base colour inside; style 2:
  // a sunken 3-D frame; other styles draw nothing.
  bool draw(qoDraw& draw, int originX, int originY) override;

  // Style 0 has no border, styles 1 and 2 one pixel; other styles keep the
  // width they had. True.
  virtual bool setStyle(int newStyle);

  int32_t style;        // 2
  int32_t borderWidth;  // 1
};
