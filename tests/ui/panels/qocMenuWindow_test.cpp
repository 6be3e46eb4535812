// The palette menu built from the staged pictures, shown in a window of
// this test's own that tracks the pointer as the palette popup does: the
// pointer over a category of the bar opens it, over the open picture it
// sets the hover cell, and a pick at the hover cell makes the entry's item
// the edit manager's input item through the item factory, unless the entry
// is greyed. The window is driven with real mouse messages and its client
// area is read back from the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoWin.h"
#include "qoaPath.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocMenu.h"

namespace {

// The item texts this window makes of the entries it knows; a pick of any
// other entry makes nothing.
struct MenuTrackItemText {
  int entry;
  const char* text;
};
const MenuTrackItemText kMenuTrackItems[] = {
    {12000, "dc"},   {12001, "ds"},     {12002, "segno"},   {12003, "to"},    {10700, "note"},
    {10912, "rest"}, {10307, "clef.g"}, {11803, "dynamic"}, {11931, "tempo"},
};

const char* menuTrackItemText(int entry) {
  for (const MenuTrackItemText& known : kMenuTrackItems)
    if (known.entry == entry) return known.text;
  return nullptr;
}

// The bar at the top; below it the open category's picture inside a
// 2-pixel double frame.
const int kMenuTrackInset = 2;

class MenuTrackWin : public qoWin {
public:
  explicit MenuTrackWin(qocMenu& model) : menu(model) {
    style = WS_POPUP;
    int widest = 0;
    for (int k = 0; k < menu.categories.count(); ++k)
      widest = std::max(widest, menu.categories.get(k)->pictureWidth());
    storedPosition.set(20, 20);
    storedSize.set(std::max(menu.barWidth(), widest + 2 * kMenuTrackInset),
                   menu.barHeight() + menu.tallestPicture + 2 * kMenuTrackInset);
  }
  ~MenuTrackWin() override {
    if (hwnd) destroyWindow();
  }

  // Nothing open and nothing hovered whenever the popup opens.
  bool onCreate() override {
    menu.openCategory = -1;
    menu.hoverCell = -1;
    return qoWin::onCreate();
  }

  qocMenuNode* openNode() {
    int open = menu.openCategory;
    return open >= 0 && open < menu.categories.count() ? menu.categories.get(open) : nullptr;
  }
  int panelTop() { return menu.barHeight(); }

  bool onMouseMove(int x, int y, int) override {
    if (y >= 0 && y < menu.barHeight()) {
      // Over the icons only: the grips and the frame open nothing.
      int iconY = y - 2;
      int column = iconY >= 0 && iconY < menu.root.cellSize.height ? menu.root.columnAt(x - 8) : -1;
      if (column >= 0 && column != menu.openCategory) {
        menu.openCategory = column;
        menu.hoverCell = -1;
        redraw();
      }
      return true;
    }
    int hover = -1;
    qocMenuNode* node = openNode();
    if (node) {
      int px = x - kMenuTrackInset;
      int py = y - panelTop() - kMenuTrackInset;
      int rows = node->grid.height;
      int column = node->columnAt(px);
      int row = py >= 0 && node->cellSize.height > 0 ? py / node->cellSize.height : -1;
      if (column >= 0 && row >= 0 && row < rows) hover = column * rows + row;
    }
    if (hover != menu.hoverCell) {
      menu.hoverCell = hover;
      redraw();
    }
    return true;
  }

  bool onButtonDown(int, int y, int button, int) override {
    pressed = button == 1 && y >= panelTop();
    return true;
  }

  bool onButtonUp(int, int, int button, int) override {
    if (button != 1 || !pressed) return true;
    pressed = false;
    pick();
    return true;
  }

  // The entry at the hover cell; a greyed one, or one this window has no
  // item for, is left alone.
  void pick() {
    qocMenuNode* node = openNode();
    if (!node || menu.hoverCell < 0 || node->grid.height <= 0) return;
    int column = menu.hoverCell / node->grid.height;
    int row = menu.hoverCell % node->grid.height;
    qocMenuEntry* entry = menu.findEntryAt(node->id, column, row);
    if (!entry || menu.isDisabled(node->id, entry->id)) return;
    const char* text = menuTrackItemText(entry->id);
    qocItemFactory* factory = qocItemFactory::instance();
    qocEditMgr* editor = qocEditMgr::instance();
    if (!text || !factory || !editor) return;
    qocItem* item = factory->createFromText(text);
    if (!item) return;
    editor->setInputItem(item);
    picked.push_back(entry->id);
  }

  bool onDraw(qoDrawView& view) override {
    view.fill(GetSysColor(COLOR_BTNFACE), 0);
    int barWidth = menu.barWidth(), barHeight = menu.barHeight();
    if (!barImage.create(barWidth, barHeight)) return false;
    menu.drawBar(&barImage, 0, 0, barWidth, barHeight);
    view.blitAll(0, 0, &barImage, 0, 0, 0);
    qocMenuNode* node = openNode();
    if (!node) return true;
    int width = node->pictureWidth() + 2 * kMenuTrackInset;
    int height = node->pictureHeight() + 2 * kMenuTrackInset;
    if (!panelImage.create(width, height)) return false;
    menu.drawOpenCategory(&panelImage, kMenuTrackInset, kMenuTrackInset, width, height, node,
                          menu.hoverCell);
    view.blitAll(0, barHeight, &panelImage, 0, 0, 0);
    return true;
  }

  qocMenu& menu;
  bool pressed = false;
  std::vector<int> picked;  // entries whose item was made, in order
  qoBitmap barImage, panelImage;
};

void pumpMenuTrackMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The client area as the window shows it, read from the window's own DC.
struct MenuTrackPixels {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

MenuTrackPixels readMenuTrackWindow(HWND window) {
  MenuTrackPixels read;
  RECT client;
  if (!GetClientRect(window, &client)) return read;
  read.width = client.right;
  read.height = client.bottom;
  HDC windowDc = GetDC(window);
  HDC memory = CreateCompatibleDC(windowDc);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = read.width;
  info.bmiHeader.biHeight = -read.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, read.width, read.height, windowDc, 0, 0, SRCCOPY);
  GdiFlush();
  const unsigned char* bytes = static_cast<const unsigned char*>(bits);
  read.pixels.resize((size_t)read.width * read.height);
  for (size_t i = 0; i < read.pixels.size(); ++i)
    read.pixels[i] = RGB(bytes[i * 4 + 2], bytes[i * 4 + 1], bytes[i * 4]);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, windowDc);
  return read;
}

// Pixels of the box of the window that differ from the picture placed at
// (left, top) of the window.
int menuTrackDiffering(const MenuTrackPixels& shown, qoBitmap& expected, int left, int top, int x,
                    int y, int width, int height) {
  int count = 0;
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i)
      if (shown.at(left + i, top + j) != expected.getPixel(i, j)) ++count;
  return count;
}

const COLORREF kMenuTrackKey = RGB(255, 255, 255);
const COLORREF kMenuTrackGreyShade = RGB(0xB4, 0xB4, 0xB4);

class MenuTrackWindow : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set (run through wine-run)";
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = stage;
    ASSERT_TRUE(qocItemFactory::createGlobal());
    previousEditor = qocEditMgr::setInstance(&editor);
    ASSERT_TRUE(menu.build());
    // Left open by an earlier use; the window starts over.
    menu.openCategory = 4;
    menu.hoverCell = 3;
    window = new MenuTrackWin(menu);
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    pumpMenuTrackMessages();
  }
  void TearDown() override {
    if (window) {
      delete window;
      pumpMenuTrackMessages();
    }
    qocEditMgr::setInstance(previousEditor);
    qocItemFactory::destroyGlobal();
    qoaPath::destroyGlobal();
  }

  void move(int x, int y) { SendMessageA(window->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
  void click(int x, int y) {
    move(x, y);
    SendMessageA(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  // The pointer over the icon of the bar's k-th category.
  void moveOverBar(int k) {
    int cell = menu.root.cellSize.width;
    move(8 + k * cell + cell / 2, 2 + menu.root.cellSize.height / 2);
  }
  int barIndexOf(int categoryId) {
    for (int k = 0; k < menu.categories.count(); ++k)
      if (menu.categories.get(k)->id == categoryId) return k;
    return -1;
  }
  // The middle of a cell of the open category, in window pixels.
  POINT cellCentre(int column, int row) {
    qocMenuNode* node = window->openNode();
    POINT p = {kMenuTrackInset + column * node->cellSize.width + node->cellSize.width / 2,
               window->panelTop() + kMenuTrackInset + row * node->cellSize.height +
                   node->cellSize.height / 2};
    return p;
  }
  // The open category as the model draws it with the given hover cell,
  // at the size the window gives it.
  void drawPanel(qoBitmap& target, int hover) {
    qocMenuNode* node = window->openNode();
    int width = node->pictureWidth() + 2 * kMenuTrackInset;
    int height = node->pictureHeight() + 2 * kMenuTrackInset;
    ASSERT_TRUE(target.create(width, height));
    ASSERT_TRUE(menu.drawOpenCategory(&target, kMenuTrackInset, kMenuTrackInset, width, height,
                                      node, hover));
  }
  void drawBar(qoBitmap& target) {
    ASSERT_TRUE(target.create(menu.barWidth(), menu.barHeight()));
    ASSERT_TRUE(menu.drawBar(&target, 0, 0, menu.barWidth(), menu.barHeight()));
  }
  int inputType() { return editor.inputItem() ? editor.inputItem()->typeCode : 0; }

  qocMenu menu;
  qocEditMgr editor;
  qocEditMgr* previousEditor = nullptr;
  MenuTrackWin* window = nullptr;
};

// Opening resets the model; moving over an icon opens its category and
// the bar shows it shaded; the grip and the space beyond the last icon
// leave the open category alone.
TEST_F(MenuTrackWindow, MovingOverTheBarOpensTheCategoryUnderThePointer) {
  EXPECT_EQ(menu.openCategory, -1);
  EXPECT_EQ(menu.hoverCell, -1);
  qoBitmap closedBar;
  drawBar(closedBar);
  MenuTrackPixels shown = readMenuTrackWindow(window->hwnd);
  ASSERT_EQ(shown.width, window->storedSize.width);
  EXPECT_EQ(menuTrackDiffering(shown, closedBar, 0, 0, 0, 0, menu.barWidth(), menu.barHeight()), 0);

  const struct {
    int barIndex;
    int category;
  } cases[] = {{0, 1000}, {6, 3101}, {21, 3500}, {26, 4003}, {2, 3000}};
  int cell = menu.root.cellSize.width;
  for (const auto& c : cases) {
    moveOverBar(c.barIndex);
    ASSERT_EQ(menu.openCategory, c.barIndex);
    ASSERT_NE(window->openNode(), nullptr);
    EXPECT_EQ(window->openNode()->id, c.category);
    EXPECT_EQ(menu.hoverCell, -1);
    qoBitmap bar, panel;
    drawBar(bar);
    drawPanel(panel, -1);
    shown = readMenuTrackWindow(window->hwnd);
    EXPECT_EQ(menuTrackDiffering(shown, bar, 0, 0, 0, 0, menu.barWidth(), menu.barHeight()), 0)
        << c.category;
    // Only the open category's cell of the bar changed.
    int iconX = 8 + c.barIndex * cell;
    EXPECT_GT(menuTrackDiffering(shown, closedBar, 0, 0, iconX, 2, cell, cell), 0) << c.category;
    EXPECT_EQ(menuTrackDiffering(shown, closedBar, 0, 0, 0, 0, iconX, menu.barHeight()), 0)
        << c.category;
    // The open picture stands below the bar as the model draws it.
    EXPECT_EQ(menuTrackDiffering(shown, panel, 0, window->panelTop(), 0, 0, panel.width(),
                              panel.height()),
              0)
        << c.category;
  }
  // The grip, the bar's frame and the far end open nothing.
  for (POINT p : {POINT{4, 10}, POINT{8 + 27 * cell + 2, 10}, POINT{20, 0}}) {
    move(p.x, p.y);
    EXPECT_EQ(menu.openCategory, 2) << p.x << "," << p.y;
  }
}

// The hover cell counts column by column over the open picture; off the
// grid it is -1; opening another category clears it.
TEST_F(MenuTrackWindow, MovingOverThePictureSetsTheHoverCell) {
  moveOverBar(barIndexOf(3500));  // 3 columns x 13 rows of 100 x 30
  const struct {
    int column, row, hover;
  } cases[] = {{0, 0, 0}, {0, 12, 12}, {1, 0, 13}, {2, 4, 30}, {2, 12, 38}};
  for (const auto& c : cases) {
    POINT p = cellCentre(c.column, c.row);
    move(p.x, p.y);
    EXPECT_EQ(menu.hoverCell, c.hover) << c.column << "," << c.row;
  }
  // The shaded cell shows in the window as the model draws it.
  qoBitmap hovered, plain;
  drawPanel(hovered, 38);
  drawPanel(plain, -1);
  MenuTrackPixels shown = readMenuTrackWindow(window->hwnd);
  int top = window->panelTop();
  EXPECT_EQ(menuTrackDiffering(shown, hovered, 0, top, 0, 0, hovered.width(), hovered.height()), 0);
  EXPECT_GT(menuTrackDiffering(shown, plain, 0, top, kMenuTrackInset + 200,
                            kMenuTrackInset + 12 * 30, 100, 30),
            0);

  // Right of the last column, and in the frame above the first row.
  move(kMenuTrackInset + 300 + 1, cellCentre(0, 3).y);
  EXPECT_EQ(menu.hoverCell, -1);
  move(cellCentre(1, 0).x, top);
  EXPECT_EQ(menu.hoverCell, -1);
  POINT p = cellCentre(1, 1);
  move(p.x, p.y);
  EXPECT_EQ(menu.hoverCell, 14);
  moveOverBar(barIndexOf(3101));
  EXPECT_EQ(menu.hoverCell, -1);
}

// A pick at the hover cell finds the entry there, and the factory makes
// its item the input item; an empty cell or an entry without an item
// leaves the input item as it was.
TEST_F(MenuTrackWindow, APickMakesTheEntrysItemTheInputItem) {
  const struct {
    int category, column, row;
    int entry;     // 0: the pick makes nothing
    int itemType;  // the input item's type afterwards
  } cases[] = {
      {3500, 0, 0, 12000, 14}, {3500, 1, 0, 12001, 15}, {3500, 0, 1, 12002, 16},
      {3500, 1, 1, 12003, 17}, {3500, 2, 4, 0, 17},     {3101, 0, 0, 10700, 67},
      {3002, 1, 0, 0, 67},     {3102, 1, 0, 10912, 66}, {3000, 2, 1, 10307, 57},
      {3300, 0, 3, 11803, 35}, {3400, 2, 1, 11931, 8},  {3400, 2, 0, 0, 8},
      {1000, 0, 2, 0, 8},
  };
  for (const auto& c : cases) {
    moveOverBar(barIndexOf(c.category));
    ASSERT_EQ(window->openNode()->id, c.category);
    size_t picks = window->picked.size();
    POINT p = cellCentre(c.column, c.row);
    click(p.x, p.y);
    if (c.entry) {
      ASSERT_EQ(window->picked.size(), picks + 1) << c.entry;
      EXPECT_EQ(window->picked.back(), c.entry);
    } else {
      EXPECT_EQ(window->picked.size(), picks) << c.category << " " << c.column << "," << c.row;
    }
    EXPECT_EQ(inputType(), c.itemType) << c.category << " " << c.column << "," << c.row;
    EXPECT_EQ(editor.mode, 1);
  }
  // A release without a press in the picture picks nothing.
  size_t picks = window->picked.size();
  POINT p = cellCentre(2, 1);
  move(p.x, p.y);
  SendMessageA(window->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  EXPECT_EQ(window->picked.size(), picks);
}

// A greyed entry is drawn embossed in the window, exactly as the model
// draws it: every pixel of its symbol in the shade grey, its neighbours
// untouched; its pick leaves the input item alone until it is enabled.
TEST_F(MenuTrackWindow, AGreyedEntryIsEmbossedAndItsPickDoesNothing) {
  moveOverBar(barIndexOf(3500));
  POINT dc = cellCentre(0, 0);
  click(dc.x, dc.y);
  ASSERT_EQ(inputType(), 14);
  qocItem* before = editor.inputItem();

  qoBitmap plain;
  drawPanel(plain, 0);
  ASSERT_TRUE(menu.setDisabled(3500, 12001, true));  // cell 1,0
  window->redraw();
  qoBitmap greyed;
  drawPanel(greyed, 0);
  MenuTrackPixels shown = readMenuTrackWindow(window->hwnd);
  int top = window->panelTop();
  EXPECT_EQ(menuTrackDiffering(shown, greyed, 0, top, 0, 0, greyed.width(), greyed.height()), 0);
  // The cell's symbol changed; every other cell is as before.
  qocMenuNode* node = window->openNode();
  int cx = 100, cy = 0, cw = 100, ch = 30;
  EXPECT_GT(menuTrackDiffering(shown, plain, 0, top, kMenuTrackInset + cx, kMenuTrackInset + cy,
                            cw, ch),
            20);
  EXPECT_EQ(menuTrackDiffering(shown, plain, 0, top, kMenuTrackInset, kMenuTrackInset + ch,
                            node->pictureWidth(), node->pictureHeight() - ch),
            0);
  int ink = 0;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x)
      if (node->picture.getPixel(cx + x, cy + y) != kMenuTrackKey) {
        ++ink;
        EXPECT_EQ(shown.at(kMenuTrackInset + cx + x, top + kMenuTrackInset + cy + y),
                  kMenuTrackGreyShade)
            << x << "," << y;
      }
  EXPECT_GT(ink, 8);

  POINT ds = cellCentre(1, 0);
  click(ds.x, ds.y);
  EXPECT_EQ(menu.hoverCell, 13);
  EXPECT_EQ(editor.inputItem(), before);
  EXPECT_EQ(inputType(), 14);
  EXPECT_EQ(window->picked, std::vector<int>({12000}));

  // Greyed twice and enabled once: the pick takes again, and with the
  // pointer gone to another cell the symbol shows in its own ink.
  ASSERT_TRUE(menu.setDisabled(3500, 12001, true));
  ASSERT_TRUE(menu.setDisabled(3500, 12001, false));
  click(ds.x, ds.y);
  EXPECT_EQ(inputType(), 15);
  POINT away = cellCentre(0, 1);
  move(away.x, away.y);
  ASSERT_EQ(menu.hoverCell, 1);
  qoBitmap enabled;
  drawPanel(enabled, 1);
  shown = readMenuTrackWindow(window->hwnd);
  EXPECT_EQ(menuTrackDiffering(shown, enabled, 0, top, 0, 0, enabled.width(), enabled.height()), 0);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      COLORREF own = node->picture.getPixel(cx + x, cy + y);
      if (own != kMenuTrackKey) {
        ASSERT_EQ(shown.at(kMenuTrackInset + cx + x, top + kMenuTrackInset + cy + y), own)
            << x << "," << y;
      }
    }
}

}  // namespace
