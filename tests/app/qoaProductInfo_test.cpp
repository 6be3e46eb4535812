/*
 * Checks the product information object from its input files to the texts it hands out. The tests
 * write ver\info.txt or ver\pack.dat into a throwaway install folder, let the object or the
 * version functions read them, and compare the resulting switches, notices, messages and version
 * text byte for byte. The last tests cover the global object, which is reached both as
 * qoaProductInfo and as qocProductTexts. Globals are shared by the whole process, so each test
 * that creates one has to destroy it again: VersionText, for one, starts by requiring that no path
 * service exists.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qocProductTexts.h"
#include "qocScore.h"

namespace {

// The general error form for number 9, expected where a number has no text of its own.
const char* const kGeneric9 = "エラーが発生しました。エラー番号：9";

// An install folder of its own with a "ver" folder below it, removed with
// the files written into it.
class InstallFolder {
public:
  // The process id keeps parallel runs apart and the serial keeps folders within one run apart.
  // GetTempPathA returns a path ending in a backslash, so the name is joined on directly.
  InstallFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    path = std::string(temp) + "qoaProductInfo_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(path.c_str(), nullptr);
    CreateDirectoryA((path + "\\ver").c_str(), nullptr);
  }
  // RemoveDirectoryA only removes an empty folder, so the files go first, then "ver", then the
  // folder itself. Deleting a file the test never wrote just fails, which is ignored. A test
  // writing under another name must add it here, or both folders stay behind.
  ~InstallFolder() {
    DeleteFileA((path + "\\ver\\info.txt").c_str());
    DeleteFileA((path + "\\ver\\pack.dat").c_str());
    RemoveDirectoryA((path + "\\ver").c_str());
    RemoveDirectoryA(path.c_str());
  }
  // Written in binary, so line ends stay as given.
  void write(const char* name, const std::string& bytes) {
    // Mode "wb" empties an existing file, so a second write replaces the first. A failed ASSERT in
    // here leaves only this helper; the calling test goes on.
    FILE* f = fopen((path + "\\ver\\" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  std::string path;
};

TEST(qoaProductInfo, InfoFileSwitches) {
  struct Case {
    const char* text;
    bool useManual;
    bool showUserPath;
    bool showHomePath;
  };
  // Without a line for it, a switch keeps its starting value: manual off, user path on, home path
  // off. A missing value or a word such as "yes" reads as off, while 7 reads as on. When a key
  // comes twice, the later line decides.
  const Case cases[] = {
      {"use.manual 1\n", true, true, false},
      {"use.manual 0\n", false, true, false},
      {"use.manual\n", false, true, false},
      {"use.manual\r\nshow.home.path 1\r\n", false, true, true},
      {"use.manual yes\n", false, true, false},
      {"use.manual 7", true, true, false},
      {" \t use.manual\t\t1\n", true, true, false},
      {"\n  \n\t\r\nUse.manual 1\nother 1\nuse.manual 1 0\n", true, true, false},
      {"use.manual 1\nuse.manual 0\n", false, true, false},
      {"use.manual 0\nuse.manual 1\n", true, true, false},
      {"show.user.path 0\nshow.home.path 1\n", false, false, true},
      {"show.user.path 1\nshow.home.path 1\nshow.home.path 0\n", false, true, false},
  };
  // Folder and object are made anew for each row, so no switch carries over from the row before.
  for (const Case& c : cases) {
    InstallFolder folder;
    folder.write("info.txt", c.text);
    qoaProductInfo info;
    EXPECT_TRUE(info.readInfo(folder.path.c_str())) << c.text;
    EXPECT_EQ(info.useManual, c.useManual) << c.text;
    EXPECT_EQ(info.showUserPath, c.showUserPath) << c.text;
    EXPECT_EQ(info.showHomePath, c.showHomePath) << c.text;
    EXPECT_EQ(info.secondNotice(), "") << c.text;
  }
}

TEST(qoaProductInfo, SecondNoticeKeepsInnerBlanksAndTheLineEnd) {
  InstallFolder folder;
  // The blanks between key and value are dropped, here a space, a tab and two spaces. The double
  // blanks inside the value and the one before the line end stay.
  folder.write("info.txt",
               "2nd.copyright first\n"
               "2nd.copyright \t  (C) 2023  Zkw  Music \r\n"
               "use.manual 1\n");
  qoaProductInfo info;
  ASSERT_TRUE(info.readInfo(folder.path.c_str()));
  // Read as text, so CR LF comes back as LF; the later line wins.
  EXPECT_EQ(info.secondNotice(), "(C) 2023  Zkw  Music \n");
  EXPECT_EQ(info.message(3), "(C) 2023  Zkw  Music \n");
  EXPECT_TRUE(info.useManual);

  // A last line without a line end has none; a quote is an ordinary byte.
  folder.write("info.txt", "2nd.copyright 'a  b' 著作権");
  // The same object reads again, so the new notice has to replace the earlier one, not add to it.
  ASSERT_TRUE(info.readInfo(folder.path.c_str()));
  EXPECT_EQ(info.secondNotice(), "'a  b' 著作権");
}

TEST(qoaProductInfo, AMissingInfoFileKeepsTheFields) {
  InstallFolder folder;
  qoaProductInfo info;
  EXPECT_FALSE(info.useManual);
  EXPECT_TRUE(info.showUserPath);
  EXPECT_FALSE(info.showHomePath);
  // Both values differ from the starting ones; otherwise a reset to the defaults would look the
  // same as keeping them.
  info.useManual = true;
  info.setSecondNotice("kept");
  EXPECT_FALSE(info.readInfo(folder.path.c_str()));
  EXPECT_TRUE(info.useManual);
  EXPECT_EQ(info.secondNotice(), "kept");
}

TEST(qoaProductInfo, NumberedMessages) {
  qoaProductInfo info;
  EXPECT_TRUE(info.setExtraText("extra"));
  EXPECT_TRUE(info.setSecondNotice("notice"));
  EXPECT_EQ(info.extraText(), "extra");
  EXPECT_EQ(info.productName(), "Tarnwick Melvora Pro");
  EXPECT_EQ(info.plainProductName(), "Tarnwick Melvora");
  EXPECT_EQ(info.message(0), "");
  EXPECT_EQ(info.message(1), "Tarnwick Melvora Pro");
  EXPECT_EQ(info.message(3), "notice");
  EXPECT_EQ(info.message(4), "Tarnwick");
  EXPECT_EQ(info.message(5), "extra");
  EXPECT_EQ(info.message(7),
            "現在のバージョンでは認識できない形式がファイルに含まれています。\n\n"
            "※ このファイルを読み込むには最新版を使用してください。\n\n");
  EXPECT_EQ(info.message(8),
            "この形式のファイルは読み込む事ができません。\n\n※ Melvora の楽譜ファイル形式ではありません。");
  EXPECT_EQ(info.message(13), "印刷データがありません。");
  EXPECT_EQ(info.message(16), "環境が破損しています。再インストールを行ってください。");
  // rfind with position 0 tests for a prefix, so only the opening sentence of these two messages
  // is fixed.
  EXPECT_EQ(std::string(info.message(14).text()).rfind("小節が入り切りません。", 0), 0u);
  EXPECT_EQ(std::string(info.message(15).text()).rfind("段が入り切りません。", 0), 0u);
  // The rights notice is a text of its own, not the error form.
  EXPECT_GT(info.message(2).length(), 0);
  EXPECT_EQ(std::string(info.message(2).text()).find("エラー"), std::string::npos);
  // Numbers 6, 11 and 12 have a text in fileMessage but none here, so they too give the general
  // form. -1 shows that the sign is printed.
  for (int number : {6, 9, 10, 11, 12, 17, -1}) {
    EXPECT_EQ(info.message(number), strFormat("エラーが発生しました。エラー番号：%d", number))
        << number;
  }
}

TEST(qoaProductInfo, FileAndFormatMessages) {
  qoaProductInfo info;
  // Each number places the argument differently: 6 puts it below a blank line, 11 after "ID : ",
  // 12 inside the brackets.
  EXPECT_EQ(info.fileMessage(6, "D:\\a\\表.qom"), "ファイルが存在しないか読み込めません。\n\nD:\\a\\表.qom");
  EXPECT_EQ(info.fileMessage(11, "part.7"), "ファイルの内容が壊れています。\n\nID : part.7");
  EXPECT_EQ(info.fileMessage(12, "SC-88"),
            "音源定義「 SC-88 」が見つかりません。音源定義を用意してからやり直してください。");
  // A number without a file text is the plain message; the text is not used.
  EXPECT_EQ(info.fileMessage(9, "x"), kGeneric9);
  EXPECT_EQ(info.fileMessage(8, "x"), info.message(8));

  // The two texts become the format number, with a zero before the single digit: "7" and "5" give
  // 7.05.
  EXPECT_EQ(info.formatMessage(9, "7", "5"),
            "未対応の Melvora ファイルです。\n\nこのファイルの形式 ： qom 7.05");
  EXPECT_EQ(info.formatMessage(10, "9", "5"),
            "新しい形式の Melvora ファイルです。最新版を使用することで読み込むことが出来ます。\n\n"
            "このファイルの形式 ： qom 9.05\n\n");
  // For 11 the texts are no version: the first is the ID, the second follows below a blank line.
  EXPECT_EQ(info.formatMessage(11, "unit", "bar 3"),
            "ファイルの内容が壊れています。\n\nID : unit\n\nbar 3");
  // Number 6 has a text in fileMessage only, so this call falls back to the general form.
  EXPECT_EQ(info.formatMessage(6, "7", "5"), "エラーが発生しました。エラー番号：6");
  EXPECT_EQ(info.formatMessage(-1, "7", "5"), "エラーが発生しました。エラー番号：-1");
}

// A formatted text is cut off at 2048 bytes; a path is not.
TEST(qoaProductInfo, LongPathsStayWhole) {
  qoaProductInfo info;
  // 3 + 3000 + 6 = 3009 bytes, well past the 2048 limit.
  std::string path = "C:\\" + std::string(3000, 'p') + "\\a.qom";
  std::string shown = info.fileMessage(6, path.c_str()).text();
  EXPECT_EQ(shown, "ファイルが存在しないか読み込めません。\n\n" + path);
  std::string id(2500, 'i');
  shown = info.formatMessage(11, id.c_str(), "x").text();
  EXPECT_EQ(shown, "ファイルの内容が壊れています。\n\nID : " + id + "\n\nx");
}

TEST(qoaProductInfo, VersionText) {
  // No path service: no pack file to read.
  ASSERT_EQ(qoaPath::instance(), nullptr);
  EXPECT_EQ(versionText(true), "Ver.9.77.230922");
  qoStr text("x");
  // With nothing to append the result is false and the text stays as it was.
  EXPECT_FALSE(appendPackText(text));
  EXPECT_EQ(text, "x");

  InstallFolder folder;
  ASSERT_TRUE(qoaPath::createGlobal());
  qoaPath::instance()->installFolder = folder.path.c_str();
  // The path service now exists but pack.dat does not, and the text is still the bare release.
  EXPECT_EQ(versionText(true), "Ver.9.77.230922");
  EXPECT_EQ(versionText(false), "9.77.230922");

  // The first line is appended after the release, its line end with it.
  folder.write("pack.dat", "b\r\nsecond\n");
  EXPECT_EQ(versionText(true), "Ver.9.77.230922b\n");
  text = "x";
  EXPECT_TRUE(appendPackText(text));
  EXPECT_EQ(text, "xb\n");
  // An empty pack file adds nothing, not even a line end.
  folder.write("pack.dat", "");
  EXPECT_EQ(versionText(false), "9.77.230922");
  qoaPath::destroyGlobal();
}

// Differs from the standard texts in a single answer, so a call through the global shows which
// object replied.
class OwnTexts : public qoaProductInfo {
public:
  qoStr plainProductName() const override { return qoStr(""); }
};

TEST(qoaProductInfo, TheGlobalIsTheScoreFilesTexts) {
  ASSERT_TRUE(qoaProductInfo::createGlobal());
  qoaProductInfo* first = qoaProductInfo::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(qocProductTexts::instance(), first);

  // A test's own object replaces it.
  OwnTexts* own = new OwnTexts;
  ASSERT_TRUE(qoaProductInfo::createGlobal(own));
  EXPECT_EQ(qoaProductInfo::instance(), own);
  EXPECT_EQ(qocProductTexts::instance(), own);
  EXPECT_EQ(qoaProductInfo::instance()->plainProductName(), "");

  EXPECT_TRUE(qoaProductInfo::destroyGlobal());
  EXPECT_EQ(qoaProductInfo::instance(), nullptr);
  EXPECT_EQ(qocProductTexts::instance(), nullptr);
}

// The program makes the product information before the application object,
// which then uses it and leaves it alive.
TEST(qoaProductInfo, TheApplicationUsesTheProgramsProductInformation) {
  ASSERT_TRUE(qoaProductInfo::createGlobal());
  qoaProductInfo* info = qoaProductInfo::instance();
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qoaMain::createGlobal());
  // The same pointer as before: creating the application did not replace the existing object.
  EXPECT_EQ(qoaProductInfo::instance(), info);
  EXPECT_EQ(qocProductTexts::instance(), info);
  EXPECT_EQ(qoaMain::instance()->composeTitle(), "Tarnwick Melvora Pro 9.77 - [新規]");
  // Taken down in reverse order of creation, with the product information last because the
  // application uses it.
  qoaMain::destroyGlobal();
  qocScore::destroyGlobal();
  EXPECT_EQ(qoaProductInfo::instance(), info);
  EXPECT_EQ(qocProductTexts::instance(), info);
  qoaProductInfo::destroyGlobal();

  // Without it the application makes its own and takes it away again.
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qoaMain::createGlobal());
  EXPECT_NE(qoaProductInfo::instance(), nullptr);
  EXPECT_EQ(qocProductTexts::instance(), qoaProductInfo::instance());
  qoaMain::destroyGlobal();
  qocScore::destroyGlobal();
  // Unlike above, nothing is left once the application is gone, since it had made this object
  // itself.
  EXPECT_EQ(qoaProductInfo::instance(), nullptr);
  EXPECT_EQ(qocProductTexts::instance(), nullptr);
}

}  // namespace
