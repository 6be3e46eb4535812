// The three list views of a definition's flat lists (key names, groups,
// tones): their columns and cell texts, the in-place edit a press opens,
// the typed text written back (clamped, renumbered, re-sorted and
// reselected), selecting an entry, and a view that has no list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefKey.h"
#include "mdefKeyList.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "midiGroupList.h"
#include "midiKeyNameList.h"
#include "midiToneList.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"

namespace midiListViewsTest {

using ctrlkind::PostBox;
using ctrlkind::pointAt;

// A message window that records the in-place editors asked of it as
// "id 'text' face points".
class EditBox : public PostBox {
public:
  bool beginTextEdit(int id, int, int, int, int, qoStr text, qoStr face, int points) override {
    edits.push_back(std::to_string(id) + " '" + text.text() + "' " + face.text() + " " +
                    std::to_string(points));
    return true;
  }
  std::vector<std::string> edits;
};

// A 24-pixel header, then 30-pixel rows.
inline int rowY(int row) { return 24 + row * 30 + 15; }

int press(qoCtrlListView& view, EditBox& box, int x, int row) {
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, x, rowY(row));
  return view.onMouseDown(&event);
}

std::string text(qoCtrlListView& view, int row, int columnId) {
  qoStr out("?");
  EXPECT_TRUE(view.cellText(out, row, view.columnById(columnId)));
  return out.text();
}

struct ColumnSpec {
  const char* title;
  int width;
  int alignment;
};

void expectColumns(qoCtrlListView& view, const std::vector<ColumnSpec>& specs) {
  ASSERT_EQ((int)specs.size(), view.columns.count());
  for (int i = 0; i < (int)specs.size(); ++i) {
    qoListColumn* column = view.columnAt(i);
    EXPECT_EQ(i + 1, column->id);
    EXPECT_STREQ(specs[i].title, column->title.text());
    EXPECT_EQ(specs[i].width, column->width);
    auto* label = dynamic_cast<qoCtrlType1*>(column->element);
    ASSERT_NE(nullptr, label) << i;
    EXPECT_EQ(specs[i].alignment, label->alignment) << i;
  }
}

// ---- Key names

class KeyNameListTest : public ::testing::Test {
protected:
  void SetUp() override {
    kick = keys.append(new mdefKey(36, "BD", "Kick"));
    snare = keys.append(new mdefKey(38, "SD", "Snare"));
    hat = keys.append(new mdefKey(42, "HH", "Hat"));
    view.setOwner(&look);
    ASSERT_TRUE(view.setupColumns());
    view.setBounds(0, 0, 600, 300);
    ASSERT_TRUE(view.setList(&keys));
  }
  std::string order() {
    std::string out;
    for (int i = 0; i < keys.count(); ++i)
      out += std::to_string(keys.get(i)->note) + keys.get(i)->shortName.text() + " ";
    return out;
  }
  mdefKeyList keys;
  mdefKey* kick = nullptr;
  mdefKey* snare = nullptr;
  mdefKey* hat = nullptr;
  qoColorSet look;
  midiKeyNameList view;
  EditBox box;
};

TEST_F(KeyNameListTest, ColumnsAndTexts) {
  expectColumns(view, {{"ｷｰ", 60, 4}, {"短い名称", 200, 1}, {"名称", 300, 1}});
  EXPECT_EQ(3, view.rowCount());
  EXPECT_EQ("0036", text(view, 0, 1));
  EXPECT_EQ("BD", text(view, 0, 2));
  EXPECT_EQ("Kick", text(view, 0, 3));
  kick->note = 5;
  EXPECT_EQ("0005", text(view, 0, 1));
  EXPECT_EQ("", text(view, 3, 1));
}

// The key number is typed as a number 0..127; the list then sorts by note
// and the edited key stays selected wherever it went.
TEST_F(KeyNameListTest, KeyNumbersAreClampedAndTheListResorts) {
  struct Case {
    const char* typed;
    int stored;
  };
  const Case cases[] = {{"200", 127}, {"-5", 0}, {"abc", 0}, {"64", 64}, {"127", 127}, {"0", 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(view.commitCell(view.list->indexOf(snare), midiKeyNameList::kColumnKey, c.typed));
    EXPECT_EQ(c.stored, snare->note) << c.typed;
    EXPECT_EQ(snare, view.currentEntry()) << c.typed;
  }
  EXPECT_EQ("0SD 36BD 42HH ", order());
  ASSERT_TRUE(view.commitCell(0, midiKeyNameList::kColumnKey, "40"));
  EXPECT_EQ("36BD 40SD 42HH ", order());
  EXPECT_EQ(1, view.selection());
  ASSERT_TRUE(view.commitCell(2, midiKeyNameList::kColumnName, "Closed"));
  ASSERT_TRUE(view.commitCell(2, midiKeyNameList::kColumnShortName, "CH"));
  EXPECT_STREQ("Closed", hat->name.text());
  EXPECT_STREQ("CH", hat->shortName.text());
  EXPECT_FALSE(view.commitCell(3, midiKeyNameList::kColumnName, "none"));
}

// Presses edit only once the page has made the list editable; the key is
// offered as plain digits.
TEST_F(KeyNameListTest, PressesEditOnlyWhileEditable) {
  EXPECT_EQ(0, view.editable);
  press(view, box, 30, 0);
  press(view, box, 100, 1);
  EXPECT_TRUE(box.edits.empty());
  EXPECT_EQ(1, view.selection());
  view.editable = 1;
  press(view, box, 30, 0);
  press(view, box, 100, 1);
  press(view, box, 400, 2);
  EXPECT_EQ((std::vector<std::string>{"650 '36' ＭＳ Ｐゴシック 10", "650 'SD' ＭＳ Ｐゴシック 10",
                                      "650 'Hat' ＭＳ Ｐゴシック 10"}),
            box.edits);
}

// The finished edit goes to the key it was opened on, even after the list
// moved it to another row.
TEST_F(KeyNameListTest, AFinishedEditFollowsItsKey) {
  view.editable = 1;
  press(view, box, 30, 0);
  kick->note = 50;
  keys.sortItems();
  ASSERT_TRUE(view.commitEdit("70"));
  EXPECT_EQ(70, kick->note);
  EXPECT_EQ(38, snare->note);
  EXPECT_EQ(kick, view.currentEntry());
  // Only once.
  EXPECT_FALSE(view.commitEdit("10"));
  EXPECT_EQ(70, kick->note);
}

// ---- Groups

class GroupListTest : public ::testing::Test {
protected:
  void SetUp() override {
    groups.appendNew(1, "Pno", "Piano");
    groups.appendNew(4, "Str", "Strings");
    groups.appendNew(7, "Brs", "Brass");
    view.setOwner(&look);
    ASSERT_TRUE(view.setupColumns());
    view.setBounds(0, 0, 600, 300);
    ASSERT_TRUE(view.setList(&groups));
  }
  std::string order() {
    std::string out;
    for (int i = 0; i < groups.count(); ++i)
      out += std::to_string(groups.get(i)->number) + groups.get(i)->shortName.text() + " ";
    return out;
  }
  mdefGroupList groups;
  qoColorSet look;
  midiGroupList view;
  EditBox box;
};

TEST_F(GroupListTest, ColumnsAndTexts) {
  expectColumns(view, {{"ID", 60, 4}, {"ﾗﾍﾞﾙ", 120, 1}, {"ﾄｰﾝ名", 200, 1}});
  EXPECT_EQ("4", text(view, 1, 1));
  EXPECT_EQ("Str", text(view, 1, 2));
  EXPECT_EQ("Strings", text(view, 1, 3));
}

// A negative identifier takes the list's next free number; every edit
// sorts the list and keeps the edited group selected.
TEST_F(GroupListTest, NumbersRenumberAndSort) {
  mdefGroup* piano = groups.get(0);
  ASSERT_TRUE(view.commitCell(0, midiGroupList::kColumnId, "-1"));
  EXPECT_EQ(8, piano->number);
  EXPECT_EQ("4Str 7Brs 8Pno ", order());
  EXPECT_EQ(2, view.selection());
  ASSERT_TRUE(view.commitCell(2, midiGroupList::kColumnId, "5"));
  EXPECT_EQ("4Str 5Pno 7Brs ", order());
  EXPECT_EQ(1, view.selection());
  // Equal numbers order by name.
  ASSERT_TRUE(view.commitCell(2, midiGroupList::kColumnId, "5"));
  EXPECT_EQ("4Str 5Brs 5Pno ", order());
  ASSERT_TRUE(view.commitCell(view.selection(), midiGroupList::kColumnName, "Zither"));
  EXPECT_EQ("4Str 5Pno 5Brs ", order());
  EXPECT_EQ(2, view.selection());
  ASSERT_TRUE(view.commitCell(0, midiGroupList::kColumnLabel, "Vln"));
  EXPECT_EQ("4Vln 5Pno 5Brs ", order());
}

// Every cell edits with id 519, the number as plain digits.
TEST_F(GroupListTest, PressesOpenTheEditor) {
  press(view, box, 30, 1);
  press(view, box, 100, 2);
  press(view, box, 250, 0);
  EXPECT_EQ((std::vector<std::string>{"519 '4' ＭＳ Ｐゴシック 10", "519 'Brs' ＭＳ Ｐゴシック 10",
                                      "519 'Piano' ＭＳ Ｐゴシック 10"}),
            box.edits);
  ASSERT_TRUE(view.commitEdit("Grand"));
  EXPECT_STREQ("Grand", groups.get(0)->name.text());
}

// selectEntry selects and scrolls the entry's row into view; an entry of
// another list clears the selection.
TEST_F(GroupListTest, SelectEntryScrollsToTheRow) {
  for (int i = 0; i < 30; ++i) groups.appendNew(10 + i, "G", "Group");
  view.reload();
  mdefGroup* last = groups.get(32);
  ASSERT_TRUE(view.selectEntry(last));
  EXPECT_EQ(32, view.selection());
  EXPECT_GT(view.vertical.position, 0);
  mdefGroup stranger(1, "X", "X");
  EXPECT_FALSE(view.selectEntry(&stranger));
  EXPECT_EQ(-1, view.selection());
  EXPECT_FALSE(view.selectEntry(nullptr));
}

// ---- Tones

TEST(midiToneList, EditsKeepTheOrder) {
  mdefToneList tones;
  tones.append(new mdefTone(1, "t1", "Warm", "Warm tone"));
  tones.append(new mdefTone(1, "t2", "Dark", "Dark tone"));
  qoColorSet look;
  midiToneList view;
  view.setOwner(&look);
  ASSERT_TRUE(view.setupColumns());
  view.setBounds(0, 0, 600, 300);
  ASSERT_TRUE(view.setList(&tones));
  expectColumns(view, {{"ﾗﾍﾞﾙ", 100, 1}, {"ﾄｰﾝ名", 200, 1}});
  EXPECT_EQ("Dark", text(view, 1, 1));
  EXPECT_EQ("Dark tone", text(view, 1, 2));

  EditBox box;
  press(view, box, 150, 1);
  press(view, box, 50, 0);
  EXPECT_EQ((std::vector<std::string>{"519 'Dark tone' ＭＳ Ｐゴシック 10",
                                      "519 'Warm' ＭＳ Ｐゴシック 10"}),
            box.edits);
  ASSERT_TRUE(view.commitEdit("Zed"));
  ASSERT_TRUE(view.commitCell(1, midiToneList::kColumnName, "Aaa"));
  EXPECT_STREQ("Zed", tones.get(0)->shortName.text());
  EXPECT_STREQ("Aaa", tones.get(1)->name.text());
  EXPECT_EQ(1, view.selection());
  EXPECT_STREQ("t1", tones.get(0)->id.text());
}

// ---- Without a list

// No rows, no texts, and a press neither selects, edits nor posts.
TEST(midiListViews, AViewWithoutAListShowsNothingAndIgnoresPresses) {
  qoColorSet look;
  midiKeyNameList keys;
  midiGroupList groups;
  midiToneList tones;
  keys.editable = 1;
  keys.setOwner(&look);
  groups.setOwner(&look);
  tones.setOwner(&look);
  ASSERT_TRUE(keys.setupColumns());
  ASSERT_TRUE(groups.setupColumns());
  ASSERT_TRUE(tones.setupColumns());
  EditBox box;
  qoCtrlListView* views[] = {&keys, &groups, &tones};
  for (qoCtrlListView* view : views) {
    view->setBounds(0, 0, 600, 300);
    EXPECT_EQ(0, view->rowCount());
    EXPECT_EQ("", text(*view, 0, 1));
    EXPECT_EQ(0, press(*view, box, 30, 0));
    EXPECT_EQ(0, press(*view, box, 30, -1));
    EXPECT_EQ(-1, view->selection());
  }
  EXPECT_TRUE(box.edits.empty());
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(nullptr, keys.currentEntry());
  EXPECT_FALSE(keys.commitCell(0, 1, "5"));
  EXPECT_FALSE(groups.commitEdit("x"));
  EXPECT_FALSE(tones.selectEntry(nullptr));
}

}  // namespace midiListViewsTest
