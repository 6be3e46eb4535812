#pragma once
// The uninstaller's header band (class "qowScreen"): white, the product's
// title with a grey shadow at the top left and the rights line at the
// bottom right. It has no controls.

#include "qoWin.h"

class qowScreen : public qoWin {
public:
  static constexpr COLORREF kShadowColour = 0xDCDCDC;

  qowScreen();
  ~qowScreen() override;
  bool onDraw(qoDrawView& view) override;

  qoStr rightsLine;  // the title is the window's title field
};
