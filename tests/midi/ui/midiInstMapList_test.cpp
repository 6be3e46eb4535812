// The two virtual instrument map views over a real module's definition:
// what the cells show, what the drop-down lists offer and mark, and what
// a choice writes back into the entry.
#include "midiInstMapList.h"

#include "midiVirtualMapTestDef.h"

namespace midiVirtualMapTest {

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

}  // namespace midiVirtualMapTest
