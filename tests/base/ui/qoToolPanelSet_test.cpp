// The tool panel set: collecting the panels of one group in list order.
#include "qoToolPanelSet.h"

#include <gtest/gtest.h>

#include "qoFrameGroup.h"

namespace {

class Panel : public qoFrameGroup {
public:
  explicit Panel(int group) { groupId = group; }
};

// A holder that appends its panels in its constructor, as derived holders do.
class Holder : public qoToolPanelSet {
public:
  Holder() : a(1), b(2), c(1), d(3) {
    panels.append(&a);
    panels.append(&b);
    panels.append(&c);
    panels.append(&d);
    panels.append(&a);  // held twice
  }
  Panel a, b, c, d;
};

TEST(qoToolPanelSet, CollectsThePanelsOfAGroupInOrder) {
  Holder set;
  qoPtrList<qoFrameGroup*> out;
  EXPECT_TRUE(set.collectGroup(out, 1));
  ASSERT_EQ(3, out.count());
  EXPECT_EQ(&set.a, out.get(0));
  EXPECT_EQ(&set.c, out.get(1));
  EXPECT_EQ(&set.a, out.get(2));

  EXPECT_TRUE(set.collectGroup(out, 3));
  ASSERT_EQ(1, out.count());
  EXPECT_EQ(&set.d, out.get(0));
}

TEST(qoToolPanelSet, UnknownGroupLeavesTheOutputEmpty) {
  Holder set;
  qoPtrList<qoFrameGroup*> out;
  out.append(&set.b);
  EXPECT_TRUE(set.collectGroup(out, 9));
  EXPECT_EQ(0, out.count());
}

TEST(qoToolPanelSet, EmptySetCollectsNothing) {
  qoToolPanelSet set;
  qoPtrList<qoFrameGroup*> out;
  out.append(nullptr);
  EXPECT_TRUE(set.collectGroup(out, 0));
  EXPECT_EQ(0, out.count());
}

// The set does not own its panels: they outlive it.
TEST(qoToolPanelSet, DoesNotDeleteItsPanels) {
  Panel kept(4);
  {
    qoToolPanelSet set;
    set.panels.append(&kept);
  }
  EXPECT_EQ(4, kept.groupId);
}

}  // namespace
