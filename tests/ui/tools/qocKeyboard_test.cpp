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

namespace keycounters {

// Each key counts its presses; a release never takes it below 0; keys
// outside 0..127 change nothing; releasing all sends nothing and leaves
// every key up.
TEST(qocKeyboardKeys, KeysCountPressesAndNeverGoBelowUp) {
  qocKeyboard keyboard;
  const struct {
    bool down;
    int key;
    bool answer;
    int count;  // of the key afterwards
  } steps[] = {
      {true, 60, true, 1},   {true, 60, true, 2},    {false, 60, true, 1}, {false, 60, true, 0},
      {false, 60, true, 0},  {true, 0, true, 1},     {true, 127, true, 1}, {true, 128, false, 0},
      {true, -1, false, 0},  {false, 128, false, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(s.down ? keyboard.keyDown(s.key) : keyboard.keyUp(s.key), s.answer);
    EXPECT_EQ(keyboard.keyCount(s.key), s.count);
  }
  EXPECT_TRUE(keyboard.releaseAllKeys());
  for (int key = 0; key < qocKeyboard::kKeyCount; ++key) EXPECT_EQ(keyboard.keyCount(key), 0) << key;
}

}  // namespace keycounters
