#include "qowMenuDropDown.h"

#include "qoDrawView.h"
#include "qoaMain.h"
#include "qocMenu.h"
#include "qowMenu.h"

// The sheet stands inside a 4-pixel frame.
static const int kMenuDropDownInset = 4;

qowMenuDropDown::qowMenuDropDown() {
  className = "qowMenuDropDown";
  title = "ﾒﾆｭｰ";
  style = WS_POPUP;
  exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  visibleOnly = true;
}

qowMenuDropDown::~qowMenuDropDown() {
  if (hwnd) destroyWindow();
}

bool qowMenuDropDown::onDestroy() {
  return qoWin::onDestroy();
}

// The bar's open category, when the bar is there.
static qocMenuNode* qowMenuDropDownOpenNode(qoaMain* app) {
  return app && app->symbolMenu ? app->symbolMenu->openNode : nullptr;
}

bool qowMenuDropDown::onDraw(qoDrawView& view) {
  qoaMain* app = qoaMain::instance();
  qocMenuNode* node = qowMenuDropDownOpenNode(app);
  if (!node || !view.target()) return true;
  RECT client;
  GetClientRect(hwnd, &client);
  return app->palette.drawOpenCategory(view.target(), kMenuDropDownInset, kMenuDropDownInset,
                                       client.right, client.bottom, node,
                                       app->palette.hoverCell);
}

bool qowMenuDropDown::onMouseMove(int x, int y, int) {
  qoaMain* app = qoaMain::instance();
  qocMenuNode* node = qowMenuDropDownOpenNode(app);
  if (!node || node->cellSize.width <= 0 || node->cellSize.height <= 0) return true;
  int column = (x - kMenuDropDownInset) / node->cellSize.width;
  int row = (y - kMenuDropDownInset) / node->cellSize.height;
  int columns = node->grid.width, rows = node->grid.height;
  int index = -1;
  // Division truncates towards zero: the frame's pixels left of and above
  // the first cell still count as its column and row.
  if (column >= 0 && column < columns && row >= 0 && row < rows) index = row + column * rows;
  if (index == app->palette.hoverCell) return true;
  app->palette.hoverCell = index;
  return redraw();
}
