// The score payload of the document reader. Not built yet: both sections
// answer payloadNotBuilt once the frame has been verified.
#include "qofDocReader.h"

int qofDocReader::readSaveTime(qoMemReader&, qocScore*) {
  return payloadNotBuilt;
}

int qofDocReader::readScorePayload(qoMemReader&, qocScore*) {
  return payloadNotBuilt;
}
