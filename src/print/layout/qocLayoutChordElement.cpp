/*
 * Turns an element's reference point, offset and extents into a rectangle, to test two elements
 * for overlap and to enter one element's left and right edges as collision boxes.
 */
#include "qocLayoutChordElement.h"

#include "qocLayoutBoxList.h"

bool qocLayoutChordElement::meets(const qocLayoutChordElement& other) const {
  const int top = y + offset - topExtent, bottom = y + offset + bottomExtent;
  const int otherTop = other.y + other.offset - other.topExtent;
  const int otherBottom = other.y + other.offset + other.bottomExtent;
  // Edges that only touch do not meet: a bottom of 12 against a top of 12 gives false.
  if (bottom <= otherTop || otherBottom <= top) return false;
  return leftEdge() < other.x + other.width && other.leftEdge() < x + width;
}

bool qocLayoutChordElement::addBoxes(qocLayoutBoxList& boxes, const qocLayoutBoxAnchor* anchor,
                                     int atX, int atY, int margin) const {
  const int top = atY + offset - topExtent, bottom = atY + offset + bottomExtent;
  return boxes.addLeftBox(anchor, 2, atX - leftExtension - margin, top, bottom) &&
         boxes.addRightBox(anchor, 2, atX + width + margin, top, bottom);
}
