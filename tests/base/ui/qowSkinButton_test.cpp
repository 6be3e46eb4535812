/*
 * Draws a letter cell and three kinds of button into a SkinDraw, which records drawing steps as
 * text, and compares the whole list in order, so an extra, missing or moved step fails. Colours
 * are expected by SkinStyle field number, since that style gives its fields distinct colours. A
 * SkinDraw keeps adding to its list, so a second drawing needs a new or cleared one. The lamp
 * button is also pressed and released to tie its value to the face it shows.
 */
#include "qowSkinButton.h"

#include <gtest/gtest.h>

#include "qoTextScan.h"
#include "qowSkinTestUtil.h"

using namespace skinctl;

namespace {

// Expected colours go through the same formatter as the log, so the two texts agree whatever the
// byte order.
std::string hexName(unsigned long c) { return SkinStyle::name((COLORREF)c); }

TEST(qowSkinLetterCell, LabelsCountInColumnLetters) {
  const struct {
    int index;
    const char* text;
  } cases[] = {{0, "a"}, {1, "b"}, {25, "z"}, {26, "1a"}, {51, "1z"}, {52, "2a"}, {700, "26y"}};
  // The letter is index % 26 and the number before it index / 26, left out when 0: 700 = 26 x 26 +
  // 24 gives 26 and y.
  for (const auto& c : cases) {
    EXPECT_STREQ(qowSkinLetterCell::label(c.index).text(), c.text) << c.index;
  }
}

TEST(qowSkinLetterCell, DrawsGripSquareGlowAndLabel) {
  SkinStyle style;
  qowSkinLetterCell cell;
  EXPECT_EQ(cell.kind, 35);
  cell.setOwner(&style);
  cell.index = 27;
  cell.selected = true;
  cell.glow = 1.0;
  SkinDraw log;
  cell.drawAt(&log, 10, 20, 60, 30);
  // Three dotted lines of 6 dots: 18 pixels from x 14 (strip 10..24).
  ASSERT_EQ(log.pixels.size(), 18u);
  // Pixels are kept apart from calls, so the list compared below says nothing of the grip; the
  // count and the two end dots stand for it.
  EXPECT_EQ(log.pixels.front(), std::make_pair(14, 29));
  EXPECT_EQ(log.pixels.back(), std::make_pair(18, 39));
  // Square 22 at x 24, centred: y 24.
  EXPECT_EQ(log.calls,
            (Calls{"fill 25 25 20 20 " + hexName(RGB(127, 255, 63)) + " 2",
                   "rect 24 24 22 22 " + hexName(colorAddClamped(SkinStyle::field(41), 50)),
                   "wrap 25 24 22 22 '1b' " + hexName(SkinStyle::field(7)) + " 4 4"}));
  cell.reset();
  EXPECT_EQ(cell.index, 0);
  EXPECT_FALSE(cell.selected);
}

TEST(qowSkinButton, OnFaceGlowFrameAndCaption) {
  SkinStyle style;
  qowSkinButton b;
  EXPECT_EQ(b.kind, 34);
  EXPECT_EQ(b.textMargin, 4);
  b.setOwner(&style);
  b.caption = "Go";
  SkinDraw off;
  b.drawAt(&off, 0, 0, 100, 40);
  EXPECT_EQ(off.calls,
            (Calls{"roundRect 4 4 92 32 " + hexName(colorAddClamped(SkinStyle::field(1), 50)),
                   "wrap 8 4 84 32 'Go' " + hexName(SkinStyle::field(7)) + " 4 4"}));
  b.on = true;
  b.glow = 0.5;  // m = 127
  SkinDraw on;
  b.drawAt(&on, 0, 0, 100, 40);
  // The glow lies over the face colour, one pixel inside the outline. At m = 127 its channels are
  // m / 4 = 31, m / 2 = 63 and m.
  EXPECT_EQ(on.calls,
            (Calls{"fill 5 5 90 30 " + hexName(SkinStyle::field(41)) + " 0",
                   "fill 5 5 90 30 " + hexName(RGB(31, 63, 127)) + " 2",
                   "roundRect 4 4 92 32 " + hexName(colorAddClamped(SkinStyle::field(41), 50)),
                   "wrap 8 4 84 32 'Go' " + hexName(SkinStyle::field(7)) + " 4 4"}));
}

TEST(qowSkinButton, PanelFaceLeavesAnEmptyCaptionOut) {
  SkinStyle style;
  qowSkinButton b;
  b.setOwner(&style);
  SkinDraw log;
  b.drawPanelFace(&log, 0, 0, 50, 20, qoStr(""));
  EXPECT_EQ(log.calls, (Calls{"fill 0 0 50 20 " + hexName(SkinStyle::field(1)) + " 0",
                              "rect 0 0 50 20 " + hexName(SkinStyle::field(12)),
                              "fill 1 1 48 18 " + hexName(SkinStyle::field(11)) + " 0",
                              "fill 2 2 46 8 1E1E1E 1"}));
  SkinDraw left;
  // The text loses textMargin at both sides: 50 - 2 x 4 = 42.
  b.drawCaption(&left, 0, 0, 50, 20, qoStr("x"), 1, SkinStyle::field(14));
  EXPECT_EQ(left.calls, (Calls{"wrap 4 0 42 20 'x' " + hexName(SkinStyle::field(14)) + " 1 4"}));
}

TEST(qowSkinLampButton, PressedFaceIconAndLamp) {
  SkinFixture fx;
  SkinStyle style;
  SkinDraw log;
  fx.put(style, 35, 40, 20, &log);
  fx.put(style, 36, 8, 8, &log);
  fx.put(style, 37, 6, 4, &log);
  qowSkinLampButton b;
  EXPECT_EQ(b.kind, 46);
  EXPECT_EQ(b.owner, &fx.skin->darkStyle);
  b.setOwner(&style);
  b.setBounds(10, 10, 60, 30);
  b.drawOwn(&log, 10, 0);
  // Button 40 x 10 centred in (0, 10, 60, 30): (10, 20), lower half.
  EXPECT_EQ(log.calls, (Calls{"part p35 10 20 from 0 10 40x10 mode 100 100 0",
                              "blit p36 12 22 0 100 000000"}));
  qoCtrlEvent e;
  EXPECT_EQ(b.onMouseDown(&e), 1);
  EXPECT_EQ(b.value(), 1);
  // Only the calls are cleared, because the picture names used in the expected text live in this
  // same log.
  log.calls.clear();
  b.drawOwn(&log, 10, 0);
  EXPECT_EQ(log.calls, (Calls{"part p35 10 20 from 0 0 40x10 mode 100 100 0",
                              "blit p36 17 22 0 100 000000", "blit p37 30 24 2 100 000000"}));
  EXPECT_EQ(b.onMouseUp(&e), 1);
  EXPECT_EQ(b.value(), 0);
  b.setDisabled(true);
  EXPECT_EQ(b.onMouseDown(&e), 0);
  EXPECT_EQ(b.value(), 0);
}

TEST(qowSkinBlankButton, CentredSquareFaceWithoutCaption) {
  SkinStyle style;
  qowSkinBlankButton b;
  EXPECT_EQ(b.kind, 52);
  b.setOwner(&style);
  SkinDraw log;
  b.drawAt(&log, 0, 0, 40, 30);
  EXPECT_EQ(log.calls, (Calls{"keybox 10 5 20 20 '' " + hexName(SkinStyle::field(30)) + " 0 0"}));
}

}  // namespace
