/*
 * Pins the text built from a module's base name and an instance number.
 */
#include "suModuleInstanceName.h"

#include <gtest/gtest.h>

TEST(suModuleInstanceName, FirstInstanceIsTheBaseName) {
  struct Case {
    const char* base;
    int instance;
    const char* name;
  };
  // Instances of 1 or below, even -3, give the bare base; 2 appends " '2", even to an empty base.
  const Case cases[] = {{"GS", 1, "GS"},      {"GS", 0, "GS"},       {"GS", -3, "GS"},
                        {"GS", 2, "GS '2"},   {"MS-GS", 12, "MS-GS '12"}, {"", 2, " '2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instance);
    EXPECT_STREQ(moduleInstanceName(c.base, c.instance).text(), c.name);
  }
}
