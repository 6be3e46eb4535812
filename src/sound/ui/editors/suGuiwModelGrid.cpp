#include "suGuiwModelGrid.h"

#include "suVqsInst.h"

suGuiwModelGrid::suGuiwModelGrid() : owner(nullptr), source(nullptr) {}

suGuiwModelGrid::~suGuiwModelGrid() {}

bool suGuiwModelGrid::bindSource(void* newOwner, suVqsInst* newSource) {
  // The same player again keeps everything, the first owner included.
  if (newSource == source) return true;
  reset();
  owner = newOwner;
  source = newSource;
  return true;
}

bool suGuiwModelGrid::unbind() {
  owner = nullptr;
  source = nullptr;
  return true;
}

int suGuiwModelGrid::switchNumber() { return kSwitchParam; }

bool suGuiwModelGrid::keyOn(int key, int velocity) {
  // A player without an instrument would only queue notes nothing plays.
  if (!source || !source->instrument()) return false;
  return source->playNote(key, velocity);
}

bool suGuiwModelGrid::keyOff(int key, int velocity) {
  if (!source || !source->instrument()) return false;
  return source->stopNote(key, velocity);
}

int suGuiwModelGrid::variationCount() { return source ? source->variationCount() : 0; }

// The player's channel values 2 and 3 are the lowest and highest, 1 the
// default.
int suGuiwModelGrid::switchOffValue(int number) {
  return source ? source->channelValue2(number) : 0;
}

int suGuiwModelGrid::switchOnValue(int number) {
  return source ? source->channelValue3(number) : 0;
}

int suGuiwModelGrid::switchDefaultValue(int number) {
  return source ? source->channelValue1(number) : 0;
}

bool suGuiwModelGrid::setSwitch(int number, int value) {
  if (!source) return false;
  // The value shows at once; the render applies it to the voices on its
  // own thread at its next block (the voice lists are the render's).
  if (!source->channel.setController(number, value)) return false;
  return source->postController(0, number, value);
}

int suGuiwModelGrid::switchValue(int number) { return source ? source->controller(number) : 0; }

bool suGuiwModelGrid::acceptText(const qoStr& text) {
  return source ? source->selectVariation(text) : true;
}
