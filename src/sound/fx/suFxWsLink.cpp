/*
 * Calls from effect code are forwarded to one process-wide link held in an atomic pointer, so this
 * library needs no direct tie to the workstation's. Each forwarder loads the pointer once, tests
 * that copy and calls through it, so a concurrent install cannot turn it null in between. The
 * pointer is borrowed: a link must outlive any call still using it.
 */
#include "suFxWsLink.h"

#include <atomic>

#include "qoTrace.h"

namespace {

// Installed once on the interface thread, read from any thread.
std::atomic<suFxWsLink*> g_fxWsLink{nullptr};

}  // namespace

bool suFxWsLink::install(suFxWsLink* link) {
  g_fxWsLink.store(link);
  return true;
}

suFxWsLink* suFxWsLink::installed() { return g_fxWsLink.load(); }

namespace {

// The installed link; without one the call is logged at the caller's line.
suFxWsLink* fxLinkOrLogged(int line) {
  suFxWsLink* link = suFxWsLink::installed();
  if (!link) traceLog("E:%s:%d\n", "suFxWsLink", line);
  return link;
}

}  // namespace

bool attachEffect(suWs* ws, suFx* unit) {
  // __LINE__ is expanded here, so the trace points at the forwarder that was called and not at the
  // helper.
  suFxWsLink* link = fxLinkOrLogged(__LINE__);
  return link && link->attachEffect(ws, unit);
}

bool retireEffect(suWs* ws, suFx* unit) {
  suFxWsLink* link = fxLinkOrLogged(__LINE__);
  return link && link->retireEffect(ws, unit);
}

int blockFrames(suWs* ws) {
  suFxWsLink* link = fxLinkOrLogged(__LINE__);
  return link ? link->blockFrames(ws) : 0;
}

double sampleRate(suWs* ws) {
  suFxWsLink* link = fxLinkOrLogged(__LINE__);
  return link ? link->sampleRate(ws) : 0.0;
}

suSource* startPreview(suWs* ws, const waveBuffer& wave, double rate) {
  suFxWsLink* link = fxLinkOrLogged(__LINE__);
  return link ? link->startPreview(ws, wave, rate) : nullptr;
}

bool stopPreview(suWs* ws, suSource* voice) {
  suFxWsLink* link = fxLinkOrLogged(__LINE__);
  return link && link->stopPreview(ws, voice);
}
