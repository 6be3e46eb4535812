/*
 * Shows the ready text and runs the removal when the page is left. onCreate relabels the footer's
 * Next button through the job's window; leave then calls the job's uninstall with this page's bar
 * and text line, and returns only when that has finished. Without a job the page still appears,
 * but leave refuses.
 */
#include "qowPageUninstall.h"

#include "qoMessageBox.h"
#include "qoaUninstall.h"

qowPageUninstall::qowPageUninstall() : bar(true) { className = "qowPageUninstall"; }

qowPageUninstall::~qowPageUninstall() {}

bool qowPageUninstall::onCreate() {
  qowPage::onCreate();
  qo01uninstall* main = job ? &job->window : nullptr;
  if (main) {
    main->setFooterText("ｱﾝｲﾝｽﾄｰﾙﾎﾞﾀﾝを押すとｱﾝｲﾝｽﾄｰﾙが始まります。");
    if (main->nextButton) main->nextButton->setTitle("ｱﾝｲﾝｽﾄｰﾙ");
  }
  textLine.title = "アンインストールを始める準備ができました。\n\n";
  int w = clientSize.width;
  int h = clientSize.height;
  bar.setGeometry(10, 15, w - 20, 6);
  textLine.setGeometry(10, 40, w - 20, h - 40);
  if (!bar.createChild(instance, hwnd, kChildId)) return false;
  if (!textLine.create(instance, hwnd, kChildId)) return false;
  textLine.setFont("MS UI Gothic", 10, 0, 0);
  return true;
}

bool qowPageUninstall::onDestroy() {
  bar.destroyWindow();
  textLine.destroyWindow();
  return qowPage::onDestroy();
}

bool qowPageUninstall::leave() {
  if (!job) return false;
  qo01uninstall& main = job->window;
  // running stays true until the message box has closed, so it covers the whole time this call is
  // active.
  job->running = true;
  if (main.nextButton) main.nextButton->setDisabled(true);
  if (main.backButton) main.backButton->setDisabled(true);
  int r = job->uninstall(main.hwnd, &textLine, &bar);
  job->resultCode = r;
  // The page and its controls go with the next step.
  job->statusText = nullptr;
  job->progress = nullptr;
  // Only result 1, the interrupted removal, is reported here; other results are just kept in
  // resultCode.
  if (r == 1 && qoMessageBox::instance())
    qoMessageBox::instance()->error(main.hwnd, "アンインストールが中断されました。");
  job->running = false;
  PostQuitMessage(0);
  return true;
}
