/*
 * Paints the curve once into a bitmap and draws the points over it on each draw, so hovering or
 * selecting needs no new background. Derived views supply the points, their rows and the curve's
 * values. A mouse move finds the label or handle under the pointer, a press takes that hovered
 * point, and later moves write to it until the release. Each change is reported to the owner and
 * the bitmap is then painted again. onLayout must have set the rectangles first, since hit tests
 * and drawing both depend on them.
 */
#include "suGuiwTimeCurveView.h"

#include <cstdint>
#include <cstdlib>

#include "qoColorSet.h"
#include "qoPoint.h"
#include "qoTextScan.h"

static const char* const kTimeCurveFont = "ＭＳ Ｐゴシック";
static const int kTimeCurveFontPoints = 10;

// The fallback is built once and shared by the views that have no owner yet, so the reference
// stays valid after the return.
static const qoColorSet& timeCurveColours(const qoColorSet* owner) {
  static qoColorSet fallback;
  return owner ? *owner : fallback;
}

suGuiwTimeCurveView::suGuiwTimeCurveView()
    : sampleRate(44100.0),
      span(kDefaultSpan),
      dragging(false),
      mode(kModeNone),
      hovered(nullptr),
      dragged(nullptr),
      offsetX(0),
      offsetY(0) {}

suGuiwTimeCurveView::~suGuiwTimeCurveView() {}

qoStr suGuiwTimeCurveView::pointLabel(int index) const { return strFormat("%02d", index + 1); }

bool suGuiwTimeCurveView::setDuration(double seconds) {
  // The time axis divides by it: a tone of length 0 shows the default span.
  span = seconds > 0.0 ? seconds : kDefaultSpan;
  return true;
}

bool suGuiwTimeCurveView::plotUsable() const { return plot.width >= 2 && plot.height >= 2; }

int suGuiwTimeCurveView::timeToX(double seconds) const {
  // With plot.x 16, width 400 and span 2.0, 0.5 s lands on 16 + 100 = 116. Times beyond the span
  // land right of the plot.
  return plot.x + (int)(plot.width * seconds / span);
}

double suGuiwTimeCurveView::xToTime(int x) const {
  if (plot.width < 2) return 0.0;
  // Not clamped: a pointer left of the plot gives a negative time, which goes on to the point as
  // it is.
  return (double)(x - plot.x) * span / plot.width;
}

bool suGuiwTimeCurveView::onLayout() {
  // A control of 416 x 128 leaves a plot of 400 x 92: 16 columns go to the left margin, 20 rows to
  // the label strip and 8 rows each above and below the plot.
  plot.set(rect.x + kMarginLeft, rect.y + kMarginTop, rect.width - kMarginLeft,
           rect.height - kLabelStrip - 2 * kMarginTop);
  labelStrip.set(rect.x + kMarginLeft, rect.y + rect.height - kLabelStrip,
                 rect.width - kMarginLeft, kLabelStrip);
  return rebuildBackground();
}

bool suGuiwTimeCurveView::rebuildBackground() {
  // No room: nothing to draw (draw shows nothing of an earlier size).
  if (rect.width < 1 || rect.height < 1) return false;
  // The bitmap is kept while the size is unchanged, so the repaint at each drag step costs no new
  // allocation.
  if (surface.width() != rect.width || surface.height() != rect.height) {
    if (!surface.create(rect.width, rect.height)) return false;
  }
  surface.setFontFace(kTimeCurveFont, kTimeCurveFontPoints, 0, 0, 1);
  const qoColorSet& colours = timeCurveColours(owner);
  const int w = rect.width, h = rect.height;
  surface.fillBox(0, 0, w, h - kLabelStrip,
                  (COLORREF)colorAddClamped(colours.sound.background, 20), 0);
  surface.fillBox(0, h - kLabelStrip, w, kLabelStrip, colours.sound.background, 0);
  // Under 2 pixels the curve's columns would divide by pw - 1 = 0.
  if (!hasCurve() || !plotUsable()) return true;
  const int dx = rect.x, dy = rect.y;
  // Plot rows share the coordinates of rect, while the bitmap starts at 0, so the control's origin
  // is taken off before drawing into it.
  const int reference = referenceY() - dy;
  surface.line(0, reference, w - 1, reference, colours.sound.gridLine);
  const int64_t n = (int64_t)(sampleRate * span);
  const int pw = plot.width;
  const int base = curveBase() - dy;
  const int scale = curveScale();
  const int left = plot.x - dx;
  rewindPlayer();
  int lastX = left;
  int lastY = base;
  // Without this the first segment would rise from the base line to the first value. Reading
  // sample 0 uses the player, hence the second rewind before the loop.
  if (startsFromFirstValue()) {
    lastY = base - (int)(scale * playerValue(0.0));
    rewindPlayer();
  }
  for (int i = 0; i < pw + kRunOn; ++i) {
    // Column pw - 1 falls exactly on sample n, and the kRunOn columns after it carry the line past
    // the right edge. The product needs 64 bits: 60 s at 44100 is 2646000 samples, and times
    // column 1000 that exceeds a 32-bit int.
    const int64_t sample = n * i / (pw - 1);
    const int y = base - (int)(scale * playerValue((double)sample));
    surface.line(lastX, lastY, left + i, y, colours.sound.curve);
    lastX = left + i;
    lastY = y;
  }
  return true;
}

bool suGuiwTimeCurveView::labelRect(qoDraw* measure, qoRect* out, double seconds,
                                    const qoStr& text) {
  if (!measure || !out) return false;
  const qoSize size = measure->textSize(text);
  const int x = timeToX(seconds);
  const int middle = labelStrip.y + labelStrip.height / 2;
  // A text of 14 x 10 at x 116, in a strip from row 108 with height 20, gives a box at 105, 111
  // sized 22 x 14.
  out->set(x - size.width / 2 - kLabelPadX, middle - size.height / 2 - kLabelPadY,
           size.width + 2 * kLabelPadX, size.height + 2 * kLabelPadY);
  return true;
}

bool suGuiwTimeCurveView::drawPoint(qoDraw* target, void* point, const qoStr& label) {
  if (!target || !point) return false;
  const qoColorSet& colours = timeCurveColours(owner);
  const int x = timeToX(timeOf(point));
  const int y = yOf(point);
  const COLORREF fill = point == hovered || point == dragged ? colours.sound.markerHighlight
                                                             : colours.sound.marker;
  qoRect box;
  // Measured on the surface and not on the target, as labelAt does, so the box that is drawn and
  // the box that takes the pointer agree.
  labelRect(&surface, &box, timeOf(point), label);
  target->fillBox(box.x, box.y, box.width, box.height, fill, 0);
  target->textOut(box.x + kLabelPadX, box.y + kLabelPadY, label, colours.sound.labelText);
  target->dashedLine(x, dottedLineBottom(), x, y, colours.sound.gridLine, 2, 2);
  if (hasHandle(point)) target->squareDot(x, y, kHandleHalf, fill, 1);
  return true;
}

bool suGuiwTimeCurveView::draw(qoDraw* target, int, int) {
  if (!target || surface.width() <= 0 || rect.width < 1 || rect.height < 1) return false;
  target->blit(rect.x, rect.y, &surface, 0, 0, surface.width(), surface.height(), 0, 0, 0);
  if (!hasCurve() || !plotUsable()) return true;
  target->setFontFace(kTimeCurveFont, kTimeCurveFontPoints, 0, 0, 1);
  const int count = pointCount();
  for (int i = 0; i < count; ++i) drawPoint(target, pointAt(i), pointLabel(i));
  target->releaseFont();
  return true;
}

bool suGuiwTimeCurveView::drawAt(qoDraw* target, int, int, int, int) {
  return draw(target, rect.x, rect.y);
}

void* suGuiwTimeCurveView::labelAt(int x, int y) {
  if (!hasCurve() || !plotUsable() || surface.width() <= 0) return nullptr;
  for (int i = pointCount() - 1; i >= 0; --i) {
    void* point = pointAt(i);
    qoRect box;
    labelRect(&surface, &box, timeOf(point), pointLabel(i));
    if (box.contains(x, y)) return point;
  }
  return nullptr;
}

void* suGuiwTimeCurveView::handleAt(int x, int y) {
  if (!hasCurve() || !plotUsable()) return nullptr;
  for (int i = pointCount() - 1; i >= 0; --i) {
    void* point = pointAt(i);
    // With kHandleHalf at 3 this accepts a square of 7 x 7 pixels centred on the point.
    if (std::abs(x - timeToX(timeOf(point))) <= kHandleHalf &&
        std::abs(y - yOf(point)) <= kHandleHalf)
      return point;
  }
  return nullptr;
}

// Leaves dragging alone: if a drag is running, mode none makes the following moves write nothing
// until the button is released.
bool suGuiwTimeCurveView::setSelectedPoint(void* point) {
  mode = kModeNone;
  hovered = nullptr;
  dragged = point;
  return true;
}

bool suGuiwTimeCurveView::pressedPoint(void*) { return true; }

int suGuiwTimeCurveView::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (dragging) {
    // The owner removed the point while it was held: nothing to write.
    if (!holds(dragged)) return 1;
    // A label drag moves only the time and a handle drag only the level. The offsets from the
    // press are taken off first.
    const bool changed = mode == kModeLabel    ? dragTime(dragged, event->x - offsetX)
                         : mode == kModeHandle ? dragLevel(dragged, event->y - offsetY)
                                               : false;
    if (changed) {
      event->notify((WPARAM)elementId, (LPARAM)kCurveChanged);
      rebuildBackground();
    }
    return 1;
  }
  mode = kModeNone;
  // Labels are tried before handles, so a label wins where the two overlap. The result stays in
  // hovered and mode, which the next press relies on.
  hovered = labelAt(event->x, event->y);
  if (hovered) {
    mode = kModeLabel;
  } else {
    hovered = handleAt(event->x, event->y);
    if (hovered) mode = kModeHandle;
  }
  return hovered ? 1 : 0;
}

int suGuiwTimeCurveView::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // A hover kept from a curve or size that has gone takes nothing.
  if (!hovered || !plotUsable() || !holds(hovered)) {
    mode = kModeNone;
    hovered = nullptr;
    dragged = nullptr;
    return 0;
  }
  dragged = hovered;
  pressedPoint(dragged);
  // Keeps the point from jumping to the pointer. Pressed at 119 on a point at 116 the offset is 3,
  // so a move to 130 puts the point at 127.
  offsetX = event->x - timeToX(timeOf(dragged));
  offsetY = event->y - yOf(dragged);
  dragging = true;
  event->captureMouse();
  return mode;
}

// The dragged pointer is kept, so the point stays highlighted as the selected one after the
// release.
int suGuiwTimeCurveView::onMouseUp(qoCtrlEvent* event) {
  if (!dragging) return 0;
  // Cleared before the capture is let go, so isBusy already answers false to whatever releaseMouse
  // sets off.
  dragging = false;
  mode = kModeNone;
  if (event) event->releaseMouse();
  return 1;
}

bool suGuiwTimeCurveView::isBusy() { return dragging; }

// Ends the drag without touching the capture, unlike onMouseUp, and sends the owner no notice.
bool suGuiwTimeCurveView::releasePresses() {
  dragging = false;
  mode = kModeNone;
  return true;
}
