#pragma once

#include "qoFrameItem.h"

// Base of the custom-drawn controls of a tool panel (qoToolPanel): an item
// of the panel's control frame that draws itself and takes clicks at a
// point of its own, then reports to its panel with its id (code 0). Kind
// 20. Interface thread only.
class qoToolControl : public qoFrameItem {
public:
  qoToolControl();
  ~qoToolControl() override;

  // drawControl with the control's corner on the surface.
  bool draw(qoDraw& draw, int originX, int originY) override;
  // clickAt with the point relative to the control; false when disabled.
  bool onClick(int x, int y, int button, int modifiers) override;

  // Draws the control with its top-left corner at (x, y); the base draws
  // nothing. True.
  virtual bool drawControl(qoDraw& draw, int x, int y);
  // A click at (x, y) from the control's top-left corner; answers whether
  // the control took it. The base takes nothing.
  virtual bool clickAt(int x, int y);
  // Tells the panel that the control changed; false without a panel.
  virtual bool report();
};
