/*
 * Makes an entry with flag 0, no name and no slots.
 */
#include "suWsGroupEntry.h"

suWsGroupEntry::suWsGroupEntry() : flag(0) {}
