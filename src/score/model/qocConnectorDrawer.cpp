/*
 * Draws one connector text in the gap from origin.x to rightX. The caller sets origin, setFrom
 * takes the two kinds from an entry, and draw chooses single or repeated output by lineKind.
 */
#include "qocConnectorDrawer.h"

#include "qoDraw.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocScorePosition.h"

qocConnectorDrawer::qocConnectorDrawer() : origin(0, 0) {
  qocConnectorDrawer::reset();
}

qocConnectorDrawer::~qocConnectorDrawer() {}

bool qocConnectorDrawer::reset() {
  origin.set(0, 0);
  joinKind = 0;
  lineKind = 0;
  return true;
}

bool qocConnectorDrawer::setFrom(const qocScorePositionBase* entry) {
  // The kind test must come before the static_cast, which checks nothing itself.
  if (!entry || entry->kind != 1) return false;
  const qocScorePosition* syllable = static_cast<const qocScorePosition*>(entry);
  joinKind = syllable->joinKind;
  lineKind = syllable->lineKind;
  return true;
}

bool qocConnectorDrawer::draw(qoDraw* painter, int rightX, const qoStr& text,
                              unsigned long colour) {
  if (!painter) {
    traceLog("E:%s:%d\n", "qocConnectorDrawer", 1);
    return false;
  }
  qoSize size = painter->textSize(text);
  int w = size.width;
  int y = origin.y - size.height / 2;
  int span = rightX - origin.x;
  if (span < w) return false;
  if (lineKind != 2) {
    painter->textOut((rightX - span / 2) - w / 2, y, text, (COLORREF)colour);
    return true;
  }
  // A text of no width gives no step to repeat by: nothing to draw.
  if (w <= 0) return false;
  // Each copy sits in a slot twice its width, and the leftover is split between both ends: span
  // 100 and w 15 give pitch 30, n 3 and margin 5, so copies start 12, 42 and 72 right of origin.x.
  int pitch = 2 * w;
  int n = span / pitch;
  // Span 15 with w 10 holds no full slot; one copy is kept, margin becomes -2 and the text starts
  // at 3, still inside the stretch.
  if (n < 1) n = 1;
  int margin = (span - n * pitch) / 2;
  int x = origin.x + margin + (pitch - w) / 2;
  for (int i = 0; i < n; ++i, x += pitch) painter->textOut(x, y, text, (COLORREF)colour);
  return true;
}
