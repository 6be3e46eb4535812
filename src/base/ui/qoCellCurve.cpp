/*
 * Edits a gradual change as a graph with three draggable handles. A press picks a handle from its
 * column and records the row and the rate; the drags that follow turn rows into values and notify
 * the owner list, and the release drops the handle. Start and end follow the pointer's absolute
 * row, while the rate moves relative to the press.
 */
#include "qoCellCurve.h"

#include <windows.h>

#include <cmath>

#include "qoCellLook.h"
#include "qoDraw.h"
#include "qoNumeric.h"

static const COLORREF kCellCurveLine = RGB(0, 0, 160);
static const COLORREF kCellCurveHandle = RGB(200, 0, 0);
static const int kCellCurveSteps = 32;

qoCellCurve::qoCellCurve(int minimum, int maximum, int style)
    : qoCell(12),
      minimum(minimum),
      maximum(maximum),
      style(style),
      start(clampTo(0, minimum, maximum)),
      end(clampTo(0, minimum, maximum)),
      rate(0),
      handle(kNone),
      pressY(0),
      pressRate(0) {}

qoCellCurve::~qoCellCurve() {}

bool qoCellCurve::setStart(int value) {
  start = clampTo(value, minimum, maximum);
  return true;
}

bool qoCellCurve::setEnd(int value) {
  end = clampTo(value, minimum, maximum);
  return true;
}

bool qoCellCurve::setRate(int value) {
  rate = clampTo(value, -100, 100);
  return true;
}

bool qoCellCurve::press(int px, int py) {
  if (disabled) return false;
  // Multiplying instead of dividing keeps the thirds exact: at width 100, px 33 is the start, 34
  // to 66 the rate and 67 the end.
  if (px * 3 < width) {
    handle = kStart;
  } else if (px * 3 >= width * 2) {
    handle = kEnd;
  } else {
    handle = kRate;
  }
  pressY = py;
  pressRate = rate;
  return true;
}

bool qoCellCurve::dragTo(int py) {
  if (handle == kNone) return false;
  if (handle == kRate) {
    setRate(pressRate + (pressY - py));
  } else {
    // A graph too low to have a value range keeps its values.
    int span = height - 4;
    if (span <= 0) return false;
    // With height 104 and a range of 0 to 100, row 52 gives 100 * 50 / 100 = 50. A row outside the
    // graph gives a value outside the range, which the setter clamps.
    int value = (int)((long long)(maximum - minimum) * (height - py - 2) / span) + minimum;
    if (handle == kStart) {
      setStart(value);
    } else {
      setEnd(value);
    }
  }
  notify(kChanged);
  return true;
}

bool qoCellCurve::release() {
  handle = kNone;
  return true;
}

int qoCellCurve::rowOf(int value) const {
  // An empty range would divide by zero below; its value lies on the bottom row.
  if (maximum <= minimum) return height - 2;
  return height - 2 - (int)((long long)(value - minimum) * (height - 4) / (maximum - minimum));
}

bool qoCellCurve::draw(qoDraw& d, int ox, int oy) {
  int left = ox + x, top = oy + y;
  d.fillBox(left, top, width, height, disabled ? qoCellLook::kGreyGround : qoCellLook::kGround, 0);
  d.frame3dColours(left, top, width, height, 1, qoCellLook::kLight, qoCellLook::kShade);
  if (width < 8 || height < 8) return true;
  // From the start at the left edge to the end at the right: a positive
  // rate bows the curve up early, a negative one late.
  double power = std::pow(2.0, -rate / 50.0);
  int y0 = top + rowOf(start), y1 = top + rowOf(end);
  int span = width - 6;
  int px = left + 3, py = y0;
  COLORREF ink = disabled ? qoCellLook::kShade : kCellCurveLine;
  for (int i = 1; i <= kCellCurveSteps; ++i) {
    double t = (double)i / kCellCurveSteps;
    int nx = left + 3 + (int)(span * t);
    // Rate 50 gives power 0.5, so a quarter of the way along the curve has made half its climb;
    // rate -50 gives power 2 and only a sixteenth.
    int ny = y0 + (int)std::lround((y1 - y0) * std::pow(t, power));
    d.line(px, py, nx, ny, ink);
    px = nx;
    py = ny;
  }
  COLORREF mark = disabled ? qoCellLook::kShade : kCellCurveHandle;
  d.squareDot(left + 3, y0, 2, mark, 1);
  d.squareDot(left + width - 4, y1, 2, mark, 1);
  int mid = y0 + (int)std::lround((y1 - y0) * std::pow(0.5, power));
  d.squareDot(left + width / 2, mid, 2, mark, 0);
  return true;
}

bool qoCellCurve::mouseDown(int px, int py) {
  return press(px, py);
}

bool qoCellCurve::mouseDrag(int, int py) {
  return dragTo(py);
}

bool qoCellCurve::mouseUp(int, int) {
  return release();
}
