/*
 * Runs the wizard frame: header and footer bands, one page at a time between them, and a close
 * turned into a cancel. attach must run before the window is created, because onCreate opens the
 * first entry of the list it fills. next and back step through that list, swapping the owned page
 * through closePage and showPage.
 */
#include "qo01uninstall.h"

#include "qoaUninstall.h"
#include "qowPageUninstall.h"

qo01uninstall::qo01uninstall()
    : pageIndex(0),
      page(nullptr),
      pageX(0),
      pageY(80),
      pageWidth(0),
      pageHeight(0),
      nextButton(nullptr),
      backButton(nullptr),
      statusLine(nullptr),
      job(nullptr) {
  className = "qo01uninstall";
  iconId = 101;
  style = WS_SYSMENU | WS_CLIPCHILDREN;
  exStyle = 0;
  title = strFormat("%s %s.%s", "Tarnwick Uninstaller", "4", "02");
  storedSize.set(580, 300);
  centerOnDesktop();
}

qo01uninstall::~qo01uninstall() { delete page; }

// Takes over the setup texts, so readUninstallEntry has to run first; on a null owner
// runUninstaller answers 4.
bool qo01uninstall::attach(qoaUninstall* owner) {
  if (!owner) return false;
  job = owner;
  footer.mainWindow = this;
  header.title = job->setup.displayName;
  header.rightsLine = job->setup.rightsLine();
  pages.clear();
  pages.append(1);
  pages.append(2);
  return true;
}

bool qo01uninstall::onCreate() {
  qoWin::onCreate();
  header.setGeometry(0, 0, clientSize.width, 80);
  footer.setGeometry(0, clientSize.height - 40, clientSize.width, 40);
  if (!header.createChild(instance, hwnd, kHeaderId)) return false;
  footer.mainWindow = this;
  if (!footer.createChild(instance, hwnd, kFooterId)) return false;
  // Must precede showPage, which places the page with the values computed here: a client height of
  // 300 leaves 300 - 40 - 80 = 180.
  layout();
  showPage(pages.count() > 0 ? pages.get(0) : 2);
  return true;
}

bool qo01uninstall::onDestroy() {
  closePage();
  header.destroyWindow();
  footer.destroyWindow();
  return qoWin::onDestroy();
}

bool qo01uninstall::layout() {
  qoWin::layout();
  int w = clientSize.width;
  int h = clientSize.height;
  if (header.hwnd) header.moveResize(0, 0, w, 80, true);
  if (footer.hwnd) footer.moveResize(0, h - 40, w, 40, true);
  pageX = 0;
  pageY = 80;
  pageWidth = w;
  pageHeight = h - 40 - 80;
  return true;
}

bool qo01uninstall::onClose() {
  cancel();
  return false;
}

bool qo01uninstall::cancel() {
  if (job && job->running) {
    // removeListed tests this right after dispatching a message, so the walk stops before the next
    // entry; what is already deleted stays deleted.
    job->cancelRequested = true;
    setFooterText("アンインストールを中断しています。");
    return true;
  }
  PostQuitMessage(0);
  return true;
}

bool qo01uninstall::showPage(int code) {
  closePage();
  if (code != 1) return false;
  page = new qowPageUninstall();
  page->job = job;
  page->setGeometry(pageX, pageY, pageWidth, pageHeight);
  if (!page->createChild(instance, hwnd, kPageId)) return false;
  if (backButton) backButton->setDisabled(true);
  if (nextButton) nextButton->setDisabled(true);
  if (code == 2 || pages.count() <= 1) return true;
  if (code > 1 && backButton) backButton->setDisabled(false);
  if (code < pages.count() && nextButton) nextButton->setDisabled(false);
  return true;
}

bool qo01uninstall::next() {
  if (!page) return false;
  // A page that refuses to be left stays open, with the index unchanged.
  if (!page->leave()) return false;
  closePage();
  pageIndex += 1;
  // With two entries, 1 + 1 = 2 falls back to 1; an empty list gives -1, caught below.
  if (pageIndex > pages.count() - 1) pageIndex = pages.count() - 1;
  if (pageIndex < 0) return false;
  return showPage(pages.get(pageIndex));
}

bool qo01uninstall::back() {
  closePage();
  pageIndex -= 1;
  if (pageIndex < 0) pageIndex = 0;
  if (pages.count() == 0) return false;
  return showPage(pages.get(pageIndex));
}

bool qo01uninstall::closePage() {
  if (!page) return true;
  // The window goes before its object; the pointer is then cleared, so a repeated call does
  // nothing.
  if (page->hwnd) page->destroyWindow();
  delete page;
  page = nullptr;
  return true;
}

bool qo01uninstall::setFooterText(qoStr text) {
  if (footer.hwnd && statusLine) statusLine->setTitle(text);
  return true;
}
