/*
 * Packs a double into two 32-bit arguments and gives the event records their storage. Both new
 * operators ask the one suCmdPool for memory and differ in how a refusal shows: the plain form
 * throws, the nothrow form answers null. Both deletes hand the address back to the pool, which
 * tells slots from heap memory itself.
 */
#include "suCmd.h"

#include <cstring>
#include <new>

#include "suCmdPool.h"

// The bit pattern is cut, not the number: 1.0 is 0x3FF0000000000000 and gives lo 0, hi 0x3FF00000.
void suCmd::splitDouble(double value, int32_t& lo, int32_t& hi) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  lo = (int32_t)(uint32_t)(bits & 0xFFFFFFFFu);
  hi = (int32_t)(uint32_t)(bits >> 32);
}

double suCmd::joinDouble(int32_t lo, int32_t hi) {
  // Each word goes through uint32_t first; a negative lo would otherwise be sign-extended and fill
  // the high word with ones.
  uint64_t bits = ((uint64_t)(uint32_t)hi << 32) | (uint64_t)(uint32_t)lo;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void* suCmd::operator new(size_t bytes) {
  // Null only on a render thread, whose postings use the nothrow form.
  void* p = suCmdPool::instance().take(bytes);
  if (!p) throw std::bad_alloc();
  return p;
}

void* suCmd::operator new(size_t bytes, const std::nothrow_t&) noexcept {
  try {
    // take can reach the heap and throw there; leaving a noexcept function that way would end the
    // program.
    return suCmdPool::instance().take(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void suCmd::operator delete(void* p) noexcept { suCmdPool::instance().give(p); }

// The language calls this form when a constructor throws after the nothrow new.
void suCmd::operator delete(void* p, const std::nothrow_t&) noexcept { suCmdPool::instance().give(p); }

// Every record of the family fits a slot, so none comes from the heap.
static_assert(sizeof(suCmdAllOff) <= suCmdPool::slotBytes, "record larger than a pool slot");
static_assert(sizeof(suCmdControl) <= suCmdPool::slotBytes, "record larger than a pool slot");
static_assert(sizeof(suCmdParam) <= suCmdPool::slotBytes, "record larger than a pool slot");
static_assert(sizeof(suCmdKeyControl) <= suCmdPool::slotBytes, "record larger than a pool slot");
static_assert(sizeof(suCmdKeyParam) <= suCmdPool::slotBytes, "record larger than a pool slot");
static_assert(sizeof(suCmdNoteOff) <= suCmdPool::slotBytes, "record larger than a pool slot");
static_assert(sizeof(suCmdNoteOn) <= suCmdPool::slotBytes, "record larger than a pool slot");
static_assert(sizeof(suCmdHoldOff) <= suCmdPool::slotBytes, "record larger than a pool slot");
static_assert(alignof(suCmdKeyParam) <= 16, "record aligned beyond a pool slot");
