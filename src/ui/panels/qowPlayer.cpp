#include "qowPlayer.h"

#include <windows.h>

#include "qoArea.h"
#include "qoDrawView.h"
#include "qoaSettings.h"

// Element sizes and tops: (kind, width, height, top).
static const int kPlayerGap = 8;
static const int kPlayerFaderWidth = 64;

qowPlayer::qowPlayer() {
  className = "qowPlayer";
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  exStyle = 0;
  storedSize.set(160, 40);
}

qowPlayer::~qowPlayer() {}

bool qowPlayer::onCreate() { return qoWin::onCreate(); }

bool qowPlayer::onDraw(qoDrawView& view) {
  (void)view;
  return true;
}

bool qowPlayer::onButtonDown(int x, int y, int button, int modifiers) {
  (void)x, (void)y, (void)button, (void)modifiers;
  return true;
}

bool qowPlayer::onButtonUp(int x, int y, int button, int modifiers) {
  (void)x, (void)y, (void)button, (void)modifiers;
  return true;
}

bool qowPlayer::onMouseMove(int x, int y, int modifiers) {
  (void)x, (void)y, (void)modifiers;
  return true;
}

bool qowPlayer::showBackupMenu() { return true; }

bool qowPlayer::lampPosition(int& x, int& y, int mode) {
  if (mode == 1) {
    x += 6, y += 9;
    return true;
  }
  if (mode == 2) {
    x += 6, y += 26;
    return true;
  }
  return false;
}

bool qowPlayer::drawBackupButton(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawPlayButton(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawStopButton(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawTransposition(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawSelector(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawSwitches(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawSeparator(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawFader(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawCentredFader(qoDrawView&, qoArea&) { return true; }
bool qowPlayer::drawSwitchRow(qoDrawView&, int, int, int, int, bool, bool) { return true; }

double qowPlayer::faderFraction(const qoArea& element, int x) {
  (void)element, (void)x;
  return 0.0;
}

double qowPlayer::faderSignedFraction(const qoArea& element, int x) {
  (void)element, (void)x;
  return 0.0;
}

bool qowPlayer::setPerformanceMode(int mode) {
  (void)mode;
  return true;
}

bool qowPlayer::applyModeToViews(int mode) {
  (void)mode;
  return true;
}

int qowPlayer::buildElements() {
  elements.clear();
  qoaSettings* settings = qoaSettings::instance();
  const bool midi = settings ? settings->isOutputActive(1) : true;
  const bool audio = settings ? settings->isOutputActive(2) : false;
  int x = kPlayerGap;
  elements.addChip(kSelector, x, 2, 45, 40);
  x += 45;
  elements.addChip(kSwitches, x, 2, 39, 40);
  x += 39;
  elements.addChip(kSeparator, x, 2, 12, 40);
  x += 12;
  if (settings && settings->manualBackupButton) {
    elements.addChip(kBackup, x, 6, 31, 30);
    x += 31 + kPlayerGap - 2;
  }
  elements.addChip(kPlay, x, 3, 35, 36);
  x += 35 + 2;
  elements.addChip(kStop, x, 3, 35, 36);
  x += 35 + kPlayerGap;
  elements.addChip(kTranspose, x, 11, 50, 20);
  x += 50 + kPlayerGap;
  if (midi) {
    x -= 4;
    elements.addChip(kMidiVolume, x, 3, kPlayerFaderWidth, 34);
    x += kPlayerFaderWidth + kPlayerGap;
  }
  if (audio) {
    for (int kind : {kAudioVolume, kOutputGain, kMonitorVolume, kInputGain}) {
      x -= 4;
      elements.addChip(kind, x, 3, kPlayerFaderWidth, 34);
      x += kPlayerFaderWidth + kPlayerGap;
    }
  }
  storedSize.set(x, storedSize.height);
  return x;
}
