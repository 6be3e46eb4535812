#include "qocDrawData.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "../../base/core/qoTraceCapture.h"
#include "qoBitmap.h"

namespace {

// The image folder of the staged install tree (the generated pictures).
std::string stagedImageFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\image" : std::string();
}

// A surface cleared to white.
void whiteSurface(qoBitmap& d, int w, int h) {
  ASSERT_TRUE(d.create(w, h));
  d.clear(RGB(255, 255, 255));
}

int paintedCount(qoBitmap& d, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < d.height(); ++y)
    for (int x = 0; x < d.width(); ++x)
      if (d.getPixel(x, y) == colour) ++n;
  return n;
}

int paintedOther(qoBitmap& d, COLORREF colour) {
  return d.width() * d.height() - paintedCount(d, colour);
}

int errorLines(const qoTraceCapture& log, const std::string& line) {
  int n = 0;
  for (const std::string& m : log.messages())
    if (m == line) ++n;
  return n;
}

TEST(qocDrawData, SetShadeGivesTheGreyOfTheFactor) {
  struct Case {
    double factor;
    COLORREF line;
  };
  const Case cases[] = {
      {1.0, RGB(0, 0, 0)},          {0.0, RGB(255, 255, 255)},
      {0.5, RGB(127, 127, 127)},    // 127.5 truncated
      {0.25, RGB(191, 191, 191)},   // 191.25 truncated
      {2.0, RGB(0, 0, 0)},          // below 0: black
      {-1.0, RGB(255, 255, 255)},   // above 255: white
      {1e12, RGB(0, 0, 0)},         // far outside int: still limited
  };
  qocDrawData data;
  for (const Case& c : cases) {
    EXPECT_TRUE(data.setShade(c.factor));
    EXPECT_EQ(data.lineColour, c.line) << c.factor;
    EXPECT_EQ(data.shadeFactor, c.factor);
  }
}

TEST(qocDrawData, GraphIconSeventeenCopiesItsCellCentred) {
  qocDrawData data;
  // Every pixel of the sheet its own colour: red the x, green and blue the y.
  ASSERT_TRUE(data.graphIcons.create(64, 512));
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 64; ++x) data.graphIcons.setPixel(x, y, RGB(x, y & 255, 1 + (y >> 8)));
  data.graphIcons.setKeyColour(RGB(255, 0, 255));

  qoBitmap d;
  whiteSurface(d, 50, 40);
  EXPECT_TRUE(data.drawGraphIcon(&d, 0, 0, 50, 40, 17));
  // Icon 17: column 1, row 1, so the source (32, 32, 32, 32), placed at
  // ((50 - 32) / 2, (40 - 32) / 2).
  int wrong = 0;
  for (int j = 0; j < 32; ++j)
    for (int i = 0; i < 32; ++i)
      if (d.getPixel(9 + i, 4 + j) != RGB(32 + i, 32 + j, 1)) ++wrong;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(paintedOther(d, RGB(255, 255, 255)), 32 * 32);
}

TEST(qocDrawData, ItemMarkerHasItsRightEdgeAtXAndIsCentredOnY) {
  qocDrawData data;
  // 9 x 11, all ink but the white key corner.
  ASSERT_TRUE(data.itemMarker.create(9, 11));
  data.itemMarker.clear(RGB(0, 0, 0));
  data.itemMarker.setPixel(0, 0, RGB(255, 255, 255));
  data.itemMarker.setKeyColour(RGB(255, 255, 255));

  qoBitmap d;
  whiteSurface(d, 200, 100);
  const COLORREF red = RGB(255, 0, 0);
  EXPECT_TRUE(data.drawItemMarker(&d, 100, 50, red));
  // Top-left corner (91, 45): the key pixel there is left out.
  EXPECT_EQ(d.getPixel(91, 45), RGB(255, 255, 255));
  EXPECT_EQ(d.getPixel(92, 45), red);
  EXPECT_EQ(d.getPixel(91, 46), red);
  EXPECT_EQ(d.getPixel(99, 55), red);
  EXPECT_EQ(d.getPixel(100, 50), RGB(255, 255, 255));
  EXPECT_EQ(d.getPixel(99, 56), RGB(255, 255, 255));
  EXPECT_EQ(paintedCount(d, red), 9 * 11 - 1);
}

TEST(qocDrawData, LampPairDrawsTheBaseKeyedAndAddsTheLampWhenLit) {
  qocDrawData data;
  qoBitmap base(4, 4), lamp(2, 2);
  base.clear(RGB(10, 10, 10));
  base.setPixel(0, 0, RGB(255, 0, 255));  // key
  base.setKeyColour(RGB(255, 0, 255));
  lamp.clear(RGB(0, 100, 0));

  qoBitmap d;
  whiteSurface(d, 10, 10);
  d.clear(RGB(0, 0, 0));
  EXPECT_TRUE(data.drawLampPair(&d, 0, 0, 10, 10, &base, &lamp, false));
  // The base at (3, 3) without its key pixel; no lamp.
  EXPECT_EQ(paintedCount(d, RGB(10, 10, 10)), 15);
  EXPECT_EQ(d.getPixel(3, 3), RGB(0, 0, 0));

  EXPECT_TRUE(data.drawLampPair(&d, 0, 0, 10, 10, &base, &lamp, true));
  // The lamp added over the base's middle (4..5, 4..5).
  EXPECT_EQ(d.getPixel(4, 4), RGB(10, 110, 10));
  EXPECT_EQ(paintedCount(d, RGB(10, 110, 10)), 4);

  qoBitmap only;
  whiteSurface(only, 10, 10);
  only.clear(RGB(0, 0, 0));
  EXPECT_TRUE(data.drawLampPair(&only, 0, 0, 10, 10, nullptr, &lamp, true));
  EXPECT_EQ(paintedCount(only, RGB(0, 100, 0)), 4);
}

TEST(qocDrawData, EmptyPicturesDrawNothing) {
  qoTraceCapture log;
  qocDrawData data;  // nothing loaded
  qoBitmap empty;
  qoBitmap d;
  whiteSurface(d, 64, 64);
  EXPECT_TRUE(data.drawGraphIcon(&d, 0, 0, 64, 64, 17));
  EXPECT_TRUE(data.drawItemMarker(&d, 40, 30, RGB(255, 0, 0)));
  EXPECT_TRUE(data.drawLampPair(&d, 0, 0, 64, 64, nullptr, nullptr, true));
  EXPECT_TRUE(data.drawLampPair(&d, 0, 0, 64, 64, &empty, &empty, true));
  EXPECT_EQ(paintedOther(d, RGB(255, 255, 255)), 0);
  // No failed blit was reported either.
  EXPECT_TRUE(log.messages().empty());
}

class qocDrawDataStaged : public ::testing::Test {
protected:
  void SetUp() override {
    folder = stagedImageFolder();
    ASSERT_FALSE(folder.empty()) << "QO_STAGE_DIR is not set";
  }
  std::string folder;
};

TEST_F(qocDrawDataStaged, LoadsTheGeneratedPicturesInTheirLayouts) {
  qocDrawData data;
  data.setShade(0.0);
  EXPECT_TRUE(data.load(folder.c_str()));
  EXPECT_EQ(data.lineColour, RGB(0, 0, 0));  // load shades with 1.0

  for (qoBitmap* image : {&data.graphIcons, &data.graphSelector, &data.itemMarker}) {
    ASSERT_NE(image->pixels(), nullptr);
    EXPECT_EQ(image->keyColour(), image->getPixel(0, 0));
  }
  // Icons of 32 x 32, sixteen to a column; every cell holds a picture and
  // no two of the first 32 are alike.
  EXPECT_EQ(data.graphIcons.height(), 16 * 32);
  ASSERT_EQ(data.graphIcons.width() % 32, 0);
  int icons = data.graphIcons.width() / 32 * 16;
  EXPECT_GE(icons, 32);
  auto sameIcon = [&](int a, int b) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (data.graphIcons.getPixel(32 * (a / 16) + x, 32 * (a % 16) + y) !=
            data.graphIcons.getPixel(32 * (b / 16) + x, 32 * (b % 16) + y))
          return false;
    return true;
  };
  for (int a = 0; a < 32; ++a) {
    int ink = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (data.graphIcons.getPixel(32 * (a / 16) + x, 32 * (a % 16) + y) !=
            data.graphIcons.keyColour())
          ++ink;
    EXPECT_GT(ink, 0) << a;
    for (int b = a + 1; b < 32; ++b) EXPECT_FALSE(sameIcon(a, b)) << a << " " << b;
  }
  // The selector frames an icon: larger than one, keyed inside.
  EXPECT_GE(data.graphSelector.width(), 32);
  EXPECT_GE(data.graphSelector.height(), 32);
  EXPECT_EQ(data.graphSelector.getPixel(data.graphSelector.width() / 2,
                                        data.graphSelector.height() / 2),
            data.graphSelector.keyColour());
  // The marker: 9 x 11, pointing right with its tip on the middle row.
  EXPECT_EQ(data.itemMarker.width(), 9);
  EXPECT_EQ(data.itemMarker.height(), 11);
  EXPECT_NE(data.itemMarker.getPixel(8, 5), data.itemMarker.keyColour());
  EXPECT_EQ(data.itemMarker.getPixel(8, 4), data.itemMarker.keyColour());

  // Drawn as a stencil, its tip touches x - 1 on the row of y.
  qoBitmap d;
  whiteSurface(d, 200, 100);
  data.drawItemMarker(&d, 100, 50, RGB(0, 0, 255));
  EXPECT_EQ(d.getPixel(99, 50), RGB(0, 0, 255));
  EXPECT_EQ(d.getPixel(100, 50), RGB(255, 255, 255));
}

// A folder of its own under the temporary folder, removed with its files.
class TempFolder {
public:
  TempFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    path = std::string(base) + "qocDrawData_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~TempFolder() {
    for (const char* name : {"graph-icon.bmp", "graph-selector.bmp", "item-marker.bmp"})
      DeleteFileA((path + "\\" + name).c_str());
    RemoveDirectoryA(path.c_str());
  }
  std::string path;
};

TEST_F(qocDrawDataStaged, AMissingFileFailsTheLoadButTheOthersLoad) {
  TempFolder temp;
  // Only the middle file is missing, so the last one shows that loading
  // went on after the miss.
  for (const char* name : {"graph-icon.bmp", "item-marker.bmp"})
    ASSERT_TRUE(CopyFileA((folder + "\\" + name).c_str(), (temp.path + "\\" + name).c_str(), FALSE))
        << name;
  qoTraceCapture log;
  qocDrawData data;
  data.setShade(0.0);
  EXPECT_FALSE(data.load(temp.path.c_str()));
  EXPECT_EQ(errorLines(log, "E:qocDrawData:72"), 1);
  EXPECT_GT(data.graphIcons.width(), 0);
  EXPECT_EQ(data.graphSelector.pixels(), nullptr);
  EXPECT_EQ(data.itemMarker.width(), 9);
  EXPECT_EQ(data.lineColour, RGB(0, 0, 0));  // still shaded

  // A folder with none of them logs each miss.
  qoTraceCapture log2;
  qocDrawData none;
  EXPECT_FALSE(none.load((temp.path + "\\absent").c_str()));
  EXPECT_EQ(errorLines(log2, "E:qocDrawData:72"), 3);
}

TEST(qocDrawData, GlobalInstanceIsReplacedAndDestroyed) {
  EXPECT_EQ(qocDrawData::instance(), nullptr);
  ASSERT_TRUE(qocDrawData::createGlobal());
  EXPECT_NE(qocDrawData::instance(), nullptr);
  EXPECT_TRUE(qocDrawData::destroyGlobal());
  EXPECT_EQ(qocDrawData::instance(), nullptr);
}

}  // namespace
