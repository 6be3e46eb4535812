/*
 * Checks that resetting an mdefVendorInfo empties its texts and sets its flag to 1, and that
 * assigning copies texts and flag without sharing them. Both tests first fill the object with
 * known values, so a slot left untouched shows up.
 */
#include "mdefVendorInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string str(const qoStr& s) { return s.text(); }

// Each text ends in its slot number, such as "v3" in slot 3, so a text copied to the wrong slot is
// noticed.
void fill(mdefVendorInfo& v, const char* prefix, int flag) {
  for (int i = 0; i < mdefVendorInfo::kTextCount; ++i) v.texts[i] = (std::string(prefix) + std::to_string(i)).c_str();
  v.flag = flag;
}

TEST(mdefVendorInfo, ResetEmptiesEveryTextAndSetsTheFlag) {
  mdefVendorInfo v;
  for (int i = 0; i < mdefVendorInfo::kTextCount; ++i) EXPECT_EQ("", str(v.texts[i])) << i;
  EXPECT_EQ(1, v.flag);
  fill(v, "Roland", 0);
  EXPECT_TRUE(v.reset());
  for (int i = 0; i < mdefVendorInfo::kTextCount; ++i) EXPECT_EQ("", str(v.texts[i])) << i;
  EXPECT_EQ(1, v.flag);
}

// Each text lands in its own slot, and the flag travels either way.
TEST(mdefVendorInfo, AssignCopiesTheSixTextsAndTheFlag) {
  struct Case {
    int fromFlag, toFlag;
  } cases[] = {{0, 1}, {1, 0}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromFlag << " over " << c.toFlag);
    mdefVendorInfo from, to;
    fill(from, "v", c.fromFlag);
    fill(to, "old", c.toFlag);
    EXPECT_TRUE(to.assign(from));
    for (int i = 0; i < mdefVendorInfo::kTextCount; ++i) EXPECT_EQ("v" + std::to_string(i), str(to.texts[i])) << i;
    EXPECT_EQ(c.fromFlag, to.flag);
    // The copy owns its texts.
    from.texts[0] = "changed";
    EXPECT_EQ("v0", str(to.texts[0]));
  }
  mdefVendorInfo self;
  fill(self, "s", 0);
  // Assigning an object to itself must keep its contents, so the target may not be emptied before
  // the copy.
  EXPECT_TRUE(self.assign(self));
  EXPECT_EQ("s5", str(self.texts[5]));
  EXPECT_EQ(0, self.flag);
}

}  // namespace
