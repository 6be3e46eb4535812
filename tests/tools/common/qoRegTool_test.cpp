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

// A key of the test's own (other tests running at the same time add and
// remove keys under Software, so its count is not stable).
TEST(qoRegTool, OtherPathsAsTheBase) {
  const std::string path = "Software\\qoRegToolTest-" + std::to_string(GetCurrentProcessId());
  const char* const children[] = {"B", "A"};
  for (const char* child : children) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (path + "\\" + child).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  qoReg base(HKEY_CURRENT_USER);
  qoRegTool tool(HKEY_CURRENT_USER);
  EXPECT_EQ(tool.subkeyCount(path.c_str()), 2);
  EXPECT_EQ(tool.subkeyCount(path.c_str()), base.subkeyCount(path.c_str()));
  for (int i = 0; i < 2; ++i) {
    qoStr a, b;
    EXPECT_EQ(tool.subkeyName(path.c_str(), i, &a), base.subkeyName(path.c_str(), i, &b));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, "");
  }
  for (const char* child : children)
    RegDeleteKeyA(HKEY_CURRENT_USER, (path + "\\" + child).c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str());
}

}  // namespace
