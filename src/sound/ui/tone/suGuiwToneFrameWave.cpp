#include "suGuiwToneFrameWave.h"

suGuiwToneFrameWave::suGuiwToneFrameWave() {}
suGuiwToneFrameWave::~suGuiwToneFrameWave() {}
