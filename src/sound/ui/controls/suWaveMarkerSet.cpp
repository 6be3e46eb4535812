/*
 * Converts between sample indices and pixel columns, and draws or drags markers through that
 * conversion. Scroll values are fetched from the range record at each call, so hits, drags and
 * drawing follow the current scroll position. A drag needs its calls in order: a hover grabs a
 * marker, a press starts the drag, moves place the marker and a release ends it. A move without a
 * drag drops the grab, so the owner must call grab again after it.
 */
#include "suWaveMarkerSet.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoScrollBar.h"

// Products of sample counts and pixels can leave the int range far outside
// the view; a conversion from such a double would be undefined.
static int waveMarkerToInt(double value) {
  // NaN fails both comparisons below and would reach the cast, so it is sorted out first.
  if (std::isnan(value)) return 0;
  if (value < (double)INT_MIN) return INT_MIN;
  if (value > (double)INT_MAX) return INT_MAX;
  return (int)value;
}

suWaveMarker::suWaveMarker() : active(false), position(0) {}

suWaveMarkerSet::suWaveMarkerSet() : range(nullptr), dragging(false), grabbed(0), grabOffset(0) {}

suWaveMarkerSet::~suWaveMarkerSet() {}

bool suWaveMarkerSet::create(int n) {
  if (n <= 0) return false;
  markers.assign((size_t)n, suWaveMarker());
  return true;
}

bool suWaveMarkerSet::clear() {
  markers.clear();
  return true;
}

bool suWaveMarkerSet::copyFrom(const suWaveMarkerSet& other) {
  if (&other != this) markers = other.markers;
  return true;
}

bool suWaveMarkerSet::setView(int x, int y, int width, int height, const qoScrollBar* record) {
  view.set(x, y, width, height);
  // The record is kept by pointer and must outlive its use here; scrolling it needs no further
  // setView.
  range = record;
  return true;
}

bool suWaveMarkerSet::setView(const qoRect& area, const qoScrollBar* record) {
  return setView(area.x, area.y, area.width, area.height, record);
}

bool suWaveMarkerSet::isBusy() const { return dragging; }

suWaveMarker* suWaveMarkerSet::marker(int index) {
  if (index < 0 || (size_t)index >= markers.size()) return nullptr;
  // The pointer leads into the vector, so create, clear or copyFrom can leave it dangling.
  return &markers[(size_t)index];
}

bool suWaveMarkerSet::setActive(int index, bool on) {
  suWaveMarker* m = marker(index);
  if (!m) return false;
  m->active = on;
  return true;
}

bool suWaveMarkerSet::isActive(int index) const {
  if (index < 0 || (size_t)index >= markers.size()) return false;
  return markers[(size_t)index].active;
}

bool suWaveMarkerSet::setPosition(int index, int value) {
  suWaveMarker* m = marker(index);
  if (!m) return false;
  m->position = value;
  return true;
}

bool suWaveMarkerSet::setVisiblePosition(int index, int value) {
  return setPosition(index, limitToVisible(value));
}

int suWaveMarkerSet::position(int index) const {
  if (index < 0 || (size_t)index >= markers.size()) return 0;
  return markers[(size_t)index].position;
}

bool suWaveMarkerSet::scale(double factor) {
  for (suWaveMarker& m : markers) m.position = scaledPosition(m.position, factor);
  return true;
}

int suWaveMarkerSet::scaledPosition(int value, double factor) {
  // Truncation goes towards zero: 101 by 0.5 gives 50, and -3 by 0.5 gives -1.
  return waveMarkerToInt(std::trunc(value * factor));
}

bool suWaveMarkerSet::markerX(int index, int* x) const {
  if (!x || !isActive(index)) return false;
  int column = sampleToX(position(index));
  *x = column;
  int first, total, visible;
  rangeValues(&first, &total, &visible);
  // sampleToX answers 0 for a view that shows nothing; that is no column.
  if (visible <= 0 || view.width <= 0) return false;
  if (column < view.x || column > view.x + view.width - 1) return false;
  *x = limitX(column);
  return true;
}

bool suWaveMarkerSet::reset() {
  for (suWaveMarker& m : markers) m = suWaveMarker();
  dragging = false;
  grabbed = 0;
  grabOffset = 0;
  return true;
}

bool suWaveMarkerSet::rangeBetweenInWave(int* start, int* count, int index1, int index2) const {
  int first, total, visible;
  rangeValues(&first, &total, &visible);
  return rangeBetween(start, count, total, index1, index2);
}

bool suWaveMarkerSet::rangeBetween(int* start, int* count, int total, int index1,
                                   int index2) const {
  if (!start || !count || !isActive(index1) || !isActive(index2) || total < 2) return false;
  int a = position(index1);
  int b = position(index2);
  // Equality is tested before limiting, so positions 1500 and 2000 in a wave of 1000 samples both
  // become 999 and give a count of 1. Positions 10 and 5000 give start 10 and count 990.
  if (a == b) return false;
  a = std::max(0, std::min(a, total - 1));
  b = std::max(0, std::min(b, total - 1));
  *start = std::min(a, b);
  *count = std::max(a, b) - *start + 1;
  return true;
}

bool suWaveMarkerSet::pixelRange(int* x, int* width, int index1, int index2) const {
  if (!x || !width || !isActive(index1) || !isActive(index2)) return false;
  int first, total, visible;
  rangeValues(&first, &total, &visible);
  if (visible <= 0 || view.width <= 0) return false;
  int a = sampleToX(position(index1));
  int b = sampleToX(position(index2));
  int low = std::min(a, b);
  int high = std::max(a, b);
  // A band wholly outside must be rejected before limitX, which would pull it onto an edge column
  // and show it there.
  if (high < view.x || low > view.x + view.width - 1) return false;
  low = limitX(low);
  high = limitX(high);
  *x = low;
  *width = high - low + 1;
  return true;
}

int suWaveMarkerSet::xToSample(int x) const {
  int first, total, visible;
  rangeValues(&first, &total, &visible);
  if (visible <= 0 || view.width <= 0 || total <= 0) return 0;
  // With 1000 samples from 200 on shown over 500 columns from 10 on, x 60 gives 1000 * 50 / 500 +
  // 200 = 300. Working in doubles keeps the product from overflowing an int.
  double p = std::trunc((double)visible * ((double)x - view.x) / view.width) + first;
  if (p < 0) return 0;
  if (p > total - 1) return total - 1;
  return (int)p;
}

int suWaveMarkerSet::sampleToX(int value) const {
  int first, total, visible;
  rangeValues(&first, &total, &visible);
  if (visible <= 0 || view.width <= 0) return 0;
  // The reverse of xToSample: in the view of its example, sample 300 gives 10 + 500 * 100 / 1000 =
  // 60. Sample 199 gives floor(-0.5) = -1, thus column 9, which markerX rejects; truncation would
  // put it on column 10.
  return waveMarkerToInt(view.x +
                         std::floor((double)view.width * ((double)value - first) / visible));
}

int suWaveMarkerSet::limitX(int x) const {
  return std::max(view.x, std::min(x, view.x + view.width - 1));
}

int suWaveMarkerSet::limitToVisible(int value) const {
  int first, total, visible;
  rangeValues(&first, &total, &visible);
  int last = waveMarkerToInt((double)first + visible - 1);
  // The outer max wins when no sample is visible: last is then first - 1, and the answer is first.
  return std::max(first, std::min(value, last));
}

bool suWaveMarkerSet::isNear(int value, int x, int tolerance, int* offset) const {
  double d = (double)sampleToX(value) - x;
  if (offset) *offset = waveMarkerToInt(d);
  return std::fabs(d) <= tolerance;
}

int suWaveMarkerSet::lastActivePosition() const {
  bool found = false;
  int last = 0;
  for (const suWaveMarker& m : markers) {
    if (!m.active) continue;
    if (!found || m.position > last) last = m.position;
    found = true;
  }
  return last;
}

bool suWaveMarkerSet::grab(int index, int x, int tolerance) {
  int offset = 0;
  // Both grab fields are stored only on success, so a failed try keeps an earlier grab whole.
  if (index <= 0 || !isActive(index) || !isNear(position(index), x, tolerance, &offset))
    return false;
  grabbed = index;
  grabOffset = offset;
  return true;
}

bool suWaveMarkerSet::drawGrabbed(qoDraw* draw, COLORREF colour) const {
  if (grabbed == 0) return false;
  return drawMarker(draw, grabbed, colour);
}

bool suWaveMarkerSet::drawMarker(qoDraw* draw, int index, COLORREF colour) const {
  int x = 0;
  if (!draw || !markerX(index, &x)) return false;
  return draw->fillBox(x, view.y, 1, view.height, colour, 2);
}

bool suWaveMarkerSet::drawRange(qoDraw* draw, int index1, int index2, COLORREF colour) const {
  int x = 0, width = 0;
  if (!draw || !pixelRange(&x, &width, index1, index2)) return false;
  return draw->fillBox(x, view.y, width, view.height, colour, 2);
}

int suWaveMarkerSet::onMouseDown(qoCtrlEvent*) {
  // The event is not looked at: the press acts on whatever the last hover grabbed.
  if (grabbed == 0) return 0;
  dragging = true;
  return kMarkerMoving;
}

int suWaveMarkerSet::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (!dragging) {
    grabbed = 0;
    return 0;
  }
  // A marker at column 100 grabbed at x 103 has offset -3, so it does not jump to the pointer when
  // the drag begins.
  int x = waveMarkerToInt((double)event->x + grabOffset);
  setPosition(grabbed, limitToVisible(xToSample(x)));
  return kMarkerMoving;
}

int suWaveMarkerSet::onMouseUp(qoCtrlEvent*) {
  if (!dragging) return 0;
  // grabbed stays set, so the marker can still be drawn as grabbed and pressed again until the
  // next move.
  dragging = false;
  return kMarkerMoved;
}

void suWaveMarkerSet::rangeValues(int* first, int* total, int* visible) const {
  *first = range ? range->position : 0;
  *total = range ? range->total : 0;
  *visible = range ? range->page : 0;
}
