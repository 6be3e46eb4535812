#include "suPoint3d.h"

#include <gtest/gtest.h>

namespace {

// Values that a lossy copy (through float, or a swapped axis) would change.
TEST(suPoint3d, ConstructionCopyAndSetKeepEveryValueExactly) {
  struct Case {
    double x, y, z;
  } cases[] = {
      {1.5, -2.0, 0.25},
      {0.1, -0.2, 0.3},  // not exact in float
      {-15.0, -2.0, 1.0},
      {1e-300, -1e300, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
    const suPoint3d p(c.x, c.y, c.z);
    const suPoint3d copied(p);
    suPoint3d assigned(9.0, 9.0, 9.0);
    assigned = p;
    suPoint3d set;
    set.set(c.x, c.y, c.z);
    const suPoint3d* all[] = {&p, &copied, &assigned, &set};
    for (const suPoint3d* q : all) {
      EXPECT_EQ(c.x, q->x);
      EXPECT_EQ(c.y, q->y);
      EXPECT_EQ(c.z, q->z);
    }
  }
  const suPoint3d empty;
  EXPECT_EQ(0.0, empty.x);
  EXPECT_EQ(0.0, empty.y);
  EXPECT_EQ(0.0, empty.z);
}

}  // namespace
