// The page renderer's symbols: the items of a bar, note groups with heads,
// rests, dots, stems, flags, beams and tuplets, and ledger lines. Scores are
// built and grouped by the model itself; the drawing is checked pixel by
// pixel against the group records and the font's glyph boxes.
#include "qocRenderScene.h"

#include <algorithm>
#include <vector>

#include "imgData.h"
#include "qocBeamShape.h"
#include "qocDrawParams.h"
#include "qocItemNote.h"
#include "qocNoteColumn.h"

namespace {

// A square of 5 x 5 pixels around the item's point; a print-control item
// when asked.
class symbolTestBox : public qocItem {
public:
  explicit symbolTestBox(bool printControl) : m_printControl(printControl) { typeCode = 35; }
  int draw(imgData& drawing, int x, int y, qocDrawFontBase*) override {
    drawing.clear();
    drawing.addFilledRect(x - 2, y - 2, 5, 5);
    return 0;
  }
  bool isPrintControl() const override { return m_printControl; }

private:
  bool m_printControl;
};

class qocRendererSymbols : public qocRenderScene {
protected:
  // Draws the note groups of a bar of a part on the white surface.
  void drawGroupsOf(int partIndex, int barIndex) {
    qocPart* p = part(partIndex);
    qocBar* b = bar(barIndex);
    ASSERT_TRUE(renderer.drawGroups(&surface, b->layoutXStart, p->staffTopA, b->layoutWidth, p,
                                    groups(partIndex, barIndex), &font, kInk, kLine));
  }
  // A score of one normal part and one bar holding the items, drawn.
  void drawOneBar(const std::vector<std::string>& texts) {
    makeScore({2}, 1);
    for (const std::string& text : texts) place(1, 1, text);
    layout();
    drawGroupsOf(1, 1);
  }
  qocBeamGroup* group(int index) { return groups(1, 1).get(index); }
  int barX() { return bar(1)->layoutXStart; }
  int staffY() { return part(1)->staffTopA; }

  // Where the font attaches the chord's stem, with the bar at (barX, staffY).
  void stemPoint(int& x, int& y, const qocNoteChord& chord, int direction) {
    qocNoteColumn column;
    column.firstHeadKind = chord.topHeadKind;
    column.secondHeadKind = chord.bottomHeadKind;
    column.firstStep = chord.highestRow;
    column.secondStep = chord.lowestRow;
    column.value = chord.writtenValue;
    column.offset = chord.columnX;
    ASSERT_TRUE(font.stemAttachPoint(x, y, barX(), staffY(), column, direction));
  }
  // The rows of the line pixels in column x.
  std::vector<int> lineRowsAt(int x) {
    std::vector<int> rows;
    for (int y = 0; y < kHeight; ++y)
      if (isLine(surface.getPixel(x, y))) rows.push_back(y);
    return rows;
  }
  // Ledger lines drawn for one head: the y of each line (its first pixel
  // row), top down, in the column x.
  std::vector<int> ledgerYs(int x) {
    std::vector<int> ys;
    std::vector<int> rows = lineRowsAt(x);
    for (size_t i = 0; i < rows.size(); ++i)
      if (i == 0 || rows[i] != rows[i - 1] + 1) ys.push_back(rows[i]);
    return ys;
  }
};

// Given whole notes (no stems) on the staff and above it, each head's ink
// lies inside its glyph's box at the chord's column and the head's row, and
// the head above the staff has its ledger line and nothing else.
TEST_F(qocRendererSymbols, HeadsInkLiesInsideTheirGlyphBoxesAtTheGroupPositions) {
  const struct {
    int row, ledgers;
  } cases[] = {{0, 0}, {3, 0}, {-6, 1}, {8, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    TearDown();
    SetUp();
    drawOneBar({note(10, c.row, 1)});
    ASSERT_EQ(1, groups(1, 1).count());
    const qocNoteChord& chord = *group(0)->chords.get(0);
    ASSERT_EQ(1, chord.members.count());
    EXPECT_EQ(c.row, chord.members.get(0)->row);
    qoGlyphMetrics* head = font.noteGlyph(chord.members.get(0)->headKind, chord.writtenValue);
    int hx = barX() + chord.columnX;
    int hy = staffY() + c.row * v;
    qoRect box = glyphBox(head, hx, hy);
    qoRect ink = inkBox();
    EXPECT_GT(ink.width, 0);
    EXPECT_TRUE(inside(ink, box)) << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
    EXPECT_GT(inkIn(box.x, box.y, box.width, box.height), 0);
    EXPECT_EQ((size_t)c.ledgers, ledgerYs(hx).size());
  }
}

// A rest stands one row up from its row; dots stand a unit right of the
// head in their own row; parentheses a unit outside the head.
TEST_F(qocRendererSymbols, RestsDotsAndParenthesesStandBesideTheirHeads) {
  drawOneBar({"rest\tix=4\tiy=0\tlen=4", note(14, 1, 4, "\tdot=1"), note(30, -2, 8, "\tbra=1")});
  const qocNoteChord* rest = nullptr;
  const qocNoteChord* dotted = nullptr;
  const qocNoteChord* bracketed = nullptr;
  for (int g = 0; g < groups(1, 1).count(); ++g)
    for (int c = 0; c < group(g)->chords.count(); ++c) {
      const qocNoteChord* chord = group(g)->chords.get(c);
      if (chord->allRests) rest = chord;
      else if (chord->dotCount > 0) dotted = chord;
      else if (chord->members.get(0)->bracket) bracketed = chord;
    }
  ASSERT_TRUE(rest && dotted && bracketed);

  qoGlyphMetrics* restGlyph = font.restGlyph(4);
  int rx = barX() + rest->columnX;
  int ry = staffY() + rest->members.get(0)->row * v - v;
  qoRect restBox = glyphBox(restGlyph, rx, ry);
  EXPECT_TRUE(inside(inkBox(rx - 12, ry - 20, 24, 40), restBox));
  EXPECT_GT(inkIn(restBox.x, restBox.y, restBox.width, restBox.height), 0);

  qoGlyphMetrics* head = font.noteGlyph(2, 4);
  qoGlyphMetrics* dot = font.glyph(57);
  int dx = barX() + dotted->columnX + u + head->rightExtent;
  int dy = staffY() + dotted->members.get(0)->dotRow * v;
  EXPECT_EQ(1, dotted->members.get(0)->dotRow);
  qoRect dotBox = glyphBox(dot, dx, dy);
  EXPECT_GT(inkIn(dotBox.x, dotBox.y, dotBox.width, dotBox.height), 0);
  // Between the head and the dot the paper stays clear.
  int hx = barX() + dotted->columnX;
  EXPECT_EQ(0, inkIn(hx + head->rightExtent + 2, dy - 1, dotBox.x - (hx + head->rightExtent + 2), 3));

  qoGlyphMetrics* eighth = font.noteGlyph(2, 8);
  int bx = barX() + bracketed->columnX;
  int by = staffY() - 2 * v;
  qoRect left = glyphBox(font.glyph(336), bx - eighth->leftExtent - u, by);
  qoRect right = glyphBox(font.glyph(337), bx + eighth->rightExtent + u, by);
  EXPECT_GT(inkIn(left.x, left.y, left.width, left.height), 0);
  EXPECT_GT(inkIn(right.x, right.y, right.width, right.height), 0);
  EXPECT_LT(left.x + left.width, bx);
  EXPECT_GT(right.x, bx);
}

// The span items of a part over a bar range: each drawn along its piece
// from the record's origin, on its row.
TEST_F(qocRendererSymbols, SpanItemsDrawAlongTheirPieceOfTheRange) {
  makeScore({2}, 2);
  qocItem* cresc = qocItemFactory::instance()->createFromText("cresc");
  ASSERT_NE(nullptr, cresc);
  cresc->startBar = 1;
  cresc->startPos = 10;
  cresc->endBar = 2;
  cresc->endPos = 20;
  cresc->startRow = cresc->endRow = 9;
  part(1)->spanItems.append(cresc);
  cresc->updateSpanCache();
  qocDrawParams params;
  params.set(&font, &data, 5, 0, kWidth, kHeight, 1, 0, score->bars.count() - 1);
  ASSERT_TRUE(renderer.drawSpanItems(&surface, params));
  int left = 5 + bar(1)->layoutXStart + 10 * u;
  int right = 5 + bar(2)->layoutXStart + 20 * u;
  int y = staffY() + 9 * v;
  qoRect ink = inkBox();
  ASSERT_GT(ink.width, 0);
  EXPECT_GE(ink.x, left - 1);
  EXPECT_LE(ink.x + ink.width, right + 2);
  EXPECT_GT(ink.width, (right - left) * 9 / 10);
  EXPECT_LE(std::abs(ink.y + ink.height / 2 - y), v);
  // A range that ends before the item draws nothing.
  clear();
  params.set(&font, &data, 5, 0, kWidth, kHeight, 1, 0, 0);
  ASSERT_TRUE(renderer.drawSpanItems(&surface, params));
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));
}

// A quarter note's stem is a column of the stem width from where the font
// attaches it to the chord's stem end, in the line colour.
TEST_F(qocRendererSymbols, StemsRunFromTheHeadToTheChordsStemEnd) {
  drawOneBar({note(4, 2, 4), note(20, -3, 4, "\tdir=d")});
  std::vector<std::pair<const qocNoteChord*, int>> chords;
  for (int g = 0; g < groups(1, 1).count(); ++g)
    for (int c = 0; c < group(g)->chords.count(); ++c)
      chords.push_back({group(g)->chords.get(c), group(g)->shape.direction});
  ASSERT_EQ(2u, chords.size());
  for (const auto& entry : chords) {
    const qocNoteChord& chord = *entry.first;
    int direction = entry.second;
    SCOPED_TRACE(chord.highestRow);
    int x = 0, headY = 0;
    stemPoint(x, headY, chord, direction);
    int endY = staffY() + chord.stemEnd(direction) * v;
    std::vector<int> rows = lineRowsAt(x);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::min(headY, endY), rows.front());
    EXPECT_EQ((size_t)std::abs(endY - headY), rows.size());
    EXPECT_EQ(0, lineIn(x + font.stemWidth, 0, 1, kHeight));
  }
}

// A lone eighth and a lone sixteenth carry their own flag glyph at the
// stem's end; a quarter none.
TEST_F(qocRendererSymbols, FlagsStandAtTheStemEndOfEighthsAndShorter) {
  const int values[] = {4, 8, 16};
  for (int value : values) {
    SCOPED_TRACE(value);
    TearDown();
    SetUp();
    drawOneBar({note(10, 1, value)});
    ASSERT_EQ(1, groups(1, 1).count());
    const qocNoteChord& chord = *group(0)->chords.get(0);
    int direction = group(0)->shape.direction;
    int x = 0, headY = 0;
    stemPoint(x, headY, chord, direction);
    int endY = staffY() + chord.stemEnd(direction) * v;
    qoGlyphMetrics* head = font.noteGlyph(2, value);
    qoRect headBox = glyphBox(head, barX() + chord.columnX, staffY() + v);
    qoRect ink = inkBox();
    qoGlyphMetrics* flag = font.flagGlyph(value, direction, 0);
    if (!flag) {
      EXPECT_TRUE(inside(ink, headBox));
      continue;
    }
    const qoPoint& anchor = direction == 1 ? flag->anchor2 : flag->anchor1;
    qoRect flagBox = glyphBox(flag, x - anchor.x, endY - anchor.y);
    // All ink belongs to the head or the flag, and the flag shows.
    qoRect both(std::min(headBox.x, flagBox.x), std::min(headBox.y, flagBox.y), 0, 0);
    both.width = std::max(headBox.x + headBox.width, flagBox.x + flagBox.width) - both.x;
    both.height = std::max(headBox.y + headBox.height, flagBox.y + flagBox.height) - both.y;
    EXPECT_TRUE(inside(ink, both));
    int aboveHead = flagBox.y < headBox.y ? inkIn(flagBox.x, flagBox.y, flagBox.width,
                                                  headBox.y - flagBox.y)
                                            : inkIn(flagBox.x, headBox.y + headBox.height,
                                                    flagBox.width, flagBox.height);
    EXPECT_GT(aboveHead, 0);
  }
}

// A stroke-head eighth carries the stroke flag, as the note item draws
// it: the flag glyph of the chord's flag variant stands at the stem's end,
// not the plain one; a rest chord has no stem and so no flag.
TEST_F(qocRendererSymbols, StrokeHeadsCarryTheStrokeFlag) {
  drawOneBar({note(10, 1, 8, "\thead=stroke")});
  ASSERT_EQ(1, groups(1, 1).count());
  const qocNoteChord& chord = *group(0)->chords.get(0);
  ASSERT_EQ(1, chord.flagVariant());
  ASSERT_FALSE(chord.noStem());
  for (int direction : {-1, 1}) {
    SCOPED_TRACE(direction);
    clear();
    ASSERT_TRUE(renderer.drawStem(&surface, barX(), staffY(), chord, 0, direction, &font, kInk,
                                  kLine));
    int x = 0, headY = 0;
    stemPoint(x, headY, chord, direction);
    const int endY = staffY() + chord.stemEnd(direction) * v;
    qoGlyphMetrics* stroke = font.flagGlyph(8, direction, 1);
    ASSERT_NE(nullptr, stroke);
    const qoPoint& anchor = direction == 1 ? stroke->anchor2 : stroke->anchor1;
    const qoRect expected = glyphBox(stroke, x - anchor.x, endY - anchor.y);
    const qoRect ink = inkBox();
    ASSERT_GT(ink.width, 0);
    EXPECT_TRUE(inside(ink, expected));
    // The ink fills the stroke flag's box (glyphBox keeps a pixel round
    // it). With the stem down the plain flag is another glyph, whose box
    // the ink does not fill (with the stem up both forms are one shape).
    auto fills = [&](const qoRect& box) {
      return std::abs(ink.x - (box.x + 1)) <= 1 && std::abs(ink.y - (box.y + 1)) <= 1 &&
             std::abs(ink.width - (box.width - 2)) <= 1 &&
             std::abs(ink.height - (box.height - 2)) <= 1;
    };
    EXPECT_TRUE(fills(expected));
    qoGlyphMetrics* plain = font.flagGlyph(8, direction, 0);
    ASSERT_NE(nullptr, plain);
    const qoPoint& at = direction == 1 ? plain->anchor2 : plain->anchor1;
    const qoRect plainBox = glyphBox(plain, x - at.x, endY - at.y);
    if (direction == 1) { EXPECT_FALSE(fills(plainBox)); }
  }

  TearDown();
  SetUp();
  drawOneBar({"rest\tix=10\tlen=8"});
  const qocNoteChord& rest = *group(0)->chords.get(0);
  ASSERT_TRUE(rest.noStem());
  clear();
  ASSERT_TRUE(renderer.drawStem(&surface, barX(), staffY(), rest, 0, -1, &font, kInk, kLine));
  EXPECT_EQ(0, lineIn(0, 0, kWidth, kHeight));
  EXPECT_EQ(0, inkIn(0, 0, kWidth, kHeight));
}

// Line pixels per column between the first and the last stem of a beamed
// segment, away from every stem column.
class qocRendererBeams : public qocRendererSymbols {
protected:
  // The beam's ends as the group gives them, and the thickness.
  void beamLine(const qocBeamSegment& segment, qoPoint& start, qoPoint& end) {
    ASSERT_TRUE(group(0)->beamEnds(start, end, barX(), staffY(), segment, &font));
  }
  int thickness() {
    int width = 0, gap = 0, extra = 0;
    font.beamMetrics(width, gap, extra, 8);
    return width;
  }
  int gap() {
    int width = 0, g = 0, extra = 0;
    font.beamMetrics(width, g, extra, 8);
    return g;
  }
  // Line pixels in the column, in the band of rows the beams can take.
  int beamPixelsAt(int x, int top, int bottom) { return lineIn(x, top, 1, bottom - top + 1); }
  std::vector<int> stemXs() {
    std::vector<int> xs;
    const qocBeamGroup& g = *group(0);
    for (int i = 0; i < g.chords.count(); ++i) {
      int x = 0, y = 0;
      stemPoint(x, y, *g.chords.get(i), g.shape.direction);
      xs.push_back(x);
    }
    return xs;
  }
};

// Two beamed eighths: one beam of the font's thickness from stem to stem.
TEST_F(qocRendererBeams, AMainBeamIsAQuadrilateralOfTheBeamThickness) {
  drawOneBar({note(4, 3, 8), note(16, 1, 8)});
  ASSERT_EQ(1, groups(1, 1).count());
  const qocBeamShape& shape = group(0)->shape;
  ASSERT_EQ(1, shape.segments.count());
  ASSERT_FALSE(shape.segments.get(0)->unbeamed);
  qoPoint start, end;
  beamLine(*shape.segments.get(0), start, end);
  std::vector<int> stems = stemXs();
  int t = thickness();
  int top = std::min(start.y, end.y) - 2 * t;
  int bottom = std::max(start.y, end.y) + 2 * t;
  for (int x = stems[0] + 1; x < stems[1]; ++x) {
    int n = beamPixelsAt(x, top, bottom);
    EXPECT_GE(n, t - 1) << "x " << x;
    EXPECT_LE(n, t + 1) << "x " << x;
  }
  // Nothing beyond the stems.
  EXPECT_EQ(0, beamPixelsAt(stems[0] - 2, top, bottom));
  EXPECT_EQ(0, beamPixelsAt(stems[1] + 3, top, bottom));
  // The stems reach into the beam, and no flag is drawn.
  EXPECT_EQ(0, inkIn(0, top, kWidth, bottom - top + 1));
}

// An eighth and two sixteenths: the second beam joins the two sixteenths;
// a dotted eighth and a sixteenth: a stub of 2u ends at the sixteenth's
// stem.
TEST_F(qocRendererBeams, SecondaryBeamsAndStubsStandOneBeamAndGapFurtherIn) {
  const struct {
    std::vector<std::string> notes;
    int kind;
  } cases[] = {
      {{note(4, 1, 8), note(16, 1, 16), note(24, 1, 16)}, 0},
      {{note(4, 1, 8, "\tdot=1"), note(20, 1, 16)}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TearDown();
    SetUp();
    drawOneBar(c.notes);
    ASSERT_EQ(1, groups(1, 1).count());
    const qocBeamSegment& segment = *group(0)->shape.segments.get(0);
    ASSERT_EQ(1, segment.lines.count());
    const qocBeamLine& partial = *segment.lines.get(0);
    EXPECT_EQ(c.kind, partial.kind);
    EXPECT_EQ(1, partial.level);
    qoPoint start, end;
    beamLine(segment, start, end);
    std::vector<int> stems = stemXs();
    int t = thickness();
    int top = std::min(start.y, end.y) - 4 * t;
    int bottom = std::max(start.y, end.y) + 4 * t;
    // Level y is flat here (all notes on one row): two beams where the
    // partial runs, one elsewhere.
    int partialLeft = c.kind == 1 ? stems.back() - 2 * u : stems[1];
    int partialRight = stems.back();
    for (int x = stems[0] + 1; x < stems.back(); ++x) {
      if (x == stems[1] && stems.size() > 2) continue;
      // The partial's own end columns may go either way.
      if (x == partialLeft || x == partialRight) continue;
      bool two = x > partialLeft && x < partialRight;
      int n = beamPixelsAt(x, top, bottom);
      EXPECT_GE(n, (two ? 2 : 1) * t - 1) << "x " << x;
      EXPECT_LE(n, (two ? 2 : 1) * t + 1) << "x " << x;
    }
    // The second beam lies one thickness and gap towards the heads.
    int x = (partialLeft + partialRight) / 2;
    int direction = segment.direction;
    int inner = direction == -1 ? start.y + t + gap() : start.y - t - gap() - t;
    EXPECT_GE(lineIn(x, inner, 1, t), t - 1);
  }
}

// Eighth triplets carry their number over the beam; quarter triplets a
// bracket in two pieces around it.
TEST_F(qocRendererBeams, TupletsShowTheirNumberAndABracketWhereNeeded) {
  // A tuplet of three is written one value shorter: len 4 draws eighths.
  const struct {
    int len;
    bool bracket;
  } cases[] = {{4, false}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.len);
    TearDown();
    SetUp();
    drawOneBar({note(4, 1, c.len, "\tdiv=3"), note(14, 1, c.len, "\tdiv=3"),
                note(24, 1, c.len, "\tdiv=3")});
    ASSERT_EQ(1, groups(1, 1).count());
    const qocBeamGroup& g = *group(0);
    ASSERT_NE(nullptr, g.shape.bracket);
    EXPECT_EQ(3, g.division);
    EXPECT_EQ(c.bracket, g.shape.bracket->bracketShown != 0);
    qoPoint start, end;
    ASSERT_TRUE(g.beamEnds(start, end, barX(), staffY(), *g.shape.bracket, &font));
    int direction = g.shape.bracket->direction;
    int away = (2 + (c.bracket ? 1 : 0)) * v;
    int y1 = start.y + (direction == -1 ? -away : away);
    int mid = (start.x + end.x) / 2;
    qoGlyphMetrics* three = font.glyph(206);
    // The digit straddles the bracket line at the middle.
    int around = three->mapHeight + 2;
    EXPECT_GT(inkIn(mid - three->boxWidth, y1 - around, 2 * three->boxWidth, 2 * around), 0);
    // The bracket pieces: ink on the bracket line near both ends, none
    // there without a bracket.
    int nearStart = inkIn(start.x + u, y1 - 1, u, 3);
    int nearEnd = inkIn(end.x - 2 * u, y1 - 1, u, 3);
    if (c.bracket) {
      EXPECT_GT(nearStart, 0);
      EXPECT_GT(nearEnd, 0);
    } else {
      EXPECT_EQ(0, nearStart);
      EXPECT_EQ(0, nearEnd);
    }
  }
}

// A whole note has no stem and no flag; a tuplet number of 1 is not drawn.
TEST_F(qocRendererSymbols, WholeNotesHaveNoStemAndTupletOneNoNumber) {
  drawOneBar({note(4, 0, 1)});
  clear();
  const qocNoteChord& whole = *group(0)->chords.get(0);
  ASSERT_TRUE(renderer.drawStem(&surface, barX(), staffY(), whole, 3, -1, &font, kInk, kLine));
  EXPECT_EQ(0, lineIn(0, 0, kWidth, kHeight));
  // Its number still shows: only the stem and the flag go.
  EXPECT_GT(inkIn(0, 0, kWidth, kHeight), 0);

  TearDown();
  SetUp();
  drawOneBar({note(4, 0, 4)});
  clear();
  const qocNoteChord& quarter = *group(0)->chords.get(0);
  ASSERT_TRUE(renderer.drawStem(&surface, barX(), staffY(), quarter, 1, -1, &font, kInk, kLine));
  EXPECT_GT(lineIn(0, 0, kWidth, kHeight), 0);
  EXPECT_EQ(0, inkIn(0, 0, kWidth, kHeight));
}

// Ledger lines for one head: none on the staff, then one per two rows
// outside it; on a six-line staff they fall on odd rows.
TEST_F(qocRendererSymbols, LedgerLinesFollowTheStaffsLineRows) {
  makeScore({2, 2}, 1);
  part(2)->setStaffKind(4);
  layout();
  ASSERT_EQ(3, part(2)->lineCode);
  const struct {
    int partIndex, row;
    std::vector<int> lines;  // rows of the ledger lines
  } cases[] = {
      {1, -4, {}},        {1, -5, {}},        {1, -6, {-6}},    {1, -7, {-6}},
      {1, -8, {-8, -6}},  {1, 4, {}},         {1, 5, {}},       {1, 6, {6}},
      {1, 9, {6, 8}},     {2, -5, {}},        {2, -6, {}},      {2, -7, {-7}},
      {2, -9, {-9, -7}},  {2, 5, {}},         {2, 8, {7}},
  };
  qoGlyphMetrics* head = font.noteGlyph(2, 4);
  int length = head->mapWidth + 2 * (3 * u / 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.partIndex) + " " + std::to_string(c.row));
    clear();
    int x = 300;
    int y = part(c.partIndex)->staffTopA;
    ASSERT_TRUE(renderer.drawLedgerLines(&surface, x, y, part(c.partIndex), c.row, 2, 4, -1, &font,
                                         kLine));
    std::vector<int> expected;
    for (int r : c.lines) expected.push_back(y + r * v - font.ledgerLineWidth / 2);
    EXPECT_EQ(expected, ledgerYs(x));
    if (!c.lines.empty()) {
      // Each line is the head's width and 3u/4 either side, centred on x.
      EXPECT_EQ(length * (int)c.lines.size(), lineIn(0, 0, kWidth, kHeight));
      EXPECT_EQ(x - length / 2, lineBox().x);
    }
  }
}

// A whole rest above the staff gets one short line two rows above its own
// row, a half rest one on its row; quarter rests and rests on the staff
// none.
TEST_F(qocRendererSymbols, RestsOutsideTheStaffGetOneLedgerStub) {
  makeScore({2}, 1);
  const struct {
    int value, row, lineRow;  // lineRow 99: none
  } cases[] = {{1, -5, -7}, {1, 0, 99}, {1, 7, 5}, {2, -6, -6}, {2, 0, 99}, {4, -8, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.row));
    clear();
    int x = 300, y = staffY();
    ASSERT_TRUE(
        renderer.drawLedgerStub(&surface, x, y, c.row, c.value, part(1), &font, kLine));
    if (c.lineRow == 99) {
      EXPECT_EQ(0, lineIn(0, 0, kWidth, kHeight));
      continue;
    }
    qoRect line = lineBox();
    EXPECT_EQ(y + c.lineRow * v - font.ledgerLineWidth / 2, line.y);
    EXPECT_EQ(font.ledgerLineWidth, line.height);
    EXPECT_EQ(font.restGlyph(c.value)->boxWidth, line.width);
  }
}

// A bar of notes and rests draws nothing through its items (they come from
// the note groups); other items stand at their column and row, the current
// one in the second mark colour and a print-control item in its own.
TEST_F(qocRendererSymbols, BarItemsSkipNotesAndTakeTheirColours) {
  data.markColour2 = RGB(0, 160, 0);
  data.printControlColour = RGB(0, 96, 96);
  makeScore({2}, 1);
  place(1, 1, note(4, 0, 4));
  place(1, 1, "rest\tix=14\tiy=0\tlen=4");
  qoPtrList<qocItem*> items = part(1)->bar(1)->items;
  ASSERT_EQ(2, items.count());
  for (int i = 0; i < items.count(); ++i) ASSERT_TRUE(items.get(i)->isNoteOrRest());
  ASSERT_TRUE(renderer.drawBarItems(&surface, barX(), staffY(), bar(1)->layoutWidth, 1, 1, items,
                                    nullptr, &data, &font));
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));

  symbolTestBox plain(false), current(false), printControl(true);
  plain.startPos = 4;
  current.startPos = 14;
  printControl.startPos = 34;
  printControl.startRow = 2;
  qoPtrList<qocItem*> boxes;
  boxes.append(&plain);
  boxes.append(&current);
  boxes.append(&printControl);
  ASSERT_TRUE(renderer.drawBarItems(&surface, barX(), staffY(), bar(1)->layoutWidth, 1, 1, boxes,
                                    &current, &data, &font));
  const struct {
    qocItem* item;
    COLORREF colour;
  } expected[] = {{&plain, kInk}, {&current, data.markColour2}, {&printControl, data.printControlColour}};
  for (const auto& e : expected) {
    int x = barX() + e.item->startPos * u, y = staffY() + e.item->startRow * v;
    EXPECT_EQ(25, colourIn(e.colour, x - 2, y - 2, 5, 5));
  }
  EXPECT_NE(data.markColour2, kInk);
  EXPECT_NE(data.printControlColour, kInk);
  EXPECT_EQ(75, markedIn(0, 0, kWidth, kHeight));
}

// The bar content: staff lines of the part's style, its note groups and its
// items, all on the bar's place.
TEST_F(qocRendererSymbols, BarContentDrawsStaffGroupsAndItems) {
  makeScore({2}, 1);
  place(1, 1, note(10, 0, 4));
  place(1, 1, "clef.f\tix=2\tiy=0");
  layout();
  qocPartBar* content = part(1)->bar(1);
  ASSERT_TRUE(renderer.drawBarContent(&surface, barX(), staffY(), bar(1)->layoutWidth, 1, 1,
                                      content, part(1), bar(1), nullptr, &data, &font));
  // Five staff lines across the bar.
  int lines = 0;
  for (int y = staffY() - 5 * v; y <= staffY() + 5 * v; ++y)
    if (lineIn(barX() + 100, y, 1, 1) > 0 && lineIn(barX() + bar(1)->layoutWidth - 2, y, 1, 1) > 0)
      ++lines;
  EXPECT_EQ(5, lines);
  // The note head and the clef in ink.
  const qocNoteChord& chord = *groups(1, 1).get(0)->chords.get(0);
  EXPECT_GT(inkIn(barX() + chord.columnX - 2, staffY() - 1, 5, 3), 0);
  EXPECT_GT(inkIn(barX(), staffY() - 6 * v, 6 * u, 12 * v), 0);
}

// A drum part's two voices: stems up and down, heads of the stroke shapes
// in their boxes.
TEST_F(qocRendererSymbols, ADrumPartDrawsBothVoices) {
  makeScore({3}, 1);
  place(1, 1, note(4, -3, 4, "\tdir=u"));
  place(1, 1, note(4, 3, 4, "\tdir=d"));
  place(1, 1, note(16, 0, 4, "\thead=stroke"));
  layout();
  drawGroupsOf(1, 1);
  std::vector<int> directions;
  for (int g = 0; g < groups(1, 1).count(); ++g) {
    const qocBeamGroup& grp = *groups(1, 1).get(g);
    directions.push_back(grp.shape.direction);
    for (int c = 0; c < grp.chords.count(); ++c) {
      const qocNoteChord& chord = *grp.chords.get(c);
      for (int m = 0; m < chord.members.count(); ++m) {
        const qocNoteChordMember& head = *chord.members.get(m);
        qoGlyphMetrics* glyph = font.noteGlyph(head.headKind, chord.writtenValue);
        ASSERT_NE(nullptr, glyph);
        int hx = barX() + chord.columnX, hy = staffY() + head.row * v;
        EXPECT_GT(inkIn(hx - 2, hy - 1, 5, 3), 0) << "row " << head.row;
      }
      int x = 0, y = 0;
      stemPoint(x, y, chord, grp.shape.direction);
      EXPECT_GT(lineIn(x, 0, 1, kHeight), 2 * v);
    }
  }
  EXPECT_NE(directions.end(), std::find(directions.begin(), directions.end(), -1));
  EXPECT_NE(directions.end(), std::find(directions.begin(), directions.end(), 1));
}

// An item drawn on its own: at its column and row in the given bar, a note
// with its ledger lines; an index outside the score draws nothing.
TEST_F(qocRendererSymbols, AnItemDrawsAtItsPlaceWithItsLedgerLines) {
  makeScore({2}, 2);
  qocItemNote item;
  item.startPos = 10;
  item.startRow = -8;
  ASSERT_TRUE(renderer.drawItem(&surface, 0, 0, 1, 2, &item, &font, kLine));
  int x = bar(2)->layoutXStart + 10 * u;
  // Beside the head, where only the ledger lines reach.
  std::vector<int> ledgers = ledgerYs(x - 7);
  ASSERT_EQ(2u, ledgers.size());
  EXPECT_EQ(staffY() - 8 * v, ledgers[0]);
  EXPECT_GT(markedIn(x - 3, staffY() - 8 * v - 2, 7, 5), 0);

  clear();
  EXPECT_FALSE(renderer.drawItem(&surface, 0, 0, 9, 2, &item, &font, kInk));
  EXPECT_FALSE(renderer.drawItem(&surface, 0, 0, 1, 40, &item, &font, kInk));
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));
}

// The cursor's input item, or the paste list in its place.
TEST_F(qocRendererSymbols, InputItemsAreTheCursorsItemOrThePasteList) {
  makeScore({2}, 1);
  qocItemNote* input = new qocItemNote();
  input->startPos = 10;
  manager.cursor.item = input;
  ASSERT_TRUE(renderer.drawInputItems(&surface, 0, 0, 1, 1, &font, kLine));
  int x = barX() + 10 * u;
  EXPECT_GT(markedIn(x - 3, staffY() + v - 2, 7, 5), 0);

  clear();
  symbolTestBox a(false), b(false);
  a.startPos = 20;
  b.startPos = 30;
  manager.pasteList.append(&a);
  manager.pasteList.append(&b);
  ASSERT_TRUE(renderer.drawInputItems(&surface, 0, 0, 1, 1, &font, kLine));
  EXPECT_EQ(50, colourIn(kLine, 0, 0, kWidth, kHeight));
  EXPECT_EQ(0, markedIn(x - 3, staffY() + v - 2, 7, 5));
  manager.pasteList.clear();
}

// A placed measure rest's bar runs across its bar, kept off the bar lines
// by the font's margin, not just under its count.
TEST_F(qocRendererSymbols, AMeasureRestSpansItsBar) {
  makeScore({2}, 1);
  ASSERT_NE(place(1, 1, "rest.mes\tix=0\tiy=0\tcnt=12"), nullptr);
  layout();
  qoPtrList<qocItem*> items = part(1)->bar(1)->items;
  ASSERT_TRUE(renderer.drawBarItems(&surface, barX(), staffY(), bar(1)->layoutWidth, 1, 1, items,
                                    nullptr, &data, &font));
  qoRect across = boxOf([this](COLORREF c) { return !isPaper(c); }, 0, staffY(), kWidth, 1);
  const int margin = font.multiRestValue1;
  EXPECT_EQ(across.x, barX() + margin);
  EXPECT_EQ(across.width, 50 * u - 2 * margin);
}

// Digit strings of the music font: measured and drawn glyph by glyph.
TEST_F(qocRendererSymbols, NumbersAreDrawnFromTheDigitGlyphs) {
  qoSize size;
  ASSERT_TRUE(renderer.measureNumber(size, "12x", &font, 203));
  EXPECT_EQ(font.glyph(204)->boxWidth + font.glyph(205)->boxWidth, size.width);
  EXPECT_EQ(std::max(font.glyph(204)->mapHeight, font.glyph(205)->mapHeight), size.height);
  ASSERT_TRUE(renderer.drawNumber(&surface, 400, 100, "12", &font, 203, kInk, 2, 5));
  qoRect ink = inkBox();
  EXPECT_LE(ink.x + ink.width, 401);
  EXPECT_GE(ink.x, 400 - size.width - 1);
  EXPECT_GE(ink.y, 99);
}

}  // namespace
