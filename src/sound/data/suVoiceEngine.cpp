/*
 * Supplies fixed default answers, so a derived engine need override just what it provides itself.
 */
#include "suVoiceEngine.h"

suVoiceEngine::~suVoiceEngine() {}

bool suVoiceEngine::useCode(int32_t) { return true; }

suToneVoice* suVoiceEngine::makeVoice(int32_t) { return nullptr; }

double suVoiceEngine::currentSetting() const { return 44100.0; }

int32_t suVoiceEngine::query(int32_t) const { return 0; }
