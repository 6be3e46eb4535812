/*
 * Checks how qoCellList places the cells it is given, rebuilds them through fill() and passes
 * their input on to onCellCommand(), and how the single cell kinds turn input into values. Cells
 * are made with new and handed to the list, which sets their position, size, id and owner; the
 * tests then drive them directly with click(), pressAt() or press() followed by dragTo(). Other
 * cells are tested on the stack without a list, so a test that needs their size sets it by hand.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qoCell.h"
#include "qoCellCurve.h"
#include "qoCellKinds.h"
#include "qoCellList.h"

namespace {

// Records the commands its cells report and fills itself with two rows.
class RecordingList : public qoCellList {
public:
  // rebuild() calls this to get the cells. The second row is not ended here, yet its height still
  // counts in the measured content.
  bool fill() override {
    ++fills;
    addCellWithId(new qoCellCheck("a"), 100, 50);
    endRow();
    addCell(new qoCellLabel("b", 2), 30);
    return true;
  }
  bool onCellCommand(int id, int code) override {
    commands.push_back({id, code});
    return true;
  }
  int fills = 0;
  std::vector<std::pair<int, int>> commands;
};

TEST(qoCellList, CellsRunLeftToRightAndRowsDown) {
  qoCellList list;
  qoCell* a = list.addCell(new qoCellLabel("a", 2), 94);
  qoCell* b = list.addCellWithId(new qoCellTextBox(), 100, 120);
  EXPECT_EQ(a->id, -1);
  EXPECT_EQ(a->x, 4);
  EXPECT_EQ(a->y, 4);
  EXPECT_EQ(a->height, 20);
  EXPECT_EQ(b->id, 100);
  // A cell starts one gap of 4 past the right edge of the one before it: 4 + 94 + 4 = 102.
  EXPECT_EQ(b->x, 4 + 94 + 4);
  EXPECT_EQ(b->owner, &list);
  list.endRow();
  // Rows are at least 20 high and 4 apart.
  qoCell* c = list.addCellSized(new qoCellNumber(0, 9), 101, 60, 30);
  EXPECT_EQ(c->x, 4);
  EXPECT_EQ(c->y, 4 + 20 + 4);
  // The 10 takes the place of the usual gap of 4, so the next row starts at 28 + 30 + 10 = 68.
  list.endRow(10);
  // A cell that does not count for its row hangs down below it.
  list.addCellRow(new qoCellCurve(0, 127, 0), 102, 56, 68, false);
  // The 68 high curve was added with false, so its row counts only the minimum of 20 and d lands
  // at 68 + 20 + 4 = 92.
  list.endRow();
  qoCell* d = list.addCell(new qoCellLabel("d", 1), 10);
  EXPECT_EQ(d->y, 28 + 30 + 10 + 20 + 4);
  // Sets the next x from the left margin, whatever the row holds so far: after d, 10 wide, e would
  // otherwise start at 4 + 10 + 4 = 18.
  list.moveToColumn(94);
  qoCell* e = list.addCell(new qoCellLabel("e", 1), 10);
  EXPECT_EQ(e->x, 4 + 94 + 3);
}

TEST(qoCellList, StyleOneLeavesRoomForBorderAndHeader) {
  qoCellList list;
  list.setStyle(1);
  // The offsets of the style show in cells added after rebuild(): 2 for the border on both axes
  // and 24 more for the header in y.
  list.rebuild();
  qoCell* a = list.addCell(new qoCellLabel("a", 1), 10);
  EXPECT_EQ(a->x, 2 + 4);
  EXPECT_EQ(a->y, 2 + 24 + 4);
  list.setStyle(7);
  EXPECT_EQ(list.style, 2);
}

TEST(qoCellList, RebuildReplacesTheCellsAndMeasuresThem) {
  RecordingList list;
  list.rebuild();
  list.rebuild();
  EXPECT_EQ(list.fills, 2);
  ASSERT_EQ(list.cells.count(), 2);
  EXPECT_EQ(list.built, 1);
  // The widest row decides: the check's 50, not the label's 30. The second row starts at 4 + 20 +
  // 4 = 28.
  EXPECT_EQ(list.contentWidth, 4 + 50 + 4);
  EXPECT_EQ(list.contentHeight, 28 + 20 + 4);
  EXPECT_EQ(list.cellById(100), list.cells.get(0));
  // The label carries -1 as its id, but -1 means "no id" and must not find it.
  EXPECT_EQ(list.cellById(-1), nullptr);
  EXPECT_EQ(list.cellById(7), nullptr);
}

TEST(qoCellList, AMissingCellIsRefused) {
  qoCellList list;
  EXPECT_EQ(list.addCellWithId(nullptr, 100, 40), nullptr);
  EXPECT_EQ(list.cells.count(), 0);
  // The place for the next cell has not moved on, so a refused cell leaves no hole in the row.
  EXPECT_EQ(list.posX, 4);
}

TEST(qoCellList, InputReachesTheListUnlessTheCellIsDisabled) {
  RecordingList list;
  list.rebuild();
  qoCellCheck* check = static_cast<qoCellCheck*>(list.cellById(100));
  EXPECT_TRUE(check->click());
  EXPECT_EQ(check->value(), 1);
  check->disabled = 1;
  // A disabled cell neither flips its value nor reports a command, which is why the list has
  // recorded one command and not two.
  EXPECT_FALSE(check->click());
  EXPECT_EQ(check->value(), 1);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0], std::make_pair(100, qoCell::kChanged));

  qoCellButton* button = new qoCellButton("b", 0);
  list.addCellWithId(button, 3, 50);
  EXPECT_TRUE(button->click());
  EXPECT_EQ(list.commands.back(), std::make_pair(3, qoCell::kClicked));
}

TEST(qoCellChoice, ValueSelectsTheFirstEqualEntryElseTheFirst) {
  qoCellChoice choice;
  EXPECT_EQ(choice.value(), -1);
  choice.setValue(5);
  EXPECT_EQ(choice.selected, -1);  // no entries: nothing to select
  choice.addEntry("1", "one");
  choice.addEntry("2", "two");
  choice.addEntry("2", "again");
  choice.setValue(2);
  EXPECT_EQ(choice.selected, 1);
  EXPECT_EQ(choice.text(), "two");
  // No entry has the value 9, so the selection falls back to index 0, whose text "1" reads as the
  // value 1.
  choice.setValue(9);
  EXPECT_EQ(choice.selected, 0);
  EXPECT_EQ(choice.value(), 1);
  EXPECT_FALSE(choice.pick(3));
  EXPECT_TRUE(choice.pick(2));
  EXPECT_EQ(choice.value(), 2);
  choice.disabled = 1;
  EXPECT_FALSE(choice.pick(0));
}

TEST(qoCellNumber, ValuesStayWithinTheRange) {
  const int cases[][2] = {{-5, 0}, {0, 0}, {64, 64}, {127, 127}, {300, 127}};
  qoCellNumber box(0, 127);
  qoCellSlider slider(0, 127);
  for (const auto& c : cases) {
    box.setValue(c[0]);
    slider.setValue(c[0]);
    EXPECT_EQ(box.value(), c[1]) << c[0];
    EXPECT_EQ(slider.value(), c[1]) << c[0];
  }
  // A new box starts at the lower end of its range, not at 0, which would lie outside 10..20.
  EXPECT_EQ(qoCellNumber(10, 20).value(), 10);
}

TEST(qoCellSlider, PressMapsTheTrackOntoTheRange) {
  qoCellList list;
  qoCellSlider* slider = new qoCellSlider(-100, 100);
  list.addCellWithId(slider, 100, 108);  // a 100-pixel track from x = 4
  // x = 54 gives -100 + 200 * (54 - 4) / 100 = 0; an x beyond either end of the track counts as
  // that end.
  const int cases[][2] = {{4, -100}, {54, 0}, {104, 100}, {0, -100}, {200, 100}};
  for (const auto& c : cases) {
    EXPECT_TRUE(slider->pressAt(c[0]));
    EXPECT_EQ(slider->value(), c[1]) << c[0];
  }
}

TEST(qoCellCurve, PressPicksAHandleByThirds) {
  qoCellCurve graph(0, 127, 0);
  // No list has placed this curve, so its size is set here; a width of 60 puts the borders between
  // handles at x = 20 and 40.
  graph.width = 60;
  graph.height = 68;
  const int cases[][2] = {
      {0, qoCellCurve::kStart}, {19, qoCellCurve::kStart}, {20, qoCellCurve::kRate},
      {39, qoCellCurve::kRate}, {40, qoCellCurve::kEnd},   {59, qoCellCurve::kEnd},
  };
  for (const auto& c : cases) {
    graph.press(c[0], 10);
    EXPECT_EQ(graph.handle, c[1]) << c[0];
  }
}

TEST(qoCellCurve, DragSetsValuesFromTheHeight) {
  qoCellList list;
  qoCellCurve* graph = new qoCellCurve(-64, 64, 0);
  list.addCellRow(graph, 102, 60, 68, false);
  EXPECT_FALSE(graph->dragTo(10));  // nothing pressed
  graph->press(0, 30);
  // (64 - -64) * (68 - y - 2) / 64 - 64
  const int cases[][2] = {{2, 64}, {34, 0}, {66, -64}, {50, -32}, {-20, 64}, {90, -64}};
  // The pointer may leave the cell: y = -20 gives 128 * 86 / 64 - 64 = 108, which is held at 64.
  for (const auto& c : cases) {
    EXPECT_TRUE(graph->dragTo(c[0]));
    EXPECT_EQ(graph->start, c[1]) << c[0];
  }
  graph->release();
  // A new press picks the handle for the drags that follow, so start keeps the -64 of the last
  // case while end moves.
  graph->press(59, 0);
  graph->dragTo(34);
  EXPECT_EQ(graph->end, 0);
  EXPECT_EQ(graph->start, -64);
  // The rate follows the upward distance from the press, within -100..100.
  graph->setRate(10);
  graph->press(30, 40);
  graph->dragTo(15);
  // The rate was 10 at the press and the pointer rose by 40 - 15 = 25.
  EXPECT_EQ(graph->rate, 35);
  graph->dragTo(300);
  EXPECT_EQ(graph->rate, -100);
  graph->disabled = 1;
  EXPECT_FALSE(graph->press(30, 40));
}

}  // namespace
