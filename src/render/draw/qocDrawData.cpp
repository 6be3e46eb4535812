#include "qocDrawData.h"

#include <new>

#include "qoDraw.h"
#include "qoTrace.h"

static qocDrawData* g_drawData = nullptr;

// A missing picture leaves its bitmap without pixels; blitting it would
// clip to nothing anyway, but a null one would log a failed blit.
static bool hasPixels(qoBitmap* bitmap) {
  return bitmap && bitmap->pixels() && bitmap->width() > 0 && bitmap->height() > 0;
}

qocDrawData::qocDrawData()
    : pageColour(0xFFFFFF),
      inkColour(0x000000),
      printControlColour(0x508000),
      lineColour(0x000000),
      selectionColour(0xFF6464),
      markColour(0x0000FF),
      markColour2(0x0000FF),
      colour8(0xF0F0F0),
      colour9(0x505050),
      colour10(0xB4B4B4),
      colour11(0x000000),
      colour12(0xC8FFF0),
      colour13(0x8EDBCC),
      colour14(0x206456),
      buttonFace(GetSysColor(COLOR_BTNFACE)),
      buttonHighlight(GetSysColor(COLOR_BTNHIGHLIGHT)),
      buttonShadow(GetSysColor(COLOR_BTNSHADOW)),
      colour15(0xFFE6D2),
      shadeFactor(0.0) {}

qocDrawData::~qocDrawData() {}

bool qocDrawData::loadBitmap(qoBitmap* bitmap, qoStr folder, qoStr name) {
  if (!bitmap || !bitmap->loadFile(folder + "\\" + name)) {
    traceLog("E:%s:%d\n", "qocDrawData", 72);
    return false;
  }
  return true;
}

bool qocDrawData::load(qoStr folder) {
  // Every file is tried so that one missing picture costs only itself; the
  // answer still tells the start-up that something is missing.
  bool ok = loadBitmap(&graphIcons, folder, "graph-icon.bmp");
  ok = loadBitmap(&graphSelector, folder, "graph-selector.bmp") && ok;
  ok = loadBitmap(&itemMarker, folder, "item-marker.bmp") && ok;
  setShade(1.0);
  return ok;
}

bool qocDrawData::release() {
  return true;
}

bool qocDrawData::setShade(double factor) {
  shadeFactor = factor;
  double grey = 255.0 - factor * 255.0;
  // Limited before the conversion, which is undefined outside int (and
  // for a NaN, which falls to black here).
  if (!(grey > 0.0)) grey = 0.0;
  if (grey > 255.0) grey = 255.0;
  int level = static_cast<int>(grey);
  lineColour = RGB(level, level, level);
  return true;
}

bool qocDrawData::drawGraphIcon(qoDraw* d, int x, int y, int w, int h, int icon) {
  if (!d || !hasPixels(&graphIcons)) return true;
  d->blit(x + (w - 32) / 2, y + (h - 32) / 2, &graphIcons, 32 * (icon / 16), 32 * (icon % 16), 32,
          32, 100, 100, 0);
  return true;
}

bool qocDrawData::drawItemMarker(qoDraw* d, int x, int y, COLORREF colour) {
  if (!d || !hasPixels(&itemMarker)) return true;
  int w = itemMarker.width(), h = itemMarker.height();
  d->blit(x - w, y - h / 2, &itemMarker, 0, 0, w, h, 105, 100, static_cast<int>(colour));
  return true;
}

bool qocDrawData::drawLampPair(qoDraw* d, int x, int y, int w, int h, qoBitmap* base,
                               qoBitmap* lamp, bool lit) {
  if (!d) return true;
  if (hasPixels(base)) d->blitCentred(x, y, w, h, base, 100);
  if (lit && hasPixels(lamp)) d->blitCentred(x, y, w, h, lamp, 2);
  return true;
}

qocDrawData* qocDrawData::instance() {
  return g_drawData;
}

bool qocDrawData::createGlobal() {
  destroyGlobal();
  g_drawData = new (std::nothrow) qocDrawData();
  return g_drawData != nullptr;
}

bool qocDrawData::destroyGlobal() {
  delete g_drawData;
  g_drawData = nullptr;
  return true;
}
