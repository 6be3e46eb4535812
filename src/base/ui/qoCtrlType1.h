#pragma once

#include "qoCtrl.h"

// Text label (kind 1): one line of text in the element's box, placed by
// its alignment code (1 left, 2 right, 4 centred, each centred vertically;
// any other code leaves it at the top left), or word-wrapped into the box.
// The text keeps a margin of its own on the left and the right.
class qoCtrlType1 : public qoCtrl {
public:
  // Empty text, centred, margin 2, no wrap.
  qoCtrlType1();
  ~qoCtrlType1() override;

  // Text, alignment, wrap and margin of another label; false (nothing
  // copied) when other is not a label.
  bool copyFrom(const qoCtrl* other) override;
  bool setOwner(qoColorSet* owner) override;
  bool setAlignment(int alignment) override;
  bool setText(qoStr text) override;
  qoStr text() override;
  // Text width + 2 x margin, measured on draw.
  int preferredWidth(qoDraw* draw) override;
  // Width := text width + 2 x margin, height := text height.
  bool autoSize(qoDraw* draw) override;
  // Opaque: the panel background; then the text one pixel inside.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // The text in the box x, y, w, h less the margins, in the element text
  // colour (the disabled one when disabled).
  virtual bool drawLabel(qoDraw* draw, int x, int y, int w, int h);
  // setOwner, setText, setAlignment.
  virtual bool attachText(qoColorSet* owner, qoStr text, int alignment);
  virtual bool setWrap(bool on);

  qoStr label;
  int32_t alignment;
  int32_t margin;  // pixels on each side
  bool wrap;
};
