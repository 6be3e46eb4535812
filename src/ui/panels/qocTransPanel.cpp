/*
 * Supplies the transposition panels with the edit manager, new buttons and the refresh that
 * follows a change, in which layout comes before redraw so that the view paints the new positions.
 */
#include "qocTransPanel.h"

#include <new>

#include "qoToolButton.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocScore.h"
#include "qocScoreView.h"
#include "qocTransHost.h"

qocTransPanel::qocTransPanel() {}

qocTransPanel::~qocTransPanel() {}

bool qocTransPanel::afterTransposition(bool followUp) {
  qocScore* score = qocScore::instance();
  if (score) {
    qocEditMgr* manager = editor();
    if (manager && manager->musicFont) {
      score->layout(manager->musicFont);
    } else {
      // Without the manager's font, a temporary one serves this layout call.
      qocDrawFontBmp font;
      score->layout(&font);
    }
  }
  if (qocScoreView* view = qocScoreView::instance()) view->redrawScore();
  if (followUp) {
    if (qocTransHost* host = qocTransHost::instance()) host->followUpAfterTransposition();
  }
  return true;
}

qoToolButton* qocTransPanel::newButton(qoStr text) { return new (std::nothrow) qoToolButton(text); }

qocEditMgr* qocTransPanel::editor() { return qocEditMgr::instance(); }
