#pragma once

#include <atomic>

#include "waveFft.h"
#include "waveSpectrumView.h"

class waveBuffer;

// Spectrum analysis of a running stream or of a position in a wave. Frames
// of any sample type code (stereo as the mean of its channels, scaled by
// inputGain) are collected into blocks of 2^order frames; each full block is
// windowed, transformed and turned into levels 0 .. 1 of one view.
//
// Threads: the stream is fed on the device thread and drawn on the interface
// thread. The analysis writes only the view that is not current and stores
// the current pointer (atomically) once its levels are complete, so a
// drawing of current never meets a half-written set as long as it ends
// before the next block is full. Collecting and analysing allocate nothing;
// the order, rate and copy operations belong to the owner's thread while no
// feed runs.
class waveSpectrum {
public:
  waveSpectrum();
  virtual ~waveSpectrum();
  waveSpectrum(const waveSpectrum&) = delete;
  waveSpectrum& operator=(const waveSpectrum&) = delete;

  // viewB when current is viewA, else viewA.
  virtual waveSpectrumView* otherView();
  // Transforms the block into the other view, then makes it current.
  virtual bool analyse();
  // Writes count values converted as the feed converts them, from data (the
  // frame of index first) on, with 0.0 for every index outside
  // 0 .. total - 1; false for an unknown type code.
  virtual bool fillBlock(double* block, const void* data, int code, int count, int first,
                         int total) const;
  // setOrder of fft and both views, then restartInput.
  virtual bool applyOrder(int n);
  virtual bool releaseViews();
  // Zeroes fft's imaginary array, clears the other view and makes it current.
  virtual bool clear();
  // Flags, levels, order, the views' rate and order, gains and scales; then
  // viewA is current and the input restarts.
  virtual bool copyFrom(const waveSpectrum& other);
  // False and unchanged for an order outside waveFft's limits.
  virtual bool setOrder(int n);
  // clear, then the rate into both views; false for a rate not above 0.
  virtual bool setSampleRate(double rate);
  // Held to -1 .. 1; inputGain = 100^x.
  virtual bool setInputLevel(double x);
  // Held to 0 .. 1; levelScale = -(100^-y).
  virtual bool setSensitivity(double y);
  virtual bool restartInput();
  virtual bool addBuffer(const waveBuffer& buffer);
  // Collects n frames of the code, analysing each time the block is full;
  // true when at least one analysis ran. False for another code.
  virtual bool addTyped(const void* data, int code, int n);
  // Analyses the 2^order frames before the end frame; frames outside the
  // buffer count as 0.0. The stream's partly collected block is dropped.
  virtual bool analyseAt(const waveBuffer& buffer, int end);

  // Frames in a block: 2^order, 0 when the arrays could not be had.
  int blockSize() const { return fft.size; }

  bool enabled;        // true at construction; the analysis does not read it
  double inputLevel;   // -1 .. 1
  double sensitivity;  // 0 .. 1
  double levelBase;    // 100.0
  int order;           // 12 at construction
  waveFft fft;         // its re array is the collecting block
  waveSpectrumView viewA;
  waveSpectrumView viewB;
  std::atomic<waveSpectrumView*> current;  // the view last written
  double inputGain;                        // levelBase^inputLevel
  double levelScale;                       // -(levelBase^-sensitivity)
  double* writePos;                        // into fft.re
  int filled;                              // frames collected
};
