/*
 * Checks the record of print settings: its defaults, the setters that work by code number,
 * copying, and the rules applied while bars and systems are laid out. The record holds settings
 * next to run-time values; assign resets the target, copies settings and derives resolution and
 * printer DPI from the staff height. For bar numbers, the calls for one bar are resetRestSpan,
 * noteRestSpan and then advanceBarNumber. For the bars in a system, beginSystemRules sets the
 * starting count and bar items then override it.
 */
#include "qocPrintLayout.h"

#include <gtest/gtest.h>

#include "qocItemPrRest.h"
#include "qocItemPrUnits.h"
#include "qocItemVolta.h"
#include "qocTitleText.h"

namespace {

TEST(qocPrintLayout, NewLayoutHoldsTheDefaults) {
  qocPrintLayout layout;
  EXPECT_STREQ(layout.staffHeight.format().text(), "6.00");
  EXPECT_EQ(layout.titleMode, 0);
  EXPECT_EQ(layout.pageNumberPosition, 1);
  EXPECT_STREQ(layout.text1.text(), "text1");
  EXPECT_STREQ(layout.pageNumberFormat.text(), "n");
  EXPECT_EQ(layout.barNumberCounting, 3);
  EXPECT_EQ(layout.barNumberPlacement, 1);
  EXPECT_EQ(layout.paper, 1);
  EXPECT_EQ(layout.paperWidth.toInt(), 210);
  EXPECT_EQ(layout.paperHeight.toInt(), 297);
  EXPECT_EQ(layout.gutterWidth.toInt(), 20);
  EXPECT_EQ(layout.barMinimumWidth.toInt(), 20);
  EXPECT_EQ(layout.spareCode, 4);
  EXPECT_EQ(layout.resolutionPreset, 2);
  EXPECT_EQ(layout.bitmapDpi, 300);
  EXPECT_EQ(layout.oversampling, 3);
  EXPECT_EQ(layout.referenceNote, 8);
  EXPECT_STREQ(layout.millimetresPerPoint.format().text(), "0.3527");
  const unsigned char fixedSize[6] = {1, 1, 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(layout.fixedSize[i], fixedSize[i]) << i;
  EXPECT_EQ(layout.titleBlock.titleRow.count() + layout.titleBlock.rightRow.count(), 0);
}

TEST(qocPrintLayout, DefaultFontsFollowTheirTextKinds) {
  qocPrintLayout layout;
  // 99 is no default, so the 24 points expected below can only come from setDefaultFonts writing
  // over it.
  layout.fonts[qocPrintLayout::fontTitle].points = 99;
  layout.setDefaultFonts();
  struct Case {
    int slot;
    const char* face;
    int points;
    int weight;
    int italic;
    int charSet;
  } cases[] = {
      {qocPrintLayout::fontTitle, "ＭＳ Ｐゴシック", 24, 0, 0, 128},
      {qocPrintLayout::fontRights, "ＭＳ Ｐゴシック", 14, 0, 0, 128},
      {qocPrintLayout::fontPageNumber, "Century", 16, 0, 1, 0},
      {qocPrintLayout::fontLyrics, "ＭＳ Ｐゴシック", 12, 0, 0, 128},
      {qocPrintLayout::fontRehearsalSymbol, "ＭＳ Ｐ明朝", 14, 700, 0, 128},
  };
  for (const Case& c : cases) {
    const qoFontSpec& font = layout.fonts[c.slot];
    EXPECT_STREQ(font.face.text(), c.face) << c.slot;
    EXPECT_EQ(font.points, c.points) << c.slot;
    EXPECT_EQ(font.weight, c.weight) << c.slot;
    EXPECT_EQ(font.italic, c.italic) << c.slot;
    EXPECT_EQ(font.charSet, c.charSet) << c.slot;
  }
}

TEST(qocPrintLayout, PaperSizesFollowCodeAndOrientation) {
  qocPrintLayout layout;
  // The second argument is the orientation: 0 gives code 3 wider than high, 354 by 250, and 1
  // gives code 7 higher than wide, 210 by 297.
  layout.setPaper(3, 0);
  EXPECT_EQ(layout.paperWidth.toInt(), 354);
  EXPECT_EQ(layout.paperHeight.toInt(), 250);
  layout.setPaper(7, 1);
  EXPECT_EQ(layout.paper, 7);
  EXPECT_EQ(layout.paperWidth.toInt(), 210);
  EXPECT_EQ(layout.paperHeight.toInt(), 297);
}

TEST(qocPrintLayout, UserResolutionPresetKeepsTheUsersValues) {
  qocPrintLayout layout;
  layout.bitmapDpi = 777;
  // Preset 0 leaves bitmapDpi alone, so 777 stays; preset 1 then replaces it, and the user's value
  // is gone.
  layout.setResolutionPreset(0);
  EXPECT_EQ(layout.bitmapDpi, 777);
  layout.setResolutionPreset(1);
  EXPECT_EQ(layout.bitmapDpi, 120);
  EXPECT_EQ(layout.oversampling, 4);
}

TEST(qocPrintLayout, AssignCopiesSettingsAndTitleBlock) {
  qocPrintLayout source;
  source.staffHeight = 7;
  source.titleMode = 4;
  source.text2 = "page";
  source.titleBlock.setDefaults();
  source.fonts[qocPrintLayout::fontText2].points = 33;
  source.setPaper(0, 0);
  qocPrintLayout copy;
  ASSERT_TRUE(copy.assign(source));
  EXPECT_EQ(copy.staffHeight.toInt(), 7);
  EXPECT_EQ(copy.titleMode, 4);
  EXPECT_STREQ(copy.text2.text(), "page");
  EXPECT_EQ(copy.fonts[qocPrintLayout::fontText2].points, 33);
  EXPECT_EQ(copy.paperWidth.toInt(), 420);
  ASSERT_EQ(copy.titleBlock.rightRow.count(), 2);
  EXPECT_STREQ(copy.titleBlock.rightRow.textAt(1)->text.text(), "編曲：");
}

// Until the layout pass runs, the record's run-time values are at rest
// and a fresh record leaves the printer's title block alone (mode 0).
TEST(qocPrintLayout, NewLayoutHasNoLayoutValuesYet) {
  qocPrintLayout layout;
  EXPECT_EQ(layout.titleMode, 0);
  // A new record holds 1200 although its staff height is 6. It is assign that works the value out
  // from the height, which gives about 541.87 here.
  EXPECT_DOUBLE_EQ(layout.layoutResolution, 1200.0);
  EXPECT_EQ(layout.printerDpiNeeded, 0);
  EXPECT_EQ(layout.noteSpacingDots + layout.minimumNoteDistanceDots + layout.partNameGapDots, 0);
  EXPECT_EQ(layout.barNumber, 0);
  EXPECT_EQ(layout.savedFlag, 0);
  EXPECT_EQ(layout.currentBarsPerSystem, 0);
  EXPECT_EQ(layout.currentShowRestingParts, 1);
  EXPECT_EQ(layout.barNumbersShown(), 1);
  layout.barNumberCounting = 1;
  EXPECT_EQ(layout.barNumbersShown(), 0);
}

// The layout resolution makes a staff 128 dots high; the printer DPI shown
// is the multiple of 10 above it. A height of 0 or less has neither.
TEST(qocPrintLayout, AssignSetsResolutionAndPrinterDpiFromTheStaffHeight) {
  // The resolution is 128 dots * 25.4 / height: 3251.2 / 6 = 541.87, raised to 550 for the
  // printer, and 3251.2 / 6.35 = 512, raised to 520.
  struct Case {
    const char* staff;
    double resolution;
    int dpi;
  } cases[] = {{"6", 541.8666666666, 550}, {"6.35", 512.0, 520}, {"8", 406.4, 410},
               {"0", 0, 0},              {"-2", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.staff);
    qocPrintLayout source;
    source.staffHeight = qoStr(c.staff);
    qocPrintLayout copy;
    ASSERT_TRUE(copy.assign(source));
    EXPECT_NEAR(copy.layoutResolution, c.resolution, 1e-6);
    EXPECT_EQ(copy.printerDpiNeeded, c.dpi);
  }
  qocPrintLayout layout;
  EXPECT_EQ(layout.resolutionForStaff(-0.01), 0);
  // No integer holds the resolution of a vanishing staff.
  EXPECT_EQ(layout.printerDpiForStaff(1e-12), 0);
}

// assign starts from the defaults: what it does not copy (part-name gap,
// colours, millimetres per point, run-time values) is not carried over.
TEST(qocPrintLayout, AssignLeavesUncopiedMembersAtTheirDefaults) {
  qocPrintLayout source;
  source.partNameGap = 7;
  source.inkColour = 0x123456;
  source.spacingLength = 55;
  source.headerSpace = 9;
  source.setUnitMode(2);
  source.barNumber = 40;
  source.noteSpacingDots = 99;
  qocPrintLayout copy;
  // Source and target both differ from the default gap, with 7 and 3, so the 1 expected afterwards
  // shows that assign neither copies this value nor keeps the old one.
  copy.partNameGap = 3;
  copy.barNumber = 17;
  copy.layoutResolution = 5;
  // If assign took over the unit mode without resetting the target first, this 1 would still stand
  // at the end.
  copy.millimetresPerPoint = 1;
  ASSERT_TRUE(copy.assign(source));
  EXPECT_EQ(copy.partNameGap.toInt(), 1);
  EXPECT_EQ(copy.inkColour, 0);
  EXPECT_EQ(copy.barNumber, 0);
  EXPECT_EQ(copy.noteSpacingDots, 0);
  EXPECT_EQ(copy.spacingLength.toInt(), 55);
  EXPECT_EQ(copy.headerSpace.toInt(), 9);
  EXPECT_EQ(copy.unitMode, 2);
  // Mode 2 keeps the value it finds: the default one after the reset.
  EXPECT_STREQ(copy.millimetresPerPoint.format().text(), "0.3527");
}

TEST(qocPrintLayout, CountingByRestsAndRepeatsFollowsMultiBarRestsAndVoltas) {
  qocPrintLayout layout;
  ASSERT_EQ(layout.barNumberCounting, 3);
  layout.resetBarNumber();
  EXPECT_EQ(layout.barNumber, 1);
  // A bar with an 8-bar rest advances the number by 8.
  layout.resetRestSpan();
  // The largest span noted in a bar counts: 8 and then 3 give 1 + 8 = 9, not 4 or 12.
  layout.noteRestSpan(8);
  layout.noteRestSpan(3);
  layout.advanceBarNumber(0);
  EXPECT_EQ(layout.barNumber, 9);
  // The next bar starts with no span noted and counts as one: 9 + 1 = 10.
  layout.resetRestSpan();
  layout.advanceBarNumber(0);
  EXPECT_EQ(layout.barNumber, 10);
  layout.advanceBarNumber(0);
  layout.advanceBarNumber(0);
  // A volta noted at 12; the bar that closes the repeat brings 12 back.
  layout.noteVoltaNumber();
  EXPECT_EQ(layout.savedBarNumber, 12);
  // This bar moves the number on to 13. The argument 2 in the next call marks the bar that closes
  // the repeat, which goes back to the saved 12 and not on to 14.
  layout.advanceBarNumber(0);
  layout.advanceBarNumber(2);
  EXPECT_EQ(layout.barNumber, 12);
  // A bar that opens a repeat forgets the noted number.
  layout.clearVoltaNumber(1);
  // With the note cleared, a closing bar counts like any other: 12 + 1 = 13.
  layout.advanceBarNumber(2);
  EXPECT_EQ(layout.barNumber, 13);
}

TEST(qocPrintLayout, OtherCountingsIgnoreRestsAndVoltas) {
  struct Case {
    int counting;
    int after;
  } cases[] = {{2, 6}, {1, 5}};
  // Counting 2 adds one per bar, 5 to 6, whatever span was noted; counting 1 leaves the number at
  // 5. As savedFlag stays 0, that 5 is a number that stood still, not one brought back by the
  // volta.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counting);
    qocPrintLayout layout;
    layout.barNumberCounting = c.counting;
    layout.barNumber = 5;
    layout.noteVoltaNumber();
    EXPECT_EQ(layout.savedFlag, 0);
    layout.noteRestSpan(8);
    layout.advanceBarNumber(2);
    EXPECT_EQ(layout.barNumber, c.after);
  }
}

TEST(qocPrintLayout, SystemRulesFollowTheFixedCounts) {
  // Without fixed counts the result is 0, even if the first system has its own count. With them,
  // the first system's 3 applies when firstOwn is set and notFirst is 0; otherwise the general 5
  // holds.
  struct Case {
    unsigned char fixed, firstOwn;
    int notFirst;
    int bars;
  } cases[] = {{0, 1, 0, 0}, {1, 0, 0, 5}, {1, 1, 0, 3}, {1, 1, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.fixed) << int(c.firstOwn) << c.notFirst);
    qocPrintLayout layout;
    layout.barsPerSystemFixed = c.fixed;
    layout.barsPerSystem = 5;
    layout.firstSystemOwnCount = c.firstOwn;
    layout.firstSystemBars = 3;
    layout.hideRestingParts = 1;
    // An override still standing when a system begins is dropped. hideRestingParts is taken over
    // as its opposite, so 1 gives currentShowRestingParts 0.
    layout.barsPerSystemOverride = 1;
    ASSERT_TRUE(layout.beginSystemRules(c.notFirst));
    EXPECT_EQ(layout.currentBarsPerSystem, c.bars);
    EXPECT_EQ(layout.barsPerSystemOverride, 0);
    EXPECT_EQ(layout.currentShowRestingParts, 0);
  }
}

// A bar item's count holds over later bars without an item until an item
// with 0 gives the fixed counts back.
TEST(qocPrintLayout, BarsPerSystemItemHoldsUntilAZeroItem) {
  qocPrintLayout layout;
  layout.barsPerSystemFixed = 1;
  layout.barsPerSystem = 4;
  // none stays as built and so carries the count 0, the value that ends an override.
  qocItemPrUnits six, none;
  six.setParam(1, 6);
  layout.applyBarsPerSystemItem(&six, 1);
  EXPECT_EQ(layout.currentBarsPerSystem, 6);
  EXPECT_EQ(layout.barsPerSystemOverride, 1);
  layout.applyBarsPerSystemItem(nullptr, 1);
  EXPECT_EQ(layout.currentBarsPerSystem, 6);
  layout.applyBarsPerSystemItem(&none, 1);
  EXPECT_EQ(layout.currentBarsPerSystem, 4);
  EXPECT_EQ(layout.barsPerSystemOverride, 0);
  // Without an override a bar without an item keeps the fixed count.
  layout.currentBarsPerSystem = 9;
  layout.applyBarsPerSystemItem(nullptr, 1);
  EXPECT_EQ(layout.currentBarsPerSystem, 4);
}

TEST(qocPrintLayout, RestingPartsItemDecidesWhileItStands) {
  qocPrintLayout layout;
  qocItemPrRest rest;
  rest.setParam(1, 0);
  layout.applyRestingPartsItem(&rest);
  EXPECT_EQ(layout.currentShowRestingParts, 0);
  // No item means no change: the 0 stays although a new record starts with 1, and here it takes
  // another item with 1 to bring the parts back.
  layout.applyRestingPartsItem(nullptr);
  EXPECT_EQ(layout.currentShowRestingParts, 0);
  rest.setParam(1, 1);
  layout.applyRestingPartsItem(&rest);
  EXPECT_EQ(layout.currentShowRestingParts, 1);
}

TEST(qocPrintLayout, PlacementSideByKindItemAndDynamicsSetting) {
  qocItemVolta reaching, plain;
  reaching.spanFlag = 1;
  plain.spanFlag = 0;
  // A volta with spanFlag 1 gives side 3 for kinds 4 and 5, whatever dynamicsBelow says. Otherwise
  // kind 5 gives 4 or 3 by dynamicsBelow, and the remaining cases return the caller's own side,
  // here 7. A null item is allowed and counts as one that does not reach.
  struct Case {
    const qocItem* item;
    int kind, dynamicsBelow, side;
  } cases[] = {{&reaching, 4, 1, 3}, {&reaching, 5, 1, 3}, {&plain, 5, 1, 4}, {nullptr, 5, 0, 3},
               {&plain, 4, 1, 7},    {&reaching, 6, 1, 7}, {nullptr, 1, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.item == &reaching) << c.dynamicsBelow);
    qocPrintLayout layout;
    layout.dynamicsBelow = c.dynamicsBelow;
    EXPECT_EQ(layout.placementSide(c.item, c.kind, 7), c.side);
  }
}

}  // namespace
