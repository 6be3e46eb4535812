#pragma once

#include <cstdint>

#include "qoFrameItem.h"

// A curve graph of a control frame (item kind 12): a curve from a start
// level to an end level with a curvature, drawn by the control skin.
// Dragging in the left third sets the start level, in the right third the
// end level (both from the height of the pointer) and in the middle the
// curvature (one per pixel, up raises it, -100 .. 100).
class qoItemCurveGraph : public qoFrameItem {
public:
  qoItemCurveGraph();
  ~qoItemCurveGraph() override;

  bool draw(qoDraw& draw, int originX, int originY) override;
  // Starts a drag of the part under x; false when disabled, while the
  // frame's capture is held or without a frame.
  bool onClick(int x, int y, int button, int modifiers) override;
  // Ends the drag (code 3 to the parent group); false when none runs.
  bool onRelease(int x, int y, int button, int modifiers) override;
  // Relative to the item; false when no drag runs.
  bool onMove(int x, int y) override;

  int32_t startLevel;   // 0
  int32_t endLevel;     // 0
  int32_t curvature;    // 0
  int32_t minimum;      // -100
  int32_t maximum;      // 100
  int32_t marker;       // 0; drawn as a line at that level
  int32_t dragStartY;
  int32_t dragStartValue;
  int32_t draggedPart;  // 1 start level, 2 end level, 3 curvature
};
