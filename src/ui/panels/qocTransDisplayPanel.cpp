/*
 * Switches the score between two pitch displays and keeps the pair of buttons in step with it. A
 * click goes through the edit manager, after which showState derives the pressed faces from the
 * score's own flag, not from the clicked button.
 */
#include "qocTransDisplayPanel.h"

#include "qoToolButton.h"
#include "qocEditMgr.h"
#include "qocScore.h"
#include "qocScoreView.h"

static const int kDisplayWrittenButton = 0;
static const int kDisplaySoundingButton = 1;
static const int kDisplayButtonWidth = 120;

qocTransDisplayPanel::qocTransDisplayPanel() {
  setDescriptor("移調楽器", "移調楽器表示ＯＮ／ＯＦＦ", 4, 3, 3);
}

qocTransDisplayPanel::~qocTransDisplayPanel() {}

bool qocTransDisplayPanel::createControls() {
  addButton(kDisplayWrittenButton, kDisplayButtonWidth, newButton("移調楽器で表示"));
  startRow();
  addButton(kDisplaySoundingButton, kDisplayButtonWidth, newButton("実音で表示"));
  startRow();
  return showState();
}

bool qocTransDisplayPanel::onControl(int controlId) {
  if (controlId != kDisplayWrittenButton && controlId != kDisplaySoundingButton) return true;
  qocEditMgr* manager = editor();
  if (!manager) return false;
  manager->setWrittenPitchDisplay(controlId == kDisplayWrittenButton ? 1 : 0);
  // Must follow the manager call, because showState reads the flag back from the score.
  showState();
  if (qocScoreView* view = qocScoreView::instance()) view->redrawScore();
  return true;
}

bool qocTransDisplayPanel::showState() {
  qocScore* score = qocScore::instance();
  // With no score the flag counts as off, so the sounding-pitch button shows pressed.
  bool written = score && score->transposedDisplay != 0;
  if (qoToolButton* button = buttonById(kDisplayWrittenButton)) button->facePressed = written;
  if (qoToolButton* button = buttonById(kDisplaySoundingButton)) button->facePressed = !written;
  return true;
}
