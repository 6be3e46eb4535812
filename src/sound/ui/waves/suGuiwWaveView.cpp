#include "suGuiwWaveView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoNumeric.h"
#include "qoPoint.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suGuiwFadeTool.h"
#include "suGuiwMarkerDlg.h"
#include "waveOpContext.h"
#include "suWaveEditOp.h"
#include "suWs.h"
#include "qoValueText.h"
#include "sampleType.h"
#include "suWaveData.h"
#include "suWaveSelection.h"
#include "suWaveStrip.h"
#include "waveBeatPoint.h"
#include "waveSample.h"
#include "waveSampleList.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"

namespace {

const char* const suGuiwWaveViewTag = "suGuiwWaveView";

// One computed line of a beat grid: the beat index and the sample offset
// from the grid's start (the base's beat and frame), its bar, its x and
// whether a bar starts there. The grid owns its lines through its beat
// points and deletes them when they are computed again.
class suGuiwWaveViewGridLine : public waveBeatPoint {
public:
  suGuiwWaveViewGridLine(int32_t beatIndex, int32_t offset, int32_t barNumber, int lineX, bool barStart)
      : waveBeatPoint(beatIndex, offset), bar(barNumber), x(lineX), firstOfBar(barStart) {}
  int32_t bar;
  int x;
  bool firstOfBar;
};

bool suGuiwWaveViewFinitePositive(double v) { return std::isfinite(v) && v > 0.0; }

// Beats per bar and the label beat of a grid are kept in the landed
// record's editor byte and current beat.
int suGuiwWaveViewBeatsPerBar(const waveSampleSet& grid) { return grid.keptByte; }
int suGuiwWaveViewLabelBeat(const waveSampleSet& grid) { return grid.beatIndex; }
// The grid ends at the next enabled grid; -1 runs to the wave's end.
int32_t suGuiwWaveViewGridEnd(const waveSampleSet& grid) { return grid.hasNext ? grid.nextPosition : -1; }

suGuiwWaveViewGridLine* suGuiwWaveViewLine(const waveSampleSet& grid, int index) {
  return static_cast<suGuiwWaveViewGridLine*>(grid.pointAt(index));
}

}  // namespace

suGuiwWaveView::suGuiwWaveView()
    : markerNameFromFile(false),
      activeTool(nullptr),
      sampleRate(44100.0),
      typeCode(5),
      bytesPerFrame(sampleTypeFrameBytes(5)),
      waveStrip(nullptr),
      spectrumStrip(nullptr),
      lowestFrequency(0.0),
      highestFrequency(0.0),
      selectionModel(nullptr),
      markerList(nullptr),
      gridList(nullptr),
      workstation(nullptr),
      currentMarker(nullptr),
      currentGrid(nullptr),
      rangeBarShown(false),
      editable(false),
      gridMode(false),
      gridPointsMode(false),
      split(false),
      markersShown(false),
      fitItems(false),
      scrollToPlayItem(false),
      pressRecordsTarget(false),
      trackSettingsItem(false),
      externalFileItem(false),
      stretchFirstTempo(false),
      stretchSecondTempo(false),
      markerEditLocked(false),
      x0(0),
      areaWidth(0),
      waveTop(0),
      areaHeight(0),
      formHeight(0),
      lowerHeight(0),
      splitFormHeight(0),
      splitGap(2),
      editedMarker(nullptr),
      editedEdge(kEdgeNone),
      edgeDragging(false),
      hoverGrid(nullptr),
      hoverGridLine(-1),
      pressX(0),
      pressY(0),
      pointerSample(0),
      pointerFractionX(0.0),
      pointerFractionY(0.0),
      zoneCode(0),
      selecting(false),
      panning(false),
      rangeBarDragging(false),
      panScroll(0),
      edgeGrabOffset(0),
      gridDragging(false),
      stretchHover(nullptr),
      stretchHoverUsable(false),
      stretchGrid(nullptr),
      stretchPressX(0),
      stretchSavedTempo(0.0),
      stretching(false),
      handleDragging(false),
      targetSelection(false),
      targetMarker(nullptr),
      targetCursor(false),
      targetCursorSample(0),
      pressedMarker(nullptr),
      pressedGrid(nullptr),
      pressedModelDrag(false),
      handleKind(0),
      handleFraction(0.0),
      handleGrabOffset(0),
      handleColour(0),
      handleShape(1),
      handleSize(kHandleSize),
      recordingLimit(0),
      recordedFrames(0) {}

suGuiwWaveView::~suGuiwWaveView() { removeTool(); }

bool suGuiwWaveView::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  return rangeBar.setOwner(colours);
}

bool suGuiwWaveView::setState(bool on) { return setReadOnly(on); }

bool suGuiwWaveView::setReadOnly(bool on) {
  readOnly = on;
  return true;
}

COLORREF suGuiwWaveView::fieldColour(int n, COLORREF fallback) const {
  return owner ? owner->fieldColour(n) : fallback;
}

// ---- layout -------------------------------------------------------------

void suGuiwWaveView::placeArea() {
  x0 = rect.x + kScaleColumn;
  areaWidth = rect.width - kScaleColumn;
  waveTop = rect.y + kRulerBand;
  areaHeight = rect.height - kRulerBand - kBottomMargin - rangeBarHeight();
  formHeight = split ? splitFormHeight : areaHeight;
  lowerHeight = split ? rect.height - rangeBarHeight() - splitGap - kBottomMargin - formHeight - kRulerBand : 0;
}

void suGuiwWaveView::placeSelection() {
  if (selectionModel) selectionModel->setView(x0, waveTop, std::max(0, drawWidth()), areaHeight, &rangeBar.scroll);
}

bool suGuiwWaveView::layout() {
  placeArea();
  placeSelection();
  if (waveStrip) waveStrip->resize(areaWidth, formHeight);
  if (split && spectrumStrip) spectrumStrip->resize(areaWidth, lowerHeight);
  const int barHeight = rangeBarHeight();
  qoRect bar(rect.x, rect.y + rect.height - barHeight, rect.width, barHeight);
  return rangeBar.setRect(bar);
}

bool suGuiwWaveView::onLayout() { return layout(); }

int suGuiwWaveView::rangeBarHeight() const { return rangeBarVisible() ? kRangeBarHeight : 0; }

bool suGuiwWaveView::rangeBarVisible() const {
  return rangeBarShown && (split || rangeBar.scroll.page < rangeBar.scroll.total);
}

bool suGuiwWaveView::setSplitHeights(int waveform, int gap) {
  splitFormHeight = waveform;
  splitGap = gap;
  return layout();
}

int suGuiwWaveView::waveformHeight() const { return formHeight; }
int suGuiwWaveView::splitWaveformHeight() const { return splitFormHeight; }
int suGuiwWaveView::lowerPanelHeight() const { return lowerHeight; }

qoRect suGuiwWaveView::waveRect() const { return qoRect(x0, waveTop, areaWidth, areaHeight); }

bool suGuiwWaveView::waveAreaTo(qoRect* out) const {
  if (!out) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  return out->set(x0, waveTop, areaWidth, formHeight);
}

// ---- attachments and options ---------------------------------------------

bool suGuiwWaveView::setWorkstation(suWs* station) {
  workstation = station;
  return true;
}

bool suGuiwWaveView::setWaveStrip(suWaveStrip* strip) {
  waveStrip = strip;
  return layout();
}

bool suGuiwWaveView::setSpectrumStrip(suWaveStrip* strip, double lowest, double highest) {
  spectrumStrip = strip;
  lowestFrequency = lowest;
  highestFrequency = highest;
  return layout();
}

bool suGuiwWaveView::setSelectionModel(suWaveSelection* model) {
  selectionModel = model;
  return layout();
}

bool suGuiwWaveView::setMarkerList(waveSampleList* list) {
  markerList = list;
  if (!list) {
    editedMarker = nullptr;
    editedEdge = kEdgeNone;
    currentMarker = nullptr;
  }
  return true;
}

bool suGuiwWaveView::setGridList(waveSampleSetList* list) {
  gridList = list;
  if (!list) {
    hoverGrid = nullptr;
    hoverGridLine = -1;
    currentGrid = nullptr;
  }
  return true;
}

bool suGuiwWaveView::forgetRemoved(waveOpContext& ctx) {
  const int n = ctx.removedSampleCount();
  auto gone = [&](const void* object) {
    for (int i = 0; object && i < n; ++i)
      if (ctx.removedSampleAt(i) == object) return true;
    return false;
  };
  if (gone(editedMarker)) clearMarkerHit();
  if (gone(targetMarker)) clearMenuTarget();
  if (gone(pressedMarker)) pressedMarker = nullptr;
  if (gone(currentMarker)) currentMarker = nullptr;
  if (ctx.removedSampleSetCount() > 0) {
    clearGridHover();
    pressedGrid = nullptr;
    stretchHover = nullptr;
    stretchGrid = nullptr;
    currentGrid = nullptr;
  }
  return true;
}

bool suGuiwWaveView::takeCurrentItems(suWaveData* wave) {
  currentMarker = wave ? wave->currentMark : nullptr;
  currentGrid = wave ? wave->currentSet : nullptr;
  return true;
}

bool suGuiwWaveView::setFormat(double rate, int code) {
  sampleRate = rate;
  typeCode = code;
  bytesPerFrame = sampleTypeFrameBytes(code);
  return true;
}

bool suGuiwWaveView::setRangeBarShown(bool on) {
  rangeBarShown = on;
  return layout();
}

bool suGuiwWaveView::setEditable(bool on) {
  editable = on;
  if (!on && selectionModel) selectionModel->hasSelection = false;
  return true;
}

bool suGuiwWaveView::setGridMode(bool on) {
  gridMode = on;
  return true;
}

bool suGuiwWaveView::setGridPointsMode(bool on) {
  gridPointsMode = on;
  return true;
}

bool suGuiwWaveView::setLowerPanelShown(bool on) {
  split = on;
  return layout();
}

bool suGuiwWaveView::setMarkerEditLocked(bool on) {
  markerEditLocked = on;
  return true;
}

// ---- time window -----------------------------------------------------------

bool suGuiwWaveView::setTotalSamples(int32_t total) {
  rangeBar.scroll.setTotal(std::max<int32_t>(0, total));
  rangeBar.scroll.fitPage();
  return layout();
}

int32_t suGuiwWaveView::totalSamples() const { return rangeBar.scroll.total; }

bool suGuiwWaveView::setScrollPosition(int32_t position) {
  rangeBar.scroll.setPosition(position);
  rangeBar.scroll.clampPosition();
  return true;
}

int32_t suGuiwWaveView::scrollPosition() const { return rangeBar.scroll.position; }

bool suGuiwWaveView::setVisibleSamples(int32_t visible) {
  rangeBar.scroll.setPage(std::max<int32_t>(0, visible));
  return layout();
}

int32_t suGuiwWaveView::visibleSamples() const { return rangeBar.scroll.page; }

bool suGuiwWaveView::ensureVisible(int32_t s, bool force) {
  const qoScrollBar& scroll = rangeBar.scroll;
  if (!force && s >= scroll.position && (int64_t)s < (int64_t)scroll.position + scroll.page) return true;
  return setScrollPosition(s - scroll.page / 10);
}

// ---- mapping -------------------------------------------------------------

int suGuiwWaveView::stripWidth() const { return waveStrip ? drawWidth() : 0; }

int suGuiwWaveView::drawWidth() const {
  const int32_t zoom = waveStrip ? waveStrip->columns : 0;
  const int32_t frames = rangeBar.scroll.total;
  // An image zoomed out past the wave's end shows the wave at the zoom's
  // scale at the left of the area.
  if (waveStrip && zoom > 0 && zoom >= frames) return (int)((double)areaWidth * frames / zoom);
  return areaWidth;
}

int suGuiwWaveView::xOfSample(int32_t s) const {
  const int32_t visible = rangeBar.scroll.page;
  if (rect.width <= 0 || visible <= 0) return 0;
  const double x = x0 + ((double)s - rangeBar.scroll.position) * drawWidth() / visible;
  // Samples far outside a narrow window stay within what an int holds.
  return (int)std::max(-1.0e9, std::min(x, 1.0e9));
}

int32_t suGuiwWaveView::sampleAtX(int x) const {
  const int w = drawWidth();
  const qoScrollBar& scroll = rangeBar.scroll;
  if (rect.width <= 0 || w <= 0 || scroll.total <= 0) return 0;
  const double s = scroll.position + (double)scroll.page * (x - x0) / w;
  if (!(s > 0.0)) return 0;
  return (int32_t)std::min<double>(s, scroll.total - 1);
}

int32_t suGuiwWaveView::sampleAtAreaX(int x) const {
  const qoScrollBar& scroll = rangeBar.scroll;
  if (scroll.page <= 0 || areaWidth <= 0 || scroll.total <= 0) return 0;
  const double s = scroll.position + (double)scroll.page * (x - x0) / areaWidth;
  if (!(s > 0.0)) return 0;
  return (int32_t)std::min<double>(s, scroll.total - 1);
}

int suGuiwWaveView::clampToArea(int x) const { return std::max(x0, std::min(x, x0 + areaWidth - 1)); }

int suGuiwWaveView::xOfFraction(double f) const {
  const int x = x0 + (int)(areaWidth * f);
  return std::max(rect.x, std::min(x, rect.x + rect.width - 1));
}

double suGuiwWaveView::zoomRatio() const {
  const qoScrollBar& scroll = rangeBar.scroll;
  return scroll.total > 0 ? (double)scroll.page / scroll.total : 0.0;
}

bool suGuiwWaveView::hasSelection() const { return selectionModel && selectionModel->hasSelectionOrCursor(); }

bool suGuiwWaveView::hasNoSelection() const { return !hasSelection(); }

bool suGuiwWaveView::pointInSelection(int x, int y) const {
  if (!selectionModel || !selectionModel->hasSelection) return false;
  int left = 0, width = 0;
  if (!selectionModel->pixelRange(&left, &width, 1, 2)) return false;
  return x >= left && x < left + width && y >= waveTop && y < waveTop + areaHeight;
}

// ---- drawing: frame, content, ruler, scales --------------------------------

bool suGuiwWaveView::drawBackground(qoDraw* dc) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  const COLORREF ground = fieldColour(kBackgroundField, 0x323232);
  dc->fillBox(rect.x, rect.y, rect.width, rect.height, ground, 0);
  const COLORREF dark = colorAddClamped(ground, -50);
  const COLORREF light = colorAddClamped(ground, 50);
  const int right = rect.x + rect.width - 1;
  const int bottom = rect.y + rect.height - 1;
  dc->line(rect.x, rect.y, right, rect.y, dark);
  dc->line(rect.x, rect.y, rect.x, bottom, dark);
  dc->line(rect.x, bottom, right, bottom, light);
  dc->line(right, rect.y, right, bottom, light);
  return true;
}

qoStr suGuiwWaveView::formatName(int code) const {
  static const char* const names[] = {"8 ﾋﾞｯﾄ",          "16 ﾋﾞｯﾄ",          "24 ﾋﾞｯﾄ",
                                      "32 ﾋﾞｯﾄ(float)",   "64 ﾋﾞｯﾄ(float)",   "8 ﾋﾞｯﾄ ｽﾃﾚｵ",
                                      "16 ﾋﾞｯﾄ ｽﾃﾚｵ",     "24 ﾋﾞｯﾄ ｽﾃﾚｵ",     "32 ﾋﾞｯﾄ(float) ｽﾃﾚｵ",
                                      "64 ﾋﾞｯﾄ(float) ｽﾃﾚｵ"};
  return code >= 1 && code <= 10 ? qoStr(names[code - 1]) : qoStr("");
}

bool suGuiwWaveView::drawContent(qoDraw* dc) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  if (!waveStrip) return true;
  drawRuler(dc, drawWidth());
  drawAmplitudeScale(dc);
  waveStrip->paint(dc, x0, waveTop);
  if (split) {
    if (!spectrumStrip) return true;
    drawFrequencyScale(dc);
    spectrumStrip->paint(dc, x0, waveTop + formHeight + splitGap);
  }
  const qoStr status = strFormat("%d Hz %s", (int)sampleRate, formatName(typeCode).text());
  const qoSize size = dc->textSize(status);
  dc->textOut(x0 + areaWidth - size.width - 4, waveTop + formHeight - 2 * size.height - 2, status,
              fieldColour(kStatusField, 0x32C8FF));
  return true;
}

bool suGuiwWaveView::drawRuler(qoDraw* dc, int width) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  const COLORREF text = fieldColour(kTextField, 0xC8C8C8);
  const int top = rect.y;
  const int baseline = rect.y + kRulerBaseline;
  if (recordingText.length() > 0) {
    const qoSize size = dc->textSize(recordingText);
    dc->textOut(x0, top + (kRulerBand - size.height) / 2, recordingText, text);
    if (recordingLimit > 0 && owner)
      owner->drawProgress(dc, x0 + size.width + 4, top + 7, 80, 10, recordedFrames, recordingLimit, 0);
    return true;
  }
  // A rate that is no positive number has no time scale: it shows as an
  // empty ruler.
  if (width <= 0 || !suGuiwWaveViewFinitePositive(sampleRate)) {
    dc->line(x0, top, x0, baseline, text);
    dc->textOut(x0 + 4, top, "0 ms", text);
    return true;
  }
  const double ms = 1000.0 / sampleRate;
  const double spanMs = rangeBar.scroll.page * ms;
  const double startMs = rangeBar.scroll.position * ms;
  if (!(spanMs >= 1.0) || !(spanMs < 9.0e15) || !(startMs < 9.0e15)) return true;
  const int64_t V = (int64_t)spanMs;
  const int64_t S = (int64_t)startMs;
  const int64_t E = S + V;
  int64_t step = 1;
  for (int64_t p = (int64_t)std::log10((double)V); p > 0; --p) step *= 10;
  // log10 may round a power of ten down or up by one ulp.
  while (step * 10 <= V) step *= 10;
  while (step > V) step /= 10;
  const int64_t minor = step / 10;
  if (minor == 0) return true;
  const int right = rect.x + rect.width;
  auto tickX = [&](int64_t t) { return x0 + (int)((int64_t)width * (t - S) / V); };
  auto ticks = [&](int64_t every, int length) {
    for (int64_t t = S - S % every; t <= E - E % every; t += every) {
      const int x = tickX(t);
      if (x < x0) continue;
      dc->line(x, baseline - length, x, baseline, text);
    }
  };
  ticks(minor, 4);
  ticks(minor * 5, 8);
  const int64_t totalMs = (int64_t)(rangeBar.scroll.total * ms);
  const int longest = dc->textSize(millisecondsText((int)std::min<int64_t>(totalMs, INT32_MAX))).width;
  int64_t labelStep = minor * 5;
  while ((int64_t)width * labelStep / V <= longest + 4 && labelStep < V * 4) labelStep *= 2;
  for (int64_t t = S - S % labelStep; t <= E - E % labelStep; t += labelStep) {
    const int x = tickX(t);
    if (x < x0) continue;
    dc->line(x, baseline - 22, x, baseline, text);
    const qoStr label = millisecondsText((int)std::min<int64_t>(t, INT32_MAX));
    if (x + 4 + dc->textSize(label).width < right) dc->textOut(x + 4, baseline - 22, label, text);
  }
  return true;
}

bool suGuiwWaveView::drawAmplitudeScale(qoDraw* dc) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  static const double splitValues[] = {0.0, 1.0};
  static const double fine[] = {-1.0, -0.5, 0.0, 0.5, 1.0};
  static const double medium[] = {-1.0, 0.0, 1.0};
  static const double coarse[] = {-1.0, 1.0};
  const double* values = coarse;
  int count = 2;
  if (split) {
    values = splitValues;
  } else if (formHeight >= 100) {
    values = fine;
    count = 5;
  } else if (formHeight >= 50) {
    values = medium;
    count = 3;
  }
  const COLORREF text = fieldColour(kTextField, 0xC8C8C8);
  const int tickLeft = rect.x + 34;
  const int tickRight = rect.x + 38;
  const int h = formHeight;
  for (int i = 0; i < count; ++i) {
    const int y = waveTop + h / 2 - (int)((h / 2) * values[i]);
    dc->line(tickLeft, y, tickRight, y, text);
    dc->textAnchored(tickLeft - 4, y, strFormat("%.01lf", values[i]), text, 2, 4);
  }
  return true;
}

bool suGuiwWaveView::drawFrequencyScale(qoDraw* dc) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  if (!spectrumStrip) return true;
  static const double fine[] = {0.0, 0.25, 0.5, 0.75, 1.0};
  static const double medium[] = {0.0, 0.5, 1.0};
  static const double coarse[] = {0.0, 1.0};
  const int h = lowerHeight;
  const double* fractions = h >= 100 ? fine : h >= 50 ? medium : coarse;
  const int count = h >= 100 ? 5 : h >= 50 ? 3 : 2;
  const int top = waveTop + formHeight + splitGap;
  const COLORREF text = fieldColour(kTextField, 0xC8C8C8);
  const int tickLeft = rect.x + 34;
  for (int i = 0; i < count; ++i) {
    const double f = fractions[i];
    const int y = top + h - (int)(h * f);
    const double hz = lowestFrequency + (highestFrequency - lowestFrequency) * f;
    qoStr label;
    if (hz >= 10000.0) label = strFormat("%dk", (int)(hz / 1000.0));
    else if (hz >= 1000.0) label = strFormat("%.1lfk", hz / 1000.0);
    else label = strFormat("%d", (int)hz);
    dc->line(tickLeft, y, tickLeft + 4, y, text);
    dc->textAnchored(tickLeft - 4, y, label, text, 2, 4);
  }
  return true;
}

// ---- drawing: the control, markers and grids --------------------------------

bool suGuiwWaveView::drawAt(qoDraw* dc, int x, int y, int, int) {
  if (x == rect.x && y == rect.y) return draw(dc);
  // The owner draws the view elsewhere (an offset surface): the geometry
  // follows for the call, the images keep their size.
  const qoRect kept = rect;
  rect.set(x, y, kept.width, kept.height);
  placeArea();
  placeSelection();
  qoRect bar(rect.x, rect.y + rect.height - rangeBarHeight(), rect.width, rangeBarHeight());
  rangeBar.rect = bar;
  const bool drawn = draw(dc);
  rect = kept;
  placeArea();
  placeSelection();
  rangeBar.rect.set(rect.x, rect.y + rect.height - rangeBarHeight(), rect.width, rangeBarHeight());
  return drawn;
}

bool suGuiwWaveView::draw(qoDraw* dc) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  if (markerList && markersShown) drawMarkersAndGrids(dc);
  // An active edit tool draws the selection area itself.
  if (activeTool) activeTool->draw(dc);
  else if (selectionModel) selectionModel->drawSelection(dc, fieldColour(kSelectionField, 0x503232));
  if (handleKind != 0 && handleFraction >= 0.0 && handleFraction < 1.0) {
    if (handleShape == 1) drawPositionLine(dc, handleFraction, "", handleColour);
    else if (handleShape == 2) drawPositionSquare(dc, handleFraction, "", handleColour, handleSize);
  }
  if (rangeBarVisible()) rangeBar.drawAt(dc, rangeBar.rect.x, rangeBar.rect.y, rangeBar.rect.width, rangeBar.rect.height);
  return true;
}

bool suGuiwWaveView::drawMarkersAndGrids(qoDraw* dc) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  const int left = x0;
  const int right = x0 + areaWidth - 1;
  const int top = waveTop + 1;
  const int bottom = waveTop + areaHeight - 1;
  if (right < left || bottom < top) return true;
  const qoRect band(left, top, right - left + 1, bottom - top + 1);
  const int labelY = waveTop + formHeight - 4 - dc->textSize("あ").height / 2;
  if (gridList) {
    for (int i = 0; i < gridList->count(); ++i) {
      waveSampleSet* grid = gridList->at(i);
      if (grid && grid->enabled) drawGrid(dc, grid, band);
    }
  }
  if (!markerList) return true;
  const COLORREF markerColour = fieldColour(kMarkerField, 0xFFFFFF);
  const COLORREF highlight = fieldColour(kHighlightField, 0xFA7832);
  const COLORREF loopColour = fieldColour(kLoopLineField, 0x3296FF);
  for (int i = 0; i < markerList->count(); ++i) {
    waveSample* marker = markerList->at(i);
    if (!marker) continue;
    const bool underEdit = marker == editedMarker;
    const COLORREF colour = underEdit ? highlight : markerColour;
    const int x = xOfSample(marker->startFrame);
    if (marker->hasEnd) {
      const int endX = xOfSample(marker->endFrame);
      if (endX < left || x > right) continue;
      const int a = std::max(x, left);
      const int b = std::min(endX, right);
      if (marker->looped && !gridMode) {
        const int loopX = xOfSample(marker->loopStart);
        if (loopX >= left && loopX <= right) dc->dashedLine(loopX, top, loopX, bottom, loopColour, 4, 4);
      }
      dc->fillBox(a, top, b - a + 1, bottom - top + 1, kRangeTint, 2);
      if (underEdit && !marker->locked && !gridMode && editedEdge != kEdgeNone) {
        const int32_t edgeSample = editedEdge == kEdgeStart ? marker->startFrame
                                   : editedEdge == kEdgeEnd ? marker->endFrame
                                                            : marker->loopStart;
        const int edgeX = xOfSample(edgeSample);
        if (edgeX >= left && edgeX <= right) dc->line(edgeX, top, edgeX, bottom, colour);
      }
    } else if (x >= left && x <= right && !gridMode) {
      dc->line(x, top, x, bottom, colour);
    }
    if (gridMode || x < left || x > right) continue;
    int nameX = x + 4;
    if (marker == currentMarker) {
      dc->fillArrowHeadH(x + 8, labelY, 3, colour);
      nameX = x + 11;
    }
    dc->textAnchored(nameX, labelY, marker->name, colour, 1, 4);
  }
  return true;
}

bool suGuiwWaveView::drawGrid(qoDraw* dc, waveSampleSet* grid, const qoRect& band) {
  if (!dc || !grid) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  const int top = band.y;
  const int bottom = band.y + band.height - 1;
  const int bandRight = band.x + band.width - 1;
  const COLORREF markerColour = fieldColour(kMarkerField, 0xFFFFFF);
  const COLORREF highlight = fieldColour(kHighlightField, 0xFA7832);
  const COLORREF text = fieldColour(kTextField, 0xC8C8C8);
  const int lines = grid->beatPoints.count();
  for (int i = 0; i < lines; ++i) {
    const suGuiwWaveViewGridLine* line = suGuiwWaveViewLine(*grid, i);
    if (!line) continue;
    const bool hovered = grid == hoverGrid && (gridPointsMode ? hoverGridLine == i : i == 0);
    COLORREF colour = line->firstOfBar ? (COLORREF)255 : (COLORREF)0xC8FF00;
    if (gridMode && i == 0) colour = markerColour;
    if (hovered) colour = highlight;
    int lineTop = top;
    if (line->firstOfBar && line->bar > 0) {
      const qoStr label = strFormat("%d", line->bar + 1);
      const qoSize size = dc->textSize(label);
      dc->textOut(line->x - size.width / 2, top, label, text);
      lineTop = top + size.height;
    }
    if (lineTop <= bottom) dc->line(line->x, lineTop, line->x, bottom, colour);
  }
  if (!gridMode) return true;
  const int startX = xOfSample(grid->position);
  if (startX > bandRight || lines == 0) return true;
  const int labelY = waveTop + formHeight - 4 - dc->textSize("あ").height / 2;
  const int labelBeat = suGuiwWaveViewLabelBeat(*grid);
  const suGuiwWaveViewGridLine* labelLine = nullptr;
  for (int i = 0; i < lines && !labelLine; ++i) {
    const suGuiwWaveViewGridLine* line = suGuiwWaveViewLine(*grid, i);
    if (line && line->beat == labelBeat) labelLine = line;
  }
  const int labelX = labelLine ? labelLine->x : bandRight;
  const bool current = grid == currentGrid;
  if (labelBeat > 0) {
    const int from = std::max(startX, band.x);
    dc->dashedLine(from, labelY, current ? labelX + 7 : labelX, labelY, markerColour, 4, 4);
    dc->fillCircle(from, labelY, 3, markerColour);
  }
  int nameX = labelX + 4;
  if (current) {
    dc->fillArrowHeadH(labelX + 8, labelY, 3, markerColour);
    nameX = labelX + 11;
  }
  dc->textAnchored(nameX, labelY, grid->name, markerColour, 1, 4);
  return true;
}

bool suGuiwWaveView::refreshGrids() {
  if (!gridList) return true;
  for (int i = 0; i < gridList->count(); ++i) {
    waveSampleSet* grid = gridList->at(i);
    if (!grid) continue;
    if (grid->enabled) computeGridLines(grid, x0, x0 + areaWidth - 1);
    else grid->clearPoints();
  }
  return true;
}

bool suGuiwWaveView::computeGridLines(waveSampleSet* grid, int left, int right) {
  if (!grid) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  grid->clearPoints();
  if (left >= right) return true;
  const int32_t visible = rangeBar.scroll.page;
  const int width = drawWidth();
  if (rect.width <= 0 || visible <= 0 || width <= 0) return true;
  const int32_t start = grid->position;
  const int32_t end = suGuiwWaveViewGridEnd(*grid);
  if (end != -1) right = std::min(right, xOfSample(end));
  const double first = grid->tempo;
  const double second = grid->tempoChange ? grid->endTempo : first;
  const int beatsPerBar = suGuiwWaveViewBeatsPerBar(*grid);
  // Tempos that are no positive numbers, bars of no beats and beats
  // shorter than a sample (a rate of 0 among them) would never get past
  // the right edge or divide by nothing: such a grid has no lines.
  if (!suGuiwWaveViewFinitePositive(first) || !suGuiwWaveViewFinitePositive(second) || beatsPerBar < 1)
    return true;
  const double b1 = noteTypeScaled(sampleRate, grid->beatUnit, first);
  const double bFast = noteTypeScaled(sampleRate, grid->beatUnit, std::max(first, second));
  const double B = first / second;
  if (!std::isfinite(b1) || !std::isfinite(bFast) || !(b1 * std::min(1.0, B) >= 1.0)) return true;
  const double w = (end == -1 ? -1.0 - start : (double)end - start) - bFast;
  // A grid exactly one beat long leaves the change no span to run over.
  if (end != -1 && w == 0.0) return true;
  const double position = rangeBar.scroll.position;
  auto xAt = [&](double u) { return x0 + (int64_t)((start + u - position) * width / visible); };
  double u = 0.0;
  int64_t x = xAt(0.0);
  int previous = INT32_MIN;
  for (int64_t i = 0; x <= right; ++i) {
    if (x >= left) {
      const bool barStart = i % beatsPerBar == 0;
      if (barStart || previous < (int)x - 5) {
        auto* line = new (std::nothrow) suGuiwWaveViewGridLine(
            (int32_t)std::min<int64_t>(i, INT32_MAX), (int32_t)std::min(u, (double)INT32_MAX),
            (int32_t)std::min<int64_t>(i / beatsPerBar, INT32_MAX), (int)x, barStart);
        if (!line || !grid->addPoint(line)) {
          traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
          return false;
        }
      }
      previous = (int)x;
    }
    // A negative span (no end, or shorter than a beat) keeps the second
    // tempo's beat from the start on.
    if (w > 0.0 && u < w) u += b1 * std::pow(B, u / w);
    else u += b1 * B;
    x = xAt(u);
  }
  return true;
}

// ---- position marks ----------------------------------------------------------

bool suGuiwWaveView::drawPositionLine(qoDraw* dc, double fraction, qoStr label, COLORREF colour) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  const int x = xOfFraction(fraction);
  dc->line(x, waveTop, x, waveTop + areaHeight - 1, colour);
  if (label.length() > 0) {
    const int w = dc->textSize(label).width;
    if (x + 8 + w < rect.x + rect.width) dc->textOut(x + 8, waveTop, label, colour);
    else dc->textOut(x - 8 - w, waveTop, label, colour);
  }
  return true;
}

bool suGuiwWaveView::drawPositionSquare(qoDraw* dc, double fraction, qoStr, COLORREF colour, int size) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  const int x = xOfFraction(fraction);
  return dc->fillBox(x - size, waveTop, 2 * size + 1, 2 * size + 1, colour, 0);
}

bool suGuiwWaveView::drawRangeArrow(qoDraw* dc, double fraction1, double fraction2, qoStr label,
                                    COLORREF colour) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  const int th = dc->textSize("あ").height;
  const int a = std::max(xOfFraction(fraction1) + 4, x0 + 4);
  const int b = xOfFraction(fraction2) - 4;
  const int y = waveTop + 2 * th;
  dc->doubleArrowH(a, b, y, 4, colour);
  const qoSize size = dc->textSize(label);
  if (label.length() > 0 && b - a >= size.width)
    dc->textOut(a + (b - a - size.width) / 2, y - th - 4, label, colour);
  return true;
}

bool suGuiwWaveView::drawHarmonicTicks(qoDraw* dc, double fundamental, double top, COLORREF colour) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  if (!split) return true;
  const int regionTop = waveTop + formHeight + splitGap;
  const int regionHeight = lowerHeight;
  if (rect.x <= 0 || regionHeight <= 0) return true;
  // No positive fundamental and top: no harmonic ever reaches the panel.
  if (!suGuiwWaveViewFinitePositive(fundamental) || !suGuiwWaveViewFinitePositive(top)) return true;
  const int lastRow = regionTop + regionHeight - 1;
  auto tickY = [&](int n) {
    return regionTop + regionHeight - (int64_t)(regionHeight * (double)n * fundamental / top);
  };
  const int64_t firstY = tickY(1);
  // Harmonics less than a pixel apart: none is drawn.
  if (firstY > lastRow) return true;
  if (firstY < regionTop) return true;
  dc->line(rect.x - 14, (int)firstY, rect.x - 4, (int)firstY, colour);
  if (tickY(2) > firstY - 4) return true;
  for (int n = 2;; ++n) {
    const int64_t y = tickY(n);
    if (y < regionTop) break;
    if (y > lastRow) continue;
    dc->line(rect.x - 8, (int)y, rect.x - 4, (int)y, colour);
  }
  return true;
}

bool suGuiwWaveView::drawExternalFileLine(qoDraw* dc, suWaveData* wave, bool raise, COLORREF colour) {
  if (!dc) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  if (!wave || !wave->fileRef.isExternal()) return true;
  qoStr text = qoStr("外部ﾌｧｲﾙ：") + wave->fileRef.path.fileTitle();
  if (wave->fileRef.number != 0) text = text + strFormat(" ERR (%d)", wave->fileRef.number);
  const int margin = owner ? owner->unitSmall : 3;
  const int th = dc->textSize(text).height;
  int y = waveTop + areaHeight - margin - th;
  if (raise) y -= th;
  return dc->textOut(x0 + margin, y, text, colour);
}

// ---- recording status -------------------------------------------------------

bool suGuiwWaveView::clearRecordingStatus() {
  recordingLabel = "";
  recordingText = "";
  recordingLimit = 0;
  recordedFrames = 0;
  return true;
}

bool suGuiwWaveView::setRecordingLabel(qoStr text) {
  recordingLabel = text.length() > 0 ? text : qoStr("録音中");
  return true;
}

bool suGuiwWaveView::setRecordingLimit(int32_t frames) {
  recordingLimit = frames;
  return true;
}

bool suGuiwWaveView::setRecordedFrames(int32_t frames) {
  const int seconds = suGuiwWaveViewFinitePositive(sampleRate) ? (int)(frames / sampleRate) : 0;
  const double megabytes = (double)frames * bytesPerFrame / 1000000.0;
  qoStr text = recordingLabel;
  if (seconds < 60) text = text + strFormat(" %d 秒", seconds);
  else text = text + strFormat(" %d 分 %d 秒", seconds / 60, seconds % 60);
  recordingText = text + strFormat(" (%.1f MB)", megabytes);
  recordedFrames = frames;
  return true;
}

// ---- pointer -----------------------------------------------------------------

int suGuiwWaveView::post(qoCtrlEvent* event, int code) {
  if (event) event->notify((WPARAM)elementId, (LPARAM)code);
  return code;
}

// 0 arrow, 1 horizontal resize, 2 the application cursor; the workstation's
// when it has loaded them (it keeps no third one: the system's hand).
HCURSOR suGuiwWaveView::cursorOf(int which) const {
  if (which == 0 && workstation && workstation->arrowCursor) return (HCURSOR)workstation->arrowCursor;
  if (which == 1 && workstation && workstation->sizeCursor) return (HCURSOR)workstation->sizeCursor;
  return LoadCursor(nullptr, which == 0 ? IDC_ARROW : which == 1 ? IDC_SIZEWE : IDC_HAND);
}

bool suGuiwWaveView::trackPointer(int x, int y, bool shift) {
  if (!selecting) zoneCode = 0;
  if (areaWidth <= 0 || rect.height <= 0) return true;
  pointerSample = sampleAtX(x);
  if (!selecting) {
    if (shift) zoneCode = 2;
    else if (y < waveTop) zoneCode = 1;
    else if (y < waveTop + areaHeight) zoneCode = editable ? 2 : 1;
    else zoneCode = 1;
  }
  pointerFractionX = std::max(0.0, std::min((double)(x - x0) / areaWidth, 0.9999999));
  pointerFractionY = std::max(0.0, std::min((double)(y - rect.y) / rect.height, 1.0));
  return true;
}

bool suGuiwWaveView::isDragging() const { return selecting || edgeDragging || gridDragging || stretching; }

bool suGuiwWaveView::inWaveBand(int x, int y) const {
  if (isDragging()) return true;
  if (!rect.contains(x, y)) return false;
  if (rangeBarVisible() && rangeBar.rect.contains(x, y)) return false;
  return y >= waveTop && y < waveTop + areaHeight;
}

bool suGuiwWaveView::stretchModeOn() const { return stretchFirstTempo || stretchSecondTempo; }

int suGuiwWaveView::onMouseDown(qoCtrlEvent* event) {
  if (!event) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return 0;
  }
  const int x = event->x, y = event->y;
  trackPointer(x, y, (event->modifiers & qoCtrlEvent::kShift) != 0);
  if (rangeBarVisible() && rangeBar.rect.contains(x, y)) {
    rangeBar.onMouseDown(event);
    rangeBarDragging = true;
    event->captureMouse();
    return 1;
  }
  if (activeTool) {
    activeTool->onPress(event);
    return 0;
  }
  if (handleKind != 0) return beginHandleDrag(event);
  pressedMarker = nullptr;
  pressedGrid = nullptr;
  pressedModelDrag = false;
  if (event->button == 1) {
    if (!gridMode) {
      const int r = pressMarkerMode(event);
      if (r != 0 && r != kMarkerPressed) return r;
    } else {
      const int r = pressGridMode(event);
      if (r != 0) return r;
    }
  }
  if (event->button == 3) {
    pressX = x;
    pressY = y;
    panScroll = scrollPosition();
    panning = true;
    event->captureMouse();
    return 1;
  }
  if (event->button == 2 && pressRecordsTarget) {
    captureMenuTarget(x, y);
    return kMenuTargetTaken;
  }
  if (selectionModel) {
    if (selectionModel->grabbed != 0 || zoneCode == 2) {
      if (selectionModel->grabbed != 0) zoneCode = 2;
      selectionModel->onMouseDown(event);
    } else {
      selectionModel->reset();
    }
    pressedModelDrag = selectionModel->dragging;
  }
  selecting = true;
  event->captureMouse();
  return post(event, kSelectPressed);
}

int suGuiwWaveView::onMouseMove(qoCtrlEvent* event) {
  if (!event) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return 0;
  }
  const int x = event->x, y = event->y;
  if (rangeBarDragging) {
    rangeBar.onMouseMove(event);
    post(event, kWindowMoved);
    return 1;
  }
  if (panning) {
    const int64_t moved = (int64_t)panScroll + sampleAtAreaX(rect.x + pressX) - sampleAtAreaX(rect.x + x);
    setScrollPosition((int32_t)std::max<int64_t>(INT32_MIN, std::min<int64_t>(moved, INT32_MAX)));
    post(event, kWindowMoved);
    return 1;
  }
  if (activeTool) {
    activeTool->onMove(event);
    return 0;
  }
  if (selectionModel) {
    if (selectionModel->dragging) {
      selectionModel->onMouseMove(event);
      return 1;
    }
    if (!inWaveBand(x, y)) {
      selectionModel->grabbed = 0;
      return 0;
    }
    // The model follows a selection itself; only its end drags end the
    // handling here, so the view still reports the selection's moves.
    if (selectionModel->onMouseMove(event) == suWaveSelection::kEndDragged) return 1;
  }
  if (stretchModeOn()) {
    bool usable = false;
    stretchHover = hitGridSpan(x, y, &usable);
    stretchHoverUsable = stretchHover && usable;
    event->setCursor(cursorOf(stretchHoverUsable ? 1 : 0));
    if (selectionModel) selectionModel->grabbed = 0;
  } else {
    stretchHover = nullptr;
    stretchHoverUsable = false;
    setPointerCursor(event);
  }
  if (stretching) return dragGridStretch(event);
  if (handleDragging) return dragHandle(event);
  if (edgeDragging) return dragMarkerEdge(event);
  if (gridDragging) return dragGrid(event);
  if (stretchModeOn()) return 0;
  if (selectionModel) hoverGrid = hitGridLine(x, y, &hoverGridLine);
  if (selecting) {
    trackPointer(x, y, (event->modifiers & qoCtrlEvent::kShift) != 0);
    return post(event, kSelectMoved);
  }
  if (!rect.contains(x, y)) return 0;
  trackPointer(x, y, (event->modifiers & qoCtrlEvent::kShift) != 0);
  post(event, kHovered);
  hoverMarkerEdge(x, y, hasNoSelection());
  return editedMarker ? 1 : 0;
}

int suGuiwWaveView::onMouseUp(qoCtrlEvent* event) {
  if (!event) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return 0;
  }
  if (rangeBarDragging) {
    rangeBar.onMouseUp(event);
    rangeBarDragging = false;
    event->releaseMouse();
    post(event, kWindowMoveEnded);
    return 1;
  }
  if (panning) {
    panning = false;
    event->releaseMouse();
    post(event, kWindowMoveEnded);
    return 1;
  }
  if (activeTool) {
    activeTool->onRelease(event);
    return 0;
  }
  if (handleDragging) return endHandleDrag(event);
  if (stretching) return endGridStretch(event);
  setPointerCursor(event);
  if (edgeDragging) return endMarkerEdgeDrag(event);
  if (gridDragging) return endGridDrag(event);
  if (selectionModel) selectionModel->onMouseUp(event);
  if (!selecting) return 0;
  selecting = false;
  event->releaseMouse();
  return post(event, kSelectReleased);
}

int suGuiwWaveView::scrollTo(int steps) { return onWheel(steps); }

int suGuiwWaveView::onWheel(int steps) {
  // The samples of 40 pixels of the area, also at the wave's start (taken
  // from the control's left edge they would be none there and the wheel
  // could never leave the start).
  const int64_t step = areaWidth > 0 ? (int64_t)rangeBar.scroll.page * kWheelPixels / areaWidth : 0;
  const int64_t to = (int64_t)scrollPosition() + step * steps;
  setScrollPosition((int32_t)std::max<int64_t>(INT32_MIN, std::min<int64_t>(to, INT32_MAX)));
  return 1;
}

bool suGuiwWaveView::setPointerCursor(qoCtrlEvent* event) {
  if (!event || stretchModeOn()) return true;
  return event->setCursor(cursorOf(gridPointsMode && hoverGrid ? 2 : 0));
}

// ---- markers -------------------------------------------------------------------

waveSample* suGuiwWaveView::hitMarker(int x, int y, int* edge) {
  if (edge) *edge = kEdgeNone;
  if ((selectionModel && selectionModel->grabbed != 0) || !markersShown || !markerList) return nullptr;
  if (x < x0 || x >= rect.x + rect.width) return nullptr;
  const bool inBand = y >= waveTop + 1 && y < waveTop + areaHeight;
  auto edgeNear = [&](int32_t s, int kind, waveSample* m) {
    const int ex = xOfSample(s);
    if (std::abs(ex - x) > kGrabDistance) return false;
    edgeGrabOffset = ex - x;
    if (edge) *edge = kind;
    (void)m;
    return true;
  };
  for (int i = markerList->count() - 1; i >= 0; --i) {
    waveSample* m = markerList->at(i);
    if (!m) continue;
    if (m->hasEnd && markerEditLocked) continue;
    if (!inBand) continue;
    if (m->hasEnd) {
      if (m->looped) {
        const bool sameColumn = xOfSample(m->startFrame) == xOfSample(m->endFrame);
        if (!sameColumn && edgeNear(m->loopStart, kEdgeLoop, m)) return m;
        if (edgeNear(m->endFrame, kEdgeEnd, m)) return m;
        if (sameColumn && edgeNear(m->loopStart, kEdgeLoop, m)) return m;
      } else if (edgeNear(m->endFrame, kEdgeEnd, m)) {
        return m;
      }
    }
    if (edgeNear(m->startFrame, kEdgeStart, m)) return m;
  }
  if (!inBand) return nullptr;
  for (int i = markerList->count() - 1; i >= 0; --i) {
    waveSample* m = markerList->at(i);
    if (m && m->hasEnd && x >= xOfSample(m->startFrame) && x <= xOfSample(m->endFrame)) return m;
  }
  return nullptr;
}

bool suGuiwWaveView::clearMarkerHit() {
  editedMarker = nullptr;
  editedEdge = kEdgeNone;
  edgeGrabOffset = 0;
  edgeDragging = false;
  return true;
}

bool suGuiwWaveView::hoverMarkerEdge(int x, int y, bool allowed) {
  clearMarkerHit();
  if (allowed && !gridMode && editable) editedMarker = hitMarker(x, y, &editedEdge);
  return editedMarker != nullptr;
}

waveSample* suGuiwWaveView::editedMarkerObject() const { return editedMarker; }

waveSample* suGuiwWaveView::actionMarker() const { return targetMarker ? targetMarker : editedMarker; }

int suGuiwWaveView::pressMarkerMode(qoCtrlEvent* event) {
  hoverMarkerEdge(event->x, event->y, true);
  if (!editedMarker) return 0;
  pressedMarker = editedMarker;
  if (hasSelection() || gridMode) return kMarkerPressed;
  if (handleKind != 0) return beginHandleDrag(event);
  if (editedEdge != kEdgeNone && !editedMarker->locked) return beginMarkerEdgeDrag(event);
  return kMarkerPressed;
}

int suGuiwWaveView::beginMarkerEdgeDrag(qoCtrlEvent* event) {
  if (!editedMarker || editedEdge == kEdgeNone || markerEditLocked) return 0;
  edgeDragging = true;
  event->captureMouse();
  return post(event, kEdgeDragStarted);
}

int suGuiwWaveView::dragMarkerEdge(qoCtrlEvent* event) {
  trackPointer(event->x, event->y, false);
  if (editedMarker) {
    if (editedEdge == kEdgeStart) editedMarker->setStart(pointerSample);
    else if (editedEdge == kEdgeEnd) editedMarker->setEnd(pointerSample);
    else if (editedEdge == kEdgeLoop) editedMarker->setLoopStart(pointerSample);
  }
  return post(event, kEdgeDragMoved);
}

int suGuiwWaveView::endMarkerEdgeDrag(qoCtrlEvent* event) {
  edgeDragging = false;
  event->releaseMouse();
  return post(event, kEdgeDragEnded);
}

// ---- grids -----------------------------------------------------------------------

waveSampleSet* suGuiwWaveView::hitGridLine(int x, int y, int* line) {
  if (line) *line = -1;
  if (!gridList || !gridMode || !editable) return nullptr;
  if (y < waveTop + 1 || y > waveTop + areaHeight - 1) return nullptr;
  for (int g = gridList->count() - 1; g >= 0; --g) {
    waveSampleSet* grid = gridList->at(g);
    if (!grid) continue;
    for (int i = 0; i < grid->beatPoints.count(); ++i) {
      const suGuiwWaveViewGridLine* l = suGuiwWaveViewLine(*grid, i);
      if (l && std::abs(l->x - x) <= kGrabDistance) {
        if (line) *line = i;
        return grid;
      }
    }
  }
  return nullptr;
}

waveSampleSet* suGuiwWaveView::hitGridSpan(int x, int y, bool* stretchable) {
  if (stretchable) *stretchable = false;
  if (!stretchModeOn() || (selectionModel && selectionModel->grabbed != 0) || !markersShown ||
      markerEditLocked || !gridList)
    return nullptr;
  const int right = rect.x + rect.width;
  if (x < x0 || x >= right || y < waveTop + 1 || y >= waveTop + areaHeight) return nullptr;
  for (int g = gridList->count() - 1; g >= 0; --g) {
    waveSampleSet* grid = gridList->at(g);
    if (!grid) continue;
    const int32_t end = suGuiwWaveViewGridEnd(*grid);
    const int a = xOfSample(grid->position);
    const int b = end == -1 ? right : xOfSample(end);
    if (x < a || x > b) continue;
    if (stretchable) *stretchable = grid->enabled && (!stretchSecondTempo || grid->tempoChange);
    return grid;
  }
  return nullptr;
}

bool suGuiwWaveView::clearGridHover() {
  hoverGrid = nullptr;
  hoverGridLine = -1;
  return true;
}

int suGuiwWaveView::hoveredGrid() const {
  if (!gridList || !hoverGrid) return -1;
  for (int i = 0; i < gridList->count(); ++i)
    if (gridList->at(i) == hoverGrid) return i;
  return -1;
}

waveSampleSet* suGuiwWaveView::hoveredGridObject() const { return hoverGrid; }

int32_t suGuiwWaveView::hoveredGridSample() const {
  if (!hoverGrid) return 0;
  const waveBeatPoint* p = hoverGrid->pointAt(hoverGridLine < 0 ? 0 : hoverGridLine);
  return p ? hoverGrid->position + p->frame : hoverGrid->position;
}

int suGuiwWaveView::pressGridMode(qoCtrlEvent* event) {
  if (stretchModeOn()) return beginGridStretch(event);
  if (!hoverGrid || (!gridPointsMode && hoverGridLine != 0)) return 0;
  setPointerCursor(event);
  pressedGrid = hoverGrid;
  post(event, kGridPressed);
  if (gridPointsMode || !gridMode || hoverGrid->locked) return kGridPressed;
  return beginGridDrag(event);
}

int suGuiwWaveView::beginGridDrag(qoCtrlEvent* event) {
  if (!hoverGrid || markerEditLocked) return 0;
  if (hoverGridLine != 0) return kGridPressed;
  gridDragging = true;
  event->captureMouse();
  return kGridDragMoved;
}

int suGuiwWaveView::dragGrid(qoCtrlEvent* event) {
  trackPointer(event->x, event->y, false);
  if (hoverGrid) hoverGrid->setPosition(pointerSample);
  return post(event, kGridDragMoved);
}

int suGuiwWaveView::endGridDrag(qoCtrlEvent* event) {
  gridDragging = false;
  event->releaseMouse();
  return post(event, kGridDragEnded);
}

bool suGuiwWaveView::announceEdit(qoCtrlEvent* event) {
  if (editable) post(event, kEditBegins);
  return true;
}

int suGuiwWaveView::beginGridStretch(qoCtrlEvent* event) {
  bool usable = false;
  waveSampleSet* grid = hitGridSpan(event->x, event->y, &usable);
  if (!markerList || !grid || !usable) return 0;
  clearMarkerHit();
  announceEdit(event);
  event->setCursor(cursorOf(1));
  stretchGrid = grid;
  stretchPressX = event->x;
  stretchSavedTempo = stretchSecondTempo ? grid->endTempo : grid->tempo;
  stretching = true;
  event->captureMouse();
  return post(event, kStretchStarted);
}

int suGuiwWaveView::dragGridStretch(qoCtrlEvent* event) {
  const int32_t pressed = sampleAtX(stretchPressX);
  const int32_t now = sampleAtX(event->x);
  // A stretch held at sample 0 would give a zero or unbounded tempo.
  if (stretchGrid && pressed > 0 && now > 0) {
    const double tempo = (double)pressed / now * stretchSavedTempo;
    if (stretchSecondTempo) {
      stretchGrid->endTempo = tempo;
    } else {
      stretchGrid->tempo = tempo;
      if (!stretchGrid->tempoChange) stretchGrid->endTempo = tempo;
    }
    refreshGrids();
  }
  return post(event, kStretchMoved);
}

int suGuiwWaveView::endGridStretch(qoCtrlEvent* event) {
  stretching = false;
  stretchGrid = nullptr;
  event->releaseMouse();
  return post(event, kStretchEnded);
}

// ---- position handle ----------------------------------------------------------------

bool suGuiwWaveView::armHandle(int kind, double fraction, int x, int y, COLORREF colour, int shape, int size) {
  if (handleDragging) return false;
  handleKind = 0;
  const int hx = x0 + (int)(areaWidth * fraction);
  if (std::abs(x - hx) > handleSize || y < waveTop || y > waveTop + 2 * handleSize) return false;
  handleFraction = fraction;
  handleGrabOffset = hx - x;
  handleColour = colour;
  handleKind = kind;
  handleShape = shape;
  handleSize = size;
  return true;
}

int suGuiwWaveView::beginHandleDrag(qoCtrlEvent* event) {
  if (handleKind == 0) return 0;
  handleDragging = true;
  event->captureMouse();
  return kHandleMoved;
}

int suGuiwWaveView::dragHandle(qoCtrlEvent* event) {
  if (areaWidth > 0) handleFraction = (double)(event->x + handleGrabOffset - x0) / areaWidth;
  return post(event, kHandleMoved);
}

int suGuiwWaveView::endHandleDrag(qoCtrlEvent* event) {
  handleDragging = false;
  event->releaseMouse();
  return post(event, kHandleReleased);
}

// ---- menu target -----------------------------------------------------------------------

bool suGuiwWaveView::clearMenuTarget() {
  targetSelection = false;
  targetMarker = nullptr;
  targetCursor = false;
  targetCursorSample = 0;
  return true;
}

bool suGuiwWaveView::captureMenuTarget(int x, int y) {
  clearMenuTarget();
  if (selectionModel && selectionModel->hasSelection) {
    targetSelection = true;
    return true;
  }
  if (selectionModel && selectionModel->cursorShown) {
    targetCursor = true;
    targetCursorSample = selectionModel->cursorPosition;
    return true;
  }
  const int keptEdge = editedEdge;
  waveSample* underEdit = editedMarker;
  const int keptOffset = edgeGrabOffset;
  int edge = kEdgeNone;
  waveSample* hit = hitMarker(x, y, &edge);
  edgeGrabOffset = keptOffset;
  const int32_t s = sampleAtX(x);
  if (hit && hit->hasEnd && s >= hit->startFrame && s <= hit->endFrame) targetMarker = hit;
  if (keptEdge != kEdgeNone && underEdit) targetMarker = underEdit;
  return true;
}

waveSample* suGuiwWaveView::menuTargetMarker() const { return targetMarker; }

bool suGuiwWaveView::resolveEditTarget(EditTarget* target, int32_t frames) const {
  if (!target) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  *target = EditTarget();
  if (targetSelection && selectionModel) {
    int start = 0, count = 0;
    selectionModel->selection(&start, &count);
    target->selection = true;
    target->start = start;
    target->length = count;
  } else if (targetMarker && hoverGrid && gridMode) {
    target->marker = targetMarker;
    target->start = hoveredGridSample();
  } else if (targetMarker && targetMarker->hasEnd) {
    target->marker = targetMarker;
    target->start = targetMarker->startFrame;
    target->length = targetMarker->endFrame - targetMarker->startFrame + 1;
  } else if (targetCursor) {
    target->start = targetCursorSample;
  } else if (targetMarker) {
    target->marker = targetMarker;
    target->start = targetMarker->startFrame;
  } else {
    target->length = frames;
    return false;
  }
  return true;
}

bool suGuiwWaveView::menuTargetRange(int32_t* start, int32_t* length, int32_t frames) const {
  EditTarget t;
  const bool found = resolveEditTarget(&t, frames);
  if (start) *start = t.start;
  if (length) *length = t.length;
  return found;
}

// ---- context menu ----------------------------------------------------------------------

void suGuiwWaveView::menuSeparator(qoPopupMenu& menu, bool* lastWasSeparator) {
  if (*lastWasSeparator || menu.count() == 0) return;
  menu.appendSeparator();
  *lastWasSeparator = true;
}

bool suGuiwWaveView::fillMarkerMenu(qoPopupMenu* menu, int firstId) {
  if (!menu || !markerList || markerList->count() == 0) return false;
  menu->destroy();
  if (!menu->createPopup(false)) return false;
  for (int i = 0; i < markerList->count() && i < kSubmenuEntries; ++i)
    if (markerList->at(i)) menu->addPlainItem(firstId + i, markerList->at(i)->name);
  return true;
}

bool suGuiwWaveView::fillGridMenu(qoPopupMenu* menu, int firstId) {
  if (!menu || !gridList || gridList->count() == 0) return false;
  menu->destroy();
  if (!menu->createPopup(false)) return false;
  for (int i = 0; i < gridList->count() && i < kSubmenuEntries; ++i)
    if (gridList->at(i)) menu->addPlainItem(firstId + i, gridList->at(i)->name);
  return true;
}

bool suGuiwWaveView::showGridEditMenu(qoWin* window) {
  contextMenu.destroy();
  if (!contextMenu.createPopup(false)) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  contextMenu.addPlainItem(2060, "ｸﾞﾘｯﾄﾞ編集の解除(&U)");
  contextMenu.appendSeparator();
  contextMenu.addPlainItem(1002, "キャンセル");
  return contextMenu.showAtCursor(window ? window->hwnd : nullptr);
}

bool suGuiwWaveView::buildContextMenu(suWaveData*) {
  subMenu.destroy();
  contextMenu.destroy();
  if (!contextMenu.createPopup(true)) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  const bool gridLine = targetMarker && hoverGrid && gridMode;
  qoStr label = "全体";
  bool point = false;
  if (targetSelection) {
    label = "選択範囲";
  } else if (targetMarker) {
    const char* form = gridLine ? "グリッド(%s)" : targetMarker->hasEnd ? "マーカ範囲(%s)" : "マーカ位置(%s)";
    label = strFormat(form, targetMarker->name.text());
    point = gridLine || !targetMarker->hasEnd;
  } else if (targetCursor) {
    label = "カーソル位置";
    point = true;
  }
  const bool whole = !targetSelection && !targetMarker && !targetCursor;
  const qoStr position = whole ? qoStr("メニュー位置") : label;
  const bool range = !point;
  const bool writable = !readOnly;
  bool sep = false;
  qoPopupMenu& m = contextMenu;
  auto item = [&](int id, const char* text, int icon) {
    m.addDrawnItem(id, text, icon);
    sep = false;
  };
  auto labelled = [&](int id, const char* text, const qoStr& affix, int icon) {
    m.addDrawnItemSuffixed(id, text, affix, " - ", icon);
    sep = false;
  };
  item(2029, "選択解除(&U)", 0);
  if (!hasSelection()) m.setGrayed(2029, 1);
  menuSeparator(m, &sep);
  if (writable && range) {
    labelled(2030, "ノーマライズ(&N)", label, 63);
    labelled(2031, "消去(&E)", label, 59);
    menuSeparator(m, &sep);
    labelled(2033, "トリミング(&T)", label, 79);
    menuSeparator(m, &sep);
    labelled(2063, "フェードイン(&I)", label, 0);
    labelled(2064, "フェードアウト(&O)", label, 0);
    menuSeparator(m, &sep);
  }
  if (writable && range) labelled(2034, "切り取り(&X)", label, 13);
  if (range) labelled(2035, "コピー(&C)", label, 11);
  if (writable) {
    labelled(2036, "貼り付け(&P)", label, 14);
    if (!workstation || !workstation->clipboard.hasWave()) m.setGrayed(2036, 1);
    labelled(2032, "空白時間の挿入(&A)", label, 0);
  }
  if (writable && range) labelled(2037, "削除(&D)", label, 12);
  menuSeparator(m, &sep);
  if (scrollToPlayItem) item(2062, "再生位置へスクロール", 0);
  if (gridMode && fillGridMenu(&subMenu, kGridMenuFirstId)) {
    m.appendSubmenu(&subMenu, "グリッド位置へスクロール");
    sep = false;
  } else if (!gridMode && markersShown && fillMarkerMenu(&subMenu, kMarkerMenuFirstId)) {
    m.appendSubmenu(&subMenu, "マーカ位置へスクロール");
    sep = false;
  }
  menuSeparator(m, &sep);
  if (markersShown && targetMarker && !gridLine) {
    if (targetMarker->hasEnd) {
      const bool loop = targetMarker->looped != 0;
      labelled(2047, "マーカ選択(S)", label, 78);
      if (loop) labelled(2049, "マーカ選択(L)", label, 78);
      labelled(2048, "マーカ選択(E)", label, 78);
      if (loop) labelled(2051, "マーカ選択(S～L)", label, 78);
      if (loop) labelled(2052, "マーカ選択(L～E)", label, 78);
      labelled(2050, "マーカ選択(S～E)", label, 78);
    } else {
      labelled(2047, "マーカ選択", label, 78);
    }
  }
  menuSeparator(m, &sep);
  waveSample* action = actionMarker();
  if (fitItems && hasSelection()) item(2059, "選択開始位置を波形にフィット", 94);
  if (fitItems && markersShown && action) item(2056, "マーカ開始位置を波形にフィット", 94);
  menuSeparator(m, &sep);
  const bool markerEdits = markersShown && editable && !markerEditLocked;
  if (markerEdits && !gridMode) {
    if (action) {
      item(2042, "マーカの変更(&M)", 49);
      labelled(2043, "マーカの変更(.wav)", position, 49);
      item(2045, "マーカの削除", 12);
      menuSeparator(m, &sep);
      if (action->hasEnd) item(2054, "マーカの種類を位置マーカへ変更する", 0);
      else item(2055, "マーカの種類を範囲マーカへ変更する", 0);
    } else {
      item(2042, "マーカの作成(&M)", 49);
      labelled(2043, "マーカの作成(.wav)", position, 49);
    }
  }
  menuSeparator(m, &sep);
  if (markerEdits && gridMode && !gridPointsMode) {
    if (hoverGrid) item(2058, "グリッドポイントの削除", 12);
    else item(2057, "グリッドポイントの作成(&G)", 49);
  }
  menuSeparator(m, &sep);
  if (!writable && range) labelled(2039, "名前を付けて保存(&S)", label, 29);
  if (writable) {
    labelled(2038, "読み込み(&L)", label, 0);
    if (range) labelled(2039, "名前を付けて保存(&S)", label, 29);
  }
  menuSeparator(m, &sep);
  if (trackSettingsItem) {
    item(2040, "トラックの設定(&F)", 20);
    menuSeparator(m, &sep);
  }
  if (externalFileItem) {
    item(2041, "外部ファイルの再読み込み(&R)", 0);
    menuSeparator(m, &sep);
  }
  item(1002, "キャンセル", 0);
  return true;
}

bool suGuiwWaveView::showContextMenu(qoWin* window) {
  if (stretchModeOn()) return showGridEditMenu(window);
  if (!buildContextMenu(nullptr)) return false;
  return contextMenu.showAtCursor(window ? window->hwnd : nullptr);
}

// ---- current items -----------------------------------------------------------------------

bool suGuiwWaveView::selectMarker(suWaveData* wave, waveSample* marker) {
  if (!wave) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  wave->currentMark = marker;
  wave->currentSet = nullptr;
  return takeCurrentItems(wave);
}

bool suGuiwWaveView::selectMarkerAt(suWaveData* wave, int index) {
  if (!wave || index < 1 || index > wave->marks.count()) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  return selectMarker(wave, wave->marks.at(index - 1));
}

bool suGuiwWaveView::selectEditedMarker(suWaveData* wave) { return selectMarker(wave, editedMarker); }

bool suGuiwWaveView::selectGrid(suWaveData* wave, waveSampleSet* grid) {
  if (!wave) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  wave->currentSet = grid;
  wave->currentMark = nullptr;
  return takeCurrentItems(wave);
}

bool suGuiwWaveView::selectGridAt(suWaveData* wave, int index) {
  if (!wave || index < 1 || index > wave->sets.count()) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  return selectGrid(wave, wave->sets.at(index - 1));
}

waveSampleSet* suGuiwWaveView::createGridPoint(suWaveData* wave) {
  if (!wave) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return nullptr;
  }
  EditTarget target;
  if (!resolveEditTarget(&target, wave->frameCount)) target.start = pointerSample;
  waveSampleSet* grid = nullptr;
  for (int i = 0; i < wave->sets.count() && !grid; ++i)
    if (hoverGrid && wave->sets.at(i) == hoverGrid) grid = hoverGrid;
  if (!grid) {
    qoStr name;
    wave->sets.uniqueName(name);
    grid = wave->sets.createAt(target.start);
    if (!grid) {
      traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
      return nullptr;
    }
    grid->name = name;
  } else {
    qoStr name;
    wave->sets.uniqueName(name);
    grid->name = name;
  }
  wave->sets.sortByPosition();
  wave->sets.linkEnabled();
  refreshGrids();
  selectGrid(wave, grid);
  return grid;
}

bool suGuiwWaveView::editMarker(qoWin* window, suWs* station, suWaveData* wave, bool* targeted,
                                bool nameFlag, bool settingsFlag, bool fromFile, bool optionA,
                                bool optionB, waveOpContext* context) {
  if (!window || !wave) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  EditTarget target;
  const bool found = resolveEditTarget(&target, wave->frameCount);
  if (targeted) *targeted = found;
  if (!found) {
    target.start = pointerSample;
    target.length = 0;
  }
  waveSample* marker = target.marker;
  qoStr path;
  if (fromFile && (!station || !station->chooseWaveToOpen(window, path))) return false;
  suGuiwMarkerDlg dialog;
  dialog.showName = nameFlag;
  dialog.showNote = settingsFlag;
  dialog.showFile = fromFile;
  dialog.showFrequency = optionA;
  wave->marks.uniqueName(dialog.markerName);
  dialog.fileName = path;
  dialog.frequencySpecified = optionB;
  dialog.setup(owner, marker ? qoStr("マーカの変更") : qoStr(""), marker, markerNameFromFile);
  if (dialog.run(*window) == 0) return false;
  markerNameFromFile = dialog.nameFromFile;
  int32_t length = target.length;
  if (fromFile) {
    waveOpContext own;
    suWaveData::FileReplace request;
    request.ctx = context ? context : &own;
    request.owner = window;
    request.path = path;
    request.position = target.start;
    request.length = target.length;
    const bool replaced = wave->replaceFromFile(request);
    // The markers the replace took along die with the context: the view
    // lets go of them first (a whole-wave replace takes every marker).
    auto gone = [&](waveSample* m) { return m && wave->markNumber(m) < 1; };
    if (gone(editedMarker)) clearMarkerHit();
    if (gone(targetMarker)) targetMarker = nullptr;
    if (gone(pressedMarker)) pressedMarker = nullptr;
    if (gone(currentMarker)) currentMarker = nullptr;
    if (gone(marker)) marker = nullptr;
    if (!replaced) {
      traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
      return false;
    }
    length = request.count;
    // The marker the frames went in at covers the frames brought, as a new
    // one does: the wave's own rules leave it the frame after them as well.
    if (marker && length > 0 && marker->startFrame == target.start) {
      marker->startFrame = target.start;
      marker->endFrame = target.start + length - 1;
      marker->hasEnd = 1;
      marker->centreLoopStart();
      marker->prepareLoop(*wave);
    }
  }
  if (!marker) {
    marker = length > 0 ? wave->marks.createRange(target.start, length) : wave->marks.createAt(target.start);
    if (!marker) {
      traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
      return false;
    }
  }
  if (settingsFlag) {
    waveKeyInfo& key = marker->keyInfo;
    if (optionA || optionB) {
      key.rootKey = dialog.frequencySpecified ? dialog.note : key.rootKey;
      key.hasRootKey = dialog.frequencySpecified ? 1 : 0;
      key.followPitch = dialog.frequencySpecified ? 1 : 0;
    } else {
      key.rootKey = dialog.note;
      key.hasRootKey = 1;
    }
  }
  if (nameFlag) marker->name = dialog.markerName;
  wave->selection.reset();
  wave->currentMark = marker;
  wave->currentSet = nullptr;
  clearMenuTarget();
  return takeCurrentItems(wave);
}

// ---- edit tools --------------------------------------------------------------------------

bool suGuiwWaveView::startFadeTool(qoWin* window, int command, suWaveData* wave) {
  suWaveEditOp* tool = nullptr;
  if (command == kFadeInCommand) tool = new (std::nothrow) suGuiwFadeInTool();
  else if (command == kFadeOutCommand) tool = new (std::nothrow) suGuiwFadeOutTool();
  else return false;
  if (!tool) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  return installTool(window, wave, tool);
}

bool suGuiwWaveView::installTool(qoWin* window, suWaveData* wave, suWaveEditOp* tool) {
  removeTool();
  if (!tool) {
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  activeTool = tool;
  if (!tool->attach(window, this, wave)) {
    removeTool();
    traceLog("E:%s:%d\n", suGuiwWaveViewTag, __LINE__);
    return false;
  }
  return true;
}

bool suGuiwWaveView::endTool(bool apply) {
  if (!activeTool) return true;
  if (apply) activeTool->detach();
  else activeTool->cancel();
  return removeTool();
}

bool suGuiwWaveView::removeTool() {
  delete activeTool;
  activeTool = nullptr;
  return true;
}
