// Staff rows, staff lines, bar lines, bar numbers, brackets and region
// brackets of the page renderer.
#include "qocPageRenderer.h"

#include "qoDraw.h"
#include "qoGlyphMetrics.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocDrawData.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocItem.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"

// Draws one staff row of a score page bar by bar, and holds the primitives for the lines, labels
// and brackets around it. The row method checks its bar range, draws the label, walks the bars
// from left to right, and then draws the items that span bars. The primitives keep no state
// between calls and take positions in device coordinates. They share one convention: a line at x
// is a box starting half a thin line width left of x, so boxes drawn by different methods meet on
// the same pixels. A missing required pointer makes a method return false, while having nothing to
// draw counts as success.
static const char* const kStaffTag = "qocPageRendererStaff";
// The "x" item, whose places open and close the region brackets.
static const int kRegionItemType = 23;
static const int kRepeatDotsGlyph = 187;
static const int kBracketTopHookGlyph = 1;
static const int kBracketBottomHookGlyph = 2;

// The label left of a part's staff: its long display name, with the
// transposition when the score shows written pitch. The score has one label
// mode and one label kind, so both are taken and not told apart.
static qoStr partLabel(const qocPart* part, unsigned char, unsigned char) {
  qocScore* score = qocScore::instance();
  return part->displayName(score && score->transposedDisplay != 0, false, false);
}

// Whether the first row label of a part carries the mark of a part that
// takes notes: a normal part, or a drum part without drum entries.
static bool partLabelMarked(const qocPart* part) {
  if (part->kind == 2) return true;
  return part->kind == 3 && part->drumCount() == 0;
}

// Decides whether a bar needs drawBarRegions at all; the first matching item ends the search.
static bool hasRegionItems(const qocPartBar* partBar) {
  for (int i = 0; i < partBar->items.count(); ++i) {
    if (partBar->items.get(i)->typeCode == kRegionItemType) return true;
  }
  return false;
}

// Row -1 stands for the score's first part, while rows from 0 up index the shown parts. Drawing
// runs back to front within each bar: lyrics, left bar line, content, regions, right bar line.
// Results of the drawing helpers are ignored, so one that fails does not stop the row.
bool qocPageRenderer::drawStaffRow(qoDraw* dc, int x0, int y0, int width, int height, int row,
                                   int firstBar, int lastBar, void* spare, qocDrawData* data,
                                   qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !score || !data || !font) {
    traceLog("E:%s:%d\n", kStaffTag, 50);
    return false;
  }
  // Rows and bars kept from before a layout change may be gone.
  if (row < -1 || row >= score->shownParts.count() || firstBar < 0 ||
      lastBar >= score->bars.count() || firstBar > lastBar) {
    traceLog("E:%s:%d\n", kStaffTag, 56);
    return false;
  }
  qocPart* part = row < 0 ? score->firstPart() : score->shownParts.get(row);
  // The conductor part has no band of its own: it is drawn on the first
  // shown part's staff.
  qocPart* geometry = score->shownParts.count() > 0 ? score->shownParts.get(row < 0 ? 0 : row)
                                                    : nullptr;
  if (!part || !geometry) {
    traceLog("E:%s:%d\n", kStaffTag, 64);
    return false;
  }
  // The part's staff offsets are relative to the page, so y0 is added once here and the bar
  // helpers get absolute positions.
  int top = y0 + geometry->topLineA;
  int bottom = y0 + geometry->bottomLineA;
  int centre = y0 + geometry->staffTopA;

  qocBar* first = score->bars.get(firstBar);
  // The label ends left of the bracket column. Only the row that begins with bar 0 can carry the
  // mark, so later rows of the same part show the plain label.
  drawRowLabel(dc, x0 + first->layoutXStart - score->bracketColumnWidth, centre, part, 1, 1,
               firstBar == 0 && partLabelMarked(part), data, font);
  // Must come before the bar loop, since drawLyrics then runs bar after bar for this row.
  resetLyricContinuations();

  for (int b = firstBar; b <= lastBar; ++b) {
    qocBar* bar = score->bars.get(b);
    // Bars wholly left of the surface are skipped, but the first one starting at or beyond width
    // ends the loop. That relies on layoutXStart rising with the bar index. Note that width is
    // compared with absolute x, so it is the right limit of the surface and not the length of the
    // row.
    if (x0 + bar->layoutXStart + bar->layoutWidth < 0) continue;
    if (x0 + bar->layoutXStart >= width) break;
    int X = x0 + bar->layoutXStart;
    int W = bar->layoutWidth;
    // May be null. Bar lines and repeat dots are still drawn then, and the lyrics, content and
    // regions are left out.
    qocPartBar* partBar = part->bar(b);
    if (part->showLyrics && partBar) {
      // The lyric band is shared evenly by its lines, rounded down: a height of 40 with 3 lines
      // gives 13. The test keeps a part without lines from dividing by zero.
      int lineHeight = part->lyricLines > 0 ? part->lyricHeight / part->lyricLines : 0;
      drawLyrics(dc, x0, y0, X, y0 + part->pageTop + part->lyricOffset, W, lineHeight,
                 b == lastBar, row, b, part, partBar, data, font);
    }
    drawRepeatDots(dc, X, centre, bar->leftBarLine, font, data->inkColour);
    drawBarLine(dc, X, top, bottom, bar->leftBarLine, font, data->inkColour);
    if (partBar && bar->kind >= 0 && bar->kind <= 2) {
      drawBarContent(dc, X, centre, W, part->partIndex, b, partBar, part, bar, spare, data, font);
    }
    if (partBar && hasRegionItems(partBar)) {
      drawBarRegions(dc, y0, X, W, partBar, part, font, data->inkColour);
    }
    // Only bars of kind 0 get the plain closing line. It goes first, so a special right bar line
    // is painted over it or beside it.
    if (bar->kind == 0) drawThinLine(dc, X + W, top, bottom, font, data->inkColour);
    drawRepeatDots(dc, X + W, centre, bar->rightBarLine, font, data->inkColour);
    drawBarLine(dc, X + W, top, bottom, bar->rightBarLine, font, data->inkColour);
  }

  // Span items can cross bar borders, so they are drawn once for the whole bar range, after every
  // bar has been painted.
  qocDrawParams params;
  params.set(font, data, x0, y0, width, height, part->partIndex, firstBar, lastBar);
  drawSpanItems(dc, params);
  if (part->showLyrics) {
    drawRowSpanMarks(dc, params);
    drawLyricSpans(dc, params);
  }
  return true;
}

// Here x is the right limit of the label and staffY the height it is centred on. An empty label
// returns before the font is selected, so every font set here is also released.
bool qocPageRenderer::drawRowLabel(qoDraw* dc, int x, int staffY, qocPart* part,
                                   unsigned char labelMode, unsigned char labelKind,
                                   unsigned char marked, qocDrawData* data,
                                   qocDrawFontBase* font) {
  if (!dc || !part || !data) return false;
  qoStr label = partLabel(part, labelMode, labelKind);
  if (label.length() == 0) return true;
  dc->setFontFaceScaled(font ? font->bracketNameScale : 1.0, "ＭＳ Ｐゴシック", 10, 0, 0, 1);
  qoSize size = dc->textSize(label);
  int top = staffY - size.height / 2;
  // A marked label ends 10 pixels left of x to make room for the triangle at x - 5; an unmarked
  // one is anchored 2 pixels from x.
  if (marked) {
    dc->textOut(x - size.width - 10, top, label, data->inkColour);
    // A negative length points the triangle's apex up.
    dc->fillArrowHeadV(x - 5, top + (size.height + 3) / 2, -3, data->inkColour);
  } else {
    dc->textAnchored(x - 2, top, label, data->inkColour, 2, 5);
  }
  dc->releaseFont();
  return true;
}

// Each region item opens a bracket and also ends the region before it, one unit to its left. The
// last region closes three units before the bar's right edge. With a unit of 4, a bar at 100 that
// is 200 wide and items at 0 and 20, brackets open at 100 and 180 and close at 176 and 288. Items
// must be stored in ascending startPos, or a close would land left of its own open.
bool qocPageRenderer::drawBarRegions(qoDraw* dc, int y0, int x, int width, qocPartBar* partBar,
                                     qocPart* part, qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !partBar || !part || !font) return false;
  int u = font->unitWidth();
  int top = y0 + part->topLineA;
  int bottom = y0 + part->bottomLineA;
  bool any = false;
  for (int i = 0; i < partBar->items.count(); ++i) {
    qocItem* item = partBar->items.get(i);
    if (item->typeCode != kRegionItemType) continue;
    int xi = x + item->startPos * u;
    if (any) drawRegionClose(dc, xi - u, top, bottom, font, colour);
    drawRegionOpen(dc, xi, top, bottom, font, colour);
    any = true;
  }
  if (any) drawRegionClose(dc, x + width - 3 * u, top, bottom, font, colour);
  return true;
}

// The stem is one unit wide, stands a bar line gap left of the thin line at x, and reaches v
// beyond the staff at both ends. With top 100, bottom 132 and v 4 it covers 96 to 136 inclusive,
// hence the + 1 in the height.
bool qocPageRenderer::drawSquareBracket(qoDraw* dc, int x, int top, int bottom,
                                        qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !font) return false;
  int u = font->unitWidth();
  int v = font->unitHeight();
  int bx = x - font->barlineWidth / 2 - font->barlineGap - u;
  dc->fillBox(bx, top - v, u, bottom - top + 2 * v + 1, colour, 0);
  // The hooks are set a quarter of v inside the stem's ends, so glyph and stem overlap without a
  // seam.
  font->drawGlyph(dc, bx, top - v + v / 4, font->glyph(kBracketTopHookGlyph), (int)colour, 1, 6,
                  0);
  font->drawGlyph(dc, bx, bottom + v - v / 4, font->glyph(kBracketBottomHookGlyph), (int)colour,
                  1, 5, 0);
  return true;
}

// The brace glyph is stretched from top to bottom and centred in its column, which ends at x: with
// a column of 20, a glyph of 12 and x at 100 it starts at 84. No font is selected here, so the
// name is measured and drawn in the font the caller has set.
bool qocPageRenderer::drawBrace(qoDraw* dc, int x, int top, int bottom, int labelGap,
                                qocBracket* bracket, qocDrawFontBase*, COLORREF colour,
                                bool parity, bool showName) {
  if (!dc || !bracket) return false;
  int columnWidth = bracket->layoutWidth;
  int glyphWidth = bracket->layoutInner;
  dc->drawVectGlyph(x - columnWidth + (columnWidth - glyphWidth) / 2, top, glyphWidth,
                    bottom - top, &vectorGlyphs, 4, colour, 1, 1, 5);
  if (!showName) return true;
  // The form the parity asks for, else the one the brace carries: a
  // brace with a text and no short text still shows its name.
  qoStr name = bracket->label(parity ? 1 : 0);
  if (name.length() == 0) name = bracket->label(parity ? 0 : 1);
  if (name.length() == 0) return true;
  qoSize size = dc->textSize(name);
  dc->textAnchored(x - labelGap - size.width, (top + bottom) / 2 - size.height / 2, name, colour,
                   1, 5);
  return true;
}

// The y passed on is the staff's centre. Style 1 gives five lines, style 2 a single line, and
// style 3 six lines with none on the centre; other styles draw nothing and still succeed.
bool qocPageRenderer::drawStaffByStyle(qoDraw* dc, int x, int y, int width, int style,
                                       qocDrawFontBase* font, COLORREF colour) {
  switch (style) {
    case 1: return drawStaffLines(dc, x, y, width, 2, 2, false, font, colour);
    case 2: return drawStaffLines(dc, x, y, width, 0, 0, false, font, colour);
    case 3: return drawStaffLines(dc, x, y, width, 3, 3, true, font, colour);
    default: return true;
  }
}

// Neighbouring lines are 2 * v apart. With y 100, v 4 and thickness 1, two above and two below
// give 84, 92, 100, 108 and 116. In halfSpace mode the centre line is dropped and the nearest
// lines sit v away, at 96 and 104, which keeps the same spacing across the centre.
bool qocPageRenderer::drawStaffLines(qoDraw* dc, int x, int y, int width, int above, int below,
                                     bool halfSpace, qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !font) return false;
  int thickness = font->staffLineWidth;
  int v = font->unitHeight();
  int thin = font->barlineWidth;
  // Staff lines reach under the outer halves of the bar lines.
  if (thin > 1) {
    // With a thin line of 3, the staff starts at x - 1 and ends at x + width + 1, exactly the
    // outer edges of the bar lines at both ends.
    x -= thin / 2;
    width += thin;
  }
  int lineY = y - thickness / 2;
  int first = halfSpace ? v : 2 * v;
  if (!halfSpace) dc->fillBox(x, lineY, width, thickness, colour, 0);
  for (int k = 0; k < above; ++k) {
    dc->fillBox(x, lineY - first - 2 * v * k, width, thickness, colour, 0);
  }
  for (int k = 0; k < below; ++k) {
    dc->fillBox(x, lineY + first + 2 * v * k, width, thickness, colour, 0);
  }
  return true;
}

bool qocPageRenderer::drawThinLine(qoDraw* dc, int x, int top, int bottom, qocDrawFontBase* font,
                                   COLORREF colour) {
  if (!dc || !font) return false;
  int thin = font->barlineWidth;
  dc->fillBox(x - thin / 2, top, thin, bottom - top + 1, colour, 0);
  return true;
}

// Centres the number on the bar line at x, with y as the bottom of the text.
bool qocPageRenderer::drawBarNumber(qoDraw* dc, int x, int y, int number, qocDrawFontBase* font,
                                    COLORREF colour) {
  if (!dc || !font) return false;
  dc->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  qoStr text = strFormat("%d", number);
  qoSize size = dc->textSize(text);
  dc->textOut(x - font->barlineWidth / 2 + 1 - size.width / 2, y - size.height, text, colour);
  dc->releaseFont();
  return true;
}

// Kinds 2 and 4 grow leftwards and kind 3 rightwards, so the outer edge of each matches that of a
// thin line at x. With thin 2, gap 3 and thick 5, kind 2 covers x - 9 to x - 8 and x - 4 to x.
// Kind 1 adds a second line to the left, and kind 6 leaves a gap beside the line at x. Unknown
// kinds draw nothing.
bool qocPageRenderer::drawBarLine(qoDraw* dc, int x, int top, int bottom, int kind,
                                  qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !font) return false;
  int thin = font->barlineWidth;
  int medium = font->heavyBarlineWidth;
  int thick = font->thickBarlineWidth;
  int gap = font->barlineGap;
  int h = bottom - top + 1;
  switch (kind) {
    case 1:
      dc->fillBox(x - thin / 2, top, thin, h, colour, 0);
      dc->fillBox(x - thin / 2 - thin / 2 - gap - thin, top, thin, h, colour, 0);
      break;
    case 2:
    case 4: {
      int start = x - thick - gap - thin / 2;
      dc->fillBox(start, top, thin, h, colour, 0);
      dc->fillBox(start + thin + gap, top, thick, h, colour, 0);
      break;
    }
    case 3:
      dc->fillBox(x - thin / 2, top, thick, h, colour, 0);
      dc->fillBox(x - thin / 2 + thick + gap, top, thin, h, colour, 0);
      break;
    case 5:
      dc->fillBox(x - thin / 2, top, medium, h, colour, 0);
      break;
    case 6:
      dc->fillBox(x - thin / 2 - gap - medium, top, medium, h, colour, 0);
      break;
    default:
      break;
  }
  return true;
}

// Must follow the geometry of drawBarLine: dots are centred repeatDotOffset beyond the inner edge
// of the same kind's lines. With thin 2, gap 3, thick 5 and offset 4, kind 3 puts them at x + 13
// and kind 4 at x - 13. Kind 2 has the lines of kind 4 but gets no dots.
bool qocPageRenderer::drawRepeatDots(qoDraw* dc, int x, int y, int kind, qocDrawFontBase* font,
                                     COLORREF colour) {
  if (!dc || !font) return false;
  int thin = font->barlineWidth;
  int medium = font->heavyBarlineWidth;
  int thick = font->thickBarlineWidth;
  int gap = font->barlineGap;
  int distance = font->repeatDotOffset;
  int dotsX;
  switch (kind) {
    case 3: dotsX = x - thin / 2 + thick + gap + thin + distance; break;
    case 4: dotsX = x - thick - gap - thin / 2 - distance; break;
    case 5: dotsX = x - 1 + medium + distance; break;
    case 6: dotsX = x - thin / 2 - gap - medium - distance; break;
    default: return true;
  }
  return font->drawGlyphCentred(dc, dotsX, y, font->glyph(kRepeatDotsGlyph), (int)colour, 0);
}

// The upright reaches v beyond the staff, and its tips slant outwards and to the right, into the
// region.
bool qocPageRenderer::drawRegionOpen(qoDraw* dc, int x, int top, int bottom,
                                     qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !font) return false;
  int u = font->unitWidth();
  int v = font->unitHeight();
  dc->line(x, top - v, x, bottom + v, colour);
  dc->line(x, top - v, x + u, top - 2 * v, colour);
  dc->line(x, bottom + v, x + u, bottom + 2 * v, colour);
  return true;
}

// Mirror image of drawRegionOpen, with the tips pointing left; a change to one shape needs the
// same change in the other.
bool qocPageRenderer::drawRegionClose(qoDraw* dc, int x, int top, int bottom,
                                      qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !font) return false;
  int u = font->unitWidth();
  int v = font->unitHeight();
  dc->line(x, top - v, x, bottom + v, colour);
  dc->line(x, top - v, x - u, top - 2 * v, colour);
  dc->line(x, bottom + v, x - u, bottom + 2 * v, colour);
  return true;
}
