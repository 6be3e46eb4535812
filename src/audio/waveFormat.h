#pragma once
// The stream format of a wave device: ring size, channels, rate, bits and
// frames per buffer, with the sample type code they give.

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

class waveFormat {
public:
  waveFormat();
  virtual ~waveFormat();

  // 3 buffers, 2 channels, 44100 Hz, 16 bits, 2048 frames; true.
  virtual bool setDefaults();
  virtual bool assign(const waveFormat& other);
  // n frames per buffer, 256 when n is negative; true.
  virtual bool setFrames(int n);
  virtual bool setFramesForDuration(double seconds);
  // The power of two of frames from 256 to 65536 whose duration is nearest
  // to seconds (a tie takes the longer); 2048 beyond 65536 frames.
  virtual int framesForDuration(double seconds) const;
  virtual double bufferMs() const;
  virtual bool updateTypeCode();
  // Whether a device with these capability format flags plays or records
  // this format: stereo, 8 or 16 bits, at one of the five listed rates.
  virtual bool isSupported(uint32_t formatFlags) const;
  // The platform's PCM record of this format: all zero, then tag, channels,
  // rate and bits, block align bits / 8 x channels, bytes per second.
  void toPlatform(WAVEFORMATEX* out) const;

  int bufferCount;
  int channels;
  int sampleRate;
  int bitsPerSample;
  int framesPerBuffer;
  // Mono 8/16/24/32/64 bits give 1..5, stereo 6..10, anything else 0;
  // recomputed only by updateTypeCode (setDefaults and assign call it).
  int typeCode;
};
