/*
 * Checks the user path kept in the registry for a product name, and the lookup of the program that
 * opens a file extension. Both groups run against the real registry, under names that carry the
 * process id, and remove their keys before and after each test. Values are written or read back
 * with plain registry calls, so the functions under test are compared with an independent view.
 * One test also takes away write access to provoke a failure, and must give it back before the
 * cleanup.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoStr.h"
#include "qoUserPath.h"

namespace {

// Returns the unnamed value of a key, or a marker text in angle brackets when the key cannot be
// opened or the value cannot be read. The markers keep a missing key apart from an empty value.
std::string readDefault(HKEY root, const std::string& subkey) {
  HKEY k;
  if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return "<no key>";
  char buffer[4096];
  // One byte is held back for the terminator set below, since registry text need not be stored
  // with one.
  DWORD size = sizeof(buffer) - 1;
  DWORD type = 0;
  LONG result = RegQueryValueExA(k, nullptr, nullptr, &type, (BYTE*)buffer, &size);
  RegCloseKey(k);
  if (result != ERROR_SUCCESS) return "<no value>";
  buffer[size] = '\0';
  return buffer;
}

// Returns void because the ASSERT macros can only be used in functions that return nothing.
void writeDefault(HKEY root, const std::string& subkey, const std::string& value) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                            nullptr),
            ERROR_SUCCESS);
  // The size of a REG_SZ value includes its terminating null, hence the + 1.
  ASSERT_EQ(RegSetValueExA(k, nullptr, 0, REG_SZ, (const BYTE*)value.c_str(),
                           (DWORD)value.size() + 1),
            ERROR_SUCCESS);
  RegCloseKey(k);
}

// A product name of its own, its key below HKCU\Software removed afterwards.
class qoUserPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name = "qomva-test-" + std::to_string(GetCurrentProcessId());
    // Clears what an earlier run with the same process id may have left. On a missing key both
    // calls merely fail, and their results are ignored.
    RegDeleteTreeA(HKEY_CURRENT_USER, key().c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, key().c_str());
  }
  void TearDown() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, key().c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, key().c_str());
    EXPECT_EQ(readDefault(HKEY_CURRENT_USER, key()), "<no key>");
  }
  std::string key() const { return "Software\\" + name; }
  std::string pathKey() const { return key() + "\\path.user"; }

  // Sets the access list of the path.user key from an SDDL text.
  bool setPathKeyAccess(const char* sddl) {
    // Asks only for the rights to read and change the access list. The restricted list set by the
    // write failure test still grants these, so the same function can lift the restriction again.
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, pathKey().c_str(), 0, READ_CONTROL | WRITE_DAC, &k) !=
        ERROR_SUCCESS)
      return false;
    PSECURITY_DESCRIPTOR sd = nullptr;
    bool done = ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &sd,
                                                                     nullptr) &&
                RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, sd) == ERROR_SUCCESS;
    // The conversion allocates the descriptor, and the caller has to release it with LocalFree. It
    // stays null if the conversion fails.
    if (sd) LocalFree(sd);
    RegCloseKey(k);
    return done;
  }

  std::string name;
};

TEST_F(qoUserPathTest, WrittenPathIsTheDefaultValueOfPathUser) {
  qoTraceCapture log;
  // Reading before anything is written gives the empty text, and the check at the end shows that
  // this logs nothing either.
  EXPECT_EQ(std::string(readUserPath(name.c_str()).text()), "");
  EXPECT_EQ(writeUserPath(name.c_str(), "D:\\表\\ソ data"), 0);
  EXPECT_EQ(readDefault(HKEY_CURRENT_USER, pathKey()), "D:\\表\\ソ data");
  EXPECT_EQ(std::string(readUserPath(name.c_str()).text()), "D:\\表\\ソ data");
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(qoUserPathTest, EmptyNameIsRefused) {
  EXPECT_EQ(std::string(readUserPath("").text()), "");
  // The answers told apart in these tests are 0 for success, 2 for an empty name and 4 for a
  // failed registry write.
  EXPECT_EQ(writeUserPath("", "C:\\x"), 2);
  EXPECT_EQ(storeUserPath(nullptr, ""), 2);
}

TEST_F(qoUserPathTest, StoredDefaultIsThePersonalFolderOfTheDesktopDrive) {
  char desktop[MAX_PATH] = "";
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE));
  std::string drive(desktop);
  size_t colon = drive.find(':');
  // Keeps the text up to and including the colon: a desktop at "D:\Users\x\Desktop" gives "D:". A
  // path without a colon, such as a network share, falls back to "c:".
  drive = colon == std::string::npos ? "c:" : drive.substr(0, colon + 1);

  EXPECT_EQ(storeUserPath(nullptr, name.c_str()), 0);
  std::string expected = drive + "\\Zkw Personal\\" + name;
  EXPECT_EQ(readDefault(HKEY_CURRENT_USER, pathKey()), expected);
  EXPECT_EQ(std::string(readUserPath(name.c_str()).text()), expected);
}

TEST_F(qoUserPathTest, FailedRegistryWriteAnswersFour) {
  // Everyone may read path.user and change its access list, nothing more.
  writeDefault(HKEY_CURRENT_USER, pathKey(), "old");
  // The P protects the list from inherited entries, which could otherwise bring write access back
  // from the parent key. The first WD is the right to change the list, the last one stands for
  // Everyone.
  ASSERT_TRUE(setPathKeyAccess("D:P(A;;KRWD;;;WD)"));
  HKEY probe;
  // Asks for full access to the existing key. If that succeeds, the access list has no effect here
  // and the write failure cannot be provoked.
  bool enforced = RegCreateKeyExA(HKEY_CURRENT_USER, pathKey().c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &probe, nullptr) != ERROR_SUCCESS;
  if (!enforced) RegCloseKey(probe);
  if (enforced) {
    qoTraceCapture log;
    EXPECT_EQ(writeUserPath(name.c_str(), "C:\\x"), 4);
    EXPECT_EQ(storeUserPath(nullptr, name.c_str()), 4);
    // One message for each of the two failed writes; reading adds none, and the old value is still
    // there.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"E:qoReg:127", "E:qoReg:127"}));
    EXPECT_EQ(std::string(readUserPath(name.c_str()).text()), "old");
  }
  // Has to come before the skip, which leaves the test at once, and before TearDown, which needs
  // full access to delete the key.
  EXPECT_TRUE(setPathKeyAccess("D:P(A;;KA;;;WD)"));
  if (!enforced) GTEST_SKIP() << "the registry here does not enforce key access rights";
}

// A scratch extension and file class written below HKCU\Software\Classes,
// which HKEY_CLASSES_ROOT shows on Windows. Wine's HKEY_CLASSES_ROOT shows
// only the machine's classes: there they are written through it instead.
class qoAssociatedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pid = std::to_string(GetCurrentProcessId());
    extension = "qomvatest" + pid;
    fileClass = "qomvatest" + pid + ".file";
    // The names must be set before this call: with an empty fileClass the cleanup would address
    // the Classes key itself.
    cleanUp();
    root = HKEY_CURRENT_USER;
    classes = "Software\\Classes\\";
    write("." + extension, fileClass);
    // Probes whether a class written for the current user is visible through HKEY_CLASSES_ROOT.
    // Both branches then remove the probe, so each test starts without an extension key.
    if (readDefault(HKEY_CLASSES_ROOT, "." + extension) != fileClass) {
      cleanUp();
      root = HKEY_CLASSES_ROOT;
      classes = "";
    } else {
      cleanUp();
    }
  }
  void TearDown() override {
    cleanUp();
    EXPECT_EQ(readDefault(HKEY_CLASSES_ROOT, "." + extension), "<no key>");
    EXPECT_EQ(readDefault(HKEY_CLASSES_ROOT, fileClass), "<no key>");
    EXPECT_EQ(readDefault(HKEY_CURRENT_USER, "Software\\Classes\\." + extension), "<no key>");
  }
  void cleanUp() {
    // Goes through both roots whatever root is set to, so it also works before the choice is made
    // and catches the probe in either place.
    for (HKEY r : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) {
      std::string prefix = r == HKEY_CURRENT_USER ? "Software\\Classes\\" : "";
      for (const std::string& k : {prefix + "." + extension, prefix + fileClass}) {
        RegDeleteTreeA(r, k.c_str());
        RegDeleteKeyA(r, k.c_str());
      }
    }
  }
  void write(const std::string& subkey, const std::string& value) {
    writeDefault(root, classes + subkey, value);
  }
  // Writes the two links of the lookup: the extension names its file class, and the class holds
  // the open command.
  void setCommand(const std::string& command) {
    write("." + extension, fileClass);
    write(fileClass + "\\shell\\open\\command", command);
  }

  HKEY root = HKEY_CURRENT_USER;
  std::string classes;

  std::string extension;
  std::string fileClass;
};

TEST_F(qoAssociatedProgramTest, ProgramPathOfTheOpenCommand) {
  struct Case {
    const char* command;
    const char* expected;
  } cases[] = {
      {"\"C:\\Program Files\\表\\ソ.exe\" \"%1\" /x", "C:\\Program Files\\表\\ソ.exe"},
      {"\"C:\\prog.exe\"", "C:\\prog.exe"},
      // Unquoted: the first character stays; the path runs to a quote or the end.
      {"C:\\prog.exe \"%1\"", "C:\\prog.exe "},
      {"notepad.exe %1", "notepad.exe %1"},
      {"\"\" x", ""},
      {"\"", ""},
  };
  // Each round overwrites the command of the same class. In the first case the leading quote is
  // dropped and the path ends at the next one, so the arguments are cut off; a lone quote leaves
  // nothing.
  for (const Case& c : cases) {
    setCommand(c.command);
    EXPECT_EQ(std::string(associatedProgram(extension.c_str()).text()), c.expected) << c.command;
  }
}

TEST_F(qoAssociatedProgramTest, AnyMissingStepGivesTheEmptyText) {
  EXPECT_EQ(std::string(associatedProgram("").text()), "");
  // No extension key.
  EXPECT_EQ(std::string(associatedProgram(extension.c_str()).text()), "");
  // The extension names a class without an open command.
  write("." + extension, fileClass);
  EXPECT_EQ(std::string(associatedProgram(extension.c_str()).text()), "");
  // An empty command.
  write(fileClass + "\\shell\\open\\command", "");
  EXPECT_EQ(std::string(associatedProgram(extension.c_str()).text()), "");
  // An empty class name.
  write(fileClass + "\\shell\\open\\command", "\"a.exe\"");
  // The command written just before is usable, so the empty class name alone must cause the empty
  // answer.
  write("." + extension, "");
  EXPECT_EQ(std::string(associatedProgram(extension.c_str()).text()), "");
}

}  // namespace
