/*
 * Holds, copies and labels one selectable port; displayText changes only through makeDisplayText
 * or a copy, so it must be made again after the name, port count or port index changes.
 */
#include "muiPortChoice.h"

#include <cstdio>
#include <new>

muiPortChoice::muiPortChoice() : sourceKind(0), portCount(0), portIndex(0) {}

muiPortChoice::muiPortChoice(qoStr label, int kind, int ports, int port)
    : name(label), sourceKind(kind), portCount((unsigned char)ports), portIndex(port) {}

muiPortChoice::~muiPortChoice() {}

bool muiPortChoice::copyFrom(const muiPortChoice& other) {
  name = other.name;
  sourceKind = other.sourceKind;
  portCount = other.portCount;
  portIndex = other.portIndex;
  displayText = other.displayText;
  return true;
}

muiPortChoice* muiPortChoice::clone() const {
  muiPortChoice* copy = new (std::nothrow) muiPortChoice();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool muiPortChoice::makeDisplayText() {
  if (portCount <= 1) {
    displayText = name;
    return true;
  }
  // Port index 2 gives the letter C, so the name "X" is shown as "X C".
  char letter[3] = {' ', (char)('A' + portIndex), 0};
  displayText = name + qoStr(letter);
  return true;
}
