// Justification and vertical spacing on hand-made bar layouts and
// systems: sharing a width over bars, short systems, joined bar lines,
// staff spacing and the spread of free page height.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "qocBarLayout.h"
#include "qocLayoutLine.h"
#include "qocLayoutPage.h"
#include "qocLayoutStaff.h"
#include "qocPrintMain.h"

namespace {

// A bar whose widening adds exactly the dots asked for.
class FixedBar : public qocBarLayout {
public:
  bool widen(int extra, const qocPrintLayout&, qocDrawFontVect&) override {
    width += extra;
    return true;
  }
};

// Bars keep the natural width given here when measured again.
class NaturalWidthService : public qocPrintMain {
public:
  int naturalSystemWidth(qocLayoutLine& system) override {
    int sum = 0;
    for (int i = system.firstBar; i <= system.lastBar; ++i) {
      barLayoutAt(i)->width = natural.at(i);
      sum += natural.at(i);
    }
    return sum;
  }
  std::vector<int> natural;
};

class qocPrintJustifyTest : public ::testing::Test {
protected:
  void SetUp() override {
    service.resolutionX = service.resolutionY = 25.4;  // 1 mm = 1 dot
  }
  void addBars(std::initializer_list<int> widths) {
    for (int w : widths) {
      qocBarLayout* bar = new FixedBar;
      bar->layoutIndex = service.barLayouts.count();
      bar->width = w;
      service.barLayouts.append(bar);
      service.natural.push_back(w);
    }
  }
  qocLayoutLine* addSystem(int first, int last) {
    qocLayoutLine* system = new qocLayoutLine;
    system->lineIndex = service.systems.count();
    system->firstBar = first;
    system->lastBar = last;
    service.systems.append(system);
    return system;
  }
  std::vector<int> widths(const qocLayoutLine& system) {
    std::vector<int> out;
    for (int i = system.firstBar; i <= system.lastBar; ++i)
      out.push_back(service.barLayoutAt(i)->width);
    return out;
  }
  // A part row with the staff's extents and the room its symbols need.
  static qocLayoutStaff* row(qocLayoutLine& system, int extent, int needAbove, int needBelow) {
    if (system.finalStaves.count() == 0) system.finalStaves.rows.append(new qocLayoutStaff);
    qocLayoutStaff* staff = new qocLayoutStaff;
    staff->extentAbove = staff->extentBelow = extent;
    staff->needAbove = needAbove;
    staff->needBelow = needBelow;
    system.finalStaves.rows.append(staff);
    return staff;
  }

  NaturalWidthService service;
};

TEST_F(qocPrintJustifyTest, TenMissingDotsOverThreeBarsGiveFourThreeAndThree) {
  addBars({100, 100, 100});
  qocLayoutLine* system = addSystem(0, 2);
  system->firstIndent = 20;
  system->secondIndent = 5;
  ASSERT_TRUE(service.spreadBarsEvenly(*system, 335));
  EXPECT_EQ(widths(*system), (std::vector<int>{104, 103, 103}));
  EXPECT_EQ(system->drawnWidth, 335);
  // Too narrow: every bar loses the same, the rest is not shared.
  ASSERT_TRUE(service.spreadBarsEvenly(*system, 315));
  EXPECT_EQ(widths(*system), (std::vector<int>{97, 97, 97}));
}

TEST_F(qocPrintJustifyTest, ShortSystemKeepsTheLargerOfNaturalAndAverageWidths) {
  // Eight bars of 100 on average; the last system's two bars are 60 and 70.
  addBars({100, 100, 100, 100, 110, 120, 60, 70});
  addSystem(0, 5);
  qocLayoutLine* last = addSystem(6, 7);
  last->firstIndent = 10;
  // Average 95: two bars 190 + 10 = 200 of 800 (< 0.7): 200 against the
  // natural 10 + 130.
  ASSERT_TRUE(service.fitShortSystem(*last, 800));
  EXPECT_EQ(last->drawnWidth, 200);
  EXPECT_EQ(widths(*last), (std::vector<int>{90, 100}));
  // Natural bars wider than two average ones: natural width, unstretched.
  service.natural[6] = 150;
  service.natural[7] = 150;
  ASSERT_TRUE(service.fitShortSystem(*last, 800));
  EXPECT_EQ(last->drawnWidth, 310);
  EXPECT_EQ(widths(*last), (std::vector<int>{150, 150}));
  // Near full: stretched to the width.
  ASSERT_TRUE(service.fitShortSystem(*last, 250));
  EXPECT_EQ(last->drawnWidth, 250);
  qocLayoutLine empty;
  empty.firstBar = 0;
  empty.lastBar = -1;
  EXPECT_FALSE(service.fitShortSystem(empty, 800));
}

TEST_F(qocPrintJustifyTest, NeighbouringBarLinesAreJoined) {
  struct Case {
    int closing, opening, shownClosing, shownOpening;
  } cases[] = {{4, 3, 6, 5}, {1, 3, 0, 3}, {4, 1, 4, 0}, {2, 1, 2, 1}, {4, 0, 4, 0}};
  addBars({100, 100});
  for (const Case& c : cases) {
    service.barLayoutAt(0)->endBarline = c.closing;
    service.barLayoutAt(1)->startBarline = c.opening;
    ASSERT_TRUE(service.joinBarLines(0, 1));
    EXPECT_EQ(service.barLayoutAt(0)->shownEndBarline, c.shownClosing) << c.closing << c.opening;
    EXPECT_EQ(service.barLayoutAt(1)->shownStartBarline, c.shownOpening)
        << c.closing << c.opening;
    // The written kinds stay.
    EXPECT_EQ(service.barLayoutAt(0)->endBarline, c.closing);
  }
}

TEST_F(qocPrintJustifyTest, FixedLineSpacingIsKeptEvenWhenSymbolsCollide) {
  service.layout.lineSpacing = 10;
  service.layout.systemSpacing = 20;
  qocLayoutLine* system = addSystem(0, 0);
  qocLayoutStaff* upper = row(*system, 40, 40, 70);  // 30 more below
  qocLayoutStaff* lower = row(*system, 40, 60, 40);  // 20 more above
  for (int fixed = 0; fixed < 2; ++fixed) {
    service.layout.lineSpacingFixed = (unsigned char)fixed;
    qoPtrList<qocLayoutLine*> list;
    list.append(system);
    const int total = service.stackSystems(list);
    // Free: the 50 the symbols need, 30 : 20. Fixed: the 10 set, shared
    // 6 : 4.
    const int below = fixed ? 6 : 30, above = fixed ? 4 : 20;
    EXPECT_EQ(upper->spaceAbove, 40) << fixed;
    EXPECT_EQ(upper->spaceBelow, 40 + below) << fixed;
    EXPECT_EQ(lower->spaceAbove, 40 + above) << fixed;
    EXPECT_EQ(lower->spaceBelow, 40) << fixed;
    EXPECT_EQ(total, 160 + below + above) << fixed;
    EXPECT_EQ(system->height, total) << fixed;
  }
  // Without extra need on either side the gap is halved.
  upper->needBelow = 40;
  lower->needAbove = 40;
  EXPECT_EQ(service.spaceBetween(upper, lower, 11, false), lower);
  EXPECT_EQ(upper->spaceBelow, 45);
  EXPECT_EQ(lower->spaceAbove, 45);
}

TEST_F(qocPrintJustifyTest, StavesTooTallForIntsKeepTheirNeedsAndSaturatedHeights) {
  // Two needs of two thousand million dots each: their sum and the share
  // products leave 32 bits, the spaces themselves still fit.
  qocLayoutLine* system = addSystem(0, 0);
  qocLayoutStaff* upper = row(*system, 1000, 1000, 2000000000);
  qocLayoutStaff* lower = row(*system, 1000, 2000000000, 1000);
  EXPECT_EQ(service.spaceBetween(upper, lower, 10, false), lower);
  EXPECT_EQ(upper->spaceBelow, 2000000000);
  EXPECT_EQ(lower->spaceAbove, 2000000000);
  // Fixed at a gap of 10: the two needs share it, 5 and 5.
  service.spaceBetween(upper, lower, 10, true);
  EXPECT_EQ(upper->spaceBelow, 1005);
  EXPECT_EQ(lower->spaceAbove, 1005);
  // Stacked, the line is far taller than an int: height and total stop at
  // the largest int instead of wrapping to a height that fits a page.
  service.layout.lineSpacing = 10;
  qoPtrList<qocLayoutLine*> list;
  list.append(system);
  EXPECT_EQ(service.stackSystems(list), INT_MAX);
  EXPECT_EQ(system->height, INT_MAX);
  // Two such systems on a page leave it no free height to spread (their
  // sum taken from the page's height in 32 bits wraps to plenty).
  qocLayoutLine* second = addSystem(0, 0);
  second->height = INT_MAX;
  row(*second, 10, 10, 10)->spaceBelow = 10;
  service.addPage(0, 1, 0, 10, 30);
  ASSERT_TRUE(service.spreadSystems(service.pageImage, 1000));
  EXPECT_EQ(system->height, INT_MAX);
  EXPECT_EQ(lower->spaceBelow, 1000);
}

TEST(qocPrintMainUnits, MillimetresBecomeDotsRoundedHalfUpAndSaturated) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  struct Case {
    double mm, resolution;
    int dots;
  } cases[] = {
      {10.0, 25.4, 10},
      {6.0, 25.4 * 128 / 6.0, 128},  // a staff at the layout resolution
      {0.5, 25.4, 1},                 // half a dot rounds up
      {0.49, 25.4, 0},
      {210.0, 600.0, 4961},  // A4 at 600 dots per inch
      {297.0, 600.0, 7016},
      {9999999.99, 541.87, 213334645},
      // The largest two-decimal length on a 0.01 mm staff, and nine digits
      // without decimals (a stored record) at the default resolution.
      {9999999.99, 25.4 * 128 / 0.01, INT_MAX},
      {999999999.0, 541.87, INT_MAX},
      {-999999999.0, 541.87, INT_MIN},
      {10.0, inf, INT_MAX},
      {nan, 541.87, 0},
      {10.0, nan, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qocPrintMain::toDots(c.mm, c.resolution), c.dots) << c.mm << " mm at " << c.resolution;
}

TEST_F(qocPrintJustifyTest, FreePageHeightIsSharedCappedAndNeverLargerOnTheLastPage) {
  // Systems of height 100; pages: [0, 1, 2], [3], [4, 5].
  for (int s = 0; s < 6; ++s) addSystem(0, -1)->height = 100;
  struct PageSpec {
    int first, last;
  } specs[] = {{0, 2}, {3, 3}, {4, 5}};
  for (const PageSpec& p : specs) service.addPage(p.first, p.last, 0, 10, 30);
  for (int s = 0; s < 6; ++s) row(*service.systems.get(s), 10, 10, 10)->spaceBelow = 10;
  // H 1000: page 0 frees 660 over 2 gaps (330, capped at the bottom space
  // 30); page 1 has one system; page 2 would take 30 too but the last page
  // never gets more than the earlier largest, 30.
  ASSERT_TRUE(service.spreadSystems(service.pageImage, 1000));
  const int heights[] = {130, 130, 100, 100, 130, 100};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(service.systems.get(s)->height, heights[s]) << s;
  EXPECT_EQ(service.systems.get(0)->finalStaves.row(1)->spaceBelow, 40);

  // A last page with more room than the earlier gaps still takes at most
  // the earlier largest: here 10 on page 0.
  for (int s = 0; s < 6; ++s) service.systems.get(s)->height = 100;
  service.pages.get(0)->bottomSpace = 10;
  service.pages.get(2)->bottomSpace = 500;
  ASSERT_TRUE(service.spreadSystems(service.pageImage, 1000));
  EXPECT_EQ(service.systems.get(0)->height, 110);
  EXPECT_EQ(service.systems.get(4)->height, 110);
}

// The free height is the whole content height: the header and footer
// space are not taken off, so an uncapped page's systems reach down to
// H - bottom space below the top space.
TEST_F(qocPrintJustifyTest, SpreadPageEndsAtTheContentHeightLessTheBottomSpace) {
  for (int s = 0; s < 3; ++s) addSystem(0, -1)->height = 100;
  service.addPage(0, 2, 0, 10, 500);
  for (int s = 0; s < 3; ++s) row(*service.systems.get(s), 10, 10, 10)->spaceBelow = 10;
  service.headerSpaceDots = 50;
  service.footerSpaceDots = 50;
  ASSERT_TRUE(service.spreadSystems(service.pageImage, 1000));
  int bottom = service.pages.get(0)->topSpace;
  for (int s = 0; s < 3; ++s) bottom += service.systems.get(s)->height;
  EXPECT_EQ(service.systems.get(0)->height, 195);
  EXPECT_EQ(bottom, 1000 - 500);
}

}  // namespace
