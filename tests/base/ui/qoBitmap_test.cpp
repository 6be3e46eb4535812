/*
 * Checks the bitmap's surface and its drawing operations against pixels read straight from memory.
 * Each test fills small bitmaps with known colours, makes one or a few calls and compares the
 * result with values worked out by hand, often including the pixels that must stay untouched. The
 * same rules return throughout: drawing is clipped to both surfaces, a call that has nothing to
 * draw still answers true, and divisions cut off the fraction. Blits with a key compare against
 * the key colour of the source, so the tests set it there before drawing.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoTextBitmap.h"
#include "qoZoomDesc.h"

// ---- Surface ----

TEST(qoBitmapSurface, CreateSetsSizeStrideAndImageSize) {
  qoBitmap b(3, 2);
  EXPECT_EQ(b.width(), 3);
  EXPECT_EQ(b.height(), 2);
  EXPECT_EQ(b.stride(), 12);  // 9 bytes padded to 12
  // Two rows of 12 bytes, padding included.
  EXPECT_EQ(b.imageSize(), 24);
  EXPECT_EQ(b.bitsPerPixel(), 24);
  EXPECT_NE(b.device(), nullptr);
  EXPECT_NE(b.bitmapHandle(), nullptr);
  EXPECT_NE(b.pixels(), nullptr);
  EXPECT_EQ(b.innerSize().width, 3);
  EXPECT_EQ(b.innerSize().height, 2);
}

TEST(qoBitmapSurface, SizeBelowOneBecomesOneByOne) {
  qoBitmap b;
  // One bad dimension is enough to reset both: the height of 50 is not kept.
  EXPECT_TRUE(b.create(0, 50));
  EXPECT_EQ(b.width(), 1);
  EXPECT_EQ(b.height(), 1);
  EXPECT_TRUE(b.create(-4, 7));
  EXPECT_EQ(b.width(), 1);
  EXPECT_EQ(b.height(), 1);
}

TEST(qoBitmapSurface, NewBitmapHasNoSurface) {
  qoBitmap b;
  EXPECT_EQ(b.device(), nullptr);
  EXPECT_EQ(b.bitmapHandle(), nullptr);
  EXPECT_EQ(b.pixels(), nullptr);
  EXPECT_EQ(b.width(), 0);
  EXPECT_EQ(b.height(), 0);
  // The depth is fixed and is reported even before a surface exists.
  EXPECT_EQ(b.bitsPerPixel(), 24);
}

TEST(qoBitmapSurface, RowBytesAndRemainder) {
  // Rows are rounded up to a multiple of 4 bytes, as (width * bits + 31) / 32 * 4. For 33 pixels
  // of 1 bit that is 64 / 32 * 4 = 8.
  qoBitmap b(3, 1);
  struct Case { int width, bits, bytes; } cases[] = {
      {3, 24, 12}, {4, 24, 12}, {1, 24, 4}, {5, 1, 4}, {33, 1, 8}, {5, 4, 4},
      {9, 4, 8},   {3, 8, 4},   {4, 8, 4},  {5, 8, 8}, {0, 24, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(b.rowBytes(c.width, c.bits), c.bytes) << c.width;
  // Takes a length in bytes, not pixels: 9 bytes need 3 more to reach 12.
  EXPECT_EQ(b.rowRemainder(9), 3);
}

TEST(qoBitmapSurface, PixelZeroZeroIsFirstPixelOfLastRowInMemory) {
  // Rows lie bottom first, so the offset is (height - 1 - y) * 12 + 3 * x. For (1, 1) that is 2 *
  // 12 + 3.
  qoBitmap b(3, 4);
  EXPECT_EQ(b.pixelAddress(0, 0), b.pixels() + 3 * 12);
  EXPECT_EQ(b.pixelAddress(2, 3), b.pixels() + 6);
  EXPECT_EQ(b.pixelAddress(1, 1), b.pixels() + 2 * 12 + 3);
}

TEST(qoBitmapSurface, SetPixelWritesRedInThirdByte) {
  qoBitmap b(2, 2);
  fillAll(b, {0, 0, 0});
  // A COLORREF holds red in its lowest byte while the pixel memory starts with blue, so the order
  // has to be turned round on the way in and out.
  EXPECT_TRUE(b.setPixel(1, 0, RGB(0x12, 0x34, 0x56)));
  const unsigned char* p = b.pixelAddress(1, 0);
  EXPECT_EQ(p[0], 0x56);
  EXPECT_EQ(p[1], 0x34);
  EXPECT_EQ(p[2], 0x12);
  EXPECT_EQ(b.getPixel(1, 0), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(b.getPixel(0, 0), RGB(0, 0, 0));
}

TEST(qoBitmapSurface, PixelsOutsideAreNeitherWrittenNorRead) {
  qoBitmap b(2, 2);
  fillAll(b, {1, 2, 3});
  // Writing outside answers true but has no effect. Unclipped, (2, 0) would land in the row's
  // padding and (0, 2) one row before the start of the memory.
  EXPECT_TRUE(b.setPixel(2, 0, RGB(9, 9, 9)));
  EXPECT_TRUE(b.setPixel(-1, 1, RGB(9, 9, 9)));
  EXPECT_TRUE(b.setPixel(0, 2, RGB(9, 9, 9)));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(pixelAt(b, x, y), (Rgb{1, 2, 3}));
  // Reading outside gives CLR_INVALID, which no pixel can have, so it cannot be mistaken for a
  // colour.
  EXPECT_EQ(b.getPixel(2, 0), CLR_INVALID);
  EXPECT_EQ(b.getPixel(0, -1), CLR_INVALID);
}

TEST(qoBitmapSurface, GdiDrawingReachesThePixelMemory) {
  qoBitmap b(4, 4);
  EXPECT_TRUE(b.clear(RGB(10, 20, 30)));
  // pixelAt calls GdiFlush first, because GDI may hold back drawing calls and the memory would
  // still show the old pixels.
  EXPECT_EQ(pixelAt(b, 3, 3), (Rgb{10, 20, 30}));
  EXPECT_EQ(b.getPixel(0, 0), RGB(10, 20, 30));
}

TEST(qoBitmapSurface, EnsureSizeRecreatesOnlyWhenSmaller) {
  qoBitmap b(4, 4);
  HBITMAP first = b.bitmapHandle();
  // A smaller request keeps the surface and its larger size, so width() can exceed what was asked
  // for.
  EXPECT_TRUE(b.ensureSize(3, 4));
  EXPECT_EQ(b.bitmapHandle(), first);
  EXPECT_EQ(b.width(), 4);
  // One dimension that is too small replaces the surface with exactly the requested size, so the
  // height drops from 4 to 2.
  EXPECT_TRUE(b.ensureSize(5, 2));
  EXPECT_EQ(b.width(), 5);
  EXPECT_EQ(b.height(), 2);
}

TEST(qoBitmapSurface, DetachFreesTheSurfaceAndCanRepeat) {
  qoBitmap b(4, 4);
  EXPECT_TRUE(b.detach());
  EXPECT_EQ(b.device(), nullptr);
  EXPECT_EQ(b.bitmapHandle(), nullptr);
  EXPECT_EQ(b.pixels(), nullptr);
  EXPECT_EQ(b.stride(), 0);
  EXPECT_EQ(b.imageSize(), 0);
  // With nothing left to free the call still succeeds, and the object can get a new surface
  // afterwards.
  EXPECT_TRUE(b.detach());
  EXPECT_TRUE(b.create(2, 2));
  EXPECT_NE(b.pixels(), nullptr);
}

TEST(qoBitmapSurface, CreateCompatibleWithAScreenDevice) {
  HDC screen = GetDC(nullptr);
  qoBitmap b;
  EXPECT_TRUE(b.createCompatible(5, 3, screen));
  // The screen device is given back before the checks, so the bitmap must not depend on it after
  // its creation.
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(b.width(), 5);
  EXPECT_EQ(b.stride(), 16);
  EXPECT_NE(b.pixels(), nullptr);
}

TEST(qoBitmapSurface, CloneCopiesPixelsAndKey) {
  qoBitmap b(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) putPixel(b, x, y, {x * 40, y * 50, 7});
  b.setKeyColour(RGB(1, 2, 3));
  // The caller owns the copy and has to delete it.
  std::unique_ptr<qoBitmap> copy(b.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), 3);
  EXPECT_EQ(copy->height(), 2);
  EXPECT_EQ(copy->keyColour(), RGB(1, 2, 3));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(*copy, x, y), (Rgb{x * 40, y * 50, 7}));
}

TEST(qoBitmapSurface, OperationsWithoutSurfaceTouchNothing) {
  // Operations on a bitmap without a surface must do nothing instead of following a null pointer.
  // They answer true, apart from the getters, which give CLR_INVALID and null.
  qoBitmap empty;
  qoBitmap src(2, 2);
  fillAll(src, {5, 5, 5});
  RECT all = {0, 0, 2, 2};
  EXPECT_TRUE(empty.setPixel(0, 0, RGB(1, 1, 1)));
  EXPECT_EQ(empty.getPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(empty.pixelAddress(0, 0), nullptr);
  EXPECT_TRUE(empty.addRect(all, RGB(1, 1, 1)));
  EXPECT_TRUE(empty.blitKeyed(0, 0, &src, all));
  EXPECT_TRUE(empty.dashedLine(0, 0, 5, 0, RGB(1, 1, 1), 1, 1));
  // Enlarging does not create a surface, as the check below shows.
  EXPECT_TRUE(empty.enlarge(2));
  EXPECT_EQ(empty.pixels(), nullptr);
  // An empty source gives nothing to a surface.
  EXPECT_TRUE(src.blitHalf(0, 0, &empty, all));
  EXPECT_EQ(pixelAt(src, 1, 1), (Rgb{5, 5, 5}));
}

TEST(qoBitmapSurface, TextBitmapStartsEmpty) {
  qoTextBitmap t;
  EXPECT_EQ(t.data, nullptr);
  EXPECT_EQ(t.value1, 0);
  EXPECT_EQ(t.value2, 4);
  EXPECT_EQ(t.text.length(), 0);
  EXPECT_EQ(t.bitmap.pixels(), nullptr);
  // Array elements are built without arguments, and each one holds a bitmap that can get its own
  // surface.
  std::unique_ptr<qoTextBitmap[]> array(new qoTextBitmap[3]);
  EXPECT_TRUE(array[2].bitmap.create(2, 2));
}

// ---- Pixel modes of fillBox ----

struct FillCase {
  int mode;
  Rgb expected;
};

// Pixel (60, 120, 240) and colour (200, 90, 30), per channel by hand.
TEST(qoBitmapFill, EveryPixelModeIsExact) {
  // The three channels differ, so a swapped channel shows, and the values make mode 2 reach the
  // upper limit and mode 3 the lower one.
  const Rgb pixel = {60, 120, 240};
  const COLORREF colour = RGB(200, 90, 30);
  const FillCase cases[] = {
      {0, {200, 90, 30}},   // set
      {1, {130, 105, 135}}, // (c + p) / 2
      {2, {255, 210, 255}}, // p + c, at most 255
      {3, {0, 30, 210}},    // p - c, at least 0
      {4, {5, 0, 15}},      // p - (255 - c): 60 - 55, 120 - 165, 240 - 225
      {5, {47, 42, 28}},    // p * c / 255: 12000/255, 10800/255, 7200/255
      {6, {60, 120, 240}},  // nothing
      {7, {123, 123, 123}}, // (320/3 + 420/3) / 2 = (106 + 140) / 2
      {8, {60, 120, 240}},  // nothing
      {99, {60, 120, 240}}, // nothing
  };
  for (const FillCase& c : cases) {
    // A new bitmap per mode, since several modes depend on the pixel already there. The box covers
    // (1, 1) and (2, 1) and leaves neighbours on three sides to check.
    qoBitmap b(3, 3);
    fillAll(b, pixel);
    EXPECT_TRUE(b.fillBox(1, 1, 2, 1, colour, c.mode)) << c.mode;
    EXPECT_EQ(pixelAt(b, 1, 1), c.expected) << "mode " << c.mode;
    EXPECT_EQ(pixelAt(b, 2, 1), c.expected) << "mode " << c.mode;
    // Outside the box nothing changes.
    EXPECT_EQ(pixelAt(b, 0, 1), pixel) << "mode " << c.mode;
    EXPECT_EQ(pixelAt(b, 1, 0), pixel) << "mode " << c.mode;
    EXPECT_EQ(pixelAt(b, 1, 2), pixel) << "mode " << c.mode;
  }
}

TEST(qoBitmapFill, BoxHalfOutsideIsPaintedInsideOnly) {
  qoBitmap b(4, 4);
  fillAll(b, {100, 100, 100});
  // The box spans x -2 to 1 and y 2 to 11, of which x 0 to 1 and y 2 to 3 lie inside. Mode 2 adds:
  // 100 + 50, 100 + 0, and 100 + 200 limited to 255.
  EXPECT_TRUE(b.fillBox(-2, 2, 4, 10, RGB(50, 0, 200), 2));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      Rgb want = (x < 2 && y >= 2) ? Rgb{150, 100, 255} : Rgb{100, 100, 100};
      EXPECT_EQ(pixelAt(b, x, y), want) << x << "," << y;
    }
  // A box wholly outside is no error.
  EXPECT_TRUE(b.fillBox(10, 10, 3, 3, RGB(0, 0, 0), 1));
}

TEST(qoBitmapFill, RectOperationsClipTheirRect) {
  qoBitmap b(2, 2);
  fillAll(b, {10, 10, 10});
  // Reaches past the bitmap on all four sides; unclipped, it would write outside the pixel memory.
  RECT beyond = {-5, -5, 50, 50};
  EXPECT_TRUE(b.blendRectHalf(beyond, RGB(30, 30, 30)));
  EXPECT_TRUE(b.greyRect(beyond, RGB(30, 30, 30)));
  // The blend gives 20; grey then (30 + 20) / 2.
  EXPECT_EQ(pixelAt(b, 1, 1), (Rgb{25, 25, 25}));
}

// ---- Blit modes ----

// Source pixels: S = (200, 90, 30) at x 0 and the key colour K = magenta at
// x 1; destination D = (60, 120, 240). Results per channel by hand.
struct BlitCase {
  // For the blending modes p is a percentage, and modes 6, 105 and 106 take a colour in q. Mode 5
  // is given 77 to show that p has no influence there.
  int mode, p, q;
  // The expected pixels at x 0 and x 1. Modes from 100 on leave D under the key pixel; the lower
  // ones, except for 6, treat the key like any other colour.
  Rgb overS, overK;
};

TEST(qoBitmapBlit, EveryNumberedModeIsExact) {
  const Rgb S = {200, 90, 30}, K = {255, 0, 255}, D = {60, 120, 240};
  // For instance mode 3 at 80 % on S: red 60 + 160 - 255 falls below 0 and becomes 0, while blue
  // is 240 + 24 - 255 = 9.
  const BlitCase cases[] = {
      {0, 100, 0, S, K},                                       // copy, key too
      {1, 50, 0, {130, 105, 135}, {157, 60, 247}},             // half
      {1, 40, 0, {116, 108, 156}, {138, 72, 246}},             // 40 % of the source
      {1, 100, 0, S, K},                                       // alpha 100 copies
      {1, 0, 0, D, D},                                         // alpha 0 keeps
      {2, 50, 0, {160, 165, 255}, {187, 120, 255}},            // d + 50 % s
      {2, 100, 0, {255, 210, 255}, {255, 120, 255}},           // at most 255
      {3, 100, 0, {5, 0, 15}, {60, 0, 240}},                   // d + s - 255
      {3, 80, 0, {0, 0, 9}, {9, 0, 189}},                      // d + 80 % s - 255
      {5, 77, 0, {47, 42, 28}, {60, 0, 240}},                  // d * s / 255
      {6, 100, (int)RGB(1, 2, 3), {1, 2, 3}, D},               // silhouette
      {105, 100, (int)RGB(1, 2, 3), {1, 2, 3}, D},             // silhouette
      {100, 100, 0, S, D},                                     // keyed copy
      {101, 50, 0, {130, 105, 135}, D},                        // keyed half
      {101, 40, 0, {116, 108, 156}, D},                        // keyed 40 %
      {106, 100, (int)RGB(128, 255, 10), {100, 90, 1}, D},     // c * s / 255
      {4, 100, 0, D, D},                                       // other modes
      {7, 100, 0, D, D},
      {99, 100, 0, D, D},
      {102, 100, 0, D, D},
      {104, 100, 0, D, D},
      {107, 100, 0, D, D},
  };
  for (const BlitCase& c : cases) {
    qoBitmap src(2, 1), dst(2, 1);
    putPixel(src, 0, 0, S);
    putPixel(src, 1, 0, K);
    // The key belongs to the source; the key colour of the destination plays no part.
    src.setKeyColour(colourOf(K));
    fillAll(dst, D);
    // Modes that draw nothing answer true as well, so just the pixels tell them apart.
    EXPECT_TRUE(dst.blitAll(0, 0, &src, c.mode, c.p, c.q)) << "mode " << c.mode;
    EXPECT_EQ(pixelAt(dst, 0, 0), c.overS) << "mode " << c.mode << " p " << c.p;
    EXPECT_EQ(pixelAt(dst, 1, 0), c.overK) << "mode " << c.mode << " p " << c.p;
  }
}

TEST(qoBitmapBlit, AlphaTruncatesEachProductOnItsOwn) {
  // s (201, 1, 99), d (61, 3, 77), 40 %: red 8040/100 + 3660/100 = 80 + 36,
  // green 40/100 + 180/100 = 0 + 1 (one sum would give 117 and 2).
  for (int mode : {1, 101}) {
    qoBitmap src(1, 1), dst(1, 1);
    putPixel(src, 0, 0, {201, 1, 99});
    // Black does not occur in the source, so mode 101 draws the pixel and both modes must give the
    // same result.
    src.setKeyColour(RGB(0, 0, 0));
    putPixel(dst, 0, 0, {61, 3, 77});
    EXPECT_TRUE(dst.blitAll(0, 0, &src, mode, 40, 0));
    EXPECT_EQ(pixelAt(dst, 0, 0), (Rgb{116, 1, 85})) << mode;
  }
}

TEST(qoBitmapBlit, KeyMatchesOnlyWhenAllThreeChannelsEqual) {
  qoBitmap src(3, 1), dst(3, 1);
  // The first two pixels each miss the key by one in a single channel and must still be copied.
  putPixel(src, 0, 0, {255, 0, 254});
  putPixel(src, 1, 0, {254, 0, 255});
  putPixel(src, 2, 0, {255, 0, 255});
  src.setKeyColour(RGB(255, 0, 255));
  fillAll(dst, {9, 9, 9});
  EXPECT_TRUE(dst.blitAll(0, 0, &src, 100, 100, 0));
  EXPECT_EQ(pixelAt(dst, 0, 0), (Rgb{255, 0, 254}));
  EXPECT_EQ(pixelAt(dst, 1, 0), (Rgb{254, 0, 255}));
  EXPECT_EQ(pixelAt(dst, 2, 0), (Rgb{9, 9, 9}));
}

TEST(qoBitmapBlit, SilhouettePaintsExactlyTheNonKeyPixels) {
  qoBitmap src(4, 3), dst(6, 5);
  fillAll(src, {255, 0, 255});
  putPixel(src, 1, 0, {1, 1, 1});
  putPixel(src, 2, 1, {200, 200, 200});
  // A black pixel is not the key, so it is painted too: the key decides, not the brightness.
  putPixel(src, 3, 2, {0, 0, 0});
  src.setKeyColour(RGB(255, 0, 255));
  fillAll(dst, {50, 60, 70});
  // The copy is shifted by (1, 1), so the source pixel (1, 0) is painted at (2, 1).
  EXPECT_TRUE(dst.blitAll(1, 1, &src, 105, 100, (int)RGB(11, 22, 33)));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      bool painted = (x == 2 && y == 1) || (x == 3 && y == 2) || (x == 4 && y == 3);
      EXPECT_EQ(pixelAt(dst, x, y), (painted ? Rgb{11, 22, 33} : Rgb{50, 60, 70}))
          << x << "," << y;
    }
}

TEST(qoBitmapBlit, NegativeDestinationCopiesTheRightColumns) {
  qoBitmap src(30, 1), dst(25, 1);
  for (int x = 0; x < 30; ++x) putPixel(src, x, 0, {x, 0, 0});
  // No source pixel is white, so the key hides nothing and a missing column can just come from the
  // clipping.
  src.setKeyColour(RGB(255, 255, 255));
  fillAll(dst, {99, 99, 99});
  // Columns 0 to 9 fall off the left edge and source column 10 lands on x 0. Cutting the width
  // without moving the source start would put column 0 there. Columns 20 to 24 have no source
  // left.
  EXPECT_TRUE(dst.blitAll(-10, 0, &src, 100, 100, 0));
  for (int x = 0; x < 20; ++x) EXPECT_EQ(pixelAt(dst, x, 0), (Rgb{x + 10, 0, 0}));
  for (int x = 20; x < 25; ++x) EXPECT_EQ(pixelAt(dst, x, 0), (Rgb{99, 99, 99}));
}

TEST(qoBitmapBlit, SourceRectBeyondTheSourceIsClipped) {
  // The blit modes read the source memory directly; a RECT reaching past
  // the source must not read outside it.
  qoBitmap src(2, 2), dst(8, 8);
  fillAll(src, {100, 100, 100});
  src.setKeyColour(RGB(0, 0, 0));
  fillAll(dst, {0, 0, 0});
  // The cut at the left and top moves the destination by the same amount: source pixel (0, 0) lies
  // 3 columns and 2 rows into this rect and so lands on (3, 2).
  RECT wide = {-3, -2, 100, 100};
  EXPECT_TRUE(dst.blitKeyed(0, 0, &src, wide));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool inside = x >= 3 && x < 5 && y >= 2 && y < 4;
      EXPECT_EQ(pixelAt(dst, x, y), (inside ? Rgb{100, 100, 100} : Rgb{0, 0, 0}))
          << x << "," << y;
    }
}

TEST(qoBitmapBlit, DirectCallClipsTheDestination) {
  qoBitmap src(4, 4), dst(3, 3);
  fillAll(src, {40, 40, 40});
  fillAll(dst, {10, 10, 10});
  RECT all = {0, 0, 4, 4};
  // Source rows 2 and 3 land on rows 0 and 1, and columns 0 and 1 on columns 1 and 2. At 100 % the
  // sum is 10 + 40 = 50.
  EXPECT_TRUE(dst.blitAdd(1, -2, &src, all, 100));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      bool inside = x >= 1 && y < 2;
      EXPECT_EQ(pixelAt(dst, x, y), (inside ? Rgb{50, 50, 50} : Rgb{10, 10, 10}));
    }
}

TEST(qoBitmapBlit, KeyedBlitOfAPartOfTheSource) {
  qoBitmap src(3, 3), dst(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) putPixel(src, x, y, {10 * x, 10 * y, 1});
  src.setKeyColour(RGB(0, 0, 0));
  fillAll(dst, {7, 7, 7});
  // The part starts at source (1, 1) and is 2 by 2, so destination (1, 1) shows source (2, 2), and
  // the third row and column stay as they were. Blue is 1 throughout, so no pixel equals the black
  // key.
  EXPECT_TRUE(dst.blit(0, 0, &src, 1, 1, 2, 2, 100, 100, 0));
  EXPECT_EQ(pixelAt(dst, 0, 0), (Rgb{10, 10, 1}));
  EXPECT_EQ(pixelAt(dst, 1, 1), (Rgb{20, 20, 1}));
  EXPECT_EQ(pixelAt(dst, 2, 2), (Rgb{7, 7, 7}));
}

// ---- Zoom ----

static qoZoomDesc zoomOf(int m, char grid, char gap) {
  // Sets three fields; spacing and offset of the grid keep the defaults of the type unless a test
  // changes them.
  qoZoomDesc z;
  z.magnification = m;
  z.grid = grid;
  z.cellGap = gap;
  return z;
}

TEST(qoBitmapZoom, GapDrawsBlackLastColumnAndRow) {
  const Rgb A = {10, 20, 30}, B = {40, 50, 60}, W = {255, 255, 255}, K = {0, 0, 0};
  // The zoomed image takes 8 by 4 pixels. One more column and row show that nothing is drawn
  // beyond it.
  qoBitmap src(2, 1), dst(9, 5);
  putPixel(src, 0, 0, A);
  putPixel(src, 1, 0, B);
  fillAll(dst, W);
  RECT all = {0, 0, 2, 1};
  EXPECT_TRUE(dst.blitZoom(0, 0, &src, all, zoomOf(4, 0, 1)));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x) {
      Rgb want = W;
      if (y < 4 && x < 8) {
        // The gap is taken from the cell, not added to it: of 4 by 4 pixels, 3 by 3 keep the
        // colour, and the next source pixel still starts at x 4.
        bool edge = x % 4 == 3 || y == 3;
        want = edge ? K : (x < 4 ? A : B);
      }
      EXPECT_EQ(pixelAt(dst, x, y), want) << x << "," << y;
    }
}

TEST(qoBitmapZoom, NoGapBelowMagnificationThree) {
  qoBitmap src(1, 1), dst(2, 2);
  putPixel(src, 0, 0, {1, 2, 3});
  fillAll(dst, {255, 255, 255});
  RECT all = {0, 0, 1, 1};
  // The gap is asked for, but at magnification 2 it would leave one coloured pixel in four, and
  // the whole cell is filled instead.
  EXPECT_TRUE(dst.blitZoom(0, 0, &src, all, zoomOf(2, 0, 1)));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(pixelAt(dst, x, y), (Rgb{1, 2, 3}));
}

TEST(qoBitmapZoom, GridOfSpacingOneCoversEveryCellEdge) {
  const Rgb G = {200, 200, 200};
  qoBitmap src(2, 2), dst(4, 4);
  fillAll(src, {5, 6, 7});
  fillAll(dst, {0, 0, 0});
  RECT all = {0, 0, 2, 2};
  // The spacing is left at its default, which draws a grey line on the last column and row of each
  // cell, here at the odd positions.
  EXPECT_TRUE(dst.blitZoom(0, 0, &src, all, zoomOf(2, 1, 0)));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(pixelAt(dst, x, y), ((x % 2 == 1 || y % 2 == 1) ? G : Rgb{5, 6, 7}))
          << x << "," << y;
}

TEST(qoBitmapZoom, GridSpacingAndOffsetPickTheLines) {
  const Rgb G = {200, 200, 200}, S = {5, 6, 7};
  qoBitmap src(3, 2), dst(9, 6);
  fillAll(src, S);
  fillAll(dst, {0, 0, 0});
  // Each source pixel becomes a cell of 3 by 3, and a grid line takes the last column or row of a
  // cell.
  qoZoomDesc z = zoomOf(3, 1, 0);
  z.gridSpacingX = 2;
  z.gridOffsetX = 1;  // cells j with (j + 1) mod 2 = 1: cell 0 and cell 2
  z.gridSpacingY = 2;
  z.gridOffsetY = 0;  // rows i with i mod 6 = 5: row 5
  RECT all = {0, 0, 3, 2};
  EXPECT_TRUE(dst.blitZoom(0, 0, &src, all, z));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      // Cells 0 and 2 have their last columns at x 2 and 8. Downwards, a spacing of 2 cells of 3
      // rows puts a line on every sixth row, so just row 5 is reached.
      bool grey = y == 5 || x == 2 || x == 8;
      EXPECT_EQ(pixelAt(dst, x, y), grey ? G : S) << x << "," << y;
    }
}

TEST(qoBitmapZoom, ZoomAllClipsAtTheEdges) {
  qoBitmap src(3, 1), dst(4, 2);
  putPixel(src, 0, 0, {1, 0, 0});
  putPixel(src, 1, 0, {2, 0, 0});
  putPixel(src, 2, 0, {3, 0, 0});
  fillAll(dst, {9, 9, 9});
  // At x = -2 with m = 2 the first source column is left out.
  EXPECT_TRUE(dst.zoomAll(-2, 0, &src, zoomOf(2, 0, 0), 0, 0));
  // Columns 0 and 1 show source pixel 1, columns 2 and 3 show source pixel 2.
  EXPECT_EQ(pixelAt(dst, 0, 0), (Rgb{2, 0, 0}));
  EXPECT_EQ(pixelAt(dst, 1, 1), (Rgb{2, 0, 0}));
  EXPECT_EQ(pixelAt(dst, 2, 0), (Rgb{3, 0, 0}));
  EXPECT_EQ(pixelAt(dst, 3, 1), (Rgb{3, 0, 0}));
  // Only mode 0 zooms.
  fillAll(dst, {9, 9, 9});
  // Another mode answers true and leaves the surface as it was.
  EXPECT_TRUE(dst.zoomAll(0, 0, &src, zoomOf(2, 0, 0), 1, 0));
  EXPECT_EQ(pixelAt(dst, 0, 0), (Rgb{9, 9, 9}));
}

TEST(qoBitmapZoom, DirectCallStaysInsideTheSurface) {
  qoBitmap src(4, 4), dst(5, 5);
  fillAll(src, {3, 3, 3});
  fillAll(dst, {0, 0, 0});
  RECT all = {0, 0, 4, 4};
  qoZoomDesc z = zoomOf(3, 1, 1);
  z.gridSpacingX = 0;  // would divide by zero
  z.gridSpacingY = 0;
  // The zoomed area is 12 by 12 and starts at x -1, so it sticks out on the left, the right and
  // the bottom.
  EXPECT_TRUE(dst.blitZoom(-1, 2, &src, all, z));
  // x 0 is the second column of the first cell, inside both the gap and the grid line, so it shows
  // the plain source colour.
  EXPECT_EQ(pixelAt(dst, 0, 2), (Rgb{3, 3, 3}));
  EXPECT_EQ(pixelAt(dst, 0, 1), (Rgb{0, 0, 0}));
}

// ---- Lines, mirror, glyphs ----

TEST(qoBitmapLines, DashedLineRunsDashOnGapOff) {
  qoBitmap b(10, 3);
  fillAll(b, {0, 0, 0});
  // The ends are given from right to left, yet the pattern starts with a dash at the lower end, x
  // 0. Swapping the two ends therefore does not move the dashes.
  EXPECT_TRUE(b.dashedLine(9, 1, 0, 1, RGB(1, 2, 3), 2, 3));
  const bool on[10] = {1, 1, 0, 0, 0, 1, 1, 0, 0, 0};
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(pixelAt(b, x, 1), (on[x] ? Rgb{1, 2, 3} : Rgb{0, 0, 0})) << x;
    EXPECT_EQ(pixelAt(b, x, 0), (Rgb{0, 0, 0}));
  }
}

TEST(qoBitmapLines, DashedLineVerticalAndClipped) {
  qoBitmap b(3, 4);
  fillAll(b, {0, 0, 0});
  // Walks from y = -2: two pixels on (outside), one off, two on, ...
  EXPECT_TRUE(b.dashedLine(1, 5, 1, -2, RGB(9, 9, 9), 2, 1));
  // The pattern also advances over the pixels outside: the dash at y -2 and -1 is used up before
  // the surface begins, so y 0 falls on the gap.
  const bool on[4] = {0, 1, 1, 0};  // y = -2 .. 5: on on off on on off on on
  for (int y = 0; y < 4; ++y) EXPECT_EQ(pixelAt(b, 1, y), (on[y] ? Rgb{9, 9, 9} : Rgb{0, 0, 0}));
}

TEST(qoBitmapLines, DashedLineDiagonalSteps) {
  qoBitmap b(5, 3);
  fillAll(b, {0, 0, 0});
  // The dash is longer than the five pixels of the line, so no gap interrupts the steps.
  EXPECT_TRUE(b.dashedLine(0, 0, 4, 2, RGB(5, 5, 5), 9, 1));
  // The error term starts at 2: y steps after x 1 and x 3.
  const int ys[5] = {0, 0, 1, 1, 2};
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y)
      EXPECT_EQ(pixelAt(b, x, y), (y == ys[x] ? Rgb{5, 5, 5} : Rgb{0, 0, 0})) << x << "," << y;
}

TEST(qoBitmapLines, DashedLineWithoutGapIsASolidLine) {
  qoBitmap b(6, 1);
  fillAll(b, {0, 0, 0});
  // A gap of 0 must not end the drawing or leave a pixel out between two dashes.
  EXPECT_TRUE(b.dashedLine(0, 0, 5, 0, RGB(7, 7, 7), 1, 0));
  for (int x = 0; x < 6; ++x) EXPECT_EQ(pixelAt(b, x, 0), (Rgb{7, 7, 7}));
}

TEST(qoBitmapMirror, RowsAreReversedAndKeyCopied) {
  // The destination has no surface and takes over the size of the source.
  qoBitmap src(3, 2), dst;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) putPixel(src, x, y, {x, y, 50});
  src.setKeyColour(RGB(4, 5, 6));
  EXPECT_TRUE(dst.mirrorFrom(&src));
  EXPECT_EQ(dst.width(), 3);
  EXPECT_EQ(dst.height(), 2);
  EXPECT_EQ(dst.keyColour(), RGB(4, 5, 6));
  // Just the columns change places: x 0 shows source column 2, and y stays the same.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(dst, x, y), (Rgb{2 - x, y, 50}));
}

TEST(qoBitmapMirror, MirrorOfItselfWorksInPlace) {
  qoBitmap b(4, 1);
  for (int x = 0; x < 4; ++x) putPixel(b, x, 0, {x, 0, 0});
  // Source and destination share one row, so a plain copy from left to right would overwrite
  // pixels that are still to be read and give 3, 2, 2, 3 instead of 3, 2, 1, 0.
  EXPECT_TRUE(b.mirrorFrom(&b));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(b, x, 0), (Rgb{3 - x, 0, 0}));
}

// Reaches the glyph composition with a map of its own.
class GlyphBitmap : public qoBitmap {
public:
  using qoBitmap::qoBitmap;
  using qoBitmap::composeGlyph;
};

TEST(qoBitmapGlyph, ComposesInkOverTheDestination) {
  // The destination colour is kept uneven, with more blue, so that a mixed up channel shows in the
  // half covered pixels.
  GlyphBitmap b(4, 3);
  fillAll(b, {100, 100, 200});
  // 3 x 2 map with its point at (1, 1), put on (2, 1): covers x 1..3, y 0..1.
  const unsigned char map[6] = {0, 255, 128, 255, 128, 0};
  // The map is read row by row from the top and works as a mask for the destination: 0 puts the
  // plain ink colour, larger values let more of the old pixel through.
  EXPECT_TRUE(b.composeGlyph(2, 1, map, 3, 2, 1, 1, RGB(10, 20, 30)));
  const Rgb D = {100, 100, 200};
  // v = 128: c + d * 128 / 255 = 10 + 50, 20 + 50, 30 + 100.
  const Rgb half = {60, 70, 130};
  EXPECT_EQ(pixelAt(b, 1, 0), (Rgb{10, 20, 30}));
  // 255 leaves the pixel alone. The sum used for 128 would add the ink to the full destination and
  // give (110, 120, 230).
  EXPECT_EQ(pixelAt(b, 2, 0), D);
  EXPECT_EQ(pixelAt(b, 3, 0), half);
  EXPECT_EQ(pixelAt(b, 1, 1), D);
  EXPECT_EQ(pixelAt(b, 2, 1), half);
  EXPECT_EQ(pixelAt(b, 3, 1), (Rgb{10, 20, 30}));
  EXPECT_EQ(pixelAt(b, 0, 0), D);
  EXPECT_EQ(pixelAt(b, 1, 2), D);
}

TEST(qoBitmapGlyph, SaturatesAndClipsAtTheEdges) {
  GlyphBitmap b(2, 2);
  fillAll(b, {200, 200, 200});
  const unsigned char map[9] = {128, 128, 128, 128, 128, 128, 128, 128, 128};
  // The map starts at (-1, -1), so its first row and column are cut off and the remaining 2 by 2
  // fill the bitmap. The old pixel gives 200 * 128 / 255 = 100 per channel.
  EXPECT_TRUE(b.composeGlyph(0, 0, map, 3, 3, 1, 1, RGB(250, 0, 10)));
  // 250 + 100 saturates; 0 + 100; 10 + 100.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(pixelAt(b, x, y), (Rgb{255, 100, 110}));
  // Without a glyph there is nothing to draw, and the call still answers true.
  EXPECT_TRUE(b.drawGlyph(0, 0, nullptr, RGB(0, 0, 0)));
}
