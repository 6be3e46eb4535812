#include <gtest/gtest.h>

#include "qocScoreView.h"
#include "qowMain.h"

namespace {

TEST(qowMain, RegisteringItMakesItTheScoreView) {
  qowMain* before = qowMain::setInstance(nullptr);
  EXPECT_EQ(qocScoreView::instance(), nullptr);
  EXPECT_EQ(qocScoreView::owner(), nullptr);
  {
    qowMain window;
    qowMain::setInstance(&window);
    EXPECT_EQ(qocScoreView::instance(), &window);
    EXPECT_EQ(qocScoreView::owner(), &window);
    // Not shown: nothing to redraw, and that is no failure.
    EXPECT_TRUE(qocScoreView::instance()->redrawScore());
  }
  // A window going away takes itself out of both registrations.
  EXPECT_EQ(qowMain::instance(), nullptr);
  EXPECT_EQ(qocScoreView::instance(), nullptr);
  qowMain::setInstance(before);
}

}  // namespace
