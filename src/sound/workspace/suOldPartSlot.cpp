/*
 * Starts a part as stateNew with its three keys zero.
 */
#include "suOldPartSlot.h"

suOldPartSlot::suOldPartSlot() : state(stateNew), first(0), second(0), third(0) {}

suOldPartSlot::~suOldPartSlot() {}
