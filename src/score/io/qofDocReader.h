#pragma once
// Reads the checksummed document containers: magic, major and minor
// version bytes, a 4-byte checksum (byteSum16 of the payload), a 4-byte
// payload length, the payload. The whole payload is loaded and checked
// before any of it is interpreted. Made for one call. Result codes: 0
// success, 4 cannot open, 5 magic differs, 6 version newer than the
// newest known, 11 checksum differs (also a file shorter than its length).

#include "qofCodec.h"
#include "qoStr.h"

class qoWinStatus;

class qofDocReader : public qofCodec {
public:
  qofDocReader();
  ~qofDocReader() override;
  // A sound-environment container ("QOMV-0900-ZKW", newest 9.35); the
  // progress window may be none. The frame is checked in full; the sound
  // rack it restores is not part of this program yet, so a sound
  // environment with a good frame answers 0.
  virtual int readSoundEnv(qoWinStatus* progress, qoStr path);
};
