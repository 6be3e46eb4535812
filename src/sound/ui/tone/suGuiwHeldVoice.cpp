#include "suGuiwHeldVoice.h"

#include "qoTrace.h"
#include "suSource.h"
#include "suWs.h"

suGuiwHeldVoice::suGuiwHeldVoice() : m_ws(nullptr), m_voice(nullptr) {}

suGuiwHeldVoice::~suGuiwHeldVoice() { release(); }

bool suGuiwHeldVoice::press(suWs* ws, suSource* source, qoWin* window, int32_t command) {
  release();
  if (!ws || !source) {
    traceLog("E:%s:%d\n", "suGuiwHeldVoice", __LINE__);
    delete source;
    return false;
  }
  // play deletes a source it cannot take.
  m_voice = ws->voices.play(window, command, source);
  if (!m_voice) {
    traceLog("E:%s:%d\n", "suGuiwHeldVoice", __LINE__);
    return false;
  }
  m_ws = ws;
  return true;
}

bool suGuiwHeldVoice::release() {
  suSource* voice = m_voice;
  suWs* ws = m_ws;
  // Forgotten first: the set may delete the voice at its next block.
  m_voice = nullptr;
  m_ws = nullptr;
  if (!voice || !ws) return false;
  return ws->voices.stop(voice);
}

bool suGuiwHeldVoice::captureChanged(HWND page, HWND gainer) {
  if (gainer == page) return false;
  return release();
}
