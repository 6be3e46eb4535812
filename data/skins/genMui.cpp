// The 64 pictures of the sound source's interface folder ("system\mui"),
// which the shared skin of the sound panels, the mixer and the skinned
// controls loads.
//
// Layouts the drawing relies on: pixel (0, 0) holds the key colour of
// pictures copied keyed; pictures that are added (knob faces, lamps, the
// overlay glow) lie on black, which adds nothing; knob masks lie on white,
// which a multiply leaves unchanged; bars put the empty bar in the upper
// half and the full bar in the lower; "level-long.bmp" stacks three rows
// (unlit, lit, disabled); "spin-arrow.bmp" the up arrow over the down
// arrow; "icons.bmp" has 16 x 16 cells, 16 a row; "zq-icons.bmp" is one
// row of 25 x 24 cells of which cell 0 is never shown and cells 5 and 6
// are the overlay (5 copied keyed, 6 added, so 6 lies on black);
// "kb-on.bmp" and "kb-panel-on.bmp" hold the pressed white keys above the
// pressed black keys;
// "sw-two.bmp" puts the switch's first state above its second.
#include "genMui.h"

#include <windows.h>

#include <cmath>
#include <initializer_list>

#include "genPictures.h"
#include "genShapes.h"
#include "qoBitmap.h"

namespace genmui {

using namespace genstore;

const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kInk = RGB(32, 32, 32);
const COLORREF kPanel = RGB(30, 30, 30);  // the dark style's base colour
const COLORREF kFace = RGB(200, 200, 204);
const COLORREF kLightInk = RGB(210, 210, 210);
const COLORREF kGreen = RGB(90, 240, 110);
const COLORREF kAmber = RGB(255, 170, 40);
const double kPi = 3.14159265358979323846;

// ---- knobs ----

// A knob face on black, added to the panel: brighter towards the top left.
bool knobFace(qoBitmap& image, int grey) {
  if (!blank(image, 40, 40, kBlack)) return false;
  disc(image, 20, 20, 18, RGB(grey / 2, grey / 2, grey / 2));
  disc(image, 19, 19, 15, RGB(grey, grey, grey));
  disc(image, 17, 16, 8, RGB(grey + 20, grey + 20, grey + 22));
  return true;
}

// The shade under a knob, multiplied: white outside, dark where it sits.
bool knobMask(qoBitmap& image, int grey) {
  if (!blank(image, 40, 40, kWhite)) return false;
  disc(image, 21, 21, 19, RGB(grey + 60, grey + 60, grey + 60));
  disc(image, 20, 20, 18, RGB(grey, grey, grey));
  return true;
}

// A small keyed knob light enough for the dark pointer multiplied on it.
bool drawKnobSmall(qoBitmap& image) {
  if (!blank(image, 24, 24, kKey)) return false;
  disc(image, 12, 12, 11, RGB(90, 90, 96));
  disc(image, 12, 12, 10, RGB(176, 176, 182));
  disc(image, 11, 11, 6, RGB(196, 196, 200));
  return true;
}

// The alternative knob, drawn only as a silhouette: its shape counts.
bool drawKnobSmallShape(qoBitmap& image) {
  if (!blank(image, 24, 24, kKey)) return false;
  disc(image, 12, 12, 11, kInk);
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    disc(image, 12 + 10.5 * std::sin(a), 12 - 10.5 * std::cos(a), 1.6, kInk);
  }
  return true;
}

// The fader thumb, copied whole: a grey cap with a centre groove.
bool drawFade(qoBitmap& image) {
  if (!image.create(12, 22)) return false;
  image.clear(RGB(70, 70, 74));
  bevel(image, 1, 1, 10, 20, kFace, false);
  image.fillBox(2, 10, 8, 2, kInk, 0);
  return true;
}

// ---- bars and meters ----

// LED bar: unlit segments above, lit below.
bool ledBar(qoBitmap& image, COLORREF trough, COLORREF unlit, COLORREF lit, bool centre) {
  const int w = 64, half = 5;
  if (!blank(image, w, 2 * half, kKey)) return false;
  image.fillBox(0, 1, w, half - 1, trough, 0);
  image.fillBox(0, half, w, half, trough, 0);
  for (int x = 1; x < w - 1; x += 3) {
    image.fillBox(x, 2, 2, half - 3, unlit, 0);
    image.fillBox(x, half + 1, 2, half - 2, lit, 0);
  }
  if (centre) image.fillBox(w / 2, 0, 1, half, RGB(150, 150, 150), 0);
  return true;
}

bool drawLevelLong(qoBitmap& image) {
  const int w = 120, row = 6;
  if (!blank(image, w, 3 * row, kKey)) return false;
  for (int x = 0; x < w; x += 3) {
    COLORREF lit = x >= 105 ? RGB(250, 70, 50) : x >= 84 ? RGB(250, 210, 50) : kGreen;
    image.fillBox(x, 0, 2, row - 1, RGB(30, 56, 34), 0);
    image.fillBox(x, row, 2, row - 1, lit, 0);
    image.fillBox(x, 2 * row, 2, row - 1, RGB(60, 60, 60), 0);
  }
  return true;
}

// ---- small marks ----

void checkMark(qoBitmap& image, int x, int y, COLORREF colour) {
  for (int i = 0; i < 2; ++i) {
    image.line(x, y + 3 + i, x + 2, y + 5 + i, colour);
    image.line(x + 2, y + 5 + i, x + 6, y + 1 + i, colour);
  }
}

bool drawTableArrow(qoBitmap& image) {
  if (!blank(image, 9, 5, kKey)) return false;
  arrowDown(image, 0, 0, 5, kLightInk);
  return true;
}

bool drawCheckMark(qoBitmap& image, int side, COLORREF colour) {
  if (!blank(image, side, side, kKey)) return false;
  checkMark(image, (side - 7) / 2, (side - 8) / 2, colour);
  return true;
}

// A return arrow: down the right, then left to an arrow head.
bool drawArrowReturn(qoBitmap& image) {
  if (!blank(image, 12, 10, kKey)) return false;
  image.fillBox(9, 1, 2, 6, kLightInk, 0);
  image.fillBox(4, 5, 7, 2, kLightInk, 0);
  arrowLeft(image, 1, 2, 4, kLightInk);
  return true;
}

// A pencil lying from bottom left to top right.
bool drawEditIcon(qoBitmap& image) {
  if (!blank(image, 16, 16, kKey)) return false;
  stroke(image, 4, 12, 12, 4, 2.0, 0, 15, RGB(230, 180, 60));
  stroke(image, 11, 5, 13, 3, 2.0, 0, 15, RGB(220, 110, 110));
  stroke(image, 2.5, 13.5, 4, 12, 1.0, 0, 15, kInk);
  return true;
}

bool drawMove(qoBitmap& image) {
  if (!blank(image, 11, 11, kKey)) return false;
  image.fillBox(5, 2, 1, 7, kLightInk, 0);
  image.fillBox(2, 5, 7, 1, kLightInk, 0);
  arrowUp(image, 3, 0, 3, kLightInk);
  arrowDown(image, 3, 8, 3, kLightInk);
  arrowLeft(image, 0, 3, 3, kLightInk);
  arrowRight(image, 8, 3, 3, kLightInk);
  return true;
}

bool drawSpinArrow(qoBitmap& image) {
  if (!blank(image, 7, 8, kKey)) return false;
  arrowUp(image, 0, 0, 4, kLightInk);
  arrowDown(image, 0, 4, 4, kLightInk);
  return true;
}

// ---- keyboard ----

// One octave of the sound windows' keyboard and the column it shares with
// the next octave: seven white keys 16 wide, each with its left edge line
// (the shared column is the next octave's edge), and five black keys 11 x 37
// at the keyboard's fixed offsets. The bottom 20 rows stay plain key face:
// the keyboard writes the octave label and the highlight marks there.
const int kOctaveWidth = 7 * 16 + 1, kKeyHeight = 60;
const int kWhiteWidth = 16, kBlackWidth = 11, kBlackHeight = 37;
const int kBlackLeft[5] = {9, 29, 57, 75, 93};
const COLORREF kKeyEdge = RGB(60, 60, 60);

void whiteKeys(qoBitmap& image, COLORREF face) {
  image.fillBox(0, 0, kOctaveWidth, kKeyHeight, kKeyEdge, 0);
  for (int k = 0; k < 7; ++k)
    image.fillBox(kWhiteWidth * k + 1, 0, kWhiteWidth - 1, kKeyHeight - 1, face, 0);
}

void blackKey(qoBitmap& image, int left, int top, COLORREF face) {
  image.fillBox(left, top, kBlackWidth, kBlackHeight, RGB(16, 16, 16), 0);
  image.fillBox(left + 2, top, kBlackWidth - 4, kBlackHeight - 4, face, 0);
}

bool drawKeyboard(qoBitmap& image) {
  if (!image.create(kOctaveWidth, kKeyHeight)) return false;
  whiteKeys(image, RGB(244, 244, 240));
  for (int left : kBlackLeft) blackKey(image, left, 0, RGB(48, 48, 52));
  return true;
}

// The keyboard copies a pressed white key's whole 16-pixel column from the
// upper band, so that band keeps the unpressed black keys over the lit
// faces; pressed black keys lie below it at their own offsets.
bool drawKeyboardPressed(qoBitmap& image) {
  if (!image.create(kOctaveWidth, kKeyHeight + kBlackHeight)) return false;
  whiteKeys(image, RGB(160, 196, 240));
  for (int left : kBlackLeft) blackKey(image, left, 0, RGB(48, 48, 52));
  image.fillBox(0, kKeyHeight, kOctaveWidth, kBlackHeight, kKeyEdge, 0);
  for (int left : kBlackLeft) blackKey(image, left, kKeyHeight, RGB(60, 100, 170));
  return true;
}

// The interface's keyboard (the main window's pane and the chord-name
// dialog) tests black keys on a 16-pixel span from the middle of one white
// key to the middle of the next and copies pressed black keys 11 x 36 from
// x 8, 28, 57, 75 and 93, so its octave differs from the sound windows'.
const int kPanelBlackHeight = 36;
const int kPanelBlackLeft[5] = {8, 28, 57, 75, 93};

void panelBlackKey(qoBitmap& image, int left, int top, COLORREF face) {
  image.fillBox(left, top, kBlackWidth, kPanelBlackHeight, RGB(16, 16, 16), 0);
  image.fillBox(left + 2, top, kBlackWidth - 4, kPanelBlackHeight - 4, face, 0);
}

bool drawPanelKeyboard(qoBitmap& image) {
  if (!image.create(kOctaveWidth, kKeyHeight)) return false;
  whiteKeys(image, RGB(244, 244, 240));
  for (int left : kPanelBlackLeft) panelBlackKey(image, left, 0, RGB(48, 48, 52));
  return true;
}

// A pressed white key's 17-pixel column is copied whole from the upper
// band, so that band keeps the unpressed black keys; the pressed black
// keys lie below it, 36 high, at the octave's offsets.
bool drawPanelKeyboardPressed(qoBitmap& image) {
  if (!image.create(kOctaveWidth, kKeyHeight + kPanelBlackHeight)) return false;
  whiteKeys(image, RGB(160, 196, 240));
  for (int left : kPanelBlackLeft) panelBlackKey(image, left, 0, RGB(48, 48, 52));
  image.fillBox(0, kKeyHeight, kOctaveWidth, kPanelBlackHeight, kKeyEdge, 0);
  for (int left : kPanelBlackLeft) panelBlackKey(image, left, kKeyHeight, RGB(60, 100, 170));
  return true;
}

// Light added onto the switch face: fading from the colour at the centre
// to black at the radii, inside the box only.
void glowIn(qoBitmap& image, int x, int y, int w, int h, double cx, double cy, double r,
            COLORREF colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
      double f = 1.0 - std::sqrt(dx * dx + dy * dy) / r;
      if (f <= 0) continue;
      image.setPixel(i, j, RGB(static_cast<int>(GetRValue(colour) * f),
                               static_cast<int>(GetGValue(colour) * f),
                               static_cast<int>(GetBValue(colour) * f)));
    }
}

// The hold switch's face: a lamp window and the letter H.
void switchFace(qoBitmap& image, int x, int y, bool flat) {
  if (flat) {
    image.fillBox(x, y, 20, 15, RGB(40, 40, 44), 0);
    image.fillBox(x + 1, y + 1, 18, 13, RGB(66, 66, 70), 0);
  } else {
    bevel(image, x, y, 20, 15, RGB(80, 80, 84), false);
  }
  image.fillBox(x + 3, y + 5, 5, 5, RGB(20, 50, 20), 0);
  glyph5x7(image, x + 11, y + 4, kLetters5x7['H' - 'A'], kLightInk);
}

// The keyboard's buttons at the cells it takes them from, keyed: the scroll
// arrows 8 x 13 at (1, 1) and (10, 1); then per look (row 0 normal, row 15
// the alternative look) the switch-on glow 24 x 15 at x 19, on black as it
// is added and centred over the 20-pixel switch, the switch face at x 44
// (row 0 is also the alternative look's lit face) and the second button at
// x 65.
bool drawKeyboardChips(qoBitmap& image) {
  if (!blank(image, 85, 30, kKey)) return false;
  bevel(image, 1, 1, 8, 13, RGB(80, 80, 84), false);
  arrowLeft(image, 3, 4, 4, kLightInk);
  bevel(image, 10, 1, 8, 13, RGB(80, 80, 84), false);
  arrowRight(image, 12, 4, 4, kLightInk);
  for (int row : {0, 15}) {
    image.fillBox(19, row, 24, 15, kBlack, 0);
    // The switch's lamp window lies 3..7 across the face, which starts 2
    // pixels into the glow.
    glowIn(image, 19, row, 24, 15, 19 + 2 + 5.5, row + 7.5, 7.0, kGreen);
    switchFace(image, 44, row, row != 0);
    bevel(image, 65, row, 20, 15, RGB(80, 80, 84), false);
    arrowDown(image, 65 + 7, row + 5, 4, kLightInk);
  }
  return true;
}

// The frame around the keys, as high as the octave: the left piece carries
// the grooves of the bend and modulation wheels (12 x 39 at x 14 and 39,
// 5 below the top), the right piece closes the row.
const int kKbLeftWidth = 60, kKbRightWidth = 16;
const COLORREF kKbFrame = RGB(46, 46, 50);

bool drawKeyboardLeft(qoBitmap& image) {
  if (!image.create(kKbLeftWidth, kKeyHeight)) return false;
  bevel(image, 0, 0, kKbLeftWidth, kKeyHeight, kKbFrame, false);
  for (int left : {14, 39}) {
    bevel(image, left - 1, 4, 14, 41, RGB(20, 20, 22), true);
    image.fillBox(left + 1, 6, 10, 37, RGB(70, 70, 76), 0);
    image.fillBox(left + 1, 24, 10, 1, kLightInk, 0);  // the wheel's rest mark
  }
  return true;
}

bool drawKeyboardRight(qoBitmap& image) {
  if (!image.create(kKbRightWidth, kKeyHeight)) return false;
  bevel(image, 0, 0, kKbRightWidth, kKeyHeight, kKbFrame, false);
  image.fillBox(5, 8, 6, 2, RGB(90, 90, 96), 0);
  return true;
}

// The keyboard's small controls, keyed: a row of 15 x 15 buttons (octave
// down, octave up, program up, program down, program list) over a row of
// 17 x 17 ones (parameter area shut, open, close). Each button leaves the
// top row and left column of its cell keyed, so pixel (0, 0) keeps the key.
bool drawKeyboardControlSheet(qoBitmap& image) {
  if (!blank(image, 5 * 15, 15 + 17, kKey)) return false;
  for (int c = 0; c < 5; ++c) bevel(image, 15 * c + 1, 1, 14, 14, RGB(80, 80, 84), false);
  arrowLeft(image, 5, 3, 4, kLightInk);
  arrowRight(image, 15 + 6, 3, 4, kLightInk);
  arrowUp(image, 30 + 3, 5, 4, kLightInk);
  arrowDown(image, 45 + 3, 5, 4, kLightInk);
  arrowDown(image, 60 + 3, 6, 4, kLightInk);
  image.fillBox(60 + 3, 4, 9, 1, kLightInk, 0);
  for (int c = 0; c < 3; ++c) bevel(image, 17 * c + 1, 16, 16, 16, RGB(80, 80, 84), c == 1);
  arrowDown(image, 4, 15 + 6, 5, kLightInk);
  arrowUp(image, 17 + 4, 15 + 6, 5, kGreen);
  stroke(image, 34 + 4.5, 15 + 4.5, 34 + 12.5, 15 + 12.5, 1.0, 15, 32, kLightInk);
  stroke(image, 34 + 12.5, 15 + 4.5, 34 + 4.5, 15 + 12.5, 1.0, 15, 32, kLightInk);
  return true;
}

// The pedal panel of the parameter area: three pedals (soft, sostenuto,
// hold) in thirds of its width, each a pedal plate in its third; pressed
// pedals are lit, and the mask is white where the pedal plates lie.
const int kPedalThird = 40, kPedalHeight = 40;
enum PedalFace { kPedalsUp, kPedalsDown, kPedalMask };

bool drawPedals(qoBitmap& image, PedalFace face) {
  if (!image.create(3 * kPedalThird, kPedalHeight)) return false;
  image.clear(face == kPedalMask ? kBlack : kPanel);
  const char* const names[3] = {"SFT", "SOS", "HLD"};
  for (int p = 0; p < 3; ++p) {
    int x = p * kPedalThird + 8, y = 4, w = kPedalThird - 16, h = kPedalHeight - 14;
    if (face == kPedalMask) {
      image.fillBox(x, y, w, h, kWhite, 0);
      continue;
    }
    bevel(image, x, y, w, h, face == kPedalsDown ? RGB(190, 160, 60) : RGB(150, 150, 156),
          face == kPedalsDown);
    for (int r = y + 4; r < y + h - 3; r += 4) image.fillBox(x + 4, r, w - 8, 1, RGB(110, 110, 116), 0);
    for (int i = 0; i < 3; ++i)
      glyph5x7(image, p * kPedalThird + 3 + 6 * i + 8, kPedalHeight - 9,
               kLetters5x7[names[p][i] - 'A'], kLightInk);
  }
  return true;
}

// ---- switches and lamps ----

// A dark lamp window, copied whole.
bool lampWindow(qoBitmap& image, int w, int h, COLORREF inner) {
  if (!image.create(w, h)) return false;
  image.clear(RGB(20, 20, 20));
  image.fillBox(1, 1, w - 2, h - 2, inner, 0);
  return true;
}

// The small vertical switch, copied whole: a raised cap on the panel with
// its lamp window at the middle, where the lamp is centred.
bool drawMiniSwitchV(qoBitmap& image) {
  if (!image.create(10, 20)) return false;
  image.clear(kPanel);
  bevel(image, 0, 0, 10, 20, RGB(70, 70, 74), false);
  image.fillBox(3, 7, 4, 5, RGB(20, 40, 20), 0);
  return true;
}

bool drawButtonMark(qoBitmap& image) {
  if (!blank(image, 8, 8, kKey)) return false;
  disc(image, 4, 4, 4, RGB(20, 20, 20));
  disc(image, 4, 4, 3, RGB(40, 70, 40));
  return true;
}

// ---- icon sheets ----

// One of eight plain symbols in a 16 x 16 cell at (left, top).
void symbol(qoBitmap& image, int index, int left, int top, COLORREF colour) {
  switch (index % 8) {
    case 0: disc(image, left + 8, top + 8, 5, colour); break;
    case 1: image.fillBox(left + 3, top + 3, 10, 10, colour, 0); break;
    case 2: arrowUp(image, left + 3, top + 4, 6, colour); break;
    case 3: arrowDown(image, left + 3, top + 4, 6, colour); break;
    case 4:
      image.fillBox(left + 7, top + 2, 2, 12, colour, 0);
      image.fillBox(left + 2, top + 7, 12, 2, colour, 0);
      break;
    case 5: ring(image, left + 8, top + 8, 3.5, 5.5, colour); break;
    case 6: image.rectangle(left + 2, top + 2, 12, 12, colour); break;
    default:
      disc(image, left + 6, top + 12, 3, colour);
      image.fillBox(left + 8, top + 2, 1, 10, colour, 0);
      break;
  }
}

bool drawIcons(qoBitmap& image) {
  if (!blank(image, 256, 32, kKey)) return false;
  for (int i = 0; i < 32; ++i)
    symbol(image, i, i % 16 * 16, i / 16 * 16, i / 16 ? kAmber : kLightInk);
  return true;
}

// The sampler's tab icons in cells 1 to 5 of the 20-pixel strip: the
// analyser (level bars), the FFT (a sonogram's stripes), the
// variations (stacked sheets), the performance control (a curve) and the
// tempo adjustment (a metronome).
void analyserIcon(qoBitmap& image, int left) {
  const int bars[] = {4, 9, 14, 11, 7, 12, 5};
  for (int i = 0; i < 7; ++i) image.fillBox(left + 2 + 2 * i, 17 - bars[i], 1, bars[i], kGreen, 0);
  image.fillBox(left + 1, 17, 16, 1, kLightInk, 0);
}

void fftIcon(qoBitmap& image, int left) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      const int level = 80 + 40 * ((row + col) % 4);
      image.fillBox(left + 2 + 4 * col, 2 + 4 * row, 3, 3, RGB(level, level / 2, 255 - level), 0);
    }
}

void variationsIcon(qoBitmap& image, int left) {
  for (int i = 2; i >= 0; --i) {
    image.fillBox(left + 3 + 3 * i, 3 + 3 * i, 10, 8, i ? RGB(90, 90, 96) : kFace, 0);
    image.rectangle(left + 3 + 3 * i, 3 + 3 * i, 10, 8, kInk);
  }
}

void performanceIcon(qoBitmap& image, int left) {
  for (int x = 0; x < 16; ++x) {
    const double y = 10 - 6 * std::sin(x * 3.14159 / 8);
    disc(image, left + 2 + x, y, 1, kAmber);
  }
}

void tempoIcon(qoBitmap& image, int left) {
  for (int row = 0; row < 14; ++row)
    image.fillBox(left + 10 - row / 2, 3 + row, row + 1, 1, RGB(170, 120, 70), 0);
  stroke(image, left + 10, 15, left + 15, 3, 0.8, 0, 20, kLightInk);
}

bool drawIcons20(qoBitmap& image) {
  if (!blank(image, 320, 20, kKey)) return false;
  for (int i = 0; i < 16; ++i)
    if (i < 1 || i > 5) symbol(image, i, 20 * i + 2, 2, i < 8 ? kLightInk : kAmber);
  analyserIcon(image, 20);
  fftIcon(image, 40);
  variationsIcon(image, 60);
  performanceIcon(image, 80);
  tempoIcon(image, 100);
  return true;
}

// The note-length symbols, one 18 x 18 cell each from the top, in the
// order whole, dotted half, half, dotted quarter, quarter, dotted eighth,
// eighth, dotted sixteenth, sixteenth.
bool drawNoteLengths(qoBitmap& image) {
  const int cell = 18;
  if (!blank(image, cell, 9 * cell, kKey)) return false;
  for (int n = 0; n < 9; ++n) {
    const int top = n * cell;
    const bool dotted = n % 2 == 1;
    const int flags = n < 5 ? 0 : (n < 7 ? 1 : 2);
    const bool open = n < 3;
    const double cx = 6, cy = top + 13;
    if (open)
      ring(image, cx, cy, 1.5, 3.2, kLightInk);
    else
      disc(image, cx, cy, 3.2, kLightInk);
    if (n > 0) image.fillBox(9, top + 2, 1, 11, kLightInk, 0);
    for (int f = 0; f < flags; ++f) stroke(image, 9, top + 2 + 3 * f, 13, top + 6 + 3 * f, 0.7, top, top + cell, kLightInk);
    if (dotted) disc(image, 14, cy, 1.2, kLightInk);
  }
  return true;
}

// The strip of 25 x 24 icon cells; cell 0 stays empty.
bool drawZqIcons(qoBitmap& image) {
  const int w = 25, h = 24;
  if (!blank(image, 10 * w, h, kKey)) return false;
  for (int cell = 1; cell < 10; ++cell) {
    int left = cell * w;
    if (cell == 5) {
      // The overlay's mark: a diagonal bar across the cell.
      stroke(image, left + 4, 20, left + 21, 4, 1.5, 0, h - 1, RGB(230, 60, 40));
    } else if (cell == 6) {
      // The overlay's glow, added at half strength.
      image.fillBox(left, 0, w, h, kBlack, 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
          double f = 1.0 - std::sqrt(dx * dx + dy * dy);
          if (f > 0) image.setPixel(left + x, y, RGB((int)(160 * f), (int)(60 * f), 0));
        }
    } else {
      symbol(image, cell, left + 4, 4, kLightInk);
    }
  }
  return true;
}

// Two-state monitor switches, pressed above: a plate with a symbol.
bool monitorSwitch(qoBitmap& image, int symbolIndex) {
  if (!blank(image, 20, 32, kKey)) return false;
  bevel(image, 0, 0, 20, 16, RGB(60, 60, 64), true);
  bevel(image, 0, 16, 20, 16, RGB(80, 80, 84), false);
  switch (symbolIndex) {
    case 0:  // edit: a pencil stroke
      for (int top = 0; top < 32; top += 16)
        stroke(image, 5, top + 12, 15, top + 3, 1.2, top, top + 15, kAmber);
      break;
    case 1:  // scroll: arrows left and right
      for (int top = 0; top < 32; top += 16) {
        arrowLeft(image, 3, top + 4, 4, kAmber);
        arrowRight(image, 13, top + 4, 4, kAmber);
      }
      break;
    case 2:  // full: a frame
      for (int top = 0; top < 32; top += 16) image.rectangle(4, top + 3, 12, 10, kAmber);
      break;
    default:  // fft: bars of falling height
      for (int top = 0; top < 32; top += 16)
        for (int b = 0; b < 4; ++b)
          image.fillBox(4 + 3 * b, top + 4 + 2 * b, 2, 9 - 2 * b, kAmber, 0);
      break;
  }
  return true;
}

// Oscillator shapes in 24 x 16 cells: sine, triangle, saw, square, noise.
bool drawOscillators(qoBitmap& image) {
  const int w = 24, h = 16;
  if (!blank(image, 5 * w, h, kKey)) return false;
  for (int x = 0; x < w; ++x) {
    double t = (x + 0.5) / w;
    double triangle = t < 0.25 ? 8 - 24 * t : t < 0.75 ? 2 + 24 * (t - 0.25) : 14 - 24 * (t - 0.75);
    int ys[4] = {(int)(8 - 6 * std::sin(2 * kPi * t)), (int)triangle, (int)(14 - 12 * t),
                 t < 0.5 ? 2 : 14};
    for (int s = 0; s < 4; ++s) image.fillBox(s * w + x, ys[s], 1, 2, kGreen, 0);
  }
  unsigned seed = 12345;
  for (int x = 0; x < w; ++x) {
    seed = seed * 1103515245u + 12345u;
    image.fillBox(4 * w + x, 2 + (int)((seed >> 16) % 12), 1, 2, kGreen, 0);
  }
  return true;
}

bool drawRadio(qoBitmap& image, bool checked) {
  if (!blank(image, 13, 13, kKey)) return false;
  if (checked) {
    disc(image, 6.5, 6.5, 3, kGreen);
  } else {
    disc(image, 6.5, 6.5, 6, RGB(20, 20, 20));
    ring(image, 6.5, 6.5, 5, 6.2, RGB(110, 110, 110));
  }
  return true;
}

// Preset marks: a sheet (external), crossed out (not found), a pencil
// (edited) and a letter S (system).
bool presetMark(qoBitmap& image, int kind) {
  if (!blank(image, 16, 16, kKey)) return false;
  image.fillBox(3, 1, 10, 14, RGB(230, 230, 230), 0);
  image.rectangle(3, 1, 10, 14, RGB(90, 90, 90));
  for (int y = 4; y < 13; y += 3) image.fillBox(5, y, 6, 1, RGB(140, 140, 140), 0);
  switch (kind) {
    case 0: stroke(image, 2, 14, 14, 2, 1.2, 0, 15, RGB(220, 40, 30)); break;
    case 2: stroke(image, 7, 13, 14, 6, 1.3, 0, 15, RGB(220, 150, 40)); break;
    case 3: glyph5x7(image, 6, 5, kLetters5x7['S' - 'A'], RGB(40, 90, 170)); break;
    default: break;
  }
  return true;
}

bool drawLock(qoBitmap& image) {
  if (!blank(image, 12, 14, kKey)) return false;
  ring(image, 6, 5.5, 2.5, 4, RGB(150, 150, 156));
  image.fillBox(0, 6, 12, 8, kKey, 0);
  image.fillBox(2, 5, 2, 2, RGB(150, 150, 156), 0);
  image.fillBox(8, 5, 2, 2, RGB(150, 150, 156), 0);
  image.fillBox(1, 7, 10, 7, RGB(210, 170, 50), 0);
  image.fillBox(5, 9, 2, 3, kInk, 0);
  return true;
}

// "NEW" on a red plate.
bool drawNew(qoBitmap& image) {
  if (!blank(image, 20, 9, kKey)) return false;
  image.fillBox(0, 0, 20, 9, RGB(200, 40, 40), 0);
  image.setPixel(0, 0, kKey);
  const char* word = "NEW";
  for (int i = 0; i < 3; ++i) glyph5x7(image, 1 + 6 * i, 1, kLetters5x7[word[i] - 'A'], kWhite);
  return true;
}

// Listener marks: in (pointing right), out (pointing left), off (a bar).
bool listenerMark(qoBitmap& image, int kind) {
  if (!blank(image, 10, 10, kKey)) return false;
  COLORREF colour = kind == 2 ? RGB(120, 120, 120) : RGB(80, 200, 250);
  if (kind == 0) arrowRight(image, 3, 1, 4, colour);
  if (kind == 1) arrowLeft(image, 3, 1, 4, colour);
  if (kind == 2) image.fillBox(1, 4, 8, 2, colour, 0);
  return true;
}

bool drawOver(qoBitmap& image) {
  if (!blank(image, 8, 8, kKey)) return false;
  disc(image, 4, 4, 4, RGB(250, 50, 40));
  return true;
}

// The plate under a tempo value, copied whole.
bool drawTempoBase(qoBitmap& image) {
  if (!image.create(60, 20)) return false;
  image.clear(kPanel);
  bevel(image, 0, 0, 60, 20, RGB(16, 16, 16), true);
  disc(image, 8, 13, 3, kAmber);
  image.fillBox(10, 3, 1, 10, kAmber, 0);
  return true;
}

// The picture toggle's images: a speaker plate as it stands, greyed, and the
// ring laid over it while checked (all copied keyed).
bool drawPicture(qoBitmap& image, COLORREF plate, COLORREF cone) {
  if (!blank(image, 16, 16, kKey)) return false;
  image.fillBox(2, 3, 12, 10, plate, 0);
  image.fillBox(4, 6, 3, 4, cone, 0);
  for (int i = 0; i < 4; ++i) image.fillBox(7 + i, 5 - i / 2, 1, 6 + i, cone, 0);
  return true;
}

bool drawPictureOverlay(qoBitmap& image) {
  if (!blank(image, 16, 16, kKey)) return false;
  ring(image, 7.5, 7.5, 6, 7.5, kGreen);
  return true;
}

// The two-state switch: the lever up and unlit above, down and lit below.
bool drawTwoStateSwitch(qoBitmap& image) {
  if (!blank(image, 14, 32, kKey)) return false;
  for (int half = 0; half < 2; ++half) {
    int top = 16 * half;
    bevel(image, 1, top + 1, 12, 14, RGB(60, 60, 66), true);
    image.fillBox(4, top + (half ? 8 : 3), 6, 5, kFace, 0);
    image.fillBox(6, top + (half ? 3 : 10), 2, 2, half ? kGreen : RGB(40, 60, 40), 0);
  }
  return true;
}

// The tone editor's frame strip: a row of 18 x 18 icons. 0 a frame of no
// known kind, 1 a disabled frame (crossed out), 2 a frame with its second
// flag (an amber dot), then the kinds: 3 partials (bars), 4 noise
// (scattered dots), 5 basic waveform (a sine), 6 PCM (a ragged wave), 7
// disc (rings). Each cell has its own ground so no two look alike.
bool drawStripIcons(qoBitmap& image) {
  const int cell = 18;
  if (!blank(image, 8 * cell, cell, kPanel)) return false;
  for (int i = 0; i < 8; ++i) {
    const int left = i * cell;
    image.fillBox(left, 0, cell, cell, RGB(40 + 6 * i, 44 + 4 * i, 56 - 2 * i), 0);
    switch (i) {
      case 0: image.rectangle(left + 4, 4, 10, 10, kLightInk); break;
      case 1:
        image.fillBox(left + 2, 2, 14, 14, RGB(70, 70, 70), 0);
        stroke(image, left + 3, 3, left + 14, 14, 0.8, 0, cell, RGB(150, 150, 150));
        stroke(image, left + 14, 3, left + 3, 14, 0.8, 0, cell, RGB(150, 150, 150));
        break;
      case 2: disc(image, left + 9, 9, 5, kAmber); break;
      case 3: {
        const int bars[] = {12, 8, 10, 5, 7, 3};
        for (int b = 0; b < 6; ++b) image.fillBox(left + 2 + 2 * b + b / 2, 15 - bars[b], 1, bars[b], kGreen, 0);
        break;
      }
      case 4:
        for (int d = 0; d < 14; ++d)
          image.setPixel(left + 2 + (d * 7) % 14, 2 + (d * 5 + d / 3) % 14, kLightInk);
        break;
      case 5:
        for (int x = 0; x < 14; ++x)
          disc(image, left + 2 + x, 9 - 5 * std::sin(x * 3.14159 / 7), 0.9, RGB(120, 200, 255));
        break;
      case 6: {
        const int ys[] = {9, 4, 12, 6, 14, 8, 3, 11, 7, 13, 5, 10, 9};
        for (int x = 0; x < 12; ++x)
          stroke(image, left + 3 + x, ys[x], left + 4 + x, ys[x + 1], 0.6, 0, cell, RGB(255, 140, 200));
        break;
      }
      default:
        ring(image, left + 9, 9, 5.5, 7, kFace);
        ring(image, left + 9, 9, 2, 3.2, kFace);
        break;
    }
  }
  return true;
}

// The frame strip's mark: a small red square with a light dot, drawn on a
// frame whose render clips and at the left end for a layer that did.
bool drawStripMark(qoBitmap& image) {
  if (!blank(image, 6, 6, RGB(230, 40, 40))) return false;
  image.fillBox(2, 1, 2, 2, kWhite, 0);
  image.fillBox(2, 4, 2, 1, kWhite, 0);
  return true;
}

}  // namespace genmui

int genMuiFiles(const qoStr& folder) {
  using namespace genmui;
  static const genPicture pictures[] = {
      {"knob40-hard.bmp", [](qoBitmap& i) { return knobFace(i, 120); }},
      {"knob40-hard-mask.bmp", [](qoBitmap& i) { return knobMask(i, 40); }},
      {"knob40-soft.bmp", [](qoBitmap& i) { return knobFace(i, 200); }},
      {"knob40-soft-mask.bmp", [](qoBitmap& i) { return knobMask(i, 120); }},
      {"knob-hard-s.bmp", drawKnobSmall},
      {"knob-hard-s-pro.bmp", drawKnobSmallShape},
      {"fade.bmp", drawFade},
      {"led-balance.bmp",
       [](qoBitmap& i) { return ledBar(i, RGB(16, 16, 16), RGB(60, 40, 20), kAmber, true); }},
      {"led-level.bmp",
       [](qoBitmap& i) { return ledBar(i, RGB(16, 16, 16), RGB(30, 56, 34), kGreen, false); }},
      {"led-balance-soft.bmp",
       [](qoBitmap& i) {
         return ledBar(i, RGB(180, 180, 180), RGB(200, 170, 140), RGB(240, 120, 20), true);
       }},
      {"led-level-soft.bmp",
       [](qoBitmap& i) {
         return ledBar(i, RGB(180, 180, 180), RGB(150, 190, 150), RGB(30, 170, 60), false);
       }},
      {"level-long.bmp", drawLevelLong},
      {"table-arrow.bmp", drawTableArrow},
      {"table-chk.bmp", [](qoBitmap& i) { return drawCheckMark(i, 12, kGreen); }},
      {"arrow-ret.bmp", drawArrowReturn},
      {"edit-icon.bmp", drawEditIcon},
      {"check.bmp", [](qoBitmap& i) { return drawCheckMark(i, 10, kLightInk); }},
      {"kb.bmp", drawKeyboard},
      {"kb-on.bmp", drawKeyboardPressed},
      {"kb-chip-min.bmp", drawKeyboardChips},
      {"kb-panel.bmp", drawPanelKeyboard},
      {"kb-panel-on.bmp", drawPanelKeyboardPressed},
      {"kb-left.bmp", drawKeyboardLeft},
      {"kb-right.bmp", drawKeyboardRight},
      {"kb-chip.bmp", drawKeyboardControlSheet},
      {"kb-ped.bmp", [](qoBitmap& i) { return drawPedals(i, kPedalsUp); }},
      {"kb-ped-on.bmp", [](qoBitmap& i) { return drawPedals(i, kPedalsDown); }},
      {"kb-ped-mask.bmp", [](qoBitmap& i) { return drawPedals(i, kPedalMask); }},
      {"move.bmp", drawMove},
      {"spin-arrow.bmp", drawSpinArrow},
      {"sw-led.bmp", [](qoBitmap& i) { return lampWindow(i, 14, 4, RGB(40, 20, 20)); }},
      {"sw-led-lamp.bmp", [](qoBitmap& i) { return lamp(i, 22, 12, RGB(255, 90, 50)); }},
      {"sw-led-min.bmp", [](qoBitmap& i) { return lampWindow(i, 10, 3, RGB(40, 20, 20)); }},
      {"sw-led-min-lamp.bmp", [](qoBitmap& i) { return lamp(i, 16, 9, RGB(255, 90, 50)); }},
      {"sw-led-min-soft.bmp", [](qoBitmap& i) { return lampWindow(i, 10, 3, RGB(150, 110, 110)); }},
      {"sw-led-min-v.bmp", drawMiniSwitchV},
      {"sw-led-min-v-lamp.bmp", [](qoBitmap& i) { return lamp(i, 10, 10, RGB(100, 255, 100)); }},
      {"btn-led.bmp", drawButtonMark},
      {"btn-led-lamp.bmp", [](qoBitmap& i) { return lamp(i, 14, 14, RGB(100, 255, 100)); }},
      {"icons.bmp", drawIcons},
      {"icons20.bmp", drawIcons20},
      {"sw-mon-edit.bmp", [](qoBitmap& i) { return monitorSwitch(i, 0); }},
      {"sw-mon-scroll.bmp", [](qoBitmap& i) { return monitorSwitch(i, 1); }},
      {"sw-mon-full.bmp", [](qoBitmap& i) { return monitorSwitch(i, 2); }},
      {"sw-mon-fft.bmp", [](qoBitmap& i) { return monitorSwitch(i, 3); }},
      {"oscs.bmp", drawOscillators},
      {"radio.bmp", [](qoBitmap& i) { return drawRadio(i, false); }},
      {"radio-chk.bmp", [](qoBitmap& i) { return drawRadio(i, true); }},
      {"prs-ext-nf.bmp", [](qoBitmap& i) { return presetMark(i, 0); }},
      {"prs-ext.bmp", [](qoBitmap& i) { return presetMark(i, 1); }},
      {"prs-ed.bmp", [](qoBitmap& i) { return presetMark(i, 2); }},
      {"prs-sys.bmp", [](qoBitmap& i) { return presetMark(i, 3); }},
      {"lock.bmp", drawLock},
      {"new.bmp", drawNew},
      {"zq-icons.bmp", drawZqIcons},
      {"amb-in.bmp", [](qoBitmap& i) { return listenerMark(i, 0); }},
      {"amb-out.bmp", [](qoBitmap& i) { return listenerMark(i, 1); }},
      {"amb-off.bmp", [](qoBitmap& i) { return listenerMark(i, 2); }},
      {"over.bmp", drawOver},
      {"tempo-base.bmp", drawTempoBase},
      {"pic.bmp", [](qoBitmap& i) { return drawPicture(i, RGB(120, 120, 128), kLightInk); }},
      {"pic-off.bmp", [](qoBitmap& i) { return drawPicture(i, RGB(70, 70, 74), RGB(110, 110, 110)); }},
      {"pic-over.bmp", drawPictureOverlay},
      {"sw-two.bmp", drawTwoStateSwitch},
      {"note-len.bmp", drawNoteLengths},
      {"strip-icons.bmp", drawStripIcons},
      {"strip-mark.bmp", drawStripMark},
  };
  return writePictures(folder, pictures, (int)(sizeof pictures / sizeof pictures[0]));
}
