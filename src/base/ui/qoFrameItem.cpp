/*
 * Supplies the neutral behaviour that derived items override piecemeal. Layout writes the
 * requested rectangle, and applyRect makes it the one that contains tests. The number accessors
 * all go through valueText and setValueText, so a class overriding that pair gets them too.
 */
#include "qoFrameItem.h"

qoFrameItem::qoFrameItem()
    : kind(0),
      id(-1),
      hidden(false),
      disabled(false),
      groupOwned(false),
      frame(nullptr),
      parent(nullptr),
      reserved(0) {
  requestedSize.set(200, 20);
}

qoFrameItem::~qoFrameItem() {}

bool qoFrameItem::setOwnerFrame(qoWinCtrFrame* owner) {
  frame = owner;
  return true;
}

bool qoFrameItem::contains(int x, int y) {
  // With pos.x 10 and width 20, x from 10 to 29 hits and 30 misses, so adjoining items never both
  // claim a pixel.
  return pos.x <= x && x < pos.x + size.width && pos.y <= y && y < pos.y + size.height;
}

bool qoFrameItem::dispatchPointer(int code, int a, int b, int c, int d) {
  switch (code) {
    case 1:
      return onPress(a, b, c, d);
    case 2:
      return onClick(a, b, c, d);
    case 3:
      return onMove(a, b);
    case 4:
      return onRelease(a, b, c, d);
    default:
      return false;
  }
}

qoStr qoFrameItem::valueText() { return qoStr(""); }

bool qoFrameItem::setValueText(qoStr) { return true; }

int qoFrameItem::intValue() { return valueText().toInt(); }

bool qoFrameItem::setIntValue(int n) { return setValueText(strFormat("%d", n)); }

double qoFrameItem::doubleValue() { return valueText().toDouble(); }

bool qoFrameItem::setDoubleValue(double x) { return setValueText(strFormat("%lf", x)); }

bool qoFrameItem::isReady() { return true; }

bool qoFrameItem::onAttach(intptr_t) { return true; }

bool qoFrameItem::applyRect() {
  pos = requestedPos;
  size = requestedSize;
  return true;
}

bool qoFrameItem::draw(qoDraw&, int, int) { return true; }

// An item that overrides just onClick thus also reacts to a double click.
bool qoFrameItem::onPress(int a, int b, int c, int d) { return onClick(a, b, c, d); }

bool qoFrameItem::onClick(int, int, int, int) { return false; }

bool qoFrameItem::onRelease(int, int, int, int) { return false; }

bool qoFrameItem::onMove(int, int) { return false; }
