#pragma once
// The recording member of a performance: while a recording runs, the
// blocks of one of the two streams the engine feeds (mode 1 the first,
// mode 2 the second) go into its recorder; any other mode records nothing.
// The codecs store the mode and its flag.
//
// Threads: the feed operations run on the device thread and only hand the
// block to the recorder, which ignores it while idle; start and stop belong
// to the interface thread.

#include <cstdint>

#include "suAudioFeed.h"
#include "waveRecorder.h"

class suPerfMode : public suAudioFeed {
public:
  // The defaults of reset; the recorder idle.
  suPerfMode();
  ~suPerfMode() override;

  // state 1, mode 2, modeFlag 0; a running recording goes on. True.
  bool reset() override;
  // Mode 2: the block goes to the recorder; its answer, else true.
  bool feedSecond(const void* block, int frames, double rate, int type) override;
  // Mode 1: the same.
  bool feedFirst(const void* block, int frames, double rate, int type) override;
  // An idle recorder takes the limit (0: none) and starts a recording of
  // rate and type with the callbacks and user values; its answer. A
  // running recording is left alone: true.
  virtual bool startRecording(double rate, int32_t type, waveRecDataFn data,
                              waveRecLimitFn limit, int32_t maxFrames, intptr_t user,
                              intptr_t userArg);
  // Asks a running recording to end with its next block; its answer. True
  // while idle.
  virtual bool stopRecording();
  // No recording runs.
  virtual bool isIdle() const;

  int32_t state;     // 1 after reset
  waveRecorder recorder;
  int32_t mode;      // 1 first stream, 2 second stream, else none
  uint8_t modeFlag;  // stored with the mode
};
