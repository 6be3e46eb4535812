#pragma once
// Plays a continuous PCM stream on one wave-output device. Each buffer the
// device has played is refilled by the owner's render callback and queued
// again at once, on the device's callback thread; open, start, stop, close
// and onDeviceLost run on the interface thread.
//
// The callback and stop meet through four atomic fields: the callback sets
// inCallback before it looks at stopping and keeps it set until its buffer
// is queued again; stop sets stopping before it waits for inCallback to
// clear, so no buffer reaches the device after the reset.

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>

#include "qoPtrList.h"
#include "waveDevBuffer.h"
#include "waveFormat.h"

// Writes frames frames of interleaved PCM in the layout of typeCode into
// buffer; the answer is ignored.
typedef int (*waveRenderFn)(void* user, void* buffer, int frames, int typeCode);
// Phase 1 just before the render (or capture) callback, 2 just after it.
typedef int (*wavePhaseFn)(void* user, int phase);

class waveOut {
public:
  waveOut();
  waveOut(const waveOut&) = delete;
  waveOut& operator=(const waveOut&) = delete;
  virtual ~waveOut();

  // Opens the device and allocates the ring (silence); does not start.
  // False when a device is open or the platform refuses the format.
  virtual bool open(int deviceId, const waveFormat& format, waveRenderFn render, wavePhaseFn phase, void* user);
  // Stops, frees the ring and closes: false before the device reported
  // opening, or when the close fails (error 152); true when none is open.
  virtual bool close();
  // Forgets a vanished device without talking to the driver; true.
  virtual bool onDeviceLost();
  // Resets the device and waits until the driver is done with the ring; true.
  virtual bool stop();
  // Queues the whole ring as it stands; true.
  virtual bool start();
  virtual bool isStopped() const;
  virtual double sampleRate() const;
  virtual int bitsPerSample() const;
  virtual int framesPerBuffer() const;
  virtual bool freeBuffers();
  virtual bool allocBuffer(int index);
  virtual bool prepareBuffer(waveDevBuffer* buffer);
  virtual bool unprepareBuffer(waveDevBuffer* buffer);
  // True without writing while stopping.
  virtual bool queueBuffer(waveDevBuffer* buffer);
  // Device thread: refills the finished buffer and queues it again; the
  // phase and render callbacks run inside a suFloatGuard.
  virtual bool onBufferDone(WAVEHDR* header);

  WAVEFORMATEX platformFormat;
  HWAVEOUT handle;
  waveRenderFn render;
  wavePhaseFn phase;
  void* user;
  waveFormat format;
  qoPtrList<waveDevBuffer*> buffers;  // owned, in index order
  std::atomic<int> deviceState;       // 1 after the open message, 2 otherwise
  std::atomic<bool> stopped;
  std::atomic<bool> stopping;
  std::atomic<bool> inCallback;
  std::atomic<uint32_t> lastDoneTime;  // qoTimeMs of the last finished buffer
};
