/*
 * Exercises a drawing made of items: how it grows the box around them and its origin, places that
 * box by alignment codes, and hit-tests, copies, scales, merges and clears what it holds. Most
 * cases build a fresh drawing, add items with chosen coordinates, then read either the fields of
 * the stored items or the pixels painted on a white bitmap. A logging item and a font with
 * computed metrics take the place of real content, so the expected numbers can be worked out by
 * hand. Bitmaps must be cleared to white before drawing, since ink means any other colour.
 */
#include "imgData.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "imgItem.h"
#include "imgItemFont.h"
#include "imgItemGlyph.h"
#include "imgItemLine.h"
#include "imgItemPoly.h"
#include "imgItemRect.h"
#include "imgItemText.h"
#include "imgMusicGlyph.h"
#include "qoBitmap.h"
#include "qoFontDesc.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontBase.h"

namespace {

// Remembers the origin it was drawn at.
class OriginMark : public imgItem {
public:
  // The vector belongs to the test and has to outlive every draw call; the item just keeps the
  // pointer.
  explicit OriginMark(std::vector<std::pair<int, int>>* log) : log(log) {}
  bool draw(qoDraw*, int x, int y, qocDrawFontBase*, int, imgData&) override {
    log->push_back({x, y});
    return true;
  }
  std::vector<std::pair<int, int>>* log;
};

// Glyph c: a cell (c % 10) + 4 wide and 8 high inside an image 2 pixels
// wider on each side, 12 high; unit width 4. The curve controls are the
// base's.
class imgDataTestFont : public qocDrawFontBase {
public:
  // The table has 353 entries, so codes 0 to 352 are inside it and the 400 used further down is
  // not.
  imgDataTestFont() { resize(353); }
  int unitWidth() override { return 4; }
  int unitHeight() override { return 4; }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    // Neighbouring codes differ in width, so a wrongly mapped code also shows up as a shifted
    // position: code 2 is 6 wide, code 127 is 11.
    glyph->boxWidth = glyph->glyphIndex % 10 + 4;
    glyph->boxHeight = 8;
    glyph->boxLeft = 2;
    glyph->boxTop = 2;
    glyph->mapWidth = glyph->boxWidth + 4;
    glyph->mapHeight = 12;
    // The extents are worked out from the fields above, so this call has to come last.
    return glyph->computeExtents();
  }
};

bool imgDataInk(qoBitmap& b, int x, int y) { return b.getPixel(x, y) != 0xFFFFFF; }

TEST(imgData, BoxAlwaysHoldsTheOrigin) {
  imgData empty;
  EXPECT_EQ(empty.size.width, 0);
  EXPECT_EQ(empty.size.height, 0);
  EXPECT_EQ(empty.leftExtent + empty.rightExtent + empty.topExtent + empty.bottomExtent, 0);
  const struct {
    int x1, y1, x2, y2, left, right, top, bottom;
  } cases[] = {{10, 20, 10, 20, 0, 10, 0, 20}, {-5, -3, 4, 6, 5, 4, 3, 6}};
  for (const auto& c : cases) {
    imgData d;
    ASSERT_NE(d.addLine(c.x1, c.y1, c.x2, c.y2, 0, 0), nullptr);
    EXPECT_EQ(d.leftExtent, c.left);
    EXPECT_EQ(d.rightExtent, c.right);
    EXPECT_EQ(d.topExtent, c.top);
    EXPECT_EQ(d.bottomExtent, c.bottom);
    EXPECT_EQ(d.size.width, c.left + c.right);
    EXPECT_EQ(d.size.height, c.top + c.bottom);
  }
}

TEST(imgData, DrawingPlacesTheBoxByTheCodes) {
  std::vector<std::pair<int, int>> log;
  imgData d;
  d.addLine(-5, -3, 4, 6, 0, 0);
  d.items.append(new OriginMark(&log));
  // Codes 1 and 5 put the box's left and top edges at the point. The origin lies 5 right of and 3
  // below that corner, so the mark logs 100 + 5 and 50 + 3, while the returned offset is that of
  // the corner, 0.
  qoPoint offset = d.drawAligned(nullptr, 100, 50, nullptr, 0, 1, 5);
  EXPECT_EQ(offset.x, 0);
  EXPECT_EQ(offset.y, 0);
  d.drawAligned(nullptr, 100, 50, nullptr, 0, 12, 12);
  // Code 2 puts the right edge at the point: the width 9 moves the corner by -9, and the origin
  // lands at 100 - 9 + 5 = 96.
  offset = d.draw(nullptr, 100, 50, 0, 0, nullptr, 0, 2, 5);
  EXPECT_EQ(offset.x, -9);
  EXPECT_EQ(offset.y, 0);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], std::make_pair(105, 53));  // the box's top-left at (100, 50)
  EXPECT_EQ(log[1], std::make_pair(100, 50));  // the origin there
  EXPECT_EQ(log[2], std::make_pair(96, 53));
  // A half of an odd width is truncated toward zero.
  imgData seven;
  seven.addLine(0, 0, 7, 0, 0, 0);
  // Centring moves the box by -7 / 2, which is -3 and not -4.
  EXPECT_EQ(seven.alignOffset(0, 0, 0, 0, 4, 4).x, -3);
  // In an area of 20 x 10, right alignment leaves 20 - 7 = 13. The line has no height, so bottom
  // alignment leaves the full 10.
  EXPECT_EQ(seven.alignOffset(0, 0, 20, 10, 2, 6).x, 13);
  EXPECT_EQ(seven.alignOffset(0, 0, 20, 10, 2, 6).y, 10);
}

TEST(imgData, DashedLineIsSolidWhenFewerThanTwoDashesFit) {
  const struct {
    int length, dash, gap;
    bool dashed;
  } cases[] = {{50, 5, 5, true}, {25, 5, 5, true}, {15, 5, 5, false}, {19, 5, 5, false},
               {20, 5, 5, false},
               // No period to divide by: solid instead of a division by 0.
               {50, 0, 0, false}, {50, 3, -3, false}};
  qoSize pen;
  pen.set(1, 1);
  for (const auto& c : cases) {
    imgData d;
    // Whether to dash is decided here, when the line is added. With dash 5 and gap 5, lengths up
    // to 20 come out solid and 25 comes out dashed.
    imgItemLine* line = d.addDashedLine(0, 0, c.length, 0, pen, c.dash, c.gap);
    ASSERT_NE(line, nullptr);
    // A solid line is stored with gap length 0, so the gap alone tells the two outcomes apart.
    EXPECT_EQ(line->gapLength != 0, c.dashed) << c.length << " " << c.dash;
    EXPECT_FALSE(line->solidWhenShort);
  }
}

TEST(imgData, WideSolidLineIsOneRectangle) {
  qoBitmap b(60, 40);
  b.clear(0xFFFFFF);
  imgData d;
  qoSize pen;
  pen.set(5, 5);
  // The ends differ by 3 in y, yet with a pen this wide the ink is one upright rectangle, not a
  // slanted band.
  imgItemLine* line = d.addLine(0, 0, 20, 3, pen, 0, 0, false);
  ASSERT_NE(line, nullptr);
  // At origin (10, 10): the rectangle (-2, -2, 24, 4) becomes x 8..31, y 8..11.
  line->draw(&b, 10, 10, nullptr, 0, d);
  // Two opposite corners must be inked, and the pixel just outside each of the four sides must
  // not.
  EXPECT_TRUE(imgDataInk(b, 8, 8));
  EXPECT_TRUE(imgDataInk(b, 31, 11));
  EXPECT_FALSE(imgDataInk(b, 7, 9));
  EXPECT_FALSE(imgDataInk(b, 32, 9));
  EXPECT_FALSE(imgDataInk(b, 20, 12));
  EXPECT_FALSE(imgDataInk(b, 20, 7));
}

TEST(imgData, WideDashedLineSolidOnlyWhenShortAndFlagged) {
  // Pen 3 x 3: cells of 3 pixels; dash 2, gap 1 cells; 15 pixels is five
  // cells, one whole period and a part.
  const struct {
    bool solidWhenShort;
    int x;
    bool ink;
  } cases[] = {{true, 9, true},  {true, 16, true},   {true, 23, true},  {true, 24, false},
               {false, 9, true}, {false, 14, true},  {false, 15, false}, {false, 18, false},
               {false, 19, true}, {false, 24, true}, {false, 25, false}};
  qoSize pen;
  pen.set(3, 3);
  // With the flag the line is one block over x 9 to 23. Without it there are two dashes of 2 x 3 =
  // 6 pixels, x 9 to 14 and 19 to 24, so the two forms end one column apart.
  for (const auto& c : cases) {
    qoBitmap b(60, 30);
    b.clear(0xFFFFFF);
    imgData d;
    imgItemLine* line = d.addLine(0, 0, 15, 0, pen, 2, 1, c.solidWhenShort);
    ASSERT_NE(line, nullptr);
    line->draw(&b, 10, 10, nullptr, 0, d);
    EXPECT_EQ(imgDataInk(b, c.x, 10), c.ink) << c.solidWhenShort << " x " << c.x;
  }
  // Backwards the same line runs from its first end to the left.
  qoBitmap b(60, 30);
  b.clear(0xFFFFFF);
  imgData d;
  // The dash pattern starts at the first point given, not at the leftmost one, so swapping the
  // ends moves the gap.
  imgItemLine* back = d.addLine(15, 0, 0, 0, pen, 2, 1, false);
  back->draw(&b, 10, 10, nullptr, 0, d);
  // First dash x 20..25, then the last part 10..15.
  EXPECT_TRUE(imgDataInk(b, 25, 10));
  EXPECT_TRUE(imgDataInk(b, 20, 10));
  EXPECT_FALSE(imgDataInk(b, 18, 10));
  EXPECT_TRUE(imgDataInk(b, 12, 10));
  EXPECT_FALSE(imgDataInk(b, 26, 10));
}

TEST(imgData, RectangleFramesAndMarkers) {
  qoBitmap b(60, 60);
  b.clear(0xFFFFFF);
  imgData d;
  // A dashed frame: dashes of 2 from each corner, clockwise.
  imgItemRect* dashed = d.addRect(5, 5, 11, 11, 1, 2, 2);
  ASSERT_NE(dashed, nullptr);
  // Corners are inclusive: 5 + 11 - 1 = 15.
  EXPECT_EQ(dashed->cornerX2, 15);
  dashed->draw(&b, 0, 0, nullptr, 0, d);
  EXPECT_TRUE(imgDataInk(b, 5, 5));
  EXPECT_TRUE(imgDataInk(b, 6, 5));
  EXPECT_FALSE(imgDataInk(b, 7, 5));
  // The pattern starts afresh at the corner (15, 5), so the right side has ink at y 5 and 6 and
  // its gap begins at 7.
  EXPECT_TRUE(imgDataInk(b, 15, 6));
  EXPECT_FALSE(imgDataInk(b, 15, 7));
  EXPECT_FALSE(imgDataInk(b, 10, 10));
  // Frame width 3 and no gap: the wide frame and the one-pixel frame.
  imgItemRect* wide = d.addRect(30, 30, 20, 20, 3, 0, 0);
  wide->draw(&b, 0, 0, nullptr, 0, d);
  // Columns 30 and 31 on the left side are frame, while the middle of the rectangle stays
  // unpainted.
  EXPECT_TRUE(imgDataInk(b, 30, 40));
  EXPECT_TRUE(imgDataInk(b, 31, 40));
  EXPECT_FALSE(imgDataInk(b, 40, 40));
  // An unfilled marker at (10, 40): a one-pixel frame from (7, 37) to (13, 43).
  imgData m;
  EXPECT_TRUE(m.addMarker(10, 40, false));
  // addMarker reports only success, so the item is fetched from the list. The cast gives null for
  // another type, hence the check before the fields are read.
  imgItemRect* marker = dynamic_cast<imgItemRect*>(m.items.get(0));
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->filled);
  EXPECT_EQ(marker->cornerX1, 7);
  EXPECT_EQ(marker->cornerY1, 37);
  EXPECT_EQ(marker->cornerX2, 13);
  EXPECT_EQ(marker->cornerY2, 43);
  m.addMarker(20, 40, true);
  // Code 12 in both directions puts the drawing's origin at (0, 0), so item coordinates can be
  // read directly as pixel positions.
  m.drawAligned(&b, 0, 0, nullptr, 0, 12, 12);
  EXPECT_TRUE(imgDataInk(b, 7, 37));
  EXPECT_TRUE(imgDataInk(b, 13, 43));
  EXPECT_FALSE(imgDataInk(b, 10, 40));
  EXPECT_FALSE(imgDataInk(b, 14, 44));
  EXPECT_TRUE(imgDataInk(b, 20, 40));
}

TEST(imgData, GlyphExtentsFromInkAndCell) {
  imgDataTestFont font;
  // Glyph 2: cell 6 x 8 (halves 3, 3 and 4, 4) 2 pixels inside a 10 x 12 image.
  const struct {
    int h, v, x, y;
  } cases[] = {{4, 4, 100, 50}, {1, 5, 105, 56}, {2, 6, 95, 44},
               {7, 10, 103, 54}, {8, 11, 97, 46}};
  // Codes 1, 2, 5 and 6 align the edges of the image; 7, 8, 10 and 11 align those of the cell.
  // Left alignment at 100 therefore puts the centre at 100 + 5 = 105 by image but at 100 + 3 = 103
  // by cell.
  for (const auto& c : cases) {
    imgData d;
    imgItemGlyph* g = d.addGlyph(100, 50, &font, 2, c.h, c.v, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->leftExtent, 5);
    EXPECT_EQ(g->rightExtent, 5);
    EXPECT_EQ(g->cellLeft, 3);
    EXPECT_EQ(g->x, c.x) << c.h;
    EXPECT_EQ(g->y, c.y) << c.v;
    EXPECT_EQ(d.boxMin.x, c.x - 5 < 0 ? c.x - 5 : 0);
    // The box follows the image and cellMax the cell: with the centre at 105 they reach 110 and
    // 108.
    EXPECT_EQ(d.boxMax.x, c.x + 5);
    EXPECT_EQ(d.cellMax.x, c.x + 3);
    EXPECT_EQ(d.cellMax.y, c.y + 4);
  }
  imgData half;
  // The last argument is a percentage, and 0 in the calls above means full size. At 50 the halves
  // are truncated: 5 becomes 2, 6 becomes 3 and the cell's 3 becomes 1.
  imgItemGlyph* g = half.addGlyph(0, 0, &font, 2, 4, 4, 50);
  EXPECT_EQ(g->leftExtent, 2);
  EXPECT_EQ(g->bottomExtent, 3);
  EXPECT_EQ(g->cellLeft, 1);
  // A code outside the table adds the font's empty glyph: no extent, no ink.
  imgItemGlyph* none = half.addGlyph(0, 0, &font, 400, 4, 4, 0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->leftExtent, 0);
  EXPECT_EQ(none->rightExtent, 0);
}

TEST(imgData, LettersMapBothCasesDigitsAndFullStop) {
  imgDataTestFont font;
  imgData d;
  // Letters from 100, digits from 200; "#" and a Shift-JIS lead byte add nothing.
  int end = d.addLetters(10, 0, "Ab. 1#\x82", &font, 100, 200, 1, 4);
  ASSERT_EQ(d.items.count(), 4);
  // A and b count from 100 whatever their case, the full stop is 100 + 27, and the digit 1 is 200
  // + 1.
  const int codes[] = {100, 101, 127, 201};
  // Cell widths: 4, 5, 11 and 5; the space two unit widths (8).
  const int lefts[] = {10, 14, 19, 38};
  for (int i = 0; i < 4; ++i) {
    imgItemGlyph* g = dynamic_cast<imgItemGlyph*>(d.items.get(i));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->glyph->glyphIndex, codes[i]);
    // Letters advance by cell, so the left edge of the cell is compared, not that of the wider
    // image.
    EXPECT_EQ(g->x - g->cellLeft, lefts[i]);
  }
  EXPECT_EQ(end, 43);
  // Measuring agrees with adding: 4 + 5 + 11 + 8 + 5 = 33, the same as 43 - 10. The height is that
  // of the image, 12, not of the cell, 8.
  qoSize size = d.measureLetters("Ab. 1#", &font, 100, 200);
  EXPECT_EQ(size.width, 33);
  EXPECT_EQ(size.height, 12);
  imgData right;
  // Code 2 makes the run end at the given x, so the returned end is the 50 passed in.
  EXPECT_EQ(right.addLetters(50, 0, "Ab", &font, 100, 200, 2, 4), 50);
}

TEST(imgData, DigitsAdvanceByTheirCells) {
  imgDataTestFont font;
  imgData d;
  // Digits count from code 30, so 1 and 2 are glyphs 31 and 32; the minus sign adds no width.
  qoSize size = d.measureDigits("1-2", &font, 30);  // cells 5 and 6
  EXPECT_EQ(size.width, 11);
  EXPECT_EQ(size.height, 12);
  d.addDigits(100, 0, "12", &font, 30, 4, 4);
  ASSERT_EQ(d.items.count(), 2);
  imgItemGlyph* first = static_cast<imgItemGlyph*>(d.items.get(0));
  // Centring the 11 pixels on 100 starts the run at 100 - 5 = 95. Here that is the left edge of
  // the first image, unlike the letters above, which line up by cell.
  EXPECT_EQ(first->x - first->leftExtent, 95);  // left edge of the image
}

TEST(imgData, HitTestingWithinTwoOfHittableItems) {
  imgData d;
  d.addFilledRect(0, 0, 5, 5);  // corners (0, 0) and (4, 4)
  const struct {
    int px, py;
    bool hit;
  } cases[] = {{2, 2, true}, {6, 2, true}, {7, 2, false}, {-2, -2, true}, {-3, 2, false}};
  // The margin of 2 stretches the corners 0 and 4 to -2 and 6, so 6 still hits while 7 and -3
  // miss.
  for (const auto& c : cases)
    EXPECT_EQ(d.hitTest(0, 0, c.px, c.py, 12, 12), c.hit) << c.px << "," << c.py;
  // Placed by codes 1, 5 at (100, 100): the same box there.
  EXPECT_TRUE(d.hitTest(100, 100, 106, 102, 1, 5));
  // Not hittable: font items and items added while the flag is off.
  imgData h;
  h.addFont("Arial", 10, 0, 0, 0);
  // setHittable returns the previous state: true for a new drawing, then false on the second call.
  EXPECT_TRUE(h.setHittable(false));
  h.addFilledRect(20, 0, 5, 5);
  EXPECT_FALSE(h.setHittable(true));
  EXPECT_FALSE(h.hitTest(0, 0, 0, 0, 12, 12));
  // The flag is on again by now, yet the rectangle is missed: what counts is the state at the time
  // the item was added.
  EXPECT_FALSE(h.hitTest(0, 0, 22, 2, 12, 12));
  // A line hits within its band; an axis-parallel one too.
  imgData l;
  l.addLine(0, 0, 20, 0, 0, 0);
  // The line's own box has no height, so without a margin around it a point at y 1 could not hit.
  EXPECT_TRUE(l.hitTest(0, 0, 10, 1, 12, 12));
  EXPECT_FALSE(l.hitTest(0, 0, 10, 4, 12, 12));
  imgData t;
  t.addThickLine(0, 0, 0, 20, 5);
  EXPECT_TRUE(t.hitTest(0, 0, 1, 10, 12, 12));
  EXPECT_FALSE(t.hitTest(0, 0, 6, 10, 12, 12));
}

TEST(imgData, CopiesKeepEveryFieldAndScaledCopiesScaleItems) {
  imgData d;
  d.addFont("Arial", 10, 0, 0, 0);
  qoSize pen;
  pen.set(3, 1);
  d.addLine(11, 0, 5, 5, pen, 4, 2, true);
  // The clone is a separate object that the caller has to delete. Items keep their order, so the
  // line is again at index 1, after the font.
  imgData* copy = d.clone();
  ASSERT_NE(copy, nullptr);
  imgItemLine* line = dynamic_cast<imgItemLine*>(copy->items.get(1));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->pen.width, 3);
  EXPECT_EQ(line->dashLength, 4);
  EXPECT_EQ(line->gapLength, 2);
  EXPECT_TRUE(line->solidWhenShort);
  EXPECT_EQ(copy->rightExtent, 11);
  delete copy;

  imgData scaled;
  // Both factors are 2, so coordinates, pen and font size all double: 11 to 22, 3 to 6 and 10
  // points to 20.
  EXPECT_TRUE(d.scaleInto(scaled, 2.0, 2.0));
  imgItemLine* big = dynamic_cast<imgItemLine*>(scaled.items.get(1));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->x1, 22);
  EXPECT_EQ(big->y2, 10);
  EXPECT_EQ(big->cornerX1, 22);
  EXPECT_EQ(big->pen.width, 6);
  EXPECT_EQ(scaled.rightExtent, 11);  // the box stays the source's
  EXPECT_EQ(dynamic_cast<imgItemFont*>(scaled.items.get(0))->font.points, 20);
  EXPECT_FALSE(d.scaleInto(scaled, 0.0, 2.0) && scaled.items.count() != 0);
  // The target held two items from the earlier call, so a count of 0 shows that a zero factor also
  // empties it, whichever result it returns.
  EXPECT_EQ(scaled.items.count(), 0);
}

TEST(imgData, MergedDrawingIsMovedClones) {
  imgData part;
  part.addLine(-2, -1, 3, 4, 0, 0);
  imgData d;
  EXPECT_TRUE(d.addDrawing(10, 10, part, 1, 6));  // left edge at 10, bottom at 10
  ASSERT_EQ(d.items.count(), 1);
  EXPECT_EQ(part.items.count(), 1);
  imgItemLine* line = dynamic_cast<imgItemLine*>(d.items.get(0));
  // The part's box runs from (-2, -1) to (3, 4). Putting its left edge and its bottom at 10 moves
  // it by 10 + 2 = 12 across and 10 - 4 = 6 down, so x1 is 10, x2 is 15 and y2 is 10.
  EXPECT_EQ(line->x1, 10);
  EXPECT_EQ(line->y2, 10);
  EXPECT_EQ(d.boxMax.x, 15);
  // The moved line starts at y 5, but the box still reaches up to the origin.
  EXPECT_EQ(d.boxMin.y, 0);
}

TEST(imgData, TextBeforeAFontAndPolygonsWithoutPoints) {
  imgData d;
  // No font item comes before this text, so it has no size and its corners fall together on the
  // given point.
  imgItemText* text = d.addText(7, 9, "abc", 1, 5);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->leftExtent + text->rightExtent + text->topExtent + text->bottomExtent, 0);
  EXPECT_EQ(text->cornerX1, 7);
  EXPECT_EQ(text->cornerY2, 9);
  imgItemPoly* empty = d.addPolygon(20, 30, nullptr, 0, 1);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->cornerX1, 20);
  EXPECT_EQ(empty->cornerY1, 30);
  EXPECT_EQ(empty->cornerX2, 20);
  EXPECT_EQ(empty->cornerY2, 30);
  // Drawing a polygon without points draws nothing (and does not read one).
  qoBitmap b(40, 40);
  b.clear(0xFFFFFF);
  d.drawAligned(&b, 0, 0, nullptr, 0, 12, 12);
  // The text without a font is in this drawing too, so a count of 0 covers both items.
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ink += imgDataInk(b, x, y);
  EXPECT_EQ(ink, 0);
  // One with points fills them, whatever the flag.
  const int tri[] = {0, 0, 10, 0, 0, 10};
  imgData p;
  imgItemPoly* poly = p.addPolygon(5, 5, tri, 3, 0);
  EXPECT_EQ(poly->cornerX2, 15);
  p.drawAligned(&b, 0, 0, nullptr, 0, 12, 12);
  // The points are relative to (5, 5). Pixel (7, 7) is 2 + 2 = 4 along the axes and inside the
  // slanted side, where the sum is 10; (14, 14) gives 18 and lies outside.
  EXPECT_TRUE(imgDataInk(b, 7, 7));
  EXPECT_FALSE(imgDataInk(b, 14, 14));
}

TEST(imgData, ClippedDrawingShowsOnlyTheClipColumns) {
  qoBitmap b(60, 20);
  b.clear(0xFFFFFF);
  imgData d;
  d.addFilledRect(0, 0, 40, 6);
  // The rectangle is 40 columns wide, but just the five clip columns from 10, that is 10 to 14,
  // receive ink.
  EXPECT_TRUE(d.drawClipped(&b, 10, 5, 0, 2, nullptr, 0x0000FF, 1, 5));
  EXPECT_FALSE(imgDataInk(b, 9, 4));
  EXPECT_EQ(b.getPixel(10, 4), 0x0000FFu);
  EXPECT_EQ(b.getPixel(14, 4), 0x0000FFu);
  EXPECT_FALSE(imgDataInk(b, 15, 4));
}

TEST(imgData, ClearKeepsTheHittableFlag) {
  imgData d;
  d.setHittable(false);
  d.addFont("Arial", 10, 0, 0, 0);
  // This gives the box a size on both sides of the origin, so the zero width after clearing shows
  // that the box was reset along with the items.
  d.addFilledRect(-3, -3, 9, 9);
  EXPECT_TRUE(d.clear());
  EXPECT_EQ(d.items.count(), 0);
  EXPECT_EQ(d.currentFont, nullptr);
  EXPECT_EQ(d.size.width, 0);
  EXPECT_FALSE(d.hittable);
}

TEST(imgData, DynamicsLettersBecomeGlyphsCellAfterCell) {
  imgDataTestFont font;
  imgMusicGlyph d;
  // f m p s z i n r are 86..93; cells 10, 11, 12 wide ...
  EXPECT_EQ(d.addDynamics(10, 3, "mf-", &font, 1, 11), 10 + 11 + 10);
  // The minus sign is not one of the known letters, so it adds neither an item nor any width.
  ASSERT_EQ(d.items.count(), 2);
  imgItemGlyph* m = dynamic_cast<imgItemGlyph*>(d.items.get(0));
  EXPECT_EQ(m->glyph->glyphIndex, 87);
  EXPECT_EQ(m->x - m->leftExtent, 10);
  imgData none;
  // Without a font nothing can be placed, and the start x comes back unchanged.
  EXPECT_EQ(none.addDynamics(10, 3, "mf", nullptr, 1, 11), 10);
}

TEST(imgData, SlurCurveIsTenLinesWithMarkersWhenHighlighted) {
  imgDataTestFont font;
  const double a[2] = {2.0, -2.0}, b[2] = {-2.0, -2.0};
  const struct {
    unsigned char highlight, atStart, atEnd;
    int markers;
  } cases[] = {{0, 1, 1, 0}, {1, 1, 1, 4}, {1, 1, 0, 2}, {1, 0, 1, 2}};
  // Highlighting adds two markers for each end that is switched on, so both ends give 4 and one
  // end gives 2. Without it the end flags have no effect.
  for (const auto& c : cases) {
    imgData d;
    EXPECT_TRUE(d.addSlurCurve(0, 0, 80, 8, a, b, c.highlight, c.atStart, c.atEnd, &font));
    int lines = 0, markers = 0;
    for (int i = 0; i < d.items.count(); ++i) {
      if (dynamic_cast<imgItemRect*>(d.items.get(i))) ++markers;
      if (dynamic_cast<imgItemLine*>(d.items.get(i))) ++lines;
    }
    EXPECT_EQ(lines, 10);
    EXPECT_EQ(markers, c.markers);
  }
}

}  // namespace
