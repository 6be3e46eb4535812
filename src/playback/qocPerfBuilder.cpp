#include "qocPerfBuilder.h"

#include <cmath>
#include <new>

#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPerfEvent.h"
#include "qocPlayKeyboard.h"
#include "qocPlayback.h"

double qocPerfBuilder::tempoCorrectionFactor(const qocPerfEventControl* event) {
  if (!event) return 1.0;
  return std::pow(2.0, event->value / 100.0);
}

bool qocPerfBuilder::listControllerKinds(qoPtrList<int>& list) {
  list.clear();
  for (int kind = 10; kind <= 50; ++kind) {
    if (kind == 23) continue;
    int before = list.count();
    list.append(kind);
    if (list.count() != before + 1) return false;
  }
  return true;
}

// ---- The builder object

static qocPerfBuilder* g_builder = nullptr;
static qocPerfBuilder* g_ownedBuilder = nullptr;

qocPerfBuilder::qocPerfBuilder() : score(nullptr) {}

qocPerfBuilder::~qocPerfBuilder() {
  resetAll();
}

bool qocPerfBuilder::clearTimeline() {
  return ::deleteOwnedItems(timeline);
}

bool qocPerfBuilder::clearPerformers() {
  if (qocPlayback* playback = qocPlayback::instance()) {
    playback->midiTarget.clearLists();
    playback->audioTarget.clearLists();
  }
  return ::deleteOwnedItems(performers);
}

bool qocPerfBuilder::resetAll() {
  clearTimeline();
  clearPerformers();
  return true;
}

bool qocPerfBuilder::build(qocScore* scoreValue, bool) {
  errorText = "";
  clearTimeline();
  score = scoreValue;
  return true;
}

bool qocPerfBuilder::forgetPart(const qocPart* part) {
  if (!part) return true;
  if (performers.count() > 0 || timeline.count() > 0) resetAll();
  return true;
}

bool qocPerfBuilder::computeSampleTimes(double) {
  return true;
}

bool qocPerfBuilder::silenceAll() {
  if (qocPlayKeyboard* keyboard = qocPlayKeyboard::instance()) keyboard->releaseAllKeys();
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (!performer) continue;
    for (int c = 0; c < performer->channels.count(); ++c) {
      qocPartChannel* channel = performer->channels.get(c);
      if (channel) channel->release();
    }
  }
  return true;
}

bool qocPerfBuilder::clearLoopClocks() {
  for (int p = 0; p < performers.count(); ++p) {
    qocPartPerformer* performer = performers.get(p);
    if (performer) performer->activeLoopClock = nullptr;
  }
  return true;
}

qocPerfBuilder* qocPerfBuilder::instance() {
  return g_builder;
}

qocPerfBuilder* qocPerfBuilder::setInstance(qocPerfBuilder* builder) {
  qocPerfBuilder* previous = g_builder;
  g_builder = builder;
  return previous;
}

bool qocPerfBuilder::createGlobal() {
  destroyGlobal();
  g_ownedBuilder = new (std::nothrow) qocPerfBuilder();
  if (!g_ownedBuilder) return false;
  g_builder = g_ownedBuilder;
  return true;
}

bool qocPerfBuilder::destroyGlobal() {
  if (g_builder == g_ownedBuilder) g_builder = nullptr;
  delete g_ownedBuilder;
  g_ownedBuilder = nullptr;
  return true;
}
