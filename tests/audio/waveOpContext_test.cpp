/*
 * Checks that waveOpContext owns the objects handed to it, counts samples and sample sets apart,
 * and deletes them in disposeAll or in its own destructor.
 */
#include <gtest/gtest.h>

#include "waveOpContext.h"

// Counts its destructions, to show the context deletes what it holds once.
struct waveOpContextTestRemoved {
  explicit waveOpContextTestRemoved(int* deaths) : deaths(deaths) {}
  virtual ~waveOpContextTestRemoved() { ++*deaths; }
  int* deaths;
};

TEST(waveOpContext, KeepsRemovedObjectsUntilTheEditEnds) {
  int deaths = 0;
  {
    waveOpContext ctx;
    ctx.keepSample(new waveOpContextTestRemoved(&deaths));
    ctx.keepSample(new waveOpContextTestRemoved(&deaths));
    ctx.keepSampleSet(new waveOpContextTestRemoved(&deaths));
    // The type is spelled out because nullptr gives nothing to deduce it from. A null is not
    // counted.
    ctx.keepSample<waveOpContextTestRemoved>(nullptr);
    EXPECT_EQ(ctx.removedSampleCount(), 2);
    EXPECT_EQ(ctx.removedSampleSetCount(), 1);
    EXPECT_EQ(deaths, 0);
    ctx.disposeAll();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(ctx.removedSampleCount(), 0);
    // Left for the destructor, which brings the deaths to 4.
    ctx.keepSampleSet(new waveOpContextTestRemoved(&deaths));
  }
  EXPECT_EQ(deaths, 4);
}
