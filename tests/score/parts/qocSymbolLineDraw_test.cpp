#include <gtest/gtest.h>

#include <string>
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

// Records which line piece drawLineStyled chose and with what.
class PieceRecorder : public qocSymbolLineDraw {
 public:
  bool drawLinePiece1(imgData&, int length, imgData&, int direction, bool withEnd,
                      qocDrawFontBase*) override {
    chosen = "1 " + std::to_string(length) + " " + std::to_string(direction) +
             (withEnd ? " end" : "");
    return true;
  }
  bool drawLinePiece2(imgData&, int length, imgData&, int direction, int kind, bool withEnd,
                      qocDrawFontBase*) override {
    chosen = "2 " + std::to_string(length) + " " + std::to_string(direction) + " kind " +
             std::to_string(kind) + (withEnd ? " end" : "");
    return true;
  }
  bool drawLinePiece3(imgData&, int length, imgData&, int direction, qocDrawFontBase*) override {
    chosen = "3 " + std::to_string(length) + " " + std::to_string(direction);
    return true;
  }
  std::string chosen;
};

TEST(qocSymbolLineDrawTest, StyledLineChoosesThePieceByItsFractions) {
  const struct {
    double start, end;
    int style;
    const char* chosen;
  } cases[] = {
      {0.25, 0.75, 0, "2 30 -1 kind 1"},      // a middle piece
      {0.25, 1.0, 0, "2 30 -1 kind 1 end"},   // the last piece
      {0.5, 1.5, 1, "2 30 -1 kind 1 end"},
      {0.0, 1.0, 0, "3 30 -1"},               // the whole line in one piece
      {-0.5, 2.0, 2, "3 30 -1"},
      {0.0, 1.0, 1, "1 30 -1 end"},
      {0.0, 0.5, 0, "1 30 -1"},               // the first piece
      {-1.0, 0.999, 1, "1 30 -1"},
  };
  qocTestMusicFont font;
  imgData label, target;
  for (const auto& c : cases) {
    PieceRecorder lines;
    EXPECT_TRUE(lines.drawLineStyled(target, 30, c.start, c.end, label, -1, c.style, &font));
    EXPECT_EQ(lines.chosen, c.chosen) << c.start << " " << c.end << " " << c.style;
  }
}

// An octave label as the item draws it: one 8 x 8 glyph standing on the
// origin (box 0..8 across, -8..0 down).
void octaveLabel(imgData& label, qocDrawFontBase* font) {
  label.addGlyph(0, 0, font, 161, 1, 6, 0);
}

// The first piece stands the label on the origin and runs the dashed line
// from half a unit after it, along its top above the staff and along its
// base below; the hook turns one staff space towards the staff.
TEST(qocSymbolLineDrawTest, FirstLinePieceRunsAlongTheLabel) {
  qocTestMusicFont font;
  imgData label;
  octaveLabel(label, &font);
  qocSymbolLineDraw lines;
  imgData target;
  target.addLine(1, 1, 2, 2, 0, 0);

  EXPECT_TRUE(lines.drawLinePiece1(target, 40, label, -1, false, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 161, 0, 0), lineCall(10, -8, 40, -8)}));
  EXPECT_TRUE(lines.drawLinePiece1(target, 40, label, 1, true, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 161, 0, 0), lineCall(10, 0, 40, 0),
                                      lineCall(40, 0, 40, -8)}));
  // The whole line is the first piece with its hook.
  EXPECT_TRUE(lines.drawLinePiece3(target, 40, label, -1, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 161, 0, 0), lineCall(10, -8, 40, -8),
                                      lineCall(40, -8, 40, 0)}));
  // No room after the label: the label alone.
  EXPECT_TRUE(lines.drawLinePiece1(target, 10, label, -1, false, &font));
  EXPECT_EQ(symbolLinePlaced(target), (std::vector<qocDrawCall>{glyphCall(4, -4, 161, 0, 0)}));
  // Without a label (display off) the line starts half a unit in.
  imgData none;
  EXPECT_TRUE(lines.drawLinePiece1(target, 40, none, 1, false, &font));
  EXPECT_EQ(symbolLinePlaced(target), (std::vector<qocDrawCall>{lineCall(2, 0, 40, 0)}));
}

// A continued piece puts the label in parentheses (glyphs 11 and 12); kind
// 1 runs right from the origin, kind 2 ends there.
TEST(qocSymbolLineDrawTest, ContinuedLinePieceHasTheLabelInParentheses) {
  qocTestMusicFont font;
  imgData label;
  octaveLabel(label, &font);
  qocSymbolLineDraw lines;
  imgData target;

  EXPECT_TRUE(lines.drawLinePiece2(target, 60, label, -1, 1, false, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{glyphCall(4, -4, 11, 0, 0), glyphCall(12, -4, 161, 0, 0),
                                      glyphCall(20, -4, 12, 0, 0), lineCall(26, -8, 60, -8)}));
  EXPECT_TRUE(lines.drawLinePiece2(target, 60, label, 1, 2, true, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{glyphCall(-56, -4, 11, 0, 0), glyphCall(-48, -4, 161, 0, 0),
                                      glyphCall(-40, -4, 12, 0, 0), lineCall(-34, 0, 0, 0),
                                      lineCall(0, 0, 0, -8)}));
}

TEST(qocSymbolLineDrawTest, SymbolPiecesEndInTheirGlyphs) {
  qocTestMusicFont font;
  imgData label;
  label.addGlyph(0, 0, &font, 170, 4, 4, 0);  // the mark centred on the origin
  qocSymbolLineDraw lines;
  imgData target;

  // The label where the item drew it, the line from half a unit behind it,
  // glyph 8 at its end.
  EXPECT_TRUE(lines.drawSymbolPiece1(target, 10, label, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{glyphCall(0, 0, 170, 0, 0), lineCall(6, 0, 16, 0),
                                      glyphCall(16, 0, 8, 0, 0)}));
  // A bracket outline with the label two units in and glyphs 9 and 10 at
  // the ends of its hooks.
  EXPECT_TRUE(lines.drawSymbolPiece2(target, 40, 16, label, 1, &font));
  EXPECT_EQ(symbolLinePlaced(target),
            (std::vector<qocDrawCall>{lineCall(0, 0, 0, 15), lineCall(0, 15, 39, 15),
                                      lineCall(39, 0, 39, 15), glyphCall(12, 4, 170, 0, 0),
                                      glyphCall(0, 0, 9, 0, 0), glyphCall(39, 0, 10, 0, 0)}));
}

// Every outline line of a piece takes its kind's pen from the font; the
// octave lines are dashed by the font's dash and their hooks solid.
TEST(qocSymbolLineDrawTest, PiecesDrawWithTheirKindsPens) {
  qocTestMusicFont font;
  font.symbolLinePen1.set(1, 2);
  font.symbolLinePen2.set(3, 4);
  font.octaveLinePen.set(5, 6);
  font.symbolLinePen3.set(7, 8);
  font.octaveDash.set(3, 5);
  imgData label;
  octaveLabel(label, &font);
  qocSymbolLineDraw lines;
  imgData target;
  const struct {
    const char* piece;
    int penWidth, penHeight;
    bool dashed;
  } cases[] = {
      {"volta1", 1, 2, false}, {"volta2", 1, 2, false},  {"volta3", 1, 2, false},
      {"repeat1", 3, 4, false}, {"repeat2", 3, 4, false}, {"repeat3", 3, 4, false},
      {"line1", 5, 6, true},    {"line2", 5, 6, true},     {"line3", 5, 6, true},
      {"symbol1", 7, 8, false}, {"symbol2", 7, 8, false},
  };
  for (const auto& c : cases) {
    std::string piece = c.piece;
    if (piece == "volta1") lines.drawVoltaPiece1(target, 40, 16, label, 1, &font);
    if (piece == "volta2") lines.drawVoltaPiece2(target, 40, 16, 1, &font);
    if (piece == "volta3") lines.drawVoltaPiece3(target, 40, 16, label, 1, &font);
    if (piece == "repeat1") lines.drawRepeatPiece1(target, 40, 16, label, 1, &font);
    if (piece == "repeat2") lines.drawRepeatPiece2(target, 40, 16, label, 1, 2, &font);
    if (piece == "repeat3") lines.drawRepeatPiece3(target, 40, 16, label, 1, &font);
    if (piece == "line1") lines.drawLinePiece1(target, 40, label, -1, true, &font);
    if (piece == "line2") lines.drawLinePiece2(target, 40, label, -1, 1, true, &font);
    if (piece == "line3") lines.drawLinePiece3(target, 40, label, 1, &font);
    if (piece == "symbol1") lines.drawSymbolPiece1(target, 40, label, &font);
    if (piece == "symbol2") lines.drawSymbolPiece2(target, 40, 16, label, 1, &font);
    int count = 0, dashed = 0;
    for (int i = 0; i < target.items.count(); ++i) {
      const imgItemLine* line = dynamic_cast<const imgItemLine*>(target.items.get(i));
      if (!line) continue;
      ++count;
      EXPECT_EQ(line->pen.width, c.penWidth) << piece;
      EXPECT_EQ(line->pen.height, c.penHeight) << piece;
      if (line->gapLength != 0) {
        ++dashed;
        EXPECT_EQ(line->dashLength, 3) << piece;
        EXPECT_EQ(line->gapLength, 5) << piece;
        EXPECT_EQ(line->y1, line->y2) << piece << ": only the run is dashed";
      }
    }
    EXPECT_GT(count, 0) << piece;
    EXPECT_EQ(dashed, c.dashed ? 1 : 0) << piece;
  }
}

}  // namespace
