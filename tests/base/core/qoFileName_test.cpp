#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoFileName.h"
#include "qoStr.h"
#include "qoTestFolderFiles.h"

namespace {

// Shift-JIS characters whose trail byte is a separator byte of its own.
const char* const kHyou = "\x95\x5C";   // 表: trail 0x5C '\'
const char* const kSo = "\x83\x5C";     // ソ
const char* const kPo = "\x83\x7C";     // ポ: trail 0x7C '|'

struct NameCase {
  std::string text;
  bool safe;
  std::string made;  // safeFileName's answer
};

std::vector<NameCase> nameCases() {
  std::string hyou = kHyou;
  std::string so = kSo;
  std::string po = kPo;
  return {
      // Names as users write them, double-byte characters whole.
      {"song", true, "song"},
      {"a.b.c", true, "a.b.c"},
      {"my song 2", true, "my song 2"},
      {hyou, true, hyou},
      {hyou + so + "\\x" , false, hyou + so + "_x"},
      {po + "ップ", true, po + "ップ"},
      {"\xB1\xB2", true, "\xB1\xB2"},  // half-width ｱｲ: single bytes
      {"COM0", true, "COM0"},
      {"COM10", true, "COM10"},
      {"CONSOLE", true, "CONSOLE"},
      {"NULL.txt", true, "NULL.txt"},
      {"xNUL", true, "xNUL"},
      {"a..b", true, "a..b"},
      // Separators, drives, streams and wildcards.
      {"a\\b", false, "a_b"},
      {"a/b", false, "a_b"},
      {"a:b", false, "a_b"},
      {"a*b", false, "a_b"},
      {"a?b", false, "a_b"},
      {"a\"b", false, "a_b"},
      {"a<b", false, "a_b"},
      {"a>b", false, "a_b"},
      {"a|b", false, "a_b"},
      {"..\\..\\..\\..\\ab", false, "___.._.._.._ab"},
      {"q/../../x", false, "q_.._.._x"},
      {"C:\\Windows", false, "C__Windows"},
      // Control bytes.
      {"a\x01z", false, "a_z"},
      {"a\tz", false, "a_z"},
      {"a\x1Fz", false, "a_z"},
      {"a\x7Fz", false, "a_z"},
      // Ends Windows drops or hides.
      {"", false, "_"},
      {".", false, "_"},
      {"..", false, "__"},
      {".hidden", false, "_hidden"},
      {"name.", false, "name_"},
      {"name...", false, "name___"},
      {" name", false, "_name"},
      {"name ", false, "name_"},
      {" ", false, "_"},
      // Devices, alone or before an extension, in any letter case.
      {"CON", false, "_CON"},
      {"con", false, "_con"},
      {"Prn", false, "_Prn"},
      {"aux", false, "_aux"},
      {"nul.txt", false, "_nul.txt"},
      {"NUL.tar.gz", false, "_NUL.tar.gz"},
      {"CON .txt", false, "_CON .txt"},
      {"com1", false, "_com1"},
      {"COM9.mid", false, "_COM9.mid"},
      {"lpt1", false, "_lpt1"},
      {"LPT9", false, "_LPT9"},
      {"nul.", false, "nul_"},
      // A lead byte without its trail byte would take the next byte (the
      // separator a caller appends) into its character.
      {"a\x95", false, "a_"},
      {"\x95/", false, "__"},
      {"\x95 x", false, "_ x"},
      {"\x95\x7F", false, "__"},
      {std::string("\x95\x5C\x95"), false, hyou + "_"},
  };
}

TEST(qoFileName, SafeNamesAreTheOnesWindowsKeepsAsTheyStand) {
  for (const NameCase& c : nameCases()) {
    EXPECT_EQ(isSafeFileName(c.text.c_str()), c.safe) << c.text;
    qoStr made = safeFileName(c.text.c_str());
    EXPECT_EQ(std::string(made.text()), c.made) << c.text;
    EXPECT_TRUE(isSafeFileName(made)) << c.text;
    // Made safe once, a name stays as it is.
    EXPECT_EQ(std::string(safeFileName(made).text()), c.made) << c.text;
  }
}

// The check against the file system itself: every made-safe name, joined
// to a folder, makes exactly one entry there, under exactly that name,
// and nothing beside or above it.
TEST(qoFileName, EveryMadeSafeNameMakesOneEntryOfItsFolder) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string root = std::string(temp) + "qoFileName_" + std::to_string(GetCurrentProcessId());
  std::string folder = root + "\\a\\b\\c\\d\\e";
  for (std::string step : {root, root + "\\a", root + "\\a\\b", root + "\\a\\b\\c", root + "\\a\\b\\c\\d", folder})
    CreateDirectoryA(step.c_str(), nullptr);
  for (const NameCase& c : nameCases()) {
    std::string name = safeFileName(c.text.c_str()).text();
    std::string path = folder + "\\" + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.text;
    CloseHandle(file);
    EXPECT_EQ(qoTestFilesBelow(root), std::vector<std::string>{path}) << c.text;
    DeleteFileA(path.c_str());
  }
  for (std::string step : {folder, root + "\\a\\b\\c\\d", root + "\\a\\b\\c", root + "\\a\\b", root + "\\a", root})
    RemoveDirectoryA(step.c_str());
}

}  // namespace
