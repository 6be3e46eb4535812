// The palette menu's pictures, in <stage>\system\menu-pull:
// "check.bmp" the check mark, "face.bmp" and "face-menu.bmp" the tiles
// behind an open category and behind the bar, and per created category
// "icon-%04d.bmp" (one 24 x 24 size, white ground) and its picture
// "menu-%04d.bmp" or "menu-%04d-classic.bmp": exactly its columns x rows
// cells of its cell size, white (the key colour) except where an entry's
// cell shows its symbol. Cells without an entry stay white, and every
// symbol keeps two pixels from its cell's edges.
#include <windows.h>

#include <cstdio>

#include "genInstall.h"
#include "qoBitmap.h"
#include "qocMenuContents.h"

static const int kIconSide = 24;
static const COLORREF kWhite = RGB(255, 255, 255);
static const COLORREF kInk = RGB(28, 32, 44);
static const COLORREF kAccent = RGB(40, 110, 190);
static const COLORREF kSoft = RGB(208, 220, 236);

// A note head with its stem; variant picks the value: 0 whole, 1 half,
// 2 quarter, more adds flags; odd rows of a second column add a dot.
static void note(qoBitmap& b, int x, int y, int w, int h, int variant, bool cross) {
  int headW = w / 3 < 10 ? w / 3 : 10;
  if (headW < 5) headW = 5;
  int headH = headW * 3 / 4;
  int hx = x + (w - headW) / 2 - 2;
  int hy = y + h - headH - 4;
  int value = variant % 7;
  if (cross) {
    b.line(hx, hy, hx + headW, hy + headH, kInk);
    b.line(hx, hy + headH, hx + headW, hy, kInk);
  } else if (value < 2) {
    b.ellipse(hx, hy, headW, headH, kInk);
  } else {
    b.fillEllipse(hx, hy, headW, headH, kInk);
  }
  if (value == 0) return;
  int stemX = hx + headW - 1;
  int top = y + 4;
  b.fillBox(stemX, top, 1, hy + headH / 2 - top, kInk, 0);
  for (int f = 0; f < value - 2 && f < 4; ++f)
    b.line(stemX, top + f * 3, stemX + 4, top + f * 3 + 4, kInk);
  if (variant >= 7) b.fillBox(hx + headW + 2, hy + headH / 2, 2, 2, kInk, 0);
}

// A rest: a block whose height grows with the variant.
static void rest(qoBitmap& b, int x, int y, int w, int h, int variant) {
  int bw = w / 3 < 4 ? 4 : w / 3;
  int bh = 3 + variant % 7 * 2;
  if (bh > h - 8) bh = h - 8;
  b.fillBox(x + (w - bw) / 2, y + (h - bh) / 2, bw, bh, kInk, 0);
  b.fillBox(x + (w - bw) / 2 - 1, y + (h - bh) / 2, bw + 2, 1, kAccent, 0);
}

// A group of notes under a beam with as many dots as the group's count.
static void tuplet(qoBitmap& b, int x, int y, int w, int h, int variant, int kind) {
  int count = 2 + variant % 6;
  int left = x + 4, right = x + w - 6;
  int baseY = y + h - 8;
  b.fillBox(left + 2, y + 8, right - left - 2, 2, kInk, 0);
  for (int i = 0; i < 2; ++i) {
    int nx = i == 0 ? left : right - 4;
    if (kind == 2) {
      b.fillBox(nx, baseY - 3, 5, 5, kInk, 0);
    } else if (kind == 1) {
      b.line(nx, baseY - 2, nx + 5, baseY + 3, kInk);
      b.line(nx, baseY + 3, nx + 5, baseY - 2, kInk);
    } else {
      b.fillEllipse(nx, baseY - 2, 6, 5, kInk);
    }
    b.fillBox(nx + 5, y + 8, 1, baseY - y - 7, kInk, 0);
  }
  for (int d = 0; d < count && 4 + d * 3 < w - 4; ++d) b.fillBox(x + 4 + d * 3, y + 3, 2, 2, kAccent, 0);
}

// A sign of sharps: crossed strokes, one more for each variant.
static void sharps(qoBitmap& b, int x, int y, int w, int h, int variant) {
  int count = 1 + variant % 7;
  int step = (w - 6) / (count > 4 ? 4 : count);
  if (step < 4) step = 4;
  for (int i = 0; i < count && i < 4; ++i) {
    int sx = x + 3 + i * step;
    int sy = y + 4 + (i % 2) * 3;
    b.fillBox(sx + 1, sy, 1, h - 12, kInk, 0);
    b.fillBox(sx + 3, sy, 1, h - 12, kInk, 0);
    b.fillBox(sx, sy + 3, 5, 1, kInk, 0);
    b.fillBox(sx, sy + h - 16 > sy + 4 ? sy + h - 16 : sy + 5, 5, 1, kInk, 0);
  }
}

// Any other symbol: a tile with a mark that differs per variant.
static void tile(qoBitmap& b, int x, int y, int w, int h, int variant) {
  b.fillBox(x + 2, y + 2, w - 4, h - 4, kSoft, 0);
  b.rectangle(x + 2, y + 2, w - 4, h - 4, kAccent);
  int bars = 1 + variant % 4;
  int barW = (w - 10) * (1 + variant / 4 % 3) / 3;
  for (int i = 0; i < bars; ++i) {
    int by = y + 5 + i * ((h - 10) / bars);
    b.fillBox(x + 5, by, barW > 1 ? barW : 1, 2, kInk, 0);
  }
}

static void symbol(qoBitmap& b, int category, int x, int y, int w, int h, int variant) {
  switch (category) {
    case 3101: note(b, x, y, w, h, variant, false); break;
    case 3102: rest(b, x, y, w, h, variant); break;
    case 3103: tuplet(b, x, y, w, h, variant, 0); break;
    case 3104: tuplet(b, x, y, w, h, variant, 1); break;
    case 3105: tuplet(b, x, y, w, h, variant, 2); break;
    case 3002:
    case 3100: sharps(b, x, y, w, h, variant); break;
    default: tile(b, x, y, w, h, variant); break;
  }
}

static bool writeCategory(qoStr folder, const qocMenuCategoryDesc& c,
                          const qocMenuEntryDesc* entries, int entryCount) {
  qoBitmap icon;
  if (!icon.create(kIconSide, kIconSide)) return false;
  icon.clear(kWhite);
  symbol(icon, c.id, 0, 0, kIconSide, kIconSide, c.id / 100 % 7);
  icon.rectangle(0, kIconSide - 3, kIconSide, 1, kAccent);
  if (!saveBitmap(icon, strFormat("%s\\icon-%04d.bmp", folder.text(), c.id))) return false;

  qoBitmap picture;
  if (!picture.create(c.columns * c.cellWidth, c.rows * c.cellHeight)) return false;
  picture.clear(kWhite);
  for (int i = 0; i < entryCount; ++i) {
    const qocMenuEntryDesc& e = entries[i];
    if (e.category != c.id) continue;
    symbol(picture, c.id, e.column * c.cellWidth, e.row * c.cellHeight, c.cellWidth, c.cellHeight,
           e.column * 7 + e.row);
  }
  const char* format = c.style == 2 ? "%s\\menu-%04d-classic.bmp" : "%s\\menu-%04d.bmp";
  return saveBitmap(picture, strFormat(format, folder.text(), c.id));
}

bool writePullMenu(qoStr stage) {
  qoStr folder = stage + "\\system\\menu-pull";
  if (!makeFolder(folder)) return false;

  qoBitmap check;
  if (!check.create(16, 16)) return false;
  check.clear(kWhite);
  for (int i = 0; i < 2; ++i) {
    check.line(3, 7 + i, 6, 10 + i, kInk);
    check.line(6, 10 + i, 12, 4 + i, kInk);
  }
  if (!saveBitmap(check, folder + "\\check.bmp")) return false;

  // Tiles: a faint diagonal grain behind the pictures, a light band behind
  // the bar.
  qoBitmap face;
  if (!face.create(16, 16)) return false;
  face.clear(RGB(244, 246, 250));
  for (int i = 0; i < 16; ++i) face.setPixel(i, (i + 8) % 16, RGB(232, 236, 244));
  if (!saveBitmap(face, folder + "\\face.bmp")) return false;
  qoBitmap barFace;
  if (!barFace.create(16, 16)) return false;
  barFace.clear(RGB(222, 226, 236));
  barFace.fillBox(0, 0, 16, 1, RGB(240, 242, 248), 0);
  if (!saveBitmap(barFace, folder + "\\face-menu.bmp")) return false;

  int categoryCount = 0, entryCount = 0;
  const qocMenuCategoryDesc* categories = qocMenuCategories(&categoryCount);
  const qocMenuEntryDesc* entries = qocMenuEntries(&entryCount);
  for (int i = 0; i < categoryCount; ++i)
    if (categories[i].style != 0 && !writeCategory(folder, categories[i], entries, entryCount))
      return false;
  return true;
}
