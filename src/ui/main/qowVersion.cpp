#include "qowVersion.h"

#include "qoDrawView.h"
#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"

static const char* const kVersionTag = "qowVersion";
static const int kVersionLogoError = 16;
static const int kVersionLogoInset = 20;
static const COLORREF kVersionShadow = RGB(220, 220, 220);

// The texts the window shows, from the product information, or from a
// default one when the program has none.
struct VersionTexts {
  qoStr product;
  qoStr notice;  // the second notice without its line end
  bool userFolders;
  bool startFolder;
};

// The text up to its trailing CR and LF bytes (a text of only those gives
// an empty one).
static qoStr withoutLineEnd(qoStr text) {
  int n = text.length();
  while (n > 0 && (text.charAt(n - 1) == '\n' || text.charAt(n - 1) == '\r')) --n;
  return text.left(n);
}

static VersionTexts versionTexts() {
  qoaProductInfo fallback;
  const qoaProductInfo* info = qoaProductInfo::instance();
  if (!info) info = &fallback;
  VersionTexts texts;
  texts.product = info->productName();
  // The notice is kept as read, line end included; the window shows the
  // line only.
  texts.notice = withoutLineEnd(info->secondNotice());
  texts.userFolders = info->showUserPath;
  texts.startFolder = info->showHomePath;
  return texts;
}

int qowVersion::clientHeight(bool hasNotice, bool userFolders, bool startFolder) {
  int height = 130;
  if (hasNotice) height += 20;
  if (userFolders || startFolder) height += 10;
  if (userFolders) height += 40;
  if (startFolder) height += 20;
  return height;
}

qowVersion::qowVersion() : logoLoaded(false) {
  className = "qowVersion";
  title = "バージョン情報";
  style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  VersionTexts texts = versionTexts();
  int client = clientHeight(texts.notice.length() > 0, texts.userFolders, texts.startFolder);
  storedSize.set(kWidth, captionHeight() + 2 * GetSystemMetrics(SM_CYDLGFRAME) + client);
  centerOnDesktop();
}

qowVersion::~qowVersion() {
  // Run here, while the object is still a qowVersion for onDestroy.
  if (hwnd) destroyWindow();
}

bool qowVersion::onCreate() {
  qoWin::onCreate();
  qoaPath* paths = qoaPath::instance();
  qoStr file = paths ? paths->path(folderImage, "logo-qomva.bmp", false) : qoStr("logo-qomva.bmp");
  logoLoaded = logo.loadFile(file);
  if (!logoLoaded) {
    traceLog("E:%s:%d\n", kVersionTag, 1);
    if (qoErrorNumber* errors = qoErrorNumber::instance())
      errors->installError(hwnd, kVersionLogoError);
  }
  // The base drew before the logo was there.
  redraw();
  return true;
}

bool qowVersion::onDestroy() {
  logo.detach();
  logoLoaded = false;
  return qoWin::onDestroy();
}

bool qowVersion::onDraw(qoDrawView& view) {
  view.fill(RGB(255, 255, 255), 0);
  if (logoLoaded)
    view.blitAll(view.width() - kVersionLogoInset - logo.width(), 0, &logo, 0, 100, 0);

  VersionTexts texts = versionTexts();
  const COLORREF black = RGB(0, 0, 0);
  view.setFontFace("ＭＳ Ｐゴシック", 20, 0, 0, 1);
  view.textAnchored(22, 22, texts.product, kVersionShadow, 1);
  view.textAnchored(20, 20, texts.product, black, 1);

  view.setFontFace("ＭＳ Ｐゴシック", 12, 0, 0, 1);
  // The install's pack line comes with its line end.
  view.textAnchored(30, 60, withoutLineEnd(versionText(true)), black, 1);
  int y = 60;
  if (texts.notice.length() > 0) {
    y = 100;
    view.textAnchored(30, y, texts.notice, black, 1);
  }

  if (texts.userFolders || texts.startFolder) {
    qoaPath* paths = qoaPath::instance();
    view.setFontFace("ＭＳ ゴシック", 9, 0, 0, 1);
    if (texts.userFolders) {
      qoStr user = paths ? paths->folder(folderHome, false) : qoStr("");
      qoStr sound = paths ? paths->folder(folderSound, false) : qoStr("");
      y += 20;
      view.textAnchored(20, y, qoStr("ユーザ環境フォルダ：") + user, black, 1);
      y += 20;
      view.textAnchored(20, y, qoStr("ＶＱＳ環境フォルダ：") + sound, black, 1);
    }
    if (texts.startFolder) {
      qoStr start = paths ? paths->programFolder() : qoStr("");
      y += 20;
      view.textAnchored(20, y, qoStr("起動フォルダ：") + start, black, 1);
    }
  }
  view.releaseFont();
  return true;
}

bool qowVersion::onMouseMove(int, int, int) {
  return redraw();
}
