// The symbol parameter and symbol edit windows and the chord-name dialog
// over a real owner window.
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>

#include "qoBitmap.h"
#include "qoCell.h"

#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocMainSw.h"
#include "qocMainSwHost.h"
#include "qocPartSound.h"
#include "qocPropCheck.h"
#include "qocScoreView.h"
#include "qowChord.h"
#include "qowCursor.h"
#include "qowItemEdit.h"

namespace toolwindows {

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The score's window: a plain top-level window the tool windows are owned by.
class OwnerView : public qocScoreView {
public:
  OwnerView() {
    window.style = WS_POPUP;
    window.storedPosition.set(10, 10);
    window.storedSize.set(300, 200);
    window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
    install(this);
  }
  ~OwnerView() override {
    uninstall(this);
    window.destroyWindow();
  }
  qoWin* ownerWindow() override { return &window; }
  bool redrawScore() override { return true; }
  qoWin window;
};

// The main window's switch handling: switch 6 off closes the cursor window.
class SwitchHost : public qocMainSwHost {
public:
  explicit SwitchHost(qowCursor& cursor) : window(cursor) { before = setInstance(this); }
  ~SwitchHost() override { setInstance(before); }
  bool applySwitch(int id, int value) override {
    ++calls;
    qocMainSw::instance()->setOn(id, value != 0);
    if (id == 6 && value == 0) window.close();
    return true;
  }
  qowCursor& window;
  qocMainSwHost* before = nullptr;
  int calls = 0;
};

// An item whose check-box properties are the numbers it is given.
class PropertyItem : public qocItem {
public:
  explicit PropertyItem(std::initializer_list<int> numbers) {
    for (int n : numbers) m_numbers.append(n);
  }
  bool listProperties(qoPtrList<int>& numbers) const override {
    numbers.clear();
    for (int i = 0; i < m_numbers.count(); ++i) numbers.append(m_numbers.get(i));
    return true;
  }
  bool listGroupedProperties(qoPtrList<int>& numbers) const override { return listProperties(numbers); }
  int propertyGroup(int) const override { return 2; }
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override {
    return new qocPropCheck(&panel, nextId, this, number, "check", false);
  }

private:
  qoPtrList<int> m_numbers;
};

// Opening puts the edit manager into input mode and shows the window
// without an owner of its own making; the close box turns switch 6 off
// through the main window, which closes it; reopened, it stands where it
// was left.
TEST(qowToolWindows, TheSymbolParameterWindowFollowsSwitchSixAndKeepsItsPlace) {
  OwnerView view;
  ASSERT_NE(view.window.hwnd, nullptr);
  qocEditMgr edit;
  qocEditMgr::setInstance(&edit);
  ASSERT_TRUE(qocMainSw::createGlobal());
  qocMainSw::instance()->setOn(6, true);
  qowCursor cursor;
  EXPECT_EQ(cursor.title, "記号ﾊﾟﾗﾒｰﾀ");
  EXPECT_EQ(cursor.style, (uint32_t)WS_SYSMENU);
  EXPECT_EQ(cursor.exStyle, (uint32_t)WS_EX_TOOLWINDOW);
  SwitchHost host(cursor);

  ASSERT_TRUE(cursor.open());
  EXPECT_EQ(edit.mode, 1);
  ASSERT_NE(cursor.hwnd, nullptr);
  EXPECT_EQ(GetWindow(cursor.hwnd, GW_OWNER), view.window.hwnd);
  EXPECT_TRUE(cursor.moveTo(123, 77));
  SendMessageA(cursor.hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(host.calls, 1);
  EXPECT_FALSE(qocMainSw::instance()->isOn(6));
  EXPECT_EQ(cursor.hwnd, nullptr);
  EXPECT_EQ(cursor.storedPosition.x, 123);
  EXPECT_EQ(cursor.storedPosition.y, 77);

  ASSERT_TRUE(cursor.open());
  EXPECT_EQ(cursor.position().x, 123);
  EXPECT_EQ(cursor.position().y, 77);
  EXPECT_TRUE(cursor.close());
  EXPECT_TRUE(cursor.close());  // closing a closed window changes nothing
  qocMainSw::destroyGlobal();
  qocEditMgr::setInstance(nullptr);
}

// Without an owner window nothing can be shown; the list still takes the
// item and the window its size.
TEST(qowToolWindows, TheSymbolParameterWindowNeedsTheScoresWindow) {
  qowCursor cursor;
  EXPECT_FALSE(cursor.open());
  EXPECT_EQ(cursor.hwnd, nullptr);
  PropertyItem item({21, 22});
  EXPECT_TRUE(cursor.showItem(&item));
  EXPECT_EQ(cursor.list.item, &item);
  EXPECT_EQ(cursor.list.fields.count(), 2);
  EXPECT_GT(cursor.storedSize.width, cursor.list.contentWidth);
  EXPECT_TRUE(cursor.clear());
  EXPECT_EQ(cursor.list.item, nullptr);
}

// An item with editable properties opens the symbol edit window, one
// without closes it.
TEST(qowToolWindows, TheSymbolEditWindowOpensOnlyForItemsWithProperties) {
  OwnerView view;
  qowItemEdit edit;
  EXPECT_EQ(edit.title, "記号の編集");
  EXPECT_EQ(edit.list.pageMode, 1);
  EXPECT_EQ(edit.list.valueWidth, 150);
  PropertyItem rich({21, 22, 23}), bare({});
  ASSERT_TRUE(edit.showItem(&rich, 4, 2));
  ASSERT_NE(edit.hwnd, nullptr);
  EXPECT_EQ(edit.list.barIndex, 4);
  EXPECT_EQ(edit.list.partIndex, 2);
  EXPECT_EQ(edit.list.fields.count(), 3);
  ASSERT_TRUE(edit.showItem(&bare, 0, 1));
  EXPECT_EQ(edit.hwnd, nullptr);
  ASSERT_TRUE(edit.showItem(&rich, 1, 1));
  ASSERT_TRUE(edit.clear());
  EXPECT_EQ(edit.hwnd, nullptr);
}

// An item whose property n lies in group n / 10.
class GroupedItem : public PropertyItem {
public:
  explicit GroupedItem(std::initializer_list<int> numbers) : PropertyItem(numbers) {}
  int propertyGroup(int number) const override { return number / 10; }
};

// A tab picture: every 32 x 32 cell holds a filled square at (12, 12),
// 8 x 8, on the key colour.
std::string writeTabPicture() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::string path = std::string(folder) + "qowToolWindows-tabs-" +
                     std::to_string(GetCurrentProcessId()) + ".bmp";
  qoBitmap picture;
  picture.create(32 * 16, 32);
  picture.clear(RGB(255, 0, 255));
  for (int n = 0; n < 16; ++n) picture.fillBox(32 * n + 12, 12, 8, 8, RGB(20, 120, 40), 0);
  GdiFlush();
  picture.saveFile(path.c_str());
  return path;
}

// The symbol edit window shows one page per property group under a strip
// of tabs drawn from its picture: the selected tab in black, the others in
// grey; a press on a tab shows that group's fields and the window takes
// the new page's size. The strip keeps the window at least 256 wide.
TEST(qowToolWindows, TheSymbolEditWindowsPageTabs) {
  OwnerView view;
  std::string picture = writeTabPicture();
  qowItemEdit edit;
  edit.setTabStrip(32, 256, picture.c_str());
  GroupedItem item({21, 22, 23, 31});
  ASSERT_TRUE(edit.showItem(&item, 3, 0));
  ASSERT_NE(edit.hwnd, nullptr);
  // Groups 2 and 3: tabs 1 and 2 of the picture.
  ASSERT_EQ(edit.tabCount(), 2);
  EXPECT_EQ(edit.tabCodes.get(0), 1);
  EXPECT_EQ(edit.tabCodes.get(1), 2);
  EXPECT_EQ(edit.selectedTab, 0);
  EXPECT_EQ(edit.list.fields.count(), 3);
  EXPECT_EQ(edit.tabStripHeight(), 34);
  EXPECT_GE(edit.clientSize.width, 256);
  int pageOne = edit.clientSize.height;
  EXPECT_EQ(pageOne, edit.list.contentHeight + 34);
  edit.layout();
  EXPECT_EQ(edit.offscreen.getPixel(16, 16), RGB(0, 0, 0));
  EXPECT_EQ(edit.offscreen.getPixel(32 + 16, 16), RGB(0x78, 0x78, 0x78));
  // Off the tabs nothing changes.
  SendMessageA(edit.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(32 * 2 + 10, 10));
  SendMessageA(edit.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 50));
  EXPECT_EQ(edit.selectedTab, 0);

  SendMessageA(edit.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(32 + 10, 10));
  SendMessageA(edit.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(32 + 10, 10));
  EXPECT_EQ(edit.selectedTab, 1);
  EXPECT_EQ(edit.list.fields.count(), 1);
  EXPECT_LT(edit.clientSize.height, pageOne);
  EXPECT_EQ(edit.clientSize.height, edit.list.contentHeight + 34);
  edit.layout();
  EXPECT_EQ(edit.offscreen.getPixel(16, 16), RGB(0x78, 0x78, 0x78));
  EXPECT_EQ(edit.offscreen.getPixel(32 + 16, 16), RGB(0, 0, 0));
  // The page stays with the window while it shows an item again.
  ASSERT_TRUE(edit.showItem(&item, 3, 0));
  EXPECT_EQ(edit.selectedTab, 1);
  EXPECT_TRUE(edit.close());
  DeleteFileA(picture.c_str());

  // A picture that cannot be read leaves the tabs undrawn, not the window.
  qowItemEdit plain;
  plain.setTabStrip(32, 256, "Z:\\no\\such\\ctr-item-page.bmp");
  ASSERT_TRUE(plain.showItem(&item, 3, 0));
  ASSERT_NE(plain.hwnd, nullptr);
  EXPECT_EQ(plain.tabCount(), 2);
  plain.layout();
  EXPECT_TRUE(plain.close());
}

// Property items that keep the values the list writes into them.
class ValueItem : public PropertyItem {
public:
  explicit ValueItem(std::initializer_list<int> numbers) : PropertyItem(numbers) {}
  bool setParam(int number, int value) override {
    values[number % 32] = value;
    return true;
  }
  int param(int number) const override { return values[number % 32]; }
  int values[32] = {};
};

// How many colours the window's face shows inside a cell.
int toolWindowsCellColours(qowParamWin& window, const qoCell& cell) {
  window.layout();
  int top = window.tabStripHeight();
  COLORREF first = window.offscreen.getPixel(cell.x, top + cell.y);
  int colours = 1;
  for (int y = cell.y; y < cell.y + cell.height && colours < 2; ++y)
    for (int x = cell.x; x < cell.x + cell.width; ++x)
      if (window.offscreen.getPixel(x, top + y) != first) {
        ++colours;
        break;
      }
  return colours;
}

// In both windows the rows of the item's parameters are drawn, and a
// click on a check box's cell writes into the item.
TEST(qowToolWindows, TheParameterRowsAreDrawnAndTakeClicks) {
  OwnerView view;
  qocEditMgr edit;
  qocEditMgr::setInstance(&edit);
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "symbol parameter window" : "symbol edit window");
    ValueItem item({21, 22});
    qowCursor cursor;
    qowItemEdit editor;
    qowParamWin& window = mode == 0 ? static_cast<qowParamWin&>(cursor) : editor;
    if (mode == 0) {
      ASSERT_TRUE(cursor.open());
      ASSERT_TRUE(cursor.showItem(&item));
    } else {
      ASSERT_TRUE(editor.showItem(&item, 1, 0));
    }
    ASSERT_NE(window.hwnd, nullptr);
    ASSERT_EQ(window.list.fields.count(), 2);
    qoCell* box = window.list.cellById(100);
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->width, 0);
    EXPECT_GT(window.clientSize.height, window.tabStripHeight() + box->y + box->height);
    // A drawn check box shows its box and text over the face.
    EXPECT_GT(toolWindowsCellColours(window, *box), 1);

    int x = box->x + 6, y = window.tabStripHeight() + box->y + box->height / 2;
    SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
    EXPECT_EQ(item.param(21), 1);
    EXPECT_EQ(item.param(22), 0);
    EXPECT_TRUE(window.close());
  }
  qocEditMgr::setInstance(nullptr);
}

// The symbol parameter window heads its rows with the picture cell: on a
// white ground, the hint to pick a symbol while there is no item.
TEST(qowToolWindows, TheSymbolParameterWindowDrawsItsPictureCell) {
  OwnerView view;
  qocEditMgr edit;
  qocEditMgr::setInstance(&edit);
  qowCursor cursor;
  ASSERT_TRUE(cursor.open());
  ASSERT_TRUE(cursor.clear());
  ASSERT_TRUE(cursor.list.holds(&cursor.list.pictureCell));
  const qoCell& cell = cursor.list.pictureCell;
  cursor.layout();
  int white = 0, hint = 0;
  for (int y = cell.y + 2; y < cell.y + cell.height - 2; ++y)
    for (int x = cell.x + 2; x < cell.x + cell.width - 2; ++x) {
      COLORREF c = cursor.offscreen.getPixel(x, y);
      if (c == RGB(255, 255, 255)) ++white;
      if (c == RGB(200, 200, 200)) ++hint;
    }
  EXPECT_GT(white, (cell.width - 4) * (cell.height - 4) / 2);
  EXPECT_GT(hint, 10);
  EXPECT_TRUE(cursor.close());
  qocEditMgr::setInstance(nullptr);
}

// The dialog's keyboard plays in mode 0; closing it lets its part go;
// the dialog is centred the first time and reopens where it was left.
TEST(qowToolWindows, TheChordDialogsKeyboardAndPlace) {
  OwnerView view;
  qowChord chord;
  EXPECT_EQ(chord.keyboard.model.mode, 0);
  qocPartSound setting;
  ASSERT_TRUE(chord.keyboard.model.setTarget(&setting));
  EXPECT_TRUE(chord.closeKeyboard());
  EXPECT_EQ(chord.keyboard.model.target(), nullptr);

  chord.storedSize.set(200, 150);
  ASSERT_TRUE(chord.createOwned(GetModuleHandleA(nullptr), view.window.hwnd, SW_SHOWNA));
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  // The dialog sizes itself from its keyboard before it is centred.
  RECT placed;
  GetWindowRect(chord.hwnd, &placed);
  EXPECT_NEAR((placed.left + placed.right) / 2, (desktop.right - desktop.left) / 2, 2);
  chord.moveTo(40, 50);
  EXPECT_TRUE(chord.redrawChordView());
  EXPECT_TRUE(chord.close());
  EXPECT_EQ(chord.hwnd, nullptr);
  EXPECT_EQ(chord.storedPosition.x, 40);
  ASSERT_TRUE(chord.createOwned(GetModuleHandleA(nullptr), view.window.hwnd, SW_SHOWNA));
  EXPECT_EQ(chord.position().x, 40);
  EXPECT_EQ(chord.position().y, 50);
  EXPECT_TRUE(chord.close());
  EXPECT_TRUE(chord.close());
}

// Counts its deletions; type 21 is a chord.
class CountedChord : public qocItem {
public:
  CountedChord(int& deletions, int type = 21) : deleted(deletions) { typeCode = type; }
  ~CountedChord() override { ++deleted; }
  int& deleted;
};

// The dialog owns a chord it writes and deletes it when it lets go; a
// chord of the score it edits is never deleted; anything but a chord is
// refused. It opens over its owner only with a chord, titled by its mode.
TEST(qowToolWindows, TheChordDialogOwnsOnlyTheChordItWrites) {
  OwnerView view;
  int deletions = 0;
  // The score's items outlive the dialog.
  CountedChord scores(deletions);
  CountedChord other(deletions, 67);
  {
    qowChord chord;
    EXPECT_FALSE(chord.setItem(new CountedChord(deletions, 67)));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(chord.item, nullptr);
    EXPECT_TRUE(chord.open(&view.window));
    EXPECT_EQ(chord.hwnd, nullptr);  // nothing to show

    CountedChord* written = new CountedChord(deletions);
    EXPECT_TRUE(chord.setItem(written));
    EXPECT_TRUE(chord.setItem(written));  // the same chord stays
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(chord.editFlag, 0);
    EXPECT_TRUE(chord.open(&view.window));
    ASSERT_NE(chord.hwnd, nullptr);
    EXPECT_EQ(GetWindow(chord.hwnd, GW_OWNER), view.window.hwnd);
    EXPECT_EQ(chord.title, "コードネームの書き込み");

    EXPECT_TRUE(chord.editItem(&scores));
    EXPECT_EQ(deletions, 2);  // the written one
    EXPECT_EQ(chord.editFlag, 1);
    EXPECT_TRUE(chord.open(&view.window));
    char title[64] = "";
    GetWindowTextA(chord.hwnd, title, sizeof title);
    EXPECT_STREQ(title, "コードネームの編集");
    EXPECT_TRUE(chord.releaseItem());
    EXPECT_EQ(chord.item, nullptr);
    EXPECT_EQ(chord.editFlag, 0);
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(chord.close());

    EXPECT_FALSE(chord.editItem(&other));
    EXPECT_TRUE(chord.setItem(new CountedChord(deletions)));
  }
  // The dialog deletes the chord it still writes; the score's two stay.
  EXPECT_EQ(deletions, 3);
}

}  // namespace toolwindows
