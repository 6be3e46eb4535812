// The print, title and sound-environment payloads of the document reader
// and the workstation binding before a sound section.
#include "qofDocReader.h"

int qofDocReader::readPrintLayout(qoMemReader&, qocPrintLayout*) {
  return payloadNotBuilt;
}

int qofDocReader::readTitleBlock(qoMemReader&, qocTitleBlock*) {
  return payloadNotBuilt;
}

// The sound rack this section restores is not part of the program yet; a
// sound environment whose frame is sound reads as done.
int qofDocReader::readSoundRack(qoMemReader&, bool) {
  return 0;
}

int qofDocReader::bindWorkstation(qoWinStatus*) {
  return 0;
}
