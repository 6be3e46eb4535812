#pragma once
// The item grip: the score item the pointer is on or drags, with the state
// of the drag. Items compare themselves with its item to draw the current
// one differently. It does not own the item: whoever deletes an item that
// may be gripped clears it here first. One program-wide instance
// (createGlobal, instance()), shared by the items, the edit manager and the
// score screen. Interface thread only.

#include "qoPoint.h"
#include "qocDrawParams.h"

class qocItem;

class qocItemGrip {
public:
  // No item, row 0, grip point (0, 0), not dragging; the drawing parameters
  // are empty until the program binds them to the bitmap music font.
  qocItemGrip();
  qocItemGrip(const qocItemGrip&) = delete;
  qocItemGrip& operator=(const qocItemGrip&) = delete;

  virtual ~qocItemGrip();
  // Stores both; context is the caller's own value for the item. True.
  virtual bool setItem(int context, qocItem* item);
  // Context 0 and no item. True.
  virtual bool clearItem();
  // Row 0 and not dragging. True.
  virtual bool endDrag();
  // Stores the row and the grip's screen position. True.
  virtual bool setGrip(int row, const qoPoint& point);
  // Takes the other grip's row and grip point. True.
  virtual bool copyGrip(const qocItemGrip& other);
  // With an item set: x within point.x - 3 .. point.x + 3 and y within
  // point.y - 3 .. point.y + 3, bounds included. False without an item.
  virtual bool isNear(const qoPoint& point, int x, int y) const;

  static qocItemGrip* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  int context;
  qocItem* item;  // not owned; none when nothing is gripped
  int row;        // handed with the item to its drag drawing
  qoPoint gripPoint;
  int dragX, dragY;  // pointer position plus the grab offset
  qocDrawParams drawParams;
  bool dragging;
};
