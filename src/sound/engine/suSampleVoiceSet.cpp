/*
 * Mixes sources on one thread while another adds and deletes them, with atomic slot marks in place
 * of a lock on the render side. A source enters through play, gets its removeMark, is marked
 * retired by a later pass of render and is then deleted by freeRetiredHeld. Outside clear, the
 * retired mark is what permits deletion. m_used limits how far the slots are scanned, and held
 * counts the sources not yet retired.
 */
#include "suSampleVoiceSet.h"

#include <new>

#include "qoTrace.h"
#include "suSampleVoiceFormats.h"
#include "suSource.h"

suSampleVoiceSet::suSampleVoiceSet() : m_used(0), held(0) {}

suSampleVoiceSet::~suSampleVoiceSet() {
  clear();
}

// A stereo code is the mono code of the same format plus 5, so 8 pairs with 3. The caller owns the
// voice until play takes it.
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
  const int used = m_used.load();
  for (int i = 0; i < used; ++i) {
    // Deletes without waiting for a retired mark; for an empty slot the delete does nothing.
    delete m_slots[i].source.exchange(nullptr);
    m_slots[i].retired = 0;
  }
  m_used = 0;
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
  // Done before the search, so slots of retired sources can be used again at once.
  freeRetiredHeld();
  int free = 0;
  while (free < capacity && m_slots[free].source.load() != nullptr) ++free;
  if (free == capacity) {
    lock.leave();
    traceLog("E:%s:%d\n", "suSampleVoiceSet", __LINE__);
    delete source;
    return nullptr;
  }
  // Started before the output can see it, which then renders it whole.
  source->startNotify(window, command);
  m_slots[free].retired.store(0);
  m_slots[free].source.store(source, std::memory_order_release);
  // Raised only after the slot is filled, and its release pairs with render's acquire. Filling a
  // gap, such as slot 1 with m_used at 3, leaves it alone.
  if (free >= m_used.load()) m_used.store(free + 1, std::memory_order_release);
  ++held;
  lock.leave();
  return source;
}

bool suSampleVoiceSet::stop(suSource* source) {
  lock.enter();
  freeRetiredHeld();
  const int used = m_used.load();
  // The test of source keeps a null argument from matching an empty slot.
  for (int i = 0; i < used && source; ++i) {
    Slot& slot = m_slots[i];
    if (slot.source.load() != source) continue;
    // A source the output let go of meanwhile is still alive: only this
    // thread deletes, and it holds the lock.
    if (slot.retired.load()) break;
    // finish goes first, because render may let go of the source as soon as it sees the mark.
    source->finish();
    source->removeMark = 1;
    break;
  }
  lock.leave();
  return true;
}

bool suSampleVoiceSet::freeRetired() {
  lock.enter();
  freeRetiredHeld();
  lock.leave();
  return true;
}

// The caller must hold the lock.
bool suSampleVoiceSet::freeRetiredHeld() {
  int used = m_used.load();
  for (int i = 0; i < used; ++i) {
    Slot& slot = m_slots[i];
    if (!slot.retired.load(std::memory_order_acquire)) continue;
    // The slot empties before its retired mark clears: the output reads
    // the mark first, so it never takes the deleted source for a playing
    // one.
    suSource* gone = slot.source.exchange(nullptr);
    slot.retired.store(0, std::memory_order_release);
    delete gone;
  }
  while (used > 0 && m_slots[used - 1].source.load() == nullptr) --used;
  // Only empty slots at the end drop out: with slots 0 and 2 filled the count becomes 3, and slot
  // 1 stays a gap for play to fill.
  m_used.store(used, std::memory_order_release);
  return true;
}

bool suSampleVoiceSet::render(double* left, double* right, int frames, double g) {
  // Leaves both buffers untouched.
  if (held.load() == 0) return false;
  const int used = m_used.load(std::memory_order_acquire);
  for (int i = 0; i < used; ++i) {
    Slot& slot = m_slots[i];
    if (slot.retired.load(std::memory_order_acquire)) continue;
    if (suSource* s = slot.source.load(std::memory_order_acquire)) s->render(left, right, frames, g);
  }
  // The marked ones rendered this once; from here the interface deletes
  // them.
  for (int i = 0; i < used; ++i) {
    Slot& slot = m_slots[i];
    if (slot.retired.load(std::memory_order_acquire)) continue;
    suSource* s = slot.source.load(std::memory_order_acquire);
    if (!s || !s->removeMark) continue;
    // From this store on the other thread may delete the source, so it is not touched again here.
    slot.retired.store(1, std::memory_order_release);
    --held;
  }
  return true;
}

int suSampleVoiceSet::finishReaders(const void* begin, const void* end) {
  int finished = 0;
  const int used = m_used.load(std::memory_order_acquire);
  for (int i = 0; i < used; ++i) {
    Slot& slot = m_slots[i];
    // As render reads them: a slot let go of may be emptied meanwhile.
    if (slot.retired.load(std::memory_order_acquire)) continue;
    suSource* s = slot.source.load(std::memory_order_acquire);
    if (!s || s->removeMark.load() || !s->reads(begin, end)) continue;
    s->finish();
    s->removeMark = 1;
    // held is not lowered here, so count still includes the source until the next render.
    ++finished;
  }
  return finished;
}

int suSampleVoiceSet::count() const {
  // Retired sources awaiting deletion are not counted though they still occupy slots, so play can
  // find the table full below capacity until it frees them.
  return held.load();
}
