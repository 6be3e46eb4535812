/*
 * Starts an entry with kind 0 and its texts default-constructed.
 */
#include "suPresetEntry.h"

suPresetEntry::suPresetEntry() : number(0) {}

suPresetEntry::~suPresetEntry() {}
