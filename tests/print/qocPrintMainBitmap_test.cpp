// A printed page as the bitmap export draws it: A4 at 300 dots per inch
// from the print service with the installed print font, read back pixel by
// pixel. The staff lines are found in the ink, and the clefs, the system's
// opening line and the page number are measured against them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qocLayoutLine.h"
#include "qocLayoutStaff.h"
#include "qocLayoutStaffSet.h"
#include "qocPart.h"
#include "qocPrintMain.h"
#include "qocPrintStagedScoreTest.h"

namespace {

const int kA4Width300 = 2480;   // A4 at 300 dpi
const int kA4Height300 = 3507;

// An ink box in pixels, inclusive; empty while right < left.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < left; }
  void add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
};

class qocPrintMainBitmapTest : public qocPrintStagedScoreTest {
protected:
  // A score of one staff per clef code (1 treble, 2 bass, 3 alto) and four
  // empty bars, laid out with the default print settings and page 1 drawn
  // as the bitmap export draws it.
  void printClefs(const std::vector<int>& clefs) {
    ASSERT_NE(score->appendPart(1), nullptr);
    for (int clef : clefs) {
      qocPart* part = score->appendPart(2);
      ASSERT_NE(part, nullptr);
      part->clefCode = clef;
    }
    ASSERT_TRUE(score->insertSectionWithClefs(0, 48, 4));
    score->updateAllParts();
    score->renumberBars();
    qocPrintLayout record;
    ASSERT_TRUE(service.preparePrint(record));
    ASSERT_EQ(service.errorCode, 0);
    ASSERT_GE(service.systems.count(), 1);
    ASSERT_TRUE(service.renderPage(&page, kA4Width300, kA4Height300, 0));
    sx = double(kA4Width300) / service.pageImage.width();
    sy = double(kA4Height300) / service.pageImage.height();
    space = 2 * service.musicFont.unitHeight() * sy;
  }

  bool ink(int x, int y) {
    const COLORREF c = page.getPixel(x, y);
    return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
  }

  // The staff lines of a system's row: the rows of pixels inked all across
  // the middle half of the system's first bar (paper there but for the
  // lines), near the row's place; each line's middle pixel row, top down.
  std::vector<int> staffLines(const qocLayoutLine& system, int row) {
    const qocBarLayout* bar = service.barLayoutAt(system.firstBar);
    int x0 = 0, y0 = 0;
    service.pageOrigin(&service.pageImage, 0, x0, y0);
    const int xSys = x0 + system.firstIndent + system.secondIndent;
    const int from = int((xSys + bar->width / 4) * sx), to = int((xSys + bar->width * 3 / 4) * sx);
    const int middle = int(system.finalStaves.row(row)->yOrigin * sy);
    std::vector<int> lines;
    int start = -1;
    for (int y = middle - int(4 * space); y <= middle + int(4 * space) + 1; ++y) {
      bool across = true;
      for (int x = from; x <= to && across; ++x) across = ink(x, y);
      if (across && start < 0) start = y;
      if (!across && start >= 0) {
        lines.push_back((start + y - 1) / 2);
        start = -1;
      }
    }
    return lines;
  }

  // Whether pixel row y belongs to one of the lines (their pen is under a
  // sixth of a space wide on either side of its middle row).
  bool onLine(const std::vector<int>& lines, int y) {
    for (int line : lines)
      if (std::abs(y - line) <= int(space / 6) + 1) return true;
    return false;
  }

  qoBitmap page;
  double sx = 1, sy = 1, space = 1;
};

// The system's opening line: its pixel columns in the paper between the
// first two staves.
struct SystemOpeningLine {
  int left = -1, right = -1;
};

// Every clef stands on the line it marks, as the donor font draws it: the
// treble clef's curl on the G line, second from the bottom (its ink 4.8
// spaces above that line and 2.5 below), the bass clef's two dots either
// side of the F line, second from the top (its body from the top line to
// the fourth), the alto clef's ink centred on the middle line over the
// whole staff. Each starts right of the system's opening line, clear of it.
TEST_F(qocPrintMainBitmapTest, ClefsStandOnTheirLinesRightOfTheOpeningLine) {
  struct Case {
    int clef;
    const char* name;
    int line;              // the line the clef marks, 0 = top
    double above, below;   // the ink's reach from that line, in spaces
  } cases[] = {
      {1, "treble", 3, 4.78, 2.54},
      {2, "bass", 1, 1.05, 2.05},
      {3, "alto", 2, 2.0, 2.0},
  };
  std::vector<int> clefs;
  for (const Case& c : cases) clefs.push_back(c.clef);
  ASSERT_NO_FATAL_FAILURE(printClefs(clefs));
  const qocLayoutLine& system = *service.systems.get(0);
  ASSERT_EQ(system.finalStaves.count(), 4);
  // Between the first two staves only the opening line is inked near the
  // system's start.
  int x0 = 0, y0 = 0;
  service.pageOrigin(&service.pageImage, 0, x0, y0);
  const int xSys = int((x0 + system.firstIndent + system.secondIndent) * sx);
  std::vector<int> first = staffLines(system, 1), second = staffLines(system, 2);
  ASSERT_EQ(first.size(), 5u);
  ASSERT_EQ(second.size(), 5u);
  const int gapRow = (first[4] + second[0]) / 2;
  SystemOpeningLine opening;
  for (int x = xSys - int(space); x <= xSys + int(space); ++x)
    if (ink(x, gapRow)) {
      if (opening.left < 0) opening.left = x;
      opening.right = x;
    }
  ASSERT_GE(opening.left, 0) << "no opening line at " << xSys;

  for (int k = 0; k < 3; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    std::vector<int> lines = staffLines(system, k + 1);
    ASSERT_EQ(lines.size(), 5u);
    const double lineSpace = (lines[4] - lines[0]) / 4.0;
    EXPECT_NEAR(lineSpace, space, 1.5);
    // The clef's ink: off the staff lines, from the opening line rightward
    // until a blank of half a space, within four spaces of the staff.
    InkBox clef;
    int blank = 0;
    for (int x = opening.left; x < opening.left + int(8 * space); ++x) {
      bool any = false;
      for (int y = lines[0] - int(4 * space); y <= lines[4] + int(4 * space); ++y) {
        if (onLine(lines, y) || (x >= opening.left && x <= opening.right)) continue;
        if (ink(x, y)) {
          any = true;
          clef.add(x, y);
        }
      }
      blank = any ? 0 : blank + 1;
      if (!clef.empty() && blank > space / 2) break;
    }
    ASSERT_FALSE(clef.empty());
    // Right of the opening line with paper between.
    EXPECT_GT(clef.left, opening.right + 1);
    const int marked = lines[c.line];
    EXPECT_NEAR((marked - clef.top) / lineSpace, c.above, 0.35);
    EXPECT_NEAR((clef.bottom - marked) / lineSpace, c.below, 0.35);
    if (c.clef != 2) continue;
    // The dots: the ink of the clef's last fifth, in two runs whose middle
    // rows lie either side of the F line, as far above as below it.
    std::vector<std::pair<int, int>> runs;
    const int dotsFrom = clef.right - (clef.right - clef.left) / 5;
    int start = -1;
    for (int y = clef.top; y <= clef.bottom + 1; ++y) {
      bool any = false;
      for (int x = dotsFrom; x <= clef.right && !any; ++x) any = ink(x, y) && !onLine(lines, y);
      if (onLine(lines, y)) continue;  // a line through a dot splits nothing
      if (any && start < 0) start = y;
      if (!any && start >= 0) {
        runs.push_back({start, y - 1});
        start = -1;
      }
    }
    ASSERT_EQ(runs.size(), 2u);
    const double upper = (runs[0].first + runs[0].second) / 2.0;
    const double lower = (runs[1].first + runs[1].second) / 2.0;
    EXPECT_LT(upper, marked);
    EXPECT_GT(lower, marked);
    EXPECT_NEAR((upper + lower) / 2.0, marked, lineSpace / 4);
  }
}

// The page number "1" (the default: outer top, 16-point Century) is as
// tall on the bitmap as a 16-point figure is at 300 dots per inch: its
// ink between a half and four fifths of the 66.7-pixel em.
TEST_F(qocPrintMainBitmapTest, ThePageNumberHasItsFontSize) {
  ASSERT_NO_FATAL_FAILURE(printClefs({1}));
  ASSERT_EQ(service.layout.pageNumberPosition, 1);
  const double em = service.layout.fonts[qocPrintLayout::fontPageNumber].points * 300.0 / 72.0;
  ASSERT_NEAR(em, 66.7, 0.1);
  int x0 = 0, y0 = 0, w = 0, h = 0;
  service.pageOrigin(&service.pageImage, 0, x0, y0);
  service.pageArea(&service.pageImage, w, h);
  // The right half of the printable area's top, above the first staff.
  InkBox number;
  for (int y = int(y0 * sy); y < int(y0 * sy + 2 * em); ++y)
    for (int x = int((x0 + w / 2) * sx); x < int((x0 + w) * sx); ++x)
      if (ink(x, y)) number.add(x, y);
  ASSERT_FALSE(number.empty());
  const int height = number.bottom - number.top + 1;
  EXPECT_GE(height, em / 2);
  EXPECT_LE(height, em * 4 / 5);
  // It ends at the printable area's right edge, at its top.
  EXPECT_NEAR(number.right, (x0 + w) * sx, em / 2);
  EXPECT_NEAR(number.top, y0 * sy, em / 2);
}

}  // namespace
