#include "qoaScoreSound.h"

#include "qoaMain.h"
#include "qocPerfBuilder.h"
#include "qowMain.h"
#include "suRack.h"
#include "suWs.h"

bool qoaScoreSound::stopSound() {
  // As the two sounding resets of the menu: the MIDI modules' notes and
  // pedals off, the built-in source's players silent, and the keys the
  // keyboard holds let go, which would otherwise sound on through parts
  // that are about to go.
  if (qowMain* window = qowMain::instance()) {
    window->resetMidiSounding();
    return window->resetAudioSounding();
  }
  if (suRack* rack = suRack::instance()) {
    rack->resetModules();
    rack->silenceAudio();
  }
  return true;
}

bool qoaScoreSound::dropPartState() {
  // The timed events and note messages the parts have queued for coming
  // blocks belong to the score that goes.
  if (suRack* rack = suRack::instance()) {
    rack->workstation.dropEvents();
    rack->workstation.clearMessages();
  }
  return true;
}

bool qoaScoreSound::releaseDocumentData() {
  // The factory instruments the score's parts read now only hold memory;
  // the next score reads those it plays again.
  if (suRack* rack = suRack::instance()) rack->workstation.releaseUnusedFactoryInstruments();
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
