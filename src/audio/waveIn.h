#pragma once
// Records a continuous PCM stream from one wave-input device. Each buffer
// the device has filled goes to the owner's capture callback and back to
// the device at once, on the device's callback thread; open, start, stop
// and close run on the interface thread. The callback and stop meet as in
// waveOut: inCallback is set before stopping is tested and kept until the
// buffer is added again, and stop sets stopping before it waits.

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>

#include "qoPtrList.h"
#include "waveDevBuffer.h"
#include "waveFormat.h"
#include "waveOut.h"

// Receives frames frames (always the buffer's full size) of interleaved PCM
// in the layout of typeCode at rate; the answer is ignored.
typedef int (*waveCaptureFn)(void* user, void* buffer, int frames, double rate, int typeCode);

class waveIn {
public:
  waveIn();
  waveIn(const waveIn&) = delete;
  waveIn& operator=(const waveIn&) = delete;

  virtual bool unprepareBuffer(waveDevBuffer* buffer);
  virtual bool prepareBuffer(waveDevBuffer* buffer);
  // True without adding while stopping.
  virtual bool addBuffer(waveDevBuffer* buffer);
  virtual ~waveIn();
  // Opens the device and allocates the ring; does not start. False when a
  // device is open or the platform refuses the format.
  virtual bool open(int deviceId, const waveFormat& format, waveCaptureFn capture, wavePhaseFn phase, void* user);
  // Stops, frees the ring, resets and closes; false when none is open or
  // the reset or close fails (the handle stays).
  virtual bool close();
  // Hands the ring to the device and starts recording; false when the
  // device refuses to start (the ring is taken back, the device stays
  // stopped).
  virtual bool start();
  // Resets the device and waits until the driver is done with the ring; true.
  virtual bool stop();
  virtual bool isRunning() const;
  virtual bool isStopped() const;
  virtual double sampleRate() const;
  virtual int bitsPerSample() const;
  virtual int framesPerBuffer() const;
  virtual bool freeBuffers();
  virtual bool allocBuffer(int index);
  // Device thread: passes the block to the owner and adds the buffer again;
  // the phase and capture callbacks run inside a suFloatGuard.
  virtual bool onData(WAVEHDR* header);

  WAVEFORMATEX platformFormat;
  HWAVEIN handle;
  waveCaptureFn capture;
  wavePhaseFn phase;
  void* user;
  waveFormat format;
  qoPtrList<waveDevBuffer*> buffers;  // owned, in index order
  std::atomic<bool> stopped;
  std::atomic<bool> stopping;
  std::atomic<bool> inCallback;
  std::atomic<uint32_t> lastDoneTime;  // qoTimeMs of the last filled buffer

private:
  // Resets the device, waits out the ring and unprepares it (stop's tail).
  void takeBackRing();
};
