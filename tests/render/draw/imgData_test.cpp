#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "imgItem.h"
#include "imgItemDrawing.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "imgItemPolygon.h"
#include "imgItemRect.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontBase.h"
#include "imgMusicGlyph.h"

namespace {

// Remembers the origin it was drawn at and counts its deletion.
class OriginMark : public imgItem {
public:
  OriginMark(std::vector<std::pair<int, int>>* log, int* deleted) : log(log), deleted(deleted) {}
  ~OriginMark() override { ++*deleted; }
  bool draw(qoDraw*, int x, int y, qocDrawFontBmp*, imgData&) override {
    log->push_back({x, y});
    return true;
  }
  std::vector<std::pair<int, int>>* log;
  int* deleted;
};

TEST(imgData, BoxAlwaysHoldsTheOrigin) {
  imgData d;
  EXPECT_EQ(d.width, 0);
  d.extendBox(10, 20);
  EXPECT_EQ(d.leftExtent, 0);
  EXPECT_EQ(d.rightExtent, 10);
  EXPECT_EQ(d.bottomExtent, 20);
  EXPECT_EQ(d.width, 10);
  EXPECT_EQ(d.height, 20);
  imgData e;
  e.extendBox(-5, -3);
  e.extendBox(4, 6);
  EXPECT_EQ(e.leftExtent, 5);
  EXPECT_EQ(e.topExtent, 3);
  EXPECT_EQ(e.width, 9);
  EXPECT_EQ(e.height, 9);
}

TEST(imgData, AlignmentPlacesTheOrigin) {
  const struct {
    int h, v, x, y;
  } cases[] = {{12, 12, 100, 50}, {1, 5, 105, 53}, {2, 6, 100 - 4, 50 - 6}, {4, 4, 100 - 4 + 5, 50 - 4 + 3}, {99, 99, 105, 53}};
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> log;
    int deleted = 0;
    imgMusicGlyph g;
    g.extendBox(-5, -3);
    g.extendBox(4, 6);
    g.items.append(new OriginMark(&log, &deleted));
    EXPECT_TRUE(g.drawAligned(nullptr, nullptr, 100, 50, c.h, c.v));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::make_pair(c.x, c.y)) << c.h << "," << c.v;
  }
}

TEST(imgData, ClearDeletesTheItems) {
  std::vector<std::pair<int, int>> log;
  int deleted = 0;
  {
    imgData d;
    d.items.append(new OriginMark(&log, &deleted));
    d.extendBox(3, 3);
    EXPECT_TRUE(d.clear());
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(d.items.count(), 0);
    EXPECT_EQ(d.width, 0);
    d.items.append(new OriginMark(&log, &deleted));
  }
  EXPECT_EQ(deleted, 2);
}

// Glyph boxes 6 x 10, except glyph 87 (p) 4 wide.
class imgDataTestFont : public qocDrawFontBase {
public:
  imgDataTestFont() { resize(353); }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    glyph->boxWidth = glyph->glyphIndex == 87 ? 4 : 6;
    glyph->boxHeight = 10;
    return glyph->computeExtents();
  }
};

TEST(imgData, DynamicsLettersBecomeGlyphsSideBySide) {
  imgDataTestFont font;
  const struct {
    const char* text;
    int horizontal;
    std::vector<int> codes;
    std::vector<int> lefts;  // left edges
    int end;
  } cases[] = {
      {"fpmrinsz", 1, {86, 87, 88, 89, 90, 91, 92, 93}, {10, 16, 20, 26, 32, 38, 44, 50}, 56},
      {"p p", 1, {87, 87}, {10, 14}, 18},   // spaces take no room
      {"mF?", 2, {88}, {4}, 10},            // others are skipped; 2 ends at x
      {"mp", 4, {88, 87}, {5, 11}, 15},     // 4 centres the 10 wide text
      {"", 1, {}, {}, 10},
  };
  for (const auto& c : cases) {
    imgData d;
    EXPECT_EQ(d.addDynamics(10, 3, c.text, &font, c.horizontal, 11), c.end) << c.text;
    ASSERT_EQ(d.items.count(), (int)c.codes.size()) << c.text;
    for (int i = 0; i < d.items.count(); ++i) {
      imgItemGlyph* g = dynamic_cast<imgItemGlyph*>(d.items.get(i));
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->glyph->glyphIndex, c.codes[i]) << c.text;
      EXPECT_EQ(g->x - g->leftExtent, c.lefts[i]) << c.text;
      EXPECT_EQ(g->y, 3) << c.text;
    }
  }
  imgData none;
  EXPECT_EQ(none.addDynamics(10, 3, "mf", nullptr, 1, 11), 10);
  EXPECT_EQ(none.items.count(), 0);
}

TEST(imgData, AddedDrawingIsOneAlignedImage) {
  std::vector<std::pair<int, int>> log;
  int deleted = 0;
  {
    imgData part;
    part.items.append(new OriginMark(&log, &deleted));
    part.extendBox(-3, -8);
    part.extendBox(5, 2);
    imgData whole;
    // Left edge at x = 20, bottom at y = 30: the origin 3 right, 2 up.
    imgItemDrawing* image = whole.addDrawing(20, 30, part, 1, 6);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(part.items.count(), 0);
    EXPECT_EQ(part.width, 0);
    EXPECT_EQ(image->x, 23);
    EXPECT_EQ(image->y, 28);
    EXPECT_EQ(whole.leftExtent, 0);
    EXPECT_EQ(whole.rightExtent, 28);
    EXPECT_EQ(whole.topExtent, 0);
    EXPECT_EQ(whole.bottomExtent, 30);
    whole.drawAligned(nullptr, nullptr, 100, 50, 12, 12);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::make_pair(123, 78));
    // Nothing to add, or itself: no image.
    EXPECT_EQ(whole.addDrawing(0, 0, part, 1, 6), nullptr);
    EXPECT_EQ(whole.addDrawing(0, 0, whole, 1, 6), nullptr);
    EXPECT_EQ(whole.items.count(), 1);
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1);
}

// A 4 x 4 step for curves.
class imgDataCurveFont : public qocDrawFontBase {
public:
  int unitWidth() override { return 4; }
  int unitHeight() override { return 4; }
};

TEST(imgData, PolygonKeepsItsOwnPointsAndGrowsTheBox) {
  imgData d;
  int points[] = {0, 0, 10, -4, 20, 6};
  imgItemPolygon* p = d.addPolygon(5, 1, points, 3, 1);
  ASSERT_NE(p, nullptr);
  points[2] = 99;
  EXPECT_EQ(p->points[2], 10);
  EXPECT_EQ(p->pointCount, 3);
  EXPECT_EQ(p->mode, 1);
  EXPECT_EQ(d.minY, -3);
  EXPECT_EQ(d.maxX, 25);
  EXPECT_EQ(d.maxY, 7);
}

TEST(imgData, HandlesAreSevenSquareAndHitWithin) {
  imgData d;
  imgItemRect* framed = d.addHandle(10, 20, false);
  imgItemRect* filled = d.addHandle(0, 0, true);
  ASSERT_NE(framed, nullptr);
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(framed->x, 7);
  EXPECT_EQ(framed->y, 17);
  EXPECT_EQ(framed->width, 7);
  EXPECT_EQ(framed->height, 7);
  EXPECT_EQ(framed->filled, 0);
  EXPECT_EQ(filled->filled, 1);
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{10, 20, true}, {7, 17, true}, {13, 23, true}, {6, 20, false}, {10, 24, false}};
  for (const auto& c : cases) EXPECT_EQ(d.hitsHandle(10, 20, c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(d.pickedHandle, 0);
  EXPECT_TRUE(d.pickHandle(4, 11, 12));
  EXPECT_EQ(d.pickedHandle, 4);
  EXPECT_EQ(d.pickedX, 11);
  EXPECT_EQ(d.pickedY, 12);
}

TEST(imgData, SlurCurveIsTenLinesWithHandlesWhenHighlighted) {
  imgDataCurveFont font;
  const double a[2] = {2.0, -2.0}, b[2] = {-2.0, -2.0};
  const struct {
    unsigned char highlight, atStart, atEnd;
    int handles;
  } cases[] = {{0, 1, 1, 0}, {1, 1, 1, 4}, {1, 1, 0, 2}, {1, 0, 1, 2}, {1, 0, 0, 0}};
  for (const auto& c : cases) {
    imgData d;
    EXPECT_TRUE(d.addSlurCurve(0, 0, 80, 8, a, b, c.highlight, c.atStart, c.atEnd, &font));
    int lines = 0, handles = 0;
    for (int i = 0; i < d.items.count(); ++i) {
      if (dynamic_cast<imgItemRect*>(d.items.get(i))) ++handles;
      if (imgItemLine* line = dynamic_cast<imgItemLine*>(d.items.get(i))) {
        if (lines == 0) {
          EXPECT_EQ(line->x1, 0);
          EXPECT_EQ(line->y1, 0);
        }
        if (lines == 9) {
          EXPECT_EQ(line->x2, 80);
          EXPECT_EQ(line->y2, 8);
        }
        ++lines;
      }
    }
    EXPECT_EQ(lines, 10);
    EXPECT_EQ(handles, c.handles) << (int)c.highlight << (int)c.atStart << (int)c.atEnd;
  }
  imgData d;
  EXPECT_FALSE(d.addSlurCurve(0, 0, 80, 8, a, b, 1, 1, 1, nullptr));
  EXPECT_EQ(d.items.count(), 0);
}

}  // namespace
