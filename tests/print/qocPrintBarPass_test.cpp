// The layout pass over the bars on scores made through the score model:
// numbering, bar-line kinds, spacing references and the missing font set.

#include <gtest/gtest.h>

#include "../score/model/qocScoreTestEnv.h"
#include "qocBar.h"
#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocLayoutPage.h"
#include "qocNotationFontSet.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPrintMain.h"
#include "qocRhythmTools.h"

namespace {

// Gives each test a new score with at least two parts and a print service that knows one font set.
// The tests change the score or service.layout, run buildBarLayouts() and read service.barLayouts;
// several run it repeatedly on the same service, so each run has to replace the results of the one
// before.
class qocPrintBarPassTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qocRhythmTools::createGlobal());
    ASSERT_TRUE(score->newDocument());
    ASSERT_GE(score->parts.count(), 2);
    // Only the set "default" is installed; its files need not exist.
    qocNotationFontSet* set = service.fontList.addNew();
    ASSERT_TRUE(set);
    set->name = "default";
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp(): the global rhythm tools go before the base
    // environment.
    qocRhythmTools::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  // Makes an item from its text form and adds it to part 1, the first one after the conductor part
  // at index 0. Returns false when the text gives no item or the bar does not accept it.
  bool add(int bar, const char* itemText, int position, int row = 0) {
    qocItem* item = qocItemFactory::instance()->createFromText(qoStr(itemText));
    if (!item) return false;
    item->startPos = position;
    item->startRow = row;
    return score->parts.get(1)->bar(bar)->addItem(item);
  }
  // Index in the score of the first bar of kind 0, or -1 without one. Only bars of this kind get a
  // layout, and a new score opens with a bar of another kind, so score indices and layout indices
  // differ.
  int firstCounted() const {
    for (int i = 0; i < score->bars.count(); ++i)
      if (score->bars.get(i)->kind == 0) return i;
    return -1;
  }

  qocPrintMain service;
};

TEST_F(qocPrintBarPassTest, HeaderBarIsOnlyFiledAndTheFirstCountedBarIsNumberOne) {
  ASSERT_NE(score->bars.get(0)->kind, 0) << "a new score opens with a section head";
  service.layout.barNumberCounting = 2;
  ASSERT_TRUE(service.buildBarLayouts());
  EXPECT_EQ(service.errorCode, 0);
  ASSERT_GT(service.barLayouts.count(), 0);
  int counted = 0;
  // The comparison adds 1 for each bar of kind 0 and 0 for the others.
  for (int i = 0; i < score->bars.count(); ++i) counted += score->bars.get(i)->kind == 0;
  EXPECT_EQ(service.barLayouts.count(), counted);
  qocBarLayout* first = service.barLayoutAt(0);
  // barIndex keeps the place in the score, while layoutIndex starts from 0 at the first bar laid
  // out; creationValue is the bar number.
  EXPECT_EQ(first->barIndex, firstCounted());
  EXPECT_EQ(first->creationValue, 1);
  EXPECT_EQ(first->layoutIndex, 0);
  // Every bar layout has the conductor part's layout in front.
  EXPECT_EQ(first->partLayouts.count(), service.parts.count());
}

TEST_F(qocPrintBarPassTest, CountingTwoNumbersBarByBarAndThreeSkipsByTheRest) {
  const int bar = firstCounted();
  ASSERT_GE(bar, 0);
  // One stored bar holds a rest that stands for four, so the two counting modes part ways right
  // after it.
  ASSERT_TRUE(add(bar, "rest.mes\tcnt=4", 0));
  struct Case {
    int counting;
    int second;  // the number of the bar after the 4-bar rest
  } cases[] = {{2, 2}, {3, 5}};
  // With mode 2 the next bar is 1 + 1 = 2, with mode 3 it is 1 + 4 = 5. The bar after that is one
  // higher in both modes.
  for (const Case& c : cases) {
    service.layout.barNumberCounting = c.counting;
    ASSERT_TRUE(service.buildBarLayouts());
    ASSERT_GE(service.barLayouts.count(), 3);
    EXPECT_EQ(service.barLayoutAt(0)->creationValue, 1) << c.counting;
    EXPECT_EQ(service.barLayoutAt(1)->creationValue, c.second) << c.counting;
    EXPECT_EQ(service.barLayoutAt(2)->creationValue, c.second + 1) << c.counting;
  }
}

TEST_F(qocPrintBarPassTest, UnknownSymbolFontFallsBackToDefault) {
  service.layout.symbolFont = "no such set";
  EXPECT_TRUE(service.chooseFontSet());
  EXPECT_TRUE(service.buildBarLayouts());
  EXPECT_EQ(service.errorCode, 0);
  EXPECT_GT(service.barLayouts.count(), 0);
}

TEST_F(qocPrintBarPassTest, NoFontSetAtAllStopsWithError16AndNoPages) {
  // An earlier layout's lists are gone as well.
  ASSERT_TRUE(service.buildBarLayouts());
  // Put in by hand so that the last check shows the failed run emptying the page list as well as
  // the bar layouts.
  service.pages.append(new qocLayoutPage);
  // With the list empty, the fallback to "default" has nothing to find either, unlike in the test
  // above.
  service.fontList.clear();
  service.layout.symbolFont = "default";
  EXPECT_FALSE(service.buildBarLayouts());
  EXPECT_EQ(service.errorCode, 16);
  EXPECT_EQ(service.barLayouts.count(), 0);
  EXPECT_EQ(service.pages.count(), 0);
}

TEST_F(qocPrintBarPassTest, BarLineKindsMapRepeatVariantsWithTheirFlags) {
  const int bar = firstCounted();
  struct Case {
    int left, right;
    int start, end;
    unsigned int flags;
  } cases[] = {{5, 6, 3, 4, 0x3u}, {3, 4, 3, 4, 0x3u}, {1, 2, 1, 2, 0x0u}, {0, 6, 0, 4, 0x2u}};
  // Left kinds 5 and 3 both become 3 and set bit 0x1; right kinds 6 and 4 both become 4 and set
  // bit 0x2. The other kinds pass unchanged without a flag, so {0, 6} sets 0x2 alone.
  for (const Case& c : cases) {
    score->bars.get(bar)->leftBarLine = c.left;
    score->bars.get(bar)->rightBarLine = c.right;
    ASSERT_TRUE(service.buildBarLayouts());
    qocBarLayout* layout = service.barLayoutAt(0);
    EXPECT_EQ(layout->startBarline, c.start) << c.left;
    EXPECT_EQ(layout->endBarline, c.end) << c.right;
    // Masked to the two repeat bits, so that other bits of flags do not matter here.
    EXPECT_EQ(layout->flags & 0x3u, c.flags) << c.left << " " << c.right;
  }
}

TEST_F(qocPrintBarPassTest, ReferenceMethodTwoGivesEachBarItsShortestNote) {
  const int bar = firstCounted();
  ASSERT_TRUE(add(bar, "note\tlen=4", 0));
  ASSERT_TRUE(add(bar + 1, "note\tlen=16", 0));
  ASSERT_TRUE(add(bar + 1, "note\tlen=4", 20));
  service.layout.referenceNoteMethod = 2;
  ASSERT_TRUE(service.buildBarLayouts());
  // The values are fractions of a whole note, so the shortest note has the largest number: of 16
  // and 4 the second bar takes 16.
  EXPECT_EQ(service.barLayoutAt(0)->spacingValue, 4.0);
  EXPECT_EQ(service.barLayoutAt(1)->spacingValue, 16.0);
  EXPECT_EQ(service.barLayoutAt(1)->shortestValue, 16.0);
  // The most used note of the second bar is a tie of 16th and quarter:
  // the longer one wins.
  EXPECT_EQ(service.barLayoutAt(1)->frequentValue, 4.0);
}

TEST_F(qocPrintBarPassTest, ReferenceMethodOneWithoutAStoredReferenceSpacesByTheMostUsedNote) {
  const int bar = firstCounted();
  // Two eighths against one half note make 8 the most used value, which the fallback rows below
  // expect.
  ASSERT_TRUE(add(bar, "note\tlen=8", 0));
  ASSERT_TRUE(add(bar, "note\tlen=8", 10));
  ASSERT_TRUE(add(bar, "note\tlen=2", 20));
  service.layout.referenceNoteMethod = 1;
  struct Case {
    int note, tuplet;
    double value;
    int count;
  } cases[] = {{16, 3, 16.0, 3}, {0, 1, 8.0, 1}, {-4, 1, 8.0, 1}, {16, 0, 8.0, 1}};
  // Note 16 with tuplet 3 is used as set. A note of 0 or less, or a tuplet of 0, counts as no
  // reference: the bar then takes its most used value, 8, with a count of 1.
  for (const Case& c : cases) {
    service.layout.referenceNote = c.note;
    service.layout.tupletReference = c.tuplet;
    ASSERT_TRUE(service.buildBarLayouts());
    EXPECT_EQ(service.barLayoutAt(0)->spacingValue, c.value) << c.note << "/" << c.tuplet;
    EXPECT_EQ(service.barLayoutAt(0)->spacingCount, c.count) << c.note << "/" << c.tuplet;
    // The stored values stay as the user set them.
    EXPECT_EQ(service.layout.referenceNote, c.note);
    EXPECT_EQ(service.layout.tupletReference, c.tuplet);
  }
}

// Each page text kind takes the fixed-size scale when its flag is set and
// the staff-linked one otherwise; a 12 mm staff doubles the linked scale.
TEST_F(qocPrintBarPassTest, TextKindsTakeTheFixedOrTheStaffLinkedScaleByTheirFlags) {
  struct Case {
    unsigned char flags[6];
    double staff;
    double expected[6];
  } cases[] = {
      {{1, 1, 0, 0, 0, 0}, 12.0, {1.0, 1.0, 2.0, 2.0, 2.0, 2.0}},
      {{0, 1, 0, 1, 0, 1}, 3.0, {0.5, 1.0, 0.5, 1.0, 0.5, 1.0}},
      {{0, 0, 0, 0, 0, 0}, 6.0, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
  };
  // The linked scale is the staff height divided by 6, so 12 gives 2.0 and 3 gives 0.5, while the
  // fixed scale stays 1.0. At 6 both are 1.0, and the flags make no difference.
  for (const Case& c : cases) {
    for (int k = 0; k < 6; ++k) service.layout.fixedSize[k] = c.flags[k];
    service.layout.staffHeight = c.staff;
    ASSERT_TRUE(service.buildBarLayouts());
    const qocDrawFontVect& font = service.musicFont;
    EXPECT_DOUBLE_EQ(font.fixedTextScale, 1.0);
    EXPECT_DOUBLE_EQ(font.staffTextScale, c.staff / 6.0);
    // Listed in the order of fixedSize: entry k must be the scale that flag k chooses, so the two
    // orders have to change together.
    const double got[6] = {font.pageNumberScale, font.titleScale, font.bracketNameScale,
                           font.rehearsalScale,  font.lyricTextScale, font.memoScale};
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(got[k], c.expected[k]) << c.staff << " kind " << k;
  }
}

// The font measures on the page image, draws rehearsal marks in the
// layout's two rehearsal fonts and lyrics in its lyrics font.
TEST_F(qocPrintBarPassTest, FontTakesThePageImageTheRehearsalFontsAndTheLyricsFont) {
  // The two rehearsal fonts differ in face and size, so that a swap between them would show.
  service.layout.fonts[qocPrintLayout::fontRehearsalText].set("Arial", 11, 0, 0, 0);
  service.layout.fonts[qocPrintLayout::fontRehearsalSymbol].set("Courier New", 17, 1, 0, 0);
  ASSERT_TRUE(service.buildBarLayouts());
  const qocDrawFontVect& font = service.musicFont;
  // Compared by address: the font refers to the service's own page image, which therefore has to
  // stay in place while the font is used.
  EXPECT_EQ(font.pageImage, &service.pageImage);
  EXPECT_STREQ(font.rehearsalFont1.face.text(), "Arial");
  EXPECT_EQ(font.rehearsalFont1.points, 11);
  EXPECT_STREQ(font.rehearsalFont2.face.text(), "Courier New");
  EXPECT_EQ(font.rehearsalFont2.points, 17);
  // Also an address, so the font sees later changes to this layout entry; the rehearsal fonts
  // above are compared by their contents.
  EXPECT_EQ(font.lyricTextFont, &service.layout.fonts[qocPrintLayout::fontLyrics]);
}

}  // namespace
