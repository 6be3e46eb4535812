/*
 * Runs the symbol menu's bar from its opening to the chosen entry. A move picks a category by icon
 * column and places its sheet, or passes the point on to the sheet, which writes the hovered cell
 * into the shared palette. The release reads that cell back, closes the menu and runs the matching
 * row of the action table. openNode ties these steps together: the sheet draws and hit-tests by
 * it, and a release without it chooses nothing.
 */
#include "qowMenu.h"

#include <new>

#include "qoDrawView.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocMenu.h"
#include "qowMain.h"
#include "qowMenuDropDown.h"

static const char* const kMenuTag = "qowMenu";
// The bar's icons start after the left grip.
static const int kMenuIconLeft = 8;
static const int kMenuSheetMargin = 8;  // the sheet's frame, both sides together
static const int kMenuEditToolSwitch = 6;

qowMenu::qowMenu() : openNode(nullptr) {
  className = "qowMenu";
  title = "ﾒﾆｭｰ";
  style = WS_POPUP;
  exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}

qowMenu::~qowMenu() {
  if (hwnd) destroyWindow();
}

bool qowMenu::onCreate() {
  if (!qoWin::onCreate()) return false;
  captureMouse();
  if (qoaMain* app = qoaMain::instance()) {
    // -1 differs from any icon's column, so the first move onto an icon counts as a change and
    // opens its sheet.
    app->palette.openCategory = -1;
    app->palette.hoverCell = -1;
  }
  return true;
}

bool qowMenu::onDestroy() {
  // The handle is still valid here; the base clears it.
  if (hwnd && GetCapture() == hwnd) ReleaseCapture();
  return qoWin::onDestroy();
}

bool qowMenu::onDraw(qoDrawView& view) {
  qoaMain* app = qoaMain::instance();
  if (!app || !view.target()) return true;
  RECT client;
  GetClientRect(hwnd, &client);
  return app->palette.drawBar(view.target(), 0, 0, client.right, client.bottom);
}

bool qowMenu::onButtonDown(int, int, int, int) {
  return true;
}

bool qowMenu::onDoubleClick(int, int, int, int) {
  return true;
}

// The status line's first part, when the main window is there.
static void qowMenuStatus(qoStr text) {
  if (qowMain* window = qowMain::instance()) window->setStatusText(0, text);
}

bool qowMenu::onButtonUp(int, int, int, int) {
  qoaMain* app = qoaMain::instance();
  qocMenuNode* node = openNode;
  // Nothing in onCreate resets this, so it is cleared here; the local copy still serves the lookup
  // below.
  openNode = nullptr;
  // The object stays for the next opening; only its window goes.
  destroyWindow();
  if (app && app->symbolDropDown && app->symbolDropDown->hwnd) app->symbolDropDown->hide();
  qowMenuStatus("");
  if (!app || !node) return true;
  qocMenu& palette = app->palette;
  int hovered = palette.hoverCell;
  int rows = node->grid.height;
  if (hovered < 0 || rows <= 0) return true;
  // Cells count down the columns: with 5 rows, cell 13 is column 2 (13 / 5), row 3 (13 % 5).
  qocMenuEntry* entry = palette.findEntryAt(node->id, hovered / rows, hovered % rows);
  if (!entry) return true;
  if (palette.isDisabled(node->id, entry->id)) return true;
  return runEntry(entry->id);
}

bool qowMenu::runEntry(int code) {
  const qowMenuAction* action = findAction(code);
  qocEditMgr* editor = qocEditMgr::instance();
  if (!action || !editor) return true;
  if (action->command) return action->command(*this, *editor);
  qocItemFactory* factory = qocItemFactory::instance();
  qocItem* item = factory ? factory->createFromText(action->text) : nullptr;
  if (!item) return true;
  editor->setInputItem(item);
  if (action->editTool) {
    if (qowMain* window = qowMain::instance()) window->applySwitch(kMenuEditToolSwitch, 1);
  }
  return true;
}

bool qowMenu::postCommand(WPARAM id, LPARAM value) {
  qowMain* window = qowMain::instance();
  if (window && window->hwnd) PostMessageA(window->hwnd, WM_COMMAND, id, value);
  return true;
}

qoPoint qowMenu::dropDownPosition(qoPoint barAt, int barClientHeight, int cellWidth, int column,
                                  int width, int height, int tallest, int desktopWidth,
                                  int desktopHeight) {
  // With the bar at x 100, cells 20 wide and column 3, the sheet starts at 100 + 60 + 8 = 168.
  qoPoint at(barAt.x + column * cellWidth + kMenuIconLeft, barAt.y + barClientHeight);
  if (at.x + width >= desktopWidth) at.x = desktopWidth - width;
  // The tallest sheet decides the side, this sheet's own height the place: bar at y 900 and 24
  // high, tallest 300, desktop 1080 gives 1224, so a 120-pixel sheet opens at 780.
  if (at.y + tallest >= desktopHeight) at.y = barAt.y - height;
  return at;
}

bool qowMenu::onMouseMove(int x, int y, int modifiers) {
  qoaMain* app = qoaMain::instance();
  if (!app || !hwnd) return true;
  qocMenu& palette = app->palette;
  qowMenuDropDown* sheet = app->symbolDropDown;
  if (sheet) sheet->redrawIfVisible();
  RECT client;
  GetClientRect(hwnd, &client);
  if (openNode && sheet && sheet->hwnd) {
    qoPoint sheetAt = sheet->position();
    qoPoint barAt = position();
    qoSize sheetSize = sheet->size();
    int dx = sheetAt.x - barAt.x, dy = sheetAt.y - barAt.y;
    if (dx <= x && x <= dx + sheetSize.width && dy <= y && y <= dy + sheetSize.height)
      return sheet->onMouseMove(x - dx, y - dy, modifiers);
    // Leaving the sheet drops the highlight, so a release outside it chooses nothing.
    if (palette.hoverCell >= 0) {
      palette.hoverCell = -1;
      sheet->redraw();
    }
    // Above or below the bar the open sheet stays.
    if (y < 0 || y >= client.bottom) return true;
  }
  int column = palette.root.columnAt(x - kMenuIconLeft);
  // Without this return every move along the same icon would hide the sheet and open it again.
  if (column == palette.openCategory) return true;
  qowMenuStatus("");
  palette.openCategory = column;
  redraw();
  // Cleared before the new category is known: over a gap the sheet then has nothing to draw and a
  // release nothing to run.
  openNode = nullptr;
  if (sheet && sheet->hwnd) sheet->hide();
  if (column < 0) return true;
  qocMenuNode* node = palette.categories.get(column);
  if (!node) return true;
  qowMenuStatus(node->name);
  openNode = node;
  int width = node->pictureWidth() + kMenuSheetMargin;
  int height = node->pictureHeight() + kMenuSheetMargin;
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  qoPoint at = dropDownPosition(position(), client.bottom, palette.root.cellSize.width, column,
                                width, height, palette.tallestPicture, desktop.right,
                                desktop.bottom);
  // Made when the first category opens and kept by the application, so later openings find it.
  if (!sheet) {
    sheet = new (std::nothrow) qowMenuDropDown();
    if (!sheet) {
      traceLog("E:%s:%d\n", kMenuTag, 810);
      return false;
    }
    app->symbolDropDown = sheet;
  }
  sheet->moveResize(at.x, at.y, width, height, true);
  if (sheet->hwnd) return sheet->show(SW_SHOWNA);
  if (!sheet->createTopLevel(instance, SW_SHOWNA)) {
    traceLog("E:%s:%d\n", kMenuTag, 810);
    return false;
  }
  return true;
}
