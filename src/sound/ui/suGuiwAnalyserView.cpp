#include "suGuiwAnalyserView.h"

#include <algorithm>
#include <cmath>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"
#include "suAnalysisSet.h"
#include "suWs.h"

// The style's colour fields the curves take: the highlight is the first
// accent, the thumb colour the second; the skin's lit lamp colour is its
// fourth (the skin names no curve colours of its own).
static const int kAnalyserViewFirstAccent = qoColorSet::kSoundHighlight;
static const int kAnalyserViewSecondAccent = qoColorSet::kSoundThumb;

// Axis units from a double: NaN gives 0 and the value is held to the int
// range before truncation, as stored octaves come from files.
static int analyserViewUnits(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return (int)v;
}

suGuiwAnalyserView::suGuiwAnalyserView()
    : style(nullptr),
      backColour(0),
      gridColour(0),
      fourthColour(0),
      rangeBarHeight(kRangeBarHeight),
      rangeBarVisible(false),
      workstation(nullptr),
      analysis(nullptr),
      logAxis(false),
      cursorDragging(false),
      barDragging(false),
      bandDragging(false),
      pointerX(0.0),
      pointerY(0.0) {
  if (qocGuiSkin* skin = qocGuiSkin::instance()) style = &skin->darkStyle;
  takeColours();
}

suGuiwAnalyserView::~suGuiwAnalyserView() {}

bool suGuiwAnalyserView::takeColours() {
  backColour = style ? style->fieldColour(qoColorSet::kSoundBackground) : RGB(40, 40, 40);
  gridColour = (COLORREF)colorAddClamped(backColour, 80);
  qocGuiSkin* skin = qocGuiSkin::instance();
  fourthColour = skin ? skin->lampColours[2] : RGB(255, 255, 0);
  return true;
}

bool suGuiwAnalyserView::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  if (colours) style = colours;
  display.setOwner(colours);
  rangeBar.setOwner(colours);
  return takeColours();
}

bool suGuiwAnalyserView::setId(int id) {
  qoCtrl::setId(id);
  // The bar posts its drag under the view's id.
  return rangeBar.setId(id);
}

const suTemperament* suGuiwAnalyserView::tuning() {
  if (workstation) {
    if (const suTemperament* t = workstation->temperamentFor(0)) return t;
  }
  return &plainTuning;
}

bool suGuiwAnalyserView::setPointer(int x, int y) {
  const qoRect& r = display.rect;
  if (r.width <= 0 || r.height <= 0) return false;
  pointerX = std::min(0.9999999, std::max(0.0, (double)(x - r.x) / r.width));
  pointerY = std::min(1.0, std::max(0.0, (double)(y - r.y) / r.height));
  return true;
}

bool suGuiwAnalyserView::attachWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwAnalyserView::attachAnalysis(suAnalysisSet* set) {
  analysis = set;
  if (set) {
    double low = std::log2(tuning()->noteFrequency(kLowNote)) - 1.0;
    double high = std::log2(tuning()->noteFrequency(kHighNote)) + 1.0;
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) {
      // A tuning with no reference has notes of 0 Hz or less, whose log
      // would leave the axis without bounds: equal temperament's hold.
      traceLog("E:%s:%d\n", "suGuiwAnalyserView", 1);
      low = std::log2(plainTuning.noteFrequency(kLowNote)) - 1.0;
      high = std::log2(plainTuning.noteFrequency(kHighNote)) + 1.0;
    }
    set->logLow = low;
    set->logHigh = high;
    set->updateWidth();
    // Keeps the stored start inside the axis and gives the linear total.
    set->setRangeStart(set->rangeStart);
    display.setLogBounds(set->logLow, set->logHigh);
    display.setLogWindow(set->logOctaves);
    logAxis = set->logAxis != 0;
  } else {
    logAxis = false;
  }
  display.logarithmic = logAxis;
  updateTotal();
  applyWidth();
  return applyStart();
}

bool suGuiwAnalyserView::setWidthUnits(double w) { return rangeBar.scroll.setPage((int)(w * 1000.0)); }

bool suGuiwAnalyserView::updateTotal() {
  int total = 0;
  if (analysis) {
    total = logAxis ? analyserViewUnits((analysis->logHigh - analysis->logLow) * 1000.0) : analysis->rangeTotal;
  }
  rangeBar.scroll.setTotal(std::max(0, total));
  return rangeBar.scroll.fitPage();
}

int suGuiwAnalyserView::widthUnits() {
  if (!analysis) return 0;
  if (logAxis) return analyserViewUnits(std::floor(analysis->logOctaves) * 1000.0);
  return valueNames.filterPointHz(analysis->widthCode);
}

int suGuiwAnalyserView::startUnits() { return rangeBar.scroll.position; }

bool suGuiwAnalyserView::showWindow(int start, int width) {
  // The display's minimum / 1000 is its log scroll, so one call serves both axes.
  display.setLinearRange(start, (double)start + width);
  if (logAxis) display.setLogWindow(width / 1000.0);
  return true;
}

bool suGuiwAnalyserView::applyWidth() {
  const int start = startUnits();
  const int width = widthUnits();
  if (analysis && !logAxis) analysis->rangeWidth = width;
  rangeBar.scroll.setPage(width);
  return showWindow(start, width);
}

bool suGuiwAnalyserView::applyStart() {
  int start = 0;
  if (analysis) start = logAxis ? analyserViewUnits(analysis->logPosition * 1000.0) : analysis->rangeStart;
  // Held to the total first: the bar's own limit adds the page to the
  // position, which a start near the int range would overflow.
  rangeBar.scroll.setPosition(std::max(0, std::min(start, rangeBar.scroll.total)));
  // A stored start off the axis (an old file, another width) would show
  // nothing: the bar's limits hold, and the analysis learns the start shown.
  rangeBar.scroll.clampPosition();
  if (analysis && rangeBar.scroll.position != start) return startChanged();
  return showWindow(rangeBar.scroll.position, widthUnits());
}

bool suGuiwAnalyserView::startChanged() {
  int start = startUnits();
  if (analysis) {
    if (logAxis) {
      analysis->logPosition = start / 1000.0;
    } else {
      analysis->setRangeStart(start);
      start = analysis->rangeStart;
    }
  }
  rangeBar.scroll.setPosition(start);
  return showWindow(start, widthUnits());
}

int suGuiwAnalyserView::xOfRatio(double r) {
  const qoRect& d = display.rect;
  // Held before the product is truncated: a ratio far outside 0 .. 1 (or
  // NaN) would not fit an int.
  if (!(r > 0.0)) r = 0.0;
  if (r > 1.0) r = 1.0;
  const int x = d.x + (int)(std::max(0, d.width) * r);
  return std::max(d.x, std::min(x, d.x + std::max(0, d.width - 1)));
}

bool suGuiwAnalyserView::drawCursor(qoDraw* draw, double ratio, qoStr label, COLORREF colour) {
  if (!draw) return false;
  const qoRect& d = display.rect;
  const int x = xOfRatio(ratio);
  draw->line(x, d.y, x, d.y + d.height, colour);
  if (label.length() == 0) return true;
  const int w = draw->textSize(label).width;
  const int left = x + 8 + w < d.x + d.width ? x + 8 : x - 8 - w;
  return draw->textOut(left, d.y, label, colour);
}

bool suGuiwAnalyserView::showRangeBar(bool on) {
  rangeBar.scroll.setFlag(on);
  return onLayout();
}

bool suGuiwAnalyserView::onLayout() {
  rangeBarVisible = rangeBar.scroll.flag;
  const int bar = rangeBarVisible ? std::min(rangeBarHeight, std::max(0, rect.height)) : 0;
  display.setBounds(rect.x, rect.y, rect.width, rect.height - bar);
  return rangeBar.setBounds(rect.x, rect.y + rect.height - bar, rect.width, bar);
}

bool suGuiwAnalyserView::drawCurves(qoDraw* draw) {
  const COLORREF colours[4] = {
      style ? style->fieldColour(kAnalyserViewFirstAccent) : RGB(50, 120, 250),
      style ? style->fieldColour(kAnalyserViewSecondAccent) : RGB(200, 200, 200),
      workstation ? (COLORREF)workstation->editorColour : RGB(255, 80, 80), fourthColour};
  // Engine 1 takes the input, engine 0 the output; 2 and 3 the other two.
  const int engines[4] = {1, 0, 2, 3};
  const qoRect& d = display.rect;
  const double width = widthUnits();
  for (int i = 0; i < 4; ++i) {
    waveSpectrum& e = analysis->engines[engines[i]];
    waveSpectrumView* v = e.current.load();
    if (!e.enabled || !v) continue;
    if (logAxis) {
      v->drawLog(*draw, d.x, d.y, d.width, d.height, analysis->logLow + analysis->logPosition,
                 width / 1000.0, colours[i]);
    } else {
      v->drawLinear(*draw, d.x, d.y, d.width, d.height, analysis->rangeStart,
                    analysis->rangeStart + width, colours[i]);
    }
  }
  return true;
}

bool suGuiwAnalyserView::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  RECT fill = {x, y, x + w, y + h};
  draw->fillRect(fill, backColour);
  draw->rectangle(x - 1, y - 1, w + 2, h + 2, (COLORREF)colorAddClamped(backColour, -80));
  if (!analysis) return true;
  const suTemperament* t = tuning();
  display.drawHarmonics(draw, t->shiftSemitones(analysis->referenceHz, analysis->pitch), gridColour);
  if (analysis->pitchOn) display.drawNoteGrid(draw, t, analysis->pitch);
  const double f = analysis->levelFactor;
  display.drawLevelLine(draw, f == 0.0 ? 1.0 : 1.0 - std::pow(10.0, 1.0 / f), gridColour);
  if (workstation) display.drawMarkers(draw, nullptr, nullptr, &workstation->tap.filterStage);
  drawCurves(draw);
  if (rangeBarVisible) rangeBar.drawAt(draw, rangeBar.rect.x, rangeBar.rect.y, rangeBar.rect.width, rangeBar.rect.height);
  return true;
}

int suGuiwAnalyserView::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  setPointer(event->x, event->y);
  if (rangeBarVisible && rangeBar.rect.contains(event->x, event->y)) {
    if (rangeBar.onMouseDown(event)) {
      barDragging = true;
      event->captureMouse();
    }
    return 1;
  }
  // The hover is taken again at the press: a handle hovered before its
  // filter went off or the workstation went away is no longer there.
  display.hitMarkers(event->x, event->y, nullptr, nullptr,
                     workstation ? &workstation->tap.filterStage : nullptr);
  if (display.grabbed != suGuiwFilterView::kNoMarker) {
    display.beginMarkerDrag();
    bandDragging = true;
    event->captureMouse();
    return 1;
  }
  pressPoint = qoPoint(event->x, event->y);
  cursorDragging = true;
  event->captureMouse();
  event->notify(elementId, 6);
  return 1;
}

int suGuiwAnalyserView::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (barDragging) {
    rangeBar.onMouseMove(event);
    return 1;
  }
  suFilterStage* stage = workstation ? &workstation->tap.filterStage : nullptr;
  if (bandDragging) {
    const int marker = display.grabbed;
    if (display.dragMarker(event->x, nullptr, nullptr, stage)) event->notify(marker);
    return 1;
  }
  if (cursorDragging) {
    setPointer(event->x, event->y);
    event->notify(elementId, 7);
    return 1;
  }
  display.hitMarkers(event->x, event->y, nullptr, nullptr, stage);
  if (rect.contains(event->x, event->y)) {
    setPointer(event->x, event->y);
    event->notify(elementId, 17);
    return 1;
  }
  return 0;
}

int suGuiwAnalyserView::onMouseUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (barDragging) {
    barDragging = false;
    rangeBar.onMouseUp(event);
    event->releaseMouse();
    return 1;
  }
  if (bandDragging) {
    bandDragging = false;
    display.endMarkerDrag();
    event->releaseMouse();
    return 1;
  }
  if (cursorDragging) {
    cursorDragging = false;
    event->releaseMouse();
    event->notify(elementId, 8);
    return 1;
  }
  return 0;
}

bool suGuiwAnalyserView::isBusy() { return barDragging || bandDragging || cursorDragging; }

bool suGuiwAnalyserView::releasePresses() {
  // Left set, the next hover would drag on: a band handle would move the
  // workstation's filter with no button held.
  if (barDragging) rangeBar.scroll.endDrag();
  if (bandDragging) display.endMarkerDrag();
  barDragging = false;
  bandDragging = false;
  cursorDragging = false;
  return true;
}
