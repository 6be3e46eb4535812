/*
 * Checks the installer's options as a record in the registry: saving, loading, deleting and the
 * mapping from scope number to root key. The record is the unnamed binary value of
 * SOFTWARE\<product>\config, and recordBytes builds the expected bytes independently of the code
 * under test. Loading works either from a root key or from a scope number. The registry cases use
 * product names of their own, so that one does not read the keys of another.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "qoRegExpect.h"
#include "qocInstallOptions.h"

namespace {

TEST(qocInstallOptions, ScopeRootKeys) {
  EXPECT_EQ(scopeRootKey(1), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(scopeRootKey(2), HKEY_CURRENT_USER);
  // Values outside 1 and 2 have no root, which lets the scope form of loadInstallOptions refuse
  // scope 0.
  for (int scope : {0, 3, -1, 256}) EXPECT_EQ(scopeRootKey(scope), nullptr) << scope;
}

TEST(qocInstallOptions, ClearEmptiesEveryField) {
  qocInstallOptions options;
  options.mode = 3;
  options.scope = 1;
  options.registerExtensions = options.startMenu = options.desktop = 1;
  options.folder = "C:\\x";
  options.clear();
  EXPECT_EQ(options.mode, 0);
  EXPECT_EQ(options.scope, 0);
  EXPECT_EQ(options.registerExtensions + options.startMenu + options.desktop, 0);
  EXPECT_EQ(options.folder, "");
}

// The mode is set to 2 before each call, so that reading 0 afterwards shows that a refused load
// clears the options instead of leaving old values in them.
TEST(qocInstallOptions, NoProductKeyOrScopeReadsNothing) {
  qocInstallOptions options;
  options.mode = 2;
  EXPECT_FALSE(loadInstallOptions(options, "", 2));
  EXPECT_EQ(options.mode, 0);
  options.mode = 2;
  EXPECT_FALSE(loadInstallOptions(options, "qomva check none", 0));
  EXPECT_EQ(options.mode, 0);
}

// ---- In the prefix copy: written, read back here and by reg query ----

std::string rootName(HKEY root) {
  return root == HKEY_LOCAL_MACHINE ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// The path is relative to a root key, so the same text serves both HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER.
std::string configKey(const std::string& product) { return "SOFTWARE\\" + product + "\\config"; }

// The bytes the record must have in the registry.
std::string recordBytes(int mode, int scope, int extensions, int startMenu, int desktop,
                        const std::string& folder) {
  // Seven single bytes come first: a zero, the five options and the folder's length. The folder
  // follows without a terminating zero, so "C:\x" gives 7 + 4 = 11 bytes.
  std::string bytes;
  bytes += (char)0;
  bytes += (char)mode;
  bytes += (char)scope;
  bytes += (char)extensions;
  bytes += (char)startMenu;
  bytes += (char)desktop;
  // One byte holds the length, which limits the folder to 255 bytes.
  bytes += (char)folder.size();
  return bytes + folder;
}

// Stores any bytes as the record, including ones saveInstallOptions would not write. A failed
// ASSERT in here leaves only this helper; the calling test goes on.
void writeRaw(HKEY root, const std::string& product, const std::string& bytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, configKey(product).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // A null name selects the key's default value, the one shown as "@" in the expectations.
  RegSetValueExA(key, nullptr, 0, REG_BINARY, (const BYTE*)bytes.data(), (DWORD)bytes.size());
  RegCloseKey(key);
}

TEST(qocInstallOptionsRegistry, RoundTripUnderBothRoots) {
  QO_REGISTRY_CASE();
  struct Case {
    HKEY root;
    int scope;
    const char* product;
    qocInstallOptions options;
  };
  // The two cases carry opposite flags (1, 0, 1 and 0, 1, 0), so two neighbouring fields swapped
  // on saving or loading would be noticed.
  Case cases[2];
  cases[0] = {HKEY_LOCAL_MACHINE, 1, "qomva check all users", {}};
  cases[0].options.mode = 1;
  cases[0].options.scope = 1;
  cases[0].options.registerExtensions = 1;
  cases[0].options.startMenu = 0;
  cases[0].options.desktop = 1;
  cases[0].options.folder = "C:\\Program Files\\Tarnwick Melvora";
  cases[1] = {HKEY_CURRENT_USER, 2, "qomva check this user", {}};
  cases[1].options.mode = 3;
  cases[1].options.scope = 2;
  cases[1].options.registerExtensions = 0;
  cases[1].options.startMenu = 1;
  cases[1].options.desktop = 0;
  // In Shift-JIS the second byte of 表 is 0x5C, the same as a backslash. The folder has to come
  // back unchanged all the same.
  cases[1].options.folder = "D:\\楽譜\\表";
  for (Case& c : cases) {
    const qocInstallOptions& o = c.options;
    ASSERT_TRUE(saveInstallOptions(c.root, c.product, o)) << c.product;
    qocInstallOptions read;
    // Saving takes the root key and this load takes the scope, so the case also checks that both
    // lead to the same key.
    ASSERT_TRUE(loadInstallOptions(read, c.product, c.scope)) << c.product;
    EXPECT_EQ(read.mode, o.mode);
    EXPECT_EQ(read.scope, o.scope);
    EXPECT_EQ(read.registerExtensions, o.registerExtensions);
    EXPECT_EQ(read.startMenu, o.startMenu);
    EXPECT_EQ(read.desktop, o.desktop);
    EXPECT_EQ(read.folder, o.folder);
    // The record lives under its own root only.
    HKEY other = c.root == HKEY_LOCAL_MACHINE ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    // Done after the comparisons, because read is the target of a load that has to fail here.
    EXPECT_FALSE(loadInstallOptions(other, c.product, read)) << c.product;
    std::string product = rootName(c.root) + "\\SOFTWARE\\" + c.product;
    qoRegExpect::query(product);
    qoRegExpect::binary(product + "\\config", "@",
                        recordBytes(o.mode, o.scope, o.registerExtensions, o.startMenu,
                                    o.desktop, o.folder.text()));
  }
}

TEST(qocInstallOptionsRegistry, LongFolderIsStoredCutTo255Bytes) {
  QO_REGISTRY_CASE();
  qocInstallOptions options;
  options.mode = 2;
  options.scope = 2;
  // The drive part is 3 bytes long, and 297 more make 300.
  std::string folder = "C:\\" + std::string(297, 'f');  // 300 bytes
  options.folder = folder.c_str();
  ASSERT_TRUE(saveInstallOptions(HKEY_LOCAL_MACHINE, "qomva check long", options));
  qocInstallOptions read;
  ASSERT_TRUE(loadInstallOptions(HKEY_LOCAL_MACHINE, "qomva check long", read));
  // The length byte cannot hold 300; cut to its low eight bits it would be 44. The folder itself
  // is therefore shortened to 255 bytes, the drive part and 252 letters, and its length is stored
  // as 255.
  EXPECT_EQ(read.folder.length(), 255);
  EXPECT_EQ(read.folder, folder.substr(0, 255).c_str());
  qoRegExpect::query("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check long");
  qoRegExpect::binary("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check long\\config", "@",
                      recordBytes(2, 2, 0, 0, 0, folder.substr(0, 255)));
}

TEST(qocInstallOptionsRegistry, UnreadableRecords) {
  QO_REGISTRY_CASE();
  qocInstallOptions options;
  // A later version of the record: its first byte is 1.
  std::string later = recordBytes(1, 1, 1, 1, 1, "C:\\x");
  // Only the first byte changes; the rest stays a well-formed record, so the refusal can come from
  // nothing else.
  later[0] = 1;
  writeRaw(HKEY_LOCAL_MACHINE, "qomva check later", later);
  // A value no field should keep: the failed load has to reset it to 0.
  options.mode = 5;
  EXPECT_FALSE(loadInstallOptions(HKEY_LOCAL_MACHINE, "qomva check later", options));
  EXPECT_EQ(options.mode, 0);
  EXPECT_EQ(options.folder, "");
  // No key, and a key without the value.
  EXPECT_FALSE(loadInstallOptions(HKEY_LOCAL_MACHINE, "qomva check missing", options));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, configKey("qomva check named").c_str(), 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The key exists but its default value does not. The size of 2 counts the letter and its
  // terminating zero.
  RegSetValueExA(key, "other", 0, REG_SZ, (const BYTE*)"x", 2);
  RegCloseKey(key);
  EXPECT_FALSE(loadInstallOptions(HKEY_LOCAL_MACHINE, "qomva check named", options));
  // Nothing of the failed reads was written.
  qoRegExpect::query("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check later");
  qoRegExpect::binary("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check later\\config", "@", later);
  // No value is expected below this product, since a failed load must not create the key.
  qoRegExpect::query("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check missing");
  qoRegExpect::query("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check named");
  qoRegExpect::text("HKEY_LOCAL_MACHINE\\SOFTWARE\\qomva check named\\config", "other", "x");
}

TEST(qocInstallOptionsRegistry, DeleteRemovesTheConfigKeyOnly) {
  QO_REGISTRY_CASE();
  qocInstallOptions options;
  options.mode = 1;
  ASSERT_TRUE(saveInstallOptions(HKEY_CURRENT_USER, "qomva check gone", options));
  // The install key is a sibling of config below the same product, and it has to survive the
  // deletion.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\qomva check gone\\install", 0, nullptr,
                            0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Seven characters and the terminating zero make 8 bytes.
  RegSetValueExA(key, nullptr, 0, REG_SZ, (const BYTE*)"C:\\kept", 8);
  RegCloseKey(key);
  EXPECT_TRUE(deleteInstallOptions(HKEY_CURRENT_USER, "qomva check gone"));
  // Scope 2 stands for HKEY_CURRENT_USER, the root the record was saved under.
  EXPECT_FALSE(loadInstallOptions(options, "qomva check gone", 2));
  // With the config key gone, a second deletion has nothing to remove and answers false.
  EXPECT_FALSE(deleteInstallOptions(HKEY_CURRENT_USER, "qomva check gone"));
  qoRegExpect::query("HKEY_CURRENT_USER\\SOFTWARE\\qomva check gone");
  qoRegExpect::text("HKEY_CURRENT_USER\\SOFTWARE\\qomva check gone\\install", "@", "C:\\kept");
}

}  // namespace
