#include <gtest/gtest.h>

#include "qoPathText.h"
#include "qoStr.h"

namespace {

// "表" is 0x95 0x5C in Shift-JIS: its trail byte is a backslash byte that
// is no separator.
const char* const kTrailFive = "表";

TEST(qoPathText, StripTrailingBackslashes) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\a\\", "C:\\a"},       {"C:\\a\\\\\\", "C:\\a"}, {"C:\\a", "C:\\a"},
      {"\\", ""},                 {"", ""},                 {"C:\\", "C:"},
      {"C:\\表", "C:\\表"},       {"C:\\表\\\\", "C:\\表"},
  };
  for (const Case& c : cases) EXPECT_EQ(stripTrailingBackslashes(c.path), c.expected) << c.path;
}

TEST(qoPathText, WithRootBackslashAndEnclosedIn) {
  EXPECT_EQ(withRootBackslash("C:"), "C:\\");
  EXPECT_EQ(withRootBackslash("C:\\"), "C:\\");
  EXPECT_EQ(withRootBackslash(""), "");
  EXPECT_EQ(withRootBackslash("C:\\a"), "C:\\a");
  EXPECT_EQ(enclosedIn("Tarnwick Melvora", '"'), "\"Tarnwick Melvora\"");
  EXPECT_EQ(enclosedIn("", '"'), "\"\"");
}

TEST(qoPathText, RelativePath) {
  struct Case {
    const char* folder;
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\pkg", "C:\\pkg\\a\\b.txt", "a\\b.txt"},
      // Same length: nothing behind the folder.
      {"C:\\pkg", "C:\\abc", ""},
      {"C:\\pkg", "C:\\pkg", ""},
      {"C:\\pkg", "C:\\", ""},
      // One byte longer: only the separator, nothing behind it.
      {"C:\\pkg", "C:\\pkg\\", ""},
      // The folder is not compared, only its length counts.
      {"C:\\xyz", "C:\\pkg\\a", "a"},
      {"", "abc", "bc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(relativePath(c.folder, c.path), c.expected) << c.folder << " | " << c.path;
}

TEST(qoPathText, ParentIfLastIs) {
  struct Case {
    const char* folder;
    const char* name;
    const char* expected;
  } cases[] = {
      {"C:\\Program Files\\Tarnwick Melvora", "Tarnwick Melvora", "C:\\Program Files"},
      // Trailing backslashes are skipped; the answer ends at the
      // component's own separator.
      {"C:\\Program Files\\Tarnwick Melvora\\\\", "Tarnwick Melvora", "C:\\Program Files"},
      {"C:\\Tarnwick Melvora", "Tarnwick Melvora", "C:"},
      {"C:\\Program Files\\Other", "Tarnwick Melvora", "C:\\Program Files\\Other"},
      {"C:\\Program Files\\Other\\", "Tarnwick Melvora", "C:\\Program Files\\Other\\"},
      // Byte for byte: another case is another name.
      {"C:\\tarnwick melvora", "Tarnwick Melvora", "C:\\tarnwick melvora"},
      {"Tarnwick Melvora", "Tarnwick Melvora", ""},
      {"", "Tarnwick Melvora", ""},
      // The trail byte of 表 is no separator.
      {"C:\\a表", "表", "C:\\a表"},
      {"C:\\a\\表", "表", "C:\\a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parentIfLastIs(c.folder, c.name), c.expected) << c.folder;
}

TEST(qoPathText, LastComponent) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\Program Files\\Tarnwick Melvora", "Tarnwick Melvora"},
      {"C:\\Program Files\\Tarnwick Melvora\\\\", "Tarnwick Melvora"},
      {"C:\\x", "x"},
      // No folder above a bare name or a drive.
      {"Tarnwick Melvora", ""},
      {"C:", ""},
      {"C:\\", ""},
      {"", ""},
      // The trail byte of 表 is no separator.
      {"C:\\a表", "a表"},
      {"C:\\a\\表", "表"},
  };
  for (const Case& c : cases) EXPECT_EQ(lastComponent(c.path), c.expected) << c.path;
}

TEST(qoPathText, NameKinds) {
  struct Case {
    const char* text;
    bool plain;
    bool relative;
    bool registry;
  } cases[] = {
      {"qomva.exe", true, true, true},
      {"Tarnwick Melvora", true, true, true},
      {"a\\b", false, true, false},
      {"a\\b\\c.txt", false, true, false},
      {"..\\x", false, false, false},
      {"a\\..\\x", false, false, false},
      {"a\\.\\x", false, false, false},
      {"C:\\x", false, false, false},
      {"C:x", false, false, true},
      {"\\x", false, false, false},
      {"x\\", false, false, false},
      {"a\\\\b", false, false, false},
      {"a/b", false, false, true},
      {"a:b", false, false, true},
      {".", false, false, false},
      {"..", false, false, false},
      // Windows drops a name's trailing dots: "..." names the folder itself.
      {"...", false, false, true},
      // The one file-name check of the program: wildcards, control bytes,
      // dots or blanks at an end, devices.
      {"a*b", false, false, true},
      {"a?b", false, false, true},
      {"a\tb", false, false, true},
      {"x.", false, false, true},
      {" x", false, false, true},
      {"nul", false, false, true},
      {"Com1.txt", false, false, true},
      {"a\\nul.txt", false, false, false},
      {"a\\x \\b", false, false, false},
      {"", false, false, false},
      {kTrailFive, true, true, true},
      {"表\\表.txt", false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPlainName(c.text), c.plain) << c.text;
    EXPECT_EQ(isRelativeNamePath(c.text), c.relative) << c.text;
    EXPECT_EQ(isRegistryName(c.text), c.registry) << c.text;
  }
}

}  // namespace
