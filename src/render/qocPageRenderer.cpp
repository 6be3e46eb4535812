// The page renderer's object, the score screen and the page.
#include "qocPageRenderer.h"

#include <new>

#include "imgData.h"
#include "qoArea.h"
#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocDrawData.h"
#include "qocDrawFontBase.h"
#include "qocInterfaceBitmapSource.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocScore.h"

// Owned by createGlobal and destroyGlobal; null before the first and after the second, so users of
// instance() have to check it.
static qocPageRenderer* g_pageRenderer = nullptr;

static const char* const kRendererTag = "qocPageRenderer";
// The path service's font folder, where the glyph files lie.
static const int kFolderFont = 3;
// The part switch picture among the interface bitmaps: two states stacked.
static const int kSoundSwitchBitmap = 2;
static const COLORREF kShadowColour = RGB(50, 50, 50);
static const COLORREF kBlack = RGB(0, 0, 0);
static const COLORREF kWhite = RGB(255, 255, 255);
static const int kNumberBoxSide = 19;

qocPageRenderer::qocPageRenderer() {}

qocPageRenderer::~qocPageRenderer() {}

bool qocPageRenderer::ready() {
  return true;
}

// Asks the path service for the drawing glyph file and loads it into vectorGlyphs. The result is
// the loader's own, or false with a trace when there is no path service.
bool qocPageRenderer::loadVectorFont() {
  qoaPath* paths = qoaPath::instance();
  if (!paths) {
    traceLog("E:%s:%d\n", kRendererTag, 30);
    return false;
  }
  qoStr path = paths->path(kFolderFont, "dwk-draw.qvf", false);
  return vectorGlyphs.load(path);
}

// Draws the switch picture of each part chip and then the part names. Chip positions move with y0
// only, so the switches stay at the left while the score scrolls sideways. Without a picture the
// names are still drawn, and end further right because pictureWidth is 0.
bool qocPageRenderer::drawPartSwitches(qoDraw* dc, int y0, qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !score) return false;
  qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance();
  qoBitmap* picture = source ? source->interfaceExtraBitmap(kSoundSwitchBitmap) : nullptr;
  int pictureWidth = picture ? picture->width() : 0;
  bool complete = true;
  // A picture one pixel high would halve to nothing, so it is passed over.
  if (picture && picture->height() > 1) {
    int half = picture->height() / 2;
    for (int i = 0; i < score->partChips.chips.count(); ++i) {
      qoArea* chip = score->partChips.chips.get(i);
      qocPart* part = score->getPart(chip->id);
      // A chip of a part removed since the layout shows nothing.
      if (!part) {
        complete = false;
        continue;
      }
      // The upper half shows a set sound flag, the lower half a clear one.
      dc->blit(chip->position.x, y0 + chip->position.y, picture, 0, part->soundFlag() ? 0 : half,
               pictureWidth, half, 100, 0, 0);
    }
  }
  // The names come first in the condition on purpose: with complete in front, one stale chip would
  // short-circuit the call and leave all names undrawn.
  return drawPartNames(dc, score->pageHeadWidth + score->partNameWidth - pictureWidth, y0, font) &&
         complete;
}

// x is the right-hand limit of the names, which are placed 2 pixels short of it. A chip whose part
// is gone is skipped and makes the result false, but the remaining names are drawn.
bool qocPageRenderer::drawPartNames(qoDraw* dc, int x, int y0, qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !score) return false;
  dc->setFontFaceScaled(font ? font->bracketNameScale : 1.0, "ＭＳ Ｐゴシック", 8, 0, 0, 1);
  bool complete = true;
  for (int i = 0; i < score->partChips.chips.count(); ++i) {
    qoArea* chip = score->partChips.chips.get(i);
    qocPart* part = score->getPart(chip->id);
    if (!part) {
      complete = false;
      continue;
    }
    qoStr name = part->displayName(false, true, false);
    qoSize size = dc->textSize(name);
    // Centres the name on its chip: a chip 20 high and a text 12 high put the text 4 pixels below
    // the chip's top.
    dc->textAnchored(x - 2, y0 + chip->position.y + (chip->size.height - size.height) / 2, name,
                     kBlack, 2, 5);
  }
  dc->releaseFont();
  return complete;
}

// Paints the visible pages and then the layers over them: cursor, frozen labels, row numbers and
// switches. The order matters, since the frozen column fills its background and would cover
// numbers or switches drawn before it. x0 and y0 are where the score's origin falls in the view,
// so x0 is negative once scrolled to the right.
bool qocPageRenderer::drawScreen(qoDraw* dc, int x0, int y0, int width, int height,
                                 bool rowNumbers, void* spare, qocDrawData* data,
                                 qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !score || !data || !font) {
    traceLog("E:%s:%d\n", kRendererTag, 101);
    return false;
  }
  for (int p = 0; p < score->pages.count(); ++p) {
    qocPage* page = score->pages.get(p);
    // With x0 -500, a page at 300 that is 150 wide ends at -50 and is skipped. The break below
    // relies on pages being ordered from left to right.
    if (x0 + page->startOffset + page->extent < 0) continue;
    if (x0 + page->startOffset >= width) break;
    drawPage(dc, x0, y0, width, height, p, spare, data, font);
  }
  drawCursorOverlay(dc, x0, y0, data, font);
  // The label column stays over the left edge only while the view is
  // scrolled sideways; unscrolled, the first page shows its own labels.
  if (x0 != 0) drawFrozenLabels(dc, x0, y0, data, font);
  if (rowNumbers) drawRowNumbers(dc, x0, y0, data);
  // Only the switches and names decide the result; a page that drawPage gave up on has left its
  // trace there.
  return drawPartSwitches(dc, y0, font);
}

// Repeats the row labels in a column fixed at the left edge of the view, which is why the
// horizontal position is ignored. The fill hides the music scrolled beneath it.
bool qocPageRenderer::drawFrozenLabels(qoDraw* dc, int, int y0, qocDrawData* data,
                                       qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !score || !data || !font) return false;
  int u = font->unitWidth();
  // The extra unit separates the labels, which are placed at columnWidth - u, from the dashed
  // line.
  int columnWidth = score->pageHeadWidth + score->partNameWidth + u;
  int columnHeight = score->layoutBottom - 2;
  dc->fillBox(0, y0, columnWidth, columnHeight, data->pageColour, 0);
  dc->dashedLine(columnWidth, y0, columnWidth, y0 + columnHeight, data->inkColour, 1, 1);
  for (int i = 0; i < score->shownParts.count(); ++i) {
    qocPart* part = score->shownParts.get(i);
    drawRowLabel(dc, columnWidth - u, y0 + part->staffTopA, part, 1, 1, 1, data, font);
  }
  return true;
}

bool qocPageRenderer::drawRowNumbers(qoDraw* dc, int, int y0, qocDrawData*) {
  qocScore* score = qocScore::instance();
  if (!dc || !score) return false;
  for (int i = 0; i < score->shownParts.count(); ++i) {
    qocPart* part = score->shownParts.get(i);
    // Height 0 centres the box on staffTopA: (0 - 19) / 2 truncates to -9, so it starts 9 pixels
    // above.
    drawNumberBox(dc, 2, y0 + part->staffTopA, score->pageHeadWidth, 0, part->partIndex);
  }
  return true;
}

bool qocPageRenderer::drawNumberBox(qoDraw* dc, int x, int y, int width, int height,
                                    int number) {
  // Tested before the surface, so a number below 1 counts as success even without one.
  if (number < 1) return true;
  if (!dc) return false;
  dc->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  // Centres the box in the given width: 40 leaves 21 over, so it starts 10 pixels in.
  int bx = x + (width - kNumberBoxSide) / 2;
  int by = y + (height - kNumberBoxSide) / 2;
  dc->fillBox(bx, by, kNumberBoxSide, kNumberBoxSide, kWhite, 0);
  dc->rectangle(bx, by, kNumberBoxSide, kNumberBoxSide, kBlack);
  qoStr text = strFormat("%d", number);
  qoSize size = dc->textSize(text);
  dc->textOut(bx + 1 + (kNumberBoxSide - size.width) / 2, by + (kNumberBoxSide - size.height) / 2,
              text, kBlack);
  dc->releaseFont();
  return true;
}

// Paints one page from back to front: background and edges, title, page number, staves, cell
// frame, names, bar numbers and brackets. The score, the page index and the bar range are checked
// before anything is painted, so those failures leave the surface untouched. After that only a
// bracket that does not fit the shown parts makes the result false.
bool qocPageRenderer::drawPage(qoDraw* dc, int x0, int y0, int width, int height, int pageIndex,
                               void* spare, qocDrawData* data, qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !score || !data || !font) {
    traceLog("E:%s:%d\n", kRendererTag, 160);
    return false;
  }
  // A page index kept from before a layout change may name a page, or
  // bars, that this layout no longer has.
  if (pageIndex < 0 || pageIndex >= score->pages.count()) {
    traceLog("E:%s:%d\n", kRendererTag, 165);
    return false;
  }
  qocPage* page = score->pages.get(pageIndex);
  // Both ends are inclusive, so lastBar has to be a valid index itself; the loops below fetch bars
  // without testing again.
  if (page->firstBar < 0 || page->lastBar >= score->bars.count() ||
      page->firstBar > page->lastBar) {
    traceLog("E:%s:%d\n", kRendererTag, 171);
    return false;
  }
  int u = font->unitWidth();
  int v = font->unitHeight();
  // Pages lie side by side on one strip: every page starts at y 0 and is
  // as tall as the score.
  int X = x0 + page->startOffset;
  int Y = y0;
  int W = page->extent;
  int H = page->layoutValue;

  dc->fillBox(X, Y, W, H, data->pageColour, 0);
  // The shadow strips lie inside the page's own width and height, so they do not spill onto the
  // next page.
  dc->fillBox(X + W - 2, Y, 2, H, kShadowColour, 0);
  dc->fillBox(X, Y + H - 2, W, 2, kShadowColour, 0);

  // Mode 1 keeps the title to the first page; other modes repeat it on every page.
  if (score->titleMode != 1 || pageIndex == 0) {
    imgData title;
    score->titleBlock.draw(&title, X + score->pageHeadWidth, Y + score->topMargin,
                           W - (score->pageHeadWidth + score->pageTailWidth), font->titleScale,
                           (int)data->inkColour);
    title.drawAligned(dc, 0, 0, font, (int)data->inkColour, 12, 12);
  }

  dc->setFontFaceScaled(font->pageNumberScale, "Century", 12, 0, 1, 0);
  dc->textOut(X + u, Y + v, strFormat("Page %d", pageIndex + 1), data->inkColour);
  dc->releaseFont();

  // From here on X is the left edge of the music, no longer of the page. The background, title and
  // page number need the old value and must stay above.
  X += page->headerExtent;
  int systemTop = y0 + score->firstStaffTop;
  int systemBottom = y0 + score->lastStaffBottom;
  // Includes the title height even on a page without a title, so bar numbers keep one height
  // across the pages.
  int numberLine = Y + score->topMargin + score->titleHeight + score->headGap;

  // Row -1 is no index into the shown parts; it is drawn once per page, without the visibility
  // test the parts get.
  drawStaffRow(dc, x0, y0, width, height, -1, page->firstBar, page->lastBar, spare, data, font);
  for (int i = 0; i < score->shownParts.count(); ++i) {
    qocPart* part = score->shownParts.get(i);
    // Rows wholly above the view are skipped and the first one below it ends the loop, so the
    // shown parts have to run from top to bottom.
    if (y0 + part->pageLast < 0) continue;
    if (y0 + part->pageTop >= height) break;
    drawStaffRow(dc, x0, y0, width, height, i, page->firstBar, page->lastBar, spare, data, font);
  }

  drawCellFrame(dc, x0, y0, font, data->markColour);

  // Later pages repeat the part names left of their bracket column; for the first page this is
  // left to the label column that drawScreen paints.
  if (pageIndex > 0) drawPartNames(dc, X - score->bracketColumnWidth, y0, font);

  qoaSettings* settings = qoaSettings::instance();
  // 1 puts the number at the bar's right edge and 2 at its left; other values draw none. Without
  // settings the left edge is used.
  int placement = settings ? settings->barNumberPlacement : 2;
  if (placement == 1 || placement == 2) {
    for (int b = page->firstBar; b <= page->lastBar; ++b) {
      qocBar* bar = score->bars.get(b);
      // Same test as for the pages: the break is right only while bars run from left to right.
      if (x0 + bar->layoutXStart + bar->layoutWidth < 0) continue;
      if (x0 + bar->layoutXStart >= width) break;
      // Header bars and one-pixel closing bars are never numbered.
      if (bar->kind != 0) continue;
      int x = x0 + bar->layoutXStart + (placement == 1 ? bar->layoutWidth : 0);
      drawBarNumber(dc, x, numberLine, bar->displayNumber, font, data->inkColour);
    }
  }

  // A single staff needs no line joining the system at its left.
  if (score->shownParts.count() > 1) {
    drawThinLine(dc, X, systemTop, systemBottom, font, data->inkColour);
  }

  bool complete = true;
  for (int i = 0; i < score->brackets.count(); ++i) {
    qocBracket* bracket = score->brackets.at(i);
    if (!bracket->shown) continue;
    // A bracket laid out for another set of shown parts is left out; the
    // rest of the page is still drawn.
    if (bracket->shownFirst < 0 || bracket->shownLast >= score->shownParts.count() ||
        bracket->shownFirst > bracket->shownLast) {
      traceLog("E:%s:%d\n", kRendererTag, 236);
      complete = false;
      continue;
    }
    int top = y0 + bracket->layoutA;
    int bottom = y0 + bracket->layoutB;
    if (bracket->kind == 1) {
      drawSquareBracket(dc, X + bracket->layoutX, top, bottom, font, data->inkColour);
    } else if (bracket->kind == 2) {
      dc->setFontFaceScaled(font->bracketNameScale, "ＭＳ Ｐゴシック", 10, 0, 0, 1);
      // True for an even number of staves: rows 2 to 3 differ by 1, an odd number, and cover two
      // staves.
      bool parity = ((bracket->shownLast - bracket->shownFirst) & 1) != 0;
      drawBrace(dc, X + bracket->layoutX, top, bottom, score->bracketColumnWidth, bracket, font,
                data->inkColour, parity,
                bracket->text.length() > 0 || bracket->abbreviation.length() > 0);
      dc->releaseFont();
    }
    // Only a joining bracket carries bar lines through its whole height, across the gaps between
    // its staves.
    if (!bracket->joinBarLines) continue;
    for (int b = page->firstBar; b <= page->lastBar; ++b) {
      qocBar* bar = score->bars.get(b);
      if (x0 + bar->layoutXStart + bar->layoutWidth < 0) continue;
      if (x0 + bar->layoutXStart >= width) break;
      int left = x0 + bar->layoutXStart;
      int right = left + bar->layoutWidth;
      drawBarLine(dc, left, top, bottom, bar->leftBarLine, font, data->inkColour);
      // An ordinary bar gets a thin line at its right edge whatever its own bar line is; that one
      // is drawn afterwards, on top.
      if (bar->kind == 0) drawThinLine(dc, right, top, bottom, font, data->inkColour);
      drawBarLine(dc, right, top, bottom, bar->rightBarLine, font, data->inkColour);
    }
  }
  return complete;
}

qocPageRenderer* qocPageRenderer::instance() {
  return g_pageRenderer;
}

// Replaces an earlier renderer, so pointers obtained from instance() before this call are dead
// afterwards. False when the allocation fails, with the global left null.
bool qocPageRenderer::createGlobal() {
  destroyGlobal();
  g_pageRenderer = new (std::nothrow) qocPageRenderer();
  return g_pageRenderer != nullptr;
}

bool qocPageRenderer::destroyGlobal() {
  delete g_pageRenderer;
  // Clearing the pointer makes a second call harmless, since deleting null does nothing.
  g_pageRenderer = nullptr;
  return true;
}
