/*
 * Checks a grid that shows a list of variations as rows with a handle, a name and a group, first
 * by direct calls and then by mouse and key messages sent to a real window. The direct tests
 * change the list through the grid and read it back with the small helpers at the top. In the
 * window tests an edited text or chosen group goes to the host window, whose overrides hand it to
 * the grid, which then writes it into the list. A cell opens for editing once its row is current,
 * so those tests click the same cell twice. The helpers pump messages before results are read.
 */
#include "suGuiwAudioVarView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoWinDropList.h"
#include "suContentList.h"
#include "suInstContent.h"

namespace {

using namespace sucontrols;

// Differs from the grid's command ids 1615 and 1619, so the recorded posts show whether the grid
// itself or one of its editors reported.
const int kGridId = 1561;

// A variation list of the given names, groups 0.
void fill(suContentList& list, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // The tests do not delete these objects themselves; they reach them again through the list, by
    // index.
    suInstContent* content = new suInstContent();
    content->name = name;
    list.append(content);
  }
}

std::vector<std::string> names(suContentList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->name.text());
  return out;
}

// Takes the column's id, not its index: id 2 is the name and id 3 the group. The text starts out
// empty, so "" means that the grid supplied nothing for the cell.
std::string cell(suGuiwAudioVarView& grid, int row, int column) {
  qoStr text;
  grid.cellText(text, row, grid.columnById(column));
  return text.text();
}

TEST(suGuiwAudioVarView, ColumnsAndGroupChoices) {
  suContentList list;
  qoColorSet colours;
  suGuiwAudioVarView grid;
  ASSERT_TRUE(grid.setSource(&colours, &list));
  ASSERT_EQ(3, grid.columns.count());
  const struct {
    int id;
    const char* title;
    int width;
  } columns[] = {{1, "", 20}, {2, "ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ", 80}, {3, "ｸﾞﾙｰﾌﾟ", 50}};
  // Index and id differ by one here: columnAt(0) is the column with id 1.
  for (int i = 0; i < 3; ++i) {
    qoListColumn* column = grid.columnAt(i);
    EXPECT_EQ(columns[i].id, column->id);
    EXPECT_EQ(std::string(columns[i].title), column->title.text());
    EXPECT_EQ(columns[i].width, column->width);
  }
  EXPECT_EQ(std::string("ＭＳ Ｐゴシック"), grid.fontFace.text());
  EXPECT_EQ(10, grid.fontSize);
  // OFF and 01 to 08 make nine entries, so an entry's index equals the group value it stands for
  // and needs no conversion when chosen.
  ASSERT_EQ(9, grid.groupList.choices.count());
  EXPECT_EQ(std::string("OFF"), grid.groupList.choices.labelAt(0).text());
  EXPECT_EQ(std::string("08"), grid.groupList.choices.labelAt(8).text());
  // Setting the source again keeps the columns.
  ASSERT_TRUE(grid.setSource(&colours, &list));
  // Three and not six: the second call must not append the columns again.
  EXPECT_EQ(3, grid.columns.count());
}

// Names show "-" when empty; groups 0 .. 8 show "OFF", "01" .. "08".
TEST(suGuiwAudioVarView, CellTexts) {
  suContentList list;
  fill(list, {"normal", ""});
  qoColorSet colours;
  suGuiwAudioVarView grid;
  grid.setSource(&colours, &list);
  EXPECT_EQ("normal", cell(grid, 0, 2));
  EXPECT_EQ("-", cell(grid, 1, 2));
  EXPECT_EQ("", cell(grid, 0, 1));
  const char* groups[] = {"OFF", "01", "02", "03", "04", "05", "06", "07", "08"};
  for (int g = 0; g <= 8; ++g) {
    // Written straight into the item without a reload; the grid has to read the value afresh each
    // time a cell's text is asked for.
    list.at(0)->optionValue = g;
    EXPECT_EQ(groups[g], cell(grid, 0, 3)) << g;
  }
  // A row past the end gives "", not the "-" of an unnamed variation, so the two cases stay
  // distinct.
  EXPECT_EQ("", cell(grid, 5, 2));
}

TEST(suGuiwAudioVarView, WithoutAListThereAreNoRows) {
  suGuiwAudioVarView grid;
  // Belongs to no list, so selecting it has to fail.
  suInstContent stray;
  EXPECT_EQ(0, grid.rowCount());
  EXPECT_EQ(nullptr, grid.rowItem(0));
  EXPECT_EQ(nullptr, grid.currentItem());
  EXPECT_FALSE(grid.selectItem(&stray));
  EXPECT_FALSE(grid.commitCellEdit(0, 2, "x"));
  EXPECT_FALSE(grid.applyGroupChoice(1));
  EXPECT_FALSE(grid.moveRow(2, 0));
  EXPECT_EQ(-1, grid.editingRow());
}

TEST(suGuiwAudioVarView, SelectingItems) {
  suContentList list;
  fill(list, {"X", "Y", "Z"});
  suInstContent stray;
  qoColorSet colours;
  suGuiwAudioVarView grid;
  grid.setSource(&colours, &list);
  EXPECT_EQ(nullptr, grid.currentItem());
  EXPECT_TRUE(grid.selectItem(list.at(2)));
  EXPECT_EQ(2, grid.selection());
  EXPECT_EQ(list.at(2), grid.currentItem());
  EXPECT_FALSE(grid.selectItem(&stray));
  // A failed selection clears the current row instead of leaving the earlier one, row 2, in place.
  EXPECT_EQ(-1, grid.selection());
  EXPECT_TRUE(grid.selectItem(list.at(1)));
  EXPECT_FALSE(grid.selectItem(nullptr));
  EXPECT_EQ(nullptr, grid.currentItem());
  // A list that shrinks below the current row leaves none current.
  grid.selectItem(list.at(2));
  // Row 2 was current and two rows remain, so the index now lies one past the end; currentItem
  // must answer null rather than reach beyond the list.
  list.deleteAt(2);
  grid.reload();
  EXPECT_EQ(nullptr, grid.currentItem());
}

TEST(suGuiwAudioVarView, CommittingAName) {
  suContentList list;
  fill(list, {"X", "Y"});
  qoColorSet colours;
  suGuiwAudioVarView grid;
  grid.setSource(&colours, &list);
  // The cases build on each other, since all run on one list. The empty text in the second case
  // turns X into "normal", and that name is then expected in all later cases, whose refused
  // commits must change nothing.
  const struct {
    int row, column;
    const char* text;
    bool answer;
    const char* name0;
    const char* name1;
  } cases[] = {
      {1, 2, "soft", true, "X", "soft"},   {0, 2, "", true, "normal", "soft"},
      {1, 3, "05", false, "normal", "soft"}, {1, 1, "q", false, "normal", "soft"},
      {2, 2, "lost", false, "normal", "soft"}, {-1, 2, "lost", false, "normal", "soft"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.answer, grid.commitCellEdit(c.row, c.column, c.text)) << c.row << c.text;
    EXPECT_EQ((std::vector<std::string>{c.name0, c.name1}), names(list)) << c.row << c.text;
  }
  // The same rule as a number: 1 accepts the change of a name, 0 refuses the group column, whose
  // value is set through applyGroupChoice instead.
  EXPECT_EQ(1, grid.onCellChanged(0, 2, "a"));
  EXPECT_EQ(0, grid.onCellChanged(0, 3, "a"));
}

TEST(suGuiwAudioVarView, ApplyingAGroupChoice) {
  suContentList list;
  fill(list, {"X", "Y"});
  qoColorSet colours;
  suGuiwAudioVarView grid;
  grid.setSource(&colours, &list);
  // Refused because no row is current yet, although 5 is a valid group.
  EXPECT_FALSE(grid.applyGroupChoice(5));
  grid.selectItem(list.at(1));
  EXPECT_TRUE(grid.applyGroupChoice(5));
  EXPECT_EQ(5, list.at(1)->optionValue);
  EXPECT_EQ(0, list.at(0)->optionValue);
  // 9 and -1 lie just outside the valid range 0 to 8; the group set before must survive both.
  EXPECT_FALSE(grid.applyGroupChoice(9));
  EXPECT_FALSE(grid.applyGroupChoice(-1));
  EXPECT_EQ(5, list.at(1)->optionValue);
  EXPECT_TRUE(grid.applyGroupChoice(0));
  EXPECT_EQ(0, list.at(1)->optionValue);
}

// The moved variation goes to the gap before the target row and stays
// current; nothing is destroyed.
TEST(suGuiwAudioVarView, MovingRows) {
  // The target counts gaps in the list as it was before the move. Moving row 0 to gap 2 first
  // takes X out, which shifts the later rows up by one, so X lands at index 1. Moving upwards
  // needs no such shift: row 2 to gap 0 lands at 0. Gap 3 is the one after the last row. Refused
  // moves expect -1 because nothing was selected beforehand.
  const struct {
    int to, from;
    bool answer;
    std::vector<std::string> after;
    int current;
  } cases[] = {
      {2, 0, true, {"Y", "X", "Z"}, 1}, {0, 2, true, {"Z", "X", "Y"}, 0},
      {3, 0, true, {"Y", "Z", "X"}, 2}, {1, 2, true, {"X", "Z", "Y"}, 1},
      {0, 3, false, {"X", "Y", "Z"}, -1}, {0, -1, false, {"X", "Y", "Z"}, -1},
  };
  for (const auto& c : cases) {
    suContentList list;
    fill(list, {"X", "Y", "Z"});
    // Taken before the move, to show that the same object is current afterwards. It is compared
    // for accepted moves, not for the source rows 3 and -1, which are outside the list.
    suInstContent* moved = list.at(c.from);
    qoColorSet colours;
    suGuiwAudioVarView grid;
    grid.setSource(&colours, &list);
    EXPECT_EQ(c.answer, grid.moveRow(c.to, c.from)) << c.from << "->" << c.to;
    EXPECT_EQ(c.after, names(list)) << c.from << "->" << c.to;
    EXPECT_EQ(c.current, grid.selection()) << c.from << "->" << c.to;
    if (c.answer) {
      EXPECT_EQ(moved, grid.currentItem());
    }
  }
}

// ---- by real clicks in a window

// The window as the editor uses the grid: the edit box's text and the
// group list's choice come back to the grid.
class VarHost : public ControlTool {
public:
  VarHost() : ControlTool(300, 260) {}
  int controlsEditedText(qoWin* window, int id, qoStr text) override {
    edits.push_back({id, text.text()});
    // The message brings the text but no row, so the row comes from the grid, which must still
    // know which one is being edited when the text arrives.
    if (id == suGuiwAudioVarView::kCommandRename && grid)
      grid->commitCellEdit(grid->editingRow(), suGuiwAudioVarView::kColumnName, text);
    return ControlTool::controlsEditedText(window, id, text);
  }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    // The low word of wParam holds the command id and lParam the index of the chosen entry, which
    // is also the group number.
    if (LOWORD(wParam) == suGuiwAudioVarView::kCommandGroup && grid)
      groupAnswers.push_back(grid->applyGroupChoice((int)lParam));
    return ControlTool::onCommand(wParam, lParam);
  }
  suGuiwAudioVarView* grid = nullptr;
  std::vector<std::pair<int, std::string>> edits;
  std::vector<bool> groupAnswers;
};

// Members are destroyed in reverse order, so the grid goes before the list and before the host
// whose colours it was given. Keep the grid declared last.
struct VarWindow {
  VarWindow() {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    fill(list, {"X", "Y", "Z"});
    grid.setId(kGridId);
    grid.setSource(&host.colours, &list);
    grid.setBounds(10, 10, 160, 200);
    host.grid = &grid;
    host.controls.add(&grid);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    // Drops whatever arrived while the window opened, so that a test can compare the complete
    // record of its own clicks.
    host.arrived.clear();
  }
  ~VarWindow() {
    // The group list has a window of its own, which a test may leave open, so it is closed before
    // the host. The grid is then taken out of the host's controls while both still exist.
    grid.groupList.destroyWindow();
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
  }
  void centre(int row, int column, int& x, int& y) {
    int w = 0, h = 0;
    EXPECT_TRUE(grid.cellRectById(x, y, w, h, row, column));
    x += w / 2;
    y += h / 2;
  }
  void click(int row, int column) {
    int x = 0, y = 0;
    centre(row, column, x, y);
    // SendMessage returns after the window has handled the message, but posted messages wait in
    // the queue until pumpRounds.
    SendMessageA(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(host.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  // Presses the handle of row from and lets go at the gap before row gap.
  void drag(int from, int gap) {
    int x = 0, y = 0;
    centre(from, 1, x, y);
    SendMessageA(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    // Two pixels above the gap's line. For gap 2 that is the bottom of row 1, for gap 0 just above
    // the first row; the grid has to take the nearby gap in both cases.
    const int gapY = grid.rect.y + grid.headerHeight + gap * grid.rowHeight - 2;
    SendMessageA(host.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, gapY));
    SendMessageA(host.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, gapY));
    pumpRounds();
  }
  // A click on the row of the open group list.
  void choose(int row) {
    HWND list = grid.groupList.hwnd;
    ASSERT_NE(nullptr, list);
    // In the list window's own coordinates: the middle of the given row, counted from the top of
    // the window. The press alone makes the choice, so no release is sent.
    const int y = 1 + row * grid.groupList.rowHeight + grid.groupList.rowHeight / 2;
    SendMessageA(list, WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    pumpRounds();
  }
  void type(const char* text) {
    ASSERT_NE(nullptr, host.editor.hwnd);
    // Replaces the whole text of the edit box; the Return key then ends the edit and sends the
    // text to the host.
    SetWindowTextA(host.editor.hwnd, text);
    SendMessageA(host.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pumpRounds();
  }
  ToolOwner owner;
  VarHost host;
  suContentList list;
  suGuiwAudioVarView grid;
};

// A press on a row makes it current and reports 8 (then 10 and, at the
// release, 12); only a press on the row already current edits a cell.
TEST(suGuiwAudioVarViewWindow, APressSelectsARow) {
  VarWindow w;
  w.click(1, 2);
  EXPECT_EQ(1, w.grid.selection());
  EXPECT_EQ(w.list.at(1), w.grid.currentItem());
  EXPECT_EQ(w.host.arrived, (Posts{{kGridId, 8}, {kGridId, 10}, {kGridId, 12}}));
  EXPECT_EQ(nullptr, w.host.editor.hwnd);
  EXPECT_EQ(nullptr, w.grid.groupList.hwnd);
  // A press below the last row clears the selection and reports 9.
  w.host.arrived.clear();
  int x = 0, y = 0;
  w.centre(2, 2, x, y);
  // Two row heights below the middle of row 2, where a row 4 would be, while the list ends with
  // row 2.
  y += w.grid.rowHeight * 2;
  SendMessageA(w.host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(w.host.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  pumpRounds();
  EXPECT_EQ(-1, w.grid.selection());
  ASSERT_FALSE(w.host.arrived.empty());
  EXPECT_EQ(w.host.arrived[0], (std::pair<WPARAM, LPARAM>{kGridId, 9}));
}

// The name of the current row opens the edit box under 1615 with the
// name; an empty text comes back as "normal".
TEST(suGuiwAudioVarViewWindow, RenamingInPlace) {
  VarWindow w;
  // Its cell shows "-", but the edit box must open with the real, empty name; otherwise the dash
  // could be saved as a name.
  w.list.at(1)->name = "";
  w.click(1, 2);
  w.click(1, 2);
  ASSERT_NE(nullptr, w.host.editor.hwnd);
  char shown[64] = {};
  GetWindowTextA(w.host.editor.hwnd, shown, sizeof shown);
  EXPECT_EQ(std::string(""), shown);
  EXPECT_EQ(1, w.grid.editingRow());
  w.type("");
  EXPECT_EQ(nullptr, w.host.editor.hwnd);
  ASSERT_EQ(1u, w.host.edits.size());
  EXPECT_EQ(1615, w.host.edits[0].first);
  EXPECT_EQ((std::vector<std::string>{"X", "normal", "Z"}), names(w.list));
  // Again, with a name, on the first row.
  w.click(0, 2);
  w.click(0, 2);
  GetWindowTextA(w.host.editor.hwnd, shown, sizeof shown);
  EXPECT_EQ(std::string("X"), shown);
  w.type("soft");
  EXPECT_EQ((std::vector<std::string>{"soft", "normal", "Z"}), names(w.list));
}

// The group of the current row opens the list under 1619 marked with the
// group; the chosen entry's index comes to the window.
TEST(suGuiwAudioVarViewWindow, ChoosingAGroup) {
  VarWindow w;
  w.click(2, 3);
  EXPECT_EQ(nullptr, w.grid.groupList.hwnd);
  w.click(2, 3);
  ASSERT_NE(nullptr, w.grid.groupList.hwnd);
  // Row 0 is OFF, the group of a newly filled item.
  EXPECT_EQ(0, w.grid.groupList.markedRow);
  w.host.arrived.clear();
  w.choose(5);
  EXPECT_EQ(nullptr, w.grid.groupList.hwnd);
  // One post in all: the list's id in the low word, the kind of notification in the high word, and
  // the chosen index as lParam.
  EXPECT_EQ(w.host.arrived, (Posts{{1619 + qoDropListChosen * 65536, 5}}));
  EXPECT_EQ(5, w.list.at(2)->optionValue);
  EXPECT_EQ("05", cell(w.grid, 2, 3));
  // One click is enough this time, because row 2 is still current after the choice.
  w.click(2, 3);
  ASSERT_NE(nullptr, w.grid.groupList.hwnd);
  EXPECT_EQ(5, w.grid.groupList.markedRow);
  w.choose(0);
  EXPECT_EQ(0, w.list.at(2)->optionValue);
  EXPECT_EQ("OFF", cell(w.grid, 2, 3));
  EXPECT_EQ((std::vector<bool>{true, true}), w.host.groupAnswers);
  EXPECT_EQ(0, w.list.at(0)->optionValue);
}

// Dragged by the handle: X, Y, Z with row 0 let go before row 2 gives
// Y, X, Z; row 2 let go before row 0 gives Z, X, Y; each reported by 18.
TEST(suGuiwAudioVarViewWindow, DraggingRows) {
  const struct {
    int from, gap;
    std::vector<std::string> after;
    int current;
  } cases[] = {{0, 2, {"Y", "X", "Z"}, 1}, {2, 0, {"Z", "X", "Y"}, 0}};
  for (const auto& c : cases) {
    // A new window for each case, so that every drag starts from X, Y, Z with no row selected.
    VarWindow w;
    suInstContent* moved = w.list.at(c.from);
    w.drag(c.from, c.gap);
    EXPECT_EQ(c.after, names(w.list)) << c.from;
    EXPECT_EQ(c.current, w.grid.selection()) << c.from;
    EXPECT_EQ(moved, w.grid.currentItem()) << c.from;
    ASSERT_FALSE(w.host.arrived.empty());
    // The last post is checked, since the press on the handle may report other codes before the
    // move does.
    EXPECT_EQ(w.host.arrived.back(), (std::pair<WPARAM, LPARAM>{kGridId, 18})) << c.from;
    EXPECT_EQ(nullptr, w.host.editor.hwnd);
  }
}

}  // namespace
