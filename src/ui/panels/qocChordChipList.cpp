/*
 * Keeps the chips of a palette, places them in a grid, draws them and tracks the selected chip of
 * each group. The add operations go through addChip and record only a cell; layout turns cells
 * into pixel rectangles, and draw, chipAt and selectAt work from those, so layout has to follow
 * any adding. Selection is a flag on each chip, not a separate index, and selectAt and selectValue
 * keep it per group. Symbol chips also need musicFont, which is set from outside.
 */
#include "qocChordChipList.h"

#include <new>

#include "qoDraw.h"
#include "qoGlyphMetrics.h"
#include "qoTrace.h"
#include "qocChordChip.h"
#include "qocDrawFontBase.h"

static const char* const kChipTag = "qocChordChipList";
static const int kChipLabelKind = 1;
static const int kChipTextKind = 2;
static const int kChipSymbolKind = 3;
static const int kChipNoGlyph = 353;
static const int kChipFirstDigitGlyph = 291;
// The check numbers go into the trace line of addChip and tell which add operation failed.
static const int kChipLabelCheck = 37;
static const int kChipTextCheck = 62;
static const int kChipSymbolCheck = 63;
static const COLORREF kChipWhite = 0xFFFFFF;
static const COLORREF kChipGrey = RGB(200, 200, 200);
static const int kChipLighten = 60;
// Glyph centring codes of the music font: left edge, vertical centre.
static const int kChipLeftEdge = 1;
static const int kChipMiddle = 4;

// Glyphs of the symbol types 1..18; type 2 is numbered and not read here.
static const int kChipSymbolGlyphs[19] = {kChipNoGlyph, 262, 254, 266, 265, 301, 302, 267, 269, 268,
                                      264,      263, 270, 271, 272, 273, 274, 275, 276};

// The limit matters because RGB keeps only the low byte of a channel: 200 + 60 = 260 would wrap to
// 4, and is held at 255 instead.
static int lighten(int channel) {
  int v = channel + kChipLighten;
  return v > 255 ? 255 : v;
}

static COLORREF lightened(COLORREF c) {
  return RGB(lighten(GetRValue(c)), lighten(GetGValue(c)), lighten(GetBValue(c)));
}

// Symbol types whose number is drawn as digits beside the symbol.
static bool drawsDigits(int symbolType) {
  return symbolType == 0 || (symbolType >= 3 && symbolType <= 7) ||
         (symbolType >= 10 && symbolType <= 18);
}

// A glyph the font lacks counts as width 0, so the numbered layout still works out without it.
static int glyphWidth(qocDrawFontBase* font, int code) {
  qoGlyphMetrics* glyph = font->glyph(code);
  return glyph ? glyph->boxWidth : 0;
}

qocChordChipList::qocChordChipList() : musicFont(nullptr) {}

qocChordChipList::~qocChordChipList() { clear(); }

// Type 2 picks its glyph by number, so number 1 gives 255; type 3 reads the table and gives 266.
// Type 0 and types above 18 answer the no-glyph code, which callers must test before drawing.
int qocChordChipList::symbolGlyph(int symbolType, int number) {
  if (symbolType == 2) return 254 + number;
  if (symbolType < 1 || symbolType > 18) return kChipNoGlyph;
  return kChipSymbolGlyphs[symbolType];
}

// A vertical correction in pixels, added to the chip's middle line: negative moves the symbol up,
// positive down.
int qocChordChipList::symbolOffset(int symbolType) {
  switch (symbolType) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 10:
      return -1;
    case 4:
      return 1;
    default:
      return symbolType >= 12 && symbolType <= 18 ? 1 : 0;
  }
}

// Pointers handed out by the add and select operations are dangling after this, since the list
// owns the chips.
bool qocChordChipList::clear() {
  for (int i = 0; i < chips.count(); ++i) delete chips.get(i);
  chips.clear();
  return true;
}

qocChordChip* qocChordChipList::addChip(int kind, int row, int column, int check) {
  qocChordChip* chip = new (std::nothrow) qocChordChip();
  if (!chip) {
    traceLog("E:%s:%d\n", kChipTag, check);
    return nullptr;
  }
  int before = chips.count();
  chips.append(chip);
  // An unchanged count means the append failed; the chip is deleted here because no list owns it
  // yet.
  if (chips.count() == before) {
    delete chip;
    traceLog("E:%s:%d\n", kChipTag, check);
    return nullptr;
  }
  chip->kind = kind;
  // The cell is (column, row), the reverse of the order of the parameters.
  chip->cell.set(column, row);
  return chip;
}

qocChordChip* qocChordChipList::addLabel(int row, qoStr text) {
  // Column -1 is what layout recognises as the label column. Group and value stay 0 from the
  // chip's constructor.
  qocChordChip* chip = addChip(kChipLabelKind, row, -1, kChipLabelCheck);
  if (chip) chip->text = text;
  return chip;
}

qocChordChip* qocChordChipList::addTextChip(int row, int column, qoStr text, COLORREF colour,
                                            int group, int value) {
  qocChordChip* chip = addChip(kChipTextKind, row, column, kChipTextCheck);
  if (!chip) return nullptr;
  chip->text = text;
  chip->colour = (int32_t)colour;
  chip->group = group;
  chip->value = value;
  return chip;
}

qocChordChip* qocChordChipList::addSymbolChip(int row, int column, int symbolType, int number,
                                              COLORREF colour, int group, int value) {
  qocChordChip* chip = addChip(kChipSymbolKind, row, column, kChipSymbolCheck);
  if (!chip) return nullptr;
  chip->symbolType = symbolType;
  chip->number = number;
  chip->colour = (int32_t)colour;
  chip->group = group;
  chip->value = value;
  return chip;
}

// With x0 10, labelWidth 60 and chipWidth 40, column 2 starts at 10 + 60 + 80 = 150. Chips are
// placed independently of each other, so two chips with the same cell overlap.
bool qocChordChipList::layout(int x0, int y0, int labelWidth, int chipWidth, int rowHeight) {
  for (int i = 0; i < chips.count(); ++i) {
    qocChordChip* chip = chips.get(i);
    chip->position.y = y0 + rowHeight * chip->cell.y;
    chip->size.height = rowHeight;
    if (chip->cell.x == -1) {
      chip->position.x = x0;
      chip->size.width = labelWidth;
    } else {
      chip->position.x = x0 + labelWidth + chipWidth * chip->cell.x;
      chip->size.width = chipWidth;
    }
  }
  return true;
}

// Relies on the rectangles set by layout. The font chosen at the start serves the labels and text
// chips and is released after the loop; symbols come from musicFont.
bool qocChordChipList::draw(qoDraw* d, bool disabled) {
  if (!d) return false;
  COLORREF textColour = disabled ? kChipGrey : 0;
  d->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  for (int i = 0; i < chips.count(); ++i) {
    qocChordChip* chip = chips.get(i);
    int x = chip->position.x;
    int y = chip->position.y;
    int w = chip->size.width;
    int h = chip->size.height;
    if (chip->kind == kChipTextKind || chip->kind == kChipSymbolKind) {
      COLORREF frame = disabled ? kChipGrey : (COLORREF)chip->colour;
      COLORREF inner = kChipWhite;
      // A selected chip is filled with a lighter shade of its own frame colour, so a white chip
      // looks the same selected or not.
      if (!disabled && chip->selected) inner = lightened((COLORREF)chip->colour);
      // The inner box starts 2 pixels in and is 4 smaller each way, which leaves a frame 2 pixels
      // thick on every side.
      d->fillBox(x, y, w - 1, h - 1, frame, 0);
      d->fillBox(x + 2, y + 2, w - 5, h - 5, inner, 0);
    }
    if (chip->kind == kChipLabelKind) {
      qoSize extent = d->textSize(chip->text);
      d->textOut(x, y + (h - extent.height) / 2, chip->text, textColour);
    } else if (chip->kind == kChipTextKind) {
      qoSize extent = d->textSize(chip->text);
      d->textOut(x + (w - extent.width) / 2, y + (h - extent.height) / 2, chip->text, textColour);
    } else if (chip->kind == kChipSymbolKind) {
      drawSymbolChip(d, chip, musicFont, textColour);
    }
  }
  d->releaseFont();
  return true;
}

// Without a music font nothing is drawn and the answer is still true, so the chip shows just its
// frame.
bool qocChordChipList::drawSymbolChip(qoDraw* d, qocChordChip* chip, qocDrawFontBase* font,
                                      COLORREF colour) {
  if (!d || !chip || !font) return true;
  // Type 0 has no glyph of its own, so with a number it shows digits alone and with number 0
  // nothing. Types 1, 8 and 9 ignore the number.
  if (chip->number != 0 && drawsDigits(chip->symbolType))
    return drawNumberedSymbolChip(d, chip, font, colour);
  int code = symbolGlyph(chip->symbolType, chip->number);
  if (code == kChipNoGlyph) return true;
  int cx = chip->position.x + chip->size.width / 2;
  int cy = chip->position.y + chip->size.height / 2 + symbolOffset(chip->symbolType);
  return font->drawGlyphCentred(d, cx, cy, font->glyph(code), (int)colour, 100);
}

// Works in two passes: the widths of all parts are summed first to find the left edge that centres
// the line, then the parts are drawn from there, x moving on by the same widths. Both passes must
// use the same conditions and the same 2-pixel space, or the line goes off centre.
bool qocChordChipList::drawNumberedSymbolChip(qoDraw* d, qocChordChip* chip, qocDrawFontBase* font,
                                              COLORREF colour) {
  if (!d || !chip || !font) return true;
  int code = symbolGlyph(chip->symbolType, chip->number);
  bool hasSymbol = code != kChipNoGlyph;
  // Two digits at most; a number outside 0..99 is drawn by its last two
  // digits rather than reaching past the digit glyphs.
  int n = chip->number < 0 ? -chip->number : chip->number;
  // 12 gives tens 1 and units 2, glyphs 292 and 293. 105 gives tens 0 and units 5 and is drawn as
  // 05, since twoDigits looks at the whole number.
  int tens = (n / 10) % 10;
  int units = n % 10;
  bool twoDigits = n > 9;
  int total = glyphWidth(font, kChipFirstDigitGlyph + units);
  if (hasSymbol) total += glyphWidth(font, code) + 2;
  if (twoDigits) total += glyphWidth(font, kChipFirstDigitGlyph + tens);
  int x = chip->position.x + (chip->size.width - total) / 2;
  int middle = chip->position.y + chip->size.height / 2;
  if (hasSymbol) {
    font->drawGlyph(d, x, middle + symbolOffset(chip->symbolType), font->glyph(code), (int)colour,
                    kChipLeftEdge, kChipMiddle, 100);
    x += glyphWidth(font, code) + 2;
  }
  if (twoDigits) {
    // Digits sit 1 pixel above the middle whatever the symbol type, while the symbol uses its own
    // offset.
    font->drawGlyph(d, x, middle - 1, font->glyph(kChipFirstDigitGlyph + tens), (int)colour,
                    kChipLeftEdge, kChipMiddle, 100);
    x += glyphWidth(font, kChipFirstDigitGlyph + tens);
  }
  font->drawGlyph(d, x, middle - 1, font->glyph(kChipFirstDigitGlyph + units), (int)colour, kChipLeftEdge,
                  kChipMiddle, 100);
  return true;
}

// Where rectangles overlap the chip added first wins, although draw paints the later one on top.
qocChordChip* qocChordChipList::chipAt(int x, int y) {
  for (int i = 0; i < chips.count(); ++i) {
    qocChordChip* chip = chips.get(i);
    if (x >= chip->position.x && x < chip->position.x + chip->size.width &&
        y >= chip->position.y && y < chip->position.y + chip->size.height)
      return chip;
  }
  return nullptr;
}

qocChordChip* qocChordChipList::selectAt(int x, int y) {
  qocChordChip* found = chipAt(x, y);
  if (!found) return nullptr;
  // The whole group is cleared before the found chip is set, so pressing a selected chip leaves it
  // selected. Chips of other groups are not touched.
  for (int i = 0; i < chips.count(); ++i) {
    qocChordChip* chip = chips.get(i);
    if (chip->group == found->group) chip->selected = 0;
  }
  found->selected = 1;
  return found;
}

qocChordChip* qocChordChipList::selectedInGroup(int group) {
  for (int i = 0; i < chips.count(); ++i) {
    qocChordChip* chip = chips.get(i);
    if (chip->group == group && chip->selected) return chip;
  }
  return nullptr;
}

// A value that no chip of the group has leaves the group with no selection. Several chips with the
// same value are all selected, and selectedInGroup then answers the first of them, not the last.
qocChordChip* qocChordChipList::selectValue(int group, int value) {
  qocChordChip* last = nullptr;
  for (int i = 0; i < chips.count(); ++i) {
    qocChordChip* chip = chips.get(i);
    if (chip->group != group) continue;
    chip->selected = chip->value == value ? 1 : 0;
    if (chip->selected) last = chip;
  }
  return last;
}
