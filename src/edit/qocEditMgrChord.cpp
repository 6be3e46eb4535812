// The edit manager's link to the chord-name dialog.

#include "qocChordDialogHost.h"
#include "qocEditMgr.h"
#include "qocScoreView.h"

bool qocEditMgr::showChordDialog() {
  qocChordDialogHost* dialog = qocChordDialogHost::instance();
  if (!dialog) return false;
  return dialog->open(qocScoreView::owner());
}
