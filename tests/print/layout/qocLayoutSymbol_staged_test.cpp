#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "imgMusicGlyph.h"
#include "qoBitmap.h"
#include "qocDrawFontVect.h"
#include "qocItemDynamic.h"
#include "qocItemFermata.h"
#include "qocLayoutColumn.h"
#include "qocLayoutSymbol.h"
#include "qocNotationFontSet.h"
#include "qocPagePartRef.h"
#include "qocPrintStagedTest.h"

namespace {

// Symbols measured with the installed print font: the box a symbol takes
// from its item's drawing holds all the ink that drawing puts on paper.
class qocLayoutSymbolStagedTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_NO_FATAL_FAILURE(qocLoadStagedPrintFont(stage, set, font));
    context.font = &font;
  }

  // The ink outside the symbol's box when its drawing stands at (x, y),
  // and the ink inside.
  void inkAround(qocItem& item, int& inside, int& outside) {
    qocLayoutColumn column;
    qocLayoutSymbol symbol(0, &column, &item);
    ASSERT_TRUE(symbol.measureGlyph(context, 0, 0));
    EXPECT_GT(symbol.left + symbol.right, 0);
    EXPECT_GT(symbol.top + symbol.bottom, 0);
    qoBitmap paper;
    ASSERT_TRUE(paper.create(400, 400));
    paper.clear(RGB(255, 255, 255));
    imgMusicGlyph drawing;
    item.drawInContext(drawing, context);
    const int x = 200, y = 200;
    drawing.drawAligned(&paper, x, y, &font, 0, 12, 12);
    inside = outside = 0;
    for (int py = 0; py < paper.height(); ++py) {
      for (int px = 0; px < paper.width(); ++px) {
        if (paper.getPixel(px, py) == RGB(255, 255, 255)) continue;
        // One pixel of edge for the filled outline's rounding.
        const bool in = px >= x - symbol.left - 1 && px <= x + symbol.right + 1 &&
                        py >= y - symbol.top - 1 && py <= y + symbol.bottom + 1;
        ++(in ? inside : outside);
      }
    }
  }

  qocNotationFontSet set;
  qocDrawFontVect font;
  qocPagePartRef context;
};

TEST_F(qocLayoutSymbolStagedTest, FermataBoxHoldsItsInk) {
  for (int row : {-6, 6}) {
    SCOPED_TRACE(row);
    qocItemFermata fermata;
    fermata.startRow = row;
    int inside = 0, outside = 0;
    inkAround(fermata, inside, outside);
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(qocLayoutSymbolStagedTest, DynamicsBoxHoldsItsInk) {
  qocItemDynamic dynamic;
  ASSERT_TRUE(dynamic.setProperty("text", "mf"));
  int inside = 0, outside = 0;
  inkAround(dynamic, inside, outside);
  EXPECT_GT(inside, 30);
  EXPECT_EQ(outside, 0);
}

}  // namespace
