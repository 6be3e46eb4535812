// The program's own count of its GDI objects, read around the real drawing
// classes: what a surface, a font, a shape or a chosen printer makes is
// counted while it lives and gone from the count once it is let go.
#include "qoGdiCount.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <functional>

#include "qoBitmap.h"
#include "qoDrawPrinter.h"
#include "qoStr.h"

namespace {

HDC g_givenPrinter = nullptr;

int answerWithGivenPrinter(tagPDA* dialog) {
  dialog->hDC = g_givenPrinter;
  return 1;
}

TEST(qoGdiCountTest, EachObjectCountsWhileItLives) {
  struct Case {
    const char* name;
    long whileLiving;  // objects held while the work's result lives
    std::function<void(qoBitmap&)> work;
  } cases[] = {
      // A memory context and its DIB section.
      {"surface", 2, [](qoBitmap& b) { ASSERT_TRUE(b.create(32, 16)); }},
      // The surface and the font it keeps selected for texts.
      {"font", 3,
       [](qoBitmap& b) {
         ASSERT_TRUE(b.create(32, 16));
         ASSERT_TRUE(b.setFontFace(qoStr("MS UI Gothic"), 9, 0, 0, 1));
         // A second font takes the place of the first.
         ASSERT_TRUE(b.setFontFace(qoStr("MS UI Gothic"), 12, 1, 0, 1));
       }},
      // Pens and brushes live only inside one drawing call.
      {"shapes", 2,
       [](qoBitmap& b) {
         ASSERT_TRUE(b.create(32, 16));
         RECT r = {0, 0, 8, 8};
         EXPECT_TRUE(b.fillRect(r, RGB(1, 2, 3)));
         EXPECT_TRUE(b.fillEllipse(2, 2, 10, 6, RGB(4, 5, 6)));
         const int triangle[] = {0, 0, 10, 0, 5, 8};
         EXPECT_TRUE(b.fillPolygon(1, 1, triangle, 3, RGB(7, 8, 9)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long before = qoGdiCount::live();
    {
      qoBitmap bitmap;
      c.work(bitmap);
      EXPECT_EQ(before + c.whileLiving, qoGdiCount::live());
    }
    EXPECT_EQ(before, qoGdiCount::live());
  }
}

// The print dialog makes the printer's context; the printer deletes it, and
// counts it from the moment it takes it over. A second choice lets go of
// the first context.
TEST(qoGdiCountTest, APrinterContextCountsFromItsChoiceToItsRelease) {
  qoPrintDialogFn previous = qoPrintDialogInstall(answerWithGivenPrinter);
  HGLOBAL settings = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  HGLOBAL names = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES));
  const long before = qoGdiCount::live();
  {
    qoDrawPrinter printer;
    g_givenPrinter = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(printer.choosePrinter(nullptr, settings, names));
    EXPECT_EQ(before + 1, qoGdiCount::live());
    g_givenPrinter = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(printer.choosePrinter(nullptr, settings, names));
    EXPECT_EQ(before + 1, qoGdiCount::live());
    // The same context answered again is not counted twice.
    ASSERT_TRUE(printer.choosePrinter(nullptr, settings, names));
    EXPECT_EQ(before + 1, qoGdiCount::live());
  }
  EXPECT_EQ(before, qoGdiCount::live());
  // Refused deletions leave the count alone.
  EXPECT_FALSE(qoGdiCount::deleteObject(nullptr));
  EXPECT_FALSE(qoGdiCount::deleteDc(nullptr));
  EXPECT_EQ(before, qoGdiCount::live());
  GlobalFree(settings);
  GlobalFree(names);
  qoPrintDialogInstall(previous);
}

}  // namespace
