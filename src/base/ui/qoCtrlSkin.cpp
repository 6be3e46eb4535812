/*
 * Holds the colours and images shared by custom-drawn controls and paints knobs, sliders, curves
 * and icons with them. The constructor leaves the colours at 0, so load has to run before anything
 * is drawn. The value-based operations map a value onto pixels or strip cells with scaled, then
 * cut the result to an integer. drawKnobValue builds on drawKnob, and drawCurveGraphPlain on
 * drawCurveGraph. createGlobal only makes the shared instance; loading it is a separate step.
 */
#include "qoCtrlSkin.h"

#include <cmath>
#include <new>

#include "qoCurve.h"
#include "qoDraw.h"
#include "qoStr.h"
#include "qoTextScan.h"

// k x (value - min) / (max - min), in that order; 0 for an empty range,
// which would otherwise divide by zero.
static double scaled(double k, double value, double min, double max) {
  // The result is not clamped, so a value outside min..max gives one outside 0..k. With k = 18,
  // value 64 in 0..127 gives 1152 / 127, about 9.07.
  double range = max - min;
  if (range == 0 || std::isnan(range)) return 0;
  return k * (value - min) / range;
}

// Truncation toward zero that stays defined for NaN and values beyond the
// int range (converting those is undefined).
static int truncated(double v) {
  // NaN has to be caught first: it fails both comparisons below and would reach the cast.
  if (std::isnan(v)) return 0;
  if (v <= -2147483647.0) return -2147483647;
  if (v >= 2147483647.0) return 2147483647;
  return static_cast<int>(v);
}

qoCtrlSkin::qoCtrlSkin()
    : deepShadowColour(0),
      baseColour(0),
      highlightColour(0),
      shadowColour(0),
      blackColour(0),
      faceColour(0),
      textColour(0),
      whiteColour(0),
      plainFaceColour(0),
      greyColour(0),
      frameColour(0),
      backgroundColour(0),
      selectionColour(0),
      accentColour(0),
      buttonFaceColour(0),
      lightColour(0),
      darkColour(0) {}

qoCtrlSkin::~qoCtrlSkin() {}

// baseColour comes first because the shades are derived from it. The result is true whatever the
// image files do.
bool qoCtrlSkin::load(qoStr folder) {
  baseColour = 0xF0F0F0;
  deepShadowColour = colorAddClamped(baseColour, -120);
  highlightColour = colorAddClamped(baseColour, 60);
  shadowColour = colorAddClamped(baseColour, -80);
  blackColour = 0;
  faceColour = colorAddClamped(baseColour, -10);
  textColour = 0;
  whiteColour = 0xFFFFFF;
  plainFaceColour = 0xF0F0F0;
  greyColour = 0x808080;
  frameColour = 0x645050;
  backgroundColour = 0xFFFFFF;
  // A COLORREF keeps red in its low byte, so 0xFF6400 is red 0, green 100, blue 255.
  accentColour = 0xFF6400;
  // Read once here, so a later change of the system colours shows only after another load.
  buttonFaceColour = GetSysColor(COLOR_BTNFACE);
  lightColour = colorAddClamped(baseColour, 50);
  darkColour = colorAddClamped(baseColour, -50);
  selectionColour = 0xFFC896;

  // A missing file leaves its image empty; the others still load.
  struct Entry {
    qoBitmap* image;
    const char* name;
  };
  const Entry entries[] = {
      {&checkImage, "\\ctr-check.bmp"},
      {&radioImage, "\\ctr-radio.bmp"},
      {&tableImage, "\\ctr-table.bmp"},
      {&tableCheckImage, "\\ctr-table-chk.bmp"},
      {&iconSheet, "\\ctr-icon.bmp"},
      {&iconLamp, "\\ctr-icon-lamp.bmp"},
      {&knobImage, "\\ctr-knob.bmp"},
      {&knobBackground, "\\ctr-knob-bk.bmp"},
      {&knobScale, "\\ctr-knob-mes.bmp"},
      {&knobFrame, "\\ctr-knob-frame.bmp"},
      {&sliderKnob, "\\ctr-slider-knob.bmp"},
      {&treeImage, "\\ctr-tree.bmp"},
      {&levelBar, "\\ctr-level.bmp"},
      {&balanceBar, "\\ctr-balance.bmp"},
  };
  // Each name starts with a backslash, so the folder is expected without one at its end.
  for (const Entry& entry : entries) entry.image->loadFile(folder + entry.name);
  return true;
}

// An image larger than the box overhangs it: 16 pixels in a box of 10 start at x - 3.
bool qoCtrlSkin::drawCentred(qoDraw* d, int x, int y, int w, int h, qoBitmap* image) {
  if (!image) return true;
  int iw = image->width();
  int ih = image->height();
  d->blitAll(x + (w - iw) / 2, y + (h - ih) / 2, image, 100, 100, 0);
  return true;
}

bool qoCtrlSkin::drawHalf(qoDraw* d, int x, int y, int w, int h, qoBitmap* image, char upper) {
  if (!image) return true;
  int iw = image->width();
  // An odd height loses its last row: 27 rows give halves of 13, the lower one starting at row 13.
  int half = image->height() / 2;
  d->blit(x + (w - iw) / 2, y + (h - half) / 2, image, 0, upper ? 0 : half, iw, half, 100, 100,
          0);
  return true;
}

bool qoCtrlSkin::drawIconCell(qoDraw* d, int x, int y, int w, int h, qoBitmap* sheet, int index,
                              char lamp) {
  if (!sheet || index < 0) return true;
  int cx = x + (w - 16) / 2;
  int cy = y + (h - 16) / 2;
  // Index 37 is column 5 of row 2, so its cell starts at (80, 32) in the sheet.
  d->blit(cx, cy, sheet, index % 16 * 16, index / 16 * 16, 16, 16, 100, 100, 0);
  if (lamp) {
    d->blitAll(cx + (16 - iconLamp.width()) / 2, cy + (16 - iconLamp.height()) / 2, &iconLamp, 2,
               100, 0);
  }
  return true;
}

bool qoCtrlSkin::drawSquareCell(qoDraw* d, int x, int y, int w, int h, qoBitmap* strip,
                                int index) {
  if (!strip || index < 0) return true;
  int side = strip->width();
  d->blit(x + (w - side) / 2, y + (h - side) / 2, strip, 0, index * side, side, side, 100, 100,
          0);
  return true;
}

bool qoCtrlSkin::drawKnob(qoDraw* d, int x, int y, int w, int h, double value, double min,
                          double max, char disabled, int style) {
  // The knob image's width serves as both width and height, and every layer is placed at the same
  // kx, ky, so the images have to share one top-left corner.
  int m = knobImage.width();
  int kx = x + (w - m) / 2;
  int ky = y + (h - m) / 2;
  if (style == 0) {
    d->blitAll(kx, ky, &knobImage, disabled ? 101 : 100, 100, 0);
  } else if (style == 1 && !disabled) {
    d->blitAll(kx, ky, &knobBackground, 100, 100, 0);
  }

  // Adding 0.5 before the cast rounds to the nearest cell: 9.07 becomes 9.57 and picks cell 9. The
  // maximum gives 18.5, which the clamp brings back to 18, the last cell of the strip.
  double position = scaled(18, value, min, max) + 0.5;
  if (position < 0) position = 0;
  if (position > 18) position = 18;
  int cell = static_cast<int>(position);
  // The strip's cells are squares of its own width (the knob's, when the
  // images match); a missing knob image leaves the scale drawable.
  int side = knobScale.width();
  // The frame goes on last, over the scale. A disabled knob of style 1 gets the frame alone,
  // without background or scale.
  if (!disabled) {
    d->blit(kx, ky, &knobScale, 0, cell * side, side, side, 3, 100, 0);
    d->blitAll(kx, ky, &knobFrame, 100, 100, 0);
  } else if (style == 1) {
    d->blitAll(kx, ky, &knobFrame, 105, 100, 0x323232);
  } else {
    d->blit(kx, ky, &knobScale, 0, cell * side, side, side, 101, 10, 0);
    d->blitAll(kx, ky, &knobFrame, 105, 100, 0xC8C8C8);
  }
  return true;
}

bool qoCtrlSkin::drawKnobValue(qoDraw* d, int x, int y, int w, int h, double value, double min,
                               double max, char disabled, int align, char real, int style) {
  drawKnob(d, x, y, 24, h, value, min, max, disabled, style);

  qoStr text;
  if (real) {
    // A sign is shown only where the range reaches below 0. With such a range the integer form
    // turns 5 into "+005" and -5 into "-005", the width of 4 counting the minus; otherwise 5 is
    // "005".
    text = strFormat(min < 0 && value >= 0 ? "+%.2lf" : "%.2lf", value);
  } else {
    int n = truncated(value);
    if (min < 0) text = strFormat(n < 0 ? "%04d" : "+%03d", n);
    else text = strFormat("%03d", n);
  }

  // The font stays selected for measuring and drawing until releaseFont at the end, so a return
  // added in between has to release it as well.
  d->setFontFace("ＭＳ ゴシック", 10, 0, 0, 1);
  qoSize size = d->textSize(text);
  int th = size.height;

  // The knob takes 24 pixels and a gap of 2, hence 26. For w = 100, centring anchors the text at
  // 26 + 37 = 63. The bar of style 1 uses this x as its left edge.
  switch (align) {
    case 1: x += 26; break;
    case 2: x += w; break;
    case 4: x += 26 + (w - 26) / 2; break;
    default: break;
  }
  // In style 1 this is the top of the bar, just below the middle; the text is placed above it.
  int ty = style == 1 ? y + h / 2 + 2 : y + (h - th) / 2;

  if (style == 1) {
    if (min < 0) {
      int bw = balanceBar.width();
      int half = balanceBar.height() / 2;
      // pv is the value's pixel and pz that of zero. On a 60-pixel bar for -50..50, value 25 gives
      // pv 45 and pz 30, lighting columns 30 to 44. Value -25 gives pv 15, lighting 15 to 29 and
      // then the zero column 30 through the extra one-pixel blit. At zero the bar stays empty.
      int pv = truncated(scaled(bw, value, min, max));
      int pz = truncated(scaled(bw, 0, min, max));
      d->blit(x, ty, &balanceBar, 0, 0, bw, half, 100, 100, 0);
      if (!disabled) {
        if (pv < pz) {
          d->blit(x + pv, ty, &balanceBar, pv, half, pz - pv, half, 100, 100, 0);
          d->blit(x + pz, ty, &balanceBar, pz, half, 1, half, 100, 100, 0);
        } else if (pv > pz) {
          d->blit(x + pz, ty, &balanceBar, pz, half, pv - pz, half, 100, 100, 0);
        }
      }
    } else {
      int lw = levelBar.width();
      int half = levelBar.height() / 2;
      // Measured from 0, not from min: the level bars start at 0.
      int pv = truncated(scaled(lw, value, 0, max - min));
      d->blit(x, ty, &levelBar, 0, 0, lw, half, 100, 100, 0);
      if (!disabled) d->blit(x, ty, &levelBar, 0, half, pv, half, 100, 100, 0);
    }
  }

  if (style == 0) {
    // A font that measured nothing gives no height to divide by.
    int shift = th > 0 ? (h / th) / 2 : 0;
    // The text moves down by half the number of whole text lines that fit the height: h = 30 and
    // th = 12 give 2 / 2 = 1 pixel.
    d->textAnchored(x, ty + shift, text, disabled ? GetSysColor(COLOR_GRAYTEXT) : textColour,
                    align, 5);
  } else if (style == 1) {
    d->textAnchored(x, ty - th + 2, text, disabled ? 0x787878 : 0xFFFFFF, align, 5);
  }
  d->releaseFont();
  return true;
}

bool qoCtrlSkin::drawCurveGraph(qoDraw* d, int x, int y, int w, int h, double start, double end,
                                double curvature, double min, double max, double marker,
                                COLORREF background, COLORREF lineColour, int style) {
  d->fillBox(x + 2, y + 2, w - 4, h - 4, background, 0);
  // u is the bottom row of the filled area. Running i from 0 to w - 5 inclusive gives w - 4
  // columns, exactly the width of the fill.
  int u = y + h - 3;
  int n = w - 5;
  COLORREF columns = style == 2 ? 0xDCDCDC : lineColour;
  for (int i = 0; i <= n; ++i) {
    double t = curveStep(start, end, curvature, min, max, n, i);
    // A value at max gives top = y + 1, one row above the fill; the border is drawn after the
    // columns and the marker.
    int top = u - truncated(scaled(h - 4, t, min, max));
    d->line(x + 2 + i, u, x + 2 + i, top, columns);
  }
  int mark = u - truncated(scaled(h - 4, marker, min, max));
  d->fillBox(x + 2, mark, w - 4, 1, style == 2 ? 0x0A0A0A : lineColour, 2);
  d->sunkenBorderColours(x, y, w, h, background, highlightColour, shadowColour);
  return true;
}

bool qoCtrlSkin::drawCurveGraphPlain(qoDraw* d, int x, int y, int w, int h, double start,
                                     double end, double curvature, double min, double max,
                                     double marker, int style) {
  return drawCurveGraph(d, x, y, w, h, start, end, curvature, min, max, marker, baseColour,
                        0x646464, style);
}

bool qoCtrlSkin::drawSlider(qoDraw* d, int x, int y, int length, int height, double value,
                            double min, double max, char disabled, int tickType,
                            COLORREF lineColour, COLORREF grooveColour, COLORREF tickColour) {
  // The travel is 8 less than the length, leaving 4 pixels at the left. The groove is one pixel
  // longer than the travel so that it includes both end positions: length 108 gives travel 100 and
  // 101 groove pixels.
  int x0 = x + 4;
  int cy = y + height / 2;
  // The groove: one row in the groove colour over one in black.
  d->fillBox(x0, cy - 1, length - 7, 1, grooveColour, 0);
  if (!disabled) d->fillBox(x0, cy, length - 7, 1, 0, 0);
  int travel = length - 8;
  d->line(x0, cy + 1, x0 + travel, cy + 1, lineColour);
  d->line(x0 + travel, cy - 1, x0 + travel, cy + 1, lineColour);

  static const int percents1[5] = {0, 25, 50, 75, 100};
  static const int percents2[5] = {0, 25, 50, 78, 100};
  static const int lengths[5] = {3, 1, 3, 1, 3};
  const int* percents = tickType == 1 ? percents1 : tickType == 2 ? percents2 : nullptr;
  if (percents) {
    COLORREF c = disabled ? colorAddClamped(tickColour, -120) : tickColour;
    for (int i = 0; i < 5; ++i) {
      // Multiplying before dividing keeps the integer result useful: a travel of 50 at 25 percent
      // gives 12, while 25 / 100 alone would be 0.
      int col = x0 + travel * percents[i] / 100;
      d->line(col, cy - 4, col, cy - 4 - lengths[i], c);
      d->line(col, cy + 4, col, cy + 4 + lengths[i], c);
    }
  }

  if (!disabled) {
    // The middle of the knob sits on the value's position, from x0 at min to x0 + travel at max.
    // Nothing clamps it, so callers keep the value within the range.
    int kx = x0 + truncated(scaled(travel, value, min, max)) - sliderKnob.width() / 2;
    d->blitAll(kx, cy - sliderKnob.height() / 2, &sliderKnob, 0, 100, 0);
  }
  return true;
}

// ---- The program-wide instance ----

static qoCtrlSkin* programWide = nullptr;

qoCtrlSkin* qoCtrlSkin::instance() { return programWide; }

// The old instance goes first, so pointers obtained from instance() earlier become invalid, and a
// failed allocation leaves none at all. The new one still needs load.
bool qoCtrlSkin::createGlobal() {
  destroyGlobal();
  programWide = new (std::nothrow) qoCtrlSkin();
  return programWide != nullptr;
}

// Also works with no instance, since deleting null does nothing; clearing the pointer keeps a
// second call from deleting twice.
bool qoCtrlSkin::destroyGlobal() {
  delete programWide;
  programWide = nullptr;
  return true;
}
