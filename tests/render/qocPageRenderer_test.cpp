// The page renderer's object and its program-wide instance.
#include "qocPageRenderer.h"

#include <gtest/gtest.h>

TEST(qocPageRenderer, GlobalInstanceIsMadeAndDestroyed) {
  EXPECT_TRUE(qocPageRenderer::createGlobal());
  ASSERT_NE(nullptr, qocPageRenderer::instance());
  EXPECT_TRUE(qocPageRenderer::instance()->ready());
  EXPECT_TRUE(qocPageRenderer::destroyGlobal());
  EXPECT_EQ(nullptr, qocPageRenderer::instance());
}
