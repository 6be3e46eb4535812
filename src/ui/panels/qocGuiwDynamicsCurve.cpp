/*
 * Shows a dynamics definition as a velocity curve with its marks below, and changes the start,
 * curve rate or end by vertical drags in the left, middle or right third. bind sets the
 * definition, which is edited in place and must stay alive until another bind. A press records the
 * starting point, each move in a drag writes a value and notifies 14, and the release notifies 15.
 * rebuildMarks makes the marks from the step counts, so whoever changes those has to call it;
 * their places are worked out anew at each drawing.
 */
#include "qocGuiwDynamicsCurve.h"

#include <new>
#include <string>

#include "imgMusicGlyph.h"
#include "qoColorSet.h"
#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocDrawFontBmp.h"
#include "qocDynamicsDef.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"

namespace {

const char* const kCurveTag = "qocGuiwDynamicsCurve";
const int kCurveMarkFailed = 1;

// Margins around the chart inside the control's box.
const int kCurveLeftMargin = 40;
const int kCurveTopMargin = 10;
const int kCurveSideMargins = 80;
const int kCurveFootMargins = 60;
// Marks hang this far under the chart; an overlapping one a row lower.
const int kCurveMarkDrop = 20;
const int kCurveMarkRowStep = 20;
const int kCurveMarkGap = 10;

int qocGuiwDynamicsCurveClamp(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

qocGuiwDynamicsCurve::qocGuiwDynamicsCurve()
    : definition(nullptr),
      minValue(0),
      maxValue(127),
      hovered(kZoneNone),
      dragging(false),
      dragStartValue(0),
      dragStartHeight(0),
      musicFont(nullptr) {
  // The default box; the panel gives it its own.
  setRect(qoRect(0, 0, 800, 480));
}

qocGuiwDynamicsCurve::~qocGuiwDynamicsCurve() { clearMarks(); }

bool qocGuiwDynamicsCurve::setBounds(int x, int y, int w, int h) {
  return setRect(qoRect(x, y, w, h));
}

// rect keeps the chart, not the whole box: a box of 492 x 340 leaves 412 x 280. Callers pass the
// outer box each time, as passing rect back in would shrink it again.
bool qocGuiwDynamicsCurve::setRect(const qoRect& r) {
  rect.set(r.x + kCurveLeftMargin, r.y + kCurveTopMargin, r.width - kCurveSideMargins,
           r.height - kCurveFootMargins);
  // Rounding down can leave one or two pixel columns at the right edge outside the zones: 412 / 3
  // gives 137, which covers 411. A press there finds no zone.
  int third = rect.width > 0 ? rect.width / 3 : 0;
  zones[0].set(rect.x, rect.y, third, rect.height);
  zones[1].set(rect.x + third, rect.y, third, rect.height);
  zones[2].set(rect.x + 2 * third, rect.y, third, rect.height);
  return onLayout();
}

bool qocGuiwDynamicsCurve::bind(qocDynamicsDef* shown) {
  definition = shown;
  return reset();
}

// Ends a drag in progress, so no later move writes a value taken from the old definition into the
// new one.
bool qocGuiwDynamicsCurve::reset() {
  dragging = false;
  hovered = kZoneNone;
  return rebuildMarks();
}

qocDrawFontBase* qocGuiwDynamicsCurve::font() const {
  if (musicFont) return musicFont;
  qocEditMgr* editor = qocEditMgr::instance();
  return editor ? editor->musicFont : nullptr;
}

bool qocGuiwDynamicsCurve::clearMarks() {
  marks.clear();
  markCentres.clear();
  markLowered.clear();
  return true;
}

bool qocGuiwDynamicsCurve::rebuildMarks() {
  clearMarks();
  if (!definition) return true;
  std::vector<qoStr> texts;
  // Softest first: three soft and three loud steps give ppp, pp, p, mp, mf, f, ff, fff. Counts of
  // 0 leave just mp and mf.
  for (int i = definition->softSteps - 1; i >= 0; --i) texts.push_back(qoStr(std::string(i + 1, 'p').c_str()));
  texts.push_back("mp");
  texts.push_back("mf");
  for (int i = 0; i < definition->loudSteps; ++i) texts.push_back(qoStr(std::string(i + 1, 'f').c_str()));
  qocItemFactory* factory = qocItemFactory::instance();
  for (const qoStr& text : texts) {
    qocItem* item = factory ? factory->createFromText(qoStr("dynamic\ttext=") + text) : nullptr;
    if (!item) {
      traceLog("E:%s:%d\n", kCurveTag, kCurveMarkFailed);
      return false;
    }
    marks.emplace_back(item);
  }
  return true;
}

std::vector<qoStr> qocGuiwDynamicsCurve::markTexts() const {
  std::vector<qoStr> texts;
  for (const auto& item : marks) texts.push_back(item->getProperty("text"));
  return texts;
}

bool qocGuiwDynamicsCurve::placeMarks() {
  const int k = (int)marks.size();
  markCentres.assign(k, 0);
  markLowered.assign(k, 0);
  qocDrawFontBase* glyphs = font();
  int previousRight = 0;
  // The first and last mark stand on the chart's edges: eight marks over 412 pixels are centred at
  // 0, 58, 117 and so on up to 412 from the left.
  for (int j = 0; j < k; ++j) {
    // One mark has no span to spread over: it stands at the left edge.
    int centre = rect.x + (k > 1 ? rect.width * j / (k - 1) : 0);
    imgMusicGlyph image;
    // Drawn into an image just to learn the mark's width; drawAt draws it again for the screen.
    marks[j]->draw(image, 0, 0, glyphs);
    int width = image.leftExtent + image.rightExtent;
    int left = centre - width / 2;
    // A mark that starts less than 10 pixels after its neighbour's right edge goes a row lower,
    // unless that neighbour is already lowered. Two marks in a row are therefore never both
    // lowered, and crowded ones alternate.
    bool lower = j > 0 && !markLowered[j - 1] && left < previousRight + kCurveMarkGap;
    markCentres[j] = centre;
    markLowered[j] = lower ? 1 : 0;
    previousRight = left + width;
  }
  return true;
}

int qocGuiwDynamicsCurve::zoneAt(int x, int y) const {
  if (!rect.contains(x, y)) return kZoneNone;
  if (zones[0].contains(x, y)) return kZoneStart;
  if (zones[1].contains(x, y)) return kZoneRate;
  if (zones[2].contains(x, y)) return kZoneEnd;
  return kZoneNone;
}

int qocGuiwDynamicsCurve::zoneValue(int zone) const {
  if (!definition) return 0;
  switch (zone) {
    case kZoneStart:
      return definition->softestVelocity;
    case kZoneEnd:
      return definition->loudestVelocity;
    case kZoneRate:
      return definition->curve;
    default:
      return 0;
  }
}

int qocGuiwDynamicsCurve::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled || !definition) return 0;
  int zone = zoneAt(event->x, event->y);
  if (zone == kZoneNone) return 0;
  hovered = zone;
  // The height and value at the press are kept, so each move is computed from the start and
  // rounding does not add up over a drag.
  dragStartHeight = event->y - rect.y;
  dragStartValue = zoneValue(zone);
  dragging = true;
  event->captureMouse();
  return 1;
}

int qocGuiwDynamicsCurve::onMouseMove(qoCtrlEvent* event) {
  if (!event || disabled) return 0;
  // hovered follows the pointer just outside a drag; during one the pressed zone stays in hand
  // even when the pointer leaves it.
  if (!dragging) {
    hovered = zoneAt(event->x, event->y);
    return 0;
  }
  if (!definition) return 1;
  // Integer division truncates toward zero: two pixels make one step.
  int value = dragStartValue + (dragStartHeight - (event->y - rect.y)) / 2;
  // A press at height 100 on value 40, moved up to height 81, gives 40 + 19 / 2 = 49. The value is
  // clamped before the cast, so with limits of 0 to 127, or -100 to 100 for the rate, it fits a
  // signed char.
  switch (hovered) {
    case kZoneStart:
      definition->softestVelocity = (signed char)qocGuiwDynamicsCurveClamp(value, minValue, maxValue);
      break;
    case kZoneEnd:
      definition->loudestVelocity = (signed char)qocGuiwDynamicsCurveClamp(value, minValue, maxValue);
      break;
    case kZoneRate:
      definition->curve = (signed char)qocGuiwDynamicsCurveClamp(value, -100, 100);
      break;
    default:
      return 1;
  }
  event->notify((WPARAM)elementId, (LPARAM)14);
  return 1;
}

int qocGuiwDynamicsCurve::onMouseUp(qoCtrlEvent* event) {
  if (!dragging) return 0;
  // Cleared before notifying, so a receiver that looks at the flag finds the drag finished.
  dragging = false;
  if (event) {
    if (hovered != kZoneNone) event->notify((WPARAM)elementId, (LPARAM)15);
    event->releaseMouse();
  }
  return 1;
}

bool qocGuiwDynamicsCurve::drawChart(qoDraw* draw) {
  return drawAt(draw, rect.x, rect.y, rect.width, rect.height);
}

bool qocGuiwDynamicsCurve::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || w <= 0 || h <= 0) return false;
  COLORREF background = owner ? owner->colour(1) : RGB(0xF0, 0xF0, 0xF0);
  COLORREF text = owner ? owner->colour(disabled ? 8 : 7) : RGB(0, 0, 0);
  COLORREF fill = (COLORREF)colorAddClamped(background, -120);
  if (disabled) fill = (COLORREF)colorAddClamped(fill, 50);

  draw->fillBox(x, y, w, h, background, 0);
  if (definition) {
    qoCtrlSkin plain;
    qoCtrlSkin* skin = qoCtrlSkin::instance() ? qoCtrlSkin::instance() : &plain;
    skin->drawCurveGraph(draw, x, y, w, h, definition->softestVelocity,
                         definition->loudestVelocity, definition->curve, minValue, maxValue,
                         minValue, background, fill, 0);
  }

  // The value of the zone in hand, centred in it.
  if (definition && hovered != kZoneNone) {
    int index = hovered == kZoneStart ? 0 : hovered == kZoneRate ? 1 : 2;
    const qoRect& zone = zones[index];
    // The zones are in rect's coordinates; this moves them to where the chart is being drawn.
    int zx = zone.x - rect.x + x;
    int zy = zone.y - rect.y + y;
    qoStr label;
    if (hovered == kZoneStart) {
      label = strFormat("開始値:%d", (int)definition->softestVelocity);
    } else if (hovered == kZoneEnd) {
      label = strFormat("終了値:%d", (int)definition->loudestVelocity);
    } else {
      int rate = definition->curve;
      label = rate >= 0 ? strFormat("曲線率:+%d%%", rate) : strFormat("曲線率:%d%%", rate);
    }
    if (zone.width > 8 && zone.height > 8)
      draw->rectangle(zx + 4, zy + 4, zone.width - 8, zone.height - 8, text);
    draw->textAnchored(zx + zone.width / 2, zy + zone.height / 2, label, text, 4, 4);
  }

  // Value lines inside, the ends labelled on the edges.
  const int bottom = y + h;
  for (int value : {0, 32, 64, 96, 127}) {
    // In a chart 280 high, 64 lies 141 above the bottom and 127 on the top edge. maxValue must
    // differ from minValue, as their span is the divisor.
    int ly = bottom - (value - minValue) * h / (maxValue - minValue);
    if (value != minValue && value != maxValue) draw->dashedLine(x, ly, x + w, ly, text, 1, 2);
    draw->textAnchored(x - 4, ly, strFormat("%d", value), text, 2, 4);
  }

  // The marks under the chart, joined to it by grey dotted lines.
  placeMarks();
  qocDrawFontBase* glyphs = font();
  for (size_t j = 0; j < marks.size(); ++j) {
    // A rebuild leaves both lists empty; placeMarks has just sized them to the marks, which makes
    // the index valid here.
    int cx = markCentres[j] - rect.x + x;
    int top = bottom + kCurveMarkDrop + (markLowered[j] ? kCurveMarkRowStep : 0);
    draw->dashedLine(cx, bottom, cx, top, 0x808080, 1, 2);
    imgMusicGlyph image;
    marks[j]->draw(image, 0, 0, glyphs);
    image.drawAligned(draw, cx, top, glyphs, (int)text, 4, 5);
  }

  draw->frame3d(x, y, w, h, 1);
  return true;
}
