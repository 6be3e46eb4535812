#include "mdefInfo.h"

mdefInfo::mdefInfo() {
  reset();
}

mdefInfo::~mdefInfo() {}

bool mdefInfo::reset() {
  name = "新規 MIDI 音源";
  shortName = "NewMIDI";
  portCount = 1;
  drumOnEveryPort = 0;
  return true;
}
