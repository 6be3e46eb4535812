// The staff row's bar queries, the staff set's bank modes, the colour of
// drawn buckets and the measured lyric syllable.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qocItemPlacement.h"
#include "qocLayoutBankTestItem.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutColumnValue.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutSpan.h"
#include "qocLayoutStaff.h"
#include "qocLayoutStaffSet.h"
#include "qocLayoutSymbol.h"
#include "qocLayoutSyllable.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPositionLayout.h"

namespace {

// Three bars with note columns at positions 0, 10 and 20 each.
class StaffBars : public ::testing::Test {
protected:
  // Index i names the same bar in layouts, parts, bars and the staff's own list, so a test can
  // pass one bar number to the staff and use it on the arrays as well.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      for (int p : {0, 10, 20}) layouts[i].noteColumn(p);
      bars.append(&layouts[i]);
      staff.addBar(&parts[i]);
    }
  }
  // The walked columns as (bar, position) numbers bar * 100 + position.
  std::vector<int> walked(const qoPtrList<qocLayoutColumn*>& list) {
    // Columns are matched by pointer, because every bar has the same three positions: 110 is bar
    // 1's column at 10. An entry that belongs to no bar, such as null, adds nothing here, so the
    // result can be shorter than the list.
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i) {
      for (int b = 0; b < 3; ++b) {
        for (int k = 0; k < layouts[b].noteColumns.count(); ++k)
          if (layouts[b].noteColumns.get(k) == list.get(i))
            out.push_back(b * 100 + list.get(i)->position);
      }
    }
    return out;
  }
  // The staff and the bar list hold plain pointers into these arrays. Members are destroyed in
  // reverse order, so the arrays declared first outlive both holders.
  qocBarLayout layouts[3];
  qocPartLayout parts[3];
  qoPtrList<qocBarLayout*> bars;
  qocLayoutStaff staff;
};

TEST_F(StaffBars, WalkBarRangeTakesTheColumnsBetweenStartAndEnd) {
  struct Case {
    int first, last, start, end;
    bool ok;
    std::vector<int> columns;
  } cases[] = {
      // One bar: start up to (not including) end.
      {1, 1, 10, 20, true, {110}},
      // From start in the first bar, all of the middle, before end in the last.
      {0, 2, 10, 20, true, {10, 20, 100, 110, 120, 200, 210}},
      {0, 1, 20, 10, true, {20, 100}},
      // The range is clamped to the bar list.
      {-3, 9, 20, 5, true, {20, 100, 110, 120, 200}},
      // Nothing left after clamping.
      {5, 9, 0, 30, false, {}},
  };
  // The start applies to the first bar left after clamping and the end to the last one. With
  // -3..9, 20 and 5 the bars become 0..2: bar 0 gives only 20, bar 1 all three columns, and bar 2
  // only its column at 0, which is 200. Start may therefore exceed end when the bars differ.
  for (const Case& c : cases) {
    qoPtrList<qocLayoutColumn*> list;
    list.append(nullptr);  // reset first
    EXPECT_EQ(staff.walkBarRange(list, bars, c.first, c.last, c.start, c.end), c.ok)
        << c.first << ".." << c.last;
    EXPECT_EQ(walked(list), c.columns) << c.first << ".." << c.last;
    // The count is checked separately because walked() drops null, so an empty result alone would
    // not show that the entry put in beforehand is gone.
    if (c.columns.empty()) { EXPECT_EQ(list.count(), 0); }
  }
}

TEST_F(StaffBars, WalkBarRangeOverAnEmptyBarList) {
  qoPtrList<qocBarLayout*> none;
  qoPtrList<qocLayoutColumn*> list;
  // The staff itself still has three bars; the list passed in is what bounds the walk.
  EXPECT_FALSE(staff.walkBarRange(list, none, 0, 0, 0, 10));
  EXPECT_EQ(list.count(), 0);
}

TEST_F(StaffBars, PreviousBarValueIsTheCarriedKeyForOtherSides) {
  parts[0].carriedKey = 7;
  parts[1].carriedKey = 9;
  EXPECT_EQ(staff.previousBarValue(1, 2), 7);
  EXPECT_EQ(staff.previousBarValue(2, -1), 9);
  // Bar 0 carries 7 here, so the 0 for sides 0 and 1 comes from the side and not from an unset
  // key.
  EXPECT_EQ(staff.previousBarValue(1, 0), 0);
  EXPECT_EQ(staff.previousBarValue(1, 1), 0);
  EXPECT_EQ(staff.previousBarValue(0, 2), 0);  // no previous bar
  EXPECT_EQ(staff.previousBarValue(9, 2), 0);  // outside the list
}

TEST_F(StaffBars, NoteColumnValueOnlyForNoteColumnsOfKnownBars) {
  qocLayoutColumn* note = layouts[1].noteColumns.get(1);
  qocLayoutChord* chord = new qocLayoutChord;
  chord->column = note;
  // This value belongs to another column than its chord does. The lookup goes by the value's own
  // column, so column 0 yields 3 and column 1 yields 12, while column 2, which has no value,
  // yields 0.
  chord->values.append(new qocLayoutColumnValue(1, layouts[1].noteColumns.get(0), 3));
  chord->values.append(new qocLayoutColumnValue(1, note, 12));
  parts[1].chords.append(chord);
  EXPECT_EQ(staff.noteColumnValue(1, note), 12);
  EXPECT_EQ(staff.noteColumnValue(1, layouts[1].noteColumns.get(0)), 3);
  EXPECT_EQ(staff.noteColumnValue(1, layouts[1].noteColumns.get(2)), 0);
  EXPECT_EQ(staff.noteColumnValue(1, layouts[1].fixedColumn(qocLayoutColumn::kLineStart)), 0);
  EXPECT_EQ(staff.noteColumnValue(5, note), 0);
  EXPECT_EQ(staff.noteColumnValue(1, nullptr), 0);
}

TEST_F(StaffBars, FindNextPlacementSkipsTheReferenceAndEarlierBars) {
  // The reference's item ends at bar 2, position 4; a text starting there
  // in bar 1's list and one in bar 2's.
  qocLayoutBankTestItem source(36), early(36), target(36), other(36);
  // A match is an item whose start equals this end, bar 2 position 4. Both early and target start
  // there, but they are filed in the lists of bars 0 and 2, so the bar where the search begins
  // decides which is found.
  source.endBar = 2;
  source.endPos = 4;
  for (qocItem* item : {&early, &target}) {
    item->startBar = 2;
    item->startPos = 4;
  }
  other.startBar = 1;
  // Files an item in the given bar's list; x serves only to tell the placements apart.
  auto add = [&](int bar, qocItem* item, int x) {
    qocLayoutItemRef* ref = new qocLayoutItemRef;
    ref->placement.item = item;
    ref->placement.barIndex = bar;
    ref->placement.point.set(x, 0);
    parts[bar].itemRefs.append(ref);
    return ref;
  };
  qocLayoutItemRef* reference = add(0, &source, 1);
  add(0, &early, 2);
  add(1, &other, 3);
  add(2, &target, 4);
  qocItemPlacement found;
  // From bar 1, early is out of reach and other starts in bar 1, so target is the first match.
  // From bar 0, early comes first; from bar 3 no list is left and the search fails.
  ASSERT_TRUE(staff.findNextPlacement(found, *reference, 1));
  EXPECT_EQ(found.item, &target);
  EXPECT_EQ(found.point.x, 4);
  ASSERT_TRUE(staff.findNextPlacement(found, *reference, 0));
  EXPECT_EQ(found.item, &early);
  EXPECT_FALSE(staff.findNextPlacement(found, *reference, 3));
}

TEST(qocLayoutStaffSetModes, BankModesByPartSwitchAndSettings) {
  struct Case {
    unsigned char partSwitch;
    bool settings;
    int mode, flag;
  } cases[] = {{1, false, 1, 1}, {1, true, 1, 1}, {0, true, 2, 0}, {0, false, 1, 0}};
  // A set part switch gives mode 1 and flag 1 whatever the settings say. With the switch clear the
  // flag is 0 and the settings choose between mode 2 and mode 1.
  for (const Case& c : cases) {
    qocLayoutStaffSet set;
    qocPart conductor, part;
    part.optionSwitch = c.partSwitch;
    qocLayoutStaff* row0 = new qocLayoutStaff;
    row0->part = &conductor;
    qocLayoutStaff* row1 = new qocLayoutStaff;
    row1->part = &part;
    row1->bank.modeFlag = 1;  // reset first
    row1->bank.displayMode = 7;
    set.rows.append(row0);
    set.rows.append(row1);
    // No case yields 5, so a write to this row would show.
    row0->bank.displayMode = 5;
    ASSERT_TRUE(set.setBankModes(c.settings));
    EXPECT_EQ(row1->bank.displayMode, c.mode) << int(c.partSwitch) << c.settings;
    EXPECT_EQ(row1->bank.modeFlag, c.flag) << int(c.partSwitch) << c.settings;
    EXPECT_EQ(row0->bank.displayMode, 5);  // the conductor row is left alone
  }
}

// Records the colour of every box and line.
class ColourBitmap : public RecordingBitmap {
public:
  ColourBitmap() : RecordingBitmap(300, 100) {}
  // The colour is noted before the call goes on to the base class, so the list has one entry per
  // call, in drawing order.
  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    colours.push_back(c);
    return RecordingBitmap::fillBox(x, y, w, h, c, mode);
  }
  bool lineWidth(int x1, int y1, int x2, int y2, COLORREF c, int pen) override {
    colours.push_back(c);
    return RecordingBitmap::lineWidth(x1, y1, x2, y2, c, pen);
  }
  std::vector<COLORREF> colours;
};

TEST(qocLayoutItemBankColour, EveryPhaseDrawsInTheColourGiven) {
  qocBarLayout layout;
  qocLayoutColumn* column = layout.noteColumn(0);
  qoPtrList<qocBarLayout*> bars;
  bars.append(&layout);
  qocLayoutItemBank bank;
  for (int b : {6, 5, 16}) {
    qocLayoutSymbol* s = bank.makeSymbol(0, column, new qocLayoutBankTestItem(1, 4));
    s->active = 1;
    bank.buckets[b].symbols.append(s);
  }
  for (int b : {2, 7, 11}) {
    bank.buckets[b].spans.append(
        bank.makeSpan(0, 0, column, column, new qocLayoutBankTestItem(1, 104)));
  }
  qocLayoutSpan* glissando =
      bank.makeSpan(0, 0, column, column, new qocLayoutBankTestItem(50));
  // Both ends share one column and no layout runs here, so the end is moved by hand to give the
  // line a length.
  glissando->end.x = 40;
  bank.buckets[22].spans.append(glissando);
  qocDrawFontVect font;
  qocPagePartRef context;
  const COLORREF blue = RGB(0, 0, 255);
  ColourBitmap system, ending, staff;
  bank.drawSystemSymbols(&system, bars, 10, 20, context, font, blue);
  bank.drawEndingSymbols(&ending, bars, 10, 20, context, font, blue);
  bank.drawStaffSymbols(&staff, bars, 10, 20, 200, 0, context, font, blue);
  for (ColourBitmap* paper : {&system, &ending, &staff}) {
    // The sizes 2, 2 and 3 add up to the seven items filed above. They also keep the colour loop
    // from passing on an empty list.
    EXPECT_EQ(paper->colours.size(), paper == &staff ? 3u : 2u);
    for (COLORREF c : paper->colours) EXPECT_EQ(c, blue);
  }
}

TEST(qocLayoutSyllablePrint, FillPrintLayoutMeasuresWithTheFontsTextWidths) {
  qocLayoutSyllable syllable;
  syllable.entry.textValue = qoStr("ab");
  syllable.entry.subText = qoStr("b");
  qocDrawFontVect font;
  qocPositionLayout layout;
  // 33 differs from the measured width of 12, so the two calls can be told apart.
  layout.right = 33;
  // Unmeasured widths keep what the layout holds.
  ASSERT_TRUE(syllable.fillPrintLayout(layout, 0, &font));
  EXPECT_EQ(layout.right, 33);
  EXPECT_TRUE(layout.text == qoStr("ab"));
  // The widths are indexed by unsigned byte, since a plain char may be negative. They make "ab" 5
  // + 7 = 12 wide and the sub text "b" 7; the height of 11 becomes both top and textTop.
  font.textWidths.singleWidths[(unsigned char)'a'] = 5;
  font.textWidths.singleWidths[(unsigned char)'b'] = 7;
  font.textWidths.maxHeight = 11;
  ASSERT_TRUE(syllable.fillPrintLayout(layout, 0, &font));
  EXPECT_EQ(layout.left, 0);
  EXPECT_EQ(layout.right, 12);
  EXPECT_EQ(layout.top, 11);
  EXPECT_EQ(layout.textTop, 11);
  EXPECT_EQ(layout.bottom, 0);
  EXPECT_EQ(layout.subTextWidth, 7);
  // A null font is accepted and still reports success.
  EXPECT_TRUE(syllable.fillPrintLayout(layout, 0, nullptr));
}

}  // namespace
