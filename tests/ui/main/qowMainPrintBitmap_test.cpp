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
#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoDrawPrinter.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocEditMgr.h"
#include "qocPerfBuilder.h"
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
int answerPrinter(PRINTDLGA* dialog) {
  if (!(dialog->Flags & PD_RETURNDEFAULT)) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmPaperSize = DMPAPER_A4;
  mode->dmOrientation = DMORIENT_PORTRAIT;
  GlobalUnlock(block);
  dialog->hDevMode = block;
  dialog->hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES));
  return 1;
}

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

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void press(qowPrint& dialog, int id) {
  SendMessageA(dialog.hwnd, WM_COMMAND, MAKEWPARAM(id, 0), (LPARAM)GetDlgItem(dialog.hwnd, id));
  pump();
}

// A choice in a drop-down list of a page as the user makes it.
void choose(qowPrint& dialog, int id, int entry) {
  HWND list = GetDlgItem(dialog.hwnd, id);
  SendMessageA(list, CB_SETCURSEL, entry, 0);
  SendMessageA(dialog.hwnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
  pump();
}

std::string readAll(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}

class qowMainPrintBitmap : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_seen = Seen();
    previousBox = qoMessageBoxInstall(recordBox);
    previousDialogs = qoWinDialogAnswerInstall(dialogAnswer);
    previousPrinter = qoPrintDialogInstall(answerPrinter);
    api = qoFileAccessSystemApi();
    api.winExec = recordExec;
    api.shellExecuteEx = recordShell;
    api.findExecutable = findViewer;
    previousApi = qoFileAccess::installApi(&api);
    ASSERT_TRUE(qoaMain::createGlobal());
    if (!qocPerfBuilder::instance()) {
      madeBuilder = true;
      ASSERT_TRUE(qocPerfBuilder::createGlobal());
    }
    ASSERT_TRUE(qocPrintMain::createGlobal());
    const char* stage = getenv("QO_STAGE_DIR");
    ASSERT_NE(nullptr, stage);
    qoaPath::instance()->installFolder = stage;
    ASSERT_TRUE(qocPrintMain::instance()->startUp());
    previousEdit = qocEditMgr::setInstance(&edit);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    qocScore* score = qocScore::instance();
    while (score->parts.count() > 3) ASSERT_TRUE(score->removePart(score->parts.count() - 1));
    // The user folder as a new user has it: below "Zkw Personal", no presets.
    userFolder = home + "\\Zkw Personal\\qomva";
    ASSERT_TRUE(qoFileAccess().createFolderPath(userFolder.c_str()));
    qoaPath::instance()->homeFolder = userFolder.c_str();
    g_seen.events.clear();
  }
  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qocPrintMain::destroyGlobal();
    if (madeBuilder) qocPerfBuilder::destroyGlobal();
    qoaMain::destroyGlobal();
    qoFileAccess().deleteFolder((home + "\\Zkw Personal").c_str());
    if (qoaPath::instance()) qoaPath::instance()->homeFolder = home.c_str();
    qoFileAccess::installApi(previousApi);
    qoPrintDialogInstall(previousPrinter);
    qoWinDialogAnswerInstall(previousDialogs);
    qoMessageBoxInstall(previousBox);
    qocScoreTestEnv::TearDown();
  }

  std::string userFolder;
  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  bool madeBuilder = false;
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoWinDialogAnswerFn previousDialogs = nullptr;
  qoPrintDialogFn previousPrinter = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

unsigned u32(const std::string& b, size_t at) {
  return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8 | (unsigned char)b[at + 2] << 16 |
         (unsigned)(unsigned char)b[at + 3] << 24;
}

// Without a viewer the button asks for one in the preferences; with a
// viewer program the previewed page becomes a 2480 x 3507 24-bit
// "qomva.bmp" (A4 at the default 300 dpi) in the user folder, handed to the
// viewer quoted; "auto" opens it with the registered program.
TEST_F(qowMainPrintBitmap, TheButtonWritesThePageAndOpensTheViewer) {
  std::string bmp = userFolder + "\\qomva.bmp";
  g_seen.dialog = [&](qowPrint& d) {
    EXPECT_STREQ("default", d.presetList.text().text());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d.hwnd, qowPrint::kExportBitmapId)));
    press(d, qowPrint::kExportBitmapId);
    EXPECT_EQ(std::vector<std::string>{"box:環境設定でビットマップ表示ソフトの設定を行ってください。"},
              g_seen.events);
    EXPECT_FALSE(qoFileAccess().exists(bmp.c_str()));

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

  std::string file = readAll(bmp);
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
    EXPECT_TRUE(CopyFileA(bmp.c_str(), (std::string(out) + "\\qomva.bmp").c_str(), FALSE));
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
