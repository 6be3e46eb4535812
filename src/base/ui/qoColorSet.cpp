/*
 * Holds a numbered colour table and draws a set of controls from it: lamps, meters, bars, knobs,
 * sliders, buttons, labels and sheet cells. The constructor fills the table with a dark scheme,
 * and a light scheme may overwrite part of it; the drawing methods read the entries by number at
 * each call, so a change shows at the next drawing. Images come from the resource slots, which
 * start out empty: a method returns false without an image it depends on and skips an optional
 * one. Position, range and value arrive with each call and are not kept.
 */
#include "qoColorSet.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoFontMetrics.h"
#include "qoGeometry.h"
#include "qoPoint.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qoWinDropList.h"

static const char* const kColorSetTag = "qoColorSet";

// Logs the number and answers false, so that a refused argument can be handled with a single
// return fail(n).
static bool fail(int number) {
  traceLog("E:%s:%d\n", kColorSetTag, number);
  return false;
}

static COLORREF shade(COLORREF colour, int amount) {
  return static_cast<COLORREF>(colorAddClamped(colour, amount));
}

// The pointer of a knob: the quadrilateral of `corners` (four x, y pairs
// around the pivot 0, 0) turned by deg, filled black on a white canvas of
// 3 size x 3 size with the pivot at `pivot`, and reduced by 3 so that its
// edges come out antialiased. White becomes the key colour.
static bool makePointer(qoBitmap* out, const int* corners, double deg, int size, int pivot) {
  // The corners are given at three times the final size, which is why the canvas is too: a corner
  // at 42 ends up 14 pixels from the pivot.
  qoBitmap canvas;
  if (!canvas.create(3 * size, 3 * size)) return false;
  canvas.clear(RGB(255, 255, 255));
  int points[8];
  for (int i = 0; i < 4; ++i) {
    double rx = 0.0;
    double ry = 0.0;
    rotateAround(&rx, &ry, 0.0, 0.0, corners[2 * i], corners[2 * i + 1], deg);
    // Cutting to whole canvas pixels costs less than one of them, so less than a third of a pixel
    // after the reduction.
    points[2 * i] = static_cast<int>(rx);
    points[2 * i + 1] = static_cast<int>(ry);
  }
  canvas.fillPolygon(pivot, pivot, points, 4, RGB(0, 0, 0));
  if (!canvas.reduceInto(out, 3)) return false;
  return out->setKeyColour(RGB(255, 255, 255));
}

// A sweep of 270 degrees from -225 (min) to +45 (max). An empty range
// leaves the pointer at min instead of dividing by zero.
static double pointerAngle(int min, int max, int value) {
  if (max == min) return -225.0;
  // For 0..100 the value 50 gives 50 * 270 / 100 - 225 = -90, the middle of the sweep. The factor
  // 270.0 makes this a floating-point division. A value outside the range turns the pointer past
  // the ends, since nothing holds it back here.
  return static_cast<double>(value - min) * 270.0 / (max - min) - 225.0;
}

qoColorSet::qoColorSet()
    : resources(), colours(), spareColours(), unitSmall(3), unitSpan(2 * 3 + 1), unitLarge(10),
      frameStyle(2) {
  // Entries 0 and 41 are not written by this call and keep the zero from the initialiser list.
  resetColours();
  sound.background = RGB(30, 30, 30);
  sound.backgroundLight = (COLORREF)colorAddClamped(sound.background, 20);
  sound.gridLine = RGB(110, 110, 110);
  sound.curve = RGB(200, 200, 200);
  sound.labelText = RGB(0, 0, 0);
  sound.frequencyGrid = RGB(130, 130, 160);
  sound.marker = RGB(200, 200, 200);
  sound.markerHighlight = RGB(255, 180, 80);
  sound.frame = RGB(255, 200, 150);
  sound.white = RGB(255, 255, 255);
  sound.accents[0] = RGB(255, 50, 100);
  sound.accents[1] = RGB(255, 200, 50);
  sound.accents[2] = RGB(50, 255, 100);
  sound.accents[3] = RGB(50, 100, 255);
  // The pale colours derive from the accents, which therefore have to be set first. Their names
  // count from 1 while the array counts from 0, and accents[1] has no pale form.
  sound.paleAccent1 = (COLORREF)colorAddClamped(sound.accents[0], 180);
  sound.paleAccent3 = (COLORREF)colorAddClamped(sound.accents[2], 180);
  sound.paleAccent4 = (COLORREF)colorAddClamped(sound.accents[3], 180);
  // The tone editor's frame strip.
  sound.stripLink = RGB(60, 90, 150);
  sound.stripConnector = RGB(160, 160, 160);
  sound.stripFrame = RGB(120, 120, 120);
  sound.stripCurrent = RGB(255, 220, 80);
  sound.stripHover = RGB(80, 200, 255);
}

// Many entries are computed from ones set further up (12, 13 and 15 from 11, for example), so
// moving a line above its source would make it read the previous scheme's value.
bool qoColorSet::resetColours() {
  const COLORREF base = 0x1E1E1E;
  COLORREF* c = colours;
  c[1] = base;
  c[2] = shade(base, -20);
  c[3] = shade(base, 20);
  c[4] = shade(base, 50);
  c[5] = 0xC8C8C8;
  c[6] = shade(base, 80);
  c[7] = 0xC8C8C8;
  c[8] = shade(base, 50);
  c[9] = 0xF0F0F0;
  c[10] = 0;
  c[11] = 0xC8C8C8;
  c[12] = shade(c[11], -50);
  c[13] = shade(c[11], 50);
  c[14] = 0;
  c[15] = shade(c[11], -80);
  c[16] = 0x323232;
  c[17] = shade(c[16], -30);
  c[18] = 0;
  c[19] = shade(base, 60);
  c[20] = shade(c[19], 20);
  c[21] = 0x503232;
  c[22] = c[7];
  c[23] = shade(c[21], -80);
  c[24] = shade(c[21], 80);
  c[25] = shade(base, 10);
  c[26] = c[2];
  c[27] = shade(base, 30);
  c[28] = base;
  c[29] = base;
  c[30] = c[7];
  c[31] = c[8];
  c[32] = c[4];
  c[33] = base;
  c[34] = c[7];
  c[35] = c[8];
  c[36] = 0x96503C;
  c[37] = shade(base, 20);
  c[38] = 0x1E1E1E;
  // Literals have blue in the high byte and red in the low one, the reverse of the argument order
  // of RGB(): this one is RGB(50, 120, 250).
  c[39] = 0xFA7832;
  c[40] = 0x6464FF;
  // 41 is set only by the light schemes.
  c[42] = 0xC8C8C8;
  c[43] = 0x50B4FF;
  c[44] = 0x96C8FF;
  c[45] = 0x96FFFF;
  c[46] = 0x503232;
  c[47] = 0;
  c[48] = 0xFFFFFF;
  c[49] = 0x32C8FF;
  c[50] = 0x3296FF;
  c[51] = 0xB41E96;
  c[52] = 0x6432FF;
  c[53] = 0x64FF32;
  c[54] = 0xFF6432;
  c[55] = shade(c[48], -80);
  c[56] = shade(c[49], -80);
  c[57] = shade(c[50], -80);
  c[58] = shade(c[53], -80);
  // Makes two lighter rows from entries 50 to 54: 59 to 63 with 80 added, 64 to 68 with 180 added.
  // Entry 50, for example, gives 59 and 64.
  for (int i = 0; i < 5; ++i) {
    c[59 + i] = shade(c[50 + i], 80);
    c[64 + i] = shade(c[50 + i], 180);
  }
  return true;
}

// Field numbers are not table indexes: the spare colours are slotted in from 16 on. Numbers below
// 16 match the table, the next kSpareCount go to spareColours, and higher ones are moved down by
// kSpareCount, so field 16 + kSpareCount is table entry 16.
COLORREF qoColorSet::fieldColour(int n) const {
  if (n >= 16 && n < 16 + kSpareCount) return spareColours[n - 16];
  return colour(n < 16 ? n : n - kSpareCount);
}

bool qoColorSet::setFieldColour(int n, COLORREF value) {
  if (n >= 16 && n < 16 + kSpareCount) {
    spareColours[n - 16] = value;
    return true;
  }
  // The same mapping as in fieldColour. Entry 0 cannot be set: it is refused with error 104, like
  // a number past the end of the table.
  int c = n < 16 ? n : n - kSpareCount;
  if (c < 1 || c >= kColourCount) return fail(104);
  colours[c] = value;
  return true;
}

qoColorSet::~qoColorSet() {}

bool qoColorSet::measureBar() {
  // Without the image layout.valueB keeps its former value, and the answer is still true.
  if (resources[11]) layout.valueB = resources[11]->height();
  return true;
}

// Writes entries 1 to 44 and the frame style; entries from 45 on keep what they held. As in
// resetColours, later lines read entries set above them, so the order counts.
bool qoColorSet::useLightScheme() {
  const COLORREF base = 0xF0F0F0;
  COLORREF* c = colours;
  c[1] = base;
  c[2] = shade(base, -20);
  c[3] = shade(base, 20);
  c[4] = shade(base, -50);
  c[5] = shade(base, -50);
  c[6] = shade(base, -80);
  c[7] = 0;
  c[8] = shade(base, -50);
  c[9] = 0xF0F0F0;
  c[10] = 0;
  c[11] = 0xF0F0F0;
  c[12] = shade(c[11], -50);
  c[13] = shade(c[11], 50);
  c[14] = 0;
  c[15] = shade(c[11], -80);
  c[16] = 0xF0F0F0;
  c[17] = shade(c[16], -30);
  c[18] = shade(base, -80);
  c[19] = shade(base, -20);
  c[20] = shade(c[19], -80);
  c[21] = 0xFFFFFF;
  c[22] = 0;
  c[23] = shade(c[21], -80);
  c[24] = shade(c[21], -80);
  c[25] = shade(base, 30);
  c[26] = c[2];
  c[27] = c[4];
  c[28] = 0xFFFFFF;
  c[29] = shade(0xFFFFFF, -10);
  c[30] = 0;
  c[31] = c[8];
  c[32] = c[4];
  c[33] = 0xFFFFFF;
  c[34] = 0;
  c[35] = c[8];
  c[36] = 0xFFC864;
  c[37] = shade(base, 20);
  c[38] = 0x1E1E1E;
  c[39] = 0xFA7832;
  c[40] = 0x6464FF;
  c[41] = 0xC8C8BE;
  c[42] = 0xC8C8C8;
  c[43] = 0x50B4FF;
  c[44] = 0x96C8FF;
  frameStyle = 1;
  return true;
}

bool qoColorSet::useLightBlueScheme() {
  useLightScheme();
  // Has to follow useLightScheme, which sets the entry 1 read here and would overwrite entry 37.
  // The added colour is blue 30, green 10, red 0, so the grey takes on a blue tint.
  colours[37] = static_cast<COLORREF>(colorAddColors(shade(colours[1], -100), 0x1E0A00));
  return true;
}

bool qoColorSet::shareResources(const qoColorSet& other) {
  // Only the table entries are copied, not the images: both sets then draw from the same bitmaps.
  for (int i = 0; i < kResourceCount; ++i) resources[i] = other.resources[i];
  return true;
}

bool qoColorSet::loadImageInto(qoBitmap* target, qoStr folder, qoStr name) {
  if (!target) return fail(101);
  return target->loadFile(folder + "\\" + name);
}

bool qoColorSet::applyMarkImage(qoWinDropList* list) {
  if (!list) return fail(102);
  list->setMarkImage(resources[10]);
  return true;
}

// The range, not the value, decides whether a sign is shown. With min 0 the value 7 gives "007";
// with a negative min it gives "+007" and -7 gives "-007", because the width 4 counts the minus
// sign. Texts therefore keep their length while a value of up to three digits moves through zero.
qoStr qoColorSet::formatInt(int min, int, int value) {
  if (min >= 0) return strFormat("%03d", value);
  return value < 0 ? strFormat("%04d", value) : strFormat("+%03d", value);
}

qoStr qoColorSet::formatReal(double min, double, double value) {
  if (min >= 0) return strFormat("%.2lf", value);
  // The format prints a minus sign by itself but no plus, which is added here: 1.5 gives "+1.50",
  // and zero counts as positive.
  return value >= 0 ? strFormat("+%.2lf", value) : strFormat("%.2lf", value);
}

bool qoColorSet::sliderEnds(qoPoint* start, qoPoint* end, int x, int y, int w, int h,
                            int border, int inset, int thumbHalfHeight) {
  if (!start || !end) return fail(103);
  // Centres the thumb's 2 * thumbHalfHeight + 1 rows inside the border and answers their middle
  // row. With y 0, h 30, border 2 and half height 5 that is 2 + 15 / 2 + 5 = 14.
  int ty = y + border + (h - 2 * border - 2 * thumbHalfHeight - 1) / 2 + thumbHalfHeight;
  start->set(x + border + inset, ty);
  // The end point is the last column of the track, hence the - 1. With x 0, w 100, border 2 and
  // inset 3 the track runs from 5 to 94, leaving 5 columns free on either side.
  end->set(x + w - border - inset - 1, ty);
  return true;
}

int qoColorSet::valueToPos(const qoPoint& start, const qoPoint& end, int min, int max,
                           int value) {
  long long range = static_cast<long long>(max) - min;
  // An empty or reversed range has no position to compute and would divide by zero or run
  // backwards; the thumb rests at the start.
  if (range <= 0) return start.x;
  // On a track from 5 to 94 with the range 0..100, the value 50 lands at 5 + 89 * 50 / 100 = 49.
  // The value max lands exactly on end.x.
  return start.x + static_cast<int>((static_cast<long long>(end.x) - start.x) * (value - min) /
                                    range);
}

int qoColorSet::posToValue(const qoPoint& start, const qoPoint& end, int min, int max, int x) {
  long long span = static_cast<long long>(end.x) - start.x;
  if (span <= 0) return 0;
  // The reverse of valueToPos, also cut to whole numbers, so a round trip can come back one lower:
  // on the track from 5 to 94, x 49 gives 100 * 44 / 89 = 49, where the value 50 had been drawn.
  long long v =
      min + (static_cast<long long>(max) - min) * (static_cast<long long>(x) - start.x) / span;
  // A drag may leave the track on either side; the value then stops at the limit.
  if (v < min) v = min;
  if (v > max) v = max;
  return static_cast<int>(v);
}

// Row 0 starts at the fixed part of the sum and each further row adds rowPitch. A non-zero h takes
// the place of layout.valueC.
int qoColorSet::rowY(int n, int g, int h) {
  return n * layout.rowPitch + 2 * g + layout.rowHeight - layout.rowGap +
         (h != 0 ? h : layout.valueC);
}

// Passes 30 as h, so layout.valueC plays no part in this position.
int qoColorSet::rowYDefault(int n) { return rowY(n, layout.cellGap, 30); }

// ---- lamps, meters and bars ----

bool qoColorSet::drawLamp(qoDraw* draw, int x, int y, int, int h, double brightness,
                          char disabled) {
  // The image in slot 23 is required; the one in slot 24 is only laid over it. The image starts at
  // x and is centred in height alone, which is why the width goes unnamed.
  qoBitmap* off = resources[23];
  if (!draw || !off) return false;
  int oy = y + (h - off->height()) / 2;
  if (disabled) return draw->blitAll(x, oy, off, 1, 50, 0);
  draw->blitAll(x, oy, off, 0, 100, 0);
  qoBitmap* on = resources[24];
  if (brightness > 0 && on) {
    // The overlay shares its centre with the lamp rather than its corner, so the two images may
    // differ in size. A brightness of 0.5 is passed on as 50.
    int cx = x + off->width() / 2;
    int cy = y + h / 2;
    draw->blitAll(cx - on->width() / 2, cy - on->height() / 2, on, 2,
                  static_cast<int>(brightness * 100), 0);
  }
  return true;
}

// The strip holds three rows of equal height: row 0 is the unlit meter, row 1 its lit form and row
// 2 the disabled one. With variant set the meter shows row 0 only, whatever the level, and also
// when disabled.
bool qoColorSet::drawMeter(qoDraw* draw, int x, int y, int w, int h, double level,
                           char disabled, char variant) {
  qoBitmap* strip = resources[8];
  if (!draw || !strip) return false;
  int f = strip->width();
  int g = strip->height() / 3;
  int mx = x + (w - f) / 2;
  int my = y + (h - g) / 2;
  if (disabled) return draw->blit(mx, my, strip, 0, (variant ? 0 : 2) * g, f, g, 0, 100, 0);
  draw->blit(mx, my, strip, 0, 0, f, g, 0, 100, 0);
  if (!variant) {
    // Whole steps of three columns, so the lit part moves by segments.
    int k = (static_cast<int>(f * level) / 3) * 3;
    // A level below 0 or above 1 would otherwise ask for columns outside the strip. With 100
    // columns a level of 0.5 gives 50, which the step of three has turned into 48.
    if (k < 0) k = 0;
    if (k > f) k = f;
    if (k > 0) draw->blit(mx, my, strip, 0, g, k, g, 100, 100, 0);
  }
  return true;
}

bool qoColorSet::drawBarValue(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                              int value, char disabled, COLORREF textColour) {
  // A range that reaches below zero uses the image in slot 6 and is filled from its zero point;
  // others use slot 7 and are filled from the left. In both images the upper half is the empty bar
  // and the lower half the filled one.
  qoBitmap* bar = min < 0 ? resources[6] : resources[7];
  if (!draw || !bar) return false;
  int o = bar->width();
  int t = bar->height() / 2;
  x += (w - o) / 2;
  // Leaves before the divisions by the range below; nothing has been drawn yet.
  if (max - min < 1) return false;
  int top = y + h / 2 + 2;
  long long range = static_cast<long long>(max) - min;
  int pv = static_cast<int>((static_cast<long long>(value) - min) * o / range);
  draw->blit(x, top, bar, 0, 0, o, t, 100, 100, 0);
  if (!disabled) {
    if (min < 0) {
      // The column of the value zero. With 100 columns and -50..50 it is 50: the value -20 has pv
      // 30 and fills columns 30 to 49, while 20 has pv 70 and fills 50 to 69.
      int pz = static_cast<int>(static_cast<long long>(o) * -static_cast<long long>(min) / range);
      if (pv < pz) {
        draw->blit(x + pv, top, bar, pv, t, pz - pv, t, 100, 100, 0);
        // The fill to the left stops just before the zero column, so that column is added here.
        draw->blit(x + pz, top, bar, pz, t, 1, t, 100, 100, 0);
      } else {
        draw->blit(x + pz, top, bar, pz, t, pv - pz, t, 100, 100, 0);
      }
    } else if (pv > 0) {
      draw->blit(x, top, bar, 0, t, pv, t, 100, 100, 0);
    }
  }
  qoStr text = formatInt(min, max, value);
  qoSize size = draw->textSize(text);
  // The text's height is taken off the bar's top, so the number stands directly above the bar.
  draw->textAnchored(x + o / 2, top - size.height, text, disabled ? colours[8] : textColour, 4,
                     5);
  return true;
}

// Uses the same height and the same left edge as drawBarValue does for an image of this width, so
// the caption lines up with the start of the bar. With no bar given, slot 7 supplies the width.
bool qoColorSet::drawBarCaption(qoDraw* draw, int x, int y, int w, int h, qoBitmap* bar,
                                qoStr text, char disabled, COLORREF textColour) {
  if (!draw) return false;
  if (!bar) bar = resources[7];
  // Without an image the caption still shows, placed as for a bar of width 0.
  int o = bar ? bar->width() : 0;
  qoSize size = draw->textSize(text);
  draw->textAnchored(x + (w - o) / 2, y + h / 2 + 2 - size.height, text,
                     disabled ? colours[8] : textColour, 1, 5);
  return true;
}

// Writes the number where drawBarValue puts it but draws no bar. It divides by nothing, so an
// empty range is accepted, and a missing image only makes the width 0, which still centres the
// text.
bool qoColorSet::drawBarNumber(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                               int value, char disabled, COLORREF textColour) {
  if (!draw) return false;
  qoBitmap* bar = min < 0 ? resources[6] : resources[7];
  int o = bar ? bar->width() : 0;
  x += (w - o) / 2;
  int top = y + h / 2 + 2;
  qoStr text = formatInt(min, max, value);
  qoSize size = draw->textSize(text);
  draw->textAnchored(x + o / 2, top - size.height, text, disabled ? colours[8] : textColour, 4,
                     5);
  return true;
}

bool qoColorSet::drawDigits(qoDraw* draw, int x, int y, int value, int count, int,
                            qoBitmap* strip, COLORREF colour) {
  if (!draw || !strip) return false;
  // A negative value has no cells in the strip: nothing is shown.
  if (value < 0) return false;
  // The strip holds the digits 0 to 9 side by side in ten cells of equal width.
  int f = strip->width() / 10;
  int h = strip->height();
  // Fills from the right, since the remainder by 10 yields the last digit first. With count 3 the
  // value 42 shows as 042, and 1234 loses its front digit and shows as 234.
  for (int i = count - 1; i >= 0; --i) {
    draw->blit(x + i * f, y, strip, (value % 10) * f, 0, f, h, 105, 100,
               static_cast<int>(colour));
    value /= 10;
  }
  return true;
}

bool qoColorSet::drawLetters(qoDraw* draw, int x, int y, qoStr text, COLORREF colour) {
  qoBitmap* letters = resources[45];
  qoBitmap* digits = resources[44];
  // Both images are required, even for a text of letters alone, because their widths set the
  // steps.
  if (!draw || !letters || !digits) return false;
  int lw = letters->width() / 26;
  int dw = digits->width() / 10;
  const char* p = text.text();
  for (int i = 0; i < text.length(); ++i) {
    // As a signed char a byte from 0x80 up would be negative; the lead byte test needs its value
    // from 0 to 255.
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 'A' && c <= 'Z') {
      draw->blit(x, y, letters, (c - 'A') * lw, 0, lw, letters->height(), 105, 100,
                 static_cast<int>(colour));
      x += lw;
    } else if (c >= 'a' && c <= 'z') {
      // Small letters use the same cells as capitals: the letter image has only 26.
      draw->blit(x, y, letters, (c - 'a') * lw, 0, lw, letters->height(), 105, 100,
                 static_cast<int>(colour));
      x += lw;
    } else if (c >= '0' && c <= '9') {
      draw->blit(x, y, digits, (c - '0') * dw, 0, dw, digits->height(), 105, 100,
                 static_cast<int>(colour));
      x += dw;
    } else if (isLeadByte(c) && i + 1 < text.length()) {
      // A two-byte character leaves two blanks; its trail byte may look
      // like a letter but is none.
      x += 2 * lw;
      ++i;
    } else {
      // Other bytes leave a blank one letter wide, including a lead byte that ends the text
      // without its trail byte.
      x += lw;
    }
  }
  return true;
}

// ---- knobs ----

bool qoColorSet::drawPointerKnob(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                                 int value, char disabled) {
  qoBitmap* face = resources[0];
  if (!draw || !face) return false;
  int kx = x + (w - face->width()) / 2;
  int ky = y + (h - face->height()) / 2;
  // Optional, and drawn first so that the face lies over it.
  if (resources[1]) draw->blitAll(kx, ky, resources[1], 5, 100, 0);
  draw->blitAll(kx, ky, face, 2, 100, 0);
  // A bar 42 long and 12 wide pointing right from the pivot, at three times its final size: about
  // 14 by 4 pixels on the screen. Its far corners are some 42.4 from the pivot, so it fits the 120
  // x 120 canvas with the pivot at 60 at any angle.
  static const int corners[8] = {0, -6, 42, -6, 42, 6, 0, 6};
  qoBitmap pointer;
  // The pointer image is 40 x 40 with its pivot at 20, 20 and is placed at the face's corner, so
  // it turns about the middle of a face of that size.
  if (!makePointer(&pointer, corners, pointerAngle(min, max, value), 40, 60)) return false;
  if (disabled) return draw->blitAll(kx, ky, &pointer, 101, 50, 0);
  return draw->blitAll(kx, ky, &pointer, 5, 100, 0);
}

bool qoColorSet::drawImageKnob(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                               int value, char soft) {
  qoBitmap* image = soft ? resources[3] : resources[2];
  if (!draw || !image) return false;
  int l = image->width();
  int kx = x + (w - l) / 2;
  int ky = y + (h - image->height()) / 2;
  // The soft form is the image drawn with table colour 3 and ends here: it has no pointer and
  // ignores the value.
  if (soft) return draw->blitAll(kx, ky, image, 105, 100, static_cast<int>(colours[3]));
  draw->blitAll(kx, ky, image, 100, 100, 0);
  static const int corners[8] = {0, -4, 30, -4, 30, 4, 0, 4};
  qoBitmap pointer;
  // The pointer image takes the knob's width, and 3 * (l / 2) puts the pivot on a column that
  // reduces exactly to l / 2: for l 41 it is 60, which becomes 20. The height is not considered,
  // so the pivot is in the middle only for a square image.
  if (!makePointer(&pointer, corners, pointerAngle(min, max, value), l, 3 * (l / 2)))
    return false;
  return draw->blitAll(kx, ky, &pointer, 5, 100, 0);
}

// ---- sliders ----

bool qoColorSet::drawScaleSlider(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                                 int value, int, int, int) {
  qoBitmap* knob = resources[5];
  if (!draw || !knob) return false;
  int k = knob->width();
  // Half a knob and 4 pixels stay free at either end, so the knob stays inside the width at both
  // limits. With w 200 and a knob 20 wide, the groove starts 14 in and is 172 long.
  int tx = x + k / 2 + 4;
  int tw = w - 2 * (k / 2) - 8;
  // Tick lengths at every eighth of the groove, both ends included; the ends, the middle and the
  // quarters get the longer ones.
  static const int lengths[9] = {6, 2, 5, 2, 6, 2, 5, 2, 6};
  const COLORREF tick = colours[6];
  for (int i = 0; i < 9; ++i) {
    int px = tx + static_cast<int>(tw * (i * 0.125));
    int up = y - h / 2 - 3;
    int down = y + h / 2 + 4;
    draw->line(px, up, px, up - lengths[i], tick);
    draw->line(px, down, px, down + lengths[i], tick);
  }
  draw->fillBox(tx, y, tw, h, RGB(0, 0, 0), 0);
  draw->frame3dShade(tx - 1, y - 1, tw + 2, h + 2, colours[1], -50);
  // An empty range would divide by zero below. The ticks and the groove are already drawn, so only
  // the knob is absent.
  if (min == max) return false;
  long long pos = static_cast<long long>(tw) * (static_cast<long long>(value) - min) /
                  (static_cast<long long>(max) - min);
  // pos is where the knob's centre belongs; taking off k / 2 gives its left edge.
  draw->blitAll(tx + static_cast<int>(pos) - k / 2, y - knob->height() / 2, knob, 0, 100, 0);
  return true;
}

bool qoColorSet::drawSliderTrack(qoDraw* draw, const qoPoint& start, const qoPoint& end, int,
                                 int thumbHalfWidth, int thumbHalfHeight, char ticks, int min,
                                 int max, int value, char disabled) {
  if (!draw) return false;
  int y = start.y;
  // Both points belong to the track, as sliderEnds delivers them, hence the + 1.
  int l = end.x - start.x + 1;
  if (ticks) {
    static const int lengths[5] = {6, 4, 6, 4, 6};
    for (int i = 0; i < 5; ++i) {
      int tx = start.x + static_cast<int>(l * (i * 0.25));
      draw->line(tx, y - 3, tx, y - lengths[i], colours[6]);
      draw->line(tx, y + 3, tx, y + lengths[i], colours[6]);
    }
  }
  // Three lines of one pixel form the groove, the middle one on the thumb's centre row. When
  // disabled, the dark middle and the third line take quieter table colours.
  draw->rectangle(start.x, y - 1, l, 1, colours[2]);
  draw->rectangle(start.x, y, l, 1, disabled ? colours[2] : RGB(0, 0, 0));
  draw->rectangle(start.x, y + 1, l, 1, disabled ? colours[1] : colours[3]);
  // The thumb is always the filled kind; a disabled track hides it.
  return drawSliderThumb(draw, valueToPos(start, end, min, max, value), y, thumbHalfWidth,
                         thumbHalfHeight, colours[11], 1, disabled);
}

bool qoColorSet::drawSliderThumb(qoDraw* draw, int x, int y, int halfWidth, int halfHeight,
                                 COLORREF colour, char filled, char hidden) {
  if (!draw) return false;
  // Hiding the thumb is a normal request, not a failure, so the answer is true.
  if (hidden) return true;
  int bx = x - halfWidth;
  int by = y - halfHeight;
  // The size is odd so that x, y is exactly the middle pixel: a half width of 5 gives 11 columns,
  // 5 on each side.
  int bw = 2 * halfWidth + 1;
  int bh = 2 * halfHeight + 1;
  if (!filled) return draw->roundRect(bx, by, bw, bh, colour);
  draw->fillBox(bx + 1, by + 1, 2 * halfWidth - 1, bh - 2, colour, 0);
  draw->fillBox(bx + 2, by, 3, bh, 0x323232, 2);
  // The outline comes last because the strip before it runs over the full height and would cover
  // the top and bottom edges.
  return draw->roundRect(bx, by, bw, bh, shade(colour, -50));
}

// ---- boxes and buttons ----

bool qoColorSet::drawPanelBox(qoDraw* draw, int x, int y, int w, int h, int inset, char pressed,
                              char flat) {
  if (!draw) return false;
  draw->fillBox(x, y, w, h, colours[18], 0);
  // A flat box ignores the given inset and keeps a margin of one pixel.
  int s = flat ? 1 : inset;
  x += s;
  y += s;
  w -= 2 * s;
  h -= 2 * s;
  draw->roundFrame3dSmall(x, y, w, h, colours[17], 0);
  draw->fillBox(x + 1, y + 1, w - 2, h - 2, flat ? colours[1] : colours[16], 0);
  if (flat) {
    draw->fillBox(x + 1, y + 1, w - 2, h - 2, 0x0A0A0A, 2);
  } else if (!pressed) {
    // This strip over the upper half is the only difference between released and pressed; a flat
    // box looks the same in both states.
    draw->fillBox(x + 2, y + 2, w - 4, (h - 4) / 2, 0x1E1E1E, 2);
  }
  return true;
}

bool qoColorSet::drawButtonLarge(qoDraw* draw, int x, int y, int w, int h, int inset, char lit,
                                 char pressed, char flat) {
  // The large and the small button differ only in their two images and in how far below the top
  // edge the image starts, here 5 pixels.
  return drawImageButton(draw, x, y, w, h, inset, 5, resources[19], resources[20], lit, pressed,
                         flat);
}

bool qoColorSet::drawImageButton(qoDraw* draw, int x, int y, int w, int h, int inset,
                                 int imageOffset, qoBitmap* image, qoBitmap* litOverlay,
                                 char lit, char pressed, char flat) {
  if (!draw) return false;
  // Three boxes are laid one inside the other: the ground, the border one pixel wide, and the
  // face. Each fill covers the middle of the one before, so the order cannot change.
  draw->fillBox(x, y, w, h, colours[18], 0);
  int s = flat ? 1 : inset;
  int sx = x + s;
  int sy = y + s;
  int sw = w - 2 * s;
  int sh = h - 2 * s;
  draw->fillBox(sx, sy, sw, sh, colours[17], 0);
  int bx = sx + 1;
  int by = sy + 1;
  int bw = sw - 2;
  int bh = sh - 2;
  // A raised face stops one column short on the right, where the border colour stays visible as an
  // edge; a flat one fills that column too.
  draw->fillBox(bx, by, bw - 1 + (flat ? 1 : 0), bh, flat ? colours[1] : colours[16], 0);
  // Image and overlay both move down by one pixel while pressed, so they stay aligned.
  int r = pressed ? 1 : 0;
  if (image) {
    int ix = bx + (bw - image->width()) / 2;
    int iy = by + imageOffset + r;
    if (flat) draw->blitAll(ix, iy, image, 1, 50, 0);
    else draw->blitAll(ix, iy, image, 0, 100, 0);
  }
  if (lit && !flat && litOverlay) {
    // The overlay's middle is set 2 pixels below the image's top edge, whatever the overlay's
    // height. A flat button never shows as lit.
    draw->blitAll(bx + (bw - litOverlay->width()) / 2,
                  by + imageOffset + 2 - litOverlay->height() / 2 + r, litOverlay, 2, 100, 0);
  }
  // Bright lines at the top and left and a darker one at the bottom make the button look raised;
  // without them it looks pushed in or flat.
  if (!flat && !pressed) {
    draw->fillBox(sx + 3, sy + 2, sw - 5, 1, 0x1E1E1E, 2);
    draw->fillBox(sx + 3, sy + 3, sw - 6, 1, 0x1E1E1E, 2);
    draw->fillBox(sx + 2, sy + 2, 1, sh - 5, 0x1E1E1E, 2);
    draw->fillBox(sx + 2, sy + sh - 3, sw - 3, 2, colours[17], 0);
  }
  return true;
}

bool qoColorSet::drawButtonSmall(qoDraw* draw, int x, int y, int w, int h, int inset, char lit,
                                 char pressed, char flat) {
  return drawImageButton(draw, x, y, w, h, inset, 3, resources[21], resources[22], lit, pressed,
                         flat);
}

// Text in the box narrowed by the cell gap, placed by alignment.
static bool drawAligned(qoDraw* draw, int x, int y, int w, int h, qoStr text, int alignment,
                        int gap, COLORREF colour) {
  if (!draw) return false;
  x += gap;
  w -= 2 * gap;
  qoSize size = draw->textSize(text);
  int tx = x;
  int ty = y;
  // 1 is left, 2 right and 4 centred, each in the middle of the height; other numbers put the text
  // at the top left. In a box from 0 with w 100 and gap 4, a text 30 wide starts at 4, at 66 or at
  // 35.
  switch (alignment) {
    case 1:
      ty = y + (h - size.height) / 2;
      break;
    case 2:
      tx = x + w - size.width;
      ty = y + (h - size.height) / 2;
      break;
    case 4:
      tx = x + (w - size.width) / 2;
      ty = y + (h - size.height) / 2;
      break;
    default:
      break;
  }
  return draw->textOut(tx, ty, text, colour);
}

bool qoColorSet::drawLabel(qoDraw* draw, int x, int y, int w, int h, qoStr text, int alignment,
                           char disabled) {
  return drawAligned(draw, x, y, w, h, text, alignment, layout.cellGap,
                     disabled ? colours[8] : colours[7]);
}

// For text on the light boxes filled with table colour 11. In the dark scheme that colour equals
// entry 7, the one drawLabel writes with, so a plain label would vanish there.
bool qoColorSet::drawLabelDim(qoDraw* draw, int x, int y, int w, int h, qoStr text,
                              int alignment, char disabled) {
  return drawAligned(draw, x, y, w, h, text, alignment, layout.cellGap,
                     disabled ? colours[15] : colours[14]);
}

// ---- sheets and icons ----

bool qoColorSet::drawSheetCell(qoDraw* draw, int x, int y, int w, int h, int index,
                               qoBitmap* sheet, int cellWidth, int cellHeight, char silhouette) {
  if (!draw || !sheet) return false;
  // No whole cell across the sheet, or no such cell: nothing to draw.
  if (cellWidth < 1 || cellHeight < 1 || index < 0) return false;
  // A partial cell at the right edge does not count. A sheet 100 wide with cells of 24 x 24 has 4
  // columns, so index 6 is column 2 of row 1, at 48, 24.
  int cols = sheet->width() / cellWidth;
  if (cols < 1) return false;
  int cx = x + (w - cellWidth) / 2;
  int cy = y + (h - cellHeight) / 2;
  int sx = cellWidth * (index % cols);
  int sy = cellHeight * (index / cols);
  if (silhouette) return draw->blit(cx, cy, sheet, sx, sy, cellWidth, cellHeight, 105, 100, 0);
  return draw->blit(cx, cy, sheet, sx, sy, cellWidth, cellHeight, 100, 100, 0);
}

bool qoColorSet::drawIcon16(qoDraw* draw, int x, int y, int w, int h, int index,
                            char silhouette) {
  qoBitmap* sheet = resources[27];
  if (!draw || !sheet || index < 0) return false;
  int cx = x + (w - 16) / 2;
  int cy = y + (h - 16) / 2;
  // Assumes 16 icons in a row without asking the sheet for its width: index 35 is column 3 of row
  // 2, at 48, 32.
  int sx = 16 * (index % 16);
  int sy = 16 * (index / 16);
  if (silhouette) return draw->blit(cx, cy, sheet, sx, sy, 16, 16, 105, 100, 0);
  return draw->blit(cx, cy, sheet, sx, sy, 16, 16, 100, 100, 0);
}

// ---- text and key boxes, arrows, grips, progress ----

bool qoColorSet::drawTextBox(qoDraw* draw, int x, int y, int w, int h, qoStr text, char pressed,
                             char disabled) {
  if (!draw) return false;
  draw->fillBox(x, y, w, h, colours[1], 0);
  draw->roundFrame3dSmall(x, y, w, h, colours[12], 0);
  draw->fillBox(x + 1, y + 1, w - 2, h - 2, colours[11], 0);
  // While pressed the text sits 2 pixels lower, as in drawKeyBox.
  if (text.length() > 0)
    drawLabelDim(draw, x + 1, y + 1 + (pressed ? 2 : 0), w - 2, h - 2, text, 4, disabled);
  // Drawn after the text, so it covers the upper half of the letters as well.
  if (!pressed) draw->fillBox(x + 2, y + 2, w - 4, (h - 4) / 2, 0x1E1E1E, 2);
  return true;
}

bool qoColorSet::drawKeyBox(qoDraw* draw, int x, int y, int w, int h, qoStr text,
                            COLORREF face, char pressed, char disabled) {
  if (!draw) return false;
  bool raised = !pressed && !disabled;
  if (raised) {
    // The shadow reaches one pixel past the box on the right and at the bottom, so a raised key
    // needs that much room beyond w and h.
    draw->fillBox(x + w - 1, y, 2, h + 1, colours[26], 0);
    draw->fillBox(x, y + h - 1, w + 1, 2, colours[26], 0);
  }
  // Has to follow the shadow, which starts on the box's last column and row and would cover the
  // outline there.
  draw->roundRect(x, y, w, h, colours[27]);
  // A pressed or disabled key gets no fill: whatever was drawn beneath stays visible inside the
  // outline.
  if (raised) draw->fillBox(x + 1, y + 1, w - 3, h - 3, face, 0);
  if (text.length() > 0)
    drawLabelDim(draw, x + 1, y + 1 + (pressed ? 2 : 0), w - 2, h - 2, text, 4, disabled);
  if (raised) {
    COLORREF light = shade(face, 50);
    draw->line(x + 1, y + 1, x + w - 2, y + 1, light);
    draw->line(x + 1, y + 1, x + 1, y + h - 2, light);
  }
  return true;
}

bool qoColorSet::drawArrowCentred(qoDraw* draw, int x, int y, int w, int h, int size,
                                  COLORREF colour) {
  if (!draw) return false;
  // The y passed is the last of size rows centred in the box: with h 20 and size 6 it is y + 12,
  // the end of rows 7 to 12.
  return draw->fillArrowHeadV(x + w / 2, y + (h + size) / 2 - 1, size, colour);
}

bool qoColorSet::drawGrip(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  int gx = x + (w - 5) / 2;
  int top = y + (h - 12) / 2;
  for (int i = 0; i < 3; ++i)
    draw->dashedLine(gx + 2 * i, top, gx + 2 * i, top + 11, colours[5], 1, 1);
  return true;
}

bool qoColorSet::drawProgress(qoDraw* draw, int x, int y, int w, int h, int value, int maximum,
                              char disabled) {
  if (!draw) return false;
  draw->fillBox(x + 1, y + 1, w - 2, h - 2, disabled ? colours[1] : colours[2], 0);
  draw->rectangle(x, y, w, h, disabled ? colours[8] : colours[7]);
  // No maximum: an empty bar. The value is held to 0..maximum so the bar
  // never leaves its frame.
  if (disabled || maximum <= 0) return true;
  if (value < 0) value = 0;
  if (value > maximum) value = maximum;
  // The frame and a gap of one pixel on each side make up the 4. With w 104 and maximum 200, the
  // value 50 gives 50 * 100 / 200 = 25. The product is formed in 64 bits, so large values do not
  // overflow.
  int length = static_cast<int>(static_cast<long long>(value) * (w - 4) / maximum);
  // Also skips the fill when a bar narrower than 4 pixels makes the length negative.
  if (length > 0) draw->fillBox(x + 2, y + 2, length, h - 4, colours[52], 0);
  return true;
}
