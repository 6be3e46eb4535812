#include "suWsInstMember.h"

#include <gtest/gtest.h>

#include "suPartialGroup.h"
#include "suWs.h"

namespace {

// Counts the groups alive, to see the member's list destroy its items.
struct CountedGroup : suPartialGroup {
  CountedGroup() { ++live(); }
  ~CountedGroup() override { --live(); }
  static int& live() {
    static int n = 0;
    return n;
  }
};

// reset gives the values the member starts with, whatever was changed.
TEST(suWsInstMember, ResetValues) {
  suWsInstMember member;
  const auto expectReset = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_STREQ(member.rightsText.text(), "");
    EXPECT_STREQ(member.contactText.text(), "");
    EXPECT_EQ(member.number, 10);
    EXPECT_TRUE(member.waveDisplay);
    EXPECT_FALSE(member.flag2);
    for (int v : member.ints) EXPECT_EQ(v, 0);
    EXPECT_EQ(member.samples.count, 0);
    EXPECT_EQ(member.items.count(), 0);
  };
  expectReset("built");
  member.rightsText = "(c) us";
  member.contactText = "us@example.org";
  member.number = 3;
  member.waveDisplay = false;
  EXPECT_TRUE(member.setFlag2(true));
  EXPECT_TRUE(member.flag2);
  member.ints[0] = 1;
  member.ints[3] = 4;
  EXPECT_TRUE(member.reset());
  expectReset("after reset");
  // The operations that do nothing answer true and change nothing.
  EXPECT_TRUE(member.refresh(7));
  EXPECT_TRUE(member.notify(1, 2, 3, 4));
  EXPECT_TRUE(member.setFormat(48000.0, 16, 512));
  expectReset("after the empty operations");
}

// setSamples keeps its own copy of the values; a count below 1 or no
// values release it.
TEST(suWsInstMember, SetSamplesCopiesAndReleases) {
  suWsInstMember member;
  double values[4] = {0.5, -0.25, 1.0, 0.0};
  ASSERT_TRUE(member.setSamples(values, 4));
  ASSERT_EQ(member.samples.count, 4);
  EXPECT_NE(member.samples.data, values);
  values[0] = 9.0;
  EXPECT_EQ(member.samples.data[0], 0.5);
  EXPECT_EQ(member.samples.data[1], -0.25);
  EXPECT_EQ(member.samples.data[2], 1.0);

  struct Case {
    const double* values;
    int count;
  };
  const Case releasing[] = {{values, 0}, {values, -3}, {nullptr, 4}};
  for (const Case& c : releasing) {
    SCOPED_TRACE(c.count);
    ASSERT_TRUE(member.setSamples(values, 2));
    EXPECT_EQ(member.samples.count, 2);
    EXPECT_TRUE(member.setSamples(c.values, c.count));
    EXPECT_EQ(member.samples.count, 0);
    EXPECT_EQ(member.samples.data, nullptr);
  }
}

// The item list owns its items: clearItems, takeText and the member's end
// destroy them; the workstation's start-up empties its member's list.
TEST(suWsInstMember, ItemsAreDestroyedWithTheList) {
  CountedGroup::live() = 0;
  {
    suWsInstMember member;
    member.items.append(new CountedGroup);
    member.items.append(new CountedGroup);
    EXPECT_TRUE(member.clearItems());
    EXPECT_EQ(CountedGroup::live(), 0);
    member.items.append(new CountedGroup);
    EXPECT_TRUE(member.takeText(qoStr("ignored")));
    EXPECT_EQ(member.items.count(), 0);
    EXPECT_EQ(CountedGroup::live(), 0);
    member.items.append(new CountedGroup);
  }
  EXPECT_EQ(CountedGroup::live(), 0);

  suWs ws;
  ws.instrumentMember.items.append(new CountedGroup);
  ASSERT_TRUE(ws.startUp(0));
  EXPECT_EQ(ws.instrumentMember.items.count(), 0);
  EXPECT_EQ(CountedGroup::live(), 0);
  EXPECT_TRUE(ws.refreshInstrumentMember());
  // The settings part is the record recorded objects attach to.
  const suWsSharedSettings* shared = &ws.instrumentMember;
  ws.instrumentMember.rightsText = "(c) them";
  EXPECT_STREQ(shared->rightsText.text(), "(c) them");
}

}  // namespace
