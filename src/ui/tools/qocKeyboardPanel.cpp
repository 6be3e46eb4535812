// The keyboard's face: layout, drawing, pointer dispatch, pickers and their
// labels. Placeholder bodies until the panel is built; they draw nothing,
// open nothing and answer false where an action is asked.

#include "qoArea.h"
#include "qocKeyboard.h"

bool qocKeyboard::drawKnob(qoDrawView&, const qoArea&) { return true; }
bool qocKeyboard::drawPad(qoDrawView&, const qoArea&, int) { return true; }
bool qocKeyboard::drawWheel(qoDrawView&, const qoArea&, int) { return true; }
bool qocKeyboard::drawLabel(qoDrawView&, const qoArea&, qoStr) { return true; }
bool qocKeyboard::drawTextBox(qoDrawView&, const qoArea&, qoStr, bool) { return true; }
bool qocKeyboard::drawSelectBox(qoDrawView&, const qoArea&, qoStr, bool) { return true; }
bool qocKeyboard::drawButton(qoDrawView&, const qoArea&, int, bool) { return true; }
bool qocKeyboard::drawSmallButton(qoDrawView&, const qoArea&, int, bool) { return true; }
bool qocKeyboard::drawSwitchButton(qoDrawView&, const qoArea&, int, bool) { return true; }
bool qocKeyboard::drawSprite(qoDrawView&, qoBitmap*, int, int, int, int, int, int) { return true; }
bool qocKeyboard::drawLamp(qoDrawView&, const qoArea&, bool) { return true; }
bool qocKeyboard::drawLockButton(qoDrawView&, const qoArea&, bool) { return true; }
bool qocKeyboard::drawOctave(qoDrawView&, int, int, int) { return true; }

bool qocKeyboard::closeKeyboard(qoWin*) { return false; }
bool qocKeyboard::toggleArea(qoWin*) { return false; }
bool qocKeyboard::beginDrag(int, int) { return false; }
bool qocKeyboard::endDrag(int) { return false; }
bool qocKeyboard::dragBy4(int) { return false; }
bool qocKeyboard::dragBend(int) { return false; }
bool qocKeyboard::endBend() { return false; }
bool qocKeyboard::beginPadDrag(int) { return false; }
bool qocKeyboard::dragPad(int) { return false; }
bool qocKeyboard::beginModulation(int) { return false; }
bool qocKeyboard::dragModulation(int) { return false; }
bool qocKeyboard::pressSwitch(int) { return false; }
bool qocKeyboard::releaseSwitch(int) { return false; }
bool qocKeyboard::toggleMidiInControllers() { return false; }
bool qocKeyboard::toggleLock() { return false; }

bool qocKeyboard::openTargetList(qoWin*) { return false; }
bool qocKeyboard::openDeviceList(qoWin*) { return false; }
bool qocKeyboard::openChannelList(qoWin*) { return false; }
bool qocKeyboard::openMidiInList(qoWin*) { return false; }
bool qocKeyboard::openAssignList(qoWin*, qoArea*) { return false; }
bool qocKeyboard::fillAssignList(int) { return false; }
int qocKeyboard::deviceIndex() { return 0; }
int qocKeyboard::targetIndex() const { return -1; }
bool qocKeyboard::pickTarget(int) { return false; }
bool qocKeyboard::pickDevice(int) { return false; }
bool qocKeyboard::pickChannel(int) { return false; }
bool qocKeyboard::pickMidiIn(int) { return false; }

bool qocKeyboard::midiInLabel(qoStr& out) {
  out = "";
  return true;
}

bool qocKeyboard::targetLabel(qoStr& out) {
  out = "";
  return true;
}

bool qocKeyboard::deviceLabel(qoStr& out) {
  out = "";
  return true;
}

bool qocKeyboard::programName(qoStr& out) {
  out = "";
  return true;
}

bool qocKeyboard::programLabel(qoStr& out) {
  out = "";
  return true;
}

bool qocKeyboard::channelLabel(qoStr& out) {
  out = "";
  return true;
}

bool qocKeyboard::layout(int x, int y, int w) {
  originX = x;
  originY = y;
  width = w;
  return true;
}

bool qocKeyboard::paint(qoDrawView&, int, int) { return true; }

qoArea* qocKeyboard::area(int id) const {
  for (int i = 0; i < areas.chips.count(); ++i) {
    qoArea* a = areas.chips.get(i);
    if (a && a->id == id) return a;
  }
  return nullptr;
}

bool qocKeyboard::setArea(int id, int x, int y, int w, int h) {
  qoArea* a = area(id);
  if (!a) return false;
  a->position.x = x;
  a->position.y = y;
  a->size.width = w;
  a->size.height = h;
  a->enabled = 1;
  return true;
}

bool qocKeyboard::onDoubleClick(qoWin* window, int x, int y, int button, int modifiers) {
  return onPointerDown(window, x, y, button, modifiers);
}

bool qocKeyboard::onPointerDown(qoWin*, int, int, int, int) { return false; }
bool qocKeyboard::onPointerUp(qoWin*, int, int, int, int) { return false; }
bool qocKeyboard::onPointerMove(qoWin*, int, int, int) { return false; }
bool qocKeyboard::onCommand(qoWin*, int, int) { return false; }
