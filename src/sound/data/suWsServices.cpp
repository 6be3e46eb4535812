/*
 * Holds one process-wide pointer to the installed services and the default behaviour for
 * operations an installed object does not override. The static helpers load that pointer once,
 * then forward to the matching virtual operation or, with nothing installed, answer a fallback
 * themselves. Because the tested pointer is the one used, an install or uninstall on another
 * thread cannot turn it null halfway through a call.
 */
#include "suWsServices.h"

#include "suToneGroup.h"

#include <atomic>
#include <new>

#include "muiMain.h"
#include "suFxCatalog.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "waveSample.h"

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

// Null means either an unknown kind or no memory; the caller cannot tell which.
suInstFile* suWsServices::createInstrument(int kind) {
  switch (kind) {
    case 1: return new (std::nothrow) suContentInstFile();
    case 5: return new (std::nothrow) suPerfInstFileKeyed();
    case 6: return new (std::nothrow) suPerfInstFileFixed();
    default: return nullptr;
  }
}

suInstContent* suWsServices::newContent(const qoStr& name) {
  suInstContent* content = new (std::nothrow) suInstContent();
  if (!content) return nullptr;
  content->name = name;
  // A content without its key map is never handed out: the half-built object is deleted here, as
  // the caller gets only null.
  if (!content->newKeyMap()) {
    delete content;
    return nullptr;
  }
  return content;
}

// Without a host the answer is an empty string, not a failure.
qoStr suWsServices::workInstFolder() {
  muiMain* host = muiMain::instance();
  return host ? host->workPresetFolder() : qoStr("");
}

bool suWsServices::confirmSaveName(qoWin*, const qoStr&) { return true; }

bool suWsServices::refreshInstInfo(const qoStr&) { return true; }

bool suWsServices::saveInstInfoList() { return true; }

bool suWsServices::addAnalysisSource(suPerfMode*) { return true; }

bool suWsServices::addAnalysisSource(suAnalysisSet*) { return true; }

const suTemperament* suWsServices::temperament() { return nullptr; }

bool suWsServices::infoDataFlag(const qoStr&, int&) { return false; }

bool suWsServices::destroyAfterRender(suToneGroup* group) {
  delete group;
  return true;
}

bool suWsServices::retireMark(waveSample* mark) {
  delete mark;
  return true;
}

// The exchange is one atomic step, so two installs cannot both get the same predecessor back.
// Nothing is deleted: the services replaced remain their owner's.
suWsServices* suWsServices::install(suWsServices* services) {
  return g_wsServices.exchange(services);
}

bool suWsServices::uninstall(suWsServices* services) {
  // A failed compare_exchange_strong overwrites its first argument, hence the local copy. With A
  // installed and then B, uninstall(A) finds B, answers false and leaves B in place. The null test
  // keeps uninstall(nullptr) from matching an empty slot and answering true.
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

// The group must not be used after this call, whichever branch takes it. Null counts as done and
// is not forwarded, unlike disposeMark, which answers false for it.
bool suWsServices::releaseToneGroup(suToneGroup* group) {
  if (!group) return true;
  suWsServices* services = installed();
  if (!services) {
    delete group;
    return true;
  }
  return services->destroyAfterRender(group);
}

// True also comes back when nothing is installed, so it does not prove that anything was added to
// block.
bool suWsServices::renderKeyNode(suKeyNode* node, double rate, int32_t a, int32_t b, double* block,
                                 int32_t frames) {
  suWsServices* services = installed();
  if (!services) return true;
  return services->renderNode(node, rate, a, b, block, frames);
}

bool suWsServices::disposeMark(waveSample* mark) {
  if (!mark) return false;
  suWsServices* services = installed();
  if (!services) {
    delete mark;
    return true;
  }
  return services->retireMark(mark);
}
