#pragma once

#include <cstdint>

#include "qoStr.h"
#include "waveCurve.h"
#include "waveKeyInfo.h"
#include "waveLoopBlock.h"

class waveBuffer;

// A named region of a wave's frames: start, optional end, a loop from
// loopStart to the end, its root pitch and response curve, and the
// loop-ready block the previews play. The wave's sample list keeps it in
// step with every edit of the frames through the position operations.
class waveSample {
public:
  waveSample();
  virtual ~waveSample();

  // No name, frames 0, no end, not looped; then resetSettings.
  virtual bool reset();
  // Active, unlocked, key info and curve reset, editor flag clear, 0.05 s.
  virtual bool resetSettings();
  // Everything but the loop block, which belongs to its wave's frames.
  virtual bool assign(const waveSample& other);
  // A new sample holding a copy (the caller owns it); null without memory.
  virtual waveSample* clone() const;
  virtual bool copyFrom(const waveSample& other);
  // What the lists show: the curve's description while a controller is
  // chosen, else the root key's name when there is one, else the name.
  virtual bool text(qoStr& out) const;

  // The setters keep start <= loop start (looped) or end, and end >= loop
  // start (looped) or start.
  virtual bool setStart(int32_t frame);
  // hasEnd is left as it is.
  virtual bool setEnd(int32_t frame);
  // Within start .. end; without an end only the start bounds it.
  virtual bool setLoopStart(int32_t frame);

  // Each frame becomes trunc(frame x factor), after a rate change.
  virtual bool scalePositions(double factor);
  // The wave keeps only frames first .. first + count - 1: true when the
  // sample lies outside them and must go, else it is clipped and moved.
  virtual bool cropTo(int32_t first, int32_t count);
  // Frames first .. first + count - 1 are taken out: true when the sample
  // must go. Rule A drops a region the removal covers; rule B keeps a
  // region that starts or ends with it.
  virtual bool removeRangeA(int32_t first, int32_t count);
  virtual bool removeRangeB(int32_t first, int32_t count);
  // count frames were put in before frame position. true.
  virtual bool shiftForInsert(int32_t position, int32_t count);
  // A loop start outside the region moves to its middle (rounded up):
  // true; false when it was inside.
  virtual bool centreLoopStart();
  // With an end: start and frame count of the region, true.
  virtual bool endRange(int32_t& first, int32_t& count) const;
  // Frames of the region in a wave of waveFrames frames.
  virtual int32_t lengthFrom(int32_t waveFrames) const;
  virtual int32_t start() const;
  // Builds the loop block from wave's frames, crossfaded when asked.
  // false, with the block empty, when not looped or the loop does not fit.
  virtual bool prepareLoop(const waveBuffer& wave);
  virtual bool isCrossfadeLoop() const;
  // True when the loop block holds frames.
  virtual bool hasPreparedLoop() const;
  // For a looped sample whose loop start lies outside the region: the
  // middle (rounded down), not before the start. true.
  virtual bool fixLoopStart();
  // Kept to 0 .. 20 s; a value that does not compare is 0.
  virtual bool setTimeSeconds(double seconds);
  virtual double timeSeconds() const;
  virtual bool setTimeMs(double ms);
  virtual double timeMs() const;
  // The region's first frame in wave and its frame count, held to the
  // wave's frames; null (count 0) when the start lies outside them.
  virtual uint8_t* regionData(const waveBuffer& wave, int32_t& count) const;
  // The loop block's frames and loop.
  virtual uint8_t* preparedLoopData(const waveBuffer& wave, int32_t& count, int32_t& loopFirst,
                                    int32_t& loopLength) const;
  // The prepared loop, or the region looped whole; null without data.
  virtual uint8_t* loopData(const waveBuffer& wave, int32_t& count, int32_t& loopFirst,
                            int32_t& loopLength) const;

  unsigned char active;
  qoStr name;
  unsigned char locked;
  int32_t startFrame;
  int32_t endFrame;    // last frame, valid while hasEnd is set
  int32_t loopStart;   // the loop runs from here to the end of the region
  unsigned char hasEnd;
  unsigned char looped;
  unsigned char crossfadeLoop;
  unsigned char editorFlag;
  double timeSecondsValue;  // read and written through timeSeconds/setTimeSeconds
  waveKeyInfo keyInfo;
  waveCurve curve;
  waveLoopBlock loopBlock;

private:
  // Both removal rules; they differ where the removal meets the region's
  // start or end.
  bool removeRangeBy(int32_t first, int32_t count, bool secondRule);
};
