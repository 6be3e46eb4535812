// "ﾋﾞｯﾄﾏｯﾌﾟで開く" as a new user meets it: the real main window, score,
// print service and print settings dialog opened by the print command, a
// home folder below "Zkw Personal" with no presets, the viewer chosen in
// the preferences. The viewer start is recorded, not made. The written
// "qomva.bmp" is copied to QO_BMP_OUT, where tools/bmp-check.sh reads it
// with ImageMagick on the host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "../../base/core/qoTestFileBytes.h"
#include "../../print/ui/qowPrintInput.h"
#include "qowMainPrintEnv.h"
#include "qoDrawPrinter.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocPrintMain.h"
#include "qowMain.h"
#include "qowPrint.h"

namespace mainbitmap {

struct Seen {
  std::function<int(qowPrint&)> dialog;
  std::vector<std::string> events;  // "box:<text>", "exec <command>", "shell ..."
  int answer = IDYES;                // for every box
};
Seen g_seen;

int dialogAnswer(qoWinDialog* dialog) {
  qowPrint* print = dynamic_cast<qowPrint*>(dialog);
  return print && g_seen.dialog ? g_seen.dialog(*print) : IDCANCEL;
}

// The default printer, A4 portrait.
int answerPrinter(PRINTDLGA* dialog) { return answerDefaultA4(dialog) ? 1 : 0; }

int recordBox(HWND__*, const char* text, const char*, unsigned) {
  g_seen.events.push_back(std::string("box:") + text);
  return g_seen.answer;
}
UINT WINAPI recordExec(LPCSTR command, UINT) {
  g_seen.events.push_back(std::string("exec ") + command);
  return 33;
}
BOOL WINAPI recordShell(SHELLEXECUTEINFOA* info) {
  g_seen.events.push_back(std::string("shell ") + info->lpVerb + " " + info->lpFile);
  return TRUE;
}
HINSTANCE WINAPI findViewer(LPCSTR, LPCSTR, LPSTR result) {
  lstrcpyA(result, "C:\\viewer.exe");
  return (HINSTANCE)42;
}

using printinput::choose;
using printinput::press;

class qowMainPrintBitmap : public qowMainPrintEnv {
protected:
  void SetUp() override {
    qowMainPrintEnv::SetUp();
    g_seen = Seen();
    previousBox = qoMessageBoxInstall(recordBox);
    previousDialogs = qoWinDialogAnswerInstall(dialogAnswer);
    api = qoFileAccessSystemApi();
    api.winExec = recordExec;
    api.shellExecuteEx = recordShell;
    api.findExecutable = findViewer;
    previousApi = qoFileAccess::installApi(&api);
    ASSERT_NO_FATAL_FAILURE(openMainWindow(answerPrinter));
    // The user folder as a new user has it: below "Zkw Personal", no presets.
    userFolder = home + "\\Zkw Personal\\qomva";
    ASSERT_TRUE(qoFileAccess().createFolderPath(userFolder.c_str()));
    qoaPath::instance()->homeFolder = userFolder.c_str();
    g_seen.events.clear();
  }
  void TearDown() override {
    closeMainWindow();
    qoFileAccess().deleteFolder((home + "\\Zkw Personal").c_str());
    if (qoaPath::instance()) qoaPath::instance()->homeFolder = home.c_str();
    qoFileAccess::installApi(previousApi);
    qoWinDialogAnswerInstall(previousDialogs);
    qoMessageBoxInstall(previousBox);
    qowMainPrintEnv::TearDown();
  }

  std::string userFolder;
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialogs = nullptr;
};

unsigned u32(const std::string& b, size_t at) {
  return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8 | (unsigned char)b[at + 2] << 16 |
         (unsigned)(unsigned char)b[at + 3] << 24;
}

// The previewed page becomes a 2480 x 3507 24-bit "qomva.bmp" (A4 at the
// default 300 dpi) in the user folder. Without a viewer (a new user's
// settings) the file is written all the same and the user is asked to
// choose one for opening it; with a viewer program the file is handed to
// it quoted; "auto" opens it with the registered program.
TEST_F(qowMainPrintBitmap, TheButtonWritesThePageAndOpensTheViewer) {
  std::string bmp = userFolder + "\\qomva.bmp";
  g_seen.dialog = [&](qowPrint& d) {
    EXPECT_STREQ("default", d.presetList.text().text());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d.hwnd, qowPrint::kExportBitmapId)));
    press(d, qowPrint::kExportBitmapId);
    EXPECT_EQ(std::vector<std::string>{"box:環境設定でビットマップ表示ソフトの設定を行ってください。"},
              g_seen.events);
    EXPECT_EQ(54u + 7440u * 3507u, qoTestReadFile(bmp).size());
    EXPECT_TRUE(DeleteFileA(bmp.c_str()));

    g_seen.events.clear();
    EXPECT_TRUE(qoaSettings::instance()->setBitmapViewer("\"C:\\Program Files\\Viewer\\view.exe\""));
    EXPECT_EQ(300, d.layout.bitmapDpi);
    d.layout.oversampling = 2;  // smoother edges, the same final size
    press(d, qowPrint::kExportBitmapId);
    EXPECT_EQ(std::vector<std::string>{"exec \"C:\\Program Files\\Viewer\\view.exe\" \"" + bmp + "\""},
              g_seen.events);

    g_seen.events.clear();
    qoaSettings::instance()->bitmapViewer = "auto";
    press(d, qowPrint::kExportBitmapId);
    EXPECT_EQ(std::vector<std::string>{"shell open \"" + bmp + "\""}, g_seen.events);
    return IDCANCEL;
  };
  EXPECT_TRUE(window->onCommand(MAKEWPARAM(5016, 0), 0));

  std::string file = qoTestReadFile(bmp);
  ASSERT_EQ(54u + 7440u * 3507u, file.size());
  EXPECT_EQ(2480u, u32(file, 18));
  EXPECT_EQ(3507u, u32(file, 22));
  EXPECT_EQ(24u, (unsigned char)file[28]);
  // The paper is white at the edges and the staves are ink (the host's
  // reader checks the margins all round).
  EXPECT_EQ(std::string(7440, '\xff'), file.substr(54, 7440));
  int dark = 0;
  for (size_t i = 54; i + 2 < file.size(); i += 3)
    if ((unsigned char)file[i] < 128 && (unsigned char)file[i + 1] < 128 && (unsigned char)file[i + 2] < 128)
      ++dark;
  EXPECT_GT(dark, 0);
  // The host's readers get a copy.
  if (const char* out = getenv("QO_BMP_OUT"))
    { EXPECT_TRUE(CopyFileA(bmp.c_str(), (std::string(out) + "\\qomva.bmp").c_str(), FALSE)); }
}

// The resolution as a user sets it on page BMP出力: "ユーザ設定" with 1200
// dpi typed asks before a 9921 x 14031 image is made (declined: nothing is
// written); with "x2" the drawing would be 19842 pixels wide and is
// refused. Neither draws the page.
TEST_F(qowMainPrintBitmap, ATypedResolutionAsksOrIsRefused) {
  std::string bmp = userFolder + "\\qomva.bmp";
  g_seen.dialog = [&](qowPrint& d) {
    qoaSettings::instance()->bitmapViewer = "auto";
    choose(d, 2801, 0);
    SetDlgItemTextA(d.hwnd, 2803, "1200");
    choose(d, 2806, 0);
    EXPECT_EQ(1200, d.layout.bitmapDpi);
    EXPECT_EQ(1, d.layout.oversampling);
    g_seen.events.clear();
    g_seen.answer = IDNO;
    press(d, qowPrint::kExportBitmapId);
    EXPECT_EQ(std::vector<std::string>{"box:コンピュータに負荷がかかる可能性があります。処理を実行しますか？\n\n"
                                       "※完成後のビットマップサイズは 9921 x 14031 ドットになります。"},
              g_seen.events);

    g_seen.events.clear();
    choose(d, 2806, 1);
    EXPECT_EQ(2, d.layout.oversampling);
    press(d, qowPrint::kExportBitmapId);
    EXPECT_EQ(std::vector<std::string>{"box:イメージサイズが大きすぎます。\n\n"
                                       "※環境設定でビットマップ印刷用のＤＰＩまたはオーバサンプル数を減らしてください。"},
              g_seen.events);
    return IDCANCEL;
  };
  EXPECT_TRUE(window->onCommand(MAKEWPARAM(5016, 0), 0));
  EXPECT_FALSE(qoFileAccess().exists(bmp.c_str()));
}

}  // namespace mainbitmap
