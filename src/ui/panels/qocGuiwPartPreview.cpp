/*
 * Draws a staff sample of a part off-screen and copies it into the dialog. bind stores a borrowed
 * settings pointer with the key and the display flag, and drawAt reads them at each paint, so
 * edited settings show at the next draw. Neither bind nor setTransposedDisplay asks for a repaint,
 * so that has to come from elsewhere.
 */
#include "qocGuiwPartPreview.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocPageRenderer.h"
#include "qocPartSettings.h"

static const COLORREF kPartPreviewPaper = RGB(0xF0, 0xF0, 0xF0);
static const COLORREF kPartPreviewInk = RGB(0, 0, 0);

qocGuiwPartPreview::qocGuiwPartPreview() : settings(nullptr), key(0), transposed(false) {
  rect.set(0, 0, 800, 480);
}

qocGuiwPartPreview::~qocGuiwPartPreview() {}

bool qocGuiwPartPreview::bind(const qocPartSettings* bound, int partKey, bool transposedDisplay) {
  settings = bound;
  key = partKey;
  transposed = transposedDisplay;
  return true;
}

bool qocGuiwPartPreview::setTransposedDisplay(bool on) {
  transposed = on;
  return true;
}

bool qocGuiwPartPreview::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || w <= 0 || h <= 0) return false;
  COLORREF paper = owner ? owner->colour(1) : kPartPreviewPaper;
  COLORREF ink = owner ? owner->colour(7) : kPartPreviewInk;
  // Filled before the later checks, so an unbound preview is a plain box and a failed one still
  // covers what stood there.
  draw->fillBox(x, y, w, h, paper, 0);
  if (!settings) return true;
  qocPageRenderer* renderer = qocPageRenderer::instance();
  qocEditMgr* editor = qocEditMgr::instance();
  qocDrawFontBase* font = editor ? editor->musicFont : nullptr;
  // Made at the box size only when it differs: the sample is redrawn on
  // every paint.
  if (!renderer || !font) return false;
  // After a paint at 300 x 120, another at that size reuses the surface; at 320 x 120 the width
  // differs and it is created anew.
  if ((surface.width() != w || surface.height() != h) && !surface.create(w, h)) return false;
  int afterClef = 0;
  int middle = 0;
  if (!renderer->drawPartPreview(&surface, afterClef, middle, settings->name, settings->staffKind,
                                 settings->clefCode, settings->clefPosition,
                                 settings->transposition, key, transposed, paper, ink, font)) {
    return false;
  }
  RECT whole = {0, 0, w, h};
  return draw->blitCopy(x, y, &surface, whole);
}
