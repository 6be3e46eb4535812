/*
 * Maps a breakpoint curve onto a plot for the shared time-curve view, which draws it and turns
 * mouse drags into calls back here. Points travel as void pointers and are cast back to
 * suCurvePoint; index 0 is the start point and index i is list entry i - 1. The end point is
 * looked up afresh on each call, so it follows the list as points are dragged, added or removed.
 * setCurve must run before there is anything to draw.
 */
#include "suGuiwPitchCurveView.h"

#include "suBreakCurve.h"

suGuiwPitchCurveView::suGuiwPitchCurveView() : curve(nullptr), draggingLast(false) {}

suGuiwPitchCurveView::~suGuiwPitchCurveView() {}

bool suGuiwPitchCurveView::setCurve(suBreakCurve* newCurve, double rate) {
  // Points of another curve must never be hovered, highlighted or dragged.
  if (newCurve != curve) {
    hovered = nullptr;
    dragged = nullptr;
    dragging = false;
    mode = kModeNone;
  }
  // Stored only after the comparison above, which needs the old pointer. The background surface
  // keeps the old line until rebuildBackground runs.
  curve = newCurve;
  sampleRate = rate;
  return player.setup(curve, sampleRate, true);
}

bool suGuiwPitchCurveView::setSelected(suCurvePoint* point) { return setSelectedPoint(point); }

int suGuiwPitchCurveView::middle() const { return plot.y + plot.height / 2; }

int suGuiwPitchCurveView::levelToY(int level, bool lastPoint) const {
  if (lastPoint) return middle();
  // Multiplied before dividing, so small levels survive whole-number division. With plot.y 8 and
  // height 100, middle is 58 and level 50 gives 58 + 50 * 50 / -100 = 33.
  return middle() + (plot.height / 2) * level / -100;
}

double suGuiwPitchCurveView::yToLevel(int y) const {
  const int half = plot.height / 2;
  if (half < 1) return 0.0;
  // The inverse of levelToY: with middle 58 and half 50, y 33 gives -25 * -100 / 50 = 50. Rows
  // outside the plot give levels beyond 100 either way, as nothing is clamped here.
  return (double)(y - middle()) * -100.0 / half;
}

suCurvePoint* suGuiwPitchCurveView::pointAtIndex(int index) const {
  if (!curve) return nullptr;
  return index == 0 ? &curve->startPoint : curve->pointAt(index - 1);
}

suCurvePoint* suGuiwPitchCurveView::endPoint() const {
  if (!curve) return nullptr;
  return curve->count() > 0 ? curve->last() : &curve->startPoint;
}

bool suGuiwPitchCurveView::hasCurve() const { return curve != nullptr; }

int suGuiwPitchCurveView::pointCount() const { return curve ? curve->count() + 1 : 0; }

void* suGuiwPitchCurveView::pointAt(int index) const { return pointAtIndex(index); }

bool suGuiwPitchCurveView::holds(void* point) const {
  if (!curve || !point) return false;
  const suCurvePoint* p = static_cast<const suCurvePoint*>(point);
  return p == &curve->startPoint || curve->indexOf(p) >= 0;
}

double suGuiwPitchCurveView::timeOf(void* point) const {
  return static_cast<const suCurvePoint*>(point)->time();
}

int suGuiwPitchCurveView::yOf(void* point) const {
  const suCurvePoint* p = static_cast<const suCurvePoint*>(point);
  return levelToY(p->value(), p == endPoint());
}

bool suGuiwPitchCurveView::hasHandle(void* point) const { return point != endPoint(); }

bool suGuiwPitchCurveView::dragTime(void* point, int x) {
  suCurvePoint* p = static_cast<suCurvePoint*>(point);
  // The start point's time is fixed.
  if (p == &curve->startPoint) return false;
  p->setTime(xToTime(x));
  // A label dragged past its neighbour changes the order, and endPoint and pointAtIndex both rely
  // on list order.
  return curve->sort();
}

bool suGuiwPitchCurveView::dragLevel(void* point, int y) {
  // The end point always lies on the centre line.
  if (draggingLast) return false;
  return static_cast<suCurvePoint*>(point)->setValue((int)yToLevel(y));
}

bool suGuiwPitchCurveView::pressedPoint(void* point) {
  // Noted at the press because handleAt does not ask hasHandle: the end point can still be
  // grabbed, and dragLevel then refuses it by this flag.
  draggingLast = point == endPoint();
  return true;
}

int suGuiwPitchCurveView::dottedLineBottom() const { return plot.lastRow(); }

int suGuiwPitchCurveView::referenceY() const { return middle(); }

int suGuiwPitchCurveView::curveBase() const { return middle(); }

int suGuiwPitchCurveView::curveScale() const { return plot.height / 2; }

bool suGuiwPitchCurveView::rewindPlayer() { return player.rewind(); }

double suGuiwPitchCurveView::playerValue(double sample) { return player.valueAt(sample); }

bool suGuiwPitchCurveView::startsFromFirstValue() const { return true; }
