/*
 * Forwards names, notes and previews to the drum a pad points to, and answers with fixed defaults
 * when there is none.
 */
#include "qocDrumPad.h"

#include "qocDrumDef.h"

qocDrumPad::qocDrumPad() : drum(nullptr), state(0) {}

qocDrumPad::~qocDrumPad() {}

bool qocDrumPad::reset() {
  // Only the link is cut; the drum lives on, and rect keeps its value.
  drum = nullptr;
  state = 0;
  return true;
}

qoStr qocDrumPad::name() const {
  if (!drum) return qoStr("");
  return drum->name;
}

qocPartSound* qocDrumPad::activeSound() const {
  if (!drum) return nullptr;
  return drum->sound.activeSetting();
}

int qocDrumPad::receivedNote() const {
  if (!drum) return 60;
  return drum->receivedNote.note;
}

bool qocDrumPad::playOn(int velocity) {
  if (!drum) return false;
  return drum->playOn(velocity, drum->variationIndex());
}

bool qocDrumPad::playOff(int velocity) {
  if (!drum) return false;
  return drum->playOff(velocity);
}
