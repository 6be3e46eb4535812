#pragma once

#include "qoCtrl.h"

class qoFontMetrics;

// Drop-down field (kind 7): a field face with left-aligned text and a down
// arrow at its right end. The element only shows the choice; the window
// opens the list.
class qoCtrlType7 : public qoCtrl {
public:
  // Empty text, margin 6.
  qoCtrlType7();
  ~qoCtrlType7() override;

  // Text and margin of another drop-down field; false (nothing copied)
  // when other is not one.
  bool copyFrom(const qoCtrl* other) override;
  // fitToWidth with the owner's text fitter.
  bool setTextFitted(qoStr text) override;
  bool setText(qoStr text) override;
  qoStr text() override;
  // Field background and frame, the text, then the arrow unless disabled
  // or read-only.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // text left-aligned at x + margin, centred vertically.
  virtual bool drawLabel(qoDraw* draw, int x, int y, int w, int h, qoStr text);
  // Keeps the text shortened by fitter to the width less both margins and
  // the arrow's 8 pixels; a null fitter keeps it whole.
  virtual bool fitToWidth(qoStr text, qoFontMetrics* fitter);

  qoStr label;
  int32_t margin;  // pixels on each side
};
