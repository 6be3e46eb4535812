/*
 * Draws and edits the markers and envelope points of a tone's layers, and two filter points, on a
 * frequency graph. hitAt finds the element under the pointer, pressElement selects it and sets a
 * drag pointer, dragStep applies the moves and releaseDrag finishes; a press on empty ground can
 * start a selection band or an add click instead. The selection is a list of picks whose markers
 * are copied to markerSelection for the linked panel, so a change to it is followed by
 * syncMarkerSelection and, to reach the panel, applyEdit. Elements are held by bare pointer and
 * have to be unselected before they are deleted.
 */
#include "suGuiwMarkerGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "muiMain.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suGuiwToneHarmonics.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suVoiceSetup.h"

namespace {
const char* const kGraphTag = "suGuiwMarkerGraph";

// The strip kinds are squares on the strip row, whose drags change the frequency. Heads and points
// sit at their level, and the width kind is the handle that bends the curve at a point.
enum HitKind { kHitNone, kHitFilterStrip, kHitPoint, kHitWidth, kHitPointStrip, kHitHead,
               kHitMarkerStrip };

double clampUnit(double x) {
  if (!(x > 0.0)) return 0.0;  // NaN too
  return x > 1.0 ? 1.0 : x;
}

// Both ends count, so a handle is caught over 2 x kHalf + 1 pixels each way.
bool withinHalf(int a, int b) { return std::abs(a - b) <= suGuiwMarkerGraph::kHalf; }
}  // namespace

suGuiwMarkerGraph::suGuiwMarkerGraph()
    : markerPanel(nullptr),
      tremoloList(nullptr),
      vibratoList(nullptr),
      hpfPoint(nullptr),
      lpfPoint(nullptr),
      hoverLayer(-1),
      hoverHead(nullptr),
      hoverStrip(nullptr),
      hoverPoint(nullptr),
      hoverPointStrip(nullptr),
      hoverWidth(nullptr),
      hoverWidthEnvelope(nullptr),
      pointerInGraph(false),
      currentMarker(nullptr),
      currentPoint(nullptr),
      headDrag(nullptr),
      stripDrag(nullptr),
      pointDrag(nullptr),
      pointFrequencyDrag(nullptr),
      widthDrag(nullptr),
      dragEnvelope(nullptr),
      multiDrag(false),
      levelScale(1.0),
      widthFactor(1.0),
      widthAtPress(0),
      yAtPress(0),
      bandActive(false),
      clickPending(false),
      clickFrequency(0.0),
      m_handed(false) {}

suGuiwMarkerGraph::~suGuiwMarkerGraph() {
  // m_handed tells that the panel was given the address of this graph's markerSelection, which is
  // about to go. A panel that never got it is left as it is.
  if (markerPanel && m_handed) markerPanel->setSelection(nullptr);
}

const qoColorSet& suGuiwMarkerGraph::colourSet() const {
  // One set shared by the graphs that have no owner, so the drawing code needs no test for null.
  static qoColorSet fallback;
  return owner ? *owner : fallback;
}

// ---- geometry

int suGuiwMarkerGraph::rowOf(double height) const {
  // Height 0 is the last row and height 1 the first: with 101 rows, 0.25 lies 25 rows above the
  // last. A graph of one row or less has no scale, so the top is answered.
  const int h = area.rect.height;
  if (h <= 1) return area.rect.y;
  if (!std::isfinite(height)) height = 0.0;
  // Far off the graph is as good as a little off it, and stays an int.
  height = std::max(-1000.0, std::min(1000.0, height));
  return lastRow() - (int)std::trunc((h - 1) * height);
}

// Undoes rowOf and then the level curve. With 101 rows, 40 rows above the last give the height
// 0.4, which is also the level when the curve is 0.0. Rows outside the graph count as its nearest
// edge.
double suGuiwMarkerGraph::levelAtRow(int y) const {
  const int h = area.rect.height;
  const double p = h > 1 ? clampUnit((double)(lastRow() - y) / (h - 1)) : 0.0;
  return levelCurve() == 0.0 ? p : levelOfHeight(p);
}

// During a common drag the marked elements are shown scaled while their stored levels stay as they
// were: 0.5 at a scale of 1.4 is drawn at 0.7, and at a scale of 3 it stops at 1.0.
double suGuiwMarkerGraph::pointHeight(double level, bool marked) {
  double l = marked && multiDrag ? level * levelScale : level;
  if (std::isnan(l)) l = 0.0;
  if (l > 1.0) l = 1.0;
  if (levelCurve() == 0.0) return l < 0.0 ? 0.0 : l;
  return heightOfLevel(l);
}

double suGuiwMarkerGraph::scaledHeight(double level, bool marked) {
  return pointHeight(level, marked);
}

bool suGuiwMarkerGraph::isSelected(const void* element) const {
  if (!element) return false;
  for (const Pick& p : selection)
    if (p.marker == element || p.point == element) return true;
  return false;
}

// m_marked is a copy of the selection taken when a common drag starts. pointHeight uses the mark
// only while multiDrag is set, so marks left behind afterwards have no effect.
bool suGuiwMarkerGraph::isMarked(const void* element) const {
  return element && std::find(m_marked.begin(), m_marked.end(), element) != m_marked.end();
}

bool suGuiwMarkerGraph::linked() const {
  return editState && editState->markerPanelLink && markerPanel;
}

// ---- colours

COLORREF suGuiwMarkerGraph::layerColour(int layer) {
  const qoColorSet& c = colourSet();
  // Layer 5 takes the colour of layer 1 again. In C++ -1 % 4 is -1, hence the test below before
  // the array is indexed.
  const int n = layer % 4;
  return n < 0 ? c.sound.white : c.sound.accents[n];
}

COLORREF suGuiwMarkerGraph::typeColour(int layer) {
  // Unlike layerColour this does not wrap round: layer 1 and the layers from 4 on are white.
  const qoColorSet& c = colourSet();
  switch (layer) {
    case 0: return c.sound.paleAccent1;
    case 2: return c.sound.paleAccent3;
    case 3: return c.sound.paleAccent4;
    default: return c.sound.white;
  }
}

COLORREF suGuiwMarkerGraph::filterPointColour(const suPartial* point) {
  const qoColorSet& c = colourSet();
  if (point && point == hpfPoint) return c.sound.accents[0];
  if (point && point == lpfPoint) return c.sound.accents[3];
  return c.sound.marker;
}

// The point's own label comes first, then its role as one of the two filter points, and its kind
// last.
qoStr suGuiwMarkerGraph::filterPointLabel(const suPartial* point) {
  if (!point) return qoStr();
  if (point->label.length() > 0) return point->label;
  if (point == hpfPoint) return qoStr("(HPF)");
  if (point == lpfPoint) return qoStr("(LPF)");
  if (point->kind == 3) return qoStr("(+H)");
  if (point->kind == 4) return qoStr("(+L)");
  return qoStr();
}

suPartialGroup* suGuiwMarkerGraph::currentLayerRecord() { return layerAt(currentLayer); }

// ---- drawing

bool suGuiwMarkerGraph::drawAt(qoDraw* draw, int, int, int, int) {
  if (!draw) {
    traceLog("E:%s:%d\n", kGraphTag, __LINE__);
    return false;
  }
  const qoColorSet& c = colourSet();
  // The graph goes first, since everything after it is painted over it.
  drawGraph(draw);
  const qoRect& a = area.rect;
  area.drawCaption(draw, a.x, a.y);
  const int layers = layerSet ? layerSet->count() : 0;
  // The current layer last, so that it lies on top.
  for (int i = 0; i < layers; ++i)
    if (i != currentLayer) drawMarkers(draw, i);
  for (int i = 0; i < layers; ++i)
    if (i != currentLayer) drawEnvelope(draw, i);
  if (currentLayer >= 0 && currentLayer < layers) {
    drawMarkers(draw, currentLayer);
    drawEnvelope(draw, currentLayer);
  }
  if (hpfPoint) drawFilterPoint(draw, a, hpfPoint);
  if (lpfPoint) drawFilterPoint(draw, a, lpfPoint);
  for (const Pick& p : selection) {
    int x = 0, y = 0;
    COLORREF colour = 0;
    if (p.marker) {
      // The filter points have no level here; drawFilterPoint frames the current one on the strip.
      if (p.marker == hpfPoint || p.marker == lpfPoint) continue;
      x = area.freqToX(p.marker->freq);
      y = rowOf(scaledHeight(p.marker->amp, isMarked(p.marker)));
      colour = c.sound.markerHighlight;
    } else if (p.point) {
      x = area.freqToX(p.point->frequency);
      y = rowOf(pointHeight(p.point->level, isMarked(p.point)));
      colour = typeColour(p.layer);
    } else {
      continue;
    }
    if (y >= a.y) draw->rectangle(x - kFrameHalf, y - kFrameHalf, 2 * kFrameHalf + 1,
                                  2 * kFrameHalf + 1, colour);
  }
  if (bandActive) fillBand(draw, bandFrom, bandTo, c.sound.paleAccent4);
  return true;
}

// Shows the copies a marker's randomiser makes, and a cross at the marker itself when the
// randomiser's flag is set. With an envelope the heights are read from its curve at each
// frequency, without one from the marker's amp and copyLevel.
bool suGuiwMarkerGraph::drawHarmonics(qoDraw* draw, int left, int right,
                                        const suPartial& marker, COLORREF colour,
                                        const suBandSet* envelope) {
  if (!draw) return false;
  const suPartialRandomiser& r = marker.randomiser;
  // Without its randomiser a marker has no copies to show.
  if (!r.enabled) return true;
  if (r.flag) {
    const int x = area.freqToX(marker.freq);
    const double level = envelope ? envelope->levelAt(marker.freq) : marker.amp;
    if (x >= left && x <= right) draw->cross(x, rowOf(scaledHeight(level, false)), 8, colour);
  }
  for (int i = 0; i < r.copies; ++i) {
    const double f = r.copyFrequency(0, i, marker.freq);
    const int x = area.freqToX(f);
    if (x < left || x > right) continue;
    const double level = envelope ? envelope->levelAt(f) : r.copyLevel(0, i, marker.amp);
    draw->fillBox(x - 1, rowOf(scaledHeight(level, false)) - 1, 3, 3, colour, 0);
  }
  return true;
}

bool suGuiwMarkerGraph::drawMarkers(qoDraw* draw, int layer) {
  suPartialGroup* group = layerAt(layer);
  if (!draw || !group) return false;
  const qoColorSet& c = colourSet();
  const qoRect& a = area.rect;
  // hitAt and selectInBand skip the same layers, so what is drawn dimmed cannot be caught either.
  const bool dimmed = markersDimmed(layer);
  const int strip = stripMiddle();
  for (int i = 0; i < group->partials.count(); ++i) {
    suPartial* m = group->partials.at(i);
    if (!m) continue;
    COLORREF colour = dimmed ? c.sound.frequencyGrid : c.sound.marker;
    if (hoverStrip == m) colour = c.sound.frame;
    // Drawn before the marker's own position is tested, because its copies can lie inside the
    // graph while the marker is outside.
    drawHarmonics(draw, a.x, a.x + a.width - 1, *m, colour, nullptr);
    const int x = area.freqToX(m->freq);
    if (!inGraphX(x)) continue;
    draw->squareDot(x, strip, kHalf, colour, m->enabled ? 1 : 0);
    const int y = rowOf(scaledHeight(m->amp, isMarked(m)));
    const bool headOrStrip = hoverHead == m || hoverStrip == m;
    draw->line(x, lastRow(), x, y, headOrStrip ? c.sound.frame : c.sound.frequencyGrid);
    draw->squareDot(x, y, kHalf, hoverHead == m ? c.sound.frame : colour, m->enabled ? 1 : 0);
    if (currentMarker == m)
      draw->rectangle(x - kFrameHalf, y - kFrameHalf, 2 * kFrameHalf + 1, 2 * kFrameHalf + 1,
                      c.sound.frame);
    // Stacked upwards in this order. An empty name takes no room: a head at row 100 with a label
    // and one modulation name has them based on rows 80 and 60, wherever the gap was.
    const qoStr names[3] = {m->label, m->ampModRef() ? m->ampModRef()->name : qoStr(),
                            m->pitchModRef() ? m->pitchModRef()->name : qoStr()};
    int line = y;
    for (const qoStr& name : names) {
      if (name.length() == 0) continue;
      line -= 20;
      // No room above for this one: the rest would be higher still.
      if (line < a.y) break;
      draw->textAnchored(x, line - 3, name, c.sound.curve, 4, 0);
    }
  }
  return true;
}

bool suGuiwMarkerGraph::drawEnvelope(qoDraw* draw, int layer) {
  suPartialGroup* group = layerAt(layer);
  if (!draw || !group) return false;
  suBandSet& envelope = group->bands;
  if (envelope.count() == 0) return true;
  const qoRect& a = area.rect;
  const COLORREF line = layerColour(layer);
  const COLORREF pale = typeColour(layer);
  const int right = a.x + a.width - 1;
  // The partials the envelope generates, with their copies. Their heights come from the envelope,
  // not from their own amp.
  if (envelope.generateOn) {
    for (int i = 0; i < envelope.partialCount(); ++i) {
      const suPartial* g = envelope.partialAt(i);
      if (!g) continue;
      drawHarmonics(draw, a.x, right, *g, line, &envelope);
      const int x = area.freqToX(g->freq);
      if (inGraphX(x))
        draw->line(x, lastRow(), x, rowOf(pointHeight(envelope.levelAt(g->freq), false)), line);
    }
  }
  // The curve, one column at a time over the visible range.
  const double start = area.linearMinimum;
  const double end = area.linearMaximum;
  // A factor of 0 would divide by zero in every column below.
  const double factor = area.factor != 0.0 ? area.factor : 1.0;
  int previous = 0;
  for (int v = 0; v < a.width; ++v) {
    // Column to frequency: with a range of 0 to 1000, 500 columns and a factor of 1, column 250 is
    // 500. The range is in scaled units, so the factor is divided out before levelAt is asked.
    const double f = (start + v * (end - start) / a.width) / factor;
    const int y = rowOf(pointHeight(envelope.levelAt(f), false));
    // Column 0 has no predecessor to be joined to; it only sets the starting row.
    if (v > 0) draw->line(a.x + v - 1, previous, a.x + v, y, line);
    previous = y;
  }
  const bool dimmed = formantsDimmed(layer);
  const int strip = stripMiddle();
  for (int i = 0; i < envelope.count(); ++i) {
    suBandItem* p = envelope.at(i);
    if (!p) continue;
    const int x = area.freqToX(p->frequency);
    const bool inside = inGraphX(x);
    // A dimmed layer keeps its curve and labels but shows no handles.
    if (!dimmed) {
      double hf = 0.0, hl = 0.0;
      if (envelope.midpoint(&hf, &hl, i)) {
        const int hx = area.freqToX(hf);
        if (inGraphX(hx)) {
          const bool hovered = hoverWidth == p;
          draw->squareDot(hx, rowOf(pointHeight(hl, false)), kHalf, hovered ? pale : line,
                          hovered ? 1 : 0);
        }
      }
      if (inside)
        draw->squareDot(x, strip, kHalf, hoverPointStrip == p ? pale : line, p->enabled ? 1 : 0);
    }
    // In a common drag this row follows the scaled level while the curve above still shows the
    // stored levels. The two meet again when releaseDrag writes the result.
    const int y = rowOf(pointHeight(p->level, isMarked(p)));
    if (inside && !dimmed) {
      const bool lit = hoverPoint == p || hoverPointStrip == p;
      draw->dashedLine(x, lastRow(), x, y, lit ? pale : line, 2, 2);
      draw->squareDot(x, y, kHalf, hoverPoint == p ? pale : line, p->enabled ? 1 : 0);
      if (currentPoint == p)
        draw->rectangle(x - kFrameHalf, y - kFrameHalf, 2 * kFrameHalf + 1, 2 * kFrameHalf + 1,
                        pale);
    }
    // Outside the dimmed test on purpose of the value above: the label needs its point inside the
    // graph and 23 free rows over it, nothing else.
    if (inside && p->label.length() > 0 && y - 23 >= a.y)
      draw->textAnchored(x, y - 23, p->label, line, 4, 0);
  }
  return true;
}

bool suGuiwMarkerGraph::drawFilterPoint(qoDraw* draw, const qoRect& graph, suPartial* point) {
  if (!draw || !point) return false;
  const qoColorSet& c = colourSet();
  const int x = area.freqToX(point->freq);
  if (!inGraphX(x)) return true;
  const int strip = stripMiddle();
  draw->squareDot(x, strip, kHalf, hoverStrip == point ? c.sound.frame : c.sound.marker, 1);
  if (currentMarker == point)
    draw->rectangle(x - kFrameHalf, strip - kFrameHalf, 2 * kFrameHalf + 1, 2 * kFrameHalf + 1,
                    c.sound.frame);
  const qoStr label = filterPointLabel(point);
  // The label stands at the foot of the graph and the line stops 2 pixels above it. For a graph
  // from row 0 with 200 rows and a text 14 high, the label starts at 183 and the line ends at 181.
  const int top = graph.y + graph.height - 1 - draw->textSize(label).height - 2;
  draw->line(x, graph.y, x, top - 2, filterPointColour(point));
  draw->textAnchored(x, top, label, c.sound.curve, 4, 0);
  return true;
}

bool suGuiwMarkerGraph::fillBand(qoDraw* draw, const qoPoint& a, const qoPoint& b,
                                   COLORREF colour) {
  if (!draw) return false;
  // The corners may come in any order and both belong to the band: from x 30 to x 10 gives a left
  // of 10 and a width of 21.
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return draw->fillBox(left, top, std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1, colour, 1);
}

// ---- binding

bool suGuiwMarkerGraph::setLayerSet(suPartialGroupList* layers) {
  // The old set's elements may be gone by the time this one is shown.
  if (layers != layerSet) resetSelection();
  return suGuiwFreqGraph::setLayerSet(layers);
}

bool suGuiwMarkerGraph::attach(suVoiceSetup* state, suPartialGroupList* layers,
                                 suTremoloList* tremolos, suVibratoList* vibratos) {
  // The layers have to be stored before the last call, which looks up layer 0 in them.
  setTone(state);
  setLayerSet(layers);
  tremoloList = tremolos;
  vibratoList = vibratos;
  return setCurrentLayer(0);
}

bool suGuiwMarkerGraph::setFilterPoints(suPartial* hpf, suPartial* lpf) {
  // An old point that stays in either role keeps its selection, so swapping the two changes
  // nothing there. One that leaves is unselected, which also ends a drag of it before the pointer
  // is replaced.
  if (hpfPoint && hpfPoint != hpf && hpfPoint != lpf) unselectMarker(hpfPoint);
  if (lpfPoint && lpfPoint != hpf && lpfPoint != lpf) unselectMarker(lpfPoint);
  hpfPoint = hpf;
  lpfPoint = lpf;
  return true;
}

bool suGuiwMarkerGraph::setMarkerPanel(suGuiwToneHarmonics* panel) {
  // The old panel gives the selection back if it has it. The new one starts without it and
  // receives it with the next applyEdit or openMarkerPanel.
  if (markerPanel && markerPanel != panel && m_handed) markerPanel->setSelection(nullptr);
  if (markerPanel != panel) m_handed = false;
  markerPanel = panel;
  return true;
}

bool suGuiwMarkerGraph::setCurrentLayer(int index) {
  suGuiwFreqGraph::setCurrentLayer(index);
  suPartialGroup* group = layerAt(index);
  // An index without a layer leaves the selection as it was.
  if (!group) return true;
  auto ownsMarker = [&](const suPartial* m) { return m && group->partials.indexOf(m) >= 0; };
  auto ownsPoint = [&](const suBandItem* p) { return p && group->bands.indexOf(p) >= 0; };
  const size_t before = selection.size();
  const suPartial* markerBefore = currentMarker;
  const suBandItem* pointBefore = currentPoint;
  // aux1 takes this layer's markers out of the selection, aux2 below does the same for its
  // envelope points. The picks of other layers stay.
  if (group->aux1) {
    selection.erase(std::remove_if(selection.begin(), selection.end(),
                                   [&](const Pick& p) { return p.marker && p.layer == index; }),
                    selection.end());
    if (ownsMarker(currentMarker)) currentMarker = nullptr;
  }
  if (group->aux2) {
    selection.erase(std::remove_if(selection.begin(), selection.end(),
                                   [&](const Pick& p) { return p.point && p.layer == index; }),
                    selection.end());
    if (ownsPoint(currentPoint)) currentPoint = nullptr;
  }
  // With only the current layer in use, the picks of all others go. A filter point goes too: hitAt
  // gives it layer -1 and no layer's list holds it.
  if (editState && editState->currentLayerOnly) {
    if (!ownsMarker(currentMarker)) currentMarker = nullptr;
    if (!ownsPoint(currentPoint)) currentPoint = nullptr;
    selection.erase(std::remove_if(selection.begin(), selection.end(),
                                   [&](const Pick& p) { return p.layer != index; }),
                    selection.end());
  }
  // Picks are only removed above, so an equal size means an unchanged selection. The panel is then
  // spared a refresh.
  if (selection.size() != before || markerBefore != currentMarker || pointBefore != currentPoint) {
    syncMarkerSelection();
    applyEdit();
  }
  return true;
}

// ---- selection

bool suGuiwMarkerGraph::syncMarkerSelection() {
  // Rebuilt from the picks each time. Envelope points are left out, so selecting just those gives
  // the panel an empty selection.
  markerSelection.clear();
  for (const Pick& p : selection)
    if (p.marker) markerSelection.addNode(p.marker);
  return true;
}

bool suGuiwMarkerGraph::markSelection() {
  // Called at the press of a common drag. The marks are addresses, so they hold markers and
  // envelope points alike.
  m_marked.clear();
  for (const Pick& p : selection) m_marked.push_back(p.marker ? (const void*)p.marker : p.point);
  return true;
}

int suGuiwMarkerGraph::selectionCount() { return (int)selection.size(); }

bool suGuiwMarkerGraph::clearHover() {
  hoverLayer = -1;
  hoverHead = nullptr;
  hoverStrip = nullptr;
  hoverPoint = nullptr;
  hoverPointStrip = nullptr;
  hoverWidth = nullptr;
  hoverWidthEnvelope = nullptr;
  pointerInGraph = false;
  return true;
}

bool suGuiwMarkerGraph::clearDrag() {
  headDrag = nullptr;
  stripDrag = nullptr;
  pointDrag = nullptr;
  pointFrequencyDrag = nullptr;
  widthDrag = nullptr;
  dragEnvelope = nullptr;
  multiDrag = false;
  // The current marker and point go as well, so a caller that wants one sets it afterwards, as
  // pressElement does.
  currentMarker = nullptr;
  currentPoint = nullptr;
  levelScale = 1.0;
  widthFactor = 1.0;
  return true;
}

bool suGuiwMarkerGraph::resetSelection() {
  levelScale = 1.0;
  bandActive = false;
  selection.clear();
  m_marked.clear();
  clearDrag();
  clearHover();
  // The picks have to be empty by now, so that the panel is handed an empty selection and lets go
  // of elements that may be deleted next.
  syncMarkerSelection();
  applyEdit();
  return true;
}

bool suGuiwMarkerGraph::clearSelection(qoWin* window) {
  resetSelection();
  return suGuiwFreqGraph::clearSelection(window);
}

// Makes the marker the only pick. The answer is that of applyEdit: false without a linked panel,
// although the marker has been selected.
bool suGuiwMarkerGraph::selectMarker(suPartial* marker, int layer) {
  if (!marker) return false;
  selection.clear();
  selection.push_back(Pick{marker, nullptr, nullptr, layer});
  currentMarker = marker;
  syncMarkerSelection();
  return applyEdit();
}

bool suGuiwMarkerGraph::selectFormantPoint(suBandItem* point, suBandSet* envelope, int layer) {
  if (!point) return false;
  selection.clear();
  // The envelope is kept with the point so that releaseDrag can sort it after changing the level.
  selection.push_back(Pick{nullptr, point, envelope, layer});
  currentPoint = point;
  syncMarkerSelection();
  return applyEdit();
}

// The element must not be null: a pick has one of its two pointers empty, so null would match them
// all. Both callers test for that and also do the sync, which is not done here.
bool suGuiwMarkerGraph::removePick(const void* element) {
  const size_t before = selection.size();
  selection.erase(std::remove_if(selection.begin(), selection.end(),
                                 [&](const Pick& p) {
                                   return p.marker == element || p.point == element;
                                 }),
                  selection.end());
  m_marked.erase(std::remove(m_marked.begin(), m_marked.end(), element), m_marked.end());
  return selection.size() != before;
}

bool suGuiwMarkerGraph::unselectMarker(const suPartial* marker) {
  if (!marker) return false;
  removePick(marker);
  if (currentMarker == marker) currentMarker = nullptr;
  if (hoverHead == marker) hoverHead = nullptr;
  if (hoverStrip == marker) hoverStrip = nullptr;
  // A drag of the element ends here: its next step would write into it.
  if (headDrag == marker || stripDrag == marker) {
    headDrag = stripDrag = nullptr;
    multiDrag = false;
    levelScale = 1.0;
  }
  // With a single pick left, the drag goes on as a plain one that writes the pointer's level
  // directly. The scale returns to 1.0 so that it does not act on the remaining element.
  if (multiDrag && selection.size() < 2) {
    multiDrag = false;
    levelScale = 1.0;
  }
  syncMarkerSelection();
  applyEdit();
  return true;
}

bool suGuiwMarkerGraph::unselectFormantPoint(const suBandItem* point) {
  if (!point) return false;
  removePick(point);
  if (currentPoint == point) currentPoint = nullptr;
  if (hoverPoint == point) hoverPoint = nullptr;
  if (hoverPointStrip == point) hoverPointStrip = nullptr;
  // The width handle belongs to this point, so its hover goes together with the envelope stored
  // beside it.
  if (hoverWidth == point) {
    hoverWidth = nullptr;
    hoverWidthEnvelope = nullptr;
  }
  // One drag at most is under way, so clearing the three pointers ends just that one. dragStep
  // would otherwise write into the point on the next move.
  if (pointDrag == point || pointFrequencyDrag == point || widthDrag == point) {
    pointDrag = pointFrequencyDrag = widthDrag = nullptr;
    dragEnvelope = nullptr;
    multiDrag = false;
    levelScale = widthFactor = 1.0;
  }
  if (multiDrag && selection.size() < 2) {
    multiDrag = false;
    levelScale = 1.0;
  }
  syncMarkerSelection();
  applyEdit();
  return true;
}

bool suGuiwMarkerGraph::selectInBand() {
  if (!layerSet) return false;
  // A band drawn from (300, 80) to (100, 40) covers x 100 to 300 and y 40 to 80, edges included.
  const int left = std::min(bandFrom.x, bandTo.x), right = std::max(bandFrom.x, bandTo.x);
  const int top = std::min(bandFrom.y, bandTo.y), bottom = std::max(bandFrom.y, bandTo.y);
  auto inside = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
  const int layers = layerSet->count();
  // markersDimmed / formantsDimmed: locked, or another layer while only the
  // current one is shown.
  for (int i = 0; i < layers; ++i) {
    suPartialGroup* group = layerAt(i);
    if (!group || markersDimmed(i)) continue;
    for (int k = 0; k < group->partials.count(); ++k) {
      suPartial* m = group->partials.at(k);
      // Skips what is already picked, so that an element is not in the selection twice and
      // releaseDrag does not scale its level twice.
      if (!m || isSelected(m)) continue;
      if (inside(area.freqToX(m->freq), rowOf(scaledHeight(m->amp, false))))
        selection.push_back(Pick{m, nullptr, nullptr, i});
    }
  }
  for (int i = 0; i < layers; ++i) {
    suPartialGroup* group = layerAt(i);
    if (!group || formantsDimmed(i)) continue;
    for (int k = 0; k < group->bands.count(); ++k) {
      suBandItem* p = group->bands.at(k);
      if (!p || isSelected(p)) continue;
      if (inside(area.freqToX(p->frequency), rowOf(pointHeight(p->level, false))))
        selection.push_back(Pick{nullptr, p, &group->bands, i});
    }
  }
  return syncMarkerSelection();
}

bool suGuiwMarkerGraph::clampBand() {
  const qoRect& a = area.rect;
  // Only the moving corner needs this; the band starts inside the graph because onMouseDown tests
  // the press for it.
  bandTo.x = std::max(a.x, std::min(a.x + a.width - 1, bandTo.x));
  bandTo.y = std::max(a.y, std::min(lastRow(), bandTo.y));
  return true;
}

bool suGuiwMarkerGraph::filterPointAt(const suPartial* point, int x, int y) {
  return point && withinHalf(x, area.freqToX(point->freq)) && withinHalf(y, stripMiddle());
}

bool suGuiwMarkerGraph::isFilterPointDrag() {
  return stripDrag && (stripDrag == hpfPoint || stripDrag == lpfPoint);
}

bool suGuiwMarkerGraph::currentIsFilterPoint() {
  return currentMarker && (currentMarker == hpfPoint || currentMarker == lpfPoint);
}

// ---- the marker panel link

bool suGuiwMarkerGraph::openMarkerPanel() {
  if (!linked()) return false;
  // The panel opens at the pointer, in screen coordinates.
  POINT at = {0, 0};
  GetCursorPos(&at);
  qoWin* main = host ? host->mainWindow() : nullptr;
  if (!main) return false;  // the panel floats over the main window only
  m_handed = true;
  return markerPanel->openWith(*main, at.x, at.y, &markerSelection);
}

bool suGuiwMarkerGraph::closeMarkerPanel() {
  return markerPanel ? markerPanel->close() : false;
}

bool suGuiwMarkerGraph::applyEdit() {
  if (!linked()) return false;
  // Handed over again at each edit, as the panel may hold another graph's selection or none. The
  // values are shown after that, since they are read from it.
  markerPanel->setSelection(&markerSelection);
  m_handed = true;
  markerPanel->showValues();
  if (markerPanel->hwnd && IsWindowVisible(markerPanel->hwnd)) markerPanel->redraw();
  return true;
}

// ---- pointer

suGuiwMarkerGraph::Hit suGuiwMarkerGraph::hitAt(int x, int y) {
  // Searches in order of priority: the filter points, then for the layers from the last to the
  // first their envelope points, width handles and strip squares, and only then the markers of any
  // layer. An envelope point therefore wins over a marker at the same place.
  Hit hit = {kHitNone, -1, nullptr, nullptr, nullptr};
  if (filterPointAt(hpfPoint, x, y) || filterPointAt(lpfPoint, x, y)) {
    hit.kind = kHitFilterStrip;
    hit.marker = filterPointAt(hpfPoint, x, y) ? hpfPoint : lpfPoint;
    return hit;
  }
  const int layers = layerSet ? layerSet->count() : 0;
  const int strip = stripMiddle();
  for (int i = layers - 1; i >= 0; --i) {
    suPartialGroup* group = layerAt(i);
    if (!group || formantsDimmed(i)) continue;
    suBandSet& envelope = group->bands;
    hit.layer = i;
    hit.envelope = &envelope;
    for (int k = envelope.count() - 1; k >= 0; --k) {
      suBandItem* p = envelope.at(k);
      if (p && withinHalf(x, area.freqToX(p->frequency)) && withinHalf(y, rowOf(pointHeight(p->level, false)))) {
        hit.kind = kHitPoint;
        hit.point = p;
        return hit;
      }
    }
    // Starts at 1 because a width handle lies between a point and the one before it, and the first
    // has none before it.
    for (int k = 1; k < envelope.count(); ++k) {
      double hf = 0.0, hl = 0.0;
      if (envelope.midpoint(&hf, &hl, k) && withinHalf(x, area.freqToX(hf)) &&
          withinHalf(y, rowOf(pointHeight(hl, false)))) {
        hit.kind = kHitWidth;
        hit.point = envelope.at(k);
        return hit;
      }
    }
    for (int k = envelope.count() - 1; k >= 0; --k) {
      suBandItem* p = envelope.at(k);
      if (p && withinHalf(x, area.freqToX(p->frequency)) && withinHalf(y, strip)) {
        hit.kind = kHitPointStrip;
        hit.point = p;
        return hit;
      }
    }
  }
  // The loop above leaves the last envelope it looked at in the hit, and a marker has none.
  hit.envelope = nullptr;
  for (int i = layers - 1; i >= 0; --i) {
    suPartialGroup* group = layerAt(i);
    if (!group || markersDimmed(i)) continue;
    hit.layer = i;
    for (int k = group->partials.count() - 1; k >= 0; --k) {
      suPartial* m = group->partials.at(k);
      if (m && withinHalf(x, area.freqToX(m->freq)) && withinHalf(y, rowOf(scaledHeight(m->amp, false)))) {
        hit.kind = kHitHead;
        hit.marker = m;
        return hit;
      }
    }
    for (int k = group->partials.count() - 1; k >= 0; --k) {
      suPartial* m = group->partials.at(k);
      if (m && withinHalf(x, area.freqToX(m->freq)) && withinHalf(y, strip)) {
        hit.kind = kHitMarkerStrip;
        hit.marker = m;
        return hit;
      }
    }
  }
  // Nothing was found, so the layer left over from the searches is taken back.
  hit.layer = -1;
  return hit;
}

bool suGuiwMarkerGraph::anyDrag() const {
  // multiDrag needs no test of its own: it is set along with headDrag or pointDrag.
  return headDrag || stripDrag || pointDrag || pointFrequencyDrag || widthDrag;
}

int suGuiwMarkerGraph::pressElement(qoCtrlEvent* event, const Hit& hit) {
  qoWin* window = event->window;
  switch (hit.kind) {
    case kHitHead:
      // A press on an already selected head keeps the selection, so that several can be dragged
      // together. Otherwise the pressed one replaces it.
      if (!isSelected(hit.marker)) {
        clearSelection(window);
        selectMarker(hit.marker, hit.layer);
      }
      currentMarker = hit.marker;
      // Set after the selection is settled, as clearSelection resets the drag state. The same goes
      // for headDrag below.
      multiDrag = selection.size() > 1;
      if (multiDrag) markSelection();
      headDrag = hit.marker;
      break;
    case kHitFilterStrip:
    case kHitMarkerStrip:
      // A strip drag works on one element, so a larger selection is given up.
      clearSelection(window);
      selectMarker(hit.marker, hit.layer);
      stripDrag = hit.marker;
      break;
    case kHitPoint:
      if (!isSelected(hit.point)) {
        clearSelection(window);
        selectFormantPoint(hit.point, hit.envelope, hit.layer);
      }
      currentPoint = hit.point;
      pointDrag = hit.point;
      dragEnvelope = hit.envelope;
      multiDrag = selection.size() > 1;
      if (multiDrag) markSelection();
      break;
    case kHitWidth:
      clearSelection(window);
      selectFormantPoint(hit.point, hit.envelope, hit.layer);
      widthDrag = hit.point;
      dragEnvelope = hit.envelope;
      // The width drag measures from these press values. They have to be stored after
      // clearSelection, which puts widthFactor back to 1.0.
      widthAtPress = hit.point->curve;
      yAtPress = event->y;
      widthFactor = hit.envelope->slope(hit.point);
      levelScale = 1.0;
      break;
    case kHitPointStrip:
      clearSelection(window);
      selectFormantPoint(hit.point, hit.envelope, hit.layer);
      pointFrequencyDrag = hit.point;
      dragEnvelope = hit.envelope;
      break;
    default:
      return 0;
  }
  // Moves and the release then still arrive when the pointer leaves the control.
  event->captureMouse();
  return kPressedElement;
}

int suGuiwMarkerGraph::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // From here cursorFrequency follows the pointer again until this press turns out to be an add
  // click.
  clickPending = false;
  if (suGuiwFreqGraph::onMouseDown(event)) return 1;
  const int x = event->x, y = event->y;
  const bool inside = rect.contains(x, y);
  if (inside) {
    pointerFrequency = frequencyAt(x);
    pointerSnapped = snappedFrequency(x);
    pointerLevel = levelAtRow(y);
  }
  // Elements can be caught in the add modes only; in the others the press goes straight on to the
  // code below.
  if (isAddMode() && inside) {
    const Hit hit = hitAt(x, y);
    if (hit.kind != kHitNone) return pressElement(event, hit);
  }
  // Reached when no element was hit, so a press on empty ground drops the selection in whatever
  // mode.
  clearSelection(event->window);
  pointerLevel = std::min(pointerLevel, 1.0);
  if (editMode == kModeSelect && area.rect.contains(x, y)) {
    // The panel sees the emptied selection at once, before the band has picked anything.
    applyEdit();
    bandActive = true;
    bandFrom = qoPoint(x, y);
    bandTo = bandFrom;
    event->captureMouse();
    return kBandStarted;
  }
  if (editMode == kModeMarker && !currentMarkersLocked()) {
    // A new marker may snap to the grid, while a new envelope point further down takes the plain
    // frequency.
    pointerFrequency = snapOn(event) ? snappedFrequency(x) : frequencyAt(x);
    // Frozen and flagged before the notification, so the receiver reads the pressed frequency from
    // cursorFrequency even if the pointer has moved on since.
    clickFrequency = pointerFrequency;
    clickPending = true;
    event->notify((WPARAM)elementId, (LPARAM)kAddClick);
    return 1;
  }
  if (editMode == kModeFormant && !currentFormantsLocked()) {
    pointerFrequency = frequencyAt(x);
    clickFrequency = pointerFrequency;
    clickPending = true;
    event->notify((WPARAM)elementId, (LPARAM)kAddClick);
    return 1;
  }
  return 0;
}

bool suGuiwMarkerGraph::dragStep(qoCtrlEvent* event) {
  const bool ctrl = (event->modifiers & qoCtrlEvent::kCtrl) != 0;
  const double raw = pointerFrequency;
  // The HPF and LPF points are set where the pointer is, never on the grid.
  const double hz = snapOn(event) && !isFilterPointDrag() ? pointerSnapped : raw;
  // A common drag stores nothing but the ratio. Dragging an element of level 0.5 to 0.75 gives
  // 1.5, which shows another one of 0.4 at 0.6. An element at level 0 has no ratio, so the scale
  // stays 1.0.
  if (multiDrag && (headDrag || pointDrag)) {
    const double level = headDrag ? headDrag->amp : pointDrag->level;
    levelScale = level != 0.0 ? pointerLevel / level : 1.0;
    if (pointDrag && layerSet) layerSet->evaluateBands();
    return true;
  }
  if (headDrag) {
    headDrag->setLevel(pointerLevel);
    // The level follows the pointer in any case, the frequency only with Ctrl held.
    if (ctrl) headDrag->setFrequency(hz);
  } else if (pointDrag) {
    pointDrag->level = clampUnit(pointerLevel);
    if (ctrl) pointDrag->setFrequency(raw);
    if (layerSet) layerSet->evaluateBands();
  } else if (stripDrag) {
    stripDrag->setFrequency(hz);
  } else if (pointFrequencyDrag) {
    pointFrequencyDrag->setFrequency(raw);
    // Moving the point may carry it past a neighbour, so the list is put in order before the bands
    // are evaluated again.
    if (dragEnvelope) dragEnvelope->sort();
    if (layerSet) layerSet->evaluateBands();
  } else if (widthDrag) {
    // With a width of 15 at the press, a factor of 2 and 10 pixels down, this is 35. Working from
    // the press keeps the rounding of single steps from adding up.
    const int width = (int)std::trunc((event->y - yAtPress) * widthFactor) + widthAtPress;
    // The width is the point's curve byte: -100 .. 100.
    widthDrag->curve = (int8_t)std::max(-100, std::min(100, width));
    if (layerSet) layerSet->evaluateBands();
  }
  return true;
}

int suGuiwMarkerGraph::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (suGuiwFreqGraph::onMouseMove(event)) return 1;
  const int x = event->x, y = event->y;
  const bool inside = rect.contains(x, y);
  // Outside the control the last values from inside remain, so a drag holds still there instead of
  // running off.
  if (inside) {
    pointerFrequency = frequencyAt(x);
    pointerSnapped = snappedFrequency(x);
    const int h = area.rect.height;
    pointerHeight = h > 1 ? clampUnit((double)(lastRow() - y) / (h - 1)) : 0.0;
    pointerLevel = levelAtRow(y);
  }
  // Drags and the band come before the hover, which is thus not searched while a button action is
  // under way.
  if (anyDrag()) {
    dragStep(event);
    applyEdit();
    return 1;
  }
  if (bandActive) {
    bandTo = qoPoint(x, y);
    clampBand();
    applyEdit();
    return 1;
  }
  // The hover is built anew on each free move, so no highlight stays on an element the pointer has
  // left.
  clearHover();
  if (isAddMode() && inside) {
    pointerInGraph = area.rect.contains(x, y);
    const Hit hit = hitAt(x, y);
    hoverLayer = hit.layer;
    switch (hit.kind) {
      case kHitFilterStrip:
      case kHitMarkerStrip: hoverStrip = hit.marker; break;
      case kHitHead: hoverHead = hit.marker; break;
      case kHitPoint: hoverPoint = hit.point; break;
      case kHitPointStrip: hoverPointStrip = hit.point; break;
      case kHitWidth:
        hoverWidth = hit.point;
        hoverWidthEnvelope = hit.envelope;
        break;
      default: break;
    }
  }
  return 0;
}

bool suGuiwMarkerGraph::releaseDrag(qoCtrlEvent* event) {
  if (multiDrag) {
    // Now the previewed scale is written into the elements: 0.8 at 1.5 would be 1.2 and is stored
    // as 1.0. Single drags have nothing to write, as dragStep did that on the way.
    for (const Pick& p : selection) {
      if (p.marker) p.marker->setLevel(clampUnit(p.marker->amp * levelScale));
      if (p.point) p.point->level = clampUnit(p.point->level * levelScale);
      // Points within 0.01 Hz keep the louder first.
      if (p.envelope) p.envelope->sort();
    }
    // The marks and the scale go only after the levels are stored, as both describe the preview of
    // the same drag.
    m_marked.clear();
    if (layerSet) layerSet->evaluateBands();
    applyEdit();
    levelScale = widthFactor = 1.0;
    event->notify((WPARAM)elementId, (LPARAM)kElementDragEnded);
  }
  headDrag = stripDrag = nullptr;
  pointDrag = pointFrequencyDrag = widthDrag = nullptr;
  dragEnvelope = nullptr;
  multiDrag = false;
  levelScale = widthFactor = 1.0;
  event->releaseMouse();
  event->notify((WPARAM)elementId, (LPARAM)kElementDragEnded);
  return true;
}

int suGuiwMarkerGraph::onMouseUp(qoCtrlEvent* event) {
  if (!event) return 0;
  // Asked before the band, in the same order as onMouseMove.
  if (anyDrag()) return releaseDrag(event) ? 1 : 0;
  if (bandActive) {
    bandActive = false;
    event->releaseMouse();
    // A press and release on one pixel selects nothing, but its end is still reported.
    if (bandFrom != bandTo) {
      selectInBand();
      // An empty result needs no update, since the press has already handed the panel the emptied
      // selection.
      if (!selection.empty()) applyEdit();
    }
    event->notify((WPARAM)elementId, (LPARAM)kBandSelectEnded);
    return 1;
  }
  return suGuiwFreqGraph::onMouseUp(event);
}

double suGuiwMarkerGraph::cursorFrequency() {
  // The pressed frequency stays valid until the next press, not just until the button is released.
  return clickPending ? clickFrequency : pointerFrequency;
}

bool suGuiwMarkerGraph::isBusy() {
  return anyDrag() || bandActive || suGuiwFreqGraph::isBusy();
}

bool suGuiwMarkerGraph::releasePresses() {
  // A lost pointer keeps the levels as they were: nothing is scaled.
  headDrag = stripDrag = nullptr;
  pointDrag = pointFrequencyDrag = widthDrag = nullptr;
  dragEnvelope = nullptr;
  multiDrag = false;
  levelScale = widthFactor = 1.0;
  // The scale of a common drag is dropped unwritten. A single drag keeps what its last step
  // stored, and the selection itself stays.
  m_marked.clear();
  bandActive = false;
  return suGuiwFreqGraph::releasePresses();
}
