#pragma once
// The uninstall page (class "qowPageUninstall"): a progress bar and a text
// line. Its leave (the Next button, relabelled "ｱﾝｲﾝｽﾄｰﾙ") runs the whole
// removal on the interface thread, stores the result in the job and ends
// the message loop.

#include "qoWinLabel.h"
#include "qowInsSts.h"
#include "qowPage.h"

class qowPageUninstall : public qowPage {
public:
  static constexpr int kChildId = 1002;

  qowPageUninstall();
  ~qowPageUninstall() override;
  bool onCreate() override;
  bool onDestroy() override;
  bool leave() override;

  qowInsSts bar;  // draws nothing for a total of 0
  qoWinLabel textLine;
};
