// The slot bar's pictures in the staged image folder: every file the rack
// loads and the two LED pictures are there, read through the program's
// bitmap loader, and fit the bar's 18-pixel cells in the layout the cells
// draw them with.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "qoBitmap.h"
#include "suRack.h"

namespace {

std::string imageFolder() {
  const char* s = getenv("QO_STAGE_DIR");
  return s ? std::string(s) + "\\system\\image" : std::string();
}

TEST(SlotPictures, TheRacksNinePicturesAreKeyedCellPictures) {
  const std::string folder = imageFolder();
  if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set (run through wine-run)";
  for (int i = 0; i < suRack::kPictureCount; ++i) {
    const std::string name = suRack::kPictureFiles[i];
    qoBitmap picture;
    ASSERT_TRUE(picture.loadFile((folder + name).c_str())) << name;
    // Inside the cell's two frames: at most 16 pixels high.
    EXPECT_GT(picture.width(), 0) << name;
    EXPECT_GT(picture.height(), 0) << name;
    EXPECT_LE(picture.height(), 16) << name;
    // Drawn keyed: the key colour stands at (0, 0), and something else is
    // drawn.
    const COLORREF key = picture.getPixel(0, 0);
    EXPECT_EQ(key, RGB(255, 0, 255)) << name;
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) ink += picture.getPixel(x, y) != key;
    EXPECT_GT(ink, 20) << name;
  }
}

// The LED is copied plainly by the effect entries and keyed by the part
// item: its corners are the cells' background, so both look alike. The lit
// LED is added over it: black where it adds nothing, light in its middle.
TEST(SlotPictures, TheLedAndItsLight) {
  const std::string folder = imageFolder();
  if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set (run through wine-run)";
  qoBitmap led, lamp;
  ASSERT_TRUE(led.loadFile((folder + "\\slot-led.bmp").c_str()));
  ASSERT_TRUE(lamp.loadFile((folder + "\\slot-led-lamp.bmp").c_str()));
  EXPECT_LE(led.height(), 14);
  EXPECT_LE(lamp.height(), 16);
  EXPECT_EQ(led.getPixel(0, 0), (COLORREF)suRack::kNormalBack);
  EXPECT_NE(led.getPixel(led.width() / 2, led.height() / 2), (COLORREF)suRack::kNormalBack);
  EXPECT_EQ(lamp.getPixel(0, 0), RGB(0, 0, 0));
  const COLORREF middle = lamp.getPixel(lamp.width() / 2, lamp.height() / 2);
  EXPECT_GT(GetRValue(middle) + GetGValue(middle) + GetBValue(middle), 200);
}

}  // namespace
