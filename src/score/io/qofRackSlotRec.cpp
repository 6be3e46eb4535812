/*
 * Starts a slot on port 0, channel 0, with default-constructed texts.
 */
#include "qofRackSlotRec.h"

qofRackSlotRec::qofRackSlotRec() : portNumber(0), channel(0) {}

qofRackSlotRec::~qofRackSlotRec() {}
