#pragma once

#include <cstdint>

#include "waveImportRequest.h"

// The audio format a wave of the sound source is held in (rate and sample
// type code), whether data brought into it is converted to that format,
// and its reference to an outside WAVE file. The format dialog edits a
// copy; the wave applies it on OK.
class waveAudioFormat {
public:
  waveAudioFormat();
  virtual ~waveAudioFormat();

  // 44100 Hz, code 2 (16-bit mono), not fixed, the import request reset.
  virtual bool reset();
  virtual bool copyFrom(const waveAudioFormat& other);
  // A new record holding a copy (the caller owns it); null without memory.
  virtual waveAudioFormat* clone() const;
  virtual int32_t bytesPerFrame() const;
  virtual int32_t bytesFor(int32_t frames) const;
  virtual int32_t framesFor(int32_t bytes) const;

  double sampleRate;
  int32_t typeCode;
  bool fixedFormat;  // data brought in is converted to this format
  waveImportRequest importRequest;
};
