/*
 * Checks the variation list view through direct calls, with no window opened: its columns and
 * group choices, the text of its cells, selection, the group choice and the moving of rows. A view
 * gets its style from setOwner and its rows from setVariations. It works on the caller's own sets,
 * so the effect of a group choice or a move is read back from the list and not from the view.
 */
#include "suGuiwVarListView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suVarSet.h"
#include "suVarSetList.h"

namespace varlistviewtest {

using namespace sucontrols;

// The sets are handed over to the list, which destroys them when it is cleared, so nothing here
// deletes them.
void fill(suVarSetList& list, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    suVarSet* set = new suVarSet();
    set->name = name;
    list.append(set);
  }
}

std::vector<std::string> names(suVarSetList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->name.text());
  return out;
}

// The column is given by its id, not its position: id 3, the group, stands at index 2.
std::string cell(suGuiwVarListView& view, int row, int column) {
  qoStr text;
  view.cellText(text, row, view.columnById(column));
  return text.text();
}

TEST(suGuiwVarListView, ColumnsGroupChoicesAndPreferredWidth) {
  qoColorSet colours;
  suGuiwVarListView view;
  ASSERT_TRUE(view.setOwner(&colours));
  EXPECT_EQ(1533, view.elementId);
  ASSERT_EQ(4, view.columns.count());
  const struct {
    int id;
    const char* title;
    int width;
  } columns[] = {{1, "", 20}, {2, "名称", 100}, {3, "ｸﾞﾙｰﾌﾟ", 50}, {4, "有効", 50}};
  for (int i = 0; i < 4; ++i) {
    qoListColumn* column = view.columnAt(i);
    EXPECT_EQ(columns[i].id, column->id);
    EXPECT_EQ(std::string(columns[i].title), column->title.text());
    EXPECT_EQ(columns[i].width, column->width);
    EXPECT_EQ(&colours, column->element->owner) << i;
  }
  // The widths plus 20.
  EXPECT_EQ(240, view.fixedColumnsWidth());
  EXPECT_EQ(std::string("ＭＳ Ｐゴシック"), view.fontFace.text());
  // "OFF" comes first, so an entry's index equals the group code it stands for.
  ASSERT_EQ(9, view.groupList.choices.count());
  EXPECT_EQ(std::string("OFF"), view.groupList.choices.labelAt(0).text());
  EXPECT_EQ(std::string("05"), view.groupList.choices.labelAt(5).text());
  EXPECT_EQ(std::string("08"), view.groupList.choices.labelAt(8).text());
  // A second style keeps the columns and reaches the cells.
  qoColorSet other;
  ASSERT_TRUE(view.setOwner(&other));
  EXPECT_EQ(4, view.columns.count());
  EXPECT_EQ(&other, view.columnAt(3)->element->owner);
}

// Names show "-" when empty; the group is the set's code shown as "OFF",
// "01" .. "08"; the flag as "0" or "1".
TEST(suGuiwVarListView, CellTexts) {
  suVarSetList list;
  fill(list, {"normal", ""});
  qoColorSet colours;
  suGuiwVarListView view;
  view.setOwner(&colours);
  view.setVariations(&list);
  EXPECT_EQ(2, view.rowCount());
  EXPECT_EQ("normal", cell(view, 0, 2));
  EXPECT_EQ("-", cell(view, 1, 2));
  EXPECT_EQ("", cell(view, 0, 1));
  EXPECT_EQ("1", cell(view, 0, 4));
  list.at(0)->enabled = 0;
  EXPECT_EQ("0", cell(view, 0, 4));
  const char* groups[] = {"OFF", "01", "02", "03", "04", "05", "06", "07", "08"};
  for (int g = 0; g <= 8; ++g) {
    list.at(0)->code = g;
    EXPECT_EQ(groups[g], cell(view, 0, 3)) << g;
  }
  // Row 2 is one past the last of the two rows and gives an empty text, unlike the "-" of an
  // existing set without a name.
  EXPECT_EQ("", cell(view, 2, 2));
  view.setVariations(nullptr);
  EXPECT_EQ(0, view.rowCount());
  EXPECT_EQ(nullptr, view.variationAt(0));
}

TEST(suGuiwVarListView, SelectingAndTheGroupChoice) {
  suVarSetList list;
  fill(list, {"X", "Y", "Z"});
  suVarSet stray;
  qoColorSet colours;
  suGuiwVarListView view;
  view.setOwner(&colours);
  view.setVariations(&list);
  EXPECT_EQ(nullptr, view.selectedVariation());
  // Entry 5 is valid, but with no row selected there is no set to store it in.
  EXPECT_FALSE(view.applyGroupChoice(5));
  EXPECT_TRUE(view.selectVariation(list.at(2)));
  EXPECT_EQ(list.at(2), view.selectedVariation());
  // "05" stores 5, "OFF" 0; entries outside the list change nothing.
  const struct {
    int entry;
    bool answer;
    int code;
  } cases[] = {{5, true, 5}, {9, false, 5}, {-1, false, 5}, {0, true, 0}, {8, true, 8}};
  // The cases build on each other: 9 and -1 are refused and must leave the 5 stored by the first
  // case, so their order matters.
  for (const auto& c : cases) {
    EXPECT_EQ(c.answer, view.applyGroupChoice(c.entry)) << c.entry;
    EXPECT_EQ(c.code, list.at(2)->code) << c.entry;
  }
  EXPECT_EQ(0, list.at(0)->code);
  // A set that is not in the list is refused and also drops the selection of row 2.
  EXPECT_FALSE(view.selectVariation(&stray));
  EXPECT_EQ(-1, view.selection());
  EXPECT_FALSE(view.selectVariation(nullptr));
}

// The moved variation lands in the gap before the target row and stays
// selected; nothing is destroyed.
TEST(suGuiwVarListView, MovingRows) {
  // The target is a gap counted before the row is taken out, so a move down ends one row higher:
  // from 0 to gap 2 lands at row 1, and gap 3 is the end of the list.
  const struct {
    int to, from;
    bool answer;
    std::vector<std::string> after;
    int selected;
  } cases[] = {
      {2, 0, true, {"Y", "X", "Z"}, 1}, {0, 2, true, {"Z", "X", "Y"}, 0},
      {3, 0, true, {"Y", "Z", "X"}, 2}, {0, 3, false, {"X", "Y", "Z"}, -1},
  };
  for (const auto& c : cases) {
    suVarSetList list;
    fill(list, {"X", "Y", "Z"});
    // In the refused case this index is past the last row, so the pointer is compared only after
    // an accepted move.
    suVarSet* moved = list.at(c.from);
    qoColorSet colours;
    suGuiwVarListView view;
    view.setOwner(&colours);
    view.setVariations(&list);
    EXPECT_EQ(c.answer, view.moveRow(c.to, c.from)) << c.from << "->" << c.to;
    EXPECT_EQ(c.after, names(list)) << c.from << "->" << c.to;
    EXPECT_EQ(c.selected, view.selection()) << c.from << "->" << c.to;
    if (c.answer) {
      EXPECT_EQ(moved, view.selectedVariation());
    }
  }
}

}  // namespace varlistviewtest
