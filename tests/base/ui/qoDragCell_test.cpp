/*
 * Checks that a drag begun on a list cell keeps reaching the column's element, placed on that
 * cell, until the release. The element logs its pointer calls with its rectangle and the list logs
 * its drag notifications, both into one shared log, so a single comparison covers order, placement
 * and coordinates. The first tests call start, move and end on a qoDragCell directly. The last two
 * go through startCellDrag of the list view, which keeps the drag in its own list and feeds it
 * from the mouse handlers.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "qoColorSet.h"
#include "qoCtrlListView.h"
#include "qoDragCell.h"
#include "qoDragTestUtil.h"

namespace {

// Logs each pointer call with the rectangle it was placed on.
class PlacedElem : public qoCtrl {
public:
  explicit PlacedElem(DragLog* log) : log(log) {}
  int onMouseDown(qoCtrlEvent* e) override { return rec("down", e); }
  int onMouseMove(qoCtrlEvent* e) override { return rec("move", e); }
  int onMouseUp(qoCtrlEvent* e) override { return rec("up", e); }
  DragLog* log;

private:
  // Writes for example "down 0,54 80x30 y60": the call, the element's position and size at that
  // moment, and the y of the event, or -1 when there is no event.
  int rec(const char* what, qoCtrlEvent* e) {
    log->push_back(std::string(what) + " " + std::to_string(rect.x) + "," +
                   std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
                   std::to_string(rect.height) + " y" + std::to_string(e ? e->y : -1));
    return 1;
  }
};

class HookList : public qoCtrlListView {
public:
  explicit HookList(DragLog* log) : log(log) {}
  // Rows 0 to 3 exist, so the drag on row 3 below is on the last one.
  int rowCount() override { return 4; }
  bool onCellDragMoved(qoCtrlEvent* e, int row, int columnId, qoCtrl* element) override {
    return rec("moved", e, row, columnId, element);
  }
  bool onCellDragEnded(qoCtrlEvent* e, int row, int columnId, qoCtrl* element) override {
    return rec("ended", e, row, columnId, element);
  }
  DragLog* log;
  qoCtrlEvent* expectedEvent = nullptr;

private:
  // Adds a suffix only when the event or the element is not the expected one. A plain "moved row1
  // col5" therefore also proves that both pointers were right.
  bool rec(const char* what, qoCtrlEvent* e, int row, int columnId, qoCtrl* element) {
    log->push_back(std::string(what) + " row" + std::to_string(row) + " col" +
                   std::to_string(columnId) + (e == expectedEvent ? "" : " (other event)") +
                   (element == columnElement(columnId) ? "" : " (other element)"));
    return true;
  }
};

// A list at (0, 0), 200 x 150, with column 5 (80 wide, a logging element)
// and column 6 (no element).
class CellDragFixture : public ::testing::Test {
protected:
  CellDragFixture() : list(&log) {
    list.setOwner(&look);
    list.setBounds(0, 0, 200, 150);
    // The fixture keeps no pointer to the element; tests reach it through columnElement(5).
    list.addColumn(5, "five", 80, new PlacedElem(&log));
    list.addColumn(6, "six", 60, nullptr);
    list.layoutColumns();
    list.expectedEvent = &event;
    // The point lies in column 5, which spans x 0 to 80, and in row 1, which spans y 54 to 84.
    event.x = 10;
    event.y = 60;
  }

  // Members are destroyed in reverse order, so log and look outlive the list that was given their
  // addresses.
  DragLog log;
  qoColorSet look;
  HookList list;
  qoCtrlEvent event;
};

}  // namespace

TEST_F(CellDragFixture, StartPressesTheElementOnTheCell) {
  qoDragCell drag;
  EXPECT_TRUE(drag.start(&event, &list, 1, list.columnById(5)));
  EXPECT_EQ(&event, drag.context);
  EXPECT_EQ(&list, drag.listView);
  EXPECT_EQ(1, drag.row);
  EXPECT_EQ(list.columnById(5), drag.column);
  // Rows start at y 24 and are 30 high, so row 1 begins at 54, row 2 at 84 and row 3 at 114.
  EXPECT_TRUE(drag.cell.equalsValues(0, 24 + 30, 80, 30));
  // One start gives the element both the press and a first move, and only then tells the list.
  EXPECT_EQ((DragLog{"down 0,54 80x30 y60", "move 0,54 80x30 y60", "moved row1 col5"}), log);
}

TEST_F(CellDragFixture, StartWithoutAnElementFails) {
  qoDragCell drag;
  EXPECT_FALSE(drag.start(&event, &list, 0, list.columnById(6)));
  // A failed start has still recorded the event and the column, so the drag is not idle until end
  // clears its context.
  EXPECT_EQ(&event, drag.context);
  EXPECT_EQ(list.columnById(6), drag.column);
  EXPECT_FALSE(drag.start(&event, &list, 0, nullptr));
  EXPECT_TRUE(log.empty());
  // Nothing to forward to, but the drag still goes idle at its end.
  EXPECT_TRUE(drag.move());
  EXPECT_TRUE(drag.end());
  EXPECT_EQ(nullptr, drag.context);
  EXPECT_TRUE(log.empty());
}

TEST_F(CellDragFixture, ElementIsMovedBackOntoTheCellBeforeEveryCall) {
  qoDragCell drag;
  drag.start(&event, &list, 2, list.columnById(5));
  log.clear();
  // Drawing other rows moves the shared element elsewhere in between.
  list.columnElement(5)->setBounds(0, 0, 5, 5);
  // The log below shows 0,84 80x30 and not 0,0 5x5, so the drag sets the rectangle again before it
  // calls the element. The new y of 90 is read from the same event object.
  event.y = 90;
  EXPECT_TRUE(drag.move());
  list.columnElement(5)->setBounds(0, 0, 5, 5);
  EXPECT_TRUE(drag.end());
  EXPECT_EQ((DragLog{"move 0,84 80x30 y90", "moved row2 col5", "up 0,84 80x30 y90",
                     "ended row2 col5"}),
            log);
  EXPECT_EQ(nullptr, drag.context);
}

TEST_F(CellDragFixture, ListViewCarriesItsCellDragFromPressToRelease) {
  EXPECT_TRUE(list.startCellDrag(&event, 3, list.columnById(5)));
  EXPECT_EQ(1, list.drags.count());
  log.clear();
  // Moves and the release that nothing else of the list takes reach the drag.
  event.y = 70;
  EXPECT_EQ(1, list.onMouseMove(&event));
  EXPECT_EQ((DragLog{"move 0,114 80x30 y70", "moved row3 col5"}), log);
  log.clear();
  // The release ends the drag and takes it out of the list, so the next move finds nothing to
  // drive and is answered with 0.
  EXPECT_EQ(1, list.onMouseUp(&event));
  EXPECT_EQ((DragLog{"up 0,114 80x30 y70", "ended row3 col5"}), log);
  EXPECT_EQ(0, list.drags.count());
  log.clear();
  EXPECT_EQ(0, list.onMouseMove(&event));
  EXPECT_TRUE(log.empty());
}

TEST_F(CellDragFixture, ListViewDropsACellDragThatCannotStart) {
  EXPECT_FALSE(list.startCellDrag(&event, 0, list.columnById(6)));
  // The failed drag must not stay listed, or the move below would be answered as if a drag were
  // running.
  EXPECT_EQ(0, list.drags.count());
  EXPECT_EQ(0, list.onMouseMove(&event));
}
