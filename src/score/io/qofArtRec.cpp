/*
 * Gives the articulation records their starting values; the destructors are empty because linked
 * records are not owned.
 */
#include "qofArtRec.h"

qofArtRec::qofArtRec() : artNumber(0), parentArtNumber(-1), local(nullptr), midi(nullptr), vst(nullptr) {}

qofArtRec::~qofArtRec() {}

// With valueFlag 0, the 60 counts as a default, not as a value from the file.
qofArtMidiRec::qofArtMidiRec() : artNumber(0), portNumber(0), channel(0), value(60), valueFlag(0), settingsIndex(-1) {}

qofArtMidiRec::~qofArtMidiRec() {}

qofArtVstRec::qofArtVstRec() : artNumber(0), portNumber(0), channel(0), value(60), valueFlag(0), settingsIndex(-1) {}

qofArtVstRec::~qofArtVstRec() {}

qofArtLocalRec::qofArtLocalRec() : channelNumber(0), artNumber(0), value(60), valueFlag(0) {}

qofArtLocalRec::~qofArtLocalRec() {}
