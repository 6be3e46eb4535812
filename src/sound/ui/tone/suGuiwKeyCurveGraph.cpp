/*
 * Draws a key curve over keys 0 to 127 and lets the pointer reshape it through five handles.
 * Painting, hit testing and dragging share the geometry of plotArea, keyToX and valueToY, so a
 * handle is caught where it is drawn. A press stores the grabbed handle with its reference values,
 * the moves write to the lent curve through its setters, and the release ends the drag and reports
 * it. Handle positions are worked out from the curve at each call, not cached.
 */
#include "suGuiwKeyCurveGraph.h"

#include <cstdlib>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoValueText.h"
#include "suGuiwControl.h"
#include "suKeyCurve.h"

namespace {
// Hit distance of every handle, pixels.
const int kKeyCurveGraphReach = 8;
}  // namespace

suGuiwKeyCurveGraph::suGuiwKeyCurveGraph()
    : marginLeft(10),
      marginRight(60),
      marginTop(10),
      marginBottom(24),
      highlight(false),
      handleRadius(4),
      bound(nullptr),
      hovered(kHandleNone),
      grabbed(kHandleNone),
      startX(0),
      startY(0),
      offsetX(0),
      offsetY(0),
      startBend(0.0),
      dragging(false) {}

suGuiwKeyCurveGraph::~suGuiwKeyCurveGraph() {}

bool suGuiwKeyCurveGraph::attach(qoColorSet* look) { return setOwner(look); }

bool suGuiwKeyCurveGraph::setHighlight(bool on) {
  highlight = on;
  return true;
}

// Null ends a drag because the moves write through bound. The hover is dropped in either case and
// comes back with the next move.
bool suGuiwKeyCurveGraph::setCurve(suKeyCurve* curve) {
  bound = curve;
  hovered = kHandleNone;
  if (!curve) {
    dragging = false;
    grabbed = kHandleNone;
  }
  return true;
}

suKeyCurve* suGuiwKeyCurveGraph::curve() { return bound; }

qoRect suGuiwKeyCurveGraph::plotArea() {
  // Can go below 0: a control 50 pixels wide less the default margins of 10 and 60 gives -20,
  // which is returned as 0.
  int w = rect.width - marginLeft - marginRight;
  int h = rect.height - marginTop - marginBottom;
  return qoRect(rect.x + marginLeft, rect.y + marginTop, w < 0 ? 0 : w, h < 0 ? 0 : h);
}

bool suGuiwKeyCurveGraph::hasPlot() {
  qoRect p = plotArea();
  return p.width >= 1 && p.height >= 2;
}

int suGuiwKeyCurveGraph::keyToX(int key) {
  qoRect p = plotArea();
  // The product comes before the division: key 60 on a width of 254 gives 60 x 254 / 127 = 120,
  // while 60 / 127 alone would already be 0.
  return p.x + key * p.width / 127;
}

int suGuiwKeyCurveGraph::valueToY(double value) {
  qoRect p = plotArea();
  int centre = p.y + p.height / 2;
  // The cast cuts towards zero, so equal values above and below the centre lie equally far from
  // it. With a height of 101 the half is 50 and 0.5 lies 25 rows up. Values beyond -1 to 1 leave
  // the plot.
  return centre - (int)(value * (p.height / 2));
}

bool suGuiwKeyCurveGraph::handlePosition(int handle, int* x, int* y) {
  if (!bound || !x || !y) return false;
  qoRect p = plotArea();
  int x0 = p.x;
  int x1 = p.x + p.width;
  int breakKey = bound->centreNote;
  int breakX = keyToX(breakKey);
  switch (handle) {
    case kHandleBreak:
      *x = breakX;
      *y = p.y + p.height / 2;
      return true;
    case kHandleLowLevel:
      *x = x0;
      *y = valueToY(bound->lowDepth);
      return true;
    case kHandleHighLevel:
      *x = x1;
      *y = valueToY(bound->highDepth);
      return true;
    // A bend handle rides on the curve halfway between the end and the break line. With the break
    // at key 60 its height is read at key 30, and for the high side at (127 - 60) / 2 + 60 = 93.
    case kHandleLowBend:
      *x = (x0 + breakX) / 2;
      *y = valueToY(bound->position(breakKey / 2));
      return true;
    case kHandleHighBend:
      *x = (breakX + x1) / 2;
      *y = valueToY(bound->position((127 - breakKey) / 2 + breakKey));
      return true;
    default:
      return false;
  }
}

int suGuiwKeyCurveGraph::handleAt(int x, int y) {
  if (!bound || !hasPlot()) return kHandleNone;
  qoRect p = plotArea();
  for (int handle = kHandleBreak; handle <= kHandleHighBend; ++handle) {
    int hx = 0;
    int hy = 0;
    handlePosition(handle, &hx, &hy);
    // The break handle is a line over the full height, so only the horizontal distance counts.
    // Being tested first, it wins over another handle within 8 pixels of the line.
    if (handle == kHandleBreak) {
      if (abs(x - hx) <= kKeyCurveGraphReach && y >= p.y && y <= p.y + p.height) return handle;
      continue;
    }
    if (abs(x - hx) <= kKeyCurveGraphReach && abs(y - hy) <= kKeyCurveGraphReach) return handle;
  }
  return kHandleNone;
}

bool suGuiwKeyCurveGraph::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) return false;
  // Drawn at its own area moved by the caller's offset.
  int dx = x - rect.x;
  int dy = y - rect.y;
  qoRect p = plotArea();
  p.x += dx;
  p.y += dy;
  COLORREF background = suGuiwControl::colour(this, qoColorSet::kSoundBackground);
  COLORREF fill = highlight ? (COLORREF)colorAddClamped(background, 20) : background;
  COLORREF frame = suGuiwControl::colour(this, qoColorSet::kSoundMark);
  COLORREF grid = highlight ? suGuiwControl::colour(this, qoColorSet::kSoundPanelShade)
                            : suGuiwControl::colour(this, qoColorSet::kSoundLightShade);
  COLORREF text = suGuiwControl::colour(this, qoColorSet::kSoundLabelText);
  draw->fillBox(p.x, p.y, p.width, p.height, fill, 0);
  draw->rectangle(p.x, p.y, p.width, p.height, frame);
  if (!bound || !hasPlot()) return true;

  int bottom = p.y + p.height;
  int centre = p.y + p.height / 2;
  // The scale strip: octave numbers under the keys of the Cs.
  draw->textOut(p.x - marginLeft + 2, bottom + 4, "oct", text);
  // Key 12 is labelled 0 and key 120 is labelled 9.
  for (int octave = 0; octave <= 9; ++octave) {
    int tx = keyToX(12 * (octave + 1)) + dx;
    draw->line(tx, bottom, tx, bottom + 4, frame);
    draw->textAnchored(tx, bottom + 5, strFormat("%d", octave), text, 4, 0);
  }
  draw->line(p.x, centre, p.x + p.width, centre, grid);
  int right = p.x + p.width + 10;
  draw->textOut(right, p.y, strFormat("+%.02lf", bound->spread), text);
  draw->textAnchored(right, bottom, strFormat("-%.02lf", bound->spread), text, 1, 6);

  // The break line with the note beside it, away from the high end's level.
  int breakX = keyToX(bound->centreNote) + dx;
  COLORREF lineColour = hovered == kHandleBreak || grabbed == kHandleBreak
                            ? suGuiwControl::colour(this, qoColorSet::kSoundHighlight)
                            : grid;
  draw->line(breakX, p.y, breakX, bottom, lineColour);
  qoStr note = noteNumberText(bound->centreNote);
  qoSize extent = draw->textSize(note);
  // Right of the line with a gap of 3 pixels when the text still ends inside the plot, otherwise
  // left of it.
  int noteX = breakX + 3 + extent.width <= p.x + p.width ? breakX + 3 : breakX - 3 - extent.width;
  int noteY = bound->highDepth > 0 ? bottom - extent.height - 1 : p.y + 1;
  draw->textOut(noteX, noteY, note, text);

  COLORREF curveColour = suGuiwControl::colour(this, qoColorSet::kSoundThumb);
  int lastX = keyToX(0) + dx;
  int lastY = valueToY(bound->position(0)) + dy;
  for (int key = 1; key <= 127; ++key) {
    int kx = keyToX(key) + dx;
    int ky = valueToY(bound->position(key)) + dy;
    draw->line(lastX, lastY, kx, ky, curveColour);
    lastX = kx;
    lastY = ky;
  }

  for (int handle = kHandleLowLevel; handle <= kHandleHighBend; ++handle) {
    int hx = 0;
    int hy = 0;
    handlePosition(handle, &hx, &hy);
    hx += dx;
    hy += dy;
    bool lit = handle == hovered || (dragging && handle == grabbed);
    COLORREF colour =
        lit ? suGuiwControl::colour(this, qoColorSet::kSoundHighlight) : curveColour;
    if (handle == kHandleLowLevel || handle == kHandleHighLevel) {
      draw->fillBox(hx - handleRadius, hy - handleRadius, 2 * handleRadius, 2 * handleRadius,
                    colour, 0);
    } else {
      draw->fillCircle(hx, hy, handleRadius, colour);
    }
  }
  return true;
}

int suGuiwKeyCurveGraph::onMouseDown(qoCtrlEvent* event) {
  if (!event || !bound || disabled) return 0;
  int handle = handleAt(event->x, event->y);
  if (handle == kHandleNone) return 0;
  int hx = 0;
  int hy = 0;
  handlePosition(handle, &hx, &hy);
  grabbed = handle;
  hovered = handle;
  dragging = true;
  startX = event->x;
  startY = event->y;
  // Used by the level and break drags. The bend drags work from startY and startBend instead, as a
  // bend is changed by the distance moved and not set from a position.
  offsetX = event->x - hx;
  offsetY = event->y - hy;
  startBend = handle == kHandleLowBend ? bound->lowBend
                                       : (handle == kHandleHighBend ? bound->highBend : 0.0);
  return 1;
}

int suGuiwKeyCurveGraph::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (!dragging) {
    hovered = handleAt(event->x, event->y);
    return 0;
  }
  // A control shrunk under its margins while dragging leaves the curve be.
  if (!bound || !hasPlot()) return 1;
  qoRect p = plotArea();
  // At least 1, since hasPlot asks for a height of 2. The level divisions below rely on that, as
  // the break key's does on a width of at least 1.
  int half = p.height / 2;
  int centre = p.y + half;
  // The handle follows the pointer less the offset of the press, so it
  // does not jump when the press was beside its centre.
  int x = event->x - offsetX;
  int y = event->y - offsetY;
  switch (grabbed) {
    case kHandleBreak:
      // The inverse of keyToX: 120 pixels into a width of 254 is 120 x 127 / 254 = key 60. A
      // pointer beside the plot hands the setter a key under 0 or over 127.
      bound->setCentreNote((x - p.x) * 127 / p.width);
      break;
    case kHandleLowLevel:
      // The cast keeps the fraction: 25 rows above the centre with a half of 50 is 0.5, which
      // integer division would turn into 0.
      bound->setLowDepth((double)(centre - y) / half);
      break;
    case kHandleHighLevel:
      bound->setHighDepth((double)(centre - y) / half);
      break;
    case kHandleLowBend: {
      // 100 pixels change the bend by 1.0 whatever the plot's height. The distance runs from the
      // press, so the steps do not add up.
      double d = (event->y - startY) / 100.0;
      // The sign of the end depth decides the direction: 30 pixels down take 0.3 off the low bend
      // for a depth of 0 or more and add 0.3 for a negative one. The high side is the reverse,
      // with 0 grouped with the negative depths.
      bound->setLowBend(bound->lowDepth >= 0 ? startBend - d : startBend + d);
      break;
    }
    case kHandleHighBend: {
      double d = (event->y - startY) / 100.0;
      bound->setHighBend(bound->highDepth <= 0 ? startBend - d : startBend + d);
      break;
    }
    default:
      return 0;
  }
  if (elementId != 0) event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kChanging);
  return 1;
}

// Writes nothing to the curve, as the moves have done so already. Without an event the drag still
// ends, but unreported.
int suGuiwKeyCurveGraph::onMouseUp(qoCtrlEvent* event) {
  if (!dragging) return 0;
  dragging = false;
  grabbed = kHandleNone;
  if (event && elementId != 0) event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kChanged);
  return 1;
}

bool suGuiwKeyCurveGraph::isBusy() { return dragging; }

// Ends the drag without posting a code. The curve keeps what the last move wrote.
bool suGuiwKeyCurveGraph::releasePresses() {
  dragging = false;
  grabbed = kHandleNone;
  return true;
}
