/*
 * Checks qoColorSet, which holds numbered colours, pointers to images and layout measures, and
 * draws controls from them. The drawing tests share one path: paint small source bitmaps, put them
 * into resources under their numbers, draw onto a Target of one background colour, then read
 * pixels back or count and box those that changed. The set keeps bare pointers, so the images must
 * be in place before a draw call and stay alive through it. Expected positions follow from
 * centring with integer division, which cuts to whole pixels. Helper functions near the top turn a
 * bitmap into something a test can compare.
 */
#include "qoColorSet.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoFontMetrics.h"
#include "qoPoint.h"
#include "qoStr.h"
#include "qoWinDropList.h"

namespace {

// Marks holes: paint() makes this the key colour of an image, and a test that puts single pixels
// in it expects the background to show through there.
const Rgb kMagenta{255, 0, 255};

// A COLORREF holds red in its lowest byte, so the hex tables below read blue, green, red: 0x96C8FF
// is red 255, green 200, blue 150.
Rgb rgbOf(COLORREF c) { return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// An image of one colour whose key colour is magenta, so keyed blits copy
// every pixel that is not painted magenta on purpose.
void paint(qoBitmap& image, int width, int height, const Rgb& colour) {
  // A failed ASSERT leaves only the function it stands in, which must return void. The calling
  // test would go on, with an image that was not filled.
  ASSERT_TRUE(image.create(width, height));
  fillAll(image, colour);
  image.setKeyColour(colourOf(kMagenta));
}

// w and h are counts, so the last column painted is x + w - 1. Nothing is clipped here; callers
// keep the box inside the image.
void paintBox(qoBitmap& image, int x, int y, int w, int h, const Rgb& colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) putPixel(image, i, j, colour);
}

// Everything that differs from the background.
struct Box {
  // Starts inside out, so that the first pixel found sets all four edges through min and max. The
  // edges are inclusive. right stays at -1 until then, which is what empty() tests.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// toRow is exclusive and -1 stands for the full height. A row range lets a test look at the text
// above a bar without the bar itself: rows 0 to 32 end just before a bar whose top is 32.
Box changedBox(qoBitmap& b, const Rgb& background, int fromRow = 0, int toRow = -1) {
  Box box;
  if (toRow < 0) toRow = b.height();
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < b.width(); ++x)
      if (!(pixelAt(b, x, y) == background)) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

// Compares exactly, so pixels blended at the edge of smoothed text are not counted; a count above
// 0 means that some pixel took the full colour.
int countColour(qoBitmap& b, const Rgb& colour) {
  int n = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (pixelAt(b, x, y) == colour) ++n;
  return n;
}

// A snapshot row by row, to prove that a refused call left the surface exactly as it was.
std::vector<Rgb> allPixels(qoBitmap& b) {
  std::vector<Rgb> all;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) all.push_back(pixelAt(b, x, y));
  return all;
}

// A surface to draw on that remembers the colour it was filled with, so that a test can ask for
// "untouched" by name.
class Target {
public:
  Target(int w, int h, const Rgb& background) : background(background) {
    surface.create(w, h);
    fillAll(surface, background);
  }
  Rgb at(int x, int y) { return pixelAt(surface, x, y); }
  // The pointer leads into this object and is good only while the Target lives.
  qoBitmap* draw() { return &surface; }

  qoBitmap surface;
  Rgb background;
};

}  // namespace

// ---- colours and integers ----

TEST(qoColorSetColours, DarkAndLightSchemesByNumber) {
  // Blue comes first in these numbers. In the dark scheme number 41 is 0 because construction
  // gives it no colour; the light scheme sets it.
  struct Case { int n; COLORREF dark, light; } cases[] = {
      {1, 0x1E1E1E, 0xF0F0F0},  {2, 0x0A0A0A, 0xDCDCDC},  {3, 0x323232, 0xFFFFFF},
      {4, 0x505050, 0xBEBEBE},  {5, 0xC8C8C8, 0xBEBEBE},  {6, 0x6E6E6E, 0xA0A0A0},
      {7, 0xC8C8C8, 0x000000},  {8, 0x505050, 0xBEBEBE},  {9, 0xF0F0F0, 0xF0F0F0},
      {10, 0x000000, 0x000000}, {11, 0xC8C8C8, 0xF0F0F0}, {12, 0x969696, 0xBEBEBE},
      {13, 0xFAFAFA, 0xFFFFFF}, {14, 0x000000, 0x000000}, {15, 0x787878, 0xA0A0A0},
      {16, 0x323232, 0xF0F0F0}, {17, 0x141414, 0xD2D2D2}, {18, 0x000000, 0xA0A0A0},
      {19, 0x5A5A5A, 0xDCDCDC}, {20, 0x6E6E6E, 0x8C8C8C}, {21, 0x503232, 0xFFFFFF},
      {22, 0xC8C8C8, 0x000000}, {23, 0x000000, 0xAFAFAF}, {24, 0xA08282, 0xAFAFAF},
      {25, 0x282828, 0xFFFFFF}, {26, 0x0A0A0A, 0xDCDCDC}, {27, 0x3C3C3C, 0xBEBEBE},
      {28, 0x1E1E1E, 0xFFFFFF}, {29, 0x1E1E1E, 0xF5F5F5}, {30, 0xC8C8C8, 0x000000},
      {31, 0x505050, 0xBEBEBE}, {32, 0x505050, 0xBEBEBE}, {33, 0x1E1E1E, 0xFFFFFF},
      {34, 0xC8C8C8, 0x000000}, {35, 0x505050, 0xBEBEBE}, {36, 0x96503C, 0xFFC864},
      {37, 0x323232, 0xFFFFFF}, {38, 0x1E1E1E, 0x1E1E1E}, {39, 0xFA7832, 0xFA7832},
      {40, 0x6464FF, 0x6464FF}, {41, 0x000000, 0xC8C8BE}, {42, 0xC8C8C8, 0xC8C8C8},
      {43, 0x50B4FF, 0x50B4FF}, {44, 0x96C8FF, 0x96C8FF}, {45, 0x96FFFF, 0x96FFFF},
      {46, 0x503232, 0x503232}, {47, 0x000000, 0x000000}, {48, 0xFFFFFF, 0xFFFFFF},
      {49, 0x32C8FF, 0x32C8FF}, {50, 0x3296FF, 0x3296FF}, {51, 0xB41E96, 0xB41E96},
      {52, 0x6432FF, 0x6432FF}, {53, 0x64FF32, 0x64FF32}, {54, 0xFF6432, 0xFF6432},
      {55, 0xAFAFAF, 0xAFAFAF}, {56, 0x0078AF, 0x0078AF}, {57, 0x0046AF, 0x0046AF},
      {58, 0x14AF00, 0x14AF00}, {59, 0x82E6FF, 0x82E6FF}, {60, 0xFF6EE6, 0xFF6EE6},
      {61, 0xB482FF, 0xB482FF}, {62, 0xB4FF82, 0xB4FF82}, {63, 0xFFB482, 0xFFB482},
      {64, 0xE6FFFF, 0xE6FFFF}, {65, 0xFFD2FF, 0xFFD2FF}, {66, 0xFFE6FF, 0xFFE6FF},
      {67, 0xFFFFE6, 0xFFFFE6}, {68, 0xFFFFE6, 0xFFFFE6},
  };
  // A new set already carries the dark scheme; the light one has to be asked for.
  qoColorSet dark;
  qoColorSet light;
  EXPECT_TRUE(light.useLightScheme());
  for (const Case& c : cases) {
    EXPECT_EQ(dark.colour(c.n), c.dark) << "colour " << c.n;
    EXPECT_EQ(light.colour(c.n), c.light) << "colour " << c.n;
  }
}

TEST(qoColorSetColours, LightSchemeKeepsColours45To68AsTheyAre) {
  qoColorSet set;
  // In the table both schemes agree on these numbers, so it cannot tell "left alone" from "written
  // again". Marker values can. Adding n does not carry into the next byte: 0x03 + 68 is 0x47.
  for (int n = 45; n <= 68; ++n) set.colours[n] = 0x010203 + n;
  set.useLightScheme();
  for (int n = 45; n <= 68; ++n) EXPECT_EQ(set.colour(n), 0x010203u + n) << n;
}

TEST(qoColorSetColours, LightBlueSchemeTintsColour37) {
  qoColorSet set;
  EXPECT_TRUE(set.useLightBlueScheme());
  // (0xF0F0F0 - 100) + 0x1E0A00 channel by channel.
  EXPECT_EQ(set.colour(37), 0xAA968Cu);
  EXPECT_EQ(set.colour(1), 0xF0F0F0u);
  EXPECT_EQ(set.colour(41), 0xC8C8BEu);
  EXPECT_EQ(set.frameStyle, 1);
}

TEST(qoColorSetColours, IntegersFrameStyleAndOutOfRangeNumbers) {
  qoColorSet set;
  EXPECT_EQ(set.unitSmall, 3);
  EXPECT_EQ(set.unitSpan, 7);
  EXPECT_EQ(set.unitLarge, 10);
  EXPECT_EQ(set.frameStyle, 2);
  set.useLightScheme();
  EXPECT_EQ(set.frameStyle, 1);
  // Colours count from 1 to 68 and resources from 0 to 45. A number outside gives black or null,
  // so a caller cannot tell a bad colour number from a black one.
  EXPECT_EQ(set.colour(0), 0u);
  EXPECT_EQ(set.colour(69), 0u);
  EXPECT_EQ(set.colour(-1), 0u);
  EXPECT_EQ(set.resource(46), nullptr);
  EXPECT_EQ(set.resource(-1), nullptr);
}

TEST(qoColorSetColours, ResetBringsBackTheDarkColoursOnly) {
  qoColorSet set;
  qoColorSet fresh;
  qoBitmap image;
  // An image, the light scheme and a spare colour are set first, so that the checks after the
  // reset show what it leaves alone as well as what it brings back.
  set.resources[3] = &image;
  set.useLightScheme();
  set.spareColours[2] = 0x123456;
  EXPECT_TRUE(set.resetColours());
  for (int n = 1; n < qoColorSet::kColourCount; ++n)
    if (n != 41) { EXPECT_EQ(set.colour(n), fresh.colour(n)) << n; }
  // What construction leaves unset, the images and the frame style stay.
  EXPECT_EQ(set.colour(41), 0xC8C8BEu);
  EXPECT_EQ(set.spareColours[2], 0x123456u);
  EXPECT_EQ(set.resource(3), &image);
  // Still 1 from the light scheme, although the colours are dark again; a new dark set has 2.
  EXPECT_EQ(set.frameStyle, 1);
}

TEST(qoColorSetColours, FieldsCountTheFiveSpareFieldsAfterColour15) {
  qoColorSet set;
  for (int i = 0; i < qoColorSet::kSpareCount; ++i) EXPECT_EQ(set.spareColours[i], 0u) << i;
  struct Case {
    int field;
    int colour;  // 0: spare field
  };
  // Fields 1 to 15 are the colours of the same number, 16 to 20 are the spare fields 0 to 4, and
  // from 21 on a field is the colour five lower: 41 - 5 = 36 and 73 - 5 = 68.
  const Case cases[] = {{1, 1}, {15, 15}, {16, 0}, {20, 0}, {21, 16}, {41, 36}, {73, 68}};
  for (const Case& c : cases) {
    // Each field gets a value of its own, so a write that lands in the wrong slot cannot pass by
    // chance.
    COLORREF value = 0x010000u * c.field + 7;
    EXPECT_TRUE(set.setFieldColour(c.field, value)) << c.field;
    EXPECT_EQ(set.fieldColour(c.field), value) << c.field;
    if (c.colour)
      EXPECT_EQ(set.colour(c.colour), value) << c.field;
    else
      EXPECT_EQ(set.spareColours[c.field - 16], value) << c.field;
  }
  LogCapture log;
  // The nearest numbers on both sides of 1..73. The setter refuses and logs, while the getter
  // answers 0.
  for (int field : {0, -1, 74}) {
    EXPECT_FALSE(set.setFieldColour(field, 1)) << field;
    EXPECT_EQ(set.fieldColour(field), 0u) << field;
  }
  EXPECT_TRUE(log.has("E:qoColorSet:104"));
}

// ---- images and layout ----

TEST(qoColorSetResources, StartNullAndAreSharedAsPointers) {
  qoColorSet a;
  for (int i = 0; i < qoColorSet::kResourceCount; ++i) EXPECT_EQ(a.resource(i), nullptr) << i;
  qoBitmap first, last;
  a.resources[0] = &first;
  a.resources[45] = &last;
  qoColorSet b;
  // Copies the pointers and not the bitmaps: both sets then draw from the same images, which must
  // outlive them both.
  EXPECT_TRUE(b.shareResources(a));
  EXPECT_EQ(b.resource(0), &first);
  EXPECT_EQ(b.resource(45), &last);
  EXPECT_EQ(b.resource(7), nullptr);
}

TEST(qoColorSetResources, DestructionLeavesTheImagesAlone) {
  qoBitmap image(4, 4);
  {
    qoColorSet set;
    // The image is a local variable, so a set that deleted its resources would free memory that
    // did not come from new.
    set.resources[3] = &image;
  }
  EXPECT_NE(image.pixels(), nullptr);
  EXPECT_EQ(image.width(), 4);
}

TEST(qoColorSetResources, MeasureBarTakesImage11Height) {
  qoColorSet set;
  EXPECT_EQ(set.layout.valueB, 30);
  // Answers true even without image 11 and leaves the height of 30 in place, so the return value
  // does not tell whether anything was measured.
  EXPECT_TRUE(set.measureBar());
  EXPECT_EQ(set.layout.valueB, 30);  // no image: unchanged
  // The sides differ, so that taking the width 12 by mistake would show.
  qoBitmap bar(12, 17);
  set.resources[11] = &bar;
  EXPECT_TRUE(set.measureBar());
  EXPECT_EQ(set.layout.valueB, 17);
}

TEST(qoColorSetResources, LoadImageIntoJoinsFolderAndName) {
  ScratchFolder folder;
  qoBitmap source;
  paint(source, 3, 2, Rgb{10, 20, 30});
  ASSERT_TRUE(source.saveFile(folder.file("knob.bmp").c_str()));
  qoColorSet set;
  qoBitmap target;
  EXPECT_TRUE(set.loadImageInto(&target, folder.path.c_str(), "knob.bmp"));
  EXPECT_EQ(target.width(), 3);
  EXPECT_EQ(target.height(), 2);
  // (2, 1) is the last pixel of the 3 x 2 image, so it also proves that the rows and columns
  // arrived in order.
  EXPECT_EQ(pixelAt(target, 2, 1), (Rgb{10, 20, 30}));
  EXPECT_FALSE(set.loadImageInto(&target, folder.path.c_str(), "missing.bmp"));
}

TEST(qoColorSetResources, LoadImageIntoNullTargetIsRefused) {
  qoTraceCapture log;
  qoColorSet set;
  EXPECT_FALSE(set.loadImageInto(nullptr, "c:", "x.bmp"));
  EXPECT_EQ(log.messages().front(), "E:qoColorSet:101");
}

TEST(qoColorSetResources, MarkImageGoesToTheDropList) {
  qoColorSet set;
  qoBitmap mark(8, 8);
  set.resources[10] = &mark;
  qoWinDropList list;
  EXPECT_TRUE(set.applyMarkImage(&list));
  EXPECT_EQ(list.markImage, &mark);
  // The capture starts after the successful call, so its first message belongs to the refusal.
  qoTraceCapture log;
  EXPECT_FALSE(set.applyMarkImage(nullptr));
  EXPECT_EQ(log.messages().front(), "E:qoColorSet:102");
}

TEST(qoColorSetLayout, RowPositionsFromTheLayout) {
  qoColorSet set;
  // The sum is n * 24 + 2 * g + 16 + h, and an h of 0 is replaced by layout value c, which is 22.
  // Row 5 with g = 4 and h = 22 gives 120 + 8 + 16 + 22 = 166.
  struct Case { int n, g, h, y; } cases[] = {
      {0, 4, 0, 46},   // 0 + 8 + 16 + 22 (layout value c)
      {2, 3, 10, 80},  // 48 + 6 + 16 + 10
      {1, 0, 30, 70},
      {5, 4, 22, 166},
  };
  for (const Case& c : cases) EXPECT_EQ(set.rowY(c.n, c.g, c.h), c.y) << c.n;
  // The default is what g = 8 and h = 0 would give: 0 + 16 + 16 + 22 = 54, and three rows of 24
  // further down 126.
  EXPECT_EQ(set.rowYDefault(0), 54);
  EXPECT_EQ(set.rowYDefault(3), 126);
  // Both measures are read at the time of the call, so later changes to the layout move the rows.
  set.layout.rowPitch = 30;
  set.layout.valueC = 12;
  EXPECT_EQ(set.rowY(2, 0, 0), 60 + 16 + 12);
}

TEST(qoColorSetLayout, TextFitterIsTheLayoutsFontMetrics) {
  qoColorSet set;
  qoFontMetrics* fitter = set.textFitter();
  ASSERT_NE(fitter, nullptr);
  EXPECT_EQ(fitter, set.layout.metrics);
  int abcd = fitter->textWidth("ABCD");
  // With widths of 0 the comparisons below would hold without proving anything.
  ASSERT_GT(fitter->singleWidths['A'], 0);
  EXPECT_EQ(abcd, fitter->singleWidths['A'] + fitter->singleWidths['B'] +
                      fitter->singleWidths['C'] + fitter->singleWidths['D']);
  // The limit applies to the kept letters alone; the dots come on top. With one pixel less, D no
  // longer fits.
  EXPECT_EQ(fitter->fitText("ABCDEFGH", abcd), "ABCD...");
  EXPECT_EQ(fitter->fitText("ABCDEFGH", abcd - 1), "ABC...");
  // Line breaks are dropped before measuring, so the text fits and gets no dots.
  EXPECT_EQ(fitter->fitText("AB\r\nCD", abcd), "ABCD");
  // Two-byte characters are kept or cut whole.
  int two = fitter->textWidth("表示");
  EXPECT_EQ(fitter->fitText("表示テスト", two), "表示...");
  // One pixel more is not room for another two-byte character, and half of one must not be kept.
  EXPECT_EQ(fitter->fitText("表示テスト", two + 1), "表示...");
}

// ---- value texts and mappings ----

TEST(qoColorSetValues, FormatIntAndReal) {
  qoColorSet set;
  // A negative minimum asks for a sign and at least three digits: -3 becomes "-003" and 0 becomes
  // "+000". Other ranges give at least three characters, in which a minus counts, so -5 becomes
  // "-05". Longer numbers are not cut, as 1234 shows.
  struct IntCase { int min, max, value; const char* text; } ints[] = {
      {-10, 10, -3, "-003"}, {-10, 10, 3, "+003"}, {0, 127, 64, "064"},
      {-10, 10, 0, "+000"},  {0, 10, 1234, "1234"}, {-100, 100, -100, "-100"},
      {0, 10, -5, "-05"},
  };
  for (const IntCase& c : ints)
    EXPECT_EQ(set.formatInt(c.min, c.max, c.value), c.text) << c.text;
  // Two decimals, rounded, so 0.126 gives "0.13". As with integers, a negative minimum asks for
  // the sign, and zero then gets a plus.
  struct RealCase { double min, max, value; const char* text; } reals[] = {
      {-1, 1, 0, "+0.00"}, {-1, 1, 0.5, "+0.50"}, {-1, 1, -0.25, "-0.25"},
      {0, 1, 0.126, "0.13"}, {0, 10, 7, "7.00"},
  };
  for (const RealCase& c : reals)
    EXPECT_EQ(set.formatReal(c.min, c.max, c.value), c.text) << c.text;
}

TEST(qoColorSetValues, SliderEnds) {
  qoColorSet set;
  qoPoint start, end;
  // x runs from 10 + 2 + 5 = 17 to the last pixel 10 + 100 - 2 - 5 - 1 = 102. In y the half of 17
  // is cut to 8, which gives 20 + 2 + 8 + 4 = 34.
  EXPECT_TRUE(set.sliderEnds(&start, &end, 10, 20, 100, 30, 2, 5, 4));
  // y = 20 + 2 + (30 - 4 - 8 - 1) / 2 + 4
  EXPECT_EQ(start.x, 17);
  EXPECT_EQ(start.y, 34);
  EXPECT_EQ(end.x, 102);
  EXPECT_EQ(end.y, 34);
  qoTraceCapture log;
  EXPECT_FALSE(set.sliderEnds(nullptr, &end, 0, 0, 10, 10, 0, 0, 0));
  EXPECT_EQ(log.messages().front(), "E:qoColorSet:103");
}

TEST(qoColorSetValues, ValueToPosAndBack) {
  qoColorSet set;
  qoPoint s(10, 5), e(110, 5);
  // The track is 100 long from x = 10, and fractions are cut: -99 in -100..100 is 100 * 1 / 200 =
  // 0 pixels along, and 9999 of 10000 is 99. An empty or reversed range answers the start of the
  // track. A value outside the range is not held back, so 150 lands at 160.
  struct Case { int min, max, value, x; } toPos[] = {
      {0, 100, 0, 10},       {0, 100, 100, 110}, {0, 100, 33, 43},  {-100, 100, 0, 60},
      {-100, 100, -99, 10},  {0, 3, 1, 43},      {5, 5, 5, 10},     {10, 0, 5, 10},
      {0, 10000, 9999, 109}, {0, 100, 150, 160},
  };
  for (const Case& c : toPos)
    EXPECT_EQ(set.valueToPos(s, e, c.min, c.max, c.value), c.x) << c.min << " " << c.value;
  // The way back does hold x to the ends of the track: -50 gives 0 and 500 gives 100. Fractions
  // are cut here too, so x = 76 in 0..3 is 66 * 3 / 100 = 1. One pixel can stand for several
  // values, as x = 11 in -100..100 gives -98.
  struct Back { int min, max, x, value; } toValue[] = {
      {0, 100, 10, 0},       {0, 100, 110, 100}, {0, 100, 43, 33},  {-100, 100, 60, 0},
      {-100, 100, 11, -98},  {0, 100, -50, 0},   {0, 100, 500, 100}, {-10, 10, 0, -10},
      {0, 3, 76, 1},
  };
  for (const Back& c : toValue)
    EXPECT_EQ(set.posToValue(s, e, c.min, c.max, c.x), c.value) << c.min << " " << c.x;
  // A track without length maps every x to 0.
  EXPECT_EQ(set.posToValue(qoPoint(10, 0), qoPoint(10, 0), 5, 100, 50), 0);
  EXPECT_EQ(set.posToValue(qoPoint(10, 0), qoPoint(4, 0), 5, 100, 50), 0);
}

// ---- lamps and meters ----

TEST(qoColorSetLamp, OffImageThenLitImageAdded) {
  qoColorSet set;
  qoBitmap off, on;
  paint(off, 10, 6, Rgb{50, 60, 70});
  paint(on, 4, 4, Rgb{100, 100, 100});
  set.resources[23] = &off;
  set.resources[24] = &on;
  // The lit image is scaled by the whole percent of the brightness and added: 0.5 gives 50 + 50 =
  // 100 in red. 1.5 adds 150, so brightness is not held at 1. A disabled lamp leaves out the lit
  // image even at full brightness and blends the off image half and half: (50 + 10) / 2 = 30.
  struct Case { double brightness; char disabled; Rgb middle, edge; } cases[] = {
      {0.5, 0, {100, 110, 120}, {50, 60, 70}},
      {0.0, 0, {50, 60, 70}, {50, 60, 70}},
      {1.5, 0, {200, 210, 220}, {50, 60, 70}},
      {0.994, 0, {149, 159, 169}, {50, 60, 70}},  // 99 percent, truncated
      {1.0, 1, {30, 35, 40}, {30, 35, 40}},       // half blend over (10, 10, 10)
  };
  for (const Case& c : cases) {
    Target t(40, 30, Rgb{10, 10, 10});
    // The width of 99 reaches past the surface without moving anything: the lamp sits at the left
    // edge and is centred only in height.
    EXPECT_TRUE(set.drawLamp(t.draw(), 5, 4, 99, 20, c.brightness, c.disabled));
    // Off image at (5, 4 + (20 - 6) / 2); lit image centred on (10, 14).
    EXPECT_EQ(t.at(9, 13), c.middle) << c.brightness;
    // (8, 12) is the top left corner of the 4 x 4 lit image and (12, 12) lies just past its right
    // edge, so together they fix its place and width.
    EXPECT_EQ(t.at(8, 12), c.middle) << c.brightness;
    EXPECT_EQ(t.at(5, 11), c.edge) << c.brightness;
    EXPECT_EQ(t.at(14, 16), c.edge) << c.brightness;
    EXPECT_EQ(t.at(12, 12), c.edge) << c.brightness;
    EXPECT_EQ(t.at(4, 11), t.background);
    EXPECT_EQ(t.at(5, 10), t.background);
    EXPECT_EQ(t.at(5, 17), t.background);
  }
}

TEST(qoColorSetLamp, WithoutImagesNothingIsDrawn) {
  qoColorSet set;
  Target t(20, 20, Rgb{10, 10, 10});
  EXPECT_FALSE(set.drawLamp(t.draw(), 0, 0, 20, 20, 1.0, 0));
  // The surface must be untouched, not just the answer false.
  EXPECT_TRUE(changedBox(t.surface, t.background).empty());
  EXPECT_FALSE(set.drawLamp(nullptr, 0, 0, 20, 20, 1.0, 0));
}

TEST(qoColorSetMeter, LitColumnsInStepsOfThree) {
  qoColorSet set;
  const Rgb dark{10, 20, 30}, lit{200, 0, 0}, grey{0, 200, 0};
  // Three bands of equal height lie on top of each other: unlit, lit and disabled. The meter on
  // screen is one band high, here 9 / 3 = 3 rows.
  qoBitmap strip;
  paint(strip, 12, 9, dark);
  paintBox(strip, 0, 3, 12, 3, lit);
  paintBox(strip, 0, 6, 12, 3, grey);
  set.resources[8] = &strip;
  // The lit width is cut down to a multiple of three columns: 0.4 of 12 is 4.8 and gives 3, 0.24
  // is 2.88 and gives 0. Levels beyond 0..1 count as the nearer end. A variant of 1 shows the
  // unlit band whatever the level, and it wins over disabled.
  struct Case { double level; char disabled, variant; int litColumns; Rgb rest; } cases[] = {
      {0.5, 0, 0, 6, dark},  {0.4, 0, 0, 3, dark},    {0.24, 0, 0, 0, dark},
      {1.0, 0, 0, 12, dark}, {2.0, 0, 0, 12, dark},   {-1.0, 0, 0, 0, dark},
      {1.0, 0, 1, 0, dark},  {1.0, 1, 0, 0, grey},    {1.0, 1, 1, 0, dark},
  };
  for (const Case& c : cases) {
    Target t(30, 20, Rgb{1, 1, 1});
    EXPECT_TRUE(set.drawMeter(t.draw(), 0, 0, 30, 20, c.level, c.disabled, c.variant));
    // Centred: (30 - 12) / 2 = 9, (20 - 3) / 2 = 8.
    for (int x = 0; x < 12; ++x) {
      Rgb want = x < c.litColumns ? lit : c.rest;
      EXPECT_EQ(t.at(9 + x, 8), want) << c.level << " column " << x;
      EXPECT_EQ(t.at(9 + x, 10), want) << c.level << " column " << x;
    }
    // One pixel outside on each of the four sides, so the meter is exactly 12 x 3.
    EXPECT_EQ(t.at(8, 8), t.background);
    EXPECT_EQ(t.at(21, 8), t.background);
    EXPECT_EQ(t.at(9, 7), t.background);
    EXPECT_EQ(t.at(9, 11), t.background);
  }
}

// ---- bars ----

class qoColorSetBar : public ::testing::Test {
protected:
  void SetUp() override {
    // A bar image holds two states of equal height, empty above full, so 8 rows of image make a
    // bar of 4 rows on the surface.
    paint(level, 20, 8, empty);
    paintBox(level, 0, 4, 20, 4, full);
    paint(balance, 20, 8, empty);
    paintBox(balance, 0, 4, 20, 4, full);
    set.resources[7] = &level;
    set.resources[6] = &balance;
  }
  // Which bar columns show the full bar (row 33 = bar top 32 + 1).
  std::string columns(Target& t) {
    // Turns one row of the bar into text that can be compared at a glance. A '?' marks a colour
    // that is neither state, such as a blend or the number drawn too low.
    std::string s;
    for (int x = 0; x < 20; ++x) {
      Rgb c = t.at(20 + x, 33);
      s += c == full ? '#' : c == empty ? '.' : '?';
    }
    return s;
  }

  const Rgb empty{40, 40, 40};
  const Rgb full{0, 180, 0};
  const Rgb background{5, 5, 5};
  qoBitmap level, balance;
  qoColorSet set;
};

TEST_F(qoColorSetBar, LevelBarFillsFromTheLeft) {
  // The full part is 20 * value / 100 columns, cut to whole ones: 7 gives 1.4 and so 1. A value
  // below the range leaves the bar empty.
  struct Case { int value; const char* cols; } cases[] = {
      {50, "##########.........."},
      {0, "...................."},
      {100, "####################"},
      {7, "#..................."},
      {-20, "...................."},
  };
  for (const Case& c : cases) {
    Target t(60, 50, background);
    EXPECT_TRUE(set.drawBarValue(t.draw(), 10, 20, 40, 20, 0, 100, c.value, 0, RGB(255, 255, 255)));
    EXPECT_EQ(columns(t), c.cols) << c.value;
    // Bar at x = 10 + (40 - 20) / 2, top 20 + 10 + 2, four rows high.
    EXPECT_EQ(t.at(19, 33), background);
    EXPECT_EQ(t.at(40, 33), background);
    EXPECT_EQ(t.at(25, 35), t.at(25, 32));
    EXPECT_EQ(t.at(25, 36), background);
  }
}

TEST_F(qoColorSetBar, BalanceBarFillsFromTheCentreWithAMark) {
  // The middle is column 10, and each side has ten columns for half of the range. To the left the
  // mark at 10 comes on top, so -100 fills eleven columns while 100 fills ten. At 0 there is no
  // mark either.
  struct Case { int value; const char* cols; } cases[] = {
      {-50, ".....######........."},   // 5..9 and the mark at 10
      {50, "..........#####....."},    // 10..14
      {0, "...................."},
      {-100, "###########........."},
      {100, "..........##########"},
  };
  for (const Case& c : cases) {
    Target t(60, 50, background);
    EXPECT_TRUE(set.drawBarValue(t.draw(), 10, 20, 40, 20, -100, 100, c.value, 0, RGB(255, 255, 255)));
    EXPECT_EQ(columns(t), c.cols) << c.value;
  }
}

TEST_F(qoColorSetBar, ValueTextSitsOnTheBarInItsColour) {
  Target t(60, 50, background);
  EXPECT_TRUE(set.drawBarValue(t.draw(), 10, 20, 40, 20, 0, 100, 50, 0, RGB(255, 255, 255)));
  // Rows 0 to 31 are those above the bar, so the box holds the text alone.
  Box text = changedBox(t.surface, background, 0, 32);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.bottom <= 31, true);
  EXPECT_GT(text.bottom, 20);
  // Centred on the bar's middle column, x = 30.
  EXPECT_NEAR((text.left + text.right) / 2.0, 30.0, 3.0);
  EXPECT_GT(countColour(t.surface, Rgb{255, 255, 255}), 0);

  Target off(60, 50, background);
  EXPECT_TRUE(set.drawBarValue(off.draw(), 10, 20, 40, 20, 0, 100, 50, 1, RGB(255, 255, 255)));
  // A disabled bar ignores the text colour passed in and uses colour 8 of the set.
  EXPECT_EQ(countColour(off.surface, Rgb{255, 255, 255}), 0);
  EXPECT_GT(countColour(off.surface, rgbOf(set.colour(8))), 0);
}

TEST_F(qoColorSetBar, DisabledShowsOnlyTheEmptyBar) {
  Target t(60, 50, background);
  EXPECT_TRUE(set.drawBarValue(t.draw(), 10, 20, 40, 20, 0, 100, 80, 1, RGB(255, 255, 255)));
  // The value 80 does not show in the bar, although its text is still drawn, as the test before
  // shows.
  EXPECT_EQ(columns(t), "....................");
}

TEST_F(qoColorSetBar, EmptyRangeDrawsNothing) {
  for (int max : {0, 5, -3}) {
    // Gives the pairs 0..0, 5..5 and the reversed 0..-3, which would divide by zero or by a
    // negative number.
    int min = max == 5 ? 5 : 0;
    Target t(60, 50, background);
    std::vector<Rgb> before = allPixels(t.surface);
    EXPECT_FALSE(set.drawBarValue(t.draw(), 10, 20, 40, 20, min, max, 0, 0, RGB(255, 255, 255)))
        << max;
    // The range is checked before the first pixel, so neither an empty bar nor the number is left
    // behind.
    EXPECT_TRUE(allPixels(t.surface) == before) << max;
  }
}

TEST_F(qoColorSetBar, NumberIsTheTextAlone) {
  Target t(60, 50, background);
  EXPECT_TRUE(set.drawBarNumber(t.draw(), 10, 20, 40, 20, 0, 100, 50, 0, RGB(255, 255, 255)));
  Box all = changedBox(t.surface, background);
  ASSERT_FALSE(all.empty());
  // The number takes the same place as above a bar, so it stays above row 32 even though no bar is
  // drawn.
  EXPECT_LE(all.bottom, 31);
  EXPECT_NEAR((all.left + all.right) / 2.0, 30.0, 3.0);
  EXPECT_EQ(countColour(t.surface, empty), 0);
}

TEST_F(qoColorSetBar, CaptionStartsAtTheBarsLeftEdge) {
  qoBitmap wide;
  paint(wide, 30, 8, empty);
  // Without a bar image the left edge is that of a bar 20 wide, 10 + (40 - 20) / 2 = 20. The 30
  // wide one starts at 10 + (40 - 30) / 2 = 15.
  struct Case { qoBitmap* bar; int left; } cases[] = {{nullptr, 20}, {&wide, 15}};
  for (const Case& c : cases) {
    Target t(60, 50, background);
    EXPECT_TRUE(set.drawBarCaption(t.draw(), 10, 20, 40, 20, c.bar, "Hi", 0, RGB(255, 255, 255)));
    Box text = changedBox(t.surface, background);
    ASSERT_FALSE(text.empty());
    EXPECT_GE(text.left, c.left);
    // Glyphs may leave a little space before their first ink, so the start is checked within three
    // pixels.
    EXPECT_LE(text.left, c.left + 3);
    EXPECT_LE(text.bottom, 31);  // its top is at 32 - text height
    EXPECT_GT(countColour(t.surface, Rgb{255, 255, 255}), 0);
  }
  Target off(60, 50, background);
  set.drawBarCaption(off.draw(), 10, 20, 40, 20, nullptr, "Hi", 1, RGB(255, 255, 255));
  EXPECT_EQ(countColour(off.surface, Rgb{255, 255, 255}), 0);
}

// ---- digit and letter strips ----

namespace {

// Cell c of a strip of cells `width` wide has one ink pixel, at row c of
// its first column; everything else is the key colour.
void markedStrip(qoBitmap& strip, int cells, int width, int height) {
  // The height must be at least the number of cells, because the row of the ink is what names the
  // cell: a pixel in row 7 of the result means that cell 7 was copied.
  paint(strip, cells * width, height, kMagenta);
  for (int c = 0; c < cells; ++c) putPixel(strip, c * width, c, Rgb{255, 255, 255});
}

// The red pixels as (x, row - y0) pairs, left to right.
std::vector<std::pair<int, int>> inked(qoBitmap& b, int y0) {
  // The outer loop runs over x, so the pairs come out in reading order without sorting.
  std::vector<std::pair<int, int>> out;
  for (int x = 0; x < b.width(); ++x)
    for (int y = 0; y < b.height(); ++y)
      if (pixelAt(b, x, y) == (Rgb{255, 0, 0})) out.push_back({x, y - y0});
  return out;
}

}  // namespace

TEST(qoColorSetStrips, DigitsRightToLeftWithLeadingZeros) {
  qoColorSet set;
  qoBitmap strip;
  markedStrip(strip, 10, 4, 10);
  // Digits are taken from the right until the count is used up: 1234 in three places loses its 1,
  // while 7 is filled up with zeros.
  struct Case { int value, count; const char* shown; } cases[] = {
      {7, 3, "007"}, {123, 3, "123"}, {1234, 3, "234"}, {5, 1, "5"}, {0, 2, "00"}, {90, 4, "0090"},
  };
  for (const Case& c : cases) {
    Target t(30, 12, Rgb{0, 0, 0});
    // The ink of the strip is white and comes out in the red passed here; its key pixels leave the
    // background alone.
    EXPECT_TRUE(set.drawDigits(t.draw(), 1, 1, c.value, c.count, 0, &strip, RGB(255, 0, 0)));
    std::vector<std::pair<int, int>> ink = inked(t.surface, 1);
    std::string shown;
    for (auto& p : ink) {
      EXPECT_EQ((p.first - 1) % 4, 0);
      shown += static_cast<char>('0' + p.second);
    }
    EXPECT_EQ(shown, c.shown) << c.value;
    EXPECT_EQ(ink.back().first, 1 + (c.count - 1) * 4);
  }
}

TEST(qoColorSetStrips, NegativeDigitsReadNoCells) {
  qoColorSet set;
  qoBitmap strip;
  markedStrip(strip, 10, 4, 10);
  Target t(30, 12, Rgb{0, 0, 0});
  // Refused as a whole: a negative remainder would pick a cell to the left of the strip.
  EXPECT_FALSE(set.drawDigits(t.draw(), 1, 1, -7, 3, 0, &strip, RGB(255, 0, 0)));
  EXPECT_TRUE(changedBox(t.surface, t.background).empty());
  EXPECT_FALSE(set.drawDigits(t.draw(), 1, 1, 7, 3, 0, nullptr, RGB(255, 0, 0)));
}

TEST(qoColorSetStrips, LettersDigitsAndBlanks) {
  qoColorSet set;
  qoBitmap letters, digits;
  // Letters are 2 wide and digits 3, so the positions below show whether each character moves on
  // by the width of its own strip.
  markedStrip(letters, 26, 2, 26);
  markedStrip(digits, 10, 3, 26);
  set.resources[45] = &letters;
  set.resources[44] = &digits;
  using Ink = std::vector<std::pair<int, int>>;
  struct Case { const char* text; Ink ink; } cases[] = {
      // A at 1, b (as B) at 3, '-' blank at 5, digit 1 at 7.
      {"Ab-1", {{1, 0}, {3, 1}, {7, 1}}},
      {"Z9z", {{1, 25}, {3, 9}, {6, 25}}},
      // "ア" is 0x83 0x41: its trail byte is no 'A'; two blanks, then B.
      {"アB", {{5, 1}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    Target t(40, 30, Rgb{0, 0, 0});
    EXPECT_TRUE(set.drawLetters(t.draw(), 1, 1, c.text, RGB(255, 0, 0)));
    EXPECT_EQ(inked(t.surface, 1), c.ink) << c.text;
  }
  // Both strips are needed even for a text without digits.
  set.resources[44] = nullptr;
  Target t(40, 30, Rgb{0, 0, 0});
  EXPECT_FALSE(set.drawLetters(t.draw(), 1, 1, "A", RGB(255, 0, 0)));
}

// ---- knobs ----

namespace {

// The mean of the channels. The pointer has smoothed edges, so the tests ask for "dark enough"
// where an exact colour would depend on the line drawing.
int lightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

// The angle is -225 + 270 * (value - min) / (max - min) degrees, with 0 to the right and y growing
// downward. So the lowest value points down left, the middle one up and the highest down right,
// and the gap of 90 degrees lies at the bottom.
TEST(qoColorSetKnob, PointerSweeps270Degrees) {
  qoColorSet set;
  qoBitmap face, shadeImage;
  // Black added and white multiplied change nothing: only the pointer shows.
  paint(face, 40, 40, Rgb{0, 0, 0});
  paint(shadeImage, 40, 40, Rgb{255, 255, 255});
  set.resources[0] = &face;
  set.resources[1] = &shadeImage;
  // The pivot lands on (30, 30); probes 7 pixels out on the diagonals and up.
  struct Case { int min, max, value; bool downLeft, downRight, up; } cases[] = {
      {0, 100, 0, true, false, false},     // -225 degrees
      {0, 100, 100, false, true, false},   // +45 degrees
      {0, 100, 50, false, false, true},    // -90 degrees
      {-10, 10, -10, true, false, false},
      {20, 20, 20, true, false, false},    // empty range: at min, no division
  };
  for (const Case& c : cases) {
    Target t(60, 60, Rgb{255, 255, 255});
    EXPECT_TRUE(set.drawPointerKnob(t.draw(), 10, 10, 40, 40, c.min, c.max, c.value, 0));
    // 7 pixels out on both axes is about 10 from the pivot at (30, 30), far enough that the other
    // pointer positions do not touch this pixel.
    EXPECT_EQ(lightness(t.at(23, 37)) < 60, c.downLeft) << c.value;
    EXPECT_EQ(lightness(t.at(37, 37)) < 60, c.downRight) << c.value;
    EXPECT_EQ(lightness(t.at(30, 23)) < 60, c.up) << c.value;
    EXPECT_EQ(t.at(37, 23), t.background) << c.value;
    // The pointer stays inside the knob's 40 x 40 box.
    Box ink = changedBox(t.surface, t.background);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 49);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 49);
  }
}

TEST(qoColorSetKnob, FaceAddedShadeMultipliedDisabledPointerHalf) {
  qoColorSet set;
  qoBitmap face, shadeImage;
  paint(face, 40, 40, Rgb{20, 20, 20});
  paint(shadeImage, 40, 40, Rgb{255, 0, 255});
  set.resources[0] = &face;
  set.resources[1] = &shadeImage;
  Target t(60, 60, Rgb{200, 100, 50});
  EXPECT_TRUE(set.drawPointerKnob(t.draw(), 10, 10, 40, 40, 0, 100, 0, 1));
  // Multiply by the shade, then add the face.
  EXPECT_EQ(t.at(12, 12), (Rgb{220, 20, 70}));
  EXPECT_EQ(t.at(9, 9), t.background);
  // Disabled: the pointer is blended at half instead of multiplied.
  Rgb p = t.at(23, 37);
  // Half of the 220 and 70 that shade and face left here, since the pointer is black; the
  // tolerance allows for smoothing.
  EXPECT_NEAR(p.r, 110, 3);
  EXPECT_NEAR(p.b, 35, 3);
}

TEST(qoColorSetKnob, WithoutFaceNothingIsDrawn) {
  qoColorSet set;
  Target t(60, 60, Rgb{255, 255, 255});
  // The face is required, and without it the pointer is left out too.
  EXPECT_FALSE(set.drawPointerKnob(t.draw(), 10, 10, 40, 40, 0, 100, 0, 0));
  EXPECT_TRUE(changedBox(t.surface, t.background).empty());
}

TEST(qoColorSetKnob, ImageKnobHardWithPointerSoftAsSilhouette) {
  qoColorSet set;
  qoBitmap hard, soft;
  paint(hard, 21, 21, Rgb{100, 100, 100});
  putPixel(hard, 0, 0, kMagenta);
  paint(soft, 10, 10, Rgb{200, 0, 0});
  putPixel(soft, 0, 0, kMagenta);
  // The enabled knob uses image 2, the disabled one image 3. Their sizes differ, so a mix-up would
  // show in the positions.
  set.resources[2] = &hard;
  set.resources[3] = &soft;

  Target t(41, 41, Rgb{255, 255, 255});
  EXPECT_TRUE(set.drawImageKnob(t.draw(), 0, 0, 41, 41, 0, 100, 100, 0));
  // Image at (10, 10), keyed; the pointer pivots on (20, 20), 10 pixels long.
  EXPECT_EQ(t.at(10, 10), t.background);
  EXPECT_EQ(t.at(11, 10), (Rgb{100, 100, 100}));
  EXPECT_LT(lightness(t.at(25, 25)), 30);   // +45 degrees: down right
  // The pixels down left and up right still show the plain image, so the pointer is a single line
  // to one side.
  EXPECT_EQ(t.at(15, 25), (Rgb{100, 100, 100}));
  EXPECT_EQ(t.at(25, 15), (Rgb{100, 100, 100}));

  // The 10 x 10 image is centred from 5 to 14. Disabled, its shape is filled with colour 3, its
  // own red is lost and no pointer is drawn.
  Target s(20, 20, Rgb{255, 255, 255});
  EXPECT_TRUE(set.drawImageKnob(s.draw(), 0, 0, 20, 20, 0, 100, 50, 1));
  EXPECT_EQ(s.at(5, 5), s.background);  // key pixel
  EXPECT_EQ(s.at(6, 6), rgbOf(set.colour(3)));
  EXPECT_EQ(s.at(14, 14), rgbOf(set.colour(3)));
  EXPECT_EQ(s.at(15, 15), s.background);
  // All 100 pixels of the image but the one in the key colour.
  EXPECT_EQ(countColour(s.surface, rgbOf(set.colour(3))), 99);

  Target z(41, 41, Rgb{255, 255, 255});
  EXPECT_TRUE(set.drawImageKnob(z.draw(), 0, 0, 41, 41, 7, 7, 7, 0));  // no division by zero
}

// ---- sliders ----

TEST(qoColorSetSlider, ScaleSliderTicksGrooveAndKnob) {
  qoColorSet set;
  qoBitmap knob;
  paint(knob, 7, 9, Rgb{0, 0, 255});
  set.resources[5] = &knob;
  // The surface starts in colour 1 because the groove's edges are shades of it, 50 lighter below
  // and 50 darker above.
  const Rgb bg = rgbOf(set.colour(1));
  const Rgb tick = rgbOf(set.colour(6));
  Target t(130, 40, bg);
  EXPECT_TRUE(set.drawScaleSlider(t.draw(), 10, 20, 100, 4, 0, 100, 50, 0, 0, 0));
  // Track x' = 10 + 3 + 4 = 17, w' = 100 - 6 - 8 = 86.
  EXPECT_EQ(t.at(20, 21), (Rgb{0, 0, 0}));
  EXPECT_EQ(t.at(102, 23), (Rgb{0, 0, 0}));
  EXPECT_EQ(t.at(20, 24), (Rgb{80, 80, 80}));  // colour 1 + 50 at the bottom
  EXPECT_EQ(t.at(103, 22), (Rgb{80, 80, 80}));
  // 30 - 50 stops at 0 and does not wrap round to a bright value.
  EXPECT_EQ(t.at(20, 19), (Rgb{0, 0, 0}));     // colour 1 - 50 at the top
  // Knob at (17 + 43 - 3, 20 - 4).
  EXPECT_EQ(t.at(57, 16), (Rgb{0, 0, 255}));
  EXPECT_EQ(t.at(63, 24), (Rgb{0, 0, 255}));
  EXPECT_FALSE(t.at(56, 16) == (Rgb{0, 0, 255}));
  EXPECT_FALSE(t.at(64, 16) == (Rgb{0, 0, 255}));
  // Ticks above from y - h/2 - 3 = 15, below from y + h/2 + 4 = 26.
  struct Tick { int x, length; } ticks[] = {
      {17, 6}, {27, 2}, {38, 5}, {49, 2}, {70, 2}, {81, 5}, {92, 2}, {103, 6},
  };
  // Tick k stands at 17 + 86 * k / 8, cut to a pixel: k = 3 gives 17 + 32 = 49. The ends are
  // longest, then the quarters, then the eighths. The middle tick at 60 is not in the table. Each
  // is checked at its last pixel and the one beyond.
  for (const Tick& k : ticks) {
    EXPECT_EQ(t.at(k.x, 15 - k.length), tick) << k.x;
    EXPECT_EQ(t.at(k.x, 15 - k.length - 1), bg) << k.x;
    EXPECT_EQ(t.at(k.x, 26 + k.length), tick) << k.x;
    EXPECT_EQ(t.at(k.x, 26 + k.length + 1), bg) << k.x;
    EXPECT_EQ(t.at(k.x + 1, 15), bg) << k.x;
  }
}

TEST(qoColorSetSlider, ScaleSliderEmptyRangeLeavesOutTheKnob) {
  qoColorSet set;
  qoBitmap knob;
  paint(knob, 7, 9, Rgb{0, 0, 255});
  set.resources[5] = &knob;
  Target t(130, 40, rgbOf(set.colour(1)));
  // The answer is false, yet ticks and groove come before the range is needed, so a false here
  // does not mean an untouched surface.
  EXPECT_FALSE(set.drawScaleSlider(t.draw(), 10, 20, 100, 4, 30, 30, 30, 0, 0, 0));
  EXPECT_EQ(countColour(t.surface, Rgb{0, 0, 255}), 0);
  EXPECT_EQ(t.at(20, 21), (Rgb{0, 0, 0}));  // the groove is there
}

TEST(qoColorSetSlider, TrackRowsTicksAndThumb) {
  qoColorSet set;
  const Rgb bg{99, 99, 99};
  // The track is three rows high: colour 2, then black, then colour 3. Disabled, the black row
  // takes colour 2 and the lower one colour 1, which flattens it.
  const Rgb c1 = rgbOf(set.colour(1)), c2 = rgbOf(set.colour(2)), c3 = rgbOf(set.colour(3));
  const Rgb tick = rgbOf(set.colour(6)), thumb = rgbOf(set.colour(11));
  // Covers ticks on, ticks off, and disabled; ticks are still drawn when the slider is disabled.
  struct Case { char ticks, disabled; } cases[] = {{1, 0}, {0, 0}, {1, 1}};
  for (const Case& c : cases) {
    Target t(70, 40, bg);
    // Value 60 of 0..100 on 10..49: thumb at x = 10 + 39 * 60 / 100 = 33.
    EXPECT_TRUE(set.drawSliderTrack(t.draw(), qoPoint(10, 20), qoPoint(49, 20), 0, 2, 8, c.ticks, 0,
                                    100, 60, c.disabled));
    for (int x : {10, 25, 49}) {
      EXPECT_EQ(t.at(x, 19), c2) << x;
      EXPECT_EQ(t.at(x, 20), c.disabled ? c2 : (Rgb{0, 0, 0})) << x;
      EXPECT_EQ(t.at(x, 21), c.disabled ? c1 : c3) << x;
    }
    EXPECT_EQ(t.at(9, 20), bg);
    EXPECT_EQ(t.at(50, 20), bg);
    // Ticks at 10 + 40 x {0, 1/4, 1/2, 3/4, 1}, lengths 6 4 6 4 6.
    struct Tick { int x, length; } ticks[] = {{10, 6}, {20, 4}, {30, 6}, {40, 4}, {50, 6}};
    // The last tick is at x = 50, one past the end of the track at 49. The thumb covers 31 to 35,
    // so at value 60 it hides none of them.
    for (const Tick& k : ticks) {
      Rgb want = c.ticks ? tick : bg;
      EXPECT_EQ(t.at(k.x, 17), want) << k.x;
      EXPECT_EQ(t.at(k.x, 20 - k.length), want) << k.x;
      EXPECT_EQ(t.at(k.x, 20 + k.length), want) << k.x;
      EXPECT_EQ(t.at(k.x, 20 - k.length - 1), bg) << k.x;
      EXPECT_EQ(t.at(k.x, 18), bg) << k.x;
    }
    // Filled thumb in box (31, 12, 5, 17); hidden when disabled.
    EXPECT_EQ(t.at(32, 14), c.disabled ? bg : thumb);
    // The outline of the thumb is colour 12, one column left of the fill.
    EXPECT_EQ(t.at(31, 14), c.disabled ? bg : rgbOf(set.colour(12)));
  }
}

TEST(qoColorSetSlider, ThumbFilledOutlinedOrHidden) {
  qoColorSet set;
  const Rgb bg{10, 10, 10};
  const COLORREF face = RGB(100, 120, 140);
  Target f(30, 30, bg);
  // (10, 12) is the centre, and 4 and 8 are the reach to each side, so the box is 2 * 4 + 1 = 9
  // wide and 2 * 8 + 1 = 17 high from (6, 4).
  EXPECT_TRUE(set.drawSliderThumb(f.draw(), 10, 12, 4, 8, face, 1, 0));
  // Box (6, 4, 9, 17).
  EXPECT_EQ(f.at(7, 10), (Rgb{100, 120, 140}));
  EXPECT_EQ(f.at(8, 10), (Rgb{150, 170, 190}));  // band x 8..10 added 0x323232
  EXPECT_EQ(f.at(10, 10), (Rgb{150, 170, 190}));
  EXPECT_EQ(f.at(11, 10), (Rgb{100, 120, 140}));
  EXPECT_EQ(f.at(6, 10), (Rgb{50, 70, 90}));     // outline face - 50
  EXPECT_EQ(f.at(14, 10), (Rgb{50, 70, 90}));
  EXPECT_EQ(f.at(7, 4), (Rgb{50, 70, 90}));
  EXPECT_EQ(f.at(7, 20), (Rgb{50, 70, 90}));
  EXPECT_EQ(f.at(6, 4), bg);                     // round corner
  EXPECT_EQ(f.at(15, 10), bg);

  Target o(30, 30, bg);
  EXPECT_TRUE(set.drawSliderThumb(o.draw(), 10, 12, 4, 8, face, 0, 0));
  // Without a fill the outline takes the face colour itself and not the darker shade.
  EXPECT_EQ(o.at(6, 10), (Rgb{100, 120, 140}));
  EXPECT_EQ(o.at(8, 10), bg);

  Target h(30, 30, bg);
  // The last argument hides the thumb and wins over the fill, but the call still counts as a
  // success.
  EXPECT_TRUE(set.drawSliderThumb(h.draw(), 10, 12, 4, 8, face, 1, 1));
  EXPECT_TRUE(changedBox(h.surface, bg).empty());
}

// ---- boxes and buttons ----

TEST(qoColorSetBox, PanelBoxRaisedPressedAndFlat) {
  qoColorSet set;
  // inside: the first pixel inside the frame, below the highlight.
  struct Case { char pressed, flat; Rgb upper, lower, inside; } cases[] = {
      {0, 0, {80, 80, 80}, {50, 50, 50}, {50, 50, 50}},
      {1, 0, {50, 50, 50}, {50, 50, 50}, {50, 50, 50}},
      {0, 1, {40, 40, 40}, {40, 40, 40}, {40, 40, 40}},
  };
  for (const Case& c : cases) {
    Target t(40, 30, Rgb{7, 7, 7});
    EXPECT_TRUE(set.drawPanelBox(t.draw(), 0, 0, 40, 30, 3, c.pressed, c.flat));
    // The 3 pixels around the button are painted as well, so the background does not show at its
    // edge.
    EXPECT_EQ(t.at(0, 0), (Rgb{0, 0, 0}));   // surround, colour 18
    // The raised box is lighter in its upper half by 30, 50 + 30 = 80. Pressing takes that away
    // and leaves one even colour.
    EXPECT_EQ(t.at(10, 10), c.upper);
    EXPECT_EQ(t.at(10, 20), c.lower);
    EXPECT_EQ(t.at(4, 4), c.inside);
    if (!c.flat) {
      EXPECT_EQ(t.at(10, 3), (Rgb{20, 20, 20}));  // frame, colour 17
      EXPECT_EQ(t.at(3, 3), (Rgb{0, 0, 0}));      // its round corner
      EXPECT_EQ(t.at(2, 10), (Rgb{0, 0, 0}));
    } else {
      // When flat, the frame moves outward from row 3 to row 1, so the margin passed in has no
      // effect.
      EXPECT_EQ(t.at(10, 1), (Rgb{20, 20, 20}));
    }
  }
}

TEST(qoColorSetBox, ImageButtonRaised) {
  qoColorSet set;
  qoBitmap image, overlay;
  // The two images differ in colour channel, so a pixel where the overlay was added to the image
  // reads as (0, 100, 200) and cannot be taken for either alone.
  paint(image, 10, 6, Rgb{0, 0, 200});
  paint(overlay, 4, 4, Rgb{0, 100, 0});
  Target t(40, 30, Rgb{7, 7, 7});
  // The 3 is the margin and the 5 the distance of the image from the top of the inner box, which
  // starts at (4, 4) and is 32 wide: (32 - 10) / 2 = 11 gives x = 15.
  EXPECT_TRUE(set.drawImageButton(t.draw(), 0, 0, 40, 30, 3, 5, &image, &overlay, 1, 0, 0));
  EXPECT_EQ(t.at(0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(t.at(3, 3), (Rgb{20, 20, 20}));    // shrunk box in colour 17
  EXPECT_EQ(t.at(34, 15), (Rgb{50, 50, 50}));  // face fill B.w - 1 wide
  EXPECT_EQ(t.at(35, 15), (Rgb{20, 20, 20}));
  // Image at (4 + 11, 4 + 5), overlay added at (4 + 14, 4 + 5 + 2 - 2).
  EXPECT_EQ(t.at(15, 9), (Rgb{0, 0, 200}));
  EXPECT_EQ(t.at(14, 9), (Rgb{50, 50, 50}));
  // The overlay is centred by itself, (32 - 4) / 2 = 14, so it covers x 18 to 21 and y 9 to 12.
  EXPECT_EQ(t.at(18, 9), (Rgb{0, 100, 200}));
  EXPECT_EQ(t.at(21, 12), (Rgb{0, 100, 200}));
  EXPECT_EQ(t.at(22, 12), (Rgb{0, 0, 200}));
  // Highlight rows and column added 0x1E1E1E, bottom band in colour 17.
  EXPECT_EQ(t.at(6, 5), (Rgb{80, 80, 80}));
  // The first light row reaches x = 34 and the second stops at 33, so the right end is stepped;
  // the pixels on both sides of each end are checked.
  EXPECT_EQ(t.at(34, 5), (Rgb{80, 80, 80}));
  EXPECT_EQ(t.at(35, 5), (Rgb{20, 20, 20}));
  EXPECT_EQ(t.at(33, 6), (Rgb{80, 80, 80}));
  EXPECT_EQ(t.at(34, 6), (Rgb{50, 50, 50}));
  EXPECT_EQ(t.at(5, 20), (Rgb{80, 80, 80}));
  EXPECT_EQ(t.at(5, 23), (Rgb{80, 80, 80}));
  EXPECT_EQ(t.at(5, 24), (Rgb{20, 20, 20}));
  EXPECT_EQ(t.at(10, 24), (Rgb{20, 20, 20}));
  EXPECT_EQ(t.at(10, 25), (Rgb{20, 20, 20}));
  EXPECT_EQ(t.at(10, 23), (Rgb{50, 50, 50}));
}

TEST(qoColorSetBox, ImageButtonPressedAndFlat) {
  qoColorSet set;
  qoBitmap image, overlay;
  paint(image, 10, 6, Rgb{0, 0, 200});
  paint(overlay, 4, 4, Rgb{0, 100, 0});
  Target p(40, 30, Rgb{7, 7, 7});
  EXPECT_TRUE(set.drawImageButton(p.draw(), 0, 0, 40, 30, 3, 5, &image, &overlay, 0, 1, 0));
  EXPECT_EQ(p.at(15, 9), (Rgb{50, 50, 50}));   // one pixel lower
  EXPECT_EQ(p.at(15, 10), (Rgb{0, 0, 200}));
  // A pressed button loses the light edges and the dark band at the bottom, so its face is one
  // even colour around the image.
  EXPECT_EQ(p.at(6, 5), (Rgb{50, 50, 50}));    // no highlight
  EXPECT_EQ(p.at(10, 24), (Rgb{50, 50, 50}));
  EXPECT_EQ(countColour(p.surface, Rgb{0, 100, 200}), 0);

  Target f(40, 30, Rgb{7, 7, 7});
  EXPECT_TRUE(set.drawImageButton(f.draw(), 0, 0, 40, 30, 3, 5, &image, &overlay, 1, 0, 1));
  EXPECT_EQ(f.at(1, 1), (Rgb{20, 20, 20}));
  EXPECT_EQ(f.at(37, 15), (Rgb{30, 30, 30}));  // full width in colour 1
  // Image at (2 + 13, 2 + 5), half over colour 1; no overlay when flat.
  EXPECT_EQ(f.at(15, 7), (Rgb{15, 15, 115}));
  EXPECT_EQ(f.at(6, 5), (Rgb{30, 30, 30}));
}

TEST(qoColorSetBox, LargeAndSmallButtonsUseTheirImages) {
  qoColorSet set;
  qoBitmap large, small;
  paint(large, 10, 6, Rgb{0, 0, 200});
  paint(small, 10, 6, Rgb{0, 200, 0});
  // The large button reads image 19 and the small one image 21. Only their offset from the top
  // differs, 5 against 3.
  set.resources[19] = &large;
  set.resources[21] = &small;
  Target l(40, 30, Rgb{7, 7, 7});
  EXPECT_TRUE(set.drawButtonLarge(l.draw(), 0, 0, 40, 30, 3, 0, 1, 0));
  EXPECT_EQ(l.at(15, 10), (Rgb{0, 0, 200}));  // offset 5 + pressed 1
  EXPECT_EQ(l.at(15, 9), (Rgb{50, 50, 50}));
  Target s(40, 30, Rgb{7, 7, 7});
  EXPECT_TRUE(set.drawButtonSmall(s.draw(), 0, 0, 40, 30, 3, 0, 1, 0));
  EXPECT_EQ(s.at(15, 8), (Rgb{0, 200, 0}));   // offset 3 + pressed 1
  EXPECT_EQ(s.at(15, 7), (Rgb{50, 50, 50}));
}

// ---- labels and text boxes ----

TEST(qoColorSetLabel, AlignmentInTheNarrowedBox) {
  qoColorSet set;
  const Rgb bg{1, 2, 3};
  Target probe(200, 40, bg);
  // The size is measured first on a surface like the one drawn on, so the expected places follow
  // whatever font the system gives.
  qoSize size = probe.surface.textSize("Wi");
  ASSERT_GT(size.width, 0);
  // The box is narrowed by 4 on the left and right, which leaves 192 of 200. 1 is left, 2 right
  // and 4 centred, each in the middle of the height. Other numbers, here 0 and 3, put the text at
  // the top left.
  struct Case { int alignment; int left, top; } cases[] = {
      {1, 4, (40 - size.height) / 2},
      {2, 196 - size.width, (40 - size.height) / 2},
      {4, 4 + (192 - size.width) / 2, (40 - size.height) / 2},
      {0, 4, 0},
      {3, 4, 0},
  };
  for (const Case& c : cases) {
    Target t(200, 40, bg);
    EXPECT_TRUE(set.drawLabel(t.draw(), 0, 0, 200, 40, "Wi", c.alignment, 0));
    Box ink = changedBox(t.surface, bg);
    ASSERT_FALSE(ink.empty());
    // The ink must lie within the text's rectangle; it need not touch its edges, as glyphs have
    // space of their own around them.
    EXPECT_GE(ink.left, c.left) << c.alignment;
    EXPECT_LE(ink.right, c.left + size.width - 1) << c.alignment;
    EXPECT_GE(ink.top, c.top) << c.alignment;
    EXPECT_LE(ink.bottom, c.top + size.height - 1) << c.alignment;
  }
}

TEST(qoColorSetLabel, ColoursPlainAndDim) {
  qoColorSet set;
  set.colours[14] = RGB(250, 0, 0);  // dim text is black by default
  const Rgb bg{1, 2, 3};
  // Plain text uses colours 7 and 8, dim text 14 and 15, in each pair the second for disabled.
  struct Case { bool dim; char disabled; int colour; } cases[] = {
      {false, 0, 7}, {false, 1, 8}, {true, 0, 14}, {true, 1, 15},
  };
  for (const Case& c : cases) {
    Target t(100, 30, bg);
    if (c.dim) set.drawLabelDim(t.draw(), 0, 0, 100, 30, "Wi", 4, c.disabled);
    else set.drawLabel(t.draw(), 0, 0, 100, 30, "Wi", 4, c.disabled);
    EXPECT_GT(countColour(t.surface, rgbOf(set.colour(c.colour))), 0) << c.colour;
  }
}

TEST(qoColorSetLabel, TextBoxFaceFrameAndHighlight) {
  qoColorSet set;
  Target t(40, 20, Rgb{7, 7, 7});
  // The empty text leaves face and frame alone to be checked.
  EXPECT_TRUE(set.drawTextBox(t.draw(), 0, 0, 40, 20, "", 0, 0));
  EXPECT_EQ(t.at(0, 0), (Rgb{30, 30, 30}));      // colour 1 at the corner
  EXPECT_EQ(t.at(5, 0), (Rgb{150, 150, 150}));   // frame, colour 12
  EXPECT_EQ(t.at(39, 10), (Rgb{150, 150, 150}));
  EXPECT_EQ(t.at(1, 10), (Rgb{200, 200, 200}));  // inside, colour 11
  EXPECT_EQ(t.at(5, 2), (Rgb{230, 230, 230}));   // upper half of (2, 2, 36, 16)
  EXPECT_EQ(t.at(5, 9), (Rgb{230, 230, 230}));
  // The light part covers half of the inner 16 rows, so rows 2 to 9 are 200 + 30 = 230 and row 10
  // is the first in the plain face colour.
  EXPECT_EQ(t.at(5, 10), (Rgb{200, 200, 200}));

  Target p(40, 20, Rgb{7, 7, 7});
  EXPECT_TRUE(set.drawTextBox(p.draw(), 0, 0, 40, 20, "", 1, 0));
  // Pressed, the light half is gone, as with the buttons.
  EXPECT_EQ(p.at(5, 5), (Rgb{200, 200, 200}));
}

TEST(qoColorSetLabel, TextBoxTextMovesDownWhenPressed) {
  qoColorSet set;
  // Red of 200 leaves room for the 30 that the highlight adds: 230, 30, 30 still has a distance of
  // 200, which is how the loop below finds text in either half. A value above 225 would be cut at
  // 255 and change the distance.
  set.colours[14] = RGB(200, 0, 0);
  Box ink[2];
  for (int pressed = 0; pressed < 2; ++pressed) {
    Target t(60, 40, Rgb{7, 7, 7});
    set.drawTextBox(t.draw(), 0, 0, 60, 40, "Wi", static_cast<char>(pressed), 0);
    // Only the text is this much redder than green, highlighted or not.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x)
        if (t.at(x, y).r - t.at(x, y).g == 200 && t.at(x, y).g == t.at(x, y).b) {
          ink[pressed].top = std::min(ink[pressed].top, y);
          // right is kept only because empty() reads it; the comparison needs just the top row.
          ink[pressed].right = std::max(ink[pressed].right, x);
        }
    ASSERT_FALSE(ink[pressed].empty());
  }
  EXPECT_EQ(ink[1].top, ink[0].top + 2);
}

TEST(qoColorSetLabel, KeyBoxRaisedAndPressed) {
  qoColorSet set;
  const Rgb bg{99, 99, 99};
  const COLORREF face = RGB(100, 0, 0);
  Target r(30, 30, bg);
  EXPECT_TRUE(set.drawKeyBox(r.draw(), 2, 2, 20, 16, "", face, 0, 0));
  // The shadow lies one pixel outside the 20 x 16 box, at x = 2 + 20 and y = 2 + 16, so a raised
  // key takes up one more column and row than it is given.
  EXPECT_EQ(r.at(22, 5), (Rgb{10, 10, 10}));   // shadow, colour 26
  EXPECT_EQ(r.at(5, 18), (Rgb{10, 10, 10}));
  EXPECT_EQ(r.at(23, 5), bg);
  EXPECT_EQ(r.at(5, 2), (Rgb{60, 60, 60}));    // outline, colour 27
  EXPECT_EQ(r.at(2, 5), (Rgb{60, 60, 60}));
  EXPECT_EQ(r.at(10, 10), (Rgb{100, 0, 0}));   // face
  EXPECT_EQ(r.at(10, 3), (Rgb{150, 50, 50}));  // light edges, face + 50
  EXPECT_EQ(r.at(3, 10), (Rgb{150, 50, 50}));
  EXPECT_EQ(r.at(19, 14), (Rgb{100, 0, 0}));
  // The face starts at x = 3 and is 20 - 3 = 17 wide, so it ends at 19 and the background shows at
  // 20.
  EXPECT_EQ(r.at(20, 14), bg);                 // face is w - 3 wide

  // Sets one of the last two flags at a time. Either one leaves just the outline, without shadow
  // or face, so what is behind the key shows through.
  for (int which = 0; which < 2; ++which) {
    Target p(30, 30, bg);
    EXPECT_TRUE(set.drawKeyBox(p.draw(), 2, 2, 20, 16, "", face, which == 0, which == 1));
    EXPECT_EQ(p.at(22, 5), bg);
    EXPECT_EQ(p.at(10, 10), bg);
    EXPECT_EQ(p.at(5, 2), (Rgb{60, 60, 60}));
  }
}

// ---- arrows, grips, progress ----

TEST(qoColorSetMarks, ArrowCentredPointsDown) {
  qoColorSet set;
  Target t(20, 20, Rgb{0, 0, 0});
  EXPECT_TRUE(set.drawArrowCentred(t.draw(), 0, 0, 20, 20, 4, RGB(255, 0, 0)));
  const Rgb red{255, 0, 0};
  // The size 4 is both the height above the tip and the reach to each side in the top row, 6 to
  // 14.
  EXPECT_EQ(t.at(10, 11), red);  // tip at (10, (20 + 4) / 2 - 1)
  EXPECT_EQ(t.at(9, 11), t.background);
  EXPECT_EQ(t.at(10, 12), t.background);
  EXPECT_EQ(t.at(6, 7), red);
  EXPECT_EQ(t.at(14, 7), red);
  EXPECT_EQ(t.at(5, 7), t.background);
  EXPECT_EQ(t.at(10, 6), t.background);
  // Five rows of 9, 7, 5, 3 and 1 pixels make 25, so the triangle is filled and has nothing extra.
  EXPECT_EQ(countColour(t.surface, red), 25);
}

TEST(qoColorSetMarks, GripThreeDottedColumns) {
  qoColorSet set;
  Target t(15, 20, Rgb{0, 0, 0});
  EXPECT_TRUE(set.drawGrip(t.draw(), 0, 0, 15, 20));
  const Rgb dot = rgbOf(set.colour(5));
  // Columns 5, 7, 9 from row 4, every other pixel for 12 rows.
  for (int x : {5, 7, 9}) {
    for (int y = 4; y < 16; ++y) EXPECT_EQ(t.at(x, y), (y % 2 == 0) ? dot : t.background) << x;
    EXPECT_EQ(t.at(x, 3), t.background);
    EXPECT_EQ(t.at(x, 16), t.background);
  }
  // Three columns with six dots each; the count rules out dots elsewhere.
  EXPECT_EQ(countColour(t.surface, dot), 18);
}

TEST(qoColorSetMarks, ProgressBarLengthAndEmptyBars) {
  qoColorSet set;
  const Rgb bar = rgbOf(set.colour(52));
  // The bar has 24 - 4 = 20 columns inside frame and border. 1 of 3 gives 6.67 and so 6, and 150
  // of 100 stops at 20. A negative value, a maximum of 0 or less and the disabled state give no
  // bar, but frame and inside are still drawn and the answer is true.
  struct Case { int value, maximum; char disabled; int length; } cases[] = {
      {50, 100, 0, 10}, {100, 100, 0, 20}, {1, 3, 0, 6},  {150, 100, 0, 20},
      {-5, 100, 0, 0},  {5, 0, 0, 0},      {0, 0, 0, 0},   {50, -3, 0, 0},
      {50, 100, 1, 0},
  };
  for (const Case& c : cases) {
    Target t(24, 10, Rgb{99, 99, 99});
    EXPECT_TRUE(set.drawProgress(t.draw(), 0, 0, 24, 10, c.value, c.maximum, c.disabled));
    Rgb frame = rgbOf(set.colour(c.disabled ? 8 : 7));
    Rgb inside = rgbOf(set.colour(c.disabled ? 1 : 2));
    EXPECT_EQ(t.at(0, 0), frame);
    EXPECT_EQ(t.at(23, 9), frame);
    EXPECT_EQ(t.at(1, 1), inside);
    // The bar is 10 - 4 = 6 rows high; counting the whole surface also proves that nothing of it
    // is left where the length is 0.
    EXPECT_EQ(countColour(t.surface, bar), c.length * 6) << c.value << "/" << c.maximum;
    if (c.length > 0) {
      EXPECT_EQ(t.at(2, 2), bar);
      EXPECT_EQ(t.at(1 + c.length, 7), bar);
      EXPECT_EQ(t.at(2 + c.length, 7), inside);
    }
  }
}

// ---- sheets and icons ----

TEST(qoColorSetSheet, CellByIndexKeyedOrSilhouette) {
  qoColorSet set;
  qoBitmap sheet;
  // The sheet is 20 / 10 = 2 cells wide and 12 / 6 = 2 high, each in its own colour. Cells are
  // counted along a row first, so index 2 is the left one of the second row.
  paint(sheet, 20, 12, Rgb{10, 0, 0});
  paintBox(sheet, 10, 0, 10, 6, Rgb{20, 0, 0});
  paintBox(sheet, 0, 6, 10, 6, Rgb{30, 0, 0});
  paintBox(sheet, 10, 6, 10, 6, Rgb{40, 0, 0});
  putPixel(sheet, 10, 6, kMagenta);
  const Rgb bg{255, 255, 255};
  struct Case { int index; Rgb colour; } cases[] = {
      {0, {10, 0, 0}}, {1, {20, 0, 0}}, {2, {30, 0, 0}}, {3, {40, 0, 0}},
  };
  for (const Case& c : cases) {
    Target t(20, 10, bg);
    EXPECT_TRUE(set.drawSheetCell(t.draw(), 0, 0, 20, 10, c.index, &sheet, 10, 6, 0));
    // Centred: (5, 2).
    EXPECT_EQ(t.at(6, 3), c.colour) << c.index;
    EXPECT_EQ(t.at(14, 7), c.colour) << c.index;
    EXPECT_EQ(t.at(4, 3), bg);
    EXPECT_EQ(t.at(15, 3), bg);
    EXPECT_EQ(t.at(6, 8), bg);
  }
  Target k(20, 10, bg);
  set.drawSheetCell(k.draw(), 0, 0, 20, 10, 3, &sheet, 10, 6, 0);
  // The corner pixel of cell 3 is in the key colour, so the background stays; the cells before it
  // have no hole.
  EXPECT_EQ(k.at(5, 2), bg);  // key pixel
  Target s(20, 10, bg);
  EXPECT_TRUE(set.drawSheetCell(s.draw(), 0, 0, 20, 10, 3, &sheet, 10, 6, 1));
  EXPECT_EQ(s.at(5, 2), bg);
  EXPECT_EQ(s.at(6, 3), (Rgb{0, 0, 0}));
  // The 10 x 6 cell without its key pixel. The silhouette takes the shape of the cell and none of
  // its colour.
  EXPECT_EQ(countColour(s.surface, Rgb{0, 0, 0}), 59);
}

TEST(qoColorSetSheet, CellsThatDoNotExistDrawNothing) {
  qoColorSet set;
  qoBitmap sheet;
  paint(sheet, 20, 12, Rgb{10, 0, 0});
  // A cell size of 0 and a cell wider than the sheet would leave no cells in a row to divide the
  // index by: 20 / 30 is 0. The index -1 has no place on the sheet.
  struct Case { int index, cw, ch; } cases[] = {{0, 0, 6}, {0, 10, 0}, {-1, 10, 6}, {0, 30, 6}};
  for (const Case& c : cases) {
    Target t(20, 10, Rgb{255, 255, 255});
    EXPECT_FALSE(set.drawSheetCell(t.draw(), 0, 0, 20, 10, c.index, &sheet, c.cw, c.ch, 0));
    EXPECT_TRUE(changedBox(t.surface, t.background).empty()) << c.index << " " << c.cw;
  }
  Target t(20, 10, Rgb{255, 255, 255});
  EXPECT_FALSE(set.drawSheetCell(t.draw(), 0, 0, 20, 10, 0, nullptr, 10, 6, 0));
}

TEST(qoColorSetSheet, Icon16SixteenToARow) {
  qoColorSet set;
  qoBitmap icons;
  paint(icons, 256, 32, Rgb{0, 0, 50});
  // 17 is 1 row of 16 and 1 more, so its cell starts at (16, 16).
  paintBox(icons, 16, 16, 16, 16, Rgb{0, 200, 0});  // icon 17
  putPixel(icons, 16, 16, kMagenta);
  set.resources[27] = &icons;
  const Rgb bg{255, 255, 255};
  Target t(20, 20, bg);
  EXPECT_TRUE(set.drawIcon16(t.draw(), 0, 0, 20, 20, 17, 0));
  // Centred by (20 - 16) / 2 = 2, the icon covers 2 to 17 on both axes, and its first pixel is the
  // one in the key colour.
  EXPECT_EQ(t.at(2, 2), bg);  // key
  EXPECT_EQ(t.at(3, 2), (Rgb{0, 200, 0}));
  EXPECT_EQ(t.at(17, 17), (Rgb{0, 200, 0}));
  EXPECT_EQ(t.at(18, 17), bg);
  Target s(20, 20, bg);
  EXPECT_TRUE(set.drawIcon16(s.draw(), 0, 0, 20, 20, 17, 1));
  // The silhouette has the 16 * 16 pixels of the icon less the key pixel.
  EXPECT_EQ(countColour(s.surface, Rgb{0, 0, 0}), 255);
  set.resources[27] = nullptr;
  EXPECT_FALSE(set.drawIcon16(s.draw(), 0, 0, 20, 20, 17, 0));
}

TEST(qoColorSetDraw, NullTargetDrawsNothing) {
  qoColorSet set;
  // A spot check over several kinds of drawing: each answers false when it has no surface to draw
  // on.
  EXPECT_FALSE(set.drawProgress(nullptr, 0, 0, 10, 10, 1, 2, 0));
  EXPECT_FALSE(set.drawGrip(nullptr, 0, 0, 10, 10));
  EXPECT_FALSE(set.drawTextBox(nullptr, 0, 0, 10, 10, "a", 0, 0));
  EXPECT_FALSE(set.drawLabel(nullptr, 0, 0, 10, 10, "a", 1, 0));
  EXPECT_FALSE(set.drawSliderTrack(nullptr, qoPoint(0, 0), qoPoint(9, 0), 0, 2, 2, 1, 0, 1, 0, 0));
}

// The sound windows' controls read these fields by role; the defaults of a
// new (dark) colour set are those the controls are drawn with.
TEST(qoColorSetColours, SoundControlRolesAnswerTheirDarkDefaults) {
  // The role constants are field numbers and not colour numbers, so from 21 on they are five
  // higher than the colour they reach.
  struct Role {
    int field;
    COLORREF expected;
  };
  // RGB() takes red first, the reverse of the hex table near the top: RGB(50, 120, 250) is the
  // 0xFA7832 listed there.
  const Role roles[] = {
      {qoColorSet::kSoundBackground, RGB(30, 30, 30)},
      {qoColorSet::kSoundDarkShade, RGB(10, 10, 10)},
      {qoColorSet::kSoundLightShade, RGB(50, 50, 50)},
      {qoColorSet::kSoundPanelShade, RGB(80, 80, 80)},
      {qoColorSet::kSoundMark, RGB(110, 110, 110)},
      {qoColorSet::kSoundDisabled, RGB(80, 80, 80)},
      {qoColorSet::kSoundThumb, RGB(200, 200, 200)},
      {qoColorSet::kSoundItemText, RGB(0, 0, 0)},
      {qoColorSet::kSoundItemTextDisabled, RGB(120, 120, 120)},
      {qoColorSet::kSoundChosenFill, RGB(90, 90, 90)},
      {qoColorSet::kSoundChosenFrame, RGB(110, 110, 110)},
      {qoColorSet::kSoundFace, RGB(50, 50, 80)},
      {qoColorSet::kSoundLabelText, RGB(200, 200, 200)},
      {qoColorSet::kSoundArrow, RGB(130, 130, 160)},
      {qoColorSet::kSoundTrack, RGB(50, 50, 50)},
      {qoColorSet::kSoundHighlight, RGB(50, 120, 250)},
  };
  qoColorSet look;
  for (const Role& role : roles)
    EXPECT_EQ(look.fieldColour(role.field), role.expected) << "field " << role.field;
}
