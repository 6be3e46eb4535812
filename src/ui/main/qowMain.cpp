#include "qowMain.h"

#include "qocMainSw.h"
#include "qocShortcutKeys.h"
#include "qocSplitFrame.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"

static qowMain* g_mainWindow = nullptr;

namespace {

struct PaneEntry {
  int id;
  const char* name;
  int size;
};

// Below the score view, top to bottom; none is sizable or iconisable.
const PaneEntry kPanes[] = {
    {2, "ﾒﾆｭｰ", 30}, {6, "楽器設定ﾘｽﾄ", 82}, {5, "ｷｰﾎﾞｰﾄﾞ", 82}, {3, "ｽﾛｯﾄ", 32}, {7, "ﾒｲﾝﾊﾟﾈﾙ", 44},
};

}  // namespace

qowMain::qowMain() : paramHost(*this) {
  // The score view's pane carries the window's name.
  panes.addFrame(0, title, 0, false, false);
  for (const PaneEntry& pane : kPanes) panes.addFrame(pane.id, pane.name, pane.size, false, false);
}

qowMain::~qowMain() {
  if (g_mainWindow == this) g_mainWindow = nullptr;
  qocScoreView::uninstall(this);
  qocItemParamHost::uninstall(&paramHost);
  qocTemperColouringHost::uninstall(this);
}

bool qowMain::redrawScore() {
  return screen.redrawIfVisible();
}

qoWin* qowMain::ownerWindow() {
  return this;
}

bool qowMain::showMessage(qoStr text) {
  messageLine = text;
  return true;
}

bool qowMain::onKeyDown(uint8_t virtualKey) {
  if (qocShortcutKeys* keys = qocShortcutKeys::instance()) keys->handleKey(virtualKey);
  return true;
}

bool qowMain::onKeyUp(uint8_t virtualKey) {
  if (qocShortcutKeys* keys = qocShortcutKeys::instance()) keys->keyReleased(virtualKey);
  return true;
}

bool qowMain::layout() {
  qoWin::layout();
  panes.layout(clientSize.width, clientSize.height);
  qocSplitFrame* view = panes.findById(0);
  if (view && screen.hwnd)
    screen.moveResize(view->position.x, view->position.y, view->extent.width, view->extent.height, true);
  return true;
}

bool qowMain::applySwitch(int id, int value) {
  qocMainSw* switches = qocMainSw::instance();
  if (switches) switches->setOn(id, value != 0);
  return true;
}

bool qowMain::giveColouring(qofDocWriter* writer) {
  if (writer) writer->colouring.copyFrom(temperColouring);
  return true;
}

bool qowMain::takeColouring(qofDocReader* reader) {
  if (reader) temperColouring.copyFrom(reader->colouring);
  return true;
}

qowMain* qowMain::instance() {
  return g_mainWindow;
}

qowMain* qowMain::setInstance(qowMain* window) {
  qowMain* before = g_mainWindow;
  g_mainWindow = window;
  qocScoreView::install(window);
  qocMainSwHost::setInstance(window);
  qocItemParamHost::install(window ? &window->paramHost : nullptr);
  qocTemperColouringHost::install(window);
  return before;
}
