#pragma once

#include <cstdint>

#include "qoFrameItem.h"

// A preview of a rise (fade in) and a fall (fade out) in a control frame
// (item kind 13): each segment is a flat lead-in followed by a curve, laid
// out left to right in proportion to their lengths between two end marks.
// It only draws; it takes no pointer events.
class qoItemRiseFall : public qoFrameItem {
public:
  // Current height 50.
  qoItemRiseFall();
  ~qoItemRiseFall() override;

  // drawShape over the current rectangle moved by the origin.
  bool draw(qoDraw& draw, int originX, int originY) override;

  // The preview in the box (x, y, w, h); true.
  virtual bool drawShape(qoDraw& draw, int x, int y, int w, int h);

  char riseOn;
  int32_t riseLeadIn;
  double riseLength;
  double riseCurvature;  // -1 .. 1
  char fallOn;
  int32_t fallLeadIn;
  double fallLength;
  double fallCurvature;  // -1 .. 1
  int32_t endInset;      // 20: flat space before the first and after the last segment
  int32_t margin;        // 5
};
