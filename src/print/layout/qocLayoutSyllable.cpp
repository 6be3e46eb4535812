/*
 * Carries a lyric syllable through the print layout as an item, with its own copy of the score
 * entry and the parenthesis flags. Copying and cloning share copyFrom, so a field added to the
 * class has to be added there. The layout step hands over the texts first and measures them only
 * when the font has text widths.
 */
#include "qocLayoutSyllable.h"

#include <new>

#include "qoTrace.h"
#include "qoFontMetrics.h"
#include "qocDrawFontBase.h"
#include "qocPositionLayout.h"

static const int kSyllableType = 0;  // not one of the score's item types

qocLayoutSyllable::qocLayoutSyllable() : opensParen(0), closesParen(0), defersClose(0) {
  typeCode = kSyllableType;
  entry.kind = 1;
}

qocLayoutSyllable::~qocLayoutSyllable() {}

bool qocLayoutSyllable::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocLayoutSyllable* other = dynamic_cast<const qocLayoutSyllable*>(&source);
  // Another kind of item gives only its base part; the entry and the flags here stay unchanged.
  if (!other) return true;
  entry.copyFrom(other->entry);
  // Set explicitly, so the kind matches the source whatever the entry's own copy does with it.
  entry.kind = other->entry.kind;
  opensParen = other->opensParen;
  closesParen = other->closesParen;
  defersClose = other->defersClose;
  return true;
}

// The caller owns the copy and must expect null when memory runs out.
qocItem* qocLayoutSyllable::clone() const {
  qocLayoutSyllable* copy = new (std::nothrow) qocLayoutSyllable;
  if (!copy) {
    traceLog("E:%s:%d\n", "qocLayoutSyllable", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocLayoutSyllable::placementGroup() const {
  return entry.row;
}

bool qocLayoutSyllable::fillPrintLayout(qocPositionLayout& layout, int, qocDrawFontBase* font) {
  layout.text = entry.textValue;
  layout.letterText = entry.connectorText();
  layout.subText = entry.subText;
  // Without measured text widths the measures already there stay.
  if (!font || font->textWidths.maxHeight <= 0) return true;
  qoFontMetrics& metrics = font->textWidths;
  // The text starts at the anchor and stands on the baseline.
  layout.left = 0;
  layout.right = metrics.textWidth(layout.text);
  layout.letterLeft = 0;
  // The letters get the same span as the text: a text 30 wide gives 0 to 30 for both.
  layout.letterRight = layout.right;
  layout.top = metrics.maxHeight;
  layout.bottom = 0;
  layout.textTop = layout.top;
  layout.textBottom = layout.bottom;
  layout.lineExtent = metrics.maxHeight;
  layout.subTextWidth = metrics.textWidth(layout.subText);
  return true;
}

int qocLayoutSyllable::lineStyle() const {
  return entry.lineKind == 2 ? 2 : 1;
}

int qocLayoutSyllable::endMode() const {
  return entry.endAlign == 1 || entry.endAlign == 2 ? entry.endAlign : 3;
}
