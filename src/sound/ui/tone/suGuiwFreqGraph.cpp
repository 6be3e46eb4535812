/*
 * Draws a frequency graph with a read-out, a label strip and an optional range bar, and runs four
 * kinds of drag: range, grid, scale and filter handle. A press picks one by button, place and edit
 * mode and raises its flag; moves and the release follow that flag, and releasePresses drops all
 * four. Levels map to heights and back through the edit state's curve, and snapping uses its grid
 * step. The setters for the bound objects only store pointers, and each may be null.
 */
#include "suGuiwFreqGraph.h"

#include <cmath>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoScrollBar.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suVoiceSetup.h"
#include "suWs.h"

namespace {
const char* const kFreqGraphTag = "suGuiwFreqGraph";

// Frequency over the grid step for the read-out; 0 for a step that is
// not above 0, which has no grid to count in.
double freqGraphGridCount(double hz, double step) { return step > 0.0 ? hz / step : 0.0; }
}  // namespace

suGuiwFreqGraph::suGuiwFreqGraph()
    : levelFactor(1.0),
      editMode(kModeMarker),
      rangeBarShown(false),
      workstation(nullptr),
      host(nullptr),
      editState(nullptr),
      layerSet(nullptr),
      currentLayer(0),
      pointerFrequency(0.0),
      pointerSnapped(0.0),
      pointerLevel(0.0),
      pointerHeight(0.0),
      gridDragging(false),
      gridStartFrequency(0.0),
      gridCurrentFrequency(0.0),
      gridSemitones(0.0),
      scaleDragging(false),
      scaleStartFrequency(0.0),
      scaleCurrentFrequency(0.0),
      scaleValue(0.0),
      scaleValueAtPress(0.0),
      scaleExponent(0.0),
      rangeDragging(false),
      bandDragging(false) {
  // The axis is in Hz; the area shows the model's visible stretch.
  area.setLinearRange(0.0, 20000.0);
}

suGuiwFreqGraph::~suGuiwFreqGraph() {}

bool suGuiwFreqGraph::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  area.setOwner(colours);
  return rangeBar.setOwner(colours);
}

bool suGuiwFreqGraph::onLayout() {
  qoScrollBar& model = rangeBar.scroll;
  // The bar shows only while the model's total exceeds its page, so a page equal to the total
  // hides it.
  rangeBarShown = model.total > 0 && model.total > model.page;
  const int bar = rangeBarShown ? rangeBar.preferredHeight(nullptr) : 0;
  const int x = rect.x;
  const int y = rect.y;
  const int w = rect.width;
  const int h = rect.height;
  // The parts stack up from the bottom edge: bar, label strip, graph. A hidden bar has height 0,
  // so the label strip then sits on the bottom edge.
  area.setBounds(x, y, w, h - kLabelStripHeight - bar);
  labelStrip = qoRect(x, y + h - kLabelStripHeight - bar, w, kLabelStripHeight);
  return rangeBar.setBounds(x, y + h - bar, w, bar);
}

bool suGuiwFreqGraph::drawAt(qoDraw* draw, int, int, int, int) { return drawGraph(draw); }

// ---- the level mapping

double suGuiwFreqGraph::levelCurve() const { return editState ? editState->levelCurve : 0.0; }

double suGuiwFreqGraph::gridStep() const { return editState ? editState->gridStep : 0.0; }

double suGuiwFreqGraph::heightOfLevel(double level) const {
  const double r = levelCurve();
  // Without a curve there is nothing to divide by, and every level gets the same height. With r =
  // -2 and factor 1, level 1 gives about 0.684 and level 0 gives 0.
  if (r == 0.0) return levelFactor;
  return 1.0 - std::pow(10.0, levelFactor * level / r);
}

double suGuiwFreqGraph::levelOfHeight(double height) const {
  // At height 1 and above the logarithm has no finite value, and a factor of 0 cannot be divided
  // by. These cases and a NaN height read as full level.
  if (!(height < 1.0) || levelFactor == 0.0) return 1.0;
  // With r = -2 and factor 1, height 0.5 gives -2 x -0.301 = 0.602, and heightOfLevel(0.602) leads
  // back to 0.5.
  const double level = levelCurve() * std::log10(1.0 - height) / levelFactor;
  // The negated test also catches NaN. A curve of 0 ends here too, with level 0.
  if (!(level > 0.0)) return 0.0;
  return level > 1.0 ? 1.0 : level;
}

// ---- the virtual operations in their slot order

bool suGuiwFreqGraph::snapOn(qoCtrlEvent* event) {
  const bool fit = workstation && workstation->editorFlagA;
  const bool ctrl = event && (event->modifiers & qoCtrlEvent::kCtrl) != 0;
  // Ctrl reverses the workstation's setting for as long as it is held: it turns snapping off when
  // the flag is on, and on when it is off. A null event counts as Ctrl not held.
  return fit != ctrl;
}

double suGuiwFreqGraph::snappedFrequency(int x) {
  const double f = frequencyAt(x);
  const double step = gridStep();
  // No step to round to: dividing by it would give no frequency at all.
  if (!(step > 0.0) || !std::isfinite(step)) return f;
  // Adding half a step before cutting the fraction rounds to the nearest multiple. With a step of
  // 100, 1130 gives 11 and 1160 gives 12.
  const double n = std::trunc((f + step * 0.5) / step);
  // The lowest answer is one step and never 0: with a step of 100, a frequency of 30 gives 100.
  return n > 0.0 ? n * step : step;
}

double suGuiwFreqGraph::frequencyAt(int x) { return area.xToFreq(x); }

bool suGuiwFreqGraph::isAddMode() {
  // The grid and scale modes, which start drags of their own in onMouseDown, answer false.
  return editMode == kModeSelect || editMode == kModeMarker || editMode == kModeFormant;
}

bool suGuiwFreqGraph::isLayerDimmed(int layer, bool flag) {
  if (flag) return true;
  // The edit state can limit attention to the current layer, which dims the others whatever their
  // own flags say.
  return editState && editState->currentLayerOnly && layer != currentLayer;
}

suPartialGroup* suGuiwFreqGraph::layerAt(int index) const {
  return layerSet ? layerSet->at(index) : nullptr;
}

bool suGuiwFreqGraph::currentMarkersLocked() {
  const suPartialGroup* layer = layerAt(currentLayer);
  // A missing layer counts as locked, so a caller that heeds the answer does not go on to edit a
  // layer that is not there.
  return !layer || layer->aux1 != 0;
}

bool suGuiwFreqGraph::markersDimmed(int index) {
  const suPartialGroup* layer = layerAt(index);
  // Unlike the lock test this takes any layer's index, and it also dims layers that are merely not
  // current. The null check must come first because the flag is read from the layer.
  return !layer || isLayerDimmed(index, layer->aux1 != 0);
}

bool suGuiwFreqGraph::currentFormantsLocked() {
  const suPartialGroup* layer = layerAt(currentLayer);
  // The formant pair works like the marker pair but reads aux2, so the two can be locked
  // independently.
  return !layer || layer->aux2 != 0;
}

bool suGuiwFreqGraph::formantsDimmed(int index) {
  const suPartialGroup* layer = layerAt(index);
  return !layer || isLayerDimmed(index, layer->aux2 != 0);
}

bool suGuiwFreqGraph::setEditContext(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwFreqGraph::setHost(muiMain* value) {
  host = value;
  return true;
}

bool suGuiwFreqGraph::setTone(suVoiceSetup* state) {
  editState = state;
  return true;
}

bool suGuiwFreqGraph::setLayerSet(suPartialGroupList* layers) {
  layerSet = layers;
  return true;
}

bool suGuiwFreqGraph::setCurrentLayer(int index) {
  // The index is stored unchecked. It is looked up through layerAt at each use, and the users here
  // test the result for null.
  currentLayer = index;
  return true;
}

suFilterStage* suGuiwFreqGraph::bandStage() const {
  return editState ? editState->bandSource() : nullptr;
}

suFilterStage* suGuiwFreqGraph::stationFilter() const {
  // The result points inside the workstation and is fetched again for each use, so no stage
  // pointer is kept from one event to the next.
  return workstation ? &workstation->tap.filterStage : nullptr;
}

bool suGuiwFreqGraph::drawGraph(qoDraw* draw) {
  if (!draw) {
    traceLog("E:%s:%d\n", kFreqGraphTag, __LINE__);
    return false;
  }
  // Without an owner the colours a colour set starts with.
  static qoColorSet fallback;
  const qoColorSet& colours = owner ? *owner : fallback;
  const qoRect& a = area.rect;
  // The background goes first because everything later is drawn over it. The read-out comes after
  // the tone, so curves do not cover the text.
  draw->fillBox(a.x, a.y, a.width, a.height,
                colours.sound.backgroundLight, 0);
  const COLORREF grid = colours.sound.frequencyGrid;
  const double step = gridStep();
  // A step not above 0 has no lines (the area would never reach the top).
  if (step > 0.0) area.drawFrequencyGrid(draw, step, grid);
  // Level 1 goes through the same mapping as other levels, so the line follows the edit state's
  // curve.
  area.drawLevelLine(draw, heightOfLevel(1.0), grid);
  area.drawMarkers(draw, bandStage(), nullptr, stationFilter());
  if (editState) editState->drawTone(*draw, a.x, a.y, a.width, a.height, &colours);
  qoStr text;
  // A running drag replaces the pointer read-out with its own values. At a grid step of 110, a
  // current frequency of 440 shows as Grid:4.00.
  if (gridDragging) {
    text = strFormat("半音:%.02lf Grid:%.02lf (%.02lf - %.02lf Hz)", gridSemitones,
                     freqGraphGridCount(gridCurrentFrequency, step), gridStartFrequency,
                     gridCurrentFrequency);
  } else if (scaleDragging) {
    // The text shows the base raised to its exponent, not the base alone: 1.5 with exponent 2
    // reads x 2.25.
    text = strFormat("x %.02lf", std::pow(scaleValue, scaleExponent));
  } else {
    text = strFormat("Grid:%.02lf Hz:%.02lf level:%.04f",
                     freqGraphGridCount(pointerFrequency, step), pointerFrequency, pointerLevel);
  }
  draw->textAnchored(a.x + a.width - 4, a.y + 2, text, colours.sound.curve, 2, 0);
  if (rangeBarShown) {
    const qoRect& b = rangeBar.rect;
    rangeBar.drawAt(draw, b.x, b.y, b.width, b.height);
  }
  return true;
}

// No layout follows here, so the bar's visibility stays as it was. Calling setVisibleRange
// afterwards brings it up to date.
bool suGuiwFreqGraph::setRangeTotal(int hz) { return rangeBar.scroll.setTotal(hz); }

bool suGuiwFreqGraph::setVisibleRange(int start, int length) {
  qoScrollBar& model = rangeBar.scroll;
  model.setPosition(start);
  // As given: the model's own page setter would cut it to a total not yet set.
  model.page = length;
  // One end is widened to double before the sum, which keeps a large start plus length from
  // overflowing int.
  area.setLinearRange(start, (double)start + length);
  // The changed page may show or hide the bar, and the graph and label strip have to move with it.
  return onLayout();
}

qoScrollBar* suGuiwFreqGraph::rangeModel() { return &rangeBar.scroll; }

bool suGuiwFreqGraph::setEditMode(int mode) {
  editMode = mode;
  return true;
}

bool suGuiwFreqGraph::clearSelection(qoWin* window) {
  if (!window || !window->hwnd) return false;
  // Nothing in the graph changes here. The message is queued and the call returns before the
  // window handles it; true means only that it was posted.
  return PostMessageA(window->hwnd, WM_COMMAND, (WPARAM)elementId, (LPARAM)kSelectionCleared) != 0;
}

double suGuiwFreqGraph::cursorFrequency() { return pointerFrequency; }

double suGuiwFreqGraph::cursorLevel() { return pointerLevel; }

double suGuiwFreqGraph::cursorHeight() { return pointerHeight; }

// ---- pointer

int suGuiwFreqGraph::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // The secondary button is reported in every mode, before the other tests, and starts no drag.
  if (event->button == 2) {
    event->notify((WPARAM)elementId, (LPARAM)kSecondaryPress);
    return 1;
  }
  // The bar is tested before the edit mode, so the range can still be scrolled in grid and scale
  // mode.
  if (rangeBarShown && rangeBar.rect.contains(event->x, event->y)) {
    if (rangeBar.grab(event->x - rangeBar.rect.x, event->y - rangeBar.rect.y)) {
      rangeDragging = true;
      event->captureMouse();
    }
    return 1;
  }
  if (editMode == kModeGrid) {
    // A second press during the drag must not replace the start frequency that the moves measure
    // from.
    if (gridDragging) return 1;
    // Dividing by the area's factor makes the drag continue from the shift already in force. With
    // a factor of 2, a press at 880 stores 440, and a first move at the same place gives 12 x
    // log2(880 / 440) = 12 semitones.
    gridStartFrequency = area.xToFreqRaw(event->x) / area.factor;
    gridCurrentFrequency = gridStartFrequency;
    gridSemitones = area.transposition;
    gridDragging = true;
    event->captureMouse();
    return 1;
  }
  if (editMode == kModeScale) {
    // Without a layer the press is not used up: it falls through to the filter handles below.
    suPartialGroup* layer = layerAt(currentLayer);
    // Nothing to scale without a current layer.
    if (layer) {
      scaleStartFrequency = area.xToFreqRaw(event->x);
      scaleCurrentFrequency = scaleStartFrequency;
      scaleValue = layer->bands.stretchBase;
      // The value at the press is kept apart because each move multiplies it afresh, so repeated
      // moves do not compound.
      scaleValueAtPress = scaleValue;
      scaleExponent = layer->bands.stretchExponent;
      scaleDragging = true;
      event->captureMouse();
      return 1;
    }
  }
  // The hover is taken again here: a handle hovered before its filter went
  // off or its track went away is no longer there.
  if (area.hitMarkers(event->x, event->y, bandStage(), nullptr, stationFilter())) {
    area.beginMarkerDrag();
    bandDragging = true;
    event->captureMouse();
    return 1;
  }
  // A press that nothing took sets no flag and takes no capture.
  return 0;
}

int suGuiwFreqGraph::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (rangeDragging) {
    qoScrollBar& model = rangeBar.scroll;
    const int before = model.position;
    model.dragTo(rangeBar.rect.width, event->x - rangeBar.rect.x);
    if (model.position != before) {
      area.setLinearRange(model.position, (double)model.position + model.page);
      event->notify((WPARAM)elementId, (LPARAM)kRangeMoved);
    }
    return 1;
  }
  if (gridDragging) {
    gridCurrentFrequency = area.xToFreqRaw(event->x);
    // An octave is a factor of 2 and counts 12, so going from 440 to 660 gives about 7.02
    // semitones.
    gridSemitones = 12.0 * std::log2(gridCurrentFrequency / gridStartFrequency);
    event->notify((WPARAM)elementId, (LPARAM)kGridDragStep);
    return 1;
  }
  if (scaleDragging) {
    scaleCurrentFrequency = area.xToFreqRaw(event->x);
    // A press at 1000 with value 1.0 followed by a move to 1200 gives 1.2. A reading of 0 would
    // collapse the scale to nothing, so the previous value stays.
    if (scaleCurrentFrequency != 0.0)
      scaleValue = scaleCurrentFrequency / scaleStartFrequency * scaleValueAtPress;
    if (layerSet) layerSet->evaluateBands();
    event->notify((WPARAM)elementId, (LPARAM)kScaleDragStep);
    return 1;
  }
  if (bandDragging) {
    // The stages are passed in again at every move. A handle drag posts no notification to the
    // window, neither here nor at its end.
    area.dragMarker(event->x, bandStage(), nullptr, stationFilter());
    event->setCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return 1;
  }
  return 0;
}

int suGuiwFreqGraph::onMouseUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (rangeDragging) {
    rangeDragging = false;
    rangeBar.scroll.endDrag();
    event->releaseMouse();
    event->notify((WPARAM)elementId, (LPARAM)kRangeReleased);
    return 1;
  }
  // Grid and scale drags end without a notification of their own. The values of the last step stay
  // in their fields.
  if (gridDragging || scaleDragging) {
    gridDragging = false;
    scaleDragging = false;
    event->releaseMouse();
    return 1;
  }
  if (bandDragging) {
    bandDragging = false;
    area.endMarkerDrag();
    event->releaseMouse();
    return 1;
  }
  return 0;
}

bool suGuiwFreqGraph::isBusy() {
  return rangeDragging || gridDragging || scaleDragging || bandDragging;
}

bool suGuiwFreqGraph::releasePresses() {
  // The flags show which inner drags are still open, so they are read before being cleared. Values
  // already reached are kept, nothing is posted, and releasing the capture is left to the caller.
  if (rangeDragging) rangeBar.scroll.endDrag();
  if (bandDragging) area.endMarkerDrag();
  rangeDragging = false;
  gridDragging = false;
  scaleDragging = false;
  bandDragging = false;
  return true;
}
