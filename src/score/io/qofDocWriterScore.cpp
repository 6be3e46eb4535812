// The score payload of the document writer, built by qofScorePayloadWriter.
#include "qofDocWriter.h"

#include "qofScorePayloadWriter.h"

int qofDocWriter::writeSaveTime(qoByteBuffer& out, qocScore* score) {
  qofScorePayloadWriter payload;
  return payload.writeSaveTime(out, score);
}

int qofDocWriter::writeScoreBody(qoByteBuffer& out, qocScore* score) {
  qofScorePayloadWriter payload;
  payload.colouring.copyFrom(colouring);
  payload.workstation = m_workstation;
  return payload.writeScoreBody(out, score);
}
