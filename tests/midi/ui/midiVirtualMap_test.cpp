// The virtual instrument map views and their page over a real module's
// definition: what the cells show, what the drop-down lists offer and
// write back, and the page's entries, buttons and list switch, driven
// through a host that forwards the posted commands as a window does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "midiDrumMapList.h"
#include "midiGmNameTable.h"
#include "midiInstMapList.h"
#include "midiModule.h"
#include "midiPageVirtualInst.h"
#include "qoColorSet.h"
#include "qoCtrlType16.h"
#include "qoCtrlType7.h"

namespace midiVirtualMapTest {

using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

// Columns from a view's left: name 0-199, group 200-349, instrument
// 350-549, key 550-749; a 24-pixel header, then 30-pixel rows.
const int kCellX[] = {0, 100, 275, 450, 650};
const int kDropRow = 16;  // a drop-down list's row height

std::string vinst(const mdefVInst* e) {
  if (!e) return "-";
  return std::to_string(e->code) + "/" + std::to_string(e->kind) + "/" +
         std::to_string(e->program) + "/" + std::to_string(e->bankMsb) + "/" +
         std::to_string(e->bankLsb);
}

std::string vperc(const mdefVPerc* e) {
  if (!e) return "-";
  return std::to_string(e->code) + "/" + std::to_string(e->kind) + "/" +
         std::to_string(e->program) + "/" + std::to_string(e->bankMsb) + "/" +
         std::to_string(e->bankLsb) + "/" + std::to_string(e->note);
}

// Gr1 groups "Pianos" (number 0: Grand 1/1, Bright 1/2), "Silent" (5, no
// programs) and "Drums" (7: Std Kit 2/1 with keys 36 Kick and 38 Snare,
// Room Kit 2/9 with key 40 Clap); Loner 1/80 has no group. The lists are
// filled in an order other than the groups', so definition order shows.
class VirtualMapFixture : public ::testing::Test {
protected:
  void SetUp() override {
    mdefDef& def = module.definition;
    pianos = def.instGroups.appendNew(0, "Pn", "Pianos");
    silent = def.instGroups.appendNew(5, "Si", "Silent");
    drums = def.instGroups.appendNew(7, "Dr", "Drums");
    kit = def.programs.append(new mdefProgram(2, 1, 0, 0, "Std Kit"));
    kit->group = drums;
    kit->keys.append(new mdefKey(36, "BD", "Kick"));
    kit->keys.append(new mdefKey(38, "SD", "Snare"));
    def.programs.append(new mdefProgram(1, 2, 0, 0, "Bright"))->group = pianos;
    def.programs.append(new mdefProgram(1, 1, 0, 0, "Grand"))->group = pianos;
    def.programs.append(new mdefProgram(1, 80, 0, 0, "Loner"));
    room = def.programs.append(new mdefProgram(2, 9, 0, 0, "Room Kit"));
    room->group = drums;
    room->keys.append(new mdefKey(40, "CP", "Clap"));
  }

  midiModule module;
  mdefGroup* pianos = nullptr;
  mdefGroup* silent = nullptr;
  mdefGroup* drums = nullptr;
  mdefProgram* kit = nullptr;
  mdefProgram* room = nullptr;
};

// ---- The views

class VirtualMapViews : public VirtualMapFixture {
protected:
  void SetUp() override {
    VirtualMapFixture::SetUp();
    mdefDef& def = module.definition;
    def.virtualInsts.append(new mdefVInst(1, 1, 1, 0, 0));    // Grand
    def.virtualInsts.append(new mdefVInst(5, 1, 99, 0, 0));   // no such program
    def.virtualInsts.append(new mdefVInst(7, 1, 80, 0, 0));   // Loner, no group
    def.virtualPercs.append(new mdefVPerc(131, 2, 1, 0, 0, 38));  // Std Kit, Snare
    def.virtualPercs.append(new mdefVPerc(140, 2, 1, 0, 0, 50));  // no such key
    def.virtualPercs.append(new mdefVPerc(150, 1, 1, 5, 0, 36));  // no such program
    inst.setOwner(&look);
    inst.setId(90);
    inst.setBounds(0, 0, 800, 300);
    drum.setOwner(&look);
    drum.setId(91);
    drum.setBounds(0, 0, 800, 300);
    inst.setSource(&module, &def.virtualInsts);
    drum.setSource(&module, &def.virtualPercs);
  }
  void TearDown() override { closeLists(); }
  void closeLists() {
    for (qoWinDropList* list : {&inst.nameList, &inst.groupList, &inst.instrumentList,
                                &drum.nameList, &drum.groupList, &drum.instrumentList,
                                &drum.keyList})
      list->destroyWindow();
  }
  std::string text(qoCtrlListView& view, int row, int column) {
    qoStr out("?");
    EXPECT_TRUE(view.cellText(out, row, view.columnById(column)));
    return out.text();
  }
  qoCtrlEvent press(qoCtrlListView& view, int row, int column) {
    qoCtrlEvent event;
    pointAt(event, box, qoCtrlEvent::kPress, kCellX[column], 24 + row * 30 + 15);
    view.onMouseDown(&event);
    return event;
  }
  // The posts that are not a list's own row notifications (ids 90, 91).
  Posts viewCommands() {
    Posts found;
    for (auto& post : box.commands())
      if (post.first != (WPARAM)90 && post.first != (WPARAM)91) found.push_back(post);
    return found;
  }
  std::vector<std::string> labels(const qoWinDropList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.choices.count(); ++i) out.push_back(list.choices.labelAt(i).text());
    return out;
  }

  qoColorSet look;
  PostBox box;
  midiInstMapList inst;
  midiDrumMapList drum;
};

// Titles, widths and the cell elements: left-aligned drop-down fields one
// pixel in from both sides, 20 high; the drum view adds the key column.
TEST_F(VirtualMapViews, ColumnsOfBothViews) {
  const char* titles[] = {"仮想楽器名", "楽器ｸﾞﾙｰﾌﾟ(Gr1)", "楽器", "ｷｰ"};
  const int widths[] = {200, 150, 200, 200};
  ASSERT_EQ(3, inst.columns.count());
  ASSERT_EQ(4, drum.columns.count());
  for (qoCtrlListView* view : {(qoCtrlListView*)&inst, (qoCtrlListView*)&drum}) {
    for (int i = 0; i < view->columns.count(); ++i) {
      qoListColumn* column = view->columnAt(i);
      EXPECT_EQ(i + 1, column->id);
      EXPECT_STREQ(titles[i], column->title.text());
      EXPECT_EQ(widths[i], column->width);
      EXPECT_NE(nullptr, dynamic_cast<qoCtrlType7*>(column->element)) << i;
      EXPECT_EQ(-1, column->cellWidth);
      EXPECT_EQ(20, column->cellHeight);
    }
  }
}

// The name lists: the empty item, then every code of the view's range by
// its name; the group list the empty item and the Gr1 groups by number + 1.
TEST_F(VirtualMapViews, NameListsHoldTheirCodeRanges) {
  midiGmNameTable names;
  struct Case {
    qoWinDropList* list;
    int count, first, last;
  };
  const Case cases[] = {{&inst.nameList, 130, 1, 129}, {&drum.nameList, 63, 131, 192}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.count, c.list->choices.count());
    EXPECT_STREQ("", c.list->choices.labelAt(0).text());
    EXPECT_EQ(0, c.list->choices.valueAt(0).toInt());
    for (int i = 1; i < c.count; ++i) {
      EXPECT_EQ(c.first + i - 1, c.list->choices.valueAt(i).toInt());
      EXPECT_EQ(names.codeName(c.first + i - 1), c.list->choices.labelAt(i));
    }
    EXPECT_EQ(c.last, c.list->choices.valueAt(c.count - 1).toInt());
  }
  for (qoWinDropList* list : {&inst.groupList, &drum.groupList}) {
    EXPECT_EQ((std::vector<std::string>{"", "Pianos", "Silent", "Drums"}), labels(*list));
    EXPECT_EQ(8, list->choices.valueAt(3).toInt());
  }
}

// An entry whose numbers match no program shows empty group, instrument
// and key cells; a program without a group shows its name only; a key
// the program lacks shows nothing.
TEST_F(VirtualMapViews, CellTexts) {
  midiGmNameTable names;
  EXPECT_EQ(3, inst.rowCount());
  EXPECT_EQ(3, drum.rowCount());
  struct Case {
    qoCtrlListView* view;
    int row, column;
    std::string text;
  };
  const Case cases[] = {
      {&inst, 0, 1, names.codeName(1).text()},
      {&inst, 0, 2, "Pianos"},
      {&inst, 0, 3, "Grand"},
      {&inst, 1, 1, names.codeName(5).text()},
      {&inst, 1, 2, ""},
      {&inst, 1, 3, ""},
      {&inst, 2, 2, ""},
      {&inst, 2, 3, "Loner"},
      {&inst, 3, 1, ""},
      {&drum, 0, 1, names.codeName(131).text()},
      {&drum, 0, 2, "Drums"},
      {&drum, 0, 3, "Std Kit"},
      {&drum, 0, 4, "Snare"},
      {&drum, 1, 3, "Std Kit"},
      {&drum, 1, 4, ""},
      {&drum, 2, 2, ""},
      {&drum, 2, 3, ""},
      {&drum, 2, 4, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.text, text(*c.view, c.row, c.column)) << c.row << "," << c.column;
}

// A press on each cell asks the owner for that column's list with the
// row, and counts as ended; below the rows and in a view without a list
// nothing is posted.
TEST_F(VirtualMapViews, PressesPostTheColumnsCommands) {
  for (int column = 1; column <= 4; ++column) {
    qoCtrlEvent event = press(drum, 1, column);
    EXPECT_EQ(qoCtrlEvent::kRelease, event.kind);
    Posts posts = viewCommands();
    ASSERT_EQ(1u, posts.size()) << column;
    EXPECT_EQ((WPARAM)(560 + column), posts[0].first);
    EXPECT_EQ((LPARAM)1, posts[0].second);
    if (column < 4) {
      press(inst, 2, column);
      posts = viewCommands();
      ASSERT_EQ(1u, posts.size()) << column;
      EXPECT_EQ((WPARAM)(560 + column), posts[0].first);
      EXPECT_EQ((LPARAM)2, posts[0].second);
    }
  }
  press(inst, 3, 1);
  press(drum, 7, 2);
  EXPECT_TRUE(viewCommands().empty());

  midiInstMapList unbound;
  unbound.setOwner(&look);
  unbound.setId(90);
  unbound.setBounds(0, 0, 800, 300);
  EXPECT_EQ(0, unbound.rowCount());
  EXPECT_EQ(nullptr, unbound.currentEntry());
  press(unbound, 0, 1);
  press(unbound, 0, 3);
  EXPECT_TRUE(viewCommands().empty());
  EXPECT_FALSE(unbound.openNameList(&box, 0));
  EXPECT_FALSE(unbound.applyName(3));
}

// Cells are never written from typed text.
TEST_F(VirtualMapViews, TypedTextChangesNothing) {
  inst.select(0);
  drum.select(0);
  for (int column = 1; column <= 4; ++column) {
    EXPECT_EQ(1, inst.onCellChanged(0, column, "42"));
    EXPECT_EQ(1, drum.onCellChanged(0, column, "42"));
  }
  EXPECT_EQ("1/1/1/0/0", vinst(inst.currentEntry()));
  EXPECT_EQ("131/2/1/0/0/38", vperc(drum.currentEntry()));
}

// The lists open under the cell, at least as wide, marking the entry's
// value; an entry that matches no program opens neither its instrument
// nor its key list, and a row without an entry opens nothing.
TEST_F(VirtualMapViews, ListsOpenAtTheEntrysValue) {
  struct Case {
    const char* what;
    std::function<bool()> open;
    qoWinDropList* list;
    int command, marked;
    std::vector<std::string> items;  // checked when not empty
  };
  const Case cases[] = {
      {"inst name 0", [&] { return inst.openNameList(&box, 0); }, &inst.nameList, 565, 1, {}},
      {"inst group 0", [&] { return inst.openGroupList(&box, 0); }, &inst.groupList, 566, 1, {}},
      {"inst instrument 0", [&] { return inst.openInstrumentList(&box, 0); }, &inst.instrumentList,
       567, 2, {"", "Bright", "Grand"}},
      {"inst group 1", [&] { return inst.openGroupList(&box, 1); }, &inst.groupList, 566, 0, {}},
      {"inst instrument 2", [&] { return inst.openInstrumentList(&box, 2); }, &inst.instrumentList,
       567, 1, {"", "Loner"}},
      {"drum name 0", [&] { return drum.openNameList(&box, 0); }, &drum.nameList, 565, 1, {}},
      {"drum group 0", [&] { return drum.openGroupList(&box, 0); }, &drum.groupList, 566, 3, {}},
      {"drum instrument 0", [&] { return drum.openInstrumentList(&box, 0); }, &drum.instrumentList,
       567, 1, {"", "Std Kit", "Room Kit"}},
      {"drum key 0", [&] { return drum.openKeyList(&box, 0); }, &drum.keyList, 568, 2,
       {"", "Kick", "Snare"}},
      {"drum key 1", [&] { return drum.openKeyList(&box, 1); }, &drum.keyList, 568, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.open()) << c.what;
    EXPECT_NE(nullptr, c.list->hwnd) << c.what;
    EXPECT_EQ(c.command, c.list->commandId) << c.what;
    EXPECT_EQ(c.marked, c.list->markedRow) << c.what;
    EXPECT_EQ(&box, c.list->target) << c.what;
    if (!c.items.empty()) {
      EXPECT_EQ(c.items, labels(*c.list)) << c.what;
    }
    c.list->destroyWindow();
  }
  closeLists();
  EXPECT_FALSE(inst.openInstrumentList(&box, 1));
  EXPECT_FALSE(drum.openInstrumentList(&box, 2));
  EXPECT_FALSE(drum.openKeyList(&box, 2));
  EXPECT_EQ(nullptr, drum.keyList.hwnd);
  EXPECT_FALSE(inst.openNameList(&box, 3));
  EXPECT_FALSE(drum.openGroupList(&box, -1));
  EXPECT_FALSE(inst.openGroupList(nullptr, 0));
}

// Each choice writes the selected row's entry: a group takes its first
// program in definition order, a group without programs and the empty
// items clear the program numbers, a key sets the note and the empty key
// clears the program and the note.
TEST_F(VirtualMapViews, ChoicesWriteTheSelectedEntry) {
  inst.select(0);
  struct InstCase {
    int which;  // 0 name, 1 group, 2 instrument (list as opened for row 0)
    int choice;
    bool ok;
    const char* after;
  };
  const InstCase instCases[] = {
      {0, 3, true, "3/1/1/0/0"},     {0, 0, true, "0/1/1/0/0"},
      {0, 130, false, "0/1/1/0/0"},  {2, 1, true, "0/1/2/0/0"},
      {2, 0, true, "0/0/0/0/0"},     {1, 3, true, "0/2/1/0/0"},
      {1, 2, true, "0/0/0/0/0"},     {1, 1, true, "0/1/2/0/0"},
      {1, 0, true, "0/0/0/0/0"},     {1, 4, false, "0/0/0/0/0"},
      {0, 129, true, "129/0/0/0/0"},
  };
  for (const InstCase& c : instCases) {
    if (c.which == 2) {
      // The instrument list is filled as it opens, from the entry's group.
      inst.currentEntry()->kind = 1;
      inst.currentEntry()->program = 1;
      ASSERT_TRUE(inst.openInstrumentList(&box, 0));
      inst.instrumentList.destroyWindow();
    }
    bool ok = c.which == 0   ? inst.applyName(c.choice)
              : c.which == 1 ? inst.applyGroup(c.choice)
                             : inst.applyInstrument(c.choice);
    EXPECT_EQ(c.ok, ok) << c.which << " " << c.choice;
    EXPECT_EQ(c.after, vinst(inst.currentEntry())) << c.which << " " << c.choice;
  }

  drum.select(0);
  ASSERT_TRUE(drum.openKeyList(&box, 0));
  drum.keyList.destroyWindow();
  EXPECT_TRUE(drum.applyKey(1));
  EXPECT_EQ("131/2/1/0/0/36", vperc(drum.currentEntry()));
  EXPECT_FALSE(drum.applyKey(3));
  EXPECT_TRUE(drum.applyKey(0));
  EXPECT_EQ("131/0/0/0/0/0", vperc(drum.currentEntry()));
  EXPECT_TRUE(drum.applyGroup(3));
  EXPECT_EQ("131/2/1/0/0/0", vperc(drum.currentEntry()));
  EXPECT_TRUE(drum.applyName(62));
  EXPECT_EQ("192/2/1/0/0/0", vperc(drum.currentEntry()));
  EXPECT_TRUE(drum.applyGroup(2));
  EXPECT_EQ("192/0/0/0/0/0", vperc(drum.currentEntry()));

  // Without a selected row nothing is written.
  inst.clearSelection();
  drum.clearSelection();
  EXPECT_FALSE(inst.applyName(1));
  EXPECT_FALSE(inst.applyGroup(1));
  EXPECT_FALSE(inst.applyInstrument(1));
  EXPECT_FALSE(drum.applyKey(1));
  EXPECT_FALSE(drum.applyGroup(1));
  EXPECT_EQ("129/0/0/0/0", vinst(module.definition.virtualInsts.get(0)));
  EXPECT_EQ("192/0/0/0/0/0", vperc(module.definition.virtualPercs.get(0)));
}

// A program deleted while its list is open is not read when its item is
// chosen: the entry's numbers are cleared instead.
TEST_F(VirtualMapViews, AProgramGoneSinceTheListOpenedIsNotRead) {
  inst.select(0);
  ASSERT_TRUE(inst.openInstrumentList(&box, 0));
  inst.instrumentList.destroyWindow();
  mdefDef& def = module.definition;
  ASSERT_TRUE(def.programs.removeAt(def.programs.indexOf(def.findProgram(1, 2, 0, 0))));
  EXPECT_TRUE(inst.applyInstrument(1));
  EXPECT_EQ("1/0/0/0/0", vinst(inst.currentEntry()));

  drum.select(0);
  ASSERT_TRUE(drum.openKeyList(&box, 0));
  drum.keyList.destroyWindow();
  ASSERT_TRUE(kit->keys.removeAt(0));
  EXPECT_TRUE(drum.applyKey(1));
  EXPECT_EQ("131/0/0/0/0/0", vperc(drum.currentEntry()));
}

TEST_F(VirtualMapViews, SelectEntryFindsTheRow) {
  EXPECT_TRUE(inst.selectEntry(module.definition.virtualInsts.get(2)));
  EXPECT_EQ(2, inst.selection());
  mdefVInst stranger(1, 1, 1, 0, 0);
  EXPECT_FALSE(inst.selectEntry(&stranger));
  EXPECT_EQ(-1, inst.selection());
  EXPECT_TRUE(drum.selectEntry(module.definition.virtualPercs.get(1)));
  EXPECT_EQ(1, drum.selection());
  EXPECT_FALSE(drum.selectEntry(nullptr));
  EXPECT_EQ(-1, drum.selection());
}

// ---- The page, through a host that forwards what the window gets

class VirtualInstPage : public VirtualMapFixture {
protected:
  void SetUp() override {
    VirtualMapFixture::SetUp();
    page.setOwner(&look);
    page.setBounds(0, 0, 800, 400);
  }
  void TearDown() override { page.chooser.destroyWindow(); }
  // Commands posted to the window go to the page, as a host hands them
  // on; the ones the page's elements posted are kept for the test.
  void pump() {
    for (;;) {
      Posts posts = box.commands();
      if (posts.empty()) return;
      for (auto& post : posts) {
        seen.push_back((int)LOWORD(post.first));
        page.onCommand(0, (unsigned)post.first, (int)post.second);
      }
    }
  }
  void click(int x, int y) {
    qoCtrlEvent down;
    pointAt(down, box, qoCtrlEvent::kPress, x, y);
    page.onMouseDown(&down);
    if (down.kind == qoCtrlEvent::kPress) {
      qoCtrlEvent up;
      pointAt(up, box, qoCtrlEvent::kRelease, x, y);
      page.onMouseUp(&up);
    }
    pump();
  }
  void clickButton(int id) {
    qoCtrl* button = page.buttons.elementById(id);
    ASSERT_NE(nullptr, button);
    click(button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2);
  }
  void clickCell(int row, int column) {
    qoCtrlListView& view = page.currentList == 1 ? (qoCtrlListView&)page.instList
                                                 : (qoCtrlListView&)page.drumList;
    click(view.rect.x + kCellX[column], view.rect.y + 24 + row * 30 + 15);
  }
  // A click on an open list's row, which reports to the window.
  void choose(qoWinDropList& list, int row) {
    ASSERT_NE(nullptr, list.hwnd);
    list.onMouseMove(5, row * kDropRow + 5, 0);
    list.onButtonDown(5, row * kDropRow + 5, 1, 0);
    EXPECT_EQ(nullptr, list.hwnd);
    pump();
  }
  bool enabled(int id) {
    qoCtrl* button = page.buttons.elementById(id);
    return button && !button->disabled;
  }
  std::string insts() {
    std::string out;
    const mdefVInstList& list = module.definition.virtualInsts;
    for (int i = 0; i < list.count(); ++i) out += (i ? " " : "") + vinst(list.get(i));
    return out;
  }
  std::string percs() {
    std::string out;
    const mdefVPercList& list = module.definition.virtualPercs;
    for (int i = 0; i < list.count(); ++i) out += (i ? " " : "") + vperc(list.get(i));
    return out;
  }

  qoColorSet look;
  PostBox box;
  midiPageVirtualInst page;
  std::vector<int> seen;
};

TEST_F(VirtualInstPage, AttachShowsTheInstrumentList) {
  EXPECT_EQ(0, page.currentList);
  EXPECT_FALSE(page.attach(nullptr));
  ASSERT_TRUE(page.attach(&module));
  EXPECT_EQ(1, page.currentList);
  EXPECT_STREQ("仮想楽器ﾘｽﾄ", page.header.text().text());
  EXPECT_STREQ("楽器ﾘｽﾄ", page.caption.text().text());
  EXPECT_EQ(&module.definition.virtualInsts, page.instList.entries);
  EXPECT_EQ(&module.definition, page.instList.definition);
  EXPECT_TRUE(enabled(570));
  EXPECT_FALSE(enabled(571));
  EXPECT_FALSE(enabled(572));
  ASSERT_EQ(2, page.chooser.choices.count());
  EXPECT_STREQ("ﾊﾟｰｶｯｼｮﾝ", page.chooser.choices.labelAt(1).text());
  EXPECT_EQ(2, page.chooser.choices.valueAt(1).toInt());
  EXPECT_FALSE(page.showList(3));
  EXPECT_EQ(1, page.currentList);
}

// Inset by 4: header and caption on top, the list 30 below the top and
// 64 shorter than the inset height, the button band 30 high at the bottom
// with its three 60-pixel buttons.
TEST_F(VirtualInstPage, Layout) {
  ASSERT_TRUE(page.attach(&module));
  auto box4 = [](const qoRect& r) {
    return std::vector<int>{r.x, r.y, r.width, r.height};
  };
  EXPECT_EQ((std::vector<int>{4, 4, 110, 20}), box4(page.header.rect));
  EXPECT_EQ((std::vector<int>{114, 4, 120, 20}), box4(page.caption.rect));
  EXPECT_EQ((std::vector<int>{4, 34, 792, 328}), box4(page.instList.rect));
  EXPECT_EQ((std::vector<int>{4, 366, 792, 30}), box4(page.buttons.rect));
  for (int id : {570, 571, 572}) EXPECT_EQ(60, page.buttons.elementById(id)->rect.width) << id;
  page.showList(2);
  EXPECT_EQ((std::vector<int>{4, 34, 792, 328}), box4(page.drumList.rect));
  EXPECT_EQ(0, page.instList.rect.width);
}

// New entries, duplicates and deletions on both lists, with the selection
// and buttons following; the operations on a row without an entry do
// nothing.
TEST_F(VirtualInstPage, AddDuplicateDelete) {
  ASSERT_TRUE(page.attach(&module));
  ASSERT_TRUE(page.addInstrument(0));
  EXPECT_EQ("0/1/1/0/0", insts());
  EXPECT_EQ(0, page.instList.selection());
  EXPECT_TRUE(enabled(571) && enabled(572));
  module.definition.virtualInsts.get(0)->code = 9;
  module.definition.virtualInsts.get(0)->bankLsb = 4;
  ASSERT_TRUE(page.duplicateInstrument(0));
  EXPECT_EQ("9/1/1/0/4 9/1/1/0/4", insts());
  EXPECT_EQ(1, page.instList.selection());
  ASSERT_TRUE(page.addInstrument(1));
  EXPECT_EQ("9/1/1/0/4 0/1/1/0/0 9/1/1/0/4", insts());
  EXPECT_EQ(1, page.instList.selection());
  ASSERT_TRUE(page.addInstrument(-1));  // outside: at the end
  EXPECT_EQ(3, page.instList.selection());
  EXPECT_FALSE(page.duplicateInstrument(7));
  EXPECT_FALSE(page.deleteInstrument(-1));
  EXPECT_EQ(4, module.definition.virtualInsts.count());
  // An inner row: the entry that moved up is selected.
  ASSERT_TRUE(page.deleteInstrument(1));
  EXPECT_EQ("9/1/1/0/4 9/1/1/0/4 0/1/1/0/0", insts());
  EXPECT_EQ(1, page.instList.selection());
  // The last row: no selection, and the row buttons go off.
  ASSERT_TRUE(page.deleteInstrument(2));
  EXPECT_EQ(-1, page.instList.selection());
  EXPECT_TRUE(enabled(570));
  EXPECT_FALSE(enabled(571) || enabled(572));

  ASSERT_TRUE(page.showList(2));
  ASSERT_TRUE(page.addPercussion(0));
  EXPECT_EQ("0/2/1/0/0/38", percs());
  module.definition.virtualPercs.get(0)->note = 40;
  ASSERT_TRUE(page.duplicatePercussion(0));
  EXPECT_EQ("0/2/1/0/0/40 0/2/1/0/0/40", percs());
  EXPECT_EQ(1, page.drumList.selection());
  ASSERT_TRUE(page.deletePercussion(1));
  EXPECT_EQ(-1, page.drumList.selection());
  EXPECT_FALSE(page.duplicatePercussion(1));
  EXPECT_EQ("0/2/1/0/0/40", percs());
  EXPECT_EQ("9/1/1/0/4 9/1/1/0/4", insts());
}

TEST_F(VirtualInstPage, UnboundPageChangesNothing) {
  EXPECT_FALSE(page.addInstrument(0));
  EXPECT_FALSE(page.addPercussion(0));
  EXPECT_FALSE(page.duplicateInstrument(0));
  EXPECT_FALSE(page.deletePercussion(0));
  click(page.rect.x + 400, page.rect.y + 100);
  EXPECT_EQ(0, module.definition.virtualInsts.count());
}

// The user's round: the header tells the window, the caption's chooser
// switches to the percussion list and back (each list keeping its
// entries), the buttons add, copy and delete on the list shown, and a
// cell's list writes the chosen group into the entry.
TEST_F(VirtualInstPage, ThroughTheWindow) {
  ASSERT_TRUE(page.attach(&module));
  click(page.header.rect.x + 50, page.header.rect.y + 10);
  EXPECT_EQ((std::vector<int>{401}), seen);

  clickButton(570);
  clickButton(570);
  EXPECT_EQ("0/1/1/0/0 0/1/1/0/0", insts());
  EXPECT_EQ(1, page.instList.selection());

  click(page.caption.rect.x + 10, page.caption.rect.y + 10);
  EXPECT_EQ(0, page.chooser.markedRow);
  choose(page.chooser, 1);
  EXPECT_EQ(2, page.currentList);
  EXPECT_STREQ("ﾊﾟｰｶｯｼｮﾝ", page.caption.text().text());
  EXPECT_FALSE(enabled(571));
  clickButton(570);
  EXPECT_EQ("0/2/1/0/0/38", percs());
  EXPECT_TRUE(enabled(572));

  // The drum entry's group cell: "Silent" has no programs, so the entry's
  // program numbers clear; then "Drums" gives it the Std Kit.
  clickCell(0, 2);
  EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), 562));
  ASSERT_NE(nullptr, page.drumList.groupList.hwnd);
  EXPECT_EQ(3, page.drumList.groupList.markedRow);
  choose(page.drumList.groupList, 2);
  EXPECT_EQ("0/0/0/0/0/38", percs());
  clickCell(0, 2);
  choose(page.drumList.groupList, 3);
  EXPECT_EQ("0/2/1/0/0/38", percs());
  qoStr shown;
  page.drumList.cellText(shown, 0, page.drumList.columnById(4));
  EXPECT_STREQ("Snare", shown.text());
  clickCell(0, 4);
  choose(page.drumList.keyList, 1);
  EXPECT_EQ("0/2/1/0/0/36", percs());

  click(page.caption.rect.x + 10, page.caption.rect.y + 10);
  choose(page.chooser, 0);
  EXPECT_EQ(1, page.currentList);
  EXPECT_EQ("0/1/1/0/0 0/1/1/0/0", insts());
  EXPECT_EQ(1, page.instList.selection());
  EXPECT_TRUE(enabled(571));
  clickButton(571);
  EXPECT_EQ(3, module.definition.virtualInsts.count());
  EXPECT_EQ(2, page.instList.selection());
  clickButton(572);
  EXPECT_EQ("0/1/1/0/0 0/1/1/0/0", insts());
  EXPECT_EQ(-1, page.instList.selection());
  EXPECT_FALSE(enabled(572));
  // A disabled button does nothing.
  clickButton(572);
  EXPECT_EQ("0/1/1/0/0 0/1/1/0/0", insts());
  page.instList.select(0);
  page.updateButtons(0);
  clickButton(572);
  EXPECT_EQ("0/1/1/0/0", insts());
  EXPECT_EQ(0, page.instList.selection());
  EXPECT_EQ("0/2/1/0/0/36", percs());

  // Typed text ending an edit on a pressed cell is taken and changes
  // nothing.
  clickCell(0, 1);
  ASSERT_NE(nullptr, page.instList.nameList.hwnd);
  page.instList.nameList.destroyWindow();
  EXPECT_EQ(1, page.onCommandText(0, 569, "77"));
  EXPECT_EQ("0/1/1/0/0", insts());
}

}  // namespace midiVirtualMapTest
