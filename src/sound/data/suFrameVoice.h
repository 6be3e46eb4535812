#pragma once
// Plays one run of a tone's frames (wave generators sharing one effect
// set) into a buffer as long as the tone, index 0 being the voice's start
// sample. During each frame's duration it fades linearly from that frame
// to the next, follows the tone's pitch curve, steps the tone's tremolo
// and vibrato shapes and, with an effect set, passes its output through
// the set's units at positions 1 .. n - 1 block by block (position 0 is
// reserved). The set's record flag is not reachable from a generator's
// link, so a set without any unit at positions 1 .. n - 1 counts as the
// disabled record and its blocks are copied through unchanged.
// Use: setup, start, then render (or skip) with counts adding up to the
// voice's range, each at most blockLength. No allocation while rendering.
// The frames, the sequence, the pitch curve and the effect set belong to
// the tone and must outlive the voice. Slot order of the virtual
// operations is part of the contract.

#include <cstdint>

#include "qoPtrList.h"
#include "suEnvPlayer.h"
#include "suFrameOscillator.h"
#include "suTremoloBank.h"
#include "suVibratoBank.h"
#include "waveDblBuf.h"

class suBreakCurve;
class suFxSet;
class suGenSequence;
class suWaveGen;

class suFrameVoice {
public:
  suFrameVoice();
  virtual ~suFrameVoice();
  suFrameVoice(const suFrameVoice&) = delete;
  suFrameVoice& operator=(const suFrameVoice&) = delete;

  // The next frame becomes the next oscillator, the former next one the
  // current one (phase kept); false when the frames are exhausted.
  virtual bool nextFrame();
  // The next enabled frame from the next index on, advancing past it; none
  // past the frames.
  virtual const suWaveGen* nextFrameItem();
  // Every unit of the effect set formatted for (rate, block length). True.
  virtual bool prepareEffects(double rate, int32_t blockFrames);
  // The block buffer through the set's enabled units at positions
  // 1 .. n - 1; count samples of the result (mono) at the output position.
  virtual bool runEffects(int32_t count, int32_t blockFrames);

  // Keeps a copy of frames (the run), the effect set (none without), the
  // voice's range start .. end within a tone of toneLength samples and
  // rate, base and scale; the banks load from every enabled generator of
  // toneFrames (the whole tone), the pitch player from pitchCurve (either
  // may be none). The tone buffer gets toneLength zeros. False (logged)
  // when a buffer or list cannot be had or toneLength is negative.
  virtual bool setup(const qoPtrList<suWaveGen*>& frames, const suGenSequence* toneFrames,
                     const suBreakCurve* pitchCurve, suFxSet* effects, int32_t start, int32_t end,
                     int32_t toneLength, double rate, double base, double scale);
  // Without an effect set, fallback; else the set's largest unit block
  // size when at least 1, else fallback.
  virtual int32_t blockLength(int32_t fallback) const;
  // At the first frame, counter 0, mix 0, pitch factor 1.0. True.
  virtual bool start();
  // count zeros; the pitch curve and the banks move on, the frames stand.
  // False for a count of 0 or less, or one past the tone buffer.
  virtual bool skip(int32_t count);
  // count samples (zeros at the output position with silence set and an
  // effect set). False for a negative count or one past the tone buffer
  // or the block.
  virtual bool render(int32_t count, bool silence);

  // The voice's samples, index 0 = its start sample.
  const double* output() const { return toneBuffer.data; }

  qoPtrList<suWaveGen*> frames;  // the run; not owned
  double outputRate;             // 44100.0
  double baseFrequency;          // 440.0
  double frequencyScale;         // 1.0
  int32_t toneLength;
  int32_t startSample;
  int32_t endSample;
  bool finished;
  int32_t nextIndex;
  int32_t frameCount;
  suFrameOscillator current;
  suFrameOscillator next;
  suTremoloBank tremolos;
  suVibratoBank vibratos;
  suEnvPlayerKey pitch;
  waveDblBuf blockBuffer;  // block-length doubles, with an effect set only
  waveDblBuf toneBuffer;   // toneLength doubles
  suFxSet* effects;        // the tone's, not owned
  double* writePos;
  double* outputPos;       // effect set only
  int32_t counter;         // samples since start
  double mix;              // 0 .. 1 from current to next
  double mixStep;
  double pitchFactor;      // 1.0 after start

private:
  int32_t m_blockFrames;   // the block buffer's length
  // Pitch factor from the curve and both oscillators' increments.
  void followPitch();
  // Samples left in the tone buffer from the write (or output) position.
  int32_t room() const;
};
