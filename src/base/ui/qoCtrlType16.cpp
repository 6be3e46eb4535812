/*
 * Keeps a row of owned elements, lays them out from both edges, paints them and passes presses to
 * them. The add methods wrap an element in a qoCtrlBarItem and append it; attachWithFont gives the
 * owner to the elements present and prepares the measuring bitmap; setBounds writes the rects that
 * draw and itemAt rely on. Elements added later therefore need an owner and a new setBounds.
 * pressAt starts a drag that onMouseMove feeds and onMouseUp or releasePresses ends. Methods that
 * use the items call one another with the lock held, so it must admit its own thread again.
 */
#include "qoCtrlType16.h"

#include <new>

#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType23.h"
#include "qoCtrlType3.h"

namespace {

// Holds the bar's lock for one scope.
class BarLock {
public:
  explicit BarLock(qoLock& lock) : lock(lock) { lock.enter(); }
  ~BarLock() { lock.leave(); }
  // A copy would leave the lock a second time for a single enter.
  BarLock(const BarLock&) = delete;
  BarLock& operator=(const BarLock&) = delete;

private:
  qoLock& lock;
};

}  // namespace

// ---- qoCtrlBarItem ----

qoCtrlBarItem::qoCtrlBarItem(int id, int fixedWidth, qoCtrl* element, int side)
    : id(id),
      fixedWidth(fixedWidth),
      element(element),
      side(side),
      visible(true),
      selected(false) {}

// Deleting null does nothing, so a spacer needs no test. Freeing an item is enough to free its
// element, which clear and addItemEx rely on.
qoCtrlBarItem::~qoCtrlBarItem() { delete element; }

bool qoCtrlBarItem::setRect(int x, int y, int w, int h) {
  if (element) element->rect.set(x, y, w, h);
  return true;
}

int qoCtrlBarItem::width() { return element ? element->rect.width : 0; }

// ---- qoCtrlType16 ----

qoCtrlType16::qoCtrlType16() : gap(4), marginX(4), marginY(4), barHeight(26) { kind = 16; }

qoCtrlType16::~qoCtrlType16() { clear(); }

int qoCtrlType16::onMouseDown(qoCtrlEvent* event) { return pressAt(event); }

int qoCtrlType16::onMouseMove(qoCtrlEvent* event) {
  // The drags point at elements that a clear deletes.
  BarLock hold(lock);
  return drags.moveFor(event) != 0 ? 1 : 0;
}

int qoCtrlType16::onMouseUp(qoCtrlEvent* event) {
  BarLock hold(lock);
  return drags.finishFor(event) != 0 ? 1 : 0;
}

bool qoCtrlType16::releasePresses() {
  BarLock hold(lock);
  return drags.finishAll();
}

// Left items run from x + marginX to the right, right items from x + w (no
// right margin) to the left, each followed by the gap; all get the box's
// height less the top and bottom margins.
bool qoCtrlType16::setBounds(int x, int y, int w, int h) {
  BarLock hold(lock);
  // Example with the default metrics and a box at 0, 0 of 200 x 26: left items 50 and 30 wide land
  // at x 4 and 58, a right item 40 wide at 160, and the next right item would end at 156. All are
  // 18 high.
  int left = x + marginX;
  int right = x + w;
  int top = y + marginY;
  int height = h - 2 * marginY;
  for (int i = 0; i < items.count(); ++i) {
    qoCtrlBarItem* item = items.get(i);
    // A hidden element moves neither edge, so its neighbours close up; it keeps its old rect.
    if (!item->visible || !item->element) continue;
    int width = item->fixedWidth;
    // Measured on the bar's own bitmap, so setFont has to run before a layout that uses preferred
    // widths.
    if (width < 1) width = item->element->preferredWidth(&measure);
    if (item->side == qoCtrlBarItem::kLeft) {
      item->setRect(left, top, width, height);
      left += width + gap;
    } else if (item->side == qoCtrlBarItem::kRight) {
      item->setRect(right - width, top, width, height);
      right -= width + gap;
    }
  }
  rect.set(x, y, w, h);
  return true;
}

bool qoCtrlType16::draw(qoDraw* draw, int originX, int originY) {
  if (!draw) return false;
  BarLock hold(lock);
  if (opaque && owner) draw->fillBox(rect.x, rect.y, rect.width, rect.height, owner->colour(1), 0);
  for (int i = 0; i < items.count(); ++i) {
    qoCtrlBarItem* item = items.get(i);
    if (!item->visible || !item->element) continue;
    item->element->draw(draw, originX, originY);
    // Drawn after the element so that the element cannot paint over it. The frame reaches 2 pixels
    // out on each side: an element of 50 x 18 gets one of 54 x 22, which still fits the default
    // gap of 4.
    if (item->selected && owner) {
      const qoRect& r = item->element->rect;
      draw->roundFrame3d(r.x - 2, r.y - 2, r.width + 4, r.height + 4, owner->colour(39), 0);
    }
  }
  return true;
}

bool qoCtrlType16::setFont(qoStr face, int points) {
  BarLock hold(lock);
  // The bitmap serves to measure text, not to show it, so its size does not matter. Rects already
  // laid out stay as they are until the next setBounds.
  measure.create(8, 8);
  measure.setFontFace(face, points, 0, 0, 1);
  return true;
}

int qoCtrlType16::preferredBarWidth() {
  BarLock hold(lock);
  // The widths come from the element rects, so they are those of the last layout. Each item adds
  // one gap and the last gap is taken off again: two items of 50 and 30 give 8 + 54 + 34 - 4 = 92
  // with the default metrics.
  int sum = 2 * marginX;
  for (int i = 0; i < items.count(); ++i) sum += items.get(i)->width() + gap;
  return sum - gap;
}

bool qoCtrlType16::attachWithFont(qoColorSet* owner, qoStr face, int points) {
  BarLock hold(lock);
  setOwner(owner);
  for (int i = 0; i < items.count(); ++i) {
    qoCtrl* element = items.get(i)->element;
    if (element) element->setOwner(owner);
  }
  setFont(face, points);
  return true;
}

// Only stores the values; the elements move at the next setBounds.
bool qoCtrlType16::setMetrics(int marginX, int marginY, int gap) {
  BarLock hold(lock);
  this->marginX = marginX;
  this->marginY = marginY;
  this->gap = gap;
  return true;
}

bool qoCtrlType16::setBarHeight(int height) {
  barHeight = height;
  return true;
}

qoCtrl* qoCtrlType16::elementById(int id) {
  BarLock hold(lock);
  qoCtrlBarItem* item = itemById(id);
  return item ? item->element : nullptr;
}

bool qoCtrlType16::setElementText(int id, qoStr text) {
  BarLock hold(lock);
  qoCtrl* element = elementById(id);
  if (!element) return false;
  return element->setText(text);
}

bool qoCtrlType16::setElementState(int id, bool on) {
  BarLock hold(lock);
  qoCtrl* element = elementById(id);
  if (!element) return false;
  return element->setState(on);
}

bool qoCtrlType16::clear() {
  // Held over the whole loop, so another thread cannot draw or press an element that is being
  // deleted.
  BarLock hold(lock);
  for (int i = 0; i < items.count(); ++i) {
    qoCtrlBarItem* item = items.get(i);
    // A press in progress must not reach a deleted element at its release.
    if (item->element) drags.removeFor(item->element);
    *items.at(i) = nullptr;
    delete item;
  }
  items.clear();
  return true;
}

qoCtrlBarItem* qoCtrlType16::addItem(int id, qoCtrl* element) {
  return addItemEx(id, 0, element, qoCtrlBarItem::kLeft);
}

qoCtrlBarItem* qoCtrlType16::addItemEx(int id, int width, qoCtrl* element, int side) {
  qoCtrlBarItem* item = new (std::nothrow) qoCtrlBarItem(id, width, element, side);
  // The nothrow form answers null instead of throwing, which leaves the chance to free the element
  // the caller has already handed over.
  if (!item) {
    delete element;
    return nullptr;
  }
  BarLock hold(lock);
  int before = items.count();
  items.append(item);
  // An unchanged count means that the append failed. The item then belongs to no list, and
  // deleting it frees the element too.
  if (items.count() == before) {
    delete item;
    return nullptr;
  }
  return item;
}

qoCtrlBarItem* qoCtrlType16::addLabel(qoStr text) {
  qoCtrlType1* label = new (std::nothrow) qoCtrlType1();
  if (!label) return nullptr;
  label->setText(text);
  label->setAlignment(1);
  // Id 0 keeps the label from taking presses, since pressAt passes over it.
  return addItem(0, label);
}

qoCtrlBarItem* qoCtrlType16::addLabelEx(int id, qoStr text, int width, int side) {
  qoCtrlType1* label = new (std::nothrow) qoCtrlType1();
  if (!label) return nullptr;
  label->setText(text);
  // Side and alignment share the codes 1 and 2, so the text sits at the edge its item is placed
  // from.
  label->setAlignment(side);
  label->setId(id);
  return addItemEx(id, width, label, side);
}

qoCtrlBarItem* qoCtrlType16::addButton(int id, qoStr text, int width, int side) {
  qoCtrlType3* button = new (std::nothrow) qoCtrlType3(text);
  if (!button) return nullptr;
  button->setAlignment(4);
  button->setId(id);
  return addItemEx(id, width, button, side);
}

qoCtrlBarItem* qoCtrlType16::addSeparator(int side) {
  qoCtrlType23* separator = new (std::nothrow) qoCtrlType23();
  if (!separator) return nullptr;
  return addItemEx(0, 4, separator, side);
}

qoCtrlBarItem* qoCtrlType16::addSpace(int width, int side) {
  return addItemEx(0, width, nullptr, side);
}

int qoCtrlType16::indexOf(int id) {
  BarLock hold(lock);
  // With duplicate ids the item added first wins, and so it does in itemById, elementById and the
  // setters built on them.
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i)->id == id) return i;
  }
  return -1;
}

qoCtrlBarItem* qoCtrlType16::itemById(int id) {
  BarLock hold(lock);
  int i = indexOf(id);
  return i < 0 ? nullptr : items.get(i);
}

bool qoCtrlType16::setAllDisabled(bool on) {
  BarLock hold(lock);
  for (int i = 0; i < items.count(); ++i) setElementDisabled(items.get(i)->id, on);
  return true;
}

bool qoCtrlType16::setElementDisabled(int id, bool on) {
  BarLock hold(lock);
  qoCtrlBarItem* item = itemById(id);
  if (!item || !item->element) return false;
  item->element->setDisabled(on);
  return true;
}

bool qoCtrlType16::setItemVisible(int id, bool on) {
  BarLock hold(lock);
  qoCtrlBarItem* item = itemById(id);
  if (!item || !item->element) return false;
  // The other elements keep their places until the next setBounds; drawing and hit tests follow
  // the flag at once.
  item->visible = on;
  return true;
}

bool qoCtrlType16::selectFirst() {
  BarLock hold(lock);
  if (items.count() == 0) return false;
  return select(items.get(0)->id);
}

bool qoCtrlType16::select(int id) {
  BarLock hold(lock);
  for (int i = 0; i < items.count(); ++i) {
    qoCtrlBarItem* item = items.get(i);
    // Written for every item, so the earlier selection goes in the same pass. An id that no item
    // has leaves nothing selected.
    item->selected = item->id == id;
  }
  return true;
}

int qoCtrlType16::selectedId() {
  BarLock hold(lock);
  for (int i = 0; i < items.count(); ++i) {
    qoCtrlBarItem* item = items.get(i);
    if (item->visible && item->selected) return item->id;
  }
  return 0;
}

int qoCtrlType16::pressAt(qoCtrlEvent* event) {
  if (!event) return 0;
  BarLock hold(lock);
  qoCtrlBarItem* item = itemAt(event->x, event->y);
  // The answer 0 means that nothing was taken, so an item with id 0 could not report a press. The
  // element is not null here, because itemAt passes over items without one.
  if (!item || item->id == 0) return 0;
  drags.startPress(event, item->element);
  return item->id;
}

qoCtrl* qoCtrlType16::elementAt(int x, int y) {
  BarLock hold(lock);
  qoCtrlBarItem* item = itemAt(x, y);
  return item ? item->element : nullptr;
}

qoCtrlBarItem* qoCtrlType16::itemAt(int x, int y) {
  BarLock hold(lock);
  for (int i = 0; i < items.count(); ++i) {
    qoCtrlBarItem* item = items.get(i);
    // The element is tested for null before hitTest, as a spacer has none.
    if (item->visible && item->element && item->element->hitTest(x, y)) return item;
  }
  return nullptr;
}
