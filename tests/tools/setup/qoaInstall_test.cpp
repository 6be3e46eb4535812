/*
 * Starts the installer from package folders built on disk, and checks the install folder for the
 * modes and the progress window on its own. The start-up cases go through runIn, which swaps the
 * message box for a recorder, so a failed start is judged by the false result and the exact texts
 * in g_texts. That list is shared and emptied at the start of a run, so it holds the latest run's
 * boxes only. The remaining cases build a qoaInstall or qowProgress directly and read its fields
 * and windows back.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoInstallFixture.h"
#include "qoMessageBox.h"
#include "qoSetupFiles.h"
#include "qoCtrlChecks.h"
#include "qoaInstall.h"
#include "qowProgress.h"

namespace {

std::vector<std::string> g_texts;
// Answers IDOK at once, so a run that reports an error does not wait for a user. It has no context
// argument, which is why the texts are kept outside it.
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  g_texts.push_back(text);
  return IDOK;
}

// runInstaller started in folder, its boxes recorded.
bool runIn(const std::string& folder) {
  // The current directory belongs to the whole process and is how the package folder reaches
  // runInstaller, so it is saved here and put back for later tests.
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  SetCurrentDirectoryA(folder.c_str());
  g_texts.clear();
  qoMessageBox::open("ｾｯﾄｱｯﾌﾟ");
  qoMessageBoxFn before = qoMessageBoxInstall(recordBox);
  bool ok = runInstaller(GetModuleHandleA(nullptr), "");
  qoMessageBoxInstall(before);
  qoMessageBox::close();
  SetCurrentDirectoryA(previous);
  return ok;
}

// The page's mode group decides the mode.
void selectMode(qoaInstall& app, int mode) {
  qowConfigPage& page = app.frame.page;
  // Clearing first leaves at most one button set; a mode other than 2 or 3 leaves the group clear.
  clearRadioGroup(page.modeGroup);
  if (mode == 2) page.fixedRadio.setState(true);
  if (mode == 3) page.unpackedRadio.setState(true);
  app.updateInstallFolder();
}

std::string startFailure(const char* number) {
  return std::string("インストーラの起動に失敗しました。\n\nエラー番号 = ") + number +
         "\n\n※ 付属のテキスト「 はじめにお読みください 」を参照してください。";
}

TEST(qoaInstall, AFolderWithoutSetupDataFailsWithNumber5) {
  TempPackage empty("no-setup");
  EXPECT_FALSE(runIn(empty.folder));
  EXPECT_EQ(g_texts, std::vector<std::string>{startFailure("0005")});
}

TEST(qoaInstall, DamagedSetupDataShowsItsNumber) {
  struct Case {
    const char* number;
    Bytes (*file)();
  } cases[] = {
      {"0006",
       [] {
         // The stream is whole and only the magic differs. Its closing NUL is added as a char,
         // because a C string conversion would stop before it.
         FileHeader h;
         h.magic = std::string("QOPACK0003SETUP") + '\0';
         Bytes s = streamOf(StreamPlan());
         return fileOf(s, packedOf(s), h);
       }},
      {"0007",
       [] {
         FileHeader h;
         h.packedSize = 0;
         return fileOf(streamOf(StreamPlan()), Bytes(), h);
       }},
      {"0008",
       [] {
         // Flips a single bit after the file is finished, so its length stays right.
         Bytes f = fileOf(streamOf(StreamPlan()));
         f[40] ^= 0x10;
         return f;
       }},
      {"0009",
       [] {
         FileHeader h;
         Bytes s = streamOf(StreamPlan());
         // The header promises one byte more than the stream holds.
         h.expandedSize = (long long)s.size() + 1;
         return fileOf(s, packedOf(s), h);
       }},
      {"0011",
       [] {
         StreamPlan plan;
         plan.folder = "..\\elsewhere";
         return fileOf(streamOf(plan));
       }},
  };
  for (const Case& c : cases) {
    TempPackage package("damaged");
    ASSERT_TRUE(package.writeData(c.file()));
    EXPECT_FALSE(runIn(package.folder)) << c.number;
    EXPECT_EQ(g_texts, std::vector<std::string>{startFailure(c.number)}) << c.number;
  }
}

TEST(qoaInstall, ModeThreeInstallsInThePackageFolder) {
  qoaInstall app;
  app.packageFolder = "Z:\\package";
  app.setup.productFolder = "Tarnwick Check";
  // Two trailing backslashes, both dropped before the product folder is joined on; the base "E:"
  // below has none and gains one.
  app.mode1Base = "D:\\Apps\\\\";
  app.mode2Base = "E:";
  app.updateInstallFolder();
  EXPECT_EQ(str(app.installFolder), "D:\\Apps\\Tarnwick Check");
  EXPECT_EQ(str(app.currentBase), "D:\\Apps");
  selectMode(app, 2);
  EXPECT_EQ(str(app.installFolder), "E:\\Tarnwick Check");
  selectMode(app, 3);
  EXPECT_EQ(str(app.installFolder), "Z:\\package");
  EXPECT_EQ(str(app.currentBase), "");
}

TEST(qowProgress, ItsWindowBarAndLabel) {
  qowProgress progress;
  ASSERT_TRUE(progress.createOwned(GetModuleHandleA(nullptr), nullptr, SW_SHOWNA));
  RECT client;
  GetClientRect(progress.hwnd, &client);
  EXPECT_EQ(client.right, 580);
  EXPECT_EQ(client.bottom, 60);
  EXPECT_EQ(GetDlgCtrlID(progress.bar.hwnd), qowProgress::kBarId);
  EXPECT_EQ(GetDlgCtrlID(progress.label.hwnd), qowProgress::kLabelId);
  char name[64] = {};
  GetClassNameA(progress.bar.hwnd, name, sizeof name);
  EXPECT_EQ(std::string(name), "qowInsSts");
  RECT bar;
  GetWindowRect(progress.bar.hwnd, &bar);
  // GetWindowRect answers in screen coordinates; the two corners are mapped into the client area,
  // where 10 + 560 + 10 fills the width of 580.
  MapWindowPoints(nullptr, progress.hwnd, (POINT*)&bar, 2);
  EXPECT_EQ(bar.left, 10);
  EXPECT_EQ(bar.top, 10);
  EXPECT_EQ(bar.right - bar.left, 560);
  EXPECT_EQ(bar.bottom - bar.top, 10);
  progress.setStatus("ファイルをインストールしています。");
  char text[128] = {};
  GetWindowTextA(progress.label.hwnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "ファイルをインストールしています。");
  progress.destroyWindow();
  // Made again for the next run.
  ASSERT_TRUE(progress.createOwned(GetModuleHandleA(nullptr), nullptr, SW_SHOWNA));
  EXPECT_NE(progress.label.hwnd, nullptr);
  progress.destroyWindow();
}

TEST(qowProgress, TwoCloseRequestsShowOneText) {
  qowProgress progress;
  ASSERT_TRUE(progress.createOwned(GetModuleHandleA(nullptr), nullptr, SW_SHOWNA));
  // SendMessageA returns after the close is handled, so the flag can be read at once. The window
  // itself stays open.
  SendMessageA(progress.hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(progress.cancelled);
  EXPECT_TRUE(IsWindow(progress.hwnd));
  char text[128] = {};
  GetWindowTextA(progress.label.hwnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "セットアップを中断しています。");
  // Another text is set so that a second close writing its message again would be noticed.
  progress.setStatus("later");
  SendMessageA(progress.hwnd, WM_CLOSE, 0, 0);
  GetWindowTextA(progress.label.hwnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "later");
  progress.clearCancel();
  EXPECT_FALSE(progress.cancelled);
  progress.destroyWindow();
}

}  // namespace
