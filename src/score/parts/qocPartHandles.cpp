// qocPart: the drag handles its span items offer the score screen.
#include "qocDragHandle.h"
#include "qocItem.h"
#include "qocPart.h"

// An item's shape points: 1 and 2 are its end points, 3 and 4 the control
// points that the handles of kinds 1 and 2 drag.
static const int kPartHandlesFirstControl = 3;
static const int kPartHandlesLastControl = 4;

bool qocPart::findDragHandle(qocDragHandle& handle, int bar, int position, int row,
                             int shapePoint) {
  if (shapePoint < kPartHandlesFirstControl || shapePoint > kPartHandlesLastControl) return false;
  for (int i = 0; i < spanItems.count(); ++i) {
    const qocItem* item = spanItems.get(i);
    if (item->startBar != bar || item->startPos != position || item->startRow != row) continue;
    handle.kind = shapePoint == kPartHandlesFirstControl ? qocDragHandle::kStartControl
                                                         : qocDragHandle::kEndControl;
    handle.number = item->serial;
    handle.point.set(bar, position, row);
    handle.part = this;
    return true;
  }
  return false;
}
