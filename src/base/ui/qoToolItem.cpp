#include "qoToolItem.h"

#include "qoBitmap.h"
#include "qoToolData.h"
#include "qoToolFrame.h"

static const int iconCell = 24;
static const int iconsPerRow = 16;

static bool selectCounterFont(qoDraw& draw) {
  return draw.setFontFace("ＭＳ ゴシック", 12, 0, 0, 1);
}

qoToolItem::qoToolItem()
    : kind(0), id(0), text(""), position(0, 0), registry(nullptr), frame(nullptr) {}

qoToolItem::~qoToolItem() {}

bool qoToolItem::measure(qoDraw&) {
  return true;
}

bool qoToolItem::draw(qoDraw&, int, int) {
  return true;
}

qoToolIcon::qoToolIcon() : iconIndex(0) {
  kind = 1;
}

qoToolIcon::~qoToolIcon() {}

bool qoToolIcon::draw(qoDraw& draw, int x, int y) {
  // An item made outside a registry has no sheet to draw from.
  if (!registry) return false;
  // Signed: a negative index names a cell left of or above the sheet,
  // which the blit clips away.
  int column = iconIndex % iconsPerRow;
  int row = iconIndex / iconsPerRow;
  draw.blit(x + (size.width - iconCell) / 2, y + (size.height - iconCell) / 2, &registry->icons,
            column * iconCell, row * iconCell, iconCell, iconCell, 100, 100, 0);
  return true;
}

qoToolPageCounter::qoToolPageCounter() : page(0), pageCount(0), margin(1) {
  kind = 2;
}

qoToolPageCounter::~qoToolPageCounter() {}

bool qoToolPageCounter::measure(qoDraw& draw) {
  selectCounterFont(draw);
  size.width = draw.textSize(counterText()).width + 2 * margin;
  draw.releaseFont();
  return true;
}

bool qoToolPageCounter::draw(qoDraw& draw, int x, int y) {
  selectCounterFont(draw);
  qoStr shown = counterText();
  qoSize extent = draw.textSize(shown);
  COLORREF colour = frame ? frame->textColour : 0;
  draw.textOut(x + (size.width - extent.width) / 2, y + (size.height - extent.height) / 2, shown,
               colour);
  draw.releaseFont();
  return true;
}

qoStr qoToolPageCounter::counterText() {
  if (pageCount > 0) return strFormat("%d/%d", page + 1, pageCount);
  return "-";
}

// Limits a page to 0 .. count - 1, and to 0 when there are no pages.
static int clampPage(long long page, int count) {
  if (page > (long long)count - 1) page = (long long)count - 1;
  if (page < 0) page = 0;
  return (int)page;
}

bool qoToolPageCounter::setPageCount(int n) {
  bool changed = pageCount != n;
  pageCount = n;
  page = clampPage(page, n);
  return changed;
}

bool qoToolPageCounter::firstPage() {
  bool changed = page != 0;
  page = 0;
  return changed;
}

bool qoToolPageCounter::lastPage() {
  int before = page;
  page = clampPage((long long)pageCount - 1, pageCount);
  return page != before;
}

bool qoToolPageCounter::stepPage(int delta) {
  int before = page;
  // In 64 bits, so a large step cannot wrap around.
  page = clampPage((long long)page + delta, pageCount);
  return page != before;
}
