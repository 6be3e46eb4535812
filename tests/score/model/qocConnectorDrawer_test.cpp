#include <gtest/gtest.h>

#include <vector>

#include "qoBitmap.h"
#include "qoStr.h"
#include "qocConnectorDrawer.h"
#include "qocDrawFontBmp.h"
#include "qocScorePosition.h"

namespace {

// Every text measures w x h; each text drawn at a point is recorded.
class ConnectorTestPainter : public qoDraw {
public:
  struct Copy {
    int x, y;
    std::string text;
    COLORREF colour;
  };
  int w = 10;
  int h = 8;
  std::vector<Copy> copies;

  qoSize textSize(qoStr) override {
    qoSize size;
    size.set(w, h);
    return size;
  }
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    copies.push_back({x, y, text.text(), colour});
    return true;
  }
};

TEST(qocConnectorDrawer, ResetAndSetFromAnEntry) {
  qocConnectorDrawer drawer;
  EXPECT_EQ(drawer.origin.x, 0);
  EXPECT_EQ(drawer.origin.y, 0);
  EXPECT_EQ(drawer.joinKind, 0);
  EXPECT_EQ(drawer.lineKind, 0);

  qocScorePosition syllable;
  syllable.joinKind = 2;
  syllable.lineKind = 2;
  EXPECT_TRUE(drawer.setFrom(&syllable));
  EXPECT_EQ(drawer.joinKind, 2);
  EXPECT_EQ(drawer.lineKind, 2);

  // A kind 0 entry has neither kind: the drawer keeps its own.
  qocScorePositionBase plain;
  EXPECT_FALSE(drawer.setFrom(&plain));
  EXPECT_FALSE(drawer.setFrom(nullptr));
  EXPECT_EQ(drawer.joinKind, 2);
  EXPECT_EQ(drawer.lineKind, 2);

  drawer.origin.set(5, 6);
  EXPECT_TRUE(drawer.reset());
  EXPECT_EQ(drawer.origin.x, 0);
  EXPECT_EQ(drawer.origin.y, 0);
  EXPECT_EQ(drawer.joinKind, 0);
  EXPECT_EQ(drawer.lineKind, 0);
}

// origin (100, 50); the text is w x 8, drawn at y 46.
TEST(qocConnectorDrawer, DrawsOnceOrRepeatedAlongTheStretch) {
  struct Case {
    int lineKind;
    int w;
    int rightX;
    bool drawn;
    std::vector<int> xs;
  };
  const Case cases[] = {
      {1, 10, 110, true, {100}},        // exactly as wide as the stretch
      {1, 10, 109, false, {}},          // one pixel wider
      {2, 10, 110, true, {100}},        // repeated, but room for one
      {2, 10, 109, false, {}},
      {2, 10, 150, true, {110, 130}},   // 5w: origin + w and + 3w
      {0, 10, 150, true, {120}},        // once, in the middle
      {1, 10, 151, true, {121}},        // half of an odd stretch truncated
      {2, 7, 135, true, {106, 120}},    // 5w of an odd w: margin 3, offset 3
      {2, 10, 190, true, {110, 130, 150, 170}},
      {1, 0, 100, true, {100}},         // an empty stretch takes an empty text
  };
  for (const Case& c : cases) {
    ConnectorTestPainter painter;
    painter.w = c.w;
    qocConnectorDrawer drawer;
    drawer.origin.set(100, 50);
    drawer.lineKind = c.lineKind;
    EXPECT_EQ(drawer.draw(&painter, c.rightX, "－", RGB(1, 2, 3)), c.drawn)
        << c.lineKind << " " << c.rightX;
    ASSERT_EQ(painter.copies.size(), c.xs.size()) << c.lineKind << " " << c.rightX;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(painter.copies[i].x, c.xs[i]) << c.lineKind << " " << c.rightX;
      EXPECT_EQ(painter.copies[i].y, 46);
      EXPECT_EQ(painter.copies[i].text, "－");
      EXPECT_EQ(painter.copies[i].colour, RGB(1, 2, 3));
    }
  }
}

// A repeated text of no width has no step to repeat by: nothing is drawn
// rather than dividing by it.
TEST(qocConnectorDrawer, RepeatingATextOfNoWidthDrawsNothing) {
  ConnectorTestPainter painter;
  painter.w = 0;
  qocConnectorDrawer drawer;
  drawer.lineKind = 2;
  EXPECT_FALSE(drawer.draw(&painter, 40, "", RGB(0, 0, 0)));
  EXPECT_TRUE(painter.copies.empty());
  EXPECT_FALSE(drawer.draw(nullptr, 40, "－", RGB(0, 0, 0)));
}

// On a real surface with the screen's lyric font, the two copies over 5w
// ink only the second and fourth w of the stretch, around origin.y.
TEST(qocConnectorDrawer, RepeatedCopiesInkTheirOwnCells) {
  qocDrawFontBmp font;
  qoBitmap surface(240, 40);
  ASSERT_TRUE(surface.setFont(&font.textFont));
  qoSize size = surface.textSize("－");
  const int w = size.width;
  ASSERT_GT(w, 2);
  ASSERT_LT(5 * w, 220);
  const COLORREF white = RGB(255, 255, 255);
  ASSERT_TRUE(surface.clear(white));
  qocConnectorDrawer drawer;
  drawer.origin.set(10, 20);
  drawer.lineKind = 2;
  ASSERT_TRUE(drawer.draw(&surface, 10 + 5 * w, "－", RGB(0, 0, 0)));
  int inked[2] = {0, 0};
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 240; ++x) {
      if (surface.getPixel(x, y) == white) continue;
      int cell = (x - 10) / w;
      ASSERT_TRUE(x >= 10 && (cell == 1 || cell == 3)) << "ink at " << x << "," << y;
      EXPECT_GE(y, 20 - size.height / 2);
      EXPECT_LT(y, 20 - size.height / 2 + size.height);
      ++inked[cell / 2];
    }
  }
  EXPECT_GT(inked[0], 0);
  EXPECT_EQ(inked[0], inked[1]);  // the same glyph twice
}

}  // namespace
