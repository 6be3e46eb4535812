/*
 * Shows a frequency graph with an optional range bar below it, and turns pointer input into stored
 * fractions and posted notifications. A press starts a range drag, a band drag or a plain graph
 * press; each has its own flag, which the move and release handlers test in that order. The range
 * bar's scroll model holds the visible stretch, and setVisibleRange and range drags copy it into
 * the graph area. An edit state must be bound before pointer positions are stored, while painting
 * works without one.
 */
#include "suGuiwFrameGraph.h"

#include <cmath>
#include <limits>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoScrollBar.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suFilterStage.h"
#include "suVoiceSetup.h"
#include "suWs.h"

namespace {
const char* const kFrameGraphTag = "suGuiwFrameGraph";
}  // namespace

suGuiwFrameGraph::suGuiwFrameGraph()
    : workstation(nullptr),
      editState(nullptr),
      levelFactor(1.0),
      rangeBarShown(false),
      pressed(false),
      pointerX(0.0),
      pointerY(0.0),
      rangeDragging(false),
      bandDragging(false) {
  // The area's axis and the bar's model start out independent. Nothing ties them together until
  // setVisibleRange or a range drag copies the model's stretch into the area.
  area.setLinearRange(0.0, 20000.0);
  rangeBar.scroll.setTotal(1000);
  if (qocGuiSkin* skin = qocGuiSkin::instance()) setOwner(&skin->darkStyle);
}

suGuiwFrameGraph::~suGuiwFrameGraph() {}

bool suGuiwFrameGraph::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  area.setOwner(colours);
  return rangeBar.setOwner(colours);
}

bool suGuiwFrameGraph::onLayout() {
  const qoScrollBar& model = rangeBar.scroll;
  // A page equal to the total leaves nothing to scroll, so 1000 of 1000 hides the bar and 999 of
  // 1000 shows it. A hidden bar gets height 0.
  rangeBarShown = model.total > 0 && model.total > model.page;
  const int bar = rangeBarShown ? rangeBar.preferredHeight(nullptr) : 0;
  const int gap = owner ? owner->layout.rowGap : 0;
  // With height 200, a bar of 16 and a gap of 4, the graph is 180 high and the bar starts at row
  // 184. The gap is taken off even while the bar is hidden.
  area.setBounds(rect.x, rect.y, rect.width, rect.height - bar - gap);
  return rangeBar.setBounds(rect.x, rect.y + rect.height - bar, rect.width, bar);
}

bool suGuiwFrameGraph::drawAt(qoDraw* draw, int, int, int, int) { return paint(draw); }

// ---- the operations in their slot order

bool suGuiwFrameGraph::setPointer(int x, int y) {
  // On a false return the fractions of the last accepted position stay in place.
  if (!editState || rect.width <= 0 || rect.height <= 0) return false;
  double fx = (double)(x - rect.x) / rect.width;
  double fy = (double)(y - rect.y) / rect.height;
  if (fx < 0.0) fx = 0.0;
  // In a control 200 wide, a captured pointer at or past the right edge would read as 1.0. Held
  // just below that, fractionToX gives trunc(199.99998) = 199, the last column.
  if (fx > kLastFraction) fx = kLastFraction;
  if (fy < 0.0) fy = 0.0;
  if (fy > 1.0) fy = 1.0;
  pointerX = fx;
  pointerY = fy;
  return true;
}

bool suGuiwFrameGraph::setVisibleLengthSeconds(double seconds) {
  // 0.0125 seconds gives 12.5 and is kept as 12. Only the model's page changes here: the area's
  // axis stays, and the bar's visibility follows at the next layout.
  const double units = std::trunc(seconds * 1000.0);
  // A NaN or a count past the model's range has no whole number to keep.
  if (!(units >= std::numeric_limits<int32_t>::min() &&
        units <= std::numeric_limits<int32_t>::max())) {
    traceLog("E:%s:%d\n", kFrameGraphTag, __LINE__);
    return false;
  }
  rangeBar.scroll.page = (int32_t)units;
  return true;
}

bool suGuiwFrameGraph::setRangeTotal(int value) { return rangeBar.scroll.setTotal(value); }

bool suGuiwFrameGraph::setVisibleRange(int start, int length) {
  qoScrollBar& model = rangeBar.scroll;
  model.setPosition(start);
  // As given: the model's page setter would cut it to a total not yet set.
  model.page = length;
  // The cast comes before the addition, so a large start plus length cannot overflow int.
  area.setLinearRange(start, (double)start + length);
  // The new page can make the bar appear or vanish, which changes the height left for the graph.
  return onLayout();
}

qoScrollBar* suGuiwFrameGraph::rangeModel() { return &rangeBar.scroll; }

int suGuiwFrameGraph::fractionToX(double fraction) {
  // The offset stays a double until it is known to fit, because converting an infinite or huge
  // value to int is undefined. At width 200, fraction 0.5 gives column 100 and fraction 1.0 is
  // held to 199.
  const double offset = std::trunc(rect.width * fraction);
  const int last = rect.x + (rect.width > 0 ? rect.width - 1 : 0);
  if (!(offset > 0.0)) return rect.x;  // a NaN too
  if (offset >= (double)(last - rect.x)) return last;
  return rect.x + (int)offset;
}

bool suGuiwFrameGraph::drawPositionMark(qoDraw* draw, double fraction, qoStr text,
                                        COLORREF colour) {
  if (!draw) {
    traceLog("E:%s:%d\n", kFrameGraphTag, __LINE__);
    return false;
  }
  const int x = fractionToX(fraction);
  draw->line(x, rect.y, x, rect.y + rect.height - 1, colour);
  if (text.length() == 0) return true;
  const int width = draw->textSize(text).width;
  const int right = rect.x + rect.width;
  // In a control from 0 to 200 with the line at 150 and text 50 wide, 150 + 8 + 50 = 208 passes
  // the edge, so the text starts at 150 - 8 - 50 = 92.
  if (x + 8 + width < right) return draw->textOut(x + 8, rect.y, text, colour);
  return draw->textOut(x - 8 - width, rect.y, text, colour);
}

bool suGuiwFrameGraph::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwFrameGraph::setEditState(suVoiceSetup* state) {
  editState = state;
  return true;
}

double suGuiwFrameGraph::fullLevelHeight() const {
  const double r = editState ? editState->levelCurve : 0.0;
  // A curve of 0 cannot be divided by, so the factor itself serves as the height. With r = -2 and
  // factor 1 the result is 1 - 10^-0.5, about 0.684.
  if (r == 0.0) return levelFactor;
  return 1.0 - std::pow(10.0, levelFactor / r);
}

bool suGuiwFrameGraph::paint(qoDraw* draw) {
  if (!draw) {
    traceLog("E:%s:%d\n", kFrameGraphTag, __LINE__);
    return false;
  }
  // Without an owner the colours a colour set starts with.
  static qoColorSet fallback;
  const qoColorSet& colours = owner ? *owner : fallback;
  const COLORREF face = (COLORREF)colorAddClamped(colours.sound.background, 20);
  const COLORREF grid = (COLORREF)colorAddClamped(face, 40);
  const qoRect& a = area.rect;
  // The fill must come first, since everything after it is drawn on top. The tone comes after the
  // markers and the caption, so it covers them where they meet.
  draw->fillBox(a.x, a.y, a.width, a.height, face, 0);
  const double step = editState ? editState->gridStep : 0.0;
  // A step not above 0 has no multiples to draw.
  if (step > 0.0) area.drawFrequencyGrid(draw, step, grid);
  area.drawLevelLine(draw, fullLevelHeight(), grid);
  suFilterStage* bands = editState ? editState->bandSource() : nullptr;
  area.drawMarkers(draw, bands, nullptr, workstation ? &workstation->tap.filterStage : nullptr);
  area.drawCaption(draw, a.x, a.y);
  if (editState) editState->drawTone(*draw, a.x, a.y, a.width, a.height, &colours);
  if (rangeBarShown) {
    const qoRect& b = rangeBar.rect;
    rangeBar.drawAt(draw, b.x, b.y, b.width, b.height);
  }
  return true;
}

// ---- pointer

int suGuiwFrameGraph::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // The position is stored before the press is sorted out, so a panel handling the pressed
  // notification already finds it in pointerX and pointerY.
  setPointer(event->x, event->y);
  if (rangeBarShown && rangeBar.rect.contains(event->x, event->y)) {
    // The bar takes coordinates relative to itself. A refused grab still uses up the press, but
    // sets no flag and takes no capture.
    if (rangeBar.grab(event->x - rangeBar.rect.x, event->y - rangeBar.rect.y)) {
      rangeDragging = true;
      event->captureMouse();
    }
    return 1;
  }
  suFilterStage* bands = editState ? editState->bandSource() : nullptr;
  suFilterStage* output = workstation ? &workstation->tap.filterStage : nullptr;
  if (area.hitMarkers(event->x, event->y, bands, nullptr, output)) {
    area.beginMarkerDrag();
    bandDragging = true;
    event->captureMouse();
    return 1;
  }
  pressPoint.set(event->x, event->y);
  pressed = true;
  event->captureMouse();
  event->notify((WPARAM)elementId, (LPARAM)kPressed);
  return 1;
}

int suGuiwFrameGraph::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (rangeDragging) {
    qoScrollBar& model = rangeBar.scroll;
    const int before = model.position;
    model.dragTo(rangeBar.rect.width, event->x - rangeBar.rect.x);
    // Only a real change of position moves the axis and is reported. Position 200 with page 300
    // shows 200 to 500.
    if (model.position != before) {
      area.setLinearRange(model.position, (double)model.position + model.page);
      event->notify((WPARAM)elementId, (LPARAM)kRangeMoved);
    }
    return 1;
  }
  suFilterStage* bands = editState ? editState->bandSource() : nullptr;
  suFilterStage* output = workstation ? &workstation->tap.filterStage : nullptr;
  if (bandDragging) {
    area.dragMarker(event->x, bands, nullptr, output);
    event->setCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return 1;
  }
  if (pressed) {
    setPointer(event->x, event->y);
    event->notify((WPARAM)elementId, (LPARAM)kDragged);
    return 1;
  }
  // The hover test only marks the handle under the pointer; a press takes
  // it again, so a handle gone meanwhile is never dragged.
  area.hitMarkers(event->x, event->y, bands, nullptr, output);
  // The bounds test comes first, so a pointer outside the control does not overwrite the stored
  // fractions. Without an edit state setPointer fails and no hover is reported.
  if (rect.contains(event->x, event->y) && setPointer(event->x, event->y))
    event->notify((WPARAM)elementId, (LPARAM)kHovered);
  return 0;
}

int suGuiwFrameGraph::onMouseUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (rangeDragging) {
    // The flag drops before the capture is released and the notification goes out, so isBusy
    // already answers false to whoever reacts to either.
    rangeDragging = false;
    rangeBar.scroll.endDrag();
    event->releaseMouse();
    event->notify((WPARAM)elementId, (LPARAM)kRangeReleased);
    return 1;
  }
  if (bandDragging) {
    bandDragging = false;
    area.endMarkerDrag();
    event->releaseMouse();
    return 1;
  }
  if (!pressed) return 0;
  pressed = false;
  event->releaseMouse();
  event->notify((WPARAM)elementId, (LPARAM)kReleased);
  return 1;
}

bool suGuiwFrameGraph::isBusy() { return pressed || rangeDragging || bandDragging; }

bool suGuiwFrameGraph::releasePresses() {
  // The flags tell which inner drag is still open, so they are read before being cleared. The
  // capture is not released here.
  if (rangeDragging) rangeBar.scroll.endDrag();
  if (bandDragging) area.endMarkerDrag();
  rangeDragging = false;
  bandDragging = false;
  pressed = false;
  return true;
}
