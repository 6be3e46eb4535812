#include "suAudioTap.h"

#include "pcmKernels.h"
#include "qoTrace.h"
#include "suTapListener.h"
#include "waveOpContext.h"

namespace {

// 64-bit float mono: the converted blocks' layout.
const int tapMonoCode = 5;

// Removes every occurrence, walking from the end so the indexes still to
// visit do not move.
void tapRemoveAll(qoPtrList<suTapListener*>& list, suTapListener* listener) {
  for (int i = list.count() - 1; i >= 0; --i) {
    if (list.get(i) == listener) list.removeAt(i);
  }
}

}  // namespace

suAudioTap::suAudioTap() : m_outLongLogged(false), m_inLongLogged(false) {}

suAudioTap::~suAudioTap() {
  allListeners.clear();
  rawListeners.clear();
  monoListeners.clear();
}

bool suAudioTap::setMonoFormat(waveBuffer& mono, double rate, int frames, bool& longLogged) {
  longLogged = false;
  waveOpContext ctx;
  mono.setFormat(rate, tapMonoCode);
  if (!mono.resizeTo(ctx, frames)) {
    traceLog("E:%s:%d\n", "suAudioTap", __LINE__);
    return false;
  }
  mono.clear();
  return true;
}

bool suAudioTap::setInputFormat(double rate, int frames) {
  return setMonoFormat(inMono, rate, frames, m_inLongLogged);
}

bool suAudioTap::setOutputFormat(double rate, int frames) {
  const bool sized = setMonoFormat(outMono, rate, frames, m_outLongLogged);
  // The stage logs a refused rate itself.
  const bool filtered = filterStage.setSampleRate(rate);
  return sized && filtered;
}

int suAudioTap::indexOf(suTapListener* listener) const {
  for (int i = 0; i < allListeners.count(); ++i) {
    if (allListeners.get(i) == listener) return i;
  }
  return -1;
}

bool suAudioTap::addListener(suTapListener* listener) {
  if (!listener) {
    traceLog("E:%s:%d\n", "suAudioTap", __LINE__);
    return false;
  }
  qoLockHold hold(m_inputLock);
  if (indexOf(listener) >= 0) return false;
  allListeners.append(listener);
  if (listener->tapKind == suTapListener::tapMono) {
    monoListeners.append(listener);
  } else {
    rawListeners.append(listener);
  }
  return true;
}

bool suAudioTap::removeListener(suTapListener* listener) {
  // Waits for an input block being handed out: it may be inside this one.
  qoLockHold hold(m_inputLock);
  tapRemoveAll(allListeners, listener);
  tapRemoveAll(rawListeners, listener);
  tapRemoveAll(monoListeners, listener);
  return true;
}

bool suAudioTap::handOn(bool output, const void* buffer, int frames, double rate, int typeCode) {
  for (int i = 0; i < rawListeners.count(); ++i) {
    suTapListener* listener = rawListeners.get(i);
    if (output) {
      listener->onRawOutput(buffer, frames, rate, typeCode);
    } else {
      listener->onRawInput(buffer, frames, rate, typeCode);
    }
  }
  if (monoListeners.count() == 0) return true;
  waveBuffer& mono = output ? outMono : inMono;
  bool& longLogged = output ? m_outLongLogged : m_inLongLogged;
  int n = frames < 0 ? 0 : frames;
  // The device and the format change together, so a longer block is a
  // fault upstream; converting past the buffer would write over the heap.
  if (n > mono.frameCount) {
    if (!longLogged) {
      traceLog("E:%s:%d\n", "suAudioTap", __LINE__);
      longLogged = true;
    }
    n = mono.frameCount;
  }
  double* block = reinterpret_cast<double*>(mono.data);
  if (n > 0 && !pcmToMonoBlock(buffer, block, n, typeCode)) {
    traceLog("E:%s:%d\n", "suAudioTap", __LINE__);
    return false;
  }
  for (int i = 0; i < monoListeners.count(); ++i) {
    suTapListener* listener = monoListeners.get(i);
    if (output) {
      listener->onMonoOutput(block, n);
    } else {
      listener->onMonoInput(block, n);
    }
  }
  return true;
}

bool suAudioTap::inputBlock(const void* buffer, int frames, double rate, int typeCode) {
  qoLockHold hold(m_inputLock);
  return handOn(false, buffer, frames, rate, typeCode);
}

bool suAudioTap::outputBlock(const void* buffer, int frames, double rate, int typeCode) {
  return handOn(true, buffer, frames, rate, typeCode);
}
