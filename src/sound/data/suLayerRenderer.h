#pragma once
// Renders a PCM tone offline into a block of doubles. The tone's generators
// (its frames) are cut into runs that share one effect set; each run plays
// as a frame-sequence voice into its own tone-length buffer, all voices
// render block by block in time order (so voices sharing an effect set feed
// it in the tone's order), then the voices are cross-faded into each other,
// shaped by the tone's envelope and formant filter chain, scaled and added
// into the caller's block. Made for one render call and destroyed after it;
// the tone, its generators and their effect sets must outlive it. Slot
// order of the virtual operations is part of the contract. Render thread
// of one tone at a time.

#include <cstdint>

#include "qoPtrList.h"
#include "suEnvPlayer.h"
#include "suMorphFilter.h"
#include "suOwnedList.h"

class suFrameVoice;
class suFxSet;
class suGenSequence;
class suPcmTone;
class suWaveGen;

// A point up to which one voice is to be rendered.
struct suRenderMark {
  int32_t position;    // tone sample
  int32_t voiceIndex;
  bool silence;        // false as built here
};

class suLayerRenderer {
public:
  // 44100 Hz, 440 Hz reference, scale 1.0, no tone, no voices or marks.
  suLayerRenderer();
  suLayerRenderer(const suLayerRenderer&) = delete;
  suLayerRenderer& operator=(const suLayerRenderer&) = delete;

  // The last generator of the last voice's run; null without voices.
  virtual suWaveGen* lastFrame() const;
  // A voice for the enabled generators first .. last of frames, through
  // effects (may be null), over toneLength samples. False when the run is
  // empty or the voice cannot be made.
  virtual bool addVoice(const suGenSequence& frames, int first, int last, suFxSet* effects,
                        int32_t toneLength);
  // Deletes every mark. True.
  virtual bool clearMarks();
  // Starts every voice and cuts its range into marks of its block length,
  // sorted by position, then voice. True; false without memory.
  virtual bool buildMarks(int32_t toneLength);
  // Mark 0 becomes current; false when there are none.
  virtual bool firstMark();
  // The next mark becomes current; false after the last.
  virtual bool nextMark();
  // Deletes voices and marks.
  virtual ~suLayerRenderer();
  // Stores the tone (may be null: nothing to play), rates and scale, and
  // sets up the envelope player and the filter chain from the tone. False
  // (logged) for a rate that is not a positive number.
  virtual bool setup(const suPcmTone* tone, double outputRate, double referenceFrequency,
                     double frequencyScale);
  // Deletes every voice. True.
  virtual bool clearVoices();
  // One voice per run of generators sharing an effect set, and one of its
  // own for the sustaining generator; then buildMarks. True.
  virtual bool buildVoices(const suPcmTone* tone, int32_t toneLength);
  // Renders every voice up to its marks, in mark order. True.
  virtual bool renderMarks(int32_t toneLength);
  // Cross-fades the voices, applies envelope, filter chain and gain, and
  // adds count samples into out; clipped reports a sample beyond +-1.0.
  // True.
  virtual bool mix(double* out, int32_t count, double gain);

  // The tone's render-add: setup with the tone's pitch ratio / divisor as
  // frequency scale, then count - trunc(tone's start delay x rate) samples
  // built, rendered and mixed into out from that offset on. Nothing (true)
  // for a tone without generators or a delay that fills the block; false
  // for a divisor that is not a positive number. The caller copies clipped
  // into the tone's collect flag.
  bool renderTone(const suPcmTone* tone, double* out, int32_t count, double outputRate,
                  double referenceFrequency, double frequencyDivisor, double gain);

  int voiceCount() const { return m_voices.count(); }
  suFrameVoice* voiceAt(int index) const { return m_voices.at(index); }
  int markCount() const { return m_marks.count(); }
  const suRenderMark* markAt(int index) const;

  double outputRate;          // 44100.0
  double referenceFrequency;  // 440.0
  double frequencyScale;      // 1.0
  const suPcmTone* tone;      // not owned
private:
  suOwnedList<suFrameVoice> m_voices;  // in run order
  qoPtrList<suRenderMark*> m_marks;    // owned
public:
  suRenderMark* currentMark;  // one of the marks, or null
  int32_t markIndex;
  suEnvPlayer amplitude;
  suMorphFilter filter;
  bool clipped;
};
