/*
 * Makes a slot with its three numbers zero and no value lists.
 */
#include "suWsGroupSlot.h"

suWsGroupSlot::suWsGroupSlot() : first(0), code(0), second(0) {}
