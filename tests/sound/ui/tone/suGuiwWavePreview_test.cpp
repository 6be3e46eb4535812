#include "suGuiwWavePreview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "suBasicWaveGen.h"

namespace wavepreviewtest {

using namespace sucontrols;

const Rgb kFace{50, 50, 50};    // background + 20
const Rgb kCross{90, 90, 90};   // the face + 40
const Rgb kCurve{200, 200, 200};
const Rgb kOutside{1, 2, 3};

// A table of the values given, as the generator keeps it.
void fillTable(suBasicWaveGen& wave, const std::vector<double>& values) {
  ASSERT_TRUE(wave.table.allocate((int32_t)values.size()));
  for (size_t i = 0; i < values.size(); ++i) wave.table.data[i] = values[i];
}

// One sine cycle of 64 entries whose second half is exactly the first
// negated, so the picture must mirror it about the centre line.
std::vector<double> sineTable() {
  std::vector<double> t(64);
  for (int i = 0; i < 32; ++i) {
    t[i] = std::sin(2.0 * 3.14159265358979 * i / 64.0);
    t[i + 32] = -t[i];
  }
  return t;
}

class WavePreviewTest : public ::testing::Test {
protected:
  void SetUp() override { preview.setOwner(&colours); }
  // Rows of column x in the colour.
  std::vector<int> rowsOf(int x, const Rgb& colour) {
    std::vector<int> rows;
    for (int y = 0; y < preview.surface.height(); ++y)
      if (pixelAt(preview.surface, x, y) == colour) rows.push_back(y);
    return rows;
  }
  int curvePixels() {
    int n = 0;
    for (int x = 0; x < preview.surface.width(); ++x) n += (int)rowsOf(x, kCurve).size();
    return n;
  }
  qoColorSet colours;
  suGuiwWavePreview preview;
  suBasicWaveGen wave;
};

TEST_F(WavePreviewTest, WithoutAWaveOnlyTheDashedCross) {
  preview.setBounds(0, 0, 73, 41);
  EXPECT_FALSE(preview.rebuildPreview());
  ASSERT_EQ(73, preview.surface.width());
  ASSERT_EQ(41, preview.surface.height());
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 73; ++x) {
      Rgb expected = kFace;
      if (x == 36 && y % 8 < 4) expected = kCross;
      if (y == 20 && x % 8 < 4) expected = kCross;
      ASSERT_EQ(expected, pixelAt(preview.surface, x, y)) << x << "," << y;
    }
  // A generator whose table was never built: the cross alone too.
  preview.setWave(&wave);
  wave.table.release();
  EXPECT_FALSE(preview.rebuildPreview());
  EXPECT_EQ(0, curvePixels());
}

TEST_F(WavePreviewTest, ASineTableIsDrawnSymmetricAboutTheCentreLine) {
  // 73 wide: 64 steps, one table entry a column; 41 high: amplitude 16
  // about row 20.
  fillTable(wave, sineTable());
  preview.setWave(&wave);
  preview.setBounds(0, 0, 73, 41);
  ASSERT_TRUE(preview.rebuildPreview());
  const std::vector<double> t = sineTable();
  for (int i = 0; i < 32; ++i) {
    const int up = 20 - (int)std::trunc(16.0 * t[i]);
    const int down = 20 + (int)std::trunc(16.0 * t[i]);
    EXPECT_EQ(kCurve, pixelAt(preview.surface, 4 + i, up)) << i;
    EXPECT_EQ(kCurve, pixelAt(preview.surface, 36 + i, down)) << i;
  }
  // The crest at the top margin, the trough at the bottom one, and nothing
  // outside the margins.
  int top = 41, bottom = -1;
  for (int x = 0; x < 73; ++x)
    for (int y : rowsOf(x, kCurve)) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      EXPECT_GE(x, 4);
      EXPECT_LE(x, 68);
    }
  EXPECT_EQ(4, top);
  EXPECT_EQ(36, bottom);
  // Index 64 (the last step) lies outside the table: back on the centre.
  EXPECT_EQ(kCurve, pixelAt(preview.surface, 68, 20));
  // The stored table length is not what is read: the array is.
  wave.tableLength = 44100.0;
  ASSERT_TRUE(preview.rebuildPreview());
  EXPECT_EQ(kCurve, pixelAt(preview.surface, 4 + 16, 4));
  EXPECT_EQ(kCurve, pixelAt(preview.surface, 4 + 48, 36));
}

TEST_F(WavePreviewTest, NineOrFewerPixelsDrawOnlyTheFirstPoint) {
  fillTable(wave, {0.5, -1.0, 1.0, -1.0});
  preview.setWave(&wave);
  for (int width : {9, 5}) {
    SCOPED_TRACE(width);
    preview.setBounds(0, 0, width, 41);
    ASSERT_TRUE(preview.rebuildPreview());
    // From the centre (4, 20) to (4, 20 - trunc(16 x 0.5)).
    std::vector<int> expected;
    for (int y = 12; y <= 20; ++y) expected.push_back(y);
    EXPECT_EQ(expected, rowsOf(4, kCurve));
    EXPECT_EQ(9, curvePixels());
  }
  // Ten pixels: one step, across the whole table.
  preview.setBounds(0, 0, 10, 41);
  ASSERT_TRUE(preview.rebuildPreview());
  EXPECT_EQ(kCurve, pixelAt(preview.surface, 5, 20));
}

TEST_F(WavePreviewTest, NewBoundsDrawAgainAndThePaintCopiesTheSurface) {
  suGuiwWavePreview fresh;
  qoBitmap target;
  clearSurface(target, 120, 80, kOutside);
  // Nothing before the surface exists.
  EXPECT_FALSE(fresh.drawAt(&target, 0, 0, 10, 10));
  fillTable(wave, sineTable());
  preview.setWave(&wave);
  preview.setBounds(20, 10, 73, 41);
  ASSERT_EQ(73, preview.surface.width());
  ASSERT_TRUE(preview.draw(&target, 0, 0));
  EXPECT_EQ(kFace, pixelAt(target, 21, 11));
  EXPECT_EQ(kCurve, pixelAt(target, 20 + 4 + 16, 10 + 4));
  EXPECT_EQ(kOutside, pixelAt(target, 19, 11));
  EXPECT_EQ(kOutside, pixelAt(target, 93, 11));
  // A new size is drawn at once.
  preview.setBounds(20, 10, 40, 30);
  EXPECT_EQ(40, preview.surface.width());
  EXPECT_EQ(30, preview.surface.height());
  // No size: no surface, nothing drawn.
  preview.setBounds(0, 0, 0, 30);
  EXPECT_FALSE(preview.draw(&target, 0, 0));
}

}  // namespace wavepreviewtest
