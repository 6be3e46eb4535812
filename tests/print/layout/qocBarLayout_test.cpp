#include "qocBarLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoDraw.h"
#include "qoStr.h"
#include "qocDrawFontVect.h"
#include "qocLayoutBox.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutTestItem.h"
#include "qocPartBar.h"
#include "qocPartLayout.h"
#include "qocPrintLayout.h"

namespace {

class GroupItem : public qocLayoutTestItem {
public:
  GroupItem(int group, int position) : qocLayoutTestItem(36, 0), group_(group) {
    startPos = position;
  }
  int placementGroup() const override { return group_; }
  int group_;
};

class qocBarLayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    font.size = qocScaledSize(10, 10);  // S = 20
    record.barMinimumWidthDots = 0;
    record.firstBarMinimumWidthDots = 0;
    record.firstBarOwnMinimum = 0;
    record.noteSpacingDots = 40;
    record.minimumNoteDistanceDots = 0;
  }
  // Note columns at the positions (grid units), bar of length.
  void notes(std::vector<int> positions, int length) {
    for (int p : positions) bar.noteColumn(p);
    bar.barLength = length;
  }
  std::vector<int> spaces() const {
    std::vector<int> out;
    for (int i = 0; i < bar.noteColumns.count(); ++i)
      out.push_back(bar.noteColumns.get(i)->spaceAfter);
    return out;
  }
  qocDrawFontVect font;
  qocPrintLayout record;
  qocBarLayout bar;
};

TEST_F(qocBarLayoutTest, NewBarHasTheFixedColumns) {
  ASSERT_EQ(bar.fixedColumns.count(), 27);
  for (int k = 0; k < 27; ++k) EXPECT_EQ(bar.fixedColumn(k) ? bar.fixedColumn(k)->kind : 14, k);
  EXPECT_EQ(bar.fixedColumn(14), nullptr);
  EXPECT_EQ(bar.column(14), nullptr);
  EXPECT_EQ(bar.noteColumnAt(0), nullptr);
  EXPECT_EQ(bar.partLayout(0), nullptr);
  EXPECT_STREQ(qocBarLayout::kindName(12), "NOTE.c");
  EXPECT_STREQ(qocBarLayout::kindName(21), "LINE.e");
  EXPECT_EQ(bar.findOrCreateColumn(5, 3), bar.fixedColumn(3));
  EXPECT_EQ(bar.findOrCreateColumn(5, 14)->position, 5);
  EXPECT_EQ(bar.columnIndexOf(5, 14), 0);
  EXPECT_EQ(bar.columnIndexOf(9, 14), 1);
}

TEST_F(qocBarLayoutTest, NoteSpacing) {
  struct Row {
    const char* name;
    std::vector<int> positions;
    int length, resolution;
    double shortest;
    int shortestCount, minimum;
    bool scaling;
    std::vector<int> spaces;
  } rows[] = {
      // B = 40 for an eighth: a quarter 2B, a sixteenth B/2.
      {"quarter and sixteenths", {0, 64, 80}, 96, 256, 16, 1, 0, false, {80, 20, 20}},
      // The 32nd (8 units) would get 10: everything scales so it gets 15.
      {"32nd scaled to M", {0, 8, 16}, 48, 256, 32, 1, 15, true, {15, 15, 60}},
      {"no scaling when wide", {0, 8, 16}, 48, 256, 32, 1, 5, true, {10, 10, 40}},
      {"scaling off", {0, 8, 16}, 48, 256, 32, 1, 15, false, {10, 10, 40}},
      // A damaged resolution counts as 256; a shortest of 0 skips scaling.
      {"resolution 0", {0, 64, 80}, 96, 0, 16, 1, 0, false, {80, 20, 20}},
      {"resolution -3", {0, 64, 80}, 96, -3, 16, 1, 0, false, {80, 20, 20}},
      {"shortest 0", {0, 8}, 16, 256, 0, 1, 15, true, {10, 10}},
      {"shortest count 0", {0, 8}, 16, 256, 32, 0, 15, true, {10, 10}},
      {"shortest negative", {0, 8}, 16, 256, 32, -1, 15, true, {10, 10}},
      // Resolution 768 (triplets): an eighth triplet (256/3*3 = 32 units).
      {"triplets", {0, 32, 64}, 96, 768, 12, 1, 0, false, {13, 13, 14}},
  };
  for (const Row& r : rows) {
    qocBarLayout b;
    for (int p : r.positions) b.noteColumn(p);
    b.barLength = r.length;
    b.resolution = r.resolution;
    b.shortestValue = r.shortest;
    b.shortestCount = r.shortestCount;
    ASSERT_TRUE(b.spaceNoteColumns(40, r.minimum, r.scaling, font)) << r.name;
    std::vector<int> got;
    for (int i = 0; i < b.noteColumns.count(); ++i) {
      got.push_back(b.noteColumns.get(i)->spaceAfter);
      EXPECT_EQ(b.noteColumns.get(i)->ordinal, i + 1);
    }
    EXPECT_EQ(got, r.spaces) << r.name;
    EXPECT_EQ(b.noteColumns.get(0)->spaceBefore, 3 * 20) << r.name;
  }
}

TEST_F(qocBarLayoutTest, EmptyBar) {
  bar.barLength = 256;
  EXPECT_TRUE(bar.spaceNoteColumns(40, 0, false, font));
  EXPECT_EQ(bar.firstNoteColumn(), bar.fixedColumn(13));
  EXPECT_EQ(bar.lastNoteColumn(), bar.fixedColumn(15));
  record.barMinimumWidthDots = 101;
  ASSERT_TRUE(bar.layout(record, false, font));
  // The minimum note area goes to "NOTE.s"; "NOTE.c" halfway.
  EXPECT_EQ(bar.fixedColumn(13)->spaceAfter, 101);
  EXPECT_EQ(bar.fixedColumnX(15) - bar.fixedColumnX(13), 101);
  EXPECT_EQ(bar.fixedColumnX(12), bar.fixedColumnX(13) + 50);
  EXPECT_EQ(bar.width, bar.fixedColumnX(26));
  bar.widen(30, record, font);
  EXPECT_EQ(bar.fixedColumn(13)->spaceAfter, 131);
  EXPECT_EQ(bar.fixedColumnX(12), bar.fixedColumnX(13) + 65);
}

TEST_F(qocBarLayoutTest, Sharing) {
  notes({0, 10, 20, 30}, 40);
  qoPtrList<qocLayoutColumn*> list;
  bar.collectNoteColumns(list, 0, 40);
  // All zero: equal shares, leftover to the leftmost.
  bar.shareProportionally(nullptr, list, 10);
  EXPECT_EQ(spaces(), (std::vector<int>{3, 3, 2, 2}));
  // In proportion, truncation's rest dealt from the first on.
  bar.noteColumns.get(0)->spaceAfter = 10;
  bar.noteColumns.get(1)->spaceAfter = 20;
  bar.noteColumns.get(2)->spaceAfter = 30;
  bar.noteColumns.get(3)->spaceAfter = 40;
  bar.shareProportionally(nullptr, list, 7);  // 0.7 1.4 2.1 2.8 -> 0 1 2 2, rest 2
  EXPECT_EQ(spaces(), (std::vector<int>{11, 22, 32, 42}));
  bar.shareEqually(nullptr, list, 6);
  EXPECT_EQ(spaces(), (std::vector<int>{13, 24, 33, 43}));
  // One column takes everything; none: the fallback.
  qoPtrList<qocLayoutColumn*> one, none;
  one.append(bar.noteColumns.get(1));
  bar.shareProportionally(nullptr, one, 5);
  EXPECT_EQ(bar.noteColumns.get(1)->spaceAfter, 29);
  EXPECT_FALSE(bar.shareProportionally(bar.fixedColumn(13), none, 9));
  EXPECT_FALSE(bar.shareEqually(bar.fixedColumn(13), none, 1));
  EXPECT_EQ(bar.fixedColumn(13)->spaceAfter, 10);
  // stretchRange: a column of 0 makes the share equal.
  bar.noteColumns.get(2)->spaceAfter = 0;
  EXPECT_TRUE(bar.stretchRange(10, 30, 4));
  EXPECT_EQ(spaces(), (std::vector<int>{13, 31, 2, 43}));
  EXPECT_FALSE(bar.stretchRange(31, 40, 4));
  EXPECT_EQ(bar.noteWidth(10, 30), 33);
  EXPECT_EQ(bar.noteWidth(30, 30), 0);
  EXPECT_EQ(bar.noteWidthAlt(30, 10), 0);
}

TEST_F(qocBarLayoutTest, Links) {
  notes({0, 10, 20}, 30);
  bar.spaceNoteColumns(40, 0, false, font);  // whole 320: 12, 12, 13 at 256
  bar.resolution = 30;  // whole 320: positions 0, 106, 213; bar 320
  bar.spaceNoteColumns(40, 0, false, font);
  EXPECT_EQ(spaces(), (std::vector<int>{106, 107, 107}));
  qocLayoutColumn* c0 = bar.noteColumns.get(0);
  qocLayoutColumn* c1 = bar.noteColumns.get(1);
  qocLayoutColumn* c2 = bar.noteColumns.get(2);
  // Two links over one column: the wider first, the other then adds nothing.
  bar.links.addLink(c0, c1, 120, bar.linkEndOrdinal());
  bar.links.addLink(c0, c1, 150, bar.linkEndOrdinal());
  // A long link only adds what the short ones left: 150 + 107 = 257 < 300.
  bar.links.addLink(c0, c2, 300, bar.linkEndOrdinal());
  // To the end of the bar (no end column): column 2 alone.
  bar.links.addLink(c2, nullptr, 110, bar.linkEndOrdinal());
  // From position 0 to position 0: only the first column's space before.
  bar.links.addLink(nullptr, c0, 77, bar.linkEndOrdinal());
  ASSERT_TRUE(bar.applyLinks());
  EXPECT_EQ(bar.links.link(0)->width, 150);
  // 300 - 257 = 43 shared 150 : 107 -> 25 and 17, the rest 1 to the first.
  EXPECT_EQ(spaces(), (std::vector<int>{176, 124, 110}));
  EXPECT_EQ(bar.noteWidth(0, 20), 300);
  EXPECT_EQ(c0->spaceBefore, 77);
}

TEST_F(qocBarLayoutTest, HeaderGroupsAndPlacement) {
  notes({0}, 256);
  bar.startBarline = 0;
  bar.endBarline = 2;
  ASSERT_TRUE(bar.layout(record, true, font));
  // No header clef: "H.s"/"H.e" take no room; barlines have their widths.
  EXPECT_EQ(bar.fixedColumn(1)->enabled, 0);
  EXPECT_EQ(bar.fixedColumnX(6), 0);
  EXPECT_EQ(bar.fixedColumn(6)->spaceAfter, 1);
  EXPECT_EQ(bar.fixedColumn(21)->spaceBefore, 1 + 2 + 3);
  EXPECT_EQ(bar.noteColumns.get(0)->x, 1 + 60);
  EXPECT_EQ(bar.width, 1 + 60 + 320 + 6);
  // A header clef: the guards open S/2 on both sides.
  qocBarLayout b2;
  b2.noteColumn(0);
  b2.barLength = 256;
  b2.fixedColumn(2)->growContent(0, 1);
  b2.fixedColumn(2)->growSpaceAfter(30);
  ASSERT_TRUE(b2.layout(record, true, font));
  EXPECT_EQ(b2.fixedColumn(1)->enabled, 1);
  EXPECT_EQ(b2.fixedColumn(1)->spaceAfter, 10);
  EXPECT_EQ(b2.fixedColumn(5)->spaceBefore, 10);
  EXPECT_EQ(b2.fixedColumnX(6), 10 + 30 + 10);
  // A courtesy key at the end: "F.s" opens S.
  b2.fixedColumn(24)->growContent(2, 0);
  b2.layout(record, true, font);
  EXPECT_EQ(b2.fixedColumn(22)->spaceAfter, 20);
  EXPECT_EQ(b2.fixedColumn(16)->enabled, 0);
}

TEST_F(qocBarLayoutTest, FirstBarMinimum) {
  struct Row {
    int layoutIndex;
    unsigned char own;
    int area;
  } rows[] = {{0, 1, 500}, {0, 0, 400}, {1, 1, 400}};
  for (const Row& r : rows) {
    qocBarLayout b;
    b.layoutIndex = r.layoutIndex;
    b.noteColumn(0);
    b.barLength = 256;
    record.firstBarOwnMinimum = r.own;
    record.firstBarMinimumWidthDots = 500;
    record.barMinimumWidthDots = 400;
    b.layout(record, true, font);
    EXPECT_EQ(b.fixedColumnX(15) - b.fixedColumnX(13), r.area) << r.layoutIndex << r.own;
  }
}

TEST_F(qocBarLayoutTest, ColumnOrderAndItems) {
  notes({300, 20, 150}, 400);
  bar.layout(record, true, font);
  int lastKind = -1, lastPosition = -1;
  ASSERT_EQ(bar.orderedColumns.count(), 26 + 3);
  for (int i = 0; i < bar.orderedColumns.count(); ++i) {
    const qocLayoutColumn* c = bar.orderedColumns.get(i);
    EXPECT_TRUE(c->kind > lastKind || (c->kind == lastKind && c->position > lastPosition)) << i;
    lastKind = c->kind;
    lastPosition = c->position;
  }
  EXPECT_EQ(bar.noteColumns.get(0)->position, 20);
  EXPECT_EQ(bar.nextNoteColumn(bar.noteColumns.get(0)), bar.noteColumns.get(1));
  EXPECT_EQ(bar.nextNoteColumn(bar.noteColumns.get(2)), nullptr);
  struct Row {
    int group, position, kind;  // kind -1: none
  } rows[] = {{3, 150, 21}, {6, 150, 21}, {1, 150, 6}, {2, 150, 6}, {5, 0, 6},
              {7, 0, 6},    {4, 150, 14}, {0, 300, 14}, {9, 20, 14}, {4, 77, -1}};
  for (const Row& r : rows) {
    GroupItem item(r.group, r.position);
    const qocLayoutColumn* c = bar.columnForItem(&item);
    if (r.kind < 0) {
      EXPECT_EQ(c, nullptr) << r.group;
      continue;
    }
    ASSERT_NE(c, nullptr) << r.group;
    EXPECT_EQ(c->kind, r.kind) << r.group;
    if (r.kind == 14) {
      EXPECT_EQ(c->position, r.position);
    }
  }
  EXPECT_EQ(bar.noteColumns.count(), 3);  // looked up, never created
  qoPtrList<qocLayoutColumn*> list;
  EXPECT_FALSE(bar.collectNoteColumns(list, 200, 100));
  bar.addNoteColumnsFrom(list, 150);
  bar.addNoteColumnsBefore(list, 150);
  EXPECT_EQ(list.count(), 3);
  int x = -1;
  EXPECT_EQ(bar.firstNoteOffset(x), 1);  // the barline's width
  EXPECT_EQ(x, bar.fixedColumnX(6));
  EXPECT_EQ(bar.leadInDistance(), 1 + 60);
  EXPECT_EQ(bar.linkEndOrdinal(), 4);
}

class RecordingDraw : public qoDraw {
public:
  bool line(int x1, int y1, int x2, int, COLORREF colour) override {
    if (y1 == lastRow) return true;
    lines.push_back({x1, y1, x2, (int)colour});
    return true;
  }
  bool textOut(int x, int y, qoStr text, COLORREF) override {
    texts.push_back(std::to_string(x) + "," + std::to_string(y) + " " + text.text());
    return true;
  }
  struct Line {
    int x1, y, x2, colour;
  };
  std::vector<Line> lines;
  std::vector<std::string> texts;
  int lastRow = -1000;
};

TEST_F(qocBarLayoutTest, ColumnMapDrawsARowPerKind) {
  notes({0, 64}, 128);
  bar.layout(record, true, font);
  // On a memory bitmap: the rows are as high as "あ" of the map's face.
  RecordingDraw draw;
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 64);
  HGDIOBJ old = SelectObject(dc, bitmap);
  ASSERT_TRUE(draw.attach(dc, 64, 64));
  ASSERT_TRUE(draw.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1));
  const int row = draw.textSize("あ").height;
  ASSERT_GT(row, 0);
  ASSERT_TRUE(bar.drawColumnMap(draw, 5, 100, 10, 1.0));
  draw.detach();
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ASSERT_EQ(draw.texts.size(), (size_t)(26 + 2));
  // "LINE.s" in row 6 at its x; note columns in row 27, in blue.
  bool lineStart = false, note64 = false;
  const int noteX = bar.noteColumns.get(1)->x;
  for (const std::string& t : draw.texts) {
    lineStart = lineStart || t == "5," + std::to_string(100 + 6 * row) + " LINE.s";
    note64 = note64 || t == std::to_string(5 + noteX) + "," + std::to_string(100 + 27 * row) +
                               " NOTE 64";
  }
  EXPECT_TRUE(lineStart);
  EXPECT_TRUE(note64);
  int red = 0, blue = 0;
  for (const RecordingDraw::Line& l : draw.lines) {
    if (l.colour == 0xFF0000) ++red;
    if (l.colour == 0x0000FF) {
      ++blue;
      EXPECT_TRUE(l.y == 100 + 27 * row || l.y == 100 + 27 * row - row / 2) << l.y;
    }
  }
  EXPECT_EQ(red, 2 * 26);
  EXPECT_EQ(blue, 2 * 2);
}

TEST_F(qocBarLayoutTest, PartLayoutsAndPrintControls) {
  qocPartLayout* second = bar.appendPartLayout();
  qocPartLayout* first = bar.insertPartLayout(0);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(bar.partLayout(1), second);
  EXPECT_EQ(bar.insertPartLayout(5), nullptr);
  qocLayoutTestItem units(3, 0);
  qoPtrList<qocItem*> items;
  items.append(&units);
  qoPtrList<qoPtrList<qocItem*>*> perPart;
  perPart.append(nullptr);
  perPart.append(&items);
  bar.readPartPrintControls(perPart);
  EXPECT_EQ(second->printUnits, &units);
  EXPECT_EQ(first->hasPrintControls, 0);
  // A chord whose column's space is below the minimum gets a link to the
  // next chord, the last one to the end of the bar.
  notes({0, 16}, 32);
  second->addSimpleChord(bar.noteColumns.get(0), bar);
  second->addSimpleChord(bar.noteColumns.get(1), bar);
  record.minimumNoteDistanceDots = 30;
  ASSERT_TRUE(bar.layout(record, false, font));
  EXPECT_EQ(spaces(), (std::vector<int>{30, 30}));
  // With the scaling flag the chord links are not used.
  qocBarLayout b2;
  qocPartLayout* p2 = (b2.appendPartLayout(), b2.appendPartLayout());
  b2.noteColumn(0);
  b2.noteColumn(16);
  b2.barLength = 32;
  p2->addSimpleChord(b2.noteColumns.get(0), b2);
  b2.shortestValue = 16;
  b2.layout(record, true, font);
  EXPECT_EQ(b2.noteColumns.get(0)->spaceAfter, 30);  // by scaling alone
  b2.shortestValue = 0;
  b2.resolution = 0;
  EXPECT_TRUE(b2.layout(record, true, font));
  EXPECT_EQ(b2.noteColumns.get(0)->spaceAfter, 20);
}

// The chord links only come with the scaling flag off: a declared
// shortest eighth leaves a sixteenth at B/2 = 20 below the minimum 30,
// which the chord links raise and the scaling run leaves alone.
TEST_F(qocBarLayoutTest, ChordLinksOnlyWithoutTheScalingFlag) {
  struct Row {
    bool scaling;
    std::vector<int> spaces;
  } rows[] = {{false, {30, 30, 40}}, {true, {20, 20, 40}}};
  record.minimumNoteDistanceDots = 30;
  for (const Row& r : rows) {
    qocBarLayout b;
    b.appendPartLayout();
    qocPartLayout* part = b.appendPartLayout();
    for (int p : {0, 16, 32}) part->addSimpleChord(b.noteColumn(p), b);
    b.barLength = 64;
    b.shortestValue = 8;
    ASSERT_TRUE(b.layout(record, r.scaling, font));
    std::vector<int> got;
    for (int i = 0; i < b.noteColumns.count(); ++i)
      got.push_back(b.noteColumns.get(i)->spaceAfter);
    EXPECT_EQ(got, r.spaces) << r.scaling;
  }
}

// Texts and marks: a bar of a quarter and two eighths (B = 40: 80, 40,
// 40) in part 1, with the font's text gaps G1 = 3 and G2 = 4.
class qocBarLayoutLinkTest : public qocBarLayoutTest {
protected:
  void SetUp() override {
    qocBarLayoutTest::SetUp();
    font.gapHalf1 = 3;
    font.gapHalf2 = 4;
    bar.barIndex = 7;
    bar.appendPartLayout();
    part = bar.appendPartLayout();
    notes({0, 64, 96}, 128);
    // The part's content of the bar: the three notes the columns stand for.
    for (int position : {0, 64, 96}) {
      qocLayoutTestItem* note = new qocLayoutTestItem(67, 0);
      note->startPos = position;
      content.addItem(note);
    }
    part->partBar = &content;
  }
  qocLayoutItemRef* syllable(int column, int left, int right, int endBar, int endPos) {
    qocLayoutItemRef* ref = new qocLayoutItemRef;
    qocLayoutTestItem* item = new qocLayoutTestItem(36, 0);
    items.push_back(std::unique_ptr<qocLayoutTestItem>(item));
    item->startBar = 7;
    item->endBar = endBar;
    item->endPos = endPos;
    ref->flag1 = 1;
    ref->placement.item = item;
    ref->placement.column = bar.noteColumns.get(column);
    ref->placement.layout.left = left;
    ref->placement.layout.right = right;
    part->itemRefs.append(ref);
    return ref;
  }
  qocPartBar content;
  qocPartLayout* part = nullptr;
  std::vector<std::unique_ptr<qocLayoutTestItem>> items;
};

TEST_F(qocBarLayoutLinkTest, SyllablePairGetsExactlyItsReaches) {
  // The first syllable ends at the second's note and is wider than the
  // 80 its quarter gets: reach 100 + G2 + G1 + the next's left reach 50.
  syllable(0, 0, 100, 7, 64);
  syllable(1, 50, 10, 7, 96);
  ASSERT_TRUE(bar.layout(record, true, font));
  EXPECT_EQ(bar.noteWidth(0, 64), 100 + 4 + 3 + 50);
  EXPECT_EQ(bar.noteColumns.get(1)->x - bar.noteColumns.get(0)->x, 157);
  // The last syllable (10 + G2 + G1 + nothing) fits its eighth: untouched.
  EXPECT_EQ(bar.noteColumns.get(1)->spaceAfter, 40);
}

TEST_F(qocBarLayoutLinkTest, SyllableIntoTheNextBarWidensOnlyPastTheBarline) {
  bar.layout(record, true, font);  // the notes' spacing alone
  qocLayoutItemRef* ref = syllable(2, 0, 70, 8, 0);
  qocLayoutLinkList list;
  ASSERT_TRUE(bar.addLyricLink(list, *part, *ref, nullptr, font));
  ASSERT_EQ(list.count(), 1);
  // Reach 70; x("NOTE.e") - x("LINE.e") = -1 (the barline's width).
  EXPECT_EQ(list.link(0)->width, 69);
  EXPECT_EQ(list.link(0)->endColumn, nullptr);
  EXPECT_EQ(list.link(0)->startColumn, bar.noteColumns.get(2));
  // Seen from the bar it ends in: nothing, but handled.
  ref->placement.item->startBar = 6;
  EXPECT_TRUE(bar.addLyricLink(list, *part, *ref, nullptr, font));
  EXPECT_EQ(list.count(), 1);
  // Short enough: no link.
  ref->placement.item->startBar = 7;
  ref->placement.layout.right = 30;
  EXPECT_FALSE(bar.addLyricLink(list, *part, *ref, nullptr, font));
}

TEST_F(qocBarLayoutLinkTest, TextPastTheEndBarlineLinksToTheBarEnd) {
  bar.layout(record, true, font);
  syllable(0, 0, 5, 7, 64);
  syllable(2, 0, 90, 7, 128);
  qocLayoutLinkList list;
  ASSERT_TRUE(bar.addTextEdgeLinks(list, font));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.link(0)->startColumn, bar.noteColumns.get(2));
  EXPECT_EQ(list.link(0)->endColumn, nullptr);
  EXPECT_EQ(list.link(0)->width, 90);
  bar.layout(record, true, font);
  EXPECT_EQ(bar.noteWidth(96, 128), 90);
}

// A text of an earlier bar that runs on to the second note keeps its
// follower's distance from the bar's start.
TEST_F(qocBarLayoutLinkTest, TextRunOnFromAnEarlierBarKeepsRoomBeforeItsFollower) {
  bar.layout(record, true, font);
  qocLayoutItemRef* follower = syllable(1, 50, 10, 7, 96);
  qocLayoutTestItem earlier(36, 0);
  earlier.startBar = 6;
  earlier.endBar = 7;
  earlier.endPos = 64;
  qocLayoutItemRef runOn;
  runOn.placement.item = &earlier;
  runOn.placement.layout.subTextWidth = 120;  // its extension into this bar
  part->extraRefs.append(&runOn);
  int lineStart = 0;
  const int lead = bar.noteColumns.get(0)->spaceBefore + bar.firstNoteOffset(lineStart);
  qocLayoutLinkList list;
  // Without a follower nothing is asked.
  EXPECT_FALSE(bar.addRunOnLink(list, *part, runOn, font));
  runOn.follower = follower;
  ASSERT_TRUE(bar.addRunOnLink(list, *part, runOn, font));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.link(0)->startColumn, nullptr);
  EXPECT_EQ(list.link(0)->endColumn, bar.noteColumns.get(1));
  EXPECT_EQ(list.link(0)->width, 120 + 4 + 3 + 50 - lead);
  // The bar's text links take it; the bar then gives it the room.
  ASSERT_TRUE(bar.layout(record, true, font));
  EXPECT_GE(bar.noteWidth(0, 64), 120 + 4 + 3 + 50 - lead);
  // Short enough for the quarter's 80: no link; an end without a note
  // column: none either.
  runOn.placement.layout.subTextWidth = 0;
  follower->placement.layout.left = 0;
  EXPECT_FALSE(bar.addRunOnLink(list, *part, runOn, font));
  runOn.placement.layout.subTextWidth = 120;
  earlier.endPos = 100;
  EXPECT_FALSE(bar.addRunOnLink(list, *part, runOn, font));
  // An end between two notes names the next note's column (in a bar
  // spaced by its notes alone).
  part->extraRefs.clear();
  bar.layout(record, true, font);
  follower->placement.layout.left = 50;
  earlier.endPos = 50;
  list.clear();
  ASSERT_TRUE(bar.addRunOnLink(list, *part, runOn, font));
  EXPECT_EQ(list.link(0)->endColumn, bar.noteColumns.get(1));
  // Without the part's bar content nothing is resolved.
  part->partBar = nullptr;
  EXPECT_FALSE(bar.addRunOnLink(list, *part, runOn, font));
  part->extraRefs.clear();
}

// A syllable whose item ends between two notes (as the score keeps a
// syllable's end) reaches the next note's column; without the part's bar
// content it is not resolved at all.
TEST_F(qocBarLayoutLinkTest, SyllableEndingBetweenNotesReachesTheNextNote) {
  bar.layout(record, true, font);
  qocLayoutItemRef* first = syllable(0, 0, 100, 7, 50);
  qocLayoutItemRef* second = syllable(1, 50, 10, 7, 96);
  qocLayoutLinkList list;
  ASSERT_TRUE(bar.addLyricLink(list, *part, *first, second, font));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.link(0)->startColumn, bar.noteColumns.get(0));
  EXPECT_EQ(list.link(0)->endColumn, bar.noteColumns.get(1));
  EXPECT_EQ(list.link(0)->width, 4 + 100 + 3 + 50);
  // The whole layout gives the pair that room.
  ASSERT_TRUE(bar.layout(record, true, font));
  EXPECT_EQ(bar.noteWidth(0, 64), 157);
  // An end past the last note is the bar's end: the quarter and both
  // eighths (80 + 40 + 40) give more than the text needs, no link.
  first->placement.item->endPos = 120;
  bar.layout(record, true, font);
  list.clear();
  EXPECT_FALSE(bar.addLyricLink(list, *part, *first, second, font));
  part->partBar = nullptr;
  first->placement.item->endPos = 50;
  EXPECT_FALSE(bar.addLyricLink(list, *part, *first, second, font));
  EXPECT_EQ(list.count(), 0);
}

// An item answering 3 for the flag keeps its column's head, a staff space,
// the two half gaps and its follower's left reach before the note where
// it ends (an end between notes names the next one).
TEST_F(qocBarLayoutLinkTest, FollowerLinkKeepsRoomAfterTheHead) {
  class FlaggedItem : public qocLayoutTestItem {
  public:
    FlaggedItem() : qocLayoutTestItem(50, 0) {}
    int param(int number) const override { return number == 5 ? answer : 0; }
    int answer = 3;
  } item;
  bar.layout(record, true, font);
  qocLayoutColumn* column = bar.noteColumns.get(0);  // spaceAfter 80
  column->headRight = 40;
  qocLayoutItemRef* follower = syllable(1, 30, 10, 7, 96);
  const int staffSpace = 2 * font.unitHeight();
  const int need = 40 + staffSpace + 4 + 3 + 30;
  ASSERT_GT(need, 80);
  struct Case {
    int flag, answer, endPos;
    bool linked;
    int endColumn;
  } cases[] = {
      {5, 3, 64, true, 1},   // ends on the second note
      {5, 3, 40, true, 1},   // between notes: the next one
      {5, 3, 96, true, 2},   // on the third
      {4, 3, 64, false, 0},  // another flag answers 0
      {5, 2, 64, false, 0},  // any answer but 3
      {5, 3, 0, false, 0},   // ends at its own column
      {5, 3, 120, false, 0}, // past the last note: no column
  };
  for (const Case& c : cases) {
    item.answer = c.answer;
    item.endPos = c.endPos;
    qocLayoutLinkList list;
    EXPECT_EQ(bar.addFollowerLink(list, content, item, column, c.flag, *follower, font), c.linked)
        << c.flag << " " << c.answer << " " << c.endPos;
    ASSERT_EQ(list.count(), c.linked ? 1 : 0);
    if (!c.linked) continue;
    EXPECT_EQ(list.link(0)->startColumn, column);
    EXPECT_EQ(list.link(0)->endColumn, bar.noteColumns.get(c.endColumn));
    EXPECT_EQ(list.link(0)->width, need);
  }
  // Room enough already: nothing.
  column->spaceAfter = need;
  item.answer = 3;
  item.endPos = 64;
  qocLayoutLinkList list;
  EXPECT_FALSE(bar.addFollowerLink(list, content, item, column, 5, *follower, font));
  EXPECT_FALSE(bar.addFollowerLink(list, content, item, nullptr, 5, *follower, font));
}

// The part layouts' sums of their bar content: the largest of parts 1..,
// never below 0; the conductor part and part layouts without content do
// not count.
TEST_F(qocBarLayoutLinkTest, MaxPartBarSumIsTheFullestPart) {
  content.resolution = 16;
  for (int i = 0; i < content.items.count(); ++i) {
    content.items.get(i)->lengthNum = 1;
    content.items.get(i)->lengthDen = 4;
  }
  EXPECT_EQ(part->partBarSum(), 3 * 16);
  qocPartBar fuller, conductor;
  fuller.resolution = 16;
  qocLayoutTestItem* whole = new qocLayoutTestItem(66, 0);
  whole->lengthNum = 5;
  whole->lengthDen = 4;
  fuller.addItem(whole);
  conductor.resolution = 16;
  conductor.addItem(new qocLayoutTestItem(67, 0));
  conductor.items.get(0)->lengthNum = 8;
  conductor.items.get(0)->lengthDen = 1;
  bar.partLayout(0)->partBar = &conductor;
  EXPECT_EQ(bar.maxPartBarSum(), 48);
  qocPartLayout* third = bar.appendPartLayout();
  EXPECT_EQ(third->partBarSum(), 0);
  EXPECT_EQ(bar.maxPartBarSum(), 48);
  third->partBar = &fuller;
  EXPECT_EQ(bar.maxPartBarSum(), 80);
  part->partBar = nullptr;
  third->partBar = nullptr;
  EXPECT_EQ(bar.maxPartBarSum(), 0);
}

TEST_F(qocBarLayoutLinkTest, MarkLeftOfNoteStartMovesTheFirstColumn) {
  // A left box reaching 100 left of the first column; the first column
  // stands 60 right of "NOTE.s".
  part->boxes.addLeftBox(bar.noteColumns.get(0), 2, -100, -10, 10);
  ASSERT_TRUE(bar.layout(record, true, font));
  const int boxX = bar.noteColumns.get(0)->x - 100;
  EXPECT_EQ(boxX, bar.fixedColumnX(13));
  EXPECT_EQ(bar.noteColumns.get(0)->spaceBefore, 60 + 40);
}

TEST_F(qocBarLayoutLinkTest, MarksOfNeighbourColumnsKeepApart) {
  // A right box of column 1 reaching 70 right into column 2's left box
  // reaching 10 left: 40 between them must grow to 80.
  part->boxes.addRightBox(bar.noteColumns.get(1), 2, 70, -5, 5);
  part->boxes.addLeftBox(bar.noteColumns.get(2), 2, -10, 0, 8);
  part->boxes.addLeftBox(bar.noteColumns.get(2), 2, -60, 20, 30);  // other heights
  ASSERT_TRUE(bar.layout(record, true, font));
  EXPECT_EQ(bar.noteColumns.get(1)->spaceAfter, 80);
}

TEST_F(qocBarLayoutLinkTest, EndChangesStackFromTheRight) {
  qocLayoutTestItem clefItem(57, 0), keyItem(58, 0), timeItem(6, 0);
  qocLayoutSymbol* clef = new qocLayoutSymbol(0, bar.fixedColumn(17), &clefItem);
  qocLayoutSymbol* key = new qocLayoutSymbol(0, bar.fixedColumn(18), &keyItem);
  qocLayoutSymbol* other = new qocLayoutSymbol(0, bar.fixedColumn(6), &timeItem);
  clef->left = 3;
  clef->right = 12;
  key->left = 0;
  key->right = 20;
  key->top = 15;
  key->bottom = 5;
  part->staffSymbols.append(clef);
  part->staffSymbols.append(key);
  part->staffSymbols.append(other);
  font.endChangeIndent = 2;
  ASSERT_TRUE(bar.placeEndChanges(font));
  // The last one stands nearest the end barline.
  EXPECT_EQ(key->xOffset, -20);
  EXPECT_EQ(clef->xOffset, -20 - 12);
  EXPECT_EQ(other->xOffset, 0);
  ASSERT_EQ(part->boxes.count(), 2);
  EXPECT_EQ(part->boxes.box(0)->anchor, bar.fixedColumn(18));
  EXPECT_EQ(part->boxes.box(0)->level, -20 - 2);
  EXPECT_EQ(part->boxes.box(0)->low, -15);
  EXPECT_EQ(part->boxes.box(0)->high, 5);
  EXPECT_EQ(part->boxes.box(1)->level, -35 - 2);
  EXPECT_EQ(part->boxes.box(1)->side, qocLayoutBox::kLeft);
}

}  // namespace
