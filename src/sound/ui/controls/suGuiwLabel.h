#pragma once

#include "qoCtrl.h"
#include "qoStr.h"

// Text label of the sound windows (kind 21): the control frame over the
// face colour and a left-aligned text, vertically centred, with word breaks
// and an ellipsis when it does not fit. Interface thread only.
class suGuiwLabel : public qoCtrl {
public:
  suGuiwLabel();

  // Text and margin; false for another kind.
  bool copyFrom(const qoCtrl* other) override;
  bool setText(qoStr text) override;
  qoStr text() override;
  // The text measured as one line with the target's font: the width becomes
  // its width + 2 x margin and the height its height.
  bool autoSize(qoDraw* draw) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  qoStr caption;
  int32_t margin;  // 4: kept inside the frame on both sides of the text
};
