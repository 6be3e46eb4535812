/*
 * Checks a reference made of a name and two numbers through its whole life: fresh, filled, reset,
 * compared and copied. The name alone decides whether it counts as set, while equality weighs all
 * three fields.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qocModuleInstRef.h"

namespace {

void setRef(qocModuleInstRef& ref, const char* name, int port, int channel) {
  ref.name = name;
  ref.port = port;
  ref.channel = channel;
}

TEST(qocModuleInstRef, NewAndResetNameNoModule) {
  qocModuleInstRef ref;
  EXPECT_EQ(0, ref.name.length());
  EXPECT_EQ(0, ref.port);
  EXPECT_EQ(0, ref.channel);
  EXPECT_FALSE(ref.isSet());
  // Non-default values go in first, so the zeros checked after reset() must come from reset() and
  // not from construction.
  setRef(ref, "SC-88", 2, 9);
  EXPECT_TRUE(ref.isSet());
  EXPECT_TRUE(ref.reset());
  EXPECT_EQ(0, ref.name.length());
  EXPECT_EQ(0, ref.port);
  EXPECT_EQ(0, ref.channel);
}

TEST(qocModuleInstRef, EqualsNeedsNameAndBothNumbers) {
  struct Case {
    const char* nameA;
    int portA, channelA;
    const char* nameB;
    int portB, channelB;
    bool equal;
  };
  // The unequal rows each change one field of the first row, so a failure points at one
  // comparison; the last row shows that two unset references are equal.
  const Case cases[] = {
      {"SC-88", 1, 3, "SC-88", 1, 3, true},
      {"SC-88", 1, 3, "SC-88", 1, 4, false},   // channel differs
      {"SC-88", 0, 3, "SC-88", 1, 3, false},   // port differs
      {"SC-88", 1, 3, "MU-80", 1, 3, false},   // name differs, numbers equal
      {"SC-88", 1, 3, "sc-88", 1, 3, false},   // byte-wise, case counts
      {"SC-88", 1, 3, "SC-88 ", 1, 3, false},  // a trailing blank counts
      {"", 0, 0, "", 0, 0, true},
  };
  for (const Case& c : cases) {
    qocModuleInstRef a;
    qocModuleInstRef b;
    setRef(a, c.nameA, c.portA, c.channelA);
    setRef(b, c.nameB, c.portB, c.channelB);
    EXPECT_EQ(c.equal, a.equals(b)) << c.nameA << "/" << c.nameB << " " << c.channelA << "/" << c.channelB;
    // Swapped operands must give the same answer.
    EXPECT_EQ(c.equal, b.equals(a)) << c.nameA << "/" << c.nameB;
  }
}

TEST(qocModuleInstRef, EmptyNameIsNeverSetWhateverItsNumbers) {
  qocModuleInstRef ref;
  // With 3 and 15 stored, an isSet() that looked at the numbers would answer true.
  setRef(ref, "", 3, 15);
  EXPECT_FALSE(ref.isSet());
}

TEST(qocModuleInstRef, AssignAndCloneCopyAllThree) {
  qocModuleInstRef source;
  setRef(source, "SC-88", 1, 7);
  qocModuleInstRef target;
  EXPECT_TRUE(target.assign(source));
  EXPECT_TRUE(target.equals(source));
  // The caller owns what clone() returns.
  std::unique_ptr<qocModuleInstRef> copy(source.clone());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->equals(source));
  // The copy owns its own text.
  source.name = "MU-80";
  EXPECT_STREQ("SC-88", copy->name.text());
}

}  // namespace
