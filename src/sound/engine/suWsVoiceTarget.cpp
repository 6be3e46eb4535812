/*
 * Passes a playback request to the workstation and judges success by the voice returned; each call
 * overwrites the voice kept from the one before.
 */
#include "suWsVoiceTarget.h"

#include "suWs.h"

suWsVoiceTarget::suWsVoiceTarget(suWs* station) : m_ws(station) {}

suWsVoiceTarget::~suWsVoiceTarget() {}

bool suWsVoiceTarget::setupPlayback(qoWin* window, int32_t tag, intptr_t tag2, int32_t command,
                                    int32_t typeCode, const waveRenderReq& request) {
  voice = m_ws ? m_ws->startSampleVoice(window, tag, tag2, command, typeCode, request) : nullptr;
  return voice != nullptr;
}
