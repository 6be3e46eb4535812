/*
 * Adds two import settings to the base file reference, resetting and copying them after the base's
 * own part.
 */
#include "waveImportRequest.h"

waveImportRequest::waveImportRequest() : normalize(true), level(0.0) {}

waveImportRequest::~waveImportRequest() {}

bool waveImportRequest::reset() {
  suAudioFileRef::reset();
  normalize = true;
  level = 0.0;
  return true;
}

bool waveImportRequest::copyFrom(const suAudioFileRef& other) {
  suAudioFileRef::copyFrom(other);
  // A plain reference carries neither field, so both keep their present values.
  if (const waveImportRequest* request = dynamic_cast<const waveImportRequest*>(&other)) {
    normalize = request->normalize;
    level = request->level;
  }
  return true;
}
