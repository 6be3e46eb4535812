#include <gtest/gtest.h>

#include "qocBar.h"
#include "qocPart.h"
#include "qocScore.h"

namespace {

TEST(qocScore, PartsAndBarsByIndex) {
  qocScore score;
  qocPart* part = new qocPart();
  score.parts.append(part);
  qocBar* bar = new qocBar();
  score.bars.append(bar);
  EXPECT_EQ(score.getPart(0), part);
  EXPECT_EQ(score.barAt(0), bar);
  for (int outside : {-1, 1, 1000}) {
    EXPECT_EQ(score.getPart(outside), nullptr);
    EXPECT_EQ(score.barAt(outside), nullptr);
  }
  EXPECT_EQ(bar->length, 50);
}

TEST(qocScore, RefreshMarksTheDocumentModified) {
  qocScore score;
  EXPECT_EQ(score.modified, 0);
  EXPECT_TRUE(score.refreshAll());
  EXPECT_EQ(score.modified, 1);
}

TEST(qocScore, ProgramWideInstance) {
  EXPECT_TRUE(qocScore::createGlobal());
  qocScore* first = qocScore::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(qocScore::destroyGlobal());
  EXPECT_EQ(qocScore::instance(), nullptr);
}

}  // namespace
