#include "qowMain.h"

#include <windows.h>

#include "qoTrace.h"
#include "qoaPath.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocFile.h"
#include "qocMainSw.h"
#include "qocMainSwItem.h"
#include "qocPlayKeyboard.h"
#include "qocScore.h"
#include "qocShortcutKeys.h"
#include "qocSplitFrame.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qofKeyboardSettings.h"
#include "qowMainSettingsLink.h"
#include "qofStartupLayout.h"
#include "suRack.h"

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

qowMain::qowMain() : paramHost(*this), editHost(*this) {
  // The score view's pane carries the window's name.
  panes.addFrame(0, title, 0, false, false);
  for (const PaneEntry& pane : kPanes) panes.addFrame(pane.id, pane.name, pane.size, false, false);
  // The pane's keyboard offers its lock button; link to target is the
  // model's own default.
  keyboard.model.lockButton = true;
  keyboard.model.setMode(1);
}

qowMain::~qowMain() {
  if (g_mainWindow == this) g_mainWindow = nullptr;
  // The rack outlives the window: it must not keep the note entry.
  suRack* rack = suRack::instance();
  if (rack && rack->noteEntry == &noteEntry) rack->noteEntry = nullptr;
  // The port's thread must be done with the note entry before the panes
  // it shows keys on go.
  noteEntry.detach();
  noteEntry.keyboard = nullptr;
  noteEntry.screen = nullptr;
  qocScoreView::uninstall(this);
  qocItemParamHost::uninstall(&paramHost);
  qocEditHost::uninstall(&editHost);
  qocTemperColouringHost::uninstall(this);
  qocPlayKeyboard::uninstall(&keyboard.model);
  qofKeyboardSettings::uninstall(&keyboard.model);
  qowMainSettingsLink::uninstallFor(this);
  qocMuiMainWindow::uninstall(this);
  qocWaveExportHost::uninstall(this);
  qocTransHost::uninstall(this);
}

bool qowMain::redrawScore() {
  return screen.redrawIfVisible();
}

bool qowMain::cancelDrags() {
  return screen.cancelDrags();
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

bool qowMain::applySwitch(int id, int value) {
  qocMainSw* switches = qocMainSw::instance();
  // Switch 1 is the MIDI setup lamp: turning it on while it does not show
  // on runs the setup.
  if (id == 1 && switches) {
    qocMainSwItem* lamp = switches->findById(1);
    const bool shownOn = lamp ? lamp->shownOn() : switches->isOn(1);
    if (!shownOn) {
      if (qoaMain* app = qoaMain::instance()) app->playWithSetup();
    }
  }
  if (switches) switches->setOn(id, value != 0);
  master.strip.redrawIfVisible();
  return switchChanged(id);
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
  qocEditHost::install(window ? &window->editHost : nullptr);
  qocTemperColouringHost::install(window);
  // Playback presses and releases the pane keyboard's keys.
  qocPlayKeyboard::install(window ? &window->keyboard.model : nullptr);
  // The settings container stores the pane keyboard's flag and assignments.
  qofKeyboardSettings::install(window ? &window->keyboard.model : nullptr);
  // It also stores the toolbox's groups, the switches and the analyser.
  qowMainSettingsLink::installFor(window);
  // The sound side's host reaches the window's panels through it.
  qocMuiMainWindow::install(window);
  // The WAVE export greys and redraws the window around its render.
  qocWaveExportHost::install(window);
  // A transposition from the toolbox runs this window's follow-up.
  qocTransHost::install(window);
  return before;
}

static const char* const kMainWindowTag = "qowMain";

// "startup.dat" in the configuration folder; empty without a path service.
static qoStr startupFile() {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->configFolder() + "\\startup.dat" : qoStr("");
}

bool qowMain::loadStartupState() {
  placement = qofWindowPlacement();
  qoStr path = startupFile();
  qofStartupReader reader;
  // Any failure (no file yet, a damaged one) opens with the default placement.
  if (path.length() == 0 || reader.read(path, placement) != 0) placement = qofWindowPlacement();
  startMaximised = placement.maximized != 0;
  storedPosition.x = placement.left < 0 ? CW_USEDEFAULT : placement.left;
  storedPosition.y = placement.top < 0 ? CW_USEDEFAULT : placement.top;
  storedSize.width = placement.width > 0 ? placement.width : 800;
  storedSize.height = placement.height > 0 ? placement.height : 600;
  return true;
}

bool qowMain::refreshPlacement() {
  // A minimized window keeps the placement it had; a maximized one keeps
  // the size and place from before it was maximized.
  if (!hwnd || IsIconic(hwnd)) return true;
  if (IsZoomed(hwnd)) {
    placement.maximized = 1;
    return true;
  }
  RECT rect;
  if (!GetWindowRect(hwnd, &rect)) return true;
  placement.left = rect.left;
  placement.top = rect.top;
  placement.width = rect.right - rect.left;
  placement.height = rect.bottom - rect.top;
  placement.maximized = 0;
  return true;
}

bool qowMain::saveStartupState() {
  refreshPlacement();
  qoStr path = startupFile();
  if (path.length() == 0) return true;
  qofStartupWriter writer;
  // A placement that could not be written costs only the next start's
  // window position; the old file stays.
  if (writer.write(path, placement) != 0) traceLog("E:%s:%d\n", kMainWindowTag, 3);
  return true;
}

bool qowMain::applyStartupSettings() {
  // The tool windows open where they were left in the last run.
  if (settings)
    settings->applyWindowPositions(cursorWindow.storedPosition, itemEditWindow.storedPosition,
                                   chordDialog.storedPosition);
  return true;
}

bool qowMain::fillRecentFilesMenu() {
  qoaMain* app = qoaMain::instance();
  if (app && recentMenu.hmenu()) app->fillHistoryMenu(recentMenu.hmenu());
  return true;
}

bool qowMain::newScore(qoStr path, int folderKind, bool resetTitle) {
  (void)folderKind;
  qocScore* score = qocScore::instance();
  if (score) score->resetAll();
  qoaMain* app = qoaMain::instance();
  if (app && resetTitle) {
    app->setDocumentTitle(path, false);
    if (hwnd) SetWindowTextA(hwnd, app->title.text());
    title = app->title;
  }
  return true;
}

bool qowMain::onDestroy() {
  // The window's last placement, while it still has one.
  refreshPlacement();
  destroyMembers();
  qoWin::onDestroy();
  if (qoaMain* app = qoaMain::instance()) app->quitFlag = true;
  return true;
}
