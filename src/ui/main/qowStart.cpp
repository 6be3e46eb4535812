/*
 * Shows a splash window sized from its own logo, and owns it from creation to destruction inside
 * one call. runUntil holds the window as a local object and polls a flag that another thread may
 * set; onCreate must have loaded the logo before the size is stored, and onDraw then places the
 * texts and pictures from the edges of the view.
 */
#include "qowStart.h"

#include "qoDrawView.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"

static qoStr startImageFile(const char* name) {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->path(folderImage, name, false) : qoStr(name);
}

// The version text ends with the pack line's line end: one line is drawn.
static qoStr startVersionLine() {
  // Cuts from the end only: a text "1.0\r\n" of length 5 becomes 3 long, and one of nothing but
  // line ends becomes empty.
  qoStr text = versionText(true);
  const char* bytes = text.text();
  int length = text.length();
  while (length > 0 && (bytes[length - 1] == '\n' || bytes[length - 1] == '\r')) --length;
  return text.left(length);
}

qowStart::qowStart() {
  className = "qowStart";
  qoaProductInfo* product = qoaProductInfo::instance();
  title = product ? product->productName() : qoStr("");
  setIcon(101);
  style = WS_POPUP;
  exStyle = 0;
}

qowStart::~qowStart() {}

bool qowStart::onCreate() {
  qoWin::onCreate();
  // A missing file leaves an empty picture (logged by the loader).
  logo.loadFile(startImageFile("logo-qomva.bmp"));
  mark.loadFile(startImageFile("logo.bmp"));
  storedSize.set(kWidth, logo.height());
  return centerOnDesktop();
}

bool qowStart::onDestroy() { return qoWin::onDestroy(); }

bool qowStart::onDraw(qoDrawView& view) {
  const int w = view.width();
  const int h = view.height();
  view.fill(RGB(255, 255, 255), 0);
  view.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  if (logo.width() > 0) view.blitAll(10, (h - logo.height()) / 2, &logo, 0, 100, 0);
  const qoStr version = startVersionLine();
  const qoSize text = view.textSize(version);
  view.textAnchored(w - 10 - text.width, h - 10 - text.height, version, RGB(0, 0, 0), 1);
  // Stacked upwards from the text: with h = 100, a text 12 high and a mark 20 high, the mark's top
  // is 100 - 10 - 12 - 4 - 20 = 54.
  if (mark.width() > 0)
    view.blitAll(w - 10 - mark.width(), h - 10 - text.height - 4 - mark.height(), &mark, 100, 0, 0);
  view.rectangle(0, 0, w, h, RGB(0, 0, 0));
  view.releaseFont();
  return true;
}

unsigned long qowStart::runUntil(const std::atomic<bool>& closeFlag, HINSTANCE module) {
  qowStart window;
  window.createTopLevel(module, SW_SHOWNA);
  while (!closeFlag.load()) {
    MSG message;
    // Returns at once when the queue is empty, where GetMessage would wait and the flag would go
    // unread until some message came.
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(500);
  }
  window.destroyWindow();
  return 0;
}
