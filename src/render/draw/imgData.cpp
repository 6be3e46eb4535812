/*
 * Collects drawing items such as fonts, texts, lines, rectangles and glyphs in one ordered list,
 * tracks the box they cover and plays the list back onto a target. The add methods store positions
 * relative to the drawing's origin, and those for visible items also grow the box. draw and
 * hitTest use that box and an alignment code to find where the origin lands. Order matters: a font
 * item governs the texts that follow it. The list owns its items, while currentFont merely points
 * at one of them, so whatever empties the list must also reset that pointer.
 */
#include "imgData.h"

#include <cstring>
#include <new>

#include "imgItem.h"
#include "imgItemFont.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "imgItemOutline.h"
#include "imgItemPoly.h"
#include "imgItemRect.h"
#include "imgItemText.h"
#include "imgItemThickLine.h"
#include "qoBitmap.h"
#include "qoFontDesc.h"
#include "qoGeometry.h"
#include "qoGlyphMetrics.h"
#include "qoOutline.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"

imgData::imgData()
    : hittable(true), scratch(nullptr), currentFont(nullptr), pickedHandle(0), pickedX(0),
      pickedY(0) {
  leftExtent = rightExtent = topExtent = bottomExtent = 0;
  cellLeft = cellRight = cellTop = cellBottom = 0;
}

// One box's seven values grown by a point.
static void growBox(qoPoint& lo, qoPoint& hi, qoSize& size, int& left, int& right, int& top,
                    int& bottom, int x, int y) {
  // The box starts as the single point (0, 0) after clear, so it contains the origin and no extent
  // is negative. Adding (-5, 2) and (10, 8) gives corners (-5, 0) and (10, 8), extents left 5,
  // right 10, top 0, bottom 8, and a size of 15 x 8.
  if (x < lo.x) lo.x = x;
  if (y < lo.y) lo.y = y;
  if (x > hi.x) hi.x = x;
  if (y > hi.y) hi.y = y;
  left = -lo.x;
  right = hi.x;
  top = -lo.y;
  bottom = hi.y;
  size.set(right + left, bottom + top);
}

bool imgData::extendBox(int x, int y) {
  growBox(boxMin, boxMax, size, leftExtent, rightExtent, topExtent, bottomExtent, x, y);
  return true;
}

// A second box beside the main one, fed by addGlyph with the glyph's cell instead of its whole
// image. Lines, texts and rectangles do not change it.
bool imgData::extendCellBox(int x, int y) {
  growBox(cellMin, cellMax, cellSize, cellLeft, cellRight, cellTop, cellBottom, x, y);
  return true;
}

imgData::~imgData() {
  ::deleteOwnedItems(items);
  // currentFont is not deleted here: it points at a font item the list has already released.
  delete scratch;
}

bool imgData::copyFrom(imgData& source) {
  // Clearing also drops currentFont. The source's pointer is not taken over, since it refers to an
  // item the source owns; text added to the copy therefore needs a new addFont before it can be
  // measured.
  clear();
  if (&source == this) return true;
  for (int i = 0; i < source.items.count(); ++i) {
    imgItem* item = source.items.get(i)->clone();
    // An item that could not be cloned is left out and the copy goes on, so the result may hold
    // fewer items than the source although true is returned.
    if (item) items.append(item);
  }
  // The box is copied, not worked out again from the clones, so it matches the source even when an
  // item was dropped.
  boxMin = source.boxMin;
  boxMax = source.boxMax;
  size.set(source.size.width, source.size.height);
  leftExtent = source.leftExtent;
  rightExtent = source.rightExtent;
  topExtent = source.topExtent;
  bottomExtent = source.bottomExtent;
  cellMin = source.cellMin;
  cellMax = source.cellMax;
  cellSize.set(source.cellSize.width, source.cellSize.height);
  cellLeft = source.cellLeft;
  cellRight = source.cellRight;
  cellTop = source.cellTop;
  cellBottom = source.cellBottom;
  return true;
}

imgData* imgData::clone() {
  imgData* copy = new (std::nothrow) imgData();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool imgData::clear() {
  ::deleteOwnedItems(items);
  // The font item has just been deleted with the list, so keeping the pointer would let
  // measureText use freed memory.
  currentFont = nullptr;
  boxMin.set(0, 0);
  boxMax.set(0, 0);
  size.set(0, 0);
  leftExtent = rightExtent = topExtent = bottomExtent = 0;
  cellMin.set(0, 0);
  cellMax.set(0, 0);
  cellSize.set(0, 0);
  cellLeft = cellRight = cellTop = cellBottom = 0;
  // The bitmap object is kept for reuse; measureText creates its 8 x 8 image again when it finds
  // no handle.
  if (scratch) scratch->detach();
  return true;
}

void imgData::place(imgItem* item, int horizontal, int vertical) {
  // From here on the list owns the item. The alignment needs the item's position and extents, so
  // callers that align by them fill those in first. The hittable flag is taken from the drawing at
  // this moment, and later calls of setHittable do not reach it.
  items.append(item);
  item->align(horizontal, vertical);
  item->hittable = hittable;
}

// The corners of an item anchored at (x, y) with its extents around it.
static void boxCorners(imgItem* item, int x, int y) {
  // To be called after place, so that the corners follow the item's position as the alignment left
  // it.
  item->cornerX1 = x - item->leftExtent;
  item->cornerY1 = y - item->topExtent;
  item->cornerX2 = x + item->rightExtent;
  item->cornerY2 = y + item->bottomExtent;
}

imgItemFont* imgData::addFont(const qoFontSpec& font) {
  imgItemFont* item = new (std::nothrow) imgItemFont();
  if (!item) return nullptr;
  item->font.copyFrom(&font);
  // A font has no position or size, so it is appended without place and leaves the box alone. It
  // still takes a slot in the list, because playback has to meet it before the texts it applies
  // to.
  items.append(item);
  currentFont = item;
  return item;
}

imgItemFont* imgData::addFont(qoStr face, int points, char bold, char italic, char japanese) {
  qoFontSpec font(face, points, bold, italic, japanese);
  return addFont(font);
}

imgItemFont* imgData::addFont(const qoFontSpec& font, double scale) {
  qoFontSpec scaled(font, scale);
  return addFont(scaled);
}

imgItemFont* imgData::addFont(double scale, qoStr face, int points, char bold, char italic,
                              char japanese) {
  // The scaled size is truncated: 10 points at 0.75 become 7.
  return addFont(face, (int)(points * scale), bold, italic, japanese);
}

imgItemText* imgData::addText(int x, int y, qoStr text, int horizontal, int vertical) {
  imgItemText* item = new (std::nothrow) imgItemText();
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 461);
    return nullptr;
  }
  // The text is measured with the font added last. Without one the size is 0 x 0, and the box then
  // grows by no more than the anchor point.
  qoSize measured = measureText(text);
  item->x = x;
  item->y = y;
  item->text = text;
  item->width = measured.width;
  item->height = measured.height;
  // Both halves are truncated, so a text 31 wide gets 15 on either side and its corners lie 30
  // apart, while item->width keeps 31.
  item->leftExtent = item->rightExtent = measured.width / 2;
  item->topExtent = item->bottomExtent = measured.height / 2;
  place(item, horizontal, vertical);
  boxCorners(item, item->x, item->y);
  extendBox(item->cornerX1, item->cornerY1);
  extendBox(item->cornerX2, item->cornerY2);
  return item;
}

qoSize imgData::measureText(qoStr text) {
  if (!currentFont) return qoSize();
  // The bitmap is made on first use and kept, because measuring needs something to select the font
  // into but no room to draw. Any failure on the way gives 0 x 0 instead of an error.
  if (!scratch) scratch = new (std::nothrow) qoBitmap();
  if (!scratch) return qoSize();
  if (!scratch->bitmapHandle() && !scratch->create(8, 8)) return qoSize();
  return currentFont->measureText(scratch, text);
}

imgItemLine* imgData::addLine(int x1, int y1, int x2, int y2, int dash, int gap) {
  qoSize pen;
  pen.set(1, 1);
  return addLine(x1, y1, x2, y2, pen, dash, gap, false);
}

imgItemLine* imgData::addLine(int x1, int y1, int x2, int y2, qoSize pen, int dash, int gap,
                              bool solidWhenShort) {
  imgItemLine* item = new (std::nothrow) imgItemLine();
  if (!item) return nullptr;
  item->x1 = x1;
  item->y1 = y1;
  item->x2 = x2;
  item->y2 = y2;
  item->pen.set(pen.width, pen.height);
  item->dashLength = dash;
  item->gapLength = gap;
  item->solidWhenShort = solidWhenShort;
  // A line is placed with alignment codes 0, 0, and its end points serve directly as corners. The
  // box grows by those points alone; the pen's thickness is not added.
  place(item, 0, 0);
  item->cornerX1 = x1;
  item->cornerY1 = y1;
  item->cornerX2 = x2;
  item->cornerY2 = y2;
  extendBox(x1, y1);
  extendBox(x2, y2);
  return item;
}

imgItemLine* imgData::addDashedLine(int x1, int y1, int x2, int y2, qoSize pen, int dash,
                                    int gap) {
  int period = dash + gap;
  // Without a positive period no dash can be counted: the line is solid.
  if (period <= 0) return addLine(x1, y1, x2, y2, pen, 0, 0, false);
  int length = (int)distance2d(x1, y1, x2, y2);
  int n = length / period;
  // Counts the dashes that fit, dropping the last when the remainder is shorter than a dash. With
  // dash 6 and gap 4, a length of 25 gives 2 periods and remainder 5, so n is 1 and the line is
  // solid; a length of 26 leaves remainder 6, so n stays 2 and it is dashed.
  if (length % period < dash) --n;
  if (n < 2) return addLine(x1, y1, x2, y2, pen, 0, 0, false);
  return addLine(x1, y1, x2, y2, pen, dash, gap, false);
}

imgItemThickLine* imgData::addThickLine(int x1, int y1, int x2, int y2, int halfWidth) {
  imgItemThickLine* item = new (std::nothrow) imgItemThickLine();
  if (!item) return nullptr;
  item->x1 = x1;
  item->y1 = y1;
  item->x2 = x2;
  item->y2 = y2;
  item->halfWidth = halfWidth;
  place(item, 0, 0);
  item->cornerX1 = x1;
  item->cornerY1 = y1;
  item->cornerX2 = x2;
  item->cornerY2 = y2;
  extendBox(x1, y1);
  extendBox(x2, y2);
  return item;
}

// A rectangle item of the box x .. x + width - 1, y .. y + height - 1.
static imgItemRect* newRect(int x, int y, int width, int height) {
  imgItemRect* item = new (std::nothrow) imgItemRect();
  if (!item) return nullptr;
  item->x = x;
  item->y = y;
  item->width = width;
  item->height = height;
  item->cornerX1 = x;
  item->cornerY1 = y;
  // The far corner is the last pixel inside: x = 10 with width 7 gives 16. Callers set the frame
  // or fill and then append the item themselves; until then nothing owns it.
  item->cornerX2 = x + width - 1;
  item->cornerY2 = y + height - 1;
  return item;
}

imgItemRect* imgData::addRect(int x, int y, int width, int height, int frameWidth, int dash,
                              int gap) {
  imgItemRect* item = newRect(x, y, width, height);
  if (!item) return nullptr;
  item->frameWidth = frameWidth;
  item->dashLength = dash;
  item->gapLength = gap;
  place(item, 0, 0);
  extendBox(item->cornerX1, item->cornerY1);
  extendBox(item->cornerX2, item->cornerY2);
  return item;
}

imgItemRect* imgData::addFilledRect(int x, int y, int width, int height) {
  imgItemRect* item = newRect(x, y, width, height);
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 685);
    return nullptr;
  }
  item->filled = true;
  place(item, 0, 0);
  extendBox(item->cornerX1, item->cornerY1);
  extendBox(item->cornerX2, item->cornerY2);
  return item;
}

// An outline item holding a copy of outline at (x, y), its corners the
// outline's bounds times the scale (truncated).
static imgItemOutline* newOutline(int x, int y, qoOutline& outline, double scale, bool filled,
                                  int lineWidth) {
  imgItemOutline* item = new (std::nothrow) imgItemOutline();
  if (!item) return nullptr;
  item->x = x;
  item->y = y;
  item->filled = filled;
  item->lineWidth = lineWidth;
  item->scaleFactor = scale;
  // The outline is stored unscaled with its factor beside it, so only the corners are scaled here.
  item->outline.assign(outline);
  double maxX, maxY, minX, minY;
  outline.bounds(&maxX, &maxY, &minX, &minY);
  // The first corner takes the maxima and the second the minima. The order does not matter to
  // extendBox, which compares each point with both ends of the box. Truncation goes towards zero:
  // a maximum of 10.9 gives 10 and a minimum of -3.7 gives -3.
  item->cornerX1 = x + (int)(maxX * scale);
  item->cornerY1 = y + (int)(maxY * scale);
  item->cornerX2 = x + (int)(minX * scale);
  item->cornerY2 = y + (int)(minY * scale);
  return item;
}

// Appends an item whose corners are set and grows the box by them.
static imgItem* appendCornered(imgData& drawing, imgItem* item) {
  // Null passes straight through, so callers can hand over a failed allocation and return the
  // result as it comes. Unlike place, this does no alignment: the corners must already be final.
  if (!item) return nullptr;
  drawing.items.append(item);
  item->hittable = drawing.hittable;
  drawing.extendBox(item->cornerX1, item->cornerY1);
  drawing.extendBox(item->cornerX2, item->cornerY2);
  return item;
}

imgItemOutline* imgData::addOutline(int x, int y, qoOutline& outline, int lineWidth) {
  imgItemOutline* item = newOutline(x, y, outline, 1.0, false, lineWidth);
  if (!item) traceLog("E:%s:%d\n", "imgData", 727);
  return (imgItemOutline*)appendCornered(*this, item);
}

imgItemOutline* imgData::addOutline(int x, int y, qoOutline& outline, double scale,
                                    int lineWidth) {
  return (imgItemOutline*)appendCornered(*this, newOutline(x, y, outline, scale, false, lineWidth));
}

imgItemOutline* imgData::addFilledOutline(int x, int y, qoOutline& outline) {
  imgItemOutline* item = newOutline(x, y, outline, 1.0, true, 1);
  if (!item) traceLog("E:%s:%d\n", "imgData", 816);
  return (imgItemOutline*)appendCornered(*this, item);
}

imgItemOutline* imgData::addFilledOutline(int x, int y, qoOutline& outline, double scale) {
  return (imgItemOutline*)appendCornered(*this, newOutline(x, y, outline, scale, true, 1));
}

imgItemPoly* imgData::addPolygon(int x, int y, const int* coords, int pointCount,
                                 unsigned char flag) {
  imgItemPoly* item = new (std::nothrow) imgItemPoly();
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 903);
    return nullptr;
  }
  if (!item->setPoints(coords, pointCount)) {
    // The item is not in the list yet, so it has to be freed here when the points are refused.
    delete item;
    return nullptr;
  }
  item->x = x;
  item->y = y;
  item->flag = flag;
  int minX, minY, maxX, maxY;
  // The bounds are relative to (x, y), like the points themselves, so the position is added to get
  // the corners.
  item->pointBounds(minX, minY, maxX, maxY);
  item->cornerX1 = x + minX;
  item->cornerY1 = y + minY;
  item->cornerX2 = x + maxX;
  item->cornerY2 = y + maxY;
  return (imgItemPoly*)appendCornered(*this, item);
}

imgItemGlyph* imgData::addGlyph(int x, int y, qocDrawFontBase* glyphs, int code, int horizontal,
                                int vertical, int scalePercent) {
  qoGlyphMetrics* glyph = glyphs ? glyphs->glyph(code) : nullptr;
  if (!glyph) return nullptr;
  return addGlyph(x, y, glyph, horizontal, vertical, scalePercent);
}

imgItemGlyph* imgData::addGlyph(int x, int y, qoGlyphMetrics* glyph, int horizontal,
                                int vertical, int scalePercent) {
  if (!glyph) return nullptr;
  imgItemGlyph* item = new (std::nothrow) imgItemGlyph();
  if (!item) return nullptr;
  item->x = x;
  item->y = y;
  // The item keeps the pointer it is given, so the glyph metrics must stay alive as long as the
  // item is used.
  item->glyph = glyph;
  item->scalePercent = scalePercent;
  // The cell halves around the centre; the ink box is the whole glyph
  // image, whose cell lies boxLeft, boxTop inside it.
  item->cellLeft = glyph->leftExtent;
  // With boxWidth 20, leftExtent 10, boxLeft 3 and mapWidth 26, the cell reaches 10 to each side
  // and the image 13 to each side. The right and bottom image extents are derived from the left
  // and top ones just set, so those come first.
  item->cellRight = glyph->boxWidth - glyph->leftExtent;
  item->cellTop = glyph->topExtent;
  item->cellBottom = glyph->boxHeight - glyph->topExtent;
  item->leftExtent = glyph->leftExtent + glyph->boxLeft;
  item->topExtent = glyph->topExtent + glyph->boxTop;
  item->rightExtent = glyph->mapWidth - item->leftExtent;
  item->bottomExtent = glyph->mapHeight - item->topExtent;
  // A percentage of 0 means unscaled, not invisible. At 50 percent, extents of 13 and 10 become 6
  // and 5, each truncated by itself. This has to come before place and boxCorners, which work with
  // the final extents.
  if (scalePercent != 0) {
    double f = scalePercent / 100.0;
    int* extents[8] = {&item->leftExtent, &item->rightExtent, &item->topExtent,
                       &item->bottomExtent, &item->cellLeft, &item->cellRight,
                       &item->cellTop, &item->cellBottom};
    for (int* e : extents) *e = (int)(*e * f);
  }
  place(item, horizontal, vertical);
  boxCorners(item, item->x, item->y);
  extendBox(item->cornerX1, item->cornerY1);
  extendBox(item->cornerX2, item->cornerY2);
  extendCellBox(item->x - item->cellLeft, item->y - item->cellTop);
  extendCellBox(item->x + item->cellRight, item->y + item->cellBottom);
  return item;
}

bool imgData::addDrawing(int x, int y, imgData& source, int horizontal, int vertical) {
  // Moves the origin so that an edge of the source lands on x. With extents left 5 and right 10
  // and x = 100, code 1 gives 105 and code 2 gives 90; other codes put the origin on x itself. The
  // vertical codes 5 and 6 do the same for top and bottom.
  if (horizontal == 1) x += source.leftExtent;
  else if (horizontal == 2) x -= source.rightExtent;
  if (vertical == 5) y += source.topExtent;
  else if (vertical == 6) y -= source.bottomExtent;
  // Counted first: source may be this drawing.
  int count = source.items.count();
  for (int i = 0; i < count; ++i) {
    // The clones keep the hittable flag they come with; this drawing's own flag is not applied to
    // them.
    imgItem* item = source.items.get(i)->clone();
    if (!item) continue;
    item->move(x, y);
    items.append(item);
  }
  // The extents are read before the box grows: when the source is this drawing, the first
  // extendBox would change the values the second one needs.
  int left = source.leftExtent, right = source.rightExtent;
  int top = source.topExtent, bottom = source.bottomExtent;
  extendBox(x - left, y - top);
  extendBox(x + right, y + bottom);
  return true;
}

qoSize imgData::measureDigits(qoStr text, qocDrawFontBase* glyphs, int firstDigit) {
  qoSize measured;
  for (const char* p = text.text(); p && *p; ++p) {
    // Characters other than digits take no width. addDigits skips by the same tests, and the two
    // must stay in step, or right-aligned and centred numbers would shift.
    if (*p < '0' || *p > '9') continue;
    qoGlyphMetrics* glyph = glyphs ? glyphs->glyph(firstDigit + (*p - '0')) : nullptr;
    if (!glyph) continue;
    measured.width += glyph->boxWidth;
    if (glyph->mapHeight > measured.height) measured.height = glyph->mapHeight;
  }
  return measured;
}

int imgData::addDigits(int x, int y, qoStr text, qocDrawFontBase* glyphs, int firstDigit,
                       int horizontal, int vertical) {
  qoSize measured = measureDigits(text, glyphs, firstDigit);
  // For glyph widths 10 and 8 the total is 18, so right alignment at x = 100 starts the first
  // digit at 82 and the second at 92. Each glyph is then added with the same fixed horizontal
  // code, since the run as a whole is already aligned.
  if (horizontal == 2) x -= measured.width;
  else if (horizontal == 4) x -= measured.width / 2;
  for (const char* p = text.text(); p && *p; ++p) {
    if (*p < '0' || *p > '9') continue;
    qoGlyphMetrics* glyph = glyphs ? glyphs->glyph(firstDigit + (*p - '0')) : nullptr;
    if (!glyph) continue;
    addGlyph(x, y, glyph, 1, vertical, 0);
    x += glyph->boxWidth;
  }
  return 0;
}

// The glyph code of a letter-string character: letters either case,
// digits, the full stop; -1 for a space and -2 for anything else.
static int letterCode(char c, int firstLetter, int firstDigit) {
  if (c >= 'A' && c <= 'Z') return firstLetter + (c - 'A');
  if (c >= 'a' && c <= 'z') return firstLetter + (c - 'a');
  if (c >= '0' && c <= '9') return firstDigit + (c - '0');
  // The full stop's glyph lies 27 codes after that of A, just past the 26 letters and one further
  // code. Both negative results mean no glyph, but a space still advances the position.
  if (c == '.') return firstLetter + 27;
  if (c == ' ') return -1;
  return -2;
}

qoSize imgData::measureLetters(qoStr text, qocDrawFontBase* glyphs, int firstLetter,
                               int firstDigit) {
  qoSize measured;
  if (!glyphs) return measured;
  for (const char* p = text.text(); p && *p; ++p) {
    int code = letterCode(*p, firstLetter, firstDigit);
    // A space has no glyph, so its width is two units of the glyph font. addLetters advances by
    // the same amount.
    if (code == -1) measured.width += 2 * glyphs->unitWidth();
    qoGlyphMetrics* glyph = code >= 0 ? glyphs->glyph(code) : nullptr;
    if (!glyph) continue;
    measured.width += glyph->boxWidth;
    if (glyph->mapHeight > measured.height) measured.height = glyph->mapHeight;
  }
  return measured;
}

int imgData::addLetters(int x, int y, qoStr text, qocDrawFontBase* glyphs, int firstLetter,
                        int firstDigit, int horizontal, int vertical) {
  qoSize measured = measureLetters(text, glyphs, firstLetter, firstDigit);
  if (horizontal == 2) x -= measured.width;
  else if (horizontal == 4) x -= measured.width / 2;
  if (!glyphs) return x;
  for (const char* p = text.text(); p && *p; ++p) {
    int code = letterCode(*p, firstLetter, firstDigit);
    if (code == -1) x += 2 * glyphs->unitWidth();
    qoGlyphMetrics* glyph = code >= 0 ? glyphs->glyph(code) : nullptr;
    if (!glyph) continue;
    addGlyph(x, y, glyph, 7, vertical, 0);
    x += glyph->boxWidth;
  }
  // The position after the last glyph or space is returned, so a caller can continue the line from
  // there.
  return x;
}

bool imgData::addMarker(int x, int y, bool filled) {
  if (filled) addFilledRect(x - 3, y - 3, 7, 7);
  else addRect(x - 3, y - 3, 7, 7, 1, 0, 0);
  return true;
}

bool imgData::scaleInto(imgData& destination, double sx, double sy) {
  // A factor of zero or less leaves the destination empty instead of collapsing or mirroring the
  // items.
  if (sx <= 0 || sy <= 0) return destination.clear();
  destination.copyFrom(*this);
  for (int i = 0; i < destination.items.count(); ++i) destination.items.get(i)->scale(sx, sy);
  return true;
}

qoPoint imgData::drawCentred(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour) {
  return draw(target, x, y, 0, 0, glyphs, colour, 4, 4);
}

qoPoint imgData::drawAligned(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
                             int horizontal, int vertical) {
  return draw(target, x, y, 0, 0, glyphs, colour, horizontal, vertical);
}

qoPoint imgData::draw(qoDraw* target, int x, int y, int boxWidth, int boxHeight,
                      qocDrawFontBase* glyphs, int colour, int horizontal, int vertical) {
  qoPoint offset = alignOffset(x, y, boxWidth, boxHeight, horizontal, vertical);
  // The offset places the box's top-left corner; the items are relative to
  // the origin, which lies its extents further in.
  int ox = x + offset.x + leftExtent;
  int oy = y + offset.y + topExtent;
  // Texts before the first font item have no font and are left out.
  currentFont = nullptr;
  // Items are drawn in the order they were added, so later ones cover earlier ones. Each gets this
  // drawing as well, through which the current font is shared between font and text items.
  for (int i = 0; i < items.count(); ++i) items.get(i)->draw(target, ox, oy, glyphs, colour, *this);
  // No font is current after a draw, so text added later needs a new addFont before it can be
  // measured.
  currentFont = nullptr;
  return offset;
}

qoPoint imgData::alignOffset(int, int, int boxWidth, int boxHeight, int horizontal,
                             int vertical) {
  int dx = 0;
  // The result is where the box's left edge goes relative to x. With a width of 15, a left extent
  // of 5 and no outer box, code 2 gives -15, which puts the right edge on x; code 4 gives -7; code
  // 12 gives -5, which puts the origin itself on x. Any other code leaves the left edge on x.
  // Vertical codes work alike.
  if (horizontal == 2) dx = boxWidth - size.width;
  else if (horizontal == 4) dx = (boxWidth - size.width) / 2;
  else if (horizontal == 12) dx = -leftExtent;
  int dy = 0;
  if (vertical == 6) dy = boxHeight - size.height;
  else if (vertical == 4) dy = (boxHeight - size.height) / 2;
  else if (vertical == 12) dy = -topExtent;
  return qoPoint(dx, dy);
}

bool imgData::drawClipped(qoDraw* target, int x, int clipWidth, int innerX, int y,
                          qocDrawFontBase* glyphs, int colour, int horizontal, int vertical) {
  qoBitmap clip;
  // When the bitmap cannot be made, nothing is drawn and the result is still true.
  if (!clip.create(clipWidth, size.height)) return true;
  const COLORREF white = RGB(255, 255, 255);
  clip.fillBox(0, 0, clipWidth, size.height, white, 0);
  // White is both background and key colour, so anything an item paints in pure white cannot be
  // told apart from the background.
  clip.setKeyColour(white);
  qoPoint offset = alignOffset(0, 0, 0, 0, horizontal, vertical);
  // The bitmap is exactly as tall as the drawing, so the drawing goes in from the top. The
  // vertical alignment asked for is applied once, through offset.y in the copy to the target.
  draw(&clip, innerX, 0, clipWidth, size.height, glyphs, colour, horizontal, 5);
  if (target) target->blitAll(x, y + offset.y, &clip, 100, 0, 0);
  return true;
}

bool imgData::hitTest(int x, int y, int px, int py, int horizontal, int vertical) {
  // Repeats draw's calculation with an outer box of 0 x 0, so a hit matches the picture when the
  // position and codes are those given to drawAligned. A drawing placed in a larger box needs its
  // position adjusted first.
  qoPoint offset = alignOffset(x, y, 0, 0, horizontal, vertical);
  int ox = x + offset.x + leftExtent;
  int oy = y + offset.y + topExtent;
  for (int i = 0; i < items.count(); ++i) {
    imgItem* item = items.get(i);
    if (item->hittable && item->hitTest(ox, oy, px, py, 2)) return true;
  }
  return false;
}

bool imgData::setHittable(bool flag) {
  // The former flag is returned so that a caller can switch it for a few items and put it back.
  // Items already added keep theirs.
  bool previous = hittable;
  hittable = flag;
  return previous;
}

int imgData::addDynamics(int x, int y, qoStr text, qocDrawFontBase* glyphs, int horizontal,
                         int vertical) {
  static const char kDynamicsLetters[] = "fmpszinr";
  static const int kFirstDynamicsGlyph = 86;
  int total = 0;
  for (const char* p = text.text(); p && *p; ++p) {
    // A letter's place in the string is its offset from the first glyph: m is at 1 and f at 0, so
    // "mf" uses the glyphs 87 and 86. Reordering the string would change the glyphs. Letters not
    // found add no width here and are skipped again when drawing.
    const char* at = strchr(kDynamicsLetters, *p);
    qoGlyphMetrics* glyph =
        at && glyphs ? glyphs->glyph(kFirstDynamicsGlyph + (int)(at - kDynamicsLetters)) : nullptr;
    if (glyph) total += glyph->boxWidth;
  }
  if (horizontal == 2) x -= total;
  else if (horizontal == 4) x -= total / 2;
  for (const char* p = text.text(); p && *p; ++p) {
    const char* at = strchr(kDynamicsLetters, *p);
    int code = kFirstDynamicsGlyph + (int)(at - kDynamicsLetters);
    qoGlyphMetrics* glyph = at && glyphs ? glyphs->glyph(code) : nullptr;
    if (!glyph) continue;
    addGlyph(x, y, glyphs, code, 1, vertical, 0);
    x += glyph->boxWidth;
  }
  return x;
}

bool imgData::addSlurCurve(int x1, int y1, int x2, int y2, const double controlA[2],
                           const double controlB[2], unsigned char highlight,
                           unsigned char atStart, unsigned char atEnd, qocDrawFontBase* glyphs) {
  if (!glyphs) return false;
  qoPoint curve[4];
  curve[0] = qoPoint(x1, y1);
  curve[3] = qoPoint(x2, y2);
  // The two end points must be set before this call, which works out the two inner control points
  // from them.
  glyphs->curveControls(curve[1], curve[2], curve[0], curve[3], controlA, controlB, atStart,
                        atEnd);
  if (highlight) {
    // Each marked end shows two handles, the end point and its neighbouring control point. They
    // are added before the curve, so they remain in the drawing even if flattening fails.
    if (atStart) {
      addMarker(curve[0].x, curve[0].y, false);
      addMarker(curve[1].x, curve[1].y, false);
    }
    if (atEnd) {
      addMarker(curve[2].x, curve[2].y, false);
      addMarker(curve[3].x, curve[3].y, false);
    }
  }
  const int steps = 10;
  // Ten straight pieces need eleven points, as neighbouring pieces share one.
  qoPoint flat[steps + 1];
  if (!qocDrawFontBase::flattenCurve(curve, steps, flat)) return false;
  bool added = false;
  for (int i = 0; i < steps; ++i)
    if (addLine(flat[i].x, flat[i].y, flat[i + 1].x, flat[i + 1].y, 0, 0)) added = true;
  return added;
}

bool imgData::hitsHandle(int markerX, int markerY, int x, int y) const {
  // Covers the same 7 x 7 square that addMarker draws, edges included: a marker at 50 is hit from
  // 47 to 53. The two have to be changed together.
  return x >= markerX - 3 && x <= markerX + 3 && y >= markerY - 3 && y <= markerY + 3;
}

bool imgData::pickHandle(int which, int x, int y) {
  // Just records the handle and the point it was picked at; no item is changed and nothing is
  // redrawn.
  pickedHandle = which;
  pickedX = x;
  pickedY = y;
  return true;
}
