// System breaking on scores made through the score model: fixed bar
// counts, breaks by print controls, section starts, stretching of the last
// system, part names, resting parts and the layout errors 13 and 14.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../score/model/qocScoreTestEnv.h"
#include "layout/qocPrintStagedTest.h"
#include "qocPrintStagedScoreTest.h"
#include "qocBar.h"
#include "qocBarLayout.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutLine.h"
#include "qocLayoutStaff.h"
#include "qocLayoutSymbol.h"
#include "qocNotationFontSet.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPartBar.h"
#include "qocPrintMain.h"
#include "qocRhythmTools.h"

namespace {

// Bars of a chosen natural width: the breaking decisions are checked
// without depending on the font's measures.
class FixedWidthService : public qocPrintMain {
public:
  bool measureBars(qocLayoutStaffSet&, int from, int to) override {
    for (int i = from; i <= to; ++i)
      if (qocBarLayout* bar = barLayoutAt(i)) bar->width = barWidth;
    return true;
  }
  int naturalSystemWidth(qocLayoutLine& system) override {
    int sum = 0;
    for (int i = system.firstBar; i <= system.lastBar; ++i) {
      barLayoutAt(i)->width = barWidth;
      sum += barWidth;
    }
    return sum;
  }
  int barWidth = 100;
};

class qocPrintSystemsTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    ASSERT_TRUE(score->newDocument());
    // Ten counted bars after the opening section.
    ASSERT_TRUE(score->insertSection(score->bars.count(), 48, 10));
    qocNotationFontSet* set = service.fontList.addNew();
    ASSERT_TRUE(set);
    set->name = "default";
    service.resolutionX = service.resolutionY = 25.4;  // 1 mm = 1 dot
  }
  void TearDown() override {
    qocRhythmTools::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  // The conductor part's item in the bar layout's score bar.
  bool addConductorItem(int layoutIndex, const char* text) {
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr(text));
    if (!item) return false;
    const int bar = service.barLayoutAt(layoutIndex)->barIndex;
    return score->parts.get(0)->bar(bar)->addItem(item);
  }
  std::vector<std::pair<int, int>> ranges() {
    std::vector<std::pair<int, int>> out;
    for (int s = 0; s < service.systems.count(); ++s)
      out.emplace_back(service.systems.get(s)->firstBar, service.systems.get(s)->lastBar);
    return out;
  }
  int barsWidth(const qocLayoutLine* system) {
    int sum = 0;
    for (int i = system->firstBar; i <= system->lastBar; ++i)
      sum += service.barLayoutAt(i)->width;
    return sum;
  }

  FixedWidthService service;
  imgGlyphAdapter page;
};

using Ranges = std::vector<std::pair<int, int>>;

TEST_F(qocPrintSystemsTest, FixedCountGivesFourBarsPerSystemButTheLast) {
  ASSERT_TRUE(service.buildBarLayouts());
  ASSERT_GE(service.barLayouts.count(), 10);
  const int n = service.barLayouts.count();
  service.layout.barsPerSystemFixed = 1;
  service.layout.barsPerSystem = 4;
  // Width for 40 bars: the count decides, not the width.
  ASSERT_TRUE(service.buildSystems(page, 4000));
  EXPECT_EQ(service.errorCode, 0);
  Ranges expected;
  for (int first = 0; first < n; first += 4) expected.emplace_back(first, std::min(first + 3, n - 1));
  EXPECT_EQ(ranges(), expected);
}

TEST_F(qocPrintSystemsTest, FixedCountTooWideOrABarWiderThanTheLineGivesError14) {
  ASSERT_TRUE(service.buildBarLayouts());
  service.layout.barsPerSystemFixed = 1;
  service.layout.barsPerSystem = 4;
  EXPECT_FALSE(service.buildSystems(page, 350));
  EXPECT_EQ(service.errorCode, 14);
  // The systems made so far stay (here the first, which failed).
  EXPECT_EQ(service.systems.count(), 1);

  service.clearSystems();
  service.errorCode = 0;
  service.layout.barsPerSystemFixed = 0;
  EXPECT_FALSE(service.buildSystems(page, 99));
  EXPECT_EQ(service.errorCode, 14);
}

TEST_F(qocPrintSystemsTest, WithoutAFixedCountTheWidthDecides) {
  ASSERT_TRUE(service.buildBarLayouts());
  const int n = service.barLayouts.count();
  ASSERT_TRUE(service.buildSystems(page, 350));
  Ranges got = ranges();
  ASSERT_FALSE(got.empty());
  for (size_t s = 0; s + 1 < got.size(); ++s) EXPECT_EQ(got[s].second - got[s].first + 1, 3);
  EXPECT_EQ(got.back().second, n - 1);
}

TEST_F(qocPrintSystemsTest, PrintControlBreaksTheSystemButNotAnEmptyOne) {
  ASSERT_TRUE(service.buildBarLayouts());
  // A bars-per-line control of 2 in bar layout 5; a control in the first
  // bar of the score ends nothing.
  ASSERT_TRUE(addConductorItem(5, "pr.units\tcnt=2"));
  ASSERT_TRUE(addConductorItem(0, "pr.units"));
  ASSERT_TRUE(service.buildBarLayouts());
  ASSERT_TRUE(service.buildSystems(page, 450));
  Ranges got = ranges();
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], std::make_pair(0, 3));
  EXPECT_EQ(got[1], std::make_pair(4, 4)) << "bar 5 begins the next system";
  EXPECT_EQ(got[2], std::make_pair(5, 6)) << "the control's count of 2 holds on";
}

TEST_F(qocPrintSystemsTest, SectionStartMidSystemGetsAGapAndSystemStartCodes) {
  ASSERT_TRUE(service.buildBarLayouts());
  ASSERT_GE(service.barLayouts.count(), 5);
  service.barLayoutAt(2)->flags |= 0x4u;
  service.resolutionX = 254.0;  // 10 mm = 100 dots
  qocLayoutLine line;
  qocLayoutLineArgs args;
  args.bars = &service.barLayouts;
  args.parts.assign(service.parts);
  args.font = &service.musicFont;
  ASSERT_TRUE(line.setStartStaves(args));
  ASSERT_TRUE(service.classifyBars(line.startStaves, 0, 0, 4));
  const int codes[] = {1, 3, 1, 2, 3};
  const int gaps[] = {0, 0, 100, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(service.barLayoutAt(i)->positionCode, codes[i]) << i;
    EXPECT_EQ(service.barLayoutAt(i)->gapBefore, gaps[i]) << i;
  }
  // A section start in the first bar of a system gets no gap.
  ASSERT_TRUE(service.classifyBars(line.startStaves, 2, 2, 3));
  EXPECT_EQ(service.barLayoutAt(2)->gapBefore, 0);
  EXPECT_EQ(service.barLayoutAt(2)->positionCode, 1);
}

TEST_F(qocPrintSystemsTest, OnlyAlignLastBarStretchesTheLastSystem) {
  ASSERT_TRUE(service.buildBarLayouts());
  for (int align = 0; align < 2; ++align) {
    service.clearSystems();
    service.layout.alignLastBar = (unsigned char)align;
    ASSERT_TRUE(service.buildSystems(page, 450));
    ASSERT_GE(service.systems.count(), 2);
    const qocLayoutLine* first = service.systems.get(0);
    const qocLayoutLine* last = service.systems.get(service.systems.count() - 1);
    EXPECT_EQ(first->drawnWidth, 450) << align;
    const int lastBars = last->lastBar - last->firstBar + 1;
    ASSERT_LT(lastBars * 100, 450);
    // The natural width of the last system counts its bracket column.
    EXPECT_GT(last->secondIndent, 0) << "the new score's bracket";
    EXPECT_EQ(last->drawnWidth,
              align ? 450 : last->firstIndent + last->secondIndent + lastBars * 100)
        << align;
  }
}

TEST_F(qocPrintSystemsTest, PartNamesOnlyWhereTheStavesChangeAndTheIndentOnlyWithNames) {
  ASSERT_TRUE(service.buildBarLayouts());
  score->parts.get(1)->name = "Flute";
  service.layout.firstSystemIndent = 10.0;
  struct Case {
    unsigned char names;
    int firstShows, secondShows;
    bool indented;
  } cases[] = {{1, 1, 0, true}, {0, 0, 0, false}};
  for (const Case& c : cases) {
    service.clearSystems();
    service.layout.showPartNames = c.names;
    ASSERT_TRUE(service.buildSystems(page, 450));
    ASSERT_GE(service.systems.count(), 2);
    const qocLayoutLine* first = service.systems.get(0);
    const qocLayoutLine* second = service.systems.get(1);
    EXPECT_EQ(first->showsPartNames, c.firstShows) << (int)c.names;
    EXPECT_EQ(second->showsPartNames, c.secondShows) << (int)c.names;
    EXPECT_EQ(second->firstIndent, 0) << "the same staves: no part-name column";
    if (c.indented) EXPECT_GE(first->firstIndent, 10);
    else EXPECT_EQ(first->firstIndent, 0) << "the indent belongs to the name column only";
  }
}

TEST_F(qocPrintSystemsTest, ScoreOfHeaderBarsOnlyGivesError13) {
  ASSERT_TRUE(service.buildBarLayouts());
  service.clearBarLayouts();
  EXPECT_FALSE(service.buildSystems(page, 450));
  EXPECT_EQ(service.errorCode, 13);
  EXPECT_EQ(service.systems.count(), 0);
}

TEST_F(qocPrintSystemsTest, PlayingOrderFollowsRepeatsAndJumps) {
  ASSERT_TRUE(service.buildBarLayouts());
  ASSERT_GE(service.barLayouts.count(), 8);
  for (int i = 0; i < service.barLayouts.count(); ++i) service.barLayoutAt(i)->flags = 0;
  service.barLayoutAt(1)->flags = 0x1u;   // opens a repeat
  service.barLayoutAt(3)->flags = 0x2u;   // closes it
  service.barLayoutAt(4)->flags = 0x10u;  // a segno
  service.barLayoutAt(6)->flags = 0x100u;  // back to the segno
  service.barLayoutAt(7)->flags = 0x1000u;  // to the first bar
  EXPECT_EQ(service.followingBar(3), service.barLayoutAt(1));
  EXPECT_EQ(service.followingPreviousBar(4), service.barLayoutAt(1));
  EXPECT_EQ(service.followingBar(6), service.barLayoutAt(4));
  EXPECT_EQ(service.followingBar(7), service.barLayoutAt(0));
  EXPECT_EQ(service.followingBar(2), service.barLayoutAt(3));
  EXPECT_EQ(service.followingBar(service.barLayouts.count() - 1), nullptr);
  EXPECT_EQ(service.followingPreviousBar(0), nullptr);
  // No marked bar: bar 0.
  service.barLayoutAt(1)->flags = 0;
  EXPECT_EQ(service.followingBar(3), service.barLayoutAt(0));
}

TEST_F(qocPrintSystemsTest, SystemsAnswerTheirStaffRowsWithThePartIndex) {
  ASSERT_TRUE(service.buildBarLayouts());
  ASSERT_TRUE(service.buildSystems(page, 450));
  qocLayoutLine* system = service.systems.get(0);
  int partIndex = -2;
  ASSERT_EQ(service.systemRow(*system, 0, partIndex), &system->finalStaves.row(0)->bank);
  EXPECT_EQ(partIndex, 0);
  for (int r = 1; r < system->finalStaves.count(); ++r) {
    EXPECT_EQ(service.systemRow(*system, r, partIndex), &system->finalStaves.row(r)->bank);
    EXPECT_EQ(partIndex, system->finalStaves.row(r)->rowIndex);
  }
  EXPECT_EQ(service.systemRow(*system, system->finalStaves.count(), partIndex), nullptr);
  EXPECT_EQ(partIndex, -1);
  // Every bar has its offset in its system.
  int x = 0;
  for (int i = system->firstBar; i <= system->lastBar; ++i) {
    EXPECT_EQ(service.barLayoutAt(i)->startX, x);
    x += service.barLayoutAt(i)->width;
  }
}

// A coda bar in mid-system opens like a system's first bar: the clef of
// its first segment stands in its opening column (kind 2), where a middle
// bar shows none.
TEST_F(qocPrintSystemsTest, CodaBarInMidSystemShowsTheOpeningSymbols) {
  ASSERT_TRUE(service.buildBarLayouts());
  ASSERT_GE(service.barLayouts.count(), 6);
  service.barLayoutAt(2)->flags |= 0x4u;
  ASSERT_TRUE(service.buildSystems(page, 650));
  ASSERT_EQ(service.systems.get(0)->lastBar, 5) << "six bars of 100 in the first system";
  EXPECT_EQ(service.barLayoutAt(1)->positionCode, 3) << "the bar before closes like a last bar";
  EXPECT_EQ(service.barLayoutAt(2)->positionCode, 1);
  EXPECT_EQ(service.barLayoutAt(3)->positionCode, 2);
  const qocPartLayout* cell = service.barLayoutAt(2)->partLayout(1);
  ASSERT_TRUE(cell && cell->chords.count() > 0);
  ASSERT_TRUE(cell->chords.get(0)->clef) << "every segment knows its clef";
  ASSERT_TRUE(service.barLayoutAt(2)->fixedColumn(2));
  EXPECT_EQ(service.barLayoutAt(2)->fixedColumn(2)->enabled, 1);
  EXPECT_EQ(service.barLayoutAt(3)->fixedColumn(2)->enabled, 0);
  EXPECT_EQ(service.barLayoutAt(0)->fixedColumn(2)->enabled, 1) << "the system's own opening";
}

// A middle bar after a closing repeat shows its key (kind 9) when its key
// differs from the bar the repeat goes back to; without the repeat it is
// compared with the bar before it on the page.
TEST_F(qocPrintSystemsTest, AfterAClosingRepeatTheKeyIsComparedWithTheRepeatsStart) {
  std::vector<std::unique_ptr<qocItem>> keys;
  auto key = [&](int value) {
    keys.emplace_back(qocItemFactory::instance()->createFromText(
        qoStr("part.key\tkey=") + qoStr(value)));
    return keys.back().get();
  };
  qocItem* two = key(2);
  qocItem* zero = key(0);
  ASSERT_TRUE(two && zero);
  ASSERT_EQ(two->param(1), 2);
  ASSERT_EQ(zero->param(1), 0);
  struct Case {
    bool repeat;
    qocItem* startKey;  // bar 0, where the repeat opens
    int shown;          // bar 3's kind-9 column
  } cases[] = {{true, two, 0}, {false, two, 1}, {true, zero, 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(service.buildBarLayouts());
    ASSERT_GE(service.barLayouts.count(), 5);
    qocLayoutLine line;
    qocLayoutLineArgs args;
    args.bars = &service.barLayouts;
    args.parts.assign(service.parts);
    args.font = &service.musicFont;
    ASSERT_TRUE(line.setStartStaves(args));
    for (int i = 0; i < 4; ++i) {
      qocBarLayout* bar = service.barLayoutAt(i);
      bar->flags = 0;
      bar->endBarline = 1;
      ASSERT_TRUE(bar->partLayout(1) && bar->partLayout(1)->chords.count() > 0) << i;
    }
    service.barLayoutAt(0)->flags = 0x1u;
    if (c.repeat) {
      service.barLayoutAt(2)->flags = 0x2u;
      service.barLayoutAt(2)->endBarline = 4;
    }
    service.barLayoutAt(0)->partLayout(1)->chords.get(0)->keySignature = c.startKey;
    qocPartLayout* before = service.barLayoutAt(2)->partLayout(1);
    before->chords.get(before->chords.count() - 1)->keySignature = zero;
    service.barLayoutAt(3)->partLayout(1)->chords.get(0)->keySignature = two;
    ASSERT_TRUE(service.layoutBarParts(line.startStaves, 3, 2));
    const qocPartLayout* cell = service.barLayoutAt(3)->partLayout(1);
    int shown = 0;
    for (int k = 0; k < cell->staffSymbols.count(); ++k)
      shown += cell->staffSymbols.get(k)->columnKind() == 9;
    EXPECT_EQ(shown, c.shown) << c.repeat << " " << c.startKey->param(1);
    EXPECT_EQ(service.barLayoutAt(3)->fixedColumn(9)->enabled, c.shown) << "its column opens";
    // The layouts refer to the keys: they go first.
    service.clearBarLayouts();
  }
}

// ---- resting parts, through the whole print pass with the installed font

class qocPrintRestingPartsTest : public qocPrintStagedScoreTest {
protected:
  // The conductor part and three parts over twelve bars of four quarters;
  // the third part has no note, so it rests everywhere.
  void buildScore() {
    ASSERT_NE(score->appendPart(1), nullptr);
    for (int p = 0; p < 3; ++p) ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_TRUE(score->insertSection(0, 48, 12));
    for (int p = 1; p <= 2; ++p)
      for (int b = 0; b < score->bars.count(); ++b) {
        if (score->bars.get(b)->kind != 0) continue;
        for (int beat = 0; beat < 4; ++beat) qocPlaceTestNote(*score, p, b, beat * 12, beat - 2, 4);
      }
    score->updateAllParts();
    score->renumberBars();
  }
  // The n-th counted bar's score bar index.
  int countedBar(int n) {
    for (int b = 0; b < score->bars.count(); ++b)
      if (score->bars.get(b)->kind == 0 && n-- == 0) return b;
    return -1;
  }
  // The palette's item text, placed in the conductor part's bar.
  void placeControl(int bar, const char* text) {
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr(text));
    ASSERT_NE(item, nullptr) << text;
    item->startPos = 0;
    ASSERT_TRUE(score->getPart(0)->bar(bar)->addItem(item));
  }
  // Per system: the score bar it opens with and the rows it shows.
  std::vector<std::pair<int, int>> systemRows() {
    std::vector<std::pair<int, int>> out;
    for (int s = 0; s < service.systems.count(); ++s) {
      const qocLayoutLine* system = service.systems.get(s);
      out.emplace_back(service.barLayoutAt(system->firstBar)->barIndex, system->finalStaves.count());
    }
    return out;
  }
};

// "pr.rest" (the palette's "off" and "on") decides from the system its bar
// opens whether parts without notes are printed; "pr.show" does not. Each
// of them starts a new system at its bar.
TEST_F(qocPrintRestingPartsTest, TheRestingPartsItemDecidesFromItsSystemOn) {
  struct Case {
    const char* item;
    unsigned char hide;  // the print setting
    int before, from;    // rows of the systems before the item's bar, and from it on
  } cases[] = {
      {"pr.rest\toff", 0, 4, 3},
      {"pr.rest\ton", 1, 3, 4},
      {"pr.show\toff", 0, 4, 4},
      {"pr.show\ton", 1, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    qocScore::destroyGlobal();
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    buildScore();
    const int bar = countedBar(6);
    ASSERT_GT(bar, 0);
    placeControl(bar, c.item);
    qocPrintLayout record;
    record.hideRestingParts = c.hide;
    ASSERT_TRUE(service.preparePrint(record));
    ASSERT_EQ(service.errorCode, 0);
    std::vector<std::pair<int, int>> rows = systemRows();
    ASSERT_GE(rows.size(), 2u);
    bool opened = false;
    for (const auto& row : rows) {
      if (row.first == bar) opened = true;
      EXPECT_EQ(row.second, row.first < bar ? c.before : c.from) << "system at bar " << row.first;
    }
    EXPECT_TRUE(opened) << "the item's bar begins a system";
  }
}

// A brace over the two playing parts stands in the system's own opening
// column: the bars begin after it, the breaking counts it, and its drawn
// width is the print font's, not the screen's.
TEST_F(qocPrintRestingPartsTest, TheBraceTakesTheSystemsOpeningColumn) {
  buildScore();
  score->brackets.add(new qocBracket("", "", 1, 2, 2, 1));
  score->brackets.at(0)->layoutWidth = 3;  // as the screen laid it out
  for (unsigned char hide : {0, 1}) {
    SCOPED_TRACE(hide);
    qocPrintLayout record;
    record.hideRestingParts = hide;
    record.showPartNames = 0;
    ASSERT_TRUE(service.preparePrint(record));
    ASSERT_EQ(service.errorCode, 0);
    const int unit = service.musicFont.unitWidth();
    ASSERT_GT(unit, 0);
    int width = 0, height = 0;
    service.pageArea(&service.pageImage, width, height);
    for (int s = 0; s < service.systems.count(); ++s) {
      const qocLayoutLine* system = service.systems.get(s);
      EXPECT_EQ(system->secondIndent, 4 * unit) << s;
      const qocBracket* brace = system->finalStaves.brackets->at(0);
      EXPECT_TRUE(brace->shown);
      EXPECT_EQ(brace->layoutWidth, 4 * unit);
      // Stretched systems fill the width with the column; all of them
      // keep their bars after it.
      if (s + 1 < service.systems.count()) { EXPECT_EQ(system->drawnWidth, width) << s; }
      EXPECT_GE(system->firstIndent + system->secondIndent + brace->layoutX - brace->layoutWidth, 0) << s;
    }
  }
}

// The score bars the service names for a system decide which parts rest.
class ShiftedScoreBarsService : public qocPrintMain {
public:
  bool scoreBarsOf(int& first, int& last, int i, int j) override {
    if (!qocPrintMain::scoreBarsOf(first, last, i, j)) return false;
    first = last = silentBar;
    return true;
  }
  int silentBar = -1;
};

class qocPrintScoreBarsTest : public qocPrintStagedScoreTestOf<ShiftedScoreBarsService> {};

TEST_F(qocPrintScoreBarsTest, TheServicesScoreBarsDecideTheRestingParts) {
  ASSERT_NE(score->appendPart(1), nullptr);
  for (int p = 0; p < 2; ++p) ASSERT_NE(score->appendPart(2), nullptr);
  ASSERT_TRUE(score->insertSection(0, 48, 8));
  int counted = -1, silent = -1;
  for (int b = 0; b < score->bars.count(); ++b) {
    if (score->bars.get(b)->kind != 0) continue;
    if (counted < 0) counted = b;
    // Part 2 plays in the first counted bar only, part 1 everywhere.
    qocPlaceTestNote(*score, 1, b, 0, 0, 1);
    if (b == counted) qocPlaceTestNote(*score, 2, b, 0, 2, 1);
    else silent = b;
  }
  ASSERT_GE(silent, 0);
  score->updateAllParts();
  score->renumberBars();
  qocPrintLayout record;
  record.hideRestingParts = 1;
  for (int asked : {counted, silent}) {
    SCOPED_TRACE(asked);
    service.silentBar = asked;
    ASSERT_TRUE(service.preparePrint(record));
    ASSERT_EQ(service.errorCode, 0);
    ASSERT_GE(service.systems.count(), 1);
    // Every system asks about the one bar: both parts where part 2 plays.
    for (int s = 0; s < service.systems.count(); ++s)
      EXPECT_EQ(service.systems.get(s)->finalStaves.count(), asked == counted ? 3 : 2) << s;
  }
}

}  // namespace
