/*
 * Stores a device's id, name and format flags as given.
 */
#include "waveDevEntry.h"

waveDevEntry::waveDevEntry(int index, qoStr deviceName, uint32_t flags)
    : deviceIndex(index), name(deviceName), formatFlags(flags) {}

waveDevEntry::~waveDevEntry() {}
