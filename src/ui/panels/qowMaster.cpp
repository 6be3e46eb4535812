#include "qowMaster.h"

#include <windows.h>

#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoaSettings.h"
#include "qocDrawData.h"
#include "qocMainSw.h"

// The strip stands this far right of what is left of it.
static const int kMasterStripLead = 4;
static const int kMasterChildTop = 2;
// The logo keeps this far from the right edge.
static const int kMasterLogoRight = 4;
// Keyed copy (the second value is the drawing library's and unused by it).
static const int kMasterLogoMode = 100;
static const int kMasterLogoAmount = 50;
// Until the drawing data is loaded: its own defaults of the panel colours.
static const COLORREF kMasterPanelDefault = 0xF0F0F0;
static const COLORREF kMasterLineDefault = 0x505050;

qowMaster::qowMaster() {
  className = "qowMaster";
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  storedSize.set(900, 0);
}

qowMaster::~qowMaster() {}

bool qowMaster::onCreate() {
  qoWin::onCreate();
  HINSTANCE module = instance ? instance : GetModuleHandleA(nullptr);
  player.createChild(module, hwnd, kPlayerId);
  monitor.createChild(module, hwnd, kMonitorId);
  strip.createChild(module, hwnd, kStripId);
  return layout();
}

bool qowMaster::onDestroy() {
  if (player.hwnd) player.destroyWindow();
  if (monitor.hwnd) monitor.destroyWindow();
  if (strip.hwnd) strip.destroyWindow();
  return qoWin::onDestroy();
}

bool qowMaster::layout() {
  qoWin::layout();
  if (!strip.hwnd) return true;
  // The transport's width follows the outputs and options in use.
  player.buildElements();
  int x = placeChild(player, 0, 0);
  x = placeChild(monitor, x, 0);
  qocMainSw* model = qocMainSw::instance();
  int width = model ? model->layout(clientSize.height, qowMainSw::kMargin, qowMainSw::kMargin) : 0;
  strip.storedSize.set(width, strip.storedSize.height);
  placeChild(strip, x + kMasterStripLead, 0);
  // A move to the same size sends no size message: the switches take the
  // strip's own height here.
  strip.layout();
  return redraw();
}

int qowMaster::placeChild(qoWin& child, int x, int gap) {
  const int width = child.storedSize.width;
  if (child.hwnd) child.moveResize(x, kMasterChildTop, width, clientSize.height - kMasterChildTop, true);
  return x + width + gap;
}

bool qowMaster::logoFits() {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings || !settings->showLogo || !logo || logo->width() <= 0) return false;
  const int x = clientSize.width - logo->width() - kMasterLogoRight;
  return x >= strip.storedPosition.x + strip.storedSize.width;
}

bool qowMaster::onDraw(qoDrawView& view) {
  // The drawing data's colours 8 and 9 are the master panel's and its line.
  qocDrawData* data = qocDrawData::instance();
  view.fill(data ? data->colour8 : kMasterPanelDefault, 0);
  view.fillBox(0, 0, clientSize.width, 1, data ? data->colour9 : kMasterLineDefault, 0);
  if (logoFits())
    view.blitAll(clientSize.width - logo->width() - kMasterLogoRight, clientSize.height - logo->height(), logo,
                 kMasterLogoMode, kMasterLogoAmount, 0);
  return true;
}

bool qowMaster::redrawIfVisible() {
  qoWin::redrawIfVisible();
  player.redrawIfVisible();
  monitor.redrawIfVisible();
  return true;
}

bool qowMaster::onCommand(WPARAM, LPARAM) {
  return true;
}
