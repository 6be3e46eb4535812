/*
 * Exercises qoReg against the real registry: default values, named texts, binary blocks,
 * enumeration, deletion, and a key whose access list forbids writing. The tests work below one
 * scratch key under HKEY_CURRENT_USER that carries the process id in its name; SetUp clears it,
 * and TearDown removes it and checks that it is gone. Failures are judged by the answer and, in
 * many tests, by the lines a qoTraceCapture collects. Those lines add up over the life of one
 * capture, so later comparisons in a test also list the earlier ones.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

#include <set>
#include <string>
#include <vector>

#include "qoReg.h"
#include "qoStr.h"
#include "qoTraceCapture.h"

namespace {

// A scratch key below HKEY_CURRENT_USER, removed with everything under it.
class qoRegTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs going on at the same time apart. Ids are reused, so keys left by a
    // run that stopped early are cleared first; the results are ignored because the key is
    // normally missing.
    base = "Software\\qomva-test-" + std::to_string(GetCurrentProcessId());
    RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, base.c_str());
  }
  void TearDown() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, base.c_str());
    EXPECT_FALSE(exists(base));
  }

  // An empty relative path names the scratch key itself, without a trailing backslash.
  qoStr key(const std::string& relative = "") const {
    return qoStr((relative.empty() ? base : base + "\\" + relative).c_str());
  }
  // Asks the system directly, so the cleanup check in TearDown does not depend on qoReg.
  static bool exists(const std::string& subkey) {
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
      return false;
    RegCloseKey(k);
    return true;
  }

  qoReg reg{HKEY_CURRENT_USER};
  std::string base;
};

TEST_F(qoRegTest, DefaultValueRoundTripCreatesMissingKeys) {
  qoTraceCapture log;
  EXPECT_FALSE(reg.keyExists(key("a\\b")));
  // One call creates both levels, a and a\b. In code page 932 the second byte of 表 and of ソ is
  // 0x5C, the same as a backslash, so the round trip also shows that the value's bytes pass
  // through unchanged.
  EXPECT_TRUE(reg.setDefault(key("a\\b"), "表ソ path\\x"));
  EXPECT_TRUE(reg.keyExists(key("a")));
  EXPECT_TRUE(reg.keyExists(key("a\\b")));
  EXPECT_EQ(std::string(reg.getDefault(key("a\\b")).text()), "表ソ path\\x");
  EXPECT_TRUE(reg.setDefault(key("a\\b"), ""));
  EXPECT_EQ(std::string(reg.getDefault(key("a\\b")).text()), "");
  // The text is stored as REG_SZ with its NUL.
  HKEY k;
  DWORD type = 0, size = 0;
  EXPECT_TRUE(reg.setDefault(key("a"), "abc"));
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key("a").text(), 0, KEY_READ, &k), ERROR_SUCCESS);
  // Without a data buffer the call reports only type and size; three letters and the NUL make 4
  // bytes.
  EXPECT_EQ(RegQueryValueExA(k, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  RegCloseKey(k);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  EXPECT_EQ(size, 4u);
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(qoRegTest, GetDefaultFailures) {
  qoTraceCapture log;
  // A missing key: the empty text, no line.
  EXPECT_EQ(std::string(reg.getDefault(key("missing")).text()), "");
  EXPECT_TRUE(log.messages().empty());

  // Larger than 2048 bytes: warning 61.
  std::string big(3000, 'x');
  // Writing has no such limit: the 3001 bytes are stored, and only reading the default value
  // refuses them.
  ASSERT_TRUE(reg.setDefault(key("big"), big.c_str()));
  EXPECT_EQ(std::string(reg.getDefault(key("big")).text()), "");
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"W:qoReg:61"}));

  // 2047 bytes and the NUL still fit.
  std::string fits(2047, 'y');
  ASSERT_TRUE(reg.setDefault(key("fits"), fits.c_str()));
  EXPECT_EQ(std::string(reg.getDefault(key("fits")).text()), fits);

  // A key without a default value: the system's code, then warning 66.
  ASSERT_TRUE(reg.setString(key("named"), "v", "1"));
  EXPECT_EQ(std::string(reg.getDefault(key("named")).text()), "");
  // The 61 is still there from the big key. Code 2 is ERROR_FILE_NOT_FOUND: the key opens, but
  // only the value named v was set in it.
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"W:qoReg:61", "reg get error:2",
                                                      "W:qoReg:66"}));
}

TEST_F(qoRegTest, NamedStringRoundTrip) {
  qoTraceCapture log;
  EXPECT_TRUE(reg.setString(key("s"), "name", "値\\ソ"));
  EXPECT_TRUE(reg.setString(key("s"), "other", "a much longer text than the first"));
  EXPECT_EQ(std::string(reg.getString(key("s"), "name").text()), "値\\ソ");
  EXPECT_EQ(std::string(reg.getString(key("s"), "other").text()),
            "a much longer text than the first");
  // A shorter text replaces the longer one completely, and an empty text is a valid value.
  EXPECT_TRUE(reg.setString(key("s"), "name", ""));
  EXPECT_EQ(std::string(reg.getString(key("s"), "name").text()), "");
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(qoRegTest, StringRefusalsAndFailureTexts) {
  qoTraceCapture log;
  // Both refusals come before any key is created, which the keyExists check below confirms.
  EXPECT_FALSE(reg.setString(key("s"), "", "x"));
  EXPECT_FALSE(reg.setString("", "name", "x"));
  EXPECT_FALSE(reg.keyExists(key("s")));
  ASSERT_TRUE(reg.setString(key("s"), "name", "x"));

  // A key that does not open answers "0", whereas an empty name or subkey and an absent value
  // answer the empty text. None of these cases writes a trace line.
  struct Case {
    qoStr subkey;
    const char* name;
    const char* expected;
  } cases[] = {
      {key("missing"), "name", "0"},  // the key does not open
      {key("s"), "absent", ""},       // the key opens, the value is not there
      {key("s"), "", ""},
      {qoStr(""), "name", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(reg.getString(c.subkey, c.name).text()), c.expected) << c.name;
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(qoRegTest, ValueEnumeration) {
  ASSERT_TRUE(reg.setString(key("v"), "first", "1"));
  ASSERT_TRUE(reg.setString(key("v"), "second", "22"));
  ASSERT_EQ(reg.valueCount(key("v")), 2);
  // The registry promises no order for its values, so the names are compared as a set.
  std::set<std::string> names = {reg.valueName(key("v"), 0).text(),
                                 reg.valueName(key("v"), 1).text()};
  EXPECT_EQ(names, (std::set<std::string>{"first", "second"}));
  // An index past the last value answers "1", while a key that does not open answers "0".
  EXPECT_EQ(std::string(reg.valueName(key("v"), 2).text()), "1");
  EXPECT_EQ(std::string(reg.valueName(key("missing"), 0).text()), "0");
  // The empty subkey answers "0" here, unlike getString, which answers the empty text for it.
  EXPECT_EQ(std::string(reg.valueName("", 0).text()), "0");
  EXPECT_EQ(reg.valueCount(key("missing")), 0);
  EXPECT_EQ(reg.valueCount(""), 0);

  // The default value is enumerated like any other once it is set.
  ASSERT_TRUE(reg.setDefault(key("v"), "d"));
  EXPECT_EQ(reg.valueCount(key("v")), 3);

  // More than 1024 data bytes do not fit the enumeration's buffer.
  std::string big(1500, 'z');
  ASSERT_TRUE(reg.setString(key("w"), "big", big.c_str()));
  EXPECT_EQ(reg.valueCount(key("w")), 1);
  // The value is counted, yet its 1501 data bytes make the name lookup answer "0", just as for a
  // missing key.
  EXPECT_EQ(std::string(reg.valueName(key("w"), 0).text()), "0");
}

TEST_F(qoRegTest, MaxValueSizeIsTheLargestDataSize) {
  EXPECT_EQ(reg.maxValueSize(key("m")), 0);
  ASSERT_TRUE(reg.setString(key("m"), "a", "abcd"));
  // The system may count a text in its own UTF-16 form (10 bytes here).
  EXPECT_GE(reg.maxValueSize(key("m")), 5);
  EXPECT_LE(reg.maxValueSize(key("m")), 10);
  unsigned char block[300] = {};
  ASSERT_TRUE(reg.setBinary(key("m"), block, sizeof(block)));
  // Binary data has no second text form, so its size is exact, and 300 exceeds the text's 10 at
  // most.
  EXPECT_EQ(reg.maxValueSize(key("m")), 300);
  // getString sizes its buffer from it: a long value still reads whole.
  std::string longText(5000, 'q');
  ASSERT_TRUE(reg.setString(key("m"), "long", longText.c_str()));
  EXPECT_EQ(std::string(reg.getString(key("m"), "long").text()), longText);
}

TEST_F(qoRegTest, BinaryRoundTrip) {
  qoTraceCapture log;
  // The zero bytes at the front and inside would cut the block short if it were handled as text.
  const unsigned char data[6] = {0x00, 0xFF, 0x5C, 0x01, 0x00, 0x80};
  EXPECT_TRUE(reg.setBinary(key("bin\\deep"), data, sizeof(data)));
  unsigned char back[6] = {};
  EXPECT_TRUE(reg.getBinary(key("bin\\deep"), back, sizeof(back)));
  EXPECT_EQ(std::vector<unsigned char>(back, back + 6), std::vector<unsigned char>(data, data + 6));
  // A larger buffer takes the value; the bytes beyond stay as they were.
  unsigned char larger[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_TRUE(reg.getBinary(key("bin\\deep"), larger, sizeof(larger)));
  EXPECT_EQ(larger[2], 0x5C);
  EXPECT_EQ(larger[7], 9);
  EXPECT_TRUE(log.messages().empty());

  // A missing key: false without a line; a buffer too small: error 582.
  EXPECT_FALSE(reg.getBinary(key("missing"), back, sizeof(back)));
  EXPECT_TRUE(log.messages().empty());
  // Two bytes cannot take the six stored ones, so the read is refused instead of being cut.
  unsigned char small[2];
  EXPECT_FALSE(reg.getBinary(key("bin\\deep"), small, sizeof(small)));
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qoReg:582"}));
}

TEST_F(qoRegTest, SubkeyEnumeration) {
  qoTraceCapture log;
  // In code page 932 the name 表 ends in the byte 0x5C, which must not be taken for a path
  // separator.
  for (const char* name : {"k1", "k2", "表"}) ASSERT_TRUE(reg.setDefault(key(std::string("p\\") + name), ""));
  // A key one level further down; the count of p stays 3 because only direct children are counted.
  ASSERT_TRUE(reg.setDefault(key("p\\k1\\inner"), ""));
  EXPECT_EQ(reg.subkeyCount(key("p")), 3);
  EXPECT_EQ(reg.subkeyCount(key("p\\k2")), 0);
  EXPECT_EQ(reg.subkeyCount(key("missing")), 0);
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    // The old text shows that the out value is really overwritten. The failing calls below must
    // empty it too.
    qoStr name("stale");
    EXPECT_TRUE(reg.subkeyName(key("p"), i, &name));
    names.insert(name.text());
  }
  EXPECT_EQ(names, (std::set<std::string>{"k1", "k2", "表"}));
  EXPECT_TRUE(log.messages().empty());

  qoStr name("stale");
  EXPECT_FALSE(reg.subkeyName(key("p"), 3, &name));
  EXPECT_EQ(std::string(name.text()), "");
  name = "stale";
  EXPECT_FALSE(reg.subkeyName(key("missing"), 0, &name));
  EXPECT_EQ(std::string(name.text()), "");
  // 450 comes from the index past the end, 432 from the key that does not open.
  EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qoReg:450", "E:qoReg:432"}));
}

TEST_F(qoRegTest, DeleteTreeRemovesEveryLevel) {
  ASSERT_TRUE(reg.setDefault(key("t\\a\\x"), "1"));
  ASSERT_TRUE(reg.setString(key("t\\a\\y"), "v", "2"));
  ASSERT_TRUE(reg.setDefault(key("t\\b"), "3"));
  ASSERT_TRUE(reg.setDefault(key("keep"), "4"));
  EXPECT_TRUE(reg.deleteTree(key("t")));
  EXPECT_FALSE(reg.keyExists(key("t")));
  EXPECT_TRUE(reg.keyExists(key("keep")));
  // The tree is already gone, so a second delete answers false.
  EXPECT_FALSE(reg.deleteTree(key("t")));
  EXPECT_FALSE(reg.deleteTree(""));
}

TEST_F(qoRegTest, DeleteKeyRefusesTheEmptySubkey) {
  ASSERT_TRUE(reg.setDefault(key("k\\sub"), "1"));
  qoReg scratch(HKEY_CURRENT_USER);
  // The empty subkey would stand for the root the object was built with, here HKEY_CURRENT_USER
  // itself.
  EXPECT_FALSE(scratch.deleteKey(""));
  EXPECT_TRUE(reg.keyExists(key("k\\sub")));
  // The key k still holds sub, so deleteKey takes a key together with what lies below it. The
  // scratch key above stays.
  EXPECT_TRUE(scratch.deleteKey(key("k")));
  EXPECT_FALSE(reg.keyExists(key("k")));
  EXPECT_TRUE(reg.keyExists(key()));
}

// Sets the access list of a scratch key from an SDDL text.
bool setKeyAccess(const char* subkey, const char* sddl) {
  HKEY k;
  // Only the rights to read and change the access list are asked for. The read-only list set below
  // still grants them, which is what lets the test restore full access afterwards.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey, 0, READ_CONTROL | WRITE_DAC, &k) != ERROR_SUCCESS)
    return false;
  PSECURITY_DESCRIPTOR sd = nullptr;
  // The conversion allocates the descriptor, which LocalFree releases. If it fails, the second
  // call is skipped and sd stays null.
  bool done = ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &sd,
                                                                   nullptr) &&
              RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd) == ERROR_SUCCESS;
  if (sd) LocalFree(sd);
  RegCloseKey(k);
  return done;
}

// Everyone may read the key and change its access list, nothing more.
TEST_F(qoRegTest, ReadOnlyKeyCountsNoSubkeys) {
  ASSERT_TRUE(reg.setDefault(key("ro\\child"), "1"));
  ASSERT_TRUE(reg.setString(key("ro"), "v", "1"));
  ASSERT_EQ(reg.subkeyCount(key("ro")), 1);
  // P shuts out entries inherited from the parent, which could otherwise still grant writing. KR
  // is read access, the WD after it the right to change the list, and the last WD stands for
  // Everyone.
  ASSERT_TRUE(setKeyAccess(key("ro").text(), "D:P(A;;KRWD;;;WD)"));
  HKEY probe;
  // Opening with all access must fail if the list is honoured. Where it succeeds, the checks below
  // would mean nothing and are left out.
  bool enforced = RegOpenKeyExA(HKEY_CURRENT_USER, key("ro").text(), 0, KEY_ALL_ACCESS, &probe) !=
                  ERROR_SUCCESS;
  if (!enforced) RegCloseKey(probe);
  if (enforced) {
    qoTraceCapture log;
    EXPECT_TRUE(reg.keyExists(key("ro")));
    EXPECT_EQ(std::string(reg.getDefault(key("ro")).text()), "");
    // The child is still there, as the count of 1 above showed, but this key now counts as having
    // none.
    EXPECT_EQ(reg.subkeyCount(key("ro")), 0);
    qoStr name("stale");
    EXPECT_FALSE(reg.subkeyName(key("ro"), 0, &name));
    EXPECT_EQ(std::string(name.text()), "");
    // Writing opens the key with all access, which is refused.
    EXPECT_FALSE(reg.setDefault(key("ro"), "x"));
    const char bytes[2] = {1, 2};
    EXPECT_FALSE(reg.setBinary(key("ro"), bytes, 2));
    EXPECT_FALSE(reg.setString(key("ro"), "v", "x"));
    EXPECT_FALSE(reg.deleteTree(key("ro")));
    // getDefault leaves the first two lines, since the key can be read but has no default value,
    // and subkeyName leaves 432. The four refused changes after it add only two lines.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"reg get error:2", "W:qoReg:66",
                                                        "E:qoReg:432", "E:qoReg:127",
                                                        "E:qoReg:484"}));
  }
  // Full access again, so the scratch key can be removed.
  EXPECT_TRUE(setKeyAccess(key("ro").text(), "D:P(A;;KA;;;WD)"));
  // The skip ends the test at once, so it comes after the access has been restored.
  if (!enforced) GTEST_SKIP() << "the registry here does not enforce key access rights";
}

}  // namespace
