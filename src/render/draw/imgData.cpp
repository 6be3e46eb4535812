#include "imgData.h"

#include <cstring>
#include <new>

#include "imgItem.h"
#include "imgItemDrawing.h"
#include "imgItemFont.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "imgItemPolygon.h"
#include "imgItemRect.h"
#include "imgItemText.h"
#include "qoBitmap.h"
#include "qoFontDesc.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"

imgData::imgData()
    : hittable(true), currentFont(nullptr), pickedHandle(0), pickedX(0), pickedY(0),
      m_scratch(nullptr) {
  imgData::clear();
}

bool imgData::extendBox(int x, int y) {
  if (x < minX) minX = x;
  if (y < minY) minY = y;
  if (x > maxX) maxX = x;
  if (y > maxY) maxY = y;
  leftExtent = -minX;
  rightExtent = maxX;
  topExtent = -minY;
  bottomExtent = maxY;
  width = rightExtent + leftExtent;
  height = bottomExtent + topExtent;
  return true;
}

imgData::~imgData() {
  ::deleteOwnedItems(items);
  delete m_scratch;
}

bool imgData::clear() {
  ::deleteOwnedItems(items);
  currentFont = nullptr;
  minX = minY = maxX = maxY = 0;
  width = height = 0;
  leftExtent = rightExtent = topExtent = bottomExtent = 0;
  return true;
}

imgItemFont* imgData::addFont(const qoFontSpec& font, double scale) {
  imgItemFont* item = new (std::nothrow) imgItemFont();
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 4);
    return nullptr;
  }
  qoFontSpec scaled(font, scale);
  item->font.copyFrom(&scaled);
  items.append(item);
  currentFont = item;
  return item;
}

// Moves (x, y) from the anchor to the item's reference point: horizontal
// 1 puts its left edge at x, 2 its right edge; vertical 5 its top at y, 6
// its bottom; other codes keep the reference point there.
static void anchorAt(const imgItem& item, int& x, int& y, int horizontal, int vertical) {
  if (horizontal == 1) x += item.leftExtent;
  else if (horizontal == 2) x -= item.rightExtent;
  if (vertical == 5) y += item.topExtent;
  else if (vertical == 6) y -= item.bottomExtent;
}

void imgData::placeBoxed(imgItem* item, int& x, int& y, int horizontal, int vertical) {
  anchorAt(*item, x, y, horizontal, vertical);
  item->hittable = hittable;
  item->cornerX1 = x - item->leftExtent;
  item->cornerY1 = y - item->topExtent;
  item->cornerX2 = x + item->rightExtent;
  item->cornerY2 = y + item->bottomExtent;
  items.append(item);
  extendBox(item->cornerX1, item->cornerY1);
  extendBox(item->cornerX2, item->cornerY2);
}

imgItemText* imgData::addText(int x, int y, qoStr text, int horizontal, int vertical) {
  imgItemText* item = new (std::nothrow) imgItemText();
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 461);
    return nullptr;
  }
  qoSize size = measureText(text);
  item->text = text;
  item->width = size.width;
  item->height = size.height;
  item->leftExtent = item->rightExtent = size.width / 2;
  item->topExtent = item->bottomExtent = size.height / 2;
  placeBoxed(item, x, y, horizontal, vertical);
  item->x = x;
  item->y = y;
  return item;
}

qoSize imgData::measureText(qoStr text) {
  if (!currentFont) return qoSize();
  if (!m_scratch) m_scratch = new (std::nothrow) qoBitmap(8, 8);
  if (!m_scratch) {
    traceLog("E:%s:%d\n", "imgData", 5);
    return qoSize();
  }
  return currentFont->measureText(m_scratch, text);
}

imgItemLine* imgData::addLine(int x1, int y1, int x2, int y2, int dash, int gap) {
  imgItemLine* item = new (std::nothrow) imgItemLine();
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 2);
    return nullptr;
  }
  item->x1 = x1;
  item->y1 = y1;
  item->x2 = x2;
  item->y2 = y2;
  item->dashLength = dash;
  item->gapLength = gap;
  item->hittable = hittable;
  items.append(item);
  extendBox(x1, y1);
  extendBox(x2, y2);
  return item;
}

imgItemRect* imgData::addFilledRect(int x, int y, int width, int height) {
  imgItemRect* item = new (std::nothrow) imgItemRect();
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 685);
    return nullptr;
  }
  item->x = x;
  item->y = y;
  item->width = width;
  item->height = height;
  item->filled = 1;
  item->hittable = hittable;
  items.append(item);
  extendBox(x, y);
  extendBox(x + width - 1, y + height - 1);
  return item;
}


imgItemGlyph* imgData::addGlyph(int x, int y, qocDrawFontBase* font, int code, int horizontal,
                                int vertical, int scalePercent) {
  qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
  if (!glyph) return nullptr;
  return addGlyph(x, y, glyph, horizontal, vertical, scalePercent);
}

imgItemGlyph* imgData::addGlyph(int x, int y, qoGlyphMetrics* glyph, int horizontal, int vertical,
                                int scalePercent) {
  if (!glyph) return nullptr;
  imgItemGlyph* item = new (std::nothrow) imgItemGlyph();
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 3);
    return nullptr;
  }
  item->glyph = glyph;
  item->scalePercent = scalePercent;
  // The glyph's box halves, scaled like the glyph.
  double scale = scalePercent != 0 ? scalePercent / 100.0 : 1.0;
  item->leftExtent = (int)(glyph->leftExtent * scale);
  item->rightExtent = (int)(glyph->rightExtent * scale);
  item->topExtent = (int)(glyph->topExtent * scale);
  item->bottomExtent = (int)(glyph->bottomExtent * scale);
  anchorAt(*item, x, y, horizontal, vertical);
  item->x = x;
  item->y = y;
  item->hittable = hittable;
  items.append(item);
  extendBox(x - item->leftExtent, y - item->topExtent);
  extendBox(x + item->rightExtent, y + item->bottomExtent);
  return item;
}

qoSize imgData::measureDigits(qoStr text, qocDrawFontBase* font, int firstDigit) {
  qoSize size;
  const char* p = text.text();
  for (; p && *p; ++p) {
    if (*p < '0' || *p > '9') continue;
    qoGlyphMetrics* glyph = font ? font->glyph(firstDigit + (*p - '0')) : nullptr;
    if (!glyph) continue;
    size.width += glyph->boxWidth;
    if (glyph->boxHeight > size.height) size.height = glyph->boxHeight;
  }
  return size;
}

int imgData::addDigits(int x, int y, qoStr text, qocDrawFontBase* font, int firstDigit,
                       int horizontal, int vertical) {
  qoSize size = measureDigits(text, font, firstDigit);
  if (horizontal == 2) x -= size.width;
  else if (horizontal == 4) x -= size.width / 2;
  const char* p = text.text();
  for (; p && *p; ++p) {
    if (*p < '0' || *p > '9') continue;
    qoGlyphMetrics* glyph = font ? font->glyph(firstDigit + (*p - '0')) : nullptr;
    if (!glyph) continue;
    addGlyph(x, y, glyph, 1, vertical, 0);
    x += glyph->boxWidth;
  }
  return 0;
}

qoPoint imgData::alignOffset(int, int, int boxWidth, int boxHeight, int horizontal, int vertical) {
  int dx = 0;
  if (horizontal == 2) dx = boxWidth - width;
  else if (horizontal == 4) dx = (boxWidth - width) / 2;
  else if (horizontal == 12) dx = -leftExtent;
  int dy = 0;
  if (vertical == 6) dy = boxHeight - height;
  else if (vertical == 4) dy = (boxHeight - height) / 2;
  else if (vertical == 12) dy = -topExtent;
  return qoPoint(dx, dy);
}

bool imgData::drawAligned(qocDrawFontBmp* layout, qoDraw* target, int x, int y, int horizontal,
                          int vertical) {
  qoPoint offset = alignOffset(x, y, 0, 0, horizontal, vertical);
  // The offset places the box's top-left corner; the items are relative to
  // the origin, which lies its extents further in.
  int ox = x + offset.x + leftExtent;
  int oy = y + offset.y + topExtent;
  // Texts before the first font item have no font and are left out.
  currentFont = nullptr;
  for (int i = 0; i < items.count(); ++i) {
    imgItem* item = items.get(i);
    if (item) item->draw(target, ox, oy, layout, *this);
  }
  currentFont = nullptr;
  return true;
}

bool imgData::setHittable(bool flag) {
  bool previous = hittable;
  hittable = flag;
  return previous;
}

int imgData::addDynamics(int x, int y, qoStr text, qocDrawFontBase* font, int horizontal,
                         int vertical) {
  static const char kDynamicsLetters[] = "fpmrinsz";
  static const int kFirstDynamicsGlyph = 86;
  const char* letters = text.text();
  int codes[256];
  int count = 0;
  int total = 0;
  for (const char* p = letters; p && *p && count < 256; ++p) {
    const char* at = strchr(kDynamicsLetters, *p);
    if (!at) continue;
    int code = kFirstDynamicsGlyph + (int)(at - kDynamicsLetters);
    qoGlyphMetrics* glyph = font ? font->glyph(code) : nullptr;
    if (!glyph) continue;
    codes[count++] = code;
    total += glyph->boxWidth;
  }
  if (horizontal == 2) x -= total;
  else if (horizontal == 4) x -= total / 2;
  for (int i = 0; i < count; ++i) {
    qoGlyphMetrics* glyph = font->glyph(codes[i]);
    addGlyph(x, y, font, codes[i], 1, vertical, 0);
    x += glyph->boxWidth;
  }
  return x;
}

imgItemDrawing* imgData::addDrawing(int x, int y, imgData& source, int horizontal, int vertical) {
  if (&source == this || source.items.count() == 0) return nullptr;
  imgItemDrawing* item = new (std::nothrow) imgItemDrawing();
  imgData* content = item ? new (std::nothrow) imgData() : nullptr;
  if (!content) {
    delete item;
    traceLog("E:%s:%d\n", "imgData", 6);
    return nullptr;
  }
  for (int i = 0; i < source.items.count(); ++i) content->items.append(source.items.get(i));
  source.items.clear();
  content->currentFont = source.currentFont;
  content->minX = source.minX;
  content->minY = source.minY;
  content->maxX = source.maxX;
  content->maxY = source.maxY;
  content->extendBox(0, 0);
  source.clear();
  item->content = content;
  item->leftExtent = content->leftExtent;
  item->rightExtent = content->rightExtent;
  item->topExtent = content->topExtent;
  item->bottomExtent = content->bottomExtent;
  placeBoxed(item, x, y, horizontal, vertical);
  item->x = x;
  item->y = y;
  return item;
}

imgItemPolygon* imgData::addPolygon(int x, int y, const int* coords, int pointCount, int mode) {
  imgItemPolygon* item = new (std::nothrow) imgItemPolygon();
  if (!item) {
    traceLog("E:%s:%d\n", "imgData", 7);
    return nullptr;
  }
  if (!item->setPoints(coords, pointCount)) {
    delete item;
    return nullptr;
  }
  item->x = x;
  item->y = y;
  item->mode = mode;
  item->hittable = hittable;
  items.append(item);
  for (int i = 0; i < item->pointCount; ++i)
    extendBox(x + item->points[2 * i], y + item->points[2 * i + 1]);
  return item;
}

imgItemRect* imgData::addHandle(int x, int y, bool filled) {
  imgItemRect* item = addFilledRect(x - 3, y - 3, 7, 7);
  if (item) item->filled = filled ? 1 : 0;
  return item;
}

bool imgData::addSlurCurve(int x1, int y1, int x2, int y2, const double controlA[2],
                           const double controlB[2], unsigned char highlight,
                           unsigned char atStart, unsigned char atEnd, qocDrawFontBase* font) {
  if (!font) return false;
  qoPoint curve[4];
  curve[0] = qoPoint(x1, y1);
  curve[3] = qoPoint(x2, y2);
  font->curveControls(curve[1], curve[2], curve[0], curve[3], controlA, controlB, atStart, atEnd);
  if (highlight) {
    if (atStart) {
      addHandle(curve[0].x, curve[0].y, false);
      addHandle(curve[1].x, curve[1].y, false);
    }
    if (atEnd) {
      addHandle(curve[2].x, curve[2].y, false);
      addHandle(curve[3].x, curve[3].y, false);
    }
  }
  const int steps = 10;
  qoPoint flat[steps + 1];
  if (!qocDrawFontBase::flattenCurve(curve, steps, flat)) return false;
  bool added = false;
  for (int i = 0; i < steps; ++i)
    if (addLine(flat[i].x, flat[i].y, flat[i + 1].x, flat[i + 1].y, 0, 0)) added = true;
  return added;
}

bool imgData::hitsHandle(int handleX, int handleY, int x, int y) const {
  return x >= handleX - 3 && x <= handleX + 3 && y >= handleY - 3 && y <= handleY + 3;
}

bool imgData::pickHandle(int which, int x, int y) {
  pickedHandle = which;
  pickedX = x;
  pickedY = y;
  return true;
}
