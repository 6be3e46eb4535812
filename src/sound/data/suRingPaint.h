#pragma once
// What the strip renderers share when they paint their ring bitmap: while
// the ring is still filling, the bitmap as it stands with the unwritten
// part in the background; once full, rotated so that the oldest column
// (the one at the write position) comes first. The caller holds the lock
// of the bitmap.

#include "qoBitmap.h"
#include "qoDraw.h"

// filledX is the pixel where the written part ends (used while filling),
// writeX the pixel of the write position (used once full).
inline bool suPaintRing(qoDraw* target, int x, int y, qoBitmap& bitmap, bool full, int filledX,
                        int writeX, COLORREF background) {
  bool ok = true;
  if (!full) {
    target->blitAll(x, y, &bitmap, 0, 100, 0);
    const int width = bitmap.width();
    if (filledX < width)
      target->fillBox(x + filledX, y, width - filledX, bitmap.height(), background, 0);
  } else {
    ok = target->blitRotated(x, y, &bitmap, writeX, 0, 100, 0);
  }
  // GDI may batch the copy: it must read the pixels before a render thread
  // can take the lock and change them.
  GdiFlush();
  return ok;
}
