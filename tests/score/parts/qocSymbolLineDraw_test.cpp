#include <gtest/gtest.h>

#include <vector>

#include "../items/qocItemDrawRecorder.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "qocSymbolLineDraw.h"

namespace {

// A label of one 8 x 8 glyph centred on the origin, and a dashed line.
void symbolLineLabel(imgData& label, qocDrawFontBase* font) {
  label.addGlyph(0, 0, font, 170, 4, 4, 0);
  label.addLine(-4, 6, 4, 6, 3, 2);
}

// The label's items as they stand in a drawing: glyphs by reference point
// and code, lines by their ends.
std::vector<qocDrawCall> symbolLinePlaced(const imgData& drawing) {
  std::vector<qocDrawCall> placed;
  for (int i = 0; i < drawing.items.count(); ++i) {
    const imgItem* item = drawing.items.get(i);
    if (const imgItemGlyph* glyph = dynamic_cast<const imgItemGlyph*>(item)) {
      placed.push_back(glyphCall(glyph->x, glyph->y, glyph->glyph->glyphIndex, 0, 0));
    } else if (const imgItemLine* line = dynamic_cast<const imgItemLine*>(item)) {
      placed.push_back(lineCall(line->x1, line->y1, line->x2, line->y2));
    }
  }
  return placed;
}

TEST(qocSymbolLineDrawTest, SideAndOffsets) {
  qocSymbolLineDraw lines;
  EXPECT_EQ(lines.side(1), 5);
  EXPECT_EQ(lines.side(-1), 6);
  EXPECT_EQ(lines.side(0), 6);
  const struct {
    int c, kind;
    int dx, dy, answer;
  } cases[] = {
      {1, 1, 39, 15, 5}, {-1, 1, 39, -17, 6}, {1, 2, -39, 15, 5}, {0, 2, -39, -17, 6},
      {1, 3, 77, 15, 5},  // other kinds leave dx
  };
  for (const auto& c : cases) {
    int dx = 77, dy = 0;
    EXPECT_EQ(lines.offsets(dx, dy, 40, 16, c.c, c.kind), c.answer) << c.c << " " << c.kind;
    EXPECT_EQ(dx, c.dx) << c.c << " " << c.kind;
    EXPECT_EQ(dy, c.dy) << c.c << " " << c.kind;
  }
}

// Each piece empties the target, draws its hooks and line and places the
// label two units in: its left edge at 8, its top (side 1) or bottom at 0
// (the label's box reaches from -4 to its line at 6).
TEST(qocSymbolLineDrawTest, BracketPiecesDrawTheirLines) {
  qocTestMusicFont font;
  imgData label;
  symbolLineLabel(label, &font);
  qocSymbolLineDraw lines;
  qocDrawRecorder target;
  target.addLine(1, 1, 2, 2, 0, 0);

  EXPECT_TRUE(lines.drawVoltaPiece1(target, 40, 16, label, -1, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{lineCall(0, 0, 0, -17), lineCall(0, -17, 39, -17),
                                      glyphCall(12, -6, 170, 0, 0), lineCall(8, 0, 16, 0)}));

  EXPECT_TRUE(lines.drawVoltaPiece2(target, 40, 16, 1, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{lineCall(0, 15, 39, 15), lineCall(39, 0, 39, 15)}));

  EXPECT_TRUE(lines.drawVoltaPiece3(target, 40, 16, label, 1, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{lineCall(0, 0, 0, 15), lineCall(0, 15, 39, 15),
                                      lineCall(39, 0, 39, 15), glyphCall(12, 4, 170, 0, 0),
                                      lineCall(8, 10, 16, 10)}));

  EXPECT_TRUE(lines.drawRepeatPiece1(target, 30, 16, label, 1, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{lineCall(0, 0, 0, 15), lineCall(0, 15, 29, 15),
                                      glyphCall(12, 4, 170, 0, 0), lineCall(8, 10, 16, 10)}));

  EXPECT_TRUE(lines.drawRepeatPiece3(target, 30, 16, label, -1, &font));
  EXPECT_EQ(target.calls.size(), 4u);  // three lines and the label's line

  // The end piece: kind 2 runs left from a hook at the origin, kind 1 right
  // to a hook at its end; the label's right edge two units before the hook.
  EXPECT_TRUE(lines.drawRepeatPiece2(target, 30, 16, label, -1, 2, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{lineCall(0, -17, -29, -17), lineCall(0, 0, 0, -17),
                                      glyphCall(-12, -6, 170, 0, 0), lineCall(-16, 0, -8, 0)}));
  EXPECT_TRUE(lines.drawRepeatPiece2(target, 30, 16, label, -1, 1, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{lineCall(0, -17, 29, -17), lineCall(29, 0, 29, -17),
                                      glyphCall(17, -6, 170, 0, 0), lineCall(13, 0, 21, 0)}));
}

TEST(qocSymbolLineDrawTest, LabelLinesKeepTheirPenAndDashes) {
  qocTestMusicFont font;
  imgData label;
  symbolLineLabel(label, &font);
  qocSymbolLineDraw lines;
  imgData target;
  lines.drawVoltaPiece1(target, 40, 16, label, 1, &font);
  const imgItemLine* copied = dynamic_cast<const imgItemLine*>(target.items.get(target.items.count() - 1));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->dashLength, 3);
  EXPECT_EQ(copied->gapLength, 2);
}

}  // namespace
