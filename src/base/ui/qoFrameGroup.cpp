/*
 * Places child items in rows inside an optional titled box, draws them and finds the one at a
 * point. layout rebuilds the children through buildChildren, whose add calls put each one at a
 * moving cursor, and then measures the space they need. setBounds turns the stored offsets into
 * positions, so it has to follow layout before new children are drawn or hit. The requested
 * rectangle is the whole box, while pos and size describe the inner area.
 */
#include "qoFrameGroup.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoItemButton.h"
#include "qoItemRadio.h"
#include "qoTextScan.h"

static const int kKindRadio = 5;
static const int kKindButton = 8;
// Space left between two children of a row.
static const int kChildGap = 4;
static const int kDefaultHeight = 20;

// Sets the checked byte of a radio child; false for any other child.
static bool setRadioChecked(qoFrameItem* item, int key, bool anyGroup, bool checked) {
  // The kind is compared first, so the cast is only tried on items that claim to be radios.
  // anyGroup skips the comparison with key.
  if (item->kind != kKindRadio) return false;
  qoItemRadio* radio = dynamic_cast<qoItemRadio*>(item);
  if (!radio || (!anyGroup && radio->group != key)) return false;
  radio->checked = checked ? 1 : 0;
  return true;
}

// Alignment 2 of a push button: against the group's right edge.
static bool alignsRight(qoFrameItem* item) {
  if (item->kind != kKindButton) return false;
  qoItemButton* button = dynamic_cast<qoItemButton*>(item);
  return button && button->alignment == 2;
}

qoFrameGroup::qoFrameGroup()
    : expanded(true),
      suppressed(false),
      iconIndex(0),
      iconShown(true),
      margin(0),
      gap(0),
      titleHeight(0),
      indentWidth(0),
      extentWidth(0),
      extentHeight(0),
      maxHeight(0),
      rowHeight(0),
      laidOut(false),
      groupId(0) {
  kind = 1;
  requestedSize.set(0, 0);
  iconSize.set(20, 20);
  // Replaces the zeros of the initialiser list with the spacings of mode 1: margin 2, gap 4 and
  // title height 24.
  setLayoutMode(1);
}

qoFrameGroup::~qoFrameGroup() { clearChildren(); }

bool qoFrameGroup::setOwnerFrame(qoWinCtrFrame* owner) {
  // Reaches the children held at this moment; the add methods set a child's parent but not its
  // frame.
  frame = owner;
  for (int i = 0; i < children.count(); ++i) children.get(i)->setOwnerFrame(owner);
  return true;
}

// Cuts the margins and the title strip off the requested rectangle. In mode 1, a box of 200 by 100
// at (0, 0) gets an inner area of 196 by 72 at (2, 26).
bool qoFrameGroup::applyRect() {
  pos.set(requestedPos.x + margin, requestedPos.y + margin + titleHeight);
  size.set(requestedSize.width - 2 * margin, requestedSize.height - 2 * margin - titleHeight);
  return true;
}

bool qoFrameGroup::draw(qoDraw& d, int originX, int originY) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (!skin) return true;
  // The current rectangle is the inner area: the box takes the requested one.
  int x = requestedPos.x - originX;
  int y = requestedPos.y - originY;
  int w = requestedSize.width;
  int h = requestedSize.height;
  d.fillBox(x + 1, y + 1, w - 2, h - 2, skin->baseColour, 0);
  d.fillBox(x + 1, y + 1, w - 2, 2, 0x0A0A0A, 2);
  d.fillBox(x + 1, y + 1, 2, h - 2, 0x0A0A0A, 2);
  d.roundFrame3dSmall(x, y, w, h, skin->darkColour, 0);
  if (titleHeight > 0) {
    int innerX = pos.x - originX;
    d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
    qoSize text = d.textSize(title);
    // Centres the title in a band 20 high that starts 2 below the top of the box: a text 12 high
    // is drawn at y + 6.
    d.textOut(innerX + margin, y + (20 - text.height) / 2 + 2, title, skin->textColour);
    d.releaseFont();
    int lineY = y + titleHeight - 2;
    d.dashedLine(innerX + margin, lineY, innerX + size.width - gap, lineY,
                 (COLORREF)colorAddClamped(skin->baseColour, -40), 2, 2);
  }
  return true;
}

bool qoFrameGroup::clearChildren() {
  for (int i = 0; i < children.count(); ++i) {
    qoFrameItem* child = children.get(i);
    // Only children flagged groupOwned are deleted. The list is emptied afterwards, so no pointer
    // to a deleted child stays in it.
    if (child && child->groupOwned) delete child;
  }
  children.clear();
  return true;
}

// Changes the three spacings only. Offsets and rectangles already computed keep the old ones until
// layout and setBounds run again.
bool qoFrameGroup::setLayoutMode(int mode) {
  if (mode == 1) {
    margin = 2;
    gap = 4;
    titleHeight = 24;
  } else if (mode == 2) {
    margin = 0;
    gap = 4;
    titleHeight = 0;
  } else {
    margin = 0;
    gap = 0;
    titleHeight = 0;
  }
  return true;
}

// Pointers to groupOwned children from an earlier layout are invalid after this call, because the
// children are deleted and built anew. laidOut stays false until the extent has been computed.
bool qoFrameGroup::layout() {
  laidOut = false;
  clearChildren();
  cursor.set(gap + indentWidth, gap);
  rowHeight = 0;
  buildChildren();
  int right = 0;
  int bottom = 0;
  for (int i = 0; i < children.count(); ++i) {
    qoFrameItem* child = children.get(i);
    // A hidden child has used up its place in the row but does not widen or heighten the group.
    if (child->hidden) continue;
    if (child->offset.x + child->requestedSize.width > right)
      right = child->offset.x + child->requestedSize.width;
    if (child->offset.y + child->requestedSize.height > bottom)
      bottom = child->offset.y + child->requestedSize.height;
  }
  // The limit applies to the children's bottom edge, before gap, margins and title are added; 0
  // means no limit. In mode 1 without indent, a single child of 100 by 20 at offset (4, 4) gives
  // an extent of 112 by 56.
  if (maxHeight > 0 && bottom > maxHeight) bottom = maxHeight;
  extentWidth = right + gap + 2 * margin;
  extentHeight = bottom + gap + 2 * margin + titleHeight;
  laidOut = true;
  return true;
}

bool qoFrameGroup::setBounds(int x, int y, int w, int h) {
  requestedPos.set(x, y);
  requestedSize.set(w, h);
  applyRect();
  for (int i = 0; i < children.count(); ++i) {
    qoFrameItem* child = children.get(i);
    child->requestedPos.set(pos.x + child->offset.x, pos.y + child->offset.y);
    child->applyRect();
  }
  // Runs after every child has its normal place and overrides only x, leaving the offset alone.
  // With an inner area 196 wide at x 2, a button 60 wide moves to 138.
  for (int i = 0; i < children.count(); ++i) {
    qoFrameItem* child = children.get(i);
    if (!alignsRight(child)) continue;
    child->requestedPos.x = pos.x + size.width - child->requestedSize.width;
    child->applyRect();
  }
  return true;
}

bool qoFrameGroup::drawAll(qoDraw& d, int originX, int originY) {
  // A margin of 0, as in mode 2, also means that no box or title is drawn.
  if (margin != 0) draw(d, originX, originY);
  for (int i = 0; i < children.count(); ++i) {
    qoFrameItem* child = children.get(i);
    if (!child->hidden) child->draw(d, originX, originY);
  }
  return true;
}

bool qoFrameGroup::drawIconCell(qoDraw& d, int originX, int originY) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (!skin || !iconShown) return true;
  return skin->drawIconCell(&d, iconRect.x - originX, iconRect.y - originY, iconRect.width,
                            iconRect.height, &skin->iconSheet, iconIndex, expanded ? 1 : 0);
}

bool qoFrameGroup::iconContains(int x, int y) { return iconShown && iconRect.contains(x, y); }

// x and y count from the corner of the inner area; adding pos gives the coordinates the children
// use. Where children overlap, the first one added wins, and disabled children are found too.
qoFrameItem* qoFrameGroup::childAt(int x, int y) {
  for (int i = 0; i < children.count(); ++i) {
    qoFrameItem* child = children.get(i);
    if (!child->hidden && child->contains(x + pos.x, y + pos.y)) return child;
  }
  return nullptr;
}

// Adds nothing by itself. layout calls it with an empty list and the cursor at the start of the
// first row.
bool qoFrameGroup::buildChildren() { return true; }

bool qoFrameGroup::onChildChanged(int, int, int) { return false; }

qoFrameItem* qoFrameGroup::addChild(int width, qoFrameItem* item) {
  return addChildRow(item ? item->id : -1, width, kDefaultHeight, item, true);
}

qoFrameItem* qoFrameGroup::addChildSized(int itemId, int width, int height, qoFrameItem* item) {
  return addChildRow(itemId, width, height, item, true);
}

qoFrameItem* qoFrameGroup::addChildWithId(int itemId, int width, qoFrameItem* item) {
  return addChildRow(itemId, width, kDefaultHeight, item, true);
}

qoFrameItem* qoFrameGroup::addChildRow(int itemId, int width, int height, qoFrameItem* item,
                                       bool growsRow) {
  if (!item) return nullptr;
  item->id = itemId;
  item->offset = cursor;
  item->requestedSize.set(width, height);
  item->parent = this;
  int before = children.count();
  children.append(item);
  // An unchanged count means the list did not take the item. The cursor and row height are then
  // left as they were.
  if (children.count() == before) return nullptr;
  // In mode 1 without indent, children 50 and 30 wide land at x 4 and 58. When growsRow is false,
  // a taller child does not push the next row down.
  cursor.x += width + kChildGap;
  if (growsRow && height > rowHeight) rowHeight = height;
  return item;
}

qoFrameItem* qoFrameGroup::addFullRow(qoFrameItem* item) {
  if (!item) return nullptr;
  int rowStart = gap + indentWidth;
  // As wide as the inner area the frame gave the group: the child then ends
  // one gap before the right margin and does not widen the group.
  int width = extentWidth - 2 * margin - 2 * gap - indentWidth;
  if (width < 0) width = 0;
  item->offset.set(rowStart, cursor.y);
  item->requestedSize.width = width;
  item->parent = this;
  int before = children.count();
  children.append(item);
  if (children.count() == before) return nullptr;
  cursor.x = rowStart;
  // The item's height must be set before the call. rowHeight is not added, so a row with children
  // in it has to be closed with newRow first or the item lies over them.
  cursor.y += item->requestedSize.height;
  return item;
}

bool qoFrameGroup::indent(int n) {
  // Counts from the row start, not from the cursor: in mode 1 without indentWidth, indent(10) sets
  // x to 17 wherever the cursor was.
  cursor.x = gap + indentWidth + n + 3;
  return true;
}

bool qoFrameGroup::newRow(int rowGap) {
  cursor.x = gap + indentWidth;
  // A rowGap of -1 stands for 4, so a row 20 high moves the cursor down by 24. A second call in
  // succession adds only its gap, as rowHeight is then 0.
  cursor.y += (rowGap == -1 ? 4 : rowGap) + rowHeight;
  rowHeight = 0;
  return true;
}

qoFrameItem* qoFrameGroup::childById(int itemId) {
  for (int i = 0; i < children.count(); ++i) {
    if (children.get(i)->id == itemId) return children.get(i);
  }
  return nullptr;
}

bool qoFrameGroup::setChildDisabled(int itemId, bool flag) {
  for (int i = 0; i < children.count(); ++i) {
    // Goes on after a match, so all children sharing the id change, whereas childById answers only
    // the first.
    if (children.get(i)->id == itemId) children.get(i)->disabled = flag;
  }
  return true;
}

bool qoFrameGroup::clearRadioGroup(int key) {
  for (int i = 0; i < children.count(); ++i) setRadioChecked(children.get(i), key, false, false);
  return true;
}

bool qoFrameGroup::checkRadio(int key, int itemId) {
  // The group is cleared before the lookup, so an unknown id answers false and leaves no radio of
  // that group checked.
  clearRadioGroup(key);
  qoFrameItem* child = childById(itemId);
  if (!child) return false;
  return setRadioChecked(child, key, true, true);
}
