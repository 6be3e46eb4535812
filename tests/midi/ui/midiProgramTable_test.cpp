#include "midiProgramTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefProgram.h"
#include "mdefTone.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType7.h"

namespace midiProgramTableTest {

using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

const int kListId = 90;

// A message window that also records the in-place editors asked of it.
class EditBox : public PostBox {
public:
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr face,
                     int points) override {
    edits.push_back(std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(w) + "x" + std::to_string(h) + " '" + text.text() + "' " +
                    face.text() + " " + std::to_string(points));
    return true;
  }
  std::vector<std::string> edits;
};

// Column x ranges from the list's left (0): mode 0-69, PG 70-119, MSB
// 120-169, LSB 170-219, name 220-369, Gr1 370-489, Gr2 490-609, tone
// 610-709; a 24-pixel header, then 30-pixel rows.
const int kColumnX[] = {0, 35, 95, 145, 195, 300, 430, 550, 660};
inline int rowY(int row) { return 24 + row * 30 + 15; }

// Three programs over two Gr1 groups (numbers 0 and 4), one Gr2 group
// (number 2) and two tones; the table at (0, 0, 800, 300).
class ProgramTableFixture : public ::testing::Test {
protected:
  void SetUp() override {
    def.instGroups.appendNew(0, "Pno", "Piano");
    def.instGroups.appendNew(4, "Str", "Strings");
    def.fileGroups.appendNew(2, "Cat", "Category");
    def.tones.append(new mdefTone(1, "t1", "Warm", "Warm tone"));
    def.tones.append(new mdefTone(1, "t2", "Dark", "Dark tone"));
    first = def.programs.append(new mdefProgram(1, 5, 1000, 0, "Grand"));
    first->group = def.instGroups.get(1);
    first->category = def.fileGroups.get(0);
    first->tone = def.tones.get(1);
    def.programs.append(new mdefProgram(2, 17, 120, 3, "Kit"));
    def.programs.append(new mdefProgram(0, 128, 0, 127, "Odd"));
    table.setOwner(&look);
    table.setId(kListId);
    table.setBounds(0, 0, 800, 300);
    table.definition = &def;
    table.programs = &def.programs;
  }
  void editable(bool on) {
    table.editable = on ? 1 : 0;
    ASSERT_TRUE(table.setupColumns());
  }
  qoCtrlEvent press(int row, int column) {
    qoCtrlEvent event;
    pointAt(event, box, qoCtrlEvent::kPress, kColumnX[column], rowY(row));
    table.onMouseDown(&event);
    return event;
  }
  std::string text(int row, int columnId) {
    qoStr out("?");
    EXPECT_TRUE(table.cellText(out, row, table.columnById(columnId)));
    return out.text();
  }
  // The commands posted that are not the list's own row notifications.
  Posts tableCommands() {
    Posts found;
    for (auto& post : box.commands()) {
      if (post.first != (WPARAM)kListId) found.push_back(post);
    }
    return found;
  }
  std::string snapshot(const mdefProgram* p) {
    return std::to_string(p->kind) + "/" + std::to_string(p->program) + "/" +
           std::to_string(p->bankMsb) + "/" + std::to_string(p->bankLsb) + "/" + p->name.text() +
           "/" + (p->group ? p->group->shortName.text() : "-") + "/" +
           (p->category ? p->category->shortName.text() : "-") + "/" +
           (p->tone ? p->tone->shortName.text() : "-");
  }

  mdefDef def;
  mdefProgram* first = nullptr;
  qoColorSet look;
  midiProgramTable table;
  EditBox box;
};

TEST(midiProgramTable, ANewTableShowsNothingAndOffersTheTwoModes) {
  midiProgramTable table;
  EXPECT_EQ(nullptr, table.definition);
  EXPECT_EQ(nullptr, table.programs);
  EXPECT_EQ(0, table.editable);
  EXPECT_EQ(0, table.rowCount());
  EXPECT_EQ(nullptr, table.entryAt(0));
  ASSERT_EQ(2, table.modeList.choices.count());
  EXPECT_STREQ("INST", table.modeList.choices.labelAt(0).text());
  EXPECT_STREQ("1", table.modeList.choices.valueAt(0).text());
  EXPECT_STREQ("DRUM", table.modeList.choices.labelAt(1).text());
  EXPECT_STREQ("2", table.modeList.choices.valueAt(1).text());
  EXPECT_EQ(0, table.gr1List.choices.count());
  EXPECT_EQ(0, table.toneList.choices.count());
}

// Titles and widths in order; only an editable table gives its four list
// columns a drop-down field, and only the name is left-aligned.
TEST_F(ProgramTableFixture, ColumnsFollowTheEditableSwitch) {
  const char* titles[] = {"ﾓｰﾄﾞ", "PG", "MSB", "LSB", "名称", "Gr1", "Gr2", "ﾄｰﾝ"};
  const int widths[] = {70, 50, 50, 50, 150, 120, 120, 100};
  for (bool on : {false, true, false}) {
    editable(on);
    ASSERT_EQ(8, table.columns.count());
    for (int i = 0; i < 8; ++i) {
      qoListColumn* column = table.columnAt(i);
      EXPECT_EQ(i + 1, column->id);
      EXPECT_STREQ(titles[i], column->title.text());
      EXPECT_EQ(widths[i], column->width);
      bool listColumn = i == 0 || i >= 5;
      bool selector = dynamic_cast<qoCtrlType7*>(column->element) != nullptr;
      EXPECT_EQ(on && listColumn, selector) << on << " " << i;
      if (!selector) {
        auto* label = dynamic_cast<qoCtrlType1*>(column->element);
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(i == 4 ? 1 : 4, label->alignment) << i;
      }
    }
  }
}

TEST_F(ProgramTableFixture, CellTexts) {
  editable(false);
  EXPECT_EQ(3, table.rowCount());
  struct Case {
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {0, 1, "INST"}, {0, 2, "005"}, {0, 3, "1000"}, {0, 4, "000"}, {0, 5, "Grand"},
      {0, 6, "Str"},  {0, 7, "Cat"}, {0, 8, "Dark"}, {1, 1, "DRUM"}, {1, 2, "017"},
      {1, 3, "120"},  {1, 4, "003"}, {1, 6, ""},     {1, 7, ""},     {1, 8, ""},
      {2, 1, ""},     {2, 2, "128"}, {2, 4, "127"},  {3, 2, ""},     {-1, 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, text(c.row, c.column)) << c.row << "," << c.column;
  table.programs = nullptr;
  EXPECT_EQ(0, table.rowCount());
  EXPECT_EQ("", text(0, 5));
}

// Numbers and the name open the window's editor (id 532) over the cell
// with the plain value; the committed text goes into the entry as typed.
TEST_F(ProgramTableFixture, TypedValuesAreStoredAsTyped) {
  editable(true);
  struct Case {
    int column;
    const char* shown;
    const char* typed;
    const char* after;
  };
  const Case cases[] = {
      {3, "1000", "200", "1/5/200/0/Grand/Str/Cat/Dark"},
      {2, "5", "300", "1/300/200/0/Grand/Str/Cat/Dark"},
      {4, "0", "-7", "1/300/200/-7/Grand/Str/Cat/Dark"},
      {5, "Grand", "Upright", "1/300/200/-7/Upright/Str/Cat/Dark"},
  };
  for (const Case& c : cases) {
    box.edits.clear();
    qoCtrlEvent event = press(0, c.column);
    ASSERT_EQ(1u, box.edits.size()) << c.column;
    int x = 0, y = 0, w = 0, h = 0;
    table.cellRect(x, y, w, h, 0, table.columnById(c.column));
    EXPECT_EQ("532 " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) +
                  "x" + std::to_string(h) + " '" + c.shown + "' ＭＳ Ｐゴシック 10",
              box.edits[0]);
    EXPECT_EQ(1, table.commitCellText(&event, c.typed));
    EXPECT_EQ(c.after, snapshot(first)) << c.column;
  }
  EXPECT_EQ("200", text(0, 3));
  EXPECT_TRUE(tableCommands().empty());
}

// A press on a list column asks the owner to open its list: the command
// with the row, and the press counts as ended.
TEST_F(ProgramTableFixture, ListColumnsPostTheirCommandWithTheRow) {
  editable(true);
  const int columns[] = {1, 6, 7, 8};
  const int commands[] = {534, 535, 536, 537};
  for (int i = 0; i < 4; ++i) {
    qoCtrlEvent event = press(1, columns[i]);
    EXPECT_EQ(qoCtrlEvent::kRelease, event.kind);
    Posts posts = tableCommands();
    ASSERT_EQ(1u, posts.size()) << columns[i];
    EXPECT_EQ((WPARAM)commands[i], posts[0].first);
    EXPECT_EQ((LPARAM)1, posts[0].second);
  }
  EXPECT_TRUE(box.edits.empty());
  EXPECT_EQ(1, table.selection());
}

// Not editable: two presses on every cell of every row (the second on a
// selected row, where the cell's element would get it) change nothing,
// open no editor and post none of the table's commands.
TEST_F(ProgramTableFixture, NotEditablePressesChangeAndPostNothing) {
  for (bool listFields : {false, true}) {
    // Columns set up while editable, then the switch turned off.
    editable(listFields);
    table.editable = 0;
    std::string before[3];
    for (int r = 0; r < 3; ++r) before[r] = snapshot(def.programs.get(r));
    for (int r = 0; r < 3; ++r) {
      for (int c = 1; c <= 8; ++c) {
        press(r, c);
        qoCtrlEvent event = press(r, c);
        EXPECT_EQ(qoCtrlEvent::kPress, event.kind);
      }
    }
    for (int r = 0; r < 3; ++r) EXPECT_EQ(before[r], snapshot(def.programs.get(r)));
    EXPECT_TRUE(box.edits.empty());
    EXPECT_TRUE(tableCommands().empty());
  }
}

TEST_F(ProgramTableFixture, APressBelowTheRowsDoesNothing) {
  editable(true);
  for (int c = 1; c <= 8; ++c) press(5, c);
  EXPECT_TRUE(box.edits.empty());
  EXPECT_TRUE(tableCommands().empty());
  EXPECT_EQ(-1, table.selection());
}

// The lists' items as the owner fills them: values are group number + 1
// and tone position + 1, 0 for none.
class ProgramTableListsFixture : public ProgramTableFixture {
protected:
  void SetUp() override {
    ProgramTableFixture::SetUp();
    table.gr1List.choices.add("", "0", 0);
    table.gr1List.choices.add("Pno", "1", 0);
    table.gr1List.choices.add("Str", "5", 0);
    table.gr1List.choices.add("gone", "9", 0);
    table.gr2List.choices.add("", "0", 0);
    table.gr2List.choices.add("Cat", "3", 0);
    table.toneList.choices.add("", "0", 0);
    table.toneList.choices.add("Warm", "1", 0);
    table.toneList.choices.add("Dark", "2", 0);
    editable(true);
  }
};

TEST_F(ProgramTableListsFixture, ToneValueZeroClearsTheTone) {
  ASSERT_TRUE(table.select(0));
  ASSERT_TRUE(table.setTone(0));
  EXPECT_EQ(nullptr, first->tone);
  EXPECT_EQ("", text(0, 8));
  ASSERT_TRUE(table.setTone(1));
  EXPECT_EQ(def.tones.get(0), first->tone);
  EXPECT_EQ("Warm", text(0, 8));
}

// Each set operation writes the current row's entry; an index outside its
// list or no current row changes nothing.
TEST_F(ProgramTableListsFixture, ChoicesWriteTheCurrentRow) {
  ASSERT_TRUE(table.select(0));
  struct Case {
    int which;  // 0 mode, 1 Gr1, 2 Gr2, 3 tone
    int index;
    bool ok;
    const char* after;
  };
  const Case cases[] = {
      {0, 1, true, "2/5/1000/0/Grand/Str/Cat/Dark"},
      {0, 2, false, "2/5/1000/0/Grand/Str/Cat/Dark"},
      {1, 1, true, "2/5/1000/0/Grand/Pno/Cat/Dark"},
      {1, 3, true, "2/5/1000/0/Grand/-/Cat/Dark"},  // no group 8
      {1, 2, true, "2/5/1000/0/Grand/Str/Cat/Dark"},
      {1, 0, true, "2/5/1000/0/Grand/-/Cat/Dark"},
      {2, 0, true, "2/5/1000/0/Grand/-/-/Dark"},
      {2, 1, true, "2/5/1000/0/Grand/-/Cat/Dark"},
      {2, -1, false, "2/5/1000/0/Grand/-/Cat/Dark"},
      {3, 3, false, "2/5/1000/0/Grand/-/Cat/Dark"},
      {0, 0, true, "1/5/1000/0/Grand/-/Cat/Dark"},
  };
  for (const Case& c : cases) {
    bool ok = c.which == 0   ? table.setMode(c.index)
              : c.which == 1 ? table.setGr1(c.index)
              : c.which == 2 ? table.setGr2(c.index)
                             : table.setTone(c.index);
    EXPECT_EQ(c.ok, ok) << c.which << " " << c.index;
    EXPECT_EQ(c.after, snapshot(first)) << c.which << " " << c.index;
  }
  table.clearSelection();
  EXPECT_FALSE(table.setMode(1));
  EXPECT_FALSE(table.setGr1(1));
  EXPECT_FALSE(table.setGr2(1));
  EXPECT_FALSE(table.setTone(1));
  EXPECT_EQ("1/5/1000/0/Grand/-/Cat/Dark", snapshot(first));
}

TEST_F(ProgramTableFixture, SelectEntryFindsTheRow) {
  editable(false);
  EXPECT_TRUE(table.selectEntry(def.programs.get(2)));
  EXPECT_EQ(2, table.selection());
  mdefProgram stranger(1, 1, 0, 0, "x");
  EXPECT_FALSE(table.selectEntry(&stranger));
  EXPECT_EQ(-1, table.selection());
  EXPECT_FALSE(table.selectEntry(nullptr));
}

// A real window anchors the lists: each opens marking the entry's current
// value and reports with its own command; a row without an entry opens
// nothing.
TEST_F(ProgramTableListsFixture, ChoosingOpensTheListAtTheCurrentValue) {
  qoWin* window = &box;
  struct Case {
    int row;
    int which;
    int command;
    int marked;
  };
  const Case cases[] = {
      {0, 0, 538, 0}, {1, 0, 538, 1}, {0, 1, 539, 2}, {1, 1, 539, 0},
      {0, 2, 540, 1}, {1, 2, 540, 0}, {0, 3, 541, 2}, {1, 3, 541, 0},
  };
  for (const Case& c : cases) {
    qoWinDropList* list = c.which == 0   ? &table.modeList
                          : c.which == 1 ? &table.gr1List
                          : c.which == 2 ? &table.gr2List
                                         : &table.toneList;
    bool opened = c.which == 0   ? table.chooseMode(window, c.row)
                  : c.which == 1 ? table.chooseGr1(window, c.row)
                  : c.which == 2 ? table.chooseGr2(window, c.row)
                                 : table.chooseTone(window, c.row);
    EXPECT_TRUE(opened) << c.row << " " << c.which;
    EXPECT_EQ(c.command, list->commandId) << c.row << " " << c.which;
    EXPECT_EQ(c.marked, list->markedRow) << c.row << " " << c.which;
    EXPECT_EQ(window, list->target);
    list->destroyWindow();
  }
  EXPECT_FALSE(table.chooseMode(window, 3));
  EXPECT_FALSE(table.chooseGr1(window, -1));
  EXPECT_FALSE(table.chooseGr2(window, 7));
  EXPECT_FALSE(table.chooseTone(window, 3));
}

// The whole round through the real list: the press asks for the tone list,
// the owner opens it for the row, the user clicks its empty item, and the
// chosen index clears the program's tone.
TEST_F(ProgramTableListsFixture, ThePressedToneCellClearsThroughItsList) {
  press(0, 8);
  Posts asked = tableCommands();
  ASSERT_EQ(1u, asked.size());
  ASSERT_EQ((WPARAM)537, asked[0].first);
  ASSERT_TRUE(table.chooseTone(&box, (int)asked[0].second));
  ASSERT_NE(nullptr, table.toneList.hwnd);
  EXPECT_EQ(2, table.toneList.markedRow);
  table.toneList.onMouseMove(5, 5, 0);
  table.toneList.onButtonDown(5, 5, 1, 0);
  EXPECT_EQ(nullptr, table.toneList.hwnd);
  Posts chosen = tableCommands();
  ASSERT_EQ(1u, chosen.size());
  EXPECT_EQ((WPARAM)(541 + 201 * 65536), chosen[0].first);
  ASSERT_TRUE(table.setTone((int)chosen[0].second));
  EXPECT_EQ(nullptr, first->tone);
  EXPECT_EQ("", text(0, 8));
  EXPECT_EQ("1/5/1000/0/Grand/Str/Cat/-", snapshot(first));
}

}  // namespace midiProgramTableTest
