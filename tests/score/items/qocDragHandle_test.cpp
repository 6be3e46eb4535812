/*
 * Checks how a qocDragHandle record is emptied, copied and cloned, with its active flag handled
 * apart from the other values. One helper builds a filled record, and two more compare a record
 * with the empty state or with those filled values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qocDragHandle.h"

namespace {

// A part is only pointed at, never followed: any address will do.
qocPart* somePart() {
  // Static storage gives the same address on each call, and expectValuesOfFilled relies on that
  // when it compares the part pointer.
  static int stand;
  return reinterpret_cast<qocPart*>(&stand);
}

qocDragHandle filled(bool active) {
  qocDragHandle handle;
  handle.kind = 2;
  handle.number = 41;
  handle.point.set(7, 96, -3);
  handle.part = somePart();
  handle.active = active;
  return handle;
}

void expectEmpty(const qocDragHandle& handle) {
  EXPECT_EQ(handle.kind, 0);
  EXPECT_EQ(handle.number, 0);
  EXPECT_EQ(handle.point.bar, 0);
  EXPECT_EQ(handle.point.position, 0);
  EXPECT_EQ(handle.point.row, 0);
  EXPECT_EQ(handle.part, nullptr);
  EXPECT_FALSE(handle.active);
}

// Leaves out the active flag, since a copy and a clone treat it differently from the values; the
// tests check it themselves.
void expectValuesOfFilled(const qocDragHandle& handle) {
  EXPECT_EQ(handle.kind, 2);
  EXPECT_EQ(handle.number, 41);
  EXPECT_EQ(handle.point.bar, 7);
  EXPECT_EQ(handle.point.position, 96);
  EXPECT_EQ(handle.point.row, -3);
  EXPECT_EQ(handle.part, somePart());
}

TEST(qocDragHandle, ANewAndAResetRecordAreEqualAndEmpty) {
  qocDragHandle fresh;
  expectEmpty(fresh);
  qocDragHandle used = filled(true);
  EXPECT_TRUE(used.reset());
  expectEmpty(used);
}

TEST(qocDragHandle, CopyFromTakesEverythingButTheActiveFlag) {
  for (bool targetActive : {false, true}) {
    SCOPED_TRACE(targetActive);
    qocDragHandle target;
    target.active = targetActive;
    // The source carries the opposite flag, so a copied flag would show in both rounds.
    EXPECT_TRUE(target.copyFrom(filled(!targetActive)));
    expectValuesOfFilled(target);
    EXPECT_EQ(target.active, targetActive);
  }
}

TEST(qocDragHandle, ACloneOfAnActiveRecordIsNotActive) {
  qocDragHandle dragged = filled(true);
  std::unique_ptr<qocDragHandle> copy(dragged.clone());
  ASSERT_NE(copy, nullptr);
  expectValuesOfFilled(*copy);
  EXPECT_FALSE(copy->active);
  EXPECT_TRUE(dragged.active);
}

}  // namespace
