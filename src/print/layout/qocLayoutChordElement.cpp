#include "qocLayoutChordElement.h"

bool qocLayoutChordElement::meets(const qocLayoutChordElement& other) const {
  const int top = y + offset - topExtent, bottom = y + offset + bottomExtent;
  const int otherTop = other.y + other.offset - other.topExtent;
  const int otherBottom = other.y + other.offset + other.bottomExtent;
  if (bottom <= otherTop || otherBottom <= top) return false;
  return leftEdge() < other.x + other.width && other.leftEdge() < x + width;
}
