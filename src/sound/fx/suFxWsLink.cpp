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

bool attachEffect(suWs* ws, suFx* unit) {
  suFxWsLink* link = suFxWsLink::installed();
  if (!link) {
    traceLog("E:%s:%d\n", "suFxWsLink", __LINE__);
    return false;
  }
  return link->attachEffect(ws, unit);
}

bool retireEffect(suWs* ws, suFx* unit) {
  suFxWsLink* link = suFxWsLink::installed();
  if (!link) {
    traceLog("E:%s:%d\n", "suFxWsLink", __LINE__);
    return false;
  }
  return link->retireEffect(ws, unit);
}
