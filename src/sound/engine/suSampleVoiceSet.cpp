#include "suSampleVoiceSet.h"

#include <new>

#include "qoTrace.h"
#include "suSampleVoiceFormats.h"
#include "suSource.h"

suSampleVoiceSet::suSampleVoiceSet() : held(0) {}

suSampleVoiceSet::~suSampleVoiceSet() {
  clear();
}

suSampleVoice* suSampleVoiceSet::createVoice(int32_t typeCode) {
  switch (typeCode) {
    case 1: return new (std::nothrow) suSampleVoiceU8();
    case 2: return new (std::nothrow) suSampleVoiceS16();
    case 3: return new (std::nothrow) suSampleVoiceS24();
    case 4: return new (std::nothrow) suSampleVoiceF32();
    case 5: return new (std::nothrow) suSampleVoiceF64();
    case 6: return new (std::nothrow) suSampleVoiceU8x2();
    case 7: return new (std::nothrow) suSampleVoiceS16x2();
    case 8: return new (std::nothrow) suSampleVoiceS24x2();
    case 9: return new (std::nothrow) suSampleVoiceF32x2();
    case 10: return new (std::nothrow) suSampleVoiceF64x2();
    default: return nullptr;
  }
}

bool suSampleVoiceSet::clear() {
  lock.enter();
  for (int i = 0; i < sources.count(); ++i) delete sources.get(i);
  sources.clear();
  held = 0;
  lock.leave();
  return true;
}

suSource* suSampleVoiceSet::play(qoWin* window, int32_t command, suSource* source) {
  if (!source) {
    traceLog("E:%s:%d\n", "suSampleVoiceSet", __LINE__);
    return nullptr;
  }
  lock.enter();
  int before = sources.count();
  sources.append(source);
  bool added = sources.count() == before + 1;
  held = sources.count();
  lock.leave();
  if (!added) {
    traceLog("E:%s:%d\n", "suSampleVoiceSet", __LINE__);
    delete source;
    return nullptr;
  }
  source->startNotify(window, command);
  return source;
}

bool suSampleVoiceSet::stop(suSource* source) {
  lock.enter();
  for (int i = 0; i < sources.count(); ++i) {
    if (sources.get(i) != source) continue;
    source->finish();
    source->removeMark = 1;
    break;
  }
  lock.leave();
  return true;
}

bool suSampleVoiceSet::render(double* left, double* right, int frames, double g) {
  if (held.load() == 0) return false;
  lock.enter();
  int n = sources.count();
  for (int i = 0; i < n; ++i) sources.get(i)->render(left, right, frames, g);
  for (int i = n - 1; i >= 0; --i) {
    suSource* s = sources.get(i);
    if (!s->removeMark) continue;
    sources.removeAt(i);
    delete s;
  }
  held = sources.count();
  lock.leave();
  return true;
}

int suSampleVoiceSet::count() const {
  return held.load();
}
