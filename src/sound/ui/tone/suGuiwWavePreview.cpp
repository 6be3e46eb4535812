#include "suGuiwWavePreview.h"

#include <cmath>
#include <cstdint>

#include "qoColorSet.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "suBasicWaveGen.h"

namespace {
const char* const kWavePreviewTag = "suGuiwWavePreview";
}  // namespace

suGuiwWavePreview::suGuiwWavePreview() : wave(nullptr), surfaceMade(false) {}

suGuiwWavePreview::~suGuiwWavePreview() {}

bool suGuiwWavePreview::onLayout() {
  rebuildPreview();
  return true;
}

bool suGuiwWavePreview::drawAt(qoDraw* draw, int x, int y, int, int) {
  if (!draw || !surfaceMade) return false;
  const RECT whole = {0, 0, surface.width(), surface.height()};
  return draw->blitCopy(x, y, &surface, whole);
}

bool suGuiwWavePreview::setWave(suBasicWaveGen* value) {
  wave = value;
  return true;
}

bool suGuiwWavePreview::rebuildPreview() {
  const int W = rect.width;
  const int H = rect.height;
  surfaceMade = false;
  // A control without area (not yet placed, or hidden) has nothing to show.
  if (W <= 0 || H <= 0) return false;
  surfaceMade = surface.create(W, H);
  if (!surfaceMade) {
    traceLog("E:%s:%d\n", kWavePreviewTag, __LINE__);
    return false;
  }
  static qoColorSet fallback;
  const qoColorSet& colours = owner ? *owner : fallback;
  const COLORREF face = (COLORREF)colorAddClamped(colours.sound.background, 20);
  const COLORREF cross = (COLORREF)colorAddClamped(face, 40);
  surface.fillBox(0, 0, W, H, face, 0);
  surface.dashedLine(W / 2, 0, W / 2, H - 1, cross, 4, 4);
  surface.dashedLine(0, H / 2, W - 1, H / 2, cross, 4, 4);
  if (!wave || !wave->table.data) return false;
  // The array's own length: a stored table length the table was not built
  // for would read past its end.
  const int64_t n = wave->table.count;
  if (n <= 0) return true;
  const int m = kMargin;
  const int a = (H - 2 * m) / 2;
  const int c = m + a;
  const int s = W - (2 * m + 1);
  int px = m, py = c;
  // Nine pixels or fewer leave no steps: the first point alone, never a
  // division by a step count of 0.
  const int last = s > 0 ? s : 0;
  for (int i = 0; i <= last; ++i) {
    const int64_t index = s > 0 ? n * i / s : 0;
    const double v = index >= 0 && index < n ? wave->table.data[index] : 0.0;
    const int x = m + i;
    const int y = c - (int)std::trunc(a * v);
    surface.line(px, py, x, y, colours.sound.curve);
    px = x;
    py = y;
  }
  return true;
}
