/*
 * Stacks owned texts and turns millimetre settings and font measurements into pixel positions.
 * setResolution converts the spacings, measure fills in the text sizes and the row width, and
 * computeHeight adds up the results of both, so it comes last. draw then walks down the same sums
 * to place the texts. Adding or removing a text does not refresh widthPx or heightPx; the steps
 * have to run again.
 */
#include "qocTitleRow.h"

#include <new>

#include "imgData.h"
#include "imgItemText.h"
#include "qoDraw.h"
#include "qoFontDesc.h"
#include "qoTrace.h"
#include "qocTitleText.h"

// Millimetres to pixels, rounded by adding 0.5 and truncating.
static int titleRowPixels(const qoDecimal& mm, int dotsPerInch) {
  // At 96 dots per inch, 2 mm give 2 * 96 / 25.4 + 0.5 = 8.06, so 8 pixels.
  return (int)(mm.toDouble() * dotsPerInch / 25.4 + 0.5);
}

qocTitleRow::qocTitleRow() {
  reset();
}

qocTitleRow::~qocTitleRow() {
  clearTexts();
}

bool qocTitleRow::reset() {
  clearTexts();
  verticalPlacement = 2;
  alignment = 1;
  topMargin.setInt(0);
  gap.setInt(2);
  topMarginPx = 0;
  gapPx = 0;
  widthPx = 0;
  heightPx = 0;
  return true;
}

bool qocTitleRow::clearTexts() {
  return ::deleteOwnedItems(texts);
}

qocTitleRow* qocTitleRow::clone() const {
  qocTitleRow* copy = new (std::nothrow) qocTitleRow();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocTitleRow", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocTitleRow::copyFrom(const qocTitleRow& other) {
  if (&other == this) return true;
  reset();
  bool complete = true;
  for (int i = 0; i < other.texts.count(); ++i) {
    qocTitleText* copy = other.texts.get(i)->clone();
    // A clone that append refused still belongs to this method and is deleted here. Copying stops
    // at that text, yet the settings below are still taken over.
    if (!copy || !append(copy)) {
      delete copy;
      traceLog("E:%s:%d\n", "qocTitleRow", 2);
      complete = false;
      break;
    }
  }
  verticalPlacement = other.verticalPlacement;
  alignment = other.alignment;
  topMargin = other.topMargin;
  gap = other.gap;
  topMarginPx = other.topMarginPx;
  gapPx = other.gapPx;
  widthPx = other.widthPx;
  heightPx = other.heightPx;
  return complete;
}

bool qocTitleRow::append(qocTitleText* text) {
  return insertAt(texts.count(), text);
}

bool qocTitleRow::insertAt(int index, qocTitleText* text) {
  if (!text) {
    traceLog("E:%s:%d\n", "qocTitleRow", 3);
    return false;
  }
  if (index < 0 || index > texts.count()) {
    traceLog("E:%s:%d\n", "qocTitleRow", 4);
    return false;
  }
  if (!texts.insert(index, text)) {
    traceLog("E:%s:%d\n", "qocTitleRow", 5);
    return false;
  }
  return true;
}

qocTitleText* qocTitleRow::textAt(int index) const {
  if (index < 0 || index >= texts.count()) return nullptr;
  return texts.get(index);
}

bool qocTitleRow::removeAt(int index) {
  if (index < 0 || index >= texts.count()) return false;
  // The list only gives up the pointer; the row, as owner, deletes the text, so pointers to it
  // from textAt become invalid.
  delete texts.removeAt(index);
  return true;
}

// Compares addresses, so a different object with equal content is not found.
int qocTitleRow::indexOf(const qocTitleText* text) const {
  for (int i = 0; i < texts.count(); ++i) {
    if (texts.get(i) == text) return i;
  }
  return -1;
}

bool qocTitleRow::measure(qoDraw* context, double fontScale) {
  if (!context) {
    traceLog("E:%s:%d\n", "qocTitleRow", 6);
    return false;
  }
  // Starting from 0 lets the row shrink after its widest text is removed; an empty row gets width
  // 0.
  widthPx = 0;
  for (int i = 0; i < texts.count(); ++i) {
    qocTitleText* text = texts.get(i);
    // Each text has its own font, so the font is set and released once per text.
    context->setFontScaled(text->font, fontScale);
    qoSize size = context->textSize(text->text);
    context->releaseFont();
    text->size.set(size.width, size.height);
    if (size.width > widthPx) widthPx = size.width;
  }
  return true;
}

bool qocTitleRow::setResolution(int dotsPerInch) {
  for (int i = 0; i < texts.count(); ++i) {
    qocTitleText* text = texts.get(i);
    text->spaceAbovePx = titleRowPixels(text->spaceAbove, dotsPerInch);
    text->spaceBelowPx = titleRowPixels(text->spaceBelow, dotsPerInch);
  }
  topMarginPx = titleRowPixels(topMargin, dotsPerInch);
  gapPx = titleRowPixels(gap, dotsPerInch);
  return true;
}

bool qocTitleRow::computeHeight() {
  int height = topMarginPx;
  for (int i = 0; i < texts.count(); ++i) {
    const qocTitleText* text = texts.get(i);
    height += text->spaceAbovePx + text->size.height + text->spaceBelowPx + gapPx;
  }
  // The loop adds a gap after every text, so the last one is taken off. Texts 40 and 20 high with
  // a gap of 8 and no other spacing give 40 + 8 + 20 + 8 - 8 = 68.
  heightPx = height - gapPx;
  return true;
}

// For x 10 and widthPx 100, a text 60 wide starts at 10 for alignment 1, 50 for 2 and 30 for the
// rest.
int qocTitleRow::elementX(int x, const qocTitleText* text) const {
  int width = text ? text->size.width : 0;
  if (alignment == 1) return x;
  if (alignment == 2) return x + widthPx - width;
  return x + (widthPx - width) / 2;
}

bool qocTitleRow::draw(imgData* drawing, int x, int y, double fontScale, int) {
  if (!drawing) {
    traceLog("E:%s:%d\n", "qocTitleRow", 7);
    return false;
  }
  bool complete = true;
  y += topMarginPx;
  for (int i = 0; i < texts.count(); ++i) {
    const qocTitleText* text = texts.get(i);
    // Both add operations log their own failure.
    if (!drawing->addFont(text->font, fontScale)) complete = false;
    // Left edge at x, top edge at y: the anchor codes 1 and 5.
    imgItemText* item =
        drawing->addText(elementX(x, text), y + text->spaceAbovePx, text->text, 1, 5);
    if (!item) complete = false;
    // The same advance as in computeHeight; if the two differ, the texts no longer match the
    // height the block reserves.
    y += text->spaceAbovePx + text->size.height + text->spaceBelowPx + gapPx;
  }
  return complete;
}

bool appendGothicTitleText(qocTitleRow& row, qoStr text, int points) {
  qoFontSpec font("ＭＳ Ｐゴシック", points, 0, 0, 1);
  qocTitleText* element = new (std::nothrow) qocTitleText(text, &font);
  if (!element) return false;
  // A refused text was not taken over by the row, so it is deleted here.
  if (!row.append(element)) {
    delete element;
    return false;
  }
  return true;
}
