/*
 * Gives both records zeroed numbers; the empty destructors delete nothing from params.
 */
#include "qofLocalChRec.h"

qofLocalChRec::qofLocalChRec() : channelNumber(0), settingNumber(0), channelMode(0) {}

qofLocalChRec::~qofLocalChRec() {}

qofLocalChPrmRec::qofLocalChPrmRec() : channelNumber(0) {}

qofLocalChPrmRec::~qofLocalChPrmRec() {}
