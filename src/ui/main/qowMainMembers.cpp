// The main window's member windows: creating them, the panes taking their
// preferred heights, and the two side panels at the right of the score.
#include <windows.h>

#include "qoaMain.h"
#include "qocGuiSkin.h"
#include "qocMainSw.h"
#include "qocSplitFrame.h"
#include "qocTransTools.h"
#include "qowMain.h"
#include "suRack.h"

bool qowMain::createMembers() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // The score screen first: pane 0 shows it.
  screen.createChild(instance, hwnd, 11);
  // The toolbox shows the transposition tools' panels of group 3.
  toolbox.setBuilder(qocTransTools::instance(), 3);
  suRack* rack = suRack::instance();
  suWs* station = rack ? &rack->workstation : nullptr;
  // The menu takes its sizes, music font and file mark before the palette exists.
  palette.initSizes();
  palette.createChild(instance, hwnd, 26);
  slotBar.createChild(instance, hwnd, 21);
  soundList.initPanel(station, qocGuiSkin::instance());
  soundList.createChild(instance, hwnd, 22);
  // The audio track window works on the workstation's own track.
  if (station) trackEditor.openTrack(this, station);
  analyser.setOwner(this, station);
  keyboard.createChild(instance, hwnd, 14);
  toolbox.createChild(instance, hwnd, 24);
  toolbox.rebuild();
  qocGuiSkin* skin = qocGuiSkin::instance();
  instSettings.attachSkin(skin ? &skin->darkStyle : nullptr, skin ? &skin->darkStyle : nullptr);
  instSettings.buildColumns();
  instSettings.createChild(instance, hwnd, 17);
  // The master panel draws the application's logo; it cannot see the
  // application object itself.
  qoaMain* app = qoaMain::instance();
  master.logo = app ? &app->logo : nullptr;
  master.createChild(instance, hwnd, 16);
  return true;
}

bool qowMain::destroyMembers() {
  // Its notes end while their target is still there.
  keyboard.model.deactivate();
  qoWin* children[] = {&screen,  &palette, &soundList,    &slotBar,
                       &keyboard, &toolbox, &master, &instSettings};
  for (qoWin* child : children)
    if (child->hwnd) child->destroyWindow();
  return true;
}

bool qowMain::layoutPanes() {
  int statusHeight = 0;
  if (status.hwnd()) {
    // The status window docks itself to the bottom on every size message.
    SendMessageA(status.hwnd(), WM_SIZE, 0, 0);
    RECT rect;
    if (GetWindowRect(status.hwnd(), &rect)) statusHeight = rect.bottom - rect.top;
  }
  const int width = clientSize.width;
  const struct {
    int paneId;
    int height;
  } heights[] = {
      {3, slotBar.preferredHeight(width)},
      {2, ready ? palette.preferredHeight() : 0},
      {5, ready ? keyboard.preferredHeight(width) : 0},
      {6, (!loading && ready) ? instSettings.panelHeight() : 0},
      {7, qowMaster::kHeight},
  };
  for (const auto& entry : heights)
    if (qocSplitFrame* pane = panes.findById(entry.paneId))
      pane->size = paneHasFace(entry.paneId) ? entry.height : 0;
  panes.layout(width, clientSize.height - statusHeight);

  placePaneWindow(7, master);
  // The strip's width follows the switches shown, which change without the
  // panel's size changing.
  if (master.hwnd) master.layout();
  placePaneWindow(3, slotBar);
  placePaneWindow(5, keyboard);
  placePaneWindow(6, instSettings);
  // A list grown past the top of the window gives up rows until it fits.
  qocSplitFrame* listPane = panes.findById(6);
  if (clientSize.height > 0 && !IsIconic(hwnd) && instSettings.hwnd && listPane &&
      listPane->shown && !listPane->iconized && listPane->extent.height > 0 &&
      instSettings.keepBelowTop())
    return layoutPanes();
  placePaneWindow(2, palette);
  layoutSidePanels();
  if (status.hwnd()) status.show();
  showPaneWindow(2, palette);
  showPaneWindow(6, instSettings);
  showPaneWindow(5, keyboard);
  showPaneWindow(3, slotBar);
  showPaneWindow(7, master);
  // The keyboard holds its preview sound open only while its pane shows.
  qocSplitFrame* keys = panes.findById(5);
  if (keyboard.hwnd && keys && keys->shown && !keys->iconized && keys->extent.height > 0)
    keyboard.model.activate();
  else
    keyboard.model.deactivate();

  qocSplitFrame* view = panes.findById(0);
  if (view && screen.hwnd) {
    screen.moveResize(view->position.x, view->position.y, view->extent.width, view->extent.height, true);
    screen.show(SW_SHOWNA);
  }
  return true;
}

bool qowMain::layoutSidePanels() {
  qocMainSw* switches = qocMainSw::instance();
  const bool toolboxOn = switches && switches->isOn(7) && ready;
  const bool listOn = switches && switches->isOn(11) && ready && !loading;
  if (!toolboxOn && toolbox.hwnd) toolbox.hide();
  if (!listOn && soundList.hwnd) soundList.hide();
  qocSplitFrame* view = panes.findById(0);
  if (!view) return true;
  const int paneHeight = view->extent.height;
  int available = clientSize.width;
  if (toolboxOn && toolbox.hwnd) {
    int width = toolbox.preferredWidth(paneHeight);
    placeSidePanel(toolbox, available - width, 0, width, paneHeight, true);
    available -= width;
    toolbox.hide();
    toolbox.show(SW_SHOWNA);
  }
  if (listOn && soundList.hwnd) {
    soundList.setInnerRect(qoRect(0, 0, soundList.preferredWidth(), paneHeight));
    soundList.layoutInner();
    qoRect inner = soundList.innerRect();
    placeSidePanel(soundList, available - inner.width, 0, inner.width, inner.height, true);
    available -= inner.width;
    soundList.hide();
    soundList.show(SW_SHOWNA);
  }
  view->extent.width = available;
  return true;
}

bool qowMain::paneHasFace(int paneId) {
  // The slot bar draws the rack (it wants no room while the rack is
  // inactive), the palette the user menu, the keyboard its keys, the
  // instrument list its rows, the main panel the switch strip.
  return paneId == 2 || paneId == 3 || paneId == 5 || paneId == 6 || paneId == 7;
}

bool qowMain::placePaneWindow(int paneId, qoWin& window) {
  qocSplitFrame* pane = panes.findById(paneId);
  if (!window.hwnd || !pane) return true;
  if (pane->shown && !pane->iconized && pane->extent.height > 0)
    window.moveResize(pane->position.x, pane->position.y, pane->extent.width, pane->extent.height, false);
  else if (IsWindowVisible(window.hwnd))
    window.hide();
  return true;
}

bool qowMain::placeSidePanel(qoWin& window, int left, int top, int width, int height, bool show) {
  if (!window.hwnd) return true;
  if (show)
    window.moveResize(left, top, width, height, false);
  else if (IsWindowVisible(window.hwnd))
    window.hide();
  return true;
}

bool qowMain::showPaneWindow(int paneId, qoWin& window) {
  qocSplitFrame* pane = panes.findById(paneId);
  if (!window.hwnd || !pane || !pane->shown || pane->iconized || pane->extent.height <= 0)
    return true;
  window.hide();
  window.show(SW_SHOWNA);
  return true;
}
