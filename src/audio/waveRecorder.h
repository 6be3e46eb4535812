#pragma once
// Gathers the blocks a capture delivers into a chain of takes (sample
// buffers) that grow in steps of takeFrames, so a long recording never
// copies what it has stored. The owner passes every captured block to
// onData on the capture thread and hears of each stored piece through the
// data callback; the limit callback decides what happens at maxFrames and
// hears of the end of a recording. requestStop may come from any thread:
// the next block ends the recording. The takes stay until the next reset,
// setup, copyFrom or the destructor, so the owner reads them after the end.

#include <atomic>
#include <cstdint>

#include "qoPtrList.h"

class waveBuffer;

// Called with the address of the stored frames inside their take, their
// count, and the recording's rate and type code and user values.
typedef void (*waveRecDataFn)(const void* frames, int32_t count, double rate, int32_t typeCode,
                              intptr_t user, intptr_t userArg);
// reason 0: the recording has ended (stopped, or no room for more);
// 1: maxFrames are stored, and an answer of 1 drops the block.
typedef uint8_t (*waveRecLimitFn)(intptr_t user, intptr_t userArg, int32_t reason);

class waveRecorder {
public:
  waveRecorder();
  waveRecorder(const waveRecorder&) = delete;
  waveRecorder& operator=(const waveRecorder&) = delete;

  virtual ~waveRecorder();
  // Finished and empty: every take deleted, counts, callbacks and user
  // values cleared; the rate, type code and maxFrames stay. True.
  virtual bool reset();
  // Reset, then other's fields and a copy of every take. False, and this
  // recorder reset, when a copy cannot be had.
  virtual bool copyFrom(const waveRecorder& other);
  // 0 removes the limit. Only the limit callback can hold a recording to
  // it: without one, blocks are stored past the limit.
  virtual bool setMaxFrames(int32_t frames);
  // The recorder owns a take it is given; one that cannot be placed (a bad
  // index, no memory) is deleted and none answered.
  virtual waveBuffer* insertAt(int index, waveBuffer* take);
  virtual waveBuffer* append(waveBuffer* take);
  // None outside the list.
  virtual waveBuffer* at(int index) const;
  virtual int indexOf(const waveBuffer* take) const;
  // Removes and deletes a take; false outside the list.
  virtual bool deleteAt(int index);
  // false when take is not in the list.
  virtual bool deleteTake(waveBuffer* take);
  // Reset, then a new recording of this rate and type code starts; true.
  virtual bool setup(double rate, int32_t code, waveRecDataFn data, waveRecLimitFn limit,
                     intptr_t user, intptr_t userArg);
  // Capture thread: stores n frames of data. Ignored (true) once finished;
  // false, with nothing stored, for another rate or type code. When no new
  // take can be had the recording ends as after a stop, with what was
  // stored kept, and the answer is false.
  virtual bool onData(const void* data, int32_t n, double rate, int32_t code);
  // Any thread; the next block ends the recording. True.
  virtual bool requestStop();

  qoPtrList<waveBuffer*> takes;  // owned, in recording order
  // Set while no recording runs; stored last when a recording ends, so a
  // thread that sees it set may read the takes.
  std::atomic<bool> finished;
  std::atomic<bool> stopRequested;
  int32_t takeFrames;      // the growth step of a new take
  int32_t recordedFrames;  // frames stored so far
  int32_t capacityFrames;  // frames of all takes
  int32_t offeredFrames;   // frames accepted for storing past the limit step
  waveBuffer* currentTake;  // the take being filled (an element of takes), or none
  int32_t writeFrame;       // next frame to write in currentTake
  double sampleRate;
  int32_t typeCode;
  int32_t maxFrames;  // 0: no limit
  intptr_t user;
  intptr_t userArg;
  waveRecDataFn dataCallback;
  waveRecLimitFn limitCallback;

protected:
  // An empty buffer for a new take; none when there is no memory. The one
  // place takes come from, so a test can hand out buffers that fail.
  virtual waveBuffer* newTake();

private:
  // Copies count frames to the current take at writeFrame and reports them.
  void storeFrames(const uint8_t* source, int32_t count, int32_t frameBytes);
  // Ends the recording (reason 0 to the limit callback).
  void finish();
  // A new current take holding at least frames frames; false when none.
  bool startTake(int32_t frames);
};
