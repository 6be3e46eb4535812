// The images of the interface bitmap store: switches, lamps, the knob
// strip, monitor digits, note icons and small icons.
//
// Layouts the store's drawing relies on: pixel (0, 0) holds the key colour;
// two-state images stack "on" above "off"; "check.bmp" and "page-arrow.bmp"
// put their two pictures side by side; "knob.bmp" is a vertical strip of 32
// square frames; the monitor digits are 9 x 13 ("monitor-time.bmp") and
// 7 x 10 ("monitor-text.bmp") cells; "note-style.bmp" is 2 x 2 cells of
// 8 x 19; the drum and variation marks are 8 x 7 cells in one row. Lamps
// are added to what lies under them, so they glow on black.
#include "genPictures.h"
#include "genShapes.h"
#include "genStore.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "qoBitmap.h"

namespace genstore {

const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kInk = RGB(32, 32, 32);
const COLORREF kFace = RGB(212, 212, 212);
const COLORREF kLight = RGB(250, 250, 250);
const COLORREF kShadow = RGB(110, 110, 110);
const COLORREF kAmber = RGB(255, 170, 40);
const double kPi = 3.14159265358979323846;

bool blank(qoBitmap& image, int width, int height, COLORREF key) {
  if (!image.create(width, height)) return false;
  image.clear(key);
  return true;
}

// Pixels whose centre lies within r of (cx, cy).
void disc(qoBitmap& image, double cx, double cy, double r, COLORREF colour) {
  for (int y = static_cast<int>(cy - r) - 1; y <= cy + r + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= cx + r + 1; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) image.setPixel(x, y, colour);
    }
}

void ring(qoBitmap& image, double cx, double cy, double r1, double r2, COLORREF colour) {
  for (int y = static_cast<int>(cy - r2) - 1; y <= cy + r2 + 1; ++y)
    for (int x = static_cast<int>(cx - r2) - 1; x <= cx + r2 + 1; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d2 = dx * dx + dy * dy;
      if (d2 >= r1 * r1 && d2 <= r2 * r2) image.setPixel(x, y, colour);
    }
}

// A lamp's light: the colour fading from full at the centre to nothing at
// radius r, on the black that an additive copy leaves unchanged.
void glow(qoBitmap& image, double cx, double cy, double rx, double ry, COLORREF colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      double f = 1.0 - std::sqrt(dx * dx + dy * dy);
      if (f <= 0) continue;
      image.setPixel(x, y, RGB(static_cast<int>(GetRValue(colour) * f),
                               static_cast<int>(GetGValue(colour) * f),
                               static_cast<int>(GetBValue(colour) * f)));
    }
}

bool lamp(qoBitmap& image, int width, int height, COLORREF colour) {
  if (!blank(image, width, height, kBlack)) return false;
  glow(image, width / 2.0, height / 2.0, width / 2.0, height / 2.0, colour);
  return true;
}

// A raised (or, pressed, sunken) face with a one-pixel bevel.
void bevel(qoBitmap& image, int x, int y, int w, int h, COLORREF face, bool pressed) {
  image.fillBox(x, y, w, h, face, 0);
  COLORREF light = pressed ? kShadow : kLight;
  COLORREF dark = pressed ? kLight : kShadow;
  image.fillBox(x, y, w, 1, light, 0);
  image.fillBox(x, y, 1, h, light, 0);
  image.fillBox(x, y + h - 1, w, 1, dark, 0);
  image.fillBox(x + w - 1, y, 1, h, dark, 0);
}

// Pixels within half of the segment: an even stroke at any angle, limited
// to rows y0..y1.
void stroke(qoBitmap& image, double x1, double y1, double x2, double y2, double half, int y0,
            int yEnd, COLORREF colour) {
  double dx = x2 - x1, dy = y2 - y1;
  double length2 = dx * dx + dy * dy;
  for (int y = y0; y <= yEnd; ++y)
    for (int x = 0; x < image.width(); ++x) {
      double px = x + 0.5 - x1, py = y + 0.5 - y1;
      double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
      t = t < 0 ? 0 : t > 1 ? 1 : t;
      double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= half * half) image.setPixel(x, y, colour);
    }
}

// Triangles: an arrow head pointing up, down, left or right in a box.
void arrowUp(qoBitmap& image, int x, int y, int rows, COLORREF colour) {
  for (int i = 0; i < rows; ++i) image.fillBox(x + rows - 1 - i, y + i, 2 * i + 1, 1, colour, 0);
}
void arrowDown(qoBitmap& image, int x, int y, int rows, COLORREF colour) {
  for (int i = 0; i < rows; ++i) image.fillBox(x + i, y + i, 2 * (rows - i) - 1, 1, colour, 0);
}
void arrowLeft(qoBitmap& image, int x, int y, int columns, COLORREF colour) {
  for (int c = 0; c < columns; ++c) image.fillBox(x + c, y + columns - 1 - c, 1, 2 * c + 1, colour, 0);
}
void arrowRight(qoBitmap& image, int x, int y, int columns, COLORREF colour) {
  for (int i = 0; i < columns; ++i) image.fillBox(x + i, y + i, 1, 2 * (columns - i) - 1, colour, 0);
}

// 5 x 7 glyphs, one row per byte, bit 4 the leftmost column.
const unsigned char kDigits5x7[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
const unsigned char kLetters5x7[26][7] = {
    {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}};

void glyph5x7(qoBitmap& image, int x, int y, const unsigned char* rows, COLORREF colour) {
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c)
      if (rows[r] & (0x10 >> c)) image.setPixel(x + c, y + r, colour);
}

// A seven-segment digit in a w x h cell with one pixel of margin; segments
// t pixels thick.
void segmentDigit(qoBitmap& image, int x, int y, int w, int h, int t, int digit,
                  COLORREF colour) {
  // a b c d e f g, bit 0 = a.
  static const int masks[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  int m = masks[digit];
  int left = x + 1, right = x + w - 1 - t, top = y + 1, bottom = y + h - 1 - t;
  int mid = (top + bottom) / 2;
  int across = right - left - t;
  if (m & 0x01) image.fillBox(left + t, top, across, t, colour, 0);
  if (m & 0x02) image.fillBox(right, top + t, t, mid - top - t, colour, 0);
  if (m & 0x04) image.fillBox(right, mid + t, t, bottom - mid - t, colour, 0);
  if (m & 0x08) image.fillBox(left + t, bottom, across, t, colour, 0);
  if (m & 0x10) image.fillBox(left, mid + t, t, bottom - mid - t, colour, 0);
  if (m & 0x20) image.fillBox(left, top + t, t, mid - top - t, colour, 0);
  if (m & 0x40) image.fillBox(left + t, mid, across, t, colour, 0);
}

// ---- switches and lamps ----

// A push switch: pressed above, released below.
bool drawSwitch(qoBitmap& image) {
  if (!blank(image, 24, 40, kKey)) return false;
  bevel(image, 1, 1, 22, 18, RGB(190, 190, 196), true);
  bevel(image, 1, 21, 22, 18, kFace, false);
  return true;
}

// A push switch with its lamp window.
bool drawSwitchLed(qoBitmap& image) {
  if (!drawSwitch(image)) return false;
  for (int top = 0; top < 40; top += 20) image.fillBox(8, top + 4, 8, 3, RGB(60, 30, 30), 0);
  return true;
}

bool drawCheckPair(qoBitmap& image) {
  if (!blank(image, 26, 13, kKey)) return false;
  image.fillBox(0, 0, 13, 13, kShadow, 0);
  image.fillBox(1, 1, 11, 11, kWhite, 0);
  image.setPixel(0, 0, kKey);
  for (int i = 0; i < 2; ++i) {
    image.line(13 + 3, 5 + i, 13 + 5, 7 + i, kInk);
    image.line(13 + 5, 7 + i, 13 + 9, 3 + i, kInk);
  }
  return true;
}

bool drawLedSwitch(qoBitmap& image) {
  if (!blank(image, 20, 16, kKey)) return false;
  bevel(image, 1, 1, 18, 14, kFace, false);
  image.fillBox(6, 4, 8, 4, RGB(40, 60, 40), 0);
  return true;
}

bool drawLed(qoBitmap& image, COLORREF colour) {
  if (!blank(image, 8, 8, kKey)) return false;
  disc(image, 4, 4, 4, RGB(50, 50, 50));
  disc(image, 4, 4, 3, colour);
  return true;
}

// Knob frames: a grey face with its pointer turned by 11.25 degrees per
// frame, frame 20 at 135 degrees left of the top.
bool drawKnob(qoBitmap& image) {
  const int k = 32;
  if (!blank(image, k, 32 * k, kKey)) return false;
  for (int f = 0; f < 32; ++f) {
    double cx = 16, cy = f * k + 16;
    disc(image, cx, cy, 14, RGB(90, 90, 96));
    disc(image, cx, cy, 13, RGB(200, 200, 204));
    disc(image, cx, cy, 9, RGB(216, 216, 220));
    double angle = (-135.0 + ((f - 20 + 32) % 32) * 11.25) * kPi / 180.0;
    double sx = std::sin(angle), sy = -std::cos(angle);
    stroke(image, cx + 3 * sx, cy + 3 * sy, cx + 12 * sx, cy + 12 * sy, 1.1, f * k,
           f * k + k - 1, kInk);
  }
  return true;
}

bool drawDownArrowImage(qoBitmap& image) {
  if (!blank(image, 9, 5, kKey)) return false;
  arrowDown(image, 0, 0, 5, kInk);
  return true;
}

// The mode selector: a two-state plate with two lamp windows at 33 and 43.
bool drawMode(qoBitmap& image) {
  if (!blank(image, 52, 24, kKey)) return false;
  for (int top = 0; top < 24; top += 12) {
    bevel(image, 0, top + 1, 52, 10, top == 0 ? RGB(190, 190, 196) : kFace, top == 0);
    image.fillBox(33, top + 2, 8, 4, RGB(40, 40, 40), 0);
    image.fillBox(43, top + 2, 8, 4, RGB(40, 40, 40), 0);
  }
  return true;
}

bool drawPlus(qoBitmap& image) {
  if (!blank(image, 9, 9, kKey)) return false;
  image.fillBox(4, 1, 1, 7, kInk, 0);
  image.fillBox(1, 4, 7, 1, kInk, 0);
  return true;
}

bool drawModeSwitch(qoBitmap& image) {
  if (!blank(image, 16, 28, kKey)) return false;
  bevel(image, 1, 1, 14, 12, RGB(190, 190, 196), true);
  bevel(image, 1, 15, 14, 12, kFace, false);
  return true;
}

// Lamp windows of the check lamps: a dark square in a bevel.
bool drawLampWindow(qoBitmap& image, COLORREF inner) {
  if (!blank(image, 14, 14, kKey)) return false;
  bevel(image, 1, 1, 12, 12, kFace, true);
  image.fillBox(3, 3, 8, 8, inner, 0);
  return true;
}

bool drawPowerImage(qoBitmap& image) {
  if (!blank(image, 20, 20, kKey)) return false;
  disc(image, 10, 10, 9.5, RGB(90, 90, 96));
  disc(image, 10, 10, 8.5, kFace);
  ring(image, 10, 10, 4, 5.5, RGB(60, 60, 60));
  image.fillBox(9, 3, 3, 7, kFace, 0);
  image.fillBox(10, 3, 1, 7, RGB(60, 60, 60), 0);
  return true;
}

bool drawPageArrows(qoBitmap& image) {
  if (!blank(image, 20, 11, kKey)) return false;
  bevel(image, 0, 1, 10, 10, kFace, false);
  bevel(image, 10, 1, 10, 10, kFace, false);
  arrowLeft(image, 3, 3, 4, kInk);
  arrowRight(image, 13, 3, 4, kInk);
  image.setPixel(0, 0, kKey);
  return true;
}

// ---- monitors ----

// Row 0: digits 0-9, "/" at x = 70 and ":" at x = 77; row 1: letters A-L,
// except column 4, the monitor's tempo label: a crotchet.
bool drawMonitorText(qoBitmap& image) {
  if (!blank(image, 84, 20, kBlack)) return false;
  for (int d = 0; d < 10; ++d) segmentDigit(image, 7 * d, 0, 7, 10, 1, d, kAmber);
  image.line(70 + 5, 1, 70 + 1, 8, kAmber);
  image.setPixel(77 + 3, 3, kAmber);
  image.setPixel(77 + 3, 6, kAmber);
  for (int n = 0; n < 12; ++n)
    if (n != 4) glyph5x7(image, 7 * n + 1, 10 + 1, kLetters5x7[n], kAmber);
  image.fillBox(28 + 1, 10 + 6, 3, 3, kAmber, 0);
  image.fillBox(28 + 4, 10 + 1, 1, 7, kAmber, 0);
  return true;
}

// Digits 0-9 in 9 x 13 cells, the separator (a colon) at x = 90.
bool drawMonitorTime(qoBitmap& image) {
  if (!blank(image, 99, 13, kBlack)) return false;
  for (int d = 0; d < 10; ++d) segmentDigit(image, 9 * d, 0, 9, 13, 1, d, kAmber);
  image.fillBox(90 + 4, 3, 2, 2, kAmber, 0);
  image.fillBox(90 + 4, 8, 2, 2, kAmber, 0);
  return true;
}

// The unlit scale at x 0-4, the lit one at x 5-9: solid segments, green to
// red from the bottom up. Only pixel (0, 0) is the key. As high as the
// monitor's part columns: with their 2-pixel lift they end at the bottom
// of its 25-pixel content.
bool drawMonitorLevel(qoBitmap& image) {
  const int h = 22;
  if (!blank(image, 10, h, kBlack)) return false;
  for (int y = 0; y < h; ++y) {
    bool gap = y % 3 == 2;
    int up = h - 1 - y;
    COLORREF lit = up >= 18 ? RGB(240, 60, 40) : up >= 14 ? RGB(240, 210, 40) : RGB(60, 220, 80);
    image.fillBox(0, y, 5, 1, gap ? RGB(16, 24, 16) : RGB(30, 50, 34), 0);
    image.fillBox(5, y, 5, 1, gap ? RGB(16, 24, 16) : lit, 0);
  }
  image.setPixel(0, 0, kBlack);
  return true;
}

// The monitor's master meter, 36 x 4 per half: above the meter in
// 2-pixel segments, below the overload look, a solid bar. Drawn as their
// shapes in one colour, so the gaps and the bottom row are the key.
bool drawMonitorMasterLevel(qoBitmap& image) {
  const int w = 36, h2 = 4;
  if (!blank(image, w, 2 * h2, kBlack)) return false;
  for (int x = 0; x < w; ++x) {
    if (x % 3 == 0) continue;
    COLORREF c = x >= 33 ? RGB(240, 60, 40) : x >= 27 ? RGB(240, 210, 40) : RGB(60, 220, 80);
    image.fillBox(x, 0, 1, h2 - 1, c, 0);
  }
  image.fillBox(1, h2, w - 2, h2 - 1, RGB(240, 60, 40), 0);
  return true;
}

// Row 0: small digits 0-9 in 5 x 8 cells; at y 12 and y 22 the two 36 x 10
// layers of the MIDI-mode label: its frame, then the word.
bool drawMonitorChip(qoBitmap& image) {
  if (!blank(image, 50, 32, kBlack)) return false;
  for (int d = 0; d < 10; ++d) segmentDigit(image, 5 * d, 0, 5, 8, 1, d, kAmber);
  image.rectangle(0, 12, 36, 10, kAmber);
  static const int word[4] = {'M' - 'A', 'I' - 'A', 'D' - 'A', 'I' - 'A'};
  for (int i = 0; i < 4; ++i) glyph5x7(image, 6 + 6 * i, 22 + 1, kLetters5x7[word[i]], kAmber);
  return true;
}

bool drawSpinArrows(qoBitmap& image) {
  if (!blank(image, 7, 8, kKey)) return false;
  arrowUp(image, 0, 0, 4, kInk);
  arrowDown(image, 0, 4, 4, kInk);
  return true;
}

// ---- icons ----

// Sixteen symbols, a sheet row in one colour: cells told apart at a glance.
void symbol(qoBitmap& image, int index, int left, int top, COLORREF colour) {
  double cx = left + 8, cy = top + 8;
  switch (index % 8) {
    case 0: disc(image, cx, cy, 5, colour); break;
    case 1: image.fillBox(left + 3, top + 3, 10, 10, colour, 0); break;
    case 2: arrowUp(image, left + 2, top + 4, 7, colour); break;
    case 3: arrowDown(image, left + 2, top + 4, 7, colour); break;
    case 4:
      image.fillBox(left + 7, top + 2, 2, 12, colour, 0);
      image.fillBox(left + 2, top + 7, 12, 2, colour, 0);
      break;
    case 5: ring(image, cx, cy, 3.5, 5.5, colour); break;
    case 6: image.rectangle(left + 2, top + 2, 12, 12, colour); break;
    default:
      disc(image, left + 6, top + 12, 3, colour);
      image.fillBox(left + 8, top + 2, 1, 10, colour, 0);
      break;
  }
  if (index % 16 >= 8) image.fillBox(left + 12, top + 1, 3, 3, kInk, 0);
}

bool drawIconSheet(qoBitmap& image, COLORREF first, COLORREF second) {
  if (!blank(image, 256, 32, kKey)) return false;
  for (int i = 0; i < 32; ++i) symbol(image, i, i % 16 * 16, i / 16 * 16, i / 16 ? second : first);
  return true;
}

bool drawTreeIcons(qoBitmap& image) {
  return drawIconSheet(image, RGB(40, 90, 170), RGB(170, 110, 30));
}

bool drawWorkspace(qoBitmap& image) {
  if (!blank(image, 16, 16, kKey)) return false;
  image.fillBox(1, 2, 14, 12, RGB(80, 110, 160), 0);
  image.fillBox(2, 5, 12, 8, kWhite, 0);
  for (int x = 5; x < 14; x += 4) image.fillBox(x, 5, 1, 8, RGB(160, 160, 160), 0);
  return true;
}

bool drawWarning(qoBitmap& image) {
  if (!blank(image, 16, 16, kKey)) return false;
  arrowUp(image, 0, 1, 8, RGB(120, 90, 0));
  arrowUp(image, 1, 3, 7, RGB(250, 210, 40));
  image.fillBox(7, 6, 2, 5, kInk, 0);
  image.fillBox(7, 12, 2, 2, kInk, 0);
  return true;
}

// Expand button of a part row: a right-pointing mark when on, down when off.
bool drawPartExpand(qoBitmap& image) {
  if (!blank(image, 12, 24, kKey)) return false;
  bevel(image, 0, 1, 12, 11, kFace, true);
  bevel(image, 0, 13, 12, 11, kFace, false);
  arrowRight(image, 4, 3, 4, kInk);
  arrowDown(image, 2, 16, 4, kInk);
  return true;
}

// Note icons: column 0 a round head, column 1 a cross head; row 0 the stem
// up with the head at the bottom (rows 7-18 hold the note), row 1 the stem
// down with the head at the top (rows 0-11).
void noteHead(qoBitmap& image, int x, int y, bool cross) {
  if (cross) {
    image.line(x, y, x + 4, y + 4, kInk);
    image.line(x, y + 4, x + 4, y, kInk);
  } else {
    disc(image, x + 2.5, y + 2.5, 2.6, kInk);
  }
}

bool drawNoteStyle(qoBitmap& image) {
  if (!blank(image, 16, 38, kKey)) return false;
  for (int column = 0; column < 2; ++column) {
    int x = 8 * column;
    noteHead(image, x + 1, 13, column == 1);
    image.fillBox(x + 6, 7, 1, 9, kInk, 0);
    noteHead(image, x + 1, 19, column == 1);
    image.fillBox(x + 1, 19 + 3, 1, 9, kInk, 0);
  }
  return true;
}

// Drum marks: 0 open (a ring), 1 closed (a plus), 2 accent, 3 dot.
bool drawDrumMarks(qoBitmap& image) {
  if (!blank(image, 32, 7, kKey)) return false;
  ring(image, 4, 3.5, 1.6, 3, kInk);
  image.fillBox(8 + 3, 0, 1, 7, kInk, 0);
  image.fillBox(8 + 0, 3, 7, 1, kInk, 0);
  image.line(16 + 1, 1, 16 + 6, 3, kInk);
  image.line(16 + 6, 3, 16 + 1, 5, kInk);
  disc(image, 24 + 3.5, 3.5, 1.6, kInk);
  return true;
}

// Variation marks 0-7: the numbers 1 to 8.
bool drawVariationMarks(qoBitmap& image) {
  if (!blank(image, 64, 7, kKey)) return false;
  for (int n = 0; n < 8; ++n) glyph5x7(image, 8 * n + 1, 0, kDigits5x7[n + 1], kInk);
  return true;
}

bool drawBackup(qoBitmap& image) {
  if (!blank(image, 16, 16, kKey)) return false;
  ring(image, 8, 8, 5, 7, RGB(40, 110, 60));
  image.fillBox(7, 4, 2, 5, kInk, 0);
  image.fillBox(8, 8, 4, 2, kInk, 0);
  return true;
}

// The transport's play and stop buttons, 35 x 36, are burned onto the
// panel at 134 percent: grey 190 leaves it unchanged, lighter greys lift
// it, darker ones darken it. The mask under them is added (black leaves
// the panel alone); the lamp over them glows.
const COLORREF kPlayerNeutral = RGB(190, 190, 190);

bool drawPlayerFace(qoBitmap& image) {
  if (!blank(image, 35, 36, kPlayerNeutral)) return false;
  ring(image, 17.5, 18, 14, 16, RGB(120, 120, 120));
  disc(image, 17.5, 18, 14, RGB(205, 205, 205));
  return true;
}

bool drawPlayerPlay(qoBitmap& image) {
  if (!drawPlayerFace(image)) return false;
  // A triangle pointing right, 13 rows high.
  for (int y = 0; y < 13; ++y) {
    int half = y <= 6 ? y : 12 - y;
    image.fillBox(13, 12 + y, half * 2 + 1, 1, RGB(60, 60, 60), 0);
  }
  return true;
}

bool drawPlayerStop(qoBitmap& image) {
  if (!drawPlayerFace(image)) return false;
  image.fillBox(12, 13, 11, 11, RGB(60, 60, 60), 0);
  return true;
}

bool drawPlayerMask(qoBitmap& image) {
  if (!blank(image, 35, 36, kBlack)) return false;
  glow(image, 17.5, 18, 17, 17, RGB(40, 40, 40));
  return true;
}

bool drawLampFrame(qoBitmap& image) {
  if (!blank(image, 14, 14, kKey)) return false;
  ring(image, 7, 7, 5, 7, RGB(90, 90, 96));
  return true;
}

// Two-state buttons with a symbol, pressed above.
bool drawSymbolButton(qoBitmap& image, void (*mark)(qoBitmap&, int, int)) {
  if (!blank(image, 20, 32, kKey)) return false;
  bevel(image, 1, 1, 18, 14, RGB(190, 190, 196), true);
  bevel(image, 1, 17, 18, 14, kFace, false);
  mark(image, 1, 1);
  mark(image, 0, 17);
  return true;
}

void speakerMark(qoBitmap& image, int x, int y) {
  image.fillBox(x + 5, y + 5, 3, 4, kInk, 0);
  for (int i = 0; i < 4; ++i) image.fillBox(x + 8 + i, y + 4 - i + 1, 1, 4 + 2 * i - 1, kInk, 0);
}

void soloMark(qoBitmap& image, int x, int y) {
  glyph5x7(image, x + 7, y + 4, kLetters5x7['S' - 'A'], kInk);
}

bool drawSound(qoBitmap& image) { return drawSymbolButton(image, speakerMark); }
bool drawSolo(qoBitmap& image) { return drawSymbolButton(image, soloMark); }

bool drawSideSwitch(qoBitmap& image) {
  if (!blank(image, 36, 14, kKey)) return false;
  bevel(image, 0, 1, 36, 12, RGB(120, 120, 126), true);
  return true;
}

bool drawSideSwitchKnob(qoBitmap& image) {
  if (!blank(image, 12, 12, kKey)) return false;
  bevel(image, 0, 1, 12, 10, kFace, false);
  image.fillBox(5, 3, 2, 6, kShadow, 0);
  return true;
}

// A small horizontal level bar: lit above, unlit below.
bool drawLevelBar(qoBitmap& image) {
  if (!blank(image, 64, 12, kKey)) return false;
  for (int x = 0; x < 64; x += 2) {
    image.fillBox(x, 1, 1, 4, x >= 52 ? RGB(240, 60, 40) : RGB(60, 220, 80), 0);
    image.fillBox(x, 7, 1, 4, RGB(30, 50, 34), 0);
  }
  return true;
}

// The narrow vertical level: unlit scale left, lit scale right.
bool drawLevelMinV(qoBitmap& image) {
  if (!blank(image, 8, 40, kKey)) return false;
  for (int y = 1; y < 40; y += 2) {
    image.fillBox(0, y, 4, 1, RGB(30, 50, 34), 0);
    image.fillBox(4, y, 4, 1, y < 8 ? RGB(240, 60, 40) : RGB(60, 220, 80), 0);
  }
  return true;
}

// The MIDI input indicator: "CC" in a small plate.
bool drawCcIn(qoBitmap& image) {
  if (!blank(image, 16, 11, kKey)) return false;
  image.fillBox(0, 1, 16, 10, RGB(60, 60, 70), 0);
  glyph5x7(image, 2, 3, kLetters5x7['C' - 'A'], kWhite);
  glyph5x7(image, 9, 3, kLetters5x7['C' - 'A'], kWhite);
  return true;
}

bool drawDisk(qoBitmap& image) {
  if (!blank(image, 16, 16, kKey)) return false;
  image.fillBox(1, 1, 14, 14, RGB(50, 70, 130), 0);
  image.fillBox(4, 1, 8, 5, RGB(200, 200, 210), 0);
  image.fillBox(9, 2, 2, 3, RGB(50, 70, 130), 0);
  image.fillBox(3, 9, 10, 6, kWhite, 0);
  return true;
}

bool drawLock(qoBitmap& image, COLORREF body) {
  if (!blank(image, 12, 14, kKey)) return false;
  ring(image, 6, 5.5, 2.5, 4, RGB(90, 90, 96));
  image.fillBox(0, 6, 12, 8, kKey, 0);
  image.fillBox(2, 5, 2, 2, RGB(90, 90, 96), 0);
  image.fillBox(8, 5, 2, 2, RGB(90, 90, 96), 0);
  image.fillBox(1, 7, 10, 7, body, 0);
  image.fillBox(5, 9, 2, 3, kInk, 0);
  return true;
}

// A tuning fork.
bool drawOnsa(qoBitmap& image) {
  if (!blank(image, 16, 16, kKey)) return false;
  image.fillBox(5, 1, 2, 8, RGB(120, 120, 130), 0);
  image.fillBox(9, 1, 2, 8, RGB(120, 120, 130), 0);
  image.fillBox(5, 8, 6, 2, RGB(120, 120, 130), 0);
  image.fillBox(7, 10, 2, 5, RGB(80, 80, 90), 0);
  return true;
}

bool drawNum5x7(qoBitmap& image) {
  if (!blank(image, 50, 7, kKey)) return false;
  for (int d = 0; d < 10; ++d) glyph5x7(image, 5 * d, 0, kDigits5x7[d], kInk);
  return true;
}

bool drawAlpha5x7(qoBitmap& image) {
  if (!blank(image, 130, 7, kKey)) return false;
  for (int n = 0; n < 26; ++n) glyph5x7(image, 5 * n, 0, kLetters5x7[n], kInk);
  return true;
}

// ---- the three extra two-state images ----

// A lamp switch: the lamp lit above, dark below.
bool drawOnOff(qoBitmap& image) {
  if (!blank(image, 16, 24, kKey)) return false;
  disc(image, 8, 6, 5, RGB(60, 60, 60));
  disc(image, 8, 6, 4, RGB(250, 120, 40));
  disc(image, 8, 18, 5, RGB(60, 60, 60));
  disc(image, 8, 18, 4, RGB(90, 50, 30));
  return true;
}

// The signature arrow: pointing up when on, down when off.
bool drawSigArrow(qoBitmap& image) {
  if (!blank(image, 9, 14, kKey)) return false;
  arrowUp(image, 0, 1, 5, kInk);
  arrowDown(image, 0, 8, 5, kInk);
  return true;
}

bool drawSoundSwitch(qoBitmap& image) { return drawSymbolButton(image, speakerMark); }

// Lamps of different colours, each on black.
bool lampRed(qoBitmap& i, int w, int h) { return lamp(i, w, h, RGB(255, 70, 40)); }

}  // namespace genstore

int genStoreFiles(const qoStr& folder) {
  using namespace genstore;
  static const genPicture pictures[] = {
      {"sw.bmp", drawSwitch},
      {"sw-led.bmp", drawSwitchLed},
      {"sw-lamp.bmp", [](qoBitmap& i) { return lamp(i, 16, 6, RGB(255, 150, 40)); }},
      {"check.bmp", drawCheckPair},
      {"led-sw.bmp", drawLedSwitch},
      {"led-sw-lamp.bmp", [](qoBitmap& i) { return lamp(i, 12, 8, RGB(80, 255, 80)); }},
      {"led.bmp", [](qoBitmap& i) { return drawLed(i, RGB(90, 20, 20)); }},
      {"led-lamp.bmp", [](qoBitmap& i) { return lampRed(i, 14, 14); }},
      {"led2.bmp", [](qoBitmap& i) { return drawLed(i, RGB(110, 80, 20)); }},
      {"knob.bmp", drawKnob},
      {"down-arrow.bmp", drawDownArrowImage},
      {"peak-lamp2.bmp", [](qoBitmap& i) { return lampRed(i, 10, 10); }},
      {"mode.bmp", drawMode},
      {"mode-lamp.bmp", [](qoBitmap& i) { return lamp(i, 8, 4, RGB(80, 255, 80)); }},
      {"mode-plus.bmp", drawPlus},
      {"mode-sw.bmp", drawModeSwitch},
      {"gui-check.bmp", [](qoBitmap& i) { return drawLampWindow(i, RGB(40, 50, 40)); }},
      {"gui-check2.bmp", [](qoBitmap& i) { return drawLampWindow(i, RGB(60, 30, 30)); }},
      {"power.bmp", drawPowerImage},
      {"power-lamp.bmp", [](qoBitmap& i) { return lamp(i, 20, 20, RGB(60, 200, 255)); }},
      {"page-arrow.bmp", drawPageArrows},
      {"monitor-text.bmp", drawMonitorText},
      {"monitor-time.bmp", drawMonitorTime},
      {"monitor-level.bmp", drawMonitorLevel},
      {"monitor-level-mst.bmp", drawMonitorMasterLevel},
      {"monitor-chip.bmp", drawMonitorChip},
      {"spin-arrow.bmp", drawSpinArrows},
      {"workspace.bmp", drawWorkspace},
      {"warning.bmp", drawWarning},
      {"icon-tree.bmp", drawTreeIcons},
      {"part-exp.bmp", drawPartExpand},
      {"part-exp-lamp.bmp", [](qoBitmap& i) { return lamp(i, 8, 8, RGB(255, 200, 60)); }},
      {"note-style.bmp", drawNoteStyle},
      {"drum-opt.bmp", drawDrumMarks},
      {"var-opt.bmp", drawVariationMarks},
      {"backup.bmp", drawBackup},
      {"player-play.bmp", drawPlayerPlay},
      {"player-stop.bmp", drawPlayerStop},
      {"player-mask.bmp", drawPlayerMask},
      {"player-lamp.bmp", [](qoBitmap& i) { return lamp(i, 24, 24, RGB(60, 255, 60)); }},
      {"lamp-frame.bmp", drawLampFrame},
      {"sound.bmp", drawSound},
      {"sound-lamp.bmp", [](qoBitmap& i) { return lamp(i, 10, 6, RGB(80, 255, 80)); }},
      {"solo.bmp", drawSolo},
      {"side-sw.bmp", drawSideSwitch},
      {"side-sw-knob.bmp", drawSideSwitchKnob},
      {"side-sw-lamp.bmp", [](qoBitmap& i) { return lamp(i, 6, 6, RGB(255, 150, 40)); }},
      {"level.bmp", drawLevelBar},
      {"level-min-v.bmp", drawLevelMinV},
      {"sw-led-min-lamp.bmp", [](qoBitmap& i) { return lamp(i, 6, 4, RGB(255, 90, 60)); }},
      {"ccin.bmp", drawCcIn},
      {"disk.bmp", drawDisk},
      {"lock.bmp", [](qoBitmap& i) { return drawLock(i, RGB(200, 160, 40)); }},
      {"lock-hard.bmp", [](qoBitmap& i) { return drawLock(i, RGB(200, 60, 40)); }},
      {"onsa.bmp", drawOnsa},
      {"num5x7.bmp", drawNum5x7},
      {"alpha5x7.bmp", drawAlpha5x7},
      {"on-off.bmp", drawOnOff},
      {"sig-arrow.bmp", drawSigArrow},
      {"sound-sw.bmp", drawSoundSwitch},
  };
  return writePictures(folder, pictures, (int)(sizeof pictures / sizeof pictures[0]));
}
