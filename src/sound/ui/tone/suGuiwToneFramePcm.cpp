#include "suGuiwToneFramePcm.h"

suGuiwToneFramePcm::suGuiwToneFramePcm() {}
suGuiwToneFramePcm::~suGuiwToneFramePcm() {}

bool suGuiwToneFramePcm::show(int, suTone*, suWaveGen*, suWaveList*) { return false; }
bool suGuiwToneFramePcm::stopListening() { return false; }
