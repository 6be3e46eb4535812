/*
 * Keeps the entries of usable wave devices and finds them by position or name. A derived detect
 * calls beginDetect, which empties the list, then addDetected for each device, then endDetect. The
 * list owns its entries, so clearing it invalidates pointers got from entryAt or addEntry.
 */
#include "waveDevList.h"

#include <new>

#include "qoTrace.h"

waveDevList::waveDevList() {}

waveDevList::~waveDevList() {
  clear();
}

bool waveDevList::clear() {
  ::deleteOwnedItems(entries);
  return true;
}

waveDevEntry* waveDevList::addEntry(int deviceIndex, qoStr name, uint32_t formatFlags) {
  waveDevEntry* entry = new (std::nothrow) waveDevEntry(deviceIndex, name, formatFlags);
  if (!entry) return nullptr;
  entries.append(entry);
  return entry;
}

waveDevEntry* waveDevList::entryAt(int position) const {
  if (position < 0 || position >= entries.count()) return nullptr;
  return entries.get(position);
}

int waveDevList::findByName(qoStr name, const waveFormat* format) const {
  for (int i = 0; i < entries.count(); ++i) {
    waveDevEntry* entry = entries.get(i);
    // A namesake that lacks the format does not end the search; a later entry of that name may
    // support it.
    if (!(entry->name == name)) continue;
    if (!format || format->isSupported(entry->formatFlags)) return entry->deviceIndex;
  }
  return -1;
}

uint32_t waveDevList::formatsByName(qoStr name) const {
  for (int i = 0; i < entries.count(); ++i)
    if (entries.get(i)->name == name) return entries.get(i)->formatFlags;
  return 0;
}

bool waveDevList::offersStereo(uint32_t formatFlags) {
  // Each hex digit covers one rate; its 2 is stereo 8-bit and its 8 stereo 16-bit, so 0x200 and
  // 0x800 are the 44100 Hz pair.
  const uint32_t stereo = 0x2 | 0x8 | 0x20 | 0x80 | 0x200 | 0x800 | 0x2000 | 0x8000 | 0x20000 | 0x80000;
  return (formatFlags & stereo) != 0;
}

bool waveDevList::beginDetect(const char* tag) {
  clear();
  traceLogRaw("%s：検出 ...\n", tag);
  return true;
}

bool waveDevList::addDetected(int deviceIndex, bool read, bool accepted, const char* name, uint32_t formatFlags) {
  if (!read) {
    traceLog("[%d] error.\n", deviceIndex);
    return false;
  }
  if (!accepted) return false;
  traceLog("[%d] %s\n", deviceIndex, name);
  return addEntry(deviceIndex, qoStr(name), formatFlags) != nullptr;
}

bool waveDevList::endDetect(const char* tag) {
  traceLogRaw("%s：検出 ...OK\n", tag);
  return true;
}
