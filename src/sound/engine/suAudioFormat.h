#pragma once
// The format the workstation renders or captures in: rate, bits per sample
// and frames per block, always two channels.

class suAudioFormat {
public:
  // 44100.0 Hz, 16 bits, 2048 frames.
  suAudioFormat();
  virtual ~suAudioFormat();

  // The three defaults. True.
  virtual bool setDefaults();
  // Copies rate, bits and frames. True.
  virtual bool assign(const suAudioFormat& other);
  // The sample type code of two channels at bits (0 for bits no code has).
  virtual int typeCode() const;
  // frames = trunc(ms / 1000 x rate). True.
  virtual bool setFramesForMs(double ms);
  virtual double framesToMs(int count) const;
  virtual double msToFrames(double ms) const;

  double rate;
  int bits;
  int frames;
};
