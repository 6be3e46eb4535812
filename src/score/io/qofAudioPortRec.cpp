/*
 * Gives the audio records their starting values; the destructor bodies are empty, since a channel
 * does not own the records in its params list.
 */
#include "qofAudioPortRec.h"

qofAudioPortRec::qofAudioPortRec() : portNumber(-1), plugNumber(-1), portKind(0), spareNumber(0) {}

qofAudioPortRec::~qofAudioPortRec() {}

// The empty brackets after programNumbers set all five entries to 0; without them they would be
// undefined.
qofAudioRackChRec::qofAudioRackChRec()
    : portNumber(-1),
      channel(-1),
      settingNumber(0),
      channelMode(0),
      sourceKind(0),
      plugChannel(0),
      value1(127),
      value2(0),
      value3(0),
      programNumbers(),
      spareNumber(-1),
      plugNumber(-1) {}

qofAudioRackChRec::~qofAudioRackChRec() {}

qofAudioChRec::qofAudioChRec() : portNumber(0), channel(0), settingNumber(0), channelMode(0), index(-1) {}

qofAudioChRec::~qofAudioChRec() {}

qofAudioChPrmRec::qofAudioChPrmRec() : portNumber(0), channel(0) {}

qofAudioChPrmRec::~qofAudioChPrmRec() {}
