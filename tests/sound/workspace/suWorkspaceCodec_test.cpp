/*
 * Pins the codec's device kinds: 1 passes unchanged, the others tried become 0.
 */
#include "suWorkspaceCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(suWorkspaceCodec, DeviceKindKeepsOnlyOne) {
  suWorkspaceCodec codec;
  // With -1, 2 and 7, a mere nonzero test would fail.
  for (int kind : {-1, 0, 2, 7}) {
    EXPECT_EQ(codec.encodeDeviceKind(kind), 0) << kind;
    EXPECT_EQ(codec.decodeInputDeviceKind(kind), 0) << kind;
  }
  EXPECT_EQ(codec.decodeDeviceKind(1), 1);
  EXPECT_EQ(codec.encodeInputDeviceKind(1), 1);
}

}  // namespace
