#include "qocKeyboard.h"

#include <gtest/gtest.h>

#include "qocPartSound.h"

namespace {

// The play target changes only when unlocked and to another setting; a
// release forgets only the target itself.
TEST(qocKeyboard, TheTargetIsRefusedWhileLockedOrWhenAlreadyCurrent) {
  qocPartSound first, second;
  qocKeyboard keyboard;
  EXPECT_EQ(keyboard.target(), nullptr);
  EXPECT_EQ(keyboard.targetKind(), 0);
  const struct {
    bool lock;
    qocPartSound* offered;
    bool accepted;
    qocPartSound* after;
  } steps[] = {
      {false, &first, true, &first},    {false, &first, false, &first},  // already current
      {true, &second, false, &first},                                     // locked
      {false, &second, true, &second},  {true, nullptr, false, &second},  // locked: kept
      {false, nullptr, true, nullptr},
  };
  int step = 0;
  for (const auto& s : steps) {
    keyboard.lock = s.lock;
    EXPECT_EQ(keyboard.setTarget(s.offered), s.accepted) << step;
    EXPECT_EQ(keyboard.target(), s.after) << step;
    ++step;
  }
  keyboard.lock = false;
  ASSERT_TRUE(keyboard.setTarget(&first));
  EXPECT_EQ(keyboard.targetKind(), 1);
  EXPECT_FALSE(keyboard.releaseTarget(&second));
  EXPECT_FALSE(keyboard.releaseTarget(nullptr));
  EXPECT_EQ(keyboard.target(), &first);
  EXPECT_TRUE(keyboard.releaseTarget(&first));
  EXPECT_EQ(keyboard.target(), nullptr);
  // Clearing ignores the lock: the keyboard never plays a setting that
  // went away.
  ASSERT_TRUE(keyboard.setTarget(&second));
  keyboard.lock = true;
  EXPECT_TRUE(keyboard.clearTarget());
  EXPECT_EQ(keyboard.target(), nullptr);
  EXPECT_EQ(keyboard.state(), -1);
}

}  // namespace
