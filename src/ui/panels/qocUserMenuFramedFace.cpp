/*
 * Implements the separator cell that stands between the symbol cells of a group. setRect ignores
 * the offered width and stores its own, by which the group's layout then advances, and draw places
 * a frame inside that box with colours derived from the panel colour.
 */
#include "qocUserMenuFramedFace.h"

#include <windows.h>

#include <new>

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTrace.h"

static const char* const kFramedFaceTag = "qocUserMenuFramedFace";
static const int kFramedWidth = 8;
static const int kFramedShade = 50;
// The panel colour of a colour set is its base colour.
static const int kFramedPanelColour = 1;

qocUserMenuFramedFace::qocUserMenuFramedFace() : qocUserMenuFace(kFramed) {}

qocUserMenuFramedFace::~qocUserMenuFramedFace() {}

qocUserMenuFace* qocUserMenuFramedFace::clone() const {
  qocUserMenuFramedFace* copy = new (std::nothrow) qocUserMenuFramedFace();
  // The nothrow allocation gives null instead of an exception; the group's copyFrom leaves out a
  // cell whose clone is none.
  if (!copy) {
    traceLog("E:%s:%d\n", kFramedFaceTag, 1);
    return nullptr;
  }
  copy->copyFrom(this);
  return copy;
}

bool qocUserMenuFramedFace::setRect(int x, int y, int, int height, qocDrawFontBmp*) {
  rect.set(x, y, kFramedWidth, height);
  return true;
}

static int framedChannel(int value) {
  // Keeps a channel from wrapping in RGB: 230 + 50 = 280 would otherwise come out as 24.
  return value < 0 ? 0 : value > 255 ? 255 : value;
}

bool qocUserMenuFramedFace::draw(qoDraw* d, int ox, int oy, int, int, qocDrawFontBmp*,
                                 qoColorSet* colours) {
  if (!d) return true;
  COLORREF base = colours ? colours->colour(kFramedPanelColour) : RGB(128, 128, 128);
  int r = GetRValue(base), g = GetGValue(base), b = GetBValue(base);
  COLORREF light = RGB(framedChannel(r + kFramedShade), framedChannel(g + kFramedShade),
                       framedChannel(b + kFramedShade));
  COLORREF dark = RGB(framedChannel(r - kFramedShade), framedChannel(g - kFramedShade),
                      framedChannel(b - kFramedShade));
  // In a cell 30 high the frame is 4 wide and 22 high.
  d->frame3dColours(rect.x + ox + 2, rect.y + oy + 4, kFramedWidth - 4, rect.height - 8, 1, light,
                    dark);
  return true;
}
