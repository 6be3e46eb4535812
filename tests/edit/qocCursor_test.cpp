#include <gtest/gtest.h>

#include "../score/model/qocScoreFileTestEnv.h"
#include "qocBar.h"
#include "qocCursor.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPart.h"
#include "qocScore.h"

namespace {

// What the status line reads of the cursor, looked up in a default score.
class qocCursorTest : public qocScoreFileTestEnv {
protected:
  void SetUp() override {
    qocScoreFileTestEnv::SetUp();
    ASSERT_TRUE(score->newDocument());
    ASSERT_GE(score->parts.count(), 2);
  }
  // The index of the bar the score numbers n; -1.
  int barNumbered(int n) {
    for (int i = 0; i < score->bars.count(); ++i) {
      if (score->bars.get(i)->displayNumber == n) return i;
    }
    return -1;
  }
  qocCursor cursor;
};

TEST_F(qocCursorTest, ThePartUnderTheCursorGivesItsNumberAndName) {
  score->getPart(1)->name = "Piano";
  cursor.partIndex = 1;
  EXPECT_TRUE(cursor.hasPart());
  EXPECT_EQ(cursor.partNumber(), 1);
  EXPECT_EQ(cursor.partName(), "Piano");

  cursor.partIndex = score->parts.count();
  EXPECT_FALSE(cursor.hasPart());
  EXPECT_EQ(cursor.partNumber(), -1);
  EXPECT_EQ(cursor.partName(), "");
  EXPECT_EQ(cursor.rowNoteNumber(), -1);
}

TEST_F(qocCursorTest, TheBarGivesItsDisplayNumber) {
  int second = barNumbered(2);
  ASSERT_GE(second, 0);
  cursor.barIndex = second;
  EXPECT_EQ(cursor.barNumber(), 2);
  cursor.barIndex = score->bars.count();
  EXPECT_EQ(cursor.barNumber(), 0);
  cursor.barIndex = -1;
  EXPECT_EQ(cursor.barNumber(), 0);
}

// A new score's first part has a treble clef in C major: the middle line is
// B4 (71), the top line F5 (77), the space below the bottom line D4 (62).
TEST_F(qocCursorTest, TheRowGivesItsNoteInTheClefAndKey) {
  cursor.partIndex = 1;
  cursor.barIndex = barNumbered(1);
  ASSERT_GE(cursor.barIndex, 0);
  struct Case {
    int row, note;
  } cases[] = {{0, 71}, {-4, 77}, {5, 62}};
  for (const Case& c : cases) {
    cursor.row = c.row;
    EXPECT_EQ(cursor.rowNoteNumber(), c.note) << c.row;
  }
}

TEST_F(qocCursorTest, OnlyANoteCarriesAPitch) {
  EXPECT_FALSE(cursor.onPitchedItem());
  cursor.item = qocItemFactory::instance()->createByCode(67);
  ASSERT_NE(cursor.item, nullptr);
  EXPECT_TRUE(cursor.onPitchedItem());
  delete cursor.item;
  cursor.item = qocItemFactory::instance()->createByCode(57);
  ASSERT_NE(cursor.item, nullptr);
  EXPECT_FALSE(cursor.onPitchedItem());
}

TEST_F(qocCursorTest, ANewCursorStandsNowhere) {
  EXPECT_FALSE(cursor.onHeader);
  EXPECT_FALSE(cursor.freeMode);
  EXPECT_FALSE(cursor.editable);
  EXPECT_FALSE(cursor.inFooter);
  EXPECT_EQ(cursor.pageIndex, 0);
  EXPECT_EQ(cursor.noteInfo, "");
}

}  // namespace
