// The eleven pictures of the main window's switch bar, in
// <stage>\system\main-sw. Each is one 30 x 30 button face (the bar's switch
// size) with its pictogram; magenta at the rounded corners is the key
// colour, which pixel (0, 0) gives a loaded picture.
#include <windows.h>

#include <cstdio>

#include "genInstall.h"
#include "qoBitmap.h"

static const int kSide = 30;
static const COLORREF kKey = RGB(255, 0, 255);
static const COLORREF kFace = RGB(226, 228, 234);
static const COLORREF kLight = RGB(252, 252, 252);
static const COLORREF kShade = RGB(132, 136, 148);
static const COLORREF kInk = RGB(36, 44, 64);
static const COLORREF kAccent = RGB(40, 120, 200);

static void buttonFace(qoBitmap& b) {
  b.clear(kKey);
  b.fillBox(0, 0, kSide, kSide, kFace, 0);
  b.fillBox(0, 0, kSide, 1, kLight, 0);
  b.fillBox(0, 0, 1, kSide, kLight, 0);
  b.fillBox(0, kSide - 1, kSide, 1, kShade, 0);
  b.fillBox(kSide - 1, 0, 1, kSide, kShade, 0);
  const int corners[4][2] = {{0, 0}, {kSide - 1, 0}, {0, kSide - 1}, {kSide - 1, kSide - 1}};
  for (const auto& c : corners) b.setPixel(c[0], c[1], kKey);
}

// The MIDI setup: a round five-pin socket.
static void setup(qoBitmap& b) {
  b.fillEllipse(6, 6, 18, 18, kInk);
  b.fillEllipse(8, 8, 14, 14, kFace);
  const int pins[5][2] = {{10, 15}, {19, 15}, {11, 11}, {18, 11}, {14, 10}};
  for (const auto& p : pins) b.fillBox(p[0], p[1], 2, 2, kInk, 0);
  b.fillBox(14, 20, 2, 2, kInk, 0);
}

// The module slots: a rack of three units.
static void slot(qoBitmap& b) {
  for (int i = 0; i < 3; ++i) {
    b.rectangle(6, 6 + i * 6, 18, 5, kInk);
    b.fillBox(8, 8 + i * 6, 2, 1, kAccent, 0);
  }
}

// The instrument settings list: bulleted lines.
static void art(qoBitmap& b) {
  for (int i = 0; i < 4; ++i) {
    b.fillBox(6, 7 + i * 5, 3, 3, kAccent, 0);
    b.fillBox(11, 8 + i * 5, 13, 1, kInk, 0);
  }
}

// The on-screen keyboard.
static void keyboard(qoBitmap& b) {
  b.fillBox(5, 8, 20, 14, RGB(255, 255, 254), 0);
  b.rectangle(5, 8, 20, 14, kInk);
  for (int x = 9; x < 25; x += 4) b.fillBox(x, 9, 1, 12, kInk, 0);
  const int blackKeys[] = {8, 12, 20};
  for (int x : blackKeys) b.fillBox(x, 9, 3, 7, kInk, 0);
}

// Part settings: a staff.
static void part(qoBitmap& b) {
  for (int i = 0; i < 5; ++i) b.fillBox(5, 8 + i * 3, 20, 1, kInk, 0);
  b.fillEllipse(14, 15, 5, 4, kAccent);
}

// The edit tool: a pointer.
static void cursor(qoBitmap& b) {
  const int arrow[] = {9, 5, 9, 22, 13, 18, 16, 24, 19, 23, 16, 17, 21, 17};
  b.fillPolygon(0, 0, arrow, 7, kInk);
}

// The tool box.
static void tool(qoBitmap& b) {
  b.fillBox(5, 12, 20, 12, kAccent, 0);
  b.rectangle(5, 12, 20, 12, kInk);
  b.rectangle(11, 8, 8, 5, kInk);
  b.fillBox(5, 16, 20, 1, kInk, 0);
}

// The palette menu: a grid of symbol cells.
static void menu(qoBitmap& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) b.fillBox(6 + c * 7, 6 + r * 7, 5, 5, (r + c) % 2 ? kAccent : kInk, 0);
}

// The loop sequencer: a circle with an arrow head.
static void seq(qoBitmap& b) {
  b.ellipse(6, 6, 18, 18, kInk);
  b.ellipse(7, 7, 16, 16, kInk);
  const int head[] = {20, 4, 26, 9, 19, 11};
  b.fillPolygon(0, 0, head, 3, kAccent);
}

// The sound editor: a wave.
static void soundEditor(qoBitmap& b) {
  const int points[] = {5, 15, 8, 8, 11, 6, 14, 10, 17, 20, 20, 23, 23, 20, 25, 15};
  for (int i = 0; i + 3 < 16; i += 2)
    b.lineWidth(points[i], points[i + 1], points[i + 2], points[i + 3], kInk, 2);
}

// The built-in sound source's instrument list: a note.
static void instruments(qoBitmap& b) {
  b.fillEllipse(8, 17, 8, 6, kInk);
  b.fillBox(15, 6, 2, 14, kInk, 0);
  b.lineWidth(17, 6, 22, 11, kAccent, 2);
}

bool writeMainSwitches(qoStr stage) {
  qoStr folder = stage + "\\system\\main-sw";
  if (!makeFolder(folder)) return false;
  struct Switch {
    const char* name;
    void (*draw)(qoBitmap&);
  };
  // In switch id order 1..11.
  const Switch switches[] = {{"setup.bmp", setup},  {"slot.bmp", slot},
                             {"art.bmp", art},      {"kb.bmp", keyboard},
                             {"part.bmp", part},    {"cursor.bmp", cursor},
                             {"tool.bmp", tool},    {"menu.bmp", menu},
                             {"seq.bmp", seq},      {"se.bmp", soundEditor},
                             {"vqs-inst.bmp", instruments}};
  for (const Switch& s : switches) {
    qoBitmap picture;
    if (!picture.create(kSide, kSide)) return false;
    buttonFace(picture);
    s.draw(picture);
    if (!saveBitmap(picture, folder + "\\" + s.name)) return false;
  }
  return true;
}
