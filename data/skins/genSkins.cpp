// Draws the control skin images of the program's image folder:
//   gen_skins.exe <stage folder>   writes <stage>\system\image\ctr-*.bmp
//                                  (with the symbol edit window's page tabs)
//                                  and the interface bitmap store's images
//                                  and the score screen's shared pictures,
//                                  and the mixer slot bar's pictures,
//                                  and <stage>\system\mui\*.bmp (the sound
//                                  source's interface pictures)
//
// The layouts are the ones qoCtrlSkin reads: the key colour (left out when
// drawn) is the colour of pixel (0, 0); two-state images stack their states,
// the upper half being the "on" state (checked, selected, pressed); strips
// stack square cells; the icon sheet has 16 x 16 cells, 16 a row; the knob
// scale strip has one square cell per knob position 0..18; bars have the
// empty bar in the upper half and the full bar in the lower half.
#include <windows.h>

#include <cmath>
#include <cstdio>

#include "genPictures.h"
#include "genDrawData.h"
#include "genMui.h"
#include "genSlot.h"
#include "genStore.h"
#include "qoBitmap.h"
#include "qoStr.h"

static const COLORREF kKey = RGB(255, 0, 255);
static const COLORREF kInk = RGB(32, 32, 32);
static const COLORREF kEdge = RGB(96, 96, 96);
static const COLORREF kWhite = RGB(255, 255, 255);

static const double kPi = 3.14159265358979323846;

// Sizes the drawn controls are laid out for.
static const int kBoxSide = 14;    // check boxes and radio buttons
static const int kKnobSide = 24;   // knobs: the number box keeps 24 pixels
static const int kKnobCells = 19;  // knob positions 0..18
static const int kBarWidth = 64;
static const int kBarHalf = 5;

// A new image cleared to its key colour, which pixel (0, 0) keeps.
static bool blank(qoBitmap& image, int width, int height, COLORREF key) {
  if (!image.create(width, height)) return false;
  image.clear(key);
  return true;
}

// Every pixel whose centre lies within radius r of (cx, cy): a round shape
// with no stray pixels, the same on every run.
static void disc(qoBitmap& image, double cx, double cy, double r, COLORREF colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) image.setPixel(x, y, colour);
    }
}

// The pixels between radius r1 and r2 around (cx, cy), within rows y0..y1.
static void ring(qoBitmap& image, double cx, double cy, double r1, double r2, int y0, int y1,
                 COLORREF colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < image.width(); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d2 = dx * dx + dy * dy;
      if (d2 >= r1 * r1 && d2 <= r2 * r2) image.setPixel(x, y, colour);
    }
}

// The corners of a w x h block at (x, y) in the key colour: rounded ends.
static void roundCorners(qoBitmap& image, int x, int y, int w, int h, COLORREF key) {
  image.setPixel(x, y, key);
  image.setPixel(x + w - 1, y, key);
  image.setPixel(x, y + h - 1, key);
  image.setPixel(x + w - 1, y + h - 1, key);
}

static void checkMark(qoBitmap& image, int x, int y, COLORREF colour) {
  // Two strokes, doubled for weight: down to the vertex, then up right.
  for (int i = 0; i < 2; ++i) {
    image.line(x, y + 3 + i, x + 2, y + 5 + i, colour);
    image.line(x + 2, y + 5 + i, x + 6, y + 1 + i, colour);
  }
}

// Check box: a white box with a grey edge; the upper state holds the mark.
static bool drawCheck(qoBitmap& image) {
  if (!blank(image, kBoxSide, 2 * kBoxSide, kKey)) return false;
  for (int state = 0; state < 2; ++state) {
    int top = state * kBoxSide;
    image.fillBox(1, top + 1, 12, 12, kWhite, 0);
    image.rectangle(1, top + 1, 12, 12, kEdge);
    if (state == 0) checkMark(image, 3, top + 3, kInk);
  }
  return true;
}

// Radio button: a white disc with a grey edge; the upper state has the dot.
static bool drawRadio(qoBitmap& image) {
  if (!blank(image, kBoxSide, 2 * kBoxSide, kKey)) return false;
  for (int state = 0; state < 2; ++state) {
    int top = state * kBoxSide;
    ring(image, 7, top + 7, 0, 6, top, top + kBoxSide - 1, kWhite);
    ring(image, 7, top + 7, 5.2, 6.2, top, top + kBoxSide - 1, kEdge);
    if (state == 0) ring(image, 7, top + 7, 0, 2.6, top, top + kBoxSide - 1, kInk);
  }
  return true;
}

// The drop button of table cells and choice fields: a 16 x 16 face with a
// down arrow; upper half pressed (sunken), lower half raised.
static bool drawTable(qoBitmap& image) {
  if (!blank(image, 16, 32, kKey)) return false;
  for (int state = 0; state < 2; ++state) {
    int top = state * 16;
    bool pressed = state == 0;
    image.fillBox(0, top, 16, 16, pressed ? RGB(200, 200, 200) : RGB(228, 228, 228), 0);
    COLORREF light = pressed ? RGB(120, 120, 120) : kWhite;
    COLORREF dark = pressed ? kWhite : RGB(120, 120, 120);
    image.fillBox(0, top, 16, 1, light, 0);
    image.fillBox(0, top, 1, 16, light, 0);
    image.fillBox(0, top + 15, 16, 1, dark, 0);
    image.fillBox(15, top, 1, 16, dark, 0);
    int shift = pressed ? 1 : 0;
    for (int i = 0; i < 4; ++i)
      image.fillBox(4 + i + shift, top + 6 + i + shift, 7 - 2 * i, 1, kInk, 0);
    roundCorners(image, 0, top, 16, 16, kKey);
  }
  return true;
}

// The check mark of table cells, black on a white key: keyed or drawn as a
// silhouette in any colour.
static bool drawTableCheck(qoBitmap& image) {
  if (!blank(image, 12, 12, kWhite)) return false;
  checkMark(image, 2, 2, RGB(0, 0, 0));
  return true;
}

// Sixteen plain symbols in two rows (the second row in a second colour), so
// that every cell is told apart at a glance.
static void drawSymbol(qoBitmap& image, int index, int left, int top, COLORREF colour) {
  double cx = left + 8, cy = top + 8;
  switch (index % 8) {
    case 0:  // a filled circle
      disc(image, cx, cy, 5, colour);
      break;
    case 1:  // a filled square
      image.fillBox(left + 3, top + 3, 10, 10, colour, 0);
      break;
    case 2: {  // a triangle pointing up
      int points[6] = {8, 2, 14, 13, 2, 13};
      image.fillPolygon(left, top, points, 3, colour);
      break;
    }
    case 3: {  // a triangle pointing down
      int points[6] = {2, 3, 14, 3, 8, 14};
      image.fillPolygon(left, top, points, 3, colour);
      break;
    }
    case 4:  // a plus
      image.fillBox(left + 7, top + 2, 2, 12, colour, 0);
      image.fillBox(left + 2, top + 7, 12, 2, colour, 0);
      break;
    case 5:  // a minus
      image.fillBox(left + 2, top + 7, 12, 2, colour, 0);
      break;
    case 6: {  // a diamond
      int points[8] = {8, 1, 15, 8, 8, 15, 1, 8};
      image.fillPolygon(left, top, points, 4, colour);
      break;
    }
    default:  // a note: head and stem
      disc(image, left + 6, top + 12, 3, colour);
      image.fillBox(left + 8, top + 2, 1, 10, colour, 0);
      break;
  }
}

static bool drawIcons(qoBitmap& image) {
  if (!blank(image, 256, 32, kKey)) return false;
  static const COLORREF colours[4] = {RGB(40, 90, 170), RGB(40, 140, 60), RGB(170, 70, 40),
                                      RGB(90, 90, 90)};
  for (int i = 0; i < 32; ++i)
    drawSymbol(image, i, i % 16 * 16, i / 16 * 16, colours[(i / 8) % 4]);
  return true;
}

// The lamp added over a lit icon: a soft warm glow on black, which adds
// nothing.
static bool drawIconLamp(qoBitmap& image) {
  if (!blank(image, 16, 16, RGB(0, 0, 0))) return false;
  disc(image, 8, 8, 7, RGB(40, 30, 0));
  disc(image, 8, 8, 5, RGB(80, 60, 0));
  disc(image, 8, 8, 3, RGB(120, 90, 10));
  return true;
}

// Knob face: a light grey disc with a lighter top.
static bool drawKnobFace(qoBitmap& image) {
  if (!blank(image, kKnobSide, kKnobSide, kKey)) return false;
  disc(image, 12, 12, 11, RGB(206, 206, 206));
  ring(image, 12, 12, 0, 9, 2, 11, RGB(222, 222, 222));
  disc(image, 12, 12, 6, RGB(214, 214, 214));
  return true;
}

// Knob background of dark panels: a mid grey, so that the burned pointer
// still shows dark on it.
static bool drawKnobBack(qoBitmap& image) {
  if (!blank(image, kKnobSide, kKnobSide, kKey)) return false;
  disc(image, 12, 12, 11, RGB(118, 120, 126));
  disc(image, 12, 12, 8, RGB(142, 144, 150));
  return true;
}

// Every pixel whose centre lies within half of the segment (x1, y1) to
// (x2, y2): a straight stroke of even weight at any angle.
static void stroke(qoBitmap& image, double x1, double y1, double x2, double y2, double half,
                   COLORREF colour) {
  double dx = x2 - x1, dy = y2 - y1;
  double length2 = dx * dx + dy * dy;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      double px = x + 0.5 - x1, py = y + 0.5 - y1;
      double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
      t = t < 0 ? 0 : t > 1 ? 1 : t;
      double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= half * half) image.setPixel(x, y, colour);
    }
}

// The knob positions: burned onto the face, so white leaves it unchanged
// and darker pixels darken it. Each cell has the pointer at its angle, from
// 135 degrees left of top (position 0) to 135 degrees right (position 18),
// and a track of dots that fills up to the position.
static bool drawKnobScale(qoBitmap& image) {
  if (!blank(image, kKnobSide, kKnobSide * kKnobCells, kWhite)) return false;
  for (int p = 0; p < kKnobCells; ++p) {
    double cx = 12, cy = p * kKnobSide + 12;
    double angle = (-135.0 + 15.0 * p) * kPi / 180.0;
    double sx = std::sin(angle), sy = -std::cos(angle);
    stroke(image, cx + 2 * sx, cy + 2 * sy, cx + 8.5 * sx, cy + 8.5 * sy, 1.0, RGB(40, 40, 40));
    for (int k = 0; k <= p; k += 3) {
      double a = (-135.0 + 15.0 * k) * kPi / 180.0;
      disc(image, cx + 10 * std::sin(a), cy - 10 * std::cos(a), 0.8, RGB(140, 140, 140));
    }
  }
  return true;
}

// The knob's rim, drawn keyed over face and pointer (or as a silhouette).
static bool drawKnobFrame(qoBitmap& image) {
  if (!blank(image, kKnobSide, kKnobSide, kKey)) return false;
  ring(image, 12, 12, 10.3, 11.5, 0, kKnobSide - 1, RGB(90, 90, 90));
  return true;
}

// The slider's cap, copied whole (not keyed): a raised grey block with a
// centre line.
static bool drawSliderKnob(qoBitmap& image) {
  if (!image.create(9, 15)) return false;
  image.clear(RGB(80, 80, 80));
  image.fillBox(1, 1, 7, 13, RGB(214, 214, 214), 0);
  image.fillBox(1, 1, 7, 1, kWhite, 0);
  image.fillBox(1, 1, 1, 13, kWhite, 0);
  image.fillBox(1, 13, 7, 1, RGB(150, 150, 150), 0);
  image.fillBox(7, 1, 1, 13, RGB(150, 150, 150), 0);
  image.fillBox(2, 7, 5, 1, kInk, 0);
  return true;
}

// The tree marks: cell 0 a closed node (plus), cell 1 an open node (minus).
static bool drawTree(qoBitmap& image) {
  if (!blank(image, 16, 32, kKey)) return false;
  for (int cell = 0; cell < 2; ++cell) {
    int top = cell * 16;
    image.fillBox(3, top + 3, 9, 9, kWhite, 0);
    image.rectangle(3, top + 3, 9, 9, RGB(128, 128, 128));
    image.fillBox(5, top + 7, 5, 1, kInk, 0);
    if (cell == 0) image.fillBox(7, top + 5, 1, 5, kInk, 0);
  }
  return true;
}

// A bar: the dark empty trough above, the full bar below, ends rounded.
static bool drawBar(qoBitmap& image, COLORREF full, COLORREF fullTop, bool centreMark) {
  if (!blank(image, kBarWidth, 2 * kBarHalf, kKey)) return false;
  image.fillBox(0, 0, kBarWidth, kBarHalf, RGB(36, 36, 40), 0);
  image.fillBox(1, 1, kBarWidth - 2, 1, RGB(24, 24, 28), 0);
  if (centreMark) image.fillBox(kBarWidth / 2, 0, 1, kBarHalf, RGB(110, 110, 110), 0);
  image.fillBox(0, kBarHalf, kBarWidth, kBarHalf, full, 0);
  image.fillBox(0, kBarHalf + 1, kBarWidth, 1, fullTop, 0);
  roundCorners(image, 0, 0, kBarWidth, kBarHalf, kKey);
  roundCorners(image, 0, kBarHalf, kBarWidth, kBarHalf, kKey);
  return true;
}

static bool drawLevel(qoBitmap& image) {
  return drawBar(image, RGB(60, 180, 80), RGB(120, 220, 130), false);
}

static bool drawBalance(qoBitmap& image) {
  return drawBar(image, RGB(230, 140, 40), RGB(250, 190, 110), true);
}

// The symbol edit window's page tabs: one 32 x 32 cell per tab code, cell n
// at (32 n, 0), drawn as a silhouette (only the shape counts): a sheet with
// a folded corner holding n + 1 dots, four to a row.
static const int kPageTabSide = 32;
static const int kPageTabCount = 16;

static bool drawItemPageTabs(qoBitmap& image) {
  if (!blank(image, kPageTabSide * kPageTabCount, kPageTabSide, kKey)) return false;
  for (int n = 0; n < kPageTabCount; ++n) {
    int left = n * kPageTabSide + 8;
    int top = 5;
    image.rectangle(left, top, 16, 22, kInk);
    // The folded corner.
    image.fillBox(left + 11, top, 5, 5, kKey, 0);
    image.line(left + 11, top, left + 15, top + 4, kInk);
    for (int dot = 0; dot <= n; ++dot)
      image.fillBox(left + 3 + (dot % 4) * 3, top + 8 + (dot / 4) * 3, 2, 2, kInk, 0);
  }
  return true;
}

int writePictures(const qoStr& folder, const genPicture* pictures, int count) {
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    qoBitmap image;
    qoStr path = folder + "\\" + pictures[i].name;
    if (!pictures[i].draw(image) || !image.saveFile(path)) {
      fprintf(stderr, "gen_skins: cannot write %s\n", path.text());
      ++failed;
    }
  }
  return failed;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: gen_skins <stage folder>\n");
    return 2;
  }
  qoStr system = qoStr(argv[1]) + "\\system";
  qoStr folder = system + "\\image";
  CreateDirectoryA(system.text(), nullptr);
  CreateDirectoryA(folder.text(), nullptr);

  static const genPicture pictures[] = {
      {"ctr-check.bmp", drawCheck},        {"ctr-radio.bmp", drawRadio},
      {"ctr-table.bmp", drawTable},        {"ctr-table-chk.bmp", drawTableCheck},
      {"ctr-icon.bmp", drawIcons},         {"ctr-icon-lamp.bmp", drawIconLamp},
      {"ctr-knob.bmp", drawKnobFace},      {"ctr-knob-bk.bmp", drawKnobBack},
      {"ctr-knob-mes.bmp", drawKnobScale}, {"ctr-knob-frame.bmp", drawKnobFrame},
      {"ctr-slider-knob.bmp", drawSliderKnob}, {"ctr-tree.bmp", drawTree},
      {"ctr-level.bmp", drawLevel},        {"ctr-balance.bmp", drawBalance},
      {"ctr-item-page.bmp", drawItemPageTabs},
  };
  int failed = writePictures(folder, pictures, (int)(sizeof pictures / sizeof pictures[0]));
  failed += genStoreFiles(folder);
  failed += genDrawDataFiles(folder);
  failed += genSlotFiles(folder);
  qoStr mui = system + "\\mui";
  CreateDirectoryA(mui.text(), nullptr);
  failed += genMuiFiles(mui);
  return failed ? 1 : 0;
}
