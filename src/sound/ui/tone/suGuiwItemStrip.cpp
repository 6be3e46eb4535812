/*
 * Draws time-stamped frames as numbered boxes along a horizontal time axis and lets the pointer
 * select them and drag them to another time. rebuildItems makes one owned item per frame of the
 * list, and onLayout turns each frame's time into a rectangle that painting and hit testing share.
 * The current frame is kept in the edit state, not here, and is found again by pointer. A press
 * acts on the item the last onMouseMove found, moves then write the time of the current frame, and
 * the release re-orders the list and rebuilds the items.
 */
#include "suGuiwItemStrip.h"

#include <new>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suFormantList.h"
#include "suToneLayerSet.h"
#include "suVoiceSetup.h"

namespace {
const char* const kItemStripTag = "suGuiwItemStrip";
// Label padding on each side of a box, and the arrowhead's size.
const int kItemStripPad = 4;
const int kItemStripArrow = 3;
// Pixel positions are kept well inside int: a start time read from a file
// over a short span would otherwise overflow the conversion.
const double kItemStripFarX = 1.0e9;

// The negated comparison also catches NaN, which becomes 0; infinities end at the limits. Other
// values are cut toward zero, so 3.9 gives 3 and -3.9 gives -3.
int itemStripPixel(double x) {
  if (!(x > -kItemStripFarX)) return x != x ? 0 : (int)-kItemStripFarX;
  if (x > kItemStripFarX) return (int)kItemStripFarX;
  return (int)x;
}

// Without an owner the colours a colour set starts with.
const qoColorSet& itemStripColours(const qoColorSet* owner) {
  // A static object, so the returned reference stays valid after the call and every strip without
  // an owner shares it.
  static qoColorSet fallback;
  return owner ? *owner : fallback;
}
}  // namespace

// ---- suGuiwItemStripItem

suGuiwItemStripItem::suGuiwItemStripItem() : kind(4), frame(nullptr), rect() {}

suGuiwItemStripItem::~suGuiwItemStripItem() {}

// The frame binding is deliberately not copied and rect is left alone, so a clone starts at time
// 0.0 and selecting it clears the current frame until a frame is assigned.
bool suGuiwItemStripItem::copyFrom(const suGuiwItemStripItem& other) {
  kind = other.kind;
  frame = nullptr;
  return true;
}

suGuiwItemStripItem* suGuiwItemStripItem::clone() const {
  suGuiwItemStripItem* copy = new (std::nothrow) suGuiwItemStripItem();
  if (!copy) {
    traceLog("E:%s:%d\n", kItemStripTag, __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suGuiwItemStripItem::setRect(int x, int y, int width, int height) {
  rect = qoRect(x, y, width, height);
  return true;
}

double suGuiwItemStripItem::startTime() const { return frame ? frame->time() : 0.0; }

// ---- suGuiwItemStrip

suGuiwItemStrip::suGuiwItemStrip()
    : sampleRate(44100.0),
      span(kDefaultSpan),
      editState(nullptr),
      frameList(nullptr),
      inset(0),
      leftOffset(kLeftOffset),
      hovered(-1),
      dragOffset(0),
      dragging(false) {}

// Deletes the items but not the frames they point to.
suGuiwItemStrip::~suGuiwItemStrip() { deleteAll(); }

// Labels count from 1 with at least two digits: index 0 gives "01", index 99 gives "100".
qoStr suGuiwItemStrip::pointLabel(int index) { return strFormat("%02d", index + 1); }

bool suGuiwItemStrip::setSource(suVoiceSetup* state, suFormantList* list, double rate) {
  editState = state;
  frameList = list;
  sampleRate = rate;
  // A drag must not outlive the list its release re-orders.
  dragging = false;
  return rebuildItems();
}

bool suGuiwItemStrip::setDuration(double seconds) {
  // Zero, negative and NaN lengths fail this test and take the default, because timeToX divides by
  // span.
  span = seconds > 0.0 ? seconds : kDefaultSpan;
  return onLayout();
}

bool suGuiwItemStrip::rebuildItems() {
  deleteAll();
  // The index referred to an item just deleted; nothing counts as hovered until the next pointer
  // move.
  hovered = -1;
  if (frameList) {
    for (int i = 0; i < frameList->count(); ++i) {
      suGuiwItemStripItem* item = new (std::nothrow) suGuiwItemStripItem();
      if (!item) {
        traceLog("E:%s:%d\n", kItemStripTag, __LINE__);
        return false;
      }
      item->frame = frameList->at(i);
      // insertItem has already deleted the item when it fails, so there is nothing to free here.
      if (!insertItem(items.count(), item)) return false;
    }
  }
  return onLayout();
}

bool suGuiwItemStrip::hasPlot() {
  return rect.width - 2 * inset >= 2 && rect.height - 2 * inset >= 2;
}

// With a 400-pixel strip, no inset and a span of 2 seconds, 0.5 seconds lands 100 pixels right of
// rect.x + leftOffset. xToTime reverses this, apart from the fraction of a pixel cut off.
int suGuiwItemStrip::timeToX(double seconds) {
  const double width = rect.width - 2 * inset;
  return rect.x + leftOffset + itemStripPixel(width * seconds / span);
}

double suGuiwItemStrip::xToTime(int x) {
  // Guards the division below, as the plot width may be zero or negative in a tiny strip.
  if (!hasPlot()) return 0.0;
  return (double)(x - (rect.x + leftOffset)) * span / (rect.width - 2 * inset);
}

// Gives -1 also when the edit state has a current frame that this strip does not show, so such a
// frame is neither highlighted nor dragged here.
int suGuiwItemStrip::currentIndex() {
  suToneLayerSet* current = editState ? editState->currentFilterFrame() : nullptr;
  if (!current) return -1;
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i)->frame == current) return i;
  }
  return -1;
}

suGuiwItemStripItem* suGuiwItemStrip::hoveredItem() { return itemAtIndex(hovered); }

suGuiwItemStripItem* suGuiwItemStrip::currentItem() { return itemAtIndex(currentIndex()); }

// An index out of range, such as -1, is a way to clear the selection rather than an error.
bool suGuiwItemStrip::selectIndex(int index) {
  if (!editState) return false;
  suGuiwItemStripItem* item = itemAtIndex(index);
  if (item && item->frame) return editState->setCurrentFilterFrame(item->frame);
  return editState->clearCurrentFilterFrame();
}

// A null frame or one not shown here clears the current frame and returns false; the strip never
// selects a frame it has no item for.
bool suGuiwItemStrip::selectFrame(suToneLayerSet* frame) {
  if (!editState) return false;
  for (int i = 0; frame && i < items.count(); ++i) {
    if (items.get(i)->frame == frame) return editState->setCurrentFilterFrame(frame);
  }
  editState->clearCurrentFilterFrame();
  return false;
}

// Searches backwards because drawAt paints in ascending order, so where boxes overlap the one on
// top is hit. The right and bottom edges are outside the box.
suGuiwItemStripItem* suGuiwItemStrip::itemAt(int x, int y) {
  for (int i = items.count() - 1; i >= 0; --i) {
    const qoRect& r = items.get(i)->rect;
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return items.get(i);
  }
  return nullptr;
}

bool suGuiwItemStrip::deleteAll() { return ::deleteOwnedItems(items); }

// Takes ownership in every case: on failure the item is deleted, so the caller must not use it
// after a null result. An index equal to the count appends.
suGuiwItemStripItem* suGuiwItemStrip::insertItem(int index, suGuiwItemStripItem* item) {
  if (!item) return nullptr;
  if (index < 0 || index > items.count() || !items.insert(index, item)) {
    traceLog("E:%s:%d\n", kItemStripTag, __LINE__);
    delete item;
    return nullptr;
  }
  return item;
}

suGuiwItemStripItem* suGuiwItemStrip::itemAtIndex(int index) {
  if (index < 0 || index >= items.count()) return nullptr;
  return items.get(index);
}

bool suGuiwItemStrip::removeItem(int index) {
  if (index < 0 || index >= items.count()) return false;
  delete items.removeAt(index);
  return true;
}

int suGuiwItemStrip::indexOfItem(const suGuiwItemStripItem* item) {
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i) == item) return i;
  }
  return -1;
}

bool suGuiwItemStrip::onLayout() {
  if (items.count() == 0) return true;
  // Labels are measured apart from any window's surface, so the boxes do
  // not depend on where the strip is painted.
  qoBitmap scratch;
  scratch.create(8, 8);
  for (int i = 0; i < items.count(); ++i) {
    suGuiwItemStripItem* item = items.get(i);
    qoSize label = scratch.textSize(pointLabel(i));
    // The left edge marks the time and the width comes from the label alone: a label 14 pixels
    // wide gives a box of 22.
    item->setRect(timeToX(item->startTime()), rect.y + inset, label.width + 2 * kItemStripPad,
                  rect.height - 2 * inset);
  }
  return true;
}

bool suGuiwItemStrip::drawItem(qoDraw* draw, suGuiwItemStripItem* item, int index,
                               bool current) {
  if (!draw || !item) return false;
  const qoColorSet& colours = itemStripColours(owner);
  const qoRect& r = item->rect;
  draw->fillBox(r.x, r.y, r.width, r.height,
                current ? colours.sound.markerHighlight : colours.sound.marker, 0);
  qoStr label = pointLabel(index);
  qoSize size = draw->textSize(label);
  draw->textOut(r.x + (r.width - size.width) / 2, r.y + (r.height - size.height) / 2, label,
                colours.sound.labelText);
  return true;
}

// Works in layers: background, boxes, connecting lines, then the frame of the current box, so that
// neighbours cannot cover it.
bool suGuiwItemStrip::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw) {
    traceLog("E:%s:%d\n", kItemStripTag, __LINE__);
    return false;
  }
  const qoColorSet& colours = itemStripColours(owner);
  // Filled before the size check, so a strip too small for boxes still paints its background.
  draw->fillBox(x, y, rect.width, rect.height,
                (COLORREF)colorAddClamped(colours.sound.background, 20), 0);
  if (!hasPlot()) return true;
  // Boxes live in the strip's own coordinates; the caller may draw it
  // elsewhere.
  const int dx = x - rect.x;
  const int dy = y - rect.y;
  const int current = currentIndex();
  for (int i = 0; i < items.count(); ++i) {
    suGuiwItemStripItem* item = items.get(i);
    // drawItem reads the position from the item, so the rectangle is shifted for the call and
    // shifted back afterwards. Without the way back, hit testing would drift by dx and dy at each
    // paint.
    item->rect.x += dx;
    item->rect.y += dy;
    drawItem(draw, item, i, i == current);
    item->rect.x -= dx;
    item->rect.y -= dy;
  }
  for (int i = 1; i < items.count(); ++i) {
    const qoRect& before = items.get(i - 1)->rect;
    const qoRect& r = items.get(i)->rect;
    const int lineY = r.y + r.height / 2 + dy;
    // Three pixels stay free at both ends. A gap of 20 between boxes leaves a line of 14 with an
    // arrowhead, a gap of 8 leaves a line of 2 without one, and a gap of 6 or less draws nothing.
    const int from = before.x + before.width + 3 + dx;
    const int to = r.x - 3 + dx;
    if (to - from > 0) draw->line(from, lineY, to, lineY, colours.sound.gridLine);
    if (to - from >= 3) draw->fillArrowHeadH(to, lineY, kItemStripArrow, colours.sound.gridLine);
  }
  if (suGuiwItemStripItem* item = itemAtIndex(current)) {
    const qoRect& r = item->rect;
    draw->doubleFrame(r.x + dx, r.y + dy, r.width, r.height, colours.sound.frame);
  }
  return true;
}

int suGuiwItemStrip::onMouseDown(qoCtrlEvent* event) {
  if (!event || !hasPlot()) return 0;
  // Uses the hover result instead of testing the press position, so a move over the box has to
  // come before the press.
  suGuiwItemStripItem* item = hoveredItem();
  if (!item || !item->frame) {
    if (editState) editState->clearCurrentFilterFrame();
    if (elementId != 0) event->notify((WPARAM)elementId, (LPARAM)kEmptyPressed);
    return 1;
  }
  // Has to be set for the drag to work, since onMouseMove moves the edit state's current frame and
  // not a remembered item.
  if (editState) editState->setCurrentFilterFrame(item->frame);
  // Keeps the grabbed point under the pointer: a box at 100 pressed at 106 stores 6, and a move to
  // 126 puts its left edge at 120.
  dragOffset = event->x - item->rect.x;
  dragging = true;
  if (elementId != 0) event->notify((WPARAM)elementId, (LPARAM)kItemPressed);
  return 1;
}

int suGuiwItemStrip::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  if (dragging) {
    // Only a frame the strip shows is moved: the current filter frame may
    // have been set elsewhere since the press.
    suGuiwItemStripItem* item = currentItem();
    if (item && item->frame && hasPlot()) {
      // Times before zero are held at 0, but there is no upper limit, so a frame can be dragged
      // beyond span. The list is not sorted during the drag, which keeps indices and labels steady
      // until the release.
      double t = xToTime(event->x - dragOffset);
      item->frame->setTime(t < 0.0 ? 0.0 : t);
      onLayout();
      if (elementId != 0) event->notify((WPARAM)elementId, (LPARAM)kTimeChanged);
    }
    return 1;
  }
  if (!frameList) return 1;
  hovered = hasPlot() ? indexOfItem(itemAt(event->x, event->y)) : -1;
  return hovered >= 0 ? 1 : 0;
}

int suGuiwItemStrip::onMouseUp(qoCtrlEvent* event) {
  if (!dragging) return 0;
  dragging = false;
  if (frameList) {
    // Boxes may have been dragged past each other, so the list is put in order before its times
    // are laid out.
    frameList->sort();
    frameList->layoutTimes();
  }
  // Items follow the list's order, so they are rebuilt before the notification and the receiver
  // finds the new numbering. The selection survives because it is matched by frame pointer.
  rebuildItems();
  if (event && elementId != 0) event->notify((WPARAM)elementId, (LPARAM)kTimeChanged);
  return 1;
}

bool suGuiwItemStrip::isBusy() { return dragging; }

// Unlike onMouseUp, this neither sorts the list nor notifies; a time the drag has already written
// stays in the frame.
bool suGuiwItemStrip::releasePresses() {
  dragging = false;
  return true;
}
