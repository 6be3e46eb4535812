/*
 * Checks qoChipList, a list of rectangular areas that is searched by point. The hit tests share a
 * fixture of three chips and compare indexAt(), which answers a place in the list or -1, with
 * chipAt(), which answers the area itself or null. Where chips overlap, the one added later wins,
 * so the order of the addChip() calls is part of the setup. The remaining tests cover adding,
 * clearing and ownership, the last by means of areas that count their own deletion.
 */
#include "qoChipList.h"

#include <gtest/gtest.h>

#include <string>

#include "qoArea.h"

namespace {

// Counts its deletions, to see what the list frees.
class CountedArea : public qoArea {
public:
  // The counter lives outside the area, since it is read after the area is gone; it must outlive
  // each area that points to it.
  explicit CountedArea(int* deleted) : deleted_(deleted) {}
  // Runs when the list deletes through a qoArea pointer, because the base destructor is virtual;
  // override turns the loss of that into a compile error.
  ~CountedArea() override { ++*deleted_; }

private:
  int* deleted_;
};

// Chip 1 at (10, 10) 20 x 10; chip 2 on top of its right half, (20, 5)
// 20 x 20; chip 3 alone at (100, 0) 10 x 10.
class qoChipListHits : public ::testing::Test {
protected:
  qoChipListHits() {
    chips.addChip(1, 10, 10, 20, 10);
    chips.addChip(2, 20, 5, 20, 20);
    chips.addChip(3, 100, 0, 10, 10);
  }
  // Folds "no chip" into -1, which none of the ids 1 to 3 uses. Ids are one higher than the
  // indexes here, so a mix-up of the two shows.
  int idAt(int x, int y) {
    qoArea* chip = chips.chipAt(x, y);
    return chip ? chip->id : -1;
  }
  qoChipList chips;
};

struct HitCase {
  const char* name;
  int x, y;
  int index;  // -1: no chip
};

// The test framework prints parameters through this operator, so a failure names its case. It has
// to stay in the namespace of HitCase to be found.
std::ostream& operator<<(std::ostream& out, const HitCase& c) { return out << c.name; }

class qoChipListHitTable : public qoChipListHits, public ::testing::WithParamInterface<HitCase> {};

}  // namespace

TEST_P(qoChipListHitTable, FindsTheTopmostChipUnderThePoint) {
  const HitCase& c = GetParam();
  EXPECT_EQ(chips.indexAt(c.x, c.y), c.index);
  qoArea* chip = chips.chipAt(c.x, c.y);
  if (c.index < 0) {
    EXPECT_EQ(chip, nullptr);
  } else {
    EXPECT_EQ(chip, chips.chipByIndex(c.index));
  }
}

// Left and top edges belong to a chip, right and bottom edges do not: chip 1 covers x 10..29 and y
// 10..19, chip 2 covers x 20..39 and y 5..24. The lambda makes the case names part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Points, qoChipListHitTable,
    ::testing::Values(HitCase{"TopLeftCornerInside", 10, 10, 0},
                      HitCase{"OnlyTheFirst", 15, 15, 0},
                      HitCase{"OverlapGivesTheLaterChip", 25, 15, 1},
                      HitCase{"OverlapCornerGivesTheLaterChip", 20, 10, 1},
                      HitCase{"RightEdgeOutside", 40, 10, -1},
                      HitCase{"BottomEdgeOutside", 25, 25, -1},
                      HitCase{"LastPixelInside", 39, 24, 1},
                      HitCase{"RightEdgeOfTheFirstIsInTheSecond", 30, 12, 1},
                      HitCase{"BottomEdgeOfTheFirstOutsideBoth", 15, 20, -1},
                      HitCase{"LeftOfAll", 9, 10, -1},
                      HitCase{"Alone", 105, 5, 2},
                      HitCase{"AloneRightEdge", 110, 5, -1},
                      HitCase{"Negative", -1, -1, -1}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(qoChipListHits, DisabledChipIsSkippedForTheOneBelow) {
  // Chip 2 is at index 1. Disabling it takes it out of the search but leaves it in the list, so
  // the other indexes do not shift.
  chips.chipByIndex(1)->enabled = 0;
  EXPECT_EQ(chips.indexAt(25, 15), 0);
  EXPECT_EQ(idAt(25, 15), 1);
  // Where nothing lies below, the point hits no chip.
  EXPECT_EQ(chips.indexAt(35, 22), -1);
  EXPECT_EQ(idAt(35, 22), -1);
  chips.chipByIndex(1)->enabled = 1;
  EXPECT_EQ(idAt(35, 22), 2);
}

TEST_F(qoChipListHits, ChipByIndexAnswersNullOutsideTheList) {
  EXPECT_EQ(chips.chipByIndex(-1), nullptr);
  EXPECT_EQ(chips.chipByIndex(3), nullptr);
  ASSERT_NE(chips.chipByIndex(2), nullptr);
  EXPECT_EQ(chips.chipByIndex(2)->id, 3);
}

TEST_F(qoChipListHits, ClearEmptiesTheList) {
  EXPECT_TRUE(chips.clear());
  EXPECT_EQ(chips.chips.count(), 0);
  EXPECT_EQ(chips.indexAt(15, 15), -1);
  EXPECT_EQ(chips.chipByIndex(0), nullptr);
}

TEST(qoChipList, AddChipMakesAnEnabledChipWithItsRectangle) {
  qoChipList chips;
  qoArea* chip = chips.addChip(7, 1, 2, 3, 4);
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->id, 7);
  EXPECT_EQ(chip->position.x, 1);
  EXPECT_EQ(chip->position.y, 2);
  EXPECT_EQ(chip->size.width, 3);
  EXPECT_EQ(chip->size.height, 4);
  EXPECT_TRUE(chip->enabled);
  EXPECT_EQ(chips.chipByIndex(0), chip);
}

TEST(qoChipList, AddAreaPlacesTheAreaAndKeepsItsId) {
  qoChipList chips;
  int deleted = 0;
  CountedArea* area = new CountedArea(&deleted);
  area->id = 42;
  EXPECT_EQ(chips.addArea(5, 6, 7, 8, area), area);
  EXPECT_EQ(area->position.x, 5);
  EXPECT_EQ(area->position.y, 6);
  EXPECT_EQ(area->size.width, 7);
  EXPECT_EQ(area->size.height, 8);
  // (11, 13) is the last pixel inside: the right edge is 5 + 7 = 12 and the bottom edge 6 + 8 =
  // 14.
  EXPECT_EQ(chips.chipAt(11, 13), area);
  EXPECT_EQ(chips.chipAt(12, 13), nullptr);
}

TEST(qoChipList, AddAreaOfNullAppendsNothing) {
  qoChipList chips;
  EXPECT_EQ(chips.addArea(0, 0, 10, 10, nullptr), nullptr);
  EXPECT_EQ(chips.chips.count(), 0);
  EXPECT_EQ(chips.indexAt(1, 1), -1);
}

TEST(qoChipList, OwnsItsChipsUntilClearOrDestruction) {
  int deleted = 0;
  {
    qoChipList chips;
    chips.addArea(0, 0, 1, 1, new CountedArea(&deleted));
    chips.addArea(0, 0, 1, 1, new CountedArea(&deleted));
    // clear() frees the first two areas at once; the third is freed when the list goes out of
    // scope at the end of this block.
    chips.clear();
    EXPECT_EQ(deleted, 2);
    chips.addArea(0, 0, 1, 1, new CountedArea(&deleted));
    EXPECT_EQ(deleted, 2);
  }
  EXPECT_EQ(deleted, 3);
}

TEST(qoChipList, OriginAndExtentStartAtZero) {
  qoChipList chips;
  EXPECT_EQ(chips.origin.x, 0);
  EXPECT_EQ(chips.origin.y, 0);
  EXPECT_EQ(chips.extent.width, 0);
  EXPECT_EQ(chips.extent.height, 0);
}
