#pragma once
// The installer's frame window (class "qo01config"): a fixed dialog-like
// frame around the configuration page. Closing it ends the installer.

#include "qoWin.h"
#include "qowConfigPage.h"

class qoaInstall;

class qowConfigFrame : public qoWin {
public:
  // Icon 101, WS_CLIPCHILDREN | WS_SYSMENU, title "ｾｯﾄｱｯﾌﾟ".
  qowConfigFrame();
  ~qowConfigFrame() override;
  // The page as child 1003; the frame takes the page's preferred client
  // size and is centred on the desktop.
  bool onCreate() override;
  bool onDestroy() override;
  // PostQuitMessage(0); the message loop's end destroys the window.
  bool onClose() override;
  // The page fills the client area.
  bool layout() override;
  // The page's texts; the title becomes the setup's window title.
  virtual bool attach(qoaInstall* application);

  qowConfigPage page;
  qoaInstall* app;  // not owned
};
