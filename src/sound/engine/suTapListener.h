#pragma once
// What the tap hub (suAudioTap) calls on the level meters, analysers and
// recorders of the sound windows. Declared here, below the windows, so the
// workstation can hand blocks upward without knowing those classes; they
// derive from it and register through the workstation's command queue.
// Every call arrives on a device callback thread and must not block.
class suTapListener {
public:
  // The kind that asks for converted blocks: one channel of doubles, the
  // mean of the device channels. Any other kind takes the raw device block.
  static const int tapMono = 2;

  suTapListener() : tapKind(0) {}
  virtual ~suTapListener() {}

  // The interleaved device block in its own sample type; the hub ignores
  // the answers.
  virtual bool onRawInput(const void* buffer, int frames, double rate, int typeCode) = 0;
  virtual bool onRawOutput(const void* buffer, int frames, double rate, int typeCode) = 0;
  // The converted block, valid only during the call.
  virtual bool onMonoInput(const double* block, int frames) = 0;
  virtual bool onMonoOutput(const double* block, int frames) = 0;

  // Read once, when the hub registers the listener.
  int tapKind;
};
