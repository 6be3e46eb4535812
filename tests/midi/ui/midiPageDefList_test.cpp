// The definition list pages (Gr1, Gr2, tones) over a real module: layout
// and buttons, adding, duplicating and deleting through the buttons, the
// finished cell edit, an unattached page, the references programs and
// channels hold to a deleted group or tone, and the pages in a real tool
// window under Xvfb.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "../../base/ui/qoWinTestUtil.h"
#include "guiWinTool.h"
#include "mdefGroup.h"
#include "mdefFixedControl.h"
#include "mdefTone.h"
#include "midiModuleChannel.h"
#include "midiPageGr1List.h"
#include "midiPageGr2List.h"
#include "midiPageToneList.h"
#include "midiProgramTable.h"
#include "midiStripTestDef.h"
#include "qoBitmap.h"
#include "qoCtrlType3.h"
#include "qocGuiSkin.h"

namespace midiPageDefListTest {

using namespace midiStripTestDef;
using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

// The shared skin, made for the test when there is none.
struct Skin {
  Skin() {
    if (!qocGuiSkin::instance()) {
      qocGuiSkin::createGlobal();
      made = true;
    }
  }
  ~Skin() {
    if (made) qocGuiSkin::destroyGlobal();
  }
  bool made = false;
};

// A message window that records in-place editors by id and text.
class EditBox : public PostBox {
public:
  bool beginTextEdit(int id, int, int, int, int, qoStr text, qoStr, int) override {
    edits.push_back(std::to_string(id) + " '" + text.text() + "'");
    return true;
  }
  std::vector<std::string> edits;
};

// The page at (0, 0, 400, 300): inside the 4-pixel inset the caption at
// y 8, the list view at (4, 34, 392, 228) with a 24-pixel header and
// 30-pixel rows, the buttons at (4, 266, 392, 30).
class PageTest : public ::testing::Test {
protected:
  void SetUp() override {
    fillDefinition(module.definition);
    port = module.addPort();
    ASSERT_NE(nullptr, port);
    port->setPortName(qoStr("Fake MIDI 1"));
  }
  void place(midiPageDefList& page) { page.setRect(qoRect(0, 0, 400, 300)); }
  int pressAt(midiPageDefList& page, int x, int y) {
    qoCtrlEvent event;
    pointAt(event, box, qoCtrlEvent::kPress, x, y);
    int answer = page.onMouseDown(&event);
    qoCtrlEvent release;
    pointAt(release, box, qoCtrlEvent::kRelease, x, y);
    page.onMouseUp(&release);
    return answer;
  }
  int pressRow(midiPageDefList& page, int row, int x = 30) {
    return pressAt(page, x, page.listView()->rect.y + 24 + row * 30 + 15);
  }
  int pressButton(midiPageDefList& page, int id) {
    qoCtrl* button = page.buttons.elementById(id);
    EXPECT_NE(nullptr, button);
    if (!button) return -1;
    return pressAt(page, button->rect.x + 5, button->rect.y + 5);
  }
  // "enabled" per button 520, 522, 521 as "1" or "0".
  std::string buttonState(midiPageDefList& page) {
    std::string out;
    for (int id : {520, 522, 521}) {
      qoCtrl* button = page.buttons.elementById(id);
      out += button ? (button->disabled ? "0" : "1") : "-";
    }
    return out;
  }
  static std::string rectText(const qoRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
  }
  static std::string groups(const mdefGroupList& list) {
    std::string out;
    for (int i = 0; i < list.count(); ++i)
      out += std::to_string(list.get(i)->number) + " " + list.get(i)->shortName.text() + " " +
             list.get(i)->name.text() + "|";
    return out;
  }

  Skin skin;
  FakePort device;
  midiModule module;
  midiModulePort* port = nullptr;
  EditBox box;
};

// ---- Layout and attaching

TEST_F(PageTest, EachPageBindsItsOwnListAndLaysOutTheFamilysRows) {
  midiPageGr1List gr1;
  midiPageGr2List gr2;
  midiPageToneList tones;
  struct Case {
    midiPageDefList* page;
    const char* title;
    const void* list;
  };
  const Case cases[] = {{&gr1, "Gr1 ﾘｽﾄ", &module.definition.instGroups},
                        {&gr2, "Gr2 ﾘｽﾄ", &module.definition.fileGroups},
                        {&tones, "ﾄｰﾝﾘｽﾄ", &module.definition.tones}};
  EXPECT_EQ(nullptr, gr1.boundList());
  EXPECT_EQ(nullptr, tones.boundList());
  EXPECT_EQ(0, gr1.listView()->rowCount());
  for (const Case& c : cases) {
    ASSERT_TRUE(c.page->attach(&module));
    EXPECT_EQ(&module.definition, c.page->definition);
    EXPECT_STREQ(c.title, c.page->caption.text().text());
    place(*c.page);
    EXPECT_EQ("4,8 392x20", rectText(c.page->caption.rect)) << c.title;
    EXPECT_EQ("4,34 392x228", rectText(c.page->listView()->rect)) << c.title;
    EXPECT_EQ("4,266 392x30", rectText(c.page->buttons.rect)) << c.title;
    ASSERT_EQ(3, c.page->buttons.items.count());
    const int ids[] = {520, 522, 521};
    const char* texts[] = {"追加", "複製", "削除"};
    for (int i = 0; i < 3; ++i) {
      qoCtrlBarItem* item = c.page->buttons.items.get(i);
      EXPECT_EQ(ids[i], item->id);
      EXPECT_EQ(60, item->fixedWidth);
      auto* button = dynamic_cast<qoCtrlType3*>(item->element);
      ASSERT_NE(nullptr, button);
      EXPECT_STREQ(texts[i], button->label.text());
    }
    EXPECT_EQ("100", buttonState(*c.page)) << c.title;
  }
  EXPECT_EQ(&module.definition.tones, tones.list.list);
  EXPECT_EQ(&module.definition.fileGroups, gr2.list.list);
  EXPECT_EQ(&module, tones.module);
}

// ---- Groups

// The first new group is 1 "NEW" "新規"; the next takes 2 and sorts after
// it although it went in at row 0; each new group becomes current.
TEST_F(PageTest, NewGroupsTakeTheNextNumberAndSort) {
  midiPageGr1List page;
  ASSERT_TRUE(page.attach(&module));
  place(page);
  mdefGroupList& list = module.definition.instGroups;
  EXPECT_EQ(1, pressButton(page, 520));
  EXPECT_EQ("1 NEW 新規|", groups(list));
  EXPECT_EQ(0, page.list.selection());
  EXPECT_EQ("111", buttonState(page));
  ASSERT_TRUE(page.addEntry(0));
  EXPECT_EQ("1 NEW 新規|2 NEW 新規|", groups(list));
  EXPECT_EQ(1, page.list.selection());
  // Through the button with row 0 current: inserted after it, still sorted last.
  pressRow(page, 0);
  EXPECT_EQ(0, page.list.selection());
  EXPECT_EQ(1, pressButton(page, 520));
  EXPECT_EQ(3, list.get(2)->number);
  EXPECT_EQ(2, page.list.selection());
}

// A copy keeps every field and its place after the source; an unsorted
// list stays unsorted until the next add sorts it.
TEST_F(PageTest, ADuplicateKeepsItsNumberUntilTheNextAddSorts) {
  midiPageGr2List page;
  mdefGroupList& list = module.definition.fileGroups;
  list.appendNew(5, "X", "Ex");
  list.appendNew(1, "Y", "Why");
  ASSERT_TRUE(page.attach(&module));
  place(page);
  pressRow(page, 0);
  EXPECT_EQ("111", buttonState(page));
  EXPECT_EQ(1, pressButton(page, 522));
  EXPECT_EQ("5 X Ex|5 X Ex|1 Y Why|", groups(list));
  EXPECT_EQ(1, page.list.selection());
  EXPECT_NE(list.get(0), list.get(1));
  EXPECT_EQ(1, pressButton(page, 520));
  EXPECT_EQ("1 Y Why|5 X Ex|5 X Ex|6 NEW 新規|", groups(list));
  EXPECT_EQ(3, page.list.selection());
  // No entry at the row: nothing happens.
  EXPECT_TRUE(page.duplicateEntry(9));
  EXPECT_EQ(4, list.count());
}

// Deleting makes the row's new entry current; deleting the last row
// leaves none, and only "追加" stays enabled.
TEST_F(PageTest, DeletingTheLastRowLeavesNoCurrentRow) {
  midiPageGr1List page;
  mdefGroupList& list = module.definition.instGroups;
  list.appendNew(1, "A", "a");
  list.appendNew(2, "B", "b");
  list.appendNew(3, "C", "c");
  ASSERT_TRUE(page.attach(&module));
  place(page);
  pressRow(page, 1);
  EXPECT_EQ(1, pressButton(page, 521));
  EXPECT_EQ("1 A a|3 C c|", groups(list));
  EXPECT_EQ(1, page.list.selection());
  EXPECT_EQ("111", buttonState(page));
  EXPECT_EQ(1, pressButton(page, 521));
  EXPECT_EQ("1 A a|", groups(list));
  EXPECT_EQ(-1, page.list.selection());
  EXPECT_EQ("100", buttonState(page));
  // Disabled buttons take no press.
  EXPECT_EQ(0, pressButton(page, 521));
  EXPECT_EQ(1, list.count());
  EXPECT_FALSE(page.deleteEntry(-1));
}

// A press on a row moves the current row and the buttons follow; a press
// on the empty area clears it.
TEST_F(PageTest, PressesOnTheListMoveTheButtons) {
  midiPageGr1List page;
  module.definition.instGroups.appendNew(1, "A", "a");
  ASSERT_TRUE(page.attach(&module));
  place(page);
  EXPECT_EQ(0, pressRow(page, 0));
  EXPECT_EQ("111", buttonState(page));
  EXPECT_EQ(0, pressRow(page, 3));
  EXPECT_EQ(-1, page.list.selection());
  EXPECT_EQ("100", buttonState(page));
}

// The finished edit (519) sorts the list first and lands in the cell it
// was opened on; other ids and every window command are not the page's.
TEST_F(PageTest, TheFinishedEditLandsInItsCell) {
  midiPageGr1List page;
  mdefGroupList& list = module.definition.instGroups;
  list.appendNew(4, "D", "d");
  list.appendNew(2, "B", "b");
  ASSERT_TRUE(page.attach(&module));
  place(page);
  pressRow(page, 0, 100);
  EXPECT_EQ((std::vector<std::string>{"519 'D'"}), box.edits);
  EXPECT_EQ(0, page.onCommandText(0, 532, "Z"));
  EXPECT_EQ(1, page.onCommandText(0, 519, "Z"));
  EXPECT_EQ("2 B b|4 Z d|", groups(list));
  EXPECT_EQ(1, page.list.selection());
  pressRow(page, 1, 30);
  EXPECT_EQ(1, page.onCommandText(0, 519, "-1"));
  EXPECT_EQ("2 B b|5 Z d|", groups(list));
  for (unsigned command : {519u, 520u, 521u, 522u, 401u}) {
    EXPECT_FALSE(page.onCommand(0, command, 0)) << command;
  }
  EXPECT_EQ(2, list.count());
}

// Without a module nothing is added, copied or removed.
TEST_F(PageTest, AnUnattachedPageChangesNothing) {
  midiPageGr1List gr1;
  midiPageToneList tones;
  midiPageDefList* pages[] = {&gr1, &tones};
  for (midiPageDefList* page : pages) {
    place(*page);
    EXPECT_FALSE(page->addEntry(0));
    EXPECT_FALSE(page->duplicateEntry(0));
    EXPECT_FALSE(page->deleteEntry(0));
    EXPECT_EQ(0, pressButton(*page, 520));
    EXPECT_EQ(0, pressRow(*page, 0));
  }
  ASSERT_TRUE(gr1.attach(&module));
  ASSERT_TRUE(gr1.attach(nullptr));
  EXPECT_EQ(nullptr, gr1.definition);
  EXPECT_EQ(0, gr1.listView()->rowCount());
  EXPECT_EQ(0, module.definition.instGroups.count());
  EXPECT_EQ(0, module.definition.tones.count());
}

// A press on the caption's icon asks the window (401, 0); the wheel
// scrolls the list view.
TEST_F(PageTest, TheIconPostsAndTheWheelScrolls) {
  midiPageGr1List page;
  for (int i = 0; i < 40; ++i) module.definition.instGroups.appendNew(i + 1, "G", "g");
  ASSERT_TRUE(page.attach(&module));
  qoBitmap icon;
  ASSERT_TRUE(icon.create(16, 16));
  page.caption.setImage(&icon);
  place(page);
  box.commands();
  EXPECT_EQ(0, pressAt(page, 6, 18));
  EXPECT_EQ((Posts{{401, 0}}), box.commands());
  EXPECT_EQ(0, page.list.vertical.position);
  EXPECT_NE(0, page.scrollTo(3));
  EXPECT_GT(page.list.vertical.position, 0);
  page.caption.setImage(nullptr);
}

// ---- Tones

// A new tone is kind 0 with no identifier, "NEW" "新規", inserted after
// the current row; a copy has every field of its source.
TEST_F(PageTest, NewTonesAreInsertedAfterTheCurrentRow) {
  midiPageToneList page;
  mdefToneList& tones = module.definition.tones;
  tones.append(new mdefTone(2, "t1", "Warm", "Warm tone"));
  tones.append(new mdefTone(1, "t2", "Dark", "Dark tone"));
  ASSERT_TRUE(page.attach(&module));
  place(page);
  pressRow(page, 0);
  EXPECT_EQ(1, pressButton(page, 520));
  ASSERT_EQ(3, tones.count());
  mdefTone* fresh = tones.get(1);
  EXPECT_EQ(0, fresh->kind);
  EXPECT_STREQ("", fresh->id.text());
  EXPECT_STREQ("NEW", fresh->shortName.text());
  EXPECT_STREQ("新規", fresh->name.text());
  EXPECT_EQ(1, page.list.selection());
  pressRow(page, 2);
  EXPECT_EQ(1, pressButton(page, 522));
  ASSERT_EQ(4, tones.count());
  EXPECT_EQ(1, tones.get(3)->kind);
  EXPECT_STREQ("t2", tones.get(3)->id.text());
  EXPECT_STREQ("Dark", tones.get(3)->shortName.text());
  EXPECT_STREQ("Dark tone", tones.get(3)->name.text());
  EXPECT_EQ(3, page.list.selection());
  // The tone list is not sorted by an edit.
  pressRow(page, 0, 50);
  EXPECT_EQ(1, page.onCommandText(0, 519, "Zed"));
  EXPECT_STREQ("Zed", tones.get(0)->shortName.text());
  EXPECT_EQ(0, page.list.selection());
}

// ---- References to a deleted entry

// Programs drop a deleted Gr1 or Gr2 group; the program table then shows
// empty group cells and the other references stay.
TEST_F(PageTest, DeletingAGroupClearsThePrograms) {
  mdefDef& def = module.definition;
  mdefGroup* keys = def.instGroups.appendNew(1, "Key", "Keys");
  mdefGroup* organs = def.instGroups.appendNew(2, "Org", "Organs");
  mdefGroup* category = def.fileGroups.appendNew(1, "Cat", "Category");
  def.programs.get(0)->group = keys;
  def.programs.get(0)->category = category;
  def.programs.get(1)->group = organs;
  def.programs.get(2)->group = keys;

  midiPageGr1List gr1;
  midiPageGr2List gr2;
  ASSERT_TRUE(gr1.attach(&module));
  ASSERT_TRUE(gr2.attach(&module));
  place(gr1);
  place(gr2);
  ASSERT_TRUE(gr1.deleteEntry(0));
  ASSERT_TRUE(gr2.deleteEntry(0));

  EXPECT_EQ(nullptr, def.programs.get(0)->group);
  EXPECT_EQ(nullptr, def.programs.get(0)->category);
  EXPECT_EQ(organs, def.programs.get(1)->group);
  EXPECT_EQ(nullptr, def.programs.get(2)->group);
  midiProgramTable table;
  table.definition = &def;
  table.programs = &def.programs;
  ASSERT_TRUE(table.setupColumns());
  qoStr out("?");
  ASSERT_TRUE(table.cellText(out, 0, table.columnById(midiProgramTable::kColumnGr1)));
  EXPECT_STREQ("", out.text());
  ASSERT_TRUE(table.cellText(out, 0, table.columnById(midiProgramTable::kColumnGr2)));
  EXPECT_STREQ("", out.text());
  ASSERT_TRUE(table.cellText(out, 1, table.columnById(midiProgramTable::kColumnGr1)));
  EXPECT_STREQ("Org", out.text());
}

// A deleted tone leaves no program and no channel holding it: the
// channel playing the program takes its (now empty) tone again and is
// marked for its views; a channel on another tone keeps it.
TEST_F(PageTest, DeletingAToneClearsProgramsAndChannels) {
  mdefDef& def = module.definition;
  mdefTone* warm = def.tones.append(new mdefTone(1, "t1", "Warm", "Warm tone"));
  mdefTone* dark = def.tones.append(new mdefTone(1, "t2", "Dark", "Dark tone"));
  midiModuleChannel* first = module.channelAt(0, 0);
  midiModuleChannel* second = module.channelAt(0, 1);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  mdefProgram* piano = first->currentProgramEntry();
  ASSERT_NE(nullptr, piano);
  piano->tone = warm;
  mdefProgram organ;
  organ.assign(def.programs.get(1));
  ASSERT_TRUE(second->setProgram(organ));
  mdefProgram* organEntry = second->currentProgramEntry();
  ASSERT_EQ(def.programs.get(1), organEntry);
  organEntry->tone = dark;
  first->refreshProgramTone();
  second->refreshProgramTone();
  ASSERT_EQ(warm, first->programTone());
  first->displayChanged = false;
  second->displayChanged = false;
  // Pages of the warm tone, of the dark one and of every tone.
  mdefControlBase* warmPage = def.chPages.append(new mdefFixedControl(2, warm, 0, qoStr("W")));
  mdefControlBase* darkPage = def.chPages.append(new mdefFixedControl(2, dark, 0, qoStr("D")));
  mdefControlBase* warmSystem = def.sysPages.append(new mdefFixedControl(2, warm, 0, qoStr("S")));
  ASSERT_NE(nullptr, warmPage);
  ASSERT_NE(nullptr, darkPage);
  ASSERT_NE(nullptr, warmSystem);

  midiPageToneList page;
  ASSERT_TRUE(page.attach(&module));
  place(page);
  pressRow(page, 0);
  EXPECT_EQ(1, pressButton(page, 521));

  ASSERT_EQ(1, def.tones.count());
  EXPECT_EQ(dark, def.tones.get(0));
  EXPECT_EQ(nullptr, piano->tone);
  EXPECT_EQ(nullptr, first->programTone());
  EXPECT_TRUE(first->displayChanged);
  EXPECT_EQ(dark, second->programTone());
  EXPECT_FALSE(second->displayChanged);
  EXPECT_EQ(dark, organEntry->tone);
  EXPECT_EQ(0, page.list.selection());
  // The gone tone's pages now belong to every tone; the others keep theirs.
  EXPECT_EQ(nullptr, warmPage->tone);
  EXPECT_EQ(nullptr, warmSystem->tone);
  EXPECT_EQ(dark, darkPage->tone);
}

// ---- In a window

// A tool window that hosts a page as a host of these pages would: presses,
// wheel turns, commands and in-place edits go to its controls.
class PageTool : public guiWinTool {
public:
  explicit PageTool(midiPageDefList* page) : page(page) {
    look = &colours;
    controls.add(page);
  }
  bool preferredSize(int& w, int& h) override {
    w = 400;
    h = 300;
    return true;
  }
  bool onLayout() override {
    page->setRect(clientRect);
    return true;
  }
  int controlsPointerDown(qoCtrlEvent* event) override { return controls.onMouseDown(event); }
  qoColorSet colours;
  midiPageDefList* page;
};

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

struct OpenTool {
  explicit OpenTool(midiPageDefList* page) : tool(page) {
    EXPECT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    EXPECT_TRUE(tool.open(owner));
    pumpAllMessages();
  }
  ~OpenTool() {
    if (tool.hwnd && IsWindow(tool.hwnd)) DestroyWindow(tool.hwnd);
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
  }
  void click(int x, int y) {
    SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpAllMessages();
  }
  void clickButton(midiPageDefList& page, int id) {
    qoCtrl* button = page.buttons.elementById(id);
    ASSERT_NE(nullptr, button);
    click(button->rect.x + 5, button->rect.y + 5);
  }
  void clickRow(midiPageDefList& page, int row, int x) {
    click(page.listView()->rect.x + x, page.listView()->rect.y + 24 + row * 30 + 15);
  }
  OwnerWin owner;
  PageTool tool;
};

// Clicks add two groups, the window's own editor renames the first and a
// click elsewhere commits it; deleting it leaves a program that used it
// without a group.
TEST_F(PageTest, TheUserEditsTheGroupListInAWindow) {
  midiPageGr1List page;
  ASSERT_TRUE(page.attach(&module));
  OpenTool open(&page);
  ASSERT_GT(page.list.rect.height, 60);
  mdefGroupList& list = module.definition.instGroups;
  open.clickButton(page, 520);
  open.clickButton(page, 520);
  ASSERT_EQ("1 NEW 新規|2 NEW 新規|", groups(list));

  open.clickRow(page, 0, 100);
  ASSERT_NE(nullptr, open.tool.editor.hwnd);
  SetWindowTextA(open.tool.editor.hwnd, "Keys");
  open.click(page.list.rect.x + 300, page.list.rect.y + page.list.rect.height - 5);
  EXPECT_EQ(nullptr, open.tool.editor.hwnd);
  EXPECT_EQ("1 Keys 新規|2 NEW 新規|", groups(list));

  module.definition.programs.get(0)->group = list.get(0);
  open.clickRow(page, 0, 300);
  open.click(page.list.rect.x + 300, page.list.rect.y + page.list.rect.height - 5);
  open.clickRow(page, 0, 30);
  EXPECT_EQ(0, page.list.selection());
  open.clickButton(page, 521);
  EXPECT_EQ("2 NEW 新規|", groups(list));
  EXPECT_EQ(nullptr, module.definition.programs.get(0)->group);
  EXPECT_EQ("111", buttonState(page));
}

}  // namespace midiPageDefListTest

namespace midiPageDefListTest {

// Records the frames drawn, as "x,y wxh colour".
class FrameLog : public ctrlkind::DrawLog {
public:
  bool rectangle(int x, int y, int w, int h, COLORREF c) override {
    frames.push_back(std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                     std::to_string(h) + " " + ctrlkind::colourName(c));
    return true;
  }
  std::vector<std::string> frames;
};

// The list view is framed 2 pixels outside its rectangle in the colour
// set's base colour lightened by 50 in each of red, green and blue.
TEST_F(PageTest, TheListViewIsFramedOutsideItsRectangle) {
  midiPageToneList page;
  qoColorSet look;
  look.setFieldColour(qoColorSet::kSoundBackground, RGB(10, 220, 100));
  page.setOwner(&look);
  ASSERT_TRUE(page.attach(&module));
  place(page);
  FrameLog log;
  ASSERT_TRUE(page.drawAt(&log, 0, 0, 400, 300));
  std::vector<std::string> expected = {"2,32 396x232 " + ctrlkind::colourName(RGB(60, 255, 150))};
  EXPECT_EQ(expected, log.frames);
}

}  // namespace midiPageDefListTest
