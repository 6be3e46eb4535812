#pragma once
// The uninstaller's window (class "qo01uninstall"): a fixed 580 x 300
// frame with a close box, the header band, the page area and the footer.
// Its one page, code 1, is the uninstall page; the page list also holds
// code 2, which has no page, so stepping past the removal shows nothing.
// Closing asks cancel: before the removal it ends the message loop (result
// 1), during the removal it only requests the stop.

#include "qoPtrList.h"
#include "qoWin.h"
#include "qowFoot.h"
#include "qowScreen.h"

class qoaUninstall;
class qowPage;

class qo01uninstall : public qoWin {
public:
  static constexpr int kHeaderId = 1001;
  static constexpr int kPageId = 1002;
  static constexpr int kFooterId = 1003;

  // Icon 101, WS_SYSMENU | WS_CLIPCHILDREN, title "Tarnwick Uninstaller
  // 4.02", centred on the desktop.
  qo01uninstall();
  ~qo01uninstall() override;
  bool onCreate() override;
  bool onDestroy() override;
  bool layout() override;
  // cancel; the window stays.
  bool onClose() override;

  // The header's title and rights line from the job's texts, page list 1, 2.
  virtual bool attach(qoaUninstall* job);
  virtual bool cancel();
  // False, the page area empty, for a code without a page.
  virtual bool showPage(int code);
  virtual bool next();
  virtual bool back();
  virtual bool closePage();
  virtual bool setFooterText(qoStr text);

  qowScreen header;
  qowFoot footer;
  qoPtrList<int> pages;
  int pageIndex;
  qowPage* page;  // owned; none when the code has no page
  int pageX, pageY, pageWidth, pageHeight;
  qoWin* nextButton;  // the footer's, set when it is created
  qoWin* backButton;
  qoWin* statusLine;
  qoaUninstall* job;  // not owned
};
