#include "suCommandWs.h"

#include <new>

#include "qoTrace.h"

suCommandLoadState::suCommandLoadState(const void* block, int size) : suCommand(kindLoadState) {
  if (!block || size <= 0) return;
  try {
    m_block.assign(static_cast<const unsigned char*>(block), static_cast<const unsigned char*>(block) + size);
  } catch (const std::bad_alloc&) {
    // The copy stays empty: there is nothing to load.
    traceLog("E:%s:%d\n", "suCommandLoadState", 1);
  }
}

suCommandCloseInstrument::suCommandCloseInstrument(suInstFile* instrument)
    : suCommand(kindCloseInstrument, instrument), m_instrument(instrument) {}
