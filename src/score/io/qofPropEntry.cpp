/*
 * Starts an entry with its id, form and three values at zero.
 */
#include "qofPropEntry.h"

qofPropEntry::qofPropEntry() : id(0), flag(0), form(0), first(0), second(0), third(0), extraByte(0) {}

qofPropEntry::~qofPropEntry() {}
