/*
 * Shows one half of a stacked image for its state and reports presses without changing that state
 * itself. setOwner picks the image, setRange and setValue fix the state, and drawAt compares
 * current with first to choose the half. The pressed flag links onMouseDown and onMouseUp, so a
 * button held down gives one notification.
 */
#include "suGuiwImageSwitch.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "suGuiwControl.h"

suGuiwImageSwitch::suGuiwImageSwitch()
    : image(nullptr), first(0), second(1), current(0), pressed(false) {
  kind = suGuiwControl::kKindImageSwitch;
}

bool suGuiwImageSwitch::copyFrom(const qoCtrl* other) {
  const suGuiwImageSwitch* source = dynamic_cast<const suGuiwImageSwitch*>(other);
  if (!source) return false;
  image = source->image;
  return true;
}

bool suGuiwImageSwitch::setOwner(qoColorSet* owner, qoBitmap* picture) {
  qoCtrl::setOwner(owner);
  image = picture ? picture : suGuiwControl::image(this, qoColorSet::kSoundSwitch);
  return true;
}

bool suGuiwImageSwitch::setOwner(qoColorSet* owner) { return setOwner(owner, nullptr); }

bool suGuiwImageSwitch::setRange(int a, int b) {
  first = a;
  second = b;
  return true;
}

int suGuiwImageSwitch::minimum() { return first; }
int suGuiwImageSwitch::maximum() { return second; }

// The limits are those in force at the call, so setRange has to come first: with 0 and 1, a 5 is
// stored as 1.
bool suGuiwImageSwitch::setValue(int value) {
  if (value < first) value = first;
  if (value > second) value = second;
  current = value;
  return true;
}

int suGuiwImageSwitch::value() { return current; }

bool suGuiwImageSwitch::setText(qoStr text) {
  return setValue(text.length() && text.toInt() != 0 ? second : first);
}

qoStr suGuiwImageSwitch::text() { return qoStr(current != 0 ? second : first); }

int suGuiwImageSwitch::onMouseDown(qoCtrlEvent* event) {
  if (disabled || pressed || !event) return 0;
  event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kSwitchPressed);
  pressed = true;
  return 1;
}

int suGuiwImageSwitch::onMouseUp(qoCtrlEvent*) {
  if (!pressed) return 0;
  pressed = false;
  return 1;
}

bool suGuiwImageSwitch::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  if (!image) return true;
  // Whole-number division: an image 30 pixels high gives two halves of 15, the second starting at
  // row 15.
  int half = image->height() / 2;
  int px = x + (w - image->width()) / 2;
  int py = y + (h - half) / 2;
  // This returns before current is looked at, so a disabled switch looks the same in both states.
  if (disabled) {
    return draw->blit(px, py, image, 0, 0, image->width(), half, 105, 0,
                      (int)suGuiwControl::colour(this, qoColorSet::kSoundDisabled));
  }
  int sourceY = current == first ? 0 : half;
  return draw->blit(px, py, image, 0, sourceY, image->width(), half, 100, 0, 0);
}
