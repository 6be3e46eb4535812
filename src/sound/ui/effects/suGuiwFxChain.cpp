/*
 * Draws an effect set as a wrapped chain of boxes and turns pointer input into commands for the
 * window. What is shown comes from the record, the hovered and selected positions, the colours and
 * the control's rect; a method that changes one of these calls render, which repaints the whole
 * surface, and drawAt merely copies the result. chainSize gives render and hitPosition the same
 * centred geometry, so a box is hit exactly where it is drawn. Code that changes the bound set
 * from outside has to call render itself before the change shows.
 */
#include "suGuiwFxChain.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWin.h"
#include "suFx.h"
#include "suFxSetItem.h"

namespace {

const char* const kFxChainTag = "suGuiwFxChain";

// The style's lamp pictures (off, and the glow added over it) are the
// skin's small switch and its lamp; qoColorSet::drawLamp draws them.
const int kFxChainLampImage = 23;

COLORREF fxChainColour(const qoColorSet* owner, int field, COLORREF fallback) {
  return owner ? owner->fieldColour(field) : fallback;
}

COLORREF fxChainAdd(COLORREF colour, int amount) {
  return static_cast<COLORREF>(colorAddClamped(colour, amount));
}

}  // namespace

suGuiwFxChain::suGuiwFxChain()
    : record(nullptr),
      hovered(0),
      selected(0),
      faceColour(0),
      boxFill(0),
      hoverFill(0),
      selectedFill(0),
      lineColour(0),
      textColour(0),
      accentColour(0) {
  takeColours();
}

suGuiwFxChain::~suGuiwFxChain() {}

bool suGuiwFxChain::takeColours() {
  // The fallbacks serve while there is no owner, as during construction. An owner given later has
  // no effect on these colours until the next setRecord.
  const COLORREF base = fxChainColour(owner, kBaseField, RGB(30, 30, 30));
  faceColour = fxChainColour(owner, kFaceField, RGB(50, 50, 80));
  textColour = fxChainColour(owner, kTextField, RGB(200, 200, 200));
  accentColour = fxChainColour(owner, kAccentField, RGB(50, 120, 250));
  boxFill = fxChainAdd(base, 20);
  hoverFill = fxChainAdd(boxFill, 30);
  selectedFill = fxChainAdd(boxFill, 20);
  lineColour = fxChainAdd(base, 80);
  return true;
}

bool suGuiwFxChain::setRecord(suFxSetItem* item) {
  // hovered and selected are left as they are, so a selection carries over to the next record by
  // its position number.
  record = item;
  takeColours();
  render();
  return true;
}

int suGuiwFxChain::selectedPosition() const { return selected; }

bool suGuiwFxChain::chainSize(int n, int& width, int& height) {
  if (n < 1) {
    width = height = 0;
    return true;
  }
  // Rounds up: 5 boxes give (5 + 3) / 4 = 2 rows and a height of 2 * 70 - 40 = 100.
  const int rows = (n + kBoxesPerRow - 1) / kBoxesPerRow;
  width = (kBoxWidth + kBoxGap) * kBoxesPerRow - kBoxGap;
  height = rows * kRowPitch - 2 * kRowMargin;
  return true;
}

int suGuiwFxChain::hitPosition(int x, int y) {
  if (!record) return 0;
  // Entry 0 of effects is no box, so the last position is one less than the count: 13 entries make
  // positions 1 to 12.
  const int n = record->effects.count() - 1;
  int cw = 0, ch = 0;
  chainSize(n, cw, ch);
  if (n < 1) return 0;
  const int dx = x - (rect.width - cw) / 2;
  const int dy = y - (rect.height - ch) / 2;
  // Must come before the divisions: they truncate toward zero, so a dx of -5 would otherwise count
  // as column 0.
  if (dx < 0 || dy < 0) return 0;
  const int column = dx / (kBoxWidth + kBoxGap);
  const int row = dy / kRowPitch;
  // The remainder is the place within one box and its gap. dx 150 gives column 1 with remainder
  // 10, inside the box; dx 130 gives column 0 with remainder 130, in the gap.
  if (column >= kBoxesPerRow || dx % (kBoxWidth + kBoxGap) >= kBoxWidth) return 0;
  if (dy % kRowPitch >= kBoxHeight) return 0;
  // Row 1, column 1 is position 1 * 4 + 1 + 1 = 6. The check against n drops the empty places of a
  // partly filled last row and everything below it.
  const int position = row * kBoxesPerRow + column + 1;
  return position <= n ? position : 0;
}

bool suGuiwFxChain::drawBox(int position, int x, int y) {
  // Hovering wins over selection for the fill, but the frame still shows the selection, so a box
  // that is both stays recognisable. Needs a record; render calls this only after checking for
  // one.
  const bool isSelected = position == selected;
  COLORREF fill = isSelected ? selectedFill : boxFill;
  if (position == hovered) fill = hoverFill;
  surface.fillBox(x, y, kBoxWidth, kBoxHeight, fill, 0);
  surface.rectangle(x, y, kBoxWidth, kBoxHeight, isSelected ? accentColour : lineColour);

  suFx* effect = record->effects.get(position);
  qoBitmap* lamp = owner ? owner->resource(kFxChainLampImage) : nullptr;
  // Without the picture the width counts as 0, and the label is centred over the room the lamp
  // would have taken as well.
  const int lampWidth = lamp ? lamp->width() : 0;
  if (lamp)
    owner->drawLamp(&surface, x + kLampInset, y, lampWidth, kBoxHeight,
                    effect && effect->power != 0 ? 1.0 : 0.0, 0);
  qoStr label = effect ? strFormat("%02d:%s", position, effect->descriptor.shortName.text())
                       : strFormat("%02d", position);
  // Centred in what the lamp leaves of the box.
  const int left = x + kLampInset + lampWidth;
  surface.textAnchored((left + x + kBoxWidth) / 2, y + kBoxHeight / 2, label, textColour, 4, 4);
  return true;
}

bool suGuiwFxChain::render() {
  const int w = rect.width, h = rect.height;
  if (w < 1 || h < 1) return false;
  // The surface is created again only when the size has changed; otherwise the fill below
  // overwrites the old picture.
  if ((surface.width() != w || surface.height() != h) && !surface.create(w, h)) {
    traceLog("E:%s:%d\n", kFxChainTag, __LINE__);
    return false;
  }
  surface.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  surface.fillBox(0, 0, w, h, faceColour, 0);
  if (!record) return true;

  const int n = record->effects.count() - 1;
  int cw = 0, ch = 0;
  chainSize(n, cw, ch);
  if (n < 1) return true;
  const int x0 = (w - cw) / 2;
  const int y0 = (h - ch) / 2;
  // The lead-in column lies one gap left of the first box. The lines that wrap to a new row return
  // to this same column.
  const int leftX = x0 - kBoxGap;
  const int firstMid = y0 + kBoxHeight / 2;
  surface.line(leftX, firstMid, x0, firstMid, lineColour);
  surface.fillCircle(leftX, firstMid, kMarkerSize, lineColour);

  for (int position = 1; position <= n; ++position) {
    const int column = (position - 1) % kBoxesPerRow;
    const int row = (position - 1) / kBoxesPerRow;
    const int bx = x0 + column * (kBoxWidth + kBoxGap);
    const int by = y0 + row * kRowPitch;
    const int mid = by + kBoxHeight / 2;
    const int lineEnd = bx + kBoxWidth + kBoxGap;
    drawBox(position, bx, by);
    surface.line(bx + kBoxWidth, mid, lineEnd, mid, lineColour);
    // Tested before the row's end, so a chain of exactly 4 or 8 boxes finishes with the marker
    // instead of wrapping into a row that does not exist.
    if (position == n) {
      surface.squareDot(lineEnd, mid, kMarkerSize, lineColour, 1);
    } else if (column == kBoxesPerRow - 1) {
      // Down to the middle of the gap, back to the lead-in column and into
      // the next row's first box.
      const int gapY = by + kBoxHeight + kRowMargin;
      // With a row's top at by, the middle is by + 15, the return line runs at by + 50 and the
      // next row's middle is by + 85.
      const int nextMid = mid + kRowPitch;
      surface.line(lineEnd, mid, lineEnd, gapY, lineColour);
      surface.line(lineEnd, gapY, leftX, gapY, lineColour);
      surface.line(leftX, gapY, leftX, nextMid, lineColour);
      surface.line(leftX, nextMid, x0, nextMid, lineColour);
    }
  }
  return true;
}

int suGuiwFxChain::onMouseDown(qoCtrlEvent* event) {
  if (!event || !record) return 0;
  // The event counts from the window, hitPosition from the control's corner. A press outside every
  // box clears the selection.
  hovered = contains(event->x, event->y) ? hitPosition(event->x - rect.x, event->y - rect.y) : 0;
  selected = hovered;
  render();
  int command = 0;
  // A right double click is still a right press: the menu, not an editor.
  if (event->button == 2)
    command = kCommandMenu;
  else if (event->doubleClick)
    command = selected > 0 && record->effects.get(selected) ? kCommandOpen : kCommandAdd;
  bool sent = false;
  if (command) sent = event->notify((WPARAM)command, (LPARAM)0);
  // A press answered 0 gets no redraw from the window.
  if (!sent && event->window) event->window->requestRedraw();
  // Claimed even when the command was not taken; a single left press sends nothing and answers 0.
  if (event->doubleClick && command != kCommandMenu) return 1;
  return sent ? 1 : 0;
}

int suGuiwFxChain::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  // The window offers every move to each of its controls: a pointer over
  // another control hovers nothing here.
  const int under = record && contains(event->x, event->y)
                        ? hitPosition(event->x - rect.x, event->y - rect.y)
                        : 0;
  if (under == hovered) return 0;
  hovered = under;
  render();
  return 1;
}

bool suGuiwFxChain::setRect(const qoRect& r) {
  // The base class goes first, because render takes the size from rect.
  qoCtrl::setRect(r);
  render();
  return true;
}

bool suGuiwFxChain::setBounds(int x, int y, int w, int h) {
  qoCtrl::setBounds(x, y, w, h);
  render();
  return true;
}

bool suGuiwFxChain::drawAt(qoDraw* draw, int x, int y, int, int) {
  // Without a record the surface holds only the face colour.
  if (!draw || surface.width() < 1 || surface.height() < 1) return false;
  // Copied at the surface's own size; the width and height passed in are not used.
  return draw->blitAll(x, y, &surface, 0, 100, 0);
}
