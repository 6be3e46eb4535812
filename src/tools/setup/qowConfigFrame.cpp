/*
 * Hosts the configuration page in a frame sized around it. attach belongs before the window is
 * created: onCreate takes the style from app, and the page loads its defaults only when it has an
 * application.
 */
#include "qowConfigFrame.h"

#include "qoaInstall.h"

qowConfigFrame::qowConfigFrame() : app(nullptr) {
  className = "qo01config";
  iconId = 101;
  style = WS_CLIPCHILDREN | WS_SYSMENU;
  title = "ｾｯﾄｱｯﾌﾟ";
}

qowConfigFrame::~qowConfigFrame() {}

bool qowConfigFrame::onCreate() {
  qoWin::onCreate();
  qoColorSet* look = app ? &app->style : nullptr;
  int height = page.preferredHeight();
  if (!page.create(*this, qowConfigPage::kPageId, qowConfigPage::kPageWidth, height, look))
    return false;
  // The page's size is meant for the client area, so the frame's own borders are added before
  // setSize; otherwise they would cut into the page.
  qoSize frameSize;
  frameSize.set(qowConfigPage::kPageWidth, height);
  addFrameSize(frameSize);
  setSize(frameSize.width, frameSize.height);
  centerOnDesktop();
  return true;
}

bool qowConfigFrame::onDestroy() {
  page.destroy();
  return qoWin::onDestroy();
}

bool qowConfigFrame::onClose() {
  PostQuitMessage(0);
  return false;
}

bool qowConfigFrame::layout() {
  qoWin::layout();
  // Without a page window, as before its creation, only the frame itself is laid out and redrawn.
  if (page.hwnd) {
    page.moveResize(0, 0, clientSize.width, clientSize.height, true);
    page.layout();
    page.redraw();
  }
  return redraw();
}

bool qowConfigFrame::attach(qoaInstall* application) {
  app = application;
  if (!page.attach(application)) return false;
  setTitle(application->setup.windowTitle());
  return true;
}
