/*
 * Moves the whole score by an octave: onControl turns the button into a direction, shiftOctave
 * hands 12 or -12 semitones to the edit manager, and the base class then refreshes layout and
 * view.
 */
#include "qocTransOctavePanel.h"

#include "qocEditMgr.h"

static const int kOctaveUpButton = 0;
static const int kOctaveDownButton = 1;
static const int kOctaveButtonWidth = 80;

qocTransOctavePanel::qocTransOctavePanel() {
  setDescriptor("オクターブ移動", "オクターブ移動表示ＯＮ／ＯＦＦ", 1, 9, 3);
}

qocTransOctavePanel::~qocTransOctavePanel() {}

bool qocTransOctavePanel::createControls() {
  addButton(kOctaveUpButton, kOctaveButtonWidth, newButton("上に移動"));
  addButton(kOctaveDownButton, kOctaveButtonWidth, newButton("下に移動"));
  return true;
}

bool qocTransOctavePanel::onControl(int controlId) {
  if (controlId == kOctaveUpButton) return shiftOctave(1);
  if (controlId == kOctaveDownButton) return shiftOctave(-1);
  return true;
}

bool qocTransOctavePanel::shiftOctave(int direction) {
  qocEditMgr* manager = editor();
  if (!manager) return false;
  // The key difference is 0, as an octave shift keeps the key.
  manager->transposeScore(direction < 0 ? -12 : 12, 0);
  return afterTransposition(true);
}
