/*
 * Places an item that runs between two positions and turns it into contour segments. layout
 * measures the extents above and below y, chooses each end's offset from its column, then computes
 * the x values from bar, column and offset. fitToNextSpan can afterwards move the end to suit the
 * following span and recompute x. The edge methods read the finished x values, y and extents, so
 * they come last; they offer the item the chance to build its own edge and otherwise use one flat
 * segment.
 */
#include "qocLayoutSpan.h"

#include <new>

#include "imgMusicGlyph.h"
#include "qoTrace.h"
#include "qoPoint.h"
#include "qocBarLayout.h"
#include "qocDrawArgs.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutChordShape.h"
#include "qocLayoutColumn.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSymbol.h"
#include "qocPagePartRef.h"

namespace {

// Values compared with the item's typeCode; a span without item uses type 0 in placeEnds and so
// takes the default offsets.
const int kCoda = 19;
const int kVolta = 20;
const int kGlissando = 50;
const int kHairpin = 51;
const int kFadeIn = 53;
const int kFadeOut = 54;
const int kSlur = 56;

}  // namespace

qocLayoutSpan::qocLayoutSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                             qocLayoutColumn* endColumn, qocItem* item)
    : startBar(startBar),
      endBar(endBar),
      extraX(0),
      extraY(0),
      scale(1.0),
      centre(0),
      endShort(0),
      secondFlag(0),
      item(item),
      value1(0),
      value2(0),
      linked(0),
      startSymbol(nullptr),
      endSymbol(nullptr),
      nextSpan(nullptr),
      endChord(nullptr),
      top(0),
      bottom(0),
      y(0),
      startFraction(0.0),
      endFraction(1.0) {
  start.bar = startBar;
  start.column = startColumn;
  end.bar = endBar;
  end.column = endColumn;
  if (item) {
    start.endValue = item->startPos;
    end.endValue = item->endPos;
  }
}

qocLayoutSpan::~qocLayoutSpan() {}

bool qocLayoutSpan::copyFrom(const qocLayoutSpan& other) {
  if (&other == this) return true;
  startBar = other.startBar;
  endBar = other.endBar;
  start.copyFrom(other.start);
  end.copyFrom(other.end);
  extraX = other.extraX;
  extraY = other.extraY;
  scale = other.scale;
  centre = other.centre;
  endShort = other.endShort;
  secondFlag = other.secondFlag;
  item = other.item;
  text = other.text;
  value1 = other.value1;
  value2 = other.value2;
  linked = other.linked;
  startSymbol = other.startSymbol;
  endSymbol = other.endSymbol;
  nextSpan = other.nextSpan;
  endChord = other.endChord;
  top = other.top;
  bottom = other.bottom;
  y = other.y;
  startFraction = other.startFraction;
  endFraction = other.endFraction;
  return true;
}

qocLayoutSpan* qocLayoutSpan::clone() const {
  // Null columns and item are enough here because copyFrom overwrites every member. The copy
  // shares the pointers: its nextSpan, symbols and item are the same objects as the original's.
  qocLayoutSpan* copy =
      new (std::nothrow) qocLayoutSpan(startBar, endBar, nullptr, nullptr, nullptr);
  if (!copy) {
    traceLog("E:%s:%d\n", "qocLayoutSpan", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// Leaves the placement's font alone; measure adds it. The x values are only meaningful once placeX
// has run.
bool qocLayoutSpan::fillPlacement(qocDrawArgs& placement, int value) const {
  placement.value = value;
  placement.startBar = startBar;
  placement.endBar = endBar;
  placement.y = y;
  placement.startX = start.x;
  placement.endX = end.x;
  placement.extraX = extraX;
  placement.extraY = extraY;
  placement.scale = scale;
  placement.secondFlag = secondFlag;
  return true;
}

bool qocLayoutSpan::layout(const qoPtrList<qocBarLayout*>& bars, int value,
                           qocPagePartRef& context, qocDrawFontVect& font) {
  // The order matters: placeX adds the offsets that placeEnds chooses. Only the result of placeX
  // is returned.
  measure(context);
  placeEnds(bars, value, font);
  return placeX(bars);
}

bool qocLayoutSpan::placeEnds(const qoPtrList<qocBarLayout*>&, int, qocDrawFontVect& font) {
  const int type = item ? item->typeCode : 0;
  const int b = font.unitWidth();
  const int d = 2 * b;
  // Integer halves: a unit of 4 gives d 8 and e 10, a unit of 5 gives d 10 and e 12.
  const int e = 2 * b + b / 2;

  // A line start column outranks the item's type, so a span continued from an earlier line begins
  // exactly at that column.
  if (start.column && start.column->kind == qocLayoutColumn::kLineStart) {
    start.xOffset = 0;
  } else if (type == kGlissando) {
    start.xOffset = (start.column ? start.column->headRight : 0) + d;
  } else if (type == kHairpin) {
    // Starts one unit past the symbol's right edge: offset 3, right 10 and unit 4 give 17.
    start.xOffset = startSymbol ? startSymbol->xOffset + startSymbol->right + b : -d;
  } else if (type == kSlur) {
    start.xOffset = 0;
  } else {
    start.xOffset = -d;
  }

  if (end.column && end.column->kind == qocLayoutColumn::kLineEnd) {
    if (type == kCoda || type == kVolta || type == kSlur) {
      end.xOffset = 0;
    } else if (item && item->align == 4) {
      // With d 8 and a spaceBefore of 6 the end moves 14 to the left of the line end column.
      end.xOffset = -d - end.column->spaceBefore;
    }
  } else if (type == kGlissando) {
    end.xOffset -= endChord ? d + endChord->headLeftWidth() : d;
  } else if (type == kHairpin) {
    if (endSymbol) {
      // Stops two units short of the symbol's left edge: offset 3, left 5 and d 8 give -10.
      end.xOffset = endSymbol->xOffset - endSymbol->left - d;
    } else {
      end.xOffset = endShort ? -d : e;
    }
  } else if (type == kSlur) {
    end.xOffset = 0;
  } else {
    end.xOffset = endShort ? -d : e;
  }
  return true;
}

bool qocLayoutSpan::fitToNextSpan(const qoPtrList<qocBarLayout*>& bars, int,
                                  qocDrawFontVect& font) {
  const int type = item ? item->typeCode : 0;
  const int unit = font.unitWidth();
  if (type == kHairpin && nextSpan && !endSymbol) {
    // Reads the next span's start offset, so that span must have been through placeEnds already.
    // With unit 4 and a next start offset of -8, a hairpin ends at -16 and a fade at -24. A
    // hairpin with an end symbol keeps the end that placeEnds gave it.
    end.xOffset = nextSpan->start.xOffset - 2 * unit;
    return placeX(bars);
  }
  if ((type == kFadeIn || type == kFadeOut) && nextSpan) {
    end.xOffset = nextSpan->start.xOffset - 4 * unit;
    return placeX(bars);
  }
  return true;
}

bool qocLayoutSpan::placeX(const qoPtrList<qocBarLayout*>& bars) {
  // Checked before either bar is fetched, so a failed call leaves x and y as they were.
  if (startBar < 0 || startBar >= bars.count() || endBar < 0 || endBar >= bars.count()) {
    return false;
  }
  const bool glissando = item && item->typeCode == kGlissando;
  start.x = bars.get(startBar)->startX + (start.column ? start.column->x : 0);
  end.x = bars.get(endBar)->startX + (end.column ? end.column->x : 0);
  // A glissando's x values stay at the bare columns; its offsets remain in the anchors.
  if (!glissando) {
    start.x += start.xOffset;
    end.x += end.xOffset;
  }
  y = centre;
  return true;
}

int qocLayoutSpan::centreY() const {
  // Middle of the box from y - top to y + bottom: y 100, top 10 and bottom 30 span 90 to 130, and
  // the result is 110.
  return y + (top + bottom) / 2 - top;
}

bool qocLayoutSpan::measure(qocPagePartRef& context) {
  top = 0;
  bottom = 0;
  if (!item) return true;
  // Measured before the ends are placed: the item draws its own length.
  qocDrawArgs placement;
  fillPlacement(placement, 0);
  // The x values may be unset or left from an earlier layout, so both are zeroed to keep them out
  // of the measurement.
  placement.startX = placement.endX = 0;
  placement.font = context.font;
  imgMusicGlyph glyph;
  item->drawSpanGlyph(glyph, context, placement);
  top = glyph.topExtent;
  bottom = glyph.bottomExtent;
  return true;
}

bool qocLayoutSpan::setSegment(qocLayoutOutline& outline, int x1, int x2, int atY) {
  // Cleared before the item test, so a span without item leaves an empty outline rather than an
  // old one.
  outline.clear();
  if (!item) return true;
  qocLayoutOutlineSegment* segment = outline.appendSegment(startBar, endBar);
  if (!segment) return false;
  segment->start.set(x1, atY);
  segment->end.set(x2, atY);
  return true;
}

// The return value says whether the item supplied the edge; ok says whether it was stored. Running
// out of memory therefore returns true with ok false, which stops callers from falling back to the
// flat segment. The parameter top hides the member of that name.
bool qocLayoutSpan::itemEdge(qocLayoutOutline& outline, int value, bool top, bool& ok) {
  ok = true;
  if (!item) return false;
  qocDrawArgs placement;
  fillPlacement(placement, value);
  qoPtrList<qoPoint> points;
  const bool built =
      top ? item->buildTopEdge(placement, points) : item->buildBottomEdge(placement, points);
  if (!built) return false;
  // Cleared only once the item has built its points; on a false return the outline is untouched.
  outline.clear();
  // Each step between two points of different x is one segment, kept left
  // to right as the contours expect.
  for (int i = 0; i + 1 < points.count(); ++i) {
    const qoPoint& a = *points.at(i);
    const qoPoint& b = *points.at(i + 1);
    if (a.x == b.x) continue;
    qocLayoutOutlineSegment* segment = outline.appendSegment(startBar, endBar);
    if (!segment) {
      traceLog("E:%s:%d\n", "qocLayoutSpan", 2);
      ok = false;
      return true;
    }
    // Points running right to left are swapped: (30, 5) then (10, 8) is stored as start (10, 8),
    // end (30, 5).
    const bool forward = a.x < b.x;
    segment->start.set(forward ? a.x : b.x, forward ? a.y : b.y);
    segment->end.set(forward ? b.x : a.x, forward ? b.y : a.y);
  }
  return true;
}

// The margin applies only to the flat fallback; an edge built by the item is taken as it is. With
// y 100 and top 12 the fallback lies at 88.
bool qocLayoutSpan::setTopSegmentWide(qocLayoutOutline& outline, int margin, int value) {
  bool ok = true;
  if (itemEdge(outline, value, true, ok)) return ok;
  return setSegment(outline, start.x - margin, end.x + margin, y - top);
}

bool qocLayoutSpan::setBottomSegmentWide(qocLayoutOutline& outline, int margin, int value) {
  bool ok = true;
  if (itemEdge(outline, value, false, ok)) return ok;
  // bottom is measured downward, so it is added: y 100 and bottom 20 put the segment at 120.
  return setSegment(outline, start.x - margin, end.x + margin, y + bottom);
}

bool qocLayoutSpan::setTopSegment(qocLayoutOutline& outline, int value) {
  bool ok = true;
  if (itemEdge(outline, value, true, ok)) return ok;
  return setSegment(outline, start.x, end.x, y - top);
}

bool qocLayoutSpan::setBottomSegment(qocLayoutOutline& outline, int value) {
  bool ok = true;
  if (itemEdge(outline, value, false, ok)) return ok;
  return setSegment(outline, start.x, end.x, y + bottom);
}
