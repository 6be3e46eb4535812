/*
 * Gives the shared text setting a switch and a short value to work on. switchField and valueField
 * return references, so the base can change the members in place, while levelC and flagC only read
 * them.
 */
#include "qocItemMute.h"

#include <new>

#include "qoTrace.h"

// Error numbers of this class (ours); 2 and 3 are logged by the shared part.
static const int kMuteCloneFailed = 1;

qocItemMute::qocItemMute()
    : qocItemTextSetting("qocItemMute", "演奏時間"), playTimeSwitch(1), playTime(0) {
  typeCode = 39;
}

qocItemMute::~qocItemMute() {}

// Copies the text part through qocItemText; the two own fields follow only when the source is a
// mute too.
bool qocItemMute::copyFrom(const qocItem& source) {
  qocItemText::copyFrom(source);
  const qocItemMute* other = dynamic_cast<const qocItemMute*>(&source);
  if (other) {
    playTimeSwitch = other->playTimeSwitch;
    playTime = other->playTime;
  }
  return true;
}

qocItem* qocItemMute::clone() const {
  qocItemMute* copy = new (std::nothrow) qocItemMute();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemMute", kMuteCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemMute::isFreeIncompatible() const {
  return false;
}

int qocItemMute::levelC() const {
  return playTime;
}

bool qocItemMute::flagC() const {
  return playTimeSwitch != 0;
}

signed char& qocItemMute::switchField() {
  return playTimeSwitch;
}

short& qocItemMute::valueField() {
  return playTime;
}
