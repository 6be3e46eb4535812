#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoClipboard.h"
#include "../score/model/qocScoreFileTestEnv.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocClipBuffer.h"
#include "qocClipItem.h"
#include "qocClipLyric.h"
#include "qocCursor.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocEditOnScoreTestEnv.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemRef.h"
#include "qocLyricRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPasteItem.h"
#include "qocPasteLyric.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"
#include "qocUndo.h"

namespace {

// Where a copy stood: conductor flag, shown part position, bar, position.
struct Spot {
  int conductor, shown, bar, position;
};

// A copied place relative to the block's centre: part offset and position.
struct Offset {
  int part, tick;
  bool operator==(const Offset& o) const { return part == o.part && tick == o.tick; }
};

std::ostream& operator<<(std::ostream& out, const Offset& o) {
  return out << "(" << o.part << ", " << o.tick << ")";
}

// Loading needs only the bar list: a default score (a header bar of 8, four
// bars of 50, a closing bar).
class qocClipBufferLoad : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    ASSERT_EQ(score->bars.count(), 6);
  }
  void TearDown() override {
    ::deleteOwnedItems(itemRefs);
    ::deleteOwnedItems(lyricRefs);
    ::deleteOwnedItems(items);
    ::deleteOwnedItems(lyrics);
    qocScoreFileTestEnv::TearDown();
  }
  void addItem(const Spot& s) {
    qocItem* item = qocItemFactory::instance()->createFromText(s.conductor ? "tempo" : "note");
    ASSERT_NE(item, nullptr);
    items.append(item);
    qocItemRef* ref = new qocItemRef();
    ref->set(item, s.shown, s.conductor ? 0 : s.shown + 1, s.bar, 0, 0);
    ref->position = s.position;
    itemRefs.append(ref);
  }
  qocScorePosition* addLyric(const Spot& s) {
    qocScorePosition* lyric = new qocScorePosition();
    lyric->setText("あ");
    lyric->startBar = lyric->endBar = lyric->cursorBar = s.bar;
    lyric->startTick = lyric->endTick = lyric->cursorTick = s.position;
    lyrics.append(lyric);
    qocLyricRef* ref = new qocLyricRef();
    ref->rowIndex = s.shown;
    ref->partIndex = s.shown + 1;
    ref->barIndex = s.bar;
    ref->position = s.position;
    ref->lyric = lyric;
    lyricRefs.append(ref);
    return lyric;
  }

  qocClipBuffer buffer;
  qoPtrList<qocItemRef*> itemRefs;
  qoPtrList<qocLyricRef*> lyricRefs;
  qoPtrList<qocItem*> items;  // the selected items, owned here
  qoPtrList<qocScorePositionBase*> lyrics;
};

TEST_F(qocClipBufferLoad, LoadingCentresTheBlockOnItsMiddlePartAndPosition) {
  const struct Case {
    const char* what;
    std::vector<Spot> items, lyrics;
    std::vector<Offset> itemOffsets, lyricOffsets;
  } cases[] = {
      {"one item is its own centre", {{0, 2, 2, 17}}, {}, {{0, 0}}, {}},
      {"a block over two bars counts the first bar's length",
       {{0, 0, 2, 40}, {0, 2, 3, 10}},
       {},
       {{-1, -10}, {1, 10}},
       {}},
      {"halves round down",
       {{0, 0, 1, 0}, {0, 3, 1, 5}},
       {},
       {{-1, -2}, {2, 3}},
       {}},
      {"conductor items keep their part offset and take no part in the middle part",
       {{1, 0, 1, 10}, {0, 3, 1, 30}, {0, 1, 1, 20}},
       {},
       {{0, -10}, {1, 10}, {-1, 0}},
       {}},
      {"lyrics widen both ranges",
       {{0, 1, 1, 45}},
       {{0, 3, 2, 0}},
       {{-1, -2}},
       {{1, 3}}},
      {"beside conductor items alone the lyrics give the parts",
       {{1, 0, 2, 4}},
       {{0, 2, 2, 8}},
       {{0, -2}},
       {{0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::deleteOwnedItems(itemRefs);
    ::deleteOwnedItems(lyricRefs);
    for (const Spot& s : c.items) addItem(s);
    for (const Spot& s : c.lyrics) addLyric(s);
    ASSERT_TRUE(buffer.load(itemRefs, lyricRefs));
    ASSERT_EQ(buffer.items.count(), (int)c.itemOffsets.size());
    ASSERT_EQ(buffer.lyrics.count(), (int)c.lyricOffsets.size());
    for (int i = 0; i < buffer.items.count(); ++i) {
      const qocClipItem* copy = buffer.items.get(i);
      EXPECT_EQ((Offset{copy->partOffset, copy->tickOffset}), c.itemOffsets[i]) << "item " << i;
      EXPECT_EQ(copy->conductor, c.items[i].conductor);
      EXPECT_EQ(copy->bar, c.items[i].bar);
      // A copy of the item, not the item.
      EXPECT_NE(copy->item, itemRefs.get(i)->item);
    }
    for (int i = 0; i < buffer.lyrics.count(); ++i) {
      const qocClipLyric* copy = buffer.lyrics.get(i);
      EXPECT_EQ((Offset{copy->partOffset, copy->tickOffset}), c.lyricOffsets[i]) << "lyric " << i;
      EXPECT_EQ(copy->number, i + 1);
    }
  }
}

TEST_F(qocClipBufferLoad, LoadingNothingEmptiesTheBuffer) {
  addItem({0, 0, 1, 5});
  ASSERT_TRUE(buffer.load(itemRefs, lyricRefs));
  ASSERT_EQ(buffer.items.count(), 1);
  EXPECT_TRUE(buffer.load(qoPtrList<qocItemRef*>(), qoPtrList<qocLyricRef*>()));
  EXPECT_EQ(buffer.items.count(), 0);
  int a, b, c, d;
  EXPECT_FALSE(buffer.bounds(a, b, c, d));
}

// A reaches B and C reaches D; A, B and C are copied, D is not.
TEST_F(qocClipBufferLoad, LinksAmongTheCopiesSurviveALinkOutOfTheBlockIsCleared) {
  qocScorePosition* a = addLyric({0, 0, 2, 10});
  qocScorePosition* b = addLyric({0, 0, 2, 30});
  qocScorePosition* c = addLyric({0, 0, 3, 5});
  qocScorePosition d;
  lyricRefs.get(0)->linkedLyric = b;
  lyricRefs.get(2)->linkedLyric = &d;
  a->endTick = 30;
  c->endBar = 3;
  c->endTick = 40;
  ASSERT_TRUE(buffer.load(itemRefs, lyricRefs));
  ASSERT_EQ(buffer.lyrics.count(), 3);
  EXPECT_EQ(buffer.findLyricCopy(b), buffer.lyrics.get(1));
  EXPECT_EQ(buffer.findLyricCopy(&d), nullptr);
  EXPECT_EQ(buffer.lyrics.get(0)->linkNumber, 2);
  EXPECT_EQ(buffer.lyrics.get(1)->linkNumber, 0);
  EXPECT_EQ(buffer.lyrics.get(2)->linkNumber, 0);
  const qocScorePositionBase* cleared = buffer.lyrics.get(2)->lyric;
  EXPECT_EQ(cleared->endBar, cleared->startBar);
  EXPECT_EQ(cleared->endTick, cleared->startTick);
  // The selected entry itself keeps its link.
  EXPECT_EQ(c->endTick, 40);
}

// Counts what the paste asks of the score's view.
class CountingView : public qocScoreView {
public:
  qoWin* ownerWindow() override { return nullptr; }
  bool redrawScore() override { return true; }
  bool refreshToolbox() override {
    ++toolboxRefreshes;
    return true;
  }
  int toolboxRefreshes = 0;
};

// The program's edit manager in paste mode over a default score (four
// shown parts at positions 0..3 for parts 1..4; one page line) laid out
// with the screen's music font.
class qocClipBufferOnScore : public qocEditOnScoreTestEnv {
protected:
  void SetUp() override {
    qocEditOnScoreTestEnv::SetUp();
    if (HasFatalFailure()) return;
    previousView = qocScoreView::install(&view);
    manager.mode = 3;
    buffer().musicFont = &font;
    relayout();
    ASSERT_EQ(score->shownParts.count(), 4);
  }
  void TearDown() override {
    manager.cursor.reset();
    qocScoreView::install(previousView);
    qocEditOnScoreTestEnv::TearDown();
  }

  qocClipBuffer& buffer() { return manager.clipBuffer; }
  void relayout() { ASSERT_TRUE(score->layout(&font)); }
  // The pointer inside position t of bar b, on the middle line of part p;
  // the buffer is placed where the cursor then stands, as the score screen
  // does on every pointer movement.
  void pointAt(int p, int b, int t) {
    int x = score->getBar(b)->layoutXStart + t * 4 + 1;
    int y = score->getPart(p)->staffTopA + 1;
    ASSERT_TRUE(cursor().trackPointer(0, 0, 0, 0, x, y, &font, false));
    ASSERT_EQ(cursor().partIndex, p);
    ASSERT_EQ(cursor().barIndex, b);
    ASSERT_EQ(cursor().tick, t);
    ASSERT_TRUE(buffer().place(cursor().partPosition, cursor().barIndex, cursor().tick));
  }
  // An item made from the text placed into the part's bar; answers it.
  qocItem* put(int p, int b, const char* text, int t, int r) { return place(p, b, text, t, r); }
  // Selects the item of part p's bar b as a click would.
  void select(int p, int b, qocItem* item) {
    ASSERT_NE(item, nullptr);
    int row = p == 0 ? 0 : score->shownPartIndex(p);
    ASSERT_NE(manager.selection.addItemRef(row, p, b, item->spanUnits, item->spanRows, item), nullptr);
  }
  void copySelection() {
    ASSERT_TRUE(buffer().load(manager.selection.itemRefs, manager.selection.lyricRefs));
    manager.selection.clear();
  }
  // Parts p..q show two lyric lines.
  void showLyrics(int p, int q) {
    for (int i = p; i <= q; ++i) {
      score->getPart(i)->showLyrics = 1;
      score->getPart(i)->lyricLines = 2;
    }
    relayout();
  }
  qocScorePositionBase* putLyric(int p, int b, int t, int line, const char* text) {
    qocScorePosition entry;
    entry.setText(text);
    return score->placeLyricWithUndo(p, b, t, line, &entry);
  }
  // (bar, position) of every placed item, in copy order.
  std::vector<std::pair<int, int>> placedItems() {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < buffer().placedItems.count(); ++i) {
      out.push_back({buffer().placedItems.get(i)->bar, buffer().placedItems.get(i)->tick});
    }
    return out;
  }
  int itemsAt(int p, int b, int t, int r) {
    qocPartBar* content = score->getPart(p)->bar(b);
    int n = 0;
    for (int i = 0; i < content->items.count(); ++i) {
      const qocItem* item = content->items.get(i);
      n += item->startPos == t && item->startRow == r;
    }
    return n;
  }

  CountingView view;
  qocScoreView* previousView = nullptr;
};

typedef std::vector<std::pair<int, int>> Places;

TEST_F(qocClipBufferOnScore, OneCopiedItemPastesAtThePointersPartBarAndPosition) {
  select(2, 2, put(2, 2, "note", 20, 3));
  copySelection();
  pointAt(3, 3, 12);
  ASSERT_EQ(buffer().placedItems.count(), 1);
  const qocPasteItem* placed = buffer().placedItems.get(0);
  EXPECT_EQ(placed->partPosition, 2);
  EXPECT_EQ(placed->partIndex(), 3);
  EXPECT_EQ(placed->bar, 3);
  EXPECT_EQ(placed->tick, 12);
  EXPECT_EQ(placed->row, 3);
  EXPECT_EQ(placed->placedX(), 12);
  EXPECT_EQ(placed->placedRow(), 3);
  EXPECT_EQ(placed->source, buffer().items.get(0));
  EXPECT_EQ(placed->item, buffer().items.get(0)->item);

  ASSERT_TRUE(buffer().commit());
  EXPECT_EQ(itemsAt(3, 3, 12, 3), 1);
  EXPECT_EQ(itemsAt(2, 2, 20, 3), 1);  // the original stays
  EXPECT_EQ(view.toolboxRefreshes, 1);
}

TEST_F(qocClipBufferOnScore, NothingIsPlacedWhereTheCursorFindsNoPart) {
  select(1, 2, put(1, 2, "note", 20, 0));
  copySelection();
  pointAt(1, 2, 10);
  ASSERT_EQ(buffer().placedItems.count(), 1);
  // Below the score.
  ASSERT_TRUE(cursor().trackPointer(0, 0, 0, 0, 10, score->partsBottom + 40, &font, false));
  EXPECT_TRUE(buffer().place(cursor().partPosition, cursor().barIndex, cursor().tick));
  EXPECT_EQ(buffer().placedItems.count(), 0);
  EXPECT_EQ(buffer().items.count(), 1);
}

// Two notes 20 positions apart (bar 2 at 40, bar 3 at 10) pasted where bars
// 2..4 are 30 long: the distance holds across the bar lines; a copy that
// would land in the header bar, the closing bar or past the bar list is
// left out.
TEST_F(qocClipBufferOnScore, ABlockKeepsItsDistancesWhereBarsHaveOtherLengths) {
  select(1, 2, put(1, 2, "note", 40, 0));
  select(1, 3, put(1, 3, "note", 10, 2));
  copySelection();
  for (int b = 2; b <= 4; ++b) score->getBar(b)->length = 30;
  relayout();
  const struct Case {
    int bar, tick;
    Places expected;
  } cases[] = {
      {2, 15, {{2, 5}, {2, 25}}},
      {2, 25, {{2, 15}, {3, 5}}},
      {3, 5, {{2, 25}, {3, 15}}},
      {1, 5, {{1, 15}}},    // the first at -5 would be in the header bar
      {4, 20, {{4, 10}}},   // the second at 30 would be in the closing bar
      {4, 29, {{4, 19}}},   // the second runs past the last bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bar " << c.bar << " tick " << c.tick);
    pointAt(1, c.bar, c.tick);
    EXPECT_EQ(placedItems(), c.expected);
  }
}

// A clef and a lyric in part 1 and a note in part 2, 10 positions later.
TEST_F(qocClipBufferOnScore, HeaderBarsTakeOnlyStaffSignaturesAndNoLyrics) {
  showLyrics(1, 1);
  select(1, 1, put(1, 1, "clef", 2, 0));
  ASSERT_NE(manager.selection.addLyricRef(0, 1, 1, putLyric(1, 1, 2, 0, "あ")), nullptr);
  select(2, 1, put(2, 1, "note", 12, 0));
  copySelection();
  pointAt(1, 1, 3);  // the clef and the lyric fall back into the header bar
  EXPECT_EQ(placedItems(), (Places{{0, 6}, {1, 8}}));
  EXPECT_EQ(buffer().placedLyrics.count(), 0);
  pointAt(1, 1, 8);
  EXPECT_EQ(placedItems(), (Places{{1, 3}, {1, 13}}));
  ASSERT_EQ(buffer().placedLyrics.count(), 1);
  EXPECT_EQ(buffer().placedLyrics.get(0)->bar, 1);
  EXPECT_EQ(buffer().placedLyrics.get(0)->placedTick(), 3);
}

TEST_F(qocClipBufferOnScore, CopiesStayOnThePageLineAndInTheShownParts) {
  ASSERT_TRUE(score->insertSection(6, 50, 2));  // a second page: bars 6..9
  relayout();
  ASSERT_EQ(score->pages.count(), 2);
  select(1, 2, put(1, 2, "note", 0, 0));
  select(3, 3, put(3, 3, "note", 10, 0));
  copySelection();  // parts 1 and 3 around part 2, 60 positions apart

  pointAt(2, 4, 45);  // the second would run over the page's end into bar 7
  EXPECT_EQ(placedItems(), (Places{{4, 15}}));
  pointAt(2, 7, 20);  // the first would fall back onto the first page
  EXPECT_EQ(placedItems(), (Places{{8, 0}}));
  pointAt(4, 2, 30);  // the second would be below the last shown part
  EXPECT_EQ(placedItems(), (Places{{2, 0}}));
  EXPECT_EQ(buffer().placedItems.get(0)->partIndex(), 3);
  pointAt(1, 2, 30);  // the first would be above the first shown part
  EXPECT_EQ(placedItems(), (Places{{3, 10}}));
  EXPECT_EQ(buffer().placedItems.get(0)->partIndex(), 2);
}

// A bar of no length cannot be carried across (it ended no carry before):
// the copy is left out, the others are placed.
TEST_F(qocClipBufferOnScore, ABarWithoutLengthEndsTheCarry) {
  select(1, 2, put(1, 2, "note", 0, 0));
  select(1, 2, put(1, 2, "note", 20, 0));
  copySelection();  // 10 positions either side of the pointer
  for (int length : {0, -8}) {
    SCOPED_TRACE(length);
    score->getBar(3)->length = 50;
    relayout();
    pointAt(1, 2, 45);
    score->getBar(3)->length = length;
    ASSERT_TRUE(buffer().place(cursor().partPosition, cursor().barIndex, cursor().tick));
    EXPECT_EQ(placedItems(), (Places{{2, 35}}));  // the second would cross bar 3

    score->getBar(3)->length = 50;
    relayout();
    pointAt(1, 4, 5);
    score->getBar(3)->length = length;
    ASSERT_TRUE(buffer().place(cursor().partPosition, cursor().barIndex, cursor().tick));
    EXPECT_EQ(placedItems(), (Places{{4, 15}}));  // the first would cross back over it
  }
}

TEST_F(qocClipBufferOnScore, ConductorItemsReturnToTheConductorPart) {
  qocItem* tempo = put(0, 2, "tempo", 10, -6);
  ASSERT_NE(tempo, nullptr);
  ASSERT_TRUE(tempo->onConductorPart());
  select(0, 2, tempo);
  select(2, 2, put(2, 2, "note", 10, 1));
  copySelection();
  for (int p : {1, 4}) {
    SCOPED_TRACE(p);
    pointAt(p, 3, 20);
    ASSERT_EQ(buffer().placedItems.count(), 2);
    EXPECT_EQ(buffer().placedItems.get(0)->conductor, 1);
    EXPECT_EQ(buffer().placedItems.get(0)->partIndex(), 0);
    EXPECT_EQ(buffer().placedItems.get(1)->partIndex(), p);
  }
  ASSERT_TRUE(buffer().commit());
  EXPECT_EQ(itemsAt(0, 3, 20, -6), 1);
  EXPECT_EQ(itemsAt(4, 3, 20, 1), 1);
}

// A note at the lowest row its part's room allows (its margin below the
// middle line and four rows more), another at row 0, a lyric on line 1 of
// three.
TEST_F(qocClipBufferOnScore, ShiftingRefusesWhenOneElementWouldLeaveItsPart) {
  showLyrics(1, 1);
  qocPart* part = score->getPart(1);
  part->lyricLines = 3;
  relayout();
  int lowest = (part->staffSpaceBelow + part->ledgerSpaceBelow) / 4 + 4;
  select(1, 2, put(1, 2, "note", 10, lowest));
  select(1, 2, put(1, 2, "note", 20, 0));
  ASSERT_NE(manager.selection.addLyricRef(0, 1, 2, putLyric(1, 2, 30, 1, "あ")), nullptr);
  copySelection();
  pointAt(1, 2, 20);
  ASSERT_EQ(buffer().placedItems.count(), 2);
  ASSERT_EQ(buffer().placedLyrics.count(), 1);

  const struct Case {
    int rows;
    bool accepted;
    int firstRow, secondRow, line;  // afterwards
  } cases[] = {
      {1, false, lowest, 0, 1},           // the first note would leave the room
      {-1, true, lowest - 1, -1, 0},
      {-1, false, lowest - 1, -1, 0},     // the lyric would leave its lines
      {1, true, lowest, 0, 1},
      {-3 - lowest, false, lowest, 0, 1},  // both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(buffer().shiftRows(c.rows), c.accepted);
    EXPECT_EQ(buffer().items.get(0)->row, c.firstRow);
    EXPECT_EQ(buffer().items.get(1)->row, c.secondRow);
    EXPECT_EQ(buffer().lyrics.get(0)->line, c.line);
    ASSERT_EQ(buffer().placedItems.count(), 2);
    EXPECT_EQ(buffer().placedItems.get(0)->row, c.firstRow);
    EXPECT_EQ(buffer().placedItems.get(1)->row, c.secondRow);
    ASSERT_EQ(buffer().placedLyrics.count(), 1);
    EXPECT_EQ(buffer().placedLyrics.get(0)->line, c.line);
    // The placement stays at the pointer: only rows move.
    EXPECT_EQ(placedItems(), (Places{{2, 10}, {2, 20}}));
    EXPECT_EQ(buffer().placedLyrics.get(0)->tick, 30);
  }
}

TEST_F(qocClipBufferOnScore, CommitIsOneUndoGroupAndCanBeRepeated) {
  showLyrics(2, 3);
  select(2, 2, put(2, 2, "note", 20, 0));
  qocItem* cresc = qocItemFactory::instance()->createFromText("cresc");
  ASSERT_NE(cresc, nullptr);
  ASSERT_TRUE(score->placeSpanItemWithUndo(2, 2, 30, 4, 20, 0, cresc));
  delete cresc;
  ASSERT_EQ(score->getPart(2)->spanItems.count(), 1);
  select(2, 2, score->getPart(2)->spanItems.get(0));
  ASSERT_NE(manager.selection.addLyricRef(1, 2, 2, putLyric(2, 2, 25, 1, "か")), nullptr);
  copySelection();  // 5 positions either side of the lyric
  // A rest stands where the note lands: it is replaced.
  ASSERT_NE(put(3, 3, "rest", 15, 0), nullptr);

  qocUndo& undo = score->undo;
  int entries = undo.entries.count();
  pointAt(3, 3, 20);
  ASSERT_EQ(buffer().placedItems.count(), 2);
  ASSERT_EQ(buffer().placedLyrics.count(), 1);
  ASSERT_TRUE(buffer().commit());
  ASSERT_EQ(undo.entries.count(), entries + 1);
  qocUndoStep* entry = undo.entries.get(entries);
  EXPECT_EQ(entry->kind, 1);
  // The removed rest, the note, the span item and the lyric.
  EXPECT_EQ(static_cast<qocUndoGroup*>(entry)->steps.count(), 4);
  EXPECT_EQ(undo.grouping, 0);
  EXPECT_EQ(itemsAt(3, 3, 15, 0), 1);
  EXPECT_EQ(score->getPart(3)->bar(3)->findItemAt(15, 0)->typeCode, 67);
  EXPECT_EQ(score->getPart(3)->spanItems.count(), 1);
  EXPECT_EQ(score->getPart(3)->spanItems.get(0)->startBar, 3);
  EXPECT_EQ(score->getPart(3)->spanItems.get(0)->startPos, 25);
  EXPECT_EQ(score->getPart(3)->spanItems.get(0)->startRow, 4);

  // Again elsewhere: the copies are still there.
  EXPECT_EQ(buffer().items.count(), 2);
  pointAt(3, 4, 20);
  ASSERT_TRUE(buffer().commit());
  EXPECT_EQ(undo.entries.count(), entries + 2);
  EXPECT_EQ(itemsAt(3, 4, 15, 0), 1);
  EXPECT_EQ(score->getPart(3)->spanItems.count(), 2);
  EXPECT_EQ(view.toolboxRefreshes, 2);

  // Inside a group opened by an outer command the commit adds to it.
  bool wasOpen = undo.beginGroup();
  ASSERT_FALSE(wasOpen);
  pointAt(3, 2, 20);
  ASSERT_TRUE(buffer().commit());
  EXPECT_EQ(undo.grouping, 1);
  undo.endGroup(wasOpen);
  EXPECT_EQ(undo.entries.count(), entries + 3);
}

// A reaches B, B draws an extension line 30 positions on into bar 3, C
// reaches D, which is not copied.
TEST_F(qocClipBufferOnScore, LyricLinksAndExtensionsSurviveThePaste) {
  showLyrics(1, 2);
  qocScorePositionBase* a = putLyric(1, 2, 10, 0, "あ");
  qocScorePositionBase* b = putLyric(1, 2, 30, 0, "い");
  qocScorePositionBase* c = putLyric(1, 3, 5, 0, "う");
  ASSERT_NE(putLyric(1, 3, 40, 0, "え"), nullptr);
  ASSERT_TRUE(a && b && c);
  a->endTick = 30;
  static_cast<qocScorePosition*>(b)->joinKind = 1;
  b->cursorBar = 3;
  b->cursorTick = 10;
  c->endTick = 40;
  score->getPart(1)->rebuildPositionLists();
  for (qocScorePositionBase* entry : {a, b, c}) {
    ASSERT_NE(manager.selection.addLyricRef(0, 1, entry->startBar, entry), nullptr);
  }
  ASSERT_EQ(manager.selection.lyricRefs.get(1)->extent, 30);
  copySelection();  // positions 10, 30, 55 around 32

  pointAt(2, 3, 32);
  ASSERT_EQ(buffer().placedLyrics.count(), 3);
  ASSERT_TRUE(buffer().commit());
  qocScorePositionBase* madeA = buffer().placedLyrics.get(0)->made;
  qocScorePositionBase* madeB = buffer().placedLyrics.get(1)->made;
  qocScorePositionBase* madeC = buffer().placedLyrics.get(2)->made;
  ASSERT_TRUE(madeA && madeB && madeC);
  EXPECT_EQ(score->getPart(2)->bar(3)->lyrics.count(), 2);
  EXPECT_EQ(madeA->startTick, 10);
  EXPECT_EQ(madeA->endBar, 3);
  EXPECT_EQ(madeA->endTick, madeB->startTick);
  EXPECT_EQ(score->getPart(2)->partnerPosition(madeB), madeA);
  EXPECT_EQ(madeB->cursorBar, 4);
  EXPECT_EQ(madeB->cursorTick, 10);
  EXPECT_EQ(madeC->startBar, 4);
  EXPECT_EQ(madeC->startTick, 5);
  EXPECT_EQ(madeC->endBar, 4);
  EXPECT_EQ(madeC->endTick, 5);
  // Added three, extended one, linked one, in one group.
  qocUndoStep* entry = score->undo.entries.get(score->undo.entries.count() - 1);
  ASSERT_EQ(entry->kind, 1);
  EXPECT_EQ(static_cast<qocUndoGroup*>(entry)->steps.count(), 5);
}

TEST_F(qocClipBufferOnScore, AnExtensionAcrossABarWithoutLengthIsLeftOut) {
  showLyrics(1, 1);
  qocScorePositionBase* entry = putLyric(1, 2, 40, 0, "あ");
  ASSERT_NE(entry, nullptr);
  static_cast<qocScorePosition*>(entry)->joinKind = 1;
  entry->cursorBar = 3;
  entry->cursorTick = 10;
  ASSERT_NE(manager.selection.addLyricRef(0, 1, 2, entry), nullptr);
  copySelection();
  ASSERT_EQ(buffer().lyrics.get(0)->extent, 20);
  pointAt(1, 2, 45);
  score->getBar(3)->length = 0;
  ASSERT_TRUE(buffer().commit());
  qocScorePositionBase* made = buffer().placedLyrics.get(0)->made;
  ASSERT_NE(made, nullptr);
  // Where the score put it, not over bar 3 into bar 4.
  EXPECT_EQ(made->cursorBar, 2);
}

// The clipboard is shared with every process of the Wine session: when
// another one changed it under the test, the step is repeated.
const int kClipboardAttempts = 20;

TEST_F(qocClipBufferOnScore, ItemsCopiedInOneScorePasteIntoAnotherThroughTheSystemClipboard) {
  qoaSettings::instance()->useClipboard = true;
  showLyrics(2, 2);
  select(3, 2, put(3, 2, "note", 20, 3));
  select(0, 2, put(0, 2, "tempo", 20, -6));
  ASSERT_NE(manager.selection.addLyricRef(1, 2, 2, putLyric(2, 2, 30, 1, "ら")), nullptr);
  copySelection();
  qoStr copied("");
  manager.copyItemsText(nullptr, copied, 0);
  manager.copyLyricsText(nullptr, copied, 0);
  ASSERT_NE(copied.length(), 0);

  // Another score: one page of three bars of 40 with two parts.
  auto otherScore = [&] {
    ASSERT_TRUE(score->resetAll());
    ASSERT_NE(score->appendPart(1), nullptr);
    ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_NE(score->appendPart(2), nullptr);
    ASSERT_TRUE(score->insertSection(0, 40, 3));
    score->getPart(1)->showLyrics = 1;
    score->getPart(1)->lyricLines = 2;
    relayout();
  };
  ASSERT_TRUE(manager.copyToSystemClipboard(nullptr));
  otherScore();
  ASSERT_EQ(score->shownParts.count(), 2);
  bool pasted = false;
  for (int attempt = 0; attempt < kClipboardAttempts && !pasted; ++attempt) {
    if (attempt > 0) {
      ASSERT_TRUE(clipboardSetText(copied));
    }
    buffer().clear();
    pointAt(1, 3, 15);
    ASSERT_TRUE(manager.pasteText());
    pasted = std::string(clipboardGetText().text()) == copied.text();
  }
  ASSERT_TRUE(pasted);
  ASSERT_EQ(buffer().items.count(), 2);
  ASSERT_EQ(buffer().lyrics.count(), 1);
  ASSERT_EQ(buffer().placedItems.count(), 2);
  ASSERT_EQ(buffer().placedLyrics.count(), 1);
  ASSERT_TRUE(buffer().commit());
  // The note and the tempo mark stood at 20 and the lyric at 30: the
  // centre 25 is at the pointer. The note stood one part below the lyric.
  EXPECT_EQ(itemsAt(2, 3, 10, 3), 1);
  EXPECT_EQ(itemsAt(0, 3, 10, -6), 1);
  ASSERT_EQ(score->getPart(1)->bar(3)->lyrics.count(), 1);
  const qocScorePositionBase* lyric = score->getPart(1)->bar(3)->lyrics.get(0);
  EXPECT_EQ(lyric->startTick, 20);
  EXPECT_EQ(lyric->row, 1);
  EXPECT_EQ(std::string(lyric->text().text()), "ら");
}

TEST_F(qocClipBufferOnScore, WithTheOptionOffTheSystemClipboardIsUntouched) {
  qoaSettings::instance()->useClipboard = false;
  select(1, 2, put(1, 2, "note", 20, 0));
  copySelection();
  const char* other = "another program's text";
  bool untouched = false;
  for (int attempt = 0; attempt < kClipboardAttempts && !untouched; ++attempt) {
    ASSERT_TRUE(clipboardSetText(other));
    EXPECT_FALSE(manager.copyToSystemClipboard(nullptr));
    EXPECT_FALSE(manager.pasteText());
    untouched = std::string(clipboardGetText().text()) == other;
  }
  EXPECT_TRUE(untouched);
  // The buffer pastes its own copies.
  ASSERT_EQ(buffer().items.count(), 1);
  pointAt(2, 3, 5);
  ASSERT_TRUE(buffer().commit());
  EXPECT_EQ(itemsAt(2, 3, 5, 0), 1);
}

}  // namespace
