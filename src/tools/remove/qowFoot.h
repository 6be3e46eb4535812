#pragma once
// The uninstaller's footer (class "qowFoot"): a status line and the Back,
// Next and Cancel buttons on the button face with an etched line along
// its top. The buttons' clicks go to the main window's back, next and
// cancel.

#include "qoWin.h"
#include "qoWinButton.h"
#include "qoWinLabel.h"

class qo01uninstall;

class qowFoot : public qoWin {
public:
  static constexpr int kNextId = 1001;
  static constexpr int kBackId = 1002;
  static constexpr int kCancelId = 1003;
  static constexpr int kStatusId = 1004;

  qowFoot();
  ~qowFoot() override;
  // The status line and the three buttons ("MS UI Gothic", 10 points),
  // Next and Back disabled; the main window gets their pointers.
  bool onCreate() override;
  bool onDestroy() override;
  bool onCommandId(WPARAM wParam, LPARAM lParam) override;
  bool onDraw(qoDrawView& view) override;

  qoWinLabel statusLine;
  qoWinButton nextButton;
  qoWinButton backButton;
  qoWinButton cancelButton;
  qo01uninstall* mainWindow;  // not owned
};

// Button face and the etched line at the top: the footer's and the pages'
// background.
void drawEtchedFace(qoDrawView& view);
