/*
 * These tests follow a title block of four rows from its settings to drawn items. A block gets its
 * texts from setDefaults, then takes resolution, text sizes and row heights in that order, and is
 * drawn into an imgData whose text items are looked up by their text. The derived pixel values
 * stay in the rows, where height() and draw() pick them up. Some tests write those values by hand
 * to check the layout rules without measuring.
 */
#include "qocTitleBlock.h"

#include <gtest/gtest.h>

#include "imgData.h"
#include "imgItemText.h"
#include "qoBitmap.h"
#include "qocTitleText.h"

namespace {

// The three steps a block takes before it is drawn, on a measuring surface.
void titleBlockPrepare(qocTitleBlock& block, int dpi) {
  qoBitmap surface(8, 8);
  // The heights add up the pixel gaps from setResolution and the text sizes from measure, so
  // computeHeights comes last. The surface ends with this function; drawing later does not need
  // it.
  block.setResolution(dpi);
  block.measure(&surface, 1.0);
  block.computeHeights();
}

// The text items of a drawing whose text is the given one.
imgItemText* titleBlockDrawnText(imgData& drawing, const char* text) {
  for (int i = 0; i < drawing.items.count(); ++i) {
    // A drawing holds font items as well, and the cast gives null for those. The first match is
    // returned, and it still belongs to the drawing.
    imgItemText* item = dynamic_cast<imgItemText*>(drawing.items.get(i));
    if (item && item->text == text) return item;
  }
  return nullptr;
}

TEST(qocTitleBlock, NewBlockPlacesTheTitleRowCentredOnTop) {
  qocTitleBlock block;
  EXPECT_EQ(block.name.length(), 0);
  // Alignment 1 is left, 2 right and 4 centred. Placement 1 starts a row at the top of the block,
  // 2 below the title row.
  EXPECT_EQ(block.titleRow.alignment, 4);
  EXPECT_EQ(block.titleRow.verticalPlacement, 1);
  EXPECT_EQ(block.leftRow.alignment, 1);
  EXPECT_EQ(block.centreRow.alignment, 4);
  EXPECT_EQ(block.rightRow.alignment, 1);
  for (const qocTitleRow* row : {&block.leftRow, &block.centreRow, &block.rightRow}) {
    EXPECT_EQ(row->verticalPlacement, 2);
    EXPECT_EQ(row->gap.toDouble(), 2.0);
  }
  EXPECT_EQ(block.height(), 0);
}

TEST(qocTitleBlock, Defaults) {
  qocTitleBlock block;
  ASSERT_TRUE(block.setDefaults());
  EXPECT_EQ(block.name, "default");
  const struct {
    const qocTitleRow* row;
    const char* texts[2];
    int count;
    int points;
  } cases[] = {{&block.titleRow, {"タイトル", nullptr}, 1, 40},
               {&block.leftRow, {"作詞：", nullptr}, 1, 20},
               {&block.centreRow, {nullptr, nullptr}, 0, 0},
               {&block.rightRow, {"作曲：", "編曲："}, 2, 20}};
  for (const auto& c : cases) {
    // This has to stop the test on a mismatch, since the loop below dereferences textAt for each
    // expected text.
    ASSERT_EQ(c.row->count(), c.count);
    for (int i = 0; i < c.count; ++i) {
      const qocTitleText* text = c.row->textAt(i);
      EXPECT_EQ(text->text, c.texts[i]);
      EXPECT_EQ(text->font.face, "ＭＳ Ｐゴシック");
      EXPECT_EQ(text->font.points, c.points);
      EXPECT_EQ(text->font.weight, 0);
      EXPECT_EQ(text->font.italic, 0);
      EXPECT_EQ(text->font.charSet, 128);
    }
  }
  EXPECT_EQ(block.rightRow.alignment, 1);  // left-aligned to each other
}

TEST(qocTitleBlock, DefaultCreditsStandAtTheRightEdgeBelowTheTitle) {
  qocTitleBlock block;
  block.setDefaults();
  titleBlockPrepare(block, 96);
  ASSERT_GT(block.titleRow.heightPx, 0);
  EXPECT_EQ(block.rightRow.gapPx, 8);  // 2 mm at 96 dpi
  // The right row decides the height below the title: it has two texts and a gap, the left row one
  // text, and the centre row is empty.
  EXPECT_EQ(block.height(), block.titleRow.heightPx + block.rightRow.heightPx);

  imgData drawing;
  const int x = 20, y = 30, width = 600;
  ASSERT_TRUE(block.draw(&drawing, x, y, width, 1.0, 0x112233));
  imgItemText* title = titleBlockDrawnText(drawing, "タイトル");
  imgItemText* lyricist = titleBlockDrawnText(drawing, "作詞：");
  imgItemText* composer = titleBlockDrawnText(drawing, "作曲：");
  imgItemText* arranger = titleBlockDrawnText(drawing, "編曲：");
  ASSERT_TRUE(title && lyricist && composer && arranger);
  // An item's x and y are offset from the corner of its text box by leftExtent and topExtent.
  // Subtracting these gives the corner that the layout worked with.
  EXPECT_EQ(title->y - title->topExtent, y);
  EXPECT_EQ(title->x - title->leftExtent, x + (width - block.titleRow.widthPx) / 2);
  EXPECT_EQ(lyricist->x - lyricist->leftExtent, x);
  const int below = y + block.titleRow.heightPx;
  EXPECT_EQ(lyricist->y - lyricist->topExtent, below);
  EXPECT_EQ(composer->y - composer->topExtent, below);
  EXPECT_EQ(arranger->y - arranger->topExtent,
            below + block.rightRow.textAt(0)->size.height + 8);
  // Both credits start at one x, the row's right edge at the block's.
  EXPECT_EQ(composer->x - composer->leftExtent, arranger->x - arranger->leftExtent);
  // Two alignments meet here: the block puts the row's right edge at 20 + 600, while the row's own
  // alignment 1 makes its texts start at the row's left edge.
  EXPECT_EQ(composer->x - composer->leftExtent, x + width - block.rightRow.widthPx);
  EXPECT_FALSE(block.draw(nullptr, 0, 0, width, 1.0, 0));
}

TEST(qocTitleBlock, EmptyBlockHasHeightZero) {
  qocTitleBlock block;
  block.setDefaults();
  // clear() takes the texts but leaves the gap at 2 mm, which is why the empty title row comes out
  // at -8 and not 0.
  block.clear();
  titleBlockPrepare(block, 96);
  EXPECT_EQ(block.titleRow.heightPx, -8);  // top margin 0 minus one gap
  // A negative row height counts as 0 in the block's height.
  EXPECT_EQ(block.height(), 0);
  EXPECT_FALSE(block.measure(nullptr, 1.0));
}

TEST(qocTitleBlock, HeightTakesTheTallestRow) {
  // The result is the larger of the tallest row at the top and the title height plus the tallest
  // row below it. With 50, 30 below and 40 below it is 50 + 40 = 90; with 30 and 100 both beside
  // the title it is 100.
  const struct {
    int title, left, leftPlacement, right, rightPlacement, height;
  } cases[] = {
      {50, 30, 2, 0, 2, 80},    // below the title
      {50, 30, 1, 0, 2, 50},    // beside it
      {50, 30, 1, 100, 1, 100}, // a tall row beside the title
      {50, 30, 2, 40, 2, 90},
      {-8, 30, 2, -8, 2, 30},   // an empty title row counts 0, also below it
      {-8, -8, 2, -8, 1, 0},
  };
  for (const auto& c : cases) {
    qocTitleBlock block;
    block.titleRow.heightPx = c.title;
    block.leftRow.heightPx = c.left;
    block.leftRow.verticalPlacement = c.leftPlacement;
    // This is the height of an empty row with an 8 pixel gap, so the centre row never decides the
    // result.
    block.centreRow.heightPx = -8;
    block.rightRow.heightPx = c.right;
    block.rightRow.verticalPlacement = c.rightPlacement;
    EXPECT_EQ(block.height(), c.height) << c.title << " " << c.left << " " << c.right;
  }
}

TEST(qocTitleBlock, RowsBelowAnEmptyTitleStartAtTheTop) {
  qocTitleBlock block;
  block.setDefaults();
  block.titleRow.clearTexts();
  titleBlockPrepare(block, 96);
  imgData drawing;
  ASSERT_TRUE(block.draw(&drawing, 0, 40, 400, 1.0, 0));
  imgItemText* lyricist = titleBlockDrawnText(drawing, "作詞：");
  ASSERT_NE(lyricist, nullptr);
  // The empty title row has height -8. Added as it stands, it would lift the rows below it to 32,
  // above the top of the block.
  EXPECT_EQ(lyricist->y - lyricist->topExtent, 40);
  EXPECT_EQ(block.height(), block.rightRow.heightPx);
}

TEST(qocTitleBlock, AlignX) {
  qocTitleBlock block;
  const struct {
    int alignment, x;
  } cases[] = {{1, 10}, {2, 10 + 100 - 41}, {4, 10 + 59 / 2}, {0, 39}, {7, 39}};
  for (const auto& c : cases) EXPECT_EQ(block.alignX(10, 100, 41, c.alignment), c.x) << c.alignment;
}

TEST(qocTitleBlock, DisplayName) {
  qocTitleBlock block;
  // Only an empty name is replaced by this fixed label.
  EXPECT_EQ(block.displayName(), "ﾕｰｻﾞ設定");
  block.name = "楽譜A";
  EXPECT_EQ(block.displayName(), "楽譜A");
}

TEST(qocTitleBlock, ResetKeepsSideAlignmentsAndMargins) {
  qocTitleBlock block;
  block.setDefaults();
  block.titleRow.alignment = 1;
  block.titleRow.verticalPlacement = 2;
  block.titleRow.topMargin.parse("5");
  block.leftRow.alignment = 2;
  block.leftRow.verticalPlacement = 1;
  block.rightRow.alignment = 4;
  block.centreRow.alignment = 2;
  block.centreRow.gap.parse("3");
  // The title and centre rows get their alignment back, and the placements of the title and left
  // rows return to 1 and 2. The side rows keep alignments 2 and 4, which qocTitleRow::reset()
  // would put back to 1.
  EXPECT_TRUE(block.reset());
  EXPECT_EQ(block.name.length(), 0);
  EXPECT_EQ(block.titleRow.count() + block.leftRow.count() + block.rightRow.count(), 0);
  EXPECT_EQ(block.titleRow.alignment, 4);
  EXPECT_EQ(block.titleRow.verticalPlacement, 1);
  // The mantissa counts hundredths, so "5" is held as 500.
  EXPECT_EQ(block.titleRow.topMargin.mantissa, 500);
  EXPECT_EQ(block.leftRow.alignment, 2);
  EXPECT_EQ(block.leftRow.verticalPlacement, 2);
  EXPECT_EQ(block.rightRow.alignment, 4);
  EXPECT_EQ(block.centreRow.alignment, 4);
  EXPECT_EQ(block.centreRow.gap.mantissa, 300);
}

TEST(qocTitleBlock, CopyIsDeep) {
  qocTitleBlock source;
  source.setDefaults();
  source.rightRow.alignment = 2;
  // A derived value set by hand shows that the clone takes it over without being measured again.
  source.rightRow.heightPx = 33;
  qocTitleBlock* copy = source.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "default");
  ASSERT_EQ(copy->rightRow.count(), 2);
  // Each block has text objects of its own, so clearing a row of the copy further down leaves the
  // source's row intact.
  EXPECT_NE(copy->rightRow.textAt(1), source.rightRow.textAt(1));
  EXPECT_EQ(copy->rightRow.textAt(1)->text, "編曲：");
  EXPECT_EQ(copy->rightRow.alignment, 2);
  EXPECT_EQ(copy->rightRow.heightPx, 33);
  EXPECT_EQ(copy->titleRow.textAt(0)->font.points, 40);
  copy->leftRow.clearTexts();
  EXPECT_EQ(source.leftRow.count(), 1);
  delete copy;
}

}  // namespace
