/*
 * Starts the numbers of both records at zero, except index at -1.
 */
#include "qofMidiPortRec.h"

qofMidiPortRec::qofMidiPortRec() : portNumber(0), modulePort(0) {}

qofMidiPortRec::~qofMidiPortRec() {}

qofMidiChRec::qofMidiChRec()
    : portNumber(0), channel(0), settingNumber(0), channelMode(0), spareNumber(0), index(-1) {}

qofMidiChRec::~qofMidiChRec() {}
