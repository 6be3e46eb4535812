// Draws the icons and cursors the program carries as resources (linked in
// through src/app/program/qomva.rc, not staged):
//   gen_resources.exe <folder>
// "qomva.ico" (icon 101, the application), "score.ico" (icon 102, the
// score screen) and the score screen's cursors: "insert.cur" (105, where an
// item can go), "no-insert.cur" (106, nothing can go here), "select.cur"
// (107, selection mode), "hand.cur" (109), "grab.cur" (112), "move.cur"
// (113) and "rest-clash.cur" (114, a whole-bar rest clashes with the bar).
//
// The installer's page pictures (src/tools/setup/program/setuptool.rc), 24-bit
// bitmaps whose pixel (0, 0) is the key colour: "setup-box.bmp" (103, a
// check box, 13 x 13), "setup-mark.bmp" (104, its check mark), "setup-radio.bmp"
// (106, a radio button's ring, 13 x 13) and "setup-dot.bmp" (105, its dot,
// 7 x 7).
//
// Pictures are drawn on a magenta key, which becomes transparent; cursors
// are black with a white edge so that they show on any ground.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoStr.h"

namespace {

const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

bool blank(qoBitmap& image, int side) {
  if (!image.create(side, side)) return false;
  image.clear(kKey);
  return true;
}

void disc(qoBitmap& image, double cx, double cy, double r, COLORREF colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) image.setPixel(x, y, colour);
    }
}

void ring(qoBitmap& image, double cx, double cy, double r1, double r2, COLORREF colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d2 = dx * dx + dy * dy;
      if (d2 >= r1 * r1 && d2 <= r2 * r2) image.setPixel(x, y, colour);
    }
}

// Pixels within half of the segment: an even stroke at any angle.
void stroke(qoBitmap& image, double x1, double y1, double x2, double y2, double half,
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

// Every key pixel next to a drawn one takes the edge colour.
void edge(qoBitmap& image, COLORREF colour) {
  const int w = image.width(), h = image.height();
  std::vector<bool> drawn(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) drawn[y * w + x] = image.getPixel(x, y) != kKey;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (drawn[y * w + x]) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx) {
          int nx = x + dx, ny = y + dy;
          touches = nx >= 0 && ny >= 0 && nx < w && ny < h && drawn[ny * w + nx];
        }
      if (touches) image.setPixel(x, y, colour);
    }
}

// ---- icons ----

// A staff of five lines with a note on it, in a box of side s.
void staffWithNote(qoBitmap& image, int s, COLORREF ground, COLORREF ink) {
  double u = s / 32.0;
  image.fillBox((int)(2 * u), (int)(2 * u), s - (int)(4 * u), s - (int)(4 * u), ground, 0);
  for (int i = 0; i < 5; ++i)
    image.fillBox((int)(4 * u), (int)((9 + 4 * i) * u), s - (int)(8 * u), 1, ink, 0);
  disc(image, 13 * u, 23 * u, 3.2 * u, ink);
  image.fillBox((int)(15.5 * u), (int)(8 * u), s >= 32 ? 2 : 1, (int)(15 * u), ink, 0);
}

bool drawAppIcon(qoBitmap& image, int side) {
  if (!blank(image, side)) return false;
  staffWithNote(image, side, RGB(40, 80, 160), kWhite);
  return true;
}

// A page with a staff: the score screen.
bool drawScoreIcon(qoBitmap& image, int side) {
  if (!blank(image, side)) return false;
  staffWithNote(image, side, kWhite, RGB(20, 20, 20));
  image.rectangle(side / 16, side / 16, side - side / 8, side - side / 8, RGB(90, 90, 90));
  return true;
}

// ---- cursors (32 x 32) ----

// A pencil with its tip at (1, 30).
void pencil(qoBitmap& image) {
  stroke(image, 6, 25, 24, 7, 3.2, kBlack);
  stroke(image, 2, 29, 6, 25, 1.4, kBlack);
}

bool drawInsert(qoBitmap& image) {
  if (!blank(image, 32)) return false;
  pencil(image);
  edge(image, kWhite);
  return true;
}

bool drawRestClash(qoBitmap& image) {
  if (!blank(image, 32)) return false;
  pencil(image);
  stroke(image, 20, 20, 29, 29, 1.2, kBlack);
  stroke(image, 20, 29, 29, 20, 1.2, kBlack);
  edge(image, kWhite);
  return true;
}

bool drawNoInsert(qoBitmap& image) {
  if (!blank(image, 32)) return false;
  ring(image, 16, 16, 9, 12, kBlack);
  stroke(image, 8.5, 8.5, 23.5, 23.5, 1.6, kBlack);
  edge(image, kWhite);
  return true;
}

// The plain arrow with a dotted frame at its lower right.
bool drawSelect(qoBitmap& image) {
  if (!blank(image, 32)) return false;
  const int arrow[] = {1, 1, 1, 17, 5, 13, 9, 20, 11, 19, 7, 12, 12, 12};
  image.fillPolygon(0, 0, arrow, 7, kBlack);
  for (int i = 14; i < 30; i += 3) {
    image.fillBox(i, 14, 2, 1, kBlack, 0);
    image.fillBox(i, 29, 2, 1, kBlack, 0);
    image.fillBox(14, i, 1, 2, kBlack, 0);
    image.fillBox(29, i, 1, 2, kBlack, 0);
  }
  edge(image, kWhite);
  return true;
}

// A hand: open with the fingers up, or closed to a fist.
bool drawHand(qoBitmap& image, bool closed) {
  if (!blank(image, 32)) return false;
  image.fillBox(9, 14, 14, 11, kBlack, 0);
  disc(image, 16, 24, 7, kBlack);
  int reach = closed ? 10 : 4;
  for (int f = 0; f < 4; ++f) image.fillBox(9 + 4 * f, reach, 3, 15 - reach + 2, kBlack, 0);
  stroke(image, 6, closed ? 15 : 12, 10, 20, 1.5, kBlack);
  edge(image, kWhite);
  return true;
}

bool drawMove(qoBitmap& image) {
  if (!blank(image, 32)) return false;
  image.fillBox(15, 5, 2, 22, kBlack, 0);
  image.fillBox(5, 15, 22, 2, kBlack, 0);
  const int up[] = {16, 1, 21, 7, 11, 7};
  const int down[] = {16, 31, 21, 25, 11, 25};
  const int left[] = {1, 16, 7, 11, 7, 21};
  const int right[] = {31, 16, 25, 11, 25, 21};
  image.fillPolygon(0, 0, up, 3, kBlack);
  image.fillPolygon(0, 0, down, 3, kBlack);
  image.fillPolygon(0, 0, left, 3, kBlack);
  image.fillPolygon(0, 0, right, 3, kBlack);
  edge(image, kWhite);
  return true;
}

// ---- the icon and cursor file format ----

void put16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, unsigned v) {
  put16(out, static_cast<int>(v & 0xFFFF));
  put16(out, static_cast<int>(v >> 16));
}

// One image as the file keeps it: the header of a DIB twice as high as the
// picture, the 32-bit colours (alpha 0 on the key) bottom-up, then the
// 1-bit mask (1 transparent), rows padded to 4 bytes.
std::string iconImage(qoBitmap& image) {
  GdiFlush();
  const int w = image.width(), h = image.height();
  const int maskRow = ((w + 31) / 32) * 4;
  std::string out;
  put32(out, 40);
  put32(out, static_cast<unsigned>(w));
  put32(out, static_cast<unsigned>(2 * h));
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);
  put32(out, static_cast<unsigned>(w * h * 4 + maskRow * h));
  for (int i = 0; i < 4; ++i) put32(out, 0);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      COLORREF c = image.getPixel(x, y);
      bool clear = c == kKey;
      out += static_cast<char>(clear ? 0 : GetBValue(c));
      out += static_cast<char>(clear ? 0 : GetGValue(c));
      out += static_cast<char>(clear ? 0 : GetRValue(c));
      out += static_cast<char>(clear ? 0 : 0xFF);
    }
  for (int y = h - 1; y >= 0; --y) {
    std::string row(maskRow, '\0');
    for (int x = 0; x < w; ++x)
      if (image.getPixel(x, y) == kKey) row[x / 8] |= static_cast<char>(0x80 >> (x % 8));
    out += row;
  }
  return out;
}

struct Entry {
  qoBitmap* image;
  int hotX, hotY;  // cursors only
};

// An icon file (type 1) or a cursor file (type 2) of the images.
bool writeIconFile(const qoStr& path, const std::vector<Entry>& entries, int type) {
  std::vector<std::string> images;
  for (const Entry& e : entries) images.push_back(iconImage(*e.image));
  std::string out;
  put16(out, 0);
  put16(out, type);
  put16(out, static_cast<int>(entries.size()));
  unsigned offset = 6 + 16 * static_cast<unsigned>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    out += static_cast<char>(e.image->width() & 0xFF);
    out += static_cast<char>(e.image->height() & 0xFF);
    out += '\0';
    out += '\0';
    put16(out, type == 2 ? e.hotX : 1);
    put16(out, type == 2 ? e.hotY : 32);
    put32(out, static_cast<unsigned>(images[i].size()));
    put32(out, offset);
    offset += static_cast<unsigned>(images[i].size());
  }
  for (const std::string& image : images) out += image;
  FILE* file = fopen(path.text(), "wb");
  bool ok = file && fwrite(out.data(), 1, out.size(), file) == out.size();
  if (file && fclose(file) != 0) ok = false;
  if (!ok) fprintf(stderr, "gen_resources: cannot write %s\n", path.text());
  return ok;
}

bool writeIcon(const qoStr& folder, const char* name, bool (*draw)(qoBitmap&, int)) {
  qoBitmap large, little;
  if (!draw(large, 32) || !draw(little, 16)) return false;
  return writeIconFile(folder + "\\" + name, {{&large, 0, 0}, {&little, 0, 0}}, 1);
}

bool writeCursor(const qoStr& folder, const char* name, bool (*draw)(qoBitmap&), int hotX,
                 int hotY) {
  qoBitmap image;
  if (!draw(image)) return false;
  return writeIconFile(folder + "\\" + name, {{&image, hotX, hotY}}, 2);
}

// ---- the installer's page pictures ----

bool writeBitmap(const qoStr& folder, const char* name, int side, void (*draw)(qoBitmap&)) {
  qoBitmap image;
  if (!blank(image, side)) return false;
  draw(image);
  return image.saveFile(folder + "\\" + name);
}

void drawCheckBox(qoBitmap& image) {
  for (int y = 1; y < 12; ++y)
    for (int x = 1; x < 12; ++x)
      image.setPixel(x, y, (x == 1 || y == 1 || x == 11 || y == 11) ? RGB(80, 80, 80) : kWhite);
}

void drawCheckMark(qoBitmap& image) {
  // A tick from the lower left up to the upper right, two pixels thick.
  const int points[][2] = {{3, 6}, {4, 7}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {9, 4}};
  for (const auto& p : points) {
    image.setPixel(p[0], p[1], kBlack);
    image.setPixel(p[0], p[1] + 1, kBlack);
  }
}

void drawRadioFrame(qoBitmap& image) {
  disc(image, 6.5, 6.5, 5.8, RGB(80, 80, 80));
  disc(image, 6.5, 6.5, 4.8, kWhite);
}

void drawRadioDot(qoBitmap& image) {
  // Pixel (0, 0) stays the key: the dot is drawn inside the corners.
  disc(image, 3.5, 3.5, 2.6, kBlack);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: gen_resources FOLDER\n");
    return 2;
  }
  qoStr folder = argv[1];
  CreateDirectoryA(folder.text(), nullptr);
  bool ok = writeIcon(folder, "qomva.ico", drawAppIcon) &&
            writeIcon(folder, "score.ico", drawScoreIcon) &&
            writeCursor(folder, "insert.cur", drawInsert, 1, 30) &&
            writeCursor(folder, "no-insert.cur", drawNoInsert, 16, 16) &&
            writeCursor(folder, "select.cur", drawSelect, 1, 1) &&
            writeCursor(folder, "hand.cur", [](qoBitmap& i) { return drawHand(i, false); }, 16,
                        16) &&
            writeCursor(folder, "grab.cur", [](qoBitmap& i) { return drawHand(i, true); }, 16,
                        16) &&
            writeCursor(folder, "move.cur", drawMove, 16, 16) &&
            writeCursor(folder, "rest-clash.cur", drawRestClash, 1, 30) &&
            writeBitmap(folder, "setup-box.bmp", 13, drawCheckBox) &&
            writeBitmap(folder, "setup-mark.bmp", 13, drawCheckMark) &&
            writeBitmap(folder, "setup-radio.bmp", 13, drawRadioFrame) &&
            writeBitmap(folder, "setup-dot.bmp", 7, drawRadioDot);
  return ok ? 0 : 1;
}
