#pragma once
// Kind 1: one sampled sound as a block of doubles with an optional loop
// that always ends at the last frame. Its voices read the samples in
// place and hold the block they read, so a node deleted while its voices
// sound leaves them its samples; changing the samples of a node whose
// voices sound is still not allowed.

#include <memory>

#include "suKeyNode.h"
#include "waveDblBuf.h"

class suSampleBlock;

class suSampleKeyNode : public suKeyNode {
public:
  suSampleKeyNode();
  ~suSampleKeyNode() override;

  bool copyFrom(const suKeyNode& other) override;
  suKeyNode* clone() const override;
  // loopStart = frame count - loopLength, the loop limited to the block.
  bool finish() override;
  // Starts one sample-reading layer of the request that reads these samples
  // in place. True.
  bool prepare(suToneVoice* request, const waveCurve* layerRef) override;
  // 2^(tune / 12).
  double tuneRatio() const override;
  // Frame count / speed, rounded to the nearest frame.
  int32_t length() const override;

  virtual bool clear();
  // Limited to -1 .. 1 semitone.
  virtual bool setTune(double semitones);
  virtual double tunedPitch() const;
  // Scales the samples so their largest absolute value is peak; silence
  // stays silent.
  virtual bool normalize(double peak);

  // The node's block, shared with its sounding voices.
  const std::shared_ptr<suSampleBlock> block;
  // The block's samples.
  waveDblBuf& samples;
  double tune;  // semitones
  int32_t loopStart;
  int32_t loopLength;  // 0: no loop
};
