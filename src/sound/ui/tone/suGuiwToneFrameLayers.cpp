#include "suGuiwToneFrameLayers.h"

suGuiwToneFrameLayers::suGuiwToneFrameLayers() {}
suGuiwToneFrameLayers::~suGuiwToneFrameLayers() {}

bool suGuiwToneFrameLayers::show(int, suTone*, suTremoloList*, suVibratoList*, suWaveList*) {
  return false;
}
bool suGuiwToneFrameLayers::setSpectrum(suPartialGen*) { return false; }
bool suGuiwToneFrameLayers::setNoise(suNoiseGen*) { return false; }
bool suGuiwToneFrameLayers::setFilter(suToneLayerSet*) { return false; }
bool suGuiwToneFrameLayers::clearGenerator() { return false; }
bool suGuiwToneFrameLayers::filterRemoved(suToneLayerSet*) { return false; }
bool suGuiwToneFrameLayers::deselect() { return false; }
bool suGuiwToneFrameLayers::setRulerOffset(double) { return false; }
bool suGuiwToneFrameLayers::setHeaderRect(int, int, int, int) { return false; }
bool suGuiwToneFrameLayers::stopListening() { return false; }
