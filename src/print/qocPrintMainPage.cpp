// The print service's page drawing: one laid-out page into the page image,
// in layout dots, in a fixed order: page texts, the title block on the
// first page, then system by system the part names and staves, bar by bar
// and staff by staff what the layout pass placed, the system's own items
// and its brackets.

#include <windows.h>

#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocLayoutLine.h"
#include "qocLayoutPage.h"
#include "qocPrintMain.h"

static const char* const kPageTag = "qocPrintMain";

static bool pageFailed(int line) {
  traceLog("E:%s:%d\n", kPageTag, line);
  return false;
}

bool qocPrintMain::pageOrigin(qoDraw* image, int parity, int& x, int& y) {
  if (!image) return pageFailed(4100);
  x = image->marginOrigin().x;
  y = image->marginOrigin().y;
  if (!layout.gutterOn) return true;
  // The gutter is on the binding side: every page one-sided, the
  // even-indexed (right-hand) pages from the front, the odd ones from the
  // back.
  const int method = layout.pageLayoutMethod;
  if (method == 0 || (method == 1 && parity == 0) || (method == 2 && parity == 1))
    x += gutterWidthDots;
  return true;
}

bool qocPrintMain::pageArea(qoDraw* image, int& width, int& height) {
  if (!image) return pageFailed(4110);
  // The same width on both sides of a spread, wherever the gutter is.
  width = image->innerSize().width - (layout.gutterOn ? gutterWidthDots : 0);
  height = image->innerSize().height;
  return true;
}

qoStr qocPrintMain::pageNumberText(int number, int total) {
  const qoStr& format = layout.pageNumberFormat;
  if (format.length() == 0) return strFormat("%d", number);
  qoStr text;
  const char* bytes = format.text();
  for (int i = 0; i < format.length(); ++i) {
    char c = bytes[i];
    // The second byte of a double-byte character is copied as it is: it
    // can be an 'n' or an 'm' and would split the character.
    if (isLeadByte(c) && i + 1 < format.length()) {
      text += c;
      text += bytes[++i];
    } else if (c == 'n')
      text += strFormat("%d", number);
    else if (c == 'm')
      text += strFormat("%d", total);
    else
      text += qoStr(c);
  }
  return text;
}

bool qocPrintMain::drawPageText(qoDraw* image, int x, int y, int width, int height, int parity,
                                int position, qoStr text, double scale, const qoFontSpec& font,
                                COLORREF colour) {
  if (!image) return pageFailed(4120);
  const int method = layout.pageLayoutMethod;
  const int side = method == 0 ? 0 : method == 2 ? (parity + 1) % 2 : parity;
  image->setFontScaled(font, scale);
  qoSize size = image->textSize(text);
  int tx = x;
  if (position == 1 || position == 2)
    tx = side == 0 ? x + width - size.width : x;
  else if (position == 3 || position == 4)
    tx = x + (width - size.width) / 2;
  int ty = (position == 2 || position == 4) ? y + height - size.height : y;
  image->textOut(tx, ty, text, colour);
  // Each text of the page image selects its own font: nothing to restore.
  image->releaseFont();
  return true;
}

bool qocPrintMain::drawPageTexts(int pageIndex, int x, int y, int width, int height) {
  const int parity = pageIndex % 2;
  const COLORREF ink = static_cast<COLORREF>(layout.inkColour);
  const double scale = musicFont.pageNumberScale;
  if (layout.pageNumberPosition != 0)
    drawPageText(&pageImage, x, y, width, height, parity, layout.pageNumberPosition,
                 pageNumberText(pageIndex + layout.firstPageNumber, pages.count()), scale,
                 layout.fonts[qocPrintLayout::fontPageNumber], ink);
  if (layout.text1Position != 0)
    drawPageText(&pageImage, x, y, width, height, parity, layout.text1Position, layout.text1,
                 scale, layout.fonts[qocPrintLayout::fontText1], ink);
  if (layout.text2Position != 0)
    drawPageText(&pageImage, x, y, width, height, parity, layout.text2Position, layout.text2,
                 scale, layout.fonts[qocPrintLayout::fontText2], ink);
  return true;
}

bool qocPrintMain::layoutPage(int page) {
  pageImage.clear(static_cast<COLORREF>(layout.paperColour));
  if (page < 0 || page >= pages.count()) return false;
  qocLayoutPage* record = pages.get(page);
  if (!record) return pageFailed(4130);
  const int parity = page % 2;
  int x0 = 0, y0 = 0, w = 0, h = 0;
  pageOrigin(&pageImage, parity, x0, y0);
  pageArea(&pageImage, w, h);
  drawPageTexts(page, x0, y0, w, h);
  const int yTop = y0 + headerSpaceDots;
  if (page == 0)
    titleBlock.draw(&pageImage.recording, x0, yTop, w, musicFont.titleScale, layout.inkColour);
  bool ok = true;
  int ySys = yTop + record->topSpace;
  for (int s = record->firstLine; s <= record->lastLine; ++s) {
    qocLayoutLine* system = s >= 0 && s < systems.count() ? systems.get(s) : nullptr;
    if (!system) {
      ok = pageFailed(4131);
      continue;
    }
    ok = drawSystem(*system, x0 + system->firstIndent + system->secondIndent, ySys, w) && ok;
    ySys += system->height;
  }
  return ok;
}
