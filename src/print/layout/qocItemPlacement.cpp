/*
 * Holds where an item stands and adds up its horizontal reaches from the measured text and the
 * font's lyric distances. The flag tests answer false without an item, so leftReach and rightReach
 * then fall back to the plain text extents, while extendedRightReach and followerReach give 0. The
 * pointers are borrowed, and a copy shares them with its source.
 */
#include "qocItemPlacement.h"

#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutChordShape.h"

qocItemPlacement::qocItemPlacement()
    : item(nullptr), barIndex(0), column(nullptr), chord(nullptr), extra(0) {}

qocItemPlacement::~qocItemPlacement() {}

bool qocItemPlacement::copyFrom(const qocItemPlacement& other) {
  if (&other == this) return true;
  item = other.item;
  barIndex = other.barIndex;
  column = other.column;
  chord = other.chord;
  point.assign(other.point);
  extra = other.extra;
  // The layout is copied field by field, so a field added to qocPositionLayout needs a line here
  // too, or the copy keeps its old value.
  layout.text = other.layout.text;
  layout.letterText = other.layout.letterText;
  layout.subText = other.layout.subText;
  layout.left = other.layout.left;
  layout.right = other.layout.right;
  layout.textTop = other.layout.textTop;
  layout.textBottom = other.layout.textBottom;
  layout.letterLeft = other.layout.letterLeft;
  layout.letterRight = other.layout.letterRight;
  layout.top = other.layout.top;
  layout.bottom = other.layout.bottom;
  layout.lineExtent = other.layout.lineExtent;
  layout.subTextWidth = other.layout.subTextWidth;
  layout.letterKind = other.layout.letterKind;
  layout.startAlignCode = other.layout.startAlignCode;
  layout.endAlignCode = other.layout.endAlignCode;
  layout.firstLetter = other.layout.firstLetter;
  layout.lastLetter = other.layout.lastLetter;
  layout.edgeCount = other.layout.edgeCount;
  // Copies the whole capacity, so entries beyond edgeCount match the source as well.
  for (int i = 0; i < qocPositionLayout::kEdgeCapacity; ++i) {
    layout.edges[i] = other.layout.edges[i];
  }
  return true;
}

bool qocItemPlacement::flagA() const {
  return item && item->flagA();
}

bool qocItemPlacement::flagB() const {
  return item && item->flagB();
}

bool qocItemPlacement::flagC() const {
  return item && item->flagC();
}

int qocItemPlacement::continuedReach(const qocDrawFontVect& font) const {
  return layout.right + font.lyricSpacing + font.lyricOffsets[0];
}

int qocItemPlacement::extendedRightReach(const qocDrawFontVect& font) const {
  if (!item) return 0;
  const int p2 = layout.subTextWidth;
  int reach = continuedReach(font);
  // Example: right 20, lyricSpacing 3, first three lyricOffsets 2, 4 and 6, subTextWidth 10.
  // continuedReach gives 25 and the sub text makes it 38; flagA then leads to 44, its absence to
  // 42.
  if (p2 != 0) reach += font.lyricSpacing + p2;
  if (flagA()) {
    reach += font.lyricOffsets[2];
  } else if (p2 != 0) {
    reach += font.lyricOffsets[1];
  }
  return reach;
}

int qocItemPlacement::followerReach(const qocDrawFontVect& font) const {
  if (!item) return 0;
  int reach = font.lyricOffsets[0] + font.lyricSpacing + layout.subTextWidth;
  // Unlike in extendedRightReach, one of the two offsets is added even when subTextWidth is 0.
  reach += flagA() ? font.lyricOffsets[2] : font.lyricOffsets[1];
  return reach;
}

int qocItemPlacement::leftReach(const qocDrawFontVect& font) const {
  return layout.left + (flagB() ? font.lyricOffsets[3] : 0);
}

int qocItemPlacement::rightReach(const qocDrawFontVect& font) const {
  int reach = layout.right;
  if (flagA()) reach += font.lyricOffsets[2];
  if (flagC()) reach += font.lyricOffsets[4];
  return reach;
}

int qocItemPlacement::leftLimit(qocDrawFontVect& font) const {
  if (!chord) return 0;
  // The fraction of the quarter is lost: a unit of 10 and a left width of 7 give 9.
  return font.unitWidth() / 4 + chord->leftWidth();
}

int qocItemPlacement::rightLimit() const {
  return chord ? chord->rightWidth() : 0;
}
