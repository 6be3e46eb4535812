#pragma once
// One device buffer of a wave device's ring: the sample memory and the
// platform header that points at it (its user word the ring index).

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

class waveDevBuffer {
public:
  waveDevBuffer();
  waveDevBuffer(const waveDevBuffer&) = delete;
  waveDevBuffer& operator=(const waveDevBuffer&) = delete;
  virtual ~waveDevBuffer();

  // Frees the memory; frames stays.
  virtual bool release();
  // Zero-filled memory of bytes bytes holding frames frames; false (and
  // nothing held) when it cannot be allocated.
  virtual bool allocate(int bytes, int frames);
  // A ring buffer: bytesPerFrame x frames zero-filled bytes, the header
  // zeroed and pointing at them, loops and the ring index as user word.
  // Null when the memory cannot be allocated.
  static waveDevBuffer* createForRing(int bytesPerFrame, int frames, int index, DWORD loops);
  // left[i] and right[i] alternately as 16-bit samples, count frames (cut
  // to what the memory holds).
  virtual bool interleave16(const int16_t* left, const int16_t* right, int count);

  WAVEHDR header;
  unsigned char* data;
  int byteSize;
  int frames;
};
