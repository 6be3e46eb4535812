// The page renderer's object, the score screen and the page: paper and
// shadow, page number, bar numbers, the system line, brackets and braces,
// the frozen label column, row numbers, and what is skipped or refused.
#include "qocPageRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "qoArea.h"
#include "qocBracket.h"
#include "qoaSettings.h"
#include "qocPageRendererTestEnv.h"

namespace {

TEST(qocPageRenderer, GlobalInstanceIsMadeAndDestroyed) {
  EXPECT_TRUE(qocPageRenderer::createGlobal());
  ASSERT_NE(nullptr, qocPageRenderer::instance());
  EXPECT_TRUE(qocPageRenderer::instance()->ready());
  EXPECT_TRUE(qocPageRenderer::destroyGlobal());
  EXPECT_EQ(nullptr, qocPageRenderer::instance());
}

// Records the pages and bars the screen asks for.
class RecordingRenderer : public qocPageRenderer {
public:
  bool drawPage(qoDraw* dc, int x0, int y0, int width, int height, int page, void* spare,
                qocDrawData* data, qocDrawFontBase* font) override {
    pages.push_back(page);
    return qocPageRenderer::drawPage(dc, x0, y0, width, height, page, spare, data, font);
  }
  bool drawBarContent(qoDraw* dc, int x, int centreY, int width, int partNumber, int barIndex,
                      qocPartBar* partBar, qocPart* part, qocBar* bar, void* spare,
                      qocDrawData* data, qocDrawFontBase* font) override {
    bars.push_back(barIndex);
    return qocPageRenderer::drawBarContent(dc, x, centreY, width, partNumber, barIndex, partBar,
                                           part, bar, spare, data, font);
  }
  std::vector<int> pages;
  std::vector<int> bars;
};

class qocPageRendererTest : public qocPageRendererTestEnv {
protected:
  // The surface as it is, to compare after a drawing that must not draw.
  std::vector<COLORREF> snapshot() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kSurfaceHeight; y += 3)
      for (int x = 0; x < kSurfaceWidth; x += 3) pixels.push_back(pixel(x, y));
    return pixels;
  }
  qocPage* page(int index) { return score->pages.get(index); }
};

TEST_F(qocPageRendererTest, LoadsTheBraceGlyphsFromTheFontFolder) {
  EXPECT_TRUE(renderer.loadVectorFont());
  EXPECT_NE(nullptr, renderer.vectorGlyphs.glyph(4));
}

TEST_F(qocPageRendererTest, AMissingGlyphFileLeavesTheSetEmpty) {
  qoaPath::instance()->installFolder = (home + "\\nowhere").c_str();
  EXPECT_FALSE(renderer.loadVectorFont());
  EXPECT_EQ(0, renderer.vectorGlyphs.glyphs.count());
}

TEST_F(qocPageRendererTest, PageIsPaperWithATwoPixelShadowInsideItsRightAndBottomEdges) {
  buildScore(2, 3, 20);
  ASSERT_EQ(1, score->pages.count());
  int x0 = 10, y0 = 5;
  ASSERT_TRUE(renderer.drawPage(&surface, x0, y0, kSurfaceWidth, kSurfaceHeight, 0, nullptr,
                                &data, &font));
  int X = x0 + page(0)->startOffset, W = page(0)->extent, H = page(0)->layoutValue;
  const COLORREF shadow = RGB(50, 50, 50);
  // Both right columns and both bottom rows are shadow, edge to edge.
  EXPECT_EQ(std::vector<int>({X + W - 2, X + W - 1}),
            fullColumns(X + W - 6, y0, 6, H, shadow));
  EXPECT_EQ(std::vector<int>({y0 + H - 2, y0 + H - 1}), fullRows(X, y0 + H - 6, W, 6, shadow));
  // Nothing outside the page; paper inside the shadow at its corners.
  EXPECT_EQ(kDesk, pixel(X - 1, y0 + 3));
  EXPECT_EQ(kDesk, pixel(X + W, y0 + 3));
  EXPECT_EQ(kDesk, pixel(X + 3, y0 - 1));
  EXPECT_EQ(kDesk, pixel(X + 3, y0 + H));
  EXPECT_EQ(data.pageColour, pixel(X + W - 3, y0));
  EXPECT_EQ(data.pageColour, pixel(X, y0 + H - 3));
  EXPECT_EQ(data.pageColour, pixel(X + W - 3, y0 + H - 3));
}

TEST_F(qocPageRendererTest, ThePageWithIndexTwoIsLabelledPage3InCenturyItalic) {
  buildScore(1, 1, 20);
  appendSection(1, 20);
  appendSection(1, 20);
  ASSERT_EQ(3, score->pages.count());
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 2, nullptr, &data,
                                &font));
  int X = page(2)->startOffset;
  // The same text on a page of its own, at the unit offset the page uses.
  qoBitmap reference(200, 60);
  reference.clear(kDesk);
  reference.setFontFaceScaled(font.pageNumberScale, "Century", 12, 0, 1, 0);
  reference.textOut(font.unitWidth(), font.unitHeight(), "Page 3", data.inkColour);
  reference.releaseFont();
  PixelBox expected = inkBoxOf(reference, 0, 0, 200, 60);
  ASSERT_FALSE(expected.empty());
  // Left of the page's shadow and above the number line.
  PixelBox found = inkBox(X, 0, page(2)->extent - 3, score->topMargin);
  EXPECT_EQ(X + expected.left, found.left);
  EXPECT_EQ(expected.top, found.top);
  EXPECT_EQ(expected.width(), found.width());
  EXPECT_EQ(expected.height(), found.height());
}

TEST_F(qocPageRendererTest, TitleBlockOnlyOnTheFirstPageInTitleMode1) {
  buildScore(1, 1, 20);
  appendSection(1, 20);
  score->title = "Sonata";
  score->titleMode = 1;
  ASSERT_TRUE(score->buildTitleBlock(score->titleBlock));
  relayout();
  ASSERT_GT(score->titleHeight, 2 * font.unitHeight());
  for (int p = 0; p < 2; ++p) {
    ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, p, nullptr,
                                  &data, &font));
  }
  int top = score->topMargin;
  int height = score->titleHeight;
  EXPECT_FALSE(inkBox(page(0)->startOffset + score->pageHeadWidth, top, page(0)->extent - 80,
                      height)
                   .empty());
  EXPECT_TRUE(inkBox(page(1)->startOffset + score->pageHeadWidth, top, page(1)->extent - 80,
                     height)
                  .empty());
}

// Bar numbers stand on the number line above the staves, centred on the
// bar line the setting names; section heads and ends are never numbered.
class qocPageRendererBarNumberTest : public qocPageRendererTest,
                                     public ::testing::WithParamInterface<int> {};

TEST_P(qocPageRendererBarNumberTest, NumbersFollowTheSetting) {
  int placement = GetParam();
  qoaSettings::instance()->barNumberPlacement = (unsigned char)placement;
  buildScore(1, 2, 30);
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  int line = score->topMargin + score->titleHeight + score->headGap;
  // Each counted bar's number drawn alone on a blank surface where it
  // belongs, compared with the window around that place on the page.
  qoBitmap reference(kSurfaceWidth, 60);
  int numbered = 0;
  for (int b = 0; b < score->bars.count(); ++b) {
    qocBar* bar = score->bars.get(b);
    if (bar->kind != 0) continue;
    int x = bar->layoutXStart + (placement == 1 ? bar->layoutWidth : 0);
    reference.clear(kDesk);
    if (placement == 1 || placement == 2) {
      renderer.drawBarNumber(&reference, x, 50, bar->displayNumber, &font, data.inkColour);
    }
    PixelBox expected = inkBoxOf(reference, x - 12, 20, 24, 30);
    PixelBox found = inkBox(x - 12, line - 30, 24, 30);
    EXPECT_EQ(expected.empty(), found.empty()) << "bar " << b;
    if (found.empty()) continue;
    ++numbered;
    // Centred on the bar line, standing on the number line.
    EXPECT_NEAR(x, (found.left + found.right) / 2.0, 2.0) << "bar " << b;
    EXPECT_LT(found.bottom, line) << "bar " << b;
    if (expected.empty()) continue;
    EXPECT_EQ(expected.left, found.left) << "bar " << b;
    EXPECT_EQ(expected.right, found.right) << "bar " << b;
    EXPECT_EQ(expected.top - 50, found.top - line) << "bar " << b;
    EXPECT_EQ(expected.bottom - 50, found.bottom - line) << "bar " << b;
  }
  EXPECT_EQ(placement == 0 ? 0 : 2, numbered);
}

INSTANTIATE_TEST_SUITE_P(Placements, qocPageRendererBarNumberTest, ::testing::Values(0, 1, 2));

TEST_F(qocPageRendererTest, TheHeaderBarIsNeverNumbered) {
  qoaSettings::instance()->barNumberPlacement = 2;
  buildScore(1, 1, 30);
  // Even a header bar carrying a number keeps it to itself.
  score->bars.get(0)->displayNumber = 7;
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  int line = score->topMargin + score->titleHeight + score->headGap;
  qocBar* head = score->bars.get(0);
  EXPECT_TRUE(inkBox(head->layoutXStart - 10, line - 30, 20, 30).empty());
}

TEST_F(qocPageRendererTest, OnePartHasNoSystemLine) {
  buildScore(1, 2, 20);
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  int X = page(0)->startOffset + page(0)->headerExtent;
  // The middle of the staff's first space: nothing but the line could be
  // there.
  EXPECT_EQ(data.pageColour, pixel(X, score->firstStaffTop + font.unitHeight()));
}

TEST_F(qocPageRendererTest, TwoPartsHaveASystemLineFromTheFirstStaffToTheLast) {
  buildScore(2, 2, 20);
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  int X = page(0)->startOffset + page(0)->headerExtent;
  int top = score->firstStaffTop, bottom = score->lastStaffBottom;
  EXPECT_EQ(bottom - top + 1, countColour(X, top, 1, bottom - top + 1, data.inkColour));
  EXPECT_EQ(data.pageColour, pixel(X, top - 1));
  EXPECT_EQ(data.pageColour, pixel(X, bottom + 1));
}

TEST_F(qocPageRendererTest, SquareBracketStandsLeftOfTheSystemLineOverItsStaves) {
  buildScore(2, 2, 20);
  addBracket(1, 1, 2, "", false);
  qocBracket* bracket = score->brackets.at(0);
  ASSERT_TRUE(bracket->shown);
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  int X = page(0)->startOffset + page(0)->headerExtent + bracket->layoutX;
  int u = font.unitWidth(), v = font.unitHeight();
  int bx = X - font.barlineWidth / 2 - font.barlineGap - u;
  int top = bracket->layoutA, bottom = bracket->layoutB;
  std::vector<int> expected;
  for (int i = 0; i < u; ++i) expected.push_back(bx + i);
  EXPECT_EQ(expected, fullColumns(bx - 3, top - v, u + 3, bottom - top + 2 * v + 1,
                                  data.inkColour));
  // The hooks reach out right of the bar beyond both ends.
  EXPECT_FALSE(inkBox(bx + u, top - 2 * v, 3 * u, v).empty());
  EXPECT_FALSE(inkBox(bx + u, bottom + v + 1, 3 * u, v).empty());
}

TEST_F(qocPageRendererTest, BraceFillsItsColumnBetweenItsRowsAndNotWithoutGlyphs) {
  buildScore(3, 2, 20);
  addBracket(2, 1, 2, "", false);
  qocBracket* brace = score->brackets.at(0);
  ASSERT_TRUE(brace->shown);
  ASSERT_EQ(2, brace->kind);
  int X = page(0)->startOffset + page(0)->headerExtent + brace->layoutX;
  int columnLeft = X - brace->layoutWidth;
  int top = brace->layoutA, bottom = brace->layoutB;
  ASSERT_EQ(score->shownParts.get(0)->topLineA, top);
  ASSERT_EQ(score->shownParts.get(1)->bottomLineA, bottom);

  // Without the glyph set the column stays paper.
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  EXPECT_TRUE(inkBox(columnLeft, top - 20, brace->layoutWidth - 1, bottom - top + 40).empty());

  ASSERT_TRUE(renderer.loadVectorFont());
  surface.clear(kDesk);
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  PixelBox ink = inkBox(columnLeft, top - 20, brace->layoutWidth - 1, bottom - top + 40);
  ASSERT_FALSE(ink.empty());
  // The glyph is stretched to the rows: its ink runs from the top line of
  // the first staff to the bottom line of the last, within a pixel or two.
  EXPECT_NEAR(top, ink.top, 2);
  EXPECT_NEAR(bottom, ink.bottom, 2);
  // The third staff lies outside the brace.
  EXPECT_TRUE(inkBox(columnLeft, score->shownParts.get(2)->topLineA, brace->layoutWidth - 1,
                     score->shownParts.get(2)->bottomLineA - score->shownParts.get(2)->topLineA)
                  .empty());
}

// A brace shows the name form its parity asks for (odd: the short text),
// and the other form when it carries only that one; without either
// nothing is written left of its column.
TEST_F(qocPageRendererTest, ABraceShowsTheNameItCarries) {
  ASSERT_TRUE(renderer.loadVectorFont());
  const struct {
    const char* text;
    const char* abbreviation;
    bool odd;
    const char* shown;
  } cases[] = {{"Violin", "Vn.", false, "Violin"}, {"Violin", "Vn.", true, "Vn."},
               {"Violin", "", true, "Violin"},      {"", "Vn.", false, "Vn."},
               {"", "", true, ""}};
  const int x = 400, top = 100, bottom = 300, gap = 80;
  surface.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + "/" + c.abbreviation + (c.odd ? " odd" : " even"));
    surface.clear(kDesk);
    qocBracket brace(qoStr("brace"), qoStr(c.text), 1, 2, 2, 0);
    brace.abbreviation = c.abbreviation;
    brace.layoutWidth = 4 * font.unitWidth();
    brace.layoutInner = 3 * font.unitWidth();
    const bool show = brace.text.length() > 0 || brace.abbreviation.length() > 0;
    ASSERT_TRUE(renderer.drawBrace(&surface, x, top, bottom, gap, &brace, &font, RGB(0, 0, 0),
                                   c.odd, show));
    PixelBox name = inkBox(0, 0, x - gap, kSurfaceHeight);
    if (!*c.shown) {
      EXPECT_TRUE(name.empty());
      continue;
    }
    ASSERT_FALSE(name.empty());
    // The name ends at the label gap and is as wide as its text.
    const int width = surface.textSize(qoStr(c.shown)).width;
    EXPECT_NEAR(x - gap - width, name.left, 2);
    EXPECT_NEAR(width, name.width(), 3);
  }
  surface.releaseFont();
}

TEST_F(qocPageRendererTest, BracketsJoiningBarLinesDrawThemBetweenTheStaves) {
  buildScore(2, 2, 20);
  addBracket(1, 1, 2, "", true);
  qocBar* bar = score->bars.get(1);
  bar->rightBarLine = 5;
  ASSERT_TRUE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  qocPart* upper = score->shownParts.get(0);
  qocPart* lower = score->shownParts.get(1);
  // Between the staves, where only the joined bar lines run.
  int gapTop = upper->bottomLineA + 1;
  int gapHeight = lower->topLineA - gapTop;
  int right = bar->layoutXStart + bar->layoutWidth;
  EXPECT_EQ(std::vector<int>({right, right + 1}),
            fullColumns(right - 4, gapTop, 8, gapHeight, data.inkColour));
}

TEST_F(qocPageRendererTest, AStaleBracketIsLeftOutAndTheOthersAreDrawn) {
  buildScore(2, 2, 20);
  addBracket(1, 1, 2, "", false);
  qocBracket* bracket = score->brackets.at(0);
  int X = page(0)->startOffset + page(0)->headerExtent + bracket->layoutX;
  int bx = X - font.barlineWidth / 2 - font.barlineGap - font.unitWidth();
  // Laid out for more shown parts than the layout has now.
  bracket->shownLast = 5;
  EXPECT_FALSE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                &font));
  EXPECT_TRUE(inkBox(bx, bracket->layoutA, font.unitWidth(), 4).empty());
  // The page itself is there.
  EXPECT_EQ(data.pageColour, pixel(page(0)->startOffset + 3, 3));
}

TEST_F(qocPageRendererTest, PartHeadersOfRemovedPartsShowNothing) {
  buildScore(2, 1, 20);
  score->getPart(1)->name = "Flute";
  score->getPart(2)->name = "Oboe";
  relayout();
  ASSERT_EQ(2, score->partChips.chips.count());
  EXPECT_TRUE(renderer.drawPartNames(&surface, 300, 0, &font));
  surface.clear(kDesk);
  // The second part goes; the layout still has its header.
  ASSERT_TRUE(score->removePart(2));
  EXPECT_FALSE(renderer.drawPartNames(&surface, 300, 0, &font));
  qoArea* first = score->partChips.chips.get(0);
  qoArea* second = score->partChips.chips.get(1);
  EXPECT_FALSE(inkBox(200, first->position.y, 100, first->size.height).empty());
  EXPECT_TRUE(inkBox(200, second->position.y, 100, second->size.height).empty());
}

TEST_F(qocPageRendererTest, StalePageIndicesDrawNothingAndAnswerFalse) {
  buildScore(2, 2, 20);
  std::vector<COLORREF> before = snapshot();
  EXPECT_FALSE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 1, nullptr, &data,
                                 &font));
  EXPECT_FALSE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, -1, nullptr,
                                 &data, &font));
  // Bars removed after the layout: the page names bars that are gone.
  ASSERT_TRUE(score->deleteBars(2, score->bars.count() - 1));
  EXPECT_FALSE(renderer.drawPage(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, 0, nullptr, &data,
                                 &font));
  EXPECT_EQ(before, snapshot());
}

TEST_F(qocPageRendererTest, ScreenDrawsOnlyThePagesOnTheSurface) {
  buildScore(1, 1, 40);
  appendSection(1, 40);
  appendSection(1, 40);
  appendSection(1, 40);
  ASSERT_EQ(4, score->pages.count());
  RecordingRenderer recorder;
  int pageWidth = page(0)->extent;
  // Page 0 ends just left of the surface, page 1 starts on it, page 2
  // reaches its right edge, page 3 starts beyond it.
  int x0 = -pageWidth - 1;
  int width = page(2)->startOffset + x0 + 5;
  ASSERT_TRUE(recorder.drawScreen(&surface, x0, 0, width, kSurfaceHeight, false, nullptr, &data,
                                  &font));
  EXPECT_EQ(std::vector<int>({1, 2}), recorder.pages);
}

TEST_F(qocPageRendererTest, StaffRowsDrawOnlyTheBarsOnTheSurface) {
  buildScore(1, 6, 20);
  RecordingRenderer recorder;
  qocBar* third = score->bars.get(3);
  qocBar* fifth = score->bars.get(5);
  // Bars 1 and 2 lie left of the surface, bar 6 and the end right of it.
  int x0 = -third->layoutXStart + 10;
  int width = fifth->layoutXStart + x0 + fifth->layoutWidth - 3;
  ASSERT_TRUE(recorder.drawStaffRow(&surface, x0, 0, width, kSurfaceHeight, 0, 0,
                                    score->bars.count() - 1, nullptr, &data, &font));
  EXPECT_EQ(std::vector<int>({2, 3, 4, 5}), recorder.bars);
}

TEST_F(qocPageRendererTest, FrozenLabelColumnOnlyWhileScrolledSideways) {
  buildScore(2, 3, 40);
  score->getPart(1)->name = "Flute";
  score->getPart(2)->name = "Oboe";
  relayout();
  int column = score->pageHeadWidth + score->partNameWidth + font.unitWidth();
  ASSERT_TRUE(renderer.drawScreen(&surface, 0, 0, kSurfaceWidth, kSurfaceHeight, false, nullptr,
                                  &data, &font));
  EXPECT_EQ(data.pageColour, pixel(column, 2));
  surface.clear(kDesk);
  ASSERT_TRUE(renderer.drawScreen(&surface, -60, 0, kSurfaceWidth, kSurfaceHeight, false, nullptr,
                                  &data, &font));
  // A dotted line: every other pixel down the column's edge.
  EXPECT_EQ(data.inkColour, pixel(column, 0));
  EXPECT_EQ(data.pageColour, pixel(column, 1));
  EXPECT_EQ(data.inkColour, pixel(column, 2));
  EXPECT_EQ(data.pageColour, pixel(column - 1, 1));
  // The part labels stand in the column, right of the part-name margin.
  qocPart* part = score->shownParts.get(0);
  PixelBox label = inkBox(0, part->staffTopA - 10, column - 1, 20);
  EXPECT_FALSE(label.empty());
  EXPECT_LT(label.right, column - font.unitWidth());
}

TEST_F(qocPageRendererTest, RowNumbersBoxEveryShownPartButNoneForTheConductor) {
  buildScore(2, 1, 20);
  ASSERT_TRUE(renderer.drawRowNumbers(&surface, 0, 0, &data));
  for (int i = 0; i < 2; ++i) {
    qocPart* part = score->shownParts.get(i);
    int bx = 2 + (score->pageHeadWidth - 19) / 2;
    int by = part->staffTopA + (0 - 19) / 2;
    // A black frame of 19 x 19 with white inside around the number.
    EXPECT_EQ(RGB(0, 0, 0), pixel(bx, by + 9)) << i;
    EXPECT_EQ(RGB(0, 0, 0), pixel(bx + 18, by + 9)) << i;
    EXPECT_EQ(RGB(255, 255, 255), pixel(bx + 1, by + 1)) << i;
    EXPECT_FALSE(inkBox(bx + 1, by + 1, 17, 17).empty()) << i;
  }
  // The conductor part has no row; a number below 1 draws no box.
  surface.clear(kDesk);
  EXPECT_TRUE(renderer.drawNumberBox(&surface, 10, 10, 40, 40, 0));
  EXPECT_TRUE(inkBox(0, 0, 80, 80).empty());
  EXPECT_EQ(kDesk, pixel(30, 30));
}

}  // namespace
