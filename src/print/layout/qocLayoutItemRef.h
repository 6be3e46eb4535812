#pragma once
// An item reference in a part layout's placement list: where the item
// stands (its placement with the measured text) and three flags, the
// second and third the item's two display flags when the reference was
// made.

#include "qocItemPlacement.h"

class qocDrawFontBase;

class qocLayoutItemRef {
public:
  // Flags and value 0, an empty placement.
  qocLayoutItemRef();
  qocLayoutItemRef(const qocLayoutItemRef&) = delete;
  qocLayoutItemRef& operator=(const qocLayoutItemRef&) = delete;
  virtual ~qocLayoutItemRef();

  // Flags, placement and value of other. True.
  virtual bool copyFrom(const qocLayoutItemRef& other);
  // A new reference with the same fields; none without memory.
  virtual qocLayoutItemRef* clone() const;
  // The item measures its text into the placement for its side. False
  // without item.
  virtual bool resolveLayout(qocDrawFontBase* font);
  // The item's lane (its placement group); 0 without item.
  virtual int itemLane() const;
  // The item's own value; 0 without item.
  virtual int itemValue() const;
  // Both have items and this item ends (bar and position) where the
  // other's starts.
  virtual bool sameTarget(const qocLayoutItemRef& other) const;

  unsigned char flag1;
  unsigned char flag2;
  unsigned char flag3;
  qocItemPlacement placement;
  int value;
  // A text run on from an earlier bar: the text that follows it in its
  // end bar, set by the print service; none. Not owned.
  qocLayoutItemRef* follower;
};
