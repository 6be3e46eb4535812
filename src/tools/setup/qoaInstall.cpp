/*
 * Starts the installer, keeps its folders and passes control from the configuration page to the
 * install job. runInstaller goes through start, the setup data, the frame and its window in that
 * order, and each failing step ends it with its own number. After that the message loop drives
 * everything; runSetup and updateInstallFolder work on the state the page has edited.
 */
#include "qoaInstall.h"

#include "qoCtrl.h"
#include "qoMessageBox.h"
#include "qoPathText.h"
#include "qocShellLinks.h"

qoaInstall::qoaInstall() : instance(nullptr), busy(false) {}

qoaInstall::~qoaInstall() {}

bool qoaInstall::showError(HWND owner, qoStr text) {
  if (qoMessageBox::instance()) qoMessageBox::instance()->error(owner, text);
  return true;
}

bool qoaInstall::showStartFailure(HWND owner, int number) {
  return showError(owner, strFormat("インストーラの起動に失敗しました。\n\nエラー番号 = %04d\n\n"
                                    "※ 付属のテキスト「 はじめにお読みください 」を参照してください。",
                                    number));
}

bool qoaInstall::start(HINSTANCE inst, const char*) {
  instance = inst;
  char buffer[4096];
  DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
  // The call answers 0 on failure and the needed size when the buffer is too short, so only a
  // length below the buffer size means a usable path.
  packageFolder = n > 0 && n < sizeof buffer ? qoStr(buffer) : qoStr("");
  sourceFolder = packageFolder;
  setupFolder = packageFolder + "\\setup";
  return style.loadBitmaps(instance);
}

bool qoaInstall::updateInstallFolder() {
  int mode = frame.page.mode();
  // Mode 3 uses the package where it lies, so there is no base to join.
  if (mode == 3) {
    currentBase = "";
    installFolder = packageFolder;
    return true;
  }
  // Stripping first avoids a doubled separator: base "C:\" and product folder "App" give "C:\App".
  currentBase = stripTrailingBackslashes(mode == 2 ? mode2Base : mode1Base);
  installFolder = currentBase + "\\" + setup.productFolder;
  return true;
}

int qoaInstall::runSetup(HWND owner, qoCtrl* status) {
  int result = frame.page.saveOptions();
  if (result != 0) return result;
  // The job works with the options as stored, not with the page's fields.
  if (!loadInstallOptions(HKEY_LOCAL_MACHINE, setup.productKey, options)) return 36;
  if (status) {
    status->setText("セットアップを開始しています。");
    if (frame.page.hwnd) frame.page.redraw();
  }
  return job.install(instance, owner, &progress, &setup, &options, installFolder, sourceFolder);
}

bool runInstaller(HINSTANCE instance, const char* commandLine) {
  qoaInstall app;
  // showStartFailure answers true, so its negation makes runInstaller return false.
  if (!app.start(instance, commandLine)) return !app.showStartFailure(nullptr, 3);
  int result = app.setup.load(app.packageFolder);
  if (result != 0) return !app.showStartFailure(nullptr, result);
  if (!app.frame.attach(&app)) return !app.showStartFailure(nullptr, 4);
  if (!app.frame.createTopLevel(instance, SW_SHOW)) return !app.showStartFailure(nullptr, 10);
  MSG msg;
  // Zero is the quit message and -1 an error; both end the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (app.frame.hwnd) app.frame.destroyWindow();
  return true;
}
