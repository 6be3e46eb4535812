/*
 * Keeps a row of owned items and does their layout, drawing and hit testing. Item positions are
 * relative to the frame, so drawing and hit testing add the frame's own position. Items should be
 * added, then laid out, before the frame is drawn or asked for an item; layout must run again when
 * a measured width changes.
 */
#include "qoToolFrame.h"

#include <new>

#include "qoDraw.h"
#include "qoToolItem.h"
#include "qoTrace.h"

static const char* const kToolFrameTag = "qoToolFrame";

static const int itemSide = 24;
static const int gap = 4;  // before the first item, between items and after the last
static const int fittedHeight = 32;

qoToolFrame::qoToolFrame()
    : userValue1(0),
      userValue2(0),
      name(""),
      userFlag1(true),
      userFlag2(false),
      faceColour(0xDCDCDC),
      frameColour(0xC8C8C8),
      textColour(0),
      position(0, 0),
      registry(nullptr) {}

qoToolFrame::~qoToolFrame() {
  qoToolFrame::clearItems();
}

bool qoToolFrame::clearItems() {
  return ::deleteOwnedItems(items);
}

qoToolItem* qoToolFrame::addItem(int id, qoStr text, qoToolItem* item) {
  if (!item) return nullptr;
  // Copied once, here: a registry given to the frame later does not reach items already added.
  item->registry = registry;
  item->frame = this;
  item->id = id;
  item->text = text;
  item->size.set(itemSide, itemSide);
  // The frame owns the item from here on, also when the list cannot grow.
  if (!items.insert(items.count(), item)) {
    delete item;
    return nullptr;
  }
  return item;
}

qoToolItem* qoToolFrame::addIcon(int id, qoStr text, int iconIndex) {
  qoToolIcon* icon = new (std::nothrow) qoToolIcon();
  // No delete on failure: addItem has already deleted an icon it could not append.
  if (!icon || !addItem(id, text, icon)) {
    traceLog("E:%s:%d\n", kToolFrameTag, 64);
    return nullptr;
  }
  icon->iconIndex = iconIndex;
  return icon;
}

qoToolItem* qoToolFrame::addPageCounter(int id, qoStr text) {
  qoToolPageCounter* counter = new (std::nothrow) qoToolPageCounter();
  if (!counter || !addItem(id, text, counter)) {
    traceLog("E:%s:%d\n", kToolFrameTag, 78);
    return nullptr;
  }
  return counter;
}

bool qoToolFrame::layoutItems(qoDraw& draw, bool fitWidth, bool fitHeight) {
  // Measuring comes first because each x depends on the widths before it.
  for (int i = 0; i < items.count(); ++i) items.get(i)->measure(draw);
  int x = gap;
  for (int i = 0; i < items.count(); ++i) {
    qoToolItem* item = items.get(i);
    item->position.set(x, gap);
    // Three 24-pixel icons land at x 4, 32 and 60 and leave x at 88, the fitted width with its
    // closing gap. The fitted height is likewise 4 + 24 + 4 = 32.
    x += item->size.width + gap;
  }
  if (fitWidth) size.width = x;
  if (fitHeight) size.height = fittedHeight;
  return true;
}

bool qoToolFrame::draw(qoDraw& draw) {
  const int fx = position.x;
  const int fy = position.y;
  // Mode 2 adds the face colour to what is already there, so the frame
  // lightens the window behind it rather than covering it.
  draw.fillBox(fx + 1, fy + 1, size.width - 2, size.height - 2, faceColour, 2);
  draw.roundFrame3dSmall(fx, fy, size.width, size.height, frameColour, 0);
  for (int i = 0; i < items.count(); ++i) {
    qoToolItem* item = items.get(i);
    item->draw(draw, fx + item->position.x, fy + item->position.y);
  }
  return true;
}

bool qoToolFrame::contains(int x, int y) {
  return x >= position.x && x < position.x + size.width && y >= position.y &&
         y < position.y + size.height;
}

qoToolItem* qoToolFrame::itemAt(int x, int y) {
  for (int i = 0; i < items.count(); ++i) {
    qoToolItem* item = items.get(i);
    int left = position.x + item->position.x;
    int top = position.y + item->position.y;
    // Right and bottom edges are exclusive. With a frame at x 100, its first icon covers 104 to
    // 127 and the next starts at 132, so 128 to 131 hits nothing.
    if (x >= left && x < left + item->size.width && y >= top && y < top + item->size.height)
      return item;
  }
  return nullptr;
}

int qoToolFrame::idAt(int x, int y) {
  qoToolItem* item = itemAt(x, y);
  // An item whose own id is 0 looks the same as no hit; use itemAt to tell them apart.
  return item ? item->id : 0;
}
