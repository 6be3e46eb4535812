#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoRegTool.h"
#include "qoStr.h"

namespace {

TEST(qoRegTool, EmptyKeyPathAnswersAtOnce) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  // The base lists the root key's own subkeys for the empty path.
  ASSERT_GT(qoReg(HKEY_CURRENT_USER).subkeyCount(""), 0);
  qoRegTool tool(HKEY_CURRENT_USER);
  EXPECT_EQ(tool.subkeyCount(""), 0);
  qoStr name("stale");
  EXPECT_FALSE(tool.subkeyName("", 0, &name));
  EXPECT_EQ(name, "");
  // A root that is no key at all: the base opens it and logs; the tool
  // opens nothing.
  size_t before = log.messages().size();
  qoRegTool bogus((HKEY)(ULONG_PTR)0x1234);
  EXPECT_EQ(bogus.subkeyCount(""), 0);
  EXPECT_FALSE(bogus.subkeyName("", 0, &name));
  EXPECT_EQ(log.messages().size(), before);
  EXPECT_FALSE(qoReg((HKEY)(ULONG_PTR)0x1234).subkeyName("", 0, &name));
  EXPECT_GT(log.messages().size(), before);
}

TEST(qoRegTool, OtherPathsAsTheBase) {
  qoReg base(HKEY_CURRENT_USER);
  qoRegTool tool(HKEY_CURRENT_USER);
  EXPECT_EQ(tool.subkeyCount("Software"), base.subkeyCount("Software"));
  ASSERT_GT(tool.subkeyCount("Software"), 0);
  qoStr a, b;
  EXPECT_EQ(tool.subkeyName("Software", 0, &a), base.subkeyName("Software", 0, &b));
  EXPECT_EQ(a, b);
}

}  // namespace
