/*
 * Checks how a line of lyrics is drawn and measured by reading back the calls it makes on a
 * recording surface. The fixture builds syllables with known extents, hands them to one shared
 * line, draws, and then compares text positions, fonts and dashed lines found in the surface's
 * log. Expected positions rest on hyphen and parenthesis widths measured in SetUp, so the surface
 * has to be in that same font whenever they are used. The last tests call the extender, the font's
 * measuring and the lane grouping directly.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qoFontDesc.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutLyricLine.h"
#include "qocLayoutObjectList.h"
#include "qocLayoutSyllable.h"

namespace {

// Records when the font changes among the drawing calls.
class FontPaper : public RecordingBitmap {
public:
  FontPaper() : RecordingBitmap(600, 200) {}
  bool setFontScaled(const qoFontSpec& spec, double scale) override {
    // The base call runs first and its result is handed back unchanged, so the recording does not
    // alter what the line sees.
    const bool ok = RecordingBitmap::setFontScaled(spec, scale);
    char text[96];
    snprintf(text, sizeof text, "setFontScaled %s %d %.2f", spec.face.text(), spec.points, scale);
    log.push_back(text);
    // The log text carries only face, points and scale, so weight and italic are kept apart for
    // the style test.
    weight = spec.weight;
    italic = spec.italic;
    return ok;
  }
  bool releaseFont() override {
    log.push_back("releaseFont");
    return RecordingBitmap::releaseFont();
  }
  int weight = -1;  // of the last font chosen
  int italic = -1;
};

// Syllables 20 wide (10 each side of their anchor, 8 high) in one bar at
// x 100, drawn on a recorded surface; lyric line origin (0, 50).
class qocLayoutLyricLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    bar.startX = 100;
    bars.append(&bar);
    // The font must be set before the three widths are taken; they hold for Arial 12 only.
    paper.setFontFace("Arial", 12, 0, 0, 0);
    dash = paper.textSize(qoStr("-")).width;
    open = paper.textSize(qoStr("(")).width;
    close = paper.textSize(qoStr(")")).width;
    // A test below divides by twice this width, and a fatal failure in SetUp keeps the test body
    // from running.
    ASSERT_GT(dash, 0);
    line.ascent = 8;
  }
  // In these tests a join of 2 owes a hyphen to the next syllable, 1 goes with an extender and 0
  // owes nothing. The returned placement is the one the line holds, so a test may still change it
  // before drawing.
  qocItemPlacement* syllable(int x, const char* text, int join = 0, int lane = 0) {
    auto column = std::make_unique<qocLayoutColumn>();
    column->x = x;
    auto item = std::make_unique<qocLayoutSyllable>();
    item->entry.setText(text);
    item->entry.joinKind = join;
    item->entry.row = lane;
    auto p = std::make_unique<qocItemPlacement>();
    p->item = item.get();
    p->column = column.get();
    p->layout.text = text;
    p->layout.left = 10;
    p->layout.right = 10;
    p->layout.top = 8;
    line.addSyllable(p.get());
    // Taken before the move below, which leaves p null.
    qocItemPlacement* raw = p.get();
    columns.push_back(std::move(column));
    items.push_back(std::move(item));
    placements.push_back(std::move(p));
    return raw;
  }
  qocLayoutSyllable* itemOf(qocItemPlacement* p) { return static_cast<qocLayoutSyllable*>(p->item); }
  // The spaces on both sides make the whole text match: "-" finds a drawn hyphen but not a
  // negative coordinate such as " -5 ".
  std::vector<std::string> texts(const char* text) {
    std::vector<std::string> found;
    for (const std::string& call : paper.calls("textOut "))
      if (call.find(std::string(" ") + text + " ") != std::string::npos) found.push_back(call);
    return found;
  }
  static int xOf(const std::string& call) {
    int x = 0;
    sscanf(call.c_str(), "textOut %d", &x);
    return x;
  }
  bool draw(int width = 400, int style = 0) {
    return line.drawSyllables(&paper, bars, 0, 50, width, style, font, 0);
  }

  qocBarLayout bar;
  qoPtrList<qocBarLayout*> bars;
  FontPaper paper;
  qocDrawFontVect font;
  qocLayoutLyricLine line{0};
  // These own what syllable() builds. The line and the placements are given raw pointers, so the
  // objects must stay alive through every draw.
  std::vector<std::unique_ptr<qocLayoutColumn>> columns;
  std::vector<std::unique_ptr<qocLayoutSyllable>> items;
  std::vector<std::unique_ptr<qocItemPlacement>> placements;
  int dash = 0, open = 0, close = 0;
};

TEST_F(qocLayoutLyricLineTest, DrawsTextsAtTheirAnchorsAndHyphensBetween) {
  syllable(20, "ka", 2);
  syllable(120, "ra");
  ASSERT_TRUE(draw());
  ASSERT_EQ(texts("ka").size(), 1u);
  EXPECT_EQ(texts("ka")[0], "textOut 110 42 ka 0x000000");  // 100 + 20 - 10, 50 - 8
  ASSERT_EQ(texts("-").size(), 1u);
  // Centred between 130 (ka's right) and 210 (ra's left).
  EXPECT_EQ(xOf(texts("-")[0]), 130 + (80 - dash) / 2);
}

// The style makes the lyrics font bold (1), italic (2) or both (3) for
// the drawing; the print font's own description stays as it was.
TEST_F(qocLayoutLyricLineTest, TheStyleMakesTheLyricsFontBoldOrItalic) {
  const qoFontSpec lyrics(qoStr("Arial"), 20);
  font.lyricTextFont = &lyrics;
  syllable(20, "ka", 2);
  syllable(120, "ra");
  const struct {
    int style, weight, italic;
  } cases[] = {{0, lyrics.weight, 0}, {1, 700, 0}, {2, lyrics.weight, 1}, {3, 700, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    // Without clearing, the choices of earlier cases would be counted too and the check for a
    // single one would fail from the second case on.
    paper.log.clear();
    ASSERT_TRUE(draw(400, c.style));
    ASSERT_EQ(paper.calls("setFontScaled").size(), 1u);
    EXPECT_EQ(paper.calls("setFontScaled")[0], "setFontScaled Arial 20 1.00");
    EXPECT_EQ(c.weight, paper.weight);
    EXPECT_EQ(c.italic, paper.italic);
    EXPECT_EQ(paper.log.back(), "releaseFont");
  }
  // If the plain weight were already 700, styles 0 and 1 could not be told apart.
  EXPECT_NE(700, lyrics.weight);
  EXPECT_EQ(0, lyrics.italic);
}

TEST_F(qocLayoutLyricLineTest, DrawsInTheLyricsFontItIsGivenAndLetsItGoAfter) {
  // Arial 20 at 2.0: 40 points, so the hyphen is measured in that font.
  qoBitmap measure(10, 10);
  const qoFontSpec lyrics(qoStr("Arial"), 20);
  // Measured on a bitmap of its own, so the recorded surface keeps its font and log.
  measure.setFontScaled(lyrics, 2.0);
  const int bigDash = measure.textSize(qoStr("-")).width;
  // With equal widths the hyphen's position could not show which font it was measured in.
  ASSERT_GT(bigDash, dash);
  font.lyricTextFont = &lyrics;
  font.lyricTextScale = 2.0;
  syllable(20, "ka", 2);
  syllable(120, "ra");
  paper.log.clear();
  ASSERT_TRUE(draw());
  // The font is chosen before the first text and let go after the last.
  const std::vector<std::string> chosen = paper.calls("setFontScaled");
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], "setFontScaled Arial 20 2.00");
  // The log's size stands for "no text found yet"; the loop replaces it once, at the first
  // textOut.
  size_t chosenAt = 0, firstText = paper.log.size();
  for (size_t i = 0; i < paper.log.size(); ++i) {
    if (paper.log[i] == chosen[0]) chosenAt = i;
    if (firstText == paper.log.size() && paper.log[i].rfind("textOut", 0) == 0) firstText = i;
  }
  EXPECT_LT(chosenAt, firstText);
  EXPECT_EQ(paper.log.back(), "releaseFont");
  ASSERT_EQ(texts("-").size(), 1u);
  EXPECT_EQ(xOf(texts("-")[0]), 130 + (80 - bigDash) / 2);
  // Without one the surface's own font stays: no change, nothing let go.
  font.lyricTextFont = nullptr;
  // Back to the font of SetUp, since the position expected below uses dash.
  paper.setFontFace("Arial", 12, 0, 0, 0);
  paper.log.clear();
  ASSERT_TRUE(draw());
  EXPECT_TRUE(paper.calls("setFontScaled").empty());
  EXPECT_TRUE(paper.calls("releaseFont").empty());
  EXPECT_EQ(xOf(texts("-")[0]), 130 + (80 - dash) / 2);
}

TEST_F(qocLayoutLyricLineTest, AHyphenNarrowerThanItsGapIsNotDrawn) {
  syllable(20, "ka", 2);
  // ka ends at 130 and ra starts at 100 + 40 + dash - 1 - 10, which is 130 + dash - 1, one too
  // narrow for the hyphen.
  syllable(40 + dash - 1, "ra");  // gap dash - 1
  draw();
  EXPECT_TRUE(texts("-").empty());
}

TEST_F(qocLayoutLyricLineTest, AHyphenStillOwedRunsToTheLinesEnd) {
  itemOf(syllable(20, "ka", 2))->entry.lineKind = 2;  // repeated
  draw(400);
  // From 130 to 400: 270 / (2 dash) texts, the group centred.
  const int count = 270 / (2 * dash);
  ASSERT_EQ((int)texts("-").size(), count);
  // Each hyphen takes a slot of 2 dash, but no gap follows the last one, hence the - dash. If dash
  // were 4, there would be 33 hyphens spanning 260, the first at 135 and the last ending at 395,
  // with 5 free on each side.
  const int first = 130 + (270 - (2 * dash * count - dash)) / 2;
  EXPECT_EQ(xOf(texts("-")[0]), first);
  EXPECT_EQ(xOf(texts("-")[count - 1]), first + 2 * dash * (count - 1));
}

TEST_F(qocLayoutLyricLineTest, ParenthesesStandOutsideTheTextAndTheHyphenStartsAfter) {
  qocLayoutSyllable* item = itemOf(syllable(20, "ka", 2));
  item->opensParen = 1;
  item->closesParen = 1;
  syllable(200, "ra");
  draw();
  ASSERT_EQ(texts("(").size(), 1u);
  // ka covers 110 to 130, so "(" ends at 110 and ")" starts at 130.
  EXPECT_EQ(xOf(texts("(")[0]), 110 - open);
  ASSERT_EQ(texts(")").size(), 1u);
  EXPECT_EQ(xOf(texts(")")[0]), 130);
  ASSERT_EQ(texts("-").size(), 1u);
  // The closing parenthesis takes its width from the hyphen's gap; ra's left edge is 100 + 200 -
  // 10.
  const int from = 130 + close, to = 290;
  EXPECT_EQ(xOf(texts("-")[0]), from + (to - from - dash) / 2);
}

TEST_F(qocLayoutLyricLineTest, AClosingDeferredToTheExtenderIsNotDrawnByTheSyllable) {
  qocLayoutSyllable* item = itemOf(syllable(20, "ka"));
  item->closesParen = 1;
  // closesParen alone would draw the ")", as the test before shows; this flag holds it back.
  item->defersClose = 1;
  draw();
  EXPECT_TRUE(texts(")").empty());
}

TEST_F(qocLayoutLyricLineTest, ASyllableOfALanePastTheEightIsNotDrawn) {
  // Lanes 9 and -1 are out of range while 7 still draws. Both skipped syllables have a join of 2,
  // so the last check shows that they leave no hyphen owed either.
  syllable(20, "ka", 2, 9);
  syllable(60, "ku", 2, -1);
  syllable(120, "ra", 0, 7);
  ASSERT_TRUE(draw());
  EXPECT_TRUE(texts("ka").empty());
  EXPECT_TRUE(texts("ku").empty());
  EXPECT_EQ(texts("ra").size(), 1u);
  EXPECT_TRUE(texts("-").empty());
}

TEST_F(qocLayoutLyricLineTest, SkipsSyllablesWithoutAnchorOrItem) {
  // An x needs both a bar and a column. Here the column is missing, then the bar index 3 lies
  // beyond the single bar, then the item is gone. Each syllable is passed over and the draw still
  // succeeds.
  syllable(20, "ka")->column = nullptr;
  syllable(40, "ki")->barIndex = 3;
  syllable(60, "ku")->item = nullptr;
  ASSERT_TRUE(draw());
  EXPECT_TRUE(paper.calls("textOut").empty());
}

TEST_F(qocLayoutLyricLineTest, DashedExtendersAreDrawnFromTheirEnd) {
  font.setSize(qocScaledSize(3, 3), 8.0);
  qocItemPlacement* start = syllable(20, "ka", 1);
  qocItemPlacement* end = syllable(150, "ra");
  itemOf(start)->entry.lineKind = 2;
  qocLayoutLyricExtender* extender = line.addExtender(*start, *end);
  ASSERT_NE(extender, nullptr);
  // The start comes to 100 + 20 + 14 = 134 and the end to 100 + 150 - 10 = 240; the line is
  // expected from 240 back to 134.
  extender->startPlacement.point.x = 14;
  extender->endPlacement.point.x = -10;
  extender->startPlacement.extra = 1;  // fixed: offsets as given
  extender->endPlacement.extra = 1;
  ASSERT_TRUE(line.drawExtenders(&paper, bars, 0, 50, font, 0));
  const int h = font.size.x;
  ASSERT_EQ(paper.calls("dashedLine").size(), 1u);
  EXPECT_EQ(paper.calls("dashedLine")[0], "dashedLine 240 50 134 50 0x000000 " +
                                              std::to_string(4 * h) + " " + std::to_string(2 * h));
}

TEST_F(qocLayoutLyricLineTest, ExtenderEndsFollowTheEndMode) {
  qocItemPlacement* start = syllable(20, "ka", 1);
  qocItemPlacement* end = syllable(150, "ra");
  font.extenderEndGap = 3;
  struct Case {
    // Offsets from the end syllable's anchor: mode 1 stops at its left edge (-10), 2 at its right
    // edge (10), 3 goes extenderEndGap past that (10 + 3), and 0 gives the same as 3.
    int mode, expected;
  } cases[] = {{1, -10}, {2, 10}, {3, 13}, {0, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The mode is read from the starting syllable, though it decides where the other end lies.
    itemOf(start)->entry.endAlign = c.mode;
    qocLayoutLyricExtender e;
    e.startPlacement.copyFrom(*start);
    e.endPlacement.copyFrom(*end);
    ASSERT_TRUE(e.resolveEnd(font));
    EXPECT_EQ(e.endPlacement.point.x, c.expected);
  }
  // With no syllables attached there is no end to resolve, and the line style falls back to 1.
  qocLayoutLyricExtender none;
  EXPECT_FALSE(none.resolveEnd(font));
  EXPECT_EQ(none.lineStyle(), 1);
}

// The font measures "(" and ")" in the lyrics font on its page; an
// extender after a closing parenthesis starts past the ")" by that width.
TEST_F(qocLayoutLyricLineTest, TheExtenderAfterAClosingParenthesisStartsPastIt) {
  qoFontSpec lyrics;
  lyrics.set("Arial", 12, 0, 0, 0);
  font.lyricTextFont = &lyrics;
  ASSERT_TRUE(font.measureSampleTexts());
  // Measuring without a page still reports success and leaves the width at 0.
  EXPECT_EQ(font.openParenWidth, 0) << "no page to measure on";
  font.pageImage = &paper;
  ASSERT_TRUE(font.measureSampleTexts());
  EXPECT_EQ(font.openParenWidth, open);
  EXPECT_EQ(font.closeParenWidth, close);
  ASSERT_GT(close, 0);
  font.extenderGap = 2;
  font.gapHalf1 = font.gapHalf2 = 1;
  qocItemPlacement* start = syllable(20, "ka", 1);
  qocLayoutLyricExtender e;
  e.startPlacement.copyFrom(*start);
  // ka's right extent of 10, extenderGap of 2, and the two halves of 1 each.
  EXPECT_EQ(e.startGap(font), 10 + 2 + 2);
  // The copied placement shares its item with start, so e sees the flag without another copyFrom.
  itemOf(start)->closesParen = 1;
  EXPECT_EQ(e.startGap(font), 10 + 2 + 2 + close);
}

TEST_F(qocLayoutLyricLineTest, ListGroupsReferencesByLaneAndSortsThem) {
  qocLayoutObjectList list;
  std::vector<std::unique_ptr<qocLayoutItemRef>> refs;
  for (int lane : {2, 0, 2}) {
    auto ref = std::make_unique<qocLayoutItemRef>();
    auto item = std::make_unique<qocLayoutSyllable>();
    item->entry.row = lane;
    ref->placement.item = item.get();
    // Bars run against lanes: lane 0 gets bar 3 and lane 2 gets bar 1, so sorting by bar would
    // leave lane 2 in front.
    ref->placement.barIndex = 3 - lane;
    ASSERT_TRUE(list.addMark(ref.get()));
    refs.push_back(std::move(ref));
    items.push_back(std::move(item));
  }
  ASSERT_EQ(list.groups.count(), 2);
  // Groups stand in the order their lanes were first met until sortGroups puts them in ascending
  // order.
  EXPECT_EQ(list.groups.get(0)->key, 2);
  list.sortGroups();
  EXPECT_EQ(list.groups.get(0)->key, 0);
  EXPECT_EQ(list.findGroup(2)->syllables.count(), 2);
  EXPECT_EQ(list.findGroup(5), nullptr);
}

TEST_F(qocLayoutLyricLineTest, RaisesExtentsAndHalvesTheAscentForTheHyphen) {
  line.ascent = 0;
  line.raiseExtents(9, 4);
  // Each extent keeps its own maximum: 5 does not lower the ascent of 9, while 6 raises the
  // descent from 4.
  line.raiseExtents(5, 6);
  EXPECT_EQ(line.ascent, 9);
  EXPECT_EQ(line.descent, 6);
  EXPECT_EQ(line.hyphenOffset(), -4);  // toward zero
}

}  // namespace
