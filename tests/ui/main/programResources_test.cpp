// The program's icons and the score screen's cursors are resources of the
// module itself: this test executable links the same resource script as
// the program, so they load from it with the system's own loaders.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

struct Shape {
  bool isIcon;
  int width, height;
  int hotX, hotY;
};

// What the system reports of an icon or cursor; false when it cannot.
bool shapeOf(HICON handle, Shape* out) {
  ICONINFO info = {};
  if (!GetIconInfo(handle, &info)) return false;
  BITMAP mask = {};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  out->isIcon = info.fIcon != FALSE;
  out->width = mask.bmWidth;
  // Without a colour bitmap the mask holds both halves.
  out->height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
  out->hotX = static_cast<int>(info.xHotspot);
  out->hotY = static_cast<int>(info.yHotspot);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

TEST(programResources, IconsLoadFromTheModule) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  for (int id : {101, 102}) {
    HICON icon = LoadIconA(module, MAKEINTRESOURCEA(id));
    ASSERT_NE(icon, nullptr) << id;
    Shape shape;
    ASSERT_TRUE(shapeOf(icon, &shape)) << id;
    EXPECT_TRUE(shape.isIcon) << id;
    EXPECT_EQ(shape.width, 32) << id;
    EXPECT_EQ(shape.height, 32) << id;
    // The small size is there too.
    HANDLE small16 = LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0);
    ASSERT_NE(small16, nullptr) << id;
    Shape little;
    ASSERT_TRUE(shapeOf(static_cast<HICON>(small16), &little)) << id;
    EXPECT_EQ(little.width, 16) << id;
    DestroyIcon(static_cast<HICON>(small16));
  }
}

TEST(programResources, ScoreScreenCursorsLoadWithTheirHotSpots) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  struct Case {
    int id;
    int hotX, hotY;
  };
  // The pen points with its tip, the rest at their middle or arrow tip.
  const Case cases[] = {{105, 1, 30}, {106, 16, 16}, {107, 1, 1},  {109, 16, 16},
                        {112, 16, 16}, {113, 16, 16}, {114, 1, 30}};
  for (const Case& c : cases) {
    HCURSOR cursor = LoadCursorA(module, MAKEINTRESOURCEA(c.id));
    ASSERT_NE(cursor, nullptr) << c.id;
    Shape shape;
    ASSERT_TRUE(shapeOf(cursor, &shape)) << c.id;
    EXPECT_FALSE(shape.isIcon) << c.id;
    EXPECT_EQ(shape.width, 32) << c.id;
    EXPECT_EQ(shape.hotX, c.hotX) << c.id;
    EXPECT_EQ(shape.hotY, c.hotY) << c.id;
  }
  // Numbers the script does not name are not there.
  EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCEA(108)), nullptr);
  EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(103)), nullptr);
}

}  // namespace
