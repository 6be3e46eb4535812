// The page renderer's lyrics (syllables, hyphens, the lyric cursor) and the
// edit overlays of the score screen (marks, selection box, cursors, dragged
// and pasted items). Texts are checked by their ink boxes.
#include "qocRenderScene.h"

#include <memory>
#include <vector>

#include "imgData.h"
#include "qocClipBuffer.h"
#include "qocClipItem.h"
#include "qocClipLyric.h"
#include "qocDragItem.h"
#include "qocDragLyric.h"
#include "qocItemGrip.h"
#include "qocLyricContinuation.h"
#include "qocPasteItem.h"
#include "qocPasteLyric.h"
#include "qocScaledSize.h"
#include "qocScorePosition.h"
#include "qocSpanEndHit.h"

namespace {

// A filled 5 x 5 square around the item's point.
class lyricTestBox : public qocItem {
public:
  lyricTestBox() { typeCode = 35; }
  int draw(imgData& drawing, int x, int y, qocDrawFontBase*) override {
    drawing.clear();
    drawing.addFilledRect(x - 2, y - 2, 5, 5);
    return 0;
  }
  qocItem* clone() const override { return new lyricTestBox(); }
};

// The cursor overlay is the screen's; the test reaches it directly.
class overlayRenderer : public qocPageRenderer {
public:
  using qocPageRenderer::drawCursorOverlay;
};

class qocRendererLyrics : public qocRenderScene {
protected:
  static constexpr COLORREF kMark = RGB(200, 0, 200);
  static constexpr COLORREF kMark2 = RGB(0, 120, 120);
  static constexpr COLORREF kSelection = RGB(0, 200, 0);

  void SetUp() override {
    qocRenderScene::SetUp();
    data.markColour = kMark;
    data.markColour2 = kMark2;
    data.selectionColour = kSelection;
  }

  // The copies of a clipboard buffer: the test box and the syllable "た"
  // of verse 1.
  void copyBoxAndSyllable(qocClipBuffer& buffer) {
    qocClipItem* copy = new qocClipItem();
    copy->item = new lyricTestBox();
    buffer.items.append(copy);
    qocClipLyric* sung = new qocClipLyric();
    qocScorePosition* text = new qocScorePosition();
    text->setText("た");
    sung->lyric = text;
    sung->line = 1;
    buffer.lyrics.append(sung);
  }
  // Their placement: the box at each {bar, tick, row} of the first shown
  // part, the syllable at tick 6 of bar 1 on verse 1.
  void placeBoxesAndSyllable(qocClipBuffer& buffer, std::vector<std::array<int, 3>> places) {
    qocClipItem* copy = buffer.items.get(0);
    qocClipLyric* sung = buffer.lyrics.get(0);
    for (const auto& at : places) {
      qocPasteItem* placed = new qocPasteItem();
      placed->partPosition = 0;
      placed->bar = at[0];
      placed->tick = at[1];
      placed->row = at[2];
      placed->item = copy->item;
      placed->source = copy;
      buffer.placedItems.append(placed);
    }
    qocPasteLyric* placedLyric = new qocPasteLyric();
    placedLyric->partPosition = 0;
    placedLyric->bar = 1;
    placedLyric->tick = 6;
    placedLyric->line = 1;
    placedLyric->lyric = sung->lyric;
    placedLyric->source = sung;
    buffer.placedLyrics.append(placedLyric);
  }

  // One normal part with lyrics of `verses` lines over `bars` bars.
  void makeLyricScore(int verses, int bars = 2) {
    makeScore({2}, bars);
    part(1)->showLyrics = 1;
    part(1)->lyricLines = verses;
    layout();
  }
  // A syllable placed through the score; join 2 owes hyphens to the next.
  qocScorePositionBase* syllable(int barIndex, int tick, int verse, const char* text,
                                 int join = 0) {
    qocScorePosition entry;
    entry.setText(text);
    entry.startBar = entry.endBar = entry.cursorBar = barIndex;
    entry.startTick = entry.endTick = entry.cursorTick = tick;
    entry.row = verse;
    entry.joinKind = join;
    qocScorePositionBase* placed = score->placeLyric(1, barIndex, &entry);
    EXPECT_NE(nullptr, placed);
    return placed;
  }
  void drawRow() {
    ASSERT_TRUE(renderer.drawStaffRow(&surface, 0, 0, kWidth, kHeight, 0, 0,
                                      score->bars.count() - 1, nullptr, &data, &font));
  }
  // The size of a text in the lyric font.
  qoSize lyricSize(const char* text) {
    HFONT previous = surface.createFontFace("ＭＳ Ｐゴシック", 12, 0, 0, 1);
    qoSize size = surface.textSize(text);
    surface.setFontHandle(previous);
    return size;
  }
  int lyricTop() { return part(1)->lyricTop; }
  int textLine(int verse) { return lyricTop() + 24 + 27 * verse; }
  int columnX(int barIndex, int tick) { return bar(barIndex)->layoutXStart + tick * u; }
  // The text box a syllable takes: at its column, bottom on its line.
  qoRect textBox(int barIndex, int tick, int verse, const char* text) {
    qoSize size = lyricSize(text);
    return qoRect(columnX(barIndex, tick), textLine(verse) - size.height, size.width,
                  size.height);
  }
  static qoRect grown(const qoRect& r, int by) {
    return qoRect(r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by);
  }
  // Separate runs of ink columns in the box.
  int inkRuns(int x, int y, int w, int h) {
    int runs = 0;
    bool in = false;
    for (int i = x; i < x + w; ++i) {
      bool ink = inkIn(i, y, 1, h) > 0;
      if (ink && !in) ++runs;
      in = ink;
    }
    return runs;
  }
};

// Two verses: every syllable's ink stands in its own text box, at its
// column, with its bottom on its verse's line.
TEST_F(qocRendererLyrics, SyllablesOfTwoVersesStandOnTheirLines) {
  makeLyricScore(2);
  // Only the texts: the slurs over two kana are drawn with the automatic
  // slurs (RangesAndKanaSyllablesDrawTheirSlursAndConnectors).
  score->autoLyricSlurs = 0;
  syllable(1, 4, 0, "あい");
  syllable(1, 4, 1, "かき");
  syllable(2, 10, 0, "さ");
  layout();
  drawRow();
  const struct {
    int barIndex, tick, verse;
    const char* text;
  } cases[] = {{1, 4, 0, "あい"}, {1, 4, 1, "かき"}, {2, 10, 0, "さ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    qoRect box = textBox(c.barIndex, c.tick, c.verse, c.text);
    qoRect search = grown(box, 6);
    qoRect ink = inkBox(search.x, search.y, search.width, search.height);
    ASSERT_GT(ink.width, 0);
    EXPECT_TRUE(inside(ink, grown(box, 1)))
        << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height << " in " << box.x
        << "," << box.y << " " << box.width << "x" << box.height;
    // Most of the box is covered from left to right.
    EXPECT_GT(ink.width, box.width / 2);
  }
  // Nothing else in the lyric band.
  int inBoxes = 0;
  for (const auto& c : cases) {
    qoRect box = grown(textBox(c.barIndex, c.tick, c.verse, c.text), 1);
    inBoxes += inkIn(box.x, box.y, box.width, box.height);
  }
  EXPECT_EQ(inkIn(0, lyricTop(), kWidth, kHeight - lyricTop()), inBoxes);
}

// A syllable owing hyphens gets them up to the next syllable of its verse,
// also in the next bar, and up to the row's end when it is the last.
TEST_F(qocRendererLyrics, HyphensRunToTheNextSyllableOrTheRowsEnd) {
  makeLyricScore(2, 3);
  syllable(1, 4, 0, "あ", 2);
  syllable(1, 40, 0, "い", 2);
  syllable(2, 30, 0, "う");
  syllable(3, 4, 1, "え", 2);
  layout();
  drawRow();
  qoSize dash = lyricSize("-");
  const int w = dash.width;
  struct {
    int fromX, toX, verse;
  } gaps[] = {
      {textBox(1, 4, 0, "あ").x + textBox(1, 4, 0, "あ").width, columnX(1, 40), 0},
      {textBox(1, 40, 0, "い").x + textBox(1, 40, 0, "い").width, columnX(2, 30), 0},
      {textBox(3, 4, 1, "え").x + textBox(3, 4, 1, "え").width,
       bar(3)->layoutXStart + bar(3)->layoutWidth, 1},
  };
  for (const auto& g : gaps) {
    SCOPED_TRACE(g.fromX);
    int gap = g.toX - g.fromX;
    int expected = gap / (2 * w);
    ASSERT_GT(expected, 0);
    int top = textLine(g.verse) - dash.height;
    EXPECT_EQ(expected, inkRuns(g.fromX + 1, top, gap - 1, dash.height));
  }
  // The third syllable owes nothing: nothing after it in its verse.
  int after = textBox(2, 30, 0, "う").x + textBox(2, 30, 0, "う").width + 1;
  EXPECT_EQ(0, inkIn(after, textLine(0) - dash.height, kWidth - after, dash.height));
}

// The hyphens of one continuation entry: none in a gap narrower than one,
// as many as fit two widths apart in state 2, one centred otherwise.
TEST_F(qocRendererLyrics, HyphenCountsFollowTheGap) {
  HFONT previous = surface.createFontFace("ＭＳ Ｐゴシック", 12, 0, 0, 1);
  qoSize dash = surface.textSize("-");
  const int w = dash.width;
  ASSERT_GT(w, 0);
  const struct {
    int state, gap, count;
  } cases[] = {{2, w - 1, 0}, {2, w, 1}, {2, 2 * w, 1}, {2, 5 * w, 2}, {2, 9 * w, 4},
               {0, 5 * w, 1}, {1, w - 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.gap));
    clear();
    qocLyricContinuation entry;
    entry.x = 100;
    entry.y = 100;
    entry.state = c.state;
    ASSERT_TRUE(entry.drawHyphens(&surface, 100 + c.gap, &font, kInk));
    EXPECT_EQ(c.count, inkRuns(0, 0, kWidth, kHeight));
    if (c.count > 0) {
      // The hyphens sit centred in the gap.
      qoRect ink = inkBox();
      int left = ink.x - 100, right = 100 + c.gap - (ink.x + ink.width);
      EXPECT_LE(std::abs(left - right), w + 1);
    }
  }
  surface.setFontHandle(previous);
}

// Slurs stand over the texts, connectors on the text line between a
// range's syllables: a range slurred by the score's automatic slurs, the
// same range with them off (its connector), a single syllable of two kana
// (a slur over its letters) and one of one kana (nothing).
TEST_F(qocRendererLyrics, RangesAndKanaSyllablesDrawTheirSlursAndConnectors) {
  const struct {
    const char* text;
    bool range, automatic;
    int over, between;  // ink above the texts, ink on the line between them
  } cases[] = {
      {"ら", true, true, 1, 0},
      {"ら", true, false, 0, 1},
      {"あい", false, true, 1, 0},
      {"ら", false, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.range ? " range" : "") + (c.automatic ? " auto" : ""));
    TearDown();
    SetUp();
    makeLyricScore(1, 3);
    score->autoLyricSlurs = c.automatic ? 1 : 0;
    qocScorePositionBase* first = syllable(1, 4, 0, c.text);
    syllable(2, 30, 0, "り");
    ASSERT_NE(first, nullptr);
    if (c.range) {
      first->endBar = 2;
      first->endTick = 30;
      first->endIndex = 0;
    }
    part(1)->rebuildPositionLists();
    layout();
    drawRow();
    int line = textLine(0);
    int top = line - font.textWidths.maxHeight;
    qoRect text = textBox(1, 4, 0, c.text);
    int from = c.range ? text.x + text.width + 2 : text.x;
    int to = c.range ? columnX(2, 30) - 2 : text.x + text.width;
    EXPECT_EQ(c.over > 0, inkIn(from, top - 20, to - from, 20) > 0);
    if (c.range) { EXPECT_EQ(c.between > 0, inkIn(from, top, to - from, line - top) > 0); }
  }
}

// The lyric under the pointer shows its handles in the second mark colour
// where its hit tests find them: its start letter and the end letter of its
// range filled, its cursor framed; no handles once the pointer leaves it.
TEST_F(qocRendererLyrics, TheHoveredLyricShowsItsHandlesWhereTheyAreHit) {
  makeLyricScore(1, 3);
  qocScorePositionBase* first = syllable(1, 8, 0, "はな");
  syllable(2, 30, 0, "り");
  ASSERT_NE(first, nullptr);
  first->startIndex = 1;
  first->endBar = 2;
  first->endTick = 30;
  first->endIndex = 0;
  first->cursorBar = 2;
  first->cursorTick = 40;
  part(1)->rebuildPositionLists();
  layout();
  qoRect box = textBox(1, 8, 0, "はな");
  manager.trackPointer(0, 0, box.x + 8, lyricTop() + 13);
  ASSERT_EQ(manager.hoverLyric, first);
  drawRow();
  int x = 0, y = 0;
  ASSERT_TRUE(first->letterAnchor(x, y, 0, 0, part(1), bar(1), 1, font));
  EXPECT_EQ(49, colourIn(kMark2, x - 3, y - 3, 7, 7));
  EXPECT_TRUE(first->hitLetter(1, 0, 0, x, y, part(1), font));
  qocScorePositionBase* end = part(1)->findPositionAt(2, 30, 0);
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(end->letterAnchor(x, y, 0, 0, part(1), bar(2), 0, font));
  EXPECT_EQ(49, colourIn(kMark2, x - 3, y - 3, 7, 7));
  EXPECT_TRUE(first->hitLetter(2, 0, 0, x, y, part(1), font));
  ASSERT_TRUE(first->cursorAnchor(x, y, 0, 0, part(1), font));
  EXPECT_EQ(24, colourIn(kMark2, x - 3, y - 3, 7, 7));
  EXPECT_TRUE(first->hitCursor(0, 0, x, y, part(1), font));
  EXPECT_EQ(49 + 49 + 24, colourIn(kMark2, 0, 0, kWidth, kHeight));

  manager.trackPointer(0, 0, 2, 2);
  ASSERT_EQ(manager.hoverLyric, nullptr);
  clear();
  drawRow();
  EXPECT_EQ(0, colourIn(kMark2, 0, 0, kWidth, kHeight));
}

// The continuation table has eight entries: a syllable of a verse beyond
// it is not drawn, even when the part has that many verses, nor one of a
// verse the part does not have.
TEST_F(qocRendererLyrics, VersesOutsideTheTableOrThePartAreNotDrawn) {
  const struct {
    int verses, verse;
    bool drawn;
  } cases[] = {{10, 7, true}, {10, 8, false}, {10, 9, false}, {2, 1, true}, {2, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.verses) + " " + std::to_string(c.verse));
    TearDown();
    SetUp();
    makeLyricScore(c.verses);
    syllable(1, 4, c.verse, "あ", 2);
    layout();
    drawRow();
    int band = lyricTop();
    EXPECT_EQ(c.drawn, inkIn(0, band, kWidth, kHeight - band) > 0);
  }
  // A damaged entry with a negative or a huge verse draws nothing either.
  clear();
  qocScorePosition damaged;
  damaged.setText("あ");
  for (int verse : {-1, 1000}) {
    damaged.row = verse;
    qocPartBar content;
    content.addLyric(damaged.clone());
    ASSERT_TRUE(renderer.drawLyrics(&surface, 0, 0, 100, 100, 200, 27, true, 0, 1, part(1),
                                    &content, &data, &font));
  }
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));
}

// The lyric cursor: "あ" with one verse, "2.あ" for the second of two; at
// the column, its text standing on the verse's line; nothing for a verse
// the part lacks or while a lyric is being typed.
TEST_F(qocRendererLyrics, TheLyricCursorShowsItsTextAtTheInputPoint) {
  const struct {
    int verses, verse;
    const char* text;
  } cases[] = {{1, 0, "あ"}, {2, 1, "2.あ"}, {3, 2, "3.あ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    makeLyricScore(c.verses);
    ASSERT_TRUE(renderer.drawLyricCursor(&surface, 0, 0, 1, 1, 12, c.verse, &font, kInk));
    qoSize size = lyricSize(c.text);
    int x = columnX(1, 12);
    int y = textLine(c.verse) - font.textWidths.maxHeight;
    qoRect ink = inkBox();
    ASSERT_GT(ink.width, 0);
    EXPECT_TRUE(inside(ink, qoRect(x - 1, y - 1, size.width + 2, size.height + 2)));
    // Wider than the bare "あ" when numbered.
    if (c.verses > 1) { EXPECT_GT(ink.width, lyricSize("あ").width); }
  }
  clear();
  EXPECT_TRUE(renderer.drawLyricCursor(&surface, 0, 0, 1, 1, 12, 3, &font, kInk));
  EXPECT_TRUE(renderer.drawLyricCursor(&surface, 0, 0, 1, 1, 12, -1, &font, kInk));
  qocScorePosition typing;
  manager.editingLyric = &typing;
  EXPECT_TRUE(renderer.drawLyricCursor(&surface, 0, 0, 1, 1, 12, 0, &font, kInk));
  manager.editingLyric = nullptr;
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));
  EXPECT_FALSE(renderer.drawLyricCursor(&surface, 0, 0, 1, 99, 12, 0, &font, kInk));
}

// The selection box is added: white stays white, black ink takes the
// selection colour; inset by half a unit; a box of one unit shows nothing.
TEST_F(qocRendererLyrics, TheSelectionBoxAddsItsColourInsideHalfAUnit) {
  surface.fillBox(100, 100, 20, 20, RGB(0, 0, 0), 0);
  qocScaledSize unit(4, 4);
  ASSERT_TRUE(renderer.drawSelectionBox(&surface, 10, 20, 80, 70, 60, 60, &data, unit));
  // The box: x 10 + 80 + 2 = 92, y 20 + 70 + 2 = 92, 56 x 56 (its edge
  // carries the focus frame).
  EXPECT_EQ(0, count(93, 93, 54, 54, [](COLORREF c) {
              return c != RGB(255, 255, 255) && c != kSelection;
            }));
  EXPECT_EQ(20 * 20, colourIn(kSelection, 100, 100, 20, 20));
  EXPECT_EQ(0, colourIn(kSelection, 0, 0, kWidth, 92));
  EXPECT_EQ(0, markedIn(0, 0, 91, kHeight));
  EXPECT_GT(markedIn(92, 92, 56, 1), 0);  // the focus frame

  clear();
  surface.fillBox(100, 100, 20, 20, RGB(0, 0, 0), 0);
  ASSERT_TRUE(renderer.drawSelectionBox(&surface, 0, 0, 96, 96, 4, 4, &data, unit));
  EXPECT_EQ(0, colourIn(kSelection, 0, 0, kWidth, kHeight));
  EXPECT_EQ(400, colourIn(RGB(0, 0, 0), 0, 0, kWidth, kHeight));
}

// Marks are 7 x 7 squares: filled, or framed; an entry's mark stands at its
// span end's place in the second mark colour, the grip's at its point
// moved by the scroll.
TEST_F(qocRendererLyrics, MarksAreSevenPixelSquaresAtTheirPoints) {
  makeScore({2}, 2);
  ASSERT_TRUE(renderer.drawMark(&surface, 50, 50, kMark, true));
  EXPECT_EQ(49, colourIn(kMark, 47, 47, 7, 7));
  EXPECT_EQ(49, colourIn(kMark, 0, 0, kWidth, kHeight));
  clear();
  ASSERT_TRUE(renderer.drawMark(&surface, 50, 50, kMark, false));
  EXPECT_EQ(24, colourIn(kMark, 47, 47, 7, 7));
  EXPECT_EQ(24, colourIn(kMark, 0, 0, kWidth, kHeight));

  clear();
  qocSpanEndHit hit;
  hit.partIndex = 1;
  hit.bar = 2;
  hit.position = 5;
  hit.row = -2;
  ASSERT_TRUE(renderer.drawEntryMark(&surface, 10, 0, &hit, &font, &data));
  int x = 10 + columnX(2, 5), y = part(1)->staffTopA - 2 * v;
  EXPECT_EQ(49, colourIn(kMark2, x - 3, y - 3, 7, 7));
  hit.partIndex = 7;
  clear();
  EXPECT_FALSE(renderer.drawEntryMark(&surface, 10, 0, &hit, &font, &data));
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));

  qocItemGrip grip;
  grip.gripPoint = qoPoint(100, 50);
  ASSERT_TRUE(renderer.drawPointMark(&surface, -20, -10, &grip, &font, &data));
  EXPECT_EQ(49, colourIn(kMark2, 77, 37, 7, 7));
}

// The cursor overlay follows the pointer through the edit manager: on a
// span item's start or end (found by the edit manager as the screen asks)
// a mark there; on a handle of the gripped item a mark at its start; off
// both the input cursor: a frame around a one-position input item
// (selection colour in input mode, the mark colour otherwise) or a mark on
// a two-position item's start, which it is dropped by; nothing while
// hidden.
TEST_F(qocRendererLyrics, CursorOverlaysFollowThePointerInTheirColours) {
  makeScore({2, 2}, 2);
  overlayRenderer overlay;
  std::unique_ptr<qocItem> slur(qocItemFactory::instance()->createFromText("slur"));
  ASSERT_NE(slur, nullptr);
  ASSERT_TRUE(slur->isSpan());
  ASSERT_TRUE(score->placeSpanItemWithUndo(2, 1, 10, 6, 30, 0, slur.get()));
  qocItem* span = part(2)->spanItems.get(part(2)->spanItems.count() - 1);
  layout();
  auto pointOf = [this](int partIndex, int barIndex, int tick, int row) {
    return qoPoint(columnX(barIndex, tick), part(partIndex)->staffTopA + row * v);
  };
  // The pointer in the middle of a column and row's cell.
  auto moveTo = [&](int partIndex, int barIndex, int tick, int row) {
    qoPoint at = pointOf(partIndex, barIndex, tick, row);
    manager.trackPointer(0, 0, at.x + u / 2, at.y + v / 2);
  };
  auto drawn = [&](COLORREF colour, const qoPoint& at) {
    clear();
    // False when it has nothing to draw.
    overlay.drawCursorOverlay(&surface, 0, 0, &data, &font);
    return colourIn(colour, at.x - 3, at.y - 3, 7, 7);
  };
  const qoPoint start = pointOf(2, span->startBar, span->startPos, span->startRow);
  const qoPoint end = pointOf(2, span->endBar, span->endPos, span->endRow);
  ASSERT_NE(start.x, end.x);

  const struct {
    int barIndex, tick, row;
    qoPoint at;
  } ends[] = {{span->startBar, span->startPos, span->startRow, start},
              {span->endBar, span->endPos, span->endRow, end}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.tick);
    moveTo(2, e.barIndex, e.tick, e.row);
    qocSpanEndHit hit;
    ASSERT_TRUE(manager.findSpanEnd(hit));
    EXPECT_EQ(hit.item, span);
    EXPECT_EQ(49, drawn(kMark, e.at));
    EXPECT_EQ(49, markedIn(0, 0, kWidth, kHeight));
  }
  // Moved off the end: no mark; a structural change lets go of one shown.
  moveTo(2, 2, 45, -8);
  EXPECT_EQ(0, drawn(kMark, end));
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));
  moveTo(2, span->endBar, span->endPos, span->endRow);
  qocSpanEndHit hit;
  ASSERT_TRUE(manager.findSpanEnd(hit));
  manager.endSelectionEdit();
  EXPECT_EQ(0, drawn(kMark, end));

  // A handle of the gripped span under the pointer.
  qocItemGrip grip;
  grip.setItem(2, span);
  grip.setGrip(1, qoPoint(end.x, end.y));
  moveTo(2, span->endBar, span->endPos + 2, span->endRow);
  manager.showHandle(grip);
  EXPECT_EQ(49, drawn(kMark, start));
  // Off the handle the grip lets go of it.
  grip.endDrag();
  manager.showHandle(grip);
  EXPECT_EQ(0, drawn(kMark, start));

  // The input cursor of a one-position item at the pointer, by edit mode.
  manager.setCursorItem(new lyricTestBox());
  moveTo(1, 2, 12, 3);
  qocItem* input = manager.cursor.item;
  ASSERT_NE(input, nullptr);
  qoPoint at = pointOf(1, manager.cursor.barIndex, input->startPos, input->startRow);
  const struct {
    int mode;
    COLORREF colour;
  } frames[] = {{1, kSelection}, {2, kMark}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.mode);
    manager.mode = f.mode;
    // The frame just around the item's 5 x 5 drawing.
    EXPECT_EQ(24, drawn(f.colour, at));
    EXPECT_EQ(24, markedIn(0, 0, kWidth, kHeight));
  }
  // A two-position input item shows the start it is dropped by.
  manager.mode = 1;
  manager.setCursorItem(qocItemFactory::instance()->createFromText("slur"));
  moveTo(1, 2, 12, 3);
  input = manager.cursor.item;
  ASSERT_NE(input, nullptr);
  at = pointOf(1, manager.cursor.barIndex, input->startPos, input->startRow);
  EXPECT_EQ(49, drawn(kMark, at));
  EXPECT_EQ(49, markedIn(0, 0, kWidth, kHeight));

  manager.cursorHidden = true;
  drawn(kMark, at);
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));
  manager.cursorHidden = false;
  manager.mode = 0;
  manager.setCursorItem(nullptr);
}

// Dragged items and lyrics in the mark colour: a point item at its entry's
// place, a conductor item on the first staff, a span item along its range
// with its held handle, a lyric at its column and verse.
TEST_F(qocRendererLyrics, DraggedItemsAndLyricsStandAtTheirPlacesInTheMarkColour) {
  makeLyricScore(2);
  lyricTestBox box, conductorBox;
  qoPtrList<qocDragItem*> items;
  qocDragItem point, conductor, hairpin;
  point.partIndex = 1;
  point.barIndex = 2;
  point.position = 15;
  point.row = 4;
  point.item = &box;
  conductor.partIndex = 0;
  conductor.barIndex = 1;
  conductor.position = 30;
  conductor.row = -9;
  conductor.item = &conductorBox;
  qocItem* cresc = qocItemFactory::instance()->createFromText("cresc");
  ASSERT_NE(nullptr, cresc);
  ASSERT_TRUE(cresc->isSpan());
  cresc->startBar = 1;
  cresc->startPos = 10;
  cresc->endBar = 1;
  cresc->endPos = 40;
  cresc->startRow = cresc->endRow = 8;
  cresc->updateSpanCache();
  hairpin.partIndex = 1;
  hairpin.barIndex = 1;
  hairpin.position = 10;
  hairpin.row = 8;
  hairpin.startSelected = 1;
  hairpin.item = cresc;
  items.append(&point);
  items.append(&conductor);
  items.append(&hairpin);
  ASSERT_TRUE(renderer.drawFloatingItems(&surface, 0, 0, kWidth, kHeight, 0,
                                         score->bars.count() - 1, items, &data, &font));
  qoPoint p(columnX(2, 15), part(1)->staffTopA + 4 * v);
  EXPECT_EQ(25, colourIn(kMark, p.x - 2, p.y - 2, 5, 5));
  qoPoint c(columnX(1, 30), part(1)->staffTopA - 9 * v);
  EXPECT_EQ(25, colourIn(kMark, c.x - 2, c.y - 2, 5, 5));
  // The hairpin between its ends, and its filled start handle.
  int hy = part(1)->staffTopA + 8 * v;
  int left = columnX(1, 10), right = columnX(1, 40);
  EXPECT_GT(colourIn(kMark, left + 10, hy - 2 * v, right - left - 20, 4 * v), 0);
  EXPECT_GE(colourIn(kMark, left - 3, hy - 3, 7, 7), 20);
  EXPECT_EQ(0, count(0, 0, kWidth, kHeight, [](COLORREF x) {
              return x != RGB(255, 255, 255) && x != kMark;
            }));
  delete cresc;

  clear();
  qocScorePosition sung;
  sung.setText("か");
  sung.startTick = 20;
  sung.row = 1;
  qocDragLyric lyric;
  lyric.partIndex = 1;
  lyric.barIndex = 2;
  lyric.lyric = &sung;
  qoPtrList<qocDragLyric*> lyrics;
  lyrics.append(&lyric);
  ASSERT_TRUE(renderer.drawFloatingLyrics(&surface, 0, 0, kWidth, kHeight, 0, 0, lyrics, &data,
                                          &font));
  qoRect text = textBox(2, 20, 1, "か");
  EXPECT_GT(colourIn(kMark, text.x - 1, text.y - 1, text.width + 2, text.height + 2), 0);
  EXPECT_EQ(markedIn(0, 0, kWidth, kHeight),
            markedIn(text.x - 1, text.y - 1, text.width + 2, text.height + 2));
}

// The copy buffer's trial placement, in the selection colour: items at
// their placed bar, column and row, lyrics at their verse; nothing without
// a placement.
TEST_F(qocRendererLyrics, PastedItemsAndLyricsStandAtThePlacementInTheSelectionColour) {
  makeLyricScore(2);
  qocClipBuffer& buffer = manager.clipBuffer;
  copyBoxAndSyllable(buffer);

  ASSERT_TRUE(renderer.drawPastedItems(&surface, 0, 0, &buffer, &data, &font));
  ASSERT_TRUE(renderer.drawPastedLyrics(&surface, 0, 0, &buffer, &data, &font));
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));

  // Two placements of the copy (the first part is shown first), one of the
  // lyric.
  placeBoxesAndSyllable(buffer, {{1, 10, 3}, {2, 4, 0}});

  ASSERT_TRUE(renderer.drawPastedItems(&surface, 0, 0, &buffer, &data, &font));
  qoPoint a(columnX(1, 10), part(1)->staffTopA + 3 * v);
  qoPoint b(columnX(2, 4), part(1)->staffTopA + 0 * v);
  EXPECT_EQ(25, colourIn(kSelection, a.x - 2, a.y - 2, 5, 5));
  EXPECT_EQ(25, colourIn(kSelection, b.x - 2, b.y - 2, 5, 5));
  EXPECT_EQ(50, markedIn(0, 0, kWidth, kHeight));

  clear();
  ASSERT_TRUE(renderer.drawPastedLyrics(&surface, 0, 0, &buffer, &data, &font));
  qoRect box = textBox(1, 6, 1, "た");
  qoRect ink = boxOf([](COLORREF c) { return c != RGB(255, 255, 255); });
  ASSERT_GT(ink.width, 0);
  EXPECT_TRUE(inside(ink, grown(box, 1)));
  EXPECT_GT(colourIn(kSelection, box.x, box.y, box.width, box.height), 0);
  buffer.clear();
}

// The placement's frame: one rectangle in the selection colour, two pixels
// clear of the placed items' drawings and the placed syllable's text, with
// nothing inside it; none without a placement.
TEST_F(qocRendererLyrics, ThePlacementFrameSurroundsEverythingPlaced) {
  makeLyricScore(2);
  qocClipBuffer& buffer = manager.clipBuffer;
  clear();
  ASSERT_TRUE(renderer.drawPlacementFrame(&surface, 0, 0, &buffer, &data, &font));
  EXPECT_EQ(0, markedIn(0, 0, kWidth, kHeight));

  copyBoxAndSyllable(buffer);
  placeBoxesAndSyllable(buffer, {{1, 10, 3}, {2, 4, -2}});

  qoPoint a(columnX(1, 10), part(1)->staffTopA + 3 * v);
  qoPoint b(columnX(2, 4), part(1)->staffTopA - 2 * v);
  qoRect lyricBox = textBox(1, 6, 1, "た");
  int left = std::min(std::min(a.x, b.x) - 2, lyricBox.x);
  int top = std::min(std::min(a.y, b.y) - 2, lyricBox.y);
  int right = std::max(std::max(a.x, b.x) + 2, lyricBox.x + lyricBox.width - 1);
  int bottom = std::max(std::max(a.y, b.y) + 2, lyricBox.y + lyricBox.height - 1);
  qoRect expected(left - 2, top - 2, right - left + 5, bottom - top + 5);

  clear();
  ASSERT_TRUE(renderer.drawPlacementFrame(&surface, 0, 0, &buffer, &data, &font));
  qoRect frame = boxOf([](COLORREF c) { return c == kSelection; });
  EXPECT_EQ(frame.x, expected.x);
  EXPECT_EQ(frame.y, expected.y);
  EXPECT_EQ(frame.width, expected.width);
  EXPECT_EQ(frame.height, expected.height);
  // A hollow rectangle, and nothing else drawn.
  const int border = 2 * (frame.width + frame.height) - 4;
  EXPECT_EQ(border, colourIn(kSelection, frame.x, frame.y, frame.width, frame.height));
  EXPECT_EQ(border, markedIn(0, 0, kWidth, kHeight));

  // What the placement draws lies within the frame and touches no side.
  clear();
  ASSERT_TRUE(renderer.drawPastedItems(&surface, 0, 0, &buffer, &data, &font));
  ASSERT_TRUE(renderer.drawPastedLyrics(&surface, 0, 0, &buffer, &data, &font));
  qoRect ink = boxOf([this](COLORREF c) { return !isPaper(c); });
  ASSERT_GT(ink.width, 0);
  EXPECT_TRUE(inside(ink, grown(frame, -1)));
  buffer.clear();
}

// The hover frame: a frame around the text of the lyric the pointer is
// on, as the edit manager finds it; none once the pointer leaves it or the
// lyric is removed.
TEST_F(qocRendererLyrics, TheHoverFrameSurroundsTheSyllableUnderThePointer) {
  makeLyricScore(2);
  qocScorePositionBase* hovered = syllable(2, 8, 1, "はな");
  ASSERT_NE(hovered, nullptr);
  layout();
  qoRect box = textBox(2, 8, 1, "はな");
  // On the text clear of its handle, which stands at its anchor.
  const int onX = box.x + 8, onY = lyricTop() + 27 + 13;
  auto framed = [&]() {
    clear();
    EXPECT_TRUE(renderer.drawCellFrame(&surface, 0, 0, &font, kMark));
    return colourIn(kMark, 0, 0, kWidth, kHeight);
  };

  manager.trackPointer(0, 0, onX, onY);
  EXPECT_EQ(2 * (box.width + box.height) - 4, framed());
  EXPECT_EQ(box.width, colourIn(kMark, box.x, box.y, box.width, 1));
  EXPECT_EQ(box.height, colourIn(kMark, box.x, box.y, 1, box.height));

  // The other verse's line of the same column holds nothing.
  manager.trackPointer(0, 0, onX, onY - 27);
  EXPECT_EQ(0, framed());

  manager.trackPointer(0, 0, onX, onY);
  ASSERT_GT(framed(), 0);
  ASSERT_TRUE(score->removeLyricWithUndo(1, 2, 8, 1));
  EXPECT_EQ(0, framed());
}

}  // namespace
