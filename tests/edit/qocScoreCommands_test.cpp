// The score structure commands on a default score (one page: header bar 0,
// ordinary bars 1..4 of length 50, closing bar 5; the conductor part and
// four parts, treble, treble, bass, bass): what they change, what they
// refuse, the undo steps they leave and that undoing them restores the
// score. Undo is applied here the way the undo executor applies it: the
// newest entry backwards, step by step, through the commands' unrecorded
// twins and the score's replay operations, with recording off.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "../base/core/qoFailingNew.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemClef.h"
#include "qocItemFactory.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocStructureHost.h"
#include "qocUndo.h"
#include "qocStructureTestEnv.h"

namespace {

// Records the bulk changes and the refreshes the commands ask for.
class BulkChangeLog : public qocStructureHost {
public:
  bool beginBulkChange() override {
    events.push_back("begin");
    bool was = open;
    open = true;
    return was;
  }
  bool endBulkChange(bool wasOpen) override {
    events.push_back(wasOpen ? "end (outer)" : "end");
    if (!wasOpen) open = false;
    return true;
  }
  bool afterStructureChange() override {
    events.push_back(open ? "refresh in bulk" : "refresh");
    return true;
  }
  int askBarCount() override {
    events.push_back("ask");
    return answer;
  }
  int answer = 0;
  bool open = false;
  std::vector<std::string> events;
};

using Ints = std::vector<int>;

class ScoreCommandsTest : public qocStructureTestEnv {
protected:
  void SetUp() override {
    qocStructureTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    ASSERT_EQ(kinds(), "H....C");
    ASSERT_EQ(score->parts.count(), 5);
    score->undo.clear();
    installHost(&host);
    pointAt(1, 1);
  }

  // One letter per bar: H header, . ordinary, C closing.
  std::string kinds() const {
    std::string text;
    for (int i = 0; i < score->bars.count(); ++i) text += ".HC?"[score->bars.get(i)->kind & 3];
    return text;
  }

  Ints lengths() const {
    Ints values;
    for (int i = 0; i < score->bars.count(); ++i) values.push_back(score->bars.get(i)->length);
    return values;
  }

  qocItem* putSpan(int part, int startBar, int startPos, int endBar, int endPos) {
    qocItem* span = make("slur", startPos, 0);
    span->startBar = startBar;
    span->endBar = endBar;
    span->endPos = endPos;
    span->endRow = 0;
    span->updateSpanCache();
    score->getPart(part)->spanItems.append(span);
    return span;
  }

  qocItemClef* clefIn(int part, int bar) {
    qocPartBar* content = score->getPart(part)->bar(bar);
    for (int i = 0; content && i < content->items.count(); ++i) {
      qocItemClef* clef = dynamic_cast<qocItemClef*>(content->items.get(i));
      if (clef) return clef;
    }
    return nullptr;
  }

  // Bars (kind, length, bar lines), every part's items by bar, span items.
  std::string fingerprint() const {
    std::ostringstream out;
    for (int i = 0; i < score->bars.count(); ++i) {
      qocBar* bar = score->bars.get(i);
      out << bar->kind << ':' << bar->length << ':' << bar->leftBarLine << ':'
          << bar->rightBarLine << ' ';
    }
    for (int p = 0; p < score->parts.count(); ++p) {
      qocPart* part = score->parts.get(p);
      out << "|";
      for (int b = 0; b < part->barCount(); ++b) {
        out << '[';
        qocPartBar* content = part->bar(b);
        for (int i = 0; i < content->items.count(); ++i) {
          qocItem* item = content->items.get(i);
          out << item->typeCode << '@' << item->startPos << ',' << item->startRow;
          if (qocItemClef* clef = dynamic_cast<qocItemClef*>(item)) out << 'k' << clef->clefKind;
          out << ' ';
        }
        out << ']';
      }
      for (int i = 0; i < part->spanItems.count(); ++i) {
        qocItem* span = part->spanItems.get(i);
        out << " s" << span->startBar << '.' << span->startPos << '-' << span->endBar << '.'
            << span->endPos;
      }
    }
    return out.str();
  }

  void revert(qocUndoStep* step) {
    if (qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(step)) {
      for (int i = group->steps.count() - 1; i >= 0; --i) revert(group->steps.get(i));
      return;
    }
    switch (step->kind) {
      case 4:
        score->removeItem(step->part, step->bar, step->itemBefore->startPos,
                          step->itemBefore->startRow);
        break;
      case 5:
        score->placeItem(step->part, step->bar, step->itemBefore);
        break;
      case 10:
        score->removeSpanItem(step->part, step->spanSerial);
        break;
      case 11:
        score->restoreSpanItem(step->part, step->spanSerial, step->itemBefore);
        break;
      case 12:
        score->setSpanStart(step->part, step->spanSerial, step->pointBefore);
        break;
      case 13:
        score->setSpanEnd(step->part, step->spanSerial, step->pointBefore);
        break;
      case 21:
        commands().deleteBarsRaw(step->bar, step->lastBar);
        break;
      case 22:
        commands().insertBarCopiesRaw(step->bar, step->snapshotBefore->bars);
        break;
      case 23:
        commands().changeBarLengthRaw(step->bar, -step->delta);
        break;
      case 27:
        commands().setBarStartLineRaw(step->bar, step->oldValue);
        break;
      case 28:
        commands().setBarEndLineRaw(step->bar, step->oldValue);
        break;
      default:
        ADD_FAILURE() << "no undo for step kind " << step->kind;
    }
  }

  // Undoes the newest entry; false when there is none.
  bool undoNewest() {
    qocUndoStep* entry = score->undo.takeUndo();
    if (!entry) return false;
    score->undo.enabled = 0;
    revert(entry);
    score->undo.enabled = 1;
    return true;
  }

  // A second page (bars 6..11) without an undo step.
  void addSecondPage() {
    ASSERT_TRUE(score->insertSectionWithClefs(6, 50, 4));
    score->renumberBars();
    ASSERT_EQ(kinds(), "H....CH....C");
  }

  BulkChangeLog host;
};

// ---- refusals

TEST_F(ScoreCommandsTest, EveryBarCommandRefusesWithThePointerOffTheBars) {
  addSecondPage();
  ASSERT_TRUE(commands().copyBar(2));
  ASSERT_TRUE(mgr.setInputItem(make("note", 10, 2)));
  score->undo.clear();
  std::string before = fingerprint();
  pointAt(-1, 2);
  std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"setBarStartLine", [&] { return commands().setBarStartLine(2, 1); }},
      {"setBarEndLine", [&] { return commands().setBarEndLine(2, 1); }},
      {"insertBars", [&] { return commands().insertBars(1, 2, 0); }},
      {"deleteBar", [&] { return commands().deleteBar(2); }},
      {"changeBarLength", [&] { return commands().changeBarLength(2, 8); }},
      {"copyBar", [&] { return commands().copyBar(3); }},
      {"cutBar", [&] { return commands().cutBar(2); }},
      {"pasteBar", [&] { return commands().pasteBar(2, 1); }},
      {"insertPage", [&] { return commands().insertPage(2, 0); }},
      {"deletePage", [&] { return commands().deletePage(2); }},
      {"splitPage", [&] { return commands().splitPage(2); }},
      {"joinPages", [&] { return commands().joinPages(2); }},
      {"copyPage", [&] { return commands().copyPage(2); }},
      {"cutPage", [&] { return commands().cutPage(2); }},
      {"pastePage", [&] { return commands().pastePage(2, 1); }},
      {"duplicatePage", [&] { return commands().duplicatePage(2, 1); }},
      {"dropInputItem", [&] { return commands().dropInputItem(1, 2); }},
  };
  for (auto& c : cases) {
    EXPECT_FALSE(c.second()) << c.first;
    EXPECT_EQ(fingerprint(), before) << c.first;
    EXPECT_EQ(score->undo.entries.count(), 0) << c.first;
    EXPECT_EQ(score->snapshot.bars.count(), 1) << c.first;
  }
  EXPECT_TRUE(host.events.empty());
}

// ---- bar lines

TEST_F(ScoreCommandsTest, BarLinesOnlyOnOrdinaryBarsEachWithItsStep) {
  struct Case {
    bool start;
    int bar;
    int code;
    bool done;
  } cases[] = {
      {true, 2, 3, true}, {false, 2, 4, true}, {true, 4, 1, true}, {false, 1, 2, true},
      {true, 0, 1, false}, {false, 5, 1, false}, {true, 9, 1, false},
  };
  for (const Case& c : cases) {
    score->undo.clear();
    qocBar* bar = score->getBar(c.bar);
    int old = bar ? (c.start ? bar->leftBarLine : bar->rightBarLine) : 0;
    bool done = c.start ? commands().setBarStartLine(c.bar, c.code)
                        : commands().setBarEndLine(c.bar, c.code);
    EXPECT_EQ(done, c.done) << c.bar;
    if (!c.done) {
      EXPECT_EQ(score->undo.entries.count(), 0) << c.bar;
      continue;
    }
    EXPECT_EQ(c.start ? bar->leftBarLine : bar->rightBarLine, c.code) << c.bar;
    EXPECT_EQ(newestKinds(), Ints{c.start ? 27 : 28}) << c.bar;
    qocUndoStep* step = score->undo.entries.last();
    EXPECT_EQ(step->bar, c.bar);
    EXPECT_EQ(step->oldValue, old);
    EXPECT_EQ(step->newValue, c.code);
  }
  EXPECT_EQ(score->modified, 1);
}

// An end repeat followed by a start repeat is drawn as one joined line, and
// undoing the start repeat takes the join back.
TEST_F(ScoreCommandsTest, NeighbouringBarLinesAreJoinedAndUnjoined) {
  ASSERT_TRUE(commands().setBarEndLine(2, 4));
  ASSERT_TRUE(commands().setBarStartLine(3, 3));
  EXPECT_EQ(score->getBar(2)->rightBarLine, 6);
  EXPECT_EQ(score->getBar(3)->leftBarLine, 5);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(score->getBar(2)->rightBarLine, 4);
  EXPECT_EQ(score->getBar(3)->leftBarLine, 0);
}

// ---- inserting bars

TEST_F(ScoreCommandsTest, InsertBarsInsideThePage) {
  struct Case {
    int count, bar, after;
    bool done;
    const char* kinds;
    int first, last;  // the recorded range; -1 for no step
  } cases[] = {
      {1, 1, 0, true, "H.....C", 1, 1},    {3, 4, 1, true, "H.......C", 5, 7},
      {2, 5, 0, true, "H......C", 5, 6},   {1, 0, 1, true, "H.....C", 1, 1},
      {1, 0, 0, false, "H....C", -1, -1},  {1, 5, 1, false, "H....C", -1, -1},
      {1, 7, 0, false, "H....C", -1, -1},  {0, 2, 0, true, "H....C", -1, -1},
      {-1, 2, 0, false, "H....C", -1, -1},
  };
  score->defaultBarLength = 30;
  std::string original = fingerprint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    score->undo.clear();
    EXPECT_EQ(commands().insertBars(c.count, c.bar, c.after), c.done);
    EXPECT_EQ(kinds(), c.kinds);
    if (c.first < 0) {
      EXPECT_EQ(score->undo.entries.count(), 0);
      EXPECT_EQ(fingerprint(), original);
      continue;
    }
    for (int i = c.first; i <= c.last; ++i) EXPECT_EQ(score->getBar(i)->length, 30) << i;
    for (int p = 0; p < score->parts.count(); ++p) {
      EXPECT_EQ(score->getPart(p)->barCount(), score->bars.count()) << p;
    }
    ASSERT_EQ(newestKinds(), Ints{21});
    EXPECT_EQ(score->undo.entries.last()->bar, c.first);
    EXPECT_EQ(score->undo.entries.last()->lastBar, c.last);
    EXPECT_EQ(score->getBar(c.last + 1)->start, score->getBar(c.last)->end);
    ASSERT_TRUE(undoNewest());
    EXPECT_EQ(fingerprint(), original);
  }
}

// Asking the count: a cancelled question inserts nothing and records
// nothing; an answer inserts that many bars after the bar.
TEST_F(ScoreCommandsTest, InsertBarsAskTakesTheAnsweredCount) {
  std::string before = fingerprint();
  host.answer = 0;
  EXPECT_FALSE(commands().insertBarsAsk(2, 1));
  EXPECT_EQ(fingerprint(), before);
  EXPECT_EQ(score->undo.entries.count(), 0);
  host.answer = 3;
  EXPECT_TRUE(commands().insertBarsAsk(2, 1));
  EXPECT_EQ(kinds(), "H.......C");
  ASSERT_EQ(newestKinds(), Ints{21});
  EXPECT_EQ(score->undo.entries.last()->bar, 3);
  EXPECT_EQ(score->undo.entries.last()->lastBar, 5);
  EXPECT_EQ(std::count(host.events.begin(), host.events.end(), std::string("ask")), 2);
}

TEST_F(ScoreCommandsTest, InsertBarsNeverBeforeAHeaderBar) {
  addSecondPage();
  std::string before = fingerprint();
  EXPECT_FALSE(commands().insertBars(1, 5, 1));
  EXPECT_FALSE(commands().insertBars(1, 6, 0));
  EXPECT_EQ(fingerprint(), before);
  EXPECT_TRUE(commands().insertBars(1, 6, 1));
  EXPECT_EQ(kinds(), "H....CH.....C");
}

// Whichever allocation fails while the bars are made, nothing goes in and
// nothing is recorded; a failure after that (the undo copy, the refresh)
// leaves the whole insertion in place.
TEST_F(ScoreCommandsTest, InsertBarsIsAllOrNothing) {
  score->snapshot.clear();
  std::string before = fingerprint();
  int refusals = 0;
  bool finished = false;
  for (int k = 0; k < 5000 && !finished; ++k) {
    failNothrowNewAfter(k);
    bool done = commands().insertBars(5, 2, 0);
    finished = nothrowNewFailurePending();
    failNothrowNewAfter(-1);
    if (finished) {
      ASSERT_TRUE(done) << k;
    }
    if (!done) {
      ++refusals;
      ASSERT_EQ(fingerprint(), before) << k;
      ASSERT_EQ(score->undo.entries.count(), 0) << k;
      continue;
    }
    ASSERT_EQ(kinds(), "H.........C") << k;
    if (finished) {
      EXPECT_EQ(newestKinds(), Ints{21});
      break;
    }
    score->undo.clear();
    ASSERT_TRUE(commands().deleteBarsRaw(2, 6));
    ASSERT_EQ(fingerprint(), before) << k;
  }
  EXPECT_TRUE(finished);
  EXPECT_GE(refusals, 3);
}

TEST_F(ScoreCommandsTest, InsertBarsRefusesMoreBarsThanTheListCanCount) {
  std::string before = fingerprint();
  EXPECT_FALSE(commands().insertBars(INT_MAX, 2, 0));
  EXPECT_FALSE(commands().insertBars(INT_MAX - 3, 2, 0));
  EXPECT_EQ(fingerprint(), before);
  EXPECT_EQ(score->undo.entries.count(), 0);
}

// ---- deleting bars

TEST_F(ScoreCommandsTest, DeleteBarKeepsBarZeroHeadersAndTheLastOrdinaryBar) {
  std::string before = fingerprint();
  for (int bar : {0, 5}) {
    pointAt(1, bar);
    EXPECT_TRUE(commands().deleteBar(bar)) << bar;
    EXPECT_EQ(fingerprint(), before) << bar;
  }
  EXPECT_EQ(score->undo.entries.count(), 0);
  EXPECT_TRUE(host.events.empty());
  // Down to one ordinary bar; that one stays.
  pointAt(1, 1);
  for (int left = 3; left >= 1; --left) {
    EXPECT_TRUE(commands().deleteBar(1));
    EXPECT_EQ(kinds(), "H" + std::string(left, '.') + "C");
  }
  score->undo.clear();
  EXPECT_TRUE(commands().deleteBar(1));
  EXPECT_EQ(kinds(), "H.C");
  EXPECT_EQ(score->undo.entries.count(), 0);
}

TEST_F(ScoreCommandsTest, DeleteBarCopiesItAndRecordsOneGroupInABulkChange) {
  score->getBar(2)->length = 42;
  put(1, 2, "note", 10, 2);
  std::string before = fingerprint();
  score->snapshotPart(score->snapshot, 3);
  pointAt(1, 2);
  EXPECT_TRUE(commands().deleteBar(2));
  EXPECT_EQ(kinds(), "H...C");
  EXPECT_EQ(lengths(), (Ints{8, 50, 50, 50, 1}));
  // The clipboard holds the deleted bar, not the part copied before.
  EXPECT_EQ(score->snapshot.partCopy, nullptr);
  ASSERT_EQ(score->snapshot.bars.count(), 1);
  EXPECT_EQ(score->snapshot.bars.get(0)->bar->length, 42);
  EXPECT_EQ(newestKinds(), Ints{22});
  EXPECT_NE(dynamic_cast<qocUndoGroup*>(score->undo.entries.last()), nullptr);
  EXPECT_EQ(host.events, (std::vector<std::string>{"begin", "refresh in bulk", "end"}));
  // Deleting copied it, so it can be pasted straight back.
  pointAt(1, 1);
  EXPECT_TRUE(commands().pasteBar(1, 1));
  EXPECT_EQ(fingerprint(), before);
}

TEST_F(ScoreCommandsTest, CutBarIsCopyThenDelete) {
  EXPECT_FALSE(commands().cutBar(0));
  EXPECT_EQ(kinds(), "H....C");
  EXPECT_TRUE(commands().cutBar(3));
  EXPECT_EQ(kinds(), "H...C");
  EXPECT_EQ(score->snapshot.bars.count(), 1);
}

// The cursor lets go of the lyric entry it hovers and the one last clicked
// when their bars are deleted, and keeps them when other bars go.
TEST_F(ScoreCommandsTest, TheCursorForgetsEntriesInDeletedBars) {
  qocScorePositionBase hovered;
  qocScorePositionBase clicked;
  qocCursor& cursor = mgr.cursor;
  auto point = [&](int hoveredBar, int clickedBar) {
    pointAt(1, hoveredBar);
    cursor.hovered = &hovered;
    cursor.hoverKind = 3;
    cursor.clickedLyric = &clicked;
    cursor.clickedLyricPart = score->getPart(2);
    cursor.clickedLyricBar = score->getPart(2)->bar(clickedBar);
  };
  point(2, 4);
  EXPECT_TRUE(commands().forgetBars(3, 3));
  EXPECT_EQ(cursor.hovered, &hovered);
  EXPECT_EQ(cursor.clickedLyric, &clicked);
  EXPECT_TRUE(commands().forgetBars(2, 4));
  EXPECT_EQ(cursor.hovered, nullptr);
  EXPECT_EQ(cursor.hoverKind, 0);
  EXPECT_EQ(cursor.clickedLyric, nullptr);
  // Deleting a page forgets what lies in any of its bars.
  addSecondPage();
  point(8, 10);
  EXPECT_TRUE(commands().deletePage(8));
  EXPECT_EQ(cursor.hovered, nullptr);
  EXPECT_EQ(cursor.clickedLyric, nullptr);
  // A part: the hover on it and the entry clicked in it.
  point(2, 2);
  EXPECT_TRUE(commands().forgetPart(3));
  EXPECT_EQ(cursor.hovered, &hovered);
  EXPECT_EQ(cursor.clickedLyric, &clicked);
  EXPECT_TRUE(commands().forgetPart(2));
  EXPECT_EQ(cursor.hovered, &hovered);
  EXPECT_EQ(cursor.clickedLyric, nullptr);
  EXPECT_TRUE(commands().forgetPart(1));
  EXPECT_EQ(cursor.hovered, nullptr);
}

// ---- bar lengths

TEST_F(ScoreCommandsTest, ChangeBarLengthKeepsWhatStandsInTheBar) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    int bar, delta, length;
  } cases[] = {
      {"widen", [] {}, 1, 8, 58},
      {"narrow", [] {}, 1, -8, 42},
      {"never below 8", [this] { score->getBar(1)->length = 12; }, 1, -8, 8},
      // The last item at 45 keeps 2 units after it.
      {"item", [this] { put(2, 1, "note", 45, 0); }, 1, -16, 47},
      // Searched from the last item: the one at 45, not the one at 30.
      {"items from the last", [this] { put(2, 1, "note", 30, 0); put(2, 1, "note", 45, 0); },
       1, -24, 47},
      {"span end", [this] { putSpan(1, 1, 10, 1, 48); }, 1, -8, 49},
      // A slur starting at 45 is drawn 2 units long.
      {"span start", [this] { putSpan(1, 1, 45, 3, 5); }, 1, -8, 48},
      {"conductor span", [this] { putSpan(0, 1, 10, 1, 46); }, 1, -16, 47},
      {"reset bar 0", [this] { score->getBar(0)->length = 16; }, 0, 0, 8},
      {"reset to the default", [this] { score->defaultBarLength = 30; }, 2, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(score->newDocument());
    score->undo.clear();
    c.setup();
    int old = score->getBar(c.bar)->length;
    pointAt(1, c.bar);
    EXPECT_TRUE(commands().changeBarLength(c.bar, c.delta));
    EXPECT_EQ(score->getBar(c.bar)->length, c.length);
    ASSERT_EQ(newestKinds(), Ints{23});
    EXPECT_EQ(score->undo.entries.last()->delta, c.length - old);
    EXPECT_EQ(score->getBar(c.bar + 1)->start, score->getBar(c.bar)->start +
                                                   (score->getBar(c.bar)->kind == 0 ? c.length : 0));
    ASSERT_TRUE(undoNewest());
    EXPECT_EQ(score->getBar(c.bar)->length, old);
  }
}

TEST_F(ScoreCommandsTest, ChangeBarLengthWithoutChangeRecordsNothing) {
  EXPECT_TRUE(commands().changeBarLength(1, 0));
  // Narrowing to 42 needs 8 more for the item at 48: back to 50.
  put(1, 2, "note", 48, 0);
  EXPECT_TRUE(commands().changeBarLength(2, -8));
  EXPECT_EQ(lengths(), (Ints{8, 50, 50, 50, 50, 1}));
  EXPECT_EQ(score->undo.entries.count(), 0);
}

// The recorded command leaves a copied part; its twin for undo discards it.
TEST_F(ScoreCommandsTest, OnlyTheRawBarLengthDiscardsACopiedPart) {
  score->snapshotPart(score->snapshot, 2);
  EXPECT_TRUE(commands().changeBarLength(1, 8));
  EXPECT_NE(score->snapshot.partCopy, nullptr);
  EXPECT_TRUE(commands().changeBarLengthRaw(1, -8));
  EXPECT_EQ(score->snapshot.partCopy, nullptr);
  EXPECT_EQ(score->getBar(1)->length, 50);
  EXPECT_EQ(score->undo.entries.count(), 1);
}

// ---- copying and pasting

TEST_F(ScoreCommandsTest, CopiedBarsPasteAgainAndAgainAsBarOrPage) {
  EXPECT_FALSE(commands().copyBar(0));
  EXPECT_FALSE(commands().copyBar(5));
  score->getBar(2)->length = 34;
  put(2, 2, "note", 12, 1);
  ASSERT_TRUE(commands().copyBar(2));
  ASSERT_EQ(score->snapshot.bars.count(), 1);
  EXPECT_FALSE(commands().pastePage(2, 1));
  for (int bar : {0, 5}) EXPECT_FALSE(commands().pasteBar(bar, bar == 0 ? 0 : 1)) << bar;
  EXPECT_EQ(score->undo.entries.count(), 0);
  for (int times = 1; times <= 2; ++times) {
    EXPECT_TRUE(commands().pasteBar(4, 1));
    EXPECT_EQ(kinds(), "H...." + std::string(times, '.') + "C");
    EXPECT_EQ(score->getBar(5)->length, 34);
    EXPECT_NE(score->findItemAt(2, 5, 12, 1), nullptr);
    ASSERT_FALSE(newestKinds().empty());
    EXPECT_EQ(newestKinds().front(), 21);
  }
  ASSERT_TRUE(commands().copyPage(2));
  EXPECT_EQ(score->snapshot.bars.count(), 8);
  EXPECT_FALSE(commands().pasteBar(2, 1));
  EXPECT_TRUE(commands().pastePage(2, 1));
  EXPECT_EQ(kinds(), "H......CH......C");
  EXPECT_TRUE(commands().pastePage(9, 0));
  EXPECT_EQ(kinds(), "H......CH......CH......C");
  EXPECT_NE(score->findItemAt(2, 13, 12, 1), nullptr);
}

TEST_F(ScoreCommandsTest, PasteBarStaysInsideAPage) {
  addSecondPage();
  ASSERT_TRUE(commands().copyBar(2));
  std::string before = fingerprint();
  EXPECT_FALSE(commands().pasteBar(6, 0));   // before the second header
  EXPECT_FALSE(commands().pasteBar(5, 1));   // after a closing bar
  EXPECT_FALSE(commands().pasteBar(11, 1));  // past the last bar
  EXPECT_EQ(fingerprint(), before);
  EXPECT_TRUE(commands().pasteBar(6, 1));
  EXPECT_EQ(kinds(), "H....CH.....C");
}

// Bar commands discard a copied part; copying bars replaces it.
TEST_F(ScoreCommandsTest, ACopiedPartGoesWhenBarsChange) {
  std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"insertBars", [&] { return commands().insertBars(1, 2, 0); }},
      {"deleteBar", [&] { return commands().deleteBar(2); }},
      {"insertPage", [&] { return commands().insertPage(2, 1); }},
      {"splitPage", [&] { return commands().splitPage(2); }},
      {"insertBarCopiesRaw", [&] {
         qocListTriple copies;
         score->snapshotBarRange(copies, 2, 2);
         return commands().insertBarCopiesRaw(2, copies.bars);
       }},
      {"deleteBarsRaw", [&] { return commands().deleteBarsRaw(2, 2); }},
      {"copyBar", [&] { return commands().copyBar(2); }},
  };
  for (auto& c : cases) {
    ASSERT_TRUE(score->snapshotPart(score->snapshot, 1));
    EXPECT_TRUE(c.second()) << c.first;
    EXPECT_EQ(score->snapshot.partCopy, nullptr) << c.first;
  }
}

// ---- pages

TEST_F(ScoreCommandsTest, InsertPageCopiesTheHeaderOfTheBarsPage) {
  score->defaultBarLength = 40;
  qocItemClef* clef = clefIn(3, 0);
  ASSERT_NE(clef, nullptr);
  clef->clefKind = 3;
  EXPECT_TRUE(commands().insertPage(2, 1));
  EXPECT_EQ(kinds(), "H....CH....C");
  EXPECT_EQ(lengths(), (Ints{8, 50, 50, 50, 50, 1, 8, 40, 40, 40, 40, 1}));
  ASSERT_EQ(newestKinds(), Ints{21});
  EXPECT_EQ(score->undo.entries.last()->bar, 6);
  EXPECT_EQ(score->undo.entries.last()->lastBar, 11);
  ASSERT_NE(clefIn(3, 6), nullptr);
  EXPECT_EQ(clefIn(3, 6)->clefKind, 3);
  EXPECT_TRUE(commands().insertPage(8, 0));
  EXPECT_EQ(kinds(), "H....CH....CH....C");
  EXPECT_EQ(score->undo.entries.last()->bar, 6);
}

TEST_F(ScoreCommandsTest, DeletePageKeepsTheOnlyPage) {
  std::string before = fingerprint();
  EXPECT_TRUE(commands().deletePage(2));
  EXPECT_EQ(fingerprint(), before);
  EXPECT_EQ(score->undo.entries.count(), 0);
  addSecondPage();
  pointAt(1, 8);
  EXPECT_TRUE(commands().deletePage(8));
  EXPECT_EQ(kinds(), "H....C");
  EXPECT_EQ(score->snapshot.bars.count(), 6);
  EXPECT_EQ(newestKinds(), Ints{22});
  EXPECT_EQ(host.events, (std::vector<std::string>{"begin", "refresh in bulk", "end"}));
  // A deleted page pastes back.
  pointAt(1, 2);
  EXPECT_TRUE(commands().pastePage(2, 1));
  EXPECT_EQ(kinds(), "H....CH....C");
}

// The new page starts with the clefs in force after the bar.
TEST_F(ScoreCommandsTest, SplitPageAfterAnOrdinaryBarWithAFollower) {
  put(1, 2, "clef.f", 20, 0);
  for (int bar : {0, 4, 5}) {
    pointAt(1, bar);
    EXPECT_TRUE(commands().splitPage(bar)) << bar;
    EXPECT_EQ(kinds(), "H....C") << bar;
  }
  EXPECT_EQ(score->undo.entries.count(), 0);
  EXPECT_TRUE(commands().splitPage(2));
  EXPECT_EQ(kinds(), "H..CH..C");
  EXPECT_EQ(lengths(), (Ints{8, 50, 50, 1, 8, 50, 50, 1}));
  ASSERT_EQ(newestKinds(), Ints{21});
  EXPECT_EQ(score->undo.entries.last()->bar, 3);
  EXPECT_EQ(score->undo.entries.last()->lastBar, 4);
  EXPECT_EQ(score->getPart(0)->bar(4)->items.count(), 0);
  int expected[] = {0, 2, 1, 2, 2};
  for (int p = 1; p <= 4; ++p) {
    qocItemClef* clef = clefIn(p, 4);
    ASSERT_NE(clef, nullptr) << p;
    EXPECT_EQ(clef->clefKind, expected[p]) << p;
    EXPECT_EQ(clef->startPos, 4) << p;
  }
}

// A treble page joined with a page whose part 1 starts in the bass clef:
// the bass clef moves to the end of the last ordinary bar, which grows by
// 8, and undo takes all of it back (the clef copy and the added length were
// once left behind by undo).
TEST_F(ScoreCommandsTest, JoinPagesCarriesAClefChangeAndUndoesWhole) {
  ASSERT_TRUE(commands().splitPage(2));
  ASSERT_EQ(kinds(), "H..CH..C");
  qocItemClef* nextClef = clefIn(1, 4);
  ASSERT_NE(nextClef, nullptr);
  nextClef->clefKind = 2;
  // The join deletes the clef it copies: its row is read before.
  const int clefRow = nextClef->startRow;
  score->undo.clear();
  std::string before = fingerprint();
  EXPECT_TRUE(commands().joinPages(1));
  EXPECT_EQ(kinds(), "H....C");
  EXPECT_EQ(lengths(), (Ints{8, 50, 58, 50, 50, 1}));
  qocItem* moved = score->findItemAt(1, 2, 54, clefRow);
  ASSERT_NE(dynamic_cast<qocItemClef*>(moved), nullptr);
  EXPECT_EQ(dynamic_cast<qocItemClef*>(moved)->clefKind, 2);
  // Parts 2..4 keep their clefs across the join: nothing was added there.
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(score->getPart(p)->bar(2)->items.count(), 0) << p;
  EXPECT_EQ(newestKinds(), (Ints{4, 23, 22}));
  EXPECT_EQ(score->undo.entries.count(), 1);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), before);
}

TEST_F(ScoreCommandsTest, JoinPagesWithoutAClefChangeOnlyDeletesTheJoin) {
  EXPECT_TRUE(commands().joinPages(2));
  EXPECT_EQ(kinds(), "H....C");
  EXPECT_EQ(score->undo.entries.count(), 0);
  ASSERT_TRUE(commands().splitPage(2));
  score->undo.clear();
  std::string before = fingerprint();
  pointAt(1, 3);
  EXPECT_TRUE(commands().joinPages(3));  // from the closing bar
  EXPECT_EQ(kinds(), "H....C");
  EXPECT_EQ(lengths(), (Ints{8, 50, 50, 50, 50, 1}));
  EXPECT_EQ(newestKinds(), Ints{22});
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), before);
}

TEST_F(ScoreCommandsTest, CopyPageNeedsThePointerInAPartsBar) {
  pointAt(7, 2);
  EXPECT_FALSE(commands().copyPage(2));
  pointAt(2, 3);
  EXPECT_TRUE(commands().copyPage(3));
  EXPECT_EQ(score->snapshot.bars.count(), 6);
  EXPECT_TRUE(commands().duplicatePage(3, 0));
  EXPECT_EQ(kinds(), "H....CH....C");
  EXPECT_TRUE(commands().cutPage(3));
  EXPECT_EQ(kinds(), "H....C");
}

// ---- undo of every recorded structural command

TEST_F(ScoreCommandsTest, UndoRestoresWhatEachCommandChanged) {
  struct Case {
    const char* name;
    std::function<bool()> run;
    Ints steps;
  } cases[] = {
      {"insertBars", [&] { return commands().insertBars(2, 2, 0); }, {21}},
      {"deleteBar", [&] { return commands().deleteBar(3); }, {22}},
      {"changeBarLength", [&] { return commands().changeBarLength(3, -8); }, {23}},
      {"setBarEndLine", [&] { return commands().setBarEndLine(3, 2); }, {28}},
      {"insertPage", [&] { return commands().insertPage(3, 0); }, {21}},
      {"deletePage", [&] { return commands().deletePage(9); }, {22}},
      {"splitPage", [&] { return commands().splitPage(1); }, {21}},
      {"joinPages", [&] { return commands().joinPages(1); }, {22}},
      {"pasteBar", [&] { return commands().pasteBar(3, 0); }, {21}},
      {"pastePage", [&] { return commands().pastePage(3, 1); }, {21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(score->newDocument());
    addSecondPage();
    put(1, 3, "note", 20, -1);
    put(2, 4, "note", 44, 2);
    putSpan(2, 2, 30, 4, 10);
    ASSERT_TRUE(commands().copyBar(4));
    if (std::string(c.name) == "pastePage") {
      ASSERT_TRUE(commands().copyPage(3));
    }
    score->undo.clear();
    std::string before = fingerprint();
    EXPECT_TRUE(c.run());
    EXPECT_NE(fingerprint(), before);
    Ints recorded = newestKinds();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back() == 22 ? Ints{22} : Ints{recorded.front()}, c.steps);
    EXPECT_EQ(score->undo.entries.count(), 1);
    ASSERT_TRUE(undoNewest());
    EXPECT_EQ(fingerprint(), before);
  }
}

// A span from bar 2 into the deleted bar is cut back to bar 2, one starting
// there moves on with its end; undo puts both back.
TEST_F(ScoreCommandsTest, DeletingABarCutsSpansItReachesAndUndoRestoresThem) {
  putSpan(1, 2, 10, 3, 20);
  putSpan(2, 1, 5, 4, 30);
  std::string before = fingerprint();
  EXPECT_TRUE(commands().deleteBar(3));
  qocItem* cut = score->getPart(1)->spanItems.get(0);
  EXPECT_EQ(cut->endBar, 2);
  qocItem* across = score->getPart(2)->spanItems.get(0);
  EXPECT_EQ(across->startBar, 1);
  EXPECT_EQ(across->endBar, 3);
  Ints recorded = newestKinds();
  EXPECT_EQ(recorded.back(), 22);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), before);
}

// ---- placing items

TEST_F(ScoreCommandsTest, DropInputItemPlacesTheCursorsItem) {
  qocCursor& cursor = mgr.cursor;
  pointAt(1, 2);
  EXPECT_FALSE(commands().dropInputItem(1, 2));  // no input item
  cursor.item = make("note", 10, 2);
  pointAt(-1, 2);
  EXPECT_FALSE(commands().dropInputItem(1, 2));
  pointAt(1, 2);
  cursor.inStaff = false;  // in the lyric band
  EXPECT_FALSE(commands().dropInputItem(1, 2));
  EXPECT_EQ(score->undo.entries.count(), 0);
  pointAt(1, 2);
  EXPECT_TRUE(commands().dropInputItem(1, 2));
  EXPECT_NE(score->findItemAt(1, 2, 10, 2), nullptr);
  EXPECT_EQ(newestKinds(), Ints{4});
  // Again at the same place: it replaces what stands there, in one step.
  EXPECT_TRUE(commands().dropInputItem(1, 2));
  EXPECT_EQ(score->getPart(1)->bar(2)->items.count(), 1);
  EXPECT_EQ(newestKinds(), (Ints{5, 4}));
  EXPECT_EQ(score->undo.entries.count(), 2);
  // On the conductor row the item goes to the conductor part.
  delete cursor.item;
  cursor.item = make("tempo", 6, 0);
  pointAt(1, 2);
  cursor.inPart = false;
  cursor.inConductorArea = true;
  EXPECT_TRUE(commands().dropInputItem(1, 2));
  EXPECT_NE(score->findItemAt(0, 2, 6, 0), nullptr);
  EXPECT_EQ(score->findItemAt(1, 2, 6, 0), nullptr);
  // A held chord's preview goes in instead of the input item, one step.
  pointAt(2, 3);
  cursor.addPreview(make("note", 12, 0));
  cursor.addPreview(make("note", 12, -3));
  EXPECT_TRUE(commands().dropInputItem(2, 3));
  EXPECT_NE(score->findItemAt(2, 3, 12, 0), nullptr);
  EXPECT_NE(score->findItemAt(2, 3, 12, -3), nullptr);
  EXPECT_EQ(score->findItemAt(2, 3, 6, 0), nullptr);
  EXPECT_EQ(newestKinds(), (Ints{4, 4}));
  EXPECT_EQ(cursor.preview.count(), 2);
  cursor.clearPreview();
}

TEST_F(ScoreCommandsTest, PlaceItemsIsOneGroupAndPlaceItemPassesTheMode) {
  qocItem* first = make("note", 10, 0);
  qocItem* second = make("note", 20, 2);
  qoPtrList<qocItem*> chord;
  chord.append(first);
  chord.append(second);
  EXPECT_TRUE(commands().placeItems(2, 3, chord));
  EXPECT_EQ(score->getPart(2)->bar(3)->items.count(), 2);
  EXPECT_EQ(newestKinds(), (Ints{4, 4}));
  EXPECT_EQ(score->undo.entries.count(), 1);
  EXPECT_TRUE(commands().placeItem(2, 3, first, 5));
  EXPECT_EQ(score->findItemAt(2, 3, 10, 0), nullptr);
  EXPECT_NE(score->findItemAt(2, 3, 20, 2), nullptr);
  EXPECT_FALSE(commands().placeItem(2, 9, first, 3));
  EXPECT_FALSE(commands().placeItems(9, 3, chord));
  delete first;
  delete second;
}

// ---- without an application object

// Without an application object the commands lay the score out and the
// cursor looks again under the pointer, so it never keeps a deleted bar.
TEST_F(ScoreCommandsTest, WithoutTheApplicationTheCommandsLayTheScoreOut) {
  qocStructureHost::install(previousHost);
  ASSERT_EQ(qocStructureHost::instance(), nullptr);
  qocDrawFontBmp font;
  mgr.musicFont = &font;
  score->layout(&font);
  qocCursor& cursor = mgr.cursor;
  qocPart* part = score->getPart(1);
  int y = part->staffTopA + 1;
  ASSERT_TRUE(cursor.trackPointer(0, 0, 0, 0, score->getBar(2)->layoutXStart + 9, y, &font, false));
  ASSERT_EQ(cursor.barIndex, 2);
  EXPECT_TRUE(commands().splitPage(2));
  EXPECT_EQ(kinds(), "H..CH..C");
  EXPECT_EQ(score->pages.count(), 2);
  EXPECT_EQ(cursor.barIndex, 2);
  EXPECT_EQ(cursor.bar, score->getBar(2));
  EXPECT_EQ(cursor.partBar, part->bar(2));
  // The bar under the pointer goes: whatever lies there now, the cursor's
  // records are the score's own.
  EXPECT_TRUE(commands().deleteBar(2));
  EXPECT_EQ(kinds(), "H.CH..C");
  EXPECT_EQ(cursor.bar, score->getBar(cursor.barIndex));
  EXPECT_EQ(cursor.partBar, cursor.part ? cursor.part->bar(cursor.barIndex) : nullptr);
  EXPECT_TRUE(host.events.empty());
  mgr.musicFont = nullptr;
}

// The raw twins never record, and deleting inside an open bulk change
// leaves it to its owner.
TEST_F(ScoreCommandsTest, RawTwinsRecordNothingAndNestTheirBulkChange) {
  host.open = true;
  EXPECT_TRUE(commands().deleteBarsRaw(2, 3));
  EXPECT_EQ(kinds(), "H..C");
  EXPECT_TRUE(commands().setBarStartLineRaw(1, 1));
  EXPECT_TRUE(commands().setBarEndLineRaw(1, 2));
  EXPECT_TRUE(commands().changeBarLengthRaw(1, 8));
  EXPECT_EQ(score->undo.entries.count(), 0);
  EXPECT_TRUE(host.open);
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"begin", "refresh in bulk", "end (outer)", "refresh in bulk"}));
}

}  // namespace
