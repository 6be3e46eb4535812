/*
 * Draws and drags two scroll bars whose position lives in a qoScrollBar state object. A press is
 * turned into bar coordinates and offered to grab, which starts a drag in that state; moves then
 * feed it the pointer's coordinate until the release ends the drag. The first bar reports position
 * changes and the release through the event, while the thin one changes its state silently. Both
 * share one routine for the flat look.
 */
#include "suGuiwScrollBar.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "suGuiwControl.h"

// The line through the middle and, when there is something to scroll, a
// flat thumb of the given height centred on it, outlined (the scrolling
// bar's without its corner pixels) and lit on its upper rows.
static void drawFlatBar(qoCtrl* bar, qoDraw* draw, qoScrollBar& scroll, int x, int y, int w,
                        int h, int thumbHeight, int litRows, bool roundCorners) {
  draw->line(x, y + h / 2, x + w - 1, y + h / 2,
             suGuiwControl::colour(bar, qoColorSet::kSoundMark));
  // The line is already drawn here, so a flat bar with nothing to scroll still shows its line.
  if (!scroll.isScrollable()) return;
  int s = scroll.thumbOffset(w);
  int t = scroll.thumbLength(w);
  // Centres the thumb across the bar: with h 16 and a thumb of 5, top is y + 5 and the thumb
  // covers rows y + 5 to y + 9.
  int top = y + (h - thumbHeight) / 2;
  COLORREF thumb = suGuiwControl::colour(bar, qoColorSet::kSoundThumb);
  draw->fillBox(x + s + 1, top + 1, t - 2, thumbHeight - 2, thumb, 0);
  if (roundCorners) {
    draw->roundRect(x + s, top, t, thumbHeight, thumb);
  } else {
    draw->rectangle(x + s, top, t, thumbHeight, thumb);
  }
  // Comes after the solid fill because it lightens what is already there; one pixel is left at
  // each end so the outline keeps its colour.
  draw->fillBox(x + s + 1, top + 1, t - 2, litRows, RGB(30, 30, 30), 2);
}

// ---- suGuiwScrollBar ----

suGuiwScrollBar::suGuiwScrollBar()
    : cornerSize(16), customLook(false), visibleFollowsLength(false) {
  kind = suGuiwControl::kKindScrollBar;
}

bool suGuiwScrollBar::copyFrom(const qoCtrl* other) {
  // Both bar classes carry the same kind value, so the cast tells them apart, not kind. A null
  // other also fails the cast and gives false.
  const suGuiwScrollBar* bar = dynamic_cast<const suGuiwScrollBar*>(other);
  if (!bar) return false;
  scroll.copyFrom(bar->scroll);
  cornerSize = bar->cornerSize;
  customLook = bar->customLook;
  visibleFollowsLength = bar->visibleFollowsLength;
  return true;
}

bool suGuiwScrollBar::onLayout() {
  // The visible amount is counted in pixels here, so the total must be in pixels too when this
  // flag is on.
  if (visibleFollowsLength) scroll.setPage(rect.width > rect.height ? rect.width : rect.height);
  return true;
}

// A square area counts as horizontal.
bool suGuiwScrollBar::isVertical() const { return rect.width < rect.height; }

bool suGuiwScrollBar::grab(int x, int y) {
  if (!scroll.isScrollable()) return false;
  // A drag divides by the bar's length: a bar of none cannot be dragged.
  if (isVertical()) {
    // With a width of 20 and a corner size of 16, columns from 4 on can be grabbed; a bar no wider
    // than the corner size can be grabbed over its whole width.
    if (x < rect.width - cornerSize || rect.height <= 0) return false;
    return scroll.beginDrag(y);
  }
  if (y < rect.height - cornerSize || rect.width <= 0) return false;
  return scroll.beginDrag(x);
}

int suGuiwScrollBar::onMouseDown(qoCtrlEvent* event) {
  return event && grab(event->x - rect.x, event->y - rect.y) ? 1 : 0;
}

int suGuiwScrollBar::onMouseMove(qoCtrlEvent* event) {
  if (!scroll.dragging || !event) return 0;
  // Kept before dragTo overwrites it, because the post carries the step and not the new position:
  // going from 10 to 14 posts 4, then back to 11 posts -3.
  int before = scroll.position;
  if (isVertical()) {
    scroll.dragTo(rect.height, event->y - rect.y);
  } else {
    scroll.dragTo(rect.width, event->x - rect.x);
  }
  if (scroll.position != before)
    event->notify((WPARAM)elementId, suGuiwControl::kThumbDragged, scroll.position - before);
  return 1;
}

int suGuiwScrollBar::onMouseUp(qoCtrlEvent* event) {
  if (!scroll.dragging) return 0;
  // Ends the drag before looking at the event, so a null event still ends it, only without a post.
  scroll.endDrag();
  if (event) event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kThumbReleased);
  return 2;
}

bool suGuiwScrollBar::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  COLORREF track = suGuiwControl::colour(this, qoColorSet::kSoundTrack);
  if (!scroll.isScrollable() && opaque) return draw->fillBox(x, y, w, h, track, 0);
  if (customLook) {
    drawFlatBar(this, draw, scroll, x, y, w, h, 5, 2, true);
    return true;
  }
  COLORREF thumb = suGuiwControl::colour(this, qoColorSet::kSoundThumb);
  if (isVertical()) return scroll.drawVertical(*draw, x, y, w, h, track, thumb);
  return scroll.drawHorizontal(*draw, x, y, w, h, track, thumb);
}

int suGuiwScrollBar::preferredHeight(qoDraw*) { return cornerSize; }

// Works from the laid-out area, not from the box last given to drawAt. A vertical bar at (100, 0),
// 16 wide and 200 high, fills the 16 by 16 box at (100, 200).
bool suGuiwScrollBar::drawCorner(qoDraw* draw, COLORREF colour) {
  if (!draw) return false;
  if (isVertical())
    return draw->fillBox(rect.x, rect.y + rect.height, rect.width, cornerSize, colour, 0);
  return draw->fillBox(rect.x + rect.width, rect.y, cornerSize, rect.height, colour, 0);
}

// ---- suGuiwThinScrollBar ----

suGuiwThinScrollBar::suGuiwThinScrollBar() : thumbHeight(5) {
  kind = suGuiwControl::kKindScrollBar;
  opaque = false;
  scroll.setTotal(1000);
}

bool suGuiwThinScrollBar::copyFrom(const qoCtrl* other) {
  const suGuiwThinScrollBar* bar = dynamic_cast<const suGuiwThinScrollBar*>(other);
  if (!bar) return false;
  scroll.copyFrom(bar->scroll);
  thumbHeight = bar->thumbHeight;
  return true;
}

bool suGuiwThinScrollBar::grab(int x, int y) {
  // The width test keeps dragTo from being given a length of zero. Whether there is anything to
  // scroll is not asked here but at each move.
  if (y < rect.height - thumbHeight || rect.width <= 0) return false;
  return scroll.beginDrag(x);
}

int suGuiwThinScrollBar::onMouseDown(qoCtrlEvent* event) {
  return event && grab(event->x - rect.x, event->y - rect.y) ? 1 : 0;
}

int suGuiwThinScrollBar::onMouseMove(qoCtrlEvent* event) {
  if (!scroll.dragging || !event) return 0;
  // With nothing to scroll the move is still answered with 1, but the position stays as it was.
  if (scroll.isScrollable()) scroll.dragTo(rect.width, event->x - rect.x);
  return 1;
}

int suGuiwThinScrollBar::onMouseUp(qoCtrlEvent*) {
  scroll.endDrag();
  return 2;
}

bool suGuiwThinScrollBar::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  if (opaque)
    draw->fillBox(x, y, w, h, suGuiwControl::colour(this, qoColorSet::kSoundBackground), 0);
  drawFlatBar(this, draw, scroll, x, y, w, h, thumbHeight, thumbHeight / 2, false);
  return true;
}
