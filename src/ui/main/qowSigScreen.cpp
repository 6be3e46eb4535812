#include "qowSigScreen.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoGlyphMetrics.h"
#include "qocBitmapStore.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocInterfaceBitmapSource.h"
#include "qocSigGraph.h"

// Pixels: the bar's inset, the first row's top and the distance of rows.
static const int kSigScreenInset = 10;
static const int kSigScreenRowStep = 78;
// Within a row, from its top: heads, stem tops (where the beams begin),
// the hover line's ends.
static const int kSigScreenHeadY = 59;
static const int kSigScreenStemTopY = 33;
static const int kSigScreenHoverTopY = 23;
static const int kSigScreenHoverBottomY = 74;
static const int kSigScreenStemOffset = 3;
static const int kSigScreenHeadGlyph = 60;
static const int kSigScreenMarkImage = 1;
static const int kSigScreenPixelsPerEighth = 80;
static const int kSigScreenMinWidth = 200;

qowSigScreen::qowSigScreen()
    : background(RGB(255, 255, 255)),
      noteColour(0),
      virtualWidth(0),
      hoverRow(-1),
      hoverPosition(0) {
  className = "qowSigScreen";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = WS_EX_CLIENTEDGE;
  storedSize.set(800, 480);
  doubleBuffered = true;
}

qowSigScreen::~qowSigScreen() {}

int qowSigScreen::noteStep(int unit) {
  // 8, 4, 2, 1 for eighths .. sixty-fourths; a value finer than that
  // still steps by one.
  if (unit <= 0) return 1;
  int step = 64 / unit;
  return step < 1 ? 1 : step;
}

bool qowSigScreen::updateExtent() {
  int width = graphs.total / 8 * kSigScreenPixelsPerEighth + 2 * kSigScreenInset;
  if (width < kSigScreenMinWidth) width = kSigScreenMinWidth;
  if (width < clientSize.width) width = clientSize.width;
  virtualWidth = width;
  setScrollRange(clientSize.width >= virtualWidth ? 0 : virtualWidth, 0);
  return layout();
}

bool qowSigScreen::groupSpan(int row, int group, int& left, int& right) const {
  // A bar of no length (numerator 0) has no place for anything.
  if (graphs.total <= 0 || row < 0 || row >= graphs.graphs.count()) return false;
  const qocSigGraph* graph = graphs.graphs.get(row);
  if (group < 0 || group >= graph->segments.count()) return false;
  const qocSigGraphItem* segment = graph->segments.get(group);
  long long w = virtualWidth - 2 * kSigScreenInset;
  left = kSigScreenInset + (int)(w * segment->start / graphs.total);
  right = kSigScreenInset + (int)(w * segment->end / graphs.total);
  return true;
}

// ---- Drawing ----

bool qowSigScreen::onDraw(qoDrawView& view) {
  view.fill(background, 0);
  qoDraw* d = view.target();
  if (!d) return true;
  int x0 = kSigScreenInset - hScroll.nPos;
  int w = virtualWidth - 2 * kSigScreenInset;
  for (int row = 0; row < graphs.graphs.count(); ++row) drawRow(*d, row, x0, w);
  return true;
}

bool qowSigScreen::drawRow(qoDraw& d, int row, int x0, int w) {
  const qocSigGraph* graph = graphs.graphs.get(row);
  int top = kSigScreenInset + row * kSigScreenRowStep;
  d.fillBox(x0 - 1, top - 1, w + 3, 22, RGB(240, 240, 240), 0);
  d.frame3dColours(x0, top, w + 1, 20, 0, GetSysColor(COLOR_BTNHIGHLIGHT),
                   GetSysColor(COLOR_BTNSHADOW));
  int total = graphs.total;
  if (total <= 0) return true;
  qocBitmapStore marks;
  qoBitmap* marker = nullptr;
  if (qocInterfaceBitmapSource* source = qocInterfaceBitmapSource::instance()) {
    if (const qocBitmapStore* store = source->listStyle()) {
      marks = *store;
      marker = marks.bitmaps[kSigScreenMarkImage];
    }
  }
  for (int i = 0; i < graph->marks.count(); ++i) {
    int x = x0 + (int)((long long)w * graph->marks.get(i)->position / total);
    // The lower half of the picture, centred on the point.
    marks.drawTwoState(&d, x - 10, top + 10 - 10, 20, 20, marker, false);
  }
  if (row == hoverRow) {
    int x = x0 + (int)((long long)w * hoverPosition / total);
    d.line(x, top + kSigScreenHoverTopY, x, top + kSigScreenHoverBottomY, RGB(255, 0, 0));
  }
  int step = noteStep(graph->unit);
  for (int g = 0; g < graph->segments.count(); ++g) {
    const qocSigGraphItem* segment = graph->segments.get(g);
    int left = x0 + (int)((long long)w * segment->start / total);
    int right = x0 + (int)((long long)w * segment->end / total);
    drawGroup(d, graph->unit, top, left, right, (segment->end - segment->start) / step);
  }
  return true;
}

bool qowSigScreen::drawGroup(qoDraw& d, int unit, int top, int left, int right, int notes) {
  // A group narrower than one step holds no note to draw.
  if (notes <= 0) return true;
  int span = right - left;
  int half = span / notes / 2;
  qocEditMgr* editor = qocEditMgr::instance();
  qocDrawFontBmp* font = editor ? editor->musicFont : nullptr;
  int headY = top + kSigScreenHeadY;
  int stemTop = top + kSigScreenStemTopY;
  int firstStem = 0;
  int lastStem = 0;
  for (int k = 0; k < notes; ++k) {
    int x = left + half + (int)((long long)k * span / notes);
    if (font) font->drawGlyphCentred(&d, x, headY, font->glyph(kSigScreenHeadGlyph), (int)noteColour, 0);
    int stemX = x + kSigScreenStemOffset;
    d.line(stemX, headY, stemX, stemTop, noteColour);
    if (k == 0) firstStem = stemX;
    lastStem = stemX;
  }
  if (notes == 1) {
    // Stem up: the flag hangs from the stem's top.
    qoGlyphMetrics* flag = font ? font->flagGlyph(unit, -1, 0) : nullptr;
    if (flag) font->drawGlyph(&d, firstStem - flag->anchor1.x, stemTop - flag->anchor1.y, flag, (int)noteColour, 0, 0, 0);
    return true;
  }
  // Beams: count, lines each, lines between.
  int beams = 1, thickness = 4, gap = 3;
  switch (unit) {
    case 16: beams = 2; break;
    case 32: beams = 3; thickness = 3; gap = 2; break;
    case 64: beams = 4; thickness = 2; gap = 2; break;
    default: break;
  }
  int y = stemTop;
  for (int b = 0; b < beams; ++b) {
    d.fillBox(firstStem, y, lastStem - firstStem + 1, thickness, noteColour, 0);
    y += thickness + gap;
  }
  return true;
}

// ---- Mouse ----

bool qowSigScreen::onDoubleClick(int, int, int, int) { return true; }

bool qowSigScreen::onMouseMove(int x, int y, int) {
  x += hScroll.nPos;
  hoverRow = -1;
  if (x < kSigScreenInset || x > virtualWidth - kSigScreenInset) return redraw();
  int row = -1;
  for (int r = 0; r < graphs.graphs.count(); ++r) {
    int v = y - kSigScreenInset;
    if (v >= kSigScreenRowStep * r && v < kSigScreenRowStep * r + kSigScreenRowStep + 1) {
      row = r;
      break;
    }
  }
  if (row < 0) return redraw();
  const qocSigGraph* graph = graphs.graphs.get(row);
  int step = noteStep(graph->unit);
  for (int g = 0; g < graph->segments.count(); ++g) {
    int left = 0;
    int right = 0;
    if (!groupSpan(row, g, left, right)) break;
    if (x < left || x > right) continue;
    const qocSigGraphItem* segment = graph->segments.get(g);
    int notes = (segment->end - segment->start) / step;
    // A group narrower than one step, or than one pixel a note, offers no
    // boundary to point at.
    int span = right - left;
    int noteWidth = notes > 0 ? span / notes : 0;
    if (noteWidth <= 0) break;
    // The nearest note boundary, halves rounding up, counted on the
    // boundaries as drawn (k x span / notes) so that a truncated note
    // width does not drift along a long group.
    long long k = (2LL * (x - left) * notes + span) / (2LL * span);
    int position = segment->start + step * (int)k;
    // No split at the bar lines.
    if (position >= 1 && position < graphs.total) {
      hoverRow = row;
      hoverPosition = position;
    }
    break;
  }
  return redraw();
}

bool qowSigScreen::onButtonDown(int, int, int, int) {
  if (hoverRow < 0 || hoverRow >= graphs.graphs.count()) return true;
  int position = hoverPosition;
  int holder = -1;
  for (int r = 0; r < graphs.graphs.count(); ++r) {
    if (graphs.graphs.get(r)->findMark(position) >= 0) {
      holder = r;
      break;
    }
  }
  if (holder >= 0) {
    // The split goes from its row, whose groups join again there as do
    // those of every finer row.
    graphs.graphs.get(holder)->removeMark(position);
    for (int r = holder; r < graphs.graphs.count(); ++r) graphs.graphs.get(r)->join(position);
  }
  if (holder != hoverRow) graphs.splitLevel(hoverRow, position);
  return redraw();
}
