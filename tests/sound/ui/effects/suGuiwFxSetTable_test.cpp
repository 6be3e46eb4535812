// The list of an instrument's named effect sets: its columns and cells, the
// "有効" switch and reordering, through the table's operations and through
// real pointer messages to a window.
#include "suGuiwFxSetTable.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"

namespace fxsettabletest {

using namespace sucontrols;

const int kListId = 2133;

// n sets named FX01.. by the list itself.
void fill(suFxEntryList& list, int n) {
  for (int i = 0; i < n; ++i) list.append(new suFxSetItem());
  list.renumber();
}

std::vector<std::string> names(const suFxEntryList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->name().text());
  return out;
}

std::string cell(suGuiwFxSetTable& table, int row, int column) {
  qoStr text;
  table.cellText(text, row, table.columnById(column));
  return text.text();
}

TEST(suGuiwFxSetTable, Columns) {
  suGuiwFxSetTable table;
  ASSERT_TRUE(table.createColumns());
  ASSERT_EQ(3, table.columns.count());
  const struct {
    int id;
    const char* title;
    int width;
    int kind;
  } columns[] = {{1, "", 20, 29}, {2, "FXﾘｽﾄ", 70, 1}, {3, "有効", 50, 26}};
  for (int i = 0; i < 3; ++i) {
    qoListColumn* column = table.columnAt(i);
    EXPECT_EQ(columns[i].id, column->id);
    EXPECT_EQ(std::string(columns[i].title), column->title.text());
    EXPECT_EQ(columns[i].width, column->width);
    ASSERT_NE(nullptr, column->element);
    EXPECT_EQ(columns[i].kind, column->element->kind) << i;
  }
  EXPECT_EQ(24, table.columnById(3)->cellWidth);
  EXPECT_EQ(20, table.columnById(3)->cellHeight);
  // Built again, not appended.
  ASSERT_TRUE(table.createColumns());
  EXPECT_EQ(3, table.columns.count());
  // Cells made before the look take it with the list.
  qoColorSet look;
  table.setOwner(&look);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&look, table.columnAt(i)->element->owner) << i;
}

// Names ("-" when empty), flags as "%d", nothing elsewhere or outside.
TEST(suGuiwFxSetTable, RowsAndCells) {
  suGuiwFxSetTable table;
  table.createColumns();
  EXPECT_EQ(0, table.rowCount());
  EXPECT_EQ("", cell(table, 0, 2));
  suFxEntryList list;
  fill(list, 2);
  list.at(1)->setName("");
  list.at(1)->flag = 0;
  table.setList(&list);
  EXPECT_EQ(2, table.rowCount());
  const struct {
    int row, column;
    const char* text;
  } cases[] = {{0, 1, ""},  {0, 2, "FX01"}, {0, 3, "1"}, {1, 2, "-"},
               {1, 3, "0"}, {2, 2, ""},     {-1, 3, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(c.text, cell(table, c.row, c.column)) << c.row << "," << c.column;
  // A selection past a shorter list is cleared.
  table.select(1);
  suFxEntryList shorter;
  fill(shorter, 1);
  table.setList(&shorter);
  EXPECT_EQ(-1, table.selection());
  table.setList(nullptr);
  EXPECT_EQ(0, table.rowCount());
}

// The moved set goes to the gap before the target row, is selected, and
// every set is named by its new place; no set is copied or lost.
TEST(suGuiwFxSetTable, MovingRowsRenumbers) {
  const struct {
    int to, from;
    bool answer;
    std::vector<int> order;  // the sets' first places
    int selected;
  } cases[] = {
      {2, 0, true, {1, 0, 2}, 1}, {0, 2, true, {2, 0, 1}, 0},  {3, 0, true, {1, 2, 0}, 2},
      {1, 2, true, {0, 2, 1}, 1}, {0, 3, false, {0, 1, 2}, -1}, {0, -1, false, {0, 1, 2}, -1},
  };
  for (const auto& c : cases) {
    suFxEntryList list;
    fill(list, 3);
    std::vector<suFxSetItem*> before = {list.at(0), list.at(1), list.at(2)};
    suGuiwFxSetTable table;
    table.createColumns();
    table.setList(&list);
    EXPECT_EQ(c.answer, table.moveRow(c.to, c.from)) << c.from << "->" << c.to;
    ASSERT_EQ(3, list.count());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(before[c.order[i]], list.at(i)) << c.from << "->" << c.to;
    EXPECT_EQ((std::vector<std::string>{"FX01", "FX02", "FX03"}), names(list));
    EXPECT_EQ(c.selected, table.selection()) << c.from << "->" << c.to;
  }
  suGuiwFxSetTable unbound;
  EXPECT_FALSE(unbound.moveRow(1, 0));
}

TEST(suGuiwFxSetTable, CurrentAndSelectedItem) {
  suFxEntryList list;
  fill(list, 3);
  suFxSetItem stranger;
  suGuiwFxSetTable table;
  table.createColumns();
  EXPECT_EQ(nullptr, table.currentItem());
  EXPECT_FALSE(table.selectItem(list.at(1)));  // no list yet
  table.setList(&list);
  EXPECT_EQ(nullptr, table.currentItem());
  EXPECT_TRUE(table.selectItem(list.at(2)));
  EXPECT_EQ(2, table.selection());
  EXPECT_EQ(list.at(2), table.currentItem());
  EXPECT_FALSE(table.selectItem(&stranger));
  EXPECT_EQ(-1, table.selection());
  EXPECT_EQ(nullptr, table.currentItem());
  EXPECT_TRUE(table.selectItem(list.at(0)));
  EXPECT_FALSE(table.selectItem(nullptr));
  EXPECT_EQ(-1, table.selection());
}

// ---- by real clicks in a window -----------------------------------------------

class TableHost : public ControlTool {
public:
  TableHost() : ControlTool(200, 220) {}
  bool drawContent(qoDraw& draw) override { return controls.drawAll(&draw); }
};

struct TableWindow {
  explicit TableWindow(int sets = 3) {
    SetCursorPos(1279, 1023);
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    fill(list, sets);
    table.setOwner(&host.colours);
    table.setId(kListId);
    table.createColumns();
    table.setList(&list);
    table.setBounds(10, 10, 160, 200);
    host.controls.add(&table);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    host.arrived.clear();
  }
  ~TableWindow() {
    host.controls.clear();
    if (host.hwnd) host.destroyWindow();
    if (owner.hwnd) owner.destroyWindow();
  }
  void centre(int row, int column, int& x, int& y) {
    int w = 0, h = 0;
    EXPECT_TRUE(table.cellRectById(x, y, w, h, row, column));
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
    centre(from, suGuiwFxSetTable::kHandleColumn, x, y);
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    const int gapY = table.rect.y + table.headerHeight + gap * table.rowHeight - 2;
    send(WM_MOUSEMOVE, x, gapY, MK_LBUTTON);
    send(WM_LBUTTONUP, x, gapY, 0);
    pumpRounds();
  }
  Posts posts() {
    pumpRounds();
    Posts found = host.arrived;
    host.arrived.clear();
    return found;
  }

  ToolOwner owner;
  TableHost host;
  suFxEntryList list;
  suGuiwFxSetTable table;
};

// Each click on "有効" inverts the set's flag and reports 15, on a row
// selected before or not: two clicks leave it where it was.
TEST(suGuiwFxSetTableWindow, EnabledClickedTwiceIsBack) {
  TableWindow w;
  ASSERT_EQ(1, w.list.at(1)->flag);
  w.click(1, suGuiwFxSetTable::kEnabledColumn);
  EXPECT_EQ(0, w.list.at(1)->flag);
  EXPECT_EQ("0", cell(w.table, 1, 3));
  EXPECT_EQ(1, w.table.selection());
  EXPECT_EQ(w.posts(), (Posts{{kListId, 8}, {kListId, 15}, {kListId, 10}, {kListId, 12}}));
  w.click(1, suGuiwFxSetTable::kEnabledColumn);
  EXPECT_EQ(1, w.list.at(1)->flag);
  EXPECT_EQ("1", cell(w.table, 1, 3));
  EXPECT_EQ(w.posts(), (Posts{{kListId, 8}, {kListId, 15}, {kListId, 10}, {kListId, 12}}));
  // The other sets were not touched; a press on a name changes nothing.
  EXPECT_EQ(1, w.list.at(0)->flag);
  EXPECT_EQ(1, w.list.at(2)->flag);
  w.click(2, suGuiwFxSetTable::kNameColumn);
  EXPECT_EQ(2, w.table.selection());
  EXPECT_EQ(1, w.list.at(2)->flag);
  EXPECT_EQ((std::vector<std::string>{"FX01", "FX02", "FX03"}), names(w.list));
  EXPECT_EQ(w.posts(), (Posts{{kListId, 8}, {kListId, 10}, {kListId, 12}}));
}

// Dragged by the handle, the set moves, is selected and the sets are
// renamed by their new order; the list reports 18.
TEST(suGuiwFxSetTableWindow, DraggingRowsRenumbers) {
  const struct {
    int from, gap;
    std::vector<int> order;
    int selected;
  } cases[] = {{0, 2, {1, 0, 2}, 1}, {2, 0, {2, 0, 1}, 0}, {0, 3, {1, 2, 0}, 2}};
  for (const auto& c : cases) {
    TableWindow w;
    std::vector<suFxSetItem*> before = {w.list.at(0), w.list.at(1), w.list.at(2)};
    w.list.at(c.from)->flag = 0;  // a mark that travels with the set
    w.drag(c.from, c.gap);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(before[c.order[i]], w.list.at(i)) << c.from << i;
    EXPECT_EQ((std::vector<std::string>{"FX01", "FX02", "FX03"}), names(w.list));
    EXPECT_EQ(c.selected, w.table.selection()) << c.from;
    EXPECT_EQ(w.table.currentItem(), before[c.from]);
    EXPECT_EQ(0, w.table.currentItem()->flag);
    const Posts posts = w.posts();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ((std::pair<WPARAM, LPARAM>{kListId, 18}), posts.back()) << c.from;
  }
  // Let go where it was: nothing moves and nothing is reported as moved.
  TableWindow w;
  w.drag(1, 1);
  EXPECT_EQ((std::vector<std::string>{"FX01", "FX02", "FX03"}), names(w.list));
  for (const auto& p : w.posts()) EXPECT_NE(18, (int)p.second);
}

}  // namespace fxsettabletest
