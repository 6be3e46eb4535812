/*
 * Draws response curves into an off-screen surface and lets the pointer reshape the edited one
 * through its handles. Painting, hit testing and the start of a drag all take handle places from
 * handlePosition, so what is seen is what can be grabbed. Pointer events and handle places are in
 * window coordinates, and the drawing code subtracts the view's origin. A press stores the grabbed
 * handle and its starting values, each move writes to the lent curve and repaints, and the release
 * reports the change. drawAt only copies the surface, so a change becomes visible only after
 * paint.
 */
#include "suGuiwPerfCtrlView.h"

#include <algorithm>
#include <cmath>

#include "qoColorSet.h"
#include "qoTextScan.h"
#include "suGuiwControl.h"
#include "waveCurve.h"

namespace {

// Hit distance of a handle: squared pixels below this.
const int kPerfCtrlViewReach2 = 64;
const int kPerfCtrlViewSquareHalf = 4;  // 9 x 9 squares
const int kPerfCtrlViewBendRadius = 4;
// Space between a curve and its caption.
const int kPerfCtrlViewCaptionGap = 6;

// The two colour sets of the source types 1..4 (velocity and expression,
// accent, noise, tone), for a dark background.
const COLORREF kPerfCtrlViewHues[2][4] = {
    {RGB(80, 160, 255), RGB(255, 150, 50), RGB(100, 210, 100), RGB(230, 110, 200)},
    {RGB(0, 200, 200), RGB(240, 220, 60), RGB(160, 230, 60), RGB(180, 130, 255)}};

const char* const kPerfCtrlViewSources[] = {"", "ﾍﾞﾛｼﾃｨ / ｴｸｽﾌﾟﾚｯｼｮﾝ", "ｱｸｾﾝﾄ",
                                            "ﾉｲｽﾞ", "ﾄｰﾝ"};

bool perfCtrlViewIsLight(COLORREF c) {
  // Compares the channel sum with 384, a mean of 128: RGB(128, 128, 128) still counts as dark.
  return GetRValue(c) + GetGValue(c) + GetBValue(c) > 3 * 128;
}

}  // namespace

suGuiwPerfCtrlView::suGuiwPerfCtrlView()
    : curve(nullptr),
      marginLeft(10),
      marginTop(10),
      marginRight(30),
      marginBottom(25),
      hovered(kHandleNone),
      dragging(false),
      grabbed(kHandleNone),
      offsetX(0),
      offsetY(0),
      pressY(0),
      startBend(0.0),
      colourStyle(false),
      curveColours(),
      highlightColours() {}

suGuiwPerfCtrlView::~suGuiwPerfCtrlView() {}

COLORREF suGuiwPerfCtrlView::handleColour(int sourceType, bool lit) {
  // An unknown type falls back to entry 0, the neutral mark colours, instead of reading past the
  // arrays.
  if (sourceType < 0 || sourceType > 4) sourceType = 0;
  return lit ? highlightColours[sourceType] : curveColours[sourceType];
}

int suGuiwPerfCtrlView::levelToY(const qoRect& plot, double level) {
  // Level 1 is the top edge and level 0 the bottom one: with y 10 and height 200, level 0.25 gives
  // 210 - 50 = 160.
  return plot.y + plot.height - (int)std::lround(plot.height * level);
}

bool suGuiwPerfCtrlView::drawCurve(qoDraw* draw, const waveCurve* c) {
  qoRect plot = plotRect();
  if (!draw || !c || plot.width <= 0 || plot.height <= 0) return false;
  // The surface holds the view only: its own coordinates.
  plot.x -= rect.x;
  plot.y -= rect.y;
  COLORREF colour = handleColour(c->controller, false);
  int lastY = levelToY(plot, c->valueAt(0.0));
  // One short line per pixel column. The loop includes i == width so that the curve is evaluated
  // at exactly 1.0 and reaches the right edge.
  for (int i = 1; i <= plot.width; ++i) {
    int y = levelToY(plot, c->valueAt((double)i / plot.width));
    draw->line(plot.x + i - 1, lastY, plot.x + i, y, colour);
    lastY = y;
  }
  if (c->controller == 0) return true;
  // Caption where the shape has its characteristic end: left, middle, right.
  double at = c->shape == 1 ? 0.0 : (c->shape == 2 ? 0.5 : 1.0);
  int anchor = c->shape == 1 ? 1 : (c->shape == 2 ? 4 : 2);
  int inset = c->shape == 1 ? 2 : (c->shape == 2 ? 0 : -2);
  int tx = plot.x + (int)std::lround(plot.width * at) + inset;
  int ty = levelToY(plot, c->valueAt(at));
  qoStr caption = c->describe();
  qoSize extent = draw->textSize(caption);
  // The caption goes above the curve if it fits under the plot's top, else below. With the top at
  // 10 and a text height of 12, the curve must be at y 28 or lower on screen.
  if (ty - kPerfCtrlViewCaptionGap - extent.height >= plot.y)
    return draw->textAnchored(tx, ty - kPerfCtrlViewCaptionGap, caption, colour, anchor, 6);
  return draw->textAnchored(tx, ty + kPerfCtrlViewCaptionGap, caption, colour, anchor, 0);
}

bool suGuiwPerfCtrlView::drawHandle(qoDraw* draw, int handle) {
  int x = 0;
  int y = 0;
  if (!draw || !handlePosition(handle, &x, &y)) return false;
  x -= rect.x;
  y -= rect.y;
  // The grabbed handle stays lit even when setCurve has reset the hovered one.
  bool lit = handle == hovered || (dragging && handle == grabbed);
  COLORREF colour = handleColour(curve->controller, lit);
  if (handle == kHandleBendA || handle == kHandleBendB)
    return draw->fillCircle(x, y, kPerfCtrlViewBendRadius, colour);
  return draw->fillBox(x - kPerfCtrlViewSquareHalf, y - kPerfCtrlViewSquareHalf,
                       2 * kPerfCtrlViewSquareHalf + 1, 2 * kPerfCtrlViewSquareHalf + 1, colour,
                       0);
}

bool suGuiwPerfCtrlView::handlePosition(int handle, int* x, int* y) {
  if (!curve || !x || !y) return false;
  qoRect plot = plotRect();
  if (plot.width <= 0 || plot.height <= 0) return false;
  const waveCurve& c = *curve;
  double xb = c.breakPoint;
  double hx = 0.0;
  double hy = 0.0;
  bool bend = false;
  // The key joins shape and handle, so 23 is handle 3 of shape 2. In shape 1 peakValue sits at x =
  // 0 and startValue at the break point; in shape 3 startValue sits at the break point and
  // peakValue at x = 1. With a break point of 0.4, shape 2 has its bends at 0.2 and 0.7.
  switch (c.shape * 10 + handle) {
    case 11: hx = 0.0; hy = c.peakValue; break;
    case 12: hx = xb;  hy = c.startValue; break;
    case 14: hx = xb / 2; bend = true; break;
    case 21: hx = 0.0; hy = c.startValue; break;
    case 22: hx = 1.0; hy = c.endValue; break;
    case 23: hx = xb;  hy = c.peakValue; break;
    case 24: hx = xb / 2; bend = true; break;
    case 25: hx = (xb + 1.0) / 2; bend = true; break;
    case 31: hx = xb;  hy = c.startValue; break;
    case 32: hx = 1.0; hy = c.peakValue; break;
    case 34: hx = (xb + 1.0) / 2; bend = true; break;
    default: return false;
  }
  // A bend stands on the curve at the middle of its segment.
  if (bend) hy = c.valueAt(hx);
  *x = plot.x + (int)std::lround(plot.width * hx);
  *y = levelToY(plot, hy);
  return true;
}

qoRect suGuiwPerfCtrlView::plotRect() {
  int w = rect.width - marginLeft - marginRight;
  int h = rect.height - marginTop - marginBottom;
  return qoRect(rect.x + marginLeft, rect.y + marginTop, w < 0 ? 0 : w, h < 0 ? 0 : h);
}

int suGuiwPerfCtrlView::handleAt(int x, int y) {
  // A curve without a source shows no handles, so none can be taken.
  if (!curve || curve->controller == 0) return kHandleNone;
  // Where handles overlap, the lowest number wins, so an end point is taken before a bend lying on
  // it.
  for (int handle = kHandleStart; handle <= kHandleBendB; ++handle)
    if (nearHandle(handle, x, y)) return handle;
  return kHandleNone;
}

bool suGuiwPerfCtrlView::nearHandle(int handle, int x, int y) {
  int hx = 0;
  int hy = 0;
  if (!handlePosition(handle, &hx, &hy)) return false;
  int dx = x - hx;
  int dy = y - hy;
  // The limit is exclusive: an offset of (5, 6) gives 61 and hits, (8, 0) gives 64 and misses.
  return dx * dx + dy * dy < kPerfCtrlViewReach2;
}

bool suGuiwPerfCtrlView::startDrag(qoCtrlEvent* event) {
  int hx = 0;
  int hy = 0;
  if (!event || !handlePosition(hovered, &hx, &hy)) return false;
  grabbed = hovered;
  offsetX = event->x - hx;
  offsetY = event->y - hy;
  pressY = event->y;
  // turnBend works from the whole movement since the press, so it needs the curvature as it was
  // then. Moving back to the press height asks for that same value again.
  startBend = grabbed == kHandleBendA ? curve->curvature1
                                      : (grabbed == kHandleBendB ? curve->curvature2 : 0.0);
  dragging = true;
  event->captureMouse();
  return paint();
}

bool suGuiwPerfCtrlView::drag(qoCtrlEvent* event) {
  qoRect plot = plotRect();
  if (!event || !curve || plot.width <= 0 || plot.height <= 0) return false;
  if (grabbed == kHandleBendA || grabbed == kHandleBendB) {
    turnBend(grabbed, event->y - pressY);
  } else {
    // Less the offset of the press, so the handle does not jump to the
    // pointer when the press was beside its centre.
    double x = (double)(event->x - offsetX - plot.x) / plot.width;
    // Screen y grows downward and level upward, hence the subtraction: 50 pixels below the top of
    // a plot 200 high is level 0.75. Outside the plot the result leaves 0..1 and is passed on as
    // it is.
    double y = 1.0 - (double)(event->y - offsetY - plot.y) / plot.height;
    moveHandle(grabbed, x, y);
  }
  paint();
  if (elementId != 0) event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kChanging);
  return true;
}

bool suGuiwPerfCtrlView::endDrag(qoCtrlEvent* event) {
  // The drag state is cleared even without an event; in that case no capture is released and no
  // change is reported.
  dragging = false;
  grabbed = kHandleNone;
  paint();
  if (!event) return false;
  event->releaseMouse();
  if (elementId != 0) event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kChanged);
  return true;
}

bool suGuiwPerfCtrlView::moveHandle(int handle, double x, double y) {
  if (!curve) return false;
  waveCurve& c = *curve;
  // The curve keeps every value to its range.
  switch (c.shape * 10 + handle) {
    case 11: return c.setPeakValue(y);
    // Sideways movement shifts the break point and vertical movement the level. The level is set
    // only if the first setter returns true.
    case 12: return c.setBreakPoint(x) && c.setStartValue(y);
    case 21: return c.setStartValue(y);
    case 22: return c.setEndValue(y);
    case 23: return c.setBreakPoint(x) && c.setPeakValue(y);
    case 31: return c.setBreakPoint(x) && c.setStartValue(y);
    case 32: return c.setPeakValue(y);
    default: return false;
  }
}

bool suGuiwPerfCtrlView::turnBend(int handle, int movement) {
  if (!curve) return false;
  waveCurve& c = *curve;
  // Pulling up bends a falling segment up; on a rising one the sense turns.
  double d = movement;
  if (handle == kHandleBendA) {
    // In shape 1 the segment runs from peakValue at x = 0 to startValue at the break point, so the
    // comparison is the reverse of the other shapes.
    bool rising = c.shape == 1 ? c.startValue > c.peakValue : c.startValue < c.peakValue;
    if (rising) d = -d;
    // A hundred pixels change the curvature by 1. Pulling up 30 pixels gives movement -30, which
    // adds 0.3 on a falling segment and takes off 0.3 on a rising one.
    return c.setCurvature1(startBend - d / 100.0);
  }
  if (handle == kHandleBendB) {
    if (c.peakValue < c.endValue) d = -d;
    return c.setCurvature2(startBend - d / 100.0);
  }
  return false;
}

bool suGuiwPerfCtrlView::setCurve(waveCurve* edited) {
  curve = edited;
  // The remembered handle belonged to the previous curve; the next move or press finds it anew. A
  // running drag is ended here only for null, so suGuiwPerfCtrl::setCurrent releases the press
  // itself before it hands over a different curve.
  hovered = kHandleNone;
  if (!edited) {
    dragging = false;
    grabbed = kHandleNone;
  }
  // The shades follow the background: darker on a light panel.
  COLORREF back = suGuiwControl::colour(this, qoColorSet::kSoundBackground);
  bool light = perfCtrlViewIsLight(back);
  curveColours[0] = suGuiwControl::colour(this, qoColorSet::kSoundMark);
  highlightColours[0] = suGuiwControl::colour(this, qoColorSet::kSoundHighlight);
  // The shades are computed only here, not in paint. After a change of colourStyle or of the
  // owner's colours, setCurve must run again, even with the same curve.
  for (int type = 1; type <= 4; ++type) {
    COLORREF hue = kPerfCtrlViewHues[colourStyle ? 1 : 0][type - 1];
    curveColours[type] = light ? (COLORREF)colorAddClamped(hue, -90) : hue;
    highlightColours[type] = (COLORREF)colorAddClamped(curveColours[type], light ? 60 : 70);
  }
  return paint();
}

bool suGuiwPerfCtrlView::paint() {
  // An empty view still gets a surface of one pixel. The surface is created anew only when the
  // size changes, since paint also runs on every drag step.
  int w = std::max(1, (int)rect.width);
  int h = std::max(1, (int)rect.height);
  if (surface.width() != w || surface.height() != h) {
    if (!surface.create(w, h)) return false;
  }
  qoDraw* s = &surface;
  COLORREF back = suGuiwControl::colour(this, qoColorSet::kSoundBackground);
  COLORREF frame = suGuiwControl::colour(this, qoColorSet::kSoundMark);
  s->fillBox(0, 0, w, h, back, 0);
  s->rectangle(0, 0, w, h, frame);
  qoRect plot = plotRect();
  // Smaller than its margins: nothing to plot on.
  if (plot.width <= 0 || plot.height <= 0) return true;
  plot.x -= rect.x;
  plot.y -= rect.y;
  int right = plot.x + plot.width;
  int bottom = plot.y + plot.height;
  // Both edges belong to the plot: x = 1 and level 0 lie on it.
  s->fillBox(plot.x, plot.y, plot.width + 1, plot.height + 1,
             suGuiwControl::colour(this, qoColorSet::kSoundDarkShade), 0);

  s->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  COLORREF text = suGuiwControl::colour(this, qoColorSet::kSoundLabelText);
  qoSize unit = s->textSize("1.0");
  if (curve && curve->controller >= 1 && curve->controller <= 4)
    s->textAnchored(plot.x + plot.width / 2, bottom + 4, kPerfCtrlViewSources[curve->controller],
                    text, 4, 0);
  s->textAnchored(plot.x, bottom + 4, "0.0", text, 4, 0);
  s->textAnchored(right, bottom + 4, "1.0", text, 4, 0);
  // Centres the scale labels in the right margin: a margin of 30 and a text 16 wide leave 7 pixels
  // on each side.
  int labelX = right + (marginRight - unit.width) / 2;
  s->textAnchored(labelX, plot.y, "1.0", text, 1, 4);
  s->textAnchored(labelX, bottom, "0.0", text, 1, 4);

  if (curve) {
    // The edited curve gets its line only by being in this list; the handles are drawn afterwards
    // and lie on top. Without an edited curve the list is not drawn either.
    for (waveCurve* c : background) drawCurve(s, c);
    if (curve->controller != 0) {
      for (int handle : {kHandleStart, kHandlePeak, kHandleEnd, kHandleBendA, kHandleBendB})
        drawHandle(s, handle);
    }
  }
  s->releaseFont();
  return true;
}

bool suGuiwPerfCtrlView::setRect(const qoRect& r) { return qoCtrl::setRect(r); }

bool suGuiwPerfCtrlView::onLayout() { return paint(); }

bool suGuiwPerfCtrlView::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  return draw->blit(x, y, &surface, 0, 0, std::min(w, surface.width()),
                    std::min(h, surface.height()), 0, 0, 0);
}

int suGuiwPerfCtrlView::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled || !curve || !contains(event->x, event->y)) return 0;
  // The press finds its own handle: a press may come without a move first.
  int handle = handleAt(event->x, event->y);
  if (handle != hovered) {
    hovered = handle;
    paint();
  }
  if (handle == kHandleNone) return 0;
  // startDrag grabs whatever hovered holds, so hovered must be brought up to date first.
  return startDrag(event) ? 1 : 0;
}

int suGuiwPerfCtrlView::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  // During a drag the hovered handle is left alone, so passing over another handle does not switch
  // to it.
  if (dragging) return drag(event) ? 1 : 0;
  int handle = disabled ? kHandleNone : handleAt(event->x, event->y);
  if (handle != hovered) {
    hovered = handle;
    paint();
  }
  return 0;
}

int suGuiwPerfCtrlView::onMouseUp(qoCtrlEvent* event) {
  if (!dragging) return 0;
  endDrag(event);
  return 1;
}

bool suGuiwPerfCtrlView::isBusy() { return dragging; }

// Drops the drag without notifying or freeing the capture. A caller that must report the steps
// already made has to ask isBusy before calling this.
bool suGuiwPerfCtrlView::releasePresses() {
  dragging = false;
  grabbed = kHandleNone;
  return true;
}
