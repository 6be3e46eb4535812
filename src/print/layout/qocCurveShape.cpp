/*
 * Works out a tie's base height and extent and adds its traced outline to two contours as line
 * segments. prepareEnds has to run before measureCurve, whose end offsets depend on the use flags
 * it stores. traceOutline works from height, direction and the bar range, and takes its y from the
 * caller, not from baseY.
 */
#include "qocCurveShape.h"

#include "qocCurveTrace.h"
#include "qocDrawFontVect.h"
#include "qocLayoutOutline.h"

qocCurveShape::qocCurveShape()
    : height(0),
      stepPosition(0),
      direction(-1),
      nearFlag(0),
      baseY(0),
      reserved(0),
      reference(nullptr),
      firstBar(0),
      lastBar(0),
      pending(0) {}

qocCurveShape::~qocCurveShape() {}

bool qocCurveShape::prepareEnds() {
  const int side = direction == 1 ? 1 : -1;
  startEnd.decideUse(side, 0);
  endEnd.decideUse(side, 1);
  // A near flag set before this call is lost; it has to be set between here and measureCurve to
  // matter.
  nearFlag = 0;
  return true;
}

bool qocCurveShape::measureCurve(qocCurveRequest& request) {
  const int s = request.step;
  const int away = nearFlag ? s / 2 : 2 * s;
  baseY = stepPosition * s;
  int top, bottom;
  if (direction == 1) {
    baseY += away;
    top = baseY;
    bottom = baseY + height;
  } else {
    baseY -= away;
    top = baseY - height;
    bottom = baseY;
  }
  // The counters only grow, so one request can gather the largest extent of several ties. Example:
  // direction -1, step 4, stepPosition 1 and height 6 give baseY 4 - 8 = -4 and top -10, so above
  // becomes at least 10.
  if (top < 0 && -top > request.above) request.above = -top;
  if (bottom > 0 && bottom > request.below) request.below = bottom;
  startEnd.endOffset(request);
  endEnd.endOffset(request);
  return true;
}

bool qocCurveShape::traceOutline(qocLayoutOutline& upper, qocLayoutOutline& lower, int xStart,
                                 int xEnd, int y, qocDrawFontVect& font) {
  // The trace owns its points, so every return below frees them.
  qocCurveTrace trace;
  const int kind = direction == 1 ? 6 : 5;
  // Both end positions count: xStart 10 and xEnd 19 ask for a width of 10.
  if (!font.traceCurve(trace, xEnd - xStart + 1, height, kind, 6)) return false;
  if (direction == 1) {
    y += trace.boxBottom - trace.originY;
  } else {
    y -= trace.boxTop + trace.originY;
  }
  const int dx = xStart + trace.boxLeft - trace.originX;
  for (int line = 0; line < trace.polylineCount(); ++line) {
    for (int k = 1; k < trace.pointCount(line); ++k) {
      const qoPoint a = trace.point(line, k - 1);
      const qoPoint b = trace.point(line, k);
      // A vertical piece runs neither right nor left, so it belongs to neither contour.
      if (a.x == b.x) continue;
      const bool rightward = a.x < b.x;
      qocLayoutOutlineSegment* segment =
          (rightward ? upper : lower).appendSegment(firstBar, lastBar);
      if (!segment) return false;
      const qoPoint& left = rightward ? a : b;
      const qoPoint& right = rightward ? b : a;
      segment->start.set(dx + left.x, y + left.y);
      segment->end.set(dx + right.x, y + right.y);
    }
  }
  return true;
}
