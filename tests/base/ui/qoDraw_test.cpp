/*
 * Checks qoDraw in two ways: by reading back the pixels that GDI wrote, and by recording which
 * inner operation a call ends in. Surface supplies a device whose memory the test can read, and
 * DrawTest attaches a qoDraw to one of them. DrawRecordingDraw overrides the pixel modes, the blit
 * modes and the lock hooks, so clipping, dispatch and hook failures can be seen even where qoDraw
 * draws nothing. BlitTest combines a recording destination with a patterned source. The last part
 * runs one table of operations with failing hooks and compares the log lines.
 */
#include "qoDraw.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoFontDesc.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qoZoomDesc.h"

namespace {

const COLORREF kDrawWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kDrawBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
// Three different channel values, so swapped channels or a rounded colour show up.
const COLORREF kOdd = RGB(0x12, 0x34, 0x56);

// A memory device with a 24-bit top-down DIB section, so that the test can
// read back every pixel GDI has written.
class Surface {
public:
  Surface(int width, int height) : width(width), height(height) {
    // A memory device made to match the screen; what it draws lands in the bitmap selected into it
    // below.
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down: row 0 comes first in memory, and at() and put()
    // rely on it.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<BYTE*>(memory);
    // The bitmap the device had before is kept, because the destructor has to put it back.
    previous = SelectObject(dc, bitmap);
    // DIB rows are padded to a multiple of four bytes: 40 pixels take 120 bytes, 30 pixels take 90
    // and are padded to 92.
    stride = (width * 3 + 3) & ~3;
  }
  ~Surface() {
    // The bitmap has to leave the device before it is deleted, and the device goes last.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // A copy would hold the same handles, and both destructors would delete them.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  COLORREF at(int x, int y) const {
    // GDI may hold drawing calls back in a batch; without the flush the memory could still show
    // the state before them.
    GdiFlush();
    const BYTE* p = bits + y * stride + 3 * x;
    // A 24-bit DIB stores blue first, then green, then red.
    return RGB(p[2], p[1], p[0]);
  }
  void put(int x, int y, COLORREF c) {
    // Drawing that is still held back must land before this write, or it could overwrite the pixel
    // later.
    GdiFlush();
    BYTE* p = bits + y * stride + 3 * x;
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
  }
  void fill(COLORREF c) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) put(x, y, c);
  }
  std::vector<COLORREF> pixels() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) all.push_back(at(x, y));
    return all;
  }
  // Pixels that differ from c.
  int countNot(COLORREF c) const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += at(x, y) != c;
    // The comparison counts as 1 or 0, so the sum is the number of differing pixels.
    return n;
  }
  // Bounding box of the pixels that differ from c; false when there are none.
  bool inkBox(COLORREF c, RECT* box) const {
    *box = {width, height, -1, -1};
    // The box starts inverted, so the first differing pixel sets all four sides. Right and bottom
    // name the last inked column and row, not one past them as in the rectangles given to GDI.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (at(x, y) != c) {
          box->left = std::min<LONG>(box->left, x);
          box->top = std::min<LONG>(box->top, y);
          box->right = std::max<LONG>(box->right, x);
          box->bottom = std::max<LONG>(box->bottom, y);
        }
    // The right side is still -1 if no pixel differed.
    return box->right >= 0;
  }

  int width;
  int height;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  // Points into the DIB section's memory, which goes away together with the bitmap.
  BYTE* bits;
  // Bytes from one row to the next, padding included.
  int stride;
};

// A source whose every pixel has its own colour.
void paintPattern(Surface& s) {
  // Distinct as long as no channel passes 255: x up to 31 gives 248 and y up to 12 gives 240. The
  // 30 x 10 source stays within that.
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) s.put(x, y, RGB(x * 8, y * 20, 100));
}

class DrawTest : public ::testing::Test {
protected:
  // Every test starts on white, so countNot(kDrawWhite) is the number of pixels drawn.
  DrawTest() : s(40, 30) {
    s.fill(kDrawWhite);
    d.attach(s.dc, s.width, s.height);
  }
  // Declared before the qoDraw, so the qoDraw is destroyed first, while its device still exists.
  Surface s;
  qoDraw d;
};

// A qoDraw whose pixel modes, blit modes and hooks are observed. The mode
// operations record their call and then do what qoDraw does; the hooks
// answer what the test sets.
class DrawRecordingDraw : public qoDraw {
public:
  // One recorded operation. value holds its extra argument, which is a colour, a parameter or a
  // magnification, and 0 for operations that have none.
  struct Call {
    std::string name;
    int x, y;
    RECT rect;
    long long value;
  };
  std::vector<Call> calls;
  // Two recorders can share one list, which makes the order of their hooks visible across objects.
  // The list belongs to the test.
  std::vector<std::string>* hookLog = nullptr;
  std::string name = "draw";
  // What the hooks answer. Setting one to false makes every lock or unlock of this object fail.
  bool lockAnswer = true;
  bool unlockAnswer = true;
  int locks = 0;
  int unlocks = 0;

  // Counts the attempt even when the answer is false.
  bool lock() override {
    ++locks;
    if (hookLog) hookLog->push_back(name + ".lock");
    return lockAnswer;
  }
  bool unlock() override {
    ++unlocks;
    if (hookLog) hookLog->push_back(name + ".unlock");
    return unlockAnswer;
  }

  // Always answers true, so an override that only records looks like a successful operation to its
  // caller.
  bool record(const char* op, int x, int y, const RECT& r, long long value) {
    calls.push_back({op, x, y, r, value});
    return true;
  }
  // These five do not call qoDraw. That changes no pixel, because qoDraw's own versions draw
  // nothing either.
  bool blendRectHalf(const RECT& r, COLORREF c) override { return record("blendRectHalf", 0, 0, r, c); }
  bool addRect(const RECT& r, COLORREF c) override { return record("addRect", 0, 0, r, c); }
  bool multiplyRect(const RECT& r, COLORREF c) override { return record("multiplyRect", 0, 0, r, c); }
  bool subtractRect(const RECT& r, COLORREF c) override { return record("subtractRect", 0, 0, r, c); }
  bool greyRect(const RECT& r, COLORREF c) override { return record("greyRect", 0, 0, r, c); }
  // Records first and then lets qoDraw paint, so a test can check the clipped rectangle and the
  // pixels of the same call.
  bool fillRect(const RECT& r, COLORREF c) override {
    record("fillRect", 0, 0, r, c);
    return qoDraw::fillRect(r, c);
  }

  bool blitCopy(int x, int y, qoDraw* src, const RECT& r) override {
    record("blitCopy", x, y, r, 0);
    return qoDraw::blitCopy(x, y, src, r);
  }
  bool blitKeyed(int x, int y, qoDraw*, const RECT& r) override { return record("blitKeyed", x, y, r, 0); }
  bool blitHalf(int x, int y, qoDraw*, const RECT& r) override { return record("blitHalf", x, y, r, 0); }
  bool blitHalfKeyed(int x, int y, qoDraw*, const RECT& r) override {
    return record("blitHalfKeyed", x, y, r, 0);
  }
  // p is recorded as it arrives, which lets the tests see a default such as the 100 of
  // blitCentred.
  bool blitAlpha(int x, int y, qoDraw*, const RECT& r, int p) override { return record("blitAlpha", x, y, r, p); }
  bool blitAlphaKeyed(int x, int y, qoDraw*, const RECT& r, int p) override {
    return record("blitAlphaKeyed", x, y, r, p);
  }
  bool blitAdd(int x, int y, qoDraw*, const RECT& r, int p) override { return record("blitAdd", x, y, r, p); }
  bool blitBurn(int x, int y, qoDraw*, const RECT& r, int p) override { return record("blitBurn", x, y, r, p); }
  bool blitMultiply(int x, int y, qoDraw*, const RECT& r, int p) override {
    return record("blitMultiply", x, y, r, p);
  }
  bool blitSilhouette(int x, int y, qoDraw*, const RECT& r, COLORREF c) override {
    return record("blitSilhouette", x, y, r, c);
  }
  bool blitModulate(int x, int y, qoDraw*, const RECT& r, COLORREF c) override {
    return record("blitModulate", x, y, r, c);
  }
  // Only the magnification of the zoom is recorded.
  bool blitZoom(int x, int y, qoDraw*, const RECT& r, const qoZoomDesc& z) override {
    return record("blitZoom", x, y, r, z.magnification);
  }
};

// RECT has no comparison operator of its own.
bool sameRect(const RECT& a, LONG l, LONG t, LONG r, LONG b) {
  return a.left == l && a.top == t && a.right == r && a.bottom == b;
}

// An expected log line: a letter for the severity, the module, and the number that qoDraw gives to
// that spot. The tests compare the numbers exactly.
std::string errorLineDraw(int n) { return "E:qoDraw:" + std::to_string(n); }
std::string warningLine(int n) { return "W:qoDraw:" + std::to_string(n); }

// A deleted GDI object has no type any more.
bool isDeleted(HGDIOBJ object) { return GetObjectType(object) == 0; }

// The height as requested at creation. It is negative for fonts made from a point size.
LONG fontHeight(HFONT font) {
  LOGFONTA lf = {};
  GetObjectA(font, sizeof(lf), &lf);
  return lf.lfHeight;
}

}  // namespace

// ---- device, margins and lifecycle ----

TEST(qoDraw, NewObjectHasNoDeviceSizeMarginOrFont) {
  qoDraw d;
  EXPECT_EQ(d.device(), nullptr);
  EXPECT_EQ(d.width(), 0);
  EXPECT_EQ(d.height(), 0);
  EXPECT_EQ(d.marginOrigin().x, 0);
  EXPECT_EQ(d.marginOrigin().y, 0);
  EXPECT_EQ(d.innerSize().width, 0);
  EXPECT_EQ(d.innerSize().height, 0);
  EXPECT_EQ(d.font(), nullptr);
}

TEST_F(DrawTest, AttachStoresDeviceAndSizeWithZeroMargins) {
  EXPECT_EQ(d.device(), s.dc);
  EXPECT_EQ(d.width(), 40);
  EXPECT_EQ(d.height(), 30);
  EXPECT_EQ(d.innerSize().width, 40);
  EXPECT_EQ(d.innerSize().height, 30);
}

TEST_F(DrawTest, MarginsGiveOriginAndInnerSize) {
  // The order is left, right, top, bottom: left 3 and top 2 form the origin, and the inner size is
  // 32 x 21.
  EXPECT_TRUE(d.setMargins(3, 5, 2, 7));
  EXPECT_EQ(d.marginOrigin().x, 3);
  EXPECT_EQ(d.marginOrigin().y, 2);
  EXPECT_EQ(d.innerSize().width, 40 - 3 - 5);
  EXPECT_EQ(d.innerSize().height, 30 - 2 - 7);
  // A new attachment starts without margins.
  d.attach(s.dc, 20, 10);
  EXPECT_EQ(d.marginOrigin().x, 0);
  EXPECT_EQ(d.innerSize().width, 20);
  EXPECT_EQ(d.innerSize().height, 10);
}

TEST_F(DrawTest, DetachDeletesTheFontAndForgetsTheDevice) {
  d.setFontFace("Arial", 12, 0, 0, 0);
  // The handle is kept aside, because font() is null after detach and the test still has to ask
  // GDI about it.
  HFONT font = d.font();
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(d.detach());
  EXPECT_EQ(d.device(), nullptr);
  EXPECT_EQ(d.font(), nullptr);
  EXPECT_TRUE(isDeleted(font));
  // The device itself belongs to its creator and still works.
  EXPECT_NE(GetDeviceCaps(s.dc, BITSPIXEL), 0);
}

TEST_F(DrawTest, DestructionDeletesTheFont) {
  HFONT font;
  {
    // The block ends the object's life before the check below it.
    qoDraw local;
    local.attach(s.dc, s.width, s.height);
    local.setFontFace("Arial", 12, 0, 0, 0);
    font = local.font();
    ASSERT_NE(font, nullptr);
  }
  EXPECT_TRUE(isDeleted(font));
}

TEST(qoDraw, DrawingWhileDetachedChangesNothingAndAnswersAsHooksAllow) {
  qoDraw d;
  // The answer follows the lock hooks and not what GDI reports: the hooks of a plain qoDraw agree
  // even without a device, so these calls return true.
  EXPECT_TRUE(d.line(0, 0, 5, 5, kDrawBlack));
  EXPECT_TRUE(d.textOut(0, 0, "x", kDrawBlack));
  EXPECT_TRUE(d.clear(kDrawBlack));
  qoSize size = d.textSize("abc");
  EXPECT_GE(size.width, 0);
}

// ---- fills ----

TEST_F(DrawTest, ClearAndFillBoxMode0SetEveryPixelExactly) {
  EXPECT_TRUE(d.clear(kOdd));
  EXPECT_EQ(s.countNot(kOdd), 0);

  EXPECT_TRUE(d.fillBox(2, 3, 4, 5, kRed, 0));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      // The box is half open: 4 wide from x = 2 covers columns 2 to 5.
      bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
      EXPECT_EQ(s.at(x, y), inside ? kRed : kOdd) << x << "," << y;
    }
}

TEST_F(DrawTest, FillBoxIsClippedToTheSurface) {
  // Wholly outside: nothing, true.
  for (RECT box : {RECT{-10, 0, 10, 10}, RECT{40, 0, 5, 5}, RECT{0, 30, 5, 5}, RECT{0, -8, 5, 8},
                   RECT{5, 5, 0, 5}, RECT{5, 5, 5, -3}}) {
    // The four RECT fields carry x, y, width and height here, not edges. The boxes end exactly at
    // an edge of the surface, start just past one, or have no positive size.
    EXPECT_TRUE(d.fillBox(box.left, box.top, box.right, box.bottom, kRed, 0));
    EXPECT_EQ(s.countNot(kDrawWhite), 0);
  }
  // Half outside at every edge: painted only inside.
  DrawRecordingDraw r;
  r.attach(s.dc, s.width, s.height);
  // From (-5, -6) a box of 10 x 10 keeps 5 columns and 4 rows. From (35, 25) on a 40 x 30 surface
  // 5 x 5 remain.
  EXPECT_TRUE(r.fillBox(-5, -6, 10, 10, kRed, 0));
  EXPECT_TRUE(r.fillBox(35, 25, 10, 10, kBlue, 0));
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_TRUE(sameRect(r.calls[0].rect, 0, 0, 5, 4));
  EXPECT_TRUE(sameRect(r.calls[1].rect, 35, 25, 40, 30));
  EXPECT_EQ(s.at(4, 3), kRed);
  EXPECT_EQ(s.at(5, 3), kDrawWhite);
  EXPECT_EQ(s.at(4, 4), kDrawWhite);
  EXPECT_EQ(s.at(39, 29), kBlue);
  EXPECT_EQ(s.at(34, 29), kDrawWhite);
  // 20 red and 25 blue pixels, so nothing else was touched.
  EXPECT_EQ(s.countNot(kDrawWhite), 5 * 4 + 5 * 5);
}

// Mode 4 has no operation of its own: it is a subtraction with the inverted colour. The box at
// (30, -2) of size 20 x 5 must arrive already cut to columns 30 to 39 and rows 0 to 2.
TEST_F(DrawTest, FillBoxDispatchesPixelModesWithTheClippedRect) {
  struct Case {
    int mode;
    const char* op;
    COLORREF colour;
  };
  const Case cases[] = {
      {0, "fillRect", kOdd},          {1, "blendRectHalf", kOdd}, {2, "addRect", kOdd},
      {3, "subtractRect", kOdd},      {4, "subtractRect", colorInvert(kOdd)},
      {5, "multiplyRect", kOdd},      {7, "greyRect", kOdd},
  };
  for (const Case& c : cases) {
    DrawRecordingDraw r;
    r.attach(s.dc, s.width, s.height);
    EXPECT_TRUE(r.fillBox(30, -2, 20, 5, kOdd, c.mode));
    ASSERT_EQ(r.calls.size(), 1u) << c.mode;
    EXPECT_EQ(r.calls[0].name, c.op) << c.mode;
    EXPECT_TRUE(sameRect(r.calls[0].rect, 30, 0, 40, 3)) << c.mode;
    EXPECT_EQ(r.calls[0].value, (long long)c.colour) << c.mode;
  }
  // Modes without an operation are accepted and do nothing; the answer is still true.
  for (int mode : {6, 8, 9, 100, -1}) {
    DrawRecordingDraw r;
    r.attach(s.dc, s.width, s.height);
    EXPECT_TRUE(r.fillBox(0, 0, 10, 10, kOdd, mode)) << mode;
    EXPECT_TRUE(r.calls.empty()) << mode;
  }
  EXPECT_EQ(s.countNot(kDrawWhite), 10 * 3);  // only mode 0 painted
}

TEST_F(DrawTest, PixelModesOtherThanSetAreNoOpsHere) {
  s.fill(kGrey);
  // The same operations are reached by mode and then called directly. qoDraw leaves the pixels
  // alone in all of them, and a derived class that can do the arithmetic overrides them.
  for (int mode = 1; mode <= 9; ++mode) EXPECT_TRUE(d.fillBox(0, 0, 40, 30, kOdd, mode)) << mode;
  RECT all = {0, 0, 40, 30};
  EXPECT_TRUE(d.blendRectHalf(all, kOdd));
  EXPECT_TRUE(d.addRect(all, kOdd));
  EXPECT_TRUE(d.multiplyRect(all, kOdd));
  EXPECT_TRUE(d.subtractRect(all, kOdd));
  EXPECT_TRUE(d.greyRect(all, kOdd));
  EXPECT_EQ(s.countNot(kGrey), 0);
}

TEST_F(DrawTest, FillRoundBoxCutsThreeCornerPixelsDiagonally) {
  EXPECT_TRUE(d.fillRoundBox(5, 5, 12, 10, kRed, 0));
  // Row insets 3, 2, 1, then full rows, then 1, 2, 3.
  const int insets[10] = {3, 2, 1, 0, 0, 0, 0, 1, 2, 3};
  for (int i = 0; i < 10; ++i)
    for (int x = 0; x < 12; ++x) {
      // Row i is painted from its inset to the mirrored column: row 0 with inset 3 covers columns
      // 3 to 8 of 12.
      bool painted = x >= insets[i] && x < 12 - insets[i];
      EXPECT_EQ(s.at(5 + x, 5 + i), painted ? kRed : kDrawWhite) << x << "," << i;
    }
  // Each corner loses 3 + 2 + 1 = 6 pixels, which leaves 120 - 24 = 96.
  EXPECT_EQ(s.countNot(kDrawWhite), 12 * 10 - 4 * (3 + 2 + 1));
}

// ---- pixels and lines ----

TEST_F(DrawTest, SetPixelAndGetPixelAreExact) {
  EXPECT_TRUE(d.setPixel(7, 9, kOdd));
  EXPECT_EQ(s.at(7, 9), kOdd);
  EXPECT_EQ(s.countNot(kDrawWhite), 1);
  EXPECT_EQ(d.getPixel(7, 9), kOdd);
  // Written directly to memory, so getPixel is checked without relying on setPixel.
  s.put(1, 2, kBlue);
  EXPECT_EQ(d.getPixel(1, 2), kBlue);
}

TEST_F(DrawTest, LineIncludesItsEndPoint) {
  // GDI's LineTo leaves the last point out, so line has to add it: x from 2 to 6 must give five
  // pixels.
  EXPECT_TRUE(d.line(2, 3, 6, 3, kDrawBlack));
  for (int x = 2; x <= 6; ++x) EXPECT_EQ(s.at(x, 3), kDrawBlack) << x;
  EXPECT_EQ(s.countNot(kDrawWhite), 5);

  s.fill(kDrawWhite);
  // Drawn upwards, so the end point is the one with the smaller y; it has to be painted as well.
  EXPECT_TRUE(d.line(10, 20, 10, 12, kDrawBlack));
  for (int y = 12; y <= 20; ++y) EXPECT_EQ(s.at(10, y), kDrawBlack) << y;
  EXPECT_EQ(s.countNot(kDrawWhite), 9);
}

TEST_F(DrawTest, LineWidthPaintsAroundTheLine) {
  // A width of 5 around row 15 reaches rows 13 to 17. The white checks keep some distance, so they
  // do not depend on the exact shape of the pen's edges and ends.
  EXPECT_TRUE(d.lineWidth(5, 15, 30, 15, kDrawBlack, 5));
  EXPECT_EQ(s.at(15, 13), kDrawBlack);
  EXPECT_EQ(s.at(15, 17), kDrawBlack);
  EXPECT_EQ(s.at(15, 10), kDrawWhite);
  EXPECT_EQ(s.at(15, 20), kDrawWhite);
  EXPECT_EQ(s.at(38, 15), kDrawWhite);
}

// Each operation selects its own pen, brush or font. The previous object must be back before the
// new one is deleted, since GDI does not delete a pen or brush properly while it is selected.
TEST_F(DrawTest, LinesLeaveTheDevicesPenAndBrushSelected) {
  HGDIOBJ pen = GetCurrentObject(s.dc, OBJ_PEN);
  HGDIOBJ brush = GetCurrentObject(s.dc, OBJ_BRUSH);
  HGDIOBJ font = GetCurrentObject(s.dc, OBJ_FONT);
  d.setFontFace("Arial", 12, 0, 0, 0);
  d.line(0, 0, 5, 5, kDrawBlack);
  d.lineWidth(0, 0, 5, 5, kDrawBlack, 3);
  d.rectangle(1, 1, 5, 5, kDrawBlack);
  d.fillEllipse(1, 1, 5, 5, kDrawBlack);
  // The temporary vector lives until the end of this statement, so its data pointer is valid
  // during the call.
  d.fillPolygon(0, 0, std::vector<int>{0, 0, 5, 0, 0, 5}.data(), 3, kDrawBlack);
  d.textOut(0, 0, "a", kDrawBlack);
  d.textSize("a");
  d.drawText(0, 0, 20, 20, "a", kDrawBlack, 1, 0);
  EXPECT_EQ(GetCurrentObject(s.dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(s.dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(s.dc, OBJ_FONT), font);
  // Texts are drawn with a transparent background, while a new device starts out opaque, so the
  // mode has to be restored too.
  EXPECT_EQ(GetBkMode(s.dc), OPAQUE);
}

std::vector<POINT> inkPoints(const Surface& s, COLORREF background) {
  std::vector<POINT> points;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.at(x, y) != background) points.push_back({x, y});
  return points;
}

TEST_F(DrawTest, DashedLineRunsDashOnGapOffFromTheSmallerEnd) {
  // Drawn in both directions: the walk always starts at x = 0.
  for (bool reversed : {false, true}) {
    s.fill(kDrawWhite);
    if (reversed) EXPECT_TRUE(d.dashedLine(19, 5, 0, 5, kRed, 3, 2));
    else EXPECT_TRUE(d.dashedLine(0, 5, 19, 5, kRed, 3, 2));
    // A period is 3 + 2 = 5, so x is inked where x % 5 is below 3. If the reversed call began its
    // pattern at 19, column 19 would be inked, but 19 % 5 is 4.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(s.at(x, 5), (x % 5) < 3 ? kRed : kDrawWhite) << x;
    // 20 columns hold four periods of three inked pixels each.
    EXPECT_EQ(s.countNot(kDrawWhite), 12);
  }
}

TEST_F(DrawTest, DashedLineFollowsBresenhamAlongTheLongerAxis) {
  // The dash of 100 is longer than the line, so no gap hides a pixel and the path itself can be
  // checked. y rises by one for every two columns, and a tie stays on the smaller y: x = 1 would
  // be 0.5 and is drawn at 0.
  EXPECT_TRUE(d.dashedLine(0, 0, 4, 2, kRed, 100, 1));
  std::vector<POINT> ink = inkPoints(s, kDrawWhite);
  const POINT expected[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
  ASSERT_EQ(ink.size(), 5u);
  for (const POINT& p : expected) EXPECT_EQ(s.at(p.x, p.y), kRed) << p.x << "," << p.y;

  // Steep: steps along y, from the smaller y.
  s.fill(kDrawWhite);
  // Given from bottom to top, yet drawn from y = 10. Here the tie is in x: y = 11 would be 5.5 and
  // is drawn at 5.
  EXPECT_TRUE(d.dashedLine(7, 14, 5, 10, kRed, 100, 1));
  const POINT steep[] = {{5, 10}, {5, 11}, {6, 12}, {6, 13}, {7, 14}};
  EXPECT_EQ(s.countNot(kDrawWhite), 5);
  for (const POINT& p : steep) EXPECT_EQ(s.at(p.x, p.y), kRed) << p.x << "," << p.y;
}

TEST_F(DrawTest, DashedLineWithoutGapIsAPlainLineAndClipsToTheSurface) {
  EXPECT_TRUE(d.dashedLine(2, 3, 6, 3, kDrawBlack, 2, 0));
  EXPECT_EQ(s.countNot(kDrawWhite), 5);

  // Crossing every edge: only the pixels inside are written (the walk would
  // otherwise address memory outside the DIB).
  s.fill(kDrawWhite);
  // With one on and one off from x = -20, the even columns are inked, which is 20 of the 40 on the
  // surface.
  EXPECT_TRUE(d.dashedLine(-20, 10, 60, 10, kRed, 1, 1));
  int inked = 0;
  for (int x = 0; x < 40; ++x) inked += s.at(x, 10) == kRed;
  EXPECT_EQ(inked, 20);
  EXPECT_EQ(s.countNot(kDrawWhite), 20);
}

TEST_F(DrawTest, ArrowLineHeadsAndSquares) {
  // Slanted: the bare line, exactly as line draws it.
  Surface plain(40, 30);
  plain.fill(kDrawWhite);
  qoDraw p;
  p.attach(plain.dc, 40, 30);
  p.line(3, 4, 30, 20, kDrawBlack);
  // A head is drawn only for horizontal and vertical lines, so the size arguments have no effect
  // on a slanted one.
  EXPECT_TRUE(d.arrowLine(3, 4, 30, 20, 8, 8, kDrawBlack));
  EXPECT_EQ(s.pixels(), plain.pixels());

  // Horizontal, right to left: the head opens to the right of the end point.
  s.fill(kDrawWhite);
  // Head sizes of 8 are split around the axis, so hw and hh are 4: from the tip (10, 15) the
  // strokes reach (14, 11) and (14, 19).
  EXPECT_TRUE(d.arrowLine(30, 15, 10, 15, 8, 8, kDrawBlack));
  EXPECT_EQ(s.at(14, 11), kDrawBlack);   // (x2 + hw, y2 - hh)
  EXPECT_EQ(s.at(14, 19), kDrawBlack);   // (x2 + hw, y2 + hh)
  EXPECT_EQ(s.at(6, 11), kDrawWhite);    // nothing to the left
  EXPECT_EQ(s.at(6, 19), kDrawWhite);
  // The square of hw x hh around the start point.
  EXPECT_EQ(s.at(28, 13), kDrawBlack);
  EXPECT_EQ(s.at(31, 16), kDrawBlack);

  // Vertical, downward: head strokes go up from the tip.
  s.fill(kDrawWhite);
  // The tip is (20, 25) and the strokes end 4 pixels above it and 4 to each side.
  EXPECT_TRUE(d.arrowLine(20, 2, 20, 25, 8, 8, kDrawBlack));
  EXPECT_EQ(s.at(16, 21), kDrawBlack);
  EXPECT_EQ(s.at(24, 21), kDrawBlack);
  EXPECT_EQ(s.at(16, 29), kDrawWhite);
}

TEST_F(DrawTest, BandLine) {
  // A band of no length draws nothing and still answers true.
  EXPECT_TRUE(d.bandLine(12, 12, 12, 12, kDrawBlack, 3));
  EXPECT_EQ(s.countNot(kDrawWhite), 0);

  // The rows 2 above and 2 below the line must be inked. The white checks lie 7 rows away and
  // beyond both ends.
  EXPECT_TRUE(d.bandLine(5, 15, 30, 15, kDrawBlack, 3));
  EXPECT_EQ(s.at(15, 15), kDrawBlack);
  EXPECT_EQ(s.at(15, 13), kDrawBlack);
  EXPECT_EQ(s.at(15, 17), kDrawBlack);
  EXPECT_EQ(s.at(15, 8), kDrawWhite);
  EXPECT_EQ(s.at(15, 22), kDrawWhite);
  EXPECT_EQ(s.at(2, 15), kDrawWhite);
  EXPECT_EQ(s.at(35, 15), kDrawWhite);
}

TEST_F(DrawTest, DashedBandLine) {
  // The last two arguments are dash and gap. A dash of 0 is refused with false.
  EXPECT_FALSE(d.dashedBandLine(0, 10, 39, 10, kDrawBlack, 2, 0, 5));
  // Shorter than one dash and one gap: nothing.
  EXPECT_TRUE(d.dashedBandLine(0, 10, 9, 10, kDrawBlack, 2, 5, 5));
  // A gap that cancels the dash would divide by zero.
  EXPECT_FALSE(d.dashedBandLine(0, 10, 39, 10, kDrawBlack, 2, 5, -5));
  // Neither the two refused calls nor the one that was too short left a mark.
  EXPECT_EQ(s.countNot(kDrawWhite), 0);

  // Length 39, period 10: dashes at 0, 10, 20 and, as 9 >= 5, one at 30.
  EXPECT_TRUE(d.dashedBandLine(0, 15, 39, 15, kDrawBlack, 2, 5, 5));
  // The sample points lie inside the four dashes; the fourth covers 30 to about 35, so 38 is
  // already clear again.
  for (int x : {2, 12, 22, 32}) EXPECT_NE(s.at(x, 15), kDrawWhite) << x;
  for (int x : {7, 17, 27, 38}) EXPECT_EQ(s.at(x, 15), kDrawWhite) << x;
  EXPECT_EQ(s.at(2, 5), kDrawWhite);
  EXPECT_EQ(s.at(2, 25), kDrawWhite);

  // Vertical as well.
  s.fill(kDrawWhite);
  // Length 29 with dash 4 and gap 6: two full periods, and the remaining 9 has room for a third
  // dash at 20.
  EXPECT_TRUE(d.dashedBandLine(20, 0, 20, 29, kDrawBlack, 2, 4, 6));
  for (int y : {2, 12, 22}) EXPECT_NE(s.at(20, y), kDrawWhite) << y;
  for (int y : {7, 17, 27}) EXPECT_EQ(s.at(20, y), kDrawWhite) << y;
}

// ---- shapes ----

TEST_F(DrawTest, EllipsesAndCircles) {
  struct Case {
    // Takes the object as an argument, so the four shapes share one set of checks.
    std::function<bool(qoDraw&)> draw;
    bool filled;
  };
  // All four over the box (10, 5) .. (30, 25).
  const Case cases[] = {
      {[](qoDraw& d) { return d.ellipse(10, 5, 20, 20, kDrawBlack); }, false},
      {[](qoDraw& d) { return d.fillEllipse(10, 5, 20, 20, kDrawBlack); }, true},
      {[](qoDraw& d) { return d.circle(20, 15, 10, kDrawBlack); }, false},
      {[](qoDraw& d) { return d.fillCircle(20, 15, 10, kDrawBlack); }, true},
  };
  // A circle around (20, 15) with radius 10 fills the same box as an ellipse at (10, 5) of size 20
  // x 20.
  for (const Case& c : cases) {
    s.fill(kDrawWhite);
    EXPECT_TRUE(c.draw(d));
    EXPECT_EQ(s.at(20, 15) == kDrawBlack, c.filled);      // centre
    EXPECT_EQ(s.at(10, 15), kDrawBlack);                  // left edge
    EXPECT_EQ(s.at(20, 5), kDrawBlack);                   // top edge
    EXPECT_EQ(s.at(11, 6), kDrawWhite);                   // outside, near a corner
    EXPECT_EQ(s.at(32, 15), kDrawWhite);
    RECT box;
    ASSERT_TRUE(s.inkBox(kDrawWhite, &box));
    EXPECT_GE(box.left, 10);
    EXPECT_GE(box.top, 5);
    // GDI leaves out the right and bottom edge of the bounding rectangle, so column 30 and row 25
    // stay clear.
    EXPECT_LE(box.right, 29);
    EXPECT_LE(box.bottom, 24);
  }
}

TEST_F(DrawTest, RectangleOutlinesExactlyAndLeavesTheInside) {
  s.fill(kGrey);
  EXPECT_TRUE(d.rectangle(5, 4, 10, 6, kRed));
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      // 10 x 6 at (5, 4) ends at column 14 and row 9.
      bool inBox = x >= 5 && x <= 14 && y >= 4 && y <= 9;
      bool border = inBox && (x == 5 || x == 14 || y == 4 || y == 9);
      EXPECT_EQ(s.at(x, y), border ? kRed : kGrey) << x << "," << y;
    }

  s.fill(kGrey);
  EXPECT_TRUE(d.doubleFrame(5, 4, 10, 6, kRed));
  EXPECT_EQ(s.at(5, 4), kRed);
  EXPECT_EQ(s.at(6, 5), kRed);
  EXPECT_EQ(s.at(13, 8), kRed);
  EXPECT_EQ(s.at(7, 6), kGrey);
  // The outer frame has 28 pixels. The inner one is 8 x 4, one pixel further in, and has 20.
  EXPECT_EQ(s.countNot(kGrey), 2 * (10 + 6) - 4 + 2 * (8 + 4) - 4);
}

TEST_F(DrawTest, RectangleWidthPaintsAWiderOutline) {
  EXPECT_TRUE(d.rectangleWidth(5, 5, 20, 20, kRed, 3));
  // Column 5 and the one inside it must be inked. The white checks lie in the middle and well to
  // the right.
  EXPECT_EQ(s.at(5, 15), kRed);
  EXPECT_EQ(s.at(6, 15), kRed);
  EXPECT_EQ(s.at(15, 15), kDrawWhite);
  EXPECT_EQ(s.at(35, 15), kDrawWhite);
}

TEST_F(DrawTest, SquareDotAndCross) {
  // The half size of 2 gives a side of 2 * 2 + 1 = 5, so 25 pixels filled and 16 as an outline,
  // the last argument choosing between them.
  EXPECT_TRUE(d.squareDot(10, 10, 2, kRed, 1));
  EXPECT_EQ(s.countNot(kDrawWhite), 25);
  EXPECT_EQ(s.at(8, 8), kRed);
  EXPECT_EQ(s.at(12, 12), kRed);

  s.fill(kDrawWhite);
  EXPECT_TRUE(d.squareDot(10, 10, 2, kRed, 0));
  EXPECT_EQ(s.countNot(kDrawWhite), 16);
  EXPECT_EQ(s.at(10, 10), kDrawWhite);

  s.fill(kDrawWhite);
  EXPECT_TRUE(d.cross(20, 15, 4, kRed));
  // Two strokes of 9 pixels share the centre: 9 + 9 - 1 = 17.
  EXPECT_EQ(s.countNot(kDrawWhite), 17);
  for (int i = -4; i <= 4; ++i) {
    EXPECT_EQ(s.at(20 + i, 15), kRed);
    EXPECT_EQ(s.at(20, 15 + i), kRed);
  }
}

TEST_F(DrawTest, ArrowHeads) {
  // Filled, positive length: columns of growing height to the left of the tip.
  EXPECT_TRUE(d.fillArrowHeadH(20, 15, 3, kRed));
  // The column i pixels left of the tip is 2 * i + 1 high, which gives 1, 3, 5 and 7 pixels.
  for (int i = 0; i <= 3; ++i)
    for (int y = 10; y <= 20; ++y)
      EXPECT_EQ(s.at(20 - i, y), std::abs(y - 15) <= i ? kRed : kDrawWhite) << i << "," << y;
  EXPECT_EQ(s.countNot(kDrawWhite), 1 + 3 + 5 + 7);

  s.fill(kDrawWhite);
  // A negative length turns the head round: it opens to the right of the tip, and column 17 stays
  // clear.
  EXPECT_TRUE(d.fillArrowHeadH(20, 15, -3, kRed));
  EXPECT_EQ(s.at(23, 12), kRed);
  EXPECT_EQ(s.at(17, 15), kDrawWhite);

  s.fill(kDrawWhite);
  // A positive length opens upwards, with rows of 1, 3 and 5 pixels.
  EXPECT_TRUE(d.fillArrowHeadV(20, 15, 2, kRed));
  EXPECT_EQ(s.at(20, 15), kRed);
  EXPECT_EQ(s.at(18, 13), kRed);
  EXPECT_EQ(s.at(20, 16), kDrawWhite);
  EXPECT_EQ(s.countNot(kDrawWhite), 1 + 3 + 5);

  s.fill(kDrawWhite);
  EXPECT_TRUE(d.arrowHeadH(20, 15, 4, kRed));
  EXPECT_EQ(s.at(20, 15), kRed);  // tip
  EXPECT_EQ(s.at(16, 11), kRed);
  EXPECT_EQ(s.at(16, 19), kRed);
  EXPECT_EQ(s.at(16, 15), kRed);  // the closing stroke
  EXPECT_EQ(s.at(18, 15), kDrawWhite);
  EXPECT_EQ(s.at(24, 11), kDrawWhite);
}

TEST_F(DrawTest, DoubleArrowH) {
  // The arguments are the left x, the right x, y and the head length. A span of 5 has no room for
  // two heads of 3 and is refused with false.
  EXPECT_FALSE(d.doubleArrowH(10, 15, 10, 3, kRed));
  EXPECT_EQ(s.countNot(kDrawWhite), 0);

  EXPECT_TRUE(d.doubleArrowH(5, 30, 10, 3, kRed));
  for (int x = 5; x <= 30; ++x) EXPECT_EQ(s.at(x, 10), kRed);
  // Each head is checked 2 columns in from its tip, 2 rows above the shaft. The columns of the
  // tips themselves stay clear there.
  EXPECT_EQ(s.at(7, 8), kRed);   // left head opens to the right
  EXPECT_EQ(s.at(28, 8), kRed);  // right head opens to the left
  EXPECT_EQ(s.at(5, 8), kDrawWhite);
  EXPECT_EQ(s.at(30, 8), kDrawWhite);
}

TEST_F(DrawTest, FillPolygonFillsInsideItsPointsAtTheOffset) {
  // Pairs of x and y. With the offset (2, 1) the corners become (7, 6), (32, 6) and (7, 26), which
  // bounds the box checked below.
  const int triangle[] = {5, 5, 30, 5, 5, 25};
  EXPECT_TRUE(d.fillPolygon(2, 1, triangle, 3, kRed));
  EXPECT_EQ(s.at(12, 11), kRed);
  EXPECT_EQ(s.at(8, 7), kRed);
  EXPECT_EQ(s.at(30, 24), kDrawWhite);
  EXPECT_EQ(s.at(3, 3), kDrawWhite);
  RECT box;
  ASSERT_TRUE(s.inkBox(kDrawWhite, &box));
  EXPECT_GE(box.left, 7);
  EXPECT_GE(box.top, 6);
  EXPECT_LE(box.right, 32);
  EXPECT_LE(box.bottom, 26);

  s.fill(kDrawWhite);
  // No points, or no array at all, means nothing to fill; both are answered with true.
  EXPECT_TRUE(d.fillPolygon(0, 0, triangle, 0, kRed));
  EXPECT_TRUE(d.fillPolygon(0, 0, nullptr, 3, kRed));
  EXPECT_EQ(s.countNot(kDrawWhite), 0);
}

TEST_F(DrawTest, FocusRectInvertsTheBorder) {
  // The focus rectangle is drawn by inverting, so a plain dark background makes the change
  // visible. The border is dotted, and the test therefore asks only for some changed pixels along
  // the top.
  s.fill(kDrawBlack);
  EXPECT_TRUE(d.focusRect(5, 5, 20, 10));
  int top = 0;
  for (int x = 5; x < 25; ++x) top += s.at(x, 5) != kDrawBlack;
  EXPECT_GT(top, 0);
  EXPECT_EQ(s.at(15, 10), kDrawBlack);
  EXPECT_EQ(s.at(2, 2), kDrawBlack);
}

// ---- 3-D frames ----

TEST_F(DrawTest, Frame3dColoursPutsLightAndDarkOnTheirSides) {
  const COLORREF light = RGB(250, 250, 200), dark = RGB(20, 40, 60);
  for (char sunken : {0, 1}) {
    s.fill(kGrey);
    EXPECT_TRUE(d.frame3dColours(4, 3, 10, 8, sunken, light, dark));
    // sunken swaps the two colours and leaves the geometry as it is.
    COLORREF topLeft = sunken ? dark : light;
    COLORREF bottomRight = sunken ? light : dark;
    EXPECT_EQ(s.at(4, 3), topLeft);
    EXPECT_EQ(s.at(8, 3), topLeft);    // top
    EXPECT_EQ(s.at(4, 6), topLeft);    // left
    EXPECT_EQ(s.at(13, 6), bottomRight);
    EXPECT_EQ(s.at(8, 10), bottomRight);
    // Corners drawn last by the right and bottom sides.
    EXPECT_EQ(s.at(13, 3), bottomRight);
    EXPECT_EQ(s.at(4, 10), bottomRight);
    EXPECT_EQ(s.at(8, 6), kGrey);
    // 20 + 16 pixels for the four sides, less the 4 corners that are shared: 32.
    EXPECT_EQ(s.countNot(kGrey), 2 * 10 + 2 * 8 - 4);
  }
}

TEST_F(DrawTest, SystemColourFramesAndBorders) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  s.fill(kRed);
  EXPECT_TRUE(d.frame3d(4, 3, 10, 8, 0));
  EXPECT_EQ(s.at(6, 3), light);
  EXPECT_EQ(s.at(6, 10), dark);

  s.fill(kRed);
  // Both rings are shaded the same way: dark on rows 3 and 4, light on rows 9 and 10.
  EXPECT_TRUE(d.frame3dDouble(4, 3, 10, 8, 1));
  EXPECT_EQ(s.at(6, 3), dark);
  EXPECT_EQ(s.at(6, 4), dark);
  EXPECT_EQ(s.at(6, 10), light);
  EXPECT_EQ(s.at(6, 9), light);
  EXPECT_EQ(s.at(7, 6), kRed);

  s.fill(kRed);
  // Unlike the double frame, the inner ring has the plain face colour, and only the outer one is
  // shaded.
  EXPECT_TRUE(d.sunkenBorder(4, 3, 10, 8));
  EXPECT_EQ(s.at(6, 3), dark);
  EXPECT_EQ(s.at(6, 4), face);
  EXPECT_EQ(s.at(6, 9), face);
  EXPECT_EQ(s.at(6, 10), light);
  EXPECT_EQ(s.at(7, 6), kRed);

  s.fill(kRed);
  // The colours are given as inner ring, light, dark: blue appears inside, black on top and white
  // at the bottom.
  EXPECT_TRUE(d.sunkenBorderColours(4, 3, 10, 8, kBlue, kDrawWhite, kDrawBlack));
  EXPECT_EQ(s.at(6, 3), kDrawBlack);
  EXPECT_EQ(s.at(5, 6), kBlue);
  EXPECT_EQ(s.at(6, 10), kDrawWhite);
}

TEST_F(DrawTest, ShadedFramesClampTheirColours) {
  const COLORREF base = RGB(240, 100, 10);
  const COLORREF light = RGB(255, 130, 40), dark = RGB(210, 70, 0);
  // The colour helper is checked first, so that an error in it is not taken for one in the frame:
  // 240 + 30 is held at 255 and 10 - 30 at 0.
  ASSERT_EQ(colorAddClamped(base, 30), light);
  ASSERT_EQ(colorAddClamped(base, -30), dark);

  EXPECT_TRUE(d.frame3dShade(4, 3, 10, 8, base, 30));
  EXPECT_EQ(s.at(4, 3), light);
  EXPECT_EQ(s.at(12, 3), light);
  EXPECT_EQ(s.at(13, 3), dark);   // the right side reaches the top row
  EXPECT_EQ(s.at(4, 9), light);
  EXPECT_EQ(s.at(4, 10), dark);
  EXPECT_EQ(s.at(8, 6), kDrawWhite);

  s.fill(kDrawWhite);
  // Adds the base colour as a filling inside the frame.
  EXPECT_TRUE(d.panel3dShade(4, 3, 10, 8, base, 30));
  EXPECT_EQ(s.at(8, 6), base);
  EXPECT_EQ(s.at(4, 3), light);
  EXPECT_EQ(s.at(13, 10), dark);
}

TEST_F(DrawTest, RoundFramesLeaveTheirCornersOut) {
  const COLORREF base = RGB(100, 100, 100);
  const COLORREF light = RGB(120, 120, 120), dark = RGB(80, 80, 80);
  // Box (4, 3) 12 x 10: r = 15, b = 12.
  EXPECT_TRUE(d.roundFrame3d(4, 3, 12, 10, base, 20));
  // Two pixels are left out along the edge at each corner, and a single pixel one step further in
  // joins the sides.
  EXPECT_EQ(s.at(4, 3), kDrawWhite);
  EXPECT_EQ(s.at(5, 3), kDrawWhite);
  EXPECT_EQ(s.at(6, 3), light);
  EXPECT_EQ(s.at(13, 3), light);
  EXPECT_EQ(s.at(14, 3), kDrawWhite);
  EXPECT_EQ(s.at(6, 12), dark);
  EXPECT_EQ(s.at(4, 5), light);
  EXPECT_EQ(s.at(15, 5), dark);
  EXPECT_EQ(s.at(5, 4), light);
  // Of the four joining pixels only the one at the bottom right is dark; the other three are
  // light.
  EXPECT_EQ(s.at(14, 4), light);
  EXPECT_EQ(s.at(5, 11), light);
  EXPECT_EQ(s.at(14, 11), dark);

  s.fill(kDrawWhite);
  // The smaller rounding leaves out just the corner pixel, so the sides begin at column 5 and row
  // 4. The inside is filled with the base.
  EXPECT_TRUE(d.roundPanelSmall(4, 3, 12, 10, base, 20));
  EXPECT_EQ(s.at(4, 3), kDrawWhite);
  EXPECT_EQ(s.at(5, 3), light);
  EXPECT_EQ(s.at(4, 4), light);
  EXPECT_EQ(s.at(15, 4), dark);
  EXPECT_EQ(s.at(5, 12), dark);
  EXPECT_EQ(s.at(14, 11), dark);
  EXPECT_EQ(s.at(9, 7), base);

  s.fill(kDrawWhite);
  EXPECT_TRUE(d.roundRect(4, 3, 12, 10, kRed));
  EXPECT_EQ(s.at(4, 3), kDrawWhite);
  EXPECT_EQ(s.at(15, 12), kDrawWhite);
  EXPECT_EQ(s.at(5, 3), kRed);
  EXPECT_EQ(s.at(4, 4), kRed);
  // Each side is two pixels shorter than the box, as the corners are left out: 20 + 16 = 36.
  EXPECT_EQ(s.countNot(kDrawWhite), 2 * 10 + 2 * 8);
}

// ---- fonts ----

TEST_F(DrawTest, PointsAndHeightsFollowTheDeviceResolution) {
  int ppi = GetDeviceCaps(s.dc, LOGPIXELSY);
  ASSERT_GT(ppi, 0);
  EXPECT_EQ(d.pixelsPerInch(), ppi);
  // The height is negative because GDI reads a negative font height as the height of the
  // characters without the internal leading.
  EXPECT_EQ(d.pointsToHeight(10), -MulDiv(10, ppi, 72));
  // Going back truncates where MulDiv rounds, so a round trip can lose a point: at 96 pixels per
  // inch 10 points give -13, and 13 * 72 / 96 = 9.75 comes back as 9.
  EXPECT_EQ(d.heightToPoints(-MulDiv(12, ppi, 72)), (MulDiv(12, ppi, 72) * 72) / ppi);
  EXPECT_EQ(d.heightToPoints(-ppi), 72);
}

// A device that reports no resolution must not divide by zero.
TEST(qoDraw, HeightToPointsWithoutResolutionAnswersZero) {
  struct NoResolution : qoDraw {
    // Only the resolution is replaced; both conversions have to ask this method for the zero to
    // reach them.
    int pixelsPerInch() override { return 0; }
  } d;
  EXPECT_EQ(d.heightToPoints(-13), 0);
  EXPECT_EQ(d.pointsToHeight(10), 0);
  // Without a device the query is still made, on the null handle.
  qoDraw detached;
  // Compared with what GDI itself answers for a null handle, so the test assumes no particular
  // value.
  EXPECT_EQ(detached.pixelsPerInch(), GetDeviceCaps(nullptr, LOGPIXELSY));
}

TEST_F(DrawTest, CreateFontAnswersThePreviousFontAndSetFontDeletesIt) {
  qoFontSpec spec("Arial", 12, 1, 0, 0);
  spec.underline = 1;
  spec.strikeOut = 2;  // only 1 counts
  // Null means here that there was no font before. A failed creation answers null too, so font()
  // has to be looked at to tell the two apart.
  EXPECT_EQ(d.createFont(&spec), nullptr);
  HFONT first = d.font();
  ASSERT_NE(first, nullptr);
  LOGFONTA lf = {};
  ASSERT_NE(GetObjectA(first, sizeof(lf), &lf), 0);
  EXPECT_EQ(lf.lfHeight, d.pointsToHeight(12));
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  EXPECT_EQ(lf.lfCharSet, 0);
  EXPECT_STREQ(lf.lfFaceName, "Arial");

  // The three flags are bold, italic and the Japanese character set. Only the last two are set,
  // which shows in lfItalic and lfCharSet below.
  HFONT previous = d.createFontFace("Arial", 20, 0, 1, 1);
  EXPECT_EQ(previous, first);
  EXPECT_FALSE(isDeleted(first));  // the caller owns it now
  ASSERT_NE(GetObjectA(d.font(), sizeof(lf), &lf), 0);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  // createFont and createFontFace hand the old font over, so the caller has to delete it. A null
  // handle is accepted as well.
  EXPECT_TRUE(d.deleteFontHandle(previous));
  EXPECT_TRUE(isDeleted(previous));
  EXPECT_TRUE(d.deleteFontHandle(nullptr));

  HFONT second = d.font();
  // setFont, in contrast, deletes the old font itself, so the copy of its handle in second must
  // not be used for drawing any more.
  EXPECT_TRUE(d.setFont(&spec));
  EXPECT_TRUE(isDeleted(second));
  EXPECT_NE(d.font(), nullptr);
}

TEST_F(DrawTest, SetFontFaceScaledTruncatesThePointSize) {
  // 10 x 1.25 = 12.5 points are cut to 12.
  EXPECT_TRUE(d.setFontFaceScaled(1.25, "Arial", 10, 0, 0, 1));
  EXPECT_EQ(fontHeight(d.font()), d.pointsToHeight(12));
  // The font description's own scaling rounds: 10 x 1.25 gives 13 points.
  qoFontSpec spec("Arial", 10);
  EXPECT_TRUE(d.setFontScaled(spec, 1.25));
  EXPECT_EQ(fontHeight(d.font()), d.pointsToHeight(13));
}

TEST_F(DrawTest, SetFontHandleAdoptsAndReleaseFontDeletes) {
  d.setFontFace("Arial", 12, 0, 0, 0);
  HFONT old = d.font();
  HFONT mine = CreateFontA(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  // The object takes ownership: the old font is deleted at once and the new one by releaseFont, so
  // the test never deletes it itself.
  EXPECT_TRUE(d.setFontHandle(mine));
  EXPECT_TRUE(isDeleted(old));
  EXPECT_EQ(d.font(), mine);
  EXPECT_TRUE(d.releaseFont());
  EXPECT_EQ(d.font(), nullptr);
  EXPECT_TRUE(isDeleted(mine));
  // Releasing again without a font is no error.
  EXPECT_TRUE(d.releaseFont());
}

TEST_F(DrawTest, LogFontConversionsBothWays) {
  qoFontSpec spec("ＭＳ ゴシック", 14, 1, 1, 1);
  spec.underline = 1;
  LOGFONTA lf;
  // Filled with a pattern, so that a field toLogFont did not set would show up as non-zero in the
  // checks below.
  memset(&lf, 0x55, sizeof(lf));
  EXPECT_TRUE(d.toLogFont(&lf, &spec));
  EXPECT_STREQ(lf.lfFaceName, "ＭＳ ゴシック");
  EXPECT_EQ(lf.lfHeight, d.pointsToHeight(14));
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 0);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lf.lfQuality, 0);

  qoFontSpec back;
  // A value that cannot come out of the conversion, to prove that the points are written.
  back.points = 99;
  EXPECT_TRUE(d.fromLogFont(&back, &lf));
  EXPECT_STREQ(back.face.text(), "ＭＳ ゴシック");
  // Compared through heightToPoints, because the way back truncates and need not return exactly 14
  // at every resolution.
  EXPECT_EQ(back.points, d.heightToPoints(d.pointsToHeight(14)));
  EXPECT_EQ(back.weight, 700);
  EXPECT_EQ(back.charSet, 128);
  EXPECT_EQ(back.italic, 1);
  EXPECT_EQ(back.underline, 1);
  EXPECT_EQ(back.strikeOut, 0);

  lf.lfItalic = 255;  // only 1 counts
  EXPECT_TRUE(d.fromLogFont(&back, &lf));
  EXPECT_EQ(back.italic, 0);

  // A face name longer than the LOGFONT field is cut, not written past it.
  qoFontSpec longName(qoStr("abcdefghijklmnopqrstuvwxyz0123456789ABCDEF"), 10);
  // The name has 42 characters, the field 32 including the terminator, so 31 remain.
  EXPECT_TRUE(d.toLogFont(&lf, &longName));
  EXPECT_EQ(strlen(lf.lfFaceName), size_t(LF_FACESIZE - 1));
}

TEST_F(DrawTest, GetTextMetricsUsesTheCurrentFont) {
  TEXTMETRICA small = {}, large = {};
  d.setFontFace("Arial", 8, 0, 0, 0);
  EXPECT_TRUE(d.getTextMetrics(&small));
  d.setFontFace("Arial", 30, 0, 0, 0);
  EXPECT_TRUE(d.getTextMetrics(&large));
  EXPECT_GT(large.tmHeight, small.tmHeight);
  // The metric height includes the internal leading, so it is at least the character height that
  // was asked for.
  EXPECT_GE(large.tmHeight, -d.pointsToHeight(30));
}

// A font that cannot be made: GDI runs out of handles. The previous font is
// deleted, since nobody would own it afterwards.
TEST_F(DrawTest, CreateFontFailureLogsAndLeavesNoFont) {
  // Set up before anything can fail, since the test reads the first line logged.
  qoTraceCapture log;
  d.setFontFace("Arial", 12, 0, 0, 0);
  HFONT previous = d.font();
  std::vector<HFONT> hoard;
  // The number of GDI handles a process may hold is limited, so creation normally fails long
  // before the loop ends. The upper bound keeps the test finite where it does not.
  for (int i = 0; i < 200000; ++i) {
    HFONT f = CreateFontA(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    if (!f) break;
    hoard.push_back(f);
  }
  qoFontSpec spec("Arial", 14);
  HFONT answer = d.createFont(&spec);
  // Remembered before the fonts are deleted; a full hoard means that creation never failed.
  bool exhausted = hoard.size() < 200000;
  // The handles are given back before any check or skip can leave the test, and the drawing
  // further down needs some of them.
  for (HFONT f : hoard) DeleteObject(f);
  if (!exhausted) GTEST_SKIP() << "GDI handles could not be exhausted";
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(d.font(), nullptr);
  EXPECT_TRUE(isDeleted(previous));
  // Only the first line is compared, so later lines do not matter.
  EXPECT_EQ(log.messages().front(), errorLineDraw(1473));
  // Later texts use the device's default font.
  EXPECT_TRUE(d.textOut(2, 2, "W", kDrawBlack));
  EXPECT_GT(s.countNot(kDrawWhite), 0);
}

// ---- texts ----

TEST_F(DrawTest, TextSizeOfTheEmptyTextIsTheHeightOfABlank) {
  d.setFontFace("Arial", 12, 0, 0, 0);
  qoSize empty = d.textSize("");
  qoSize blank = d.textSize(" ");
  EXPECT_EQ(empty.width, 0);
  EXPECT_GT(empty.height, 0);
  // An empty text still has the height of a line, while its width is 0.
  EXPECT_EQ(empty.height, blank.height);
  EXPECT_GT(blank.width, 0);
  qoSize two = d.textSize("WW");
  qoSize one = d.textSize("W");
  EXPECT_GT(two.width, one.width);
  EXPECT_EQ(two.height, one.height);
  d.setFontFace("Arial", 24, 0, 0, 0);
  EXPECT_GT(d.textSize("W").height, one.height);
  EXPECT_EQ(s.countNot(kDrawWhite), 0);  // measuring draws nothing
}

TEST_F(DrawTest, TextOutDrawsInItsColourOnATransparentBackground) {
  s.fill(kGrey);
  qoSize size = d.textSize("W");
  EXPECT_TRUE(d.textOut(5, 4, "W", kRed));
  RECT box;
  ASSERT_TRUE(s.inkBox(kGrey, &box));
  EXPECT_GE(box.left, 5);
  EXPECT_GE(box.top, 4);
  // The measured size is one past the last pixel, hence the strict comparison.
  EXPECT_LT(box.right, 5 + size.width);
  EXPECT_LT(box.bottom, 4 + size.height);
  // Transparent: the cell around the glyph keeps the background.
  EXPECT_LT(s.countNot(kGrey), size.width * size.height);
  // Smoothed glyph edges can mix text and background colours, so a single pixel of pure red is
  // enough.
  bool red = false;
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x) red = red || s.at(x, y) == kRed;
  EXPECT_TRUE(red);
}

TEST_F(DrawTest, TextBoldAndShadowDrawTwice) {
  // A second surface with the text drawn once serves as the measure for the variants that draw it
  // twice.
  Surface once(40, 30);
  once.fill(kDrawWhite);
  qoDraw o;
  o.attach(once.dc, 40, 30);
  o.textOut(5, 5, "I", kDrawBlack);

  EXPECT_TRUE(d.textBold(5, 5, "I", kDrawBlack));
  EXPECT_GT(s.countNot(kDrawWhite), once.countNot(kDrawWhite));
  RECT a, b;
  once.inkBox(kDrawWhite, &a);
  s.inkBox(kDrawWhite, &b);
  // The second copy lies one pixel to the right, so the ink grows by one column.
  EXPECT_EQ(b.right, a.right + 1);

  s.fill(kDrawWhite);
  EXPECT_TRUE(d.textShadow(5, 5, "I", kDrawBlack, kRed));
  s.inkBox(kDrawWhite, &b);
  EXPECT_EQ(b.right, a.right + 1);
  // The shadow lies one pixel to the right and one down, which widens the ink both ways.
  EXPECT_EQ(b.bottom, a.bottom + 1);
  EXPECT_GT(once.countNot(kDrawWhite), 0);
  bool red = false;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) red = red || s.at(x, y) == kRed;
  EXPECT_TRUE(red);

  s.fill(kDrawWhite);
  EXPECT_TRUE(d.textBoldShadow(5, 5, "I", kDrawBlack, kRed));
  s.inkBox(kDrawWhite, &b);
  // Bold and shadow together add two columns, but still only one row.
  EXPECT_EQ(b.right, a.right + 2);
  EXPECT_EQ(b.bottom, a.bottom + 1);

  s.fill(kDrawWhite);
  // Accepts the call with true and draws nothing.
  EXPECT_TRUE(d.textIgnored(5, 5, "I", kDrawBlack));
  EXPECT_EQ(s.countNot(kDrawWhite), 0);
}

TEST_F(DrawTest, TextAnchoredPlacesTheChosenCornerOnThePoint) {
  d.setFontFace("Arial", 12, 0, 0, 0);
  qoSize size = d.textSize("HH");
  struct Case {
    int h, v, dx, dy;
  };
  const Case cases[] = {
      {1, 0, 0, 0},
      {2, 0, -size.width, 0},
      {4, 6, -(size.width / 2), -size.height},
      {4, 4, -(size.width / 2), -(size.height / 2)},
      {3, 5, 0, 0},
  };
  // Horizontally 2 subtracts the width and 4 half of it; vertically 6 subtracts the height and 4
  // half of it. The other values in the table leave the point as it is. Each case must match,
  // pixel for pixel, a plain textOut at the moved point.
  for (const Case& c : cases) {
    Surface expected(40, 30), actual(40, 30);
    expected.fill(kDrawWhite);
    actual.fill(kDrawWhite);
    qoDraw e, a;
    e.attach(expected.dc, 40, 30);
    a.attach(actual.dc, 40, 30);
    // Each qoDraw owns its font, so both need the same one before their pixels can be compared.
    e.setFontFace("Arial", 12, 0, 0, 0);
    a.setFontFace("Arial", 12, 0, 0, 0);
    e.textOut(20 + c.dx, 20 + c.dy, "HH", kDrawBlack);
    EXPECT_TRUE(a.textAnchored(20, 20, "HH", kDrawBlack, c.h, c.v));
    EXPECT_EQ(actual.pixels(), expected.pixels()) << c.h << "," << c.v;
  }
}

TEST_F(DrawTest, DrawTextCentresUnlessAlignmentIsOne) {
  d.setFontFace("Arial", 10, 0, 0, 0);
  RECT left, centred;
  // Alignment 1 is the left one here; 2 already centres.
  EXPECT_TRUE(d.drawText(0, 0, 40, 30, "ii", kDrawBlack, 1, 0));
  ASSERT_TRUE(s.inkBox(kDrawWhite, &left));
  s.fill(kDrawWhite);
  EXPECT_TRUE(d.drawText(0, 0, 40, 30, "ii", kDrawBlack, 2, 0));
  ASSERT_TRUE(s.inkBox(kDrawWhite, &centred));
  EXPECT_LT(left.left, 5);
  // The ink does not fill its text cell evenly, so the centre is allowed to be 3 pixels off.
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 20, 3);

  // Centred only with 4; the background stays clear.
  s.fill(kGrey);
  EXPECT_TRUE(d.drawTextLine(0, 0, 40, 30, "ii", kRed, 1));
  RECT line;
  ASSERT_TRUE(s.inkBox(kGrey, &line));
  EXPECT_LT(line.left, 5);
  s.fill(kGrey);
  EXPECT_TRUE(d.drawTextLine(0, 0, 40, 30, "ii", kRed, 4));
  ASSERT_TRUE(s.inkBox(kGrey, &line));
  EXPECT_NEAR((line.left + line.right) / 2.0, 20, 3);
  // An opaque background would colour the whole text cell; the thin strokes alone stay far below
  // 160 pixels.
  EXPECT_LT(s.countNot(kGrey), 40 * 4);
}

TEST_F(DrawTest, WrapTextMeasuresWithoutDrawing) {
  d.setFontFace("Arial", 10, 0, 0, 0);
  const int ab = d.textSize("ab").width, cd = d.textSize("cd").width;
  // The height of a line is taken from this full-width character and not from the words
  // themselves.
  const int blank = d.textSize(" ").width, lineHeight = d.textSize("あ").height;

  // The last argument 0 only measures, which is why the surface is still white at the end.
  qoSize one = d.wrapText(0, 0, 200, 100, "ab cd", kDrawBlack, 0);
  EXPECT_EQ(one.width, ab + blank + cd);
  EXPECT_EQ(one.height, lineHeight);

  // One pixel too narrow for both words, so the second wraps. The width is then that of the wider
  // line, without the blank between them.
  qoSize two = d.wrapText(0, 0, ab + blank + cd - 1, 100, "ab cd", kDrawBlack, 0);
  EXPECT_EQ(two.width, std::max(ab, cd));
  EXPECT_EQ(two.height, 2 * lineHeight);

  // No room for the second line: the layout stops.
  qoSize cut = d.wrapText(0, 0, ab + blank + cd - 1, lineHeight, "ab cd", kDrawBlack, 0);
  // Only the lines that fitted are counted, so the size covers the first word alone.
  EXPECT_EQ(cut.width, ab);
  EXPECT_EQ(cut.height, lineHeight);

  qoSize empty = d.wrapText(0, 0, 200, 100, "", kDrawBlack, 0);
  // Unlike textSize, which gives an empty text the height of a line, the layout of an empty text
  // has no height.
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);

  // A word wider than the box is broken into bytes over several lines.
  qoSize broken = d.wrapText(0, 0, ab, 100, "abcdefgh", kDrawBlack, 0);
  // The box is as wide as "ab", so eight letters need at least three lines.
  EXPECT_GE(broken.height, 3 * lineHeight);
  EXPECT_LE(broken.width, ab);

  EXPECT_EQ(s.countNot(kDrawWhite), 0);
}

TEST_F(DrawTest, WrapTextDrawsItsWordsOnTheirLines) {
  d.setFontFace("Arial", 10, 0, 0, 0);
  const int ab = d.textSize("ab").width, lineHeight = d.textSize("あ").height;
  // The two extra pixels give the first word some room but are too few for the second, which moves
  // down a line.
  qoSize size = d.wrapText(2, 1, ab + 2, 100, "ab cd", kDrawBlack, 1);
  EXPECT_EQ(size.height, 2 * lineHeight);
  RECT box;
  ASSERT_TRUE(s.inkBox(kDrawWhite, &box));
  EXPECT_GE(box.left, 2);
  EXPECT_GE(box.top, 1);
  EXPECT_GE(box.bottom, 1 + lineHeight);  // "cd" on the second line
  EXPECT_LT(box.bottom, 1 + 2 * lineHeight);
  EXPECT_LE(box.right, 2 + ab + 2);
}

// ---- blits ----

class BlitTest : public ::testing::Test {
protected:
  BlitTest() : dst(40, 20), src(30, 10) {
    dst.fill(kDrawWhite);
    paintPattern(src);
    d.attach(dst.dc, dst.width, dst.height);
    source.attach(src.dc, src.width, src.height);
  }
  // Declared before the two objects that draw on them, so the surfaces are destroyed last.
  Surface dst, src;
  DrawRecordingDraw d;
  qoDraw source;
};

TEST_F(BlitTest, CopyClipsAtTheLeftEdge) {
  // The first 10 source columns fall outside, so 20 remain and source column 10 lands in column 0.
  EXPECT_TRUE(d.blit(-10, 0, &source, 0, 0, 30, 10, 0, 0, 0));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      COLORREF want = (x < 20 && y < 10) ? src.at(x + 10, y) : kDrawWhite;
      EXPECT_EQ(dst.at(x, y), want) << x << "," << y;
    }
}

TEST_F(BlitTest, ClippingAgainstTheDestination) {
  struct Case {
    int x, y, sx, sy, w, h;
    int cx, cy;
    RECT rect;
  };
  const Case cases[] = {
      {5, 3, 0, 0, 30, 10, 5, 3, {0, 0, 30, 10}},
      {30, 0, 0, 0, 30, 10, 30, 0, {0, 0, 10, 10}},       // right
      {0, 15, 2, 1, 8, 8, 0, 15, {2, 1, 10, 6}},          // bottom
      {-10, -4, 0, 0, 30, 10, 0, 0, {10, 4, 30, 10}},     // left and top
      {-5, 0, 0, 0, 50, 5, 0, 0, {5, 0, 30, 5}},          // both sides (and the source)
  };
  // cx and cy are the target position after clipping, and rect holds the edges of the source part.
  // For (-10, -4) the source loses 10 columns and 4 rows and starts at (0, 0). A request for 50
  // columns at -5 ends at the source's width of 30.
  for (const Case& c : cases) {
    d.calls.clear();
    EXPECT_TRUE(d.blit(c.x, c.y, &source, c.sx, c.sy, c.w, c.h, 0, 0, 0));
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].x, c.cx);
    EXPECT_EQ(d.calls[0].y, c.cy);
    EXPECT_TRUE(sameRect(d.calls[0].rect, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom))
        << c.x << "," << c.y << ": " << d.calls[0].rect.left << " " << d.calls[0].rect.top << " "
        << d.calls[0].rect.right << " " << d.calls[0].rect.bottom;
  }
  // Nothing left: true, no call.
  d.calls.clear();
  // Each position places the 30 x 10 source exactly against one edge from outside.
  for (auto xy : {std::make_pair(40, 0), std::make_pair(-30, 0), std::make_pair(0, 20),
                  std::make_pair(0, -10)})
    EXPECT_TRUE(d.blit(xy.first, xy.second, &source, 0, 0, 30, 10, 0, 0, 0));
  EXPECT_TRUE(d.blit(0, 0, &source, 0, 0, 0, 10, 0, 0, 0));
  EXPECT_TRUE(d.calls.empty());
}

// The pixel modes read the source's memory directly, so a rectangle reaching
// outside the source is cut to it.
TEST_F(BlitTest, ClippingAgainstTheSource) {
  // The request starts 5 columns and 2 rows before the source, so the target moves to (5, 2) and 5
  // x 4 pixels remain. Without the shift the picture would land in the wrong place. The third call
  // starts at column 30, just past the source, and is dropped.
  EXPECT_TRUE(d.blit(0, 0, &source, -5, -2, 10, 6, 100, 0, 0));
  EXPECT_TRUE(d.blit(0, 0, &source, 25, 8, 10, 6, 100, 0, 0));
  EXPECT_TRUE(d.blit(0, 0, &source, 30, 0, 10, 6, 100, 0, 0));
  ASSERT_EQ(d.calls.size(), 2u);
  EXPECT_EQ(d.calls[0].x, 5);
  EXPECT_EQ(d.calls[0].y, 2);
  EXPECT_TRUE(sameRect(d.calls[0].rect, 0, 0, 5, 4));
  EXPECT_EQ(d.calls[1].x, 0);
  EXPECT_TRUE(sameRect(d.calls[1].rect, 25, 8, 30, 10));
}

TEST_F(BlitTest, ModesDispatchToTheirOperations) {
  struct Case {
    int mode, p, q;
    const char* op;  // null: nothing drawn
    long long value;
  };
  // Modes 1 and 101 have a shortcut: a parameter of 50 goes to the half operation, any other value
  // to the general one. 6, 105 and 106 read the colour from the last argument and the others
  // ignore it. Modes without an operation draw nothing but still answer true.
  const Case cases[] = {
      {0, 0, 0, "blitCopy", 0},
      {1, 50, 0, "blitHalf", 0},
      {1, 40, 0, "blitAlpha", 40},
      {2, 30, 0, "blitAdd", 30},
      {3, 70, 0, "blitBurn", 70},
      {5, 9, 0, "blitMultiply", 9},
      {6, 0, 0x123456, "blitSilhouette", 0x123456},
      {105, 0, 0x654321, "blitSilhouette", 0x654321},
      {100, 0, 0, "blitKeyed", 0},
      {101, 50, 0, "blitHalfKeyed", 0},
      {101, 60, 0, "blitAlphaKeyed", 60},
      {106, 0, 0x0000FF, "blitModulate", 0x0000FF},
      {4, 50, 0, nullptr, 0},
      {7, 50, 0, nullptr, 0},
      {99, 50, 0, nullptr, 0},
      {102, 50, 0, nullptr, 0},
      {104, 50, 0, nullptr, 0},
      {107, 50, 0, nullptr, 0},
      {-1, 50, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    d.calls.clear();
    EXPECT_TRUE(d.blit(2, 3, &source, 1, 1, 5, 5, c.mode, c.p, c.q)) << c.mode;
    if (!c.op) {
      EXPECT_TRUE(d.calls.empty()) << c.mode;
      continue;
    }
    ASSERT_EQ(d.calls.size(), 1u) << c.mode;
    EXPECT_EQ(d.calls[0].name, c.op) << c.mode;
    // Shows which of the two extra arguments an operation received, the parameter or the colour.
    EXPECT_EQ(d.calls[0].value, c.value) << c.mode;
    EXPECT_EQ(d.calls[0].x, 2);
    EXPECT_EQ(d.calls[0].y, 3);
    EXPECT_TRUE(sameRect(d.calls[0].rect, 1, 1, 6, 6));
  }
}

TEST_F(BlitTest, ModesOtherThanCopyDrawNothingHere) {
  // A plain qoDraw instead of the recorder, so that nothing but the base class answers.
  qoDraw plain;
  plain.attach(dst.dc, dst.width, dst.height);
  for (int mode : {1, 2, 3, 4, 5, 6, 100, 101, 105, 106, 200})
    EXPECT_TRUE(plain.blitAll(0, 0, &source, mode, 40, 0x00FF00)) << mode;
  qoZoomDesc zoom;
  zoom.magnification = 2;
  EXPECT_TRUE(plain.zoomAll(0, 0, &source, zoom, 0, 0));
  EXPECT_TRUE(plain.mirrorFrom(&source));
  EXPECT_TRUE(plain.drawGlyph(5, 5, nullptr, kDrawBlack));
  EXPECT_EQ(dst.countNot(kDrawWhite), 0);
}

TEST_F(BlitTest, NullSourceIsRefusedWithError341) {
  qoTraceCapture log;
  EXPECT_FALSE(d.blit(0, 0, nullptr, 0, 0, 5, 5, 0, 0, 0));
  EXPECT_FALSE(d.blitAll(0, 0, nullptr, 0, 0, 0));
  EXPECT_FALSE(d.blitCentred(0, 0, 10, 10, nullptr, 0));
  EXPECT_FALSE(d.tile(nullptr, 0, 0));
  std::vector<std::string> lines = log.messages();
  // One line for each of the four calls, which shows that blitAll, blitCentred and tile report a
  // null source once and with the same number as blit.
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) EXPECT_EQ(line, errorLineDraw(341));
  // The log was already read, so only the answers count for these two.
  EXPECT_FALSE(d.blitCopy(0, 0, nullptr, RECT{0, 0, 5, 5}));
  EXPECT_FALSE(d.stretchFrom(nullptr));
  EXPECT_EQ(dst.countNot(kDrawWhite), 0);
}

TEST_F(BlitTest, BlitAllAndRotated) {
  EXPECT_TRUE(d.blitAll(4, 5, &source, 0, 0, 0));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(dst.at(4 + x, 5 + y), src.at(x, y)) << x << "," << y;
  EXPECT_EQ(dst.countNot(kDrawWhite), 30 * 10);

  dst.fill(kDrawWhite);
  // The picture is shifted by 10 columns with wrap-around: target column 0 shows source column 10,
  // and column 20 starts again at source column 0.
  EXPECT_TRUE(d.blitRotated(0, 0, &source, 10, 0, 0, 0));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(dst.at(x, y), src.at((x + 10) % 30, y)) << x << "," << y;
  EXPECT_EQ(dst.at(30, 0), kDrawWhite);

  dst.fill(kDrawWhite);
  // A shift of 0 has to give the plain picture, with neither edge lost.
  EXPECT_TRUE(d.blitRotated(0, 0, &source, 0, 0, 0, 0));
  EXPECT_EQ(dst.at(0, 0), src.at(0, 0));
  EXPECT_EQ(dst.at(29, 9), src.at(29, 9));
}

TEST_F(BlitTest, CentredBlitsUseFullParameterAndTheirMode) {
  // A source wider than the box hangs over on both sides: (20 - 30) / 2 = -5 gives x = 5.
  // Vertically (12 - 10) / 2 = 1 gives y = 3. The box only places the picture and does not cut it.
  EXPECT_TRUE(d.blitCentred(10, 2, 20, 12, &source, 0));
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].name, "blitCopy");
  EXPECT_EQ(d.calls[0].x, 10 + (20 - 30) / 2);
  EXPECT_EQ(d.calls[0].y, 2 + 1);

  d.calls.clear();
  // The parameter is fixed at 100, so mode 1 ends in blitAlpha and not in blitHalf.
  EXPECT_TRUE(d.blitCentred(10, 2, 20, 12, &source, 1));
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].name, "blitAlpha");
  EXPECT_EQ(d.calls[0].value, 100);

  d.calls.clear();
  // Centred as well: (40 - 30) / 2 = 5 and (20 - 10) / 2 = 5.
  EXPECT_TRUE(d.silhouetteCentred(0, 0, 40, 20, &source, kOdd));
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_EQ(d.calls[0].name, "blitSilhouette");
  EXPECT_EQ(d.calls[0].value, (long long)kOdd);
  EXPECT_EQ(d.calls[0].x, 5);
  EXPECT_EQ(d.calls[0].y, 5);
  EXPECT_TRUE(sameRect(d.calls[0].rect, 0, 0, 30, 10));
}

TEST_F(BlitTest, TileCoversTheSurface) {
  Surface small(16, 7);
  paintPattern(small);
  qoDraw piece;
  piece.attach(small.dc, 16, 7);
  EXPECT_TRUE(d.tile(&piece, 0, 0));
  // The target pixel repeats the piece with a period of 16 columns and 7 rows, also in the cut
  // pieces at the right and bottom.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(dst.at(x, y), small.at(x % 16, y % 7)) << x << "," << y;

  // Mode and parameter reach every piece.
  d.calls.clear();
  EXPECT_TRUE(d.tile(&piece, 2, 33));
  // 40 / 16 and 20 / 7 both round up to 3.
  ASSERT_EQ(d.calls.size(), 3u * 3u);
  for (const auto& call : d.calls) {
    EXPECT_EQ(call.name, "blitAdd");
    EXPECT_EQ(call.value, 33);
  }

  // An empty source ends at once.
  qoDraw empty;
  d.calls.clear();
  // A qoDraw that was never attached is 0 x 0, and steps of 0 would never reach the edge.
  EXPECT_TRUE(d.tile(&empty, 0, 0));
  EXPECT_TRUE(d.calls.empty());
}

TEST_F(BlitTest, StretchFromFillsTheWholeSurface) {
  Surface halves(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) halves.put(x, y, x < 10 ? kRed : kBlue);
  qoDraw from;
  from.attach(halves.dc, 20, 10);
  EXPECT_TRUE(d.stretchFrom(&from));
  for (int y = 0; y < 20; ++y) {
    // The halves meet at column 20 after doubling. Columns 19 and 20 are left out, as scaling may
    // blend the colours there.
    for (int x = 0; x < 19; ++x) EXPECT_EQ(dst.at(x, y), kRed) << x << "," << y;
    for (int x = 21; x < 40; ++x) EXPECT_EQ(dst.at(x, y), kBlue) << x << "," << y;
  }
}

TEST_F(BlitTest, CopyTakesBothHooksSourceFirst) {
  std::vector<std::string> hooks;
  DrawRecordingDraw from;
  from.attach(src.dc, src.width, src.height);
  from.name = "src";
  from.hookLog = &hooks;
  d.name = "dst";
  d.hookLog = &hooks;
  EXPECT_TRUE(d.blitAll(0, 0, &from, 0, 0, 0));
  // The copy takes the source first and releases in the reverse order.
  EXPECT_EQ(hooks, (std::vector<std::string>{"src.lock", "dst.lock", "dst.unlock", "src.unlock"}));

  hooks.clear();
  EXPECT_TRUE(d.stretchFrom(&from));
  // Stretching takes the destination first, the opposite of the copy, and also releases in
  // reverse.
  EXPECT_EQ(hooks, (std::vector<std::string>{"dst.lock", "src.lock", "src.unlock", "dst.unlock"}));
}

TEST_F(BlitTest, ZoomBlitChecksAndClipsInSourcePixels) {
  qoTraceCapture log;
  qoZoomDesc zoom;
  zoom.magnification = 0;
  EXPECT_FALSE(d.zoomBlit(0, 0, &source, 0, 0, 5, 5, zoom, 0, 0));
  EXPECT_FALSE(d.zoomAll(0, 0, nullptr, zoom, 0, 0));
  std::vector<std::string> lines = log.messages();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], errorLineDraw(453));
  EXPECT_EQ(lines[1], errorLineDraw(452));
  EXPECT_TRUE(d.calls.empty());

  zoom.magnification = 4;
  struct Case {
    int x, y, sx, sy, w, h;
    int cx, cy;
    RECT rect;
  };
  // Destination 40 x 20.
  const Case cases[] = {
      {0, 0, 0, 0, 5, 3, 0, 0, {0, 0, 5, 3}},
      {-5, 0, 0, 0, 10, 5, 0, 0, {1, 0, 10, 5}},    // right edge 35 fits; left loses 5/4 = 1
      {30, 10, 2, 2, 10, 5, 30, 10, {2, 2, 4, 4}},  // excess 30 and 10: 8 columns, 3 rows
      {37, 0, 0, 0, 3, 3, 37, 0, {0, 0, 0, 3}},   // ceil(9/4) = 3: nothing left
  };
  // The cut is made in source pixels. On the left it rounds down, 5 / 4 = 1. On the right it
  // rounds up: 10 columns at zoom 4 from x = 30 end at 70, 30 too far, so 8 are dropped and 2
  // remain. Rounding the same way, 3 columns at x = 37 disappear entirely.
  for (const Case& c : cases) {
    d.calls.clear();
    EXPECT_TRUE(d.zoomBlit(c.x, c.y, &source, c.sx, c.sy, c.w, c.h, zoom, 0, 0));
    // An empty expected rectangle stands for no call at all.
    if (c.rect.right <= c.rect.left) {
      EXPECT_TRUE(d.calls.empty());
      continue;
    }
    ASSERT_EQ(d.calls.size(), 1u) << c.x;
    EXPECT_EQ(d.calls[0].name, "blitZoom");
    EXPECT_EQ(d.calls[0].value, 4);
    EXPECT_EQ(d.calls[0].x, c.cx);
    EXPECT_EQ(d.calls[0].y, c.cy);
    EXPECT_TRUE(sameRect(d.calls[0].rect, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom))
        << c.x << ": " << d.calls[0].rect.left << " " << d.calls[0].rect.top << " "
        << d.calls[0].rect.right << " " << d.calls[0].rect.bottom;
  }

  // Other zoom modes draw nothing; zoomAll zooms the whole source.
  d.calls.clear();
  // Mode 1 is accepted with true although nothing is drawn.
  EXPECT_TRUE(d.zoomBlit(0, 0, &source, 0, 0, 5, 3, zoom, 1, 0));
  EXPECT_TRUE(d.calls.empty());
  zoom.magnification = 1;
  EXPECT_TRUE(d.zoomAll(3, 4, &source, zoom, 0, 0));
  ASSERT_EQ(d.calls.size(), 1u);
  EXPECT_TRUE(sameRect(d.calls[0].rect, 0, 0, 30, 10));
  EXPECT_EQ(d.calls[0].x, 3);
}

// ---- the lock hooks ----

namespace {

// One operation with the two log numbers that belong to it: the first for a refused lock, the
// second for a failed unlock.
struct HookCase {
  const char* op;
  // Takes the base class, so the hooks of the recorder are reached through virtual calls.
  std::function<bool(qoDraw&)> run;
  int lockNumber;
  int unlockNumber;
};

// Holds the operations that answer false when a hook fails. getPixel and textSize only warn and
// have their own test below. The numbers have to match those in qoDraw.
const HookCase kHookCases[] = {
    {"getTextMetrics", [](qoDraw& d) { TEXTMETRICA tm; return d.getTextMetrics(&tm); }, 102, 118},
    {"textOut", [](qoDraw& d) { return d.textOut(1, 1, "A", kDrawBlack); }, 183, 207},
    {"setPixel", [](qoDraw& d) { return d.setPixel(1, 1, kDrawBlack); }, 623, 629},
    {"line", [](qoDraw& d) { return d.line(1, 1, 5, 5, kDrawBlack); }, 715, 739},
    {"lineWidth", [](qoDraw& d) { return d.lineWidth(1, 1, 5, 5, kDrawBlack, 2); }, 759, 783},
    {"dashedLine", [](qoDraw& d) { return d.dashedLine(1, 1, 9, 1, kDrawBlack, 2, 2); }, 805, 890},
    {"rectangle", [](qoDraw& d) { return d.rectangle(1, 1, 5, 5, kDrawBlack); }, 979, 999},
    {"rectangleWidth", [](qoDraw& d) { return d.rectangleWidth(1, 1, 5, 5, kDrawBlack, 2); }, 1020, 1040},
    {"focusRect", [](qoDraw& d) { return d.focusRect(1, 1, 5, 5); }, 1084, 1091},
    {"fillRect", [](qoDraw& d) { return d.fillRect(RECT{1, 1, 5, 5}, kDrawBlack); }, 1158, 1166},
    {"ellipse", [](qoDraw& d) { return d.ellipse(1, 1, 5, 5, kDrawBlack); }, 1231, 1251},
    {"fillEllipse", [](qoDraw& d) { return d.fillEllipse(1, 1, 5, 5, kDrawBlack); }, 1271, 1292},
    {"circle", [](qoDraw& d) { return d.circle(5, 5, 3, kDrawBlack); }, 1312, 1332},
    {"fillCircle", [](qoDraw& d) { return d.fillCircle(5, 5, 3, kDrawBlack); }, 1352, 1373},
    {"drawText", [](qoDraw& d) { return d.drawText(1, 1, 20, 20, "A", kDrawBlack, 1, 0); }, 2112, 2139},
    {"drawTextLine", [](qoDraw& d) { return d.drawTextLine(1, 1, 20, 20, "A", kDrawBlack, 1); }, 2167, 2192},
};

}  // namespace

TEST_F(DrawTest, FailedLockLogsItsErrorAndDrawsNothing) {
  for (const HookCase& c : kHookCases) {
    s.fill(kDrawWhite);
    // Made anew for each case, so the comparison sees the lines of one operation only.
    qoTraceCapture log;
    DrawRecordingDraw r;
    r.attach(s.dc, s.width, s.height);
    r.lockAnswer = false;
    EXPECT_FALSE(c.run(r)) << c.op;
    EXPECT_EQ(log.messages(), std::vector<std::string>{errorLineDraw(c.lockNumber)}) << c.op;
    EXPECT_EQ(s.countNot(kDrawWhite), 0) << c.op;
    // A lock that was refused is not held, so it must not be released.
    EXPECT_EQ(r.unlocks, 0) << c.op;
  }
}

// The answer is false although the drawing has already happened, so a false result does not mean
// that the target is unchanged.
TEST_F(DrawTest, FailedUnlockLogsItsSecondNumberAfterTheWork) {
  for (const HookCase& c : kHookCases) {
    s.fill(kDrawWhite);
    qoTraceCapture log;
    DrawRecordingDraw r;
    r.attach(s.dc, s.width, s.height);
    r.unlockAnswer = false;
    EXPECT_FALSE(c.run(r)) << c.op;
    EXPECT_EQ(log.messages(), std::vector<std::string>{errorLineDraw(c.unlockNumber)}) << c.op;
    EXPECT_EQ(r.locks, 1) << c.op;
    // A failed unlock is not tried again.
    EXPECT_EQ(r.unlocks, 1) << c.op;
  }
  // The work was done: the pixel is set.
  s.fill(kDrawWhite);
  DrawRecordingDraw r;
  r.attach(s.dc, s.width, s.height);
  r.unlockAnswer = false;
  r.setPixel(3, 4, kRed);
  EXPECT_EQ(s.at(3, 4), kRed);
}

TEST_F(DrawTest, MeasuringAndReadingOnlyWarnAndGoOn) {
  s.put(2, 2, kOdd);
  DrawRecordingDraw plain;
  plain.attach(s.dc, s.width, s.height);
  // Measured with hooks that agree, as the reference for both failing runs.
  const qoSize expected = plain.textSize("Wg");

  for (bool lockFails : {true, false}) {
    qoTraceCapture log;
    DrawRecordingDraw r;
    r.attach(s.dc, s.width, s.height);
    // Exactly one of the two hooks fails in each pass, so each warning can be matched to its
    // cause.
    r.lockAnswer = !lockFails;
    r.unlockAnswer = lockFails;
    EXPECT_EQ(r.getPixel(2, 2), kOdd);
    qoSize size = r.textSize("Wg");
    EXPECT_EQ(size.width, expected.width);
    EXPECT_EQ(size.height, expected.height);
    // getPixel is called first, so its number comes before that of textSize.
    std::vector<std::string> want =
        lockFails ? std::vector<std::string>{warningLine(645), warningLine(550)}
                  : std::vector<std::string>{warningLine(651), warningLine(607)};
    EXPECT_EQ(log.messages(), want);
  }
}

// These operations are built from other calls and answer true even when each of those parts fails,
// so their result says nothing about whether something was drawn.
TEST_F(DrawTest, CompositeOperationsIgnoreTheHooks) {
  qoTraceCapture log;
  DrawRecordingDraw r;
  r.attach(s.dc, s.width, s.height);
  r.lockAnswer = false;
  r.unlockAnswer = false;
  const int triangle[] = {0, 0, 10, 0, 0, 10};
  EXPECT_TRUE(r.fillPolygon(0, 0, triangle, 3, kDrawBlack));
  EXPECT_TRUE(r.frame3d(0, 0, 10, 10, 0));
  EXPECT_TRUE(r.cross(5, 5, 2, kDrawBlack));
  EXPECT_TRUE(r.textBold(0, 0, "a", kDrawBlack));
  // Source and destination are the same object here, so its hooks are asked in both roles.
  EXPECT_TRUE(r.stretchFrom(&r));
  // The drawing parts themselves still log their own lines.
  for (const std::string& line : log.messages()) EXPECT_EQ(line.substr(0, 9), "E:qoDraw:");
}

TEST_F(DrawTest, EveryLockedOperationReleasesItsHook) {
  DrawRecordingDraw r;
  r.attach(s.dc, s.width, s.height);
  for (const HookCase& c : kHookCases) c.run(r);
  r.textSize("a");
  r.getPixel(0, 0);
  const int triangle[] = {0, 0, 10, 0, 0, 10};
  // Not in the table, as its answer does not depend on the hooks, but the hooks it takes must be
  // released as well.
  r.fillPolygon(0, 0, triangle, 3, kDrawBlack);
  // Without this check, two counters that never moved would pass as equal.
  EXPECT_GT(r.locks, 0);
  EXPECT_EQ(r.locks, r.unlocks);
}
