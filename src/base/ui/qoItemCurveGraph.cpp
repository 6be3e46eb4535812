/*
 * Lets the user shape a curve by dragging one of its three parts. onClick picks the part from x,
 * notes the starting point and takes the frame's capture; onMove then updates the value of that
 * part until onRelease gives the capture back. draw hands the current values to the skin.
 */
#include "qoItemCurveGraph.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoFrameGroup.h"
#include "qoNumeric.h"
#include "qoWinCtrFrame.h"

static const int kPartStart = 1;
static const int kPartEnd = 2;
static const int kPartCurvature = 3;
static const int kCurvatureLimit = 100;

qoItemCurveGraph::qoItemCurveGraph()
    : startLevel(0),
      endLevel(0),
      curvature(0),
      minimum(-100),
      maximum(100),
      marker(0),
      dragStartY(0),
      dragStartValue(0),
      draggedPart(0) {
  kind = 12;
}

qoItemCurveGraph::~qoItemCurveGraph() {}

bool qoItemCurveGraph::draw(qoDraw& d, int originX, int originY) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (!skin) return true;
  skin->drawCurveGraphPlain(&d, pos.x - originX, pos.y - originY, size.width, size.height,
                            startLevel, endLevel, curvature, minimum, maximum, marker,
                            disabled ? 2 : 0);
  return true;
}

bool qoItemCurveGraph::onClick(int x, int y, int, int) {
  if (!frame || frame->captured || disabled) return false;
  // For a width of 100 a third is 33: x below 33 takes the start level, 33 to 66 the curvature and
  // 67 upward the end level.
  int third = size.width / 3;
  if (x < third) {
    draggedPart = kPartStart;
    dragStartValue = startLevel;
  } else if (x > 2 * third) {
    draggedPart = kPartEnd;
    dragStartValue = endLevel;
  } else {
    draggedPart = kPartCurvature;
    dragStartValue = curvature;
  }
  dragStartY = y;
  frame->captureMouseOnce();
  return true;
}

bool qoItemCurveGraph::onRelease(int, int, int, int) {
  if (!frame || !frame->captured) return false;
  frame->releaseMouseOnce();
  if (parent) parent->onChildChanged(id, 3, 0);
  return true;
}

bool qoItemCurveGraph::onMove(int, int y) {
  if (!frame || !frame->captured) return false;
  if (draggedPart == kPartCurvature) {
    // Relative to the press: a curvature of 10 grabbed at y 30 and moved to y 18 becomes 10 + 30 -
    // 18 = 22.
    curvature = clampTo((long long)dragStartValue + dragStartY - y, -kCurvatureLimit,
                        kCurvatureLimit);
  } else if (draggedPart == kPartStart || draggedPart == kPartEnd) {
    // The levels span the inside of the graph's 2-pixel border; a graph
    // too low for that still gets a one-pixel span, so there is a divisor.
    int span = size.height - 4;
    if (span < 1) span = 1;
    // Absolute, unlike the curvature. With height 44 and levels -100 to 100 the span is 40, so y 2
    // gives 100, y 22 gives 0 and y 42 gives -100; beyond the border the clamp holds the limit.
    int level = clampTo(((long long)maximum - minimum) * (size.height - y - 2) / span + minimum,
                        minimum, maximum);
    if (draggedPart == kPartStart) {
      startLevel = level;
    } else {
      endLevel = level;
    }
  }
  // Sent on every move of a drag, whereas code 3 comes once at its end.
  if (parent) parent->onChildChanged(id, 2, 0);
  return true;
}
