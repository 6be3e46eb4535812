/*
 * Draws level meters out of one skin picture: the unlit part first, then a lit strip over it whose
 * length follows the level, or the over part alone once the over flag is set. Both classes ask
 * their virtual litLength for that length, and both answers come from one shared function.
 */
#include "qowSkinStereoMeter.h"

#include <cmath>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qocGuiSkin.h"

int qowSkinMeterLitLength(int length, double level) {
  // The negation turns NaN away as well as zero and negative levels.
  if (!(level > 0)) return 0;
  // With length 100 and level 0.001 (-30 dB) this is 100 x 66 / 96 = 68, which the last line cuts
  // to 66.
  double n = std::trunc(length * (10.0 * std::log10(level) + 96.0) / 96.0);
  if (n <= 0) return 0;
  // Compared as a double, so an infinite level never reaches the cast to int.
  if (n > length) return length;
  int lit = (int)n;
  return lit - lit % 3;
}

// ---- qowSkinStereoMeter ----

qowSkinStereoMeter::qowSkinStereoMeter() : levelA(0), levelB(0), overA(false), overB(false) {
  kind = 50;
}

int qowSkinStereoMeter::litLength(int length, double level) {
  return qowSkinMeterLitLength(length, level);
}

bool qowSkinStereoMeter::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  qoBitmap* p = owner ? qocGuiSkin::slot(*owner, 38) : nullptr;
  if (!draw || !p) return false;
  int len = p->width(), d = p->height() / 3;
  // Two thirds of the picture's height are centred: with a height of 30 and h of 40 the bars lie
  // at y + 11, 9 rows high, and at y + 20, 10 rows high.
  int bx = x + (w - len) / 2, by = y + (h - 2 * d) / 2;
  struct {
    int y, height;
    double level;
    bool over;
  } bars[2] = {{by + 1, d - 1, levelA, overA}, {by + d, d, levelB, overB}};
  for (const auto& bar : bars) {
    if (bar.height <= 0) continue;
    if (bar.over) {
      draw->blit(bx, bar.y, p, 0, 2 * d, len, bar.height, 0, 100, 0);
      continue;
    }
    draw->blit(bx, bar.y, p, 0, d, len, bar.height, 0, 100, 0);
    int lit = litLength(len, bar.level);
    if (lit > 0) draw->blit(bx, bar.y, p, 0, 0, lit, bar.height, 0, 100, 0);
  }
  return true;
}

bool qowSkinStereoMeter::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinStereoMeter* o = dynamic_cast<const qowSkinStereoMeter*>(other);
  if (o) {
    levelA = o->levelA;
    levelB = o->levelB;
    overA = o->overA;
    overB = o->overB;
  }
  return true;
}

bool qowSkinStereoMeter::reset() {
  levelA = levelB = 0;
  overA = overB = false;
  return true;
}

// ---- qowSkinVerticalMeter ----

qowSkinVerticalMeter::qowSkinVerticalMeter() : level(0), over(false) { kind = 51; }

int qowSkinVerticalMeter::litLength(int length, double x) {
  return qowSkinMeterLitLength(length, x);
}

bool qowSkinVerticalMeter::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  qoBitmap* p = owner ? qocGuiSkin::slot(*owner, 39) : nullptr;
  if (!draw || !p) return false;
  int c = p->width() / 3, ph = p->height();
  int bx = x + (w - c) / 2, by = y + (h - ph) / 2;
  if (over) return draw->blit(bx, by, p, 2 * c, 0, c, ph, 0, 100, 0);
  draw->blit(bx, by, p, c, 0, c, ph, 0, 100, 0);
  int n = litLength(ph, level);
  // The lit part grows upwards; the same offset in picture and target aligns it with the unlit
  // part.
  if (n > 0) draw->blit(bx, by + ph - n, p, 0, ph - n, c, n, 0, 100, 0);
  return true;
}

bool qowSkinVerticalMeter::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinVerticalMeter* o = dynamic_cast<const qowSkinVerticalMeter*>(other);
  if (o) {
    level = o->level;
    over = o->over;
  }
  return true;
}

bool qowSkinVerticalMeter::reset() {
  level = 0;
  over = false;
  return true;
}
