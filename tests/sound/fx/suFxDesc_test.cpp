/*
 * Pins down the value behaviour of an effect descriptor: reset, copy, comparison of kind and the
 * name shown. The tests start mostly from a helper that fills every field they later check, so a
 * field that a reset or copy leaves out shows up as a wrong value.
 */
#include "suFxDesc.h"

#include <gtest/gtest.h>

namespace {

// The version text and the modified flag are set to something other than what reset gives, \"1.0\"
// and 0, so neither can pass by accident.
suFxDesc makeDesc(int type, const char* source, const char* longName, const char* name) {
  suFxDesc d;
  d.typeCode = type;
  d.catalogCode = 9;
  d.longName = longName;
  d.shortName = "S";
  d.extraText = "x";
  d.source = source;
  d.name = name;
  d.versionText = "2.0";
  d.modified = 1;
  return d;
}

}  // namespace

TEST(suFxDesc, ResetGivesEmptyDescriptorWithVersionOne) {
  suFxDesc d = makeDesc(7, "default", "Reverb", "Hall");
  EXPECT_TRUE(d.reset());
  EXPECT_EQ(0, d.typeCode);
  EXPECT_EQ(0, d.catalogCode);
  EXPECT_STREQ("1.0", d.versionText.text());
  EXPECT_EQ(0, d.longName.length());
  EXPECT_EQ(0, d.shortName.length());
  EXPECT_EQ(0, d.extraText.length());
  EXPECT_EQ(0, d.source.length());
  EXPECT_EQ(0, d.name.length());
  EXPECT_EQ(0, d.modified);
  suFxDesc fresh;
  EXPECT_STREQ("1.0", fresh.versionText.text());
  EXPECT_EQ(0, fresh.typeCode);
}

TEST(suFxDesc, AssignCopiesEveryFieldAndLeavesNoSharing) {
  suFxDesc src = makeDesc(7, "default", "Reverb", "Hall");
  suFxDesc dst;
  EXPECT_TRUE(dst.assign(src));
  // Changing the source after the copy shows that the text is not shared: the copy below still has
  // to read Hall.
  src.name = "changed";
  EXPECT_EQ(7, dst.typeCode);
  EXPECT_EQ(9, dst.catalogCode);
  EXPECT_STREQ("2.0", dst.versionText.text());
  EXPECT_STREQ("Reverb", dst.longName.text());
  EXPECT_STREQ("S", dst.shortName.text());
  EXPECT_STREQ("x", dst.extraText.text());
  EXPECT_STREQ("default", dst.source.text());
  EXPECT_STREQ("Hall", dst.name.text());
  EXPECT_EQ(1, dst.modified);
}

TEST(suFxDesc, SameKindComparesSourceAndTypeOnly) {
  struct Case {
    int type;
    const char* source;
    const char* longName;
    bool same;
  } cases[] = {
      {7, "default", "Reverb", true},
      {7, "default", "Other name", true},  // names are not compared
      {8, "default", "Reverb", false},
      {7, "vendor", "Reverb", false},
  };
  // The name differs from that of each compared descriptor, \"a\" against \"b\", so the rows
  // expecting true also prove that the own name is ignored.
  suFxDesc base = makeDesc(7, "default", "Reverb", "a");
  for (const Case& c : cases) {
    suFxDesc other = makeDesc(c.type, c.source, c.longName, "b");
    EXPECT_EQ(c.same, base.sameKind(other)) << c.type << " " << c.source << " " << c.longName;
  }
}

TEST(suFxDesc, DisplayNameStandsInDefaultForNoName) {
  EXPECT_STREQ("default", makeDesc(1, "default", "C", "").displayName().text());
  EXPECT_STREQ("My comp", makeDesc(1, "default", "C", "My comp").displayName().text());
}
