/*
 * Supplies the time-curve base class with the points, coordinates and player values of a volume
 * envelope. Points travel through the overrides as void* and are cast back to suEnvPoint here. The
 * base's dragged pointer doubles as the selection that selected() reports.
 */
#include "suGuiwVolumeCurveView.h"

#include "suEnvelope.h"

suGuiwVolumeCurveView::suGuiwVolumeCurveView() : curve(nullptr) {}

suGuiwVolumeCurveView::~suGuiwVolumeCurveView() {}

bool suGuiwVolumeCurveView::setCurve(suEnvelope* newCurve, double rate) {
  // Points of another curve must never be hovered, highlighted or dragged.
  if (newCurve != curve) {
    hovered = nullptr;
    dragged = nullptr;
    dragging = false;
    mode = kModeNone;
  }
  // The same curve set again keeps its highlight, but the player is set up anew in either case, as
  // the rate may differ.
  curve = newCurve;
  sampleRate = rate;
  return player.setup(curve, sampleRate, true);
}

bool suGuiwVolumeCurveView::setSelected(suEnvPoint* point) { return setSelectedPoint(point); }

int suGuiwVolumeCurveView::levelToY(double level) const {
  // With the plot at y 10 and 100 high, level 0.25 gives 110 - 25 = 85, and yToLevel(85) gives 1 -
  // 75 / 100 = 0.25 back.
  return plot.y + plot.height - (int)(plot.height * level);
}

double suGuiwVolumeCurveView::yToLevel(int y) const {
  // Avoids dividing by the height of an empty plot.
  if (plot.height < 1) return 0.0;
  return 1.0 - (double)(y - plot.y) / plot.height;
}

bool suGuiwVolumeCurveView::hasCurve() const { return curve != nullptr; }

int suGuiwVolumeCurveView::pointCount() const { return curve ? curve->count() : 0; }

void* suGuiwVolumeCurveView::pointAt(int index) const {
  return curve ? curve->pointAt(index) : nullptr;
}

bool suGuiwVolumeCurveView::holds(void* point) const {
  return curve && point && curve->indexOf(static_cast<const suEnvPoint*>(point)) >= 0;
}

double suGuiwVolumeCurveView::timeOf(void* point) const {
  return static_cast<const suEnvPoint*>(point)->time();
}

int suGuiwVolumeCurveView::yOf(void* point) const {
  return levelToY(static_cast<const suEnvPoint*>(point)->level());
}

bool suGuiwVolumeCurveView::hasHandle(void*) const { return true; }

bool suGuiwVolumeCurveView::dragTime(void* point, int x) {
  static_cast<suEnvPoint*>(point)->setTime(xToTime(x));
  // A drag can carry a point past its neighbour, so the points are sorted again after each time
  // change. Needs a curve.
  return curve->sort();
}

bool suGuiwVolumeCurveView::dragLevel(void* point, int y) {
  return static_cast<suEnvPoint*>(point)->setLevel(yToLevel(y));
}

int suGuiwVolumeCurveView::dottedLineBottom() const { return plot.y + plot.height; }

int suGuiwVolumeCurveView::referenceY() const { return plot.y + plot.height; }

int suGuiwVolumeCurveView::curveBase() const { return plot.y + plot.height; }

int suGuiwVolumeCurveView::curveScale() const { return plot.height; }

bool suGuiwVolumeCurveView::rewindPlayer() { return player.rewind(); }

double suGuiwVolumeCurveView::playerValue(double sample) { return player.valueAt(sample); }

bool suGuiwVolumeCurveView::startsFromFirstValue() const { return false; }
