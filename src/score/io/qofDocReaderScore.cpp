// The score payload of the document reader, read by qofScorePayloadReader.
#include "qofDocReader.h"

#include "qofScorePayloadReader.h"

int qofDocReader::readSaveTime(qoMemReader& in, qocScore* score) {
  qofScorePayloadReader payload(nullptr);
  return payload.readSaveTime(in, score);
}

int qofDocReader::readScorePayload(qoMemReader& in, qocScore* score) {
  qofScorePayloadReader payload(nullptr);
  return payload.readScorePayload(in, score);
}
