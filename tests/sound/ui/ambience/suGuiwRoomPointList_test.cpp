#include "suGuiwRoomPointList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qocGuiSkin.h"
#include "suAmbience.h"
#include "suGuiwRoomView.h"
#include "suOutputPoint.h"
#include "suRoomItemList.h"

namespace roompointlisttest {

using namespace sucontrols;

const int kListId = 1521;
const int kViewId = 1520;

void fill(suRoomItemList& list, std::initializer_list<const char*> names) {
  for (const char* name : names) list.append(new suOutputPoint(name, 0.0, -1.0, 1.0));
}

std::vector<std::string> names(suRoomItemList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->name.text());
  return out;
}

std::string cell(suGuiwRoomPointList& grid, int row, int column) {
  qoStr text;
  grid.cellText(text, row, grid.columnById(column));
  return text.text();
}

TEST(suGuiwRoomPointList, Columns) {
  suGuiwRoomPointList grid;
  ASSERT_TRUE(grid.setupColumns());
  ASSERT_EQ(3, grid.columns.count());
  const struct {
    int id;
    const char* title;
    int width;
    int kind;
  } columns[] = {{1, "", 20, 29}, {2, "出力ﾎﾟｲﾝﾄ", 60, 1}, {3, "有効", 50, 26}};
  for (int i = 0; i < 3; ++i) {
    qoListColumn* column = grid.columnAt(i);
    EXPECT_EQ(columns[i].id, column->id);
    EXPECT_EQ(std::string(columns[i].title), column->title.text());
    EXPECT_EQ(columns[i].width, column->width);
    ASSERT_NE(nullptr, column->element);
    EXPECT_EQ(columns[i].kind, column->element->kind) << i;
  }
  EXPECT_EQ(24, grid.columnById(3)->cellWidth);
  EXPECT_EQ(20, grid.columnById(3)->cellHeight);
  // Built again, not appended.
  ASSERT_TRUE(grid.setupColumns());
  EXPECT_EQ(3, grid.columns.count());
}

// Names show "-" when empty; the switch "1" or "0"; other cells nothing.
TEST(suGuiwRoomPointList, RowsAndCells) {
  suGuiwRoomPointList grid;
  grid.setupColumns();
  EXPECT_EQ(0, grid.rowCount());
  EXPECT_EQ("", cell(grid, 0, 2));
  suRoomItemList list;
  fill(list, {"L", ""});
  list.at(1)->enabled = false;
  grid.setList(&list);
  EXPECT_EQ(2, grid.rowCount());
  const struct {
    int row, column;
    const char* text;
  } cases[] = {{0, 1, ""},  {0, 2, "L"}, {0, 3, "1"}, {1, 2, "-"},
               {1, 3, "0"}, {2, 2, ""},  {-1, 3, ""}};
  for (const auto& c : cases) EXPECT_EQ(c.text, cell(grid, c.row, c.column)) << c.row << "," << c.column;
}

TEST(suGuiwRoomPointList, CommittingAName) {
  suRoomItemList list;
  fill(list, {"L", "R"});
  suGuiwRoomPointList grid;
  grid.setupColumns();
  grid.setList(&list);
  const struct {
    int row, column;
    const char* text;
    bool answer;
    const char* name0;
    const char* name1;
  } cases[] = {{1, 2, "back", true, "L", "back"}, {0, 2, "", true, "", "back"},
               {1, 3, "0", false, "", "back"},    {1, 1, "q", false, "", "back"},
               {2, 2, "lost", false, "", "back"}, {-1, 2, "lost", false, "", "back"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.answer, grid.commitEdit(c.row, c.column, c.text)) << c.row << c.text;
    EXPECT_EQ((std::vector<std::string>{c.name0, c.name1}), names(list)) << c.row << c.text;
  }
  EXPECT_EQ(1, grid.onCellChanged(0, 2, "a"));
  EXPECT_EQ(0, grid.onCellChanged(0, 3, "a"));
  EXPECT_TRUE(list.at(0)->enabled);
}

// The moved point goes to the gap before the target row and becomes the
// selected row; no point is copied or lost.
TEST(suGuiwRoomPointList, MovingRows) {
  const struct {
    int to, from;
    bool answer;
    std::vector<std::string> after;
    int selected;
  } cases[] = {
      {2, 0, true, {"B", "A", "C"}, 1},  {0, 2, true, {"C", "A", "B"}, 0},
      {3, 0, true, {"B", "C", "A"}, 2},  {1, 2, true, {"A", "C", "B"}, 1},
      {0, 3, false, {"A", "B", "C"}, -1}, {0, -1, false, {"A", "B", "C"}, -1},
  };
  for (const auto& c : cases) {
    suRoomItemList list;
    fill(list, {"A", "B", "C"});
    suOutputPoint* moved = list.at(c.from);
    suGuiwRoomPointList grid;
    grid.setupColumns();
    grid.setList(&list);
    EXPECT_EQ(c.answer, grid.moveRow(c.to, c.from)) << c.from << "->" << c.to;
    EXPECT_EQ(c.after, names(list)) << c.from << "->" << c.to;
    EXPECT_EQ(c.selected, grid.selection()) << c.from << "->" << c.to;
    if (c.answer) { EXPECT_EQ(moved, list.at(c.selected)); }
  }
  suGuiwRoomPointList unbound;
  EXPECT_FALSE(unbound.moveRow(1, 0));
  EXPECT_FALSE(unbound.commitEdit(0, 2, "x"));
  EXPECT_FALSE(unbound.cellClick(nullptr, 0, 3));
}

// ---- by real clicks in a window, beside the plan ------------------------------

// The window stands in for the ambience editor: a point switched in the
// list redraws the plan.
class RoomHost : public ControlTool {
public:
  RoomHost() : ControlTool(600, 240) {}
  bool drawContent(qoDraw& draw) override { return controls.drawAll(&draw); }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kListId && lParam == suGuiwRoomPointList::kChanged && view) view->redraw();
    return ControlTool::onCommand(wParam, lParam);
  }
  suGuiwRoomView* view = nullptr;
};

struct RoomWindow {
  RoomWindow() {
    // A window that appears under the display's pointer is told of a move
    // there: the pointer a test before left over a point would hover it.
    SetCursorPos(1279, 1023);
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ambience.resetToDefault();
    solidImage(listener, 10, 10, Rgb{255, 255, 255});
    solidImage(enabled, 10, 10, Rgb{255, 255, 255});
    solidImage(disabled, 10, 10, Rgb{128, 128, 128});
    qocGuiSkin::setSlot(host.colours, suGuiwRoomView::kListenerSlot, &listener);
    qocGuiSkin::setSlot(host.colours, suGuiwRoomView::kEnabledSlot, &enabled);
    qocGuiSkin::setSlot(host.colours, suGuiwRoomView::kDisabledSlot, &disabled);
    host.colours.setFieldColour(suGuiwRoomView::kItemField, RGB(200, 200, 200));
    grid.setOwner(&host.colours);
    grid.setId(kListId);
    grid.setupColumns();
    grid.setList(&ambience.points);
    grid.setBounds(10, 10, 150, 200);
    view.setOwner(&host.colours);
    view.setId(kViewId);
    view.setModel(&ambience);
    view.setRect(qoRect(180, 20, 400, 200));
    host.view = &view;
    host.controls.add(&grid);
    host.controls.add(&view);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    host.arrived.clear();
  }
  ~RoomWindow() {
    host.controls.clear();
    if (host.hwnd) host.destroyWindow();
    if (owner.hwnd) owner.destroyWindow();
  }
  void centre(int row, int column, int& x, int& y) {
    int w = 0, h = 0;
    EXPECT_TRUE(grid.cellRectById(x, y, w, h, row, column));
    x += w / 2;
    y += h / 2;
  }
  void send(UINT msg, int x, int y, WPARAM keys) {
    POINT at = {x, y};
    ClientToScreen(host.hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(host.hwnd, msg, keys, MAKELPARAM(x, y));
  }
  void click(int row, int column) {
    int x = 0, y = 0;
    centre(row, column, x, y);
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    send(WM_LBUTTONUP, x, y, 0);
    pumpRounds();
  }
  // Presses the handle of row from and lets go at the gap before row gap.
  void drag(int from, int gap) {
    int x = 0, y = 0;
    centre(from, suGuiwRoomPointList::kHandleColumn, x, y);
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    const int gapY = grid.rect.y + grid.headerHeight + gap * grid.rowHeight - 2;
    send(WM_MOUSEMOVE, x, gapY, MK_LBUTTON);
    send(WM_LBUTTONUP, x, gapY, 0);
    pumpRounds();
  }
  void type(const char* text) {
    ASSERT_NE(nullptr, host.editor.hwnd);
    SetWindowTextA(host.editor.hwnd, text);
    SendMessageA(host.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pumpRounds();
  }
  Posts fromList() {
    pumpRounds();
    Posts found;
    for (auto& p : host.arrived)
      if (p.first == (WPARAM)kListId) found.push_back(p);  // not the edit box's own
    host.arrived.clear();
    return found;
  }
  // The plan's pixel as the window shows it.
  Rgb shown(int x, int y) { return pixelAt(host.offscreen, x + 180, y + 20); }

  ToolOwner owner;
  RoomHost host;
  suAmbience ambience;
  qoBitmap listener, enabled, disabled;
  suGuiwRoomPointList grid;
  suGuiwRoomView view;
};

// The first press on a row selects it (8, then 10 and 12 of the list);
// only a press on the row selected before switches or edits.
TEST(suGuiwRoomPointListWindow, TheFirstPressOnlySelects) {
  RoomWindow w;
  w.click(1, suGuiwRoomPointList::kEnabledColumn);
  EXPECT_EQ(1, w.grid.selection());
  EXPECT_TRUE(w.ambience.points.at(1)->enabled);
  EXPECT_EQ(w.fromList(), (Posts{{kListId, 8}, {kListId, 10}, {kListId, 12}}));
  w.click(0, suGuiwRoomPointList::kNameColumn);
  EXPECT_EQ(nullptr, w.host.editor.hwnd);
  EXPECT_EQ(0, w.grid.selection());
}

// "有効" on the selected row turns the point off and on, reports 15, and
// the plan, redrawn by the window, swaps the point's marker.
TEST(suGuiwRoomPointListWindow, TheSwitchSwapsThePlansMarker) {
  RoomWindow w;
  const Rgb lit{200, 200, 200};
  const Rgb off{200 * 128 / 255, 200 * 128 / 255, 200 * 128 / 255};
  EXPECT_EQ(lit, w.shown(65, 162));
  w.click(0, suGuiwRoomPointList::kEnabledColumn);
  w.fromList();
  w.click(0, suGuiwRoomPointList::kEnabledColumn);
  EXPECT_FALSE(w.ambience.points.at(0)->enabled);
  EXPECT_EQ("0", cell(w.grid, 0, 3));
  EXPECT_EQ(w.fromList(), (Posts{{kListId, 8}, {kListId, 15}, {kListId, 10}, {kListId, 12}}));
  EXPECT_EQ(off, w.shown(65, 162));
  EXPECT_EQ(lit, w.shown(335, 162));
  w.click(0, suGuiwRoomPointList::kEnabledColumn);
  EXPECT_TRUE(w.ambience.points.at(0)->enabled);
  EXPECT_EQ(lit, w.shown(65, 162));
}

// The name of the selected row opens the window's edit box with the name;
// the committed text becomes the name and 15 is reported.
TEST(suGuiwRoomPointListWindow, RenamingInPlace) {
  RoomWindow w;
  w.click(1, suGuiwRoomPointList::kNameColumn);
  w.click(1, suGuiwRoomPointList::kNameColumn);
  ASSERT_NE(nullptr, w.host.editor.hwnd);
  char shown[64] = {};
  GetWindowTextA(w.host.editor.hwnd, shown, sizeof shown);
  EXPECT_EQ(std::string("R"), shown);
  w.fromList();
  w.type("右");
  EXPECT_EQ(nullptr, w.host.editor.hwnd);
  EXPECT_EQ((std::vector<std::string>{"L", "右"}), names(w.ambience.points));
  EXPECT_EQ(w.fromList(), (Posts{{kListId, 15}}));
  // An empty name is kept as it is and shows "-".
  w.click(1, suGuiwRoomPointList::kNameColumn);
  w.type("");
  EXPECT_EQ("", std::string(w.ambience.points.at(1)->name.text()));
  EXPECT_EQ("-", cell(w.grid, 1, 2));
}

// A name edit follows its point when the rows move under the open box,
// and is dropped when the point has left the list.
TEST(suGuiwRoomPointListWindow, AnEditFollowsItsPoint) {
  RoomWindow w;
  w.click(0, suGuiwRoomPointList::kNameColumn);
  w.click(0, suGuiwRoomPointList::kNameColumn);
  ASSERT_NE(nullptr, w.host.editor.hwnd);
  w.grid.moveRow(2, 0);  // "R", "L"
  w.type("left");
  EXPECT_EQ((std::vector<std::string>{"R", "left"}), names(w.ambience.points));
  w.click(0, suGuiwRoomPointList::kNameColumn);
  w.click(0, suGuiwRoomPointList::kNameColumn);
  ASSERT_NE(nullptr, w.host.editor.hwnd);
  suOutputPoint* gone = w.ambience.points.take(0);
  w.fromList();
  w.type("lost");
  EXPECT_EQ((std::vector<std::string>{"left"}), names(w.ambience.points));
  EXPECT_EQ("R", std::string(gone->name.text()));
  EXPECT_TRUE(w.fromList().empty());
  delete gone;
}

// Dragged by the handle: L, R, C with row 0 let go before row 2 gives
// R, L, C; row 2 before row 0 gives C, L, R; each reported by 18.
TEST(suGuiwRoomPointListWindow, DraggingRows) {
  const struct {
    int from, gap;
    std::vector<std::string> after;
    int selected;
  } cases[] = {{0, 2, {"R", "L", "C"}, 1}, {2, 0, {"C", "L", "R"}, 0}};
  for (const auto& c : cases) {
    RoomWindow w;
    w.ambience.points.append(new suOutputPoint("C", 0.0, -5.0, 1.0));
    w.grid.setList(&w.ambience.points);
    suOutputPoint* moved = w.ambience.points.at(c.from);
    w.drag(c.from, c.gap);
    EXPECT_EQ(c.after, names(w.ambience.points)) << c.from;
    EXPECT_EQ(c.selected, w.grid.selection()) << c.from;
    EXPECT_EQ(moved, w.ambience.points.at(c.selected)) << c.from;
    const Posts posts = w.fromList();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back(), (std::pair<WPARAM, LPARAM>{kListId, 18})) << c.from;
    EXPECT_EQ(nullptr, w.host.editor.hwnd);
  }
}

}  // namespace roompointlisttest
