// The score payload of the document reader, read by qofScorePayloadReader.
#include "qofDocReader.h"

#include "qofScorePayloadReader.h"

int qofDocReader::readSaveTime(qoMemReader& in, qocScore* score) {
  qofScorePayloadReader payload(m_progress);
  return payload.readSaveTime(in, score);
}

int qofDocReader::readScorePayload(qoMemReader& in, qocScore* score) {
  // The progress window bindWorkstation kept shows the reading stages.
  qofScorePayloadReader payload(m_progress);
  int result = payload.readScorePayload(in, score);
  colouring.copyFrom(payload.colouring);
  return result;
}
