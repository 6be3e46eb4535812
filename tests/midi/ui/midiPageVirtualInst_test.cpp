// The virtual instrument page over a real module's definition: its
// entries, buttons and list switch, driven through a host that forwards
// the posted commands as a window does, and once in a tool window of the
// test's own through real clicks.
#include "midiPageVirtualInst.h"

#include "midiVirtualMapTestDef.h"

namespace midiVirtualMapTest {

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

// Bound to another module, neither view keeps the one before: the old
// module may go while the page lives on.
TEST_F(VirtualInstPage, AttachingAgainLeavesTheOldModule) {
  {
    midiModule first;
    first.definition.virtualPercs.append(new mdefVPerc(131, 2, 1, 0, 0, 38));
    ASSERT_TRUE(page.attach(&first));
    ASSERT_TRUE(page.showList(2));
    page.drumList.select(0);
    ASSERT_TRUE(page.attach(&module));
  }
  EXPECT_EQ(&module.definition.virtualPercs, page.drumList.entries);
  EXPECT_EQ(&module.definition, page.drumList.definition);
  EXPECT_EQ(-1, page.drumList.selection());
  EXPECT_EQ(0, page.drumList.rowCount());
  EXPECT_EQ(1, page.currentList);
  ASSERT_TRUE(page.showList(2));
  EXPECT_FALSE(enabled(571));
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

// ---- The page in a real window

// A tool window that shows the page over its whole client area and hands
// it the window's presses, moves, releases, commands and edited texts, as
// a window hosting the page does; it keeps the commands it was sent.
class PageHostWin : public guiWinTool {
public:
  explicit PageHostWin(midiPageVirtualInst& shown, qoColorSet& colours) : page(shown) {
    look = &colours;
  }
  bool preferredSize(int& width, int& height) override {
    width = 800;
    height = 400;
    return true;
  }
  bool onLayout() override {
    page.setBounds(clientRect.x, clientRect.y, clientRect.width, clientRect.height);
    return page.onLayout();
  }
  bool drawContent(qoDraw& draw) override {
    ++draws;
    return page.draw(&draw, 0, 0);
  }
  int controlsPointerDown(qoCtrlEvent* event) override { return page.onMouseDown(event); }
  int offerToChildren(qoCtrlEvent* event) override { return page.onMouseMove(event); }
  int controlsPointerUp(qoCtrlEvent* event) override { return page.onMouseUp(event); }
  bool controlsCommand(qoWin*, WPARAM wParam, LPARAM lParam) override {
    commands.push_back((int)LOWORD(wParam));
    page.onCommand(0, (unsigned)wParam, (int)lParam);
    return true;
  }
  int controlsEditedText(qoWin*, int id, qoStr text) override {
    return page.onCommandText(0, id, text);
  }

  midiPageVirtualInst& page;
  std::vector<int> commands;
  int draws = 0;
};

class VirtualInstWindow : public VirtualMapFixture {
protected:
  void SetUp() override {
    VirtualMapFixture::SetUp();
    page.setOwner(&look);
    ASSERT_TRUE(page.attach(&module));
    owner.style = WS_POPUP;
    owner.storedPosition.set(10, 10);
    owner.storedSize.set(200, 100);
    ASSERT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(host.open(owner));
    pumpAllMessages();
  }
  void TearDown() override {
    page.chooser.destroyWindow();
    host.closeWindow();
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
  }
  void click(int x, int y) {
    SendMessageA(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(host.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpAllMessages();
  }
  void clickElement(const qoRect& r) { click(r.x + r.width / 2, r.y + r.height / 2); }
  void clickCell(qoCtrlListView& view, int row, int column) {
    click(view.rect.x + kCellX[column], view.rect.y + 24 + row * 30 + 15);
  }
  // The user clicks a row of an open drop-down list.
  void choose(qoWinDropList& list, int row) {
    ASSERT_NE(nullptr, list.hwnd);
    HWND shown = list.hwnd;
    SendMessageA(shown, WM_MOUSEMOVE, 0, MAKELPARAM(5, row * kDropRow + 5));
    SendMessageA(shown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, row * kDropRow + 5));
    pumpAllMessages();
    EXPECT_FALSE(IsWindow(shown));
  }

  qoColorSet look;
  qoWin owner;
  midiPageVirtualInst page;
  PageHostWin host{page, look};
};

// Started in a window: the buttons add to the list shown, the caption's
// list switches to percussion, a cell's lists write the chosen group and
// key into the entry, the header tells the window, and switching back
// finds the instrument list as it was.
TEST_F(VirtualInstWindow, EditingThroughTheWindow) {
  ASSERT_NE(nullptr, host.hwnd);
  EXPECT_GT(host.draws, 0);
  EXPECT_EQ(800, page.rect.width);
  clickElement(page.buttons.elementById(570)->rect);
  EXPECT_EQ("0/1/1/0/0", vinst(module.definition.virtualInsts.get(0)));
  EXPECT_EQ(0, page.instList.selection());
  clickElement(page.buttons.elementById(571)->rect);
  EXPECT_EQ(2, module.definition.virtualInsts.count());

  clickElement(page.caption.rect);
  choose(page.chooser, 1);
  EXPECT_EQ(2, page.currentList);
  EXPECT_STREQ("ﾊﾟｰｶｯｼｮﾝ", page.caption.text().text());
  clickElement(page.buttons.elementById(570)->rect);
  ASSERT_EQ(1, module.definition.virtualPercs.count());
  EXPECT_EQ("0/2/1/0/0/38", vperc(module.definition.virtualPercs.get(0)));

  host.commands.clear();
  clickCell(page.drumList, 0, 2);
  EXPECT_NE(host.commands.end(), std::find(host.commands.begin(), host.commands.end(), 562));
  EXPECT_EQ(3, page.drumList.groupList.markedRow);
  choose(page.drumList.groupList, 2);
  EXPECT_EQ("0/0/0/0/0/38", vperc(module.definition.virtualPercs.get(0)));
  clickCell(page.drumList, 0, 3);
  EXPECT_EQ(nullptr, page.drumList.instrumentList.hwnd);
  clickCell(page.drumList, 0, 2);
  choose(page.drumList.groupList, 3);
  clickCell(page.drumList, 0, 4);
  choose(page.drumList.keyList, 1);
  EXPECT_EQ("0/2/1/0/0/36", vperc(module.definition.virtualPercs.get(0)));

  host.commands.clear();
  click(page.header.rect.x + 50, page.header.rect.y + 10);
  // Beside the list view's own notices (its id is 0) only 401 came.
  host.commands.erase(std::remove(host.commands.begin(), host.commands.end(), 0),
                      host.commands.end());
  EXPECT_EQ((std::vector<int>{401}), host.commands);

  clickElement(page.caption.rect);
  choose(page.chooser, 0);
  EXPECT_EQ(1, page.currentList);
  EXPECT_EQ(2, page.instList.rowCount());
  EXPECT_EQ(1, module.definition.virtualPercs.count());
}

}  // namespace midiVirtualMapTest
