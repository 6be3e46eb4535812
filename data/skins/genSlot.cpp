// The mixer slot bar's pictures ("slot-*.bmp" of the image folder), sized
// for its 18-pixel cells.
//
// Layouts the drawing relies on: the nine cell pictures are 16 x 16 and
// copied keyed (pixel (0, 0) holds the key colour); "slot-led.bmp" is a
// dark LED on the cells' background (0xF0F0F0), so a plain copy and a
// keyed copy look the same; "slot-led-lamp.bmp" is its light on black,
// added over the LED (black adds nothing).
#include "genSlot.h"

#include <windows.h>

#include "genPictures.h"
#include "genShapes.h"
#include "qoBitmap.h"

namespace genslot {

using namespace genstore;

const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kInk = RGB(48, 48, 56);
const COLORREF kCellBack = RGB(240, 240, 240);
const int kSide = 16;

bool cell(qoBitmap& image) {
  return blank(image, kSide, kSide, kKey);
}

// Two letters of the 5 x 7 set, side by side in the middle of the cell.
void letters(qoBitmap& image, char a, char b, COLORREF colour) {
  glyph5x7(image, 2, 4, kLetters5x7[a - 'A'], colour);
  glyph5x7(image, 9, 4, kLetters5x7[b - 'A'], colour);
}

// A speaker: its box and cone, sound leaving to the right.
bool drawOut(qoBitmap& image) {
  if (!cell(image)) return false;
  // Only the right half of the ring shows: the sound leaving the cone.
  ring(image, 9, 8, 4, 5, RGB(40, 120, 200));
  image.fillBox(0, 0, 10, kSide, kKey, 0);
  image.fillBox(2, 6, 3, 4, kInk, 0);
  for (int i = 0; i < 4; ++i) image.fillBox(5 + i, 5 - i, 1, 6 + 2 * i, kInk, 0);
  return true;
}

// A microphone on its stand.
bool drawIn(qoBitmap& image) {
  if (!cell(image)) return false;
  image.fillBox(6, 1, 4, 8, kInk, 0);
  image.fillBox(7, 2, 2, 6, RGB(200, 60, 60), 0);
  image.fillBox(4, 7, 1, 3, kInk, 0);
  image.fillBox(11, 7, 1, 3, kInk, 0);
  image.fillBox(4, 10, 8, 1, kInk, 0);
  image.fillBox(7, 11, 2, 3, kInk, 0);
  image.fillBox(4, 14, 8, 1, kInk, 0);
  return true;
}

// A five-pin socket.
bool drawMidi(qoBitmap& image) {
  if (!cell(image)) return false;
  disc(image, 8, 8, 7.5, kInk);
  disc(image, 8, 8, 6, RGB(220, 220, 220));
  const int pins[5][2] = {{4, 8}, {5, 5}, {8, 4}, {11, 5}, {12, 8}};
  for (const auto& p : pins) image.fillBox(p[0] - 1, p[1], 2, 2, kInk, 0);
  image.fillBox(7, 12, 2, 2, kInk, 0);
  return true;
}

bool drawEffect(qoBitmap& image) {
  if (!cell(image)) return false;
  image.fillBox(0, 2, kSide, 12, RGB(60, 90, 150), 0);
  letters(image, 'F', 'X', RGB(255, 255, 255));
  return true;
}

// A wave form over a baseline.
bool drawWave(qoBitmap& image) {
  if (!cell(image)) return false;
  const int ys[16] = {8, 6, 4, 3, 3, 4, 6, 8, 10, 12, 13, 13, 12, 10, 8, 8};
  for (int x = 0; x < kSide; ++x) image.fillBox(x, ys[x], 1, 2, RGB(40, 140, 60), 0);
  return true;
}

// Three keys of a keyboard.
bool drawSynth(qoBitmap& image) {
  if (!cell(image)) return false;
  image.fillBox(1, 2, 14, 12, kInk, 0);
  for (int k = 0; k < 3; ++k) image.fillBox(2 + 4 * k, 3, 3, 10, RGB(250, 250, 250), 0);
  image.fillBox(4, 3, 2, 6, kInk, 0);
  image.fillBox(8, 3, 2, 6, kInk, 0);
  return true;
}

bool drawSampler(qoBitmap& image) {
  if (!cell(image)) return false;
  image.fillBox(0, 2, kSide, 12, RGB(150, 100, 40), 0);
  letters(image, 'S', 'P', RGB(255, 255, 255));
  return true;
}

// The picture of a module whose definition was not found: a cross.
bool drawNotFound(qoBitmap& image) {
  if (!cell(image)) return false;
  for (int i = 2; i < 14; ++i) {
    image.fillBox(i, i, 2, 1, RGB(200, 40, 40), 0);
    image.fillBox(15 - i, i, 2, 1, RGB(200, 40, 40), 0);
  }
  return true;
}

// A module's front panel with its display and two knobs.
bool drawModule(qoBitmap& image) {
  if (!cell(image)) return false;
  image.fillBox(0, 3, kSide, 10, kInk, 0);
  image.fillBox(2, 5, 6, 3, RGB(120, 220, 120), 0);
  disc(image, 11, 8, 1.6, RGB(220, 220, 220));
  disc(image, 13.5, 8, 1.6, RGB(220, 220, 220));
  return true;
}

bool drawLed(qoBitmap& image) {
  if (!image.create(10, 10)) return false;
  image.clear(kCellBack);
  disc(image, 5, 5, 4.5, RGB(90, 90, 90));
  disc(image, 5, 5, 3.5, RGB(60, 20, 20));
  return true;
}

}  // namespace genslot

int genSlotFiles(const qoStr& folder) {
  using namespace genslot;
  static const genPicture pictures[] = {
      {"slot-in.bmp", drawIn},
      {"slot-out.bmp", drawOut},
      {"slot-midi.bmp", drawMidi},
      {"slot-fx.bmp", drawEffect},
      {"slot-wave.bmp", drawWave},
      {"slot-synth.bmp", drawSynth},
      {"slot-samp.bmp", drawSampler},
      {"slot-nf.bmp", drawNotFound},
      {"slot-module.bmp", drawModule},
      {"slot-led.bmp", drawLed},
      {"slot-led-lamp.bmp", [](qoBitmap& i) { return lamp(i, 12, 12, RGB(255, 80, 40)); }},
  };
  return writePictures(folder, pictures, (int)(sizeof pictures / sizeof pictures[0]));
}
