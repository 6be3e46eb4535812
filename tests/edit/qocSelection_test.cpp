// The rectangle selection over a laid-out score: two pages of two counted
// bars of 50 each (bars 0..3 and 4..7), a conductor part and two parts, the
// second with two lyric lines shown. The screen font's unit is 4 x 4.
#include <gtest/gtest.h>

#include <vector>

#include "qoaSettings.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemRef.h"
#include "qocLyricRef.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocSelection.h"
#include "qocUndo.h"

namespace {

// Counts the edit-command updates the selection asks for.
class CountingHost : public qocScoreHost {
public:
  // The overrides up to updateEditCommands report success and do nothing, so no call in these
  // tests fails on account of the host.
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool) override { return true; }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  bool updateEditCommands() override {
    ++updates;
    return true;
  }
  int updates = 0;
};

// Builds a real score for each test and installs its own edit manager and host as the global ones.
// TearDown puts the previous pair back first, then destroys the globals in the reverse order of
// their creation, so no test sees objects of another.
class qocSelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    score = qocScore::instance();
    // setInstance and install hand back what was installed before. Both pointers must be kept,
    // since TearDown restores from them.
    previousMgr = qocEditMgr::setInstance(&mgr);
    previousHost = qocScoreHost::install(&host);
    // The first part appended gets index 0 and plays the conductor. It is not among the shown
    // parts, which is why three parts give a shownParts count of 2 below, with part 1 at shown row
    // 0 and part 2 at shown row 1.
    ASSERT_NE(score->appendPart(1), nullptr);
    ASSERT_NE(score->appendPart(2), nullptr);
    qocPart* sung = score->appendPart(2);
    ASSERT_NE(sung, nullptr);
    sung->showLyrics = 1;
    sung->lyricLines = 2;
    ASSERT_TRUE(score->insertSection(0, 50, 2));
    ASSERT_TRUE(score->insertSection(4, 50, 2));
    // The anchor helpers below read layoutXStart, staffTopA and lyricTop, so the layout has to run
    // before a test asks for a point.
    ASSERT_TRUE(score->layout(&font));
    ASSERT_EQ(score->pages.count(), 2);
    ASSERT_EQ(score->shownParts.count(), 2);
  }
  void TearDown() override {
    qocScoreHost::install(previousHost);
    qocEditMgr::setInstance(previousMgr);
    qocScore::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  // An item of the type placed straight into the part's bar.
  qocItem* put(int typeCode, int part, int bar, int position, int row) {
    qocItem* item = qocItemFactory::instance()->createByCode(typeCode);
    EXPECT_NE(item, nullptr);
    item->startBar = item->endBar = bar;
    item->startPos = position;
    item->startRow = row;
    score->getPart(part)->bar(bar)->addItemSorted(item);
    return item;
  }
  // A slur from one point to another in the part's span list.
  qocItem* slur(int part, int bar, int position, int row, int endBar, int endPosition, int endRow) {
    qocItem* item = qocItemFactory::instance()->createByCode(56);
    EXPECT_NE(item, nullptr);
    item->startBar = bar;
    item->startPos = position;
    item->startRow = row;
    item->endBar = endBar;
    item->endPos = endPosition;
    item->endRow = endRow;
    // Called once both ends are set, so that whatever is derived from them is up to date before
    // the slur joins the list.
    item->updateSpanCache();
    score->getPart(part)->spanItems.append(item);
    return item;
  }
  // Start, end and cursor all begin at the same point, which gives an entry that reaches to no
  // other and draws no extension line. Tests that need either one change endTick, or joinKind and
  // the cursor fields, afterwards.
  qocScorePosition* lyric(int part, int bar, int position, int line, const char* text) {
    qocScorePosition* entry = new qocScorePosition();
    entry->setText(text);
    entry->startBar = entry->endBar = entry->cursorBar = bar;
    entry->startTick = entry->endTick = entry->cursorTick = position;
    entry->row = line;
    score->getPart(part)->bar(bar)->addLyric(entry);
    score->getPart(part)->bar(bar)->sortLyrics();
    return entry;
  }

  // Anchor points on the strip.
  int xOf(int bar, int position) { return score->getBar(bar)->layoutXStart + position * 4; }
  int yOf(int part, int row) { return score->getPart(part)->staffTopA + row * 4; }
  int lyricY(int part, int line) { return score->getPart(part)->lyricTop + line * 27 + 12; }

  // A drag on the page from one corner to the other.
  void drag(int page, int x1, int y1, int x2, int y2) {
    ASSERT_TRUE(sel.setPage(score->pages.get(page)));
    ASSERT_TRUE(sel.beginDrag(x1, y1));
    ASSERT_TRUE(sel.dragTo(x2, y2));
    ASSERT_TRUE(sel.endDrag());
  }

  // Keeps the order of itemRefs, so comparing with an expected vector checks the order of
  // collection as well as the contents.
  std::vector<qocItem*> selectedItems() {
    std::vector<qocItem*> out;
    for (int i = 0; i < sel.itemRefs.count(); ++i) out.push_back(sel.itemRefs.get(i)->item);
    return out;
  }
  // Compares by address, and returns null when the item is not selected. The reference stays owned
  // by the selection.
  qocItemRef* refOf(const qocItem* item) {
    for (int i = 0; i < sel.itemRefs.count(); ++i) {
      if (sel.itemRefs.get(i)->item == item) return sel.itemRefs.get(i);
    }
    return nullptr;
  }

  qocScore* score = nullptr;
  qocDrawFontBmp font;
  qocEditMgr mgr;
  // Refers to the selection inside mgr, which SetUp installs as the current manager. Code that
  // reaches the selection through the global manager, as the layout does when it cancels it,
  // therefore acts on the same object the tests look at.
  qocSelection& sel = mgr.selection;
  CountingHost host;
  qocEditMgr* previousMgr = nullptr;
  qocScoreHost* previousHost = nullptr;
};

TEST_F(qocSelectionTest, ADraggedRectangleSelectsTheItemsWhoseAnchorLiesInside) {
  qocItem* a = put(35, 1, 1, 10, 0);
  qocItem* b = put(35, 1, 1, 20, -4);
  qocItem* c = put(35, 2, 2, 5, 2);
  qocItem* tempo = put(13, 0, 1, 30, -10);
  // Same part, position and row as a, but bar 5 belongs to the second page, so a drag on page 0
  // must leave it out.
  qocItem* otherPage = put(35, 1, 5, 10, 0);

  // The rectangle's left and top edges are inside, its far edges one pixel
  // past the drag point.
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    // The second case drags left and up, so the rectangle has to be put in order before anchors
    // are tested; a then lies on its left edge and b on its top edge, and both count as inside.
    // The third starts one pixel right of a and ends at position 15, short of b at 20.
    std::vector<qocItem*> expected;
  } cases[] = {
      {"exactly around a", xOf(1, 10), yOf(1, 0), xOf(1, 10) + 1, yOf(1, 0) + 1, {a}},
      {"a and b, from the far corner", xOf(1, 21), yOf(1, 1), xOf(1, 10), yOf(1, -4), {a, b}},
      {"one pixel short of a", xOf(1, 10) + 1, yOf(1, 0), xOf(1, 15), yOf(1, 2), {}},
      {"both parts", xOf(1, 0), yOf(1, -4), xOf(2, 10), yOf(2, 3), {a, b, c}},
      {"the conductor's item above the staff", xOf(1, 29), yOf(0, -11), xOf(1, 31), yOf(0, -9),
       {tempo}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    drag(0, k.x1, k.y1, k.x2, k.y2);
    EXPECT_EQ(selectedItems(), k.expected);
    // State 2 means a finished drag that holds a selection. A drag that caught nothing falls back
    // to 0, the same state as after a cancel.
    EXPECT_EQ(sel.state, k.expected.empty() ? 0 : 2);
  }
  EXPECT_EQ(refOf(otherPage), nullptr);

  drag(0, xOf(1, 0), yOf(0, -12), xOf(2, 10), yOf(2, 3));
  qocItemRef* ref = refOf(c);
  ASSERT_NE(ref, nullptr);
  // rowIndex counts shown parts and partIndex counts all parts with the conductor at 0, so part 2
  // has row index 1.
  EXPECT_EQ(ref->rowIndex, 1);  // the second shown part
  EXPECT_EQ(ref->partIndex, 2);
  EXPECT_EQ(ref->barIndex, 2);
  EXPECT_EQ(ref->position, 5);
  EXPECT_EQ(ref->row, 2);
  EXPECT_EQ(ref->startSelected, 1);
  EXPECT_EQ(ref->endSelected, 1);
  ref = refOf(tempo);
  ASSERT_NE(ref, nullptr);
  // The conductor has no shown row of its own, so its item shares row index 0 with part 1. Only
  // partIndex tells the two apart.
  EXPECT_EQ(ref->rowIndex, 0);
  EXPECT_EQ(ref->partIndex, 0);
  EXPECT_TRUE(sel.contains(xOf(1, 5), yOf(1, 0)));
  // The drag ended at xOf(2, 10), which is the last column inside; one pixel further is already
  // out.
  EXPECT_FALSE(sel.contains(xOf(2, 10) + 1, yOf(1, 0)));
}

TEST_F(qocSelectionTest, AClickWithoutMovementSelectsNothing) {
  put(35, 1, 1, 10, 0);
  // The point is exactly on the item's anchor, so even a rectangle of one pixel would hold it.
  // What keeps the selection empty is that the drag must move along both axes, not just one.
  int x = xOf(1, 10);
  int y = yOf(1, 0);
  int updates = host.updates;
  struct Case {
    const char* name;
    int x2, y2;
  } cases[] = {{"no movement", x, y}, {"only across", x + 30, y}, {"only down", x, y + 30}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    drag(0, x, y, k.x2, k.y2);
    EXPECT_EQ(sel.state, 0);
    EXPECT_FALSE(sel.hasSelection());
    EXPECT_FALSE(sel.contains(x, y));
  }
  // Each cancel tells the application to grey its edit commands again.
  EXPECT_EQ(host.updates, updates + 3);
}

TEST_F(qocSelectionTest, TheDragIsClampedToItsPage) {
  // Position 49 is the last column of the page's last counted bar, so it is caught only if the
  // clamped rectangle still reaches the end of the bar.
  qocItem* last = put(35, 1, 2, 49, 0);
  qocItem* next = put(35, 1, 5, 0, 0);
  const qocPage* page = score->pages.get(0);
  ASSERT_TRUE(sel.setPage(page));
  sel.beginDrag(xOf(2, 40), yOf(1, -2));
  sel.dragTo(100000, 100000);
  // The page covers startOffset up to startOffset + extent - 1, and rows of pixels from 0 to
  // layoutValue - 1, hence the - 1 on both limits.
  EXPECT_EQ(sel.currentX, page->startOffset + page->extent - 1);
  EXPECT_EQ(sel.currentY, page->layoutValue - 1);
  EXPECT_EQ(sel.rect.x, xOf(2, 40));
  // Both end columns count, so a drag that ends in its starting column would have width 1.
  EXPECT_EQ(sel.rect.width, sel.currentX - xOf(2, 40) + 1);
  sel.endDrag();
  EXPECT_EQ(selectedItems(), std::vector<qocItem*>{last});
  EXPECT_EQ(refOf(next), nullptr);

  // Moves outside a drag are ignored.
  sel.dragTo(0, 0);
  // endDrag has already run, so this move must leave the rectangle where the finished drag put it.
  EXPECT_EQ(sel.rect.x, xOf(2, 40));
  sel.beginDrag(xOf(1, 0), yOf(1, 0));
  sel.dragTo(-5, -5);
  EXPECT_EQ(sel.currentX, page->startOffset);
  EXPECT_EQ(sel.currentY, 0);
}

TEST_F(qocSelectionTest, ARectangleOverASlursEndSelectsOnlyItsEnd) {
  qocItem* s = slur(1, 1, 10, -2, 2, 20, -3);
  drag(0, xOf(2, 18), yOf(1, -5), xOf(2, 22), yOf(1, 0));
  qocItemRef* ref = refOf(s);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->startSelected, 0);
  EXPECT_EQ(ref->endSelected, 1);
  EXPECT_EQ(ref->startOnPage, 1);
  EXPECT_EQ(ref->endOnPage, 1);
  // The reference describes the slur from its start, although the rectangle took the end alone.
  EXPECT_EQ(ref->barIndex, 1);
  EXPECT_EQ(ref->position, 10);
  // From bar 1 position 10 to the bar's end is 50 - 10 = 40, plus 20 in bar 2 makes 60. The row
  // offset is end minus start: -3 - (-2) = -1.
  EXPECT_EQ(ref->spanLength, 60);
  EXPECT_EQ(ref->spanRowOffset, -1);

  // Moving then takes only the end along; the reference follows.
  EXPECT_TRUE(sel.moveSelected(2, 1));
  EXPECT_EQ(s->startBar, 1);
  EXPECT_EQ(s->startPos, 10);
  EXPECT_EQ(s->startRow, -2);
  EXPECT_EQ(s->endPos, 22);
  EXPECT_EQ(s->endRow, -2);
  // The end went from 20 to 22 and from row -3 to -2 while the start stayed, so the length grows
  // by 2 to 62 and the row offset becomes -2 - (-2) = 0. The reference is updated in place, so the
  // pointer taken before the move is still good.
  EXPECT_EQ(ref->spanLength, 62);
  EXPECT_EQ(ref->spanRowOffset, 0);
}

TEST_F(qocSelectionTest, ASpanOverThePageBreakIsClippedToThePage) {
  // From bar 2 (page 0) to bar 5 (page 1).
  qocItem* s = slur(2, 2, 10, 0, 5, 20, 0);
  struct Case {
    const char* name;
    int page;
    int x1, x2;
    // The first two flags say which ends the rectangle caught, the last two which ends lie on the
    // page at all. An end on the other page can be neither.
    unsigned char startIn, endIn, startOnPage, endOnPage;
    int bar, position, length;
  } cases[] = {
      // From the start to the last column before the closing bar: 50 - 10 - 1.
      {"start on the first page", 0, xOf(2, 8), xOf(2, 12), 1, 0, 1, 0, 2, 10, 39},
      // From position 1 of the page's first counted bar to the end.
      {"end on the second page", 1, xOf(5, 18), xOf(5, 22), 0, 1, 0, 1, 5, 1, 19},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    drag(k.page, k.x1, yOf(2, -1), k.x2, yOf(2, 1));
    ASSERT_EQ(sel.itemRefs.count(), 1);
    qocItemRef* ref = sel.itemRefs.get(0);
    EXPECT_EQ(ref->item, s);
    EXPECT_EQ(ref->startSelected, k.startIn);
    EXPECT_EQ(ref->endSelected, k.endIn);
    EXPECT_EQ(ref->startOnPage, k.startOnPage);
    EXPECT_EQ(ref->endOnPage, k.endOnPage);
    // On the second page the reference begins at bar 5 position 1, where the visible piece starts,
    // while the slur itself still starts at bar 2 position 10. Code that needs the true start must
    // read the item.
    EXPECT_EQ(ref->barIndex, k.bar);
    EXPECT_EQ(ref->position, k.position);
    EXPECT_EQ(ref->spanLength, k.length);
  }
}

TEST_F(qocSelectionTest, LyricsOnTheShownLinesAreSelectedWithTheirExtentAndLink) {
  qocScorePosition* first = lyric(2, 1, 10, 0, "あ");
  qocScorePosition* second = lyric(2, 1, 30, 0, "い");
  qocScorePosition* lower = lyric(2, 1, 10, 1, "う");
  qocScorePosition* hidden = lyric(2, 1, 10, 2, "え");
  // The first reaches to the second; the lower one draws an extension line
  // into the next bar.
  first->endTick = 30;
  lower->joinKind = 1;
  lower->cursorBar = 2;
  lower->cursorTick = 5;
  score->getPart(2)->rebuildPositionLists();

  drag(0, xOf(1, 5), lyricY(2, 0) - 5, xOf(1, 15), lyricY(2, 2) + 5);
  ASSERT_EQ(sel.lyricRefs.count(), 2);
  qocLyricRef* a = sel.lyricRefs.get(0);
  qocLyricRef* b = sel.lyricRefs.get(1);
  EXPECT_EQ(a->lyric, first);
  EXPECT_EQ(a->rowIndex, 1);
  EXPECT_EQ(a->partIndex, 2);
  EXPECT_EQ(a->barIndex, 1);
  EXPECT_EQ(a->position, 10);
  EXPECT_EQ(a->line, 0);
  // The range of the first entry ends at tick 30, where the second one starts, and that makes the
  // link. The second lies outside the dragged columns 5 to 15, so it is linked without being
  // selected itself.
  EXPECT_EQ(a->linkedLyric, second);
  EXPECT_EQ(a->extent, 0);
  EXPECT_EQ(b->lyric, lower);
  EXPECT_EQ(b->line, 1);
  EXPECT_EQ(b->linkedLyric, nullptr);
  // The extension line runs from position 10 to the end of bar 1, which is 40, and then 5 into bar
  // 2.
  EXPECT_EQ(b->extent, 40 + 5);
  (void)hidden;

  int firstRow, lastRow, firstBar, lastBar;
  EXPECT_TRUE(sel.lyricBounds(firstRow, lastRow, firstBar, lastBar));
  EXPECT_EQ(firstRow, 1);
  EXPECT_EQ(lastRow, 1);
  EXPECT_EQ(firstBar, 1);
  EXPECT_EQ(lastBar, 1);

  // A lyric moves with the entry its range reaches to, which keeps ending
  // on it.
  EXPECT_TRUE(sel.moveSelected(3, 0));
  EXPECT_EQ(first->startTick, 13);
  EXPECT_EQ(first->endTick, 33);
  EXPECT_EQ(second->startTick, 33);
  EXPECT_EQ(lower->startTick, 13);
  EXPECT_EQ(lower->cursorBar, 2);
  EXPECT_EQ(lower->cursorTick, 8);
  EXPECT_EQ(a->position, 13);
  // Start and cursor both moved by 3, so the extent is unchanged: 50 - 13 = 37 to the end of the
  // bar, plus 8, is 45.
  EXPECT_EQ(b->extent, 45);

  sel.cancel();
  EXPECT_FALSE(sel.lyricBounds(firstRow, lastRow, firstBar, lastBar));
}

TEST_F(qocSelectionTest, AMoveThatTakesAnyPointOutOfPlaceMovesNothing) {
  int lowest = score->getPart(1)->staffBottom();
  int highest = score->getPart(1)->staffTop();
  // Selected in every case below and able to make each move by itself. If it stays put, the
  // refusal of the other entry held back the whole selection.
  qocItem* free = put(35, 1, 1, 25, 0);
  qocItem* first = put(35, 1, 1, 0, 0);
  qocItem* last = put(35, 1, 1, 49, 0);
  qocItem* bottom = put(35, 1, 1, 30, lowest);
  qocItem* top = put(13, 0, 1, 30, highest);  // a conductor item takes the first part's rows
  qocScorePosition* sung = lyric(2, 1, 25, 1, "お");
  qocScorePosition* early = lyric(2, 1, 0, 0, "え");
  struct Case {
    const char* name;
    qocItem* item;
    qocScorePosition* entry;
    int dx, dy;
  } cases[] = {
      {"left from position 0", first, nullptr, -1, 0},
      {"right from the last column", last, nullptr, 1, 0},
      {"down from the lowest row", bottom, nullptr, 0, 1},
      {"up from the conductor's highest row", top, nullptr, 0, -1},
      {"a lyric down from the last shown line", nullptr, sung, 0, 1},
      {"a lyric left from position 0", nullptr, early, -1, 0},
      {"a lyric up from the first line", nullptr, early, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    sel.cancel();
    // The arguments are shown row, part, bar, span length, row offset and item. A conductor item
    // is therefore added with row 0 and part 0.
    sel.addItemRef(0, 1, 1, 0, 0, free);
    if (k.item) sel.addItemRef(0, k.item == top ? 0 : 1, 1, 0, 0, k.item);
    if (k.entry) sel.addLyricRef(1, 2, 1, k.entry);
    EXPECT_FALSE(sel.moveSelected(k.dx, k.dy));
    EXPECT_EQ(free->startPos, 25);
    EXPECT_EQ(free->startRow, 0);
    EXPECT_EQ(sung->startTick, 25);
    EXPECT_EQ(sung->row, 1);
    EXPECT_EQ(early->startTick, 0);
  }

  // The entry a selected range reaches to moves along, so it must stay in
  // its bar too.
  qocScorePosition* reaching = lyric(2, 1, 40, 0, "か");
  qocScorePosition* reached = lyric(2, 2, 48, 0, "き");
  reaching->endBar = 2;
  reaching->endTick = 48;
  sel.cancel();
  ASSERT_EQ(sel.addLyricRef(1, 2, 1, reaching)->linkedLyric, reached);
  // A step of 2 suits the selected entry, 40 to 42, but would put the linked one at 50, past the
  // last column 49. A step of 1 brings it exactly to 49 and is allowed.
  EXPECT_FALSE(sel.moveSelected(2, 0));
  EXPECT_EQ(reaching->startTick, 40);
  EXPECT_EQ(reached->startTick, 48);
  EXPECT_TRUE(sel.moveSelected(1, 0));
  EXPECT_EQ(reaching->startTick, 41);
  EXPECT_EQ(reaching->endTick, 49);
  EXPECT_EQ(reached->startTick, 49);

  // A slur whose start alone is selected may not come nearer its end than
  // its drawn extent (2 for a slur).
  qocItem* s = slur(1, 1, 20, 0, 1, 23, 0);
  sel.cancel();
  drag(0, xOf(1, 19), yOf(1, -1), xOf(1, 21), yOf(1, 1));
  ASSERT_EQ(selectedItems(), std::vector<qocItem*>{s});
  EXPECT_EQ(refOf(s)->endSelected, 0);
  // The slur runs from 20 to 23. The first step leaves 23 - 21 = 2, just the least distance; a
  // second would leave 1 and is refused.
  EXPECT_TRUE(sel.moveSelected(1, 0));
  EXPECT_EQ(s->startPos, 21);
  EXPECT_FALSE(sel.moveSelected(1, 0));
  EXPECT_EQ(s->startPos, 21);
  EXPECT_EQ(s->endPos, 23);

  // A move that fits moves everything; the bar re-sorts and the references
  // follow.
  sel.cancel();
  qocItemRef* freeRef = sel.addItemRef(0, 1, 1, 0, 0, free);
  // A reference added directly stands for the whole slur, so both ends move this time: 21 to 19
  // and 23 to 21.
  sel.addItemRef(0, 1, 1, s->spanUnits, 0, s);
  qocLyricRef* sungRef = sel.addLyricRef(1, 2, 1, sung);
  EXPECT_TRUE(sel.moveSelected(-2, -1));
  EXPECT_EQ(free->startPos, 23);
  EXPECT_EQ(free->startRow, -1);
  EXPECT_EQ(s->startPos, 19);
  EXPECT_EQ(s->endPos, 21);
  EXPECT_EQ(s->endRow, -1);
  EXPECT_EQ(sung->startTick, 23);
  EXPECT_EQ(sung->row, 0);
  EXPECT_EQ(freeRef->position, 23);
  EXPECT_EQ(freeRef->row, -1);
  EXPECT_EQ(sungRef->position, 23);
  EXPECT_EQ(sungRef->line, 0);
  qocPartBar* bar = score->getPart(1)->bar(1);
  for (int i = 1; i < bar->items.count(); ++i) {
    // Items may share a position, so the order is checked as not descending.
    EXPECT_LE(bar->items.get(i - 1)->startPos, bar->items.get(i)->startPos);
  }
}

// Undoes one history entry the way the undo applier does for the steps a
// deletion records.
void undoEntry(qocScore* score, qocUndoStep* entry) {
  score->undo.enabled = 0;
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(entry);
  ASSERT_NE(group, nullptr);
  for (int i = group->steps.count() - 1; i >= 0; --i) {
    qocUndoStep* step = group->steps.get(i);
    switch (step->kind) {
      case 5: score->placeItem(step->part, step->bar, step->itemBefore); break;
      // A span item belongs to the part's list, not to a bar, and is identified by its serial
      // instead of a bar index.
      case 11: score->restoreSpanItem(step->part, step->spanSerial, step->itemBefore); break;
      case 16: score->placeLyric(step->part, step->bar, step->lyricBefore); break;
      default: ADD_FAILURE() << "step kind " << step->kind;
    }
  }
  score->undo.enabled = 1;
}

TEST_F(qocSelectionTest, DeletingASelectionIsUndoneInOneStep) {
  put(35, 1, 1, 10, 0);
  put(67, 2, 1, 12, 3);
  qocItem* kept = put(35, 1, 2, 10, 0);
  qocItem* s = slur(1, 1, 20, 0, 2, 5, 0);
  // Taken before the deletion: afterwards the slur is looked up by serial, since the old pointer
  // need not lead to the restored item.
  int serial = s->serial;
  lyric(2, 1, 12, 0, "か");
  lyric(2, 1, 30, 1, "き");
  score->getPart(2)->rebuildPositionLists();
  int entries = score->undo.entries.count();

  // The rectangle covers bar 1 in both parts, down to the second lyric line. It catches the start
  // of the slur but not its end in bar 2, and deleting must still remove the slur whole.
  drag(0, xOf(1, 0), yOf(1, -13), xOf(1, 49) + 1, lyricY(2, 1) + 1);
  ASSERT_EQ(sel.itemRefs.count(), 3);
  ASSERT_EQ(sel.lyricRefs.count(), 2);
  EXPECT_TRUE(sel.deleteSelected());
  EXPECT_EQ(sel.state, 0);
  EXPECT_FALSE(sel.hasSelection());
  EXPECT_EQ(score->getPart(1)->bar(1)->items.count(), 0);
  EXPECT_EQ(score->getPart(2)->bar(1)->items.count(), 0);
  EXPECT_EQ(score->getPart(2)->bar(1)->lyrics.count(), 0);
  EXPECT_EQ(score->getPart(1)->spanItems.count(), 0);
  ASSERT_EQ(score->getPart(1)->bar(2)->items.count(), 1);
  EXPECT_EQ(score->getPart(1)->bar(2)->items.get(0), kept);

  // Three items and two lyrics go, but the history grows by a single entry, a group of kind 1.
  ASSERT_EQ(score->undo.entries.count(), entries + 1);
  qocUndoStep* entry = score->undo.takeUndo();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, 1);
  undoEntry(score, entry);
  EXPECT_EQ(score->getPart(1)->bar(1)->items.count(), 1);
  EXPECT_EQ(score->getPart(2)->bar(1)->items.count(), 1);
  ASSERT_EQ(score->getPart(2)->bar(1)->lyrics.count(), 2);
  EXPECT_EQ(score->getPart(2)->bar(1)->lyrics.get(0)->startTick, 12);
  EXPECT_EQ(score->getPart(2)->bar(1)->lyrics.get(1)->row, 1);
  ASSERT_NE(score->getPart(1)->findSpanItem(serial), nullptr);
  // The end lay outside the rectangle, so this shows that the restored slur has both of its
  // points, not just the selected one.
  EXPECT_EQ(score->getPart(1)->findSpanItem(serial)->endPos, 5);
}

// Removing a note lays its bar out again, which moves a lyric left at its
// place onto the nearest note; the selected lyric must still go.
TEST_F(qocSelectionTest, DeletingANoteAndItsLyricLeavesTheNeighbouringNoteBare) {
  // The lyric sits under the note at 10. Once that note is gone the nearest is the one at 13, and
  // a lyric that had moved there would show up in the count at the end.
  qocItem* gone = put(67, 2, 1, 10, 0);
  put(67, 2, 1, 13, 0);
  qocScorePosition* sung = lyric(2, 1, 10, 0, "た");
  score->getPart(2)->rebuildPositionLists();
  sel.addItemRef(1, 2, 1, 0, 0, gone);
  sel.addLyricRef(1, 2, 1, sung);
  EXPECT_TRUE(sel.deleteSelected());
  qocPartBar* bar = score->getPart(2)->bar(1);
  ASSERT_EQ(bar->items.count(), 1);
  EXPECT_EQ(bar->items.get(0)->startPos, 13);
  EXPECT_EQ(bar->lyrics.count(), 0);
}

TEST_F(qocSelectionTest, NothingToDeleteOrMoveIsNoRefusal) {
  int entries = score->undo.entries.count();
  // An empty selection counts as success, so false is left to mean that a change was refused. No
  // history entry may appear for it.
  EXPECT_TRUE(sel.deleteSelected());
  EXPECT_TRUE(sel.moveSelected(1, 1));
  EXPECT_EQ(score->undo.entries.count(), entries);
}

TEST_F(qocSelectionTest, WithoutAPageNothingIsCollected) {
  put(35, 1, 1, 10, 0);
  // No page has been set, so the drag has nothing to look through even though an item lies inside
  // its corners.
  sel.beginDrag(xOf(1, 5), yOf(1, -2));
  sel.dragTo(xOf(1, 15), yOf(1, 2));
  EXPECT_FALSE(sel.collect(0, 0));
  EXPECT_FALSE(sel.hasSelection());
  EXPECT_FALSE(sel.setPage(nullptr));
}

TEST_F(qocSelectionTest, LayingTheScoreOutCancelsTheSelection) {
  put(35, 1, 1, 10, 0);
  drag(0, xOf(1, 5), yOf(1, -2), xOf(1, 15), yOf(1, 2));
  ASSERT_EQ(sel.state, 2);
  int updates = host.updates;
  ASSERT_TRUE(score->layout(&font));
  EXPECT_EQ(sel.state, 0);
  EXPECT_FALSE(sel.hasSelection());
  // The page is dropped as well, so setPage has to be called again before another drag can collect
  // anything.
  EXPECT_EQ(sel.hasPage, 0);
  EXPECT_EQ(host.updates, updates + 1);
}

TEST_F(qocSelectionTest, CancellingLetsMovedLyricsSettleOnTheirNotes) {
  put(67, 2, 1, 20, 0);
  qocScorePosition* settling = lyric(2, 1, 20, 0, "さ");
  drag(0, xOf(1, 18), lyricY(2, 0) - 2, xOf(1, 22), lyricY(2, 0) + 2);
  ASSERT_EQ(sel.lyricRefs.count(), 1);
  ASSERT_TRUE(sel.moveSelected(2, 0));
  // Only the lyric is selected, so it leaves the note at 20 and stays at 22 while the selection
  // lasts. Settling waits for the cancel, which pulls it back to 20.
  EXPECT_EQ(settling->startTick, 22);
  sel.cancel();
  EXPECT_EQ(settling->startTick, 20);
}

// The references are plain records that need no score, so this test does without the fixture.
TEST(qocRefs, CloneCopiesAndResetEmpties) {
  qocItemRef ref;
  EXPECT_EQ(ref.item, nullptr);
  EXPECT_EQ(ref.partIndex, 0);
  ref.rowIndex = 1;
  ref.partIndex = 2;
  ref.barIndex = 3;
  ref.position = 4;
  ref.row = 5;
  ref.spanLength = 6;
  ref.spanRowOffset = 7;
  ref.startSelected = ref.endSelected = ref.startOnPage = ref.endOnPage = 1;
  ref.firstBar = 8;
  ref.lastBar = 9;
  qocItemRef* copy = ref.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->barIndex, 3);
  EXPECT_EQ(copy->spanRowOffset, 7);
  EXPECT_EQ(copy->endOnPage, 1);
  EXPECT_EQ(copy->lastBar, 9);
  // The clone is a separate object owned by the caller. Resetting the original afterwards has to
  // clear it back to zeros.
  delete copy;
  ref.reset();
  EXPECT_EQ(ref.lastBar, 0);
  EXPECT_EQ(ref.startSelected, 0);

  qocLyricRef lyricRef;
  // The entry lives on the stack and both the reference and its copy point to this same object, so
  // neither may delete it.
  qocScorePosition entry;
  lyricRef.lyric = &entry;
  lyricRef.extent = 12;
  lyricRef.screenRect.set(1, 2, 3, 4);
  qocLyricRef* lyricCopy = lyricRef.clone();
  ASSERT_NE(lyricCopy, nullptr);
  EXPECT_EQ(lyricCopy->lyric, &entry);
  EXPECT_EQ(lyricCopy->extent, 12);
  EXPECT_EQ(lyricCopy->screenRect.width, 0);  // drawing state is not copied
  delete lyricCopy;
}

}  // namespace
