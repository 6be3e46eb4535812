/*
 * Checks a skin that draws control parts (centred image cells, knobs with value text and bars,
 * curve graphs, sliders) by watching what it asks a bitmap to do. A recording bitmap sits between
 * skin and pixels: it notes an outermost drawing call, then forwards it to the real bitmap, so a
 * test can compare call arguments and the resulting colours. The fixtures write small synthetic
 * images into a scratch folder and then load the skin from it, so the images have to be saved
 * before the load. A last group repeats the checks on the image files generated by the build and
 * is skipped when the stage folder is not known. Expected positions are worked out in the tests
 * from box size, image size and value, with integer division.
 */
#include "qoCtrlSkin.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoCurve.h"
#include "qoStr.h"
#include "qoTextScan.h"

namespace {

// Background of a fresh Recorder. A pixel that still has this value was not drawn on, or was drawn
// with a key-coloured source pixel.
const Rgb kPaper{250, 250, 250};
const COLORREF kCtrlSkinMagenta = RGB(255, 0, 255);

// One drawing call as the skin made it. Calls that an outer recorded call
// makes on its own (frames drawn through lines) are left out.
struct Call {
  // Tag that tells the recorded operations apart: blit, line, fillBox, sunken, text, font or
  // release. Fields that an operation does not use keep their zero defaults, which is why box and
  // frame calls can be compared with zeros in the source and p, q places.
  std::string op;
  int x = 0, y = 0;
  // Compared by address to tell which skin image was drawn. The record does not own it.
  const qoDraw* src = nullptr;
  int sx = 0, sy = 0, w = 0, h = 0;
  // For blit and fillBox, mode is the drawing mode passed on. The font call reuses p for the point
  // size and q for its packed style flags.
  int mode = 0, p = 0, q = 0;
  int x2 = 0, y2 = 0;
  COLORREF colour = 0, colour2 = 0, colour3 = 0;
  std::string text;
  int hAnchor = 0, vAnchor = 0;
};

// A bitmap that records the drawing calls the skin makes and then draws
// them, so a test can check both the arithmetic and the pixels.
class Recorder : public qoBitmap {
public:
  Recorder(int width, int height) : qoBitmap(width, height) { fillAll(*this, kPaper); }

  // The arguments are copied before the base class draws. The qualified qoBitmap::blit is needed
  // here: an unqualified call would enter this override again and recurse without end. The other
  // overrides follow the same pattern.
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, int mode, int p,
            int q) override {
    Call c;
    c.op = "blit";
    c.x = x, c.y = y, c.src = src, c.sx = sx, c.sy = sy, c.w = w, c.h = h;
    c.mode = mode, c.p = p, c.q = q;
    return run(c, [&] { return qoBitmap::blit(x, y, src, sx, sy, w, h, mode, p, q); });
  }
  bool line(int x1, int y1, int x2, int y2, COLORREF colour) override {
    Call c;
    c.op = "line";
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2, c.colour = colour;
    return run(c, [&] { return qoBitmap::line(x1, y1, x2, y2, colour); });
  }
  bool fillBox(int x, int y, int w, int h, COLORREF colour, int mode) override {
    Call c;
    c.op = "fillBox";
    c.x = x, c.y = y, c.w = w, c.h = h, c.colour = colour, c.mode = mode;
    return run(c, [&] { return qoBitmap::fillBox(x, y, w, h, colour, mode); });
  }
  bool sunkenBorderColours(int x, int y, int w, int h, COLORREF inner, COLORREF light,
                           COLORREF dark) override {
    Call c;
    c.op = "sunken";
    // The three border colours go to colour (inner), colour2 (light) and colour3 (dark), in
    // parameter order.
    c.x = x, c.y = y, c.w = w, c.h = h, c.colour = inner, c.colour2 = light, c.colour3 = dark;
    return run(c, [&] { return qoBitmap::sunkenBorderColours(x, y, w, h, inner, light, dark); });
  }
  bool textAnchored(int x, int y, qoStr text, COLORREF colour, int h, int v) override {
    Call c;
    c.op = "text";
    // The characters are copied into a std::string, so the record stays readable after the text
    // argument is gone.
    c.x = x, c.y = y, c.text = text.text(), c.colour = colour, c.hAnchor = h, c.vAnchor = v;
    return run(c, [&] { return qoBitmap::textAnchored(x, y, text, colour, h, v); });
  }
  bool setFontFace(qoStr face, int points, char bold, char italic, char japanese) override {
    Call c;
    c.op = "font";
    // Packs the three flags into decimal digits so one number checks them together: bold 0, italic
    // 0, Japanese 1 gives 1, and bold alone would give 100.
    c.text = face.text(), c.p = points, c.q = bold * 100 + italic * 10 + japanese;
    return run(c, [&] { return qoBitmap::setFontFace(face, points, bold, italic, japanese); });
  }
  bool releaseFont() override {
    Call c;
    c.op = "release";
    return run(c, [&] { return qoBitmap::releaseFont(); });
  }

  // Returns copies in the order the calls were made, so an index into the result is also the
  // drawing order within that operation.
  std::vector<Call> of(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
  // Tells images apart by address, so the caller has to pass the very skin member that was drawn,
  // not a copy of it.
  std::vector<Call> blitsOf(const qoDraw* src) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.op == "blit" && c.src == src) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;

private:
  // Drawing methods are virtual, so a base method that draws through another one comes back into
  // these overrides. The depth counter is above zero by then and the inner call is drawn but not
  // recorded: a border made of four lines would give one "sunken" entry, not five.
  bool run(const Call& c, const std::function<bool()>& body) {
    // Recorded before the body runs, so the list is in the order the calls began.
    if (depth_ == 0) calls.push_back(c);
    ++depth_;
    bool answer = body();
    --depth_;
    return answer;
  }
  int depth_ = 0;
};

// An image with every pixel given by f and the key colour of pixel (0, 0).
void paint(qoBitmap& image, int width, int height, const std::function<Rgb(int, int)>& f) {
  // A fatal assertion leaves this helper only. The calling test goes on, with the failure already
  // recorded.
  ASSERT_TRUE(image.create(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) putPixel(image, x, y, f(x, y));
  // Has to follow the pixel loop, because the key is read back from the corner that the loop has
  // just painted.
  image.setKeyColour(colourOf(pixelAt(image, 0, 0)));
}

void save(qoBitmap& image, const ScratchFolder& folder, const char* name) {
  ASSERT_TRUE(image.saveFile(folder.file(name).c_str()));
}

// A uniform image of a colour, its corner pixel in the key colour.
void saveBlock(const ScratchFolder& folder, const char* name, int w, int h, Rgb colour) {
  qoBitmap image;
  // The corner carries the key colour through the file: after a load, the key is expected to equal
  // pixel (0, 0). Every other pixel is opaque, so one missing pixel at the corner also shows where
  // an image was placed.
  paint(image, w, h, [&](int x, int y) { return x == 0 && y == 0 ? Rgb{255, 0, 255} : colour; });
  save(image, folder, name);
}

// Compares geometry, mode, p and q. The operation, the source image and the colours are not part
// of it, so tests that depend on them check them separately.
bool sameCall(const Call& c, int x, int y, int sx, int sy, int w, int h, int mode, int p, int q) {
  return c.x == x && c.y == y && c.sx == sx && c.sy == sy && c.w == w && c.h == h &&
         c.mode == mode && c.p == p && c.q == q;
}

std::string describe(const Call& c) {
  char buffer[200];
  snprintf(buffer, sizeof buffer, "%s at (%d, %d) src (%d, %d) %dx%d mode %d p %d q %d",
           c.op.c_str(), c.x, c.y, c.sx, c.sy, c.w, c.h, c.mode, c.p, c.q);
  return buffer;
}

// A macro, not a function, so a failure is reported at the line of the test that uses it. The
// arguments after the call are x, y, sx, sy, w, h, mode, p, q.
#define EXPECT_BLIT(call, ...) EXPECT_TRUE(sameCall(call, __VA_ARGS__)) << describe(call)

// ---- loading ----

TEST(qoCtrlSkinLoad, SetsTheLightColourScheme) {
  // The folder holds no images, so this also shows that the colours do not depend on any file
  // being found.
  ScratchFolder folder;
  qoCtrlSkin skin;
  EXPECT_TRUE(skin.load(folder.path.c_str()));
  EXPECT_EQ(skin.baseColour, 0xF0F0F0u);
  EXPECT_EQ(skin.deepShadowColour, 0x787878u);
  EXPECT_EQ(skin.highlightColour, 0xFFFFFFu);
  EXPECT_EQ(skin.shadowColour, 0xA0A0A0u);
  EXPECT_EQ(skin.blackColour, 0u);
  EXPECT_EQ(skin.faceColour, 0xE6E6E6u);
  EXPECT_EQ(skin.textColour, 0u);
  EXPECT_EQ(skin.whiteColour, 0xFFFFFFu);
  EXPECT_EQ(skin.plainFaceColour, 0xF0F0F0u);
  EXPECT_EQ(skin.greyColour, 0x808080u);
  // COLORREF values are laid out as 0x00BBGGRR, so this is red 0x50, green 0x50, blue 0x64. In the
  // same way the selection colour 0xFFC896 is red 150, green 200, blue 255.
  EXPECT_EQ(skin.frameColour, 0x645050u);
  EXPECT_EQ(skin.backgroundColour, 0xFFFFFFu);
  EXPECT_EQ(skin.selectionColour, 0xFFC896u);
  EXPECT_EQ(skin.accentColour, 0xFF6400u);
  // Follows the current Windows setting, so the expectation asks the system instead of naming a
  // number.
  EXPECT_EQ(skin.buttonFaceColour, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(skin.lightColour, 0xFFFFFFu);
  EXPECT_EQ(skin.darkColour, 0xBEBEBEu);
}

// Given a folder holding only some of the images, when the skin loads, then
// those images load, the others stay empty, and load still answers true.
TEST(qoCtrlSkinLoad, MissingFilesLeaveTheirImagesEmptyAndTheOthersLoad) {
  ScratchFolder folder;
  // The three images have different widths (6, 10 and 20), so a file loaded into the wrong member
  // would be noticed.
  saveBlock(folder, "ctr-check.bmp", 6, 8, {10, 20, 30});
  saveBlock(folder, "ctr-knob-frame.bmp", 10, 10, {40, 50, 60});
  saveBlock(folder, "ctr-balance.bmp", 20, 6, {70, 80, 90});
  qoCtrlSkin skin;
  EXPECT_TRUE(skin.load(folder.path.c_str()));

  EXPECT_EQ(skin.checkImage.width(), 6);
  EXPECT_EQ(skin.knobFrame.width(), 10);
  EXPECT_EQ(skin.balanceBar.width(), 20);
  EXPECT_EQ(skin.balanceBar.keyColour(), kCtrlSkinMagenta);
  for (qoBitmap* empty : {&skin.radioImage, &skin.tableImage, &skin.tableCheckImage,
                          &skin.iconSheet, &skin.iconLamp, &skin.knobImage,
                          &skin.knobBackground, &skin.knobScale, &skin.sliderKnob,
                          &skin.treeImage, &skin.levelBar}) {
    EXPECT_EQ(empty->width(), 0);
    EXPECT_EQ(empty->pixels(), nullptr);
  }
}

// The knob face and its scale are missing: the knob draws only its frame.
TEST(qoCtrlSkinLoad, AMissingImageDrawsNothingWhileTheOthersDraw) {
  ScratchFolder folder;
  saveBlock(folder, "ctr-knob-frame.bmp", 10, 10, {40, 50, 60});
  qoCtrlSkin skin;
  skin.load(folder.path.c_str());
  Recorder d(40, 40);
  // Without a face the offset is (30 - 0) / 2 = 15 both ways, although the frame itself is 10
  // pixels wide. The frame is not centred by its own size.
  EXPECT_TRUE(skin.drawKnob(&d, 0, 0, 30, 30, 5, 0, 10, 0, 0));
  // The missing face has width 0, so the frame's corner lands at the centre.
  EXPECT_EQ(pixelAt(d, 15, 15), kPaper);  // the frame's key pixel
  EXPECT_EQ(pixelAt(d, 16, 15), (Rgb{40, 50, 60}));
  EXPECT_EQ(pixelAt(d, 14, 15), kPaper);

  Recorder empty(60, 30);
  qoCtrlSkin none;
  none.load(folder.path.c_str());
  // This skin also finds nothing but the knob frame in the folder. Slider knob and radio image are
  // empty, yet both draws answer true. The groove starts at column 4 on the centre row 15, so
  // pixel (2, 2) checked below is out of its reach.
  EXPECT_TRUE(none.drawSlider(&empty, 0, 0, 60, 30, 5, 0, 10, 0, 0, RGB(1, 2, 3), RGB(4, 5, 6),
                              RGB(7, 8, 9)));
  EXPECT_TRUE(none.drawHalf(&empty, 0, 0, 20, 20, &none.radioImage, 1));
  EXPECT_EQ(pixelAt(empty, 2, 2), kPaper);
}

TEST(qoCtrlSkinLoad, ProgramWideInstance) {
  // The instance is shared by the whole process, so this holds only while no earlier test has left
  // one behind. The test destroys its own before it ends.
  EXPECT_EQ(qoCtrlSkin::instance(), nullptr);
  EXPECT_TRUE(qoCtrlSkin::createGlobal());
  qoCtrlSkin* first = qoCtrlSkin::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(qoCtrlSkin::destroyGlobal());
  EXPECT_EQ(qoCtrlSkin::instance(), nullptr);
  // Destroying when there is no instance still answers true, so the call can be repeated.
  EXPECT_TRUE(qoCtrlSkin::destroyGlobal());
}

// ---- cells of two-state images, strips and icon sheets ----

class qoCtrlSkinCells : public ::testing::Test {
protected:
  // Not loaded by the fixture: the images under test are handed to the draw methods as arguments.
  // The lamp is the exception, and its test loads the skin for it.
  qoCtrlSkin skin;
  Recorder d{64, 64};
};

TEST_F(qoCtrlSkinCells, CentredDrawsTheWholeImageKeyed) {
  qoBitmap image;
  paint(image, 6, 4, [](int x, int y) { return x == 0 && y == 0 ? Rgb{255, 0, 255} : Rgb{9, 8, 7}; });
  EXPECT_TRUE(skin.drawCentred(&d, 10, 10, 20, 21, &image));
  ASSERT_EQ(d.calls.size(), 1u);
  // x is 10 + (20 - 6) / 2 = 17. y is 10 + (21 - 4) / 2 = 18, where the odd remainder 17 / 2 is
  // cut to 8. Mode 100 leaves out key-coloured pixels, as the paper at the corner shows.
  EXPECT_BLIT(d.calls[0], 17, 18, 0, 0, 6, 4, 100, 100, 0);
  EXPECT_EQ(pixelAt(d, 17, 18), kPaper);
  EXPECT_EQ(pixelAt(d, 18, 18), (Rgb{9, 8, 7}));
}

// Given an image whose halves differ, drawHalf picks the half by the flag
// and centres it by its own height.
TEST_F(qoCtrlSkinCells, HalfPicksTheUpperOrLowerState) {
  qoBitmap image;
  paint(image, 6, 8, [](int x, int y) {
    if (x == 0 && y == 0) return Rgb{255, 0, 255};
    return y < 4 ? Rgb{200, 0, 0} : Rgb{0, 0, 200};
  });
  EXPECT_TRUE(skin.drawHalf(&d, 10, 10, 20, 20, &image, 1));
  EXPECT_TRUE(skin.drawHalf(&d, 40, 10, 20, 20, &image, 0));
  ASSERT_EQ(d.calls.size(), 2u);
  // A set flag takes the upper half. The height used for centring is 8 / 2 = 4, so y is 10 + (20 -
  // 4) / 2 = 18; using the whole image would give 16.
  EXPECT_BLIT(d.calls[0], 17, 18, 0, 0, 6, 4, 100, 100, 0);
  EXPECT_BLIT(d.calls[1], 47, 18, 0, 4, 6, 4, 100, 100, 0);
  EXPECT_EQ(pixelAt(d, 17, 18), kPaper);
  EXPECT_EQ(pixelAt(d, 22, 21), (Rgb{200, 0, 0}));
  // Row 22 is the first one below the four drawn rows 18 to 21. Paper here shows that the other
  // half did not leak in.
  EXPECT_EQ(pixelAt(d, 22, 22), kPaper);
  // The key pixel lies in the upper half, so the corner of the lower half is drawn in its own
  // colour.
  EXPECT_EQ(pixelAt(d, 47, 18), (Rgb{0, 0, 200}));
  EXPECT_EQ(pixelAt(d, 52, 21), (Rgb{0, 0, 200}));
}

TEST_F(qoCtrlSkinCells, SquareCellOfAStrip) {
  qoBitmap strip;
  // Five cells of 8 x 8 pixels, with the red value naming the cell: rows 24 to 31 belong to cell 3
  // and get 3 * 40 = 120.
  paint(strip, 8, 40, [](int x, int y) {
    return x == 0 && y == 0 ? Rgb{255, 0, 255} : Rgb{y / 8 * 40, 100, 100};
  });
  EXPECT_TRUE(skin.drawSquareCell(&d, 0, 0, 20, 30, &strip, 3));
  ASSERT_EQ(d.calls.size(), 1u);
  // The side of a cell is the width of the strip. Cell 3 starts at row 3 * 8 = 24 and lands at
  // ((20 - 8) / 2, (30 - 8) / 2) = (6, 11).
  EXPECT_BLIT(d.calls[0], 6, 11, 0, 24, 8, 8, 100, 100, 0);
  EXPECT_EQ(pixelAt(d, 6, 11), (Rgb{120, 100, 100}));
  EXPECT_EQ(pixelAt(d, 13, 18), (Rgb{120, 100, 100}));
  EXPECT_EQ(pixelAt(d, 14, 18), kPaper);
  // A negative cell lies before the strip: nothing.
  EXPECT_TRUE(skin.drawSquareCell(&d, 0, 0, 20, 30, &strip, -1));
  EXPECT_EQ(d.calls.size(), 1u);
}

// Cell i of the sheet is at column i mod 16, row i / 16; the lamp is added
// centred over the 16 x 16 cell.
TEST_F(qoCtrlSkinCells, IconCellAndItsLamp) {
  ScratchFolder folder;
  saveBlock(folder, "ctr-icon-lamp.bmp", 8, 8, {10, 20, 30});
  // The lamp comes from the loaded skin while the sheet is passed in, so without this load the
  // lamp draw below would have no image.
  skin.load(folder.path.c_str());
  qoBitmap sheet;
  paint(sheet, 256, 32, [](int x, int y) {
    if (x == 0 && y == 0) return Rgb{255, 0, 255};
    // Numbers the cells row by row, 16 to a row, so the colour of a drawn pixel tells which cell
    // it came from.
    int i = y / 16 * 16 + x / 16;
    return Rgb{i * 7, 200 - i * 3, 50};
  });
  EXPECT_TRUE(skin.drawIconCell(&d, 0, 0, 20, 24, &sheet, 17, 0));
  ASSERT_EQ(d.calls.size(), 1u);
  // Cell 17 is column 1, row 1, so its source corner is (16, 16). Its colour is (17 * 7, 200 - 17
  // * 3, 50) = (119, 149, 50).
  EXPECT_BLIT(d.calls[0], 2, 4, 16, 16, 16, 16, 100, 100, 0);
  EXPECT_EQ(pixelAt(d, 2, 4), (Rgb{119, 149, 50}));
  EXPECT_EQ(pixelAt(d, 17, 19), (Rgb{119, 149, 50}));

  EXPECT_TRUE(skin.drawIconCell(&d, 30, 30, 16, 16, &sheet, 2, 1));
  ASSERT_EQ(d.calls.size(), 3u);
  EXPECT_BLIT(d.calls[1], 30, 30, 32, 0, 16, 16, 100, 100, 0);
  // The 8-pixel lamp is centred at 30 + (16 - 8) / 2 = 34. Mode 2 adds it to the icon: (14, 194,
  // 50) plus (10, 20, 30) gives (24, 214, 80), while pixel (33, 33) just outside keeps the icon
  // colour.
  EXPECT_BLIT(d.calls[2], 34, 34, 0, 0, 8, 8, 2, 100, 0);
  EXPECT_EQ(pixelAt(d, 33, 33), (Rgb{14, 194, 50}));
  EXPECT_EQ(pixelAt(d, 35, 35), (Rgb{24, 214, 80}));  // the lamp adds, key and all
}

// ---- knobs ----

// A skin over small synthetic images: a 10 x 10 knob, its background and
// frame, a 19-cell scale strip and 40-pixel bars with 3-row halves.
class qoCtrlSkinKnobs : public ::testing::Test {
protected:
  void SetUp() override {
    saveBlock(folder, "ctr-knob.bmp", 10, 10, {100, 100, 100});
    saveBlock(folder, "ctr-knob-bk.bmp", 10, 10, {60, 60, 60});
    saveBlock(folder, "ctr-knob-frame.bmp", 10, 10, {30, 30, 30});
    qoBitmap scale;
    // Every cell is uniform and its green value names it: cell 0 has 255 and cell 18 has 237. Red
    // and blue stay at 255, which the burn leaves unchanged.
    paint(scale, 10, 190, [](int, int y) { return Rgb{255, 255 - y / 10, 255}; });
    save(scale, folder, "ctr-knob-mes.bmp");
    // Both halves of the bar images have the same colour, so pixels cannot tell a full bar from an
    // empty one. The bar tests rely on the source row of the recorded calls instead.
    saveBlock(folder, "ctr-level.bmp", 40, 6, {0, 200, 0});
    saveBlock(folder, "ctr-balance.bmp", 40, 6, {200, 100, 0});
    // Comes last because it reads the files saved above.
    skin.load(folder.path.c_str());
  }

  ScratchFolder folder;
  qoCtrlSkin skin;
};

// The scale cell: (v - min) * 18 / (max - min) + 0.5, kept to 0..18.
TEST_F(qoCtrlSkinKnobs, ValueSelectsTheScaleCell) {
  // Rounding shows at the quarter: 0.25 * 18 + 0.5 is exactly 5, and 0.22 * 18 + 0.5 = 4.46 is cut
  // to 4. Values outside the range are clamped: 20 in 0..10 gives 36.5 and is held at 18, and -5
  // gives -8.5 and is held at 0.
  struct Case {
    double v, min, max;
    int cell;
  } cases[] = {
      {0, 0, 10, 0},   {10, 0, 10, 18}, {5, 0, 10, 9},     {-1, -1, 1, 0},  {1, -1, 1, 18},
      {0, -1, 1, 9},   {20, 0, 10, 18}, {-5, 0, 10, 0},    {0.27, 0, 1, 5},  {0.28, 0, 1, 5},
      {0.25, 0, 1, 5}, {0.22, 0, 1, 4}, {3, 3, 3, 0},  // an empty range: cell 0, no crash
  };
  for (const Case& c : cases) {
    Recorder d(30, 30);
    EXPECT_TRUE(skin.drawKnob(&d, 0, 0, 30, 30, c.v, c.min, c.max, 0, 0));
    std::vector<Call> scale = d.blitsOf(&skin.knobScale);
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_EQ(scale[0].sy, c.cell * 10) << c.v << " in " << c.min << ".." << c.max;
    EXPECT_EQ(scale[0].h, 10);
  }
}

TEST_F(qoCtrlSkinKnobs, StylesAndDisabledForms) {
  // One expected blit. The order in a case is the drawing order from bottom to top, which matters
  // because the scale is blended with what lies under it and the frame then covers both.
  struct Step {
    const qoBitmap* image;
    int mode, p, q;
  };
  // Style 0 starts with the knob face, style 1 with the background and style 2 with neither. The
  // disabled form of style 1 is the frame alone, with no scale to show a value.
  struct Case {
    int style;
    char disabled;
    std::vector<Step> steps;
  } cases[] = {
      {0, 0, {{&skin.knobImage, 100, 100, 0}, {&skin.knobScale, 3, 100, 0}, {&skin.knobFrame, 100, 100, 0}}},
      {0, 1, {{&skin.knobImage, 101, 100, 0}, {&skin.knobScale, 101, 10, 0}, {&skin.knobFrame, 105, 100, 0xC8C8C8}}},
      {1, 0, {{&skin.knobBackground, 100, 100, 0}, {&skin.knobScale, 3, 100, 0}, {&skin.knobFrame, 100, 100, 0}}},
      {1, 1, {{&skin.knobFrame, 105, 100, 0x323232}}},
      {2, 0, {{&skin.knobScale, 3, 100, 0}, {&skin.knobFrame, 100, 100, 0}}},
      {2, 1, {{&skin.knobScale, 101, 10, 0}, {&skin.knobFrame, 105, 100, 0xC8C8C8}}},
  };
  for (const Case& c : cases) {
    Recorder d(40, 40);
    // The knob's corner is centred in the box: (3 + (20 - 10) / 2, 4 + (15 - 10) / 2).
    EXPECT_TRUE(skin.drawKnob(&d, 3, 4, 20, 15, 10, 0, 10, c.disabled, c.style));
    // Fatal, because the loop below indexes the recorded calls by step and would run past the end
    // if fewer were made.
    ASSERT_EQ(d.calls.size(), c.steps.size()) << "style " << c.style << " disabled " << int(c.disabled);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Call& call = d.calls[i];
      EXPECT_EQ(call.src, c.steps[i].image) << "style " << c.style << " step " << i;
      EXPECT_EQ(call.x, 8);
      EXPECT_EQ(call.y, 6);
      EXPECT_EQ(call.mode, c.steps[i].mode);
      EXPECT_EQ(call.p, c.steps[i].p);
      EXPECT_EQ(call.q, c.steps[i].q);
    }
  }
}

// Given the knob at v = max, the pixels are face, then scale cell 18
// burned onto it, then the frame: burn adds the source less 255.
TEST_F(qoCtrlSkinKnobs, KnobPixelsComposeFaceScaleAndFrame) {
  Recorder d(20, 20);
  skin.drawKnob(&d, 0, 0, 20, 20, 10, 0, 10, 0, 0);
  // The frame covers all but its key corner.
  EXPECT_EQ(pixelAt(d, 6, 6), (Rgb{30, 30, 30}));
  // Face and frame both have their key pixel here, so the scale burns straight onto the paper: 250
  // + 237 - 255 = 232 for green, while red and blue stay at 250.
  EXPECT_EQ(pixelAt(d, 5, 5), (Rgb{250, 232, 250}));
  Recorder bare(20, 20);
  // Takes the frame away so that the layers under it can be seen. The fixture builds a new skin
  // for each test, so this does not affect the others.
  skin.knobFrame.detach();
  skin.drawKnob(&bare, 0, 0, 20, 20, 10, 0, 10, 0, 0);
  EXPECT_EQ(pixelAt(bare, 6, 6), (Rgb{100, 82, 100}));
  // Face 100 burned with (255, 237, 255) gives (100, 82, 100); the face's
  // key corner leaves the paper, which the burn darkens the same way.
  EXPECT_EQ(pixelAt(bare, 5, 5), (Rgb{250, 232, 250}));
}

// ---- knob with value ----

std::string textOf(const Recorder& d) {
  std::vector<Call> texts = d.of("text");
  // The placeholder turns a missing text into an ordinary comparison failure instead of a read
  // from an empty list.
  return texts.empty() ? std::string("(none)") : texts[0].text;
}

// A negative minimum asks for a sign, with plus for zero as well. Whole numbers have three digits
// and are cut toward zero (5.9 gives 005, -5.9 gives -005); the real form has two decimals.
TEST_F(qoCtrlSkinKnobs, ValueTextForms) {
  struct Case {
    double v, min;
    char real;
    const char* text;
  } cases[] = {
      {5, 0, 0, "005"},     {-5, -10, 0, "-005"},  {5, -10, 0, "+005"},  {0, -10, 0, "+000"},
      {5.9, 0, 0, "005"},   {-5.9, -10, 0, "-005"}, {123, 0, 0, "123"},  {0.5, 0, 1, "0.50"},
      {0.5, -1, 1, "+0.50"}, {-0.5, -1, 1, "-0.50"}, {0, -1, 1, "+0.00"}, {12.25, 0, 1, "12.25"},
  };
  for (const Case& c : cases) {
    Recorder d(120, 30);
    EXPECT_TRUE(skin.drawKnobValue(&d, 0, 0, 100, 30, c.v, c.min, 200, 0, 1, c.real, 0));
    EXPECT_EQ(textOf(d), c.text) << c.v << " min " << c.min << " real " << int(c.real);
  }
}

// The value is drawn in "ＭＳ ゴシック" 10 points (Japanese set), placed by
// the alignment, and the font is released after it.
TEST_F(qoCtrlSkinKnobs, ValueTextPlacementFontAndColours) {
  // The text height depends on the font the system supplies, so it is measured with the same font
  // settings as the skin uses and the expected rows are built from it.
  Recorder probe(10, 10);
  probe.setFontFace("ＭＳ ゴシック", 10, 0, 0, 1);
  int th = probe.textSize("050").height;
  // Also needed because the expected rows below divide by th.
  ASSERT_GT(th, 0);

  // Alignment 0 starts at the box edge, 1 starts 26 pixels in, past the knob, 2 ends at the right
  // edge, and 4 centres in the remaining 74 pixels (26 + 37). Style 1 lifts the text to make room
  // for the bar: with a height of 13 its row is 24 - 13 = 11, against 5 + 8 + 1 = 14 in style 0.
  struct Case {
    int align, style;
    char disabled;
    int x, y;
    COLORREF colour;
  } cases[] = {
      {1, 0, 0, 10 + 26, 5 + (30 - th) / 2 + (30 / th) / 2, 0},
      {2, 0, 0, 10 + 100, 5 + (30 - th) / 2 + (30 / th) / 2, 0},
      {4, 0, 0, 10 + 26 + 37, 5 + (30 - th) / 2 + (30 / th) / 2, 0},
      {0, 0, 0, 10, 5 + (30 - th) / 2 + (30 / th) / 2, 0},
      {1, 0, 1, 36, 5 + (30 - th) / 2 + (30 / th) / 2, GetSysColor(COLOR_GRAYTEXT)},
      {1, 1, 0, 36, 5 + 15 + 2 - th + 2, 0xFFFFFF},
      {1, 1, 1, 36, 5 + 15 + 2 - th + 2, 0x787878},
  };
  for (const Case& c : cases) {
    Recorder d(160, 60);
    EXPECT_TRUE(skin.drawKnobValue(&d, 10, 5, 100, 30, 50, 0, 100, c.disabled, c.align, 0, c.style));
    std::vector<Call> fonts = d.of("font");
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].text, "ＭＳ ゴシック");
    EXPECT_EQ(fonts[0].p, 10);
    EXPECT_EQ(fonts[0].q, 1);  // bold 0, italic 0, Japanese 1
    std::vector<Call> texts = d.of("text");
    ASSERT_EQ(texts.size(), 1u) << "align " << c.align << " style " << c.style;
    EXPECT_EQ(texts[0].text, "050");
    EXPECT_EQ(texts[0].x, c.x) << "align " << c.align;
    EXPECT_EQ(texts[0].y, c.y) << "align " << c.align << " style " << c.style;
    EXPECT_EQ(texts[0].colour, c.colour);
    EXPECT_EQ(texts[0].hAnchor, c.align);
    EXPECT_EQ(texts[0].vAnchor, 5);
    // The font has to be let go after the last use, so the release is the final call and the
    // bitmap is left with no font.
    EXPECT_EQ(d.calls.back().op, "release");
    EXPECT_EQ(d.font(), nullptr);
    // The knob sits in a 24-pixel box at the left.
    std::vector<Call> frame = d.blitsOf(&skin.knobFrame);
    ASSERT_EQ(frame.size(), 1u);
    // A 10-pixel knob in the 24-pixel box starts 7 pixels in, whatever the alignment of the text.
    EXPECT_EQ(frame[0].x, 10 + (24 - 10) / 2);
  }
  // Style 2 draws the knob and no text.
  Recorder d(160, 60);
  EXPECT_TRUE(skin.drawKnobValue(&d, 10, 5, 100, 30, 50, 0, 100, 0, 1, 0, 2));
  EXPECT_TRUE(d.of("text").empty());
  EXPECT_EQ(d.blitsOf(&skin.knobScale).size(), 1u);
  // The release is made even when no text was drawn.
  EXPECT_EQ(d.calls.back().op, "release");
}

// Balance bar 40 wide, halves of 3 rows; min -1, max 1: zero at column 20.
TEST_F(qoCtrlSkinKnobs, BalanceBarSpansFromZeroToTheValue) {
  // Top row of the bar, two rows under the middle of the box: 5 + 15 + 2 = 22.
  int ty = 5 + 30 / 2 + 2;
  {
    // v = 0: only the empty bar.
    Recorder d(160, 60);
    // A minimum below zero selects the balance bar, and the level bar stays unused. Alignment 0
    // puts the bar at the left edge of the box, x = 10.
    skin.drawKnobValue(&d, 10, 5, 100, 30, 0, -1, 1, 0, 0, 1, 1);
    std::vector<Call> bar = d.blitsOf(&skin.balanceBar);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_BLIT(bar[0], 10, ty, 0, 0, 40, 3, 100, 100, 0);
    EXPECT_TRUE(d.blitsOf(&skin.levelBar).empty());
  }
  {
    // v = -0.5: columns 10..19 of the full bar and the mark at column 20.
    Recorder d(160, 60);
    // The value is at column (-0.5 + 1) / 2 * 40 = 10 and zero at column 20, so ten columns are
    // copied from source row 3, the full half. They stop before column 20, and a separate
    // one-pixel mark shows where zero is.
    skin.drawKnobValue(&d, 10, 5, 100, 30, -0.5, -1, 1, 0, 0, 1, 1);
    std::vector<Call> bar = d.blitsOf(&skin.balanceBar);
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_BLIT(bar[0], 10, ty, 0, 0, 40, 3, 100, 100, 0);
    EXPECT_BLIT(bar[1], 20, ty, 10, 3, 10, 3, 100, 100, 0);
    EXPECT_BLIT(bar[2], 30, ty, 20, 3, 1, 3, 100, 100, 0);
    EXPECT_EQ(pixelAt(d, 20, ty), (Rgb{200, 100, 0}));
    EXPECT_EQ(pixelAt(d, 30, ty + 2), (Rgb{200, 100, 0}));
    EXPECT_EQ(pixelAt(d, 31, ty), (Rgb{200, 100, 0}));  // the empty bar is the same colour
  }
  {
    // v = 0.5: columns 20..29.
    Recorder d(160, 60);
    // The value is at column 1.5 / 2 * 40 = 30. The span starts at the zero column itself, so no
    // extra mark is needed and two blits are enough.
    skin.drawKnobValue(&d, 10, 5, 100, 30, 0.5, -1, 1, 0, 0, 1, 1);
    std::vector<Call> bar = d.blitsOf(&skin.balanceBar);
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_BLIT(bar[1], 30, ty, 20, 3, 10, 3, 100, 100, 0);
  }
  {
    // Disabled: the empty bar alone.
    Recorder d(160, 60);
    skin.drawKnobValue(&d, 10, 5, 100, 30, -0.5, -1, 1, 1, 0, 1, 1);
    EXPECT_EQ(d.blitsOf(&skin.balanceBar).size(), 1u);
  }
}

TEST_F(qoCtrlSkinKnobs, LevelBarFillsTheFirstColumns) {
  // The same rule as for the balance bar: two rows under the middle, here 0 + 10 + 2 = 12.
  int ty = 0 + 20 / 2 + 2;
  Recorder d(160, 60);
  // The minimum is 0, so the level bar is used. The filled part starts at its left end and is 25 /
  // 100 * 40 = 10 columns wide.
  skin.drawKnobValue(&d, 0, 0, 100, 20, 25, 0, 100, 0, 1, 0, 1);
  std::vector<Call> bar = d.blitsOf(&skin.levelBar);
  ASSERT_EQ(bar.size(), 2u);
  // Alignment 1 moves the bar 26 pixels right, past the knob.
  EXPECT_BLIT(bar[0], 26, ty, 0, 0, 40, 3, 100, 100, 0);
  EXPECT_BLIT(bar[1], 26, ty, 0, 3, 10, 3, 100, 100, 0);
  EXPECT_TRUE(d.blitsOf(&skin.balanceBar).empty());

  Recorder off(160, 60);
  // Disabled, so the filled part is left out and one blit, the empty bar, remains.
  skin.drawKnobValue(&off, 0, 0, 100, 20, 25, 0, 100, 1, 1, 0, 1);
  EXPECT_EQ(off.blitsOf(&skin.levelBar).size(), 1u);

  // Style 0 draws no bar.
  Recorder plain(160, 60);
  skin.drawKnobValue(&plain, 0, 0, 100, 20, 25, 0, 100, 0, 1, 0, 0);
  EXPECT_TRUE(plain.blitsOf(&skin.levelBar).empty());
}

// ---- curve graph ----

TEST(qoCtrlSkinCurve, ColumnsRiseToTheCurveWithMarkerAndFrame) {
  qoCtrlSkin skin;
  ScratchFolder folder;
  skin.load(folder.path.c_str());
  // The two-pixel border leaves 21 columns and 20 rows inside. With the levels on a 0 to 100
  // scale, 5 percent is one row.
  const int x = 5, y = 4, w = 25, h = 24;
  const double a = 10, b = 90, c = 30, lo = 0, hi = 100, mark = 50;
  Recorder d(40, 40);
  EXPECT_TRUE(skin.drawCurveGraph(&d, x, y, w, h, a, b, c, lo, hi, mark, RGB(1, 2, 3),
                                  RGB(200, 10, 10), 0));
  // The last row inside the border, 4 + 24 - 3 = 25. Columns and marker are measured upward from
  // it.
  const int u = y + h - 3;
  // One background box, 21 columns, one marker and one frame make 24 calls. The indexes used below
  // depend on this order.
  ASSERT_EQ(d.calls.size(), size_t(1 + (w - 4) + 1 + 1));
  EXPECT_EQ(d.calls[0].op, "fillBox");
  EXPECT_BLIT(d.calls[0], x + 2, y + 2, 0, 0, w - 4, h - 4, 0, 0, 0);
  EXPECT_EQ(d.calls[0].colour, RGB(1, 2, 3));
  for (int i = 0; i <= w - 5; ++i) {
    const Call& line = d.calls[1 + i];
    // The 21 columns are steps 0 to 20 of the curve, so the first and the last column land exactly
    // on its two ends.
    double t = curveStep(a, b, c, lo, hi, w - 5, i);
    EXPECT_EQ(line.op, "line");
    EXPECT_EQ(line.x, x + 2 + i);
    EXPECT_EQ(line.x2, x + 2 + i);
    EXPECT_EQ(line.y, u);
    // The height is cut to whole rows, not rounded. Level 10 gives 20 * 10 / 100 = 2 rows above
    // the baseline.
    EXPECT_EQ(line.y2, u - int((h - 4) * (t - lo) / (hi - lo))) << "column " << i;
    EXPECT_EQ(line.colour, RGB(200, 10, 10));
  }
  // The ends are the start and end levels: 10 % and 90 % of 20 rows.
  EXPECT_EQ(d.calls[1].y2, u - 2);
  EXPECT_EQ(d.calls[w - 4].y2, u - 18);
  // Index w - 3 = 22 follows the last column at index 21. Level 50 is half of 20 rows, so the
  // marker is one row high at u - 10, across the full inner width.
  const Call& marker = d.calls[w - 3];
  EXPECT_EQ(marker.op, "fillBox");
  EXPECT_BLIT(marker, x + 2, u - 10, 0, 0, w - 4, 1, 2, 0, 0);
  EXPECT_EQ(marker.colour, RGB(200, 10, 10));
  // The frame comes last and takes the background colour as its inner colour.
  const Call& frame = d.calls.back();
  EXPECT_EQ(frame.op, "sunken");
  EXPECT_BLIT(frame, x, y, 0, 0, w, h, 0, 0, 0);
  EXPECT_EQ(frame.colour, RGB(1, 2, 3));
  EXPECT_EQ(frame.colour2, skin.highlightColour);
  EXPECT_EQ(frame.colour3, skin.shadowColour);
}

TEST(qoCtrlSkinCurve, DisabledStyleAndPlainColours) {
  qoCtrlSkin skin;
  ScratchFolder folder;
  skin.load(folder.path.c_str());
  Recorder d(40, 40);
  // The plain form takes no colours: the background is the skin's base colour and the style picks
  // the others. In style 2 columns and marker differ, while style 0 below uses one grey for both.
  EXPECT_TRUE(skin.drawCurveGraphPlain(&d, 0, 0, 20, 20, 0, 100, 0, 0, 100, 0, 2));
  EXPECT_EQ(d.calls.front().colour, skin.baseColour);
  EXPECT_EQ(d.of("line").front().colour, 0xDCDCDCu);
  std::vector<Call> boxes = d.of("fillBox");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].colour, 0x0A0A0Au);
  EXPECT_EQ(boxes[1].mode, 2);

  Recorder plain(40, 40);
  skin.drawCurveGraphPlain(&plain, 0, 0, 20, 20, 0, 100, 0, 0, 100, 0, 0);
  EXPECT_EQ(plain.of("line").front().colour, 0x646464u);
  EXPECT_EQ(plain.of("fillBox")[1].colour, 0x646464u);
  // An empty range puts every column and the marker on the baseline.
  Recorder flat(40, 40);
  // With equal limits the level fraction would divide zero by zero. The columns stay at 0 + 20 - 3
  // = 17 instead.
  EXPECT_TRUE(skin.drawCurveGraphPlain(&flat, 0, 0, 20, 20, 5, 5, 0, 5, 5, 5, 0));
  for (const Call& line : flat.of("line")) EXPECT_EQ(line.y2, 17);
}

// ---- slider ----

class qoCtrlSkinSlider : public ::testing::Test {
protected:
  void SetUp() override {
    qoBitmap knob;
    // No two pixels have the same colour, so a copy shifted by one pixel would be noticed. The odd
    // size makes the centring exact: 3 columns and 4 rows on each side.
    paint(knob, 7, 9, [](int x, int y) { return Rgb{20 + x, 30 + y, 40}; });
    save(knob, folder, "ctr-slider-knob.bmp");
    skin.load(folder.path.c_str());
  }
  ScratchFolder folder;
  qoCtrlSkin skin;
  const COLORREF lineC = RGB(11, 12, 13), grooveC = RGB(21, 22, 23), tickC = RGB(150, 160, 170);
};

TEST_F(qoCtrlSkinSlider, GrooveTicksAndKnob) {
  // x0 = 14, centre row 25, travel L = 100.
  Recorder d(140, 60);
  // The travel leaves 4 pixels free at both ends of the box: it starts at 10 + 4 = 14 and is 108 -
  // 8 = 100 long, so one pixel is one percent. The centre row is 10 + 31 / 2 = 25.
  EXPECT_TRUE(skin.drawSlider(&d, 10, 10, 108, 31, 30, 0, 60, 0, 1, lineC, grooveC, tickC));
  std::vector<Call> boxes = d.of("fillBox");
  ASSERT_EQ(boxes.size(), 2u);
  // The width is 101 because both end columns, 14 and 114, belong to the groove.
  EXPECT_BLIT(boxes[0], 14, 24, 0, 0, 101, 1, 0, 0, 0);
  EXPECT_EQ(boxes[0].colour, grooveC);
  EXPECT_BLIT(boxes[1], 14, 25, 0, 0, 101, 1, 0, 0, 0);
  EXPECT_EQ(boxes[1].colour, 0u);

  std::vector<Call> lines = d.of("line");
  // Two lines edge the groove below and at the right. Five ticks follow, each as an upward and a
  // downward stroke, so tick i is at indexes 2 + 2i and 3 + 2i.
  ASSERT_EQ(lines.size(), 2u + 10u);
  EXPECT_TRUE(lines[0].x == 14 && lines[0].y == 26 && lines[0].x2 == 114 && lines[0].y2 == 26);
  EXPECT_TRUE(lines[1].x == 114 && lines[1].y == 24 && lines[1].x2 == 114 && lines[1].y2 == 26);
  EXPECT_EQ(lines[0].colour, lineC);
  const int columns[5] = {14, 39, 64, 89, 114};
  // Start, middle and end get the longer strokes. The strokes begin 4 rows from the centre row, at
  // 21 and 29, which leaves a gap around the groove.
  const int lengths[5] = {3, 1, 3, 1, 3};
  for (int i = 0; i < 5; ++i) {
    const Call& up = lines[2 + 2 * i];
    const Call& down = lines[3 + 2 * i];
    EXPECT_TRUE(up.x == columns[i] && up.x2 == columns[i] && up.y == 21 &&
                up.y2 == 21 - lengths[i])
        << "tick " << i;
    EXPECT_TRUE(down.x == columns[i] && down.x2 == columns[i] && down.y == 29 &&
                down.y2 == 29 + lengths[i])
        << "tick " << i;
    EXPECT_EQ(up.colour, tickC);
  }

  // The knob is copied whole, centred on 14 + 100 * 30 / 60 = 64.
  std::vector<Call> knob = d.blitsOf(&skin.sliderKnob);
  ASSERT_EQ(knob.size(), 1u);
  // Mode 0 copies without a key, so the knob's corner pixel is drawn as well, although its colour
  // is the key of the image. The pixel check at (61, 21) depends on this.
  EXPECT_BLIT(knob[0], 64 - 3, 25 - 4, 0, 0, 7, 9, 0, 100, 0);
  EXPECT_EQ(pixelAt(d, 61, 21), (Rgb{20, 30, 40}));
  EXPECT_EQ(pixelAt(d, 67, 29), (Rgb{26, 38, 40}));
}

TEST_F(qoCtrlSkinSlider, TickTypesAndDisabledForm) {
  // The tick type decides the positions: type 1 has even quarters, type 2 moves the fourth tick to
  // 14 + 78 = 92, and the values 0 and 3 give no ticks. The two groove edges are drawn in each
  // case.
  struct Case {
    int type;
    std::vector<int> columns;
  } cases[] = {
      {1, {14, 39, 64, 89, 114}},
      {2, {14, 39, 64, 92, 114}},  // the fourth tick at 78 percent
      {0, {}},
      {3, {}},
  };
  for (const Case& c : cases) {
    Recorder d(140, 60);
    skin.drawSlider(&d, 10, 10, 108, 31, 30, 0, 60, 0, c.type, lineC, grooveC, tickC);
    std::vector<Call> lines = d.of("line");
    ASSERT_EQ(lines.size(), 2 + 2 * c.columns.size()) << "type " << c.type;
    for (size_t i = 0; i < c.columns.size(); ++i) EXPECT_EQ(lines[2 + 2 * i].x, c.columns[i]);
  }

  Recorder d(140, 60);
  skin.drawSlider(&d, 10, 10, 108, 31, 30, 0, 60, 1, 1, lineC, grooveC, tickC);
  EXPECT_EQ(d.of("fillBox").size(), 1u);  // no black groove row
  EXPECT_TRUE(d.blitsOf(&skin.sliderKnob).empty());
  // Index 2 is the first tick, after the two groove edges. Disabled ticks are darkened by 120 per
  // channel: (150, 160, 170) becomes (30, 40, 50).
  EXPECT_EQ(d.of("line")[2].colour, colorAddClamped(tickC, -120));
  EXPECT_EQ(d.of("line")[2].colour, RGB(30, 40, 50));
}

TEST_F(qoCtrlSkinSlider, KnobFollowsTheValueAndAnEmptyRangeStaysAtTheStart) {
  struct Case {
    double v, min, max;
    int centre;
  } cases[] = {{0, 0, 60, 14}, {60, 0, 60, 114}, {-50, -100, 100, 39}, {7, 7, 7, 14}};
  // The position is the share of the range, not the value itself: -50 in -100..100 is a quarter,
  // so the centre is 14 + 25 = 39. Equal limits give the start, 14, with no division by the empty
  // range.
  for (const Case& c : cases) {
    Recorder d(140, 60);
    skin.drawSlider(&d, 10, 10, 108, 31, c.v, c.min, c.max, 0, 1, lineC, grooveC, tickC);
    std::vector<Call> knob = d.blitsOf(&skin.sliderKnob);
    ASSERT_EQ(knob.size(), 1u);
    EXPECT_EQ(knob[0].x, c.centre - 3) << c.v;
  }
}

// ---- the generated skin files ----

// The stage folder of the build, where the generated runtime data lies.
std::string imageFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  // An empty string stands for an unset variable. The check avoids building a std::string from a
  // null pointer.
  return stage ? std::string(stage) + "\\system\\image" : std::string();
}

class qoCtrlSkinGenerated : public ::testing::Test {
protected:
  void SetUp() override {
    folder = imageFolder();
    // The skip leaves SetUp before the load, and the test body does not run.
    if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set (run through wine-run)";
    skin.load(folder.c_str());
  }
  std::string folder;
  qoCtrlSkin skin;
};

// Per pixel: the image's pixel unless it is the key colour.
void expectKeyedAt(qoBitmap& d, int dx, int dy, qoBitmap& image, int sx, int sy, int w, int h,
                   const Rgb& under) {
  // A generated image that did not load fails here instead of being read.
  ASSERT_NE(image.pixels(), nullptr);
  // Turned into an Rgb so that it can be compared with the pixels directly.
  Rgb key{GetRValue(image.keyColour()), GetGValue(image.keyColour()), GetBValue(image.keyColour())};
  // Mismatches are counted and reported once, so a misplaced image gives one failure and not one
  // per pixel.
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb s = pixelAt(image, sx + x, sy + y);
      // A key-coloured source pixel has to show what was there before, not the key colour.
      Rgb want = s == key ? under : s;
      if (!(pixelAt(d, dx + x, dy + y) == want)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(qoCtrlSkinGenerated, FilesExistAndLoadInTheirLayouts) {
  const char* names[] = {"ctr-check.bmp",      "ctr-radio.bmp",     "ctr-table.bmp",
                         "ctr-table-chk.bmp",  "ctr-icon.bmp",      "ctr-icon-lamp.bmp",
                         "ctr-knob.bmp",       "ctr-knob-bk.bmp",   "ctr-knob-mes.bmp",
                         "ctr-knob-frame.bmp", "ctr-slider-knob.bmp", "ctr-tree.bmp",
                         "ctr-level.bmp",      "ctr-balance.bmp"};
  // Looked up on disk separately, because load answers true even when files are missing and so
  // cannot report it.
  for (const char* name : names)
    EXPECT_NE(GetFileAttributesA((folder + "\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;

  qoBitmap* all[] = {&skin.checkImage, &skin.radioImage,  &skin.tableImage,  &skin.tableCheckImage,
                     &skin.iconSheet,  &skin.iconLamp,    &skin.knobImage,   &skin.knobBackground,
                     &skin.knobScale,  &skin.knobFrame,   &skin.sliderKnob,  &skin.treeImage,
                     &skin.levelBar,   &skin.balanceBar};
  for (qoBitmap* image : all) {
    // Fatal because an empty image has no corner pixel for the next line to read, and the modulo
    // by the tree image's width further down needs a width above zero.
    ASSERT_GT(image->width(), 0);
    EXPECT_EQ(image->keyColour(), colourOf(pixelAt(*image, 0, 0)));
  }
  // Two-state images: equal halves that differ.
  for (qoBitmap* image : {&skin.checkImage, &skin.radioImage, &skin.tableImage, &skin.levelBar,
                          &skin.balanceBar}) {
    // An odd height would have no exact middle row at which to split the two states.
    ASSERT_EQ(image->height() % 2, 0);
    int half = image->height() / 2;
    int differ = 0;
    for (int y = 0; y < half; ++y)
      for (int x = 0; x < image->width(); ++x)
        if (!(pixelAt(*image, x, y) == pixelAt(*image, x, y + half))) ++differ;
    // Identical halves would make the on and off states look the same on screen.
    EXPECT_GT(differ, 0);
  }
  EXPECT_EQ(skin.checkImage.width(), 14);
  EXPECT_EQ(skin.radioImage.width(), 14);
  EXPECT_EQ(skin.tableImage.width(), 16);
  // The knob images share one square size; the scale holds 19 such cells.
  int m = skin.knobImage.width();
  // Exactly the 24-pixel box that the knob with value reserves, so the knob fills it with no
  // offset.
  EXPECT_EQ(m, 24);
  EXPECT_EQ(skin.knobImage.height(), m);
  EXPECT_EQ(skin.knobBackground.width(), m);
  EXPECT_EQ(skin.knobFrame.width(), m);
  EXPECT_EQ(skin.knobScale.width(), m);
  // One square cell for each scale position 0 to 18, so 19 * 24 = 456 rows.
  EXPECT_EQ(skin.knobScale.height(), 19 * m);
  // Strips and sheets.
  EXPECT_EQ(skin.treeImage.height() % skin.treeImage.width(), 0);
  EXPECT_EQ(skin.iconSheet.width(), 256);
  EXPECT_EQ(skin.iconSheet.height() % 16, 0);
  // A lamp wider than the 16-pixel icon cell would stick out of the icon it is centred on.
  EXPECT_LE(skin.iconLamp.width(), 16);
  EXPECT_EQ(skin.levelBar.width(), skin.balanceBar.width());
}

// Every knob position has its own scale cell.
TEST_F(qoCtrlSkinGenerated, KnobScaleCellsAreAllDifferent) {
  int m = skin.knobScale.width();
  ASSERT_GT(m, 0);
  // Compares each cell with the next one, 18 pairs for 19 cells, so that a single step of the knob
  // is visible.
  for (int a = 0; a < 18; ++a) {
    int differ = 0;
    for (int y = 0; y < m; ++y)
      for (int x = 0; x < m; ++x)
        if (!(pixelAt(skin.knobScale, x, a * m + y) == pixelAt(skin.knobScale, x, (a + 1) * m + y)))
          ++differ;
    EXPECT_GT(differ, 0) << "cells " << a << " and " << a + 1;
  }
}

// Given the generated knob at its maximum, the box shows the face, scale
// cell 18 burned onto it and the frame, all at the centred corner.
TEST_F(qoCtrlSkinGenerated, KnobCellLandsCentred) {
  Recorder d(60, 60);
  skin.drawKnob(&d, 10, 8, 40, 30, 1, 0, 1, 0, 0);
  int m = skin.knobImage.width();
  // With 24-pixel images the corner is (10 + 8, 8 + 3) = (18, 11).
  int kx = 10 + (40 - m) / 2, ky = 8 + (30 - m) / 2;
  int wrong = 0;
  for (int y = 0; y < m; ++y)
    for (int x = 0; x < m; ++x) {
      // Rebuilds the pixel in the skin's drawing order: paper, face where it is not key, scale
      // burned over the result, then frame where it is not key. Changing the order would change
      // the result, since the burn depends on what lies under it.
      Rgb want = kPaper;
      Rgb face = pixelAt(skin.knobImage, x, y);
      if (colourOf(face) != skin.knobImage.keyColour()) want = face;
      Rgb s = pixelAt(skin.knobScale, x, 18 * m + y);
      // Adds the source less 255 and clamps to 0..255, so white leaves a channel unchanged and
      // darker sources lower it.
      auto burn = [](int dv, int sv) { int v = dv + sv - 255; return v < 0 ? 0 : v > 255 ? 255 : v; };
      want = Rgb{burn(want.r, s.r), burn(want.g, s.g), burn(want.b, s.b)};
      Rgb frame = pixelAt(skin.knobFrame, x, y);
      if (!(colourOf(frame) == skin.knobFrame.keyColour())) want = frame;
      if (!(pixelAt(d, kx + x, ky + y) == want)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  // The pixels directly left and right of the knob stay paper, so it is neither shifted nor wider
  // than expected.
  EXPECT_EQ(pixelAt(d, kx - 1, ky + m / 2), kPaper);
  EXPECT_EQ(pixelAt(d, kx + m, ky + m / 2), kPaper);
}

TEST_F(qoCtrlSkinGenerated, CheckAndRadioHalvesLandCentred) {
  Recorder d(80, 40);
  // These sizes are taken from the check image and also used for the radio image, so the two
  // images have to be the same size for this test to hold.
  int w = skin.checkImage.width(), half = skin.checkImage.height() / 2;
  skin.drawHalf(&d, 0, 0, 20, 20, &skin.checkImage, 1);
  skin.drawHalf(&d, 20, 0, 20, 20, &skin.checkImage, 0);
  skin.drawHalf(&d, 40, 0, 20, 20, &skin.radioImage, 1);
  skin.drawHalf(&d, 60, 0, 20, 20, &skin.radioImage, 0);
  // With a width of 14, ox is (20 - 14) / 2 = 3. The same offset is used in all four 20-pixel
  // boxes.
  int ox = (20 - w) / 2, oy = (20 - half) / 2;
  expectKeyedAt(d, ox, oy, skin.checkImage, 0, 0, w, half, kPaper);
  expectKeyedAt(d, 20 + ox, oy, skin.checkImage, 0, half, w, half, kPaper);
  expectKeyedAt(d, 40 + ox, oy, skin.radioImage, 0, 0, w, half, kPaper);
  expectKeyedAt(d, 60 + ox, oy, skin.radioImage, 0, half, w, half, kPaper);
  // Nothing outside the cells.
  EXPECT_EQ(pixelAt(d, ox - 1, oy), kPaper);
  EXPECT_EQ(pixelAt(d, ox, oy + half), kPaper);
}

TEST_F(qoCtrlSkinGenerated, SliderKnobLandsOnTheValue) {
  Recorder d(140, 40);
  skin.drawSlider(&d, 10, 5, 108, 30, 75, 0, 100, 0, 2, RGB(90, 90, 90), RGB(60, 60, 60),
                  RGB(100, 100, 100));
  int kw = skin.sliderKnob.width(), kh = skin.sliderKnob.height();
  // The value 75 of 0..100 puts the centre at column 14 + 75 = 89, and the centre row is 5 + 15 =
  // 20. Half the knob's size is taken off to get its corner.
  int kx = 14 + 100 * 75 / 100 - kw / 2, ky = 5 + 15 - kh / 2;
  int wrong = 0;
  for (int y = 0; y < kh; ++y)
    for (int x = 0; x < kw; ++x)
      if (!(pixelAt(d, kx + x, ky + y) == pixelAt(skin.sliderKnob, x, y))) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST_F(qoCtrlSkinGenerated, IconCellsAndTreeCells) {
  Recorder d(80, 40);
  // Cell 18 is column 2, row 1, so its source corner is (32, 16). The 16-pixel icon lands 2 pixels
  // inside the 20-pixel box.
  skin.drawIconCell(&d, 0, 0, 20, 20, &skin.iconSheet, 18, 0);
  expectKeyedAt(d, 2, 2, skin.iconSheet, 32, 16, 16, 16, kPaper);
  skin.drawSquareCell(&d, 40, 0, 20, 20, &skin.treeImage, 1);
  // The width of the tree strip is also the height of a cell, so cell 1 starts at source row side.
  int side = skin.treeImage.width();
  expectKeyedAt(d, 40 + (20 - side) / 2, (20 - side) / 2, skin.treeImage, 0, side, side, side,
                kPaper);
}

}  // namespace
