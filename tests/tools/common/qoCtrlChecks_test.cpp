#include <gtest/gtest.h>

#include "qoCtrl.h"
#include "qoCtrlChecks.h"
#include "qoPoint.h"

namespace {

// A drawn control that keeps its checked state, as the page's boxes do.
class CheckCtrl : public qoCtrl {
public:
  CheckCtrl(int x, int y, int w, int h) { setBounds(x, y, w, h); }
  bool setState(bool on) override {
    checked = on;
    return true;
  }
  bool state() override { return checked; }
  bool checked = false;
};

TEST(qoCtrlChecks, HitEitherTheBoxOrItsCaption) {
  CheckCtrl box(10, 10, 13, 13);
  CheckCtrl caption(26, 8, 100, 18);
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {
      {10, 10, true},  {22, 22, true},  {23, 10, false},  // the box's right edge is outside
      {24, 20, false}, {26, 8, true},   {125, 25, true},  {126, 25, false}, {0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hitEither(&box, &caption, qoPoint(c.x, c.y)), c.hit) << c.x << "," << c.y;
  EXPECT_TRUE(hitEither(nullptr, &caption, qoPoint(30, 10)));
  EXPECT_FALSE(hitEither(&box, nullptr, qoPoint(30, 10)));
  // A disabled control fails its hit test.
  caption.setDisabled(true);
  EXPECT_FALSE(hitEither(&box, &caption, qoPoint(30, 10)));
}

TEST(qoCtrlChecks, ToggleAndRadioGroups) {
  CheckCtrl a(0, 0, 10, 10), b(0, 20, 10, 10), c(0, 40, 10, 10);
  toggleCheck(&a);
  EXPECT_TRUE(a.checked);
  toggleCheck(&a);
  EXPECT_FALSE(a.checked);
  qoPtrList<qoCtrl*> group;
  group.append(&a).append(&b).append(&c);
  a.checked = c.checked = true;
  selectRadio(group, &b);
  EXPECT_FALSE(a.checked);
  EXPECT_TRUE(b.checked);
  EXPECT_FALSE(c.checked);
  selectRadio(group, &c);
  EXPECT_FALSE(b.checked);
  EXPECT_TRUE(c.checked);
  clearRadioGroup(group);
  EXPECT_FALSE(a.checked || b.checked || c.checked);
  // A control outside the group is checked too; the group is cleared.
  CheckCtrl outside(50, 0, 10, 10);
  b.checked = true;
  selectRadio(group, &outside);
  EXPECT_TRUE(outside.checked);
  EXPECT_FALSE(b.checked);
}

}  // namespace
