#include <gtest/gtest.h>

#include "qocInstChoice.h"

namespace {

TEST(qocInstChoice, NewAndResetAreAGrandPianoOnAModule) {
  qocInstChoice choice;
  EXPECT_EQ(1, choice.kind);
  EXPECT_EQ(1, choice.programCode);
  EXPECT_EQ(1, choice.category);
  EXPECT_EQ(0, choice.moduleName.length());
  choice.kind = 3;
  choice.moduleName = "SC-88";
  choice.programCode = 0;
  choice.category = 0;
  // Category 1 comes from reset itself, no updateCategory runs.
  EXPECT_TRUE(choice.reset());
  EXPECT_EQ(1, choice.kind);
  EXPECT_EQ(1, choice.programCode);
  EXPECT_EQ(1, choice.category);
  EXPECT_EQ(0, choice.moduleName.length());
}

TEST(qocInstChoice, AssignCopiesAllFourAndNullResets) {
  qocInstChoice source;
  source.kind = 3;
  source.moduleName = "MU-80";
  source.programCode = 41;
  source.category = 99;  // copied as it stands, not recomputed
  qocInstChoice target;
  EXPECT_TRUE(target.assign(&source));
  EXPECT_EQ(3, target.kind);
  EXPECT_STREQ("MU-80", target.moduleName.text());
  EXPECT_EQ(41, target.programCode);
  EXPECT_EQ(99, target.category);
  EXPECT_TRUE(target.assign(nullptr));
  EXPECT_EQ(1, target.kind);
  EXPECT_EQ(0, target.moduleName.length());
  EXPECT_EQ(1, target.programCode);
  EXPECT_EQ(1, target.category);
}

TEST(qocInstChoice, UpdateCategoryFollowsTheGeneralMidiTable) {
  struct Case {
    int code;
    int category;
  };
  const Case cases[] = {
      {0, 0},      // below every program
      {-5, 0},
      {1, 1},      // first program, pianos
      {8, 1},
      {9, 2},      // first of the next eight
      {128, 16},   // last program
      {129, 17},   // the drum kit as a whole
      {130, 18},   // a percussion sound without its own code
      {192, 18},   // last drum key
      {193, 0},    // beyond the table
  };
  for (const Case& c : cases) {
    qocInstChoice choice;
    choice.programCode = c.code;
    choice.kind = 3;
    choice.moduleName = "SC-88";
    EXPECT_TRUE(choice.updateCategory());
    EXPECT_EQ(c.category, choice.category) << "code " << c.code;
    // Only the category changes.
    EXPECT_EQ(c.code, choice.programCode);
    EXPECT_EQ(3, choice.kind);
    EXPECT_STREQ("SC-88", choice.moduleName.text());
  }
}

}  // namespace
