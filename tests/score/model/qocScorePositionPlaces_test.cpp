// Where a lyric position's marks, cursor and range pieces stand on the page,
// and what it draws for its slurs.
#include <gtest/gtest.h>

#include <vector>

#include "imgData.h"
#include "imgItemLine.h"
#include "qocBar.h"
#include "qocDrawParams.h"
#include "qocLyricSurface.h"
#include "qocPartBar.h"
#include "qocPartNormal.h"
#include "qocPositionLayout.h"
#include "qocPositionTestFont.h"
#include "qocScore.h"
#include "qocScorePoint.h"
#include "qocScorePosition.h"

namespace {

// Records the glyphs and end marks drawn into it; curves stay its lines.
class RecordingPainter : public imgData {
public:
  struct Glyph {
    int x, y, code, horizontal, vertical, scale;
  };
  struct Mark {
    int x, y;
    bool filled;
  };
  imgItemGlyph* addGlyph(int x, int y, qocDrawFontBase* glyphs, int code, int horizontal,
                         int vertical, int scalePercent) override {
    glyphsDrawn.push_back({x, y, code, horizontal, vertical, scalePercent});
    return imgData::addGlyph(x, y, glyphs, code, horizontal, vertical, scalePercent);
  }
  bool addMarker(int x, int y, bool filled) override {
    marks.push_back({x, y, filled});
    return imgData::addMarker(x, y, filled);
  }
  bool clear() override {
    glyphsDrawn.clear();
    marks.clear();
    return imgData::clear();
  }
  std::vector<Glyph> glyphsDrawn;
  std::vector<Mark> marks;
};

// The ends of every line of a drawing, in order.
std::vector<std::vector<int>> linesOf(imgData& drawing) {
  std::vector<std::vector<int>> lines;
  for (int i = 0; i < drawing.items.count(); ++i) {
    imgItemLine* line = dynamic_cast<imgItemLine*>(drawing.items.get(i));
    if (line) lines.push_back({line->x1, line->y1, line->x2, line->y2});
  }
  return lines;
}

// Four bars of 40 ticks, bar b from x 100 b to 100 b + 90 on the strip, and
// one part whose band starts 50 below the system with positions on row 1.
class PositionPlaces : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    for (int b = 0; b < 4; ++b) ASSERT_NE(score->insertBars(b, 1, 0, 40), nullptr);
    score->renumberBars();
    for (int b = 0; b < 4; ++b) {
      qocBar* bar = score->getBar(b);
      bar->layoutXStart = 100 * b;
      bar->layoutXEnd = 100 * b + 90;
      bar->layoutWidth = 100;
    }
    part = new qocPartNormal();
    for (int b = 0; b < 4; ++b) part->appendBar();
    part->marginTopA = 50;
    part->totalHeight = 200;
    score->parts.append(part);
    partIndex = score->parts.count() - 1;
  }
  void TearDown() override { qocScore::destroyGlobal(); }
  // A syllable held by the part at (bar, tick) on row 1.
  qocScorePosition* placed(int bar, int tick, const char* text) {
    qocScorePosition* p = new qocScorePosition();
    p->setText(text);
    p->setAll(bar, tick, 1);
    part->bar(bar)->addLyric(p);
    return p;
  }
  void systemOf(qocDrawParams& system, int first, int last) {
    system.set(&font, nullptr, 0, 0, 1000, 500, partIndex, first, last);
  }
  qocScore* score = nullptr;
  qocPartNormal* part = nullptr;
  int partIndex = 0;
  PositionTestFont font;
};

TEST_F(PositionPlaces, PointsCarryTheirPlaceAndThePosition) {
  qocScorePosition p;
  p.setAll(1, 2, 0);
  p.endBar = 3;
  p.endTick = 4;
  p.cursorTick = 9;
  p.startIndex = 1;
  p.endIndex = 2;
  qocScorePoint point;
  point.value = 77;
  // which: 1 start, 2 end, 3 cursor -> bar, tick, value
  const int cases[][4] = {{1, 1, 2, 1}, {2, 3, 4, 2}, {3, 1, 9, 0}};
  for (const auto& c : cases) {
    if (c[0] == 1) { EXPECT_TRUE(p.getStart(point)); }
    if (c[0] == 2) { EXPECT_TRUE(p.getEnd(point)); }
    if (c[0] == 3) { EXPECT_TRUE(p.getCursor(point)); }
    EXPECT_EQ(point.bar, c[1]) << c[0];
    EXPECT_EQ(point.tick, c[2]) << c[0];
    EXPECT_EQ(point.value, c[3]) << c[0];
    EXPECT_EQ(point.position, &p);
  }
  point.bar = 2;
  point.tick = 5;
  point.value = 3;
  EXPECT_TRUE(p.setStart(point));
  EXPECT_TRUE(p.setEnd(point));
  EXPECT_TRUE(p.setCursor(point));
  EXPECT_EQ(p.startBar * 100 + p.startTick * 10 + p.startIndex, 253);
  EXPECT_EQ(p.endBar * 100 + p.endTick * 10 + p.endIndex, 253);
  EXPECT_EQ(p.cursorBar * 100 + p.cursorTick, 205);
}

TEST_F(PositionPlaces, HitCursorReachesThreePixels) {
  qocScorePosition* p = placed(1, 2, "あい");
  p->cursorTick = 5;
  // The cursor's cell anchor: x 100 + 5 * 10, y 50 + 27 + 24; its mark 4
  // above.
  int x = 0, y = 0;
  ASSERT_TRUE(p->cursorAnchor(x, y, 0, 0, part, font));
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 97);
  const int cases[][3] = {{3, 3, 1}, {-3, -3, 1}, {3, -3, 1}, {4, 0, 0},
                          {-4, 0, 0}, {0, 4, 0}, {0, -4, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(p->hitCursor(0, 0, 150 + c[0], 97 + c[1], part, font), c[2] == 1)
        << c[0] << " " << c[1];
  }
  EXPECT_TRUE(p->hitCursor(7, 5, 157, 102, part, font));  // the system's origin moves it
  EXPECT_FALSE(p->hitCursor(0, 0, 150, 97, nullptr, font));
  p->cursorBar = 9;  // no bar record
  EXPECT_FALSE(p->cursorAnchor(x, y, 0, 0, part, font));
  EXPECT_FALSE(p->hitCursor(0, 0, 150, 97, part, font));
}

TEST_F(PositionPlaces, HitLetterReachesSixPixelsBelowTheText) {
  qocScorePosition* p = placed(1, 2, "あい");
  qocScorePosition* end = placed(2, 4, "かきく");
  p->startIndex = 1;
  p->endBar = 2;
  p->endTick = 4;
  p->endIndex = 2;
  // The text's bottom: 50 + 27 + 24 = 101. Start letter "い": x 120..130
  // (anchor 120, text centred 10 left of it); end letter "く" of the end
  // position: 245..255.
  int x = 0, y = 0;
  ASSERT_TRUE(p->letterAnchor(x, y, 0, 0, part, score->getBar(1), 1, font));
  EXPECT_EQ(x, 125);
  EXPECT_EQ(y, 104);
  // which, x, y -> hit
  const int cases[][4] = {
      {1, 125, 107, 1}, {1, 125, 108, 0}, {1, 125, 101, 1}, {1, 125, 100, 0},
      {1, 120, 104, 1}, {1, 130, 104, 1}, {1, 119, 104, 0}, {1, 131, 104, 0},
      {2, 250, 107, 1}, {2, 250, 108, 0}, {2, 244, 104, 0}, {2, 255, 101, 1},
      {3, 125, 104, 0}, {0, 125, 104, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p->hitLetter(c[0], 0, 0, c[1], c[2], part, font), c[3] == 1)
        << c[0] << " " << c[1] << " " << c[2];
  }
  EXPECT_FALSE(p->hitLetter(1, 0, 0, 125, 104, nullptr, font));
  // No column for the index: nothing hit, the outputs as they were.
  x = y = -1;
  EXPECT_FALSE(p->letterAnchor(x, y, 0, 0, part, score->getBar(1), 2, font));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  EXPECT_FALSE(p->letterAnchor(x, y, 0, 0, part, nullptr, 1, font));
  // Nothing found at the end point.
  part->removePosition(end);
  EXPECT_FALSE(p->hitLetter(2, 0, 0, 250, 104, part, font));
}

TEST_F(PositionPlaces, ARangeAcrossSystemsIsCutToEachSystem) {
  struct Case {
    int startBar, startTick, endBar, endTick, first, last, x0;
    bool answer;
    int x, width, startOffset, endOffset, span, startsHere, endsHere;
  };
  const Case cases[] = {
      // Starts before and ends after the system.
      {0, 20, 3, 5, 1, 2, 0, true, 100, 190, 200, 1000, 1050, 0, 0},
      // Starts and ends on it.
      {1, 3, 2, 4, 1, 2, 0, true, 130, 110, 0, 410, 410, 1, 1},
      // Starts on it, ends after it.
      {2, 1, 3, 0, 0, 2, 0, true, 210, 80, 0, 390, 390, 1, 0},
      // Scrolled out of view: the piece is still written.
      {1, 3, 2, 4, 1, 2, -1000, false, 130, 110, 0, 410, 410, 1, 1},
  };
  for (const Case& c : cases) {
    qocScorePosition p;
    p.setAll(c.startBar, c.startTick, 1);
    p.endBar = c.endBar;
    p.endTick = c.endTick;
    qocDrawParams system;
    systemOf(system, c.first, c.last);
    system.x0 = c.x0;
    EXPECT_EQ(p.spanOnSystem(system), c.answer) << c.startBar << " " << c.first;
    EXPECT_EQ(system.results[0], c.x);
    EXPECT_EQ(system.results[1], c.width);
    EXPECT_EQ(system.results[2], c.startOffset);
    EXPECT_EQ(system.results[3], c.endOffset);
    EXPECT_EQ(system.results[4], c.span);
    EXPECT_EQ(system.resultFlags[0], c.startsHere);
    EXPECT_EQ(system.resultFlags[1], c.endsHere);
    EXPECT_DOUBLE_EQ(system.startFraction, (double)c.startOffset / c.span);
    EXPECT_DOUBLE_EQ(system.endFraction, (double)c.endOffset / c.span);
  }
  // Across: fractions strictly inside the span.
  qocScorePosition p;
  p.setAll(0, 20, 1);
  p.endBar = 3;
  p.endTick = 5;
  qocDrawParams system;
  systemOf(system, 1, 2);
  ASSERT_TRUE(p.spanOnSystem(system));
  EXPECT_GT(system.startFraction, 0.0);
  EXPECT_LT(system.endFraction, 1.0);
}

TEST_F(PositionPlaces, NoPieceOnASystemItDoesNotReach) {
  qocScorePosition p;
  p.setAll(1, 3, 1);
  p.endBar = 2;
  p.endTick = 4;
  qocDrawParams system;
  systemOf(system, 3, 3);
  EXPECT_FALSE(p.spanOnSystem(system));
  systemOf(system, 0, 0);
  EXPECT_FALSE(p.spanOnSystem(system));
  p.collapse();  // no width
  systemOf(system, 0, 3);
  EXPECT_FALSE(p.spanOnSystem(system));
}

TEST_F(PositionPlaces, TheCursorsStretchRefusesABackwardPiece) {
  qocScorePosition p;
  p.setAll(1, 10, 1);
  qocDrawParams system;
  systemOf(system, 0, 3);
  p.cursorTick = 14;
  ASSERT_TRUE(p.cursorSpanOnSystem(system));
  EXPECT_EQ(system.results[0], 200);
  EXPECT_EQ(system.results[1], 40);
  EXPECT_EQ(system.results[4], 40);
  p.cursorTick = 6;  // before the start: a negative width
  EXPECT_FALSE(p.cursorSpanOnSystem(system));
  EXPECT_EQ(system.results[1], 40);  // not written
  p.endTick = 6;  // the range's own piece goes on to its length
  EXPECT_FALSE(p.spanOnSystem(system));
  EXPECT_EQ(system.results[1], -40);
  EXPECT_EQ(system.results[4], 0);
}

TEST_F(PositionPlaces, LetterSlurBelowOneAndAHalfGlyphsIsTheGlyph) {
  font.wideWidth = 11;  // "あい": column centres -6 and 5, 11 apart
  qocScorePosition p;
  p.setText("あい");
  p.startIndex = 0;
  p.endIndex = 1;
  qocPositionLayout layout;
  p.fillLayout(layout, -1, font);
  // glyph width -> glyph drawn (1.5 widths truncated above 11)
  const int cases[][2] = {{8, 1}, {7, 0}};
  for (const auto& c : cases) {
    PositionTestFont glyphs;
    glyphs.wideWidth = 11;
    glyphs.glyph5Width = c[0];
    RecordingPainter painter;
    painter.addMarker(0, 0, true);  // begun afresh
    EXPECT_TRUE(p.drawLetterSlur(painter, layout, glyphs));
    EXPECT_TRUE(painter.marks.empty());
    if (c[1]) {
      ASSERT_EQ(painter.glyphsDrawn.size(), 1u);
      const RecordingPainter::Glyph& g = painter.glyphsDrawn[0];
      EXPECT_EQ(g.x, -1);  // 11 / 2 - 6
      EXPECT_EQ(g.y, -7);  // one above the slur height
      EXPECT_EQ(g.code, 5);
      EXPECT_EQ(g.horizontal, 9);
      EXPECT_EQ(g.vertical, 5);
      EXPECT_EQ(g.scale, 0);
      EXPECT_TRUE(linesOf(painter).empty());
    } else {
      EXPECT_TRUE(painter.glyphsDrawn.empty());
      // Half as steep as a range's slur, both ends here.
      imgData expected;
      const double a[2] = {1.0, 1.0}, b[2] = {-1.0, 1.0};
      expected.addSlurCurve(-6, -6, 5, -6, a, b, 0, 1, 1, &glyphs);
      EXPECT_FALSE(linesOf(expected).empty());
      EXPECT_EQ(linesOf(painter), linesOf(expected));
    }
  }
}

TEST_F(PositionPlaces, SlurRunsFromTheStartLetterToTheEndLetter) {
  qocScorePosition* p = placed(1, 3, "あい");
  placed(2, 4, "かきく");
  p->startIndex = 1;
  p->endBar = 2;
  p->endTick = 4;
  p->endIndex = 2;
  qocDrawParams system;
  systemOf(system, 1, 2);
  ASSERT_TRUE(p->spanOnSystem(system));
  ASSERT_EQ(system.results[1], 110);
  system.setOverride(1, 0);
  RecordingPainter painter;
  EXPECT_TRUE(p->drawSlur(painter, system));
  // x0: the middle of "い", 5 right of the anchor; x1: the piece's width
  // and the middle of "く" (10) less half a column.
  ASSERT_EQ(painter.marks.size(), 2u);
  EXPECT_EQ(painter.marks[0].x, 5);
  EXPECT_EQ(painter.marks[0].y, -6);
  EXPECT_TRUE(painter.marks[0].filled);
  EXPECT_EQ(painter.marks[1].x, 115);
  EXPECT_FALSE(painter.marks[1].filled);
  imgData expected;
  const double a[2] = {2.0, 1.0}, b[2] = {-2.0, 1.0};
  expected.addSlurCurve(5, -6, 115, -6, a, b, 0, 1, 1, &font);
  EXPECT_EQ(linesOf(painter), linesOf(expected));

  // Without end marks asked for, and a piece that goes on past the system.
  p->endBar = 3;
  system.clearOverride();
  ASSERT_TRUE(p->spanOnSystem(system));
  RecordingPainter open;
  EXPECT_TRUE(p->drawSlur(open, system));
  EXPECT_TRUE(open.marks.empty());
  imgData expectedOpen;
  expectedOpen.addSlurCurve(5, -6, system.results[1], -6, a, b, 0, 1, 0, &font);
  EXPECT_EQ(linesOf(open), linesOf(expectedOpen));

  qocDrawParams nowhere;
  nowhere.set(&font, nullptr, 0, 0, 1000, 500, 99, 1, 2);
  EXPECT_FALSE(p->drawSlur(open, nowhere));
  qocScorePositionBase base;
  EXPECT_TRUE(base.drawSlur(open, system));
  EXPECT_EQ(open.items.count(), 0);
}

// Records the marks the entries draw on it.
class RecordingSurface : public qocLyricSurface {
public:
  RecordingSurface(qocPart* part, qocDrawFontBmp& font) : m_part(part), m_font(font) {}
  qocScorePositionBase* entryAt(int bar, int position, int line) override {
    return m_part->findPositionAt(bar, position, line);
  }
  qocPart* part() override { return m_part; }
  qocDrawFontBmp& font() override { return m_font; }
  bool mark(int x, int y, int flag) override {
    marks.push_back({x, y, flag});
    return true;
  }
  std::vector<std::vector<int>> marks;

private:
  qocPart* m_part;
  qocDrawFontBmp& m_font;
};

// The score hands an entry's handles to it: its start letter (kind 1), the
// end letter of the entry at its end (kind 2) and its cursor (kind 3), each
// where the hit tests find it.
TEST_F(PositionPlaces, HandlesAreDrawnWhereTheyAreHit) {
  qocScorePosition* p = placed(1, 2, "あい");
  placed(2, 4, "かきく");
  p->startIndex = 1;
  p->endBar = 2;
  p->endTick = 4;
  p->endIndex = 2;
  p->cursorTick = 5;
  RecordingSurface surface(part, font);
  // kind, flag -> x, y
  const int cases[][4] = {{1, 1, 125, 104}, {2, 1, 250, 104}, {3, 0, 150, 97}};
  for (const auto& c : cases) {
    surface.marks.clear();
    EXPECT_TRUE(score->drawAttachment(0, 0, 1000, 500, &surface, p, c[0], c[1])) << c[0];
    ASSERT_EQ(surface.marks.size(), 1u) << c[0];
    EXPECT_EQ(surface.marks[0], (std::vector<int>{c[2], c[3], c[1]})) << c[0];
    // And the hit tests find them there.
    if (c[0] == 3) {
      EXPECT_TRUE(p->hitCursor(0, 0, c[2], c[3], part, font));
    } else {
      EXPECT_TRUE(p->hitLetter(c[0], 0, 0, c[2], c[3], part, font));
    }
  }
  // Off the surface, without a surface, or a letter without a column:
  // nothing drawn.
  surface.marks.clear();
  EXPECT_FALSE(score->drawAttachment(0, 0, 120, 500, &surface, p, 1, 1));
  EXPECT_FALSE(p->draw(0, 0, 1000, 500, nullptr, score->getBar(1), 1, 1));
  EXPECT_FALSE(p->draw(0, 0, 1000, 500, &surface, score->getBar(1), 5, 1));
  EXPECT_FALSE(p->drawSecond(0, 0, 1000, 90, &surface, 0));
  EXPECT_TRUE(surface.marks.empty());
  qocScorePositionBase base;
  EXPECT_FALSE(base.draw(0, 0, 1000, 500, &surface, score->getBar(1), 0, 1));
  EXPECT_FALSE(base.drawSecond(0, 0, 1000, 500, &surface, 0));
}

}  // namespace
