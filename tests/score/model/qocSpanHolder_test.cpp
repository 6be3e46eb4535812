/*
 * Checks that the holder lets go of its item only when asked to forget that very one, not another
 * or null, and that instance() answers the same holder at each call.
 */
#include <gtest/gtest.h>

#include "qocItem.h"
#include "qocSpanHolder.h"

namespace {

TEST(qocSpanHolder, ForgetsOnlyTheItemItHolds) {
  qocSpanHolder holder;
  qocItem held;
  qocItem other;
  EXPECT_EQ(holder.item, nullptr);
  EXPECT_TRUE(holder.set(nullptr, &held));
  EXPECT_FALSE(holder.forget(&other));
  EXPECT_FALSE(holder.forget(nullptr));
  EXPECT_EQ(holder.item, &held);
  EXPECT_TRUE(holder.forget(&held));
  EXPECT_EQ(holder.item, nullptr);
  EXPECT_EQ(holder.part, nullptr);
}

TEST(qocSpanHolder, OneProgramWideHolder) {
  EXPECT_NE(qocSpanHolder::instance(), nullptr);
  EXPECT_EQ(qocSpanHolder::instance(), qocSpanHolder::instance());
}

}  // namespace
