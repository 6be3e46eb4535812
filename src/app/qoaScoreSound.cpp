#include "qoaScoreSound.h"

#include "qoaMain.h"
#include "qocPerfBuilder.h"
#include "qowMain.h"

bool qoaScoreSound::stopSound() {
  return true;
}

bool qoaScoreSound::dropPartState() {
  return true;
}

bool qoaScoreSound::releaseDocumentData() {
  return true;
}

bool qoaScoreSound::stopPlayback() {
  qoaMain* app = qoaMain::instance();
  return !app || app->stopPlayback();
}

bool qoaScoreSound::releasePerformance(qocScore* score) {
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  if (!builder || builder->score != score) return true;
  qoaMain* app = qoaMain::instance();
  return !app || app->releasePerformance();
}

bool qoaScoreSound::refreshSoundPanels() {
  if (qowMain* window = qowMain::instance()) window->instListRefresh();
  return true;
}
