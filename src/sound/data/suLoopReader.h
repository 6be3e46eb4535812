#pragma once
// Reads a block of doubles at a chosen speed with linear interpolation:
// a lead-in played once and then a loop repeated for ever, or the block
// played once. Set up from a generator's rendered source (setupRaw, the
// way the sound data model uses it) or from a wave, optionally through a
// sample source that supplies the frames for the note. A loop that does
// not lie inside the data is dropped at set-up: the block plays once.
// Once stopped the reader stays stopped; neither set-up form nor rewind
// restarts it. Slot order of the virtual operations is part of the
// contract. One thread at a time.

#include <cstdint>

#include "waveDblBuf.h"

class suGenSource;
class suWaveItem;

class suLoopReader {
public:
  // Supplies the frames a wave plays for a note (a sampler's key zones).
  class SampleSource {
  public:
    struct Frames {
      const void* data = nullptr;  // in the wave's own type code
      int32_t lead = 0;            // frames played once
      int32_t loop = 0;            // loop frames after the lead; 0 none
      double keyHz = 0.0;          // the wave's frequency for the note
    };
    virtual ~SampleSource();
    virtual bool readyToPlay() const = 0;
    // The frames for the wave at noteHz; false when there are none.
    virtual bool framesFor(const suWaveItem& wave, double noteHz, Frames& frames) = 0;
  };

  suLoopReader();
  virtual ~suLoopReader();
  suLoopReader(const suLoopReader&) = delete;
  suLoopReader& operator=(const suLoopReader&) = delete;

  // Reads the source's doubles with its loop at source rate / rate x
  // speed frames per value, from position 0. Rates or a speed that give no
  // finite non-negative increment: stopped, false (logged).
  virtual bool setupRaw(const suGenSource& source, double rate, double speed);
  // The wave's frames (or, with a sample source, the frames it supplies
  // for noteHz) converted to doubles and read at wave rate / rate x speed,
  // scaled by noteHz / the wave's frequency when the wave follows the
  // pitch. No wave or no frames: false; a source not ready or without
  // frames for the note stops the reader (true).
  virtual bool setupFromWave(const suWaveItem* wave, SampleSource* source, double rate,
                             double noteHz, double speed);
  // Position 0. True.
  virtual bool rewind();
  // Not playing, output 0.0. True.
  virtual bool stop();
  // The next interpolated value into output; false when not playing (also
  // when this call ran past the end of a block without loop).
  virtual bool next();

  // The same reader as the engine's services name it: attach a source with
  // (rate, step factor), then take value() after each next().
  bool attach(const suGenSource& source, double rate, double factor) {
    return setupRaw(source, rate, factor);
  }
  double value() const { return output; }

  const suWaveItem* wave;  // the wave of setupFromWave, not owned
  waveDblBuf buffer;       // the frames setupFromWave converted
  const double* data;      // what is read
  int32_t loopStart;       // first loop frame; the lead-in lies before it
  int32_t loopLength;      // 0: no loop
  int32_t lastIndex;       // highest readable index without a loop
  double position;         // frames
  double increment;        // frames per value
  bool playing;            // true at construction
  double output;           // the last value read

private:
  // Keeps the loop only when it lies inside 0 .. lastIndex.
  void dropLoopOutsideData();
  // Index i by the loop rule; false (reader stopped) past a block's end.
  bool mapIndex(int32_t& i);

  double m_s0;
  double m_s1;
  double m_fraction;
  double m_complement;
  int32_t m_index;
};
