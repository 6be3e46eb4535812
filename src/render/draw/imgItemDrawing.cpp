#include "imgItemDrawing.h"

#include "imgData.h"

imgItemDrawing::imgItemDrawing() : x(0), y(0), content(nullptr) {}

imgItemDrawing::~imgItemDrawing() {
  delete content;
}

bool imgItemDrawing::draw(qoDraw* target, int ox, int oy, qocDrawFontBmp* glyphs, imgData&) {
  if (!content) return true;
  // Texts take the font of the nearest font item before them in the content.
  content->currentFont = nullptr;
  for (int i = 0; i < content->items.count(); ++i) {
    imgItem* item = content->items.get(i);
    if (item) item->draw(target, ox + x, oy + y, glyphs, *content);
  }
  content->currentFont = nullptr;
  return true;
}
