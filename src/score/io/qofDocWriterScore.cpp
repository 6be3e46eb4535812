// The score payload of the document writer. Not built yet: both sections
// answer payloadNotBuilt, so writeScore touches no file.
#include "qofDocWriter.h"

int qofDocWriter::writeSaveTime(qoByteBuffer&, qocScore*) {
  return payloadNotBuilt;
}

int qofDocWriter::writeScoreBody(qoByteBuffer&, qocScore*) {
  return payloadNotBuilt;
}
