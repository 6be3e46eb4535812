#pragma once

#include "qoCtrl.h"

class qoFontMetrics;

// Framed text field (kind 20): a sunken field face with one line of text
// placed by the alignment code (1 left, 2 right, 4 centred), always
// centred vertically, a margin in from each side.
class qoCtrlType20 : public qoCtrl {
public:
  // Empty text, left-aligned, margin 4.
  qoCtrlType20();
  ~qoCtrlType20() override;

  // Text, alignment and margin of another field; false (nothing copied)
  // when other is not a framed text field.
  bool copyFrom(const qoCtrl* other) override;
  bool setAlignment(int alignment) override;
  bool setText(qoStr text) override;
  qoStr text() override;
  // Width := text width + 2 x margin, height := text height.
  bool autoSize(qoDraw* draw) override;
  // The field background and frame, then the text one pixel inside.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // The text in the box x, y, w, h in the field text colour (the disabled
  // element text colour when disabled).
  virtual bool drawLabel(qoDraw* draw, int x, int y, int w, int h);
  // Keeps the text shortened by fitter to the width less both margins; a
  // null fitter keeps it whole.
  virtual bool fitToWidth(qoStr text, qoFontMetrics* fitter);

  qoStr label;
  int32_t alignment;
  int32_t margin;  // pixels on each side
};
