// The print, title and sound-environment payloads of the document writer,
// and the workstation step before a sound section. Not built yet: each
// answers payloadNotBuilt, so its container touches no file.
#include "qofDocWriter.h"

int qofDocWriter::writePrintLayout(qoByteBuffer&, qocPrintLayout*) {
  return payloadNotBuilt;
}

int qofDocWriter::writeTitleBlock(qoByteBuffer&, qocTitleBlock*) {
  return payloadNotBuilt;
}

int qofDocWriter::writeSoundRack(qoByteBuffer&, bool) {
  return payloadNotBuilt;
}

int qofDocWriter::prepareWorkstation(suWs*) {
  return payloadNotBuilt;
}
