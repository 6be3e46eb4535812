/*
 * Writes names into a qoChoiceList that is held by reference, so the list must outlive the target
 * using it.
 */
#include "waveNameTarget.h"

#include "qoChoiceList.h"

waveNameTarget::~waveNameTarget() {}

waveChoiceNameTarget::waveChoiceNameTarget(qoChoiceList& choices) : choices(choices) {}

waveChoiceNameTarget::~waveChoiceNameTarget() {}

bool waveChoiceNameTarget::clearNames() {
  return choices.clear();
}

bool waveChoiceNameTarget::addName(int number, qoStr text) {
  return choices.add(text, qoStr(number), 0) != nullptr;
}
