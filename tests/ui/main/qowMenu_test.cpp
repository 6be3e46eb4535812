// The right-click symbol menu over the real objects: the application's
// palette built from the staged pictures, the main window with its first
// score, status line and command dispatch, the edit manager and its score
// commands. The bar and its sheet are real top-level windows; pointer and
// button messages are sent to the bar as the capture delivers them, in bar
// coordinates.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../app/qoaTimerTestEnv.h"
#include "../../score/model/qocScoreTestEnv.h"
#include "qoBitmap.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocBar.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemGrip.h"
#include "qocItemNote.h"
#include "qocMenu.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qowMain.h"
#include "qowMenu.h"
#include "qowMenuDropDown.h"
#include "qowScreen.h"

namespace {

int menuTestBox(HWND__*, const char*, const char*, unsigned style) {
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

// The main window with the edit-tool switch and the chord-name command
// recorded: the switch would open the symbol parameter window and the
// command the chord-name dialog, which are not under test here.
class MenuRecordingMain : public qowMain {
public:
  bool applySwitch(int id, int value) override {
    switches.push_back(id * 10 + value);
    return true;
  }
  bool insertChordName() override {
    ++chordNames;
    return true;
  }
  std::vector<int> switches;
  int chordNames = 0;
};

// The entries the menu marks as also switching the edit tool on.
const std::set<int> kEditToolCodes = {10409, 10912, 13200, 13201, 11900, 11929, 11930, 12014,
                                      12015, 12026, 12016, 12017, 12027, 12021, 12204};

class qowMenuTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    qoaPath::instance()->installFolder = stage;
    ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
    previousBox = qoMessageBoxInstall(menuTestBox);
    ASSERT_TRUE(qoaMain::createGlobal());
    app = qoaMain::instance();
    ASSERT_TRUE(app->palette.build());
    productName = qoaProductInfo::instance()->productName().text();
    qoMessageBox::open(productName.c_str());
    ASSERT_TRUE(qocDrawData::createGlobal());
    ASSERT_TRUE(qocPageRenderer::createGlobal());
    ASSERT_TRUE(qocItemGrip::createGlobal());
    edit.setMusicFont(&font);
    previousEdit = qocEditMgr::setInstance(&edit);
    // Copies stay inside the program: the system clipboard is shared.
    qoaSettings::instance()->useClipboard = false;
    frame.reset(new MenuRecordingMain);
    qowMain::setInstance(frame.get());
    ASSERT_TRUE(frame->init());
    ASSERT_TRUE(frame->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(frame->openScore("", 13, false));
    ASSERT_EQ(score->parts.count(), 5);
    pump();
    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    desktopWidth = desktop.right;
    desktopHeight = desktop.bottom;
  }

  void TearDown() override {
    if (frame) frame->destroyWindow();
    qowMain::setInstance(nullptr);
    frame.reset();
    qocEditMgr::setInstance(previousEdit);
    qocItemGrip::destroyGlobal();
    qocPageRenderer::destroyGlobal();
    qocDrawData::destroyGlobal();
    qoMessageBox::close();
    // The menu's windows go with the application object.
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(previousBox);
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  static void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  // Opens the bar as a right press does and puts it at (x, y).
  qowMenu* open(int x = 100, int y = 200) {
    EXPECT_TRUE(app->showSymbolMenu());
    qowMenu* bar = app->symbolMenu;
    if (!bar || !bar->hwnd) return nullptr;
    bar->moveResize(x, y, app->palette.barWidth(), app->palette.barHeight(), true);
    return bar;
  }
  void move(int x, int y) {
    SendMessageA(app->symbolMenu->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }
  void release(int x, int y, UINT message = WM_RBUTTONUP) {
    SendMessageA(app->symbolMenu->hwnd, message, 0, MAKELPARAM(x, y));
  }
  int barIndexOf(int category) {
    for (int k = 0; k < app->palette.categories.count(); ++k)
      if (app->palette.categories.get(k)->id == category) return k;
    return -1;
  }
  // Over the icon of a category, in bar coordinates.
  void moveOverCategory(int category) {
    int cell = app->palette.root.cellSize.width;
    move(8 + barIndexOf(category) * cell + cell / 2, app->palette.barHeight() / 2);
  }
  // The middle of a cell of the open sheet, in bar coordinates.
  POINT cellPoint(int column, int row) {
    qowMenuDropDown* sheet = app->symbolDropDown;
    qocMenuNode* node = app->symbolMenu->openNode;
    qoPoint sheetAt = sheet->position(), barAt = app->symbolMenu->position();
    POINT p = {sheetAt.x - barAt.x + 4 + column * node->cellSize.width + node->cellSize.width / 2,
               sheetAt.y - barAt.y + 4 + row * node->cellSize.height + node->cellSize.height / 2};
    return p;
  }
  void moveOverCell(int column, int row) {
    POINT p = cellPoint(column, row);
    move(p.x, p.y);
  }
  // Opens the category and releases over the cell.
  void choose(int category, int column, int row) {
    ASSERT_NE(open(), nullptr);
    moveOverCategory(category);
    ASSERT_NE(app->symbolMenu->openNode, nullptr);
    ASSERT_EQ(app->symbolMenu->openNode->id, category);
    POINT p = cellPoint(column, row);
    move(p.x, p.y);
    release(p.x, p.y);
  }
  bool sheetShown() {
    return app->symbolDropDown && app->symbolDropDown->hwnd &&
           IsWindowVisible(app->symbolDropDown->hwnd);
  }
  std::string statusText() {
    char text[256] = {0};
    SendMessageA(frame->status.hwnd(), SB_GETTEXTA, 0, (LPARAM)text);
    return text;
  }
  // The cursor as a right click over the part's row on the bar leaves it.
  void pointAt(int part, int bar, bool onRow = true, bool onBar = true) {
    qocCursor& c = edit.cursor;
    c.part = score->getPart(part);
    c.partIndex = part;
    c.inPart = onRow;
    c.bar = score->getBar(bar);
    c.barIndex = bar;
    c.inBar = onBar;
    c.inStaff = onBar;
  }
  // The WM_COMMAND messages waiting for the main window, taken off.
  std::vector<std::pair<int, int>> postedCommands() {
    std::vector<std::pair<int, int>> posted;
    MSG msg;
    while (PeekMessageA(&msg, frame->hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      posted.push_back({(int)LOWORD(msg.wParam), (int)msg.lParam});
    return posted;
  }
  int firstOrdinaryBar() {
    for (int i = 0; i < score->bars.count(); ++i)
      if (score->getBar(i)->kind == 0) return i;
    return -1;
  }

  qocDrawFontBmp font;
  qocEditMgr edit;
  qoaMain* app = nullptr;
  std::unique_ptr<MenuRecordingMain> frame;
  qocEditMgr* previousEdit = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  int desktopWidth = 0, desktopHeight = 0;
  std::string productName;
};

// One action per entry of the tree and none besides: every code the bar
// can produce does something, and no action waits for a code that is not
// there. Each is either a symbol text or a command.
TEST_F(qowMenuTest, TheActionTableHoldsEveryEntryOfTheTreeOnce) {
  int count = 0;
  const qowMenuAction* actions = qowMenu::actions(&count);
  qocMenu& tree = app->palette;
  ASSERT_EQ(tree.entries.count(), 393);
  EXPECT_EQ(count, tree.entries.count());
  std::set<int> codes;
  int symbols = 0;
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(codes.insert(actions[i].code).second) << actions[i].code << " twice";
    EXPECT_NE(tree.findEntry(actions[i].code), nullptr) << actions[i].code << " not in the tree";
    EXPECT_NE(actions[i].text == nullptr, actions[i].command == nullptr) << actions[i].code;
    if (actions[i].text) ++symbols;
    EXPECT_EQ(actions[i].editTool, kEditToolCodes.count(actions[i].code) == 1) << actions[i].code;
  }
  EXPECT_EQ(symbols, 344);
  for (int i = 0; i < tree.entries.count(); ++i) {
    int code = tree.entries.get(i)->id;
    const qowMenuAction* action = qowMenu::findAction(code);
    ASSERT_NE(action, nullptr) << code << " has no action";
    EXPECT_EQ(action->code, code);
  }
  EXPECT_EQ(qowMenu::findAction(2100), nullptr);
}

// Every symbol entry, one by one: the factory makes an item of its text,
// the item becomes the input item in input mode, and only the marked
// entries switch the edit tool on.
TEST_F(qowMenuTest, EverySymbolEntryMakesItsItemTheInputItem) {
  int count = 0;
  const qowMenuAction* actions = qowMenu::actions(&count);
  qocItemFactory* factory = qocItemFactory::instance();
  qowMenu menu;
  int made = 0;
  for (int i = 0; i < count; ++i) {
    const qowMenuAction& action = actions[i];
    if (!action.text) continue;
    SCOPED_TRACE(action.code);
    std::unique_ptr<qocItem> expected(factory->createFromText(action.text));
    ASSERT_NE(expected, nullptr) << "the factory refuses \"" << action.text << "\"";
    edit.setMode(0);
    ASSERT_EQ(edit.inputItem(), nullptr);
    frame->switches.clear();
    EXPECT_TRUE(menu.runEntry(action.code));
    ASSERT_NE(edit.inputItem(), nullptr);
    EXPECT_EQ(edit.inputItem()->typeCode, expected->typeCode);
    EXPECT_EQ(edit.mode, 1);
    if (kEditToolCodes.count(action.code))
      EXPECT_EQ(frame->switches, std::vector<int>{61});
    else
      EXPECT_TRUE(frame->switches.empty());
    ++made;
  }
  EXPECT_EQ(made, 344);
  // The patterns reach the item: the values and the dot of the note runs.
  const struct {
    int code, len, dot;
  } notes[] = {{10700, 1, 0}, {10706, 64, 0}, {10707, 2, 1}, {10811, 32, 1}, {13006, 64, 0}};
  for (const auto& n : notes) {
    ASSERT_TRUE(menu.runEntry(n.code));
    qocItemNote* note = dynamic_cast<qocItemNote*>(edit.inputItem());
    ASSERT_NE(note, nullptr) << n.code;
    EXPECT_EQ(note->len, n.len) << n.code;
    EXPECT_EQ(note->dot, n.dot) << n.code;
  }
}

// Without an item the entry hands nothing over: the input item and the
// edit tool stay as they were, and the entry still answers true.
TEST_F(qowMenuTest, ASymbolEntryWithoutAnItemHandsNothingOver) {
  qocItem* before = edit.inputItem();
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(qocItemFactory::destroyGlobal());
  qowMenu menu;
  EXPECT_TRUE(menu.runEntry(10409));
  EXPECT_TRUE(menu.runEntry(10700));
  EXPECT_EQ(edit.inputItem(), before);
  EXPECT_TRUE(frame->switches.empty());
  ASSERT_TRUE(qocItemFactory::createGlobal());
}

// The sheet's place: under the category's icon, moved left to stay on the
// desktop, above the bar when the tallest sheet would reach the bottom.
TEST(qowMenuPlacement, TheSheetStaysOnTheDesktop) {
  const struct {
    int barX, barY, column, width, height, tallest, wantX, wantY;
  } cases[] = {
      {100, 200, 2, 128, 288, 392, 156, 228},     // fits below
      {1200, 200, 3, 128, 288, 392, 1152, 228},   // right edge
      {1100, 200, 0, 171, 100, 392, 1108, 228},   // right edge just missed
      {1100, 200, 0, 173, 100, 392, 1107, 228},   // touching it counts as over
      {100, 700, 0, 158, 158, 392, 108, 542},     // the tallest, not its own, decides
      {100, 600, 0, 158, 158, 396, 108, 442},     // 628 + 396 = 1024: above
      {100, 600, 0, 158, 158, 395, 108, 628},     // 1023: below
  };
  for (const auto& c : cases) {
    qoPoint at = qowMenu::dropDownPosition(qoPoint(c.barX, c.barY), 28, 24, c.column, c.width,
                                           c.height, c.tallest, 1280, 1024);
    SCOPED_TRACE(testing::Message() << c.barX << "," << c.barY << " col " << c.column);
    EXPECT_EQ(at.x, c.wantX);
    EXPECT_EQ(at.y, c.wantY);
  }
}

// The pointer over the bar opens the category under it, drops its sheet
// below the icon and names it in the status line; over the sheet it
// highlights the cell; above or below the bar the sheet stays; another
// icon replaces it; the grip closes it.
TEST_F(qowMenuTest, PointerMovesOpenCategoriesAndHighlightCells) {
  qowMenu* bar = open(100, 200);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetCapture(), bar->hwnd);
  EXPECT_TRUE(IsWindowVisible(bar->hwnd));
  EXPECT_EQ(app->palette.openCategory, -1);
  EXPECT_EQ(app->palette.hoverCell, -1);
  char title[32] = {0};
  GetWindowTextA(bar->hwnd, title, sizeof title);
  EXPECT_STREQ(title, "ﾒﾆｭｰ");
  EXPECT_EQ(GetWindowLongA(bar->hwnd, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
            WS_EX_TOPMOST | WS_EX_TOOLWINDOW);

  const int notes = barIndexOf(3101);  // 4 x 7 cells of 30 x 40
  moveOverCategory(3101);
  EXPECT_EQ(app->palette.openCategory, notes);
  ASSERT_NE(bar->openNode, nullptr);
  EXPECT_EQ(bar->openNode->id, 3101);
  ASSERT_TRUE(sheetShown());
  qoPoint sheetAt = app->symbolDropDown->position();
  qoSize sheetSize = app->symbolDropDown->size();
  EXPECT_EQ(sheetAt.x, 100 + notes * 24 + 8);
  EXPECT_EQ(sheetAt.y, 200 + app->palette.barHeight());
  EXPECT_EQ(sheetSize.width, 4 * 30 + 8);
  EXPECT_EQ(sheetSize.height, 7 * 40 + 8);
  EXPECT_EQ(statusText(), "音符");

  const struct {
    int dx, dy;  // from the sheet's top-left, in sheet pixels
    int hover;
  } moves[] = {
      {4 + 30 + 15, 4 + 2 * 40 + 20, 2 + 1 * 7},  // column 1, row 2
      {4, 4, 0},
      {1, 2, 0},            // 3 and 2 pixels before the first cell still count
      {4 + 119, 4 + 279, 3 * 7 + 6},
      {4 + 120, 4 + 20, -1},  // right of the last column
      {4 + 15, 4 + 280, -1},  // below the last row
  };
  for (const auto& m : moves) {
    move(sheetAt.x - 100 + m.dx, sheetAt.y - 200 + m.dy);
    EXPECT_EQ(app->palette.hoverCell, m.hover) << m.dx << "," << m.dy;
    EXPECT_EQ(app->palette.openCategory, notes);
  }
  // Back onto the bar: the highlight goes, the sheet stays.
  moveOverCell(1, 1);
  ASSERT_EQ(app->palette.hoverCell, 8);
  moveOverCategory(3101);
  EXPECT_EQ(app->palette.hoverCell, -1);
  EXPECT_TRUE(sheetShown());
  // Above and below the bar, over other icons' columns: still the notes.
  int otherX = 8 + barIndexOf(3500) * 24 + 12;
  for (int y : {-3, app->palette.barHeight() + 400}) {
    move(otherX, y);
    EXPECT_EQ(app->palette.openCategory, notes) << y;
    EXPECT_TRUE(sheetShown()) << y;
  }
  // Another icon: its sheet under it, its caption.
  moveOverCategory(3500);
  EXPECT_EQ(bar->openNode->id, 3500);
  EXPECT_EQ(app->symbolDropDown->position().x, 100 + barIndexOf(3500) * 24 + 8);
  EXPECT_EQ(app->symbolDropDown->size().width, 3 * 100 + 8);
  EXPECT_EQ(statusText(), "ジャンプ記号");
  // The grip: nothing open, sheet hidden, caption gone.
  move(3, app->palette.barHeight() / 2);
  EXPECT_EQ(app->palette.openCategory, -1);
  EXPECT_EQ(bar->openNode, nullptr);
  EXPECT_FALSE(sheetShown());
  EXPECT_EQ(statusText(), "");
}

// The bar and the sheet show what the palette draws: the open category's
// icon shaded on the bar; on the sheet the greyed paste entries and the
// hovered cell.
TEST_F(qowMenuTest, TheWindowsShowThePalettesDrawing) {
  score->snapshot.clear();
  qowMenu* bar = open();
  ASSERT_NE(bar, nullptr);
  moveOverCategory(4002);
  moveOverCell(1, 0);
  ASSERT_EQ(app->palette.hoverCell, 9);
  ASSERT_TRUE(app->palette.isDisabled(4002, 12510));
  auto differing = [](qoBitmap& shown, qoBitmap& expected) {
    if (shown.width() != expected.width() || shown.height() != expected.height()) return -1;
    int count = 0;
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        count += shown.getPixel(x, y) != expected.getPixel(x, y);
    return count;
  };
  qowMenuDropDown* sheet = app->symbolDropDown;
  sheet->redraw();
  qoBitmap expected;
  ASSERT_TRUE(expected.create(sheet->clientSize.width, sheet->clientSize.height));
  ASSERT_TRUE(app->palette.drawOpenCategory(&expected, 4, 4, expected.width(), expected.height(),
                                            bar->openNode, 9));
  EXPECT_EQ(differing(sheet->offscreen, expected), 0);
  // Not drawn plain: the hover and the greyed cells show.
  qoBitmap plain;
  ASSERT_TRUE(plain.create(expected.width(), expected.height()));
  ASSERT_TRUE(app->palette.drawOpenCategory(&plain, 4, 4, plain.width(), plain.height(),
                                            bar->openNode, -1));
  EXPECT_GT(differing(sheet->offscreen, plain), 0);

  bar->redraw();
  qoBitmap barPicture;
  ASSERT_TRUE(barPicture.create(app->palette.barWidth(), app->palette.barHeight()));
  ASSERT_TRUE(app->palette.drawBar(&barPicture, 0, 0, barPicture.width(), barPicture.height()));
  EXPECT_EQ(differing(bar->offscreen, barPicture), 0);
  release(0, 0);
}

// Near the desktop's right and bottom edges: the sheet is moved left, and
// every category opens above a bar whose sheets could reach the bottom,
// also one whose own sheet would fit below.
TEST_F(qowMenuTest, NearTheEdgesTheSheetOpensLeftAndAbove) {
  const int top = desktopHeight - 300;
  qowMenu* bar = open(desktopWidth - app->palette.barWidth(), top);
  ASSERT_NE(bar, nullptr);
  for (int category : {1000, 4003}) {
    moveOverCategory(category);
    ASSERT_TRUE(sheetShown()) << category;
    qoPoint at = app->symbolDropDown->position();
    qoSize size = app->symbolDropDown->size();
    EXPECT_EQ(at.y, top - size.height) << category;
    if (category == 4003) { EXPECT_EQ(at.x, desktopWidth - size.width); }
  }
  // 編集 (5 rows of 30) would fit under this bar by itself.
  ASSERT_LT(top + app->palette.barHeight() + 5 * 30 + 8, desktopHeight);
  ASSERT_GE(top + app->palette.barHeight() + app->palette.tallestPicture, desktopHeight);
}

// The bar opened by a pointer near the corner stays inside the desktop.
TEST_F(qowMenuTest, TheBarOpensInsideTheDesktop) {
  ASSERT_TRUE(app->showSymbolMenu());
  qowMenu* bar = app->symbolMenu;
  ASSERT_NE(bar->hwnd, nullptr);
  POINT pointer;
  GetCursorPos(&pointer);
  qoPoint want = qoaMain::palettePosition(qoPoint(pointer.x, pointer.y), app->palette.barWidth(),
                                          app->palette.barHeight(), desktopWidth, desktopHeight);
  EXPECT_EQ(bar->position().x, want.x);
  EXPECT_EQ(bar->position().y, want.y);
  EXPECT_EQ(bar->size().width, app->palette.barWidth());
  EXPECT_EQ(bar->size().height, app->palette.barHeight());
  // A second request while it is open keeps the one bar.
  HWND first = bar->hwnd;
  ASSERT_TRUE(app->showSymbolMenu());
  EXPECT_EQ(app->symbolMenu, bar);
  EXPECT_EQ(bar->hwnd, first);
}

// Any button up closes the menu: the bar's window goes (the object stays
// for the next opening), the sheet hides, the capture and caption go. Only
// a release over a symbol of an enabled cell changes the input item.
TEST_F(qowMenuTest, ReleasingClosesAndChoosesOnlyAnEnabledEntry) {
  const struct {
    const char* what;
    int category;  // 0: no category opened
    int column, row;
    UINT button;
    bool chosen;
  } cases[] = {
      {"released over the bar", 0, 0, 0, WM_RBUTTONUP, false},
      {"category open, no cell", 3101, -1, -1, WM_RBUTTONUP, false},
      {"empty cell", 3002, 1, 0, WM_RBUTTONUP, false},
      {"greyed paste", 1000, 0, 3, WM_RBUTTONUP, false},
      {"eighth note", 3101, 0, 3, WM_RBUTTONUP, true},
      {"left button", 3102, 0, 2, WM_LBUTTONUP, true},
      {"middle button", 3000, 0, 1, WM_MBUTTONUP, true},
  };
  qowMenu* first = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qocItem* before = edit.inputItem();
    ASSERT_NE(before, nullptr);
    qowMenu* bar = open();
    ASSERT_NE(bar, nullptr);
    if (!first) first = bar;
    EXPECT_EQ(bar, first);
    HWND window = bar->hwnd;
    int x = 2, y = 2;
    if (c.category) {
      moveOverCategory(c.category);
      if (c.column >= 0) {
        POINT p = cellPoint(c.column, c.row);
        x = p.x;
        y = p.y;
        move(x, y);
      }
    }
    release(x, y, c.button);
    EXPECT_EQ(bar->hwnd, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_NE(GetCapture(), window);
    EXPECT_FALSE(sheetShown());
    EXPECT_EQ(statusText(), "");
    EXPECT_EQ(edit.mode, 1);
    if (c.chosen)
      EXPECT_NE(edit.inputItem(), before);
    else
      EXPECT_EQ(edit.inputItem(), before);
  }
  // The eighth note, the quarter rest and the bass clef, in that order.
  EXPECT_EQ(edit.inputItem()->typeCode, 57);
}

// New part before, after and delete part are posted to the main window
// with the part in the value, and only from a part row after the
// conductor's; posted, the deletion runs from the window's dispatch.
TEST_F(qowMenuTest, PartEntriesArePostedOnlyFromAPartRowAfterTheConductor) {
  const struct {
    int code;
    int part;
    bool onRow;
    int posted;  // 0: none
  } cases[] = {
      {12400, 2, true, 6501}, {12401, 2, true, 6502}, {12402, 3, true, 6503},
      {12400, 0, true, 0},    {12401, 0, true, 0},    {12402, 0, true, 0},
      {12400, 2, false, 0},   {12402, 2, false, 0},
  };
  qowMenu menu;
  postedCommands();
  for (const auto& c : cases) {
    pointAt(c.part, 1, c.onRow);
    EXPECT_TRUE(menu.runEntry(c.code));
    std::vector<std::pair<int, int>> posted = postedCommands();
    if (c.posted) {
      ASSERT_EQ(posted.size(), 1u) << c.code << " part " << c.part;
      EXPECT_EQ(posted[0].first, c.posted);
      EXPECT_EQ(posted[0].second, c.part);
    } else {
      EXPECT_TRUE(posted.empty()) << c.code << " part " << c.part << " row " << c.onRow;
    }
  }
  // Chosen from the sheet, the deletion waits for the menu to close.
  const int parts = score->parts.count();
  qocPart* doomed = score->getPart(3);
  pointAt(3, 1);
  choose(4001, 1, 4);
  EXPECT_EQ(score->parts.count(), parts);
  pump();
  EXPECT_EQ(score->parts.count(), parts - 1);
  for (int i = 0; i < score->parts.count(); ++i) EXPECT_NE(score->getPart(i), doomed);
}

// Play from the cursor bar plays from that bar's number, and only from a
// numbered bar; play from the start and stop need no bar.
TEST_F(qowMenuTest, PlayFromTheCursorBarPlaysOnlyFromABar) {
  qoaTestPlayback playback;
  qowMenu menu;
  const int bar = firstOrdinaryBar() + 1;
  ASSERT_GT(score->barDisplayNumber(bar), 1);
  const struct {
    int code, barIndex;
    bool onBar;
    int startUnit;  // -7: nothing asked to play
  } cases[] = {
      {10200, bar, true, score->barDisplayNumber(bar)},
      {10200, bar, false, -7},
      {10200, 0, true, 0},  // the page's header bar: the setup alone
      {10201, 0, false, 1},
  };
  for (const auto& c : cases) {
    playback.startUnit = -7;
    playback.playing = false;
    pointAt(1, c.barIndex, true, c.onBar);
    EXPECT_TRUE(menu.runEntry(c.code));
    EXPECT_EQ(playback.startUnit, c.startUnit) << c.code << " bar " << c.barIndex;
  }
}

// The paste entries are greyed on opening as the structure clipboard
// holds: one bar enables the bar pastes, two or more the page pastes, a
// copied part the part pastes unless playback runs. A greyed paste chosen
// does nothing; enabled, it pastes.
TEST_F(qowMenuTest, PasteEntriesAreGreyedAsTheStructureClipboardHolds) {
  qoaTestPlayback playback;
  const int bar = firstOrdinaryBar();
  const struct {
    const char* held;
    int bars;  // copied bars; 0 none
    bool part, playing;
    bool barPaste, pagePaste, partPaste;  // enabled
  } cases[] = {
      {"nothing", 0, false, false, false, false, false},
      {"one bar", 1, false, false, true, false, false},
      {"two bars", 2, false, false, false, true, false},
      {"three bars", 3, false, false, false, true, false},
      {"a part", 0, true, false, false, false, true},
      {"a part while playing", 0, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    score->snapshot.clear();
    if (c.bars) { ASSERT_TRUE(score->snapshotBarRange(score->snapshot, bar, bar + c.bars - 1)); }
    if (c.part) { ASSERT_TRUE(score->snapshotPart(score->snapshot, 2)); }
    playback.playing = c.playing;
    ASSERT_NE(open(), nullptr);
    release(0, 0);
    qocMenu& tree = app->palette;
    EXPECT_EQ(!tree.isDisabled(4002, 12510), c.barPaste);
    EXPECT_EQ(!tree.isDisabled(4002, 12511), c.barPaste);
    EXPECT_EQ(!tree.isDisabled(4003, 12608), c.pagePaste);
    EXPECT_EQ(!tree.isDisabled(4003, 12609), c.pagePaste);
    EXPECT_EQ(!tree.isDisabled(4001, 12408), c.partPaste);
    EXPECT_EQ(!tree.isDisabled(4001, 12409), c.partPaste);
  }
  playback.playing = false;
  score->snapshot.clear();
  const int bars = score->bars.count();
  pointAt(1, bar + 1);
  choose(4002, 1, 6);  // paste bar before, greyed
  EXPECT_EQ(score->bars.count(), bars);
  ASSERT_TRUE(score->snapshotBarRange(score->snapshot, bar, bar));
  pointAt(1, bar + 1);
  choose(4002, 1, 6);
  EXPECT_EQ(score->bars.count(), bars + 1);
}

// The command entries reach the edit manager, its score commands and the
// main window with the cursor's bar and part.
TEST_F(qowMenuTest, CommandEntriesWorkOnTheCursorsBarAndPart) {
  qowMenu menu;
  const int bar = firstOrdinaryBar() + 1;
  const int length = score->getBar(bar)->length;
  // The cursor is pointed again before every entry: a commanded score
  // change redraws the screen, and a pointer move the system sends then
  // would move the cursor as a user's does.
  pointAt(1, bar);
  EXPECT_TRUE(menu.runEntry(12503));
  EXPECT_EQ(score->getBar(bar)->length, length + 8);
  pointAt(1, bar);
  EXPECT_TRUE(menu.runEntry(12514));
  EXPECT_EQ(score->defaultBarLength, length + 8);
  pointAt(1, bar);
  EXPECT_TRUE(menu.runEntry(12505));
  EXPECT_EQ(score->getBar(bar)->length, length + 8);  // the default is now this
  pointAt(1, bar);
  EXPECT_TRUE(menu.runEntry(12504));
  EXPECT_EQ(score->getBar(bar)->length, length);
  const int bars = score->bars.count();
  pointAt(1, bar);
  EXPECT_TRUE(menu.runEntry(12501));
  EXPECT_EQ(score->bars.count(), bars + 1);
  pointAt(1, bar);
  EXPECT_TRUE(menu.runEntry(12502));
  EXPECT_EQ(score->bars.count(), bars);
  pointAt(1, bar);
  EXPECT_TRUE(menu.runEntry(12103));
  EXPECT_EQ(score->getBar(bar)->rightBarLine, 1);
  // Without a bar under the cursor the default length stays.
  pointAt(1, bar, true, false);
  const int before = score->defaultBarLength;
  score->getBar(bar)->length += 16;
  EXPECT_TRUE(menu.runEntry(12514));
  EXPECT_EQ(score->defaultBarLength, before);
  score->getBar(bar)->length -= 16;

  const int parts = score->parts.count();
  pointAt(2, bar);
  EXPECT_TRUE(menu.runEntry(12405));
  EXPECT_EQ(score->parts.count(), parts + 1);
  pointAt(2, bar);
  EXPECT_TRUE(menu.runEntry(12406));
  EXPECT_NE(score->snapshot.partCopy, nullptr);

  EXPECT_TRUE(menu.runEntry(10100));
  EXPECT_EQ(edit.mode, 2);
  EXPECT_TRUE(menu.runEntry(12800));
  EXPECT_EQ(frame->chordNames, 1);
}

// Through the real main window: a right press on the score opens the bar
// at once; a move over a category drops its sheet; a release over a
// symbol makes it the input item, and an edit-tool symbol switches the
// tool on. A quick right click opens and closes the bar and changes
// nothing. A bar entry works on the bar the press was on.
TEST_F(qowMenuTest, ARightPressInTheScoreOpensTheMenuAndAReleaseChooses) {
  qowScreen& screen = frame->screen;
  ASSERT_NE(screen.hwnd, nullptr);
  const int bar = firstOrdinaryBar() + 1;
  int x = score->getBar(bar)->layoutXStart + 10 * font.unitWidth() - screen.hScroll.nPos;
  int y = score->getPart(1)->staffTopA + 2 * font.unitHeight() - screen.vScroll.nPos;
  auto press = [&]() {
    SendMessageA(screen.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(screen.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  };

  qocItem* before = edit.inputItem();
  press();
  ASSERT_NE(app->symbolMenu, nullptr);
  HWND opened = app->symbolMenu->hwnd;
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(IsWindowVisible(opened));
  EXPECT_EQ(GetCapture(), opened);
  EXPECT_EQ(edit.cursor.barIndex, bar);
  EXPECT_EQ(edit.cursor.partIndex, 1);
  release(0, 0);
  EXPECT_FALSE(IsWindow(opened));
  EXPECT_EQ(edit.inputItem(), before);

  press();
  ASSERT_NE(app->symbolMenu->hwnd, nullptr);
  moveOverCategory(3101);
  EXPECT_TRUE(sheetShown());
  EXPECT_EQ(statusText(), "音符");
  moveOverCell(0, 3);
  POINT p = cellPoint(0, 3);
  release(p.x, p.y);
  qocItemNote* note = dynamic_cast<qocItemNote*>(edit.inputItem());
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->len, 8);
  EXPECT_EQ(edit.mode, 1);
  EXPECT_TRUE(frame->switches.empty());
  // The screen let go of its press when the menu took over: a left click
  // in the score drops the chosen note.
  EXPECT_FALSE(screen.buttonHeld);
  qocPartBar* content = score->getPart(1)->bar(bar);
  ASSERT_NE(content, nullptr);
  const int items = content->items.count();
  SendMessageA(screen.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageA(screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(screen.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  EXPECT_EQ(score->getPart(1)->bar(bar)->items.count(), items + 1);

  press();
  moveOverCategory(3400);
  moveOverCell(0, 0);
  p = cellPoint(0, 0);
  release(p.x, p.y);
  ASSERT_NE(edit.inputItem(), nullptr);
  EXPECT_EQ(edit.inputItem()->typeCode, 8);
  EXPECT_EQ(frame->switches, std::vector<int>{61});

  const int bars = score->bars.count();
  press();
  moveOverCategory(4002);
  moveOverCell(1, 1);  // insert a bar after
  p = cellPoint(1, 1);
  release(p.x, p.y);
  EXPECT_EQ(score->bars.count(), bars + 1);
  EXPECT_EQ(score->getBar(bar + 1)->kind, 0);
}

}  // namespace
