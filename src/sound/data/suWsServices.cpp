#include "suWsServices.h"

#include <atomic>

#include "suFxCatalog.h"

namespace {
// Read by render threads, written by the workstation's start and end.
std::atomic<suWsServices*> g_wsServices{nullptr};
}  // namespace

suWsServices::~suWsServices() {}

const suFxDesc* suWsServices::fxCatalogEntry(const qoStr&, int) { return nullptr; }

suFx* suWsServices::newEffect(const suFxDesc& entry, int channels, bool wetOnly, bool power) {
  return createEffect(&entry, channels, wetOnly, power);
}

bool suWsServices::adoptEffect(suFx*) { return true; }

suFxSet* suWsServices::fxSet(int) { return nullptr; }

suWsServices* suWsServices::install(suWsServices* services) {
  return g_wsServices.exchange(services);
}

bool suWsServices::uninstall(suWsServices* services) {
  suWsServices* expected = services;
  return services && g_wsServices.compare_exchange_strong(expected, nullptr);
}

suWsServices* suWsServices::installed() { return g_wsServices.load(); }

suWaveList* suWsServices::currentWaveList() {
  suWsServices* services = installed();
  return services ? services->waveList() : nullptr;
}

bool suWsServices::stepProgress(suBakeProgress* progress) {
  suWsServices* services = installed();
  if (!services || !progress) return true;
  return services->progressStep(progress);
}
