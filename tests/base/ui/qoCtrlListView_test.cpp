/*
 * Drives a list view with synthetic pointer, key and scroll calls and checks its answers, posted
 * codes, geometry and drawn pixels. The cell elements, the list's overridden hooks and the host
 * window write into one shared text log, so a test can assert the order of calls across all three.
 * Codes posted to the host are read apart from that log through the fixture's codes(), which also
 * drains them; tests therefore call codes() and log.clear() between steps to look at one step
 * alone. The drawing tests render into a bitmap and compare single pixels with the fixture's
 * colours.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrlListView.h"
#include "qoDragTestUtil.h"

namespace {

// Holds pairs of WPARAM and LPARAM; codes() reads the list's id from the first and the code from
// the second.
typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;

const int kListId = 77;
// The five colours differ from each other and from the white of the canvas, so one pixel tells
// which entry of the look was painted, or that nothing was.
const COLORREF kPanel = RGB(10, 20, 30);
const COLORREF kLine = RGB(40, 50, 60);
const COLORREF kTrack = RGB(70, 80, 90);
const COLORREF kFace = RGB(100, 110, 120);
const COLORREF kSelect = RGB(130, 140, 150);

// Records every call the list makes on it; one object serves a column.
class CellElem : public qoCtrl {
public:
  // The log is borrowed, so it must outlive the element. The name goes in front of each line,
  // which keeps the columns apart in the one log.
  CellElem(DragLog* log, const char* name) : log(log), name(name) {}
  ~CellElem() override {
    // Lets a test see the deletion from outside, because the element itself can't be asked
    // afterwards. The flag must still exist when the element dies.
    if (deleted) *deleted = true;
  }
  bool setText(qoStr t) override {
    // Text handed in by the list is kept apart from ownText, which text() gives back. A draw line
    // thus shows what the list supplied for the row, and a "changed" line shows what it read from
    // the element.
    shown = t.text();
    return true;
  }
  qoStr text() override { return ownText.c_str(); }
  int onMouseDown(qoCtrlEvent* e) override { return rec("down", e, downAnswer); }
  int onMouseMove(qoCtrlEvent* e) override { return rec("move", e, moveAnswer); }
  int onMouseUp(qoCtrlEvent* e) override { return rec("up", e, upAnswer); }
  bool drawAt(qoDraw*, int x, int y, int w, int h) override {
    // Logs the position it was given instead of painting, so the pixels under a cell keep the
    // list's own background or selection colour.
    log->push_back(name + " draw " + std::to_string(x) + " " + std::to_string(y) + " " +
                   std::to_string(w) + " " + std::to_string(h) + " '" + shown + "'");
    return true;
  }

  DragLog* log;
  std::string name;
  std::string shown;
  std::string ownText = "new";
  // These answers decide how the list goes on: 0 declines the event, and 1 from onMouseDown takes
  // the press for the cell.
  int downAnswer = 0, moveAnswer = 0, upAnswer = 0;
  bool* deleted = nullptr;

private:
  int rec(const char* what, qoCtrlEvent* e, int answer) {
    // The rectangle is read at the moment of the call, which proves that the list had already
    // placed the shared element on the right row. A line reads "B down @160,104 20x30 104", the
    // last number being the event's y, or -1 without an event.
    log->push_back(name + " " + what + " @" + std::to_string(rect.x) + "," +
                   std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
                   std::to_string(rect.height) + " " + std::to_string(e ? e->y : -1));
    return answer;
  }
};

// Rows are texts; the hooks write into the shared log.
class TestList : public qoCtrlListView {
public:
  explicit TestList(DragLog* log) : log(log) {}

  int rowCount() override { return rows; }
  bool cellText(qoStr& out, int row, qoListColumn* column) override {
    // Row and column id are both in the text, so "r2c1" in a draw line shows that the right row
    // was fetched for the right column.
    out = ("r" + std::to_string(row) + "c" + std::to_string(column->id)).c_str();
    return true;
  }
  int onCellChanged(int row, int columnId, qoStr text) override {
    log->push_back("changed " + std::to_string(row) + " " + std::to_string(columnId) + " " +
                   text.text());
    // A nonzero answer accepts the text; with 0, commitCellText answers 0 and posts no code.
    return changedAnswer;
  }
  bool onCellPressed(qoCtrlEvent* e, int row, qoListColumn* column) override {
    // The column may be null, which is logged as -1.
    log->push_back("cellPressed " + std::to_string(row) + " " +
                   std::to_string(column ? column->id : -1));
    // Starting the drag inside the hook works only because the list has selected the row by then;
    // beginRowDrag refuses without a selection.
    if (dragOnPress) beginRowDrag(e);
    return cellPressedAnswer;
  }
  bool moveRow(int to, int from) override {
    // Logs the gap first and the dragged row second, without moving anything, so row texts stay
    // the same after a drop.
    log->push_back("moveRow " + std::to_string(to) + " " + std::to_string(from));
    return true;
  }
  bool clearRows() override {
    log->push_back("clearRows");
    return true;
  }

  DragLog* log;
  int rows = 5;
  int changedAnswer = 1;
  bool cellPressedAnswer = false;
  bool dragOnPress = false;
};

// A host window that also records the editor requests of the list.
class EditHost : public DragHostWin {
public:
  explicit EditHost(DragLog* log) : DragHostWin(log) {}
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr face,
                     int points) override {
    // The line holds id, x, y, width, height, text, face and point size in that order, and goes
    // into the same log as the capture calls of the base class.
    log->push_back("edit " + std::to_string(id) + " " + std::to_string(x) + " " +
                   std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h) + " " +
                   text.text() + " " + face.text() + " " + std::to_string(points));
    return true;
  }
};

// A list at (10, 20) of 300 x 200 with columns 1 (100 wide) and 2 (120
// wide), five rows, on a dark look with distinct test colours.
class ListFixture : public ::testing::Test {
protected:
  // The log is declared before the host and the list, and the look before the list. Members are
  // destroyed in reverse order, so the list goes before the objects it points to.
  ListFixture() : host(&log), list(&log) {
    look.colours[1] = kPanel;
    look.colours[4] = kLine;
    look.colours[11] = kTrack;
    look.colours[33] = kFace;
    look.colours[36] = kSelect;
    // With frame style 2 the cells start right at the list's corner: row 0 lies at window y 20 +
    // 24 = 44. Style 1 moves them by one pixel in both directions.
    look.frameStyle = 2;
    list.setOwner(&look);
    list.setId(kListId);
    list.setBounds(10, 20, 300, 200);
    // The columns own these elements once they are added, and list.clear() deletes them; first and
    // second must not be used after that.
    first = new CellElem(&log, "A");
    second = new CellElem(&log, "B");
    list.addColumn(1, "one", 100, first);
    list.addColumn(2, "two", 120, second);
    // Sets each column's x from the widths before it, here 0 and 100. In window coordinates the
    // columns cover x 10..109 and 110..229.
    list.layoutColumns();
    event.window = &host;
    event.pointerId = qoCtrlEvent::kMousePointer;
    event.primary = true;
  }

  int press(int x, int y, bool doubleClick = false) {
    // One event object serves all three helpers, so its position stays behind for calls that get
    // &event directly, such as beginRowDrag.
    event.kind = qoCtrlEvent::kPress;
    event.x = x;
    event.y = y;
    event.doubleClick = doubleClick;
    return list.onMouseDown(&event);
  }
  int moveTo(int x, int y) {
    event.kind = qoCtrlEvent::kMove;
    event.x = x;
    event.y = y;
    return list.onMouseMove(&event);
  }
  int release(int x, int y) {
    event.kind = qoCtrlEvent::kRelease;
    event.x = x;
    event.y = y;
    return list.onMouseUp(&event);
  }
  // The codes posted with the list's id, in order; anything else fails.
  std::vector<int> codes() {
    std::vector<int> found;
    // Reading takes the posts off the host: a second codes() without new activity returns an empty
    // vector.
    for (auto& post : host.commands()) {
      EXPECT_EQ((WPARAM)kListId, post.first);
      found.push_back((int)post.second);
    }
    return found;
  }

  DragLog log;
  EditHost host;
  qoColorSet look;
  TestList list;
  CellElem* first;
  CellElem* second;
  qoCtrlEvent event;
};

}  // namespace

TEST(qoCtrlListView, ConstructorDefaults) {
  // Uses the bare class without owner, columns or rows. -1 means "none" for rows and column
  // indexes, while insertionRow() answers 0, the row count, because nothing is selected.
  qoCtrlListView list;
  EXPECT_EQ(0, list.kind);
  EXPECT_EQ(0, list.columns.count());
  EXPECT_EQ(24, list.headerHeight);
  EXPECT_EQ(30, list.rowHeight);
  EXPECT_FALSE(list.showHorizontalBar);
  EXPECT_TRUE(list.showVerticalBar);
  EXPECT_FALSE(list.notifyDoubleClick);
  EXPECT_EQ(-1, list.stretchColumn);
  EXPECT_EQ(60, list.stretchMinWidth);
  EXPECT_EQ(16, list.barSize);
  EXPECT_TRUE(list.fontFace == "MS UI Gothic");
  EXPECT_EQ(10, list.fontSize);
  EXPECT_FALSE(list.cellMode);
  EXPECT_EQ(-1, list.cellModeIndex);
  EXPECT_EQ(-1, list.selectedRow);
  EXPECT_EQ(nullptr, list.pressedColumn);
  EXPECT_EQ(-1, list.lastRow);
  EXPECT_FALSE(list.dragging);
  EXPECT_EQ(0, list.rowCount());
  EXPECT_EQ(-1, list.selection());
  EXPECT_EQ(0, list.insertionRow());
}

TEST(qoCtrlListView, SetOwnerTakesTheRowFont) {
  qoColorSet look;
  qoCtrlListView list;
  EXPECT_TRUE(list.setOwner(&look));
  EXPECT_EQ(&look, list.owner);
  // The face differs from the constructor's "MS UI Gothic", so this shows that setOwner replaces
  // it; the size is 10 before and after and proves nothing alone.
  EXPECT_TRUE(list.fontFace == "ＭＳ Ｐゴシック");
  EXPECT_EQ(10, list.fontSize);
}

TEST_F(ListFixture, AddColumnBindsTheElementToTheListsLook) {
  // Ids and indexes are separate: id 2 sits at index 1. An unknown id gives null, -1, 0 or false
  // depending on the method, so callers can ask without checking first.
  qoListColumn* column = list.columnById(2);
  ASSERT_NE(nullptr, column);
  EXPECT_EQ(second, column->element);
  EXPECT_EQ(&look, second->owner);
  // A cell element is made see-through when it is added, which lets the selection drawn behind it
  // show; setColumnOpaque turns that off for a column.
  EXPECT_FALSE(second->opaque);
  EXPECT_TRUE(column->title == "two");
  EXPECT_EQ(120, column->width);
  EXPECT_EQ(100, column->x);
  EXPECT_EQ(1, list.columnIndex(2));
  EXPECT_EQ(-1, list.columnIndex(9));
  EXPECT_EQ(column, list.columnAt(1));
  EXPECT_EQ(nullptr, list.columnAt(2));
  EXPECT_EQ(nullptr, list.columnAt(-1));
  EXPECT_EQ(second, list.columnElement(2));
  EXPECT_EQ(nullptr, list.columnElement(9));
  EXPECT_EQ(120, list.columnWidth(2));
  EXPECT_EQ(0, list.columnWidth(9));
  EXPECT_FALSE(list.setColumnAlignment(9, 1));
  EXPECT_TRUE(list.setColumnAlignment(2, 1));
  EXPECT_FALSE(list.setColumnOpaque(9, true));
  EXPECT_TRUE(list.setColumnOpaque(2, true));
  EXPECT_TRUE(second->opaque);
}

TEST_F(ListFixture, ColumnLookupsByOffsetAndWindowX) {
  // Each column covers its left edge but not its right one: 99 still belongs to column 1, 100 to
  // column 2, and 220 = 100 + 120 is past the end.
  struct Case {
    int offset;
    int id;  // -1: none
  } cases[] = {{-1, -1}, {0, 1}, {99, 1}, {100, 2}, {219, 2}, {220, -1}};
  for (const Case& c : cases) {
    qoListColumn* column = list.columnAtOffset(c.offset);
    EXPECT_EQ(c.id, column ? column->id : -1) << c.offset;
  }
  int offset = -1;
  // Window x 140 is offset 130 in the list, and 130 - 100 leaves 30 inside column 2. The second
  // lookup, x 9, is one pixel left of the list.
  qoListColumn* column = list.columnAtX(10 + 130, &offset);
  ASSERT_NE(nullptr, column);
  EXPECT_EQ(2, column->id);
  EXPECT_EQ(30, offset);
  EXPECT_EQ(nullptr, list.columnAtX(9, &offset));
}

TEST_F(ListFixture, StretchColumnTakesTheRestButNotLessThanItsMinimum) {
  // Element width, stretch minimum -> width of column 2 and x of column 3.
  struct Case {
    int width;
    int minimum;
    int stretched;
  } cases[] = {
      {300, 60, 300 - (100 + 50 + 20)},  // the rest
      {200, 60, 60},                     // 200 - 170 = 30 is below the minimum
      {230, 60, 60},                     // exactly the minimum
      {400, 10, 230},
  };
  // The third column has no element, which addColumn accepts. It stands to the right of the
  // stretched column, so its x shows whether the new width moved the columns after it.
  list.addColumn(3, "three", 50, nullptr);
  for (const Case& c : cases) {
    list.setBounds(10, 20, c.width, 200);
    // The column is named by id, not by index. The width is worked out only in layoutColumns, so
    // bounds and stretch settings must both be in place before that call.
    list.setStretchColumn(2, c.minimum);
    // The stretched column is left out of the sum, which is 100 + 50 plus 20. It stays 170 for
    // every list width in the table.
    EXPECT_EQ(170, list.fixedColumnsWidth());
    list.layoutColumns();
    EXPECT_EQ(c.stretched, list.columnWidth(2)) << c.width;
    EXPECT_EQ(100 + c.stretched, list.columnById(3)->x) << c.width;
  }
}

TEST_F(ListFixture, ClearDeletesColumnsAndTheirElements) {
  bool deleted = false;
  first->deleted = &deleted;
  // The stretch, cell mode and pressed column are set to something other than their defaults
  // first, so the checks below can tell a reset from a value never touched.
  list.setStretchColumn(2, 80);
  list.setCellMode(2);
  press(20, 20 + 24 + 5);
  EXPECT_NE(nullptr, list.pressedColumn);
  log.clear();
  EXPECT_TRUE(list.clear());
  // clear() also calls the clearRows hook, once, so a derived class can drop its rows together
  // with the columns.
  EXPECT_EQ(std::vector<std::string>{"clearRows"}, log);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(0, list.columns.count());
  // The pressed column has just been deleted; a pointer left here would dangle and be used by the
  // next commitCellText.
  EXPECT_EQ(nullptr, list.pressedColumn);
  EXPECT_EQ(-1, list.stretchColumn);
  EXPECT_EQ(60, list.stretchMinWidth);
  EXPECT_EQ(-1, list.cellModeIndex);
  // Takes the codes of the press off the host and checks their ids on the way.
  codes();
}

TEST(qoListColumn, AdjustCellRectCentresOrShrinks) {
  // Zero keeps the full extent, a positive size is centred and a negative one is cut from both
  // sides. Width 20 in 100 gives x = 10 + 80 / 2 = 50; -3 gives x 13 and width 100 - 6 = 94; for
  // 21 the spare 79 pixels split into 39 left and 40 right.
  struct Case {
    int cellWidth, cellHeight;
    int x, y, w, h;
  } cases[] = {
      {0, 0, 10, 20, 100, 30},    // whole cell
      {20, 16, 50, 27, 20, 16},   // fixed size centred
      {-3, -2, 13, 22, 94, 26},   // shrunk on each side
      {21, 0, 49, 20, 21, 30},    // odd remainder goes right
  };
  for (const Case& c : cases) {
    qoListColumn column;
    column.cellWidth = c.cellWidth;
    column.cellHeight = c.cellHeight;
    int x = 10, y = 20, w = 100, h = 30;
    EXPECT_TRUE(column.adjustCellRect(x, y, w, h));
    EXPECT_EQ(c.x, x) << c.cellWidth;
    EXPECT_EQ(c.y, y) << c.cellWidth;
    EXPECT_EQ(c.w, w) << c.cellWidth;
    EXPECT_EQ(c.h, h) << c.cellWidth;
  }
}

TEST(qoListColumn, PressCellNeedsAnElement) {
  DragLog log;
  qoListColumn column;
  qoCtrlEvent event;
  // Without an element there is nobody to take the press, so the answer is false and no call is
  // made; with one, its nonzero onMouseDown answer becomes true.
  EXPECT_FALSE(column.pressCell(&event));
  CellElem* element = new CellElem(&log, "E");
  element->downAnswer = 1;
  column.element = element;
  EXPECT_TRUE(column.pressCell(&event));
  EXPECT_EQ(1u, log.size());
}

TEST_F(ListFixture, CellRectanglesInWindowCoordinates) {
  // Twenty rows give the list a scroll range of 426 pixels, so the position 45 used below is a
  // reachable one.
  list.rows = 20;
  list.updateScroll();
  // The row's y is 44 + 30 * row - position, plus 1 inside the frame: row 3 at position 45 gives
  // 44 + 90 - 45 + 1 = 90. The x gets the same extra pixel, but width and height stay as they are.
  struct Case {
    int frameStyle;
    int position;
    int row;
    int column;
    int x, y;
  } cases[] = {
      {2, 0, 0, 1, 10, 44},
      {2, 0, 2, 2, 110, 104},
      {2, 45, 2, 2, 110, 59},
      {1, 0, 0, 1, 11, 45},   // inside the 3-D frame
      {1, 45, 3, 2, 111, 90},
  };
  for (const Case& c : cases) {
    look.frameStyle = c.frameStyle;
    list.vertical.setPosition(c.position);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(list.cellRect(x, y, w, h, c.row, list.columnById(c.column)));
    EXPECT_EQ(c.x, x) << c.row;
    EXPECT_EQ(c.y, y) << c.row;
    EXPECT_EQ(list.columnWidth(c.column), w);
    EXPECT_EQ(30, h);
  }
  int x = 0, y = 0, w = 0, h = 0;
  // A null column and an unknown id are both refused.
  EXPECT_FALSE(list.cellRect(x, y, w, h, 0, nullptr));
  EXPECT_FALSE(list.cellRectById(x, y, w, h, 0, 9));
  look.frameStyle = 2;
  list.vertical.setPosition(0);
  // The column's cell size applies here as well: 20 of 120 pixels are centred, giving an inset of
  // 50, and -4 takes 4 pixels from top and bottom, leaving 30 - 8 = 22.
  list.setColumnCellSize(2, 20, -4);
  EXPECT_TRUE(list.cellRectById(x, y, w, h, 1, 2));
  EXPECT_EQ(110 + 50, x);
  EXPECT_EQ(74 + 4, y);
  EXPECT_EQ(20, w);
  EXPECT_EQ(22, h);
}

// ---- Presses ----

TEST_F(ListFixture, PressHitTests) {
  // Window points -> answer, selected row after, codes posted.
  struct Case {
    int x, y;
    int answer;
    int selected;
    std::vector<int> posted;
  } cases[] = {
      {50, 20, 9, -1, {9}},          // header
      {50, 43, 9, -1, {9}},          // last header line
      {50, 44, 8, 0, {8, 10}},       // header's bottom edge: the first row
      {150, 44 + 30 * 2, 8, 2, {8, 10}},
      {150, 44 + 30 * 5 - 1, 8, 4, {8, 10}},  // last pixel of the last row
      {50, 44 + 30 * 5, 9, -1, {9}},  // below the rows
      {235, 80, 8, -1, {}},          // right of the columns: nothing
  };
  for (const Case& c : cases) {
    // Starts every case without a selection, so a selected row can come only from this press, and
    // none of them lands on a row that was already selected.
    list.clearSelection();
    EXPECT_EQ(c.answer, press(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(c.selected, list.selection()) << c.x << "," << c.y;
    EXPECT_EQ(c.posted, codes()) << c.x << "," << c.y;
    // Ends the press before the next case. The code a release may post is read away here, so that
    // it does not turn up in the next comparison.
    release(c.x, c.y);
    codes();
  }
}

TEST_F(ListFixture, PressBelowTheRowsClearsTheSelectionAndOffersTheCell) {
  list.select(2);
  log.clear();
  // The hook gets row 6, from (224 - 44) / 30, although the last row is 4. Code in onCellPressed
  // must therefore check the row against rowCount() before using it.
  EXPECT_EQ(9, press(150, 44 + 30 * 6));
  EXPECT_EQ(-1, list.selectedRow);
  EXPECT_EQ(std::vector<std::string>{"cellPressed 6 2"}, log);
  EXPECT_EQ(list.columnById(2), list.pressedColumn);
}

TEST_F(ListFixture, ReleaseAfterARowPressPostsReleased) {
  press(50, 50);
  EXPECT_EQ((std::vector<int>{8, 10}), codes());
  // The flag links the press to its release: it is set when the row press is posted, and the
  // release posts 12 and clears it. A second release finds it clear, answers 0 and posts nothing.
  EXPECT_TRUE(list.pressNotified);
  EXPECT_EQ(1, release(50, 50));
  EXPECT_EQ(std::vector<int>{12}, codes());
  EXPECT_FALSE(list.pressNotified);
  EXPECT_EQ(0, release(50, 50));
  EXPECT_TRUE(codes().empty());
}

TEST_F(ListFixture, DoubleClickIsReportedOnlyWhenAsked) {
  press(50, 50, true);
  EXPECT_EQ((std::vector<int>{8, 10}), codes());
  release(50, 50);
  codes();
  list.setNotifyDoubleClick(true);
  // Row 0 is selected by now, so this press is offered to element A first. A answers 0, which is
  // why 10 is still posted; the double click adds code 1 after the usual two.
  press(50, 50, true);
  EXPECT_EQ((std::vector<int>{8, 10, 1}), codes());
  release(50, 50);
  codes();
  press(50, 50, false);
  EXPECT_EQ((std::vector<int>{8, 10}), codes());
}

TEST_F(ListFixture, FirstPressSelectsSecondPressGoesToTheCell) {
  // Makes the element's area differ from the cell: the 20 pixels are centred in 120, so the
  // element sits at x 160 and not at 110.
  list.setColumnCellSize(2, 20, 0);
  second->downAnswer = 1;
  press(150, 104);  // row 2, column 2
  EXPECT_EQ((std::vector<int>{8, 10}), codes());
  release(150, 104);
  codes();
  log.clear();

  // The press at x 150 is left of the element's 160..179 and still reaches it; the list picks the
  // cell by row and column and leaves finer hit testing to the element.
  EXPECT_EQ(8, press(150, 104));
  // The element sits on the adjusted cell and its text reaches the row.
  EXPECT_EQ((std::vector<std::string>{"cellPressed 2 2", "B down @160,104 20x30 104",
                                      "changed 2 2 new", "capture"}),
            log);
  // Code 10 is missing because the cell took the press; only 8 is posted.
  EXPECT_EQ(std::vector<int>{8}, codes());
  EXPECT_TRUE(list.cellPressed);
  log.clear();

  second->moveAnswer = 1;
  // The text changes between press and move, so "moved" in the log shows that the list asks the
  // element again after each event it takes.
  second->ownText = "moved";
  EXPECT_EQ(1, moveTo(170, 110));
  EXPECT_EQ((std::vector<std::string>{"B move @160,104 20x30 110", "changed 2 2 moved"}), log);
  log.clear();

  EXPECT_EQ(1, release(170, 110));
  // The element hears of the release before the mouse capture is given up, and the drag is taken
  // off the list's drags.
  EXPECT_EQ((std::vector<std::string>{"B up @160,104 20x30 110", "release"}), log);
  EXPECT_TRUE(codes().empty());  // no (id, 12): the press was the cell's
  EXPECT_FALSE(list.cellPressed);
  EXPECT_EQ(0, list.drags.count());
}

TEST_F(ListFixture, CellPressEndsWithItsCaptureSoLaterMovesAreNotTaken) {
  second->downAnswer = 1;
  // Selecting the row first makes the next press go straight to the cell, without the first press
  // that only selects.
  list.select(2);
  press(150, 104);
  EXPECT_EQ(1, list.drags.count());
  release(150, 104);
  codes();
  log.clear();
  // A hover afterwards reaches no element and is not claimed by the list.
  EXPECT_EQ(0, moveTo(160, 120));
  EXPECT_TRUE(log.empty());
}

TEST_F(ListFixture, CellThatDeclinesThePressLetsTheRowPressBeNotified) {
  list.select(1);
  log.clear();
  EXPECT_EQ(8, press(50, 74));
  // The capture is taken although A declined, because the row press needs its release too. As
  // pressNotified is set, the release then posts 12.
  EXPECT_EQ((std::vector<std::string>{"cellPressed 1 1", "A down @10,74 100x30 74", "capture"}),
            log);
  EXPECT_EQ((std::vector<int>{8, 10}), codes());
  release(50, 74);
  EXPECT_EQ(std::vector<int>{12}, codes());
}

TEST_F(ListFixture, DerivedClassThatTakesTheCellPressKeepsTheElementOut) {
  list.cellPressedAnswer = true;
  list.select(1);
  log.clear();
  // A true answer from the hook ends the matter: the element gets no onMouseDown, no capture is
  // made and cellPressed stays false.
  EXPECT_EQ(8, press(50, 74));
  EXPECT_EQ(std::vector<std::string>{"cellPressed 1 1"}, log);
  EXPECT_FALSE(list.cellPressed);
}

// ---- Committing edited text ----

TEST_F(ListFixture, CommitCellTextNeedsAPressedColumn) {
  // The method takes no row or column. It relies on those remembered from the last press, so
  // without a press it answers 0 and does not call onCellChanged.
  EXPECT_EQ(0, list.commitCellText(&event, "x"));
  EXPECT_TRUE(log.empty());
  press(150, 74);  // row 1, column 2
  codes();
  log.clear();
  // Row 1 comes from the press, as (74 - 44) / 30. Code 15 is posted only after the hook has
  // accepted the text.
  EXPECT_EQ(1, list.commitCellText(&event, "typed"));
  EXPECT_EQ(std::vector<std::string>{"changed 1 2 typed"}, log);
  EXPECT_EQ(std::vector<int>{15}, codes());
  list.changedAnswer = 0;
  EXPECT_EQ(0, list.commitCellText(&event, "refused"));
  EXPECT_TRUE(codes().empty());
}

TEST_F(ListFixture, EditorsOpenOverTheCellInTheEventsWindow) {
  // The rectangle is that of the cell: row 2 and column 2 give x 110 and y 44 + 60 = 104. Without
  // a face and size of its own a call uses the row font taken from the owner, and the number is
  // passed on as text.
  EXPECT_TRUE(list.editCellText(&event, 2, 2, "abc"));
  EXPECT_TRUE(list.editCellAt(&event, 0, 1, "x", "Face", 12));
  EXPECT_TRUE(list.editCellNumber(&event, 1, 2, -42));
  EXPECT_EQ((std::vector<std::string>{"edit 77 110 104 120 30 abc ＭＳ Ｐゴシック 10",
                                      "edit 77 10 44 100 30 x Face 12",
                                      "edit 77 110 74 120 30 -42 ＭＳ Ｐゴシック 10"}),
            log);
  EXPECT_FALSE(list.editCellText(&event, 0, 9, "no column"));
  // This event has no window, and the editor belongs to the window, so there is nothing to open it
  // in.
  qoCtrlEvent lonely;
  EXPECT_FALSE(list.editCellText(&lonely, 0, 1, "no window"));
}

// ---- Row reordering ----

TEST_F(ListFixture, RowDragNeedsASelectionAndCapturesTheMouse) {
  EXPECT_FALSE(list.beginRowDrag(&event));
  EXPECT_FALSE(list.dragging);
  list.select(3);
  EXPECT_TRUE(list.beginRowDrag(&event));
  EXPECT_TRUE(list.dragging);
  EXPECT_EQ(3, list.dragFrom);
  // Source and target start out equal, which isDropMove counts as no move; a press and release
  // without a move in between reorders nothing.
  EXPECT_EQ(3, list.dragTo);
  EXPECT_EQ(std::vector<std::string>{"capture"}, log);
  // The refused second start does not capture again, and the running drag keeps its source row.
  EXPECT_FALSE(list.beginRowDrag(&event));  // one at a time
}

TEST_F(ListFixture, TrackRowDragFindsTheGapUnderThePointer) {
  list.select(1);
  list.beginRowDrag(&event);
  // Gap k lies between rows k - 1 and k; window y of row k's top is 44 + 30k.
  struct Case {
    int y;
    int position;
    int gap;
  } cases[] = {
      {44, 0, 0},   {58, 0, 0},  {59, 0, 1},   {104, 0, 2},
      {0, 0, 0},    // above the list: first gap
      {400, 0, 5},  // below: after the last row
      {59, 30, 2},  // scrolled by a row
  };
  for (const Case& c : cases) {
    list.vertical.setPosition(c.position);
    event.y = c.y;
    EXPECT_TRUE(list.trackRowDrag(&event));
    EXPECT_EQ(c.gap, list.dragTo) << c.y;
  }
}

TEST_F(ListFixture, DroppingARowMovesItAndPostsReordered) {
  // Dragged from row 2 to gap k: moved or not.
  struct Case {
    int gap;
    bool moves;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, true}, {5, true}};
  for (const Case& c : cases) {
    log.clear();
    // endRowDrag ends the drag completely, so each case selects and starts again. The target gap
    // is then set directly, which keeps the pointer arithmetic out of this test.
    list.select(2);
    list.beginRowDrag(&event);
    list.dragTo = c.gap;
    EXPECT_EQ(c.moves, list.isDropMove()) << c.gap;
    EXPECT_TRUE(list.endRowDrag(&event));
    EXPECT_FALSE(list.dragging);
    std::vector<std::string> expected{"capture"};
    // The hook gets the gap and not the final index, and it runs before the capture is released.
    // Code 18 is posted only for a real move.
    if (c.moves) expected.push_back("moveRow " + std::to_string(c.gap) + " 2");
    expected.push_back("release");
    EXPECT_EQ(expected, log) << c.gap;
    EXPECT_EQ(c.moves ? std::vector<int>{18} : std::vector<int>{}, codes()) << c.gap;
  }
  // With no drag running the call answers false and does nothing.
  EXPECT_FALSE(list.endRowDrag(&event));
}

TEST_F(ListFixture, RowDragThroughThePointer) {
  list.dragOnPress = true;
  press(50, 50);  // row 0 selected and dragged
  EXPECT_TRUE(list.dragging);
  codes();
  // y 154 is 110 pixels below the top of row 0, and (110 + 15) / 30 = 4, the gap after row 3.
  EXPECT_EQ(1, moveTo(50, 44 + 30 * 3 + 20));
  EXPECT_EQ(4, list.dragTo);
  log.clear();
  EXPECT_EQ(1, release(50, 44 + 30 * 3 + 20));
  EXPECT_EQ((std::vector<std::string>{"moveRow 4 0", "release"}), log);
  // The release posts 12 for the row press first and 18 for the new order after it.
  EXPECT_EQ((std::vector<int>{12, 18}), codes());
}

TEST(qoCtrlListView, DropIndexAccountsForTheRowTakenOut) {
  qoCtrlListView list;
  // A gap is counted with the dragged row still in place. Taking row 2 out moves the later rows up
  // by one, so gap 4 becomes index 3, while gaps 0 and 1 lie above it and stay.
  struct Case {
    int to, from, index;
  } cases[] = {{0, 2, 0}, {1, 2, 1}, {4, 2, 3}, {5, 2, 4}, {2, 2, 1}};
  for (const Case& c : cases) EXPECT_EQ(c.index, list.dropIndex(c.to, c.from)) << c.to;
}

// ---- Scrolling ----

TEST_F(ListFixture, ScrollStatesFollowRowsAndSize) {
  list.rows = 20;
  list.updateScroll();
  // The content is two pixels higher than the rows, 602 for twenty, and the page is the list's
  // height without the header. The list scrolls only if the total exceeds the page: three rows
  // make 92 against 176.
  EXPECT_EQ(20 * 30 + 2, list.vertical.total);
  EXPECT_EQ(200 - 24, list.vertical.page);
  EXPECT_TRUE(list.vertical.isScrollable());
  EXPECT_FALSE(list.horizontal.isScrollable());  // only cell mode scrolls across
  EXPECT_EQ(0, list.cornerSize());

  list.rows = 3;
  list.updateScroll();
  EXPECT_EQ(92, list.vertical.total);
  EXPECT_FALSE(list.vertical.isScrollable());
}

TEST_F(ListFixture, CellModeScrollsAcrossTheCellModeColumn) {
  list.setCellMode(2);
  EXPECT_EQ(1, list.cellModeIndex);
  list.showHorizontalBar = true;
  // Both horizontal figures follow the column's 500 pixels and not the list's 300: the total adds
  // 2 and the page loses the 16 of the vertical bar.
  list.columnById(2)->width = 500;
  list.rows = 20;
  list.updateScroll();
  EXPECT_EQ(502, list.horizontal.total);
  EXPECT_EQ(500 - 16, list.horizontal.page);
  EXPECT_TRUE(list.horizontal.isScrollable());
  // The horizontal bar shows, so the rows get less height.
  EXPECT_EQ(200 - 24 - 16, list.vertical.page);
  // The corner is a bar's size when both bars show; with the vertical bar alone it is 0.
  EXPECT_EQ(16, list.cornerSize());
  list.clearCellMode();
  EXPECT_FALSE(list.cellMode);
  EXPECT_EQ(0, list.cellModeColumn);
  EXPECT_EQ(-1, list.cellModeIndex);
}

TEST_F(ListFixture, WheelScrollsByRowsWithinRange) {
  list.rows = 20;
  list.updateScroll();  // 602 total, 176 page: 426 at most
  // The cases build on each other, as the argument counts rows from the current position: 0, 30,
  // 90, 60. From 60, a hundred rows would reach 3060 and stop at 602 - 176 = 426.
  struct Case {
    int steps;
    int position;
  } cases[] = {{1, 30}, {2, 90}, {-1, 60}, {100, 426}, {-100, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(1, list.scrollTo(c.steps));
    EXPECT_EQ(c.position, list.vertical.position) << c.steps;
  }
  list.rows = 2;
  list.updateScroll();
  // When all rows fit, the answer is 0, so the wheel step counts as not taken.
  EXPECT_EQ(0, list.scrollTo(1));
  EXPECT_EQ(0, list.vertical.position);
}

TEST_F(ListFixture, SelectOutOfRangeClearsSelectionAndScroll) {
  list.rows = 20;
  list.updateScroll();
  list.vertical.setPosition(90);
  list.horizontal.setPosition(3);
  EXPECT_TRUE(list.select(7));
  EXPECT_EQ(7, list.selection());
  // Insertion goes right behind the selected row, or to the end, here row 20, when nothing is
  // selected.
  EXPECT_EQ(8, list.insertionRow());
  EXPECT_EQ(90, list.vertical.position);
  // Valid rows end at 19. The first invalid index acts like -1: it clears the selection and sets
  // both scroll positions back to 0.
  list.select(20);
  EXPECT_EQ(-1, list.selection());
  EXPECT_EQ(20, list.insertionRow());
  EXPECT_EQ(0, list.vertical.position);
  EXPECT_EQ(0, list.horizontal.position);
  list.vertical.setPosition(90);
  list.select(-1);
  EXPECT_EQ(0, list.vertical.position);
}

TEST_F(ListFixture, ArrowKeysMoveTheSelectionAndKeepItInView) {
  list.rows = 20;
  list.updateScroll();
  EXPECT_FALSE(list.onKeyDown(VK_DOWN));  // no selection
  list.select(0);
  // At the first row the key is still taken, though the selection can't move; the same holds for
  // VK_DOWN at row 19.
  EXPECT_TRUE(list.onKeyDown(VK_UP));
  EXPECT_EQ(0, list.selection());
  // Rows 0..4 fit into 176 pixels; row 5 ends at 180.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(list.onKeyDown(VK_DOWN));
  EXPECT_EQ(5, list.selection());
  // Scrolls just far enough to show the row's bottom edge, 4 pixels, and not by a whole row.
  EXPECT_EQ(180 - 176, list.vertical.position);
  list.select(19);
  EXPECT_TRUE(list.onKeyDown(VK_DOWN));
  EXPECT_EQ(19, list.selection());
  EXPECT_EQ(600 - 176, list.vertical.position);  // the last row's bottom at the bottom
  list.select(3);
  EXPECT_TRUE(list.onKeyDown(VK_UP));
  EXPECT_EQ(60, list.vertical.position);  // row 2 at the top
  EXPECT_FALSE(list.onKeyDown(VK_LEFT));
}

TEST_F(ListFixture, RowTallerThanTheViewShowsItsTop) {
  list.rows = 20;
  list.rowHeight = 300;
  list.updateScroll();
  list.select(2);
  list.ensureSelectionVisible();
  // Row 2 covers 600..899 and can't fit into 176 pixels. Aligning its bottom would give 724 and
  // hide its beginning, so the top edge wins.
  EXPECT_EQ(600, list.vertical.position);
}

TEST_F(ListFixture, DraggingTheVerticalBarScrollsTheList) {
  list.rows = 20;
  list.updateScroll();
  // The bar runs along the right edge below the header: x 294..309, y 44..219.
  EXPECT_EQ(3, press(300, 60));
  EXPECT_TRUE(list.vertical.dragging);
  EXPECT_TRUE(codes().empty());
  EXPECT_EQ(2, moveTo(300, 60 + 88));  // half the bar's 176 pixels
  // The pointer's way is scaled from bar to content: 88 of 176 pixels is half of 602. Far below
  // the bar the position stops at 426.
  EXPECT_EQ(301, list.vertical.position);
  EXPECT_EQ(2, moveTo(300, 2000));
  EXPECT_EQ(426, list.vertical.position);
  EXPECT_EQ(1, release(300, 2000));
  EXPECT_FALSE(list.vertical.dragging);
  EXPECT_EQ(0, moveTo(300, 60));
  EXPECT_EQ(426, list.vertical.position);
}

TEST_F(ListFixture, HiddenOrIdleBarsTakeNoPress) {
  EXPECT_FALSE(list.pressScrollBar(300, 60));  // five rows: nothing to scroll
  list.rows = 20;
  list.updateScroll();
  EXPECT_TRUE(list.pressScrollBar(300, 60));
  // Ends the drag begun by the successful press, so the last check depends on the hidden bar
  // alone.
  list.vertical.endDrag();
  list.showVerticalBar = false;
  EXPECT_FALSE(list.pressScrollBar(300, 60));
}

// ---- Drawing ----

namespace {

// Draws the list onto a white bitmap the size of the list.
struct Canvas {
  qoBitmap bitmap;
  explicit Canvas(qoCtrlListView& list) {
    bitmap.create(list.rect.width, list.rect.height);
    // White is none of the look's colours here, so a pixel the list failed to paint can't pass as
    // its face.
    bitmap.fillBox(0, 0, list.rect.width, list.rect.height, RGB(255, 255, 255), 0);
    // Passing the list's own corner as origin puts it at 0,0 of the bitmap. Pixel checks therefore
    // use y 24 for the top of row 0, not 44.
    list.draw(&bitmap, list.rect.x, list.rect.y);
  }
  COLORREF at(int x, int y) { return bitmap.getPixel(x, y); }
};

}  // namespace

TEST_F(ListFixture, EmptyListDrawsOnlyItsFace) {
  list.clear();
  list.rows = 0;
  Canvas canvas(list);
  // The heights include the header's first and last line, 0 and 23: with frame style 2 and no
  // columns not even the header band is drawn.
  for (int y : {0, 10, 23, 24, 100, 199}) {
    for (int x : {0, 150, 299}) EXPECT_EQ(kFace, canvas.at(x, y)) << x << "," << y;
  }
}

TEST_F(ListFixture, EmptyListWithFramesHasAFrameAndTheHeaderBand) {
  list.clear();
  list.rows = 0;
  look.frameStyle = 1;
  Canvas canvas(list);
  EXPECT_NE(kFace, canvas.at(0, 100));          // the frame
  EXPECT_NE(RGB(255, 255, 255), canvas.at(0, 100));
  EXPECT_EQ(kPanel, canvas.at(150, 12));        // header band
  EXPECT_EQ(kFace, canvas.at(150, 150));
}

TEST_F(ListFixture, RowsDrawTheirCellsAndTheSelection) {
  list.select(1);
  // Narrows column 2 by 2 pixels on each side, so its draws are expected at x 102 with width 116.
  list.setColumnCellSize(2, -2, 0);
  log.clear();
  Canvas canvas(list);
  // Each row: both columns, in surface coordinates, with the row's text.
  std::vector<std::string> expected;
  for (int row = 0; row < 5; ++row) {
    // The expected text names the row in both position and content; the elements are shared by all
    // rows, so a text set too late would show up as the previous row's.
    std::string top = std::to_string(24 + 30 * row);
    expected.push_back("A draw 0 " + top + " 100 30 'r" + std::to_string(row) + "c1'");
    expected.push_back("B draw 102 " + top + " 116 30 'r" + std::to_string(row) + "c2'");
  }
  EXPECT_EQ(expected, log);
  EXPECT_EQ(kSelect, canvas.at(150, 24 + 30 + 15));
  EXPECT_EQ(kFace, canvas.at(150, 24 + 15));
  EXPECT_EQ(kFace, canvas.at(150, 24 + 30));  // the selection leaves a 1-pixel rim
}

TEST_F(ListFixture, ScrolledRowsSkipThoseAboveAndStopAtTheBottom) {
  list.rows = 20;
  list.updateScroll();
  list.vertical.setPosition(65);  // row 2 partly under the header, row 8 the last shown
  log.clear();
  Canvas canvas(list);
  ASSERT_FALSE(log.empty());
  // Row 2 starts at 24 + 60 - 65 = 19. Row 1 would end at that same line, hidden behind the
  // header, and is skipped; row 8 starts at 199, the bitmap's last line, and row 9 would start
  // outside.
  EXPECT_EQ("A draw 0 19 100 30 'r2c1'", log.front());
  EXPECT_EQ("B draw 100 199 120 30 'r8c2'", log.back());
  // Dark look, scrolled: the header band with its bottom line (right of
  // the titles).
  EXPECT_EQ(kPanel, canvas.at(230, 5));
  EXPECT_EQ(kLine, canvas.at(230, 23));
  // The vertical bar's track at the right, below the header.
  EXPECT_EQ(kTrack, canvas.at(299, 30));
}

TEST_F(ListFixture, DropMarkShowsWhereTheRowWouldLand) {
  list.select(0);
  list.beginRowDrag(&event);
  list.dragTo = 3;
  Canvas canvas(list);
  // Gap 3 lies at y 24 + 3 * 30 = 114, and the mark covers the line above it as well. Gap 1 is the
  // lower edge of the dragged row 0, so the second canvas has no red there.
  EXPECT_EQ(RGB(255, 0, 0), canvas.at(150, 24 + 90));
  EXPECT_EQ(RGB(255, 0, 0), canvas.at(5, 24 + 89));
  list.dragTo = 1;  // no move: no mark
  Canvas still(list);
  EXPECT_NE(RGB(255, 0, 0), still.at(150, 24 + 30));
}

TEST_F(ListFixture, CellModeDrawsOnlyItsColumnWithSideMarks) {
  list.setCellMode(2);
  list.select(1);
  log.clear();
  Canvas canvas(list);
  ASSERT_EQ(5u, log.size());
  // In cell mode the element draws from 0,0 of its cell, although row 1 lies at y 54 of the list.
  // Column 1 is not drawn at all, which leaves five calls for five rows.
  EXPECT_EQ("B draw 0 0 120 30 'r1c2'", log[1]);
  // Column 2 covers x 100..219, and the selection marks its first and last pixel while the middle
  // keeps the face colour, unlike the filled row outside cell mode.
  EXPECT_EQ(kSelect, canvas.at(100, 24 + 30 + 10));
  EXPECT_EQ(kSelect, canvas.at(219, 24 + 30 + 10));
  EXPECT_EQ(kFace, canvas.at(150, 24 + 30 + 10));
}
